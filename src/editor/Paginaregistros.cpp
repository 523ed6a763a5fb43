/*
 * Builds the logging page: start and stop modes, memory, interval, channel selection and a hidden
 * encryption group. The boxes, radio buttons and most other widgets are entered in m_Controles by
 * their ControleRegistros index, and m_Estado holds their ticks and enable states. Each user
 * toggle goes through AoMarcar into m_Estado.Marcar, then Espelhar writes every tick and enable
 * state back with signals blocked. User changes to the date pickers run AplicarRegraSeletor, and
 * the page writes the pickers back with their signals blocked. Preencher loads from the working
 * copy; Avancar checks and stores, while Aplicar only stores.
 */
#include "editor/Paginaregistros.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimeEdit>

using namespace CriacaoControles;

namespace {

// Sets a button's tick without running anything: the state already holds it. A radio button of a group
// can only be unticked with its group's exclusivity set aside for the moment.
void DefinirMarcado(QAbstractButton* botao, bool marcado) {
    // No change is needed, and skipping it keeps the exclusivity juggling below from running at
    // all.
    if (botao->isChecked() == marcado) return;
    // With signals blocked, Espelhar's writes never reach AoMarcar, so the state cannot be changed
    // again while it is being mirrored.
    const QSignalBlocker bloqueio(botao);
    const bool exclusivo = botao->autoExclusive();
    // Qt refuses to untick the ticked button of an auto-exclusive group. Exclusivity is therefore
    // switched off for the moment and restored after the change, which can leave a group with no
    // tick.
    if (!marcado) botao->setAutoExclusive(false);
    botao->setChecked(marcado);
    botao->setAutoExclusive(exclusivo);
}

// The texts in display order, which is the order the channels are stored and moved in.
QStringList Itens(const QListWidget* lista) {
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens.append(lista->item(i)->text());
    return itens;
}

void DefinirItens(QListWidget* lista, const QStringList& itens) {
    // Clearing first drops any selection, so after a move no item stays selected.
    lista->clear();
    lista->addItems(itens);
}

// The page's warning signs: those of its checks, in the order the checks run, and the memory group's,
// which no check shows and the forward step hides with the others.
const char* const SinaisRegistros[] = {"Image101", "Image102", "Image67", "Image66", "Image65"};

}  // namespace

// The panel owns the page through its QObject parent; the hooks reach it through their captured
// this.
void CriarPaginaRegistros(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaRegistros(tela, painel, ganchos);
}

