// The Qt hello-world window bench_inicio measures the program's start-up against: Qt's own first example, an
// application object and one push button "Hello world!" as its window, linked with Qt Widgets alone. Says
// "shown" once its first paint is done (back in the event loop after it, as bench_inicio's own child does) and
// ends there; "main" as it reaches its main.
#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace {
class CJanelaOla : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* evento) override {
        const bool resultado = QPushButton::event(evento);
        if (evento->type() == QEvent::Paint)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::printf("shown\n");
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return resultado;
    }
};
}  // namespace

int main(int argc, char** argv) {
    std::printf("main\n");
    std::fflush(stdout);
    QApplication aplicacao(argc, argv);
    CJanelaOla janela(QStringLiteral("Hello world!"));
    janela.resize(100, 30);
    janela.show();
    return QApplication::exec();
}
