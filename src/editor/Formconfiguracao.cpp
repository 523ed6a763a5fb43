#include "editor/Formconfiguracao.h"

#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Verificaconsistencias.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Formdestinatarios.h"
#include "editor/Regrascanais.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int LarguraJanela = 670;
constexpr int AlturaJanela = 524;
constexpr int AlturaPagina = 458;
constexpr int AlturaBarra = 60;
constexpr int LarguraAjuda = 185;
constexpr int AlturaAjuda = 88;
constexpr int IntervaloAjuda = 4000;

// What the page machine knows of each page: its panel and title, the key of its title, and what the
// configuration manager does with its section.
struct T_secao_pagina {
    int pagina;
    const char* painel;
    const char* titulo;
    const char* textoTitulo;
    const char* chaveTitulo;
    // Loader: the manager's current section into the working copy.
    void (*Carregar)(const CGerenciadorConfiguracao&, T_configuracao&);
    // The manager's check hook of the forward step; null where the step asks none.
    bool (*VerificarGancho)(const CGerenciadorConfiguracao&, const T_configuracao&);
    // Commit: the working copy's section into the manager.
    void (*Definir)(CGerenciadorConfiguracao&, const T_configuracao&);
    // Undo: the snapshot's section into the manager and the working copy.
    void (*Desfazer)(CGerenciadorConfiguracao&, T_configuracao&);
};

using G = CGerenciadorConfiguracao;
using C = T_configuracao;

const T_secao_pagina SecoesPaginas[] = {
    {PaginaConfigGerais, "PanelConfigGerais", "AdvSmoothLabelConfigGerais", "Configurações Gerais", "msgConfGerais",
     [](const G& g, C& c) { c.ConfigGerais = g.ObterConfigGerais(); },
     [](const G& g, const C& c) { return g.VerificarConfigGerais(c.ConfigGerais); },
     [](G& g, const C& c) { g.DefinirConfigGerais(c.ConfigGerais); },
     [](G& g, C& c) { c.ConfigGerais = g.DesfazerConfigGerais(); }},
    {PaginaInterfaceSerial, "PanelInterfaceSerial", "AdvSmoothLabelInterfRS485", "Interface RS485", "msgInterfSerial",
     [](const G& g, C& c) { c.InterfaceSerial = g.ObterInterfaceSerial(); },
     [](const G& g, const C& c) { return g.VerificarInterfaceSerial(c.InterfaceSerial); },
     [](G& g, const C& c) { g.DefinirInterfaceSerial(c.InterfaceSerial); },
     [](G& g, C& c) { c.InterfaceSerial = g.DesfazerInterfaceSerial(); }},
    {PaginaInterfaceEthernet, "PanelInterfaceEthernet", "AdvSmoothLabelInterfEthernet", "Interface Ethernet",
     "msgInterfEthernet", [](const G& g, C& c) { c.InterfaceEthernet = g.ObterInterfaceEthernet(); },
     [](const G& g, const C& c) { return g.VerificarInterfaceEthernet(c.InterfaceEthernet); },
     [](G& g, const C& c) { g.DefinirInterfaceEthernet(c.InterfaceEthernet); },
     [](G& g, C& c) { c.InterfaceEthernet = g.DesfazerInterfaceEthernet(); }},
    {PaginaCanaisAnalogicos, "PanelCanaisAnalogicos", "AdvSmoothLabelCanaisAnalogicos", "Canais Analógicos",
     "msgCanaisAnalogicos", [](const G& g, C& c) { c.CanaisAnalogicos = g.ObterCanaisAnalogicos(); },
     [](const G& g, const C& c) { return g.VerificarCanaisAnalogicos(c.CanaisAnalogicos); },
     [](G& g, const C& c) { g.DefinirCanaisAnalogicos(c.CanaisAnalogicos); },
     [](G& g, C& c) { c.CanaisAnalogicos = g.DesfazerCanaisAnalogicos(); }},
    {PaginaCanaisDigitais, "PanelCanaisDigitais", "AdvSmoothLabelCanaisDigitais", "Canais Digitais",
     "msgCanaisDigitais", [](const G& g, C& c) { c.CanaisDigitais = g.ObterCanaisDigitais(); },
     [](const G& g, const C& c) { return g.VerificarCanaisDigitais(c.CanaisDigitais); },
     [](G& g, const C& c) { g.DefinirCanaisDigitais(c.CanaisDigitais); },
     [](G& g, C& c) { c.CanaisDigitais = g.DesfazerCanaisDigitais(); }},
    {PaginaCanaisRemotos, "PanelCanaisRemotos", "AdvSmoothLabelCanaisRemotos", "Canais Remotos", "msgCanaisRemotos",
     [](const G& g, C& c) { c.CanaisRemotos = g.ObterCanaisRemotos(); },
     [](const G& g, const C& c) { return g.VerificarCanaisRemotos(c.CanaisRemotos); },
     [](G& g, const C& c) { g.DefinirCanaisRemotos(c.CanaisRemotos); },
     [](G& g, C& c) { c.CanaisRemotos = g.DesfazerCanaisRemotos(); }},
    {PaginaCanaisVirtuais, "PanelCanaisVirtuais", "AdvSmoothLabelCanaisVirtuais", "Canais Virtuais",
     "msgCanaisVirtuais", [](const G& g, C& c) { c.CanaisVirtuais = g.ObterCanaisVirtuais(); },
     [](const G& g, const C& c) { return g.VerificarCanaisVirtuais(c.CanaisVirtuais); },
     [](G& g, const C& c) { g.DefinirCanaisVirtuais(c.CanaisVirtuais); },
     [](G& g, C& c) { c.CanaisVirtuais = g.DesfazerCanaisVirtuais(); }},
    {PaginaRegistros, "PanelRegistros", "AdvSmoothLabelRegistros", "Registros", "msgTelaRegistros",
     [](const G& g, C& c) { c.Registros = g.ObterRegistros(); },
     [](const G& g, const C& c) { return g.VerificarRegistros(c.Registros); },
     [](G& g, const C& c) { g.DefinirRegistros(c.Registros); },
     [](G& g, C& c) { c.Registros = g.DesfazerRegistros(); }},
    // The alarms were stored as they were added, changed or removed: the forward step asks no hook; the
    // commit hands them over only when the hook accepts them.
    {PaginaAlarmes, "PanelAlarmes", "AdvSmoothLabelAlarmes", "Alarmes", "msgTelaAlarmes",
     [](const G& g, C& c) { c.Alarmes = g.ObterAlarmes(); }, nullptr,
     [](G& g, const C& c) {
         if (g.VerificarAlarmes(c.Alarmes)) g.DefinirAlarmes(c.Alarmes);
     },
     [](G& g, C& c) { c.Alarmes = g.DesfazerAlarmes(); }},
    {PaginaEnvio, "PanelSalvaConfiguracao", "AdvSmoothLabel1", "Enviar Configurações para o Equipamento", nullptr,
     nullptr, nullptr, nullptr, nullptr},
};

