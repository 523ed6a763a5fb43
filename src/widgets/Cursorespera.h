#pragma once
// The hourglass while the program waits on the device, and the normal cursor again on every way out:
// the cursor comes back when the guard ends, or earlier through Restaurar (before a message box).
// Without a window system (an unattended run) the guard does nothing.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class CCursorEspera {
public:
    CCursorEspera() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_ativo = true;
        }
    }
    ~CCursorEspera() { Restaurar(); }
    CCursorEspera(const CCursorEspera&) = delete;
    CCursorEspera& operator=(const CCursorEspera&) = delete;

    void Restaurar() {
        if (m_ativo) QGuiApplication::restoreOverrideCursor();
        m_ativo = false;
    }

private:
    bool m_ativo = false;
};
