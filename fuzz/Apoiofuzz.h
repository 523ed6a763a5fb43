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

}  // namespace Fuzz

// Checks a property of the input in hand; the detail is only built when it fails.
#define FUZZ_EXIGIR(condicao, propriedade, detalhe)                 \
    do {                                                            \
        if (!(condicao)) ::Fuzz::Violada((propriedade), (detalhe)); \
    } while (false)
