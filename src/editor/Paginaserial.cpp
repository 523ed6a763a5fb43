/*
 * Builds the RS485 port page inside the editor panel and plugs three hooks (loader, forward step,
 * commit) into the page machine. The mode radio buttons drive the enable states through
 * AtualizarHabilitacao, which asks HabilitacaoSerial what the chosen mode allows. Preencher fills
 * the controls from the working copy's serial section through FormInterfaceSerial. Avancar and
 * Aplicar both read the controls with ObterForm; Avancar hands the form to AvancarInterfaceSerial
 * to be checked, and Aplicar hands it to ArmazenarInterfaceSerial with no check. The panel is the
 * page object's QObject parent and owns it.
 */
#include "editor/Paginaserial.h"

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Recursosimagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

using namespace CriacaoControles;

namespace {

// The address edit takes at most three characters, and its validator allows only digits. For
// example, "247" fits, while "1000" cannot be typed.
constexpr int MaximoDigitosEndereco = 3;

}  // namespace

void CriarPaginaInterfaceSerial(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    // The pointer is not kept: the constructor makes `painel` the object's parent, so the panel
    // owns it and deletes it.
    new CPaginaInterfaceSerial(tela, painel, ganchos);
}

CPaginaInterfaceSerial::CPaginaInterfaceSerial(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaInterfaceSerial"));

    auto* grupoModo = new QGroupBox(QStringLiteral("Modo"), painel);
    grupoModo->setObjectName(QStringLiteral("GroupBox3"));
    grupoModo->setGeometry(16, 52, 180, 140);
    RadioButton11 =
        Criar<QRadioButton>(grupoModo, "RadioButton11", QStringLiteral("Desabilitado"), QRect(14, 30, 150, 22));
    RadioButton12 = Criar<QRadioButton>(grupoModo, "RadioButton12", QStringLiteral("Mestre"), QRect(14, 64, 150, 22));
    RadioButton15 = Criar<QRadioButton>(grupoModo, "RadioButton15", QStringLiteral("Escravo"), QRect(14, 98, 150, 22));
    // Off is checked from the start, matching the disabled controls set below, so the page is
    // consistent before any loader runs.
    RadioButton11->setChecked(true);

    auto* grupoParametros = new QGroupBox(QString::fromUtf8("Parâmetros"), painel);
    grupoParametros->setObjectName(QStringLiteral("GroupBox4"));
    grupoParametros->setGeometry(208, 52, 446, 140);
    LabeledEdit8 = new CEditRotulado(QString::fromUtf8("Endereço"), grupoParametros);
    LabeledEdit8->setObjectName(QStringLiteral("LabeledEdit8"));
    LabeledEdit8->setGeometry(14, 48, 80, 26);
    // The pattern `\d*` also matches empty text, so an empty address gets past the validator.
    LabeledEdit8->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), LabeledEdit8));
    LabeledEdit8->setMaxLength(MaximoDigitosEndereco);
    LabeledEdit8->setText(QStringLiteral("1"));
    // Image7 is the address's warning sign. RecusarCampo shows it, and Avancar hides it once the
    // page is accepted.
    tela.CriarSinalAviso(grupoParametros, QStringLiteral("Image7"), 98, 52);

    Label1 = Criar<QLabel>(grupoParametros, "Label1", QStringLiteral("Baud rate"), QRect(130, 28, 110, 18));
    // The form stores list indexes, not texts, so the order of these items is the encoding. The
    // default index 4 selects "19200"; stop bits start at index 0 ("1") and parity at index 2
    // ("Nenhuma").
    ComboBox1 = CriarLista(
        grupoParametros, "ComboBox1",
        {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
         QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")},
        4, QRect(130, 48, 110, 26));
    Label10 = Criar<QLabel>(grupoParametros, "Label10", QStringLiteral("Stop bits"), QRect(252, 28, 64, 18));
    ComboBox7 =
        CriarLista(grupoParametros, "ComboBox7", {QStringLiteral("1"), QStringLiteral("2")}, 0, QRect(252, 48, 64, 26));
    Label11 = Criar<QLabel>(grupoParametros, "Label11", QStringLiteral("Paridade"), QRect(328, 28, 104, 18));
    ComboBox8 = CriarLista(grupoParametros, "ComboBox8",
                           {QStringLiteral("Par"), QString::fromUtf8("Ímpar"), QStringLiteral("Nenhuma")}, 2,
                           QRect(328, 48, 104, 26));
    // Everything starts disabled to match the off mode checked above; AtualizarHabilitacao changes
    // this on each change of mode.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabeledEdit8, Label1, Label10, Label11, ComboBox1, ComboBox7, ComboBox8})
        w->setEnabled(false);

    auto* icone = new QLabel(painel);
    icone->setObjectName(QStringLiteral("ImageInfoSerial"));
    icone->setGeometry(16, 212, 24, 24);
    icone->setPixmap(ObterImagem(QStringLiteral("Info")));
    CriarTexto(painel, "StaticText8",
               QStringLiteral("O equipamento pode atuar como mestre ou como escravo na rede RS485."),
               QRect(48, 214, 606, 40));
    CriarTexto(
        painel, "StaticText3",
        QString::fromUtf8("As configurações desta página serão aplicadas ao enviar a configuração para o equipamento."),
        QRect(48, 256, 606, 40));

    // Whenever the mode changes, by the user or by the loader, the enable states follow.
    for (QRadioButton* modo : {RadioButton11, RadioButton12, RadioButton15})
        connect(modo, &QRadioButton::toggled, this, [this] { AtualizarHabilitacao(); });

    // Only these three hooks are set; the others stay empty.
    ganchos.Preencher = [this] { Preencher(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
}

// Returns -1 when no mode button is checked, and that value goes on to HabilitacaoSerial and into
// the form.
int CPaginaInterfaceSerial::ModoSelecionado() const {
    if (RadioButton11->isChecked()) return ModoSerialDesabilitado;
    if (RadioButton12->isChecked()) return ModoSerialMestre;
    if (RadioButton15->isChecked()) return ModoSerialEscravo;
    return -1;
}

T_form_interface_serial CPaginaInterfaceSerial::ObterForm() const {
    T_form_interface_serial form;
    form.modo = ModoSelecionado();
    // The address is passed on as raw text; its checking is left to the rules called by Avancar.
    form.endereco = LabeledEdit8->text();
    form.baudRate = ComboBox1->currentIndex();
    form.bitsParada = ComboBox7->currentIndex();
    form.paridade = ComboBox8->currentIndex();
    return form;
}

void CPaginaInterfaceSerial::Preencher() {
    const T_form_interface_serial form = FormInterfaceSerial(m_Tela.CopiaTrabalho().InterfaceSerial);
    // A mode the radio buttons do not have leaves the group as it was.
    switch (form.modo) {
    case ModoSerialDesabilitado: RadioButton11->setChecked(true); break;
    case ModoSerialMestre: RadioButton12->setChecked(true); break;
    case ModoSerialEscravo: RadioButton15->setChecked(true); break;
    default: break;
    }
    LabeledEdit8->setText(form.endereco);
    // The combo boxes are filled with their signals blocked. The radio buttons are not blocked, so
    // a change of mode above already ran AtualizarHabilitacao through `toggled`.
    const QSignalBlocker b1(ComboBox1), b7(ComboBox7), b8(ComboBox8);
    ComboBox1->setCurrentIndex(form.baudRate);
    ComboBox7->setCurrentIndex(form.bitsParada);
    ComboBox8->setCurrentIndex(form.paridade);
    // Still needed when the mode did not change: setChecked on a button that is already checked
    // emits no `toggled`, so the enable states would not follow the loaded values otherwise.
    AtualizarHabilitacao();
}

bool CPaginaInterfaceSerial::Avancar() {
    // The rules receive the form together with the working copy's serial section.
    const T_resultado_pagina resultado = AvancarInterfaceSerial(ObterForm(), m_Tela.CopiaTrabalho().InterfaceSerial);
    // On refusal, RecusarCampo shows the field's sign and balloon, and its result becomes the
    // hook's answer, so the page stays on screen.
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    // Clears a warning left by an earlier refused attempt.
    m_Tela.OcultarSinal(QStringLiteral("Image7"));
    return true;
}

void CPaginaInterfaceSerial::Aplicar() {
    // Commit: stores the controls as they are, with no check and no message.
    ArmazenarInterfaceSerial(ObterForm(), m_Tela.CopiaTrabalho().InterfaceSerial);
}

void CPaginaInterfaceSerial::AtualizarHabilitacao() {
    // The mode's rule gives two separate flags: one for the address and one for the line settings
    // and their labels.
    const T_habilitacao_serial habilitacao = HabilitacaoSerial(ModoSelecionado());
    LabeledEdit8->setEnabled(habilitacao.endereco);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label10, Label11, ComboBox1, ComboBox7, ComboBox8})
        w->setEnabled(habilitacao.parametros);
}
