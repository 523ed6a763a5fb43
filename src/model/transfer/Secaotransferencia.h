#pragma once
// What every device section transfer (one read or one write of one configuration record) has in common:
// which link it talks over, how register values widen into record fields and narrow back, and how the
// section learns at its end that one of its requests failed.
//
// Every request carries one register (function 3 reads, function 6 writes); a typed value of N registers
// costs N requests in ascending register order. The first failed request ends the section with false.
// The reads that give a fallback value instead of a result (texts, addresses, times of day) do not end the
// section: it stores the fallback and goes on, and Concluir then reports the section as failed, so a read
// is never reported good when part of it came from fallbacks.

#include "link/Acessoregistradores.h"

#include <QString>
#include <QVector>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

class CGerenciadorComunicacao;

class CSecaoTransferencia {
public:
    enum class TSentido { Leitura, Escrita };

    // Copies the communication manager's link kind into `tipoConexao` (the configuration manager's own
    // copy, which the section then decides on) and picks the connection manager that serves it: "RS485"
    // (exactly, case included) the serial one, "Ethernet" the Modbus TCP one. Clears that link's failure
    // mark. A null communication manager counts as no link (kind "").
    CSecaoTransferencia(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, TSentido sentido);

    // The link kind names an open link whose connection manager is there.
    bool VerificarLigacao() const { return m_acesso != nullptr; }
    // What a section returns when VerificarLigacao is false, without sending anything: a read succeeds
    // and changes nothing, a write fails. A link kind that names a link whose connection manager is
    // missing fails both ways.
    bool ResultadoSemLigacao() const { return m_resultadoSemLigacao; }
    // The register access of the chosen link; only while VerificarLigacao is true.
    CAcessoRegistradores& Acesso() { return *m_acesso; }
    bool Escrita() const { return m_escrita; }

    // The section's result: `ok` and no request of the section failed (fallback reads included).
    bool Concluir(bool ok) const { return ok && m_acesso && !m_acesso->VerificarFalha(); }

    // The typed values go the section's way: a write sends the field, a read stores into it. One register
    // and an integer or boolean field: a write sends the low 16 bits (1 or 0 for a boolean); a read
    // sign-extends from 16 bits (65535 reads as -1), or zero-extends for the fields a section names
    // unsigned, and any value but 0 reads as true. The field keeps its value when the request fails.
    template <typename T>
    bool Inteiro(int registrador, T& campo, bool semSinal = false) {
        auto v = static_cast<uint16_t>(campo);
        if (!Palavra(registrador, v)) return false;
        if (!m_escrita) campo = semSinal ? static_cast<T>(v) : static_cast<T>(static_cast<int16_t>(v));
        return true;
    }
    // A float in two registers, high word first, as its IEEE bits (-1.0 is 49024 then 0). A failed read
    // stores 0.0, or leaves the field as it was when `mantido`.
    bool Float(int registrador, float& campo, bool mantido = false);
    // Two 8-bit characters to a register, in n registers; a failed read stores its fallback.
    bool Texto(int registrador, int n, QString& campo);
    // A dotted IPv4 address in n registers. A write of a text that is no address fails without traffic;
    // a failed read stores "".
    bool EnderecoIP(int registrador, int n, QString& campo);
    // A bit vector of n registers (16n elements). A failed read leaves the vector empty: nothing may be
    // taken from it.
    bool Bits(int registrador, int n, QVector<bool>& bits);
    // The low 16 bits of `valor`, whichever way the section goes.
    bool EscreverInteiro(int registrador, int32_t valor);

private:
    bool Palavra(int registrador, uint16_t& valor);

    // A section is an operation of its own when no larger one holds it (COperacaoLigacao).
    COperacaoLigacao m_operacao;
    CAcessoRegistradores* m_acesso = nullptr;
    bool m_escrita;
    bool m_resultadoSemLigacao = false;
};

enum class TArredondamento {
    ParaZero,     // truncation toward zero: 2.75 -> 2, -2.75 -> -2
    MaisProximo,  // half away from zero: 2.5 -> 3, -2.5 -> -3
};

// The one conversion from a real to an integer of type T, defined for every input: NaN gives 0, values
// beyond T's range (the infinities included) give T's nearest end, every other value is truncated toward
// zero or rounded half away from zero.
template <std::integral T>
inline T ConverterParaInteiro(double valor, TArredondamento modo = TArredondamento::ParaZero) {
    if (std::isnan(valor)) return 0;
    const double inteiro = modo == TArredondamento::ParaZero ? std::trunc(valor) : std::round(valor);
    // Both ends are exact in a double for every type up to 32 bits; for 64 bits the upper end rounds up
    // to 2^63, which the >= test still catches.
    if (inteiro <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (inteiro >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(inteiro);
}
