// The whole configuration to and from the device: the nine sections in a row with progress, and, for a
// write, the data-loss question, configuration mode and the changed-sections mask.
#include "transfer/Transferenciacompleta.h"

#include "config/Gerenciadorconfiguracao.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Secaotransferencia.h"
#include "transfer/Secoesdispositivo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

// One whole read or write at a time, and nothing else on the link while it runs: the message loop runs
// between the steps (so the progress repaints) but takes no user input, no window closes, and the
// communication manager refuses to connect, disconnect or switch mode until the transfer ends. The
// transfer is one link operation: once the device has let a request go unanswered, the rest fails at once.
class CTransferenciaEmCurso : public QObject {
public:
    CTransferenciaEmCurso(CTransferenciaCompleta& transferencia, CGerenciadorComunicacao* comunicacao)
        : m_comunicacao(comunicacao), m_emCurso(transferencia.Iniciar()) {}
    ~CTransferenciaEmCurso() override { Proteger(false); }

    // On while the message loop may run under the transfer. The write keeps it off while it asks its
    // question (that box must close like any other) and lifts it for its own entry into and exit from
    // configuration mode, which the communication manager refuses while it is on.
    void Proteger(bool proteger) {
        if (proteger == m_protegida) return;
        m_protegida = proteger;
        if (m_comunicacao) m_comunicacao->DefinirTransferenciaEmCurso(proteger);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        if (proteger)
            app->installEventFilter(this);
        else
            app->removeEventFilter(this);
    }

    // A close that the window system asks for is not user input to the message loop, and closing the
    // main window or the editor would pull the link away mid-transfer.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Close || !objeto->isWidgetType()) return false;
        evento->ignore();
        return true;
    }

private:
    CGerenciadorComunicacao* m_comunicacao;
    COperacaoLigacao m_operacao;
    // Let go before the link operation ends.
    std::shared_ptr<void> m_emCurso;
    bool m_protegida = false;
};

}  // namespace

std::shared_ptr<void> CTransferenciaCompleta::Iniciar() {
    m_EmCurso = true;
    return std::shared_ptr<void>(
        this, [](void* transferencia) { static_cast<CTransferenciaCompleta*>(transferencia)->m_EmCurso = false; });
}

