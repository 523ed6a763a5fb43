/*
 * Helpers the fuzz targets share: a property report that aborts, one temporary folder per process,
 * whole-file writes, a loopback listening socket and a printable rendering of bytes. The folder is
 * made on the first call to Pasta and removed by a static destructor at normal exit, so a run that
 * ends in Violada's abort leaves its folder behind.
 */
#include "Apoiofuzz.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Fuzz {

void Violada(const char* propriedade, const std::string& detalhe) {
    // The line carries the process id; stderr is flushed by hand because abort is not required to
    // flush open streams.
    std::fprintf(stderr, "\n==%d== PROPERTY DOES NOT HOLD: %s\n", int(getpid()), propriedade);
    if (!detalhe.empty()) std::fprintf(stderr, "%s\n", detalhe.c_str());
    std::fflush(stderr);
    std::abort();
}

namespace {

struct TPasta {
    fs::path caminho;
    TPasta() {
        std::error_code erro;
        // mkdtemp fills in the trailing XXXXXX in place, hence the writable string; if the
        // temporary folder cannot be found the path is empty and the template falls in the working
        // folder.
        std::string modelo = (fs::temp_directory_path(erro) / "veltracordo-fuzz-XXXXXX").native();
        if (!mkdtemp(modelo.data())) Violada("a private folder can be made", modelo);
        caminho = modelo;
    }
    ~TPasta() {
        std::error_code erro;
        fs::remove_all(caminho, erro);
    }
};

}  // namespace

const fs::path& Pasta() {
    static TPasta pasta;
    return pasta.caminho;
}

bool Gravar(const fs::path& arquivo, const uint8_t* dados, std::size_t tamanho) {
    // trunc makes the bytes the whole file, and the stream is checked only after close, so a
    // failed open, write or final flush each gives false.
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida.write(reinterpret_cast<const char*>(dados), std::streamsize(tamanho));
    saida.close();
    return bool(saida);
}

bool Gravar(const fs::path& arquivo, const std::string& dados) {
    return Gravar(arquivo, reinterpret_cast<const uint8_t*>(dados.data()), dados.size());
}

int EscutarLocal(uint16_t& porta) {
    const int escuta = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves port 0, so bind takes any free port and getsockname reads back
    // which one it was.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (escuta < 0 || bind(escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(escuta, 8) != 0 || getsockname(escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        Violada("the device listens on 127.0.0.1");
    porta = ntohs(endereco.sin_port);
    return escuta;
}

// Quote and backslash get a backslash, other printable ASCII stays, the rest is \x and two hex
// digits: the bytes a, zero and a quote show as "a\x00\"" inside the outer quotes.
std::string Mostrar(const void* dados, std::size_t tamanho, std::size_t maximo) {
    const auto* b = static_cast<const unsigned char*>(dados);
    std::string texto = "\"";
    for (std::size_t i = 0; i < tamanho && i < maximo; ++i) {
        const unsigned char c = b[i];
        if (c == '"' || c == '\\') {
            texto += '\\';
            texto += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            texto += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            texto += hex;
        }
    }
    texto += '"';
    // Only a cut rendering gets the count: 300 bytes with maximo 200 show 200 of them, then ...
    // (300 bytes).
    if (tamanho > maximo) texto += "... (" + std::to_string(tamanho) + " bytes)";
    return texto;
}

std::string Mostrar(const std::string& texto, std::size_t maximo) {
    return Mostrar(texto.data(), texto.size(), maximo);
}

}  // namespace Fuzz
