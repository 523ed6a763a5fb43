// The whole configuration to and from the device: the nine sections in a row with progress, and, for a
// write, the data-loss question, configuration mode and the changed-sections mask.
#include "config/Gerenciadorconfiguracao.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "transfer/Secaotransferencia.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// The device takes the changed-sections mask here while it is in configuration mode.
constexpr int RegMascaraAlteracoes = RegistradoresDispositivo::MascaraAlteracoes;
constexpr uint16_t MascaraTodas = 63;
constexpr uint16_t BitSerial = 1;
constexpr uint16_t BitRegistros = 2;
constexpr uint16_t BitDigitais = 4;
constexpr uint16_t BitAnalogicos = 8;
constexpr uint16_t BitAlarmes = 16;
constexpr uint16_t BitEthernet = 32;
// A forced restart tells the device only that logging changed, whatever else did.
constexpr uint16_t MascaraReinicioRegistros = BitRegistros;

// Configuration-mode values: 1 keeps the logged records; 2 lets the device drop them.
constexpr int ModoConfiguracaoNormal = 1;
constexpr int ModoConfiguracaoPerdaRegistros = 2;
// The device needs this long after entering configuration mode before it takes a configuration.
constexpr int EsperaAposEntrarModoMs = 2000;

constexpr int TotalPassos = 9;
// The device clock's six registers, which the general settings' write sets first.
constexpr int RequisicoesRelogio = 6;
constexpr int PosicaoPorPasso = 11;

// The requests of each step with every channel and every service enabled (the write's first step counts
// the changed-sections mask). The bar crosses a step's part in proportion to them: the 128 virtual
// channels alone take about two minutes over Ethernet. A step that sends fewer ends early, and the bar
// goes on from the next step's position.
constexpr int RequisicoesLeitura[TotalPassos] = {12, 5, 506, 516, 139, 1160, 2312, 32, 257};
constexpr int RequisicoesEscrita[TotalPassos] = {19, 5, 502, 516, 139, 1160, 2312, 257, 32};

QString Contador(int k) { return QStringLiteral("%1 / %2").arg(k).arg(TotalPassos); }

// While a transfer runs no window may close: a close that the window system asks for is not user input
// to the message loop, and closing the main window or the editor would pull the link away mid-transfer.
class CFiltroFechamento : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Close && objeto->isWidgetType()) {
            evento->ignore();
            return true;
        }
        return false;
    }
};

}  // namespace

// One whole read or write at a time, and nothing else on the link while it runs: the message loop runs
// between the steps (so the progress repaints) but takes no user input, no window closes, and the
// communication manager refuses to connect, disconnect or switch mode until the transfer ends.
class CTransferenciaEmCurso {
public:
    explicit CTransferenciaEmCurso(CGerenciadorConfiguracao& gerenciador) : m_gerenciador(gerenciador) {
        m_gerenciador.m_TransferenciaEmCurso = true;
    }
    ~CTransferenciaEmCurso() {
        Proteger(false);
        m_gerenciador.m_TransferenciaEmCurso = false;
    }
    CTransferenciaEmCurso(const CTransferenciaEmCurso&) = delete;
    CTransferenciaEmCurso& operator=(const CTransferenciaEmCurso&) = delete;

    // On while the message loop may run under the transfer. The write keeps it off while it asks its
    // question (that box must close like any other) and lifts it for its own entry into and exit from
    // configuration mode, which the communication manager refuses while it is on.
    void Proteger(bool proteger) {
        if (proteger == m_protegida) return;
        m_protegida = proteger;
        if (CGerenciadorComunicacao* comunicacao = m_gerenciador.m_Comunicacao)
            comunicacao->DefinirTransferenciaEmCurso(proteger);
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        if (proteger)
            app->installEventFilter(&m_filtro);
        else
            app->removeEventFilter(&m_filtro);
    }

private:
    CGerenciadorConfiguracao& m_gerenciador;
    CFiltroFechamento m_filtro;
    bool m_protegida = false;
};

