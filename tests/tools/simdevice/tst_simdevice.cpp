// The simulated device checked from outside: libmodbus's own client for the ordinary traffic, raw bytes on a
// socket or on the pty where a fault is something libmodbus would hide.

#include "simdevice/Dispositivosimulado.h"
#include "simdevice/Memoriamedicoes.h"

#include "Janelamedicoes.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <modbus.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <vector>

using Falha = CDispositivoSimulado::Falha;
Q_DECLARE_METATYPE(Falha)

namespace {

struct LiberarModbus {
    void operator()(modbus_t* c) const {
        modbus_close(c);
        modbus_free(c);
    }
};
using Cliente = std::unique_ptr<modbus_t, LiberarModbus>;

Cliente ClienteTcp(quint16 porta, int unidade = 255) {
    Cliente c(modbus_new_tcp("127.0.0.1", porta));
    if (!c || modbus_set_slave(c.get(), unidade) < 0 || modbus_connect(c.get()) < 0) return {};
    modbus_set_response_timeout(c.get(), 1, 0);
    return c;
}

Cliente ClienteRtu(const QString& caminho, int escravo) {
    Cliente c(modbus_new_rtu(QFile::encodeName(caminho).constData(), 19200, 'E', 8, 1));
    if (!c || modbus_set_slave(c.get(), escravo) < 0 || modbus_connect(c.get()) < 0) return {};
    modbus_set_response_timeout(c.get(), 0, 500000);
    return c;
}

QByteArray Hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

// One end of a raw byte stream (a TCP socket or the program's end of the pty) with arrival times.
class CLinhaBruta {
public:
    ~CLinhaBruta() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool AbrirTcp(quint16 porta) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(porta);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    bool AbrirPty(const QString& caminho) {
        m_fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios t{};
        if (m_fd < 0 || tcgetattr(m_fd, &t) < 0) return false;
        cfmakeraw(&t);
        return tcsetattr(m_fd, TCSANOW, &t) == 0;
    }
    bool Enviar(const QByteArray& bytes) {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Reads until `quantos` bytes have come or `prazoMs` has passed; `pedacos` gets each read's bytes and
    // the ms since the call when they were read.
    QByteArray Receber(int quantos, int prazoMs, QList<QPair<QByteArray, qint64>>* pedacos = nullptr) {
        QElapsedTimer relogio;
        relogio.start();
        QByteArray tudo;
        while (tudo.size() < quantos && relogio.elapsed() < prazoMs) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(prazoMs - relogio.elapsed())) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) continue;
            tudo.append(buffer, n);
            if (pedacos) pedacos->append({QByteArray(buffer, n), relogio.elapsed()});
        }
        return tudo;
    }

private:
    int m_fd = -1;
};

// The columns of both fault tables (TCP and RTU).
void ColunasDeFalha() {
    QTest::addColumn<Falha>("falha");
    QTest::addColumn<int>("parametro");
    QTest::addColumn<bool>("escrita");
    QTest::addColumn<QByteArray>("resposta");  // every byte of the first reply; empty: none at all
    QTest::addColumn<int>("atrasoMinimo");     // ms before the first reply is complete
    QTest::addColumn<int>("pedacosMinimos");   // reads it takes at the least
    QTest::addColumn<int>("valorDepois");      // register 1510 after the first request
}

// Sends the row's request and checks the first reply against the row.
void VerificarPrimeiraResposta(CLinhaBruta& linha, const QByteArray& pedido, const CDispositivoSimulado& disp) {
    QFETCH(QByteArray, resposta);
    QFETCH(int, atrasoMinimo);
    QFETCH(int, pedacosMinimos);
    QFETCH(int, valorDepois);

    QElapsedTimer relogio;
    relogio.start();
    QVERIFY(linha.Enviar(pedido));
    QList<QPair<QByteArray, qint64>> pedacos;
    const QByteArray recebido =
        linha.Receber(resposta.isEmpty() ? 1 : int(resposta.size()), resposta.isEmpty() ? 300 : 3000, &pedacos);
    QCOMPARE(recebido.toHex(' '), resposta.toHex(' '));
    if (!resposta.isEmpty()) {
        QVERIFY2(relogio.elapsed() >= atrasoMinimo, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(pedacos.size() >= pedacosMinimos);
    }
    QCOMPARE(disp.ObterRegistro(1510), uint16_t(valorDepois));
}

}  // namespace

