#pragma once
// A memory's log read straight from its layout, as the record window's description gives it: the reading
// the targets that take a log hold the library's decoder to. It shares nothing with the decoder, not even
// the window's constants.
//
// The log is a sequence of entries, each starting with its kind:
// - channels (1): their number n, at least 1, then n channels of 9 words each: kind << 8 | index (kinds 0
//   digital, 1 analog, 2 remote, 3 virtual) and the tag in 8 words, two characters a word, the first in the
//   high byte, up to the first zero byte. Every record after it carries these channels, in this order.
// - record (2): seconds since 1 January 2000 00:00:00 in two words, milliseconds 0 to 999 in one, then one
//   IEEE float for each channel of the last channel entry in two words; the high word first in both.
// A channel is named after its tag, or after its kind and its index counted from 1 ("DI1", "AI2", "R3",
// "V4", and "C5" for a kind none of those). A name holds at most 16 bytes; one a channel before it in the same
// entry has already gets "~2", "~3"... at its end, the name cut so that the suffix fits.

#include "Apoioregistros.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

struct TLogLido {
    enum TFim {
        Inteiro,  // the words end where an entry ends
        Cortado,  // they end inside an entry that fits so far
        Errado,   // an entry that does not fit the layout
    };
    TFim fim = Inteiro;
    // For Errado: the entry that does not fit is also cut by the end of the words (its milliseconds are
    // there, some of its values not), so a reader may refuse it now or wait for words that never come.
    bool erradoCortado = false;
    // The records of the entries before the end or the first that does not fit, in order.
    std::vector<TRegistro> registros;
    // The word each of those records starts at.
    std::vector<std::size_t> inicios;
};

inline TLogLido LerLog(const uint16_t* p, std::size_t tamanho) {
    constexpr std::size_t PalavrasCanal = 9, CabecalhoRegistro = 4, Nome = 16;
    constexpr int64_t SegundosAte2000 = int64_t(36526) * 86400;  // days from 30 December 1899 to 1 January 2000
    TLogLido log;
    const auto fim = [&](TLogLido::TFim f, bool cortado = false) {
        log.fim = f;
        log.erradoCortado = cortado;
        return log;
    };
    std::vector<std::string> canais;
    bool temCanais = false;
    for (std::size_t i = 0; i < tamanho;) {
        const std::size_t resto = tamanho - i;
        if (p[i] == 1) {
            if (resto < 2) return fim(TLogLido::Cortado);
            const std::size_t n = p[i + 1];
            if (n == 0) return fim(TLogLido::Errado);
            if (resto < 2 + n * PalavrasCanal) return fim(TLogLido::Cortado);
            canais.clear();
            for (std::size_t c = 0; c < n; ++c) {
                const uint16_t* canal = p + i + 2 + c * PalavrasCanal;
                std::string tag;
                for (std::size_t k = 1; k < PalavrasCanal; ++k) {
                    if (!(canal[k] >> 8)) break;
                    tag += char(canal[k] >> 8);
                    if (!(canal[k] & 0xFF)) break;
                    tag += char(canal[k] & 0xFF);
                }
                static const char* const Tipos[] = {"DI", "AI", "R", "V"};
                const unsigned tipo = canal[0] >> 8;
                std::string base =
                    !tag.empty() ? tag : (tipo < 4 ? Tipos[tipo] : "C") + std::to_string((canal[0] & 0xFF) + 1);
                base.resize(std::min(base.size(), Nome));
                std::string nome = base;
                for (int k = 2; std::find(canais.begin(), canais.end(), nome) != canais.end(); ++k) {
                    const std::string sufixo = "~" + std::to_string(k);
                    nome = base.substr(0, Nome - sufixo.size()) + sufixo;
                }
                canais.push_back(nome);
            }
            temCanais = true;
            i += 2 + n * PalavrasCanal;
        } else if (p[i] == 2) {
            if (!temCanais) return fim(TLogLido::Errado);
            const std::size_t palavras = CabecalhoRegistro + 2 * canais.size();
            if (resto >= CabecalhoRegistro && p[i + 3] > 999) return fim(TLogLido::Errado, resto < palavras);
            if (resto < palavras) return fim(TLogLido::Cortado);
            TRegistro r{SegundosAte2000 + int64_t(uint32_t(p[i + 1]) << 16 | p[i + 2]), int16_t(p[i + 3]), canais, {}};
            for (std::size_t c = 0; c < canais.size(); ++c)
                r.bits.push_back(uint32_t(p[i + 4 + 2 * c]) << 16 | p[i + 5 + 2 * c]);
            log.registros.push_back(std::move(r));
            log.inicios.push_back(i);
            i += palavras;
        } else {
            return fim(TLogLido::Errado);
        }
    }
    return log;
}

inline TLogLido LerLog(const std::vector<uint16_t>& palavras) { return LerLog(palavras.data(), palavras.size()); }

}  // namespace Fuzz
