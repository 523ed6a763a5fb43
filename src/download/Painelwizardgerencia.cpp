/*
 * Builds the browser wizard inside one panel, with Back, Next and Cancel buttons. Its five pages
 * choose how to view the data, the collection folder, a serial-number collection, a period, and
 * the channels with their decimals. IniciarWizardGerencial resets m_InfoGerencial and the
 * controls, then shows page 0. Each Next click checks the page on show, stores its choice in
 * m_InfoGerencial and moves on; on the channel page it hands the ticked list to the screen's
 * AbrirVisualizacao. Picking a collection loads its first and last moments into m_PrimeiroWizard
 * and m_UltimoWizard for the period page, and the period then bounds the channel query sent to the
 * device library.
 */
#include "download/Painelwizardgerencia.h"

#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Janelasuave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using namespace CriacaoControles;
using namespace PaineisColeta;

TPainelWizardGerencia::TPainelWizardGerencia(CTelaPaineisColeta& tela)
    : CPainelTela(tela.ObterJanela(), QStringLiteral("PanelWizardGerenciaArquivos")), m_Tela(tela) {
    // Page 0: how to see the data.
    GBTipoVisualizacao = CriarPagina(this, QStringLiteral("GBTipoVisualizacao"), QStringLiteral(" Visualização "));
    // Page texts start empty and are filled by TraduzirTextos from the language messages.
    StaticText27 = CriarTexto(GBTipoVisualizacao, QStringLiteral("StaticText27"), QString(), QRect(20, 30, 560, 40));
    RadioButton15 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton15"),
                                        QStringLiteral("Visualizar os dados em uma TABELA."), QRect(40, 86, 520, 26));
    RadioButton17 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton17"),
                                        QStringLiteral("Visualizar os dados em um GRÁFICO."), QRect(40, 120, 520, 26));
    RadioButton16 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton16"),
                                        QStringLiteral("Desejo EXPORTAR os dados para outro formato de arquivo."),
                                        QRect(40, 154, 520, 26));
    RadioButton13 =
        Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton13"),
                            QStringLiteral("Desejo criar um RELATÓRIO com os dados."), QRect(40, 188, 520, 26));
    // Table starts chosen; the four radio buttons share one parent, so Qt keeps only one of them
    // checked.
    RadioButton15->setChecked(true);
    // StaticText29 takes the limits text passed to TraduzirTextos rather than a message key.
    StaticText29 = CriarTexto(GBTipoVisualizacao, QStringLiteral("StaticText29"), QString(), QRect(20, 240, 560, 40));

    // Page 1: the collection folder.
    GBDiretoriopadrao = CriarPagina(this, QStringLiteral("GBDiretoriopadrão"), QStringLiteral(" Diretório "));
    StaticText16 = CriarTexto(GBDiretoriopadrao, QStringLiteral("StaticText16"), QString(), QRect(20, 30, 560, 40));
    LabeledEdit4 = CriarEditPasta(GBDiretoriopadrao, QStringLiteral("LabeledEdit4"),
                                  QStringLiteral("Meu Diretório padrão de coletas:"), QRect(20, 98, 520, 26), true);
    SpeedButton15 = CriarBotaoPasta(GBDiretoriopadrao, QStringLiteral("SpeedButton15"), QRect(546, 97, 40, 28));
    CheckBox3 = new QCheckBox(QStringLiteral("Eu quero alterar o meu diretório padrão."), GBDiretoriopadrao);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(20, 132, 520, 24);
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    // Browsing for a folder runs the screen's own handler, wrapped by ExecutarProtegido like every
    // button here.
    connect(SpeedButton15, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { m_Tela.SpeedButton13Click(); }); });
    // Called once here so the folder button starts hidden to match the unticked box, since toggled
    // only fires on a change.
    CheckBox3Click();

    // Page 2: the serial numbers.
    GBEscolherColeta = CriarPagina(this, QStringLiteral("GBEscolherColeta"), QStringLiteral(" Coletas disponíveis "));
    StaticText23 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText23"), QString(), QRect(20, 30, 560, 22));
    StaticText24 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText24"), QString(), QRect(20, 54, 560, 40));
    StaticText25 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText25"), QString(), QRect(20, 96, 560, 22));
    ListBox2 = CriarLista(GBEscolherColeta, QStringLiteral("ListBox2"), QRect(20, 126, 260, 250));

    // Page 3: the period.
    GBPeriodoDados = CriarPagina(this, QStringLiteral("GBPeriodoDados"), QStringLiteral(" Período "));
    StaticText30 = CriarTexto(GBPeriodoDados, QStringLiteral("StaticText30"), QString(), QRect(20, 30, 560, 40));
    RadioButton19 = Criar<QRadioButton>(GBPeriodoDados, QStringLiteral("RadioButton19"),
                                        QStringLiteral("Sim, quero visualizar todos os dados armazenados."),
                                        QRect(40, 80, 520, 26));
    RadioButton20 = Criar<QRadioButton>(GBPeriodoDados, QStringLiteral("RadioButton20"),
                                        QStringLiteral("Não, quero apenas visualizar dados de um determinado periodo."),
                                        QRect(40, 112, 520, 26));
    RadioButton19->setChecked(true);
    AdvSmoothLabel17 = CriarRotuloSuave(GBPeriodoDados, QStringLiteral("AdvSmoothLabel17"),
                                        QStringLiteral("Período dos dados"), QRect(40, 156, 400, 24));
    GroupBox39 = CriarGrupo(GBPeriodoDados, QStringLiteral("GroupBox39"), QString(), QRect(40, 184, 420, 100));
    Label9 = Criar<QLabel>(GroupBox39, QStringLiteral("Label9"), QStringLiteral("Início"), QRect(16, 22, 80, 26));
    Label10 = Criar<QLabel>(GroupBox39, QStringLiteral("Label10"), QStringLiteral("Fim"), QRect(16, 58, 80, 26));
    DTInicioData = CriarData(GroupBox39, QStringLiteral("DTInicioData"), QRect(100, 22, 150, 26));
    DTInicioTime = CriarHora(GroupBox39, QStringLiteral("DTInicioTime"), QRect(260, 22, 120, 26));
    DTFimData = CriarData(GroupBox39, QStringLiteral("DTFimData"), QRect(100, 58, 150, 26));
    DTFimTime = CriarHora(GroupBox39, QStringLiteral("DTFimTime"), QRect(260, 58, 120, 26));
    connect(RadioButton19, &QRadioButton::toggled, this, [this] { RadioButton19Click(); });
    // Both buttons run the same handler, which reads the state afresh, so running it twice on one
    // switch gives the same result.
    connect(RadioButton20, &QRadioButton::toggled, this, [this] { RadioButton19Click(); });

    // Page 4: the channels and the decimals.
    GBEscolherCanais = CriarPagina(this, QStringLiteral("GBEscolherCanais"), QStringLiteral(" Canais "));
    StaticText20 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText20"), QString(), QRect(20, 30, 560, 22));
    StaticText21 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText21"), QString(), QRect(20, 54, 560, 22));
    StaticText32 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText32"), QString(), QRect(20, 78, 560, 22));
    CheckListBox1 = CriarLista(GBEscolherCanais, QStringLiteral("CheckListBox1"), QRect(20, 108, 300, 270));
    // Ticking or unticking any channel is reported to the screen.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { m_Tela.CheckListBoxTagsClick(); });
    Label11 = Criar<QLabel>(GBEscolherCanais, QStringLiteral("Label11"), QStringLiteral("Casas decimais"),
                            QRect(340, 108, 160, 24));
    ComboBox1 = new QComboBox(GBEscolherCanais);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(340, 134, 90, 26);
    // Item text matches its index, 00 to 06, so setCurrentIndex(n) selects n decimals and
    // currentText().toInt() reads them back: index 3 shows "03" and yields 3.
    ComboBox1->addItems({"00", "01", "02", "03", "04", "05", "06"});
    // One decimal by default.
    ComboBox1->setCurrentIndex(1);

    // Order matters: the page constants index this list, and Back moves to the page number one
    // lower.
    m_PaginasGerencial = {GBTipoVisualizacao, GBDiretoriopadrao, GBEscolherColeta, GBPeriodoDados, GBEscolherCanais};

    BitBtn6 = CriarBotao(this, QStringLiteral("BitBtn6"), QStringLiteral("&Voltar"), QStringLiteral("Voltar"));
    // Buttons are 110 wide with 10 between them, flush to a right margin of 16: Cancel starts at
    // LarguraJanela - 126, Next at LarguraJanela - 246 and Back at LarguraJanela - 366.
    BitBtn6->setGeometry(LarguraJanela - 16 - 3 * 110 - 20, TopoBotoes, 110, 30);
    BitBtn5 = CriarBotao(this, QStringLiteral("BitBtn5"), QStringLiteral("&Seguinte"), QStringLiteral("Seguinte"));
    BitBtn5->setGeometry(LarguraJanela - 16 - 2 * 110 - 10, TopoBotoes, 110, 30);
    BitBtn4 = CriarBotao(this, QStringLiteral("BitBtn4"), QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    BitBtn4->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    // The chart loads before its window shows: its progress is drawn here, under the browser.
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    // Sits at the left margin, 3 pixels below the buttons' top, so the 24-high bar is centred on
    // the 30-high buttons.
    ProgressBar2->setGeometry(16, TopoBotoes + 3, 150, 24);
    ProgressBar2->setTextVisible(false);
    ProgressBar2->hide();
    Label17 = new QLabel(this);
    Label17->setObjectName(QStringLiteral("Label17"));
    // Between the bar and the "Voltar" button, wide enough for "126/126" and the drawing step.
    Label17->setGeometry(172, TopoBotoes + 3, 96, 24);
    Label17->hide();
    connect(BitBtn6, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { BitBtn6Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { BitBtn5Click(); }); });
    // Cancel is the same screen call that Back makes from the first page.
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { m_Tela.BitBtn3Click(); }); });
}
// ---------------------------------------------------------------------------------------------------------
// Browser: the wizard

