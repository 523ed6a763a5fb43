/*
 * Builds a small copy of the kernel's tty class and device tree in a temporary directory and
 * checks the port listing against it through CRaizesPortas, along with the helpers that turn a
 * listed label back into a port name or number and read baud and stop-bit texts. initTestCase
 * builds the tree once and each listing test reads it, or an empty or missing root of its own.
 */
#include "link/Enumerateportscomm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Parent directories are made first, since opening the file for writing does not create them.
void escrever(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
// The link holds the absolute path of a target inside the temporary directory.
void ligar(const QString& alvo, const QString& link) {
    QDir().mkpath(QFileInfo(link).path());
    QVERIFY(QFile::link(alvo, link));
}
}  // namespace

// A small copy of the kernel's tty class: a real UART (ttyS0), a serial-core slot without one (ttyS1),
// a USB adapter (ttyUSB0), a CDC device (ttyACM0) and a virtual console without a device (tty1).
class TstEnumeratePortsComm : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    CRaizesPortas m_raizes;

private slots:
    void initTestCase() {
        const QString dev = m_dir.filePath("devices");
        const QString cls = m_dir.filePath("class/tty");
        // The directory is made so the driver link of the on-board UART points at something that
        // exists.
        QDir().mkpath(dev + "/bus/serial-base/drivers/port");  // as the kernel links an on-board UART
        ligar(dev + "/bus/serial-base/drivers/port", dev + "/pnp0/00:01/driver");
        ligar(dev + "/pnp0/00:01", cls + "/ttyS0/device");
        escrever(cls + "/ttyS0/type", "4\n");
        ligar(dev + "/pnp0/00:01", cls + "/ttyS1/device");
        escrever(cls + "/ttyS1/type", "0\n");
        // The USB adapter's name sits in the device directory, one level above the interface that
        // the tty links to; the CDC device's name sits in its interface directory itself.
        escrever(dev + "/usb1/1-1/product", "FT232R USB UART (rev 2)\n");
        QDir().mkpath(dev + "/usb1/1-1/1-1:1.0");
        ligar(dev + "/usb1/1-1/1-1:1.0", cls + "/ttyUSB0/device");
        escrever(dev + "/usb1/1-2/1-2:1.0/interface", "Veltracordo CDC\n");
        ligar(dev + "/usb1/1-2/1-2:1.0", cls + "/ttyACM0/device");
        QDir().mkpath(cls + "/tty1");
        // Only the tty class root is set; the device tree is reached through the links under it.
        m_raizes.classeTty = cls;
    }

    void listaPortasReais() {
        const auto lista = ListarPortasCom("0", m_raizes);
        QVERIFY(lista.has_value());
        // Labels come ordered by device path (ttyACM0, ttyS0, ttyUSB0), and the product's own
        // parentheses come back as brackets.
        QCOMPARE(*lista, QStringList({"Veltracordo CDC (/dev/ttyACM0)", "Communications Port (/dev/ttyS0)",
                                      "FT232R USB UART [rev 2] (/dev/ttyUSB0)"}));
        // The bracketed label still yields the device path, because the name is taken from the
        // first parenthesised part.
        QCOMPARE(NomePortaDoTexto(lista->last()), QString("/dev/ttyUSB0"));
    }

    void filtra() {
        QCOMPARE(*ListarPortasCom("USB", m_raizes), QStringList({"FT232R USB UART [rev 2] (/dev/ttyUSB0)"}));
        QCOMPARE(*ListarPortasCom("usb", m_raizes), QStringList());  // case-sensitive, no fallback
    }

    // A missing class directory gives no list at all, unlike an empty one.
    void semClasseNaoHaLista() {
        CRaizesPortas r;
        r.classeTty = m_dir.filePath("nao-existe");
        QVERIFY(!ListarPortasCom("0", r).has_value());
    }

    void classeVaziaDaListaVazia() {
        QTemporaryDir vazio;
        CRaizesPortas r;
        r.classeTty = vazio.path();
        QCOMPARE(*ListarPortasCom("0", r), QStringList());
    }

    void nomePorta_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("porta");
        // clang-format off
        QTest::newRow("amigavel") << "FT232R USB UART (/dev/ttyUSB0)" << "/dev/ttyUSB0";
        // Text with no parentheses is taken whole, as a typed path.
        QTest::newRow("digitado") << "/tmp/pty-a" << "/tmp/pty-a";
        // Raw parentheses in the name win over the device path, which is why the listing turns
        // them into brackets.
        QTest::newRow("parenteses no nome") << "Adapter (rev 2) (/dev/ttyUSB1)" << "rev 2";
        // clang-format on
    }
    void nomePorta() {
        QFETCH(QString, texto);
        QFETCH(QString, porta);
        QCOMPARE(NomePortaDoTexto(texto), porta);
    }

    // The funcao column picks the converter: 0 for the port number, 1 for baud, 2 for stop bits.
    void conversoes_data() {
        QTest::addColumn<int>("funcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperado");
        QTest::newRow("COM12") << 0 << "USB Serial Port (COM12)" << 12;
        // Results traced by the rows: the number comes from "(COMn)", so "USB Serial Port (COM12)"
        // gives 12, while text without "(COM" in capitals gives -1.
        QTest::newRow("COM1234)") << 0 << "COM1234)" << -1;
        QTest::newRow("sem COM") << 0 << "(/dev/ttyUSB0)" << -1;
        QTest::newRow("com minusculo") << 0 << "(com3)" << -1;
        QTest::newRow("baud 19200") << 1 << "19200" << 19200;
        // Empty or non-numeric baud text falls back to 9600, and empty stop-bit text falls back to
        // 1.
        QTest::newRow("baud vazio") << 1 << "" << 9600;
        QTest::newRow("baud texto") << 1 << "rapido" << 9600;
        QTest::newRow("parada 2") << 2 << "2" << 2;
        QTest::newRow("parada vazio") << 2 << "" << 1;
    }
    void conversoes() {
        QFETCH(int, funcao);
        QFETCH(QString, texto);
        QFETCH(int, esperado);
        const int r = funcao == 0   ? NomePortaParaNumero(texto)
                      : funcao == 1 ? BaudRateParaInteiro(texto)
                                    : BitsParadaParaInteiro(texto);
        QCOMPARE(r, esperado);
    }
};

QTEST_MAIN(TstEnumeratePortsComm)
#include "tst_enumerateportscomm.moc"
