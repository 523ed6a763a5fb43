/*
 * Builds the start-up splash dialog: a product picture, a label that works as a link, a "do not
 * show again" box and an Ok button. Ok writes the box's state into the preferences and accepts the
 * dialog. Clicks on the link label reach Label2Click through this dialog's event filter. The page
 * is handed to a replaceable opener, or to the desktop browser when the opener is empty. The
 * language is applied through the global `Aplicacao`, which must already exist when the dialog is
 * shown.
 */
#include "app/Formsplash.h"

#include "app/Gerenciadoraplicacao.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Recursosimagens.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {
// A function-local static: one opener shared by every splash dialog, built empty on first use.
TTelaSplash::Abridor& abridor() {
    static TTelaSplash::Abridor a;
    return a;
}
}  // namespace

QUrl TTelaSplash::ObterEnderecoExibido() { return QUrl(QStringLiteral("https://veltracordo.example/")); }

QUrl TTelaSplash::ObterPaginaAtualizacoes() {
    return QUrl(QStringLiteral("https://veltracordo.example/atualizacoes/"));
}

// Passing an empty function makes the check in Label2Click fall back to QDesktopServices.
void TTelaSplash::DefinirAbridor(Abridor a) { abridor() = std::move(a); }

TTelaSplash::TTelaSplash(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaSplash"), QSize(487, 169), pai) {
    setWindowTitle(QStringLiteral("Veltracordo Config"));
    PanelWizard = new CPainelSuave(this);
    PanelWizard->setObjectName(QStringLiteral("PanelWizard"));
    PanelWizard->setGeometry(6, 6, 475, 157);

    Image18 = new QLabel(PanelWizard);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setGeometry(10, 12, 150, 110);
    Image18->setPixmap(ObterImagem(QStringLiteral("Produto")));

    Label1 = new QLabel(QStringLiteral("Consulte por atualizações em"), PanelWizard);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(170, 20, 290, 22);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The label always shows the displayed address, even when a click opens the updates page
    // instead.
    Label2 = new QLabel(ObterEnderecoExibido().toString(), PanelWizard);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(170, 44, 290, 22);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setStyleSheet(
        QStringLiteral("QLabel { color: %1; text-decoration: underline; }").arg(Cores::Destaque.name()));
    // QLabel has no click signal, so the dialog filters the label's events to catch clicks.
    Label2->installEventFilter(this);

    CheckBox1 = new QCheckBox(QStringLiteral("Não Mostrar esta tela Novamente"), PanelWizard);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(170, 88, 295, 24);

    Button1 = new QPushButton(QStringLiteral("Ok"), PanelWizard);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(395, 120, 70, 28);
    // As the default button, Ok is triggered by Enter.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TTelaSplash::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Only program-initiated shows translate the dialog; spontaneous show events from the window
    // system, such as a restore, do not apply the language again.
    if (!evento->spontaneous()) FormShow();
}

void TTelaSplash::FormShow() { Aplicacao->GerenciadorIdioma->AplicarIdioma(this); }

void TTelaSplash::Button1Click() {
    // The stored value is inverted: a checked box stores "0", an unchecked one "1".
    Aplicacao->GerenciadorPreferencias->DefinirPreferencia(
        SEC_PREFERENCIAS_ACAO, KEY_SPLASH, CheckBox1->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    accept();
}

void TTelaSplash::Label2Click() {
    // Only a language named "0" opens the address shown; every other language opens the updates page.
    const QUrl endereco = Aplicacao->GerenciadorIdioma->ObterIdioma() == QStringLiteral("0")
                              ? ObterEnderecoExibido()
                              : ObterPaginaAtualizacoes();
    // Any exception from the opener is swallowed so it cannot leave the event handler, and the
    // result of the open is ignored.
    try {
        if (abridor())
            abridor()(endereco);
        else
            QDesktopServices::openUrl(endereco);
    } catch (...) {}
}

bool TTelaSplash::eventFilter(QObject* objeto, QEvent* evento) {
    // Only the left-button release counts as a click; presses and other buttons pass on unchanged.
    if (objeto == Label2 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Label2Click();
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    return CDialogoSuave::eventFilter(objeto, evento);
}
