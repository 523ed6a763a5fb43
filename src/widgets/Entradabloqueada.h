#pragma once
// While a long operation runs (a download, a block or chart load, an export, a device read) the windows
// keep painting but take no user input: no key, shortcut, mnemonic, click, wheel or close reaches any
// window, and the pointer shows that the program is busy. Input that arrives meanwhile is thrown away,
// not queued for later, so a double click or a key pressed during a load does not act once the load is
// over. The one exception is a click on a control that can wait (a tab, a screen's close picture; see
// AdiarCliques): the last such click, when nothing was clicked after it, acts once the last guard ends,
// as if the user had clicked just then.
//
//     CEntradaBloqueada bloqueio;          // from here on, no input
//     while (...) { ...; ProcessarMensagensDescartandoEntrada(); }
//
// Guards nest; input returns when the last one ends. Without a window system (an unattended run) the
// guard does nothing and ProcessarMensagensDescartandoEntrada only runs the pending events.

#include "core/Espera.h"

#include <QObject>

#include <functional>

class QWidget;

class CEntradaBloqueada {
public:
    CEntradaBloqueada();
    ~CEntradaBloqueada();
    CEntradaBloqueada(const CEntradaBloqueada&) = delete;
    CEntradaBloqueada& operator=(const CEntradaBloqueada&) = delete;

    // True while any guard is alive.
    static bool Ativo();
    // A click on `controle` (or on a control inside it) while input is held is kept and acts when the
    // last guard ends, provided the control is still there, shown and enabled. For controls whose click
    // means the same after the operation as during it: a tab bar, a close picture.
    static void AdiarCliques(QWidget* controle);
    // The same, and `aoGuardar` runs as soon as such a click is kept (its button let go over the control),
    // while the operation still runs: for a click that asks the operation to end early (a screen's close
    // picture stops the screen's reads). It must only ask: the operation decides when it stops.
    static void AdiarCliques(QWidget* controle, std::function<void()> aoGuardar);
};

// A talk with the device that may wait long (a whole configuration read or send, the diagnostics
// screen's reads, the connection test, opening the link): input is held as above, and the link's waits
// for a reply, its fixed waits and the gaps between requests let the windows repaint and their timers
// run. A message box is shown only once it has ended, so that it can be answered.
class COperacaoDispositivo {
public:
    COperacaoDispositivo();
    ~COperacaoDispositivo();
    COperacaoDispositivo(const COperacaoDispositivo&) = delete;
    COperacaoDispositivo& operator=(const COperacaoDispositivo&) = delete;

    // True while any such talk is under way. A timer that talks with the device and comes due meanwhile
    // (the waits let it run) must not start its own in the middle of it.
    static bool VerificarEmCurso();

private:
    CEntradaBloqueada m_bloqueio;
    CEspera::Processador m_anterior;
};

// Lets the windows repaint and timers run, taking no user input: under a guard the input is thrown away;
// with none alive it stays queued, as ProcessarMensagensAdiandoEntrada (core/Espera.h) leaves it.
void ProcessarMensagensDescartandoEntrada();

// A call that waits where this thread cannot paint (the download library's: a download, a connect and the
// device's identity, which wait through the library's own attempts and its pauses between them, a collection
// read that waits for another program holding the collection): `trabalho` runs on a thread of its own while
// this thread holds input, as CEntradaBloqueada does, and runs its event loop, so the windows repaint and
// their timers run. Returns once the work has ended; an exception it raised is raised again here.
//
// The work touches no window and no Qt object of this thread, and nothing that this thread may touch while it
// runs: the adapter it is lent stays its alone until it returns. Without an application object no thread is
// started: the work runs on the calling thread.
void ExecutarOperacaoLonga(const std::function<void()>& trabalho);
