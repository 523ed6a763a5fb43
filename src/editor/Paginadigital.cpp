/*
 * Builds and runs the digital page of the editor: a list of digital channels, each an input or an
 * output, plus two relays that are only outputs, with one item at a time in the parameter editor.
 * Items are numbered as channels 0 up to NumCanaisDigitais-1, then ItemRele1 and ItemRele2, and
 * CanalDigitalAtual holds the current one (-1 after Reiniciar). Ticking another item first runs
 * ValidarCanalDigital, which checks the editor and stores it into the working copy; on a refusal
 * the current item's radio is ticked again. The mode and control radios write the working copy at
 * once, while tag, unit and level texts reach it only through ArmazenarCanalDigital during
 * validation, the forward step or the commit. The page's hooks let the editor fill, check, commit
 * and reset it.
 */
#include "editor/Paginadigital.h"

#include "core/Registradoresdispositivo.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "editor/Validadorcampo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace CriacaoControles;

namespace {

using RegistradoresDispositivo::CaracteresTag;
using RegistradoresDispositivo::CaracteresUnidade;
// Length limit handed to InstalarValidador, together with VerificarTextoDecimal, for both level
// edits.
constexpr int MaximoCaracteresNivel = 5;

// Ticks a radio with its signals blocked, so its toggled lambda does not run a click handler that
// would validate or switch the current item.
void Marcar(QRadioButton* radio) {
    const QSignalBlocker bloqueio(radio);
    radio->setChecked(true);
}

}  // namespace

// The page object has the panel as its QObject parent, which owns it, so no pointer to it is kept
// here.
void CriarPaginaCanaisDigitais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaCanaisDigitais(tela, painel, ganchos);
}

