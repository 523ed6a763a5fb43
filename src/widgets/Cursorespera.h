#pragma once
// The hourglass while the program waits on the device, and the normal cursor again on every way out:
// the cursor comes back when the guard ends, or earlier through Restaurar. While a message box, question
// or chooser waits for the user the pointer is the normal one (CCursorNormal, held by the dialog seam
// around every box it shows): a question under the hourglass looks like a program that hung.
// Without a window system (an unattended run) the guards do nothing.

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QList>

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

// The pointer as it is with no wait under way, while the guard lives: every cursor set over the whole
// program (the hourglass of the waits and of the held input) is put aside, and set again, in its order,
// when the guard ends. The waits that set them began before the box and end after it.
class CCursorNormal {
public:
    CCursorNormal() {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            m_postos.prepend(*cursor);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    ~CCursorNormal() {
        for (const QCursor& cursor : m_postos) QGuiApplication::setOverrideCursor(cursor);
    }
    CCursorNormal(const CCursorNormal&) = delete;
    CCursorNormal& operator=(const CCursorNormal&) = delete;

private:
    QList<QCursor> m_postos;
};
