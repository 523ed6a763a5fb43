#include "link/platform/Soquetetcp.h"
#include "link/platform/Prazo.h"

#include "core/Espera.h"
#include "link/platform/Interrupcao.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using prazo::Depois;
using prazo::MsAte;
using prazo::Relogio;

// The longest a wait for a connection or a reply goes without letting the windows paint.
constexpr int FatiaEsperaMs = 50;

}  // namespace

CSoqueteTcp::~CSoqueteTcp() { Fechar(); }

CSoqueteTcp::Resultado CSoqueteTcp::Conectar(uint32_t endereco, uint16_t porta, int prazoMs) {
    Fechar();
    m_perdido = false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Resultado::SemSocket;
    // One small request at a time, each answered before the next: never hold a frame back.
    const int um = 1;
    if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um) != 0) {
        ::close(fd);
        return Resultado::OpcaoRecusada;
    }
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(porta);
    destino.sin_addr.s_addr = htonl(endereco);
    const auto limite = Depois(prazoMs);
    int r = ::connect(fd, reinterpret_cast<const sockaddr*>(&destino), sizeof destino);
    if (r != 0 && errno != EINPROGRESS && errno != EINTR) {
        ::close(fd);
        return Resultado::Falhou;
    }
    if (r != 0) {
        for (;;) {
            pollfd p{fd, POLLOUT, 0};
            const int espera = MsAte(limite);
            // A peer that never takes the connection is waited for up to the whole time-out: in slices, as a
            // reply is, so that the windows can paint meanwhile.
            r = espera == 0 ? 0 : ::poll(&p, 1, std::min(espera, FatiaEsperaMs));
            if (r < 0 && errno == EINTR) continue;
            if (r == 0 && espera > 0) {
                CEspera::Processar();
                continue;
            }
            break;
        }
        int erro = 0;
        socklen_t tamanho = sizeof erro;
        if (r <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0 || erro != 0) {
            ::close(fd);
            return Resultado::Falhou;
        }
    }
    m_fd = fd;
    return Resultado::Ok;
}

bool CSoqueteTcp::Enviar(const uint8_t* dados, int tamanho, int prazoMs) {
    if (m_fd < 0) return false;
    const auto limite = Depois(prazoMs);
    int enviado = 0;
    while (enviado < tamanho) {
        const ssize_t n = ::send(m_fd, dados + enviado, static_cast<size_t>(tamanho - enviado), MSG_NOSIGNAL);
        if (n > 0) {
            enviado += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            MarcarPerdido();
            return false;
        }
        const int espera = MsAte(limite);
        if (espera == 0) return false;
        pollfd p{m_fd, POLLOUT, 0};
        if (::poll(&p, 1, espera) < 0 && errno != EINTR) return false;
    }
    return true;
}

bool CSoqueteTcp::Receber(QByteArray& destino, int minimo, int prazoMs) {
    if (m_fd < 0) return false;
    const auto limite = Depois(prazoMs);
    char bloco[512];
    while (destino.size() < minimo) {
        const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, 0);
        if (n > 0) {
            destino.append(bloco, static_cast<qsizetype>(n));
            continue;
        }
        if (n == 0) {  // the peer closed the connection
            MarcarPerdido();
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            MarcarPerdido();
            return false;
        }
        const int espera = MsAte(limite);
        // A stop asked for while the windows painted ends the wait as its time-out would.
        if (espera == 0 || CInterrupcao::VerificarSinalizada()) return true;
        // In slices, so that the windows can paint while a device is slow or silent (CEspera::Processar
        // does nothing unless a long operation asked for it).
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, std::min(espera, FatiaEsperaMs)) < 0 && errno != EINTR) return false;
        if (p.revents == 0) CEspera::Processar();
    }
    return true;
}

void CSoqueteTcp::Descartar() {
    if (m_fd < 0) return;
    char bloco[512];
    for (;;) {
        const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, 0);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) MarcarPerdido();
        return;
    }
}

void CSoqueteTcp::MarcarPerdido() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_perdido = true;
}

bool CSoqueteTcp::Fechar() {
    if (m_fd < 0) {
        const bool perdido = m_perdido;
        m_perdido = false;
        return perdido;
    }
    const int r = ::close(m_fd);
    m_fd = -1;
    return r == 0 || errno != EBADF;
}
