#pragma once
// A dark desktop theme, as a platform theme gives one (Adwaita's dark variant): light text on dark windows,
// boxes and buttons. While the guard lives the application has that palette, and the light one comes back
// after; the windows open see each change as under a running event loop.

#include <QApplication>
#include <QPalette>

class CTemaEscuro {
public:
    CTemaEscuro() : m_anterior(QApplication::palette()) { Definir(Paleta()); }
    ~CTemaEscuro() { Definir(m_anterior); }
    CTemaEscuro(const CTemaEscuro&) = delete;
    CTemaEscuro& operator=(const CTemaEscuro&) = delete;

    // From a dark button and window colour Qt works out the rest: white text, black boxes.
    static QPalette Paleta() { return QPalette(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35)); }

private:
    static void Definir(const QPalette& paleta) {
        QApplication::setPalette(paleta);
        QCoreApplication::sendPostedEvents();
    }

    QPalette m_anterior;
};
