/*
 * Serves the device's connection on a detached thread. Iniciar stores the answerer and the
 * listening socket before starting that thread, and Atender then polls the listener and any open
 * connection once a second, forever. Received bytes are gathered and cut into 12-byte request
 * frames, and each frame goes to the answerer, whose reply is sent whole. A refused request or a
 * closed peer closes the connection.
 */
#include "Apoiotcp.h"

#include "Apoiofuzz.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace Fuzz {

void CDispositivoTcp::Iniciar(TAtendente atendente) {
    m_atendente = std::move(atendente);
    m_escuta = EscutarLocal(m_porta);
    std::thread([this] { Atender(); }).detach();
}

void CDispositivoTcp::Atender() {
    int conexao = -1;
    std::vector<uint8_t> recebidos;
    for (;;) {
        pollfd p[2] = {{m_escuta, POLLIN, 0}, {conexao, POLLIN, 0}};
        if (poll(p, conexao >= 0 ? 2 : 1, 1000) <= 0) continue;
        if (p[0].revents & POLLIN) {
            // The link opens a connection anew only after closing its last one.
            const int nova = accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (nova >= 0) {
                // Each reply goes at once, as a device's does.
                const int sim = 1;
                setsockopt(nova, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
                if (conexao >= 0) close(conexao);
                conexao = nova;
                recebidos.clear();
            }
            // A round that accepts a connection reads no data, even when the old connection was
            // ready; that data is read after the next poll.
            continue;
        }
        if (conexao < 0 || !(p[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        uint8_t buffer[1024];
        const ssize_t n = recv(conexao, buffer, sizeof buffer, 0);
        if (n <= 0) {
            close(conexao);
            conexao = -1;
            continue;
        }
        recebidos.insert(recebidos.end(), buffer, buffer + n);
        while (recebidos.size() >= 12) {
            const std::vector<uint8_t> pedido(recebidos.begin(), recebidos.begin() + 12);
            recebidos.erase(recebidos.begin(), recebidos.begin() + 12);
            std::vector<uint8_t> resposta;
            if (!m_atendente(pedido, resposta)) {
                close(conexao);
                conexao = -1;
                break;
            }
            // A failed or short send stops this batch, and the frames still buffered wait for the
            // next bytes received.
            if (send(conexao, resposta.data(), resposta.size(), MSG_NOSIGNAL) != ssize_t(resposta.size())) break;
        }
    }
}

}  // namespace Fuzz
