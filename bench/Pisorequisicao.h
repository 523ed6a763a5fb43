#pragma once
// The least time one request can take with the link's fixed pauses and the line's own speed.

#include "simdevice/Dispositivosimulado.h"

namespace piso {

// Modbus TCP: the 50 ms pause before each send.
constexpr double TcpMs = 50.0;

// Modbus RTU: the 2 ms pause before each attempt, the transmitter hold before RTS drops (by rate), and the
// request's 8 characters and the reply's on the wire at `baud` (11 bits a character).
inline double RtuMs(int baud, int caracteresResposta) {
    const double retencao = baud == 1200 ? 8 : baud == 2400 ? 3 : baud == 4800 ? 2 : 1;
    return 2.0 + retencao + (8 + caracteresResposta) * 11 * 1000.0 / baud;
}

// The reply to a request the simulated device recorded: function 3 5 + 2 x quantity characters,
// function 6 8.
inline double RtuMs(int baud, const CDispositivoSimulado::Requisicao& r) {
    return RtuMs(baud, r.funcao == 3 ? 5 + 2 * r.quantidade : 8);
}

}  // namespace piso
