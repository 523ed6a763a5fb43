// The Qt hello-world window bench_inicio measures the program's start-up against: Qt's own first example, an
// application object and one push button "Hello world!" as its window, linked with Qt Widgets alone. With
// --sair (on the offscreen platform, where the benchmark cannot see the window drawn) it says "shown" once its
// first paint is done, back in the event loop after it, and ends there.
#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
class CJanelaOla : public QPushButton {
public:
    using QPushButton::QPushButton;
    bool sair = false;

protected:
    bool event(QEvent* evento) override {
        const bool resultado = QPushButton::event(evento);
        if (sair && evento->type() == QEvent::Paint)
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
    QApplication aplicacao(argc, argv);
    CJanelaOla janela(QStringLiteral("Hello world!"));
    janela.sair = argc >= 2 && std::strcmp(argv[1], "--sair") == 0;
    janela.resize(100, 30);
    janela.show();
    return QApplication::exec();
}
