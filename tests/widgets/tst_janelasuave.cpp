// Where the program's borderless screens open: over the window they are opened from, as that window's own,
// placed before their native window is made, and with their lists opening at their boxes.

#include "common/Temaescuro.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Janelasuave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {
// What the window system is asked to do with a screen's native window: where it is made, and every move
// of it afterwards.
struct TNativa : QObject {
    QString nome;
    QList<QRect> criada;
    QList<QPoint> movida;
    explicit TNativa(const QString& n) : nome(n) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* janela = qobject_cast<QWindow*>(objeto);
        if (!janela || janela->objectName() != nome) return false;
        if (evento->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(evento)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            criada << janela->geometry();
        if (evento->type() == QEvent::Move) movida << janela->position();
        return false;
    }
};

// A style whose own palette is the dark theme's, as a style that follows the theme gives it.
class CEstiloEscuro : public QProxyStyle {
public:
    CEstiloEscuro() : QProxyStyle(QStringLiteral("Fusion")) {}
    QPalette standardPalette() const override { return CTemaEscuro::Paleta(); }
};

// The controls of `tela` whose text would not read: text lighter than the screen's light background it
// stands on, or than the face of the box or button it is written on.
QStringList Ilegiveis(const QWidget& tela) {
    const auto escura = [](const QColor& cor) { return cor.lightnessF() < 0.5; };
    QStringList ilegiveis;
    for (const QWidget* controle : tela.findChildren<QWidget*>()) {
        const QPalette& p = controle->palette();
        bool legivel = true;
        if (qobject_cast<const QLineEdit*>(controle) || qobject_cast<const QComboBox*>(controle))
            legivel = escura(p.color(QPalette::Text)) && !escura(p.color(QPalette::Base));
        else if (qobject_cast<const QPushButton*>(controle))
            legivel = escura(p.color(QPalette::ButtonText)) && !escura(p.color(QPalette::Button));
        else if (qobject_cast<const QLabel*>(controle) || qobject_cast<const QAbstractButton*>(controle) ||
                 qobject_cast<const QGroupBox*>(controle))
            legivel = escura(p.color(QPalette::WindowText));
        if (!legivel) ilegiveis << QString::fromLatin1(controle->metaObject()->className());
    }
    return ilegiveis;
}

// A screen with what a screen of the program holds: a group with its title, a label, a check box, a box, a
// list, a button and a help balloon.
std::unique_ptr<CDialogoSuave> CriarTela() {
    auto tela = std::make_unique<CDialogoSuave>("Tela", QSize(320, 200));
    auto* grupo = new QGroupBox(QString::fromUtf8("Informações"), tela.get());
    grupo->setGeometry(10, 10, 300, 180);
    new QLabel(QString::fromUtf8("Versão 1.2.2"), grupo);
    (new QCheckBox(QStringLiteral("Utilizar Wizard"), grupo))->move(10, 30);
    (new QLineEdit(QStringLiteral("Caldeira"), grupo))->setGeometry(10, 60, 120, 24);
    auto* lista = new QComboBox(grupo);
    lista->addItem(QStringLiteral("PORTUGUESE"));
    lista->setGeometry(10, 95, 140, 26);
    (new QPushButton(QStringLiteral("Ok"), grupo))->setGeometry(10, 130, 80, 28);
    // A help balloon: its own background from a style sheet, which takes the application's palette.
    auto* balao = new QFrame(grupo);
    balao->setObjectName(QStringLiteral("PanelHelp"));
    balao->setStyleSheet(QStringLiteral("#PanelHelp { background: #fff8d8; border: 1px solid #c9a227; }"));
    balao->setGeometry(160, 60, 130, 60);
    (new QLabel(QStringLiteral("Digite o Tag"), balao))->move(6, 6);
    return tela;
}
}  // namespace

