/*
 * Runs the device diagnostics dialog: it reads the device through the configuration and
 * communication services and shows its identity, status, alarm table and a live trend of chosen
 * channels. Showing the dialog runs FormShow, which resets the display and starts TimerFechaTela;
 * that handler checks for a link, does the opening reads and then starts the status poll. Changing
 * page decides which of the general, alarm and trend timers runs. Each timer handler puts itself
 * off while another device operation is in progress and wraps its read in CLeituraEmCurso, so a
 * close asked for meanwhile goes through PedirFechamento and is carried out afterwards by
 * VerificarFechamento. A failed read goes to FalhaLeitura, and every close ends in FormClose,
 * which stops all timers, empties the maps, lists and series, and drops the link.
 */
#include "diagnostics/Formdiagnosticos.h"

#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "diagnostics/Constantesdiagnosticos.h"
#include "diagnostics/Imagensdiagnostico.h"
#include "diagnostics/Regrasdiagnostico.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Secaotransferencia.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QComboBox>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

#include <utility>

namespace {

// Every on/off indicator of the screen goes through here, so it only ever shows one of the two
// pictures.
void DefinirEstado(QLabel* imagem, bool ligado) {
    imagem->setPixmap(ObterImagemDiagnostico(ligado ? QStringLiteral("Check") : QStringLiteral("Uncheck")));
}

// A pen's colour swatch; it keeps its colour while the button is disabled (the trend running), so the
// user still sees which line is which.
QIcon IconeCor(const QColor& cor) {
    QPixmap amostra(18, 18);
    amostra.fill(cor);
    QIcon icone(amostra);
    // Registering the same pixmap for the Disabled mode keeps Qt from deriving a greyed image of
    // its own.
    icone.addPixmap(amostra, QIcon::Disabled);
    return icone;
}

// The palette's Base colour, used to take back the red background put on a failing pen's list or
// an active alarm's box.
QColor CorJanela() { return QPalette().color(QPalette::Base); }

// While the screen reads the device (one request after the other, each of which may wait for its
// time-out) the windows repaint and the clocks tick, between requests and inside the waits, but no input
// reaches them: a page change or a close in the middle of a read would pull the link from under it. The
// close picture clicked meanwhile stops the reads instead (PedirFechamento). `lendo` is true while it lives.
class CLeituraEmCurso {
public:
    // Remembers the flag's previous value and raises it; the destructor puts back that value
    // rather than false, so an enclosing guard's true survives an inner one.
    explicit CLeituraEmCurso(bool& lendo) : m_lendo(lendo), m_anterior(std::exchange(lendo, true)) {}
    ~CLeituraEmCurso() { m_lendo = m_anterior; }
    // A copy would restore the flag a second time, so copying is not allowed.
    CLeituraEmCurso(const CLeituraEmCurso&) = delete;
    CLeituraEmCurso& operator=(const CLeituraEmCurso&) = delete;

private:
    // Declared first, so the device operation starts before the flag is raised and ends only after
    // the destructor body has put the flag back.
    COperacaoDispositivo m_operacao;
    bool& m_lendo;
    bool m_anterior;
};

}  // namespace

