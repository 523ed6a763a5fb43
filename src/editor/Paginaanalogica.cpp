/*
 * Builds and runs the analog-channel page of the configuration editor. It lets the user pick the
 * converter kind for the section, pick and enable channels, set the scan interval, and edit the
 * parameters of one channel at a time. Every edit goes into the working copy's analog section
 * through Secao(), and CanalAnalogicoAtual (-1 for none) names the channel in the editor. Moving
 * to another channel, switching converter or stepping forward first runs ValidarCanalAnalogico,
 * which checks the form and stores it into that channel. CelsiusAtivo/FahrenheitAtivo hold the
 * unit the limit fields are written in, and TipoEntradaEscolhido tells a user's choice of input
 * type from a load. The pager drives the page through the hooks filled in at the end of the
 * constructor.
 */
#include "editor/Paginaanalogica.h"

#include "core/Registradoresdispositivo.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "editor/Validadorcampo.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace CriacaoControles;

namespace {

using RegistradoresDispositivo::CaracteresTag;
using RegistradoresDispositivo::CaracteresUnidade;
// Character limits handed to InstalarValidador below; the minimum limit is allowed one character
// more than the maximum.
constexpr int MaximoCaracteresValorErro = 5;
constexpr int MaximoCaracteresMinimo = 7;
constexpr int MaximoCaracteresMaximo = 6;
// The longest interval is 5000 ms.
constexpr int MaximoCaracteresIntervalo = 5;

// With the decimal comma, as every number the page shows.
const QString TextoValorErroPadrao = QStringLiteral("-1,0");
// Error value that LimparCanalAnalogico shows for a fast-converter channel; the slow converter's
// default is the line above.
const QString TextoValorErroRapido = QStringLiteral("1,0");
// Text both limits get when the user picks a linear type, or when no channel is current.
const QString TextoLimiteLinear = QStringLiteral("0,0");

// Returns the numbers 0 through `ate` inclusive, so Numeros(3) gives "0","1","2","3"; called with
// a count minus one, the list index equals the value it shows.
QStringList Numeros(int ate) {
    QStringList itens;
    for (int i = 0; i <= ate; ++i) itens << QString::number(i);
    return itens;
}

// An auto-exclusive radio button cannot be unticked directly.
void Desmarcar(QRadioButton* radio) {
    // The blocker keeps this unticking from reaching the toggled handlers (channel or unit);
    // auto-exclusive is turned off only long enough for setChecked(false) to take effect.
    const QSignalBlocker bloqueio(radio);
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

// Keys of the interval: those of a decimal number, and of those digits only.
void FiltrarTeclaIntervalo(QChar& tecla, const QString& texto) {
    // The decimal filter runs first; a key it rejected comes back null and passes through
    // unchanged below.
    FiltrarTeclaDecimal(tecla, texto);
    constexpr char16_t CtrlC = 3, Backspace = 8, CtrlV = 22;
    if (tecla.isNull() || (tecla >= u'0' && tecla <= u'9')) return;
    // Any other key the decimal filter let through, such as the decimal comma, is cleared here, so
    // the interval field takes whole numbers only.
    if (tecla != QChar(CtrlC) && tecla != QChar(Backspace) && tecla != QChar(CtrlV)) tecla = QChar(0);
}

}  // namespace

// The page is parented to the panel through QObject(painel), so Qt deletes it with the panel and
// no pointer needs to be kept.
void CriarPaginaCanaisAnalogicos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaCanaisAnalogicos(tela, painel, ganchos);
}

