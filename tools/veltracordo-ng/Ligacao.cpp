#include "Ligacao.h"

#include "link/platform/Velocidadeserial.h"

#include <modbus.h>

#include <algorithm>
#include <thread>

namespace {

// A TCP device answers within this or not at all (the Ethernet page's time-out is the program's own).
constexpr int TimeoutTcpMs = 1000;
// The device's Modbus TCP server takes any unit identifier; 255 is the one for "this device".
constexpr int UnidadeTcp = 255;
// An RTU request of function 3 or 6 on the line (slave, function, two words, CRC); a write's reply is as long.
constexpr int BytesRequisicaoRtu = 8;

// Milliseconds that `bytes` characters take on a serial line of `baud` (11 bits each), rounded up.
int TempoNaLinhaMs(int bytes, int baud) { return int((int64_t{bytes} * 11 * 1000 + baud - 1) / std::max(baud, 1)); }

}  // namespace

CLigacaoDispositivo::~CLigacaoDispositivo() { Desconectar(); }

void CLigacaoDispositivo::Desconectar() {
    if (!m_contexto) return;
    modbus_close(m_contexto);
    modbus_free(m_contexto);
    m_contexto = nullptr;
    m_serial = false;
    m_baud = 0;
}

void CLigacaoDispositivo::DefinirTimeout(int ms) {
    m_timeoutMs = std::max(ms, 1);
    // libmodbus waits again after every byte it receives, so a device that drips its reply would hold a
    // request for as long as it keeps dripping. Without that wait the response time-out, set for each request
    // (DefinirPrazoResposta), bounds the whole reply.
    modbus_set_byte_timeout(m_contexto, 0, 0);
    DefinirPrazoResposta(0);
}

void CLigacaoDispositivo::DefinirPrazoResposta(int bytesResposta) {
    // Over a serial line the reply time is the caller's time-out plus what the request and the reply take on
    // the line, so that a slow rate never cuts a whole reply short.
    const int64_t ms =
        int64_t{m_timeoutMs} + (m_serial ? TempoNaLinhaMs(BytesRequisicaoRtu + bytesResposta, m_baud) : 0);
    modbus_set_response_timeout(m_contexto, uint32_t(ms / 1000), uint32_t(ms % 1000) * 1000);
}

bool CLigacaoDispositivo::ConectarSerial(const std::string& porta, int baud, int paridade, int bitsParada, int endereco,
                                         int timeoutMs, int tentativas) {
    Desconectar();
    if (porta.empty() || endereco < 1 || endereco > 247 || timeoutMs < 1 || tentativas < 1) return false;
    char letraParidade = 'N';
    int parada = 1;
    if (baud < BaudMinimo) {
        baud = BaudUsb;  // the USB port's line is fixed: 8 data bits, no parity, one stop bit
    } else {
        if (paridade == 1)
            letraParidade = 'O';
        else if (paridade == 2)
            letraParidade = 'E';
        else if (paridade != 0)
            return false;
        if (bitsParada != 1 && bitsParada != 2) return false;
        parada = bitsParada;
    }
    // libmodbus knows only the termios rates; the real rate is set below, whatever it is.
    modbus_t* c = modbus_new_rtu(porta.c_str(), 9600, letraParidade, 8, parada);
    if (!c) return false;
    if (modbus_set_slave(c, endereco) < 0 || modbus_connect(c) < 0) {
        modbus_free(c);
        return false;
    }
    if (!DefinirVelocidadeLivre(modbus_get_socket(c), baud)) {
        modbus_close(c);
        modbus_free(c);
        return false;
    }
    m_contexto = c;
    m_serial = true;
    m_baud = baud;
    m_tentativas = tentativas;
    m_intervaloReconexaoMs = 0;
    DefinirTimeout(timeoutMs);
    modbus_flush(c);
    m_ultimaAtividade = std::chrono::steady_clock::now();
    return true;
}

bool CLigacaoDispositivo::ConectarEthernet(const std::string& endereco, int porta, int intervaloReconexaoMs,
                                           int tentativas) {
    Desconectar();
    if (porta < 1 || porta > 65535 || intervaloReconexaoMs < 0 || tentativas < 1) return false;
    modbus_t* c = modbus_new_tcp(endereco.c_str(), porta);
    if (!c) return false;
    if (modbus_set_slave(c, UnidadeTcp) < 0 || modbus_connect(c) < 0) {
        modbus_free(c);
        return false;
    }
    m_contexto = c;
    m_serial = false;
    m_tentativas = tentativas;
    m_intervaloReconexaoMs = intervaloReconexaoMs;
    DefinirTimeout(TimeoutTcpMs);
    m_ultimaAtividade = std::chrono::steady_clock::now();
    return true;
}

bool CLigacaoDispositivo::ReabrirTcp() {
    modbus_close(m_contexto);
    return modbus_connect(m_contexto) == 0;
}

template <typename Funcao>
bool CLigacaoDispositivo::Tentar(Funcao&& requisicao) {
    if (!m_contexto) return false;
    if (!m_serial && m_intervaloReconexaoMs > 0 &&
        std::chrono::steady_clock::now() - m_ultimaAtividade > std::chrono::milliseconds(m_intervaloReconexaoMs))
        ReabrirTcp();  // devices drop Modbus TCP clients that stay idle; a failure here shows in the request
    for (int tentativa = 0; tentativa < m_tentativas; ++tentativa) {
        if (tentativa > 0) {
            if (m_serial) {
                // A reply that was only late may still come: let it arrive and throw it away.
                std::this_thread::sleep_for(std::chrono::milliseconds(m_timeoutMs));
                modbus_flush(m_contexto);
            } else if (!ReabrirTcp()) {
                continue;
            }
        }
        if (requisicao()) {
            m_ultimaAtividade = std::chrono::steady_clock::now();
            return true;
        }
    }
    return false;
}

bool CLigacaoDispositivo::Ler(int registrador, int quantidade, uint16_t* destino) {
    if (quantidade < 1 || quantidade > MODBUS_MAX_READ_REGISTERS || registrador < 0 ||
        registrador + quantidade > 65536 || !destino)
        return false;
    if (m_contexto) DefinirPrazoResposta(5 + 2 * quantidade);  // slave, function, count, the words, CRC
    return Tentar([&] { return modbus_read_registers(m_contexto, registrador, quantidade, destino) == quantidade; });
}

bool CLigacaoDispositivo::Escrever(int registrador, uint16_t valor) {
    if (registrador < 0 || registrador > 65535) return false;
    if (m_contexto) DefinirPrazoResposta(BytesRequisicaoRtu);  // the request echoed
    return Tentar([&] { return modbus_write_register(m_contexto, registrador, valor) == 1; });
}