namespace {

// The progress members that were given; the ones left empty show nothing.
class CPainelProgresso {
public:
    explicit CPainelProgresso(const T_progresso_transferencia& p) : m_p(p) {}
    void Mostrar() {
        m_mostrado = true;
        if (m_p.Mostrar) m_p.Mostrar();
    }
    void Fechar() {
        if (m_p.Fechar) m_p.Fechar();
        m_mostrado = false;
    }
    // Closing after an error: a second error there changes nothing.
    void FecharSemFalha() {
        try {
            Fechar();
        } catch (...) {}
    }
    bool Mostrado() const { return m_mostrado; }
    std::shared_ptr<void> Reter() { return m_p.Reter ? m_p.Reter() : nullptr; }
    std::shared_ptr<void> Aguardar() { return m_p.Aguardar ? m_p.Aguardar() : nullptr; }
    // Nobody to ask is no Yes.
    bool Perguntar(const QString& titulo, const QString& texto) {
        return m_p.Perguntar && m_p.Perguntar(titulo, texto);
    }
    void Titulo(const QString& t) { Chamar(m_p.DefinirTitulo, t); }
    void Acao(const QString& t) { Chamar(m_p.DefinirAcao, t); }
    void Secao(const QString& t) { Chamar(m_p.DefinirSecao, t); }
    void Contador(const QString& t) { Chamar(m_p.DefinirContador, t); }
    void Posicao(int p) { Chamar(m_p.DefinirPosicao, p); }
    void Avanco(int p) { Chamar(m_p.DefinirAvanco, p); }

private:
    template <typename F, typename A>
    static void Chamar(const F& f, const A& a) {
        if (f) f(a);
    }

    const T_progresso_transferencia& m_p;
    bool m_mostrado = false;
};

// Moves the bar inside the step under way as its requests go, from the step's position up to one short of
// the next step's, and only forward. Counts the requests of every register access while it lives.
class CAvancoPasso {
public:
    CAvancoPasso(CPainelProgresso& painel, const int (&previstas)[TotalPassos])
        : m_painel(painel), m_previstas(previstas) {
        CAcessoRegistradores::DefinirObservadorRequisicoes([this](bool ok) { Requisicao(ok); });
    }
    ~CAvancoPasso() { CAcessoRegistradores::DefinirObservadorRequisicoes({}); }
    CAvancoPasso(const CAvancoPasso&) = delete;
    CAvancoPasso& operator=(const CAvancoPasso&) = delete;

    void Iniciar(int passo) {
        m_passo = passo;
        m_feitas = 0;
        m_aceitas = 0;
        m_posicao = PosicaoPorPasso * passo;
    }
    void Parar() { m_passo = -1; }
    // The step under way (-1 once they are over) and how many of its requests the device took since the
    // step began or since ZerarAceitas.
    int Passo() const { return m_passo; }
    int Aceitas() const { return m_aceitas; }
    void ZerarAceitas() { m_aceitas = 0; }

private:
    void Requisicao(bool ok) {
        if (m_passo < 0) return;
        if (ok) ++m_aceitas;
        ++m_feitas;
        const int dentro = std::min(PosicaoPorPasso - 1, PosicaoPorPasso * m_feitas / m_previstas[m_passo]);
        const int posicao = PosicaoPorPasso * m_passo + dentro;
        if (posicao <= m_posicao) return;
        m_posicao = posicao;
        m_painel.Avanco(posicao);
    }

    CPainelProgresso& m_painel;
    const int (&m_previstas)[TotalPassos];
    int m_passo = -1;
    int m_feitas = 0;
    int m_aceitas = 0;
    int m_posicao = 0;
};

// The sections of a send in its order (the general settings first, the alarms before the logging
// settings), by the message key of their names.
constexpr const char* NomesSecoesEnvio[TotalPassos] = {"msgConfGerais",       "msgInterfSerial",   "msgInterfEthernet",
                                                       "msgCanaisAnalogicos", "msgCanaisDigitais", "msgCanaisRemotos",
                                                       "msgCanaisVirtuais",   "msgTelaAlarmes",    "msgTelaRegistros"};

// What the device holds after a send that stopped at step `passo` (whose requests the device took
// `aceitas` of): the steps before it in full, that one in part when it took any. Empty when the device
// took nothing of the configuration.
QString TextoEnvioInterrompido(MapaMensagens& mensagens, int passo, int aceitas) {
    if (passo < 0 || passo >= TotalPassos) return {};
    QStringList gravadas;
    for (int k = 0; k < passo; ++k) gravadas << mensagens[QString::fromLatin1(NomesSecoesEnvio[k])];
    const bool emParte = aceitas > 0;
    if (gravadas.isEmpty() && !emParte) return {};
    QString texto = mensagens[QStringLiteral("msgEnvioInterrompido")];
    texto += gravadas.isEmpty() ? mensagens[QStringLiteral("msgEnvioInterrompidoNenhuma")]
                                : gravadas.join(QStringLiteral(", "));
    if (emParte)
        texto += mensagens[QStringLiteral("msgEnvioInterrompidoEmParte")] +
                 mensagens[QString::fromLatin1(NomesSecoesEnvio[passo])];
    return texto + mensagens[QStringLiteral("msgEnvioInterrompidoMisto")];
}

// The steps after the general settings, one by one: each shows its section's message, the counter and
// the bar at its place before it runs. Then the completion message, and the progress closes. False at
// the first step that fails, with the progress left as it stands.
template <typename Passos, typename Executar>
bool ExecutarPassos(CPainelProgresso& progresso, CAvancoPasso& avanco, MapaMensagens& mensagens, const Passos& passos,
                    Executar executar, const QString& chaveConcluido) {
    int k = 1;
    for (const auto& passo : passos) {
        CSecaoTransferencia::ProcessarMensagens();
        progresso.Secao(mensagens[QString::fromLatin1(passo.chave)]);
        progresso.Contador(Contador(k));
        progresso.Posicao(PosicaoPorPasso * k);
        avanco.Iniciar(k);
        if (!executar(passo)) return false;
        ++k;
    }
    avanco.Parar();

    CSecaoTransferencia::ProcessarMensagens();
    progresso.Secao(mensagens[chaveConcluido]);
    progresso.Contador(Contador(TotalPassos));
    progresso.Posicao(100);
    CSecaoTransferencia::ProcessarMensagens();
    progresso.Fechar();
    return true;
}

template <auto secao>
void Padrao(T_configuracao& c, const T_configuracao& padroes) {
    c.*secao = padroes.*secao;
}

}  // namespace

