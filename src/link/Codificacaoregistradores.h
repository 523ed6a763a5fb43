#pragma once
// How typed values sit in the device's 16-bit holding registers, and the device's 8-bit text code
// (Windows-1252). Pure conversions, shared by the serial and the Ethernet connection managers.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

class CCodificacaoRegistradores {
public:
    // Text <-> Windows-1252 bytes. A character the code cannot hold becomes "?".
    static QByteArray TextoParaBytes(const QString& texto);
    static QString BytesParaTexto(const QByteArray& bytes);

    // A text in n registers: two characters a register, the first in the high byte; zero-padded and cut
    // at 2n bytes.
    static QVector<uint16_t> TextoParaRegistros(const QString& texto, int n);
    // Registers back to text, ending at the first zero byte.
    static QString RegistrosParaTexto(const QVector<uint16_t>& registradores);

    // Dotted decimal IPv4 address w.x.y.z in two registers: x*256 + w, z*256 + y (first octet low).
    // Needs 2n fields of 1 to 3 digits, each at most 255 (fields beyond 2n are ignored).
    static std::optional<QVector<uint16_t>> EnderecoIPParaRegistros(const QString& texto, int n);
    static QString RegistrosParaEnderecoIP(const QVector<uint16_t>& registradores);
    // A dotted quad as the connection dialog accepts it (four fields 0-255, first not 0), host order.
    static std::optional<uint32_t> LerEnderecoIPv4(const QString& texto);

    // 32-bit integers and IEEE floats: high word first.
    static uint16_t PalavraAlta(uint32_t valor) { return static_cast<uint16_t>(valor >> 16); }
    static uint16_t PalavraBaixa(uint32_t valor) { return static_cast<uint16_t>(valor & 0xFFFF); }
    static uint32_t JuntarPalavras(uint16_t alta, uint16_t baixa) { return (uint32_t{alta} << 16) | baixa; }
    static uint32_t FloatParaValor32(float valor);
    static float Valor32ParaFloat(uint32_t valor);

    // Time of day in one register: hours high byte, minutes low byte. The text "h:m" or "h:m:s"
    // (seconds ignored); fields of 1 to 3 digits, each at most 255.
    static std::optional<uint16_t> HoraParaRegistro(const QString& texto);
    // "h:m:00", decimal without leading zeros (8 h 5 min -> "8:5:00").
    static QString RegistroParaHora(uint16_t registrador);

    // Bit vector in n registers: element 16k+i is bit i of register k; missing elements count as 0.
    static QVector<uint16_t> BitsParaRegistros(const QVector<bool>& bits, int n);
    static QVector<bool> RegistrosParaBits(const QVector<uint16_t>& registradores);

    // Splits at sep into decimal fields of 1 to 3 digits each, each at most 255; empty on a bad field.
    static std::optional<QVector<int>> DividirCampos(const QString& texto, QChar separador);

    // The time separator (set for the whole program at start-up).
    static constexpr char SeparadorHora = ':';
};
