#pragma once
// Typed access to the device's holding registers over one request function (function 3 reads one
// register, function 6 writes one). Both connection managers own one and offer its operations; the
// encodings themselves live in CCodificacaoRegistradores.
//
// Failure: operations that return a success flag report it as usual. The reads that return a value
// (texts, addresses, times of day) return their fallback when a request fails, as the device transfer
// expects, and the failure is not lost: every failed request raises a failure mark that stays until
// LimparFalha. A section clears it at its start and, at its end, fails when VerificarFalha is true.

#include "core/Registradoresdispositivo.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

// One operation on the link: a diagnostics read, a whole configuration transfer, one section. A device
// that has let one request of an operation go unanswered through all the transport's attempts is taken
// for gone: the operation's following requests fail at once instead of each waiting through its
// attempts again (minutes over Ethernet), and the operation fails as it would have, only sooner. Guards
// nest; the outermost one begins a new operation. The requests that follow an operation without a guard
// of their own (leaving configuration mode after a failed send) still count as part of it; a new link
// starts afresh.
class COperacaoLigacao {
public:
    COperacaoLigacao();
    ~COperacaoLigacao();
    COperacaoLigacao(const COperacaoLigacao&) = delete;
    COperacaoLigacao& operator=(const COperacaoLigacao&) = delete;

    // Which operation is under way (or came last): a number that grows with each outermost guard.
    static uint64_t ObterOperacao();

    // Stops the operation under way: the request on the wire fails as soon as its wait for a reply looks
    // (no further attempt of it is sent), and its following requests fail at once, sending nothing, until
    // its outermost guard ends. For a user who leaves a screen in the middle of its reads, whatever the
    // device does. Without an operation under way nothing happens.
    static void Interromper();
    static bool VerificarInterrompida();
};

class CAcessoRegistradores {
public:
    using Requisitor = std::function<bool(int funcao, uint16_t* valor, int quantidade, int registrador)>;
    // After a failed request: true when the device did not answer it at all, through every attempt (not
    // for an answer that was wrong or an exception).
    using VerificadorSemResposta = std::function<bool()>;

    // The configuration-mode registers: command and status.
    static constexpr int RegistradorComandoModo = RegistradoresDispositivo::ComandoModo;
    static constexpr int RegistradorEstadoModo = RegistradoresDispositivo::EstadoModo;
    static constexpr int RegistradorIndicadores = RegistradoresDispositivo::Indicadores;

    explicit CAcessoRegistradores(Requisitor requisitor, VerificadorSemResposta semResposta = {});
    CAcessoRegistradores(const CAcessoRegistradores&) = delete;
    CAcessoRegistradores& operator=(const CAcessoRegistradores&) = delete;

    // One request; a failure raises the failure mark. Fails at once, sending nothing, once a request of
    // the same operation has gone unanswered or the operation was stopped (COperacaoLigacao).
    bool Requisicao(int funcao, uint16_t* valor, int quantidade, int registrador);
    // A request of the operation under way went unanswered: the rest of it fails without traffic.
    bool VerificarSemResposta() const;

    // Text in n registers. A failed first read gives "", a later one " " (one blank).
    QString LerTexto(int registrador, int n);
    bool EscreverTexto(const QString& texto, int registrador, int n);
    // Dotted IPv4 address in n (= 2) registers; "" when a read fails.
    QString LerEnderecoIP(int registrador, int n);
    // False without traffic when the text is not 2n decimal fields of at most 3 digits and 255.
    bool EscreverEnderecoIP(const QString& texto, int registrador, int n);
    // 32-bit value in 2 registers, high word first; value 0 and false when a read fails.
    bool LerValor32(int registrador, int n, int32_t& valor);
    bool EscreverValor32(int32_t valor, int registrador);
    // The same for IEEE single-precision floats (they travel as their 32 bits).
    bool LerFloat(int registrador, float& valor);
    bool EscreverFloat(float valor, int registrador);
    // Time of day in one register ("h:m:00"); a failed read gives the computer's time "hh:mm:ss".
    QString LerHora(int registrador, int n);
    // Mode 1: "h:m" or "h:m:s" to one register; false without traffic on a bad text.
    bool EscreverHora(const QString& texto, int registrador, int modo);
    // Bit vector of 16n elements; empty when any read fails.
    QVector<bool> LerBits(int registrador, int n);
    bool EscreverBits(QVector<bool> bits, int registrador, int n);

    // The flag word (register 5507): bits are collected and written with one request.
    void LimparIndicadores() { m_indicadores = 0; }
    void DefinirBitIndicador(int n);
    bool EscreverIndicadores();
    bool LerBitIndicadores(int n);
    uint16_t ObterIndicadoresPendentes() const { return m_indicadores; }

    // Writes the mode value to 860, waits 2 s, reads 744: true when its low byte is the expected status
    // (or 2 when aceitarEstadoDois). Leaving writes 0 and needs the whole of 744 to read 0.
    bool EntrarModoConfiguracao(int estadoEsperado, int valorModo, bool aceitarEstadoDois);
    bool SairModoConfiguracao();

    // Called after every request of every register access with its result (the whole-configuration
    // transfer moves its progress bar with it and counts what the device took). One observer at a time;
    // an empty one ends it.
    static void DefinirObservadorRequisicoes(std::function<void(bool ok)> observador);

    void LimparFalha() { m_falha = false; }
    bool VerificarFalha() const { return m_falha; }

private:
    bool Ler(int registrador, uint16_t& valor);
    bool Escrever(int registrador, uint16_t valor);

    Requisitor m_requisitor;
    VerificadorSemResposta m_verificadorSemResposta;
    // The operation in which a request went unanswered (0: none yet; operations count from 1).
    uint64_t m_operacaoSemResposta = 0;
    uint16_t m_indicadores = 0;
    bool m_falha = false;
};
