/*
 * Builds the general-settings controls on the panel and ties them to the editor through the page
 * hooks. Preencher loads the controls from the working copy's general settings through
 * FormConfigGerais. Avancar reads them back with ObterForm, runs VerificarFormConfigGerais and
 * stores the result only on acceptance, while Aplicar stores without checks. Whenever the
 * collection box or the period radio buttons change, AtualizarHabilitacao sets the enable states.
 * Reiniciar runs a one-second timer that keeps the read-only PC clock field current, and Encerrar
 * stops it.
 */
#include "editor/Paginagerais.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>

using namespace CriacaoControles;

namespace {

using RegistradoresDispositivo::CaracteresTag;
// The period field takes at most three digits, so 999 days is the largest count that can be typed.
constexpr int MaximoDigitosDias = 3;

}  // namespace

void CriarPaginaConfigGerais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    // The page object is kept by no variable here: its QObject parent is the panel, which deletes
    // it, and the hooks set in the constructor reach it through their captured this.
    new CPaginaConfigGerais(tela, painel, ganchos);
}

CPaginaConfigGerais::CPaginaConfigGerais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaConfigGerais"));

    // Tag
    QGroupBox* grupoTag = CriarGrupo(painel, "GroupBox2", QStringLiteral("Tag"), QRect(16, 52, 310, 78));
    LabeledEdit5 = new CEditRotulado(QStringLiteral("Tag do equipamento"), grupoTag);
    LabeledEdit5->setObjectName(QStringLiteral("LabeledEdit5"));
    LabeledEdit5->setGeometry(14, 44, 250, 24);
    // Typing stops at the tag length the device registers hold, so an over-long tag can never
    // reach the form.
    LabeledEdit5->setMaxLength(CaracteresTag);
    DefinirDica(LabeledEdit5, QStringLiteral("Digite o novo Tag do equipamento"));
    // Warning sign shown by RecusarCampo when the tag check refuses, and hidden again by Avancar.
    tela.CriarSinalAviso(grupoTag, QStringLiteral("Image4"), 274, 47);

    // The PC clock
    QGroupBox* grupoRelogio = CriarGrupo(painel, "GroupBox7", QString::fromUtf8("Relógio"), QRect(344, 52, 310, 130));
    LabeledEdit3 = new CEditRotulado(QStringLiteral("Data/Hora PC"), grupoRelogio);
    LabeledEdit3->setObjectName(QStringLiteral("LabeledEdit3"));
    LabeledEdit3->setGeometry(14, 44, 200, 24);
    // Only Timer1Timer writes this field, so the user cannot change the clock text that is sent.
    LabeledEdit3->setReadOnly(true);
    LabeledEdit3->setMaxLength(30);
    CriarTexto(grupoRelogio, "StaticText5",
               QString::fromUtf8("A data e hora atual do PC será enviada ao equipamento ao aplicar a configuração."),
               QRect(14, 76, 284, 48));

    // Access level of the device's keypad and display
    QGroupBox* grupoIhm = CriarGrupo(painel, "GroupBox8", QStringLiteral("IHM"), QRect(16, 140, 310, 200));
    Criar<QLabel>(grupoIhm, "LabelNiveisAcesso", QString::fromUtf8("Níveis de acesso:"), QRect(14, 26, 280, 18));
    ComboBoxNiveisAcesso = Criar<QComboBox>(grupoIhm, "ComboBoxNiveisAcesso", QRect(14, 46, 200, 26));
    // The item order is the stored level: ObterForm saves currentIndex directly, so 0 is
    // "Desabilitado" and 3 is "Máximo", and Preencher sets the index back the same way.
    ComboBoxNiveisAcesso->addItems({QStringLiteral("Desabilitado"), QString::fromUtf8("Mínimo"),
                                    QString::fromUtf8("Médio"), QString::fromUtf8("Máximo")});
    // Its text is replaced by ComboBoxNiveisAcessoChange to match the chosen level; the text given
    // here is the one shown before any load.
    StaticText4 = CriarTexto(grupoIhm, "StaticText4",
                             QString::fromUtf8("Permite leitura dos parâmetros do Veltracordo e alteração dos "
                                               "parâmetros da IHM (Tela de Configuração e de Favoritos)."),
                             QRect(14, 84, 284, 104));

    // The device's copying of its records to a USB stick
    QGroupBox* grupoColeta =
        CriarGrupo(painel, "GroupBox1", QStringLiteral("Coleta de dados por Pen Drive"), QRect(344, 192, 310, 180));
    CheckBox2 = Criar<QCheckBox>(grupoColeta, "CheckBox2", QStringLiteral("Habilitar coleta"), QRect(14, 26, 280, 22));
    GroupBox43 = CriarGrupo(grupoColeta, "GroupBox43", QStringLiteral("Prioridade de dados"), QRect(14, 56, 136, 112));
    RadioButton1 =
        Criar<QRadioButton>(GroupBox43, "RadioButton1", QStringLiteral("Mais recentes"), QRect(10, 30, 120, 22));
    RadioButton2 =
        Criar<QRadioButton>(GroupBox43, "RadioButton2", QStringLiteral("Mais antigos"), QRect(10, 60, 120, 22));
    // Both groups start with a tick so that one choice of each pair is always ticked. The radio
    // buttons of a group box exclude each other.
    RadioButton1->setChecked(true);
    GroupBox45 = CriarGrupo(grupoColeta, "GroupBox45", QStringLiteral("Periodo da coleta"), QRect(160, 56, 136, 112));
    RadioButton5 =
        Criar<QRadioButton>(GroupBox45, "RadioButton5", QStringLiteral("Coletar Tudo"), QRect(10, 26, 120, 22));
    RadioButton6 = Criar<QRadioButton>(GroupBox45, "RadioButton6", QStringLiteral("Periodo"), QRect(10, 52, 120, 22));
    RadioButton6->setChecked(true);
    CSpinEdit1 = Criar<QLineEdit>(GroupBox45, "CSpinEdit1", QRect(28, 80, 44, 24));
    // Digits only, and an empty text is allowed through; the checks in VerificarFormConfigGerais
    // deal with an empty or zero count.
    CSpinEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), CSpinEdit1));
    CSpinEdit1->setMaxLength(MaximoDigitosDias);
    // Preencher passes this text to FormConfigGerais and keeps it whenever the stored setting is
    // "Coletar Tudo", so a default count stays ready if the user switches to "Periodo".
    CSpinEdit1->setText(QStringLiteral("10"));
    Criar<QLabel>(GroupBox45, "LabelDias", QStringLiteral("Dias"), QRect(78, 83, 30, 18));
    tela.CriarSinalAviso(GroupBox45, QStringLiteral("ImageDias"), 110, 83);
    // Everything starts disabled; the first AtualizarHabilitacao, run by Preencher, sets the real
    // states.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox43, GroupBox45, RadioButton1, RadioButton2, RadioButton5,
                                                      RadioButton6, CSpinEdit1})
        w->setEnabled(false);

    // What the page is for
    auto* icone = Criar<QLabel>(painel, "ImageInfoGerais", QRect(16, 392, 24, 24));
    icone->setPixmap(ObterImagem(QStringLiteral("Info")));
    CriarTexto(painel, "StaticText1",
               QStringLiteral("Preencha os campos desta página e clique em Seguinte para continuar."),
               QRect(48, 394, 606, 44));

    // Started only by the Reiniciar hook and stopped by Encerrar, so the clock ticks only while
    // the page is active.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(ComboBoxNiveisAcesso, &QComboBox::currentIndexChanged, this, [this] { ComboBoxNiveisAcessoChange(); });
    // Whenever a state changes, by the user or by the loader, the enable states follow.
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { AtualizarHabilitacao(); });
    connect(RadioButton5, &QRadioButton::toggled, this, [this] { AtualizarHabilitacao(); });
    connect(RadioButton6, &QRadioButton::toggled, this, [this] { AtualizarHabilitacao(); });
    // textEdited fires only on typing. The setText in CSpinEdit1Change therefore cannot start this
    // handler again.
    connect(CSpinEdit1, &QLineEdit::textEdited, this, [this] { CSpinEdit1Change(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    ganchos.Preencher = [this] { Preencher(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
    ganchos.Reiniciar = [this] {
        // The clock is filled at once; otherwise the field would stay empty or stale until the
        // first tick, one second later.
        Timer1Timer();
        Timer1->start();
    };
    ganchos.Encerrar = [this] { Timer1->stop(); };
}

T_form_config_gerais CPaginaConfigGerais::ObterForm() const {
    T_form_config_gerais form;
    form.tag = LabeledEdit5->text();
    form.nivelAcesso = ComboBoxNiveisAcesso->currentIndex();
    form.coletaPenDrive = CheckBox2->isChecked();
    // Only the second radio button of each pair is read: because the buttons exclude each other,
    // the other one is the opposite choice.
    form.maisAntigos = RadioButton2->isChecked();
    form.coletarTudo = RadioButton5->isChecked();
    // The raw text, which may be empty; turning it into a number is left to the checks and to
    // storage.
    form.dias = CSpinEdit1->text();
    return form;
}

void CPaginaConfigGerais::Preencher() {
    // The current day text is handed over so that the form keeps it when the stored settings give
    // no period.
    const T_form_config_gerais form = FormConfigGerais(m_Tela.CopiaTrabalho().ConfigGerais, CSpinEdit1->text());
    LabeledEdit5->setText(form.tag);
    {
        // The blocker stops setCurrentIndex from running the change handler. The explicit call
        // below updates the caption even when the index did not change, because that case emits no
        // signal.
        const QSignalBlocker bloqueio(ComboBoxNiveisAcesso);
        ComboBoxNiveisAcesso->setCurrentIndex(form.nivelAcesso);
    }
    ComboBoxNiveisAcessoChange();
    // Each setChecked that changes a state runs AtualizarHabilitacao through the toggled
    // connections. A state that stays the same emits nothing, so the call at the end is still
    // needed.
    CheckBox2->setChecked(form.coletaPenDrive);
    RadioButton1->setChecked(!form.maisAntigos);
    RadioButton2->setChecked(form.maisAntigos);
    // The day count is loaded only in period mode; with "Coletar Tudo" the field keeps the text it
    // already had.
    if (form.coletarTudo) {
        RadioButton5->setChecked(true);
    } else {
        RadioButton6->setChecked(true);
        CSpinEdit1->setText(form.dias);
    }
    AtualizarHabilitacao();
}

bool CPaginaConfigGerais::Avancar() {
    const T_form_config_gerais form = ObterForm();
    const T_resultado_pagina resultado = VerificarFormConfigGerais(form);
    // The tag is checked first: any later refusal means it passed.
    if (resultado.aceito || resultado.sinal != QStringLiteral("Image4")) m_Tela.OcultarSinal(QStringLiteral("Image4"));
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    // The day sign is hidden only on acceptance: after a refusal it stays in whatever state it
    // had.
    m_Tela.OcultarSinal(QStringLiteral("ImageDias"));
    // Nothing is stored on refusal, so the working copy keeps its last accepted values.
    ArmazenarConfigGerais(form, m_Tela.CopiaTrabalho().ConfigGerais);
    return true;
}

void CPaginaConfigGerais::Aplicar() { ArmazenarConfigGerais(ObterForm(), m_Tela.CopiaTrabalho().ConfigGerais); }

void CPaginaConfigGerais::ComboBoxNiveisAcessoChange() {
    const QString chave = ChaveDescricaoNivelAcesso(ComboBoxNiveisAcesso->currentIndex());
    // An index with no description key leaves the earlier caption in place.
    if (!chave.isEmpty()) StaticText4->DefinirCaption(m_Tela.Mensagem(chave));
}

void CPaginaConfigGerais::AtualizarHabilitacao() {
    // HabilitacaoColeta gives two flags. grupos governs the groups and radio buttons; dias governs
    // the day field alone, so the field can be disabled while the groups stay enabled.
    const T_habilitacao_coleta habilitacao = HabilitacaoColeta(CheckBox2->isChecked(), RadioButton5->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox43, GroupBox45, RadioButton1, RadioButton2, RadioButton5,
                                                      RadioButton6})
        w->setEnabled(habilitacao.grupos);
    CSpinEdit1->setEnabled(habilitacao.dias);
}

void CPaginaConfigGerais::CSpinEdit1Change() {
    const QString limitado = LimitarDiasColeta(CSpinEdit1->text());
    // The text is rewritten only when LimitarDiasColeta changed it, so plain typing keeps its
    // cursor position.
    if (limitado != CSpinEdit1->text()) CSpinEdit1->setText(limitado);
}

// Called by each timer tick and once by Reiniciar. The text comes from TextoRelogio applied to the
// current time.
void CPaginaConfigGerais::Timer1Timer() { LabeledEdit3->setText(TextoRelogio(CRelogio::Agora())); }
