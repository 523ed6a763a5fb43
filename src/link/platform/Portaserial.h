#pragma once
// A serial port over POSIX termios, with the read time-outs that the device link needs: a read ends when
// the requested count has arrived, when the line stays silent for a gap after a received byte, or when
// the total time is up. The descriptor stays non-blocking; every wait is a poll with a deadline.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <termios.h>

class CPortaSerial {
public:
    enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco };
    using Relogio = std::chrono::steady_clock;

    // The time the ports go by. A test that plays the device and its timing itself sets both: `agora` gives
    // the time, and `esperar` stands in for every wait on the line (for bytes, for a frame to leave, for
    // silence), called with the moment that wait ends at the latest; the port then looks at the line
    // without blocking. Empty functions give back the machine's clock and waits.
    struct TTempoLinha {
        std::function<Relogio::time_point()> agora;
        std::function<void(Relogio::time_point ate)> esperar;
    };
    static void DefinirTempoLinha(TTempoLinha tempo);

    CPortaSerial() = default;
    ~CPortaSerial();
    CPortaSerial(const CPortaSerial&) = delete;
    CPortaSerial& operator=(const CPortaSerial&) = delete;

    // Opens the port for exclusive use. A name without "/" is taken under /dev (ttyUSB0 -> /dev/ttyUSB0).
    // False when it cannot be opened, is not a terminal device or another program holds it.
    bool Abrir(const QString& nome);
    bool VerificarAberta() const { return m_fd >= 0; }

    // Reads the port's current settings; false when the port refuses (not a terminal).
    bool LerEstado();
    // Sets a raw 8-bit line from the settings just read. Rates without a termios constant (256000) are
    // set as a free rate; false when the port refuses.
    bool Configurar(int baud, int bitsDados, Paridade paridade, int bitsParada);

    // The RS485 transmitter follows RTS. Ports without modem lines (ptys, some adapters) ignore it.
    void DefinirRts(bool ligado);
    void Purgar();
    // Writes the whole frame and waits until it has left the port (bounded by prazoMs).
    bool Escrever(const uint8_t* dados, int tamanho, int prazoMs);
    // What the caller makes of the bytes read so far.
    enum class Leitura {
        Incompleta,        // part of a frame: a silent gap of intervaloMs ends the read
        AguardandoInicio,  // nothing of the awaited frame yet (an echo only): only the total time ends it
        Completa,          // the frame is in: the read ends at once
    };
    using Avaliacao = std::function<Leitura(int lidos)>;
    // Reads up to maximo bytes; ends on count, on a silent gap of intervaloMs after a byte, after
    // totalMs, or once the link is told to stop (CInterrupcao). With avaliar, every time bytes arrive the
    // caller may end the read or hold the gap off. While it waits the windows may paint
    // (CEspera::Processar). Returns the count read, or -1 when the port failed.
    int Ler(uint8_t* destino, int maximo, int intervaloMs, int totalMs, const Avaliacao& avaliar = {});
    // Discards input until the line has been silent for `silencio` (measured from the last byte seen,
    // also by earlier reads), at most limiteMs. False when the line never went quiet.
    bool AguardarSilencio(std::chrono::microseconds silencio, int limiteMs);
    // Closes the descriptor. True when a port was open (or had been lost) and is now closed.
    bool Fechar();

private:
    void MarcarPerdida();
    // Reads what is available now without waiting; -1 on a port failure.
    int LerDisponivel(uint8_t* destino, int maximo);

    int m_fd = -1;
    bool m_perdida = false;
    std::optional<Relogio::time_point> m_ultimoByte;
    termios m_estado{};
    bool m_estadoLido = false;
    int m_baud = 9600;
};