namespace {

using G = CGerenciadorConfiguracao;
using C = T_configuracao;

constexpr uint16_t MascaraTodas = 63;
constexpr uint16_t BitSerial = 1;
constexpr uint16_t BitRegistros = 2;
constexpr uint16_t BitDigitais = 4;
constexpr uint16_t BitAnalogicos = 8;
constexpr uint16_t BitAlarmes = 16;
constexpr uint16_t BitEthernet = 32;

// Configuration-mode values: 1 keeps the logged records; 2 lets the device drop them.
constexpr int ModoConfiguracaoNormal = 1;
constexpr int ModoConfiguracaoPerdaRegistros = 2;
// The device needs this long after entering configuration mode before it takes a configuration.
constexpr int EsperaAposEntrarModoMs = 2000;

constexpr int TotalPassos = 9;
constexpr int PosicaoPorPasso = 11;
// The changed-sections mask, which the write sends in its first step.
constexpr int RequisicoesMascara = 1;

// Calls a progress member when it was given: one left empty shows nothing, and a question left empty
// is no Yes.
template <typename F, typename... A>
auto Chamar(const F& f, const A&... a) {
    return f ? f(a...) : decltype(f(a...))();
}

// Closing after an error: a second error there changes nothing.
void FecharSemFalha(const T_progresso_transferencia& progresso) {
    try {
        Chamar(progresso.Fechar);
    } catch (...) {}
}

template <auto membro, auto ler>
bool Ler(G& g, C& atual, const C& padroes) {
    atual.*membro = padroes.*membro;
    return (g.*ler)();
}

template <auto membro, auto salvar>
bool Escrever(G& g, const C& atual) {
    const auto& r = atual.*membro;
    if constexpr (requires { (g.*salvar)(r); })
        return (g.*salvar)(r);
    else  // the serial port's write takes its five fields
        return (g.*salvar)(r.Modo, r.Endereco, r.BaudRate, r.BitsParada, r.Paridade);
}

// A section of the whole transfer: its name for the interrupted-send notice, for the read and the write (in
// this order) the message key of its caption, and the requests it sends one way with every channel and
// every service enabled (its table's and its own code's). The bar crosses a step's part in proportion to
// them: the 128 virtual channels alone take about two minutes over Ethernet. A step that sends fewer ends
// early, and the bar goes on from the next step's position.
struct TSecao {
    const char* nome;
    const char* legendas[2];
    int (*requisicoes)(bool escrita);
    bool (*ler)(G&, C& atual, const C& padroes);
    bool (*escrever)(G&, const C& atual);
};

// In the configuration file's order: the channel tables before the virtual channels and the alarms that
// name their channels by tag, which the reads take from the tables already read.
constexpr TSecao Secoes[TotalPassos] = {
    {"msgConfGerais",
     {"msgGerConfLoadGer", "msgGerConfSaveGer"},
     RequisicoesConfigGerais,
     Ler<&C::ConfigGerais, &G::LoadConfigGerais>,
     Escrever<&C::ConfigGerais, &G::SaveConfigGerais>},
    {"msgInterfSerial",
     {"msgGerConfLoadSer", "msgGerConfSaveSer"},
     RequisicoesInterfaceSerial,
     Ler<&C::InterfaceSerial, &G::LoadInterfaceSerial>,
     Escrever<&C::InterfaceSerial, &G::SaveInterfaceSerial>},
    {"msgInterfEthernet",
     {"msgGerConfLoadEther", "msgGerConfSaveEther"},
     RequisicoesInterfaceEthernet,
     Ler<&C::InterfaceEthernet, &G::LoadInterfaceEthernet>,
     Escrever<&C::InterfaceEthernet, &G::SaveInterfaceEthernet>},
    {"msgCanaisAnalogicos",
     {"msgGerConfLoadAnalog", "msgGerConfSaveAnalog"},
     RequisicoesCanaisAnalogicos,
     Ler<&C::CanaisAnalogicos, &G::LoadCanaisAnalogicos>,
     Escrever<&C::CanaisAnalogicos, &G::SaveCanaisAnalogicos>},
    {"msgCanaisDigitais",
     {"msgGerConfLoadDigitais", "msgGerConfSaveDigitais"},
     RequisicoesCanaisDigitais,
     Ler<&C::CanaisDigitais, &G::LoadCanaisDigitais>,
     Escrever<&C::CanaisDigitais, &G::SaveCanaisDigitais>},
    {"msgCanaisRemotos",
     {"msgGerConfLoadRemotos", "msgGerConfSaveRemotos"},
     RequisicoesCanaisRemotos,
     Ler<&C::CanaisRemotos, &G::LoadCanaisRemotos>,
     Escrever<&C::CanaisRemotos, &G::SaveCanaisRemotos>},
    {"msgCanaisVirtuais",
     {"msgGerConfLoadVirtuais", "msgGerConfSaveVirtuais"},
     RequisicoesCanaisVirtuais,
     Ler<&C::CanaisVirtuais, &G::LoadCanaisVirtuais>,
     Escrever<&C::CanaisVirtuais, &G::SaveCanaisVirtuais>},
    {"msgTelaRegistros",
     {"msgGerConfLoadRegistros", "msgGerConfSaveRegistros"},
     RequisicoesRegistros,
     Ler<&C::Registros, &G::LoadRegistros>,
     Escrever<&C::Registros, &G::SaveRegistros>},
    {"msgTelaAlarmes",
     {"msgGerConfLoadAlarmes", "msgGerConfSaveAlarmes"},
     RequisicoesAlarmes,
     Ler<&C::Alarmes, &G::LoadAlarmes>,
     Escrever<&C::Alarmes, &G::SaveAlarmes>},
};

// The read takes the sections in the file's order, the write in the editor's page order (the alarms
// before the logging settings).
struct TSentido {
    std::array<int, TotalPassos> ordem;
    int indice;  // into a section's captions and requests
    const char* acao;
    const char* concluido;

