// Register contents as the device sends them, decoded into typed values (link/Acessoregistradores.h over
// link/Codificacaoregistradores.h), and the requests that read them.
//
// The target is the device: every request the register access makes is answered from the input, with the
// word it holds, as a failure (a wrong answer, an exception) or as no answer at all.
//
// Properties:
// - a read asks its registers one at a time, in order, with function 3, and stops at its first failed request;
// - a read whose requests all succeed gives what its words mean, as the device's encodings have it (read apart
//   from the program's): a text two characters a register, the first in the high byte, up to the first zero
//   byte (Windows-1252); an address w.x.y.z with w in the first register's low byte and x in its high byte; a
//   32-bit value or a float's bits with the first register the high word; a time of day in one register, hours
//   in the high byte; in several, each register as a signed number; bit 16k + i of a vector bit i of register k;
// - a read whose requests all succeed gives the value whose write sends the very words read back: a text up to
//   its first zero byte (zeros after it), an address, a 32-bit value, a float (its bits), a time of day, a bit
//   vector of 16 bits a register; a time of day in three registers is written back when each holds 0 to 255
//   and refused without a request otherwise; a flag bit and the configuration mode's status are those of the
//   word read;
// - a failed read gives its fallback (a text "" when its first register failed, " " after; an address "";
//   a value 0; the computer's time; no bits; no flag) and raises the failure mark, which stays until cleared;
// - once a request of an operation goes unanswered, its following requests fail without reaching the device,
//   and the next operation reaches it again;
// - every request, sent or not, is reported to the observer once, with its result.
//
// Input: the operations in turn, each its kind, register, size, whether it starts a new operation and whether
// the failure mark is cleared first; the device's answers are drawn from the input as the requests come.

#include "Apoiocodificacao.h"
#include "Apoiofuzz.h"

#include "core/Espera.h"
#include "link/Acessoregistradores.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

const QDateTime Agora(QDate(2024, 5, 6), QTime(7, 8, 9));

struct TPedido {
    int funcao;
    int registrador;
    uint16_t valor;  // written, or read
    bool operator==(const TPedido&) const = default;
};

std::string Descrever(const std::vector<TPedido>& pedidos) {
    std::string texto;
    for (const TPedido& p : pedidos)
        texto += " f" + std::to_string(p.funcao) + "@" + std::to_string(p.registrador) + "=" + std::to_string(p.valor);
    return texto.empty() ? " none" : texto;
}

// The device: each request that reaches it takes its answer from the input.
struct TDispositivo {
    FuzzedDataProvider* entrada = nullptr;
    std::vector<TPedido> pedidos;
    std::vector<bool> respondidos;  // whether each was answered as asked
    bool semResposta = false;       // the last request went unanswered

    bool Responder(int funcao, uint16_t* valor, int quantidade, int registrador) {
        FUZZ_EXIGIR(quantidade == 1 && (funcao == 3 || funcao == 6), "every request is one register, function 3 or 6",
                    "function " + std::to_string(funcao) + ", " + std::to_string(quantidade) + " registers");
        const uint8_t resposta = entrada->ConsumeIntegral<uint8_t>();
        semResposta = resposta >= 240;
        pedidos.push_back({funcao, registrador, *valor});
        respondidos.push_back(resposta < 224);
        if (resposta >= 224) return false;
        if (funcao == 3) *valor = pedidos.back().valor = entrada->ConsumeIntegral<uint16_t>();
        return true;
    }
};

std::vector<bool> g_resultados;  // what the observer was told

// Writes through an access whose device takes every request: the words it sends.
template <typename F>
std::vector<TPedido> Escritos(F escrever, bool& ok) {
    std::vector<TPedido> escritos;
    const std::vector<bool> resultados = g_resultados;  // the observer hears these writes too
    CAcessoRegistradores escritor([&](int funcao, uint16_t* valor, int, int registrador) {
        escritos.push_back({funcao, registrador, *valor});
        return true;
    });
    ok = escrever(escritor);
    g_resultados = resultados;
    return escritos;
}

// The words of `lidos` as a write sends them back to register `registrador` on.
std::vector<TPedido> ComoEscrita(const std::vector<TPedido>& lidos, int registrador) {
    std::vector<TPedido> escritos;
    for (std::size_t k = 0; k < lidos.size(); ++k) escritos.push_back({6, registrador + int(k), lidos[k].valor});
    return escritos;
}