// Builds every widget, wires the signals, and fills the pager hooks; nothing is read from the
// section until the Preencher hook runs.
CPaginaCanaisAnalogicos::CPaginaCanaisAnalogicos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaCanaisAnalogicos"));
    // The converter of the section, above the channels: it shows which kind the section is, and changing
    // it is the user's own choice (it starts every enabled channel again).
    GroupBoxEntradaCanaisAnalog = CriarGrupo(painel, "GroupBoxEntradaCanaisAnalog",
                                             QString::fromUtf8("Tipo de aplicação"), QRect(8, 46, 654, 50));
    RadioButtonProcessosLentos =
        Criar<QRadioButton>(GroupBoxEntradaCanaisAnalog, "RadioButtonProcessosLentos",
                            QStringLiteral("SENSORES E PROCESSOS LENTOS"), QRect(12, 22, 300, 22));
    RadioButtonProcessosRapidos =
        Criar<QRadioButton>(GroupBoxEntradaCanaisAnalog, "RadioButtonProcessosRapidos",
                            QString::fromUtf8("TRANSITÓRIOS E PROCESSOS RÁPIDOS"), QRect(330, 22, 316, 22));
    // Only a starting state: MostrarIntervalo ticks the radio that matches the section.
    RadioButtonProcessosLentos->setChecked(true);

    GroupBoxAnalogicos = CriarGrupo(painel, "GroupBoxAnalogicos", QString(), QRect(8, 98, 654, 354));
    GroupBoxAnalogicos->setFlat(true);

    // The channels: a radio button picks the channel in the editor, its box switches it on or off.
    GroupBoxCanaisAnalogs =
        CriarGrupo(GroupBoxAnalogicos, "GroupBoxCanaisAnalogs", QStringLiteral("Canais"), QRect(8, 2, 210, 262));
    // One radio and one enable box per channel, 29 pixels apart; the boxes start disabled because
    // HabilitarSoOBox enables only the box of the selected channel.
    for (int i = 0; i < int(NumCanaisAnalogicos); ++i) {
        const int y = 22 + i * 29;
        auto* radio = new QRadioButton(QStringLiteral("Canal %1").arg(i + 1), GroupBoxCanaisAnalogs);
        radio->setObjectName(QStringLiteral("RadioButtonCanal%1").arg(i + 1));
        radio->setGeometry(12, y, 92, 22);
        auto* caixa = new QCheckBox(QStringLiteral("Habilitado"), GroupBoxCanaisAnalogs);
        caixa->setObjectName(QStringLiteral("CheckBoxCanal%1").arg(i + 1));
        caixa->setGeometry(108, y, 96, 22);
        caixa->setEnabled(false);
        RadioButtonCanal[std::size_t(i)] = radio;
        CheckBoxCanal[std::size_t(i)] = caixa;
        // Only the radio that becomes checked reacts; the previous one, unticked by exclusivity,
        // does not call RadioButtonCanalClick a second time.
        connect(radio, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) RadioButtonCanalClick(i);
        });
        // toggled also fires on a programmatic setChecked, which is why the loaders tick these
        // boxes under a QSignalBlocker.
        connect(caixa, &QCheckBox::toggled, this, [this, i](bool marcado) { CheckBoxCanalClick(i, marcado); });
    }

    // The scan interval of the inputs
    GroupBox19 =
        CriarGrupo(GroupBoxAnalogicos, "GroupBox19", QStringLiteral("Intervalo varredura"), QRect(8, 268, 210, 82));
    EditIntervaloVarredura = Criar<QLineEdit>(GroupBox19, "EditIntervaloVarredura", QString(), QRect(12, 32, 64, 24));
    CFiltroTecla::Instalar(EditIntervaloVarredura, FiltrarTeclaIntervalo);
    InstalarValidador(EditIntervaloVarredura, VerificarTextoInteiro, MaximoCaracteresIntervalo);
    m_Tela.CriarSinalAviso(GroupBox19, QStringLiteral("Image40"), 80, 35);
    RadioButton1ms =
        Criar<QRadioButton>(GroupBox19, "RadioButton1ms", QStringLiteral("x 1 ms"), QRect(104, 22, 96, 22));
    RadioButton1s = Criar<QRadioButton>(GroupBox19, "RadioButton1s", QStringLiteral("x 1 s"), QRect(104, 50, 96, 22));
    // Placed on top of the 1 ms radio; MostrarIntervalo shows this unit text instead of the two
    // radios for the fast converter.
    Label5 = Criar<QLabel>(GroupBox19, "Label5", QStringLiteral("x 100 us."), QRect(104, 22, 96, 22));
    Label5->hide();
    RadioButton1s->setChecked(true);
    // Hidden until at least one channel is enabled (MostrarCanaisAnalogicos,
    // ContarCanaisAnalogicos).
    GroupBox19->hide();

    // The channel editor, and the empty group in its place while no enabled channel is shown
    const QRect areaParametros(228, 2, 418, 348);
    // Both groups share one rectangle; MostrarParametros shows exactly one of them.
    GroupBoxAnalogNone =
        CriarGrupo(GroupBoxAnalogicos, "GroupBoxAnalogNone", QString::fromUtf8("Parâmetros"), areaParametros);
    GroupBoxAnalogParam =
        CriarGrupo(GroupBoxAnalogicos, "GroupBoxAnalogParam", QString::fromUtf8("Parâmetros"), areaParametros);

    EditTagCanal = CriarEdit(GroupBoxAnalogParam, "EditTagCanal", QStringLiteral("Tag"), QRect(14, 46, 180, 24));
    EditTagCanal->setMaxLength(CaracteresTag);
    CFiltroTecla::Instalar(EditTagCanal, CFiltroTecla::Tipo::Tag);
    m_Tela.CriarSinalAviso(GroupBoxAnalogParam, QStringLiteral("Image41"), 198, 49);
    LabeledEditValorErro =
        CriarEdit(GroupBoxAnalogParam, "LabeledEditValorErro", QStringLiteral("Valor de erro"), QRect(222, 46, 96, 24));
    CFiltroTecla::Instalar(LabeledEditValorErro, CFiltroTecla::Tipo::Decimal);
    InstalarValidador(LabeledEditValorErro, VerificarTextoDecimal, MaximoCaracteresValorErro);
    m_Tela.CriarSinalAviso(GroupBoxAnalogParam, QStringLiteral("Image42"), 322, 49);
    Criar<QLabel>(GroupBoxAnalogParam, "LabelFiltro", QStringLiteral("Filtro"), QRect(348, 25, 60, 18));
    ComboBoxFiltro =
        CriarLista(GroupBoxAnalogParam, "ComboBoxFiltro", Numeros(NumFiltros - 1), 0, QRect(348, 45, 58, 26));

    Criar<QLabel>(GroupBoxAnalogParam, "LabelTipoEntrada", QStringLiteral("Tipo de entrada"), QRect(14, 84, 180, 18));
    ComboBoxTipoEntrada =
        CriarLista(GroupBoxAnalogParam, "ComboBoxTipoEntrada", TextosTiposEntrada(), 0, QRect(14, 104, 180, 26));
    // In the same place, for a section of the fast converter.
    ComboBoxTipoEntradaRapidos = CriarLista(GroupBoxAnalogParam, "ComboBoxTipoEntradaRapidos",
                                            TextosTiposEntradaRapidos(), 0, QRect(14, 104, 180, 26));
    // Hidden by default; MostrarEditorConversor swaps the two lists by converter kind.
    ComboBoxTipoEntradaRapidos->hide();
    Criar<QLabel>(GroupBoxAnalogParam, "LabelCasasDecimais", QStringLiteral("Casas decimais"), QRect(222, 84, 120, 18));
    ComboBoxCasasDecimais = CriarLista(GroupBoxAnalogParam, "ComboBoxCasasDecimais", Numeros(NumCasasDecimais - 1), 0,
                                       QRect(222, 104, 80, 26));

    GroupBox18 = CriarGrupo(GroupBoxAnalogParam, "GroupBox18", QStringLiteral("Limites"), QRect(14, 146, 196, 100));
    LabeledEditMin = CriarEdit(GroupBox18, "LabeledEditMin", QStringLiteral("Min"), QRect(12, 50, 70, 24));
    LabeledEditMax = CriarEdit(GroupBox18, "LabeledEditMax", QStringLiteral("Max"), QRect(106, 50, 64, 24));
    m_Tela.CriarSinalAviso(GroupBox18, QStringLiteral("Image44"), 84, 53);
    m_Tela.CriarSinalAviso(GroupBox18, QStringLiteral("Image43"), 172, 53);
    CFiltroTecla::Instalar(LabeledEditMin, FiltrarTeclaLimite);
    CFiltroTecla::Instalar(LabeledEditMax, FiltrarTeclaLimite);
    InstalarValidador(LabeledEditMin, VerificarTextoLimite, MaximoCaracteresMinimo);
    InstalarValidador(LabeledEditMax, VerificarTextoLimite, MaximoCaracteresMaximo);

    GroupBox13 = CriarGrupo(GroupBoxAnalogParam, "GroupBox13", QStringLiteral("Unidade"), QRect(222, 146, 184, 100));
    RadioButtonUnidadeC = Criar<QRadioButton>(GroupBox13, "RadioButtonUnidadeC", TextoCelsius, QRect(12, 26, 60, 22));
    RadioButtonUnidadeF =
        Criar<QRadioButton>(GroupBox13, "RadioButtonUnidadeF", TextoFahrenheit, QRect(84, 26, 60, 22));
    EditUnidade = Criar<QLineEdit>(GroupBox13, "EditUnidade", QString(), QRect(12, 60, 120, 24));
    EditUnidade->setMaxLength(CaracteresUnidade);
    // The event filter (eventFilter below) turns a mouse press in this field into
    // EditUnidadeClick.
    EditUnidade->installEventFilter(this);

    Criar<QLabel>(GroupBoxAnalogParam, "LabelPontosCalibracao", QString::fromUtf8("Pontos de calibração configurados:"),
                  QRect(14, 266, 250, 20));
    // Placeholder; every show replaces it with TextoPontosCalibracao of the channel's count.
    Label3 = Criar<QLabel>(GroupBoxAnalogParam, "Label3", QStringLiteral("0/10"), QRect(268, 266, 60, 20));
    m_Tela.CriarSinalAviso(GroupBoxAnalogParam, QStringLiteral("ImagePontosCalibracao"), 318, 267);
    Button2 = Criar<QPushButton>(GroupBoxAnalogParam, "Button2", QString::fromUtf8("Calibração customizada"),
                                 QRect(14, 294, 200, 30));
    Button2->setAutoDefault(false);
    // Hidden until a channel is shown; the empty group stands in its place meanwhile.
    GroupBoxAnalogParam->hide();

    // activated comes only from the user. A new type runs Click before Change, so Change treats it
    // as a choice and resets the limits instead of restoring the stored ones.
    connect(ComboBoxTipoEntrada, &QComboBox::activated, this, [this](int item) {
        // Choosing the type shown already changes nothing.
        const T_canal_analogico* canal = CanalAtual();
        if (canal && canal->TipoEntrada == item) return;
        ComboBoxTipoEntradaClick();
        ComboBoxTipoEntradaChange();
    });
    connect(ComboBoxTipoEntradaRapidos, &QComboBox::activated, this, [this](int item) {
        // The fast list's index is stored directly as the channel's Ganho; -1 (no item) is
        // ignored.
        if (T_canal_analogico* canal = CanalAtual(); canal && item >= 0) canal->Ganho = item;
    });
    // clicked, not toggled, so the programmatic ticking in MostrarIntervalo and desfazerEscolha
    // never starts a switch.
    connect(RadioButtonProcessosLentos, &QRadioButton::clicked, this, [this] { TrocarTipoAplicacao(false); });
    connect(RadioButtonProcessosRapidos, &QRadioButton::clicked, this, [this] { TrocarTipoAplicacao(true); });
    connect(RadioButtonUnidadeC, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonUnidadeCClick();
    });
    connect(RadioButtonUnidadeF, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) RadioButtonUnidadeFClick();
    });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // Preencher reloads the whole page from the section; Avancar returns whether the pager may go
    // on.
    ganchos.Preencher = [this] { MostrarCanaisAnalogicos(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
    ganchos.Reiniciar = [this] { Reiniciar(); };
    // Back from the digital page: the channel group is in front, whatever was.
    ganchos.AoVoltarPara = [this] {
        GroupBoxEntradaCanaisAnalog->show();
        GroupBoxAnalogicos->show();
    };
}

// A reference into the working copy: every change the page makes lands there, not in a copy.
T_canais_analogicos& CPaginaCanaisAnalogicos::Secao() { return m_Tela.CopiaTrabalho().CanaisAnalogicos; }

// True means the fast converter; every fast/slow branch on this page reads it from here.
bool CPaginaCanaisAnalogicos::Rapido() const { return m_Tela.CopiaTrabalho().CanaisAnalogicos.ConversorADInterno; }

// Null while no channel is current (-1), so callers must test it.
T_canal_analogico* CPaginaCanaisAnalogicos::CanalAtual() {
    if (CanalAnalogicoAtual < 0 || CanalAnalogicoAtual >= int(NumCanaisAnalogicos)) return nullptr;
    return &Secao().Canais[std::size_t(CanalAnalogicoAtual)];
}

// Gathers raw texts and indices only; parsing and range checks happen in the
// Verificar/Armazenar/Aplicar functions it is passed to.
T_form_canal_analogico CPaginaCanaisAnalogicos::ObterForm() const {
    T_form_canal_analogico form;
    form.tag = EditTagCanal->text();
    form.valorErro = LabeledEditValorErro->text();
    form.filtro = ComboBoxFiltro->currentIndex();
    form.tipoEntrada = ComboBoxTipoEntrada->currentIndex();
    form.minimo = LabeledEditMin->text();
    form.maximo = LabeledEditMax->text();
    form.unidade = EditUnidade->text();
    form.casasDecimais = ComboBoxCasasDecimais->currentIndex();
    form.intervalo = EditIntervaloVarredura->text();
    form.segundos = RadioButton1s->isChecked();
    form.rapido = Rapido();
    form.tipoRapido = ComboBoxTipoEntradaRapidos->currentIndex();
    return form;
}

// ---------------------------------------------------------------------------------------------------
// Showing

void CPaginaCanaisAnalogicos::MostrarCanaisAnalogicos() {
    // Reset first; it is set to the first enabled channel at the end of the loop below.
    CanalAnalogicoAtual = -1;
    GroupBoxEntradaCanaisAnalog->show();
    GroupBoxAnalogicos->show();
    const T_canais_analogicos& secao = Secao();

    MostrarIntervalo();

    // The boxes follow the channels; the interval shows as stored, also when no channel is on.
    int primeiro = -1;
    // Counts the enabled channels and finds the first: with channels at indices 1 and 4 enabled,
    // the count is 2 and primeiro is 1.
    NumeroCanaisAnalogicos = 0;
    for (int i = 0; i < int(NumCanaisAnalogicos); ++i) {
        const bool habilitado = secao.Canais[std::size_t(i)].CanalHabilitado;
        // Blocked so CheckBoxCanalClick does not run and write the state back into the record.
        const QSignalBlocker bloqueio(CheckBoxCanal[std::size_t(i)]);
        CheckBoxCanal[std::size_t(i)]->setChecked(habilitado);
        if (habilitado) {
            ++NumeroCanaisAnalogicos;
            if (primeiro < 0) primeiro = i;
        }
    }
    GroupBox19->setVisible(NumeroCanaisAnalogicos > 0);

    CanalAnalogicoAtual = primeiro;
    if (primeiro < 0) {
        // No channel is current: no radio ticked and no box open until the user picks a channel.
        for (QRadioButton* radio : RadioButtonCanal) Desmarcar(radio);
        HabilitarSoOBox(-1);
        MostrarParametros(false);
        // Fills the hidden editor with defaults, so a channel ticked later starts from them.
        LimparCanalAnalogico();
        return;
    }
    {
        // Blocked so RadioButtonCanalClick, with its validation of the previous channel, does not
        // run during a load.
        const QSignalBlocker bloqueio(RadioButtonCanal[std::size_t(primeiro)]);
        RadioButtonCanal[std::size_t(primeiro)]->setChecked(true);
    }
    HabilitarSoOBox(primeiro);
    ExibirCanal(primeiro);
    MostrarParametros(true);
}

void CPaginaCanaisAnalogicos::MostrarIntervalo() {
    // Each converter shows the interval in its own unit: the fast one as the stored count of 100 us, the
    // slow one in whole milliseconds or seconds.
    const T_canais_analogicos& secao = Secao();
    const bool rapido = secao.ConversorADInterno;
    (rapido ? RadioButtonProcessosRapidos : RadioButtonProcessosLentos)->setChecked(true);
    if (rapido) {
        // Fast: the stored number as is. Slow: TextoIntervalo chooses the text and whether it is
        // in seconds, which picks the radio.
        EditIntervaloVarredura->setText(QString::number(secao.IntervaloVarredura));
    } else {
        const T_intervalo_texto intervalo = TextoIntervalo(secao.IntervaloVarredura);
        EditIntervaloVarredura->setText(intervalo.texto);
        (intervalo.segundos ? RadioButton1s : RadioButton1ms)->setChecked(true);
    }
    // The fast converter has a single unit, so the unit text replaces the two radios.
    RadioButton1ms->setVisible(!rapido);
    RadioButton1s->setVisible(!rapido);
    Label5->setVisible(rapido);
}

void CPaginaCanaisAnalogicos::MostrarEditorConversor() {
    // The fast converter has its own input list and keeps no error value, filter or calibration of its
    // own: those are shown as stored but not edited.
    const bool rapido = Rapido();
    ComboBoxTipoEntrada->setVisible(!rapido);
    ComboBoxTipoEntradaRapidos->setVisible(rapido);
    LabeledEditValorErro->setVisible(!rapido);
    // The filter and calibration stay visible but disabled for the fast converter; the error value
    // is hidden.
    ComboBoxFiltro->setEnabled(!rapido);
    Button2->setEnabled(!rapido);
}

void CPaginaCanaisAnalogicos::MostrarCanalAnalogico(int canal) {
    // An out-of-range channel is ignored and the current channel stays.
    if (canal < 0 || canal >= int(NumCanaisAnalogicos)) return;
    CanalAnalogicoAtual = canal;
    MostrarParametros(true);
    // A channel that is off shows defaults in the editor, not whatever its record still holds.
    if (!Secao().Canais[std::size_t(canal)].CanalHabilitado) {
        LimparCanalAnalogico();
        return;
    }
    ExibirCanal(canal);
}

// Expects a valid channel index; callers check the range first.
void CPaginaCanaisAnalogicos::ExibirCanal(int canal) {
    const T_canal_analogico& c = Secao().Canais[std::size_t(canal)];
    EditTagCanal->setText(c.Tag);
    LabeledEditValorErro->setText(TextoReal(c.ValorDeErroAnalog));
    // A stored value outside the list leaves the list at -1, with no item shown.
    ComboBoxFiltro->setCurrentIndex(c.Filtro >= 0 && c.Filtro < NumFiltros ? c.Filtro : -1);
    ComboBoxCasasDecimais->setCurrentIndex(c.CasasDecimais >= 0 && c.CasasDecimais < NumCasasDecimais ? c.CasasDecimais
                                                                                                      : -1);
    Label3->setText(TextoPontosCalibracao(c.CalibracaoCount));
    LabeledEditMin->setText(TextoReal(c.LimiteMin));
    LabeledEditMax->setText(TextoReal(c.LimiteMax));
    MostrarEditorConversor();
    // A linear input: its unit is the text the user typed, not one of the temperature units.
    const auto mostrarUnidadeDigitada = [&] {
        EditUnidade->setEnabled(true);
        EditUnidade->setText(c.Unidade);
        DesmarcarUnidades();
        RadioButtonUnidadeC->setEnabled(false);
        RadioButtonUnidadeF->setEnabled(false);
    };
    // The fast converter has no sensor types: limits and unit are always editable and taken from
    // the record.
    if (Rapido()) {
        // A linear input: limits and unit text as stored, typed by the user.
        ComboBoxTipoEntradaRapidos->setCurrentIndex(c.Ganho >= 0 && c.Ganho < NumTiposEntradaRapidos ? c.Ganho : -1);
        GroupBox18->setEnabled(true);
        LabeledEditMin->setEnabled(true);
        LabeledEditMax->setEnabled(true);
        mostrarUnidadeDigitada();
        return;
    }
    // The list now holds the stored type, so the change handler sees no difference and keeps the
    // calibration points; with TipoEntradaEscolhido false, a linear type gets its stored limits
    // back.
    SelecionarTipoEntrada(c.TipoEntrada);
    TipoEntradaEscolhido = false;
    ComboBoxTipoEntradaChange();

    // Recomputed from the list after the handler, which already set the enabled states; both paths
    // below set the unit widgets again.
    const bool linear = !VerificarTipoSensor(ComboBoxTipoEntrada->currentIndex());
    GroupBox18->setEnabled(linear);
    LabeledEditMin->setEnabled(linear);
    LabeledEditMax->setEnabled(linear);
    if (linear) {
        mostrarUnidadeDigitada();
        return;
    }
    // Any stored unit other than Celsius is shown as Fahrenheit here.
    const bool fahrenheit = c.TipoUnidade != UnidadeCelsius;
    // The active unit is set before the radio is ticked, so the radio handler finds it already
    // active and does not convert the limits.
    DefinirUnidadeAtiva(fahrenheit);
    MarcarUnidade(fahrenheit);
    RadioButtonUnidadeC->setEnabled(true);
    RadioButtonUnidadeF->setEnabled(true);
    EditUnidade->setEnabled(false);
}

// Resets the editor to defaults. Through ComboBoxTipoEntradaChange the current channel's record,
// if there is one, is given input type 0 and loses its calibration points when its type was
// another.
void CPaginaCanaisAnalogicos::LimparCanalAnalogico() {
    EditTagCanal->clear();
    ComboBoxCasasDecimais->setCurrentIndex(0);
    Label3->setText(TextoPontosCalibracao(0));
    MostrarEditorConversor();
    if (Rapido()) {
        // The fast converter's defaults: its first input from 0 to 1, error value 1, no filter.
        LabeledEditValorErro->setText(TextoValorErroRapido);
        ComboBoxFiltro->setCurrentIndex(0);
        ComboBoxTipoEntradaRapidos->setCurrentIndex(0);
        LabeledEditMin->setText(TextoReal(0.0));
        LabeledEditMax->setText(TextoReal(1.0));
        GroupBox18->setEnabled(true);
        LabeledEditMin->setEnabled(true);
        LabeledEditMax->setEnabled(true);
        EditUnidade->setEnabled(true);
        EditUnidade->clear();
        DesmarcarUnidades();
        RadioButtonUnidadeC->setEnabled(false);
        RadioButtonUnidadeF->setEnabled(false);
        return;
    }
    LabeledEditValorErro->setText(TextoValorErroPadrao);
    // The slow converter's default filter is channel 0's value in the default configuration.
    ComboBoxFiltro->setCurrentIndex(ValoresPadrao().CanaisAnalogicos.Canais[0].Filtro);
    SelecionarTipoEntrada(0);
    TipoEntradaEscolhido = false;
    ComboBoxTipoEntradaChange();
    GroupBox18->setEnabled(false);
    LabeledEditMin->setEnabled(false);
    LabeledEditMax->setEnabled(false);
    // The defaults are in Celsius, whatever unit the channel's record still names.
    const T_limites_texto limites = LimitesSensor(0, false);
    LabeledEditMin->setText(limites.minimo);
    LabeledEditMax->setText(limites.maximo);
    DefinirUnidadeAtiva(false);
    MarcarUnidade(false);
}

void CPaginaCanaisAnalogicos::MostrarParametros(bool parametros) {
    GroupBoxAnalogParam->setVisible(parametros);
    GroupBoxAnalogNone->setVisible(!parametros);
}

void CPaginaCanaisAnalogicos::SelecionarTipoEntrada(int tipo) {
    const QSignalBlocker bloqueio(ComboBoxTipoEntrada);
    // Out-of-range types leave no item selected; the blocker keeps any index-change listener from
    // reacting to a load.
    ComboBoxTipoEntrada->setCurrentIndex(tipo >= 0 && tipo < NumTiposEntrada ? tipo : -1);
}

void CPaginaCanaisAnalogicos::HabilitarSoOBox(int canal) {
    // With -1, every box is disabled; otherwise only the selected channel's box can be clicked.
    for (int i = 0; i < int(NumCanaisAnalogicos); ++i) CheckBoxCanal[std::size_t(i)]->setEnabled(i == canal);
}

void CPaginaCanaisAnalogicos::OcultarSinais() {
    // Clears the balloons of this page's fields before a new check places its own.
    for (const char* sinal : {"Image40", "Image41", "Image42", "Image43", "Image44"})
        m_Tela.OcultarSinal(QString::fromLatin1(sinal));
}

// ---------------------------------------------------------------------------------------------------
// Input type and unit

void CPaginaCanaisAnalogicos::ComboBoxTipoEntradaClick() { TipoEntradaEscolhido = true; }

void CPaginaCanaisAnalogicos::ComboBoxTipoEntradaChange() {
    const int tipo = ComboBoxTipoEntrada->currentIndex();
    T_canal_analogico* canal = CanalAtual();
    // Calibration points belong to the input they were taken with; a list showing no item changes
    // nothing in the record.
    if (canal && tipo >= 0) {
        // Calibration points are dropped only when the type really changes; choosing the same type
        // keeps them.
        if (tipo != canal->TipoEntrada) {
            canal->CalibracaoCount = 0;
            canal->PadraoCalib.fill(0.0f);
            canal->InstrumentoCalib.fill(0.0f);
            Label3->setText(TextoPontosCalibracao(0));
        }
        canal->TipoEntrada = tipo;
    }

    EditUnidade->setEnabled(false);
    RadioButtonUnidadeC->setEnabled(true);
    RadioButtonUnidadeF->setEnabled(true);
    // With no current channel, Celsius is assumed.
    const bool fahrenheit = canal && canal->TipoUnidade != UnidadeCelsius;
    DefinirUnidadeAtiva(fahrenheit);

    // Sensor types have fixed limits from LimitesSensor in the active unit, so the fields are
    // locked. The unit radio is ticked only on a user choice; a load ticks it itself afterwards.
    if (VerificarTipoSensor(tipo)) {
        const T_limites_texto limites = LimitesSensor(tipo, fahrenheit);
        LabeledEditMin->setText(limites.minimo);
        LabeledEditMax->setText(limites.maximo);
        GroupBox18->setEnabled(false);
        LabeledEditMin->setEnabled(false);
        LabeledEditMax->setEnabled(false);
        if (TipoEntradaEscolhido) MarcarUnidade(fahrenheit);
    } else {
        // A user choice, or no channel, gives "0,0" limits; loading a linear channel restores its
        // stored limits.
        if (TipoEntradaEscolhido || !canal) {
            LabeledEditMin->setText(TextoLimiteLinear);
            LabeledEditMax->setText(TextoLimiteLinear);
        } else {
            LabeledEditMin->setText(TextoReal(canal->LimiteMin));
            LabeledEditMax->setText(TextoReal(canal->LimiteMax));
        }
        GroupBox18->setEnabled(true);
        LabeledEditMin->setEnabled(true);
        LabeledEditMax->setEnabled(true);
        EditUnidade->setEnabled(true);
        // CelsiusAtivo was set just above from the record, so the typed-unit field is cleared only
        // when the record's unit is Celsius (or there is no channel); a Fahrenheit record keeps
        // the field's text.
        if (CelsiusAtivo) EditUnidade->clear();
        DesmarcarUnidades();
        RadioButtonUnidadeC->setEnabled(false);
        RadioButtonUnidadeF->setEnabled(false);
    }
    // Cleared so the next programmatic call is treated as a load.
    TipoEntradaEscolhido = false;
}

void CPaginaCanaisAnalogicos::DefinirUnidadeAtiva(bool fahrenheit) {
    // Kept as opposites here; only Reiniciar clears both.
    FahrenheitAtivo = fahrenheit;
    CelsiusAtivo = !fahrenheit;
}

void CPaginaCanaisAnalogicos::MarcarUnidade(bool fahrenheit) {
    // The radio's own handler converts nothing here: the unit is already the active one.
    (fahrenheit ? RadioButtonUnidadeF : RadioButtonUnidadeC)->setChecked(true);
    EditUnidade->setText(fahrenheit ? TextoFahrenheit : TextoCelsius);
}

void CPaginaCanaisAnalogicos::DesmarcarUnidades() {
    Desmarcar(RadioButtonUnidadeC);
    Desmarcar(RadioButtonUnidadeF);
}

// Converts both limit fields from unidadeOrigem to the other unit; a field that does not parse as
// a number is left as it is.
void CPaginaCanaisAnalogicos::ConverterLimites(int unidadeOrigem) {
    for (QLineEdit* limite : {static_cast<QLineEdit*>(LabeledEditMin), static_cast<QLineEdit*>(LabeledEditMax)}) {
        double valor = 0;
        if (LerNumero(limite->text(), valor))
            limite->setText(TextoReal(float(ConverterTemperatura(unidadeOrigem, valor))));
    }
}

void CPaginaCanaisAnalogicos::RadioButtonUnidadeCClick() {
    // The text always follows the radio, but the limits are converted only when switching away
    // from the active unit, so ticking an already active unit converts nothing.
    EditUnidade->setText(TextoCelsius);
    if (CelsiusAtivo) return;
    ConverterLimites(UnidadeFahrenheit);
    DefinirUnidadeAtiva(false);
    // The new unit is also written into the record at once, not only at validation.
    if (T_canal_analogico* canal = CanalAtual()) canal->TipoUnidade = UnidadeCelsius;
}

void CPaginaCanaisAnalogicos::RadioButtonUnidadeFClick() {
    EditUnidade->setText(TextoFahrenheit);
    if (FahrenheitAtivo) return;
    ConverterLimites(UnidadeCelsius);
    DefinirUnidadeAtiva(true);
    if (T_canal_analogico* canal = CanalAtual()) canal->TipoUnidade = UnidadeFahrenheit;
}

// Starting to type a unit unticks both temperature radios.
void CPaginaCanaisAnalogicos::EditUnidadeClick() { DesmarcarUnidades(); }

bool CPaginaCanaisAnalogicos::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a press on an enabled unit field counts; the event is not consumed and still reaches
    // the field.
    if (objeto == EditUnidade && evento->type() == QEvent::MouseButtonPress && EditUnidade->isEnabled())
        EditUnidadeClick();
    return QObject::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------------
// Channels

void CPaginaCanaisAnalogicos::RadioButtonCanalClick(int canal) {
    // The clicked channel's box is enabled before validation; on a refusal it is moved back below.
    HabilitarSoOBox(canal);
    if (canal == CanalAnalogicoAtual) return;
    // ValidarCanalAnalogico answers true for -1, so a refusal means CanalAnalogicoAtual is a valid
    // index and the indexing below is in range.
    if (!ValidarCanalAnalogico(CanalAnalogicoAtual)) {
        // The channel in the editor stays, with the balloon of its refused field.
        QRadioButton* atual = RadioButtonCanal[std::size_t(CanalAnalogicoAtual)];
        {
            const QSignalBlocker bloqueio(atual);
            // Ticking the old radio unticks the clicked one by exclusivity; the blocker keeps this
            // from starting another switch.
            atual->setChecked(true);
        }
        HabilitarSoOBox(CanalAnalogicoAtual);
        atual->setFocus();
        return;
    }
    // The record is stored by the validation above, before the editor is refilled for the new
    // channel.
    MostrarCanalAnalogico(canal);
    const bool habilitado = Secao().Canais[std::size_t(canal)].CanalHabilitado;
    {
        const QSignalBlocker bloqueio(CheckBoxCanal[std::size_t(canal)]);
        // The box follows the record without running CheckBoxCanalClick.
        CheckBoxCanal[std::size_t(canal)]->setChecked(habilitado);
    }
    // For a channel that is off, the empty group replaces the editor until its box is ticked.
    if (!habilitado) MostrarParametros(false);
}

void CPaginaCanaisAnalogicos::CheckBoxCanalClick(int canal, bool marcado) {
    if (canal < 0 || canal >= int(NumCanaisAnalogicos)) return;
    T_canal_analogico& c = Secao().Canais[std::size_t(canal)];
    if (marcado) {
        // Shown while still off: the editor comes up with its defaults.
        MostrarCanalAnalogico(canal);
        // Only the enabled flag is written here; the fields reach the record when the channel is
        // next validated.
        c.CanalHabilitado = true;
    } else {
        // Not blocked: the Celsius handler runs first and may convert the limits and set the
        // record's unit before DesabilitarCanalAnalogico.
        RadioButtonUnidadeC->setChecked(true);
        DesabilitarCanalAnalogico(c);
        MostrarParametros(false);
    }
    // Counted from the boxes, not from the records.
    ContarCanaisAnalogicos();
}

void CPaginaCanaisAnalogicos::ContarCanaisAnalogicos() {
    NumeroCanaisAnalogicos = 0;
    for (const QCheckBox* caixa : CheckBoxCanal)
        if (caixa->isChecked()) ++NumeroCanaisAnalogicos;
    GroupBox19->setVisible(NumeroCanaisAnalogicos > 0);
    // With no channel on, the hidden interval field goes back to "1".
    if (NumeroCanaisAnalogicos == 0) EditIntervaloVarredura->setText(QStringLiteral("1"));
}

bool CPaginaCanaisAnalogicos::ValidarCanalAnalogico(int canal) {
    // Nothing to check, counted as success: no channel, a channel that is off, or an unticked box.
    if (canal < 0 || canal >= int(NumCanaisAnalogicos)) return true;
    if (!Secao().Canais[std::size_t(canal)].CanalHabilitado) return true;
    OcultarSinais();
    if (!CheckBoxCanal[std::size_t(canal)]->isChecked()) return true;

    const T_form_canal_analogico form = ObterForm();
    // The number of enabled channels is passed to the check together with the form.
    const T_resultado_pagina resultado = VerificarCanalAnalogico(form, NumeroCanaisAnalogicos);
    // The caller receives whatever RecusarCampo returns, and the refused field gets its balloon.
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    // A true answer from ValidarTagUnico refuses the tag, with message msgHelp04 at the tag's
    // marker Image41.
    if (m_Tela.ValidarTagUnico(form.tag, QString::fromLatin1(SecaoCanaisAnalogicos), canal))
        return m_Tela.RecusarCampo(
            T_resultado_pagina::Recusado(QStringLiteral("msgHelp04"), QStringLiteral("Image41")));

    // The form is written into the section only after both checks pass.
    ArmazenarCanalAnalogico(form, Secao(), canal);
    // After storing, the unit widgets are set for the kind: typed unit for fast or linear inputs,
    // temperature radios for sensors.
    if (form.rapido || !VerificarTipoSensor(form.tipoEntrada)) {
        DesmarcarUnidades();
        RadioButtonUnidadeC->setEnabled(false);
        RadioButtonUnidadeF->setEnabled(false);
        EditUnidade->setEnabled(true);
    } else {
        if (form.unidade == TextoCelsius) DefinirUnidadeAtiva(false);
        if (form.unidade == TextoFahrenheit) DefinirUnidadeAtiva(true);
        RadioButtonUnidadeC->setEnabled(true);
        RadioButtonUnidadeF->setEnabled(true);
        EditUnidade->setEnabled(false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Forward step, commit, calibration

bool CPaginaCanaisAnalogicos::Avancar() {
    m_Tela.OcultarSinal(QStringLiteral("Image40"));
    // An empty interval is replaced by "1" before the check, so it is never refused for being
    // empty.
    if (EditIntervaloVarredura->text().isEmpty()) EditIntervaloVarredura->setText(QStringLiteral("1"));
    const T_form_canal_analogico form = ObterForm();
    const T_resultado_pagina intervalo =
        VerificarIntervaloAvanco(form.intervalo, form.segundos, NumeroCanaisAnalogicos, Secao().ConversorADInterno);
    // Order of the checks: interval, then the channel in the editor, then the calibration counts;
    // the first failure stops the step.
    if (!intervalo.aceito) return m_Tela.RecusarCampo(intervalo);
    if (!ValidarCanalAnalogico(CanalAnalogicoAtual)) return false;
    if (!VerificarContagensCalibracao()) return false;
    // The interval passed its check: it is kept also when the channel in the editor is off and stores
    // nothing.
    int32_t valor = 0;
    const bool lido =
        form.rapido ? LerIntervaloRapido(form.intervalo, valor) : LerIntervalo(form.intervalo, form.segundos, valor);
    // Written only when some channel is on and the text parses with the converter's rules.
    if (NumeroCanaisAnalogicos > 0 && lido) Secao().IntervaloVarredura = valor;
    return true;
}

bool CPaginaCanaisAnalogicos::VerificarContagensCalibracao() {
    // A count the device cannot take (a file or a device gave it) is brought to the points the channel
    // really has; the channel is shown with a balloon that says so, and the page stays for the user to
    // look at them.
    m_Tela.OcultarSinal(QStringLiteral("ImagePontosCalibracao"));
    // A negative answer means no channel has a count out of range.
    const int canal = CanalComContagemInvalida(Secao());
    if (canal < 0) return true;
    // Cuts every channel's count, not only the one that will be shown.
    LimitarContagensCalibracao(Secao());
    // The editor's channel already passed validation in Avancar, so switching here without
    // validating loses no typing.
    if (canal != CanalAnalogicoAtual) {
        {
            const QSignalBlocker bloqueio(RadioButtonCanal[std::size_t(canal)]);
            RadioButtonCanal[std::size_t(canal)]->setChecked(true);
        }
        HabilitarSoOBox(canal);
        MostrarCanalAnalogico(canal);
    }
    Label3->setText(TextoPontosCalibracao(Secao().Canais[std::size_t(canal)].CalibracaoCount));
    // Always a refusal: the step stops once after a cut, and the next Avancar finds no bad count
    // and goes on.
    return m_Tela.RecusarCampo(T_resultado_pagina::Recusado(QStringLiteral("msgHelpPontosCalibracao"),
                                                            QStringLiteral("ImagePontosCalibracao")));
}

void CPaginaCanaisAnalogicos::Aplicar() {
    const bool rapido = Rapido();
    // No checks here: the Aplicar functions return both the value and the normalized text written
    // back into the field.
    const T_intervalo_aplicado intervalo =
        rapido ? AplicarIntervaloRapido(EditIntervaloVarredura->text())
               : AplicarIntervalo(EditIntervaloVarredura->text(), RadioButton1s->isChecked());
    Secao().IntervaloVarredura = intervalo.intervalo;
    EditIntervaloVarredura->setText(intervalo.texto);
    Button2->setEnabled(!rapido);
    ComboBoxFiltro->setEnabled(!rapido);
    // Leaving without the check: no count the device cannot take goes on.
    LimitarContagensCalibracao(Secao());

    T_canal_analogico* canal = CanalAtual();
    // Only an enabled current channel has its form applied; the other channels keep their records.
    if (!canal || !canal->CanalHabilitado) return;
    const T_form_canal_analogico form = ObterForm();
    AplicarCanalAnalogico(form, *canal);
    if (rapido) return;
    // UnidadeOutra means a typed unit: the radios are locked and the text field opens; otherwise
    // the active unit follows the record.
    const bool outra = canal->TipoUnidade == UnidadeOutra;
    if (!outra) DefinirUnidadeAtiva(canal->TipoUnidade == UnidadeFahrenheit);
    RadioButtonUnidadeC->setEnabled(!outra);
    RadioButtonUnidadeF->setEnabled(!outra);
    EditUnidade->setEnabled(outra);
}

void CPaginaCanaisAnalogicos::TrocarTipoAplicacao(bool rapido) {
    // Re-clicking the converter already in use does nothing.
    if (rapido == Rapido()) return;
    // Re-ticks the radio of the converter still in use, since the click already moved the tick.
    const auto desfazerEscolha = [this, rapido] {
        QRadioButton* anterior = rapido ? RadioButtonProcessosLentos : RadioButtonProcessosRapidos;
        const QSignalBlocker bloqueio(anterior);
        anterior->setChecked(true);
    };
    // The channel in the editor is checked and stored first: what the user typed there is not lost.
    if (!ValidarCanalAnalogico(CanalAnalogicoAtual)) {
        desfazerEscolha();
        return;
    }
    // The warning and the question are joined by a space; only Sim goes on.
    const QString aviso = m_Tela.Mensagem(QStringLiteral("msgInfoConfgTrocaAplicacao")) + u' ' +
                          m_Tela.Mensagem(QStringLiteral("msgInfoConfgTrocaAplicacaoContinuar"));
    if (CCaixaDialogo::Mostrar(&m_Tela, {TipoCaixa::Aviso, BotoesCaixa::SimNao, QString(), aviso}) !=
        RespostaCaixa::Sim) {
        desfazerEscolha();
        return;
    }
    // The interval the user left in the field, when it is one of the old kind.
    int32_t intervalo = 0;
    const T_form_canal_analogico form = ObterForm();
    // A slow interval is also kept only within 1..IntervaloMaximo; a fast one only has to parse.
    // Otherwise the stored interval stays.
    const bool lido = form.rapido ? LerIntervaloRapido(form.intervalo, intervalo)
                                  : (LerIntervalo(form.intervalo, form.segundos, intervalo) && intervalo >= 1 &&
                                     intervalo <= IntervaloMaximo);
    if (lido) Secao().IntervaloVarredura = intervalo;
    TrocarConversor(Secao(), rapido);

    // The same channel is shown again after the switch, now with the new converter's defaults or
    // record.
    const int atual = CanalAnalogicoAtual;
    MostrarIntervalo();
    if (atual >= 0)
        MostrarCanalAnalogico(atual);
    else
        LimparCanalAnalogico();
    // A channel that is off goes back to the empty group, as after a pick.
    if (atual >= 0 && !Secao().Canais[std::size_t(atual)].CanalHabilitado) MostrarParametros(false);
}

void CPaginaCanaisAnalogicos::Reiniciar() {
    // Blocked, so the records keep their enabled flags; only the boxes and the page state are
    // reset.
    for (QCheckBox* caixa : CheckBoxCanal) {
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(false);
    }
    // Hides the interval group and sets its field to "1".
    ContarCanaisAnalogicos();
    CanalAnalogicoAtual = -1;
    CelsiusAtivo = false;
    FahrenheitAtivo = false;
    TipoEntradaEscolhido = false;
}

// Opens the calibration screen on the current channel; nothing happens without a channel or
// without a screen.
void CPaginaCanaisAnalogicos::Button2Click() {
    T_canal_analogico* canal = CanalAtual();
    if (!canal) return;
    TTelaCalibracaoCustomizada* calibracao = m_Tela.ObterTelaCalibracao();
    if (!calibracao) return;
    calibracao->DefinirCanal(CanalAnalogicoAtual, *canal);
    // Only an accepted dialog replaces the whole channel record with the screen's copy.
    if (CExibicaoModal::Executar(calibracao) == QDialog::Accepted) *canal = calibracao->ObterCanal();
    // Refreshed either way, from the record as it now stands.
    Label3->setText(TextoPontosCalibracao(canal->CalibracaoCount));
}