bool CGerenciadorConfiguracao::LoadConfiguracao() {
    if (m_TransferenciaEmCurso) return false;
    // Without a link there is nothing to read: the sections would all "succeed" without traffic and the
    // untouched configuration would pass for the device's.
    if (!m_Comunicacao || !m_Comunicacao->VerificarConexao()) return false;
    const QString tipo = m_Comunicacao->ObterTipoConexao();
    if (tipo != CGerenciadorComunicacao::TipoSerial && tipo != CGerenciadorComunicacao::TipoEthernet) return false;

    CTransferenciaEmCurso emCurso(*this);
    emCurso.Proteger(true);
    // One operation: once the device has let a request go unanswered, the rest of the read fails at once.
    COperacaoLigacao operacao;
    CPainelProgresso progresso(m_Progresso);
    const std::shared_ptr<void> retencao = progresso.Reter();
    try {
        m_Mensagens = m_FonteMensagens ? m_FonteMensagens() : MapaMensagens();
        progresso.Posicao(0);
        progresso.Mostrar();
        progresso.Titulo(m_Mensagens[QStringLiteral("msgProgressTitulo")]);
        progresso.Acao(m_Mensagens[QStringLiteral("msgProgressCarregando")]);
        progresso.Secao(m_Mensagens[QStringLiteral("msgGerConfLoadGer")]);
        progresso.Contador(Contador(0));
        progresso.Posicao(0);
        CSecaoTransferencia::ProcessarMensagens();
        CAvancoPasso avanco(progresso, RequisicoesLeitura);
        avanco.Iniciar(0);
        // A read does not fill every field (the logins of a service that is off, the tags of disabled
        // channels, the alarm entries past the count): each section starts from a new configuration's
        // defaults right before its read, never from the configuration that was open before.
        const T_configuracao anterior = m_Atual;
        ConfiguracaoPadrao();
        const T_configuracao padroes = m_Atual;
        m_Atual = anterior;
        m_Atual.ConfigGerais = padroes.ConfigGerais;
        if (!LoadConfigGerais()) return false;

        // The configuration file's order: channel tables before the virtual channels and the alarms that
        // name their channels by tag, which the reads take from the tables already read.
        struct Passo {
            const char* chave;
            bool (CGerenciadorConfiguracao::*ler)();
            void (*padrao)(T_configuracao&, const T_configuracao&);
        };
        using G = CGerenciadorConfiguracao;
        static const Passo passos[] = {
            {"msgGerConfLoadSer", &G::LoadInterfaceSerial, Padrao<&T_configuracao::InterfaceSerial>},
            {"msgGerConfLoadEther", &G::LoadInterfaceEthernet, Padrao<&T_configuracao::InterfaceEthernet>},
            {"msgGerConfLoadAnalog", &G::LoadCanaisAnalogicos, Padrao<&T_configuracao::CanaisAnalogicos>},
            {"msgGerConfLoadDigitais", &G::LoadCanaisDigitais, Padrao<&T_configuracao::CanaisDigitais>},
            {"msgGerConfLoadRemotos", &G::LoadCanaisRemotos, Padrao<&T_configuracao::CanaisRemotos>},
            {"msgGerConfLoadVirtuais", &G::LoadCanaisVirtuais, Padrao<&T_configuracao::CanaisVirtuais>},
            {"msgGerConfLoadRegistros", &G::LoadRegistros, Padrao<&T_configuracao::Registros>},
            {"msgGerConfLoadAlarmes", &G::LoadAlarmes, Padrao<&T_configuracao::Alarmes>},
        };
        const auto ler = [this, &padroes](const Passo& passo) {
            passo.padrao(m_Atual, padroes);
            return (this->*passo.ler)();
        };
        if (!ExecutarPassos(progresso, avanco, m_Mensagens, passos, ler, QStringLiteral("msgGerConfLoadCompeto")))
            return false;

        ConfirmarInstantaneo();
        m_LidaDoEquipamento = true;
        return true;
    } catch (...) {
        // Like a failed section: the snapshot and the flag stay; only the progress goes.
        progresso.FecharSemFalha();
        return false;
    }
}

