// Modbus TCP replies as the program's configuration link reads them: whatever a device (or anything else
// on the network) sends back over the connection.
//
// The target is the device: it listens on 127.0.0.1, takes the link's connection and puts the input's
// bytes on it before the link asks (so every byte is there when the link reads, and no timing decides
// anything), then reads the requests the link sent.
//
// Properties:
// - a register read or written is accepted only from a whole frame of the bytes as they frame from the
//   first (header, length, body), that answers one of the link's attempts: its transaction, unit, function,
//   and for a read one register, for a write the register and value echoed; a read gives that register;
// - a failed request leaves the caller's word as it was;
// - a correct reply to the first attempt, first on the line, is accepted;
// - every request on the wire is a well-formed frame of the request asked for, its transaction counting up.
//
// Input: the request (read or write, register, value, unit), whether each frame's transaction is set to
// the attempt its low two bits name (so replies can answer), whether the device hangs up after its bytes,
// then the bytes.

#include "Apoiofuzz.h"

#include "core/Espera.h"
#include "link/Modbustcp.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

int g_escuta = -1;
uint16_t g_porta = 0;

// Frames of the bytes from the first: each whole frame until one is no Modbus TCP header or is cut short.
std::vector<std::vector<uint8_t>> Quadros(const std::vector<uint8_t>& bytes) {
    std::vector<std::vector<uint8_t>> quadros;
    std::size_t p = 0;
    while (p + 6 <= bytes.size()) {
        const int protocolo = bytes[p + 2] << 8 | bytes[p + 3];
        const int comprimento = bytes[p + 4] << 8 | bytes[p + 5];
        if (protocolo != 0 || comprimento < 2 || comprimento > 254 || p + 6 + comprimento > bytes.size()) break;
        quadros.emplace_back(bytes.begin() + std::ptrdiff_t(p), bytes.begin() + std::ptrdiff_t(p + 6 + comprimento));
        p += 6 + comprimento;
    }
    return quadros;
}

// The frame that answers the request `tag` sent with transaction `transacao` (a read with `palavra`).
std::vector<uint8_t> Resposta(uint16_t transacao, const T_tag& tag, uint16_t palavra) {
    std::vector<uint8_t> q{uint8_t(transacao >> 8), uint8_t(transacao & 0xFF), 0, 0, 0, 0,
                           uint8_t(tag.unidade),    uint8_t(tag.funcao)};
    if (tag.funcao == 3) {
        q.insert(q.end(), {2, uint8_t(palavra >> 8), uint8_t(palavra & 0xFF)});
    } else {
        const auto valor = uint16_t(tag.valor);
        q.insert(q.end(), {uint8_t(tag.registrador >> 8 & 0xFF), uint8_t(tag.registrador & 0xFF), uint8_t(valor >> 8),
                           uint8_t(valor & 0xFF)});
    }
    q[5] = uint8_t(q.size() - 6);
    return q;
}

// The request `tag` as the link puts it on the wire with transaction `transacao`.
std::vector<uint8_t> Pedido(uint16_t transacao, const T_tag& tag) {
    const auto valor = uint16_t(tag.funcao == 3 ? 1 : tag.valor);
    return {uint8_t(transacao >> 8),
            uint8_t(transacao & 0xFF),
            0,
            0,
            0,
            6,
            uint8_t(tag.unidade),
            uint8_t(tag.funcao),
            uint8_t(tag.registrador >> 8 & 0xFF),
            uint8_t(tag.registrador & 0xFF),
            uint8_t(valor >> 8),
            uint8_t(valor & 0xFF)};
}

bool EnviarTudo(int fd, const std::vector<uint8_t>& bytes) {
    std::size_t enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + enviados, bytes.size() - enviados, MSG_NOSIGNAL);
        if (n <= 0) return false;
        enviados += std::size_t(n);
    }
    return true;
}

std::vector<uint8_t> LerDisponivel(int fd) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

// The link's connection. One the link gave up on while connecting (its deadline is short) may still wait
// in the queue, closed by now: it is passed over.
int Aceitar() {
    for (;;) {
        const int fd = accept4(g_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) Fuzz::Violada("the device takes the link's connection", "");
        char c;
        const ssize_t n = recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return fd;
        close(fd);
    }
}

