// Modbus RTU replies as the program's serial link reads them: whatever comes back over the line (noise,
// another slave, an echoing converter, a device that answers wrongly).
//
// The target is the device, at the far end of a pty: for each request the link sends it writes the
// input's next answer (optionally after echoing the request, as a two-wire converter does); once the
// input has no answer left it sends the correct reply, so every run ends within three attempts.
//
// Properties:
// - a read is accepted only with the words of a whole frame, its CRC right, that answers the request
//   (slave, function, byte count), among the bytes the device sent; a write only when the device sent the
//   request's echo frame;
// - a failed request leaves the caller's words as they were;
// - a device that answers correctly by the third attempt is heard;
// - every request on the wire is the request asked for, with its CRC.
//
// Input: the request (read or write, slave, register, count or value), whether the device echoes, up to
// three answers, each preceded by its length.

#include "Apoiofuzz.h"

#include "core/Espera.h"
#include "link/Modbus.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

constexpr int TentativasDoLink = 3;
constexpr int IndiceUsb = 8;  // 256000 baud, the device's USB port
// Time the device has to answer beyond the line's own: wide, since the device is a thread of a loaded machine.
constexpr int TempoExtraMs = 100;

std::string Hex(const TBytes& b) { return Fuzz::Mostrar(b.data(), b.size(), 80); }

TBytes ComCrc(TBytes quadro) {
    const uint16_t crc = CModBus::CalcularCrc(quadro.data(), int(quadro.size()));
    quadro.push_back(uint8_t(crc & 0xFF));
    quadro.push_back(uint8_t(crc >> 8));
    return quadro;
}

// The request as the link frames it.
struct TRequisicao {
    uint8_t escravo = 1;
    uint8_t funcao = 3;
    uint16_t registrador = 0;
    uint16_t quantidadeOuValor = 1;
    TBytes Quadro() const {
        return ComCrc({escravo, funcao, uint8_t(registrador >> 8), uint8_t(registrador & 0xFF),
                       uint8_t(quantidadeOuValor >> 8), uint8_t(quantidadeOuValor & 0xFF)});
    }
    // The correct reply: a read gets the words Palavra(i).
    TBytes Resposta() const {
        if (funcao != 3) return Quadro();
        TBytes q{escravo, 3, uint8_t(2 * quantidadeOuValor)};
        for (int i = 0; i < quantidadeOuValor; ++i) {
            const uint16_t p = Palavra(i);
            q.push_back(uint8_t(p >> 8));
            q.push_back(uint8_t(p & 0xFF));
        }
        return ComCrc(q);
    }
    uint16_t Palavra(int i) const { return uint16_t(registrador * 7 + i); }
};

// The device at the pty's far end, on a thread of its own.
class CDispositivo {
public:
    void Iniciar() {
        m_mestre = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (m_mestre < 0 || grantpt(m_mestre) != 0 || unlockpt(m_mestre) != 0 || !ptsname(m_mestre))
            Fuzz::Violada("a pty can be made", "");
        m_caminho = ptsname(m_mestre);
        // Held open, so the device never sees the line hang up while the link has it closed.
        m_escravo = open(m_caminho.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_escravo < 0) Fuzz::Violada("the pty's port opens", m_caminho);
        m_linha = std::thread([this] { Atender(); });
        m_linha.detach();
    }
    const std::string& Caminho() const { return m_caminho; }

    // What the device answers to the coming requests, in turn, and whether it echoes them first.
    void Preparar(std::vector<TBytes> respostas, bool eco, const TRequisicao& requisicao) {
        std::lock_guard trava(m_mutex);
        m_respostas = std::move(respostas);
        m_eco = eco;
        m_requisicao = requisicao;
        m_recebidos.clear();
        m_pedidos.clear();
        m_enviados.clear();
    }
    // The requests received and the bytes sent since Preparar.
    std::vector<TBytes> Pedidos() {
        std::lock_guard trava(m_mutex);
        return m_pedidos;
    }
    TBytes Enviados() {
        std::lock_guard trava(m_mutex);
        return m_enviados;
    }
    TBytes Sobra() {
        std::lock_guard trava(m_mutex);
        return m_recebidos;
    }

