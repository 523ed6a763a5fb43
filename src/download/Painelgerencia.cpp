/*
 * Builds and drives a panel for browsing stored collections. The user picks a folder, then a
 * serial-number entry listed from it, then a period kept inside that entry's recorded interval,
 * then channels, and finally opens a table, a chart or an export on the marked channels. Selecting
 * an entry asks the device library for the interval, keeps it in m_PrimeiroPainel and
 * m_UltimoPainel, and loads it into the four pickers; later picker changes pass through a rule
 * that checks them against that interval. m_AjustandoPickers is raised while the code writes the
 * pickers itself, so those writes do not re-run the rules. Clearing the channel list is always
 * followed by a refresh of the three view buttons, which are enabled only while a channel is
 * marked.
 */
#include "download/Painelgerencia.h"

#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Janelasuave.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

using namespace CriacaoControles;
using namespace PaineisColeta;

// Lays out every control and connects it; most handlers run through ExecutarProtegido with the
// screen's window.
TPainelGerencia::TPainelGerencia(CTelaPaineisColeta& tela)
    : CPainelTela(tela.ObterJanela(), QStringLiteral("PanelGerenciaArquivos")), m_Tela(tela) {
    StaticText6 = CriarTexto(this, QStringLiteral("StaticText6"), QString(), QRect(18, 8, 600, 20));
    StaticText5 = CriarTexto(this, QStringLiteral("StaticText5"), QString(), QRect(18, 28, 600, 20));

    GroupBox10 =
        CriarGrupo(this, QStringLiteral("GroupBox10"), QStringLiteral(" 1º - Diretório "), QRect(16, 54, 300, 70));
    LabeledEdit3 = CriarEditPasta(GroupBox10, QStringLiteral("LabeledEdit3"), QString(), QRect(12, 28, 232, 26), false);
    LabeledEdit3->ObterRotulo()->hide();
    SpeedButton3 = CriarBotaoPasta(GroupBox10, QStringLiteral("SpeedButton3"), QRect(250, 27, 40, 28));
    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { SpeedButton3Click(); }); });
    // A folder typed into the field is listed when Enter is pressed.
    connect(LabeledEdit3, &QLineEdit::returnPressed, this, [this] {
        ExecutarProtegido(m_Tela.ObterJanela(), [this] { ListarColetas(LabeledEdit3->text(), ListBoxColetas); });
    });

    GroupBox12 = CriarGrupo(this, QStringLiteral("GroupBox12"), QStringLiteral(" 2º - Coletas disponiveis "),
                            QRect(16, 130, 300, 140));
    ListBoxColetas = CriarLista(GroupBox12, QStringLiteral("ListBoxColetas"), QRect(12, 26, 276, 104));
    connect(ListBoxColetas, &QListWidget::itemClicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { ListBoxColetasClick(); }); });
    // Moving through the list with the keyboard selects as a click does.
    connect(ListBoxColetas, &QListWidget::currentRowChanged, this, [this] {
        // A mouse click already fires itemClicked, so the pressed-button test keeps a click from
        // loading the entry twice. The focus test ignores row changes made by code, such as
        // refilling the list.
        if (ListBoxColetas->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            ExecutarProtegido(m_Tela.ObterJanela(), [this] { ListBoxColetasClick(); });
    });

    GroupBox15 = CriarGrupo(this, QStringLiteral("GroupBox15"), QStringLiteral(" 3º - Periodo dos Registros "),
                            QRect(16, 276, 300, 100));
    Label7 = Criar<QLabel>(GroupBox15, QStringLiteral("Label7"), QStringLiteral("Início"), QRect(12, 28, 50, 26));
    Label8 = Criar<QLabel>(GroupBox15, QStringLiteral("Label8"), QStringLiteral("Fim"), QRect(12, 62, 50, 26));
    DateTimeInicioD = CriarData(GroupBox15, QStringLiteral("DateTimeInicioD"), QRect(62, 28, 124, 26));
    DateTimeInicioT = CriarHora(GroupBox15, QStringLiteral("DateTimeInicioT"), QRect(192, 28, 96, 26));
    DateTimeFimD = CriarData(GroupBox15, QStringLiteral("DateTimeFimD"), QRect(62, 62, 124, 26));
    DateTimeFimT = CriarHora(GroupBox15, QStringLiteral("DateTimeFimT"), QRect(192, 62, 96, 26));
    // The filter lets eventFilter below limit how the pickers can be edited.
    for (QDateTimeEdit* seletor :
         std::initializer_list<QDateTimeEdit*>{DateTimeInicioD, DateTimeInicioT, DateTimeFimD, DateTimeFimT})
        seletor->installEventFilter(this);
    // The code's own writes to the pickers also emit these signals; without the flag, each of the
    // four writes would run a rule against pickers that are still half updated.
    connect(DateTimeInicioD, &QDateEdit::dateChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeInicioDCloseUp();
    });
    connect(DateTimeFimD, &QDateEdit::dateChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeFimDCloseUp();
    });
    connect(DateTimeInicioT, &QTimeEdit::timeChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeInicioTChange();
    });
    connect(DateTimeFimT, &QTimeEdit::timeChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeFimTChange();
    });

    GroupBox14 = CriarGrupo(this, QStringLiteral("GroupBox14"),
                            QStringLiteral("4º - Selecione os canais para consulta "), QRect(326, 54, 298, 322));
    SpeedButtonShowChannels =
        CriarBotao(GroupBox14, QStringLiteral("SpeedButtonShowChannels"), QStringLiteral("Mostrar Canais Disponiveis"));
    SpeedButtonShowChannels->setGeometry(12, 26, 274, 30);
    connect(SpeedButtonShowChannels, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { SpeedButtonShowChannelsClick(); }); });
    CheckListBoxTags = CriarLista(GroupBox14, QStringLiteral("CheckListBoxTags"), QRect(12, 62, 274, 248));
    // itemChanged fires when an item's check state changes, so marking or unmarking a channel
    // re-evaluates the view buttons.
    connect(CheckListBoxTags, &QListWidget::itemChanged, this, [this] { CheckListBoxTagsClick(); });
    StaticText31 = CriarTexto(this, QStringLiteral("StaticText31"), QString(), QRect(18, 382, 606, 36));

    SpeedButton4 = CriarBotao(this, QStringLiteral("SpeedButton4"), QStringLiteral("Tabela"));
    SpeedButton5 = CriarBotao(this, QStringLiteral("SpeedButton5"), QStringLiteral("Grafico"));
    SpeedButton6 = CriarBotao(this, QStringLiteral("SpeedButton6"), QStringLiteral("Exportar"));
    SpeedButton7 =
        CriarBotao(this, QStringLiteral("SpeedButton7"), QStringLiteral("   Voltar"), QStringLiteral("Voltar"));
    SpeedButton4->setGeometry(16, TopoBotoes, 110, 30);
    SpeedButton5->setGeometry(132, TopoBotoes, 110, 30);
    SpeedButton6->setGeometry(248, TopoBotoes, 110, 30);
    // Right-aligned with a 16-pixel margin: for a width of 640, x = 640 - 16 - 110 = 514.
    SpeedButton7->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    // The three view buttons start disabled until AtualizarBotoesVisualizacao finds a marked
    // channel.
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6}) b->setEnabled(false);
    connect(SpeedButton4, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { AbrirPeloPainel(VisualizacaoTabela); }); });
    connect(SpeedButton5, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { AbrirPeloPainel(VisualizacaoGrafico); }); });
    connect(SpeedButton6, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { AbrirPeloPainel(VisualizacaoExportacao); }); });
    connect(SpeedButton7, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { SpeedButton7Click(); }); });
}
// The folder already in the field is listed again on each opening, so the list reflects the
// folder's current contents.
void TPainelGerencia::AbrirGerenciamentoArquivos() {
    m_Tela.MostrarPainel(this);
    ListarColetas(LabeledEdit3->text(), ListBoxColetas);
}

