// The program as a user starts it on a desktop (an X server with a window manager, the splash turned off): its
// main window comes up drawn and closes when the window manager asks, and Qt never warns that its main thread
// is another. Each start also runs with the main thread held back just before it makes the application object
// (a library preloaded in front of Qt's), so that any thread started before then would reach Qt first.

#include "common/Ambienteteste.h"
#include "common/x11/Observadorpintura.h"
#include "common/x11/Telavirtual.h"
#include "core/Chavespreferencias.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

class TstJanelaInicial : public QObject {
    Q_OBJECT

    std::unique_ptr<CTelaVirtual> m_tela;

private slots:
    void initTestCase() {
        m_tela = std::make_unique<CTelaVirtual>();
        QVERIFY2(!m_tela->Nome().isEmpty(), qPrintable(m_tela->Erro()));
    }
    void cleanupTestCase() { m_tela.reset(); }

    void janelaDesenhadaQueAtende_data() {
        QTest::addColumn<int>("atrasoUs");
        // From no hold at all to one longer than the start-up's own threads take.
        for (int atraso : {0, 500, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 50000})
            QTest::addRow("application object held %d us", atraso) << atraso;
    }
    void janelaDesenhadaQueAtende() {
        QFETCH(int, atrasoUs);
        CAmbienteTeste ambiente;
        QVERIFY(QDir().mkpath(ambiente.caminho(QStringLiteral("Kolvanta"))));
        QFile preferencias(ambiente.caminho(QStringLiteral("Kolvanta/")) + ARQUIVO_PREFERENCIAS);
        QVERIFY(preferencias.open(QIODevice::WriteOnly));
        preferencias.write(QStringLiteral("[%1]\n%2=0\n").arg(SEC_PREFERENCIAS_ACAO, KEY_SPLASH).toLatin1());
        preferencias.close();

        for (int vez = 0; vez < 3; ++vez) {
            CObservadorPintura observador(m_tela->Nome());
            QVERIFY(observador.Conectado());
            QProcess programa;
            QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();  // the data home's
            variaveis.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_tela->Nome()));
            variaveis.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            variaveis.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELTRACORDO_ATRASO_APLICACAO));
            variaveis.insert(QStringLiteral("ATRASO_APLICACAO_US"), QString::number(atrasoUs));
            // In the sanitizer build: what the session bus's library keeps is not the program's to free.
            variaveis.insert(QStringLiteral("LSAN_OPTIONS"),
                             QStringLiteral("suppressions=" VELTRACORDO_TEST_DATA "/lsan-xcb.supp"));
            programa.setProcessEnvironment(variaveis);
            programa.start(QStringLiteral(VELTRACORDO_BINARY_DIR "/veltracordo-config"), {});
            QVERIFY(programa.waitForStarted());

            const std::optional<std::uint32_t> janela = observador.AguardarPrimeiroQuadro(programa.processId(), 20000);
            if (janela) observador.PedirFechamento(*janela);
            const bool terminou = programa.waitForFinished(20000);
            if (!terminou) {
                programa.kill();
                programa.waitForFinished();
            }
            const QByteArray erros = programa.readAllStandardError();
            QVERIFY2(!erros.contains("main() thread"), erros.constData());
            QVERIFY2(janela, "the main window was never drawn");
            QVERIFY2(terminou, "the main window did not close when asked");
            QVERIFY2(programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0, erros.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TstJanelaInicial)
#include "tst_janelainicial.moc"