    // Waits until the device has taken every byte the link sent (a request it has not read yet would be
    // answered into the next run).
    void AguardarOcioso() {
        for (int i = 0; i < 2000; ++i) {
            {
                std::lock_guard trava(m_mutex);
                int pendentes = 0;
                if (ioctl(m_mestre, FIONREAD, &pendentes) != 0 || pendentes == 0) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    void Atender() {
        for (;;) {
            pollfd p{m_mestre, POLLIN, 0};
            poll(&p, 1, 100);
            // Bytes are read only under the lock, so AguardarOcioso sees them either waiting or answered.
            std::lock_guard trava(m_mutex);
            uint8_t buffer[512];
            const ssize_t n = read(m_mestre, buffer, sizeof buffer);
            if (n <= 0) continue;
            m_recebidos.insert(m_recebidos.end(), buffer, buffer + n);
            // Every request of functions 1 to 6 is 8 bytes.
            while (m_recebidos.size() >= 8) {
                const TBytes pedido(m_recebidos.begin(), m_recebidos.begin() + 8);
                m_recebidos.erase(m_recebidos.begin(), m_recebidos.begin() + 8);
                const std::size_t k = m_pedidos.size();
                m_pedidos.push_back(pedido);
                TBytes resposta = m_eco ? pedido : TBytes{};
                const TBytes& corpo = k < m_respostas.size() ? m_respostas[k] : m_requisicao.Resposta();
                resposta.insert(resposta.end(), corpo.begin(), corpo.end());
                m_enviados.insert(m_enviados.end(), resposta.begin(), resposta.end());
                for (std::size_t escritos = 0; escritos < resposta.size();) {
                    const ssize_t e = write(m_mestre, resposta.data() + escritos, resposta.size() - escritos);
                    if (e < 0 && errno == EAGAIN) {
                        pollfd w{m_mestre, POLLOUT, 0};
                        poll(&w, 1, 100);
                        continue;
                    }
                    if (e <= 0) break;
                    escritos += std::size_t(e);
                }
            }
        }
    }

    int m_mestre = -1;
    int m_escravo = -1;
    std::string m_caminho;
    std::thread m_linha;
    std::mutex m_mutex;
    std::vector<TBytes> m_respostas;
    bool m_eco = false;
    TRequisicao m_requisicao;
    TBytes m_recebidos;
    std::vector<TBytes> m_pedidos;
    TBytes m_enviados;
};

CDispositivo g_dispositivo;

// True when `bytes` hold a whole read reply, its CRC right, to `r` with the words `palavras`.
bool ContemLeitura(const TBytes& bytes, const TRequisicao& r, const uint16_t* palavras) {
    TBytes q{r.escravo, 3, uint8_t(2 * r.quantidadeOuValor)};
    for (int i = 0; i < r.quantidadeOuValor; ++i) {
        q.push_back(uint8_t(palavras[i] >> 8));
        q.push_back(uint8_t(palavras[i] & 0xFF));
    }
    const TBytes quadro = ComCrc(q);
    return std::search(bytes.begin(), bytes.end(), quadro.begin(), quadro.end()) != bytes.end();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CEspera::DefinirDormidor([](int) {});
    g_dispositivo.Iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    TRequisicao requisicao;
    requisicao.funcao = entrada.ConsumeBool() ? 6 : 3;
    requisicao.escravo = entrada.ConsumeIntegral<uint8_t>();
    requisicao.registrador = entrada.ConsumeIntegral<uint16_t>();
    requisicao.quantidadeOuValor =
        requisicao.funcao == 3 ? entrada.ConsumeIntegralInRange<uint16_t>(1, 32) : entrada.ConsumeIntegral<uint16_t>();
    const bool eco = entrada.ConsumeBool();
    std::vector<TBytes> respostas(entrada.ConsumeIntegralInRange(0, TentativasDoLink));
    for (TBytes& r : respostas) r = entrada.ConsumeBytes<uint8_t>(entrada.ConsumeIntegralInRange(0, 300));

    CModBus& link = CModBus::Instancia();
    if (link.AbrirPorta(QString::fromStdString(g_dispositivo.Caminho()), IndiceUsb, TempoExtraMs, 0, 2, 3) != 0)
        Fuzz::Violada("the link opens the pty", g_dispositivo.Caminho());
    g_dispositivo.Preparar(respostas, eco, requisicao);

    constexpr uint16_t Marca = 0xA55A;
    // A read's words, or the one value a write sends.
    std::vector<uint16_t> palavras(requisicao.funcao == 3 ? requisicao.quantidadeOuValor : 1, Marca);
    if (requisicao.funcao == 6) palavras[0] = requisicao.quantidadeOuValor;
    const int resultado =
        link.Transacao(requisicao.escravo, requisicao.funcao, palavras.data(),
                       requisicao.funcao == 3 ? requisicao.quantidadeOuValor : 1, requisicao.registrador);
    g_dispositivo.AguardarOcioso();
    link.FecharPorta();
    const std::vector<TBytes> pedidos = g_dispositivo.Pedidos();
    const TBytes enviados = g_dispositivo.Enviados();
    const TBytes sobra = g_dispositivo.Sobra();

    FUZZ_EXIGIR(!pedidos.empty() && pedidos.size() <= TentativasDoLink && sobra.empty(),
                "a request is sent whole, one to three times",
                std::to_string(pedidos.size()) + " requests, then " + Hex(sobra));
    for (const TBytes& p : pedidos)
        FUZZ_EXIGIR(p == requisicao.Quadro(), "every request on the wire is the request asked for, with its CRC",
                    Hex(p) + " against " + Hex(requisicao.Quadro()));

    if (resultado != 1) {
        for (std::size_t i = 0; requisicao.funcao == 3 && i < palavras.size(); ++i)
            FUZZ_EXIGIR(palavras[i] == Marca, "a failed request leaves the caller's words as they were", "");
        FUZZ_EXIGIR(respostas.size() >= TentativasDoLink,
                    "a device that answers correctly by the third attempt is heard",
                    std::to_string(respostas.size()) + " wrong answers, then the correct one; sent " + Hex(enviados));
        return 0;
    }
    if (requisicao.funcao == 3)
        FUZZ_EXIGIR(
            ContemLeitura(enviados, requisicao, palavras.data()),
            "a read is accepted only with the words of a whole reply to it, its CRC right, that the device sent",
            "sent " + Hex(enviados));
    else
        FUZZ_EXIGIR(std::search(enviados.begin(), enviados.end(), pedidos.front().begin(), pedidos.front().end()) !=
                        enviados.end(),
                    "a write is accepted only when the device sent its echo frame", "sent " + Hex(enviados));
    return 0;
}
