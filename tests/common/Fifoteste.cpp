#include "common/Fifoteste.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {
// Far longer than any reader that does not wait holds the FIFO open.
constexpr std::chrono::seconds Paciencia{5};
constexpr std::chrono::milliseconds Intervalo{20};
}  // namespace

CFifoSemEscritor::CFifoSemEscritor(const QString& caminho) : m_caminho(caminho) {
    m_criado = ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0;
    if (m_criado) m_vigia = std::thread([this] { Vigiar(); });
}

CFifoSemEscritor::~CFifoSemEscritor() {
    {
        const std::lock_guard trava(m_trava);
        m_fim = true;
    }
    m_parar.notify_all();
    if (m_vigia.joinable()) m_vigia.join();
    if (m_criado) ::unlink(QFile::encodeName(m_caminho).constData());
}

void CFifoSemEscritor::Vigiar() {
    const QByteArray caminho = QFile::encodeName(m_caminho);
    std::unique_lock trava(m_trava);
    if (m_parar.wait_for(trava, Paciencia, [this] { return m_fim; })) return;
    // Opening to write without waiting succeeds only while a reader holds the FIFO open.
    do {
        const int fd = ::open(caminho.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_preso = true;
            ::close(fd);
        }
    } while (!m_parar.wait_for(trava, Intervalo, [this] { return m_fim; }));
}