CPaginaCanaisDigitais::CPaginaCanaisDigitais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaCanaisDigitais"));

    // The items: eight channels, each with the label of its mode, and the two relays.
    GroupBoxCanaisDigitais =
        CriarGrupo(painel, "GroupBoxCanaisDigitais", QStringLiteral("Canais"), QRect(16, 52, 250, 390));
    // Rows are 34 pixels apart from y = 28, so the third channel (i = 2) sits at y = 96. Each
    // lambda acts only on the tick, because the radio being unticked also emits toggled.
    for (int i = 0; i < int(NumCanaisDigitais); ++i) {
        const int y = 28 + i * 34;
        auto* radio = Criar<QRadioButton>(GroupBoxCanaisDigitais, QStringLiteral("RadioButtonCanal%1Digi").arg(i + 1),
                                          QStringLiteral("Canal %1").arg(i + 1), QRect(14, y, 104, 22));
        auto* rotulo = Criar<QLabel>(GroupBoxCanaisDigitais, QStringLiteral("LabelCanal%1Digi").arg(i + 1),
                                     QStringLiteral("Entrada"), QRect(126, y + 2, 110, 18));
        RadioButtonCanalDigi[std::size_t(i)] = radio;
        RotuloCanalDigi[std::size_t(i)] = rotulo;
        connect(radio, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) RadioButtonCanalDigiClick(i);
        });
    }
    // The relays continue the same 34-pixel step after the last channel; with eight channels the
    // first relay sits at 28 + 8 * 34 = 300.
    const int yRele = 28 + int(NumCanaisDigitais) * 34;
    RadioButtonRele1 = Criar<QRadioButton>(GroupBoxCanaisDigitais, QStringLiteral("RadioButtonRele1"),
                                           QString::fromUtf8("Relé 1"), QRect(14, yRele, 104, 22));
    RadioButtonRele2 = Criar<QRadioButton>(GroupBoxCanaisDigitais, QStringLiteral("RadioButtonRele2"),
                                           QString::fromUtf8("Relé 2"), QRect(14, yRele + 34, 104, 22));
    Criar<QLabel>(GroupBoxCanaisDigitais, QStringLiteral("LabelRele1"), QString::fromUtf8("Saída"),
                  QRect(126, yRele + 2, 110, 18));
    Criar<QLabel>(GroupBoxCanaisDigitais, QStringLiteral("LabelRele2"), QString::fromUtf8("Saída"),
                  QRect(126, yRele + 36, 110, 18));
    connect(RadioButtonRele1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonReleClick(ItemRele1);
    });
    connect(RadioButtonRele2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonReleClick(ItemRele2);
    });
    // Blocked, so no item handler runs while the page is still being built.
    Marcar(RadioButtonCanalDigi[0]);

    GroupBoxParamDigitais =
        CriarGrupo(painel, "GroupBoxParamDigitais", QString::fromUtf8("Parâmetros"), QRect(280, 52, 374, 390));
    GroupBox21 = CriarGrupo(GroupBoxParamDigitais, "GroupBox21", QStringLiteral("Modo"), QRect(14, 24, 346, 60));
    RadioButtonEntradaDigital = Criar<QRadioButton>(GroupBox21, QStringLiteral("RadioButtonEntradaDigital"),
                                                    QStringLiteral("Entrada"), QRect(14, 26, 140, 22));
    RadioButtonSaidaDigital = Criar<QRadioButton>(GroupBox21, QStringLiteral("RadioButtonSaidaDigital"),
                                                  QString::fromUtf8("Saída"), QRect(170, 26, 140, 22));
    // The toggled connections of these radios are made further down, so this tick and the one of
    // the internal control radio run no handler.
    RadioButtonEntradaDigital->setChecked(true);
    CheckBoxHabilitaCanalDigi = Criar<QCheckBox>(GroupBoxParamDigitais, QStringLiteral("CheckBoxHabilitaCanalDigi"),
                                                 QStringLiteral("Habilitar leitura"), QRect(14, 96, 260, 22));

    // The output group and the input group take the same place; at most one is shown.
    const QRect areaControle(14, 128, 346, 220);
    GroupBoxControleSaida = CriarGrupo(GroupBoxParamDigitais, "GroupBoxControleSaida",
                                       QString::fromUtf8("Controle da saída"), areaControle);
    RadioButtonControleInterno =
        Criar<QRadioButton>(GroupBoxControleSaida, QStringLiteral("RadioButtonControleInterno"),
                            QString::fromUtf8("Saída controlada por alarmes"), QRect(12, 30, 320, 22));
    RadioButtonControleExterno =
        Criar<QRadioButton>(GroupBoxControleSaida, QStringLiteral("RadioButtonControleExterno"),
                            QString::fromUtf8("Saída controlada por comandos Modbus"), QRect(12, 60, 320, 22));
    RadioButtonControleInterno->setChecked(true);
    // Its text explains the chosen kind of output control and is set by MostrarControle and
    // DefinirControle from message keys.
    StaticText9 = new CTextoEstatico(GroupBoxControleSaida);
    StaticText9->setObjectName(QStringLiteral("StaticText9"));
    StaticText9->setGeometry(12, 100, 320, 100);
    StaticText9->setWordWrap(true);
    StaticText9->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    GroupBoxControleEntrada = CriarGrupo(GroupBoxParamDigitais, "GroupBoxControleEntrada", QString(), areaControle);
    LabeledEditTagDigital =
        CriarEdit(GroupBoxControleEntrada, "LabeledEditTagDigital", QStringLiteral("Tag"), QRect(12, 44, 200, 24));
    LabeledEditTagDigital->setMaxLength(CaracteresTag);
    CFiltroTecla::Instalar(LabeledEditTagDigital, CFiltroTecla::Tipo::Tag);
    // Warning sign to the right of the tag edit, named by the tag-uniqueness refusal in
    // ValidarCanalDigital and hidden again by OcultarSinais.
    m_Tela.CriarSinalAviso(GroupBoxControleEntrada, QStringLiteral("Image46"), 216, 47);
    EditUnidadeDigital =
        CriarEdit(GroupBoxControleEntrada, "EditUnidadeDigital", QStringLiteral("Unidade"), QRect(244, 44, 90, 24));
    EditUnidadeDigital->setMaxLength(CaracteresUnidade);
    LabeledEditValorNivel0 = CriarEdit(GroupBoxControleEntrada, "LabeledEditValorNivel0",
                                       QString::fromUtf8("Valor para o nível 0"), QRect(12, 110, 130, 24));
    LabeledEditValorNivel1 = CriarEdit(GroupBoxControleEntrada, "LabeledEditValorNivel1",
                                       QString::fromUtf8("Valor para o nível 1"), QRect(176, 110, 130, 24));
    m_Tela.CriarSinalAviso(GroupBoxControleEntrada, QStringLiteral("Image47"), 146, 113);
    m_Tela.CriarSinalAviso(GroupBoxControleEntrada, QStringLiteral("Image48"), 310, 113);
    // Each level edit takes only decimal keys, gets the validator, and reports to this object's
    // eventFilter so that leaving it runs LabeledEditValorNivelExit.
    for (CEditRotulado* nivel : {LabeledEditValorNivel0, LabeledEditValorNivel1}) {
        CFiltroTecla::Instalar(nivel, CFiltroTecla::Tipo::Decimal);
        InstalarValidador(nivel, VerificarTextoDecimal, MaximoCaracteresNivel);
        nivel->installEventFilter(this);
    }
    LabeledEditValorNivel0->setText(QStringLiteral("0"));
    LabeledEditValorNivel1->setText(QStringLiteral("1"));
    // Both stay hidden until AtualizarGrupos decides which one, if any, the current item shows.
    GroupBoxControleSaida->hide();
    GroupBoxControleEntrada->hide();

    connect(RadioButtonEntradaDigital, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonEntradaDigitalClick();
    });
    connect(RadioButtonSaidaDigital, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonSaidaDigitalClick();
    });
    // Runs on both ticking and unticking, unlike the radios above.
    connect(CheckBoxHabilitaCanalDigi, &QCheckBox::toggled, this, [this] { CheckBoxHabilitaCanalDigiClick(); });
    connect(RadioButtonControleInterno, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonControleInternoClick();
    });
    connect(RadioButtonControleExterno, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonControleExternoClick();
    });

    // Entering the page shows its first channel; after a forward step and on coming back, only the
    // list's mode labels are refreshed; a reset leaves no item current.
    ganchos.Preencher = [this] { MostrarCanaisDigitais(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
    ganchos.AposSeguinte = [this] { AtualizarRotulosDigitais(); };
    ganchos.AoVoltarPara = [this] { AtualizarRotulosDigitais(); };
    ganchos.Reiniciar = [this] { CanalDigitalAtual = -1; };
}

// Every read and write of digital items goes through the working copy's digital section.
T_canais_digitais& CPaginaCanaisDigitais::Secao() { return m_Tela.CopiaTrabalho().CanaisDigitais; }

// Item number to its radio, or nullptr for -1 and for any other value that is neither a channel
// nor a relay.
QRadioButton* CPaginaCanaisDigitais::RadioDoItem(int item) const {
    if (VerificarItemCanalDigital(item)) return RadioButtonCanalDigi[std::size_t(item)];
    if (item == ItemRele1) return RadioButtonRele1;
    if (item == ItemRele2) return RadioButtonRele2;
    return nullptr;
}

// Reads the texts even when the input group is hidden, so they hold whatever was last put in the
// edits.
T_form_canal_digital CPaginaCanaisDigitais::ObterForm() const {
    T_form_canal_digital form;
    form.entrada = RadioButtonEntradaDigital->isChecked();
    form.habilitado = CheckBoxHabilitaCanalDigi->isChecked();
    form.controleInterno = RadioButtonControleInterno->isChecked();
    form.tag = LabeledEditTagDigital->text();
    form.unidade = EditUnidadeDigital->text();
    form.nivel0 = LabeledEditValorNivel0->text();
    form.nivel1 = LabeledEditValorNivel1->text();
    return form;
}

// ---------------------------------------------------------------------------------------------------
// Showing

void CPaginaCanaisDigitais::MostrarCanaisDigitais() {
    // Starts again at channel 0. The input radio is enabled again because a relay may have left it
    // disabled, and both groups are hidden before AtualizarGrupos picks one.
    CanalDigitalAtual = 0;
    Marcar(RadioButtonCanalDigi[0]);
    RadioButtonEntradaDigital->setEnabled(true);
    GroupBoxControleSaida->hide();
    GroupBoxControleEntrada->hide();
    MostrarCanalDigital(0);
    // Also after the undo of the page, which enters it without a forward step.
    AtualizarRotulosDigitais();
}

// An item that is not a channel, such as a relay or -1, is ignored without changing the current
// item.
void CPaginaCanaisDigitais::MostrarCanalDigital(int canal) {
    if (!VerificarItemCanalDigital(canal)) return;
    CanalDigitalAtual = canal;
    T_canal_digital& c = Secao().Canais[std::size_t(canal)];
    // An output is never read.
    if (!c.ModoEntrada) c.CanalHabilitado = false;
    // The widgets are set from FormCanalDigital's view of the stored channel, not from the section
    // fields directly.
    const T_form_canal_digital form = FormCanalDigital(Secao(), canal);
    Marcar(form.entrada ? RadioButtonEntradaDigital : RadioButtonSaidaDigital);
    {
        const QSignalBlocker bloqueio(CheckBoxHabilitaCanalDigi);
        CheckBoxHabilitaCanalDigi->setChecked(form.habilitado);
    }
    MostrarControle(form.controleInterno);
    // A disabled channel keeps the previous item's texts in the edits; they stay hidden, and
    // enabling the channel replaces them with defaults.
    if (form.habilitado) {
        LabeledEditTagDigital->setText(form.tag);
        EditUnidadeDigital->setText(form.unidade);
        LabeledEditValorNivel0->setText(form.nivel0);
        LabeledEditValorNivel1->setText(form.nivel1);
    }
    AtualizarGrupos();
}

// A relay or an output shows the control group and hides the read box; an input shows the box and
// shows the input group only while the box is ticked. For example, an input channel with the box
// unticked shows neither group.
void CPaginaCanaisDigitais::AtualizarGrupos() {
    const bool entrada = VerificarItemCanalDigital(CanalDigitalAtual) && RadioButtonEntradaDigital->isChecked();
    GroupBoxControleSaida->setVisible(!entrada);
    CheckBoxHabilitaCanalDigi->setVisible(entrada);
    GroupBoxControleEntrada->setVisible(entrada && CheckBoxHabilitaCanalDigi->isChecked());
    // Both groups share one rectangle, so the control group is brought to the front.
    if (!entrada) GroupBoxControleSaida->raise();
}

// Blocked ticking, so DefinirControle does not run while an item is only being shown.
void CPaginaCanaisDigitais::MostrarControle(bool interno) {
    Marcar(interno ? RadioButtonControleInterno : RadioButtonControleExterno);
    StaticText9->DefinirCaption(
        m_Tela.Mensagem(interno ? QStringLiteral("msgInfoConfg_14") : QStringLiteral("msgInfoConfgAciModbus")));
}

// Labels come from each stored channel's mode, so they follow changes made on other pages or by an
// undo.
void CPaginaCanaisDigitais::AtualizarRotulosDigitais() {
    for (std::size_t i = 0; i < NumCanaisDigitais; ++i)
        RotuloCanalDigi[i]->setText(m_Tela.Mensagem(Secao().Canais[i].ModoEntrada
                                                        ? QStringLiteral("msgInfoConfg_Entrada")
                                                        : QStringLiteral("msgInfoConfg_saida")));
}

// Run before every check so that only the sign of a new refusal is left showing.
void CPaginaCanaisDigitais::OcultarSinais() {
    for (const char* sinal : {"Image46", "Image47", "Image48"}) m_Tela.OcultarSinal(QString::fromLatin1(sinal));
}

// ---------------------------------------------------------------------------------------------------
// Items

void CPaginaCanaisDigitais::RestaurarItem() {
    // Brings the radio ticking back in line with CanalDigitalAtual after the user's click was
    // refused; nothing happens when no item is current.
    if (QRadioButton* radio = RadioDoItem(CanalDigitalAtual)) {
        Marcar(radio);
        radio->setFocus();
    }
}

void CPaginaCanaisDigitais::RadioButtonCanalDigiClick(int canal) {
    if (canal == CanalDigitalAtual) return;
    // Enabled before the check, for the channel about to be shown; on a refusal it goes back to
    // disabled only if a relay stays current.
    RadioButtonEntradaDigital->setEnabled(true);
    if (!ValidarCanalDigital(CanalDigitalAtual)) {
        // The item in the editor stays, with the balloon of its refused field; a relay keeps its mode.
        RadioButtonEntradaDigital->setEnabled(!VerificarItemRele(CanalDigitalAtual));
        RestaurarItem();
        return;
    }
    MostrarCanalDigital(canal);
}

void CPaginaCanaisDigitais::RadioButtonReleClick(int item) {
    // The relay becomes current directly, without MostrarCanalDigital, and is shown as an output
    // with its stored control choice.
    if (item == CanalDigitalAtual) return;
    if (!ValidarCanalDigital(CanalDigitalAtual)) {
        RestaurarItem();
        return;
    }
    CanalDigitalAtual = item;
    RadioButtonEntradaDigital->setEnabled(false);
    Marcar(RadioButtonSaidaDigital);
    // A relay is always an output.
    Secao().Reles[std::size_t(item - ItemRele1)].ModoEntrada = false;
    MostrarControle(Secao().Reles[std::size_t(item - ItemRele1)].ControleInterno);
    AtualizarGrupos();
}

void CPaginaCanaisDigitais::RadioButtonEntradaDigitalClick() {
    // Relays are left alone here; their input radio is disabled in any case.
    if (!VerificarItemCanalDigital(CanalDigitalAtual)) return;
    Secao().Canais[std::size_t(CanalDigitalAtual)].ModoEntrada = true;
    RotuloCanalDigi[std::size_t(CanalDigitalAtual)]->setText(m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Entrada")));
    AtualizarGrupos();
}

// A channel turned into an output also loses its read flag, matching the rule in
// MostrarCanalDigital; a relay is only marked as an output.
void CPaginaCanaisDigitais::RadioButtonSaidaDigitalClick() {
    if (VerificarItemRele(CanalDigitalAtual)) {
        Secao().Reles[std::size_t(CanalDigitalAtual - ItemRele1)].ModoEntrada = false;
    } else if (VerificarItemCanalDigital(CanalDigitalAtual)) {
        T_canal_digital& c = Secao().Canais[std::size_t(CanalDigitalAtual)];
        c.ModoEntrada = false;
        c.CanalHabilitado = false;
        RotuloCanalDigi[std::size_t(CanalDigitalAtual)]->setText(m_Tela.Mensagem(QStringLiteral("msgInfoConfg_saida")));
    }
    AtualizarGrupos();
}

// The caption changes in every case, but a flag is stored only when a relay or a channel is
// current.
void CPaginaCanaisDigitais::DefinirControle(bool interno) {
    StaticText9->DefinirCaption(
        m_Tela.Mensagem(interno ? QStringLiteral("msgInfoConfg_14") : QStringLiteral("msgInfoConfgAciModbus")));
    if (VerificarItemRele(CanalDigitalAtual))
        Secao().Reles[std::size_t(CanalDigitalAtual - ItemRele1)].ControleInterno = interno;
    else if (VerificarItemCanalDigital(CanalDigitalAtual))
        Secao().Canais[std::size_t(CanalDigitalAtual)].ControleInterno = interno;
}

void CPaginaCanaisDigitais::RadioButtonControleInternoClick() { DefinirControle(true); }

void CPaginaCanaisDigitais::RadioButtonControleExternoClick() { DefinirControle(false); }

// Ticking fills the edits with FormLeituraPadrao's defaults for this channel, replacing any texts
// in them; unticking keeps the texts and only hides the group.
void CPaginaCanaisDigitais::CheckBoxHabilitaCanalDigiClick() {
    if (!VerificarItemCanalDigital(CanalDigitalAtual)) return;
    T_canal_digital& c = Secao().Canais[std::size_t(CanalDigitalAtual)];
    const bool habilitado = CheckBoxHabilitaCanalDigi->isChecked();
    c.CanalHabilitado = habilitado;
    if (habilitado) {
        const T_form_canal_digital padrao = FormLeituraPadrao(CanalDigitalAtual);
        LabeledEditTagDigital->setText(padrao.tag);
        EditUnidadeDigital->setText(padrao.unidade);
        LabeledEditValorNivel0->setText(padrao.nivel0);
        LabeledEditValorNivel1->setText(padrao.nivel1);
    }
    AtualizarGrupos();
}

// On leaving a level edit, equal levels show both signs and different valid levels hide both. An
// invalid level shows only the sign next to the edit being left and leaves the other sign as it
// was.
void CPaginaCanaisDigitais::LabeledEditValorNivelExit(int nivel) {
    const QString sinalDeixado = nivel == 0 ? QStringLiteral("Image47") : QStringLiteral("Image48");
    QWidget* sinal47 = GroupBoxControleEntrada->findChild<QWidget*>(QStringLiteral("Image47"));
    QWidget* sinal48 = GroupBoxControleEntrada->findChild<QWidget*>(QStringLiteral("Image48"));
    switch (VerificarNiveis(LabeledEditValorNivel0->text(), LabeledEditValorNivel1->text())) {
    case EstadoNiveis::Iguais:
        sinal47->show();
        sinal48->show();
        break;
    case EstadoNiveis::Diferentes:
        sinal47->hide();
        sinal48->hide();
        break;
    case EstadoNiveis::Nivel0Invalido:
    case EstadoNiveis::Nivel1Invalido: (nivel == 0 ? sinal47 : sinal48)->show(); break;
    }
}

// Only watches focus loss and never consumes an event.
bool CPaginaCanaisDigitais::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == LabeledEditValorNivel0) LabeledEditValorNivelExit(0);
        if (objeto == LabeledEditValorNivel1) LabeledEditValorNivelExit(1);
    }
    return QObject::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------------
