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
    CSecaoTransferencia(const CSecaoTransferencia&) = delete;
    CSecaoTransferencia& operator=(const CSecaoTransferencia&) = delete;

    // The link kind names an open link whose connection manager is there.
    bool VerificarLigacao() const { return m_acesso != nullptr; }
    // What a section returns when VerificarLigacao is false, without sending anything: a read succeeds
    // and changes nothing, a write fails. A link kind that names a link whose connection manager is
    // missing fails both ways.
    bool ResultadoSemLigacao() const;
    // The register access of the chosen link; only while VerificarLigacao is true.
    CAcessoRegistradores& Acesso() { return *m_acesso; }

    // The section's result: `ok` and no request of the section failed (fallback reads included).
    bool Concluir(bool ok) const;

    // One register into an integer field, sign-extended from 16 bits (65535 reads as -1), or zero-extended
    // for the fields a section names unsigned. The field keeps its value when the request fails.
    bool LerInteiro(int registrador, int32_t& campo);
    bool LerInteiroSemSinal(int registrador, int32_t& campo);
    bool LerInteiro(int registrador, int16_t& campo);
    // One register into a boolean field: any value but 0 is true.
    bool LerBooleano(int registrador, bool& campo);
    // A float in two registers, high word first, as its IEEE bits. A failed read stores 0.0.
    bool LerFloat(int registrador, float& campo);
    // A bit vector of n registers (16n elements). False when the read failed, the vector then empty:
    // nothing may be taken from it.
    bool LerBits(int registrador, int n, QVector<bool>& bits);

    // The low 16 bits of an integer field; 1 or 0 for a boolean.
    bool EscreverInteiro(int registrador, int32_t valor);
    bool EscreverBooleano(int registrador, bool valor);
    // A float as its IEEE bits in two registers, high word first (-1.0 is 49024 then 0).
    bool EscreverFloat(int registrador, float valor);

    // Lets the application's message loop run once, without user input (the long write sections do it
    // between channels, the whole transfer between sections).
    static void ProcessarMensagens();

private:
    // A section is an operation of its own when no larger one holds it (COperacaoLigacao).
    COperacaoLigacao m_operacao;
    CAcessoRegistradores* m_acesso = nullptr;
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
