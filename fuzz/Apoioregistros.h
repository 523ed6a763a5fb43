#pragma once
// What the targets that take a memory's log share: a record as it is handed out, with its channels' names
// and its values' bits, so that records from two readings compare.

#include "Apoiofuzz.h"

#include "Descarga.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Fuzz {

struct TRegistro {
    int64_t instante;
    int16_t milissegundos;
    std::vector<std::string> canais;
    std::vector<uint32_t> bits;
    bool operator==(const TRegistro&) const = default;
};

inline std::string Descrever(const TRegistro& r) {
    std::string texto = std::to_string(r.instante) + "." + std::to_string(r.milissegundos) + ":";
    for (std::size_t c = 0; c < r.canais.size(); ++c)
        texto += " " + Mostrar(r.canais[c], 20) + "=" + std::to_string(r.bits[c]);
    return texto;
}

// Appends a part's records, each checked to hold together: its set among the part's, the set's channels among
// its names, the record's values within its values, its milliseconds 0 to 999.
inline void AcrescentarRegistros(const TMedicoesLidas& parte, std::vector<TRegistro>& registros) {
    for (const auto& m : parte.medicoes) {
        FUZZ_EXIGIR(m.conjunto < parte.conjuntos.size(), "a record's set is among the part's sets", "");
        const auto& conjunto = parte.conjuntos[m.conjunto];
        FUZZ_EXIGIR(m.inicioValores + conjunto.size() <= parte.valores.size(),
                    "a record's values are among the part's values", "");
        FUZZ_EXIGIR(m.milissegundos >= 0 && m.milissegundos <= 999, "milliseconds are 0 to 999",
                    std::to_string(m.milissegundos));
        TRegistro r{m.instante, m.milissegundos, {}, {}};
        for (std::size_t c = 0; c < conjunto.size(); ++c) {
            FUZZ_EXIGIR(conjunto[c] < parte.nomes.size(), "a set names its channels among the part's names", "");
            r.canais.push_back(parte.nomes[conjunto[c]]);
            uint32_t bits;
            std::memcpy(&bits, &parte.valores[m.inicioValores + c], sizeof bits);
            r.bits.push_back(bits);
        }
        registros.push_back(std::move(r));
    }
}

}  // namespace Fuzz
