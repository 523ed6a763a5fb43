// A device that has gone silent, over Modbus TCP: a peer on 127.0.0.1 that accepts the connection and never
// answers. One request still goes through all its attempts; once it has gone unanswered, the rest of the
// same operation fails without sending anything, and so does leaving configuration mode after it, while the
// next operation tries again. The windows may paint while a request waits for its reply. The waits are
// counted with the replaceable sleeper and the frames by what the peer received, not by the wall clock.
#include "common/Ambienteteste.h"
#include "common/Parsilencioso.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"

#include <QtTest>

#include <functional>

namespace {

constexpr int Tentativas = 4;
constexpr int EsperaEntreTentativasMs = 200;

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

    CAcessoRegistradores& Acesso() { return m_comunicacao.ObterGerenciadorEthernet()->ObterAcesso(); }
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
