/*
 * Runs socat as a child process to join two pseudo-terminals, linked under a temporary folder. One
 * link is the device side, and the other is the client side at the caller's path or in the same
 * folder. Criar checks the paths, forks and execs socat with its diagnostics sent to a log file,
 * and then polls until socat's log reports the data loop. Ativo reaps the child without blocking.
 * Encerrar, which Criar and the destructor both call, stops socat, removes a link it made at the
 * caller's path, and deletes the folder.
 */
#include "Parpty.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace {

// socat reads its addresses as "type,option=value,...": a path holding one of these would change what
// it opens, so such paths are refused instead of being passed on.
bool CaminhoSeguroParaSocat(const QString& caminho) {
    for (QChar c : caminho)
        if (c.isSpace() || QStringLiteral(",:!\"'\\;<>|$`").contains(c) || c.unicode() < 0x20) return false;
    return !caminho.isEmpty();
}

bool ELink(const QString& caminho) { return QFileInfo(caminho).isSymLink(); }

}  // namespace

CParPty::CParPty() = default;

CParPty::~CParPty() { Encerrar(); }

bool CParPty::Criar(const QString& caminhoCliente, QString* erro) {
    // Every failure goes through Encerrar, so a half-started pair leaves no process, link or
    // folder behind.
    auto falhar = [&](const QString& texto) {
        if (erro) *erro = texto;
        Encerrar();
        return false;
    };
    // Calling Criar again first tears down any pair already running.
    Encerrar();

    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) return falhar(QStringLiteral("socat not found (install the socat package)"));

    m_pasta = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/veltracordo-sim-XXXXXX"));
    if (!m_pasta->isValid()) return falhar(QStringLiteral("cannot create a temporary folder"));
    m_dispositivo = m_pasta->filePath(QStringLiteral("dispositivo"));
    m_clienteProprio = !caminhoCliente.isEmpty();
    m_cliente =
        m_clienteProprio ? QFileInfo(caminhoCliente).absoluteFilePath() : m_pasta->filePath(QStringLiteral("porta"));
    if (!CaminhoSeguroParaSocat(m_cliente) || !CaminhoSeguroParaSocat(m_dispositivo))
        return falhar(QStringLiteral("unusable path for the pty (blanks or , : ! quotes \\ are not allowed): ") +
                      m_cliente);
    if (m_clienteProprio) {
        // A link left by an earlier run is replaced; anything else at that path is not ours to remove.
        if (ELink(m_cliente)) QFile::remove(m_cliente);
        if (QFileInfo::exists(m_cliente) || ELink(m_cliente))
            return falhar(QStringLiteral("path already exists: ") + m_cliente);
    }

    const QByteArray programa = QFile::encodeName(socat);
    const QByteArray lado1 = "pty,raw,echo=0,link=" + QFile::encodeName(m_cliente);
    const QByteArray lado2 = "pty,raw,echo=0,link=" + QFile::encodeName(m_dispositivo);
    const QByteArray registro = QFile::encodeName(m_pasta->filePath(QStringLiteral("socat.log")));
    // Built before fork so that the child does not need to allocate anything.
    std::vector<char*> argv = {const_cast<char*>(programa.constData()),
                               const_cast<char*>("-d"),
                               const_cast<char*>("-d"),
                               const_cast<char*>(lado1.constData()),
                               const_cast<char*>(lado2.constData()),
                               nullptr};
    // Taken before fork. If the parent has already died when the child reaches prctl, the
    // parent-death signal would not come, so the child checks its parent and exits.
    const pid_t pai = getpid();

    const pid_t pid = fork();
    if (pid < 0) return falhar(QStringLiteral("cannot start socat: ") + QString::fromLocal8Bit(strerror(errno)));
    if (pid == 0) {
        // Only async-signal-safe calls here: the parent may run other threads.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != pai) _exit(127);
        sigset_t nenhum;
        sigemptyset(&nenhum);
        // A signal mask inherited from the forking thread would otherwise survive exec into socat.
        sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        const int nulo = open("/dev/null", O_RDWR);
        const int log = open(registro.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (nulo >= 0) {
            dup2(nulo, 0);
            dup2(nulo, 1);
        }
        // socat's `-d -d` diagnostics go to stderr, which is the log file the wait loop below
        // reads.
        if (log >= 0) dup2(log, 2);
        // Closes every inherited descriptor from 3 up, so socat holds none of the parent's files.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    m_pid = pid;

    // socat logs "starting data transfer loop" once both ptys are set up (raw, no echo) and linked.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (!Ativo()) {
            QFile f(QString::fromLocal8Bit(registro));
            QString detalhe;
            if (f.open(QIODevice::ReadOnly)) detalhe = QString::fromLocal8Bit(f.readAll()).trimmed();
            return falhar(QStringLiteral("socat ended: ") + detalhe);
        }
        if (QFileInfo::exists(m_cliente) && QFileInfo::exists(m_dispositivo)) {
            QFile f(QString::fromLocal8Bit(registro));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains("starting data transfer loop")) return true;
        }
        if (std::chrono::steady_clock::now() > limite) return falhar(QStringLiteral("socat did not start in time"));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool CParPty::Ativo() const {
    if (m_pid <= 0) return false;
    int estado = 0;
    // waitpid returns 0 only while the child is still running. A pid or -1 means it has ended or
    // cannot be waited for.
    const pid_t r = waitpid(m_pid, &estado, WNOHANG);
    if (r == 0) return true;
    // Ended (or reaped): forget the pid so it is never signalled again.
    m_pid = -1;
    return false;
}

void CParPty::Encerrar() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int estado = 0;
        // socat ends at once on SIGTERM; never leave a zombie behind.
        for (int i = 0; i < 200 && waitpid(m_pid, &estado, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // After about 1 s (200 × 5 ms) without an exit, the process is killed and waited for with
        // blocking.
        if (waitpid(m_pid, &estado, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &estado, 0);
        }
        m_pid = -1;
    }
    if (m_clienteProprio && ELink(m_cliente)) QFile::remove(m_cliente);
    // Destroying the QTemporaryDir deletes the folder, together with the device link and the log.
    m_pasta.reset();
    m_cliente.clear();
    m_dispositivo.clear();
    m_clienteProprio = false;
}