// Checks, forward step, commit

bool CPaginaCanaisDigitais::ValidarCanalDigital(int item) {
    OcultarSinais();
    if (!m_Tela.VerificarTextosDispositivo(m_Tela.ObterPainel(PaginaCanaisDigitais))) return false;
    const T_form_canal_digital form = ObterForm();
    const T_resultado_pagina resultado = VerificarCanalDigital(form);
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    if (VerificarItemCanalDigital(item) && form.entrada && form.habilitado &&
        m_Tela.ValidarTagUnico(form.tag, QString::fromLatin1(SecaoCanaisDigitais), item))
        return m_Tela.RecusarCampo(
            T_resultado_pagina::Recusado(QStringLiteral("msgHelp58"), QStringLiteral("Image46")));
    ArmazenarCanalDigital(form, Secao(), item);
    return true;
}

// Only the current item is checked here; the other items were stored when the user left them.
bool CPaginaCanaisDigitais::Avancar() { return ValidarCanalDigital(CanalDigitalAtual); }

// Stores without any check. Empty level texts of a read input become "0" first, both of them, so
// an empty level 1 is stored as "0" and not as the "1" the edit starts with.
void CPaginaCanaisDigitais::Aplicar() {
    const bool lido = VerificarItemCanalDigital(CanalDigitalAtual) && RadioButtonEntradaDigital->isChecked() &&
                      CheckBoxHabilitaCanalDigi->isChecked();
    if (lido) {
        if (LabeledEditValorNivel0->text().isEmpty()) LabeledEditValorNivel0->setText(QStringLiteral("0"));
        if (LabeledEditValorNivel1->text().isEmpty()) LabeledEditValorNivel1->setText(QStringLiteral("0"));
    }
    ArmazenarCanalDigital(ObterForm(), Secao(), CanalDigitalAtual);
}