bool CGerenciadorConfiguracao::VerificarPerdaRegistros() const {
    // Without a read from the device nothing is known of what it holds now.
    if (m_ReinicioRegistros || !m_LidaDoEquipamento) return true;
    // Any remote field counts, the polling settings and the channels the port does not poll included.
    if (VerificarAlteracaoCanaisAnalogicos() || VerificarAlteracaoCanaisDigitais() ||
        !VerificarIgual(m_Atual.CanaisRemotos, m_Instantaneo.CanaisRemotos) || VerificarAlteracaoCanaisVirtuais() ||
        VerificarAlteracaoRegistros())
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
    if (!VerificarIgual(m_Atual.InterfaceSerial, m_Instantaneo.InterfaceSerial) || VerificarAlteracaoCanaisRemotos())
        mascara |= BitSerial;
    if (!VerificarIgual(m_Atual.Alarmes, m_Instantaneo.Alarmes)) mascara |= BitAlarmes;
    if (VerificarAlteracaoInterfaceEthernet()) mascara |= BitEthernet;
    return mascara;
}

namespace {

// The mask goes out only inside configuration mode, which needs one of the two link kinds: the serial
// link for "RS485", the Modbus TCP link for anything else.
bool EscreverRegistroMascara(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, uint16_t valor) {
    tipoConexao = comunicacao ? comunicacao->ObterTipoConexao() : QString();
    if (!comunicacao) return false;
    CAcessoRegistradores* acesso = nullptr;
    if (tipoConexao == CGerenciadorComunicacao::TipoSerial) {
        if (CGerenciadorConexoesSeriais* serial = comunicacao->ObterGerenciadorSerial())
            acesso = &serial->ObterAcesso();
    } else if (CGerenciadorConexoesEthernet* ethernet = comunicacao->ObterGerenciadorEthernet()) {
        acesso = &ethernet->ObterAcesso();
    }
    if (!acesso) return false;
    return acesso->Requisicao(6, &valor, 1, RegMascaraAlteracoes);
}

}  // namespace

bool CGerenciadorConfiguracao::EscreverMascaraAlteracoes() {
    return EscreverRegistroMascara(m_Comunicacao, m_TipoConexao, CalcularMascaraAlteracoes());
}

bool CGerenciadorConfiguracao::EscreverMascaraReinicioRegistros() {
    return EscreverRegistroMascara(m_Comunicacao, m_TipoConexao, MascaraReinicioRegistros);
}

