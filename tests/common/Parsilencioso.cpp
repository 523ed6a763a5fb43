/*
 * Opens two loopback listeners on ports the kernel picks. One accepts a connection and counts the
 * request bytes that arrive without ever replying. The other connects to itself once, so that its
 * queue holds a connection that is never accepted.
 */
#include "common/Parsilencioso.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int TamanhoRequisicao = 12;  // one Modbus TCP request frame
}

CParSilencioso::CParSilencioso() {
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The zeroed port asks the kernel for a free one, which `getsockname` reads back into `a`.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_escuta, 1);
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
}

CParSilencioso::~CParSilencioso() {
    if (m_conexao >= 0) ::close(m_conexao);
    ::close(m_escuta);
}

bool CParSilencioso::Aceitar() {
    // The connection is non-blocking, so `Quadros` drains what has already arrived and stops
    // instead of waiting.
    m_conexao = ::accept4(m_escuta, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return m_conexao >= 0;
}

int CParSilencioso::Quadros() {
    char bloco[512];
    for (;;) {
        const ssize_t n = ::recv(m_conexao, bloco, sizeof bloco, 0);
        // A return of -1 means no more data for now, and 0 means the peer closed.
        if (n <= 0) break;
        m_bytes += int(n);
    }
    // `m_bytes` accumulates across calls, and a partial frame is dropped. For example, 30 bytes
    // give 2 frames.
    return m_bytes / TamanhoRequisicao;
}

CParSemAceite::CParSemAceite() {
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_escuta, 0);
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    // `a` now holds the chosen port, so the connect below reaches this same listener.
    m_porta = ntohs(a.sin_port);
    // The one connection the queue holds, never taken.
    m_primeiro = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(m_primeiro, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

CParSemAceite::~CParSemAceite() {
    ::close(m_primeiro);
    ::close(m_escuta);
}