const T_secao_pagina* SecaoDaPagina(int pagina) {
    for (const T_secao_pagina& s : SecoesPaginas)
        if (s.pagina == pagina) return &s;
    return nullptr;
}

// Information texts of the pages, set from the message table at every showing. A page that has none of
// these controls simply has nothing set.
struct T_texto_informacao {
    const char* controle;
    const char* chave;
};
const T_texto_informacao TextosInformacao[] = {
    {"StaticText2", "msgInfoConfg_1"},
    {"StaticText6", "msgInfoConfg_15"},
    {"StaticText9", "msgInfoConfg_14"},
    {"StaticText5", "msgInfoConfgDatHour"},
    {"StaticText4", "msgTelaIHM_3"},
    {"StaticText1", "msgInfoConfg_2"},
    {"StaticText3", "msgInfoConfg_11"},
    {"StaticText7", "msgInfoConfg_12"},
    {"StaticText8", "msgInfoConfg_13"},
    {"StaticTextReles", "msgAlarmesReles"},
    {"StaticTextSaidasDigitais", "msgAlarmesSaidasDigitais"},
    {"StaticTextRegistros", "msgAlarmesRegistros"},
    {"StaticTextEmails", "msgAlarmesEmails"},
    {"StaticTextTraps", "msgAlarmesTraps"},
};

QPushButton* CriarBotaoBarra(QWidget* pai, const QString& nome, const QString& texto, const QString& imagem,
                             int esquerda, int largura) {
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    botao->setFlat(true);
    // Enter in a field must not press a tool-bar button.
    botao->setAutoDefault(false);
    // Speed buttons: they take no keyboard focus, so the keys of the page machine reach the window.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setIconSize(QSize(32, 32));
    if (!imagem.isEmpty()) botao->setIcon(QIcon(ObterImagem(imagem, QSize(32, 32))));
    botao->setGeometry(esquerda, 4, largura, AlturaBarra - 8);
    return botao;
}

}  // namespace

