#pragma once
// While a long operation runs (a download, a block or chart load, an export, a device read) the windows
// keep painting but take no user input: no key, shortcut, mnemonic, click, wheel or close reaches any
// window. Input that arrives meanwhile is thrown away, not queued for later, so a double click or a
// key pressed during a load does not act once the load is over.
//
//     CEntradaBloqueada bloqueio;          // from here on, no input
//     while (...) { ...; ProcessarMensagens(); }
//
// Guards nest; input returns when the last one ends. Without a window system (an unattended run) the
// guard does nothing and ProcessarMensagens only runs the pending events.

#include <QObject>

class CEntradaBloqueada {
public:
    CEntradaBloqueada();
    ~CEntradaBloqueada();
    CEntradaBloqueada(const CEntradaBloqueada&) = delete;
    CEntradaBloqueada& operator=(const CEntradaBloqueada&) = delete;

    // True while any guard is alive.
    static bool Ativo();
};

// Lets the windows repaint and timers run, taking no user input (whether or not a guard is alive).
void ProcessarMensagens();
