#pragma once
// A device at the far end of a pty, for the targets that read through the program's serial port, in a time of
// the target's own: the port's waits on the line and the program's fixed waits move that time on, never the
// machine's clock. What arrives, and when, is then the same on any machine however busy, and a run takes
// microseconds where the line's time-outs would take a tenth of a second.
//
// The device hears each request as the link sends it and answers with bytes sent at chosen moments after it,
// on one thread with the link: the bytes a wait is due are on the line when the wait ends.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Fuzz {

using TBytes = std::vector<uint8_t>;

// The Modbus RTU CRC as the protocol defines it, apart from the program's: from 0xFFFF, each byte XORed into
// the register, then eight times a shift right by one and, when the bit shifted out was 1, an XOR with 0xA001.
uint16_t CrcModbus(const uint8_t* dados, std::size_t tamanho);
// The frame with its CRC after it, low byte first.
TBytes ComCrc(TBytes quadro);

class CLinhaSimulada {
public:
    using TTempo = std::chrono::steady_clock::time_point;
    // Called for each request (the 8 bytes of a function 1 to 6 request) when it is on the line.
    using TAtendente = std::function<void(const TBytes& pedido)>;

    // Makes the pty and takes over the port's time and the program's fixed waits; once, before any input.
    void Iniciar();
    const std::string& Caminho() const { return m_caminho; }

    // Starts an input afresh: nothing waiting either way, nothing due, what the link sends goes to `atendente`.
    void Recomecar(TAtendente atendente);
    // Sends the bytes `depois` from now, or once what the device sent before them has gone. `eco` marks a
    // line's echo of a request: the link's own bytes back, at once whatever the device is sending; Enviados
    // tells where each starts.
    void Enviar(TBytes bytes, std::chrono::microseconds depois = {}, bool eco = false);

    TTempo Agora() const { return m_agora; }
    // Every byte the device sent since Recomecar, in order, and where each echo starts among them.
    const TBytes& Enviados() const { return m_enviados; }
    const std::vector<std::size_t>& InicioEcos() const { return m_inicioEcos; }
    // The requests heard since Recomecar, and the bytes that made no whole request (after the link's done).
    const std::vector<TBytes>& Pedidos() const { return m_pedidos; }
    TBytes Sobra();

private:
    struct TEnvio {
        TTempo quando;
        TBytes bytes;
        bool eco;
    };
    // Until `ate`, or until bytes are due before it (they are then on the line).
    void Esperar(TTempo ate);
    void Ouvir();

    int m_mestre = -1;
    int m_escravo = -1;
    std::string m_caminho;
    TTempo m_agora{std::chrono::hours(1)};
    TAtendente m_atendente;
    std::vector<TEnvio> m_fila;  // in the order they go
    TTempo m_ultimoEnvio;        // when the device's last bytes go
    TBytes m_recebidos;
    std::vector<TBytes> m_pedidos;
    TBytes m_enviados;
    std::vector<std::size_t> m_inicioEcos;
};

}  // namespace Fuzz
