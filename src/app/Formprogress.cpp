/*
 * Builds the frameless, always-on-top progress dialog and hands a whole-configuration transfer a
 * set of callbacks bound to its title, labels and bar. The transfer drives the window only through
 * that set: it shows the window, updates the texts and the bar, and hides it again. Every callback
 * except Reter captures `this`, so the set must not be used after the dialog is gone. Showing the
 * window centres it only when it goes from hidden to shown.
 */
#include "app/Formprogress.h"

#include "widgets/Controlessuaves.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Janelasuave.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

#include <memory>

TTelaProgress::TTelaProgress(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TelaProgress"));
    // The fixed size matches the children's layout: each wide child spans x 20 to 380, leaving a
    // 20-pixel margin on both sides of the 400-pixel width.
    setFixedSize(400, 194);
    AcompanharTemaFundoClaro(this);
    AdvSmoothLabelProgress =
        CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelProgress"), QStringLiteral("Configuração"));

    Label2 = new QLabel(QStringLiteral("Carregando"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 52, 260, 22);
    QFont fonte = Label2->font();
    fonte.setBold(true);
    Label2->setFont(fonte);
    // Placeholder counter text, shown until the transfer's first DefinirContador call.
    Label3 = new QLabel(QStringLiteral("0 / 9"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(300, 52, 80, 22);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 80, 360, 54);
    Label1 = new QLabel(QStringLiteral("Interface"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 16, 336, 26);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 148, 360, 22);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

T_progresso_transferencia TTelaProgress::ObterProgressoTransferencia() {
    T_progresso_transferencia p;
    // Mostrar shows the window without a modal loop, so the transfer keeps running, and raises it
    // over the other windows.
    p.Mostrar = [this] {
        show();
        raise();
    };
    p.Fechar = [this] { hide(); };
    p.DefinirTitulo = [this](const QString& t) { AdvSmoothLabelProgress->DefinirCaption(t); };
    p.DefinirAcao = [this](const QString& t) { Label2->setText(t); };
    p.DefinirSecao = [this](const QString& t) { Label1->setText(t); };
    p.DefinirContador = [this](const QString& t) { Label3->setText(t); };
    p.DefinirPosicao = [this](int v) { ProgressBar1->setValue(v); };
    // The bar paints a visible change at once, without waiting for the message loop.
    p.DefinirAvanco = [this](int v) { ProgressBar1->setValue(v); };
    // A device that stopped answering keeps each request waiting through its attempts: the windows paint
    // meanwhile, and take no input.
    p.Reter = [] { return std::make_shared<COperacaoDispositivo>(); };
    return p;
}

void TTelaProgress::paintEvent(QPaintEvent*) { PintarFundoJanela(this); }

void TTelaProgress::setVisible(bool visivel) {
    // Centring only on the hidden-to-shown step means repeated Mostrar calls do not move a window
    // that is already on screen.
    if (visivel && !isVisible()) CentralizarJanela(this);
    QDialog::setVisible(visivel);
}
