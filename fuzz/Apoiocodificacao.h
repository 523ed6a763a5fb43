#pragma once
// What register words mean as the device encodes them, read apart from the program's encodings: for the
// targets that judge what the program makes of register contents.

#include <QString>

#include <cstdint>
#include <vector>

namespace Fuzz {

// Windows-1252 from 0x80 to 0x9F; the rest of the code is Latin-1 (the five positions it leaves undefined are
// the C1 controls of the same number).
inline constexpr char16_t Windows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A text: two characters a register, the first in the high byte, up to the first zero byte.
inline QString TextoDosRegistros(const std::vector<uint16_t>& palavras) {
    QString texto;
    for (uint16_t palavra : palavras)
        for (const uint8_t byte : {uint8_t(palavra >> 8), uint8_t(palavra & 0xFF)}) {
            if (byte == 0) return texto;
            texto += QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252[byte - 0x80] : char16_t(byte));
        }
    return texto;
}

// An IPv4 address w.x.y.z: w in the first register's low byte, x in its high byte, then the second likewise.
inline QString EnderecoDosRegistros(uint16_t primeiro, uint16_t segundo) {
    return QStringLiteral("%1.%2.%3.%4").arg(primeiro & 0xFF).arg(primeiro >> 8).arg(segundo & 0xFF).arg(segundo >> 8);
}

}  // namespace Fuzz