class TstSimDevice : public QObject {
    Q_OBJECT
private slots:
    void idaEVoltaPorAmbosTransportes();
    void modoConfiguracao_data();
    void modoConfiguracao();
    void falhasTcp_data();
    void falhasTcp();
    void falhasRtu_data();
    void falhasRtu();
    void ecoERuidoNaLinhaRtu();
    void clientesTcpCaladosNaoAtrasamOsOutros();
    void janelaDeRegistros();
    void programaAutonomo();
    void programaAutonomoNaVelocidadeReal();
};

// Reads and writes from libmodbus over TCP and RTU at once: one register map, every request recorded.
void TstSimDevice::idaEVoltaPorAmbosTransportes() {
    CDispositivoSimulado disp;
    QVERIFY2(disp.IniciarTcp(), qPrintable(disp.UltimoErro()));
    QVERIFY2(disp.IniciarRtu(7), qPrintable(disp.UltimoErro()));
    QVERIFY(disp.PortaTcp() != 0);
    QVERIFY(QFileInfo::exists(disp.CaminhoPty()));
    disp.DefinirRegistros(1510, {0x1234, 0xFFFF, 7});
    disp.DefinirRegistro(10003, 42);
    disp.DefinirTexto(2528, 2, "ABC");

    Cliente tcp = ClienteTcp(disp.PortaTcp());
    Cliente rtu = ClienteRtu(disp.CaminhoPty(), 7);
    QVERIFY(tcp && rtu);

    uint16_t v[125] = {};
    QCOMPARE(modbus_read_registers(tcp.get(), 1510, 3, v), 3);
    QCOMPARE(QVector<uint16_t>(v, v + 3), QVector<uint16_t>({0x1234, 0xFFFF, 7}));
    QCOMPARE(modbus_write_register(tcp.get(), 5507, 0x0081), 1);
    QCOMPARE(modbus_read_registers(rtu.get(), 5507, 1, v), 1);  // written over TCP, read over RTU
    QCOMPARE(v[0], uint16_t(0x0081));
    QCOMPARE(modbus_write_register(rtu.get(), 1504, 0xBEEF), 1);
    QCOMPARE(disp.ObterRegistro(1504), uint16_t(0xBEEF));
    QCOMPARE(modbus_read_registers(rtu.get(), 2528, 2, v), 2);
    QCOMPARE(v[0], uint16_t(0x4142));
    QCOMPARE(v[1], uint16_t(0x4300));
    QCOMPARE(modbus_read_registers(tcp.get(), 9900, 125, v), 125);  // the largest read, up to 10,024
    QCOMPARE(v[103], uint16_t(42));
    QCOMPARE(modbus_read_registers(rtu.get(), 65535, 1, v), 1);

    // Only functions 3 and 6; a read past the last register is refused.
    QCOMPARE(modbus_write_registers(tcp.get(), 1510, 1, v), -1);
    QCOMPARE(errno, EMBXILFUN);
    QCOMPARE(modbus_read_registers(rtu.get(), 65535, 2, v), -1);
    QCOMPARE(errno, EMBXILADD);

    // Another slave on the bus is not answered and not taken.
    modbus_set_slave(rtu.get(), 3);
    QCOMPARE(modbus_read_registers(rtu.get(), 1510, 1, v), -1);
    QCOMPARE(errno, ETIMEDOUT);
    modbus_set_slave(rtu.get(), 7);  // and the next request is answered, not taken for that slave's reply
    QCOMPARE(modbus_read_registers(rtu.get(), 1510, 1, v), 1);

    const auto r = disp.Requisicoes();
    QCOMPARE(r.size(), 10);
    QCOMPARE(r[0].funcao, 3);
    QCOMPARE(r[0].endereco, 1510);
    QCOMPARE(r[0].quantidade, 3);
    QCOMPARE(r[0].unidade, 255);
    QVERIFY(r[0].tcp);
    QCOMPARE(r[0].quadro.mid(2), Hex("00 00 00 06 FF 03 05 E6 00 03"));
    QCOMPARE(r[1].funcao, 6);
    QCOMPARE(r[1].valor, uint16_t(0x0081));
    QCOMPARE(r[1].quantidade, 1);
    QCOMPARE(r[2].unidade, 7);
    QVERIFY(!r[2].tcp);
    QCOMPARE(r[2].quadro, Hex("07 03 15 83 00 01 71 88"));
    QCOMPARE(r[7].funcao, 16);
    QVERIFY(r[0].instanteMs <= r[9].instanteMs);
    QCOMPARE(disp.Escritas(), (QList<QPair<int, uint16_t>>{{5507, 0x0081}, {1504, 0xBEEF}}));

    disp.LimparRequisicoes();
    QCOMPARE(disp.ContarRequisicoes(), 0);
    disp.Parar();
    QCOMPARE(disp.PortaTcp(), quint16(0));
    QVERIFY(disp.CaminhoPty().isEmpty());
}