// The widgets are built once here; each later showing only resets their contents in FormShow.
TTelaDiagnosticos::TTelaDiagnosticos(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaDiagnosticos"), QSize(Largura, Altura), pai), m_Servicos(servicos) {
    setWindowTitle(QString::fromUtf8("Diagnósticos"));
    CriarComponentes();
    // Every way out (the close picture, Escape, a failed read, the window system) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

TTelaDiagnosticos::~TTelaDiagnosticos() = default;

// Looks the key up in the messages taken from the language service in FormShow; the key is read as
// Latin-1.
QString TTelaDiagnosticos::Msg(const char* chave) { return m_Mensagens[QString::fromLatin1(chave)]; }

// ---------------------------------------------------------------------------------------------------
// Showing, the opening read and closing

void TTelaDiagnosticos::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show asked for by the program runs FormShow, so a restore does not repeat the opening reads.
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaDiagnosticos::FormShow() {
    // Cleared so the close checks made during this showing's reads do not see the previous
    // closing.
    m_Fechada = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // The close picture was left pressed when the screen last closed under the mouse.
    Image2->setPixmap(ObterImagem(QStringLiteral("FecharDefault")));
    // Called once directly so the clock label is not blank during the first interval.
    Timer1->start();
    Timer1Timer();
    // Without a language service the texts and messages stay as they were.
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    AdvSmoothTabPager1->setCurrentIndex(PaginaGeral);
    PrepararPenas();
    LimparTela();
    // The opening reads run from this timer, so they start only after showEvent returns and the
    // screen is on view.
    TimerFechaTela->start();
}

// Runs once per showing: it makes sure of a link, does the opening reads, and then either starts
// the status poll or reports the failure and closes.
void TTelaDiagnosticos::TimerFechaTelaTimer() {
    // While another device operation is in progress, the timer is restarted and the opening is
    // tried again one interval later.
    if (AdiarSeOcupado(TimerFechaTela)) return;
    TimerFechaTela->stop();
    // No link even after the connect screen: the screen closes without a message.
    if (!VerificarConexao()) {
        EsvaziarListasPenas();
        TimerGeral->stop();
        LimparTela();
        Fechar();
        return;
    }

    bool algumaLida = false;
    bool statusLido = false;
    LerAbertura(algumaLida, statusLido);
    // A close asked for during the reads is carried out here; after that, nothing more is touched.
    if (VerificarFechamento()) return;

    if (!statusLido) {
        FalhaLeitura();
        return;
    }
    // The status read alone does not count here. If the identity, channel and alarm reads all fail
    // while the status read succeeds, the code falls through to the error message, the disconnect
    // and the close below.
    if (algumaLida) {
        TimerGeral->setInterval(IntervaloGeralMs);
        TimerGeral->start();
        return;
    }
    CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErroleitura"));
    EsvaziarListasPenas();
    CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
    if (comunicacao->VerificarConexao()) comunicacao->Desconectar();
    TimerGeral->stop();
    LimparTela();
    Fechar();
}

// Three reads, each on its own: the screen has something to show as long as one of them succeeded. The
// first status read comes right after the identity, so the clocks, memories and SD card are filled in
// within a second or two rather than after the channel and alarm tables; the status poll then goes on at
// its usual interval. Every value is shown as soon as its read is over.
void TTelaDiagnosticos::LerAbertura(bool& algumaLida, bool& statusLido) {
    // The opening reads are covered by one guard, so the close picture clicked at any point among
    // them stops the remaining reads.
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    CLeituraEmCurso leitura(m_Lendo);
    // One operation on the link: a device that let a request go unanswered is not waited for again.
    COperacaoLigacao operacao;
    CCursorEspera cursor;
    const bool identidade = config->LoadDiagInfoGeral();
    // The reads let events run, so the screen may have closed, or a close may have been asked for,
    // during the request; no widget is touched after that.
    if (m_Fechada || m_FecharPedido) return;
    if (identidade) {
        m_InfoGeral = config->ObterDiagInfoGeral();
        MostrarInfoGeral();
        algumaLida = true;
    } else {
        // A failed identity read leaves the identity fields showing dashes.
        LimparInfoGeral();
        cursor.Restaurar();
    }
    // Lets the windows repaint between requests while input is dropped.
    ProcessarMensagensDescartandoEntrada();
    statusLido = LerStatus();
    // A device whose status cannot be read fails the poll that follows anyway: the screen says so now.
    if (m_Fechada || m_FecharPedido || !statusLido) return;
    ProcessarMensagensDescartandoEntrada();
    // PreencherListasPenas appends items, so it relies on FormClose or a failed opening having
    // emptied the lists first; a second fill would repeat every tag.
    if (config->LoadDiagCanais()) {
        m_InfoCanal = config->ObterDiagInfoCanal();
        PreencherListasPenas();
        algumaLida = true;
    } else {
        cursor.Restaurar();
    }
    if (m_Fechada || m_FecharPedido) return;
    ProcessarMensagensDescartandoEntrada();
    // A failed alarm table leaves algumaLida as the earlier reads set it and leaves the alarm
    // boxes unchanged.
    if (config->LoadDiagAlarmes()) {
        m_InfoAlarme = config->ObterDiagInfoAlarme();
        MostrarAlarmes();
        algumaLida = true;
    }
}

// Takes the pending close request and clears it. If the screen is still open, the request is
// carried out as a click on the close picture. Callers stop when this returns true. For example, a
// click during the status poll interrupts the read, so LerStatus fails. This call then closes the
// screen, and FalhaLeitura is never reached, so no error message appears.
bool TTelaDiagnosticos::VerificarFechamento() {
    if (std::exchange(m_FecharPedido, false) && !m_Fechada) Image2Click();
    return m_Fechada;
}

// The waits of a talk with the device let the timers run. A device timer that ran then would send its
// requests in the middle of the other's, take its replies, and on a failure close the link under it; it
// is not dropped either, or the status would stop being polled.
bool TTelaDiagnosticos::AdiarSeOcupado(QTimer* timer) {
    // Restarting the timer puts its next run one full interval later, so the work is put off
    // rather than dropped.
    if (!COperacaoDispositivo::VerificarEmCurso()) return false;
    timer->start();
    return true;
}

// Outside a read this does nothing. Inside one, it marks the request and interrupts the link
// operation so the current wait ends early.
void TTelaDiagnosticos::PedirFechamento() {
    if (!m_Lendo) return;
    m_FecharPedido = true;
    COperacaoLigacao::Interromper();
}

// A missing service counts as no link. Otherwise, with no link, the connect screen, when there is
// one, is shown modally outside collect mode, and the result is whether a link exists once it
// closes.
bool TTelaDiagnosticos::VerificarConexao() {
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return false;
    CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
    if (comunicacao->VerificarConexao()) return true;
    if (TTelaConectar* conectar = m_Servicos.ObterConectar()) {
        conectar->DefinirModoColeta(false);
        CExibicaoModal::Executar(conectar);
    }
    return comunicacao->VerificarConexao();
}

// Either way FormClose runs: through the finished signal connected in the constructor when the
// dialog is visible, or directly when it is not.
void TTelaDiagnosticos::Fechar() {
    if (isVisible())
        done(QDialog::Rejected);
    else
        FormClose();
}

void TTelaDiagnosticos::FormClose() {
    // Timers are stopped first, so no tick arrives while the maps, lists and series below are
    // being emptied.
    for (QTimer* timer : {TimerFechaTela, TimerGeral, Timer1, TimerTrend, TimerAlarm}) timer->stop();
    MapaValores.clear();
    MapaCanais.clear();
    MapaCanaisMonitorados.clear();
    AdvSmoothSliderGraph->DefinirLigado(false);
    EsvaziarListasPenas();
    for (QToolButton* botao : BotoesCor) botao->setEnabled(true);
    for (QLineSeries* serie : Series) serie->setName(QString());
    // Pen titles and series names are cleared, so the next trend run starts without the old tags.
    for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Titulo.clear();
    EsvaziarSeries();
    CJanelaPrincipal::Restaurar();
    if (m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao()) m_Servicos.Comunicacao->Desconectar();
    // Marks the screen closed; the reads and VerificarFechamento stop on this flag.
    m_Fechada = true;
}

void TTelaDiagnosticos::FalhaLeitura() {
    // A failure reported after the screen has closed shows nothing, so a late failing tick does
    // not bring up a second message.
    if (m_Fechada) return;
    CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErroleitura"));
    EsvaziarListasPenas();
    if (m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao()) m_Servicos.Comunicacao->Desconectar();
    TimerGeral->stop();
    LimparTela();
    Fechar();
}

// A failed disconnect is reported and any exception from it is swallowed; the screen closes in
// every case.
void TTelaDiagnosticos::Image2Click() {
    try {
        CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
        if (comunicacao && comunicacao->VerificarConexao() && !comunicacao->Desconectar())
            CCaixaDialogo::Mensagem(this, Msg("msgTelaConectar_Err_Desconect"));
    } catch (...) {}
    Fechar();
}

// ---------------------------------------------------------------------------------------------------
// Polling

bool TTelaDiagnosticos::LerStatus() {
    try {
        CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
        if (!config->LoadDiagValrGeral()) return false;
        m_ValrGeral = config->ObterDiagValrGeral();
        MostrarValores();
        return true;
    } catch (...) {
        return false;
    }
}

// Stops itself during the read, so it cannot tick again meanwhile. Only a successful read restarts
// it, at IntervaloGeralMs.
void TTelaDiagnosticos::TimerGeralTimer() {
    if (AdiarSeOcupado(TimerGeral)) return;
    TimerGeral->stop();
    // Without the services the timer stays stopped, with no message.
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    bool lido = false;
    {
        // The guard's scope ends before VerificarFechamento, so the flag is down and the device
        // operation is over by the time a close is carried out.
        CLeituraEmCurso leitura(m_Lendo);
        lido = LerStatus();
        if (lido) ProcessarMensagensDescartandoEntrada();
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }
    TimerGeral->setInterval(IntervaloGeralMs);
    TimerGeral->start();
}

// Polls which alarms are active while the alarm page is on view.
void TTelaDiagnosticos::TimerAlarmTimer() {
    if (AdiarSeOcupado(TimerAlarm)) return;
    TimerAlarm->stop();
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    bool lido = false;
    try {
        CLeituraEmCurso leitura(m_Lendo);
        lido = config->LoadDiagStatusAlarmes();
        if (lido) {
            m_StatusAlarmes = config->ObterDiagStatusAlarmes();
            MostrarStatusAlarmes();
            ProcessarMensagensDescartandoEntrada();
        }
    } catch (...) {
        // An exception is not treated as a failure: the screen stays open and the poll goes on.
        // Only a false return from the read ends in FalhaLeitura.
        lido = true;
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }
    // Restarted at its current interval, which is not set here.
    TimerAlarm->start();
}

void TTelaDiagnosticos::Timer1Timer() {
    // Day/month/year with a 24-hour time, taken from CRelogio rather than the system clock
    // directly.
    Label16->setText(CRelogio::Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// At most one poll timer runs per page. The general and alarm timers start only with a link.
// Turning to the trend page empties the series and restarts the trend timer only if its slider is
// on.
void TTelaDiagnosticos::AdvSmoothTabPager1Changing(int /*anterior*/, int atual) {
    const bool ligado = m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao();
    switch (atual) {
    case PaginaGeral:
        TimerTrend->stop();
        TimerAlarm->stop();
        if (ligado) TimerGeral->start();
        break;
    case PaginaGrafico:
        TimerGeral->stop();
        TimerAlarm->stop();
        if (!ligado) {
            TimerTrend->stop();
            break;
        }
        EsvaziarSeries();
        if (AdvSmoothSliderGraph->ObterLigado()) TimerTrend->start();
        break;
    case PaginaAlarmes:
        TimerGeral->stop();
        TimerTrend->stop();
        if (ligado) TimerAlarm->start();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Logging commands and the clock

void TTelaDiagnosticos::SpeedButton2Click() {
    TimerGeral->stop();
    {
        COperacaoDispositivo operacao;
        CEspera::Dormir(EsperaComandoMs);
        if (m_Servicos.Configuracao) m_Servicos.Configuracao->EscreverComando(ComandoIniciarRegistro);
    }
    TimerGeral->start();
}

// The same sequence as the start button, sending ComandoFinalizarRegistro instead.
void TTelaDiagnosticos::SpeedButton1Click() {
    TimerGeral->stop();
    {
        COperacaoDispositivo operacao;
        CEspera::Dormir(EsperaComandoMs);
        if (m_Servicos.Configuracao) m_Servicos.Configuracao->EscreverComando(ComandoFinalizarRegistro);
    }
    TimerGeral->start();
}

// A missing service, a false return and an exception all give the same clock error message.
void TTelaDiagnosticos::SpeedButton3Click() {
    bool ok = false;
    try {
        COperacaoDispositivo operacao;
        ok = m_Servicos.Configuracao && m_Servicos.Configuracao->SincronizarRelogio();
    } catch (...) {
        ok = false;
    }
    if (!ok) CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErrClock"));
}

// ---------------------------------------------------------------------------------------------------
// Displays

void TTelaDiagnosticos::MostrarSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t paridade,
                                      int32_t bitsParada) {
    Image6->show();
    DefinirEstado(Image6, modo != 0);
    if (const auto texto = RegrasDiagnostico::TextoModoSerial(modo, m_Mensagens)) Label21->setText(*texto);
    Label22->setText(RegrasDiagnostico::TextoBaudRate(baudRate));
    Label23->setText(RegrasDiagnostico::TextoParidade(paridade, m_Mensagens));
    LabelStopBits->setText(RegrasDiagnostico::TextoBitsParada(bitsParada));
    Label46->setText(QString::number(endereco));
}

void TTelaDiagnosticos::MostrarInfoGeral() {
    const T_TDIAGINFOGERAL& d = m_InfoGeral;
    LabelTag->setText(d.TagEquipamento);
    LabelSN->setText(RegrasDiagnostico::TextoNumeroSerie(d.NumeroSerie));
    LabelFirmware->setText(RegrasDiagnostico::TextoFirmware(d.VersaoFirmware));
    Label24->setText(d.Modelo);
    MostrarSerial(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
    Image8->show();
    DefinirEstado(Image8, d.EthernetHabilitada != 0);
    Label31->setText(d.IPEquipamento);
    StaticText12->DefinirCaption(d.EnderecoMAC);
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    // Each logging button is shown or hidden by its own bit: bit 14 for start and bit 13 for stop.
    SpeedButton2->setVisible(config->LerControleRegistrosBit14());
    SpeedButton1->setVisible(config->LerControleRegistrosBit13());
}

// Resets only the identity fields and their two pictures; the rest of the screen keeps its values.
void TTelaDiagnosticos::LimparInfoGeral() {
    LabelTag->setText(QStringLiteral("----------------"));
    LabelSN->setText(QStringLiteral("---------"));
    LabelFirmware->setText(QStringLiteral("--"));
    LabelStopBits->setText(Tracos);
    LabelMAC->setText(QStringLiteral("--:--:--:--:--:--"));
    DefinirEstado(Image6, false);
    DefinirEstado(Image8, false);
}

// Shows one status read. The flash picture is always on here, and the SD card sizes appear only
// while a card is present, with "----" otherwise.
void TTelaDiagnosticos::MostrarValores() {
    const T_TDIAGVALRGERAL& d = m_ValrGeral;
    MostrarSerial(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
    Label6->setText(RegrasDiagnostico::TextoRelogio(d.Relogio));
    Label31->setText(d.IPEquipamento);
    Image9->show();
    DefinirEstado(Image9, d.StatusIHM != 0);
    Label36->setText(d.StatusIHM != 0 ? Msg("msgOnline") : Msg("msgOffline"));
    Image10->show();
    DefinirEstado(Image10, d.StatusPenDrive != 0);
    Label44->setText(d.StatusPenDrive != 0 ? Msg("msgOnline") : Msg("msgOffline"));
    Image29->show();
    DefinirEstado(Image29, true);
    // Sizes are unsigned: a flash of 2 GiB or more is no negative number.
    Label11->setText(QString::number(d.CapacidadeFlash));
    Label10->setText(QString::number(d.LivreFlash));
    Image5->show();
    DefinirEstado(Image5, d.CartaoSDPresente != 0);
    if (d.CartaoSDPresente != 0) {
        Label15->setText(QString::number(d.CapacidadeCartaoSD));
        Label14->setText(QString::number(d.LivreCartaoSD));
    } else {
        Label15->setText(QStringLiteral("----"));
        Label14->setText(QStringLiteral("----"));
    }
    Label33->setText(d.StatusAquisicao != 0 ? Msg("msgTelaDiagAquisitando") : Msg("msgTelaDiagParado"));
    // The acquisition slider follows the device's state, so it reflects logging started from
    // elsewhere too.
    AdvSmoothSlider1->DefinirLigado(d.StatusAquisicao != 0);
    Label30->setText(d.StatusEthernet != 0 ? Msg("msgInfoPrincipal_13") : Msg("msgInfoPrincipal_11"));
}

// With, say, three alarms and eight boxes, boxes 0 to 2 are filled and shown with their labels,
// and the rest are hidden. Alarms beyond the last box get no box.
void TTelaDiagnosticos::MostrarAlarmes() {
    Label34->setText(RegrasDiagnostico::TextoNumeroAlarmes(m_InfoAlarme.NumeroAlarmes));
    for (int i = 0; i < CaixasAlarmes.size(); ++i) {
        CEditRotulado* caixa = CaixasAlarmes[i];
        const bool visivel = i < m_InfoAlarme.NumeroAlarmes;
        caixa->setVisible(visivel);
        caixa->ObterRotulo()->setVisible(visivel);
        if (visivel) caixa->setText(RegrasDiagnostico::TextoAlarme(m_InfoAlarme.TabelaAlarmes[std::size_t(i)]));
    }
}

// Stops at the first hidden box, relying on MostrarAlarmes having hidden only a tail. For example,
// three shown boxes with statuses 1, 0 and 1 colour two boxes red and show 2.
void TTelaDiagnosticos::MostrarStatusAlarmes() {
    int ativos = 0;
    for (int i = 0; i < CaixasAlarmes.size(); ++i) {
        CEditRotulado* caixa = CaixasAlarmes[i];
        if (caixa->isHidden()) break;
        const bool ativo = m_StatusAlarmes[std::size_t(i)] != 0;
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, ativo ? Tendencia::CorParaQColor(Tendencia::CorVermelha) : CorJanela());
        caixa->setPalette(p);
        if (ativo) ++ativos;
    }
    Label35->setText(QString::number(ativos));
}

// The "Offline" text is a fixed literal, while the acquisition label uses the translated message.
void TTelaDiagnosticos::LimparTela() {
    for (QLabel* rotulo : {LabelTag, LabelSN, LabelFirmware, Label6, Label21, Label22, Label23, LabelStopBits, Label46,
                           Label30, Label31, LabelMAC, Label40, Label39, Label11, Label10, Label15, Label14})
        rotulo->setText(Tracos);
    Label36->setText(QStringLiteral("Offline"));
    Label33->setText(Msg("msgTelaDiagParado"));
    for (QLabel* imagem : {Image6, Image8, Image9, Image10, Image29, Image5}) DefinirEstado(imagem, false);
    for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
}

// ---------------------------------------------------------------------------------------------------
// Trend

void TTelaDiagnosticos::DefinirCorPena(int pena, int cor) {
    CoresPenas[std::size_t(pena)] = cor;
    const QColor qcor = Tendencia::CorParaQColor(cor);
    BotoesCor[std::size_t(pena)]->setIcon(IconeCor(qcor));
    QLineSeries* serie = Series[std::size_t(pena)];
    QPen caneta(qcor);
    caneta.setWidth(2);
    serie->setPen(caneta);
}

void TTelaDiagnosticos::DefinirCorLista(QComboBox* lista, const QColor& cor) {
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, cor);
    lista->setPalette(p);
    // An editable list's line edit paints the text area, so it gets the same palette.
    if (lista->lineEdit()) lista->lineEdit()->setPalette(p);
}

// Puts the value axis back to its initial range and loads each pen's colour and tag from the
// preferences, under keys numbered from 1. A tag missing from the list gives findText -1, which
// leaves no item selected.
void TTelaDiagnosticos::PrepararPenas() {
    MinimoEixo = Tendencia::MinimoEixoInicial;
    MaximoEixo = Tendencia::MaximoEixoInicial;
    DefinirEixoValores();
    CGerenciadorPreferencias* preferencias = m_Servicos.Preferencias;
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        const QString texto =
            preferencias ? preferencias->ObterPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(k + 1)) : QString();
        DefinirCorPena(k, Tendencia::LerCorPena(texto, k));
        const QString tag =
            preferencias ? preferencias->ObterPreferencia(SEC_DIAGNOSTICO, ChaveTagPena(k + 1)) : QString();
        QComboBox* lista = ListasPenas[std::size_t(k)];
        lista->setCurrentIndex(lista->findText(tag));
    }
}

void TTelaDiagnosticos::PreencherListasPenas() {
    try {
        const QStringList tags = Tendencia::ListarCanais(m_InfoCanal, MapaCanais);
        for (QComboBox* lista : ListasPenas) {
            // An empty first item lets a pen be left unset. An exception leaves the lists as far
            // as they were filled.
            lista->addItem(QString());
            lista->addItems(tags);
        }
    } catch (...) {}
}

void TTelaDiagnosticos::EsvaziarListasPenas() {
    for (QComboBox* lista : ListasPenas) {
        lista->clear();
        // Clearing the items does not clear text typed into an editable list, so that text is
        // cleared too.
        lista->clearEditText();
        DefinirCorLista(lista, CorJanela());
        lista->setEnabled(true);
    }
}

// The point counts are reset along with the series, and the time axis then falls back to its empty
// range.
void TTelaDiagnosticos::EsvaziarSeries() {
    for (QLineSeries* serie : Series) serie->clear();
    for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Pontos = 0;
    AtualizarEixoTempo();
}

// With no points, the axis shows the last minute up to now. Otherwise it spans from the earliest
// first point to the latest last point across all series, assuming points are appended in time
// order. For example, points from T to T+3 s give an axis from T to T+10 s.
void TTelaDiagnosticos::AtualizarEixoTempo() {
    qint64 inicio = 0, fim = 0;
    bool algum = false;
    for (QLineSeries* serie : Series) {
        if (serie->count() == 0) continue;
        const auto primeiro = qint64(serie->at(0).x());
        const auto ultimo = qint64(serie->at(serie->count() - 1).x());
        inicio = algum ? std::min(inicio, primeiro) : primeiro;
        fim = algum ? std::max(fim, ultimo) : ultimo;
        algum = true;
    }
    if (!algum) {
        fim = CRelogio::Agora().toMSecsSinceEpoch();
        inicio = fim - 60 * 1000;
    } else if (fim - inicio < 10 * 1000) {
        // A few points only: the axis still spans ten seconds, the points at its left.
        fim = inicio + 10 * 1000;
    }
    EixoTempo->setRange(QDateTime::fromMSecsSinceEpoch(inicio), QDateTime::fromMSecsSinceEpoch(fim));
}

void TTelaDiagnosticos::DefinirEixoValores() {
    // Fixed ticks while the range changes: the old step over a much wider new range would ask the axis for
    // a great many grid lines.
    EixoValores->setTickType(QValueAxis::TicksFixed);
    EixoValores->setRange(MinimoEixo, MaximoEixo);
    const Tendencia::T_escala_eixo escala = Tendencia::CalcularEscalaEixo(MinimoEixo, MaximoEixo);
    // A step that is not positive leaves the axis on fixed ticks with the new range.
    if (!(escala.Passo > 0)) return;
    EixoValores->setTickAnchor(escala.Ancora);
    EixoValores->setTickInterval(escala.Passo);
    // For example, Casas 2 gives the label format "%.2f".
    EixoValores->setLabelFormat(QStringLiteral("%.%1f").arg(escala.Casas));
    EixoValores->setTickType(QValueAxis::TicksDynamic);
}

// True when any list holds text, whether chosen or typed.
bool TTelaDiagnosticos::ExistePenaSelecionada() const {
    return std::any_of(ListasPenas.begin(), ListasPenas.end(),
                       [](const QComboBox* l) { return !l->currentText().isEmpty(); });
}

void TTelaDiagnosticos::ComboBoxChange() { AdvSmoothSliderGraph->setEnabled(ExistePenaSelecionada()); }

// Turning the slider on registers each pen's tag, then locks the lists and colour buttons while
// the trend runs. Turning it off unlocks them and removes any red from the lists. The drawn series
// stay on view.
void TTelaDiagnosticos::AdvSmoothSliderGraphStateChanged(bool ligado) {
    if (ligado) {
        // Without a link nothing can be drawn: the slider goes back to "Start" and nothing changes.
        if (!VerificarConexao()) {
            AdvSmoothSliderGraph->DefinirLigado(false);
            return;
        }
        for (QLineSeries* serie : Series) serie->setName(QString());
        for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Titulo.clear();
        EsvaziarSeries();
        for (int k = 0; k < Tendencia::NumPenas; ++k) {
            const QString tag = ListasPenas[std::size_t(k)]->currentText();
            if (tag.isEmpty()) continue;
            // A text typed into the list that names no channel is watched as a digital channel.
            if (!MapaCanais.contains(tag)) MapaCanais.insert(tag, tcDigital);
            MapaCanaisMonitorados.insert(tag, MapaCanais.value(tag));
            Series[std::size_t(k)]->setName(tag);
            m_Penas[std::size_t(k)].Titulo = tag;
        }
        TimerTrend->start();
        for (QComboBox* lista : ListasPenas) lista->setEnabled(false);
        for (QToolButton* botao : BotoesCor) botao->setEnabled(false);
        for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
        return;
    }
    TimerTrend->stop();
    MapaCanaisMonitorados.clear();
    for (QComboBox* lista : ListasPenas) {
        lista->setEnabled(true);
        DefinirCorLista(lista, CorJanela());
    }
    for (QToolButton* botao : BotoesCor) botao->setEnabled(true);
    for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
}

// A cancelled colour dialog gives an invalid colour and changes nothing. Choosing the same colour
// writes no preference. Otherwise the new colour is saved under the pen's 1-based key and then
// applied.
void TTelaDiagnosticos::ButtonColorClick(int pena) {
    const QColor escolhida = CCaixaDialogo::EscolherCor(this, Tendencia::CorParaQColor(CoresPenas[std::size_t(pena)]));
    if (!escolhida.isValid()) return;
    const int cor = Tendencia::QColorParaCor(escolhida);
    if (cor == CoresPenas[std::size_t(pena)]) return;
    if (m_Servicos.Preferencias)
        m_Servicos.Preferencias->DefinirPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(pena + 1),
                                                    Tendencia::TextoCorPena(cor));
    DefinirCorPena(pena, cor);
}

// Each tick reads the monitored channels, has CalcularTick turn the values into one point per pen,
// draws the points and then restarts itself.
void TTelaDiagnosticos::TimerTrendTimer() {
    if (AdiarSeOcupado(TimerTrend)) return;
    TimerTrend->stop();
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    bool lido = false;
    double instante = 0.0;
    {
        CLeituraEmCurso leitura(m_Lendo);
        lido = config->LoadDiagValores(MapaCanaisMonitorados);
        if (lido) {
            MapaValores = config->ObterDiagValores();
            // One time stamp for every pen of the tick.
            instante = double(CRelogio::Agora().toMSecsSinceEpoch());
            ProcessarMensagensDescartandoEntrada();
        }
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }

    const Tendencia::T_tick_tendencia tick = Tendencia::CalcularTick(
        m_Penas, MapaValores,
        [this](const QString& tag) {
            // Each lookup also leaves the channel's data in DadoCanal.
            DadoCanal = Tendencia::ObterDadoCanal(tag, MapaCanais, m_InfoCanal);
            return DadoCanal;
        },
        MinimoEixo, MaximoEixo);
    for (const Tendencia::T_ponto_tendencia& ponto : tick.Pontos) {
        const auto k = std::size_t(ponto.Pena);
        // A pen whose value came with an error gets a red list and a red label; otherwise both go
        // back to their normal colours.
        DefinirCorLista(ListasPenas[k], ponto.Erro ? Tendencia::CorParaQColor(Tendencia::CorVermelha) : CorJanela());
        Series[k]->append(instante, ponto.Valor);
        // CalcularTick decides when the oldest point goes, which keeps each series' length
        // bounded.
        if (ponto.RemoverMaisAntigo) Series[k]->remove(0);
        QLabel* rotulo = RotulosPenas[k];
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText,
                   Tendencia::CorParaQColor(ponto.Erro ? Tendencia::CorVermelha : Tendencia::CorPreta));
        rotulo->setPalette(p);
        rotulo->setText(ponto.Texto);
    }
    // The value axis is redone only when the tick moved its range, while the time axis is updated
    // on every tick.
    if (tick.EixoAlterado) DefinirEixoValores();
    AtualizarEixoTempo();
    TimerTrend->start();
}
