#pragma once
// A device that has gone silent, over Modbus TCP: a peer on 127.0.0.1 that accepts the connection and never
// writes a byte. The connection completes in the listen queue; Aceitar takes it, so that Quadros can count
// the request frames that arrived.

#include <QtGlobal>

class CParSilencioso {
public:
    CParSilencioso();
    ~CParSilencioso();
    CParSilencioso(const CParSilencioso&) = delete;
    CParSilencioso& operator=(const CParSilencioso&) = delete;

    quint16 Porta() const { return m_porta; }
    // After the client connected.
    bool Aceitar();
    // The request frames received so far (12 bytes each: a read of holding registers).
    int Quadros();

private:
    int m_escuta = -1;
    int m_conexao = -1;
    quint16 m_porta = 0;
    int m_bytes = 0;
};

// A host that never takes the connection: a listener on 127.0.0.1 whose queue is already full, so each
// further handshake is dropped and a client's connect waits for its time-out.
class CParSemAceite {
public:
    CParSemAceite();
    ~CParSemAceite();
    CParSemAceite(const CParSemAceite&) = delete;
    CParSemAceite& operator=(const CParSemAceite&) = delete;

    quint16 Porta() const { return m_porta; }

private:
    int m_escuta = -1;
    int m_primeiro = -1;
    quint16 m_porta = 0;
};