void TstSimDevice::modoConfiguracao_data() {
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("estadoDefinido");  // < 0: the device's own
    QTest::addColumn<bool>("recusarEntrada");
    QTest::addColumn<bool>("recusarSaida");
    QTest::addColumn<int>("estadoDentro");
    QTest::addColumn<int>("estadoFora");
    QTest::newRow("TCP enters with 5") << true << -1 << false << false << 5 << 0;
    QTest::newRow("RTU enters with 1") << false << -1 << false << false << 1 << 0;
    QTest::newRow("RTU status 2") << false << 2 << false << false << 2 << 0;
    QTest::newRow("TCP refuses to enter") << true << -1 << true << false << 0 << 0;
    QTest::newRow("RTU refuses to leave") << false << -1 << false << true << 1 << 1;
}

void TstSimDevice::modoConfiguracao() {
    QFETCH(bool, tcp);
    QFETCH(int, estadoDefinido);
    QFETCH(bool, recusarEntrada);
    QFETCH(bool, recusarSaida);
    QFETCH(int, estadoDentro);
    QFETCH(int, estadoFora);

    CDispositivoSimulado disp;
    QVERIFY(tcp ? disp.IniciarTcp() : disp.IniciarRtu());
    if (estadoDefinido >= 0) disp.DefinirEstadoModoConfiguracao(tcp, uint16_t(estadoDefinido));
    disp.DefinirRecusaModoConfiguracao(recusarEntrada, recusarSaida);
    Cliente c = tcp ? ClienteTcp(disp.PortaTcp()) : ClienteRtu(disp.CaminhoPty(), 1);
    QVERIFY(c);

    uint16_t estado = 0xFFFF;
    for (int modo : {1, 2}) {  // 2: entering with loss of the logged records
        QCOMPARE(modbus_write_register(c.get(), 860, modo), 1);
        QCOMPARE(modbus_read_registers(c.get(), 744, 1, &estado), 1);
        QCOMPARE(int(estado), estadoDentro);
        QCOMPARE(disp.EmModoConfiguracao(), estadoDentro != 0);
    }
    QCOMPARE(modbus_write_register(c.get(), 861, 63), 1);
    QCOMPARE(modbus_write_register(c.get(), 860, 0), 1);
    QCOMPARE(modbus_read_registers(c.get(), 744, 1, &estado), 1);
    QCOMPARE(int(estado), estadoFora);
    QCOMPARE(disp.ObterRegistro(861), uint16_t(63));
    QCOMPARE(disp.ObterRegistro(860), uint16_t(0));
}