// Channels are cleared before the panel hides, so the next opening starts with no channel marked
// and the view buttons off.
void TPainelGerencia::SpeedButton7Click() {
    CheckListBoxTags->clear();
    AtualizarBotoesVisualizacao();
    m_Tela.OcultarPaineis();
}

// An empty answer from the folder chooser leaves the field, the stored folder and the list as they
// were.
void TPainelGerencia::SpeedButton3Click() {
    const QString pasta = m_Tela.EscolherPasta(KEY_NOMEPASTA);
    if (pasta.isEmpty()) return;
    m_Tela.DefinirPastaColeta(pasta);
    LabeledEdit3->setText(pasta);
    ListarColetas(pasta, ListBoxColetas);
}

// Without a selected serial the handler returns silently. Otherwise it drops the channels of the
// previous entry and reads the new entry's interval.
void TPainelGerencia::ListBoxColetasClick() {
    int serie = 0;
    if (!ObterSerieSelecionada(ListBoxColetas, serie)) return;
    const QString pasta = LabeledEdit3->text();
    CCursorEspera cursor;
    try {
        CheckListBoxTags->clear();
        AtualizarBotoesVisualizacao();
        double primeiro = 0, ultimo = 0;
        int achado = 0;
        // The collection may be held by another program writing it: the library waits for it.
        m_Tela.ChamarBiblioteca([&](DeviceInterface& a) { achado = a.GetInterval(pasta, serie, &primeiro, &ultimo); });
        // A nonzero result means the interval was found. The two doubles are converted with
        // ParaDataHora and stored before the pickers are loaded, so later picker rules check
        // against this entry.
        if (achado != 0) {
            m_PrimeiroPainel = ParaDataHora(primeiro);
            m_UltimoPainel = ParaDataHora(ultimo);
            DefinirPickersPainel(
                {m_PrimeiroPainel.date(), m_PrimeiroPainel.time(), m_UltimoPainel.date(), m_UltimoPainel.time()});
        } else {
            // The wait cursor is restored first, so the message is not shown under it.
            cursor.Restaurar();
            m_Tela.MostrarMensagem("msgTelaColeta_28");
        }
    } catch (...) {}
}

