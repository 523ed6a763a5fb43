#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Veltracordo Config"));
    QLabel janela(QStringLiteral("Veltracordo Config"));
    janela.show();
    return app.exec();
}