TTelaConfiguracao::TTelaConfiguracao(const T_servicos_telas& servicos, const T_janelas_editor& janelas, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaConfiguracao"), QSize(LarguraJanela, AlturaJanela), pai),
      m_Servicos(servicos),
      m_Janelas(janelas) {
    setWindowTitle(QStringLiteral("Configuração"));
    // Kept above the other windows, like the device's other configuration screens: the main window is
    // minimised behind it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CriarPaginas();
    CriarBarraFerramentas();
    CriarAjuda();
    TrazerParaFrente(PaginaConfigGerais);
    // The page keys are looked at before the control with the focus takes them (eventFilter).
    qApp->installEventFilter(this);
}

TTelaConfiguracao::~TTelaConfiguracao() = default;

void TTelaConfiguracao::CriarPaginas() {
    for (const T_secao_pagina& secao : SecoesPaginas) {
        auto* painel = new QWidget(this);
        painel->setObjectName(QString::fromLatin1(secao.painel));
        // The last page is a little larger; the tool bar covers what it has beyond the others.
        if (secao.pagina == PaginaEnvio)
            painel->setGeometry(0, 0, LarguraJanela + 3, AlturaPagina + 3);
        else
            painel->setGeometry(0, 0, LarguraJanela, AlturaPagina);
        m_Titulos[std::size_t(secao.pagina)] =
            CriarTituloJanela(painel, QString::fromLatin1(secao.titulo), QString::fromUtf8(secao.textoTitulo));
        m_Paineis[std::size_t(secao.pagina)] = painel;
    }
    const auto criar = [this](int pagina, void (*criador)(TTelaConfiguracao&, QWidget*, T_ganchos_pagina&)) {
        criador(*this, m_Paineis[std::size_t(pagina)], m_Ganchos[std::size_t(pagina)]);
    };
    criar(PaginaConfigGerais, CriarPaginaConfigGerais);
    criar(PaginaInterfaceSerial, CriarPaginaInterfaceSerial);
    criar(PaginaInterfaceEthernet, CriarPaginaInterfaceEthernet);
    criar(PaginaCanaisAnalogicos, CriarPaginaCanaisAnalogicos);
    criar(PaginaCanaisDigitais, CriarPaginaCanaisDigitais);
    criar(PaginaCanaisRemotos, CriarPaginaCanaisRemotos);
    criar(PaginaCanaisVirtuais, CriarPaginaCanaisVirtuais);
    criar(PaginaAlarmes, CriarPaginaAlarmes);
    criar(PaginaRegistros, CriarPaginaRegistros);
    criar(PaginaEnvio, CriarPaginaEnvio);
}

void TTelaConfiguracao::CriarBarraFerramentas() {
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, AlturaJanela - AlturaBarra, LarguraJanela, AlturaBarra);
    ToolBar1->setStyleSheet(QStringLiteral("#ToolBar1 { border-top: 1px solid %1; }").arg(Cores::Borda.name()));

    int x = 4;
    SpeedButtonVoltar = CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonVoltar"), QStringLiteral("Voltar"),
                                        QStringLiteral("Voltar"), x, 170);
    SpeedButtonVoltar->setEnabled(false);
    x += 170;
    SpeedButtonSalvar =
        CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonSalvar"), QString(), QStringLiteral("Salvar"), x, 83);
    DefinirDica(SpeedButtonSalvar, QStringLiteral("Salvar configuração"));
    x += 83;
    SpeedButtonConectarDesconectar = CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonConectarDesconectar"),
                                                     QString(), QStringLiteral("Conectar"), x, 83);
    DefinirDica(SpeedButtonConectarDesconectar, QStringLiteral("Conectar"));
    x += 83;
    SpeedButtonDesfazer =
        CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonDesfazer"), QString(), QStringLiteral("Desfazer"), x, 83);
    DefinirDica(SpeedButtonDesfazer, QStringLiteral("Desfazer alterações nesta página"));
    x += 83;
    SpeedButtonFechar =
        CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonFechar"), QString(), QStringLiteral("Fechar"), x, 83);
    DefinirDica(SpeedButtonFechar, QStringLiteral("Fechar"));
    x += 83;
    SpeedButtonSeguinte = CriarBotaoBarra(ToolBar1, QStringLiteral("SpeedButtonSeguinte"), QStringLiteral("Seguinte"),
                                          QStringLiteral("Seguinte"), x, 168);
    // The picture stands right of the caption.
    SpeedButtonSeguinte->setLayoutDirection(Qt::RightToLeft);

    const auto ligar = [this](QPushButton* botao, void (TTelaConfiguracao::*tratador)()) {
        connect(botao, &QPushButton::clicked, this,
                [this, tratador] { ExecutarProtegido(this, [this, tratador] { (this->*tratador)(); }); });
    };
    ligar(SpeedButtonVoltar, &TTelaConfiguracao::SpeedButtonVoltarClick);
    ligar(SpeedButtonSalvar, &TTelaConfiguracao::SpeedButtonSalvarClick);
    ligar(SpeedButtonConectarDesconectar, &TTelaConfiguracao::SpeedButtonConectarDesconectarClick);
    ligar(SpeedButtonDesfazer, &TTelaConfiguracao::SpeedButtonDesfazerClick);
    ligar(SpeedButtonFechar, &TTelaConfiguracao::SpeedButtonFecharClick);
    ligar(SpeedButtonSeguinte, &TTelaConfiguracao::SpeedButtonSeguinteClick);
}