void TPainelWizardGerencia::MostrarPaginaGerencial(int pagina) {
    // Stores the page number before showing it; QList::value returns nullptr for an index outside
    // the five pages.
    m_PaginaGerencial = pagina;
    MostrarPagina(m_PaginasGerencial, m_PaginasGerencial.value(pagina));
}

void TPainelWizardGerencia::IniciarWizardGerencial() {
    // Reads the clock once, so both ends of the default period come from the same moment.
    const QDateTime agora = CRelogio::Agora();
    // Clears every earlier choice before filling in the defaults: the screen's collection folder
    // and the last 24 hours.
    m_InfoGerencial = T_INFO_WIZARD_GERENCIAL{};
    m_InfoGerencial.pasta = m_Tela.ObterPastaColeta();
    m_InfoGerencial.inicio = DeDataHora(agora.addDays(-1));
    m_InfoGerencial.fim = DeDataHora(agora);
    // The same 24 hours are the interval the period editors show until a collection is picked.
    m_PrimeiroWizard = agora.addDays(-1);
    m_UltimoWizard = agora;

    RadioButton15->setChecked(true);
    LabeledEdit4->setText(m_InfoGerencial.pasta);
    CheckBox3->setChecked(false);
    // setChecked emits toggled only when the state changes, so this explicit call keeps the folder
    // button in step even if the box was already unticked.
    CheckBox3Click();
    ListBox2->clear();
    CheckListBox1->clear();
    // Restores the decimals saved by the last finished channel page; the index equals the decimal
    // count.
    ComboBox1->setCurrentIndex(m_Tela.ObterCasasDecimaisGuardadas());
    RadioButton19->setChecked(true);
    // Called explicitly for the same reason: it hides the period controls and fills the editors
    // from the default interval.
    RadioButton19Click();

    // The panel is put on screen before its first page is chosen.
    m_Tela.MostrarPainel(this);
    MostrarPaginaGerencial(PaginaTipoVisualizacao);
}