enum TOperacao { Texto, Endereco, Valor32, Float, Hora1, Hora3, Bits, Indicador, Entrar, Sair, QuantasOperacoes };

// What the words of a whole read mean, as the read shows it (its text; a value's number; a vector's bits as
// 0 and 1); and the property that says so.
QString Significado(TOperacao tipo, const std::vector<uint16_t>& w, const char*& propriedade) {
    QString texto;
    switch (tipo) {
    case Texto:
        propriedade = "a text is two characters a register, the first in the high byte, up to the first zero byte";
        return Fuzz::TextoDosRegistros(w);
    case Endereco:
        propriedade = "an address is w.x.y.z with w in the first register's low byte and x in its high byte";
        return Fuzz::EnderecoDosRegistros(w[0], w[1]);
    case Valor32:
        propriedade = "a 32-bit value has its first register as the high word";
        return QString::number(int32_t(uint32_t(w[0]) << 16 | w[1]));
    case Float:
        propriedade = "a float's bits have its first register as the high word";
        return QString::number(uint32_t(w[0]) << 16 | w[1]);
    case Hora1:
        propriedade = "a time of day in one register has the hours in the high byte, the minutes in the low";
        return QStringLiteral("%1:%2:00").arg(w[0] >> 8).arg(w[0] & 0xFF);
    case Hora3: {
        propriedade = "a time of day in several registers is each register as a signed number";
        QStringList partes;
        for (uint16_t palavra : w) partes << QString::number(int16_t(palavra));
        return partes.join(u':');
    }
    case Bits:
        propriedade = "element 16k + i of a bit vector is bit i of register k";
        for (uint16_t palavra : w)
            for (int i = 0; i < 16; ++i) texto += palavra >> i & 1 ? u'1' : u'0';
        return texto;
    default: return texto;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication aplicacao(*argc, *argv);
    CEspera::DefinirDormidor([](int) {});
    CRelogio::DefinirFonte([] { return Agora; });
    CAcessoRegistradores::DefinirObservadorRequisicoes([](bool ok) { g_resultados.push_back(ok); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    TDispositivo dispositivo;
    dispositivo.entrada = &entrada;
    CAcessoRegistradores acesso(
        [&](int funcao, uint16_t* valor, int quantidade, int registrador) {
            return dispositivo.Responder(funcao, valor, quantidade, registrador);
        },
        [&] { return dispositivo.semResposta; });
    std::optional<COperacaoLigacao> operacao;
    bool semResposta = false, falha = false;

    while (entrada.remaining_bytes() > 0) {
        const auto tipo = TOperacao(entrada.ConsumeIntegralInRange<int>(0, QuantasOperacoes - 1));
        const int registrador = entrada.ConsumeIntegralInRange(0, 9999);
        const int n = entrada.ConsumeIntegralInRange(1, 12);
        if (!operacao || entrada.ConsumeBool()) {
            operacao.reset();
            operacao.emplace();
            semResposta = false;
        }
        if (entrada.ConsumeBool()) {
            acesso.LimparFalha();
            falha = false;
        }
        g_resultados.clear();
        dispositivo.pedidos.clear();
        dispositivo.respondidos.clear();
        const std::string nome = "operation " + std::to_string(int(tipo)) + " at " + std::to_string(registrador);

        // What it reads, and what writing it back sends.
        std::vector<TPedido> deVolta;
        bool escrita = false;
        QString texto;
        bool lido = false;
        int bit = 0;
        switch (tipo) {
        case Texto:
            texto = acesso.LerTexto(registrador, n);
            deVolta =
                Escritos([&](CAcessoRegistradores& e) { return e.EscreverTexto(texto, registrador, n); }, escrita);
            break;
        case Endereco:
            texto = acesso.LerEnderecoIP(registrador, 2);
            deVolta =
                Escritos([&](CAcessoRegistradores& e) { return e.EscreverEnderecoIP(texto, registrador, 2); }, escrita);
            break;
        case Valor32: {
            int32_t valor = -1;
            lido = acesso.LerValor32(registrador, 2, valor);
            texto = QString::number(valor);
            deVolta = Escritos([&](CAcessoRegistradores& e) { return e.EscreverValor32(valor, registrador); }, escrita);
            break;
        }
        case Float: {
            float valor = -1;
            lido = acesso.LerFloat(registrador, valor);
            uint32_t bits;
            std::memcpy(&bits, &valor, sizeof bits);
            texto = QString::number(bits);
            deVolta = Escritos([&](CAcessoRegistradores& e) { return e.EscreverFloat(valor, registrador); }, escrita);
            break;
        }
        case Hora1:
        case Hora3: {
            const int modo = tipo == Hora1 ? 1 : 3;
            texto = acesso.LerHora(registrador, modo);
            deVolta =
                Escritos([&](CAcessoRegistradores& e) { return e.EscreverHora(texto, registrador, modo); }, escrita);
            break;
        }
        case Bits: {
            const QVector<bool> bits = acesso.LerBits(registrador, n % 4 + 1);
            for (bool b : bits) texto += b ? u'1' : u'0';
            deVolta = Escritos([&](CAcessoRegistradores& e) { return e.EscreverBits(bits, registrador, n % 4 + 1); },
                               escrita);
            break;
        }
        case Indicador:
            bit = n + registrador % 7 - 3;  // -2 to 18: outside 0-15 it is no flag
            lido = acesso.LerBitIndicadores(bit);
            break;
        case Entrar: lido = acesso.EntrarModoConfiguracao(registrador % 4, n, registrador % 3 == 0); break;
        case Sair: lido = acesso.SairModoConfiguracao(); break;
        case QuantasOperacoes: break;
        }
        const std::vector<TPedido>& pedidos = dispositivo.pedidos;
        const std::string detalhe = nome + ": requests" + Descrever(pedidos) + "; read " +
                                    Fuzz::Mostrar(texto.toStdString()) + (lido ? " (true)" : " (false)");

        // The requests it made: what reached the device, and what the observer was told.
        if (semResposta) {
            FUZZ_EXIGIR(pedidos.empty() && g_resultados.size() <= 1,
                        "after an unanswered request, the operation's requests reach no device", detalhe);
        } else {
            FUZZ_EXIGIR(std::vector<bool>(g_resultados) == dispositivo.respondidos,
                        "every request reaches the device and is reported once, with its result", detalhe);
        }
        const bool todos = std::find(g_resultados.begin(), g_resultados.end(), false) == g_resultados.end();
        if (!todos) FUZZ_EXIGIR(g_resultados.back() == false, "a read stops at its first failed request", detalhe);
        if (!todos) falha = true;
        if (!pedidos.empty() && !g_resultados.back() && dispositivo.semResposta) semResposta = true;
        FUZZ_EXIGIR(acesso.VerificarFalha() == falha, "the failure mark is raised by a failure and stays until cleared",
                    detalhe);

        // A read of `quantos` registers from `primeiro` on.
        const auto verificarLeitura = [&](int primeiro, int quantos) {
            FUZZ_EXIGIR(
                g_resultados.size() <= std::size_t(quantos) && (!todos || g_resultados.size() == std::size_t(quantos)),
                "a read asks each of its registers once, until one fails", detalhe);
            for (std::size_t k = 0; k < pedidos.size(); ++k)
                FUZZ_EXIGIR(pedidos[k].funcao == 3 && pedidos[k].registrador == primeiro + int(k),
                            "a read asks its registers in order, with function 3", detalhe);
        };
        const auto palavra = [&](std::size_t k) { return pedidos[k].valor; };
        if (todos && tipo <= Bits) {
            std::vector<uint16_t> palavras;
            for (const TPedido& p : pedidos) palavras.push_back(p.valor);
            const char* propriedade = "";
            const QString esperado = Significado(tipo, palavras, propriedade);
            FUZZ_EXIGIR(texto == esperado, propriedade, detalhe + " against " + Fuzz::Mostrar(esperado.toStdString()));
        }
        switch (tipo) {
        case Texto: {
            verificarLeitura(registrador, n);
            if (!todos) {
                FUZZ_EXIGIR(texto == (g_resultados.size() == 1 ? QString() : QStringLiteral(" ")),
                            "a text that failed reads \"\" (its first register) or \" \"", detalhe);
                break;
            }
            std::vector<TPedido> esperados = ComoEscrita(pedidos, registrador);
            bool zero = false;
            for (TPedido& p : esperados) {
                const uint8_t alto = zero ? 0 : uint8_t(p.valor >> 8);
                zero = zero || alto == 0;
                const uint8_t baixo = zero ? 0 : uint8_t(p.valor & 0xFF);
                zero = zero || baixo == 0;
                p.valor = uint16_t(alto << 8 | baixo);
            }
            FUZZ_EXIGIR(escrita && deVolta == esperados,
                        "a text read is written back as its registers up to the first zero byte, zeros after",
                        detalhe + "; written" + Descrever(deVolta));
            break;
        }
        case Endereco:
        case Valor32:
        case Float:
        case Hora1:
        case Bits: {
            const int quantos = tipo == Hora1 ? 1 : tipo == Bits ? n % 4 + 1 : 2;
            verificarLeitura(registrador, quantos);
            if (!todos) {
                const QString reserva = tipo == Hora1 ? Agora.time().toString(QStringLiteral("hh:mm:ss"))
                                        : tipo == Valor32 || tipo == Float ? QStringLiteral("0")
                                                                           : QString();
                FUZZ_EXIGIR(texto == reserva && !lido, "a failed read gives its fallback", detalhe);
                break;
            }
            FUZZ_EXIGIR(tipo == Endereco || tipo == Hora1 || tipo == Bits || lido, "a read that went through says so",
                        detalhe);
            FUZZ_EXIGIR(escrita && deVolta == ComoEscrita(pedidos, registrador),
                        "a value read is written back as the words read", detalhe + "; written" + Descrever(deVolta));
            break;
        }
        case Hora3: {
            verificarLeitura(registrador, 3);
            if (!todos) {
                FUZZ_EXIGIR(texto == Agora.time().toString(QStringLiteral("hh:mm:ss")),
                            "a failed read gives its fallback", detalhe);
                break;
            }
            bool cabem = true;
            for (std::size_t k = 0; k < 3; ++k) cabem = cabem && int16_t(palavra(k)) >= 0 && int16_t(palavra(k)) <= 255;
            if (cabem)
                FUZZ_EXIGIR(escrita && deVolta == ComoEscrita(pedidos, registrador),
                            "a time of day read is written back as the words read",
                            detalhe + "; written" + Descrever(deVolta));
            else
                FUZZ_EXIGIR(!escrita && deVolta.empty(),
                            "a time of day with a field outside 0 to 255 is refused without a request",
                            detalhe + "; written" + Descrever(deVolta));
            break;
        }
        case Indicador:
            if (bit < 0 || bit > 15) {
                FUZZ_EXIGIR(g_resultados.empty() && !lido, "a flag that is none is read false, without a request",
                            detalhe);
                break;
            }
            verificarLeitura(CAcessoRegistradores::RegistradorIndicadores, 1);
            FUZZ_EXIGIR(lido == (todos && (palavra(0) >> bit & 1)), "a flag is its bit of the word read", detalhe);
            break;
        case Entrar:
        case Sair: {
            const bool entrar = tipo == Entrar;
            FUZZ_EXIGIR(g_resultados.size() <= 2 && (!todos || g_resultados.size() == 2),
                        "the mode is written, then its status read, until a request fails", detalhe);
            if (!pedidos.empty())
                FUZZ_EXIGIR(
                    pedidos[0] == (TPedido{6, CAcessoRegistradores::RegistradorComandoModo, uint16_t(entrar ? n : 0)}),
                    "the mode's command is written first", detalhe);
            if (pedidos.size() > 1)
                FUZZ_EXIGIR(
                    pedidos[1].funcao == 3 && pedidos[1].registrador == CAcessoRegistradores::RegistradorEstadoModo,
                    "then the mode's status is read", detalhe);
            const int esperado = registrador % 4;
            const bool aceito =
                todos && (entrar ? (palavra(1) & 0xFF) == esperado || (registrador % 3 == 0 && (palavra(1) & 0xFF) == 2)
                                 : palavra(1) == 0);
            FUZZ_EXIGIR(lido == aceito, "the mode is taken when its status reads as expected", detalhe);
            break;
        }
        case QuantasOperacoes: break;
        }
    }
    return 0;
}
