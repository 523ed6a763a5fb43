// Modbus RTU replies as the program's serial link reads them: whatever comes back over the line (noise,
// another slave, an echoing converter, a device that answers wrongly, late or in pieces).
//
// The target is the device, at the far end of a pty, in a time of its own (Apoiolinha.h): to each request the
// link sends it gives the input's next answer (after echoing the request, on an echoing line), each at its
// moment after the request and maybe in two pieces; once the input has no answer left it sends the correct
// reply at once. Frames are judged by the CRC the protocol defines, computed apart from the program's.
//
// Properties:
// - every request on the wire is the request asked for, with its CRC, sent whole one to three times;
// - a read is accepted only with the words of a whole reply frame to it (slave, function, byte count, CRC)
//   among the bytes the device sent; a write only when the device sent the request's frame back, or the line
//   echoed it while the link did not know the line echoes (the echo alone is then the reply to it);
// - a failed request leaves the caller's words as they were;
// - a device that answers correctly by the third attempt is heard, when its wrong answers come within the
//   link's time (the first byte within 40 ms of the request, the second piece within 15 ms of the first) and
//   the line is what it seems (an echoing line echoes every request; on another no answer begins with the
//   request's own frame).
//
// Input: the request (read or write, echoing line, slave, register, count or value), then up to three wrong
// answers, each its delay in ms, where it is cut in two (0 not) and the gap before the second piece, its length
// and its bytes.

#include "Apoiofuzz.h"
#include "Apoiolinha.h"

#include "link/Modbus.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Fuzz::TBytes;
using std::chrono::milliseconds;

constexpr int TentativasDoLink = 3;
constexpr int IndiceUsb = 8;  // 256000 baud, the device's USB port
constexpr int TempoExtraMs = 100;
// Within the link's time: its read waits 2 ms a byte asked plus the extra time for the first, and a gap of
// 20 ms ends a reply.
constexpr int AtrasoNoTempoMs = 40;
constexpr int IntervaloNoTempoMs = 15;

std::string Hex(const TBytes& b) { return Fuzz::Mostrar(b.data(), b.size(), 80); }

// The request as the protocol frames it.
struct TRequisicao {
    uint8_t escravo = 1;
    uint8_t funcao = 3;
    uint16_t registrador = 0;
    uint16_t quantidadeOuValor = 1;
    TBytes Quadro() const {
        return Fuzz::ComCrc({escravo, funcao, uint8_t(registrador >> 8), uint8_t(registrador & 0xFF),
                             uint8_t(quantidadeOuValor >> 8), uint8_t(quantidadeOuValor & 0xFF)});
    }
    // The correct reply: a read gets the words Palavra(i), a write its request back.
    TBytes Resposta() const {
        if (funcao != 3) return Quadro();
        TBytes q{escravo, 3, uint8_t(2 * quantidadeOuValor)};
        for (int i = 0; i < quantidadeOuValor; ++i) {
            q.push_back(uint8_t(Palavra(i) >> 8));
            q.push_back(uint8_t(Palavra(i) & 0xFF));
        }
        return Fuzz::ComCrc(q);
    }
    uint16_t Palavra(int i) const { return uint16_t(registrador * 7 + i); }
};

struct TResposta {
    int atrasoMs = 0;
    std::size_t corte = 0;  // where the second piece starts; 0 none
    int intervaloMs = 0;
    TBytes bytes;
};

Fuzz::CLinhaSimulada g_linha;

constexpr std::size_t Nenhum = std::size_t(-1);

// Where `quadro` stands among the device's bytes (the first place at or after `desde`), or Nenhum.
std::size_t Procurar(const TBytes& bytes, const TBytes& quadro, std::size_t desde = 0) {
    if (desde > bytes.size()) return Nenhum;
    const auto achado = std::search(bytes.begin() + std::ptrdiff_t(desde), bytes.end(), quadro.begin(), quadro.end());
    return achado == bytes.end() ? Nenhum : std::size_t(achado - bytes.begin());
}

// True when `bytes` hold a whole read reply to `r` with the words `palavras`.
bool ContemLeitura(const TBytes& bytes, const TRequisicao& r, const uint16_t* palavras) {
    TBytes q{r.escravo, 3, uint8_t(2 * r.quantidadeOuValor)};
    for (int i = 0; i < r.quantidadeOuValor; ++i) {
        q.push_back(uint8_t(palavras[i] >> 8));
        q.push_back(uint8_t(palavras[i] & 0xFF));
    }
    return Procurar(bytes, Fuzz::ComCrc(q)) != Nenhum;
}