void TPainelWizardGerencia::CheckBox3Click() { SpeedButton15->setVisible(CheckBox3->isChecked()); }

void TPainelWizardGerencia::RadioButton19Click() {
    const bool todos = RadioButton19->isChecked();
    AdvSmoothLabel17->setVisible(!todos);
    GroupBox39->setVisible(!todos);
    // Choosing all data resets the editors to the whole interval, so switching back to a period
    // starts from the full range.
    if (todos) {
        DTInicioData->setDate(m_PrimeiroWizard.date());
        DTInicioTime->setTime(m_PrimeiroWizard.time());
        DTFimData->setDate(m_UltimoWizard.date());
        DTFimTime->setTime(m_UltimoWizard.time());
    }
}

void TPainelWizardGerencia::BitBtn5Click() {
    // Each case checks the page on show and advances; a failed check returns and leaves the wizard
    // on the same page, sometimes with a message.
    switch (m_PaginaGerencial) {
    case PaginaTipoVisualizacao: {
        int tipo = -1;
        if (RadioButton15->isChecked())
            tipo = VisualizacaoTabela;
        else if (RadioButton17->isChecked())
            tipo = VisualizacaoGrafico;
        else if (RadioButton16->isChecked())
            tipo = VisualizacaoExportacao;
        else if (RadioButton13->isChecked())
            tipo = VisualizacaoRelatorio;
        // Stays on the page while no option is chosen.
        if (tipo < 0) return;
        m_InfoGerencial.tipoVisualizacao = tipo;
        if (m_Tela.ObterColetaFeita()) {
            // Straight to the collection just downloaded; back still shows the folder page.
            m_InfoGerencial.pasta = m_Tela.ObterPastaDestinoColeta();
            ListarColetas(m_InfoGerencial.pasta, ListBox2);
            // Selects the item whose name yields the serial of the last collection; if none
            // matches, nothing is selected and the next step waits for the user's pick.
            for (int i = 0; i < ListBox2->count(); ++i) {
                int serie = 0;
                if (VerificarNomeSerie(ListBox2->item(i)->text(), &serie) && serie == m_Tela.ObterSerieUltimaColeta()) {
                    ListBox2->setCurrentRow(i);
                    break;
                }
            }
            MostrarPaginaGerencial(PaginaEscolherColeta);
        } else {
            MostrarPaginaGerencial(PaginaDiretorio);
        }
        break;
    }
    case PaginaDiretorio:
        // An empty folder field keeps the wizard on this page.
        if (LabeledEdit4->text().isEmpty()) return;
        m_InfoGerencial.pasta = LabeledEdit4->text();
        // The serial list is refilled from the chosen folder on every pass, replacing what was
        // listed before.
        ListarColetas(m_InfoGerencial.pasta, ListBox2);
        MostrarPaginaGerencial(PaginaEscolherColeta);
        break;
    case PaginaEscolherColeta: {
        const QListWidgetItem* item = ListBox2->currentItem();
        // A selected item is required and its interval must load; loading it also fills the period
        // editors.
        if (!item || !item->isSelected() || !ObterIntervaloWizardSelecionado()) return;
        MostrarPaginaGerencial(PaginaPeriodo);
        break;
    }
    case PaginaPeriodo: {
        const bool todos = RadioButton19->isChecked();
        double inicio, fim;
        if (todos) {
            // The whole collection: its interval, even when it holds a single moment.
            inicio = DeDataHora(m_PrimeiroWizard);
            fim = DeDataHora(m_UltimoWizard);
        } else {
            inicio = CDataHora::Compor(DTInicioData->date(), DTInicioTime->time());
            fim = CDataHora::Compor(DTFimData->date(), DTFimTime->time());
            // The start must be strictly before the end: 10:00 to 10:00 on the same day stays on
            // this page, with no message.
            if (!(inicio < fim)) return;
        }
        m_InfoGerencial.todosRegistros = todos ? 1 : 0;
        m_InfoGerencial.inicio = inicio;
        m_InfoGerencial.fim = fim;
        // Channels are fetched for this period, so a narrower period can list fewer channels.
        if (!ListarCanaisWizard()) return;
        MostrarPaginaGerencial(PaginaCanais);
        break;
    }
    case PaginaCanais: {
        // The text "02", for example, becomes 2.
        m_InfoGerencial.casasDecimais = ComboBox1->currentText().toInt();
        // Decimals are saved before the ticked count is checked, so they persist even if the step
        // then stops; with no preferences manager the save is skipped.
        if (m_Tela.ObterPreferencias())
            m_Tela.ObterPreferencias()->DefinirPreferencia(SEC_COLETA, KEY_CASASDECIMAIS,
                                                           QString::number(m_InfoGerencial.casasDecimais));
        const int marcados = ContarMarcados(CheckListBox1);
        // With no ticked channel the click does nothing.
        if (marcados == 0) return;
        const QString chave = ChaveLimiteWizard(m_InfoGerencial.tipoVisualizacao, marcados);
        // A non-empty key from ChaveLimiteWizard for this view type and ticked count is shown as a
        // message and blocks opening.
        if (!chave.isEmpty()) {
            m_Tela.MostrarMensagem(chave);
            return;
        }
        const int tipo = m_InfoGerencial.tipoVisualizacao;
        // Export passes 0, report passes 1, and table and chart pass -1.
        const int modo = tipo == VisualizacaoExportacao ? 0 : tipo == VisualizacaoRelatorio ? 1 : -1;
        m_Tela.AbrirVisualizacao(tipo, CheckListBox1, m_InfoGerencial.casasDecimais, modo);
        break;
    }
    default: break;
    }
}