// Each TCP fault as raw bytes. The request reads 1510 (0x1234) or writes 0x0055 to it; the same request is
// then sent again and must get the right reply (a fault injected once is used up, an inapplicable one
// is left alone).
void TstSimDevice::falhasTcp_data() {
    ColunasDeFalha();

    const QByteArray leitura = Hex("01 01 00 00 00 05 FF 03 02 12 34");
    QTest::newRow("exception") << Falha::Excecao << 2 << false << Hex("01 01 00 00 00 03 FF 83 02") << 0 << 1 << 0x1234;
    QTest::newRow("exception beyond libmodbus's codes")
        << Falha::Excecao << 0x20 << false << Hex("01 01 00 00 00 03 FF 83 20") << 0 << 1 << 0x1234;
    QTest::newRow("exception refuses a write")
        << Falha::Excecao << 0 << true << Hex("01 01 00 00 00 03 FF 86 04") << 0 << 1 << 0x1234;
    QTest::newRow("another unit") << Falha::OutroEscravo << 0 << false << Hex("01 01 00 00 00 05 01 03 02 12 34") << 0
                                  << 1 << 0x1234;
    QTest::newRow("silence") << Falha::Silencio << 0 << false << QByteArray() << 0 << 0 << 0x1234;
    QTest::newRow("silence after a write") << Falha::Silencio << 0 << true << QByteArray() << 0 << 0 << 0x0055;
    QTest::newRow("late") << Falha::Atraso << 300 << false << leitura << 300 << 1 << 0x1234;
    QTest::newRow("split") << Falha::TcpDividido << 150 << false << leitura << 300 << 2 << 0x1234;
    QTest::newRow("dripped") << Falha::Gotejamento << 30 << false << leitura << 300 << 4 << 0x1234;
    QTest::newRow("stale transaction first")
        << Falha::OutraTransacao << 0 << false << Hex("01 00 00 00 00 05 FF 03 02 ED CB") + leitura << 0 << 1 << 0x1234;
    QTest::newRow("stale transaction of a write")
        << Falha::OutraTransacao << 0 << true
        << Hex("01 00 00 00 00 06 FF 06 05 E6 FF AA 01 01 00 00 00 06 FF 06 05 E6 00 55") << 0 << 1 << 0x0055;
    QTest::newRow("bad CRC is RTU only") << Falha::CrcErrado << 0 << false << leitura << 0 << 1 << 0x1234;
}

void TstSimDevice::falhasTcp() {
    QFETCH(Falha, falha);
    QFETCH(int, parametro);
    QFETCH(bool, escrita);

    CDispositivoSimulado disp;
    QVERIFY(disp.IniciarTcp());
    disp.DefinirRegistro(1510, 0x1234);
    disp.InjetarFalha(1510, falha, 1, parametro);
    CLinhaBruta linha;
    QVERIFY(linha.AbrirTcp(disp.PortaTcp()));

    const QByteArray pedido =
        escrita ? Hex("01 01 00 00 00 06 FF 06 05 E6 00 55") : Hex("01 01 00 00 00 06 FF 03 05 E6 00 01");
    VerificarPrimeiraResposta(linha, pedido, disp);
    if (QTest::currentTestFailed()) return;

    // The second request gets the plain reply of libmodbus, with its own transaction id.
    disp.DefinirRegistro(1510, 0x1234);
    QByteArray segundo = pedido;
    segundo[1] = 2;
    QVERIFY(linha.Enviar(segundo));
    const QByteArray normal =
        escrita ? Hex("01 02 00 00 00 06 FF 06 05 E6 00 55") : Hex("01 02 00 00 00 05 FF 03 02 12 34");
    QCOMPARE(linha.Receber(int(normal.size()), 3000).toHex(' '), normal.toHex(' '));
    QCOMPARE(disp.ContarRequisicoes(), 2);
}

