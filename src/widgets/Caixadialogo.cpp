#include "widgets/Caixadialogo.h"
#include "widgets/Caixadialogointerno.h"

#include "widgets/Cursorespera.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Janelasuave.h"

#include "core/Formatonumerico.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

using namespace CaixaDialogo;

namespace {
CCaixaDialogo::Respondedor& respondedor() {
    static CCaixaDialogo::Respondedor r;
    return r;
}
CCaixaDialogo::RespondedorArquivo& respondedorArquivo() {
    static CCaixaDialogo::RespondedorArquivo r;
    return r;
}
CCaixaDialogo::RespondedorCor& respondedorCor() {
    static CCaixaDialogo::RespondedorCor r;
    return r;
}

// The file and folder choosers' columns as the program shows them. The framework writes the "date
// modified" column in the system's short form ("12/13/26 9:29 AM" on an English system) whatever the
// language, and every other date the program shows has the user's date order and a 24-hour clock. Its
// type column names a file by the system's guess from its content (an XML configuration file comes out
// as some kind of document in the system's language); the files the request's filter picks are named as
// the request says instead.
class CColunasDoPrograma : public QIdentityProxyModel {
public:
    CColunasDoPrograma(const QStringList& padroes, const QString& descricaoTipo, QObject* pai)
        : QIdentityProxyModel(pai), m_descricaoTipo(descricaoTipo) {
        for (const QString& padrao : padroes)
            m_padroes << QRegularExpression::fromWildcard(padrao, Qt::CaseInsensitive);
    }

