#include "app/Formatonumerico.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The user's regional settings are taken once, before anything formats a number.
    CFormatoNumerico::Inicializar();
    QApplication::setApplicationDisplayName(QStringLiteral("Veltracordo Config"));
    QLabel janela(QStringLiteral("Veltracordo Config"));
    janela.show();
    return app.exec();
}
