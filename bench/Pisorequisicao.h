#pragma once
// The least time one request can take with the link's fixed pauses and the line's own speed.

#include "simdevice/Dispositivosimulado.h"

namespace piso {

// Modbus TCP: the 50 ms pause before each send.
constexpr double TcpMs = 50.0;

// What a character takes on a serial line: the start bit, the data bits, the parity bit if any, the stop bits.
constexpr int BitsPorCaractere(int bitsDados, bool paridade, int bitsParada) {
    return 1 + bitsDados + (paridade ? 1 : 0) + bitsParada;
}
// The serial line every benchmark opens: 8 data bits, no parity, one stop bit, the USB port's fixed framing,
// chosen on the serial page by these indexes of its lists. The simulated device carries its frames so.
constexpr int IndiceBitsParada = 0;  // one stop bit
constexpr int IndiceParidade = 2;    // none
constexpr int BitsLinha = BitsPorCaractere(8, false, 1);

// Modbus RTU: the 2 ms pause before each attempt, the transmitter hold before RTS drops (by rate), and the
// request's 8 characters and the reply's on the wire at `baud`.
inline double RtuMs(int baud, int caracteresResposta) {
    const double retencao = baud == 1200 ? 8 : baud == 2400 ? 3 : baud == 4800 ? 2 : 1;
    return 2.0 + retencao + (8 + caracteresResposta) * BitsLinha * 1000.0 / baud;
}

// The reply to a request the simulated device recorded: function 3 5 + 2 x quantity characters,
// function 6 8.
inline double RtuMs(int baud, const CDispositivoSimulado::Requisicao& r) {
    return RtuMs(baud, r.funcao == 3 ? 5 + 2 * r.quantidade : 8);
}

}  // namespace piso