void TTelaConfiguracao::CriarAjuda() {
    PanelHelp = new QFrame(this);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setGeometry(0, 0, LarguraAjuda, AlturaAjuda);
    PanelHelp->setStyleSheet(
        QStringLiteral("#PanelHelp { background: rgb(255, 255, 70); border: 1px solid rgb(150, 140, 30); }"));
    StaticText10 = new CTextoEstatico(QStringLiteral("testando Help!!!!"), PanelHelp);
    StaticText10->setObjectName(QStringLiteral("StaticText10"));
    StaticText10->setGeometry(7, 3, 170, 76);
    StaticText10->setWordWrap(true);
    StaticText10->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont fonte = StaticText10->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 0.9);
    StaticText10->setFont(fonte);
    StaticText10->installEventFilter(this);
    PanelHelp->hide();
    TimerHelp = new QTimer(this);
    TimerHelp->setObjectName(QStringLiteral("TimerHelp"));
    TimerHelp->setInterval(IntervaloAjuda);
    connect(TimerHelp, &QTimer::timeout, this, [this] { TimerHelpTimer(); });
}

CGerenciadorConfiguracao& TTelaConfiguracao::Gerenciador() const { return *m_Servicos.Configuracao; }

// Top-level windows of their own, not children: a window's translation looks its components up among its
// children, which must not include another window's.
TTelaCalibracaoCustomizada* TTelaConfiguracao::ObterTelaCalibracao() {
    if (m_Janelas.Calibracao) return m_Janelas.Calibracao();
    if (!m_CalibracaoPropria) m_CalibracaoPropria = std::make_unique<TTelaCalibracaoCustomizada>(m_Servicos);
    return m_CalibracaoPropria.get();
}

TTelaDestinatarios* TTelaConfiguracao::ObterTelaDestinatarios() {
    if (m_Janelas.Destinatarios) return m_Janelas.Destinatarios();
    if (!m_DestinatariosProprios) m_DestinatariosProprios = std::make_unique<TTelaDestinatarios>(m_Servicos);
    return m_DestinatariosProprios.get();
}

QWidget* TTelaConfiguracao::ObterPainel(int pagina) const {
    return pagina >= 0 && pagina < NumPaginasEditor ? m_Paineis[std::size_t(pagina)] : nullptr;
}

CRotuloSuave* TTelaConfiguracao::ObterTitulo(int pagina) const {
    return pagina >= 0 && pagina < NumPaginasEditor ? m_Titulos[std::size_t(pagina)] : nullptr;
}

void TTelaConfiguracao::ChamarGancho(int pagina, std::function<void()> T_ganchos_pagina::*gancho) {
    if (pagina < 0 || pagina >= NumPaginasEditor) return;
    const auto& funcao = m_Ganchos[std::size_t(pagina)].*gancho;
    if (funcao) funcao();
}