int CGerenciadorConfiguracao::SaveConfiguracao() {
    if (m_TransferenciaEmCurso) return 0;
    m_AvisoEnvioInterrompido.clear();
    CTransferenciaEmCurso emCurso(*this);
    // One operation, up to leaving configuration mode (by the caller too, after a failure): once the
    // device has let a request go unanswered, the rest fails at once.
    COperacaoLigacao operacao;
    CPainelProgresso progresso(m_Progresso);
    // Taken after the question, which must be answerable.
    std::shared_ptr<void> retencao;
    std::shared_ptr<void> espera;
    try {
        m_Mensagens = m_FonteMensagens ? m_FonteMensagens() : MapaMensagens();

        int modo = ModoConfiguracaoNormal;
        if (VerificarPerdaRegistros()) {
            if (!progresso.Perguntar(m_Mensagens[QStringLiteral("msgAtencao")],
                                     m_Mensagens[QStringLiteral("msgPerdaRegistros")]))
                return -1;
            modo = ModoConfiguracaoPerdaRegistros;
        }
        if (!m_Comunicacao) return 0;
        retencao = progresso.Reter();
        m_Comunicacao->DefinirModoConfiguracao(modo);

        espera = progresso.Aguardar();
        if (!m_Comunicacao->EntrarModoConfiguracao()) return 0;
        CEspera::Dormir(EsperaAposEntrarModoMs);
        emCurso.Proteger(true);

        std::optional<CAvancoPasso> avanco;
        // The device stays in configuration mode and the link open: the caller leaves and closes them. It
        // also tells the user what the device took before the send stopped.
        auto falhar = [&] {
            if (avanco) {
                // The general step begins with the device clock, which is no part of the configuration.
                const int aceitas =
                    avanco->Passo() == 0 ? std::max(0, avanco->Aceitas() - RequisicoesRelogio) : avanco->Aceitas();
                m_AvisoEnvioInterrompido = TextoEnvioInterrompido(m_Mensagens, avanco->Passo(), aceitas);
            }
            progresso.Fechar();
            return 0;
        };

        progresso.Posicao(0);
        progresso.Mostrar();
        progresso.Titulo(m_Mensagens[QStringLiteral("msgProgressTitulo")]);
        progresso.Acao(m_Mensagens[QStringLiteral("msgProgressSalvando")]);
        progresso.Secao(m_Mensagens[QStringLiteral("msgGerConfSaveGer")]);
        progresso.Contador(Contador(0));
        CSecaoTransferencia::ProcessarMensagens();

        avanco.emplace(progresso, RequisicoesEscrita);
        avanco->Iniciar(0);
        const bool mascaraOk = m_ReinicioRegistros ? EscreverMascaraReinicioRegistros() : EscreverMascaraAlteracoes();
        // The device has been told (or not); a later attempt starts from the editor's check box again.
        m_ReinicioRegistros = false;
        // The mask alone changes nothing of the configuration.
        avanco->ZerarAceitas();
        if (!mascaraOk) return falhar();
        if (!SaveConfigGerais(m_Atual.ConfigGerais)) return falhar();

        // The alarms go before the logging settings, in the editor's page order.
        const T_configuracao& c = m_Atual;
        struct Passo {
            const char* chave;
            std::function<bool()> escrever;
        };
        const Passo passos[] = {
            {"msgGerConfSaveSer",
             [&] {
                 const T_interf_serial s = c.InterfaceSerial;
                 return SaveInterfaceSerial(s.Modo, s.Endereco, s.BaudRate, s.BitsParada, s.Paridade);
             }},
            {"msgGerConfSaveEther", [&] { return SaveInterfaceEthernet(c.InterfaceEthernet); }},
            {"msgGerConfSaveAnalog", [&] { return SaveCanaisAnalogicos(c.CanaisAnalogicos); }},
            {"msgGerConfSaveDigitais", [&] { return SaveCanaisDigitais(c.CanaisDigitais); }},
            {"msgGerConfSaveRemotos", [&] { return SaveCanaisRemotos(c.CanaisRemotos); }},
            {"msgGerConfSaveVirtuais", [&] { return SaveCanaisVirtuais(c.CanaisVirtuais); }},
            {"msgGerConfSaveAlarmes", [&] { return SaveAlarmes(c.Alarmes); }},
            {"msgGerConfSaveRegistros", [&] { return SaveRegistros(c.Registros); }},
        };
        const auto escrever = [](const Passo& passo) { return passo.escrever(); };
        if (!ExecutarPassos(progresso, *avanco, m_Mensagens, passos, escrever, QStringLiteral("msgGerConfSaveCompeto")))
            return falhar();

        // The configuration counts as the device's only once the device confirmed that it left
        // configuration mode (and took it up); the link is closed either way.
        emCurso.Proteger(false);
        bool modoDeixado = false;
        const bool desconectado = m_Comunicacao->SairModoConfiguracaoEDesconectar(modoDeixado);
        if (!desconectado || !modoDeixado) return 0;

        ConfirmarInstantaneo();
        return 1;
    } catch (...) {
        if (progresso.Mostrado()) progresso.FecharSemFalha();
        return 0;
    }
}

bool CGerenciadorConfiguracao::SairModoConfiguracaoEDesconectar() {
    if (!m_Comunicacao) return false;
    CPainelProgresso progresso(m_Progresso);
    const std::shared_ptr<void> retencao = progresso.Reter();
    return m_Comunicacao->SairModoConfiguracaoEDesconectar();
}
