#pragma once
// A device on 127.0.0.1 for the targets that read through a Modbus TCP link: on a thread of its own, it takes
// the link's connection (a new one replaces the last) and answers each whole request frame as the target's
// answerer says, at once, as a device does.

#include <cstdint>
#include <functional>
#include <vector>

namespace Fuzz {

class CDispositivoTcp {
public:
    // The reply to one request frame (12 bytes: the header of 7, the function and its 4 bytes); false drops the
    // connection instead.
    using TAtendente = std::function<bool(const std::vector<uint8_t>& pedido, std::vector<uint8_t>& resposta)>;

    // Listens and starts the thread; once, before any input. The answerer runs on that thread.
    void Iniciar(TAtendente atendente);
    uint16_t Porta() const { return m_porta; }

private:
    void Atender();

    int m_escuta = -1;
    uint16_t m_porta = 0;
    TAtendente m_atendente;
};

}  // namespace Fuzz