    QVariant data(const QModelIndex& indice, int papel) const override {
        constexpr int colunaTipo = 2;
        constexpr int colunaData = 3;
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (papel != Qt::DisplayRole || !arquivos) return QIdentityProxyModel::data(indice, papel);
        if (indice.column() == colunaData) {
            const QDateTime quando = arquivos->lastModified(mapToSource(indice));
            if (quando.isValid())
                return CFormatoNumerico::FormatarData(quando.date()) + u' ' +
                       CFormatoNumerico::FormatarHora(quando.time());
        }
        if (indice.column() == colunaTipo && !m_descricaoTipo.isEmpty()) {
            const QModelIndex origem = mapToSource(indice);
            if (!arquivos->isDir(origem)) {
                const QString nome = arquivos->fileName(origem.siblingAtColumn(0));
                for (const QRegularExpression& padrao : m_padroes)
                    if (padrao.match(nome).hasMatch()) return m_descricaoTipo;
            }
        }
        return QIdentityProxyModel::data(indice, papel);
    }

private:
    QList<QRegularExpression> m_padroes;
    QString m_descricaoTipo;
};

// The name patterns of a filter in either form: "*.EXT" of "Name|*.EXT" and of "Name (*.EXT)".
QStringList PadroesDoFiltro(const QString& filtro) {
    QStringList padroes;
    if (filtro.contains(u'|')) {
        const QStringList partes = filtro.split(u'|');
        for (int i = 1; i < partes.size(); i += 2) padroes << partes[i].split(u';', Qt::SkipEmptyParts);
    } else {
        static const QRegularExpression entreParenteses(QStringLiteral(R"(\(([^)]*)\))"));
        for (auto m = entreParenteses.globalMatch(filtro); m.hasNext();)
            padroes << m.next().captured(1).split(u' ', Qt::SkipEmptyParts);
    }
    return padroes;
}

// The list's size, type and date columns as wide as their headings and the texts they show (in Portuguese
// "Data de modificação" and "144,6 KiB" are wider than the columns' own widths), and the dialog as wide as
// the list needs, within the screen. Columns only grow: a width the user set stays.
void AjustarColunas(QFileDialog& dialogo, QTreeView& lista) {
    QHeaderView* cabecalho = lista.header();
    for (int coluna = 1; coluna < cabecalho->count(); ++coluna) {
        if (cabecalho->isSectionHidden(coluna)) continue;
        // The widest text among the rows listed (the tree view keeps its override of this protected).
        const int textos = static_cast<const QAbstractItemView&>(lista).sizeHintForColumn(coluna);
        const int largura = std::max(cabecalho->sectionSizeHint(coluna), textos);
        if (cabecalho->sectionSize(coluna) < largura) cabecalho->resizeSection(coluna, largura);
    }
    const int falta = cabecalho->length() - lista.viewport()->width();
    if (falta <= 0) return;
    // Wider about the same centre, within the screen.
    QRect lugar = dialogo.geometry();
    const QRect area = dialogo.screen() ? dialogo.screen()->availableGeometry() : QRect();
    const int largura = area.isValid() ? std::min(lugar.width() + falta, area.width()) : lugar.width() + falta;
    if (largura <= lugar.width()) return;
    lugar.setLeft(lugar.left() - (largura - lugar.width()) / 2);
    lugar.setWidth(largura);
    if (area.isValid()) lugar.moveLeft(std::clamp(lugar.left(), area.left(), area.right() + 1 - largura));
    if (dialogo.isVisible())
        dialogo.setGeometry(lugar);
    else
        dialogo.resize(lugar.size());
}

// The box's text with room to break its lines where a long name has none: a path of one unbroken name
// (a file name of 128 letters) is a single word to the line breaker, and the box, which cannot grow past the
// screen, cut it at its edge, the file's extension out of sight. A zero-width space after each folder
// separator, and after every so many characters of a run with no place to break, lets the line break there;
// it shows nothing where the line does not break.
QString TextoQuebravel(const QString& texto) {
    constexpr int semQuebra = 24;
    constexpr QChar quebra(0x200B);
    QString saida;
    saida.reserve(texto.size() + texto.size() / 8);
    int seguidos = 0;
    for (const QChar c : texto) {
        if (seguidos >= semQuebra && !c.isSpace() && !c.isLowSurrogate() && c != quebra) {
            saida += quebra;
            seguidos = 0;
        }
        saida += c;
        if (c.isSpace() || c == quebra) {
            seguidos = 0;
        } else if (c == u'/' || c == u'\\') {
            saida += quebra;
            seguidos = 0;
        } else {
            ++seguidos;
        }
    }
    return saida;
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

namespace CaixaDialogo {
CCaixaDialogo::RespondedorImpressora& RespondedorImpressora() {
    static CCaixaDialogo::RespondedorImpressora r;
    return r;
}

bool NaTela(const QWidget* janela) { return janela && janela->isVisible() && !janela->isMinimized(); }

QWidget* Dono(QWidget* pai) {
    if (pai && NaTela(pai->window())) return pai->window();
    for (QWidget* janela : {QApplication::activeModalWidget(), QApplication::activeWindow(), CJanelaPrincipal::Obter()})
        if (janela && NaTela(janela->window())) return janela->window();
    return pai;
}
}  // namespace CaixaDialogo

void CCaixaDialogo::DefinirRespondedor(Respondedor r) { respondedor() = std::move(r); }
void CCaixaDialogo::DefinirRespondedorArquivo(RespondedorArquivo r) { respondedorArquivo() = std::move(r); }
void CCaixaDialogo::DefinirRespondedorImpressora(RespondedorImpressora r) {
    CaixaDialogo::RespondedorImpressora() = std::move(r);
}
void CCaixaDialogo::DefinirRespondedorCor(RespondedorCor r) { respondedorCor() = std::move(r); }

RespostaCaixa CCaixaDialogo::Mostrar(QWidget* pai, const PedidoCaixa& pedido) {
    const CCursorNormal cursor;
    if (respondedor()) return respondedor()(pedido);

    CCentrado<QMessageBox> caixa(Dono(pai));
    caixa.setWindowTitle(pedido.titulo.isEmpty() ? QApplication::applicationDisplayName() : pedido.titulo);
    // The program's messages are plain text, and so is a file name within one ("<b>.KVZ" is a name).
    caixa.setTextFormat(Qt::PlainText);
    caixa.setText(TextoQuebravel(pedido.texto));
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
    const CCursorNormal cursor;
    if (respondedorArquivo()) return respondedorArquivo()(pedido);
    QString inicial = pedido.pasta;
    if (!pedido.nomeInicial.isEmpty())
        inicial = inicial.isEmpty() ? pedido.nomeInicial : inicial + '/' + pedido.nomeInicial;
    CCentrado<QFileDialog> dialogo(Dono(pai), pedido.titulo, inicial);
    dialogo.setProxyModel(new CColunasDoPrograma(PadroesDoFiltro(pedido.filtro), pedido.descricaoTipo, &dialogo));
    if (auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // The date column as wide as a date and time in that form, which is longer than the framework's
        // short one, before any folder is listed.
        const QString exemplo = CFormatoNumerico::FormatarData(QDate(2000, 12, 31)) + QStringLiteral(" 00:00:00");
        const int largura =
            lista->fontMetrics().horizontalAdvance(exemplo) + 4 * lista->style()->pixelMetric(QStyle::PM_HeaderMargin);
        if (lista->header()->sectionSize(3) < largura) lista->header()->resizeSection(3, largura);
        AjustarColunas(dialogo, *lista);
        // Each folder listed brings its own texts.
        if (auto* arquivos = dialogo.findChild<QFileSystemModel*>())
            QObject::connect(
                arquivos, &QFileSystemModel::directoryLoaded, &dialogo,
                [&dialogo, lista] { AjustarColunas(dialogo, *lista); }, Qt::QueuedConnection);
    }
    switch (pedido.modo) {
    case ModoArquivo::Abrir:
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setNameFilter(filtroQt(pedido.filtro));
        break;
    case ModoArquivo::Salvar:
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        dialogo.setNameFilter(filtroQt(pedido.filtro));
        break;
    case ModoArquivo::Pasta:
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles().value(0);
}

QColor CCaixaDialogo::EscolherCor(QWidget* pai, const QColor& inicial) {
    const CCursorNormal cursor;
    if (respondedorCor()) return respondedorCor()(inicial);
    CCentrado<QColorDialog> dialogo(inicial, Dono(pai));
    if (dialogo.exec() != QDialog::Accepted) return QColor();
    return dialogo.selectedColor();
}
