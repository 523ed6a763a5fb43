// The Modbus RTU master against the simulated device on a pty: frames on the wire, attempts, every
// injected fault, echoing lines, split replies, opening and closing codes.
#include "common/Ambienteteste.h"
#include "core/Espera.h"
#include "link/Modbus.h"
#include "link/platform/Velocidadeserial.h"

#include "simdevice/Dispositivosimulado.h"

#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using Falha = CDispositivoSimulado::Falha;
Q_DECLARE_METATYPE(CDispositivoSimulado::Falha)

namespace {
constexpr int IndiceUsb = 8;  // 256000 baud, as the USB page opens the device
}

class TstModbusRtu : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CDispositivoSimulado m_dispositivo;
    CModBus& m_modbus = CModBus::Instancia();

    // Opens the pty as the USB page does, with the given extra time-out.
    void Abrir(int timeoutExtra = 60) {
        QCOMPARE(m_modbus.AbrirPorta(m_dispositivo.CaminhoPty(), IndiceUsb, timeoutExtra, 0, 2, 3), 0);
    }
    QList<int> RegistrosPedidos() const {
        QList<int> r;
        for (const auto& p : m_dispositivo.Requisicoes()) r << p.endereco;
        return r;
    }

private slots:
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarRtu(1), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.DefinirVelocidadeLinhaRtu(0);
        m_dispositivo.LimparRequisicoes();
        Abrir();
    }
    void cleanup() {
        m_modbus.FecharPorta();
        CEspera::DefinirDormidor([](int) {});
    }

    void quadrosNaLinha() {
        m_dispositivo.DefinirRegistro(1510, 0x1234);
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 1510), 1);
        QCOMPARE(valor, uint16_t(0x1234));
        uint16_t escrito = 0xBEEF;
        QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, 1504), 1);
        QCOMPARE(escrito, uint16_t(0xBEEF));
        QCOMPARE(m_dispositivo.ObterRegistro(1504), uint16_t(0xBEEF));
        const auto pedidos = m_dispositivo.Requisicoes();
        QCOMPARE(pedidos.size(), 2);
        QCOMPARE(pedidos[0].quadro.toHex(' '), QByteArray("01 03 05 e6 00 01 65 31"));
        QByteArray escrita = QByteArray::fromHex("010605e0beef");
        const uint16_t crc = CModBus::CalcularCrc(reinterpret_cast<const uint8_t*>(escrita.constData()), 6);
        escrita.append(char(crc & 0xFF)).append(char(crc >> 8));
        QCOMPARE(pedidos[1].quadro, escrita);
        QVERIFY(!m_modbus.VerificarEcoDetectado());
    }

    void falhasInjetadas_data() {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<int>("vezes");
        QTest::addColumn<int>("parametro");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("excecao uma vez") << Falha::Excecao << 1 << 0 << 1 << 2;
        QTest::newRow("excecao sempre") << Falha::Excecao << -1 << 2 << 0 << 3;
        QTest::newRow("crc errado") << Falha::CrcErrado << 2 << 0 << 1 << 3;
        QTest::newRow("outro escravo") << Falha::OutroEscravo << 1 << 0 << 1 << 2;
        QTest::newRow("outro escravo sempre") << Falha::OutroEscravo << -1 << 0 << 0 << 3;
        QTest::newRow("silencio") << Falha::Silencio << 1 << 0 << 1 << 2;
        QTest::newRow("silencio sempre") << Falha::Silencio << -1 << 0 << 0 << 3;
        // A reply in two USB packets is one reply (the gap at 256000 baud would be 1 ms; kept well
        // inside the 20 ms floor so a loaded machine does not stretch it past).
        QTest::newRow("resposta dividida") << Falha::RtuDividido << 1 << 8 << 1 << 1;
        // The request's own bytes ahead of the reply are skipped, also with a pause longer than the gap
        // that ends a reply between them.
        QTest::newRow("eco") << Falha::Eco << 1 << 0 << 1 << 1;
        QTest::newRow("eco e pausa") << Falha::Eco << 1 << 40 << 1 << 1;
        // A reply that drips in, a byte every 100 ms, is never whole within an attempt's time: each attempt
        // fails in its time, and the next one ends the drip.
        QTest::newRow("resposta gotejada") << Falha::Gotejamento << -1 << 100 << 0 << 3;
    }
    void falhasInjetadas() {
        QFETCH(Falha, falha);
        QFETCH(int, vezes);
        QFETCH(int, parametro);
        QFETCH(int, resultado);
        QFETCH(int, pedidos);
        for (uint16_t funcao : {3, 6}) {
            m_dispositivo.LimparRequisicoes();
            m_dispositivo.LimparFalhas();
            m_dispositivo.DefinirRegistro(2000, 77);
            m_dispositivo.InjetarFalha(2000, falha, vezes, parametro);
            uint16_t valor = funcao == 3 ? 0 : 77;
            QCOMPARE(m_modbus.Transacao(1, funcao, &valor, 1, 2000), resultado);
            QCOMPARE(m_dispositivo.ContarRequisicoes(), pedidos);
            if (resultado == 1) QCOMPARE(valor, uint16_t(77));
        }
    }

    // USB adapters send a reply in packets up to 16 ms apart; a reply is not complete before its last
    // byte. A loaded machine may stretch the device's 16 ms pause past the 20 ms gap now and then, so
    // one whole reply in three tries passes; a reader that cuts split replies fails all three.
    void respostaDivididaEmPacotesUsb() {
        m_dispositivo.DefinirRegistro(2000, 77);
        int inteiras = 0;
        for (int tentativa = 0; tentativa < 3 && inteiras < 2; ++tentativa) {
            inteiras = 0;
            for (uint16_t funcao : {3, 6}) {
                m_dispositivo.LimparRequisicoes();
                m_dispositivo.InjetarFalha(2000, Falha::RtuDividido, 1, 16);
                uint16_t valor = funcao == 3 ? 0 : 77;
                QCOMPARE(m_modbus.Transacao(1, funcao, &valor, 1, 2000), 1);
                QCOMPARE(valor, uint16_t(77));
                if (m_dispositivo.ContarRequisicoes() == 1) ++inteiras;
            }
        }
        QCOMPARE(inteiras, 2);
    }

    void excecaoTemCodigoProprio() {
        m_dispositivo.InjetarFalha(2001, Falha::Excecao, -1, 2);
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 2001), 0);
        QCOMPARE(int(m_modbus.ObterCodigoErro()), int(CModBus::ErroExcecao));
    }

    void respostaAtrasadaNaoServeAoPedidoSeguinte() {
        // The first attempt's reply comes after all three attempts have given up; the next request
        // finds it waiting and must not take it, even when the device stays silent.
        m_dispositivo.DefinirRegistro(100, 111);
        m_dispositivo.DefinirRegistro(200, 222);
        m_dispositivo.InjetarFalha(100, Falha::Atraso, 1, 400);
        m_dispositivo.InjetarFalha(100, Falha::Silencio, 2);
        m_modbus.FecharPorta();
        Abrir(0);  // a read gives up after 32 ms
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 100), 0);
        QThread::msleep(600);
        m_dispositivo.InjetarFalha(200, Falha::Silencio, -1);
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 200), 0);
        m_dispositivo.LimparFalhas();
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 200), 1);
        QCOMPARE(valor, uint16_t(222));
    }

    void respostaAtrasadaServeSoAoProprioPedido_data() {
        QTest::addColumn<int>("atrasoSegunda");
        QTest::addColumn<int>("atrasoSeguinte");
        // The duplicate comes before the next request goes out, or while it waits for its reply.
        QTest::newRow("antes do pedido seguinte") << 6 << 30;
        QTest::newRow("durante o pedido seguinte") << 30 << 5;
    }
    void respostaAtrasadaServeSoAoProprioPedido() {
        // The first attempt's reply comes while the second attempt waits: it answers the same request.
        // The second attempt's own reply follows it and must not be taken for the next request.
        QFETCH(int, atrasoSegunda);
        QFETCH(int, atrasoSeguinte);
        m_dispositivo.DefinirRegistro(100, 111);
        m_dispositivo.DefinirRegistro(200, 222);
        m_dispositivo.InjetarFalha(100, Falha::Atraso, 1, 140);  // inside the second attempt's 92 ms
        m_dispositivo.InjetarFalha(100, Falha::Atraso, 1, atrasoSegunda);
        m_dispositivo.InjetarFalha(200, Falha::Atraso, 1, atrasoSeguinte);
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 100), 1);
        QCOMPARE(valor, uint16_t(111));
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 200), 1);
        QCOMPARE(valor, uint16_t(222));
        uint16_t escrito = 5;
        QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, 201), 1);
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 100), 1);
        QCOMPARE(valor, uint16_t(111));
    }

    void linhaComEco() {
        m_dispositivo.DefinirEcoRtu(true);
        m_dispositivo.DefinirRegistro(300, 0x0102);
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 300), 1);
        QCOMPARE(valor, uint16_t(0x0102));
        QVERIFY(m_modbus.VerificarEcoDetectado());
        uint16_t escrito = 9;
        QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, 301), 1);
        QCOMPARE(m_dispositivo.ObterRegistro(301), uint16_t(9));
        // Once the line has echoed, the echo of a write alone is no confirmation.
        m_dispositivo.InjetarFalha(302, Falha::Silencio, -1);
        m_dispositivo.LimparRequisicoes();
        QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, 302), 0);
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 3);
        // Reopening forgets what the line did.
        m_modbus.FecharPorta();
        Abrir();
        QVERIFY(!m_modbus.VerificarEcoDetectado());
        // A write first: its echo looks like its reply, so the read waits for what follows.
        m_dispositivo.LimparFalhas();
        m_dispositivo.DefinirEcoRtu(true);
        escrito = 12;
        QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, 303), 1);
        QVERIFY(m_modbus.VerificarEcoDetectado());
    }

    // Characters arriving one at a time at the line's rate, echo included: each request is answered
    // with its own reply. (A loaded machine may stall the line past the 80 ms gap and cost a retry, so
    // the attempts are not counted.)
    void linhaNaVelocidade() {
        m_modbus.FecharPorta();
        QCOMPARE(m_modbus.AbrirPorta(m_dispositivo.CaminhoPty(), 3, 300, 0, 2, 3), 0);  // 9600 baud
        m_dispositivo.DefinirVelocidadeLinhaRtu(9600);
        for (bool eco : {false, true}) {
            m_dispositivo.DefinirEcoRtu(eco);
            for (int i = 0; i < 3; ++i) {
                m_dispositivo.DefinirRegistro(400 + i, uint16_t(0x4100 + i));
                uint16_t valor = 0;
                QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, uint32_t(400 + i)), 1);
                QCOMPARE(valor, uint16_t(0x4100 + i));
                const uint16_t novo = uint16_t((eco ? 20 : 10) + i);
                uint16_t escrito = novo;
                QCOMPARE(m_modbus.Transacao(1, 6, &escrito, 1, uint32_t(410 + i)), 1);
                QCOMPARE(m_dispositivo.ObterRegistro(410 + i), novo);
            }
            QCOMPARE(m_modbus.VerificarEcoDetectado(), eco);
        }
    }

    // The port rests a second after a close before it is opened again, and the close does not wait for it:
    // the next open waits what is left of it by the clock, never more than the whole rest. Closing what is
    // already closed does not start it again.
    void repousoAposFechamento_data() {
        QTest::addColumn<int>("passadoMs");  // from the close to the next open
        QTest::addColumn<int>("resto");      // waited before opening
        QTest::newRow("at once") << 0 << 1000;
        QTest::newRow("after 400 ms") << 400 << 600;
        QTest::newRow("after the rest") << 1000 << 0;
        QTest::newRow("the clock set back") << -5000 << 1000;
    }
    void repousoAposFechamento() {
        QFETCH(int, passadoMs);
        QFETCH(int, resto);
        QDateTime agora(QDate(2024, 3, 1), QTime(12, 0));
        CRelogio::DefinirFonte([&agora] { return agora; });
        const auto relogio = qScopeGuard([] { CRelogio::DefinirFonte({}); });
        QList<int> esperas;
        CEspera::DefinirDormidor([&esperas](int ms) { esperas << ms; });
        QVERIFY(m_modbus.FecharPorta() != 0);
        agora = agora.addMSecs(passadoMs);
        QCOMPARE(m_modbus.FecharPorta(), 0);
        QVERIFY(esperas.isEmpty());
        Abrir();
        QList<int> esperado{1000};  // the open's own wait, once the line is set up
        if (resto > 0) esperado.prepend(resto);
        QCOMPARE(esperas, esperado);
    }

    void outroEscravoNaoResponde() {
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(7, 3, &valor, 1, 10), 0);
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 0);  // the device ignores other slaves' requests
    }

    void esperasFixas() {
        QList<int> esperas;
        CEspera::DefinirDormidor([&](int ms) { esperas << ms; });
        uint16_t valor = 1;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 10), 1);
        QCOMPARE(esperas, (QList<int>{2, 1}));  // before the attempt, transmitter hold before RTS drops
        esperas.clear();
        QCOMPARE(m_modbus.Transacao(1, 6, &valor, 1, 860), 1);
        QCOMPARE(esperas, (QList<int>{2, 1, 2000}));  // the device switches mode before it answers
        esperas.clear();
        QVERIFY(m_modbus.FecharPorta() != 0);
        QVERIFY(esperas.isEmpty());  // the port's rest is waited for by the next open
        QCOMPARE(m_modbus.FecharPorta(), 0);
        QVERIFY(esperas.isEmpty());
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 10), 0);  // port closed: no attempt at all
        QVERIFY(esperas.isEmpty());
    }

    void pedidosInvalidosNaoSaem() {
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 16, &valor, 1, 10), 0);
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 0, 10), 0);
        QCOMPARE(m_modbus.Transacao(1, 3, nullptr, 1, 10), 0);
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 0);
    }

    void temposDeLeitura_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("multiplicador");
        QTest::addColumn<int>("constante");
        QTest::newRow("1200") << 0 << 1200 << 640 << 32 << 48;
        QTest::newRow("2400") << 1 << 2400 << 320 << 16 << 24;
        QTest::newRow("4800") << 2 << 4800 << 160 << 8 << 12;
        QTest::newRow("9600") << 3 << 9600 << 80 << 4 << 6;
        QTest::newRow("19200") << 4 << 19200 << 40 << 3 << 3;
        QTest::newRow("38400") << 5 << 38400 << 1 << 2 << 2;
        QTest::newRow("115200") << 7 << 115200 << 1 << 2 << 2;
        QTest::newRow("256000") << 8 << 256000 << 1 << 2 << 2;
        QTest::newRow("fora da tabela") << 9 << 9600 << 80 << 4 << 6;
    }
    void temposDeLeitura() {
        QFETCH(int, indice);
        QFETCH(int, baud);
        QFETCH(int, intervalo);
        QFETCH(int, multiplicador);
        QFETCH(int, constante);
        m_modbus.FecharPorta();
        QCOMPARE(m_modbus.AbrirPorta(m_dispositivo.CaminhoPty(), indice, 40000, 1, indice % 5, 3), 0);
        QCOMPARE(m_modbus.ObterBaudRate(), baud);
        QCOMPARE(m_modbus.IntervaloLeitura(), intervalo);
        QCOMPARE(m_modbus.MultiplicadorLeitura(), multiplicador);
        QCOMPARE(m_modbus.ConstanteLeitura(), constante + 40000);  // no 16-bit overflow
        // The line really runs at that rate (256000 has no termios constant). The port is held
        // exclusively, so only a privileged test can look from a second descriptor.
        const int fd = ::open(m_dispositivo.CaminhoPty().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            QCOMPARE(ObterVelocidadeLivre(fd), baud);
            ::close(fd);
        }
    }

    // A pty drops the parity bit; opening it again with parity must still work (virtual ports on Linux).
    void paridadeEmPseudoTerminal() {
        for (int paridade : {0, 1, 0, 3, 0}) {
            m_modbus.FecharPorta();
            QCOMPARE(m_modbus.AbrirPorta(m_dispositivo.CaminhoPty(), 4, 60, 0, paridade, 3), 0);
        }
        m_modbus.FecharPorta();
        Abrir();
    }

    void codigosDeAbertura() {
        m_modbus.FecharPorta();
        QCOMPARE(m_modbus.AbrirPorta(m_ambiente.caminho("nao-existe"), 3, 0, 0, 2, 3), -1);
        QFile arquivo(m_ambiente.caminho("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        QCOMPARE(m_modbus.AbrirPorta(arquivo.fileName(), 3, 0, 0, 2, 3), -1);  // not a device
        QCOMPARE(m_modbus.AbrirPorta("/dev/null", 3, 0, 0, 2, 3), -2);         // a device, not a terminal
        QVERIFY(!m_modbus.VerificarPortaAberta());
        QCOMPARE(m_modbus.AbrirPorta(m_dispositivo.CaminhoPty(), 3, 0, 0, 2, 9), -3);  // 14 data bits
        QVERIFY(!m_modbus.VerificarPortaAberta());
        QCOMPARE(m_modbus.FecharPorta(), 0);
    }

    void linhaPerdida() {
        // Last: the device goes away with its pty.
        uint16_t valor = 0;
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 10), 1);
        m_dispositivo.Parar();
        QCOMPARE(m_modbus.Transacao(1, 3, &valor, 1, 10), 0);
        QVERIFY(!m_modbus.VerificarPortaAberta());
        QVERIFY(m_modbus.FecharPorta() != 0);  // closing a lost line succeeds, so the link can be closed
        QCOMPARE(m_modbus.FecharPorta(), 0);
    }
};

QTEST_GUILESS_MAIN(TstModbusRtu)
#include "tst_modbusrtu.moc"