// Only the page in front is shown: the others are hidden, so neither the mouse nor the Tab key reaches
// the controls of a page that is not on screen.
void TTelaConfiguracao::TrazerParaFrente(int pagina) {
    QWidget* frente = ObterPainel(pagina);
    if (!frente) return;
    const bool focoNaPagina = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget());
    frente->show();
    frente->raise();
    for (QWidget* painel : m_Paineis)
        if (painel && painel != frente) painel->hide();
    if (PanelHelp && PanelHelp->isVisible()) PanelHelp->raise();
    // The field that had the focus may have gone with its page: the window itself takes the keys then.
    QWidget* foco = QApplication::focusWidget();
    if (focoNaPagina && (!foco || !foco->isVisible() || !isAncestorOf(foco))) setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------
// Showing

void TTelaConfiguracao::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaConfiguracao::FormShow() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    m_Servicos.Idioma->AplicarIdioma(this);
    m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    TraduzirTextos();
    ObterConfiguracao();
    MostrarConfigGerais();
}

void TTelaConfiguracao::TraduzirTextos() {
    for (const T_texto_informacao& texto : TextosInformacao)
        if (auto* controle = findChild<CTextoEstatico*>(QString::fromLatin1(texto.controle)))
            controle->DefinirCaption(Mensagem(QString::fromLatin1(texto.chave)));
    if (PaginaAtual == PaginaCanaisAnalogicos)
        ObterTitulo(PaginaCanaisAnalogicos)->DefinirCaption(Mensagem(QStringLiteral("msgCanaisAnalogicos")));
    if (auto* grade = findChild<QTableWidget*>(QStringLiteral("StringGridVirtuais"));
        grade && grade->columnCount() > 2) {
        QTableWidgetItem* cabecalho = grade->horizontalHeaderItem(2);
        if (!cabecalho) {
            cabecalho = new QTableWidgetItem;
            grade->setHorizontalHeaderItem(2, cabecalho);
        }
        cabecalho->setText(Mensagem(QStringLiteral("msgInfoDescricao")));
    }
}