// Each RTU fault as raw bytes on the program's end of the pty, with the request 01 03 05 E6 00 01 65 31
// (read 1510 from slave 1) or 01 06 05 E6 00 55 A8 CE (write 0x0055 to it).
void TstSimDevice::falhasRtu_data() {
    ColunasDeFalha();

    const QByteArray leitura = Hex("01 03 02 12 34 B5 33");
    const QByteArray pedido = Hex("01 03 05 E6 00 01 65 31");
    QTest::newRow("exception") << Falha::Excecao << 2 << false << Hex("01 83 02 C0 F1") << 0 << 1 << 0x1234;
    QTest::newRow("exception refuses a write")
        << Falha::Excecao << 0 << true << Hex("01 86 04 43 A3") << 0 << 1 << 0x1234;
    QTest::newRow("bad CRC") << Falha::CrcErrado << 0 << false << Hex("01 03 02 12 34 4A CC") << 0 << 1 << 0x1234;
    QTest::newRow("another slave") << Falha::OutroEscravo << 0 << false << Hex("02 03 02 12 34 F1 33") << 0 << 1
                                   << 0x1234;
    QTest::newRow("silence") << Falha::Silencio << 0 << false << QByteArray() << 0 << 0 << 0x1234;
    QTest::newRow("silence after a write") << Falha::Silencio << 0 << true << QByteArray() << 0 << 0 << 0x0055;
    QTest::newRow("late") << Falha::Atraso << 300 << false << leitura << 300 << 1 << 0x1234;
    QTest::newRow("echo first") << Falha::Eco << 200 << false << pedido + leitura << 200 << 2 << 0x1234;
    QTest::newRow("split as a USB adapter does") << Falha::RtuDividido << 200 << false << leitura << 200 << 2 << 0x1234;
    QTest::newRow("dripped") << Falha::Gotejamento << 30 << false << leitura << 180 << 3 << 0x1234;
    QTest::newRow("split TCP is TCP only") << Falha::TcpDividido << 100 << false << leitura << 0 << 1 << 0x1234;
}

void TstSimDevice::falhasRtu() {
    QFETCH(Falha, falha);
    QFETCH(int, parametro);
    QFETCH(bool, escrita);

    CDispositivoSimulado disp;
    QVERIFY2(disp.IniciarRtu(1), qPrintable(disp.UltimoErro()));
    disp.DefinirRegistro(1510, 0x1234);
    disp.InjetarFalha(-1, falha, 1, parametro);  // any register
    CLinhaBruta linha;
    QVERIFY(linha.AbrirPty(disp.CaminhoPty()));

    const QByteArray pedido = escrita ? Hex("01 06 05 E6 00 55 A8 CE") : Hex("01 03 05 E6 00 01 65 31");
    VerificarPrimeiraResposta(linha, pedido, disp);
    if (QTest::currentTestFailed()) return;

    disp.DefinirRegistro(1510, 0x1234);
    QVERIFY(linha.Enviar(pedido));
    const QByteArray normal = escrita ? pedido : Hex("01 03 02 12 34 B5 33");
    QCOMPARE(linha.Receber(int(normal.size()), 3000).toHex(' '), normal.toHex(' '));
    const auto r = disp.Requisicoes();
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[1].quadro, pedido);
}

// A two-wire line hands back everything the master sends, answered or not; damaged frames and noise get
// no answer and do not disturb the next request.
void TstSimDevice::ecoERuidoNaLinhaRtu() {
    CDispositivoSimulado disp;
    QVERIFY(disp.IniciarRtu(1));
    disp.DefinirRegistro(1510, 0x1234);
    disp.DefinirEcoRtu(true);
    disp.InjetarFalha(1510, Falha::Silencio);
    CLinhaBruta linha;
    QVERIFY(linha.AbrirPty(disp.CaminhoPty()));

    const QByteArray pedido = Hex("01 03 05 E6 00 01 65 31");
    QVERIFY(linha.Enviar(pedido));  // silent device: the echo alone
    QCOMPARE(linha.Receber(100, 300).toHex(' '), pedido.toHex(' '));
    QVERIFY(linha.Enviar(pedido));
    QCOMPARE(linha.Receber(100, 300).toHex(' '), (pedido + Hex("01 03 02 12 34 B5 33")).toHex(' '));
    const QByteArray outro = Hex("03 03 05 E6 00 01 64 D3");  // another slave: echoed, not answered
    QVERIFY(linha.Enviar(outro));
    QCOMPARE(linha.Receber(100, 300).toHex(' '), outro.toHex(' '));
    QCOMPARE(disp.ContarRequisicoes(), 2);

    disp.LimparFalhas();
    QVERIFY(linha.Enviar(Hex("01 03 05 E6 00 01 31 65")));  // CRC bytes swapped
    QCOMPARE(linha.Receber(100, 300), QByteArray());
    QVERIFY(linha.Enviar(Hex("01 41 00 00 13 37 AA")));  // unknown function
    QCOMPARE(linha.Receber(100, 300), QByteArray());
    QVERIFY(linha.Enviar(pedido + pedido));  // back to back: both answered
    QCOMPARE(linha.Receber(14, 1000).toHex(' '), Hex("01 03 02 12 34 B5 33 01 03 02 12 34 B5 33").toHex(' '));
    QCOMPARE(disp.ContarRequisicoes(), 4);
}

