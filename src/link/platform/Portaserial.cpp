#include "link/platform/Portaserial.h"
#include "link/platform/Prazo.h"

#include "core/Espera.h"
#include "link/platform/Interrupcao.h"
#include "link/platform/Velocidadeserial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace {

using Relogio = CPortaSerial::Relogio;

CPortaSerial::TTempoLinha& TempoLinha() {
    static CPortaSerial::TTempoLinha tempo;
    return tempo;
}

Relogio::time_point Agora() { return TempoLinha().agora ? TempoLinha().agora() : Relogio::now(); }

int MsAte(Relogio::time_point limite) { return prazo::MsAte(limite, Agora()); }
Relogio::time_point Depois(int ms) { return prazo::Depois(ms, Agora()); }

// Waits up to `espera` for the events of `p` (with no descriptor, just the time); the result is poll's.
int Esperar(pollfd* p, std::chrono::microseconds espera) {
    if (TempoLinha().esperar) {
        TempoLinha().esperar(Agora() + espera);
        return p ? ::poll(p, 1, 0) : 0;
    }
    const timespec ts{static_cast<time_t>(espera.count() / 1'000'000),
                      static_cast<long>(espera.count() % 1'000'000) * 1000};
    return ::ppoll(p, p ? 1 : 0, &ts, nullptr);
}

int Esperar(pollfd* p, int ms) { return Esperar(p, std::chrono::microseconds(int64_t{ms} * 1000)); }

// The longest a wait for a reply goes without letting the windows paint.
constexpr int FatiaEsperaMs = 50;

// Errors after which the descriptor is useless: the adapter was unplugged or the other end is gone.
bool VerificarErroFatal(int erro) { return erro == EIO || erro == ENXIO || erro == ENODEV || erro == EBADF; }

speed_t ConstanteVelocidade(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

}  // namespace

void CPortaSerial::DefinirTempoLinha(TTempoLinha tempo) { TempoLinha() = std::move(tempo); }

CPortaSerial::~CPortaSerial() { Fechar(); }

bool CPortaSerial::Abrir(const QString& nome) {
    Fechar();
    m_perdida = false;
    m_estadoLido = false;
    m_ultimoByte.reset();
    if (nome.isEmpty()) return false;
    const QString caminho = nome.startsWith('/') ? nome : QStringLiteral("/dev/") + nome;
    const int fd = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Only terminal devices; another program's lock (same convention as other serial tools) means busy.
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Nobody else may open the line while the link holds it (a second master would garble frames).
    ::ioctl(fd, TIOCEXCL);
    m_fd = fd;
    return true;
}

bool CPortaSerial::LerEstado() {
    if (m_fd < 0) return false;
    m_estadoLido = ::tcgetattr(m_fd, &m_estado) == 0;
    return m_estadoLido;
}

namespace {
// Unix98 pty slaves (majors 136-143) and the legacy BSD ones (major 3).
bool EhPseudoTerminal(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const unsigned maior = major(info.st_rdev);
    return (maior >= 136 && maior <= 143) || maior == 3;
}
}  // namespace

bool CPortaSerial::Configurar(int baud, int bitsDados, Paridade paridade, int bitsParada) {
    if (m_fd < 0 || !m_estadoLido) return false;
    termios t = m_estado;
    // Raw bytes both ways: no line editing, no translation, no software or hardware flow control.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | IGNPAR | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CREAD | CLOCAL;
    switch (bitsDados) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (paridade) {
    case Paridade::Nenhuma: break;
    case Paridade::Par: t.c_cflag |= PARENB; break;
    case Paridade::Impar: t.c_cflag |= PARENB | PARODD; break;
    case Paridade::Marca: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case Paridade::Espaco: t.c_cflag |= PARENB | CMSPAR; break;
    }
    if (paridade != Paridade::Nenhuma) t.c_iflag |= INPCK;
    if (bitsParada >= 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t constante = ConstanteVelocidade(baud);
    if (constante != B0) {
        if (::cfsetispeed(&t, constante) != 0 || ::cfsetospeed(&t, constante) != 0) return false;
    }
    if (::tcsetattr(m_fd, TCSANOW, &t) != 0) {
        // A pseudo-terminal has no line to frame: the kernel drops the parity bit and may then refuse
        // the same setting on a later open. Parity means nothing there, so the rest is set without it.
        if (paridade == Paridade::Nenhuma || !EhPseudoTerminal(m_fd)) return false;
        t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
        t.c_iflag &= ~INPCK;
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0) return false;
    }
    if (constante == B0 && !DefinirVelocidadeLivre(m_fd, baud)) return false;
    m_baud = baud;
    return true;
}

void CPortaSerial::DefinirRts(bool ligado) {
    if (m_fd < 0) return;
    int bits = TIOCM_RTS;
    // ptys and adapters without modem lines answer ENOTTY or EINVAL: nothing to switch, nothing to fail.
    ::ioctl(m_fd, ligado ? TIOCMBIS : TIOCMBIC, &bits);
}

void CPortaSerial::Purgar() {
    if (m_fd >= 0) ::tcflush(m_fd, TCIOFLUSH);
}