void TTelaConfiguracao::ObterConfiguracao() {
    ConfiguracaoEnviada = false;
    SalvoEmNovoArquivo = false;
    AtualizarBotaoConexao();
    // The pages reset what they keep between showings (the clock starts, the channel in the editor is
    // none); whatever their handlers change in the working copy meanwhile is replaced just below.
    PaginaAtual = PaginaConfigGerais;
    for (int pagina = 0; pagina < NumPaginasEditor; ++pagina) ChamarGancho(pagina, &T_ganchos_pagina::Reiniciar);
    for (const T_secao_pagina& secao : SecoesPaginas)
        if (secao.Carregar) secao.Carregar(Gerenciador(), m_Configuracao);
    SpeedButtonSeguinte->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------
// Page machine

void TTelaConfiguracao::MostrarPagina(int pagina) {
    const T_secao_pagina* secao = SecaoDaPagina(pagina);
    if (!secao || pagina == PaginaEnvio) return;
    PaginaAtual = pagina;
    TrazerParaFrente(pagina);
    // A page is always shown from the manager, never from older contents of the working copy.
    if (secao->Carregar) secao->Carregar(Gerenciador(), m_Configuracao);
    ChamarGancho(pagina, &T_ganchos_pagina::Preencher);
}

void TTelaConfiguracao::EntrarPaginaEnvio() {
    PaginaAtual = PaginaEnvio;
    SpeedButtonSeguinte->setEnabled(false);
    SpeedButtonDesfazer->setEnabled(false);
    SpeedButtonSalvar->setEnabled(false);
    ChamarGancho(PaginaEnvio, &T_ganchos_pagina::Preencher);
    TrazerParaFrente(PaginaEnvio);
}

void TTelaConfiguracao::SpeedButtonSeguinteClick() {
    AvancarPagina();
    ChamarGancho(PaginaAtual, &T_ganchos_pagina::AposSeguinte);
}

void TTelaConfiguracao::AvancarPagina() {
    const int pagina = PaginaAtual;
    if (pagina == PaginaEnvio) return;
    if (!SecaoDaPagina(pagina) || !VerificarPagina()) return;

    // The alarms page lists the e-mail recipients from the manager: the Ethernet section goes there now.
    if (pagina == PaginaInterfaceEthernet) Gerenciador().DefinirInterfaceEthernet(m_Configuracao.InterfaceEthernet);
    if (pagina == PaginaConfigGerais) SpeedButtonVoltar->setEnabled(true);
    const int seguinte = PaginaSeguinte(pagina);
    if (seguinte == PaginaCanaisAnalogicos)
        ObterTitulo(PaginaCanaisAnalogicos)->DefinirCaption(Mensagem(QStringLiteral("msgCanaisAnalogicos")));
    if (seguinte == PaginaEnvio)
        EntrarPaginaEnvio();
    else
        MostrarPagina(seguinte);
}

bool TTelaConfiguracao::VerificarPagina() {
    const int pagina = PaginaAtual;
    const T_secao_pagina* secao = SecaoDaPagina(pagina);
    if (!secao || pagina == PaginaEnvio) return true;
    // The remote channels are polled only by a master: in any other mode their page is passed by.
    if (pagina == PaginaCanaisRemotos && m_Configuracao.InterfaceSerial.Modo != ModoSerialMestre) return true;
    // A text the device cannot hold would come back from it with "?" in its place.
    if (!VerificarTextosDispositivo(ObterPainel(pagina))) return false;
    const auto& avancar = m_Ganchos[std::size_t(pagina)].Avancar;
    if (avancar && !avancar()) return false;
    // A hook that refuses keeps the page without a message of its own.
    return !secao->VerificarGancho || secao->VerificarGancho(Gerenciador(), m_Configuracao);
}

void TTelaConfiguracao::SpeedButtonVoltarClick() {
    AplicarPagina();
    SalvoEmNovoArquivo = false;
    const int pagina = PaginaAtual;
    const int anterior = PaginaAnterior(pagina);
    if (anterior == pagina) return;
    ChamarGancho(pagina, &T_ganchos_pagina::AoVoltarDe);
    PaginaAtual = anterior;
    TrazerParaFrente(anterior);
    if (pagina == PaginaEnvio) {
        SpeedButtonSeguinte->setEnabled(true);
        SpeedButtonDesfazer->setEnabled(true);
        SpeedButtonSalvar->setEnabled(true);
    }
    if (anterior == PaginaCanaisAnalogicos)
        ObterTitulo(PaginaCanaisAnalogicos)->DefinirCaption(Mensagem(QStringLiteral("msgCanaisAnalogicos")));
    if (anterior == PaginaConfigGerais) SpeedButtonVoltar->setEnabled(false);
    ChamarGancho(anterior, &T_ganchos_pagina::AoVoltarPara);
}

void TTelaConfiguracao::AplicarPagina() {
    const T_secao_pagina* secao = SecaoDaPagina(PaginaAtual);
    if (!secao || PaginaAtual == PaginaEnvio) return;
    ChamarGancho(PaginaAtual, &T_ganchos_pagina::Aplicar);
    if (secao->Definir) secao->Definir(Gerenciador(), m_Configuracao);
    if (PaginaAtual == PaginaRegistros) SpeedButtonSeguinte->setEnabled(true);
}

QString TTelaConfiguracao::PaginaParaTexto() const {
    const T_secao_pagina* secao = SecaoDaPagina(PaginaAtual);
    if (!secao || !secao->chaveTitulo) return QString();
    return Mensagem(QString::fromLatin1(secao->chaveTitulo));
}

void TTelaConfiguracao::SpeedButtonDesfazerClick() {
    const T_secao_pagina* secao = SecaoDaPagina(PaginaAtual);
    if (!secao || !secao->Desfazer) return;
    const QString pergunta = Mensagem(QStringLiteral("msgInfoDesfOriginal")) + PaginaParaTexto() + u'?';
    if (CCaixaDialogo::PerguntarSimNao(this, pergunta) != RespostaCaixa::Sim) return;
    // The whole section comes back, in the manager as well: whatever the page had handed over is undone.
    const T_configuracao antes = m_Configuracao;
    CGerenciadorConfiguracao& gerenciador = Gerenciador();
    secao->Desfazer(gerenciador, m_Configuracao);
    // A removal had moved the references and logging flags of the other sections with the channels, and
    // the section that came back was written for the snapshot's slots: both must name again the channels
    // they named. The working copy's tables are the ones both copies' references were written for.
    const T_configuracao instantaneo = gerenciador.ObterInstantaneo();
    const bool registrosDesfeitos = PaginaAtual == PaginaRegistros;
    T_configuracao doGerenciador;
    doGerenciador.CanaisVirtuais = gerenciador.ObterCanaisVirtuais();
    doGerenciador.Registros = gerenciador.ObterRegistros();
    doGerenciador.Alarmes = gerenciador.ObterAlarmes();
    T_configuracao antesGerenciador = antes;
    antesGerenciador.Registros = doGerenciador.Registros;
    const T_configuracao depois = m_Configuracao;
    ReconciliarAposDesfazer(doGerenciador, antesGerenciador, depois, instantaneo, registrosDesfeitos);
    ReconciliarAposDesfazer(m_Configuracao, antes, depois, instantaneo, registrosDesfeitos);
    gerenciador.DefinirCanaisVirtuais(doGerenciador.CanaisVirtuais);
    gerenciador.DefinirRegistros(doGerenciador.Registros);
    gerenciador.DefinirAlarmes(doGerenciador.Alarmes);
    MostrarPagina(PaginaAtual);
}

namespace {

// A control that takes typed characters as text: it keeps "%" and "'" for itself.
bool VerificarCampoTexto(const QWidget* controle) {
    if (!controle) return false;
    if (qobject_cast<const QLineEdit*>(controle) || qobject_cast<const QAbstractSpinBox*>(controle) ||
        qobject_cast<const QTextEdit*>(controle) || qobject_cast<const QPlainTextEdit*>(controle))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(controle);
    return combo && combo->isEditable();
}

}  // namespace

bool TTelaConfiguracao::TratarTeclaPagina(QKeyEvent* evento) {
    // Outside text fields the two characters turn pages, whatever control has the focus: a list or a
    // drop-down would otherwise take them for a search.
    if (VerificarCampoTexto(QApplication::focusWidget())) return false;
    const QString texto = evento->text();
    if (texto == QStringLiteral("%")) {
        ExecutarProtegido(this, [this] { SpeedButtonVoltarClick(); });
        return true;
    }
    if (texto == QStringLiteral("'")) {
        ExecutarProtegido(this, [this] { SpeedButtonSeguinteClick(); });
        return true;
    }
    return false;
}

void TTelaConfiguracao::keyPressEvent(QKeyEvent* evento) {
    if (TratarTeclaPagina(evento)) return;
    CDialogoSuave::keyPressEvent(evento);
}

// ---------------------------------------------------------------------------------------------------
// Link

void TTelaConfiguracao::SpeedButtonConectarDesconectarClick() {
    if (TTelaConectar* conectar = m_Servicos.ObterConectar()) {
        conectar->DefinirModoColeta(false);
        // The connection dialog must come up over this window, which stays on top.
        const bool sobre = conectar->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        conectar->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        CExibicaoModal::Executar(conectar);
        conectar->setWindowFlag(Qt::WindowStaysOnTopHint, sobre);
    }
    AtualizarBotaoConexao();
}

void TTelaConfiguracao::AtualizarBotaoConexao() {
    const bool conectado = m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao();
    SpeedButtonConectarDesconectar->setIcon(
        QIcon(ObterImagem(conectado ? QStringLiteral("Desconectar") : QStringLiteral("Conectar"), QSize(32, 32))));
    DefinirDica(SpeedButtonConectarDesconectar, Mensagem(conectado ? QStringLiteral("msgInfoConfg_Desconectar")
                                                                   : QStringLiteral("msgInfoConfg_Conectar")));
}

// ---------------------------------------------------------------------------------------------------
// Closing

void TTelaConfiguracao::SpeedButtonFecharClick() {
    ConfiguracaoEnviada = false;
    close();
}

void TTelaConfiguracao::reject() { close(); }

void TTelaConfiguracao::closeEvent(QCloseEvent* evento) {
    if (!ConfirmarFechamento(this, evento, [this] { return FormCloseQuery(); })) return;
    setResult(QDialog::Rejected);
    FormClose();
}

void TTelaConfiguracao::FormClose() {
    CJanelaPrincipal::Restaurar();
    for (int pagina = 0; pagina < NumPaginasEditor; ++pagina) ChamarGancho(pagina, &T_ganchos_pagina::Encerrar);
    TimerHelpTimer();
}

// ---------------------------------------------------------------------------------------------------
// Help balloon

void TTelaConfiguracao::MostrarAjuda(QWidget* recipiente1, QWidget* recipiente2, QWidget* controle,
                                     const QString& texto) {
    if (PanelHelp->isVisible()) return;
    QPoint posicao;
    if (recipiente1) posicao += recipiente1->pos();
    if (recipiente2) posicao += recipiente2->pos();
    if (controle) posicao += controle->pos();
    ExibirAjudaEm(posicao, texto, QString());
}

QWidget* TTelaConfiguracao::LocalizarSinal(const QString& nome) const {
    // The page on screen first: a sign is named within its page.
    if (QWidget* painel = ObterPainel(PaginaAtual))
        if (auto* sinal = painel->findChild<QWidget*>(nome)) return sinal;
    return findChild<QWidget*>(nome);
}

bool TTelaConfiguracao::RecusarCampo(const T_resultado_pagina& resultado) {
    QWidget* sinal = LocalizarSinal(resultado.sinal);
    if (sinal) sinal->show();
    if (PanelHelp->isVisible()) return false;
    // Beside the sign: its place in the window, whatever groups it sits in.
    const QPoint posicao = sinal ? sinal->mapTo(this, QPoint()) : QPoint();
    ExibirAjudaEm(posicao, Mensagem(resultado.chave) + resultado.extra, resultado.chave);
    return false;
}

bool TTelaConfiguracao::VerificarTextosDispositivo(QWidget* recipiente) {
    if (!recipiente) return true;
    for (QLineEdit* campo : recipiente->findChildren<QLineEdit*>()) {
        if (!campo->isVisible() || !campo->isEnabled() || campo->isReadOnly()) continue;
        if (VerificarTextoWindows1252(campo->text())) continue;
        if (!PanelHelp->isVisible()) {
            const QString chave = QStringLiteral("msgHelpCaracteres");
            ExibirAjudaEm(campo->mapTo(this, QPoint()), Mensagem(chave), chave);
        }
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TTelaConfiguracao::OcultarSinal(const QString& nome) {
    if (QWidget* sinal = LocalizarSinal(nome)) sinal->hide();
}

void TTelaConfiguracao::ExibirAjudaEm(QPoint posicao, const QString& texto, const QString& chave) {
    try {
        PanelHelp->move(PosicionarAjuda(posicao, PanelHelp->size(), ObterAreaVisivel(this)));
        StaticText10->DefinirCaption(texto);
        m_ChaveAjuda = chave;
        PanelHelp->show();
        PanelHelp->raise();
        TimerHelp->start();
    } catch (...) {
        PanelHelp->hide();
        TimerHelp->stop();
    }
}

CImagemClicavel* TTelaConfiguracao::CriarSinalAviso(QWidget* pai, const QString& nome, int x, int y) {
    auto* sinal = new CImagemClicavel(pai);
    sinal->setObjectName(nome);
    sinal->setPixmap(ObterImagem(QStringLiteral("Aviso")));
    sinal->setGeometry(x, y, 18, 18);
    sinal->hide();
    connect(sinal, &CImagemClicavel::Clicado, this, [this] { ReexibirAjuda(); });
    return sinal;
}

void TTelaConfiguracao::ReexibirAjuda() {
    // A balloon still shown keeps counting from its first showing.
    if (PanelHelp->isVisible()) return;
    PanelHelp->show();
    PanelHelp->raise();
    TimerHelp->start();
}

void TTelaConfiguracao::TimerHelpTimer() {
    PanelHelp->hide();
    TimerHelp->stop();
}

void TTelaConfiguracao::StaticText10Click() { TimerHelpTimer(); }

bool TTelaConfiguracao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == StaticText10 && evento->type() == QEvent::MouseButtonRelease) {
        StaticText10Click();
        return true;
    }
    // Keys reach the control with the focus first; the page keys are taken before it sees them.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && objeto != this &&
        isAncestorOf(static_cast<QWidget*>(objeto)) && TratarTeclaPagina(static_cast<QKeyEvent*>(evento)))
        return true;
    return CDialogoSuave::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------------
// Channel tags

int32_t TTelaConfiguracao::CodigoDoCanal(const QString& tag, int tipo, int indiceVirtual) const {
    return ::CodigoDoCanal(m_Configuracao, tag, tipo, indiceVirtual);
}

bool TTelaConfiguracao::ValidarTagUnico(const QString& tag, const QString& secao, int indice) {
    if (!VerificarTagEmUso(m_Configuracao, tag, secao, indice)) return false;
    CCaixaDialogo::Mensagem(this, Mensagem(QStringLiteral("msgInfoNomeEmUso")));
    return true;
}

bool TTelaConfiguracao::VerificarCanalExiste(const QString& tag) const {
    return ::VerificarCanalExiste(m_Configuracao, tag);
}
