#include "widgets/Entradabloqueada.h"

#include <QtTest/qtestspontaneevent.h>
#include <QDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

// A window with a button whose mnemonic is Alt+V, as the screens' menu buttons have.
class TstEntradaBloqueada : public QObject {
    Q_OBJECT
    struct Janela {
        QWidget janela;
        QPushButton* botao = new QPushButton(QStringLiteral("&Voltar"), &janela);
        int cliques = 0;
        Janela() {
            auto* layout = new QVBoxLayout(&janela);
            layout->addWidget(botao);
            QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            janela.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&janela));
        }
    };

    // The window above with a button that can wait, "Gravar", and two tabs whose bar can wait too.
    struct JanelaComEspera : Janela {
        QPushButton* espera = new QPushButton(QStringLiteral("Gravar"), &janela);
        QTabWidget* abas = new QTabWidget(&janela);
        int cliquesEspera = 0;
        JanelaComEspera() {
            janela.layout()->addWidget(espera);
            janela.layout()->addWidget(abas);
            abas->addTab(new QWidget, QStringLiteral("Geral"));
            abas->addTab(new QWidget, QStringLiteral("Gráfico"));
            QObject::connect(espera, &QPushButton::clicked, [this] { ++cliquesEspera; });
            CEntradaBloqueada::AdiarCliques(espera);
            CEntradaBloqueada::AdiarCliques(abas->tabBar());
            janela.layout()->activate();
            QCoreApplication::processEvents();
        }
    };

private slots:
    // While input is held the pointer shows that the program is busy, until the last guard ends.
    void ponteiroOcupado() {
        Janela j;
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            CEntradaBloqueada externa;
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            { CEntradaBloqueada interna; }
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // What clicks during a hold come to once it is over. Each letter is a click while input is held: "E"
    // on the button that can wait, "D" a double click on it, "V" on the plain button, "T" on the second
    // tab; "-" disables the button that can wait before the hold ends.
    void cliquesQuePodemEsperar_data() {
        QTest::addColumn<QString>("cliques");
        QTest::addColumn<int>("espera");  // clicks the button that can wait gets afterwards
        QTest::addColumn<int>("aba");     // the tab shown afterwards
        QTest::newRow("one click acts once the hold ends") << "E" << 1 << 0;
        QTest::newRow("repeated clicks act once") << "EED" << 1 << 0;
        QTest::newRow("a tab change") << "T" << 0 << 1;
        QTest::newRow("the last click decides") << "ET" << 0 << 1;
        QTest::newRow("a later plain click drops it") << "EV" << 0 << 0;
        QTest::newRow("a plain click alone is thrown away") << "V" << 0 << 0;
        QTest::newRow("disabled meanwhile") << "E-" << 0 << 0;
    }
    void cliquesQuePodemEsperar() {
        QFETCH(QString, cliques);
        QFETCH(int, espera);
        QFETCH(int, aba);
        JanelaComEspera j;
        {
            CEntradaBloqueada bloqueio;
            for (QChar c : cliques) {
                if (c == u'E') QTest::mouseClick(j.espera, Qt::LeftButton);
                if (c == u'D') {
                    // The window system's second press of a double click, then its release.
                    QTest::mouseDClick(j.espera, Qt::LeftButton);
                    QTest::mouseRelease(j.espera, Qt::LeftButton);
                }
                if (c == u'V') QTest::mouseClick(j.botao, Qt::LeftButton);
                if (c == u'T')
                    QTest::mouseClick(j.abas->tabBar(), Qt::LeftButton, {}, j.abas->tabBar()->tabRect(1).center());
                if (c == u'-') j.espera->setEnabled(false);
            }
            ProcessarMensagensDescartandoEntrada();
            QCOMPARE(j.cliquesEspera, 0);
            QCOMPARE(j.abas->currentIndex(), 0);
        }
        // From the event loop, not inside the code that ended the hold.
        QCOMPARE(j.cliquesEspera, 0);
        QCoreApplication::processEvents();
        QCOMPARE(j.cliquesEspera, espera);
        QCOMPARE(j.abas->currentIndex(), aba);
        QCOMPARE(j.cliques, 0);
        QCoreApplication::processEvents();
        QCOMPARE(j.cliquesEspera, espera);
    }

    // A click kept by an inner guard waits for the outer one; a box opened before it is delivered takes it.
    void cliqueAdiadoAguardaOFim() {
        JanelaComEspera j;
        {
            CEntradaBloqueada externa;
            {
                CEntradaBloqueada interna;
                QTest::mouseClick(j.espera, Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            QCOMPARE(j.cliquesEspera, 0);
        }
        QCoreApplication::processEvents();
        QCOMPARE(j.cliquesEspera, 1);

        {
            CEntradaBloqueada bloqueio;
            QTest::mouseClick(j.espera, Qt::LeftButton);
        }
        QDialog caixa(&j.janela);
        caixa.setModal(true);
        caixa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&caixa));
        QCoreApplication::processEvents();
        QCOMPARE(j.cliquesEspera, 1);
    }

    void semGuardaEntradaChega() {
        Janela j;
        QTest::mouseClick(j.botao, Qt::LeftButton);
        QTest::keyClick(&j.janela, Qt::Key_V, Qt::AltModifier);
        // A mnemonic presses its button with a short animation.
        QTRY_COMPARE(j.cliques, 2);
    }

    void guardaDescartaCliquesTeclasEFechamento() {
        Janela j;
        {
            CEntradaBloqueada bloqueio;
            QVERIFY(CEntradaBloqueada::Ativo());
            QTest::mouseClick(j.botao, Qt::LeftButton);
            QTest::mouseDClick(j.botao, Qt::LeftButton);
            QTest::keyClick(&j.janela, Qt::Key_V, Qt::AltModifier);
            QTest::keyClick(j.botao, Qt::Key_Space);
            // The close picture: a spontaneous close event.
            QCloseEvent fechar;
            QSpontaneKeyEvent::setSpontaneous(&fechar);
            qApp->notify(&j.janela, &fechar);
            QVERIFY(!fechar.isAccepted());
            QTest::qWait(300);
            ProcessarMensagensDescartandoEntrada();
            QVERIFY(j.janela.isVisible());
            QCOMPARE(j.cliques, 0);
        }
        QVERIFY(!CEntradaBloqueada::Ativo());
        // Nothing held back arrives afterwards.
        QCoreApplication::processEvents();
        QCOMPARE(j.cliques, 0);
        QTest::mouseClick(j.botao, Qt::LeftButton);
        QCOMPARE(j.cliques, 1);
    }

    void programaAindaFechaSuasJanelas() {
        Janela j;
        CEntradaBloqueada bloqueio;
        QVERIFY(j.janela.close());
        QVERIFY(!j.janela.isVisible());
    }

    void guardasAninhadas() {
        Janela j;
        {
            CEntradaBloqueada externa;
            { CEntradaBloqueada interna; }
            QVERIFY(CEntradaBloqueada::Ativo());
            QTest::mouseClick(j.botao, Qt::LeftButton);
            QCOMPARE(j.cliques, 0);
        }
        QTest::mouseClick(j.botao, Qt::LeftButton);
        QCOMPARE(j.cliques, 1);
    }
};

QTEST_MAIN(TstEntradaBloqueada)
#include "tst_entradabloqueada.moc"
