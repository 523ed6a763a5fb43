/*
 * Converts text to and from the device's Windows-1252 bytes through one 32-entry table for the
 * bytes 0x80-0x9F; every other byte stands for the Unicode code point of the same number. It also
 * cuts text to a count of characters, not of UTF-16 units.
 */
#include "core/Windows1252.h"

#include <QList>

namespace {
// Windows-1252 0x80-0x9F; the rest of the code is Latin-1.
constexpr char16_t Cp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char CodificarCaractere(char32_t c) {
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte; every other one is looked
    // up in the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

QByteArray TextoParaWindows1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // toUcs4 joins a surrogate pair into one code point, so a character outside the Basic
    // Multilingual Plane gives one "?", not two.
    for (char32_t c : texto.toUcs4()) bytes.append(CodificarCaractere(c));
    return bytes;
}

QString Windows1252ParaTexto(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        texto.append(u >= 0x80 && u <= 0x9F ? QChar(Cp1252Alto[u - 0x80]) : QChar(u));
    }
    return texto;
}

QString CortarParaWindows1252(const QString& texto, qsizetype caracteres) {
    qsizetype unidades = 0;
    // n counts characters and unidades counts UTF-16 units: cutting "a𝄞b" to 2 leaves unidades at
    // 3 and returns "a𝄞".
    for (qsizetype n = 0; n < caracteres && unidades < texto.size(); ++n) {
        const bool par = texto.at(unidades).isHighSurrogate() && unidades + 1 < texto.size() &&
                         texto.at(unidades + 1).isLowSurrogate();
        unidades += par ? 2 : 1;
    }
    return texto.left(unidades);
}
