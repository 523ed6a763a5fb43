// A device that has gone silent, over Modbus TCP: a peer on 127.0.0.1 that accepts the connection and never
// answers. One request still goes through all its attempts; once it has gone unanswered, the rest of the
// same operation fails without sending anything, and so does leaving configuration mode after it, while the
// next operation tries again. The windows may paint while a request waits for its reply. The waits are
// counted with the replaceable sleeper and the frames by what the peer received, not by the wall clock.
#include "common/Ambienteteste.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"
#include "link/Acessoregistros.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"

#include <QtTest>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr int TamanhoRequisicao = 12;  // one Modbus TCP request frame
constexpr int Tentativas = 4;
constexpr int EsperaEntreTentativasMs = 200;

// Listens on a loopback port, takes the one connection and reads what arrives, never writing a byte.
class CParSilencioso {
public:
    CParSilencioso() {
        m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_escuta, 1);
        socklen_t n = sizeof a;
        ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
        m_porta = ntohs(a.sin_port);
    }
    ~CParSilencioso() {
        if (m_conexao >= 0) ::close(m_conexao);
        ::close(m_escuta);
    }
    quint16 Porta() const { return m_porta; }
    // After the client connected.
    bool Aceitar() {
        m_conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        return m_conexao >= 0;
    }
    // The request frames received so far.
    int Quadros() {
        char bloco[512];
        for (;;) {
            const ssize_t n = ::recv(m_conexao, bloco, sizeof bloco, 0);
            if (n <= 0) break;
            m_bytes += int(n);
        }
        return m_bytes / TamanhoRequisicao;
    }

private:
    int m_escuta = -1;
    int m_conexao = -1;
    quint16 m_porta = 0;
    int m_bytes = 0;
};

using Operacao = std::function<bool(CGerenciadorConfiguracao&)>;

}  // namespace

Q_DECLARE_METATYPE(Operacao)

class TstDispositivoSilencioso : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    std::unique_ptr<CParSilencioso> m_par;
    CGerenciadorComunicacao m_comunicacao;
    CGerenciadorConfiguracao m_configuracao;
    QList<int> m_esperas;
    int m_pinturas = 0;

    CAcessoRegistros& Acesso() { return m_comunicacao.ObterGerenciadorEthernet()->ObterAcesso(); }
    bool Ler(int registrador) {
        uint16_t v = 0;
        return Acesso().Requisicao(3, &v, 1, registrador);
    }
    int EsperasEntreTentativas() const { return int(m_esperas.count(EsperaEntreTentativasMs)); }

private slots:
    void initTestCase() { m_configuracao.DefinirComunicacao(&m_comunicacao); }
    void init() {
        m_par = std::make_unique<CParSilencioso>();
        // A short time-out: what is counted is the attempts, not how long each one waits.
        QVERIFY(m_comunicacao.ConectarEthernet("127.0.0.1", QString::number(m_par->Porta()), "100", "0"));
        QVERIFY(m_par->Aceitar());
        m_esperas.clear();
        CEspera::DefinirDormidor([this](int ms) { m_esperas << ms; });
        m_pinturas = 0;
    }
    void cleanup() {
        CEspera::DefinirProcessador({});
        CEspera::DefinirDormidor([](int) {});
        m_comunicacao.Desconectar();
        m_par.reset();
    }

    // Within one operation the first request takes its four attempts; the ones after it send nothing and
    // wait for nothing. The next operation tries again.
    void umaOperacao() {
        {
            COperacaoLigacao operacao;
            QVERIFY(!Ler(10));
            QCOMPARE(m_par->Quadros(), Tentativas);
            QCOMPARE(EsperasEntreTentativas(), Tentativas);
            QVERIFY(Acesso().VerificarSemResposta());
            const int esperas = int(m_esperas.size());
            for (int r = 11; r < 16; ++r) QVERIFY(!Ler(r));
            QCOMPARE(m_par->Quadros(), Tentativas);
            QCOMPARE(int(m_esperas.size()), esperas);
            QVERIFY(Acesso().VerificarFalha());
        }
        COperacaoLigacao proxima;
        QVERIFY(!Acesso().VerificarSemResposta());
        QVERIFY(!Ler(10));
        QCOMPARE(m_par->Quadros(), 2 * Tentativas);
    }

    // Whole operations of the program against the silent device: each fails, after the attempts of one
    // request only.
    void operacoes_data() {
        QTest::addColumn<Operacao>("operacao");
        QTest::newRow("identity") << Operacao([](CGerenciadorConfiguracao& c) { return c.LoadDiagInfoGeral(); });
        QTest::newRow("status") << Operacao([](CGerenciadorConfiguracao& c) { return c.LoadDiagValrGeral(); });
        QTest::newRow("channel tables") << Operacao([](CGerenciadorConfiguracao& c) { return c.LoadDiagCanais(); });
        QTest::newRow("clock setting") << Operacao([](CGerenciadorConfiguracao& c) { return c.SincronizarRelogio(); });
        QTest::newRow("whole configuration")
            << Operacao([](CGerenciadorConfiguracao& c) { return c.LoadConfiguracao(); });
    }
    void operacoes() {
        QFETCH(Operacao, operacao);
        QVERIFY(!operacao(m_configuracao));
        QCOMPARE(m_par->Quadros(), Tentativas);
        QCOMPARE(EsperasEntreTentativas(), Tentativas);
    }

    // Leaving configuration mode right after an operation that found the device silent (the editor does
    // so after a failed send) does not wait through the attempts again; the link is closed all the same.
    void saidaDoModoAposFalha() {
        QVERIFY(!m_configuracao.LoadDiagInfoGeral());
        QCOMPARE(m_par->Quadros(), Tentativas);
        bool modoDeixado = true;
        QVERIFY(m_comunicacao.SairModoConfiguracaoEDesconectar(modoDeixado));
        QVERIFY(!modoDeixado);
        QVERIFY(!m_comunicacao.VerificarConexao());
        QCOMPARE(m_par->Quadros(), Tentativas);
    }

    // While a request waits for its reply the windows may paint, also between the attempts and between
    // requests, but only when a long operation asked for it.
    void pintaEnquantoEspera() {
        QVERIFY(!Ler(10));
        QCOMPARE(m_pinturas, 0);
        CEspera::DefinirProcessador([this] { ++m_pinturas; });
        COperacaoLigacao operacao;
        QVERIFY(!Ler(10));
        // Each attempt waits 100 ms for its reply, in slices of at most 50 ms.
        QVERIFY2(m_pinturas >= 2 * Tentativas, qPrintable(QString::number(m_pinturas)));
    }
};

QTEST_GUILESS_MAIN(TstDispositivoSilencioso)
#include "tst_dispositivosilencioso.moc"
