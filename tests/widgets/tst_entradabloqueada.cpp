#include "widgets/Entradabloqueada.h"

#include <QtTest/qtestspontaneevent.h>
#include <QPushButton>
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

private slots:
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