class TstJanelaSuave : public QObject {
    Q_OBJECT
private slots:
    // Under a dark desktop theme a screen, which paints its own light background, shows as under a light
    // one: its labels, group titles and check boxes keep their dark text, its boxes and buttons their light
    // faces, whether the theme was dark before the screen was built or turned dark while it was open. A box
    // the program shows over it is light as well.
    void temaEscuro() {
        const auto clara = CriarTela();
        const QImage comoClara = clara->grab().toImage();
        {
            CTemaEscuro tema;
            QCOMPARE(clara->grab().toImage(), comoClara);
            QCOMPARE(CriarTela()->grab().toImage(), comoClara);
            QMessageBox caixa(clara.get());
            QCOMPARE(caixa.palette(), clara->palette());
        }
        QCOMPARE(clara->grab().toImage(), comoClara);
    }

    // A style whose own palette follows the dark theme too: the screen takes a light one all the same, its
    // texts dark on its light background and light faces.
    void temaEscuroComEstiloEscuro() {
        const QPalette anterior = QApplication::palette();
        QApplication::setStyle(new CEstiloEscuro);
        const auto restaurar = qScopeGuard([&anterior] {
            QApplication::setStyle(QStringLiteral("Fusion"));
            QApplication::setPalette(anterior);
        });
        CTemaEscuro tema;
        const auto tela = CriarTela();

        QCOMPARE(Ilegiveis(*tela), QStringList());
    }

    // A window manager takes a window into a frame of its own as it maps it, and a window moved while
    // hidden after its native window was made may be reported at the screen's corner for good: a list
    // opened from it then opens that far from its box. So a screen's native window is made where the
    // screen is shown, at every showing (the second over its owner moved elsewhere), never moved before it
    // is on screen; and its list opens at its box.
    void nativaFeitaOndeAparece() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget principal;
        principal.setGeometry(area.left() + 10, area.top() + 10, 400, 300);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        CJanelaPrincipal::Definir(&principal);
        CDialogoSuave tela("Tela", QSize(200, 100));
        auto* lista = new QComboBox(&tela);
        lista->addItems({"PORTUGUESE", "ENGLISH", "SPANISH"});
        lista->setGeometry(40, 60, 150, 26);
        TNativa nativa("TelaWindow");

        for (const QPoint canto : {QPoint(10, 10), QPoint(230, 170)}) {
            principal.move(area.topLeft() + canto);
            QTRY_COMPARE(principal.pos(), area.topLeft() + canto);
            nativa.criada.clear();
            nativa.movida.clear();
            tela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tela));
            const QRect esperada(principal.geometry().center() - QPoint(100, 50), QSize(200, 100));
            QCOMPARE(tela.geometry(), esperada);
            QCOMPARE(nativa.criada, QList<QRect>{esperada});
            for (const QPoint& p : nativa.movida) QCOMPARE(p, esperada.topLeft());

            lista->showPopup();
            QWidget* popup = lista->view()->window();
            QTRY_VERIFY(popup->isVisible());
            const QRect caixa(lista->mapToGlobal(QPoint(0, 0)), lista->size());
            const QRect aberta = popup->geometry();
            const QString onde = QStringLiteral("box %1,%2 %3x%4, list %5,%6 %7x%8")
                                     .arg(caixa.x())
                                     .arg(caixa.y())
                                     .arg(caixa.width())
                                     .arg(caixa.height())
                                     .arg(aberta.x())
                                     .arg(aberta.y())
                                     .arg(aberta.width())
                                     .arg(aberta.height());
            QVERIFY2(caixa.left() == esperada.left() + 40 && caixa.top() == esperada.top() + 60, qPrintable(onde));
            QVERIFY2(std::abs(aberta.left() - caixa.left()) <= 2, qPrintable(onde));
            QVERIFY2(aberta.top() <= caixa.bottom() + 2 && aberta.bottom() >= caixa.top() - 2, qPrintable(onde));
            lista->hidePopup();
            tela.hide();
        }
        CJanelaPrincipal::Definir(nullptr);
    }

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
