/*
 * Forks a child that takes an exclusive `flock` or `fcntl` write lock on a file and reports
 * success with one byte over a pipe. The constructor waits for that byte, and the destructor kills
 * and reaps the child. `VerificarTravaLivre` probes with a non-blocking `flock`.
 */
#include "common/Detentorteste.h"

#include <QFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

CProcessoDetentor::CProcessoDetentor(const QString& arquivo, Tipo tipo, int usuario) {
    const QByteArray caminho = QFile::encodeName(arquivo);
    int canal[2];
    // If the pipe fails, `m_processo` stays -1, so `Travado` is false and the destructor does
    // nothing.
    if (::pipe(canal) != 0) return;
    m_processo = ::fork();
    if (m_processo == 0) {
        // The child of a process with threads: nothing but calls that are safe there, up to its end.
        ::close(canal[0]);
        // An `fcntl` write lock needs the file open for writing.
        const int fd = ::open(caminho.constData(), tipo == Tipo::Fcntl ? O_RDWR : O_RDONLY);
        if (fd < 0) ::_exit(1);
        // The group is changed first, because after giving up the user ID, changing the group
        // would no longer be permitted.
        if (usuario >= 0 && (::setresgid(gid_t(usuario), gid_t(usuario), gid_t(usuario)) != 0 ||
                             ::setresuid(uid_t(usuario), uid_t(usuario), uid_t(usuario)) != 0))
            ::_exit(2);
        struct flock regiao {};
        regiao.l_type = F_WRLCK;
        regiao.l_whence = SEEK_SET;
        const bool travado =
            tipo == Tipo::Flock ? ::flock(fd, LOCK_EX | LOCK_NB) == 0 : ::fcntl(fd, F_SETLK, &regiao) == 0;
        if (!travado) ::_exit(3);
        const char pronto = 1;
        if (::write(canal[1], &pronto, 1) != 1) ::_exit(4);
        for (;;) ::pause();
    }
    ::close(canal[1]);
    char pronto = 0;
    // The parent has closed its write end, so a child that exits early makes `read` return 0
    // rather than block.
    m_travado = m_processo > 0 && ::read(canal[0], &pronto, 1) == 1;
    ::close(canal[0]);
}

CProcessoDetentor::~CProcessoDetentor() {
    if (m_processo <= 0) return;
    ::kill(m_processo, SIGKILL);
    ::waitpid(m_processo, nullptr, 0);
}

bool VerificarTravaLivre(const QString& arquivo) {
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A missing file counts as free, but any other open error counts as held.
    if (fd < 0) return errno == ENOENT;
    const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return livre;
}