void TPainelWizardGerencia::BitBtn6Click() {
    // On the first page Back cancels, the same call the Cancel button makes.
    if (m_PaginaGerencial <= PaginaTipoVisualizacao) {
        m_Tela.BitBtn3Click();
        return;
    }
    // Steps to the previous number, so after the jump from page 0 straight to the collection list,
    // Back shows the folder page.
    MostrarPaginaGerencial(m_PaginaGerencial - 1);
}

bool TPainelWizardGerencia::ObterIntervaloWizardSelecionado() {
    int serie = 0;
    // Returns false with no message when nothing is selected; a zero result from GetInterval does
    // show a message.
    if (!ObterSerieSelecionada(ListBox2, serie)) return false;
    CCursorEspera cursor;
    try {
        double primeiro = 0, ultimo = 0;
        int achado = 0;
        const QString pasta = m_InfoGerencial.pasta;
        // The collection may be held by another program writing it: the library waits for it.
        m_Tela.ChamarBiblioteca([&](DeviceInterface& a) { achado = a.GetInterval(pasta, serie, &primeiro, &ultimo); });
        if (achado == 0) {
            // The wait cursor is restored before the message so the message box is not shown under
            // it.
            cursor.Restaurar();
            m_Tela.MostrarMensagem("msgTelaColeta_28");
            return false;
        }
        // Converts the library's numeric times and loads them into the period editors, so the
        // period page opens on the full collection.
        m_PrimeiroWizard = ParaDataHora(primeiro);
        m_UltimoWizard = ParaDataHora(ultimo);
        DTInicioData->setDate(m_PrimeiroWizard.date());
        DTInicioTime->setTime(m_PrimeiroWizard.time());
        DTFimData->setDate(m_UltimoWizard.date());
        DTFimTime->setTime(m_UltimoWizard.time());
        return true;
    } catch (...) {
        // Any exception counts as failure and is not reported.
        return false;
    }
}