T_PICKERS_PERIODO TPainelGerencia::ObterPickersPainel() const {
    return {DateTimeInicioD->date(), DateTimeInicioT->time(), DateTimeFimD->date(), DateTimeFimT->time()};
}

// Writes the four pickers with the flag raised, so their change signals do not run the interval
// rules.
void TPainelGerencia::DefinirPickersPainel(const T_PICKERS_PERIODO& p) {
    m_AjustandoPickers = true;
    DateTimeInicioD->setDate(p.inicioData);
    DateTimeInicioT->setTime(p.inicioHora);
    DateTimeFimD->setDate(p.fimData);
    DateTimeFimT->setTime(p.fimHora);
    m_AjustandoPickers = false;
}

// Reads the four pickers, lets the rule change them and report whether they were out of range,
// then always writes the result back. The limit message appears only when the rule returned true.
void TPainelGerencia::AjustarPickersPainel(bool (*regra)(T_PICKERS_PERIODO&, const QDateTime&, const QDateTime&)) {
    // Until a collection is selected there is no interval to keep the pickers in.
    if (!m_PrimeiroPainel.isValid() || !m_UltimoPainel.isValid()) return;
    try {
        T_PICKERS_PERIODO p = ObterPickersPainel();
        const bool fora = regra(p, m_PrimeiroPainel, m_UltimoPainel);
        DefinirPickersPainel(p);
        if (fora) m_Tela.MostrarMensagem("msgColetaErrLimite");
    } catch (...) {}
}

// Date rules receive both interval ends.
void TPainelGerencia::DateTimeInicioDCloseUp() { AjustarPickersPainel(AjustarInicioData); }

void TPainelGerencia::DateTimeFimDCloseUp() { AjustarPickersPainel(AjustarFimData); }

// The time rule for the start needs only the first instant. A lambda without captures adapts it to
// the three-argument pointer AjustarPickersPainel takes.
void TPainelGerencia::DateTimeInicioTChange() {
    AjustarPickersPainel([](T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime&) {
        return AjustarInicioHora(p, primeiro);
    });
}

// The time rule for the end needs only the last instant, adapted the same way.
void TPainelGerencia::DateTimeFimTChange() {
    AjustarPickersPainel(
        [](T_PICKERS_PERIODO& p, const QDateTime&, const QDateTime& ultimo) { return AjustarFimHora(p, ultimo); });
}

