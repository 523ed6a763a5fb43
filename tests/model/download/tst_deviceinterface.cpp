// The download library adapter: the contract's record layout, loading only a complete library and only
// from the program's folder, the forwarding to the real library against the simulated device, the
// connection dialog's connector, and the block loading shared by the views.

#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"

#include "core/Datahora.h"
#include "download/Deviceinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool BibliotecaCarregada(const QString& caminho) {
    void* modulo = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!modulo) return false;
    dlclose(modulo);
    return true;
}

QString PastaIncompleta(const QString& falta) {
    return QDir(QStringLiteral(VELTRACORDO_BIBLIOTECAS_INCOMPLETAS)).filePath(falta);
}

}  // namespace

class TesteDeviceInterface : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { DeviceInterface::DefinirPastaBiblioteca({}); }

    void registrosDoContrato() {
        // The views index these records by offset; the header's own assertions hold these at compile time,
        // this catches a header that lost them.
        QCOMPARE(sizeof(T_ELEMENTO_CANAL), size_t(18));
        QCOMPARE(offsetof(T_ELEMENTO_CANAL, selecionado), size_t(17));
        QCOMPARE(sizeof(T_AMOSTRA), size_t(16));
        QCOMPARE(offsetof(T_AMOSTRA, milissegundos), size_t(8));
        QCOMPARE(offsetof(T_AMOSTRA, valor), size_t(12));
        QCOMPARE(offsetof(T_LISTA_CANAIS, elementos), size_t(8));
        T_ELEMENTO_CANAL elementos[2] = {};
        QCOMPARE(reinterpret_cast<char*>(&elementos[1]) - reinterpret_cast<char*>(&elementos[0]), ptrdiff_t(18));
    }

    void bibliotecaIncompletaERecusada_data() {
        QTest::addColumn<QString>("falta");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("completa") << "Nenhuma" << true;
        QTest::newRow("sem ConnectSerial, a primeira") << "ConnectSerial" << false;
        QTest::newRow("sem Init") << "Init" << false;
        QTest::newRow("sem GatherData") << "GatherData" << false;
        QTest::newRow("sem GetDllVersion, nunca chamada") << "GetDllVersion" << false;
        QTest::newRow("sem GetBlockSize, a ultima") << "GetBlockSize" << false;
    }

    void bibliotecaIncompletaERecusada() {
        QFETCH(QString, falta);
        QFETCH(bool, aceita);
        QVERIFY(DeviceInterface::DefinirPastaBiblioteca(PastaIncompleta(falta)));
        const QString caminho = DeviceInterface::ObterCaminhoBiblioteca();
        QVERIFY(QFile::exists(caminho));
        std::unique_ptr<DeviceInterface> adaptador(CreateDeviceInterface());
        QCOMPARE(adaptador != nullptr, aceita);
        // A refused library does not stay loaded; an accepted one stays until its adapter goes.
        QCOMPARE(BibliotecaCarregada(caminho), aceita);
        bool lancou = false;
        try {
            DeviceInterface direto;
        } catch (const CErroBiblioteca& e) {
            lancou = true;
            QCOMPARE(QString(e.what()), QString("DLL Load Error"));
        }
        QCOMPARE(lancou, !aceita);
        adaptador.reset();
        QVERIFY(!BibliotecaCarregada(caminho));
    }

    void carregaSoPorCaminhoAbsolutoDaPastaDoPrograma() {
        // By default the program's own folder; the test program's folder holds no library.
        QCOMPARE(DeviceInterface::ObterPastaBiblioteca(), QCoreApplication::applicationDirPath());
        QVERIFY(!QFile::exists(DeviceInterface::ObterCaminhoBiblioteca()));
        // A library in the current folder is never taken instead, and the current folder stays.
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(CBancadaColeta::PastaBiblioteca()));
        QVERIFY(QFile::exists(VELTRACORDONG_ARQUIVO));
        std::unique_ptr<DeviceInterface> adaptador(CreateDeviceInterface());
        QVERIFY(!adaptador);
        QCOMPARE(QDir::currentPath(), QDir(CBancadaColeta::PastaBiblioteca()).canonicalPath());
        QVERIFY(QDir::setCurrent(anterior));
        // Nor is a folder relative to it accepted.
        QVERIFY(!DeviceInterface::DefinirPastaBiblioteca(QStringLiteral(".")));
        QVERIFY(!DeviceInterface::DefinirPastaBiblioteca(QStringLiteral("build")));
        QCOMPARE(DeviceInterface::ObterPastaBiblioteca(), QCoreApplication::applicationDirPath());
        QVERIFY(QDir::isAbsolutePath(DeviceInterface::ObterCaminhoBiblioteca()));
    }

    void identidadeDoDispositivo_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("TCP") << false;
        QTest::newRow("RTU, porta USB") << true;
    }

    void identidadeDoDispositivo() {
        QFETCH(bool, serial);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        // Before any connection the library answers "no device".
        QCOMPARE(b.adaptador->GetDeviceSerialNumber(), 0);
        QCOMPARE(b.adaptador->GetDeviceTag(), QString("0"));
        QCOMPARE(b.adaptador->IsSDCardAvailable(), -1);
        QVERIFY(b.Conectar(serial));
        QCOMPARE(b.adaptador->GetDeviceSerialNumber(), CBancadaColeta::Serie);
        QCOMPARE(b.adaptador->GetDeviceFirmwareVersion(), 123);
        QCOMPARE(b.adaptador->GetDeviceTag(), QString("LINHA 3"));
        QCOMPARE(b.adaptador->IsSDCardAvailable(), 1);
        b.dispositivo.DefinirRegistro(745, 0);
        b.dispositivo.DefinirRegistros(0, {32767, 65535});  // halves beyond four digits keep their last four
        b.dispositivo.DefinirTexto(2520, 8, QByteArray("Caldeira \xc9"));
        QCOMPARE(b.adaptador->IsSDCardAvailable(), 0);
        QCOMPARE(b.adaptador->GetDeviceSerialNumber(), 27675535);
        QCOMPARE(b.adaptador->GetDeviceTag(), QString::fromUtf8("Caldeira É"));  // Windows-1252 on the wire
        QCOMPARE(b.adaptador->Disconnect(), 1);
        QCOMPARE(b.adaptador->GetDeviceSerialNumber(), 0);
    }

    void conexaoRecusada() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        QVERIFY(b.dispositivo.IniciarTcp());
        const int porta = b.dispositivo.PortaTcp();
        // A port that takes connections but where no device answers.
        b.dispositivo.InjetarFalha(-1, CDispositivoSimulado::Falha::Silencio, -1);
        QCOMPARE(b.adaptador->ConnectEthernet(127, 0, 0, 1, porta, 0, 1), 0);
        b.dispositivo.LimparFalhas();
        QCOMPARE(b.adaptador->ConnectEthernet(127, 0, 0, 256, porta, 0, 1), 0);  // no such octet
        QCOMPARE(b.adaptador->ConnectSerial(QStringLiteral("/nonexistent/tty"), 19200, 0, 1, 1, 300, 1), 0);
        QCOMPARE(b.adaptador->ConnectSerial(QString(), 19200, 0, 1, 1, 300, 1), 0);
        QCOMPARE(b.adaptador->ConnectEthernet(127, 0, 0, 1, porta, 0, 1), 1);
    }

    // The bench with no test environment around it, as a benchmark runs it: its downloads take the device's
    // lock in a folder of its own, so that a download of the same serial number elsewhere on the machine (another
    // benchmark, a scheduled run) neither turns it away nor is turned away by it, and a machine without the
    // system's lock folder runs it all the same. The lock held in the bench's folder turns its download away:
    // that folder is the one it looks in.
    void bancadaComTravasProprias() {
        const bool tinha = qEnvironmentVariableIsSet(VariavelPastaTravas);
        const QByteArray anterior = qgetenv(VariavelPastaTravas);
        qunsetenv(VariavelPastaTravas);
        const auto restaurar = qScopeGuard([&] {
            if (tinha) qputenv(VariavelPastaTravas, anterior);
        });
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const QByteArray pasta = qgetenv(VariavelPastaTravas);
        QVERIFY(QFileInfo(QFile::decodeName(pasta)).isDir());
        b.Acrescentar(CBancadaColeta::TMemoria::Flash, CBancadaColeta::Canais({"T1"}),
                      QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 10);
        QVERIFY(b.Conectar(false));
        const QByteArray trava = pasta + "/veltracordo-" + QByteArray::number(CBancadaColeta::Serie) + ".trava";
        const int fd = ::open(trava.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        QVERIFY(fd >= 0);
        {
            const auto fechar = qScopeGuard([&] { ::close(fd); });
            QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) == 0);
            QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), COLETA_COLECAO_OCUPADA);
        }
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), COLETA_SUCESSO);
    }

    void conectorDoDialogoDeConexao() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        QVERIFY(b.dispositivo.IniciarTcp());
        QVERIFY(b.dispositivo.IniciarRtu(7));
        const CConectorColeta conector = CriarConectorColeta(b.adaptador.get());
        QVERIFY(conector.VerificarCompleto());
        QVERIFY(!CriarConectorColeta(nullptr).VerificarCompleto());

        T_conexao_ethernet_coleta eth;
        eth.octetos = {127, 0, 0, 1};
        eth.porta = b.dispositivo.PortaTcp();
        eth.intervaloReconexao = 120 * 60000;  // travels whole: 2 hours do not become 7,200,000 mod 65,536
        conector.Desconectar();
        QVERIFY(conector.ConectarEthernet(eth) != 0);
        QCOMPARE(conector.ObterNumeroSerie(), uint32_t(CBancadaColeta::Serie));

        // The RS485 page: the port is the device path the dialog took from the port's item.
        T_conexao_serial_coleta rs485;
        rs485.caminhoPorta = b.dispositivo.CaminhoPty();
        rs485.baudRate = 19200;
        rs485.paridade = 2;
        rs485.bitsParada = 1;
        rs485.enderecoModbus = 7;
        rs485.timeout = 300;
        conector.Desconectar();
        QCOMPARE(conector.ObterNumeroSerie(), 0u);
        QCOMPARE(conector.ConectarSerial(rs485), 1);
        QCOMPARE(conector.ObterNumeroSerie(), uint32_t(CBancadaColeta::Serie));
        rs485.enderecoModbus = 8;  // nobody answers at that address
        rs485.tentativas = 1;
        conector.Desconectar();
        QCOMPARE(conector.ConectarSerial(rs485), 1);  // the port opens
        QCOMPARE(conector.ObterNumeroSerie(), 0u);
    }

    // 30 records of A and B, 20 of A, B and C, then 25 of A and B, every 250 ms, downloaded over TCP.
    void carregarBlocoNaoGuardaAmostrasDeOutroBloco() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const QDateTime inicio(QDate(2024, 5, 10), QTime(8, 0));
        const auto ab = CBancadaColeta::Canais({"A", "B"});
        b.Acrescentar(CBancadaColeta::TMemoria::Flash, ab, inicio, 30, 250);
        b.Acrescentar(CBancadaColeta::TMemoria::Flash, CBancadaColeta::Canais({"A", "B", "C"}),
                      inicio.addMSecs(30 * 250), 20, 250);
        b.Acrescentar(CBancadaColeta::TMemoria::Flash, ab, inicio.addMSecs(50 * 250), 25, 250);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        DeviceInterface& a = *b.adaptador;
        T_LISTA_CANAIS lista = a.LookForAvailableChannels(b.Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 3);
        lista.elementos[0].selecionado = 1;  // A
        lista.elementos[2].selecionado = 1;  // C
        CListasAmostras listas(lista);
        QVERIFY(listas.Lista(0) && listas.Lista(2));
        QVERIFY(!listas.Lista(1));  // not selected: no list
        T_ESTADO_BLOCO estado;
        estado.adaptador = &a;
        estado.canais = &lista;
        estado.listas = &listas;
        estado.quantidadeBlocos = a.GetAmountBlocks();
        QCOMPARE(estado.quantidadeBlocos, 3);
        int mensagens = 0;

        // Block 2 holds A, B and C: C, the last selected channel with samples, is the reference.
        QVERIFY(CarregarBloco(estado, 2, [&] { ++mensagens; }));
        QCOMPARE(listas.Lista(0)->size(), 20);
        QCOMPARE(listas.Lista(2)->size(), 20);
        QCOMPARE(estado.amostrasReferencia, 20);
        QCOMPARE(estado.canalReferencia, 2);
        QCOMPARE(mensagens, 2);
        QCOMPARE(listas.Lista(2)->at(0)->valor, 0.2f);

        // Block 3 has no C: its list is emptied, never left pointing at block 2's freed samples.
        QVERIFY(CarregarBloco(estado, 3));
        QCOMPARE(listas.Lista(0)->size(), 25);
        QVERIFY(listas.Lista(2)->isEmpty());
        QCOMPARE(estado.amostrasReferencia, 25);
        QCOMPARE(estado.canalReferencia, 0);
        QCOMPARE(listas.Lista(0)->at(0)->dataHora, CDataHora::DeQDateTime(inicio.addMSecs(50 * 250).addMSecs(-500)));

        // A gather that fails leaves every list empty and no reference count.
        QVERIFY(CarregarBloco(estado, 2));
        QVERIFY(!CarregarBloco(estado, 9));
        QVERIFY(listas.Lista(0)->isEmpty());
        QVERIFY(listas.Lista(2)->isEmpty());
        QCOMPARE(estado.amostrasReferencia, 0);

        // Nothing lent: nothing to do.
        T_ESTADO_BLOCO vazio;
        QVERIFY(!CarregarBloco(vazio, 1));
    }
};

QTEST_GUILESS_MAIN(TesteDeviceInterface)
#include "tst_deviceinterface.moc"
