// The download library's decoder of a memory's log: the words as the device sends them, cut into banks
// and requests wherever the reads fall.
//
// Properties: the words give the records their layout gives (Apoiolog.h, read apart from the decoder): the
// same time stamps, channel names and value bits, in the same order; words that do not fit the layout are
// refused and words that fit are taken, a log may end exactly where an entry ends. The words given in any
// chunking (one call, pieces of any size including none, a word at a time) are taken or refused alike and
// give the same records and the same answer to whether the log may end there. Every part handed out holds
// together (each record's set and values within the part), and no set names two channels alike or a channel
// by an empty name or one longer than a device tag.
//
// Input: the words, high byte first; the last four bytes seed the chunking.

#include "Apoiofuzz.h"
#include "Apoiolog.h"
#include "Apoioregistros.h"

#include "Descarga.h"
#include "VeltracordoNG.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Fuzz::TRegistro;

struct TResultado {
    bool aceito = true;
    bool inteiro = true;
    std::vector<TRegistro> registros;
};

// Checks one part's sets and appends its records.
void Acrescentar(const TMedicoesLidas& parte, std::vector<TRegistro>& registros) {
    for (const auto& conjunto : parte.conjuntos) {
        std::set<std::string> nomes;
        for (uint32_t indice : conjunto) {
            FUZZ_EXIGIR(indice < parte.nomes.size(), "a set names its channels among the part's names", "");
            const std::string& nome = parte.nomes[indice];
            FUZZ_EXIGIR(!nome.empty() && nome.size() < VELTRACORDONG_TAMANHO_NOME, "a channel name holds 1 to 16 bytes",
                        Fuzz::Mostrar(nome));
            FUZZ_EXIGIR(nomes.insert(nome).second, "no set names two channels alike", Fuzz::Mostrar(nome));
        }
    }
    Fuzz::AcrescentarRegistros(parte, registros);
}

// Decodes the words in pieces of the given sizes (the last piece takes what is left).
TResultado Decodificar(const std::vector<uint16_t>& palavras, const std::vector<std::size_t>& pedacos) {
    TResultado resultado;
    CDecodificadorLog decodificador;
    TMedicoesLidas parte;
    std::size_t inicio = 0;
    for (std::size_t k = 0; k <= pedacos.size(); ++k) {
        const std::size_t n =
            k < pedacos.size() ? std::min(pedacos[k], palavras.size() - inicio) : palavras.size() - inicio;
        if (!decodificador.Acrescentar(palavras.data() + inicio, n, parte)) {
            FUZZ_EXIGIR(parte.medicoes.empty() && parte.valores.empty(), "a refused piece hands out no record", "");
            resultado.aceito = false;
            return resultado;
        }
        Acrescentar(parte, resultado.registros);
        inicio += n;
    }
    resultado.inteiro = decodificador.VerificarInteiro();
    return resultado;
}

void Comparar(const TResultado& a, const TResultado& b, const char* como) {
    const std::string propriedade = std::string("the words ") + como + " give what they give in one piece";
    FUZZ_EXIGIR(a.aceito == b.aceito, propriedade.c_str(),
                std::string("taken in one piece: ") + (a.aceito ? "yes" : "no"));
    if (!a.aceito) return;
    FUZZ_EXIGIR(a.inteiro == b.inteiro, propriedade.c_str(), "whether the log may end there differs");
    FUZZ_EXIGIR(a.registros.size() == b.registros.size(), propriedade.c_str(),
                std::to_string(a.registros.size()) + " records against " + std::to_string(b.registros.size()));
    for (std::size_t i = 0; i < a.registros.size(); ++i)
        FUZZ_EXIGIR(a.registros[i] == b.registros[i], propriedade.c_str(),
                    "record " + std::to_string(i) + ": " + Fuzz::Descrever(a.registros[i]) + " against " +
                        Fuzz::Descrever(b.registros[i]));
}

// The words in one piece against their layout.
void CompararComLayout(const TResultado& lido, const Fuzz::TLogLido& log) {
    const std::string detalhe = std::string("the decoder ") + (lido.aceito ? "took" : "refused") + " them" +
                                (lido.aceito && !lido.inteiro ? " (cut)" : "") + ", the layout " +
                                (log.fim == Fuzz::TLogLido::Errado    ? "does not fit"
                                 : log.fim == Fuzz::TLogLido::Cortado ? "ends them inside an entry"
                                                                      : "ends them with an entry") +
                                " after " + std::to_string(log.registros.size()) + " records";
    if (log.fim == Fuzz::TLogLido::Errado) {
        // An entry cut by the end of the words may be refused at once or wait for the rest.
        FUZZ_EXIGIR(!lido.aceito || (log.erradoCortado && !lido.inteiro),
                    "words that do not fit the layout are refused", detalhe);
        if (!lido.aceito) return;
    } else {
        FUZZ_EXIGIR(lido.aceito, "words that fit the layout are taken", detalhe);
        FUZZ_EXIGIR(lido.inteiro == (log.fim == Fuzz::TLogLido::Inteiro),
                    "a log may end where an entry ends, and only there", detalhe);
    }
    for (std::size_t i = 0; i < std::max(lido.registros.size(), log.registros.size()); ++i)
        FUZZ_EXIGIR(i < lido.registros.size() && i < log.registros.size() && lido.registros[i] == log.registros[i],
                    "the records are those the layout gives",
                    detalhe + "; record " + std::to_string(i) + ": " +
                        (i < lido.registros.size() ? Fuzz::Descrever(lido.registros[i]) : "none") + " against " +
                        (i < log.registros.size() ? Fuzz::Descrever(log.registros[i]) : "none"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const uint32_t semente = entrada.ConsumeIntegral<uint32_t>();
    const std::vector<uint8_t> bytes = entrada.ConsumeRemainingBytes<uint8_t>();
    std::vector<uint16_t> palavras(bytes.size() / 2);
    for (std::size_t i = 0; i < palavras.size(); ++i) palavras[i] = uint16_t(bytes[2 * i] << 8 | bytes[2 * i + 1]);

    const TResultado inteiro = Decodificar(palavras, {});
    CompararComLayout(inteiro, Fuzz::LerLog(palavras));

    // Pieces of random sizes, empty ones included, as banks and requests cut a log anywhere.
    std::minstd_rand gerador(semente);
    std::vector<std::size_t> pedacos;
    for (std::size_t soma = 0; soma < palavras.size();) {
        const std::size_t n = gerador() % 40;
        pedacos.push_back(n);
        soma += n;
    }
    Comparar(inteiro, Decodificar(palavras, pedacos), "in pieces of any size");
    Comparar(inteiro, Decodificar(palavras, std::vector<std::size_t>(palavras.size(), 1)), "one at a time");
    return 0;
}
