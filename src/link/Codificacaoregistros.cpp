/*
 * Converts typed values to and from the device's 16-bit register words, and carries its own
 * Windows-1252 encoder and decoder built on the table below. Text is encoded character by
 * character and then packed two bytes to a word, first byte high. Dotted addresses and times are
 * parsed by DividirCampos, so a rejected field fails the whole conversion. Floats and 32-bit
 * values travel as their bit patterns, never numerically converted.
 */
#include "link/Codificacaoregistros.h"

#include <cstring>

namespace {

// Windows-1252 0x80-0x9F. The five positions the code leaves undefined map to the C1 control of the
// same number, as Windows itself does, so they survive a round trip.
constexpr char16_t Cp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Code points below 0x80 and from 0xA0 to 0xFF keep their own number as the byte. Any other code
// point is looked up in the table: the one at index i becomes byte 0x80 + i, and a code point that
// is not found becomes '?'.
char CodificarCaractere(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray CCodificacaoRegistros::TextoParaBytes(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // toUcs4 gives one element per character, so a character outside the 16-bit range counts once
    // and becomes '?' rather than two bytes. The reserve uses the 16-bit length, which is never
    // smaller than the count of bytes produced.
    for (char32_t c : texto.toUcs4()) bytes.append(CodificarCaractere(c));
    return bytes;
}

QString CCodificacaoRegistros::BytesParaTexto(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Bytes 0x80 to 0x9F are read back through the same table, and every other byte becomes
        // the code point of the same number. So any character the encoder accepted decodes to
        // itself.
        texto.append(u >= 0x80 && u <= 0x9F ? QChar(Cp1252Alto[u - 0x80]) : QChar(u));
    }
    return texto;
}

QVector<uint16_t> CCodificacaoRegistros::TextoParaRegistros(const QString& texto, int n) {
    if (n <= 0) return {};
    // The text is cut to 2n bytes and zero-padded up to 2n. For example, "ABC" with n = 2 becomes
    // 41 42 43 00, which gives the words 0x4142 and 0x4300. An n of zero or less gives no words.
    QByteArray bytes = TextoParaBytes(texto).left(2 * n);
    bytes.append(QByteArray(2 * n - bytes.size(), '\0'));
    QVector<uint16_t> registradores(n);
    for (int k = 0; k < n; ++k)
        registradores[k] = static_cast<uint16_t>((static_cast<unsigned char>(bytes[2 * k]) << 8) |
                                                 static_cast<unsigned char>(bytes[2 * k + 1]));
    return registradores;
}

QString CCodificacaoRegistros::RegistrosParaTexto(const QVector<uint16_t>& registradores) {
    QByteArray bytes;
    for (uint16_t r : registradores) {
        bytes.append(static_cast<char>(r >> 8));
        bytes.append(static_cast<char>(r & 0xFF));
    }
    // The text stops at the first zero byte, wherever it sits. A word with a zero high byte ends
    // the text and drops its own low byte.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return BytesParaTexto(bytes);
}

std::optional<QVector<int>> CCodificacaoRegistros::DividirCampos(const QString& texto, QChar separador) {
    QVector<int> campos;
    for (const QString& campo : texto.split(separador)) {
        // An empty text, or a leading, trailing or doubled separator, produces an empty field and
        // fails. Three digits at most keep the value below 1000 before the 255 check.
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

std::optional<QVector<uint16_t>> CCodificacaoRegistros::EnderecoIPParaRegistros(const QString& texto, int n) {
    const auto campos = DividirCampos(texto, '.');
    if (!campos || n < 0 || campos->size() < 2 * n) return std::nullopt;
    QVector<uint16_t> registradores(n);
    for (int k = 0; k < n; ++k)
        registradores[k] = static_cast<uint16_t>((campos->at(2 * k + 1) << 8) | campos->at(2 * k));
    return registradores;
}

QString CCodificacaoRegistros::RegistrosParaEnderecoIP(const QVector<uint16_t>& registradores) {
    QStringList partes;
    for (uint16_t r : registradores) {
        partes << QString::number(r & 0xFF);
        partes << QString::number(r >> 8);
    }
    return partes.join('.');
}

std::optional<uint32_t> CCodificacaoRegistros::LerEnderecoIPv4(const QString& texto) {
    const auto campos = DividirCampos(texto, '.');
    if (!campos || campos->size() != 4 || campos->at(0) == 0) return std::nullopt;
    uint32_t endereco = 0;
    for (int campo : *campos) endereco = (endereco << 8) | static_cast<uint32_t>(campo);
    return endereco;
}

uint32_t CCodificacaoRegistros::FloatParaValor32(float valor) {
    uint32_t bits;
    std::memcpy(&bits, &valor, sizeof bits);
    return bits;
}

float CCodificacaoRegistros::Valor32ParaFloat(uint32_t valor) {
    float f;
    std::memcpy(&f, &valor, sizeof f);
    return f;
}

std::optional<uint16_t> CCodificacaoRegistros::HoraParaRegistro(const QString& texto) {
    const auto campos = DividirCampos(texto, SeparadorHora);
    // Only the first two fields count, so "8:05:59" gives 0x0805. Hours and minutes up to 255
    // pass, with no clock check.
    if (!campos || campos->size() < 2) return std::nullopt;
    return static_cast<uint16_t>((campos->at(0) << 8) | campos->at(1));
}

QString CCodificacaoRegistros::RegistroParaHora(uint16_t registrador) {
    return QString::number(registrador >> 8) + SeparadorHora + QString::number(registrador & 0xFF) +
           SeparadorHora + QStringLiteral("00");
}

QVector<uint16_t> CCodificacaoRegistros::BitsParaRegistros(const QVector<bool>& bits, int n) {
    // A negative n gives no words. Elements past 16n are dropped: bits 0 and 17 set with n = 2
    // give 0x0001 and 0x0002.
    QVector<uint16_t> registradores(n < 0 ? 0 : n, 0);
    for (int k = 0; k < registradores.size(); ++k)
        for (int i = 0; i < 16; ++i) {
            const int e = 16 * k + i;
            if (e < bits.size() && bits[e]) registradores[k] |= static_cast<uint16_t>(1u << i);
        }
    return registradores;
}

QVector<bool> CCodificacaoRegistros::RegistrosParaBits(const QVector<uint16_t>& registradores) {
    QVector<bool> bits;
    bits.reserve(16 * registradores.size());
    for (uint16_t r : registradores)
        for (int i = 0; i < 16; ++i) bits.append(((r >> i) & 1) != 0);
    return bits;
}
