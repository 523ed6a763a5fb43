#include "widgets/Caixadialogo.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
CCaixaDialogo::Respondedor& respondedor() {
    static CCaixaDialogo::Respondedor r;
    return r;
}
CCaixaDialogo::RespondedorArquivo& respondedorArquivo() {
    static CCaixaDialogo::RespondedorArquivo r;
    return r;
}
CCaixaDialogo::RespondedorImpressora& respondedorImpressora() {
    static CCaixaDialogo::RespondedorImpressora r;
    return r;
}
CCaixaDialogo::RespondedorCor& respondedorCor() {
    static CCaixaDialogo::RespondedorCor r;
    return r;
}

// "Name|*.EXT|Other|*.X" (the program's own filter form) becomes "Name (*.EXT);;Other (*.X)".
QString filtroQt(const QString& filtro) {
    if (!filtro.contains('|')) return filtro;
    const QStringList partes = filtro.split('|');
    QStringList saida;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        saida << QStringLiteral("%1 (%2)").arg(partes[i], QString(partes[i + 1]).replace(';', ' '));
    return saida.join(QStringLiteral(";;"));
}
}  // namespace

void CCaixaDialogo::DefinirRespondedor(Respondedor r) { respondedor() = std::move(r); }
void CCaixaDialogo::DefinirRespondedorArquivo(RespondedorArquivo r) { respondedorArquivo() = std::move(r); }
void CCaixaDialogo::DefinirRespondedorImpressora(RespondedorImpressora r) { respondedorImpressora() = std::move(r); }
void CCaixaDialogo::DefinirRespondedorCor(RespondedorCor r) { respondedorCor() = std::move(r); }

RespostaCaixa CCaixaDialogo::Mostrar(QWidget* pai, const PedidoCaixa& pedido) {
    if (respondedor()) return respondedor()(pedido);

    // A box asked for without a window (the device transfer asks its question from below the screens)
    // goes over the modal window in front: under a stay-on-top screen such as the editor it would be
    // hidden, and the program would seem to hang.
    if (!pai) pai = QApplication::activeModalWidget();
    if (!pai) pai = QApplication::activeWindow();
    QMessageBox caixa(pai);
    caixa.setWindowTitle(pedido.titulo.isEmpty() ? QApplication::applicationDisplayName() : pedido.titulo);
    caixa.setText(pedido.texto);
    switch (pedido.tipo) {
    case TipoCaixa::Informacao: caixa.setIcon(QMessageBox::NoIcon); break;
    case TipoCaixa::Aviso: caixa.setIcon(QMessageBox::Warning); break;
    case TipoCaixa::Erro: caixa.setIcon(QMessageBox::Critical); break;
    case TipoCaixa::Pergunta: caixa.setIcon(QMessageBox::Question); break;
    }
    switch (pedido.botoes) {
    case BotoesCaixa::Ok: caixa.setStandardButtons(QMessageBox::Ok); break;
    case BotoesCaixa::SimNao: {
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Left alone, the box would take "No" as its escape button, and Escape (or the title bar's close)
        // would answer a question the user only meant to leave, dropping a configuration. A hidden
        // Cancel takes Escape instead: the caller sees the box closed without an answer.
        QPushButton* fuga = caixa.addButton(QMessageBox::Cancel);
        fuga->hide();
        caixa.setEscapeButton(fuga);
        break;
    }
    case BotoesCaixa::SimNaoCancelar:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (caixa.exec()) {
    case QMessageBox::Yes: return RespostaCaixa::Sim;
    case QMessageBox::No: return RespostaCaixa::Nao;
    case QMessageBox::Cancel: return RespostaCaixa::Cancelar;
    default: return pedido.botoes == BotoesCaixa::Ok ? RespostaCaixa::Ok : RespostaCaixa::Cancelar;
    }
}

void CCaixaDialogo::Mensagem(QWidget* pai, const QString& texto) {
    Mostrar(pai, {TipoCaixa::Informacao, BotoesCaixa::Ok, {}, texto});
}

void CCaixaDialogo::Erro(QWidget* pai, const QString& texto) {
    Mostrar(pai, {TipoCaixa::Erro, BotoesCaixa::Ok, {}, texto});
}

RespostaCaixa CCaixaDialogo::PerguntarSimNao(QWidget* pai, const QString& texto) {
    return Mostrar(pai, {TipoCaixa::Aviso, BotoesCaixa::SimNao, {}, texto});
}

RespostaCaixa CCaixaDialogo::PerguntarSimNaoCancelar(QWidget* pai, const QString& texto) {
    return Mostrar(pai, {TipoCaixa::Aviso, BotoesCaixa::SimNaoCancelar, {}, texto});
}

QString CCaixaDialogo::EscolherArquivo(QWidget* pai, const PedidoArquivo& pedido) {
    if (respondedorArquivo()) return respondedorArquivo()(pedido);
    QString inicial = pedido.pasta;
    if (!pedido.nomeInicial.isEmpty())
        inicial = inicial.isEmpty() ? pedido.nomeInicial : inicial + '/' + pedido.nomeInicial;
    switch (pedido.modo) {
    case ModoArquivo::Abrir: return QFileDialog::getOpenFileName(pai, pedido.titulo, inicial, filtroQt(pedido.filtro));
    case ModoArquivo::Salvar: return QFileDialog::getSaveFileName(pai, pedido.titulo, inicial, filtroQt(pedido.filtro));
    case ModoArquivo::Pasta: return QFileDialog::getExistingDirectory(pai, pedido.titulo, inicial);
    }
    return {};
}

bool CCaixaDialogo::ConfigurarImpressora(QWidget* pai, QPrinter& impressora) {
    if (respondedorImpressora()) return respondedorImpressora()(impressora);
    QPrintDialog dialogo(&impressora, pai);
    return dialogo.exec() == QDialog::Accepted;
}

QColor CCaixaDialogo::EscolherCor(QWidget* pai, const QColor& inicial) {
    if (respondedorCor()) return respondedorCor()(inicial);
    return QColorDialog::getColor(inicial, pai);
}