bool CPortaSerial::Escrever(const uint8_t* dados, int tamanho, int prazoMs) {
    if (m_fd < 0) return false;
    const auto limite = Depois(prazoMs);
    int enviado = 0;
    while (enviado < tamanho) {
        const ssize_t n = ::write(m_fd, dados + enviado, static_cast<size_t>(tamanho - enviado));
        if (n > 0) {
            enviado += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            if (VerificarErroFatal(errno)) MarcarPerdida();
            return false;
        }
        pollfd p{m_fd, POLLOUT, 0};
        const int espera = MsAte(limite);
        if (espera == 0) return false;
        const int r = Esperar(&p, espera);
        if (r < 0 && errno != EINTR) return false;
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) {
            MarcarPerdida();
            return false;
        }
    }
    // Wait until the frame has left the UART, so the transmitter is not switched off under it: about as
    // long as the characters still queued take on the line (11 bits each), then look again.
    for (;;) {
        int pendente = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &pendente) != 0 || pendente <= 0) break;
        if (MsAte(limite) == 0) return false;
        const long us = std::clamp<long>(11'000'000L * pendente / std::max(m_baud, 1), 100, 1000);
        Esperar(nullptr, std::chrono::microseconds(us));
    }
    return true;
}

int CPortaSerial::LerDisponivel(uint8_t* destino, int maximo) {
    int lidos = 0;
    while (lidos < maximo) {
        const ssize_t n = ::read(m_fd, destino + lidos, static_cast<size_t>(maximo - lidos));
        if (n > 0) {
            lidos += static_cast<int>(n);
            m_ultimoByte = Agora();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && VerificarErroFatal(errno)) {
            MarcarPerdida();
            return -1;
        }
        break;  // nothing more now (EAGAIN), or 0 at the end of a pty whose other side is not open
    }
    return lidos;
}

int CPortaSerial::Ler(uint8_t* destino, int maximo, int intervaloMs, int totalMs, const Avaliacao& avaliar) {
    if (m_fd < 0) return -1;
    const auto limite = Depois(totalMs);
    int lidos = 0;
    Leitura estado = Leitura::Incompleta;
    while (lidos < maximo) {
        const int n = LerDisponivel(destino + lidos, maximo - lidos);
        if (n < 0) return -1;
        lidos += n;
        if (lidos >= maximo) break;
        if (n > 0 && avaliar) {
            estado = avaliar(lidos);
            if (estado == Leitura::Completa) break;
        }
        int espera = MsAte(limite);
        if (lidos > 0 && m_ultimoByte && estado == Leitura::Incompleta) {
            const auto fimIntervalo = *m_ultimoByte + std::chrono::milliseconds(intervaloMs);
            espera = std::min(espera, MsAte(fimIntervalo));
        }
        // A stop asked for while the windows painted ends the read where it is.
        if (espera == 0 || CInterrupcao::VerificarSinalizada()) break;
        // In slices, so that the windows can paint while a device is slow or silent (CEspera::Processar
        // does nothing unless a long operation asked for it). Bytes that come meanwhile wait in the
        // driver and are timed from when they are read, so a paint never cuts a reply short.
        const int fatia = std::min(espera, FatiaEsperaMs);
        pollfd p{m_fd, POLLIN, 0};
        const int r = Esperar(&p, fatia);
        if (r < 0 && errno != EINTR) return -1;
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) {
            MarcarPerdida();
            return -1;
        }
        // POLLHUP without data: a pty whose other end closed; polling it again would spin, so the slice
        // is waited out quietly.
        if (r > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) Esperar(nullptr, fatia);
        if (!(p.revents & POLLIN)) CEspera::Processar();
    }
    return lidos;
}

bool CPortaSerial::AguardarSilencio(std::chrono::microseconds silencio, int limiteMs) {
    if (m_fd < 0) return false;
    const auto limite = Depois(limiteMs);
    uint8_t descarte[256];
    for (;;) {
        if (LerDisponivel(descarte, sizeof descarte) < 0) return false;
        if (!m_ultimoByte) return true;
        const auto fimSilencio = *m_ultimoByte + silencio;
        const auto agora = Agora();
        if (agora >= fimSilencio) return true;
        if (agora >= limite) return false;
        // The silence between frames is shorter than a millisecond tick at high rates: wait it out to
        // the microsecond.
        const auto espera = std::chrono::ceil<std::chrono::microseconds>(std::min(fimSilencio, limite) - agora);
        pollfd p{m_fd, POLLIN, 0};
        const int r = Esperar(&p, espera);
        if (r < 0 && errno != EINTR) return false;
        if (r > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) Esperar(nullptr, espera);
    }
}

void CPortaSerial::MarcarPerdida() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_perdida = true;
}

bool CPortaSerial::Fechar() {
    if (m_fd < 0) {
        const bool perdida = m_perdida;
        m_perdida = false;
        return perdida;
    }
    ::ioctl(m_fd, TIOCNXCL);
    const int r = ::close(m_fd);
    m_fd = -1;
    m_estadoLido = false;
    m_ultimoByte.reset();
    // Linux releases the descriptor even when close reports an error (EINTR, EIO): the port is closed.
    return r == 0 || errno != EBADF;
}