// Asks the library which channels have records for the selected entry within the pickers' period.
// The result is stored on the screen and listed from the screen's copy. Any exception ends in the
// same "no channels" message as an empty result.
void TPainelGerencia::SpeedButtonShowChannelsClick() {
    try {
        int serie = 0;
        if (!ObterSerieSelecionada(ListBoxColetas, serie)) {
            m_Tela.MostrarMensagem("msgTelaColeta_SelColeta");
            return;
        }
        CCursorEspera cursor;
        CheckListBoxTags->clear();
        AtualizarBotoesVisualizacao();
        const T_PICKERS_PERIODO p = ObterPickersPainel();
        const QString pasta = LabeledEdit3->text();
        // Both picker ends are converted to the library's double form with DeDataHora.
        const double inicio = DeDataHora(p.Inicio()), fim = DeDataHora(p.Fim());
        T_LISTA_CANAIS canais{};
        m_Tela.ChamarBiblioteca(
            [&](DeviceInterface& a) { canais = a.LookForAvailableChannels(pasta, serie, inicio, fim); });
        m_Tela.DefinirCanais(canais);
        // A null element pointer counts as zero channels, whatever quantidade holds.
        const int quantidade = m_Tela.ObterCanais().elementos ? m_Tela.ObterCanais().quantidade : 0;
        ListarCanais(m_Tela.ObterCanais(), CheckListBoxTags, 0);
        if (quantidade == 0) {
            cursor.Restaurar();
            m_Tela.MostrarMensagem("msgTelaColeta_NoChannels");
        }
    } catch (...) {
        m_Tela.MostrarMensagem("msgTelaColeta_NoChannels");
    }
}

void TPainelGerencia::CheckListBoxTagsClick() { AtualizarBotoesVisualizacao(); }

// For example, zero marked channels disables all three buttons, and one or more enables them all.
void TPainelGerencia::AtualizarBotoesVisualizacao() {
    const bool algum = ContarMarcados(CheckListBoxTags) > 0;
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6}) b->setEnabled(algum);
}

// ChaveLimitePainel returns a message key when the marked count does not suit the chosen view. An
// empty key lets the view open.
void TPainelGerencia::AbrirPeloPainel(int tipo) {
    const QString chave = ChaveLimitePainel(tipo, ContarMarcados(CheckListBoxTags));
    if (!chave.isEmpty()) {
        m_Tela.MostrarMensagem(chave);
        return;
    }
    // The panel has no decimals of its own: the table and the chart take the ones last chosen in the wizard
    // (kept across runs); the export dialog has its own choice. Its "Exportar" always exports.
    const bool exportacao = tipo == VisualizacaoExportacao;
    m_Tela.AbrirVisualizacao(tipo, CheckListBoxTags, exportacao ? -1 : m_Tela.ObterCasasDecimaisGuardadas(),
                             exportacao ? 0 : -1);
}

// Only three pickers are written: the start time keeps its current value. The start date is ten
// days before agora's date, and the end date and end time are agora's.
void TPainelGerencia::DefinirPeriodoInicial(const QDateTime& agora) {
    m_AjustandoPickers = true;
    DateTimeInicioD->setDate(agora.date().addDays(-10));
    DateTimeFimD->setDate(agora.date());
    DateTimeFimT->setTime(agora.time());
    m_AjustandoPickers = false;
}

// The limits text is shown as given; the two headings are looked up by key.
void TPainelGerencia::TraduzirTextos(const QString& limites) {
    StaticText6->DefinirCaption(m_Tela.Msg("msgTelaColeta_2"));
    StaticText5->DefinirCaption(m_Tela.Msg("msgTelaColeta_3"));
    StaticText31->DefinirCaption(limites);
}

// Inside the pickers, every key press except Tab and Backtab is swallowed, so focus can still move
// with the keyboard. The wheel is swallowed on the two date pickers only; on the time pickers it
// still steps the value and so passes through timeChanged and the rules. All other events go to
// the base filter.
bool TPainelGerencia::eventFilter(QObject* objeto, QEvent* evento) {
    // The period pickers change only through the calendar and the time's arrows, so every value they take
    // passes the rules that keep it inside the collection's interval.
    const bool seletorPainel =
        objeto == DateTimeInicioD || objeto == DateTimeInicioT || objeto == DateTimeFimD || objeto == DateTimeFimT;
    if (seletorPainel) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            return tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab;
        }
        if (evento->type() == QEvent::Wheel && (objeto == DateTimeInicioD || objeto == DateTimeFimD)) return true;
    }
    return CPainelTela::eventFilter(objeto, evento);
}