// Clients that connect and say nothing yet (a program between its connect and its first request) neither
// hold up the client that is talking nor lose their connection.
void TstSimDevice::clientesTcpCaladosNaoAtrasamOsOutros() {
    CDispositivoSimulado disp;
    QVERIFY(disp.IniciarTcp());
    disp.DefinirRegistro(1510, 0x1234);
    Cliente falante = ClienteTcp(disp.PortaTcp());
    QVERIFY(falante);
    uint16_t v = 0;
    QCOMPARE(modbus_read_registers(falante.get(), 1510, 1, &v), 1);

    // One at a time, so the table of polled clients is of every size from one to seven.
    std::vector<std::unique_ptr<CLinhaBruta>> calados;
    for (int i = 0; i < 6; ++i) {
        calados.push_back(std::make_unique<CLinhaBruta>());
        QVERIFY(calados.back()->AbrirTcp(disp.PortaTcp()));
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(modbus_read_registers(falante.get(), 1510, 1, &v), 1);
        QVERIFY2(relogio.elapsed() < 500, qPrintable(QString::number(relogio.elapsed())));
    }
    QTest::qWait(1500);  // longer than a request may take to arrive whole

    for (size_t i = 0; i < calados.size(); ++i) {
        QByteArray pedido = Hex("00 00 00 00 00 06 FF 03 05 E6 00 01");
        pedido[1] = char(i + 1);
        QVERIFY(calados[i]->Enviar(pedido));
        QByteArray resposta = Hex("00 00 00 00 00 05 FF 03 02 12 34");
        resposta[1] = char(i + 1);
        QCOMPARE(calados[i]->Receber(int(resposta.size()), 3000).toHex(' '), resposta.toHex(' '));
    }
}

