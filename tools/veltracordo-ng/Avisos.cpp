#include "Avisos.h"

#include <err.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The characters a reader would not see as they are: the controls, the line and paragraph separators and the
// invisible format characters.
bool VerificarOculto(char32_t c) {
    // C0 controls, DEL and the C1 range are tested before the table. Tab and newline are among
    // them, so a newline in a message comes out as \x0A.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    struct TFaixa {
        char32_t primeiro, ultimo;
    };
    static constexpr TFaixa Formatos[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
        {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const TFaixa& f : Formatos)
        if (c >= f.primeiro && c <= f.ultimo) return true;
    return false;
}

void Escapar(std::string& saida, char32_t c) {
    char escape[12];
    if (c <= 0xFF)
        std::snprintf(escape, sizeof escape, "\\x%02X", unsigned(c));
    else if (c <= 0xFFFF)
        std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
    else
        std::snprintf(escape, sizeof escape, "\\U%08X", unsigned(c));
    saida += escape;
}

}  // namespace

std::string TextoVisivel(const std::string& texto) {
    std::string saida;
    saida.reserve(texto.size());
    const std::size_t n = texto.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(texto[i]);
        char32_t c = b;
        std::size_t tamanho = 0;
        // Lead bytes 0xC0, 0xC1, 0xF5 to 0xFF and lone continuation bytes leave tamanho at 0, so
        // they are treated as invalid below.
        if (b < 0x80)
            tamanho = 1;
        else if (b >= 0xC2 && b <= 0xDF)
            tamanho = 2, c = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            tamanho = 3, c = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4)
            tamanho = 4, c = b & 0x07;
        // A sequence cut short by the end of the text is invalid too.
        bool valido = tamanho > 0 && i + tamanho <= n;
        for (std::size_t k = 1; valido && k < tamanho; ++k) {
            const unsigned char seguinte = static_cast<unsigned char>(texto[i + k]);
            valido = (seguinte & 0xC0) == 0x80;
            c = (c << 6) | (seguinte & 0x3F);
        }
        // Overlong forms, surrogates and what lies past the last code point are no UTF-8 either.
        if (valido && ((tamanho == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                       (tamanho == 4 && (c < 0x10000 || c > 0x10FFFF))))
            valido = false;
        // Only the lead byte is escaped, and the scan resumes at the next byte, so the bytes after
        // it are judged on their own. For example, bytes E2 28 give \xE2 followed by a copied "(".
        if (!valido) {
            Escapar(saida, b);
            ++i;
            continue;
        }
        if (VerificarOculto(c))
            Escapar(saida, c);
        else
            saida.append(texto, i, tamanho);
        i += tamanho;
    }
    return saida;
}

const char* TipoArquivo(unsigned modo) {
    if (S_ISFIFO(modo)) return "a FIFO";
    if (S_ISDIR(modo)) return "a folder";
    if (S_ISCHR(modo)) return "a character device";
    if (S_ISBLK(modo)) return "a block device";
    if (S_ISSOCK(modo)) return "a socket";
    if (S_ISLNK(modo)) return "a symbolic link";
    return "something else";
}

std::string NomeUsuario(unsigned uid) {
    passwd registro{};
    passwd* achado = nullptr;
    // If the entry needs more than this buffer, getpwuid_r fails and the name falls back to "?".
    std::vector<char> espaco(16384);
    const bool conhecido = getpwuid_r(uid_t(uid), &registro, espaco.data(), espaco.size(), &achado) == 0 && achado &&
                           achado->pw_name && *achado->pw_name;
    return (conhecido ? std::string(achado->pw_name) : std::string("?")) + " (uid " + std::to_string(uid) + ")";
}

std::string FalhaNaoRegular(const std::filesystem::path& arquivo) {
    struct stat st {};
    // stat follows symbolic links, so the reason describes what the link points at. A stat failure
    // gives the system's message, such as "No such file or directory".
    if (stat(arquivo.c_str(), &st) != 0) return arquivo.native() + ": " + std::strerror(errno);
    return arquivo.native() + ": not a regular file but " + TipoArquivo(st.st_mode);
}

void Avisar(const std::string& efeito, const std::string& falha) {
    // Passed through "%s", so a % in a file name is printed, not read as a conversion. Both parts
    // are escaped together.
    warnx("%s", TextoVisivel(efeito + ": " + falha).c_str());
}
