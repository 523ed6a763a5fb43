#pragma once
// What the fuzz targets share: a folder of their own for the files they make, and the report of a property
// that an input breaks.
//
// A broken property aborts with a line that names it, so libFuzzer keeps the input as a reproducer, as it
// does for a crash or a sanitizer finding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Fuzz {

// Reports the property and aborts.
[[noreturn]] void Violada(const char* propriedade, const std::string& detalhe = {});

// A folder for this process alone in the temporary folder, made on first use and removed when the process
// ends normally (scripts/fuzz points TMPDIR at a folder in memory of its own, which it removes in any case).
const std::filesystem::path& Pasta();

// Writes the bytes as the whole file; false when it cannot.
bool Gravar(const std::filesystem::path& arquivo, const uint8_t* dados, std::size_t tamanho);
bool Gravar(const std::filesystem::path& arquivo, const std::string& dados);

// A socket listening on 127.0.0.1, on a port of the system's choice (in `porta`), for a target that plays a
// device over TCP.
int EscutarLocal(uint16_t& porta);

// Bytes as a C string literal would show them, cut after `maximo` bytes: for the reports.
std::string Mostrar(const void* dados, std::size_t tamanho, std::size_t maximo = 200);
std::string Mostrar(const std::string& texto, std::size_t maximo = 200);

// The input read from its front, field by field (numbers high byte first); past its end every byte reads 0.
class CEntrada {
public:
    CEntrada(const uint8_t* dados, std::size_t tamanho) : m_dados(dados), m_tamanho(tamanho) {}
    bool Fim() const { return m_posicao >= m_tamanho; }
    uint8_t Byte() { return m_posicao < m_tamanho ? m_dados[m_posicao++] : 0; }
    uint16_t Palavra() {
        const uint16_t alto = Byte();
        return uint16_t(alto << 8 | Byte());
    }
    uint32_t Duplo() {
        const uint32_t alto = Palavra();
        return alto << 16 | Palavra();
    }
    // The bytes up to the next zero (or the end).
    std::string Texto() {
        std::string texto;
        for (uint8_t b; !Fim() && (b = Byte()) != 0;) texto.push_back(char(b));
        return texto;
    }
    // The rest as words (an odd last byte left out).
    std::vector<uint16_t> Palavras() {
        std::vector<uint16_t> palavras;
        while (m_posicao + 1 < m_tamanho) palavras.push_back(Palavra());
        return palavras;
    }

private:
    const uint8_t* m_dados;
    std::size_t m_tamanho, m_posicao = 0;
};

}  // namespace Fuzz

// Checks a property of the input in hand; the detail is only built when it fails.
#define FUZZ_EXIGIR(condicao, propriedade, detalhe)                 \
    do {                                                            \
        if (!(condicao)) ::Fuzz::Violada((propriedade), (detalhe)); \
    } while (false)
