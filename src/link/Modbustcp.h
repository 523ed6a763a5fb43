#pragma once
// Modbus TCP client of the configuration link over Ethernet. One program-wide instance, at most one
// connection; requests are synchronous, one holding register each (function 3 or 6).

#include "link/platform/Soquetetcp.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// One request.
struct T_tag {
    QString nome;             // always empty
    int32_t registrador = 0;  // register address (16 bits on the wire)
    int32_t funcao = 0;       // 3 or 6
    int32_t unidade = 255;    // unit identifier
    int16_t valor = 0;        // value to write (function 6)
};

class CModBusTCP {
public:
    static CModBusTCP& Instancia();

    // 0 connected; -3 no socket; -4 a socket option was refused; -5 the address is not a dotted
    // IPv4 address, or the connection was refused, failed or timed out; -6 the port or time-out text is
    // not a valid number. (-1 and -2 were start-up failures of a sockets layer that POSIX does not have.)
    // An open connection is closed first.
    int Conectar(const QString& endereco, const QString& porta, const QString& timeout);
    // Up to 4 attempts, 200 ms apart, fewer once the link is told to stop (CInterrupcao). 0 when a reply
    // was accepted, else -1. Function 3: *resultado receives the register; function 6 leaves *resultado
    // alone.
    int Transacao(uint16_t* resultado, T_tag tag);
    int EnviarRequisicao(const T_tag& tag);
    int ReceberResposta(uint16_t* resultado);
    // 0 when a connection was closed (also one that the peer had dropped); -1 when none was open.
    int Desconectar();
    // After a failed Transacao: true when nothing at all came back through its attempts (a device that
    // is gone, a lost connection), false when something did (a wrong or late frame, an exception).
    bool VerificarSemResposta() const { return !m_respondeu; }

    bool VerificarConectado() const { return m_soquete.VerificarConectado(); }
    int32_t ObterContadorTransacoes() const { return m_contadorTransacoes; }

private:
    CModBusTCP() = default;
    CModBusTCP(const CModBusTCP&) = delete;
    CModBusTCP& operator=(const CModBusTCP&) = delete;

    CSoqueteTcp m_soquete;
    int32_t m_contadorTransacoes = 0;
    int32_t m_timeout = 3000;
    uint16_t* m_resultado = nullptr;
    T_tag m_tagAtual;
    uint16_t m_transacaoAtual = 0;
    // Bytes received but not yet used: a frame that came in pieces, or what followed the last frame taken.
    QByteArray m_recebidos;
    // An attempt failed since the last request went out: these bytes, and whatever waits on the socket, are
    // dropped before the next one goes.
    bool m_descartarAntes = false;
    // A frame (or bytes that are no frame) arrived during the present transaction.
    bool m_respondeu = true;
};
