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
};

class CRelogio {
public:
    using Fonte = std::function<QDateTime()>;
    static QDateTime Agora();  // local date and time
    static void DefinirFonte(Fonte f);
};
