#pragma once
// A TCP client socket over POSIX sockets: connect, send and receive, each bounded by a deadline.
// The descriptor stays non-blocking; no call can raise SIGPIPE.

#include <QByteArray>

#include <cstdint>

class CSoqueteTcp {
public:
    enum class Resultado { Ok, SemSocket, OpcaoRecusada, Falhou };

    CSoqueteTcp() = default;
    ~CSoqueteTcp();
    CSoqueteTcp(const CSoqueteTcp&) = delete;
    CSoqueteTcp& operator=(const CSoqueteTcp&) = delete;

    // Connects to an IPv4 address (host byte order) within prazoMs.
    Resultado Conectar(uint32_t endereco, uint16_t porta, int prazoMs);
    bool VerificarConectado() const { return m_fd >= 0; }

    // Sends every byte before the deadline; false on an error or time-out.
    bool Enviar(const uint8_t* dados, int tamanho, int prazoMs);
    // Appends what arrives to destino until it holds at least minimo bytes, the deadline passes or the
    // link is told to stop (CInterrupcao); the windows may paint while it waits (CEspera::Processar).
    // False when the connection failed (the bytes already received stay in destino).
    bool Receber(QByteArray& destino, int minimo, int prazoMs);
    // Discards whatever has already arrived.
    void Descartar();
    // Closes the socket. True when a connection was open (or had been lost) and is now closed.
    bool Fechar();

private:
    void MarcarPerdido();
    int m_fd = -1;
    bool m_perdido = false;
};
