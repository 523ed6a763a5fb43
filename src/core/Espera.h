#pragma once
// Fixed waits and the clock, both replaceable by tests: the program keeps the device's timing, while
// tests shorten the waits and drive "now".

#include <QDateTime>
#include <functional>

class CEspera {
public:
    using Dormidor = std::function<void(int ms)>;
    // Waits ms milliseconds (blocking the calling thread, as the device pacing requires).
    static void Dormir(int ms);
    // Tests: replace the wait; an empty function restores the real one.
    static void DefinirDormidor(Dormidor d);

    // While a long operation holds the windows (they repaint but take no input), the fixed waits, the
    // link's waits for a reply and the gaps between requests let them paint through this function. None
    // is set outside such an operation: then nothing runs. Returns the one it replaces, for nesting.
    using Processador = std::function<void()>;
    static Processador DefinirProcessador(Processador p);
    // Runs the function set, if any, on the application's own thread; on any other it does nothing (a call
    // run beside the windows waits without painting: their own thread paints them meanwhile).
    static void Processar();
};

// Lets the application's message loop run once without user input, which stays queued until the loop
// next takes it: repaints, timers and the pending events of a long device write or an unattended run.
// (A window's long operation throws its input away instead: ProcessarMensagensDescartandoEntrada,
// widgets/Entradabloqueada.h.)
void ProcessarMensagensAdiandoEntrada();

class CRelogio {
public:
    using Fonte = std::function<QDateTime()>;
    static QDateTime Agora();  // local date and time
    static void DefinirFonte(Fonte f);
};