bool TPainelWizardGerencia::ListarCanaisWizard() {
    try {
        int serie = 0;
        if (!ObterSerieSelecionada(ListBox2, serie)) {
            // Unlike the interval step, a missing selection here shows a message.
            m_Tela.MostrarMensagem("msgTelaColeta_SelColeta");
            return false;
        }
        CCursorEspera cursor;
        // Cleared first, so a failure never leaves the previous collection's channels listed.
        CheckListBox1->clear();
        // The library call reads this copy of the choices.
        const T_INFO_WIZARD_GERENCIAL info = m_InfoGerencial;
        T_LISTA_CANAIS canais{};
        m_Tela.ChamarBiblioteca(
            [&](DeviceInterface& a) { canais = a.LookForAvailableChannels(info.pasta, serie, info.inicio, info.fim); });
        // The screen keeps the result, and the checklist is filled from the screen's copy.
        m_Tela.DefinirCanais(canais);
        // A null element pointer counts as zero channels, whatever quantidade holds.
        const int quantidade = m_Tela.ObterCanais().elementos ? m_Tela.ObterCanais().quantidade : 0;
        // The first eight come ticked.
        ListarCanais(m_Tela.ObterCanais(), CheckListBox1, 8);
        // The list is still filled, but with no channels the step stops with a message.
        if (quantidade == 0) {
            cursor.Restaurar();
            m_Tela.MostrarMensagem("msgTelaColeta_NoChannels");
            return false;
        }
        return true;
    } catch (...) {
        // Exceptions also report no channels; by then the list may already be cleared.
        m_Tela.MostrarMensagem("msgTelaColeta_NoChannels");
        return false;
    }
}

// Sets only the field; m_InfoGerencial.pasta takes this value when Next is pressed on the folder
// page.
void TPainelWizardGerencia::DefinirPastaColeta(const QString& pasta) { LabeledEdit4->setText(pasta); }

void TPainelWizardGerencia::TraduzirTextos(const QString& limites) {
    // Pairs each static text with its message key so one loop can translate them all.
    struct T_texto {
        CTextoEstatico* controle;
        const char* chave;
    };
    const T_texto textos[] = {
        {StaticText16, "msgTelaColeta_14"}, {StaticText23, "msgTelaColeta_11"},  {StaticText24, "msgTelaColeta_12"},
        {StaticText25, "msgTelaColeta_13"}, {StaticText30, "msgTelaColeta_21b"}, {StaticText27, "msgTelaColeta_17"},
        {StaticText20, "msgTelaColeta_7"},  {StaticText21, "msgTelaColeta_8"},   {StaticText32, "msgTelaColeta_10"},
    };
    for (const T_texto& t : textos) t.controle->DefinirCaption(m_Tela.Msg(t.chave));
    // The limits text arrives already composed and is shown as given.
    StaticText29->DefinirCaption(limites);
}
