#pragma once
// The simulated device as a running logger, the way the diagnostics screen sees one: its identity (serial
// number, firmware, tag, model, MAC and IP address), its status (ports, HMI, USB stick, flash memory, SD
// card, acquisition, Ethernet link), a clock that ticks, live values that move for the channels its
// configuration enables, alarm states that follow those values, and the logging commands.
//
// Everything is register contents: the identity and a small demonstration configuration are written into
// the registers once, and the behaviour installed on the device renews the clock, the live values and
// the alarm states whenever a request reads them, so a read always sees the device "now". The program may
// overwrite any of it, a configuration write included: the live values follow whatever channels the
// registers enable at the moment of the read.

#include <QDateTime>

#include <functional>

class CDispositivoSimulado;

class CDiagnosticoSimulado {
public:
    using Relogio = std::function<QDateTime()>;

    // Installs the behaviour. `relogio` is the host's "now" (tests drive it; empty: the real clock); the
    // device clock runs at an offset from it that a write of the clock registers sets, and the live values
    // are functions of the seconds since installation.
    static void Instalar(CDispositivoSimulado& dispositivo, Relogio relogio = {});

    // A device as it comes out of the factory: identity, memories, SD card, HMI online, acquiring, both
    // logging commands allowed (register 1404 bits 14 and 13).
    static void DefinirIdentidade(CDispositivoSimulado& dispositivo);
    // A few channels of every kind enabled, with tags, units, decimals and error values, the RS485 port as
    // master (so the remote channels count), and three alarms on them.
    static void DefinirConfiguracaoDemonstracao(CDispositivoSimulado& dispositivo);

    // The value a channel shows `segundos` after installation (analog channel i, remote channel i, virtual
    // channel i); a digital channel shows its level 1 value while `NivelDigital` is true, else its level 0.
    static float ValorAnalogico(int canal, double segundos);
    static int16_t ValorRemoto(int canal, double segundos);
    static float ValorVirtual(int canal, double segundos);
    static bool NivelDigital(int canal, double segundos);
};