CPaginaRegistros::CPaginaRegistros(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaRegistros"));

    CheckBoxDesabilitarRegistross = Criar<QCheckBox>(painel, "CheckBoxDesabilitarRegistross",
                                                     QStringLiteral("Desabilitar registros"), QRect(16, 46, 300, 22));

    // Start
    GroupBox36 = Criar<QGroupBox>(painel, "GroupBox36", QString::fromUtf8("Modo de Início"), QRect(16, 70, 330, 160));
    RadioButtonInicioImediato = Criar<QRadioButton>(GroupBox36, "RadioButtonInicioImediato",
                                                    QString::fromUtf8("Início imediato"), QRect(10, 24, 214, 22));
    RadioButtonDataHorario = Criar<QRadioButton>(GroupBox36, "RadioButtonDataHorario",
                                                 QString::fromUtf8("Por data/horário"), QRect(10, 50, 214, 22));
    RadioButtonAlarmeReg =
        Criar<QRadioButton>(GroupBox36, "RadioButtonAlarmeReg", QStringLiteral("Por Alarme"), QRect(10, 76, 214, 22));
    RadioButtonComandoModbus = Criar<QRadioButton>(
        GroupBox36, "RadioButtonComandoModbus", QStringLiteral("Somente por comando modbus"), QRect(10, 102, 214, 22));
    auto* label40 = Criar<QLabel>(GroupBox36, "Label40", QStringLiteral("Inicia em"), QRect(226, 20, 98, 18));
    DateTimePicker2 = CriarData(GroupBox36, "DateTimePicker2", QRect(226, 38, 98, 24));
    auto* label41 = Criar<QLabel>(GroupBox36, "Label41", QString::fromUtf8("às"), QRect(226, 68, 98, 18));
    DateTimePicker3 = CriarHora(GroupBox36, "DateTimePicker3", QRect(226, 86, 98, 24));
    // Its text comes from the alarm that starts logging (set in Preencher), and Espelhar shows it
    // only when m_Estado.Label42Visivel says so.
    Label42 = Criar<QLabel>(GroupBox36, "Label42", QString(), QRect(10, 132, 290, 20));
    Label42->hide();
    tela.CriarSinalAviso(GroupBox36, QStringLiteral("Image101"), 304, 132);

    // Stop
    GroupBox35 = Criar<QGroupBox>(painel, "GroupBox35", QString::fromUtf8("Modo de término"), QRect(16, 234, 330, 160));
    RadioButtonCheiaReg = Criar<QRadioButton>(GroupBox35, "RadioButtonCheiaReg",
                                              QString::fromUtf8("Ao encher a memória"), QRect(10, 24, 214, 22));
    RadioButtonCircularReg =
        Criar<QRadioButton>(GroupBox35, "RadioButtonCircularReg", QString::fromUtf8("Não parar (memória circular)"),
                            QRect(10, 50, 214, 22));
    RadioButton3 =
        Criar<QRadioButton>(GroupBox35, "RadioButton3", QString::fromUtf8("Por data/horário"), QRect(10, 76, 214, 22));
    RadioButton4 =
        Criar<QRadioButton>(GroupBox35, "RadioButton4", QStringLiteral("Por Alarme"), QRect(10, 102, 214, 22));
    auto* label43 = Criar<QLabel>(GroupBox35, "Label43", QStringLiteral("Termina em"), QRect(226, 20, 98, 18));
    DateTimePicker4 = CriarData(GroupBox35, "DateTimePicker4", QRect(226, 38, 98, 24));
    auto* label44 = Criar<QLabel>(GroupBox35, "Label44", QString::fromUtf8("às"), QRect(226, 68, 98, 18));
    DateTimePicker5 = CriarHora(GroupBox35, "DateTimePicker5", QRect(226, 86, 98, 24));
    // The stop-side counterpart of Label42: text from the alarm that stops logging, visibility
    // from Label45Visivel.
    Label45 = Criar<QLabel>(GroupBox35, "Label45", QString(), QRect(10, 132, 290, 20));
    Label45->hide();
    tela.CriarSinalAviso(GroupBox35, QStringLiteral("Image102"), 304, 132);

    CheckBox12 =
        Criar<QCheckBox>(painel, "CheckBox12", QString::fromUtf8("Permitir início dos registros via comando modbus"),
                         QRect(16, 402, 640, 22));
    CheckBox13 =
        Criar<QCheckBox>(painel, "CheckBox13", QString::fromUtf8("Permitir término dos registros via comando modbus"),
                         QRect(16, 426, 640, 22));

    // Memory and interval
    GroupBox33 =
        Criar<QGroupBox>(painel, "GroupBox33", QString::fromUtf8("Memória para registros"), QRect(354, 70, 146, 76));
    RadioButtonFlashReg =
        Criar<QRadioButton>(GroupBox33, "RadioButtonFlashReg", QStringLiteral("Flash"), QRect(10, 22, 110, 22));
    RadioButtonSDCardReg =
        Criar<QRadioButton>(GroupBox33, "RadioButtonSDCardReg", QStringLiteral("SD Card"), QRect(10, 46, 110, 22));
    tela.CriarSinalAviso(GroupBox33, QStringLiteral("Image65"), 122, 35);
    GroupBox34 =
        Criar<QGroupBox>(painel, "GroupBox34", QStringLiteral("Intervalo entre registros"), QRect(506, 70, 148, 76));
    EditValorReg = Criar<QLineEdit>(GroupBox34, "EditValorReg", QRect(10, 32, 52, 24));
    // At most nine digits, so the largest value, 999999999, still fits a 32-bit signed integer
    // (limit 2147483647); an empty text passes through to the checks.
    EditValorReg->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), EditValorReg));
    RadioButtonUnidades100 =
        Criar<QRadioButton>(GroupBox34, "RadioButtonUnidades100", QStringLiteral("x 1ms"), QRect(84, 22, 62, 22));
    RadioButtonHabHorarioReg =
        Criar<QRadioButton>(GroupBox34, "RadioButtonHabHorarioReg", QStringLiteral("x 1s"), QRect(84, 46, 62, 22));
    tela.CriarSinalAviso(GroupBox34, QStringLiteral("Image66"), 64, 35);

    // Channels
    GroupBox38 =
        Criar<QGroupBox>(painel, "GroupBox38", QString::fromUtf8("Seleção de canais"), QRect(354, 154, 300, 240));
    auto* label20 =
        Criar<QLabel>(GroupBox38, "Label20", QString::fromUtf8("Canais disponíveis"), QRect(10, 18, 120, 32));
    auto* label21 =
        Criar<QLabel>(GroupBox38, "Label21", QStringLiteral("Canais selecionados (Max 100)"), QRect(146, 18, 144, 32));
    // Two lines each, ending at their lists' outer edges.
    label20->setWordWrap(true);
    label20->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label21->setWordWrap(true);
    label21->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // The lists are filled and rearranged only through DefinirItens.
    ListBoxCanaisDisponiveis = Criar<QListWidget>(GroupBox38, "ListBoxCanaisDisponiveis", QRect(10, 52, 120, 156));
    ListBoxCanaisSelecionados = Criar<QListWidget>(GroupBox38, "ListBoxCanaisSelecionados", QRect(170, 52, 120, 156));
    for (QListWidget* lista : {ListBoxCanaisDisponiveis, ListBoxCanaisSelecionados}) {
        // Several channels can be picked at once for ">" and "<". Sorting stays off so the lists
        // keep the order MoverCanais gives them.
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lista->setSortingEnabled(false);
    }
    // GroupBox38 is captured by value after it was created, so every button lands in the channel
    // group.
    const auto criarBotao = [GroupBox38 = GroupBox38](const char* nome, const char* texto, int y) {
        auto* botao = Criar<QPushButton>(GroupBox38, nome, QString::fromLatin1(texto), QRect(137, y, 26, 26));
        // Without this, Enter in a dialog could press a move button.
        botao->setAutoDefault(false);
        return botao;
    };
    SpeedButton14 = criarBotao("SpeedButton14", ">", 68);
    SpeedButton12 = criarBotao("SpeedButton12", "<", 98);
    SpeedButton15 = criarBotao("SpeedButton15", ">>", 140);
    SpeedButton13 = criarBotao("SpeedButton13", "<<", 170);
    // A placeholder only: AtualizarContagem rewrites it from the real count.
    LabelNumCanais = Criar<QLabel>(GroupBox38, "LabelNumCanais", QStringLiteral("0/100"), QRect(170, 212, 80, 20));
    tela.CriarSinalAviso(GroupBox38, QStringLiteral("Image67"), 272, 213);

    // Encryption: the device's key is carried through unchanged; the page never shows it.
    GroupBox37 = Criar<QGroupBox>(painel, "GroupBox37", QStringLiteral("Criptografia"), QRect(16, 420, 300, 30));
    LabeledEditChave = new CEditRotulado(QStringLiteral("Chave"), GroupBox37);
    LabeledEditChave->setObjectName(QStringLiteral("LabeledEditChave"));
    auto* staticText2 = new CTextoEstatico(GroupBox37);
    staticText2->setObjectName(QStringLiteral("StaticText2"));
    // Although hidden, the group is in the table below, so Espelhar still sets its enable state.
    GroupBox37->hide();
    CheckBoxHabCripto =
        Criar<QCheckBox>(painel, "CheckBoxHabCripto", QStringLiteral("Criptografia"), QRect(16, 420, 200, 22));
    // CheckBoxHabCripto is not in the table, so the rules never tick or enable it.
    CheckBoxHabCripto->hide();

    // Maps each rule index to its widget. An index missing here stays null in m_Controles, and
    // Espelhar skips it.
    const std::pair<ControleRegistros, QWidget*> controles[] = {
        {crDesabilitar, CheckBoxDesabilitarRegistross},
        {crModbusInicio, CheckBox12},
        {crModbusFim, CheckBox13},
        {crInicioImediato, RadioButtonInicioImediato},
        {crInicioDataHorario, RadioButtonDataHorario},
        {crInicioAlarme, RadioButtonAlarmeReg},
        {crInicioComandoModbus, RadioButtonComandoModbus},
        {crFimCheia, RadioButtonCheiaReg},
        {crFimCircular, RadioButtonCircularReg},
        {crFimDataHorario, RadioButton3},
        {crFimAlarme, RadioButton4},
        {crFlash, RadioButtonFlashReg},
        {crSDCard, RadioButtonSDCardReg},
        {crUnidadeMs, RadioButtonUnidades100},
        {crUnidadeSegundos, RadioButtonHabHorarioReg},
        {crGrupoInicio, GroupBox36},
        {crGrupoFim, GroupBox35},
        {crGrupoMemoria, GroupBox33},
        {crGrupoCanais, GroupBox38},
        {crGrupoCriptografia, GroupBox37},
        {crGrupoIntervalo, GroupBox34},
        {crDataInicio, DateTimePicker2},
        {crHoraInicio, DateTimePicker3},
        {crDataFim, DateTimePicker4},
        {crHoraFim, DateTimePicker5},
        {crLabel40, label40},
        {crLabel41, label41},
        {crLabel42, Label42},
        {crLabel43, label43},
        {crLabel44, label44},
        {crLabel45, Label45},
        {crLabel20, label20},
        {crLabel21, label21},
        {crMoverMarcados, SpeedButton14},
        {crVoltarMarcados, SpeedButton12},
        {crMoverTodos, SpeedButton15},
        {crVoltarTodos, SpeedButton13},
        {crListaDisponiveis, ListBoxCanaisDisponiveis},
        {crListaSelecionados, ListBoxCanaisSelecionados},
        {crChave, LabeledEditChave},
        {crTextoChave, staticText2},
        {crValorIntervalo, EditValorReg},
    };
    for (const auto& [controle, widget] : controles) {
        // Labels, lists and pickers are entered too, so their enable states follow the rules even
        // though they have no tick.
        m_Controles[std::size_t(controle)] = widget;
        // Every change of a box or radio button runs the rules, by the user or by the page.
        if (auto* botao = qobject_cast<QAbstractButton*>(widget))
            connect(botao, &QAbstractButton::toggled, this,
                    [this, controle = controle](bool marcado) { AoMarcar(controle, marcado); });
    }
    // Shows the default state before any load, with every enable state already set by the rules.
    Espelhar();

    // The pickers' rules run only on the user's changes: the page sets them with their signals blocked.
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, [this] { AoMudarSeletor(crDataInicio); });
    connect(DateTimePicker3, &QTimeEdit::timeChanged, this, [this] { AoMudarSeletor(crHoraInicio); });
    connect(DateTimePicker4, &QDateEdit::dateChanged, this, [this] { AoMudarSeletor(crDataFim); });
    connect(DateTimePicker5, &QTimeEdit::timeChanged, this, [this] { AoMudarSeletor(crHoraFim); });

    // Wraps the move handlers, so each of the four buttons needs only its member function pointer.
    const auto ligar = [this](QPushButton* botao, void (CPaginaRegistros::*tratador)()) {
        connect(botao, &QPushButton::clicked, this, [this, tratador] { (this->*tratador)(); });
    };
    ligar(SpeedButton14, &CPaginaRegistros::SpeedButton14Click);
    ligar(SpeedButton12, &CPaginaRegistros::SpeedButton12Click);
    ligar(SpeedButton15, &CPaginaRegistros::SpeedButton15Click);
    ligar(SpeedButton13, &CPaginaRegistros::SpeedButton13Click);

    ganchos.Preencher = [this] { Preencher(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
    ganchos.Reiniciar = [this] {
        // Cleared for a new showing; the next AtualizarContagem, in Preencher or after a move,
        // sets it from the selected list.
        NumeroCanaisRegistro = 0;
        // Another showing, maybe another configuration: no warning left from the last one.
        for (const char* sinal : SinaisRegistros) m_Tela.OcultarSinal(QString::fromLatin1(sinal));
    };
}

void CPaginaRegistros::Espelhar() {
    // Every index is visited, so a rule that changes several controls at once is mirrored in full.
    for (int c = 0; c < NumControlesRegistros; ++c) {
        QWidget* widget = m_Controles[std::size_t(c)];
        if (!widget) continue;
        const auto controle = static_cast<ControleRegistros>(c);
        // Ticks are written only to buttons, and through DefinirMarcado, so no toggled signal
        // comes back to AoMarcar.
        if (auto* botao = qobject_cast<QAbstractButton*>(widget)) DefinirMarcado(botao, m_Estado.Marcado(controle));
        widget->setEnabled(m_Estado.Habilitado(controle));
    }
    // The labels' visibility is set outside the loop because the table carries only their enable
    // states.
    Label42->setVisible(m_Estado.Label42Visivel());
    Label45->setVisible(m_Estado.Label45Visivel());
}

void CPaginaRegistros::AoMarcar(ControleRegistros controle, bool marcado) {
    // A radio button that loses its tick does so because another of its group took it; that one reports.
    if (!marcado && qobject_cast<QRadioButton*>(m_Controles[std::size_t(controle)])) return;
    // A toggle the state already records is ignored, so the widgets are not rewritten for nothing.
    if (m_Estado.Marcado(controle) == marcado) return;
    // Marcar may change other controls as well under the rules, which is why Espelhar rewrites
    // every widget afterwards.
    m_Estado.Marcar(controle, marcado);
    Espelhar();
}

void CPaginaRegistros::DefinirDatas(const T_datas_registro& datas) {
    // All four blockers are held together, so no picker's change handler runs while the others are
    // still half-written.
    const QSignalBlocker b2(DateTimePicker2), b3(DateTimePicker3), b4(DateTimePicker4), b5(DateTimePicker5);
    DateTimePicker2->setDate(datas.dataInicio);
    DateTimePicker3->setTime(datas.horaInicio);
    DateTimePicker4->setDate(datas.dataFim);
    DateTimePicker5->setTime(datas.horaFim);
}

void CPaginaRegistros::AoMudarSeletor(ControleRegistros seletor) {
    // All four values are read, because the rule for one picker may move the others, for instance
    // the stop moment relative to the start.
    T_datas_registro datas{DateTimePicker2->date(), DateTimePicker3->time(), DateTimePicker4->date(),
                           DateTimePicker5->time()};
    AplicarRegraSeletor(datas, seletor);
    // The adjusted values go back with signals blocked, so the rule runs only once per user
    // change.
    DefinirDatas(datas);
}

T_form_registros CPaginaRegistros::ObterForm() const {
    T_form_registros form;
    // Modes and switches come from m_Estado, not from the widgets: the state is the source and the
    // widgets only mirror it.
    PreencherFormRegistros(m_Estado, form);
    form.intervalo = EditValorReg->text();
    form.dataInicio = DateTimePicker2->date();
    form.horaInicio = DateTimePicker3->time();
    form.dataFim = DateTimePicker4->date();
    form.horaFim = DateTimePicker5->time();
    // The selected channels in the order they are displayed.
    form.selecionados = Itens(ListBoxCanaisSelecionados);
    return form;
}

void CPaginaRegistros::Preencher() {
    const T_configuracao& copia = m_Tela.CopiaTrabalho();
    const T_registros& registros = copia.Registros;

    // Both lists are emptied first, so a reload never adds to channels left from an earlier
    // configuration.
    ListBoxCanaisDisponiveis->clear();
    ListBoxCanaisSelecionados->clear();
    // The pickers start from now, the stop date a day later; a stored moment replaces them below.
    const QDateTime agora = CRelogio::Agora();
    // If it is 10:00 on a given day when the page loads, start shows that day at 10:00 and stop
    // shows the next day at 10:00.
    T_datas_registro datas{agora.date(), agora.time(), agora.date().addDays(1), agora.time()};

    const T_alarmes_registro alarmes = AlarmesDeRegistro(copia.Alarmes);
    // The alarm texts are set here; whether the labels show them is decided by the state through
    // Espelhar.
    if (alarmes.inicio) Label42->setText(alarmes.textoInicio);
    if (alarmes.fim) Label45->setText(alarmes.textoFim);
    QDate data;
    QTime hora;
    // The stored start replaces now only when no alarm starts logging, Trigger is 1 and Decompor
    // can read the stored value; if reading fails, the picker keeps now.
    if (!alarmes.inicio && registros.Trigger == 1 && CDataHora::Decompor(registros.HorarioInicial, data, hora)) {
        datas.dataInicio = data;
        datas.horaInicio = hora;
    }
    // The same rule applies to the stop moment, with ModoRegistro 2 and the stored final time.
    if (!alarmes.fim && registros.ModoRegistro == 2 && CDataHora::Decompor(registros.HorarioFinal, data, hora)) {
        datas.dataFim = data;
        datas.horaFim = hora;
    }
    // Written with signals blocked: loading must not run the picker rules.
    DefinirDatas(datas);

    // The state needs the alarms and the analogue converter flag because they decide which modes
    // are allowed and enabled.
    m_Estado.Carregar(registros, alarmes, copia.CanaisAnalogicos.ConversorADInterno);
    EditValorReg->setText(IntervaloParaExibir(registros).texto);

    const T_listas_canais listas = ListasCanaisRegistro(copia);
    DefinirItens(ListBoxCanaisDisponiveis, listas.disponiveis);
    DefinirItens(ListBoxCanaisSelecionados, listas.selecionados);
    // The count is updated before Espelhar, so NumeroCanaisRegistro matches the loaded list.
    AtualizarContagem();
    // Mirrors the loaded state; ticks go in with signals blocked, so loading runs no AoMarcar.
    Espelhar();

    const QStringList faltando = CanaisInexistentesRegistro(listas.selecionados, copia);
    if (!faltando.isEmpty()) {
        QString texto = m_Tela.Mensagem(QStringLiteral("msgCanaisEmUsoRegistros"));
        // Each missing tag is followed by " ;": for tags T1 and T2 the message ends in "T1 ;T2 ;".
        for (const QString& tag : faltando) texto += tag + QStringLiteral(" ;");
        CCaixaDialogo::Mensagem(&m_Tela, texto);
    }
}

bool CPaginaRegistros::Avancar() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const T_form_registros form = ObterForm();
    // Logging switched off: nothing else of the page counts.
    if (form.desabilitar) {
        // Only the switch is written: the rest of the stored logging record stays as it was, and
        // no warning sign is touched.
        copia.Registros.DesabilitarRegistros = true;
        return true;
    }
    const T_resultado_pagina resultado =
        VerificarFormRegistros(form, copia.CanaisAnalogicos.ConversorADInterno, CRelogio::Agora());
    // The checks before the refused one passed: their signs go.
    for (const char* sinal : SinaisRegistros) {
        // The signs are hidden in order up to the refused one. If Image67 refuses, Image101 and
        // Image102 go while Image67, Image66 and Image65 stay; on acceptance all five go.
        if (!resultado.aceito && resultado.sinal == QLatin1String(sinal)) break;
        m_Tela.OcultarSinal(QString::fromLatin1(sinal));
    }
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    // Stored only after every check passed.
    ArmazenarRegistros(form, copia);
    return true;
}

