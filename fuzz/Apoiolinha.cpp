/*
 * A simulated device on a pty whose clock moves only when the program waits. Iniciar points the
 * serial port's clock and waits, and the program's fixed waits, at this object, so every wait ends
 * in Esperar. Esperar first calls Ouvir, which cuts what the link wrote into 8-byte requests and
 * hands each to the handler, which answers through Enviar. Esperar then writes to the line
 * whatever the queue holds that is due.
 */
#include "Apoiolinha.h"

#include "Apoiofuzz.h"

#include "core/Espera.h"
#include "link/platform/Portaserial.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Fuzz {

namespace {
// Every request of functions 1 to 6 is 8 bytes with its CRC.
constexpr std::size_t TamanhoPedido = 8;
}  // namespace

uint16_t CrcModbus(const uint8_t* dados, std::size_t tamanho) {
    uint16_t registro = 0xFFFF;
    for (std::size_t i = 0; i < tamanho; ++i) {
        registro ^= dados[i];
        for (int vez = 0; vez < 8; ++vez) {
            const bool saiu = registro & 1;
            registro >>= 1;
            if (saiu) registro ^= 0xA001;
        }
    }
    return registro;
}

// Low byte first: a CRC of 0x4B37 appends 0x37, then 0x4B.
TBytes ComCrc(TBytes quadro) {
    const uint16_t crc = CrcModbus(quadro.data(), quadro.size());
    quadro.push_back(uint8_t(crc & 0xFF));
    quadro.push_back(uint8_t(crc >> 8));
    return quadro;
}

void CLinhaSimulada::Iniciar() {
    // The protocol's own check value: the CRC the targets judge by is the one the protocol defines.
    const std::string amostra = "123456789";
    if (CrcModbus(reinterpret_cast<const uint8_t*>(amostra.data()), amostra.size()) != 0x4B37)
        Violada("the CRC the target judges by is the protocol's", "");
    // The master is non-blocking, so Ouvir's read loop ends as soon as nothing is waiting.
    m_mestre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_mestre < 0 || grantpt(m_mestre) != 0 || unlockpt(m_mestre) != 0 || !ptsname(m_mestre))
        Violada("a pty can be made", "");
    m_caminho = ptsname(m_mestre);
    // Held open, so the line never hangs up while the link has its port closed.
    m_escravo = open(m_caminho.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (m_escravo < 0) Violada("the pty's port opens", m_caminho);
    // Both hooks capture this, so the object must outlive every use of the port and of the waits.
    CPortaSerial::DefinirTempoLinha({[this] { return m_agora; }, [this](TTempo ate) { Esperar(ate); }});
    CEspera::DefinirDormidor([this](int ms) { Esperar(m_agora + std::chrono::milliseconds(std::max(ms, 0))); });
}

void CLinhaSimulada::Recomecar(TAtendente atendente) {
    // The handler is cleared before Sobra, so what the last input left on the line is read and
    // dropped without being answered.
    m_atendente = {};
    Sobra();
    m_atendente = std::move(atendente);
    m_fila.clear();
    m_ultimoEnvio = m_agora;
    m_recebidos.clear();
    m_pedidos.clear();
    m_enviados.clear();
    m_inicioEcos.clear();
}

void CLinhaSimulada::Enviar(TBytes bytes, std::chrono::microseconds depois, bool eco) {
    TTempo quando = m_agora + depois;
    // The device sends one thing after the other; the echo is the link's own request, back at once.
    if (!eco) quando = std::max(quando, m_ultimoEnvio);
    if (!eco) m_ultimoEnvio = quando;
    const auto depoisDoQueVem =
        std::find_if(m_fila.begin(), m_fila.end(), [&](const TEnvio& e) { return e.quando > quando; });
    m_fila.insert(depoisDoQueVem, {quando, std::move(bytes), eco});
}

void CLinhaSimulada::Ouvir() {
    uint8_t buffer[512];
    for (ssize_t n; (n = read(m_mestre, buffer, sizeof buffer)) > 0;)
        m_recebidos.insert(m_recebidos.end(), buffer, buffer + n);
    // Bytes are cut every 8 without looking at them; a tail shorter than a request waits for more
    // or for Sobra.
    while (m_recebidos.size() >= TamanhoPedido) {
        const TBytes pedido(m_recebidos.begin(), m_recebidos.begin() + TamanhoPedido);
        m_recebidos.erase(m_recebidos.begin(), m_recebidos.begin() + TamanhoPedido);
        m_pedidos.push_back(pedido);
        if (m_atendente) m_atendente(pedido);
    }
}

void CLinhaSimulada::Esperar(TTempo ate) {
    Ouvir();
    // The clock never goes back. With sends due at T+2, T+2 and T+9, Esperar(T+5) stops at T+2
    // with the first two written.
    if (m_fila.empty() || m_fila.front().quando > ate) {
        m_agora = std::max(m_agora, ate);
        return;
    }
    // Everything due at that moment arrives together.
    m_agora = std::max(m_agora, m_fila.front().quando);
    while (!m_fila.empty() && m_fila.front().quando <= m_agora) {
        const TEnvio envio = std::move(m_fila.front());
        m_fila.erase(m_fila.begin());
        if (envio.eco) m_inicioEcos.push_back(m_enviados.size());
        m_enviados.insert(m_enviados.end(), envio.bytes.begin(), envio.bytes.end());
        for (std::size_t escritos = 0; escritos < envio.bytes.size();) {
            const ssize_t e = write(m_mestre, envio.bytes.data() + escritos, envio.bytes.size() - escritos);
            // A partial write goes on from where it stopped; any failure other than EINTR aborts
            // the input.
            if (e < 0 && errno == EINTR) continue;
            if (e <= 0) Violada("the line takes the device's bytes", std::to_string(envio.bytes.size()) + " bytes");
            escritos += std::size_t(e);
        }
    }
}

TBytes CLinhaSimulada::Sobra() {
    Ouvir();
    TBytes sobra;
    sobra.swap(m_recebidos);
    return sobra;
}

}  // namespace Fuzz