// True when the device sent the request's frame other than as the line's echo of it.
bool DevolveuPedido(const TBytes& quadro) {
    const std::vector<std::size_t>& ecos = g_linha.InicioEcos();
    for (std::size_t p = Procurar(g_linha.Enviados(), quadro); p != Nenhum;
         p = Procurar(g_linha.Enviados(), quadro, p + 1))
        if (std::find(ecos.begin(), ecos.end(), p) == ecos.end()) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    g_linha.Iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    Fuzz::CEntrada entrada(dados, tamanho);
    const uint8_t modo = entrada.Byte();
    TRequisicao requisicao;
    requisicao.funcao = modo & 1 ? 6 : 3;
    const bool eco = modo & 2;
    requisicao.escravo = entrada.Byte();
    requisicao.registrador = entrada.Palavra();
    requisicao.quantidadeOuValor = entrada.Palavra();
    if (requisicao.funcao == 3) requisicao.quantidadeOuValor = uint16_t(1 + requisicao.quantidadeOuValor % 32);
    std::vector<TResposta> respostas(entrada.Byte() % (TentativasDoLink + 1));
    for (TResposta& r : respostas) {
        r.atrasoMs = entrada.Byte();
        r.corte = entrada.Byte();
        r.intervaloMs = entrada.Byte();
        r.bytes.resize(entrada.Palavra() % 301);
        for (uint8_t& b : r.bytes) b = entrada.Byte();
        if (r.corte >= r.bytes.size()) r.corte = 0;
    }

    const TBytes quadro = requisicao.Quadro();
    // Whether the link must hear the correct reply when it comes.
    bool noTempo = true;
    for (const TResposta& r : respostas) {
        const bool comoPedido =
            r.bytes.size() >= quadro.size() && std::equal(quadro.begin(), quadro.end(), r.bytes.begin());
        noTempo = noTempo && r.atrasoMs <= AtrasoNoTempoMs && (r.corte == 0 || r.intervaloMs <= IntervaloNoTempoMs) &&
                  (eco || !comoPedido);
    }

    g_linha.Recomecar([&](const TBytes& pedido) {
        const std::size_t k = g_linha.Pedidos().size() - 1;
        if (eco) g_linha.Enviar(pedido, {}, true);
        if (k >= respostas.size()) {
            g_linha.Enviar(requisicao.Resposta());
            return;
        }
        const TResposta& r = respostas[k];
        const std::size_t corte = r.corte == 0 ? r.bytes.size() : r.corte;
        g_linha.Enviar(TBytes(r.bytes.begin(), r.bytes.begin() + std::ptrdiff_t(corte)), milliseconds(r.atrasoMs));
        if (corte < r.bytes.size())
            g_linha.Enviar(TBytes(r.bytes.begin() + std::ptrdiff_t(corte), r.bytes.end()),
                           milliseconds(r.atrasoMs + r.intervaloMs));
    });
    CModBus& link = CModBus::Instancia();
    if (link.AbrirPorta(QString::fromStdString(g_linha.Caminho()), IndiceUsb, TempoExtraMs, 0, 2, 3) != 0)
        Fuzz::Violada("the link opens the pty", g_linha.Caminho());

    constexpr uint16_t Marca = 0xA55A;
    // A read's words, or the one value a write sends.
    std::vector<uint16_t> palavras(requisicao.funcao == 3 ? requisicao.quantidadeOuValor : 1, Marca);
    if (requisicao.funcao == 6) palavras[0] = requisicao.quantidadeOuValor;
    const int resultado =
        link.Transacao(requisicao.escravo, requisicao.funcao, palavras.data(),
                       requisicao.funcao == 3 ? requisicao.quantidadeOuValor : 1, requisicao.registrador);
    const bool ecoConhecido = link.VerificarEcoDetectado();
    link.FecharPorta();
    const std::vector<TBytes> pedidos = g_linha.Pedidos();
    const TBytes& enviados = g_linha.Enviados();
    const TBytes sobra = g_linha.Sobra();

    FUZZ_EXIGIR(!pedidos.empty() && pedidos.size() <= TentativasDoLink && sobra.empty(),
                "a request is sent whole, one to three times",
                std::to_string(pedidos.size()) + " requests, then " + Hex(sobra));
    for (const TBytes& p : pedidos)
        FUZZ_EXIGIR(p == quadro, "every request on the wire is the request asked for, with its CRC",
                    Hex(p) + " against " + Hex(quadro));

    if (resultado != 1) {
        for (std::size_t i = 0; requisicao.funcao == 3 && i < palavras.size(); ++i)
            FUZZ_EXIGIR(palavras[i] == Marca, "a failed request leaves the caller's words as they were", "");
        FUZZ_EXIGIR(respostas.size() >= TentativasDoLink || !noTempo,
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
        FUZZ_EXIGIR(DevolveuPedido(quadro) || (eco && !ecoConhecido),
                    "a write is accepted only when the device sent its request back", "sent " + Hex(enviados));
    return 0;
}