std::string Hex(const std::vector<uint8_t>& b) { return Fuzz::Mostrar(b.data(), b.size(), 64); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CEspera::DefinirDormidor([](int) {});
    g_escuta = Fuzz::EscutarLocal(g_porta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    T_tag tag;
    tag.funcao = entrada.ConsumeBool() ? 6 : 3;
    tag.registrador = entrada.ConsumeIntegral<uint16_t>();
    tag.valor = entrada.ConsumeIntegral<int16_t>();
    tag.unidade = entrada.ConsumeIntegral<uint8_t>();
    const bool corrigirTransacoes = entrada.ConsumeBool();
    const bool desligar = entrada.ConsumeBool();
    std::vector<uint8_t> bytes = entrada.ConsumeRemainingBytes<uint8_t>();

    CModBusTCP& link = CModBusTCP::Instancia();
    // The link's deadline for each reply: every byte is there before it reads, so only a reply cut short
    // waits for it.
    if (link.Conectar(QStringLiteral("127.0.0.1"), QString::number(g_porta), QStringLiteral("5")) != 0) return 0;
    const int dispositivo = Aceitar();

    const uint16_t primeira = uint16_t(link.ObterContadorTransacoes() + 1);
    if (corrigirTransacoes) {
        std::size_t p = 0;
        for (const auto& quadro : Quadros(bytes)) {
            const uint16_t transacao = uint16_t(primeira + ((bytes[p] << 8 | bytes[p + 1]) & 3));
            bytes[p] = uint8_t(transacao >> 8);
            bytes[p + 1] = uint8_t(transacao & 0xFF);
            p += quadro.size();
        }
    }
    const auto quadros = Quadros(bytes);
    if (!EnviarTudo(dispositivo, bytes)) Fuzz::Violada("the device sends its bytes", "");
    if (desligar) shutdown(dispositivo, SHUT_WR);

    constexpr uint16_t Marca = 0xA55A;
    uint16_t palavra = Marca;
    const int resultado = link.Transacao(&palavra, tag);
    const uint16_t ultima = uint16_t(link.ObterContadorTransacoes());
    const std::vector<uint8_t> pedidos = LerDisponivel(dispositivo);
    link.Desconectar();
    close(dispositivo);

    // The requests on the wire.
    const int tentativas = uint16_t(ultima - primeira + 1);
    FUZZ_EXIGIR(tentativas >= 1 && tentativas <= 4, "a request is tried one to four times", std::to_string(tentativas));
    FUZZ_EXIGIR(pedidos.size() % 12 == 0 && pedidos.size() / 12 <= std::size_t(tentativas),
                "every request on the wire is whole, one an attempt", Hex(pedidos));
    for (std::size_t k = 0; k < pedidos.size() / 12; ++k) {
        const std::vector<uint8_t> pedido(pedidos.begin() + std::ptrdiff_t(12 * k),
                                          pedidos.begin() + std::ptrdiff_t(12 * k + 12));
        const std::vector<uint8_t> esperado = Pedido(uint16_t(primeira + k), tag);
        FUZZ_EXIGIR(pedido == esperado,
                    "every request on the wire is the request asked for, its transaction counting up",
                    Hex(pedido) + " against " + Hex(esperado));
    }

    if (resultado != 0) {
        FUZZ_EXIGIR(palavra == Marca, "a failed request leaves the caller's word as it was", std::to_string(palavra));
        if (!quadros.empty()) {
            const auto& q = quadros.front();
            const uint16_t lida = q.size() == 11 ? uint16_t(q[9] << 8 | q[10]) : 0;
            FUZZ_EXIGIR(q != Resposta(primeira, tag, lida),
                        "a correct reply to the first attempt, first on the line, is accepted", Hex(q));
        }
        return 0;
    }
    bool achada = false;
    for (const auto& quadro : quadros)
        for (int k = 0; k < tentativas && !achada; ++k)
            achada = quadro == Resposta(uint16_t(primeira + k), tag, palavra);
    FUZZ_EXIGIR(achada, "a reply is accepted only from a whole frame that answers one of the attempts",
                "word " + std::to_string(palavra) + "; bytes " + Hex(bytes));
    if (tag.funcao == 6) FUZZ_EXIGIR(palavra == Marca, "a write leaves the caller's word as it was", "");
    return 0;
}