// The record window as a Modbus client sees it: the snapshot taken on opening, banks, reads that give the
// same words again, the erase commands and their states.
void TstSimDevice::janelaDeRegistros() {
    namespace J = JanelaMedicoes;
    using M = CMemoriaMedicoes::TMemoria;
    CDispositivoSimulado disp;
    QVERIFY(disp.IniciarTcp());
    Cliente c = ClienteTcp(disp.PortaTcp());
    QVERIFY(c);
    // 1000 records of one channel: a channel entry of 11 words, then 6 words a record.
    QVERIFY(disp.MemoriaMedicoes().Acrescentar(M::Flash, {{1, 0, "T"}}, QDateTime(QDate(2000, 1, 2), QTime(0, 0)), 1500,
                                               1000, [](int, int k) { return float(k); }));
    uint16_t cab[J::QuantidadeCabecalho] = {};
    QCOMPARE(modbus_write_register(c.get(), J::Comando, J::AbrirFlash), 1);
    QCOMPARE(modbus_read_registers(c.get(), J::Comando, J::QuantidadeCabecalho, cab), J::QuantidadeCabecalho);
    QCOMPARE(cab[1], J::EstadoPronto);
    QCOMPARE((uint32_t(cab[2]) << 16) | cab[3], 1000u);
    QCOMPARE((uint32_t(cab[4]) << 16) | cab[5], 6011u);
    QCOMPARE(cab[7], uint16_t(J::PalavrasBanco));

    uint16_t a[125] = {}, b[125] = {};
    QCOMPARE(modbus_read_registers(c.get(), J::Dados, 125, a), 125);
    QCOMPARE(modbus_read_registers(c.get(), J::Dados, 125, b), 125);
    QVERIFY(std::equal(a, a + 125, b));  // a repeated read is the same read
    QCOMPARE(a[0], J::EntradaCanais);
    QCOMPARE(a[11], J::EntradaMedicao);
    QCOMPARE((uint32_t(a[12]) << 16) | a[13], 86400u);  // one day after 1 January 2000
    QCOMPARE(a[14], uint16_t(0));
    QCOMPARE(a[17 + 3], uint16_t(500));  // the second record: 1.5 s later
    // Records logged after the opening do not move what the opened log shows.
    QVERIFY(disp.MemoriaMedicoes().Acrescentar(M::Flash, {{1, 0, "T"}}, QDateTime(QDate(2001, 1, 1), QTime(0, 0)), 1000,
                                               10, [](int, int) { return 0.0f; }));
    QCOMPARE(modbus_read_registers(c.get(), J::Dados + 6000, 125, a), 125);
    QCOMPARE(a[10], uint16_t(0xC000));  // word 6010, the log's last: the low word of 999.0f; 6011 is past its end
    QVERIFY(a[11] == 0 && a[124] == 0);
    QCOMPARE(modbus_write_register(c.get(), J::Banco, 1), 1);
    QCOMPARE(modbus_read_registers(c.get(), J::Dados, 125, a), 125);
    QVERIFY(std::all_of(a, a + 125, [](uint16_t w) { return w == 0; }));

    // Erasing names how many records go, from the oldest: more than the memory holds is refused with
    // nothing erased; the rest of the log keeps the channel entry in force, and the count goes back to 0.
    const auto apagar = [&](uint32_t quantidade) {
        uint16_t estado = 0;
        if (modbus_write_register(c.get(), J::QuantidadeApagar, uint16_t(quantidade >> 16)) != 1 ||
            modbus_write_register(c.get(), J::QuantidadeApagar + 1, uint16_t(quantidade & 0xFFFF)) != 1 ||
            modbus_write_register(c.get(), J::Comando, J::ApagarFlash) != 1 ||
            modbus_read_registers(c.get(), J::Estado, 1, &estado) != 1)
            return uint16_t(0xFFFF);
        return estado;
    };
    QCOMPARE(apagar(1011), J::EstadoFalhou);
    QCOMPARE(disp.MemoriaMedicoes().QuantidadeMedicoes(M::Flash), 1010);
    QCOMPARE(apagar(999), J::EstadoPronto);
    QCOMPARE(disp.MemoriaMedicoes().QuantidadeMedicoes(M::Flash), 11);
    QCOMPARE(modbus_read_registers(c.get(), J::QuantidadeApagar, 2, a), 2);
    QVERIFY(a[0] == 0 && a[1] == 0);
    QCOMPARE(modbus_write_register(c.get(), J::Comando, J::AbrirFlash), 1);
    QCOMPARE(modbus_read_registers(c.get(), J::Comando, J::QuantidadeCabecalho, cab), J::QuantidadeCabecalho);
    QCOMPARE((uint32_t(cab[2]) << 16) | cab[3], 11u);
    QCOMPARE(modbus_read_registers(c.get(), J::Dados, 125, a), 125);
    QCOMPARE(a[0], J::EntradaCanais);
    QCOMPARE(a[11], J::EntradaMedicao);
    QCOMPARE((uint32_t(a[12]) << 16) | a[13], 86400u + 1498u);  // record 999, 999 * 1.5 s after the first
    QCOMPARE(a[14], uint16_t(500));
    QCOMPARE(modbus_write_register(c.get(), J::Comando, J::ApagarFlash), 1);  // a stray erase: count 0
    QCOMPARE(disp.MemoriaMedicoes().QuantidadeMedicoes(M::Flash), 11);
    QCOMPARE(apagar(11), J::EstadoPronto);
    QCOMPARE(disp.MemoriaMedicoes().QuantidadeMedicoes(M::Flash), 0);

    // The SD card only when there is one; an unknown command is refused.
    disp.DefinirRegistro(745, 0);
    for (uint16_t comando : {J::AbrirCartaoSD, J::ApagarCartaoSD}) {
        QCOMPARE(modbus_write_register(c.get(), J::Comando, comando), 1);
        QCOMPARE(modbus_read_registers(c.get(), J::Estado, 1, a), 1);
        QCOMPARE(a[0], J::EstadoMemoriaAusente);
    }
    QCOMPARE(modbus_write_register(c.get(), J::Comando, 990), 1);
    QCOMPARE(modbus_read_registers(c.get(), J::Estado, 1, a), 1);
    QCOMPARE(a[0], J::EstadoFalhou);
    QCOMPARE(disp.MemoriaMedicoes().ContarApagamentos(), 3);
}

