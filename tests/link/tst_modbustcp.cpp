// The Modbus TCP client against the simulated device on 127.0.0.1: request layout, the transaction
// counter, attempts, framing of split and stale replies, exceptions, connect codes, a peer that never takes
// the connection, and a lost peer.
#include "common/Ambienteteste.h"
#include "common/Parsilencioso.h"
#include "core/Espera.h"
#include "link/Modbustcp.h"

#include "simdevice/Dispositivosimulado.h"

#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Falha = CDispositivoSimulado::Falha;
Q_DECLARE_METATYPE(CDispositivoSimulado::Falha)

namespace {
T_tag Tag(int registrador, int funcao, int16_t valor = 0) {
    T_tag t;
    t.registrador = registrador;
    t.funcao = funcao;
    t.valor = valor;
    return t;
}

// A loopback port on which nothing listens.
quint16 PortaFechada() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}
}  // namespace

class TstModbusTcp : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CDispositivoSimulado m_dispositivo;
    CModBusTCP& m_cliente = CModBusTCP::Instancia();

    void Conectar(int timeout = 300) {
        QCOMPARE(m_cliente.Conectar("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), QString::number(timeout)),
                 0);
    }

private slots:
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.LimparRequisicoes();
        Conectar();
    }
    void cleanup() {
        m_cliente.Desconectar();
        CEspera::DefinirDormidor([](int) {});
    }

    void quadrosEContador() {
        m_dispositivo.DefinirRegistro(1510, 0x0203);
        const int32_t antes = m_cliente.ObterContadorTransacoes();
        uint16_t valor = 0;
        QCOMPARE(m_cliente.Transacao(&valor, Tag(1510, 3)), 0);
        QCOMPARE(valor, uint16_t(0x0203));
        uint16_t escrito = 0xFFFE;
        QCOMPARE(m_cliente.Transacao(&escrito, Tag(1504, 6, -2)), 0);
        QCOMPARE(escrito, uint16_t(0xFFFE));  // the reply does not overwrite the caller's value
        QCOMPARE(m_dispositivo.ObterRegistro(1504), uint16_t(0xFFFE));
        const auto pedidos = m_dispositivo.Requisicoes();
        QCOMPARE(pedidos.size(), 2);
        auto id = [&](int k) { return QByteArray::number((antes + k) & 0xFFFF, 16).rightJustified(4, '0'); };
        QCOMPARE(pedidos[0].quadro.toHex(), id(1) + "00000006ff0305e60001");
        QCOMPARE(pedidos[1].quadro.toHex(), id(2) + "00000006ff0605e0fffe");
        QCOMPARE(m_cliente.ObterContadorTransacoes(), antes + 2);
        // The counter runs on across connections.
        m_cliente.Desconectar();
        Conectar();
        QCOMPARE(m_cliente.Transacao(&valor, Tag(1510, 3)), 0);
        QCOMPARE(m_dispositivo.Requisicoes().last().quadro.left(2).toHex(), id(3));
    }

    void falhasInjetadas_data() {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<int>("vezes");
        QTest::addColumn<int>("parametro");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("excecao uma vez") << Falha::Excecao << 1 << 0 << 0 << 2;
        QTest::newRow("excecao sempre") << Falha::Excecao << -1 << 2 << -1 << 4;
        QTest::newRow("outra unidade") << Falha::OutroEscravo << 1 << 0 << 0 << 2;
        QTest::newRow("silencio") << Falha::Silencio << 1 << 0 << 0 << 2;
        QTest::newRow("silencio sempre") << Falha::Silencio << -1 << 0 << -1 << 4;
        QTest::newRow("resposta dividida") << Falha::TcpDividido << 1 << 30 << 0 << 1;
        QTest::newRow("outra transacao antes") << Falha::OutraTransacao << 1 << 0 << 0 << 1;
        QTest::newRow("resposta atrasada") << Falha::Atraso << 1 << 450 << 0 << 2;
        // A reply that drips in, a byte every 100 ms, is never whole within the 300 ms an attempt waits: each
        // attempt fails in its time, and the next one ends the drip.
        QTest::newRow("resposta gotejada") << Falha::Gotejamento << -1 << 100 << -1 << 4;
    }
    void falhasInjetadas() {
        QFETCH(Falha, falha);
        QFETCH(int, vezes);
        QFETCH(int, parametro);
        QFETCH(int, resultado);
        QFETCH(int, pedidos);
        for (int funcao : {3, 6}) {
            m_dispositivo.LimparRequisicoes();
            m_dispositivo.LimparFalhas();
            m_dispositivo.DefinirRegistro(2000, 0x00F0);
            m_dispositivo.DefinirRegistro(2001, 0x0F00);
            m_dispositivo.InjetarFalha(2000, falha, vezes, parametro);
            uint16_t valor = funcao == 3 ? 0 : 0x00F0;
            QCOMPARE(m_cliente.Transacao(&valor, Tag(2000, funcao, int16_t(valor))), resultado);
            QCOMPARE(m_dispositivo.ContarRequisicoes(), pedidos);
            if (resultado == 0) QCOMPARE(valor, uint16_t(0x00F0));
            // Whatever came late or doubled is not taken as the next reply.
            QCOMPARE(m_cliente.Transacao(&valor, Tag(2001, 3)), 0);
            QCOMPARE(valor, uint16_t(0x0F00));
        }
    }

    // A reply given up on half-way leaves bytes that start no frame: they are dropped before the next attempt,
    // so neither that attempt nor the next transaction reads a frame out of step.
    void respostaCortada_data() {
        QTest::addColumn<int>("bytes");
        // Into the header (its protocol field whole), a whole header, into the data.
        for (int bytes : {4, 6, 10}) QTest::addRow("%d bytes", bytes) << bytes;
    }
    void respostaCortada() {
        QFETCH(int, bytes);
        // Time enough that the cut bytes are in before an attempt gives up, also on a loaded machine.
        Conectar(200);
        m_dispositivo.DefinirRegistro(2000, 0x00F0);
        m_dispositivo.DefinirRegistro(2001, 0x0F00);
        for (int funcao : {3, 6}) {
            // Cut once: the second attempt reads the whole reply.
            m_dispositivo.LimparRequisicoes();
            m_dispositivo.InjetarFalha(2000, Falha::Cortado, 1, bytes);
            uint16_t valor = funcao == 3 ? 0 : 0x00F0;
            QCOMPARE(m_cliente.Transacao(&valor, Tag(2000, funcao, int16_t(valor))), 0);
            QCOMPARE(valor, uint16_t(0x00F0));
            QCOMPARE(m_dispositivo.ContarRequisicoes(), 2);
            // Cut every time: the transaction fails, the device not taken for silent, and the next one is read
            // at its first attempt.
            m_dispositivo.InjetarFalha(2000, Falha::Cortado, -1, bytes);
            QCOMPARE(m_cliente.Transacao(&valor, Tag(2000, funcao, int16_t(valor))), -1);
            QVERIFY(!m_cliente.VerificarSemResposta());
            m_dispositivo.LimparFalhas();
            m_dispositivo.LimparRequisicoes();
            QCOMPARE(m_cliente.Transacao(&valor, Tag(2001, 3)), 0);
            QCOMPARE(valor, uint16_t(0x0F00));
            QCOMPARE(m_dispositivo.ContarRequisicoes(), 1);
        }
    }

    void esperasFixas() {
        QList<int> esperas;
        CEspera::DefinirDormidor([&](int ms) { esperas << ms; });
        uint16_t valor = 0;
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), 0);
        QCOMPARE(esperas, QList<int>{50});  // before each send; the reply itself is waited for
        esperas.clear();
        QCOMPARE(m_cliente.Transacao(&valor, Tag(860, 6, 1)), 0);
        QCOMPARE(esperas, (QList<int>{50, 2000}));
        esperas.clear();
        m_dispositivo.InjetarFalha(10, Falha::Silencio, 1);
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), 0);
        QCOMPARE(esperas, (QList<int>{50, 200, 50}));
    }

    void codigosDeConexao_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("timeout");
        QTest::addColumn<int>("codigo");
        const QString porta = QString::number(PortaFechada());
        // clang-format off
        QTest::newRow("timeout nao numerico") << "127.0.0.1" << porta << "abc" << -6;
        QTest::newRow("timeout zero") << "127.0.0.1" << porta << "0" << -6;
        QTest::newRow("porta nao numerica") << "127.0.0.1" << "x" << "300" << -6;
        QTest::newRow("porta fora da faixa") << "127.0.0.1" << "70000" << "300" << -6;
        QTest::newRow("endereco invalido") << "127.0.0.256" << porta << "300" << -5;
        QTest::newRow("endereco com nome") << "localhost" << porta << "300" << -5;
        QTest::newRow("recusada") << "127.0.0.1" << porta << "300" << -5;
        // clang-format on
    }
    void codigosDeConexao() {
        QFETCH(QString, endereco);
        QFETCH(QString, porta);
        QFETCH(QString, timeout);
        QFETCH(int, codigo);
        QCOMPARE(m_cliente.Conectar(endereco, porta, timeout), codigo);
        QVERIFY(!m_cliente.VerificarConectado());  // the old connection was closed, no new one kept
        uint16_t valor = 0;
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), -1);
        QCOMPARE(m_cliente.Desconectar(), -1);
    }

    // A peer that never takes the connection (its listen queue full, as a host that drops it): the connect
    // fails at its time-out, and the windows may paint while it waits.
    void conexaoSemResposta() {
        CParSemAceite par;
        int pinturas = 0;
        CEspera::DefinirProcessador([&pinturas] { ++pinturas; });
        const auto restaurar = qScopeGuard([] { CEspera::DefinirProcessador({}); });
        QCOMPARE(m_cliente.Conectar("127.0.0.1", QString::number(par.Porta()), "300"), -5);
        QVERIFY(!m_cliente.VerificarConectado());
        // A slice of 50 ms at most between two paints: six within the 300 ms, whatever the machine's load.
        QVERIFY2(pinturas >= 3, qPrintable(QString::number(pinturas)));
    }

    void pedidoSemConexao() {
        QCOMPARE(m_cliente.Desconectar(), 0);
        QCOMPARE(m_cliente.Desconectar(), -1);
        uint16_t valor = 0;
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), -1);
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 0);
    }

    void parPerdido() {
        // Last: the device goes away.
        uint16_t valor = 0;
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), 0);
        m_dispositivo.Parar();
        QCOMPARE(m_cliente.Transacao(&valor, Tag(10, 3)), -1);
        QVERIFY(!m_cliente.VerificarConectado());
        QCOMPARE(m_cliente.Desconectar(), 0);  // a lost connection still closes
        QCOMPARE(m_cliente.Desconectar(), -1);
    }
};

QTEST_GUILESS_MAIN(TstModbusTcp)
#include "tst_modbustcp.moc"
