// Where the program's borderless screens open: over the window they are opened from, as that window's own.

#include "widgets/Janelaprincipal.h"
#include "widgets/Janelasuave.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

class TstJanelaSuave : public QObject {
    Q_OBJECT
private slots:
    // A screen opened from a stay-on-top window (the editor) belongs to that window, so that a window
    // manager keeps it above it; opened from the main window it belongs to the main window; with the main
    // window minimised and nothing else on screen it opens in the middle of the screen.
    void telaPertenceAJanelaDeOndeVem_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("dona");  // "" when none
        QTest::newRow("janela principal") << "principal"
                                          << "principal";
        QTest::newRow("tela sempre visivel") << "editor"
                                             << "editor";
        QTest::newRow("principal minimizada") << "minimizada"
                                              << "";
    }
    void telaPertenceAJanelaDeOndeVem() {
        QFETCH(QString, origem);
        QFETCH(QString, dona);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setObjectName("principal");
        principal.setGeometry(area.left() + 10, area.top() + 10, 300, 200);
        principal.show();
        CJanelaPrincipal::Definir(&principal);
        QDialog editor(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        editor.setObjectName("editor");
        editor.setGeometry(area.right() - 610, area.bottom() - 410, 600, 400);
        CDialogoSuave tela("Tela", QSize(200, 100));

        QWindow* transitoria = nullptr;
        QPoint centro;
        QObject contexto;
        const auto abrir = [&] {
            QTimer::singleShot(0, &contexto, [&] {
                transitoria = tela.windowHandle() ? tela.windowHandle()->transientParent() : nullptr;
                centro = tela.geometry().center();
                tela.reject();
            });
            tela.exec();
        };
        if (origem == "editor") {
            QTimer::singleShot(0, &contexto, [&] {
                abrir();
                editor.reject();
            });
            editor.exec();
        } else {
            if (origem == "minimizada") principal.showMinimized();
            abrir();
        }
        CJanelaPrincipal::Definir(nullptr);

        QWidget* esperada = dona == "editor"      ? static_cast<QWidget*>(&editor)
                            : dona == "principal" ? &principal
                                                  : nullptr;
        QCOMPARE(transitoria, esperada ? esperada->windowHandle() : nullptr);
        const QPoint alvo = esperada ? esperada->geometry().center() : area.center();
        QVERIFY2(
            (centro - alvo).manhattanLength() <= 2,
            qPrintable(QStringLiteral("%1,%2 / %3,%4").arg(centro.x()).arg(centro.y()).arg(alvo.x()).arg(alvo.y())));
    }
};

QTEST_MAIN(TstJanelaSuave)
#include "tst_janelasuave.moc"
