/*
 * Converts typed values to and from the device's 16-bit register words and checks the texts that
 * feed them. Text goes through the Windows-1252 helpers of core, two bytes to a word with the
 * first byte high. Dotted addresses and times of day are parsed by DividirCampos first, so any
 * field it rejects makes the whole conversion fail. Floats and 32-bit values change only their bit
 * pattern, never their numeric value.
 */
#include "link/Codificacaoregistradores.h"

#include "core/Windows1252.h"

#include <cstring>

QByteArray CCodificacaoRegistradores::TextoParaBytes(const QString& texto) { return TextoParaWindows1252(texto); }

QString CCodificacaoRegistradores::BytesParaTexto(const QByteArray& bytes) { return Windows1252ParaTexto(bytes); }

QVector<uint16_t> CCodificacaoRegistradores::TextoParaRegistros(const QString& texto, int n) {
    if (n <= 0) return {};
    // The text is cut to 2n bytes and zero-padded back up to 2n. For example, "ABC" with n = 2
    // becomes the bytes 41 42 43 00, which gives the words 0x4142 and 0x4300.
    QByteArray bytes = TextoParaBytes(texto).left(2 * n);
    bytes.append(QByteArray(2 * n - bytes.size(), '\0'));
    QVector<uint16_t> registradores(n);
    for (int k = 0; k < n; ++k)
        registradores[k] = static_cast<uint16_t>((static_cast<unsigned char>(bytes[2 * k]) << 8) |
                                                 static_cast<unsigned char>(bytes[2 * k + 1]));
    return registradores;
}

QString CCodificacaoRegistradores::RegistrosParaTexto(const QVector<uint16_t>& registradores) {
    QByteArray bytes;
    for (uint16_t r : registradores) {
        bytes.append(static_cast<char>(r >> 8));
        bytes.append(static_cast<char>(r & 0xFF));
    }
    // The text ends at the first zero byte even when later bytes are not zero. A word whose high
    // byte is 0 ends the text there, and its low byte is dropped.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return BytesParaTexto(bytes);
}

std::optional<QVector<int>> CCodificacaoRegistradores::DividirCampos(const QString& texto, QChar separador) {
    QVector<int> campos;
    for (const QString& campo : texto.split(separador)) {
        // An empty text, or a leading, trailing or doubled separator, yields an empty field and
        // fails. The three-digit limit keeps the value at 999 or less before the 255 check.
        if (campo.isEmpty() || campo.size() > 3) return std::nullopt;
        int valor = 0;
        for (QChar c : campo) {
            if (c < '0' || c > '9') return std::nullopt;
            valor = valor * 10 + (c.unicode() - '0');
        }
        if (valor > 255) return std::nullopt;
        campos.append(valor);
    }
    return campos;
}

std::optional<QVector<uint16_t>> CCodificacaoRegistradores::EnderecoIPParaRegistros(const QString& texto, int n) {
    const auto campos = DividirCampos(texto, '.');
    if (!campos || n < 0 || campos->size() < 2 * n) return std::nullopt;
    QVector<uint16_t> registradores(n);
    for (int k = 0; k < n; ++k)
        registradores[k] = static_cast<uint16_t>((campos->at(2 * k + 1) << 8) | campos->at(2 * k));
    return registradores;
}

QString CCodificacaoRegistradores::RegistrosParaEnderecoIP(const QVector<uint16_t>& registradores) {
    QStringList partes;
    for (uint16_t r : registradores) {
        partes << QString::number(r & 0xFF);
        partes << QString::number(r >> 8);
    }
    return partes.join('.');
}

std::optional<uint32_t> CCodificacaoRegistradores::LerEnderecoIPv4(const QString& texto) {
    const auto campos = DividirCampos(texto, '.');
    if (!campos || campos->size() != 4 || campos->at(0) == 0) return std::nullopt;
    uint32_t endereco = 0;
    for (int campo : *campos) endereco = (endereco << 8) | static_cast<uint32_t>(campo);
    return endereco;
}

uint32_t CCodificacaoRegistradores::FloatParaValor32(float valor) {
    uint32_t bits;
    // memcpy copies the bit pattern without conversion: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &valor, sizeof bits);
    return bits;
}

float CCodificacaoRegistradores::Valor32ParaFloat(uint32_t valor) {
    float f;
    std::memcpy(&f, &valor, sizeof f);
    return f;
}

std::optional<uint16_t> CCodificacaoRegistradores::HoraParaRegistro(const QString& texto) {
    const auto campos = DividirCampos(texto, SeparadorHora);
    // Only the first two fields are used, so "8:05:59" gives 0x0805. Hours and minutes are not
    // checked against a clock, so any value up to 255 passes.
    if (!campos || campos->size() < 2) return std::nullopt;
    return static_cast<uint16_t>((campos->at(0) << 8) | campos->at(1));
}

QString CCodificacaoRegistradores::RegistroParaHora(uint16_t registrador) {
    return QString::number(registrador >> 8) + SeparadorHora + QString::number(registrador & 0xFF) + SeparadorHora +
           QStringLiteral("00");
}

QVector<uint16_t> CCodificacaoRegistradores::BitsParaRegistros(const QVector<bool>& bits, int n) {
    // A negative n gives no words. Elements beyond 16n are ignored: with bits 0 and 17 set and n =
    // 2, the words are 0x0001 and 0x0002.
    QVector<uint16_t> registradores(n < 0 ? 0 : n, 0);
    for (int k = 0; k < registradores.size(); ++k)
        for (int i = 0; i < 16; ++i) {
            const int e = 16 * k + i;
            if (e < bits.size() && bits[e]) registradores[k] |= static_cast<uint16_t>(1u << i);
        }
    return registradores;
}

QVector<bool> CCodificacaoRegistradores::RegistrosParaBits(const QVector<uint16_t>& registradores) {
    QVector<bool> bits;
    bits.reserve(16 * registradores.size());
    for (uint16_t r : registradores)
        for (int i = 0; i < 16; ++i) bits.append(((r >> i) & 1) != 0);
    return bits;
}