// The standalone program: preset, both transports, what it prints, a clean stop on SIGTERM.
void TstSimDevice::programaAutonomo() {
    QTemporaryDir pasta;
    QFile preset(pasta.filePath("preset.txt"));
    QVERIFY(preset.open(QIODevice::WriteOnly));
    preset.write("# device tag and a status\n1510 0x1234 7   # two registers\n\n744 0\n");
    preset.close();
    const QString porta = pasta.filePath("ttyV0");

    QProcess sim;
    sim.start(VELTRACORDO_SIMULADOR, {"--tcp", "0", "--rtu", porta, "--slave", "5", "--preset", preset.fileName()});
    QVERIFY(sim.waitForStarted());
    QByteArray saida;
    while (!saida.contains("Modbus RTU") && sim.waitForReadyRead(5000)) saida += sim.readAllStandardOutput();
    const auto m = QRegularExpression("port (\\d+)").match(QString::fromLocal8Bit(saida));
    QVERIFY2(m.hasMatch() && saida.contains(QFile::encodeName(porta)), saida.constData());
    // Records to download from the start: the preset flags no channel, so the default logging is taken.
    QVERIFY2(saida.contains("Logged records: 1440 in the flash memory, 2880 on the SD card"), saida.constData());

    Cliente tcp = ClienteTcp(quint16(m.captured(1).toUInt()), 1);
    Cliente rtu = ClienteRtu(porta, 5);
    QVERIFY(tcp && rtu);
    uint16_t v[2] = {};
    QCOMPARE(modbus_read_registers(tcp.get(), 1510, 2, v), 2);
    QCOMPARE(v[1], uint16_t(7));
    QCOMPARE(modbus_read_registers(rtu.get(), 1510, 2, v), 2);
    QCOMPARE(v[0], uint16_t(0x1234));

    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo(porta).isSymLink());

    // A bad preset stops it before anything is served.
    QVERIFY(preset.open(QIODevice::WriteOnly));
    preset.write("1510 12\n1511 x\n");
    preset.close();
    QCOMPARE(QProcess::execute(VELTRACORDO_SIMULADOR, {"--tcp", "0", "--preset", preset.fileName()}), 1);
}

// --real-rate: the standalone device carries the RTU frames at the line's rate. A read of 125 registers at
// 9600 baud has 263 characters on the wire (8 of request, 255 of reply): 301 ms at 11 bits each, where the
// pty alone takes a few milliseconds.
void TstSimDevice::programaAutonomoNaVelocidadeReal() {
    QTemporaryDir pasta;
    const QString porta = pasta.filePath("ttyV0");
    QProcess sim;
    sim.start(VELTRACORDO_SIMULADOR, {"--rtu", porta, "--no-records", "--real-rate", "9600"});
    QVERIFY(sim.waitForStarted());
    QByteArray saida;
    while (!saida.contains("9600 baud") && sim.waitForReadyRead(5000)) saida += sim.readAllStandardOutput();
    QVERIFY2(saida.contains("RTU frames carried at 9600 baud"), saida.constData());
    Cliente rtu = ClienteRtu(porta, 1);
    QVERIFY(rtu);
    modbus_set_response_timeout(rtu.get(), 2, 0);
    uint16_t v[125];
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(modbus_read_registers(rtu.get(), 100, 125, v), 125);
    QVERIFY2(relogio.elapsed() >= 280, qPrintable(QString::number(relogio.elapsed())));
    rtu.reset();
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 0);
    QCOMPARE(QProcess::execute(VELTRACORDO_SIMULADOR, {"--rtu", porta, "--real-rate", "0"}), 2);
}

QTEST_GUILESS_MAIN(TstSimDevice)
#include "tst_simdevice.moc"