void CPaginaRegistros::Aplicar() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const T_form_registros form = ObterForm();
    // The switch is always written, even when logging is on, so an earlier "off" is cleared.
    copia.Registros.DesabilitarRegistros = form.desabilitar;
    if (!form.desabilitar) ArmazenarRegistros(form, copia);
}

void CPaginaRegistros::AtualizarContagem() {
    NumeroCanaisRegistro = ListBoxCanaisSelecionados->count();
    // With 37 channels selected the label reads "37/" followed by MaximoCanaisRegistro.
    LabelNumCanais->setText(QStringLiteral("%1/%2").arg(NumeroCanaisRegistro).arg(MaximoCanaisRegistro));
}

void CPaginaRegistros::Mover(QListWidget* origem, QListWidget* destino, bool todos, int limite) {
    // Moves work on copies of both lists, which MoverCanais edits in place by position.
    QStringList de = Itens(origem);
    QStringList para = Itens(destino);
    QList<int> indices;
    for (int i = 0; i < origem->count(); ++i)
        if (todos || origem->item(i)->isSelected()) indices.append(i);
    // The widgets are rewritten only when something moved. A move that the limit stops entirely
    // keeps the user's selection.
    if (MoverCanais(de, para, indices, limite) > 0) {
        DefinirItens(origem, de);
        DefinirItens(destino, para);
    }
    // The count is refreshed even when nothing moved.
    AtualizarContagem();
}

void CPaginaRegistros::SpeedButton14Click() {
    // The move into the selection is capped by MaximoCanaisRegistro.
    Mover(ListBoxCanaisDisponiveis, ListBoxCanaisSelecionados, false, MaximoCanaisRegistro);
}
void CPaginaRegistros::SpeedButton15Click() {
    Mover(ListBoxCanaisDisponiveis, ListBoxCanaisSelecionados, true, MaximoCanaisRegistro);
}
// Moving back passes -1 instead of a maximum.
void CPaginaRegistros::SpeedButton12Click() { Mover(ListBoxCanaisSelecionados, ListBoxCanaisDisponiveis, false, -1); }
void CPaginaRegistros::SpeedButton13Click() { Mover(ListBoxCanaisSelecionados, ListBoxCanaisDisponiveis, true, -1); }