    const TSecao& Secao(int k) const { return Secoes[ordem[k]]; }
};
constexpr TSentido Leitura{{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, "msgProgressCarregando", "msgGerConfLoadCompeto"};
constexpr TSentido Escrita{{0, 1, 2, 3, 4, 5, 6, 8, 7}, 1, "msgProgressSalvando", "msgGerConfSaveCompeto"};

// Runs the nine steps of one direction with the progress shown: each shows its section's caption, the
// counter and the bar at its place before it runs; then the completion caption, and the progress closes.
// Inside a step the bar moves on as its requests go (it counts those of every register access while it
// lives), from the step's position up to one short of the next step's, and only forward.
class CPassos {
public:
    CPassos(const T_progresso_transferencia& progresso, MapaMensagens& mensagens, const TSentido& sentido)
        : m_progresso(progresso), m_mensagens(mensagens), m_sentido(sentido) {
        CAcessoRegistradores::DefinirObservadorRequisicoes([this](bool ok) { Requisicao(ok); });
    }
    ~CPassos() { CAcessoRegistradores::DefinirObservadorRequisicoes({}); }
    CPassos(const CPassos&) = delete;
    CPassos& operator=(const CPassos&) = delete;

    // False at the first step that fails, with the progress left as it stands.
    template <typename F>
    bool Executar(F executar) {
        Chamar(m_progresso.DefinirPosicao, 0);
        Chamar(m_progresso.Mostrar);
        Chamar(m_progresso.DefinirTitulo, Texto("msgProgressTitulo"));
        Chamar(m_progresso.DefinirAcao, Texto(m_sentido.acao));
        for (int k = 0; k < TotalPassos; ++k) {
            // The message loop runs once the first step's captions are in place, and between the steps
            // before the next one's.
            const TSecao& secao = m_sentido.Secao(k);
            if (k > 0) ProcessarMensagensAdiandoEntrada();
            Chamar(m_progresso.DefinirSecao, Texto(secao.legendas[m_sentido.indice]));
            Chamar(m_progresso.DefinirContador, Contador(k));
            if (k > 0)
                Chamar(m_progresso.DefinirPosicao, PosicaoPorPasso * k);
            else
                ProcessarMensagensAdiandoEntrada();
            m_passo = k;
            m_feitas = m_aceitas = 0;
            m_posicao = PosicaoPorPasso * k;
            if (!executar(secao)) return false;
        }
        m_passo = -1;

        ProcessarMensagensAdiandoEntrada();
        Chamar(m_progresso.DefinirSecao, Texto(m_sentido.concluido));
        Chamar(m_progresso.DefinirContador, Contador(TotalPassos));
        Chamar(m_progresso.DefinirPosicao, 100);
        ProcessarMensagensAdiandoEntrada();
        Chamar(m_progresso.Fechar);
        return true;
    }

    // The step under way (-1 once they are over); the requests it sent so far no longer count as taken
    // from the configuration.
    int Passo() const { return m_passo; }
    void ZerarAceitas() { m_aceitas = 0; }

    // After a write that stopped: what the device now holds, the steps before in full and the one under
    // way in part when it took any of it (the general step begins with the device clock, which is no part
    // of the configuration). Empty when the device took nothing of the configuration.
    QString TextoEnvioInterrompido() const {
        if (m_passo < 0) return {};
        QStringList gravadas;
        for (int k = 0; k < m_passo; ++k) gravadas << Texto(Escrita.Secao(k).nome);
        const bool emParte = (m_passo == 0 ? m_aceitas - RequisicoesRelogio : m_aceitas) > 0;
        if (gravadas.isEmpty() && !emParte) return {};
        QString texto = Texto("msgEnvioInterrompido");
        texto += gravadas.isEmpty() ? Texto("msgEnvioInterrompidoNenhuma") : gravadas.join(QStringLiteral(", "));
        if (emParte) texto += Texto("msgEnvioInterrompidoEmParte") + Texto(Escrita.Secao(m_passo).nome);
        return texto + Texto("msgEnvioInterrompidoMisto");
    }

private:
    void Requisicao(bool ok) {
        if (m_passo < 0) return;
        if (ok) ++m_aceitas;
        ++m_feitas;
        const bool escrita = m_sentido.indice == Escrita.indice;
        const int previstas =
            m_sentido.Secao(m_passo).requisicoes(escrita) + (escrita && m_passo == 0 ? RequisicoesMascara : 0);
        const int posicao =
            PosicaoPorPasso * m_passo + std::min(PosicaoPorPasso - 1, PosicaoPorPasso * m_feitas / previstas);
        if (posicao <= m_posicao) return;
        m_posicao = posicao;
        Chamar(m_progresso.DefinirAvanco, posicao);
    }
    QString Texto(const char* chave) const { return m_mensagens[QString::fromLatin1(chave)]; }
    static QString Contador(int k) { return QStringLiteral("%1 / %2").arg(k).arg(TotalPassos); }

    const T_progresso_transferencia& m_progresso;
    MapaMensagens& m_mensagens;
    const TSentido& m_sentido;
    int m_passo = -1;
    int m_feitas = 0;
    int m_aceitas = 0;
    int m_posicao = 0;
};

}  // namespace

CGerenciadorConfiguracao::CGerenciadorConfiguracao() : m_Transferencia(std::make_unique<CTransferenciaCompleta>()) {
    Reiniciar();
}

CGerenciadorConfiguracao::~CGerenciadorConfiguracao() = default;

bool CGerenciadorConfiguracao::LoadConfiguracao() {
    CTransferenciaCompleta& t = *m_Transferencia;
    if (t.VerificarEmCurso()) return false;
    // Without a link there is nothing to read: the sections would all "succeed" without traffic and the
    // untouched configuration would pass for the device's.
    if (!m_Comunicacao || !m_Comunicacao->VerificarConexao()) return false;
    const QString tipo = m_Comunicacao->ObterTipoConexao();
    if (tipo != CGerenciadorComunicacao::TipoSerial && tipo != CGerenciadorComunicacao::TipoEthernet) return false;

    CTransferenciaEmCurso emCurso(t, m_Comunicacao);
    emCurso.Proteger(true);
    const T_progresso_transferencia& progresso = t.ObterProgresso();
    const std::shared_ptr<void> retencao = Chamar(progresso.Reter);
    try {
        MapaMensagens mensagens = t.ObterMensagens();
        // A read does not fill every field (the logins of a service that is off, the tags of disabled
        // channels, the alarm entries past the count): each section starts from a new configuration's
        // defaults right before its read, never from the configuration that was open before.
        T_configuracao padroes = m_Atual;
        ConfiguracaoPadrao();
        std::swap(padroes, m_Atual);
        CPassos passos(progresso, mensagens, Leitura);
        if (!passos.Executar([&](const TSecao& secao) { return secao.ler(*this, m_Atual, padroes); })) return false;
        ConfirmarInstantaneo(true);
        return true;
    } catch (...) {
        // Like a failed section: the snapshot and the flag stay; only the progress goes.
        FecharSemFalha(progresso);
        return false;
    }
}

bool CGerenciadorConfiguracao::VerificarPerdaRegistros() const {
    // Without a read from the device nothing is known of what it holds now.
    if (m_ReinicioRegistros || !m_LidaDoEquipamento) return true;
    // Any remote field counts, the polling settings and the channels the port does not poll included.
    if (VerificarAlteracaoCanaisAnalogicos() || VerificarAlteracaoCanaisDigitais() ||
        Alterada(&T_configuracao::CanaisRemotos) || VerificarAlteracaoCanaisVirtuais() || VerificarAlteracaoRegistros())
        return true;
    // A port that stops being master stops polling the remote channels it logs.
    return m_Instantaneo.InterfaceSerial.Modo == ModoSerialMestre && m_Atual.InterfaceSerial.Modo != ModoSerialMestre;
}

uint16_t CGerenciadorConfiguracao::CalcularMascaraAlteracoes() const {
    if (!m_LidaDoEquipamento) return MascaraTodas;
    uint16_t mascara = 0;
    if (VerificarAlteracaoCanaisAnalogicos()) mascara |= BitAnalogicos;
    if (VerificarAlteracaoCanaisDigitais()) mascara |= BitDigitais;
    if (VerificarAlteracaoRegistros()) mascara |= BitRegistros;
    if (Alterada(&T_configuracao::InterfaceSerial) || VerificarAlteracaoCanaisRemotos()) mascara |= BitSerial;
    if (Alterada(&T_configuracao::Alarmes)) mascara |= BitAlarmes;
    if (VerificarAlteracaoInterfaceEthernet()) mascara |= BitEthernet;
    return mascara;
}

namespace {

// Over the link the sections use, in one request.
bool EscreverRegistroMascara(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, uint16_t valor) {
    CSecaoTransferencia s(comunicacao, tipoConexao, CSecaoTransferencia::TSentido::Escrita);
    return s.VerificarLigacao() && s.EscreverInteiro(RegistradoresDispositivo::MascaraAlteracoes, valor);
}

}  // namespace

bool CGerenciadorConfiguracao::EscreverMascaraAlteracoes() {
    return EscreverRegistroMascara(m_Comunicacao, m_TipoConexao, CalcularMascaraAlteracoes());
}

// A forced restart tells the device only that logging changed, whatever else did.
bool CGerenciadorConfiguracao::EscreverMascaraReinicioRegistros() {
    return EscreverRegistroMascara(m_Comunicacao, m_TipoConexao, BitRegistros);
}

int CGerenciadorConfiguracao::SaveConfiguracao() {
    CTransferenciaCompleta& t = *m_Transferencia;
    if (t.VerificarEmCurso()) return 0;
    t.DefinirAvisoEnvioInterrompido({});
    CTransferenciaEmCurso emCurso(t, m_Comunicacao);
    const T_progresso_transferencia& progresso = t.ObterProgresso();
    // Taken after the question, which must be answerable.
    std::shared_ptr<void> retencao;
    std::shared_ptr<void> espera;
    try {
        MapaMensagens mensagens = t.ObterMensagens();
        int modo = ModoConfiguracaoNormal;
        if (VerificarPerdaRegistros()) {
            if (!Chamar(progresso.Perguntar, mensagens[QStringLiteral("msgAtencao")],
                        mensagens[QStringLiteral("msgPerdaRegistros")]))
                return -1;
            modo = ModoConfiguracaoPerdaRegistros;
        }
        if (!m_Comunicacao) return 0;
        retencao = Chamar(progresso.Reter);
        m_Comunicacao->DefinirModoConfiguracao(modo);
        espera = Chamar(progresso.Aguardar);
        if (!m_Comunicacao->EntrarModoConfiguracao()) return 0;
        CEspera::Dormir(EsperaAposEntrarModoMs);
        emCurso.Proteger(true);

        CPassos passos(progresso, mensagens, Escrita);
        const auto escrever = [&](const TSecao& secao) {
            if (passos.Passo() == 0) {
                const bool mascaraOk =
                    m_ReinicioRegistros ? EscreverMascaraReinicioRegistros() : EscreverMascaraAlteracoes();
                // The device has been told (or not); a later attempt starts from the editor's check box again.
                m_ReinicioRegistros = false;
                // The mask alone changes nothing of the configuration.
                passos.ZerarAceitas();
                if (!mascaraOk) return false;
            }
            return secao.escrever(*this, m_Atual);
        };
        if (!passos.Executar(escrever)) {
            // The device stays in configuration mode and the link open: the caller leaves and closes them.
            t.DefinirAvisoEnvioInterrompido(passos.TextoEnvioInterrompido());
            Chamar(progresso.Fechar);
            return 0;
        }

        // The configuration counts as the device's only once the device confirmed that it left
        // configuration mode (and took it up); the link is closed either way.
        emCurso.Proteger(false);
        bool modoDeixado = false;
        const bool desconectado = m_Comunicacao->SairModoConfiguracaoEDesconectar(modoDeixado);
        if (!desconectado || !modoDeixado) return 0;
        // A send leaves the read-from-device flag as it was.
        ConfirmarInstantaneo(m_LidaDoEquipamento);
        return 1;
    } catch (...) {
        FecharSemFalha(progresso);
        return 0;
    }
}

bool CGerenciadorConfiguracao::SairModoConfiguracaoEDesconectar() {
    if (!m_Comunicacao) return false;
    const std::shared_ptr<void> retencao = Chamar(m_Transferencia->ObterProgresso().Reter);
    return m_Comunicacao->SairModoConfiguracaoEDesconectar();
}
