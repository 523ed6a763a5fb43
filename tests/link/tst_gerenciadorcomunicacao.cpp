// The communication manager and both connection managers against the simulated device: link state
// changes, typed values round trip over each link kind, the configuration-mode handshake per link kind,
// and a failed read that reaches the caller.
#include "common/Ambienteteste.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "link/Modbus.h"
#include "link/Modbustcp.h"

#include "simdevice/Dispositivosimulado.h"

#include <QtTest>

// One simulated device serves both link kinds and is started once; init clears its faults, its
// recorded requests and its refusal of configuration mode, so each test starts from the same
// device with its own manager.
class TstGerenciadorComunicacao : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CDispositivoSimulado m_dispositivo;

    bool ConectarSerial(CGerenciadorComunicacao& g) {
        if (!g.ConectarSerial(m_dispositivo.CaminhoPty(), 8, 0, 2, 300)) return false;
        // Address 1 is the unit the device was started with in IniciarRtu(1); without it the RTU
        // requests would go to another address.
        g.ObterGerenciadorSerial()->DefinirEnderecoModbus(1);
        return true;
    }
    bool ConectarEthernet(CGerenciadorComunicacao& g) {
        return g.ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "1000", "0");
    }
    bool Conectar(CGerenciadorComunicacao& g, bool serial) { return serial ? ConectarSerial(g) : ConectarEthernet(g); }
    // Picks whichever manager exists; the state test shows that at most one is set at a time.
    static CAcessoRegistradores& Acesso(CGerenciadorComunicacao& g) {
        return g.ObterGerenciadorSerial() ? g.ObterGerenciadorSerial()->ObterAcesso()
                                          : g.ObterGerenciadorEthernet()->ObterAcesso();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro()));
        QVERIFY2(m_dispositivo.IniciarRtu(1), qPrintable(m_dispositivo.UltimoErro()));
    }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.LimparRequisicoes();
        m_dispositivo.DefinirRecusaModoConfiguracao(false, false);
    }

    // A fresh manager reports no link, an empty type and mode 1. Desconectar returns false when
    // nothing is open, while the per-kind disconnects return true.
    void estados() {
        CGerenciadorComunicacao g;
        QVERIFY(!g.VerificarConexao());
        QCOMPARE(g.ObterTipoConexao(), QString());
        QCOMPARE(g.ObterModoConfiguracao(), 1);
        QVERIFY(!g.Desconectar());
        QVERIFY(g.DesconectarSerial());
        QVERIFY(g.DesconectarEthernet());
        QVERIFY(!g.EntrarModoConfiguracao());
        QVERIFY(!g.SairModoConfiguracaoEDesconectar());

        // A failed connect changes nothing.
        QVERIFY(!g.ConectarSerial(m_ambiente.caminho("nao-existe"), 8, 0, 2, 300));
        // Nothing listens on port 1 of localhost, so the TCP connect fails.
        QVERIFY(!g.ConectarEthernet("127.0.0.1", "1", "300", "0"));
        QVERIFY(!g.VerificarConexao());
        QCOMPARE(g.ObterTipoConexao(), QString());
        QVERIFY(!g.ObterGerenciadorSerial() && !g.ObterGerenciadorEthernet());

        QVERIFY(ConectarEthernet(g));
        QVERIFY(g.VerificarConexao());
        QCOMPARE(g.ObterTipoConexao(), QString("Ethernet"));
        // One link at a time: connecting again is refused and the open link keeps working.
        QVERIFY(!ConectarSerial(g));
        QVERIFY(!ConectarEthernet(g));
        QVERIFY(!CModBus::Instancia().VerificarPortaAberta());
        // The serial disconnect does not touch a TCP link.
        QVERIFY(g.DesconectarSerial());
        QCOMPARE(g.ObterTipoConexao(), QString("Ethernet"));
        uint16_t v = 0;
        // The request still goes through after the refused connects, so the open link was not
        // disturbed.
        QVERIFY(g.ObterGerenciadorEthernet()->Requisicao(3, &v, 1, 1510));

        QVERIFY(g.Desconectar());
        QVERIFY(!g.VerificarConexao());
        // After a disconnect the type reads "Protocolo", not the empty text of a fresh manager.
        QCOMPARE(g.ObterTipoConexao(), QString("Protocolo"));
        QVERIFY(!g.ObterGerenciadorEthernet());
        QVERIFY(!CModBusTCP::Instancia().VerificarConectado());
        QVERIFY(!g.Desconectar());
        QVERIFY(g.DesconectarEthernet());

        QVERIFY(ConectarSerial(g));
        QCOMPARE(g.ObterTipoConexao(), QString("RS485"));
        // DesconectarEthernet leaves an open serial link alone, just as DesconectarSerial left the
        // TCP link.
        QVERIFY(g.DesconectarEthernet());
        QVERIFY(CModBus::Instancia().VerificarPortaAberta());
        QVERIFY(g.DesconectarSerial());
        QCOMPARE(g.ObterTipoConexao(), QString("Protocolo"));
        QVERIFY(!CModBus::Instancia().VerificarPortaAberta());
        QVERIFY(!g.Desconectar());
        QVERIFY(g.DesconectarSerial());
    }

    void valoresIdaEVolta_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("RS485") << true;
        QTest::newRow("Ethernet") << false;
    }
    void valoresIdaEVolta() {
        QFETCH(bool, serial);
        CGerenciadorComunicacao g;
        QVERIFY(Conectar(g, serial));
        CAcessoRegistradores& a = Acesso(g);

        QVERIFY(a.EscreverTexto("ABC", 2528, 2));
        // Two characters per register, the first in the high byte; an odd length is padded with a
        // zero byte, so "ABC" gives 0x4142, 0x4300.
        QCOMPARE(m_dispositivo.ObterRegistros(2528, 2), (QVector<uint16_t>{0x4142, 0x4300}));
        QVERIFY(a.EscreverTexto(QString::fromUtf8("Câmara €"), 2528, 8));
        QCOMPARE(a.LerTexto(2528, 8), QString::fromUtf8("Câmara €"));
        m_dispositivo.DefinirRegistros(2600, {0x4142, 0x4300, 0x4445});
        // Reading stops at the zero byte, so the third register (0x4445) is not part of the text.
        QCOMPARE(a.LerTexto(2600, 3), QString("ABC"));

        QVERIFY(a.EscreverEnderecoIP("192.168.0.10", 5500, 2));
        // Two octets per register, the first in the low byte: 192 + 168·256 = 43200 and 0 + 10·256
        // = 2560.
        QCOMPARE(m_dispositivo.ObterRegistros(5500, 2), (QVector<uint16_t>{43200, 2560}));
        QCOMPARE(a.LerEnderecoIP(5500, 2), QString("192.168.0.10"));

        QVERIFY(a.EscreverFloat(1.5f, 1033));
        // 1.5f is 0x3FC00000; the high word, 0x3FC0 = 16320, goes first.
        QCOMPARE(m_dispositivo.ObterRegistros(1033, 2), (QVector<uint16_t>{16320, 0}));
        float f = 0;
        QVERIFY(a.LerFloat(1033, f));
        QCOMPARE(f, 1.5f);
        QVERIFY(a.EscreverValor32(-70000, 1040));
        int32_t i = 0;
        QVERIFY(a.LerValor32(1040, 2, i));
        QCOMPARE(i, -70000);

        QVERIFY(a.EscreverHora("08:30", 5559, 1));
        // Hours in the high byte and minutes in the low: 8·256 + 30 = 2078. Reading 0x0C1E gives
        // 12:30 with the seconds as 00.
        QCOMPARE(m_dispositivo.ObterRegistro(5559), uint16_t(2078));
        m_dispositivo.DefinirRegistro(5559, 0x0C1E);
        QCOMPARE(a.LerHora(5559, 1), QString("12:30:00"));

        QVector<bool> bits(20, false);
        bits[0] = bits[19] = true;
        QVERIFY(a.EscreverBits(bits, 1484, 2));
        // Bits fill each register from bit 0: bit 19 is bit 3 of the second register, 0x0008. Only
        // the first 20 read bits are compared.
        QCOMPARE(m_dispositivo.ObterRegistros(1484, 2), (QVector<uint16_t>{0x0001, 0x0008}));
        QCOMPARE(a.LerBits(1484, 2).mid(0, 20), bits);

        a.LimparIndicadores();
        for (int b : {0, 1, 2, 6, 7}) a.DefinirBitIndicador(b);
        QVERIFY(a.EscreverIndicadores());
        // Bits 0, 1, 2, 6 and 7 add up to 0x01 + 0x02 + 0x04 + 0x40 + 0x80 = 0xC7.
        QCOMPARE(m_dispositivo.ObterRegistro(5507), uint16_t(0x00C7));
        QVERIFY(a.LerBitIndicadores(6));
        QVERIFY(!a.LerBitIndicadores(3));
        QVERIFY(!a.VerificarFalha());

        // A write that cannot be parsed sends nothing.
        m_dispositivo.LimparRequisicoes();
        // Three octets and an hour with no minutes are rejected before any request is built.
        QVERIFY(!a.EscreverEnderecoIP("10.0.0", 5500, 2));
        QVERIFY(!a.EscreverHora("8:", 5559, 1));
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 0);

        // Every request is one register, in ascending order.
        m_dispositivo.LimparRequisicoes();
        a.LerTexto(2528, 4);
        QList<int> registros;
        for (const auto& r : m_dispositivo.Requisicoes()) {
            QCOMPARE(r.quantidade, 1);
            // The unit is the RTU address 1 on the serial link and 255 over TCP.
            QCOMPARE(r.unidade, serial ? 1 : 255);
            registros << r.endereco;
        }
        QCOMPARE(registros, (QList<int>{2528, 2529, 2530, 2531}));
        QVERIFY(g.Desconectar());
    }

    void leituraQueFalhaChegaAoChamador_data() { valoresIdaEVolta_data(); }
    void leituraQueFalhaChegaAoChamador() {
        QFETCH(bool, serial);
        CGerenciadorComunicacao g;
        QVERIFY(Conectar(g, serial));
        CAcessoRegistradores& a = Acesso(g);
        m_dispositivo.DefinirTexto(2528, 8, "TAG1");
        // With a count of -1 the exception repeats on every attempt at 2530.
        m_dispositivo.InjetarFalha(2530, CDispositivoSimulado::Falha::Excecao, -1);
        a.LimparFalha();
        QCOMPARE(a.LerTexto(2528, 8), QString(" "));  // the fallback the section stores and goes on with
        QVERIFY(a.VerificarFalha());
        // The request sequence stops at the failed register, after the transport's own attempts.
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 2 + (serial ? 3 : 4));
        QVERIFY(g.Desconectar());
    }

    void modoConfiguracao_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("estado");  // 744 after a non-zero write to 860; -1: as the device does
        QTest::addColumn<bool>("entra");
        QTest::newRow("RS485 1") << true << -1 << true;
        QTest::newRow("RS485 2") << true << 2 << true;
        QTest::newRow("RS485 5") << true << 5 << false;
        QTest::newRow("RS485 0x0201") << true << 0x0201 << true;
        QTest::newRow("Ethernet 5") << false << -1 << true;
        QTest::newRow("Ethernet 2") << false << 2 << false;
        QTest::newRow("Ethernet 1") << false << 1 << false;
    }
    void modoConfiguracao() {
        QFETCH(bool, serial);
        QFETCH(int, estado);
        QFETCH(bool, entra);
        if (estado >= 0) m_dispositivo.DefinirEstadoModoConfiguracao(!serial, uint16_t(estado));
        CGerenciadorComunicacao g;
        QVERIFY(Conectar(g, serial));
        // The mode set here is the value the handshake writes to register 860.
        g.DefinirModoConfiguracao(2);
        QCOMPARE(g.EntrarModoConfiguracao(), entra);
        QCOMPARE(m_dispositivo.Escritas().first(), qMakePair(860, uint16_t(2)));
        QCOMPARE(m_dispositivo.Requisicoes().last().endereco, 744);
        // Leaving succeeds and closes the link even in the rows where entering was refused.
        QVERIFY(g.SairModoConfiguracaoEDesconectar());
        QCOMPARE(m_dispositivo.Escritas().last(), qMakePair(860, uint16_t(0)));
        QCOMPARE(m_dispositivo.ObterRegistro(744), uint16_t(0));
        QCOMPARE(g.ObterTipoConexao(), QString("Protocolo"));
        // Puts back the state the row names imply the device starts with (1 over RTU, 5 over TCP),
        // since the device is shared with the rows after this one.
        m_dispositivo.DefinirEstadoModoConfiguracao(!serial, serial ? 1 : 5);
    }

    void sairFalhaMasDesconecta_data() { valoresIdaEVolta_data(); }
    void sairFalhaMasDesconecta() {
        QFETCH(bool, serial);
        CGerenciadorComunicacao g;
        QVERIFY(Conectar(g, serial));
        QVERIFY(g.EntrarModoConfiguracao());
        // The second flag makes the device refuse to leave configuration mode, while entering
        // still works.
        m_dispositivo.DefinirRecusaModoConfiguracao(false, true);
        QVERIFY(!(serial ? g.ObterGerenciadorSerial()->SairModoConfiguracao()
                         : g.ObterGerenciadorEthernet()->SairModoConfiguracao()));
        // The combined call still returns true and closes the link after the manager's own exit
        // has failed.
        QVERIFY(g.SairModoConfiguracaoEDesconectar());
        QVERIFY(!g.VerificarConexao());
        m_dispositivo.DefinirRecusaModoConfiguracao(false, false);
        // Register 744 is cleared by hand because the refused exit left the shared device still in
        // configuration mode.
        m_dispositivo.DefinirRegistro(744, 0);
    }
};

QTEST_GUILESS_MAIN(TstGerenciadorComunicacao)
#include "tst_gerenciadorcomunicacao.moc"
