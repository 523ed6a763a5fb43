#include "core/Travaexportacao.h"

#include "core/Motivos.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool CTravaExportacao::EscreverProcesso() const {
    const QByteArray processo = QByteArray::number(qint64(::getpid())) + '\n';
    errno = 0;
    if (::ftruncate(m_descritor, 0) == 0 &&
        ::pwrite(m_descritor, processo.constData(), size_t(processo.size()), 0) == processo.size())
        return true;
    if (errno == 0) errno = ENOSPC;
    return false;
}

ResultadoTrava CTravaExportacao::Tomar(const QString& arquivo) {
    Liberar();
    m_erro.clear();
    const QByteArray nome = QFile::encodeName(arquivo);
    const auto recusar = [this](const QString& motivo) {
        m_erro = motivo;
        return ResultadoTrava::Recusada;
    };
    // A lock taken on a file that is no longer under the name belonged to a holder that let go meanwhile (and
    // removed it): the file now under the name is tried instead. Each turn means another holder came and
    // went, so a few are plenty.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        // Opened without waiting (a FIFO opened to be written waits for a reader) and never through a link.
        const int fd =
            ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
        if (fd < 0) {
            const int erro = errno;
            // A link refused by O_NOFOLLOW says "Too many levels of symbolic links", which it is not.
            struct stat info {};
            if (erro == ELOOP && ::lstat(nome.constData(), &info) == 0 && S_ISLNK(info.st_mode))
                return recusar(TextoMotivo(Motivo::NaoRegular));
            return recusar(TextoErroSistema(erro));
        }
        struct stat aberto {};
        if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
            ::close(fd);
            return recusar(TextoMotivo(Motivo::NaoRegular));
        }
        // A file that has other names is some other file put under the lock's name (a hard link): the process
        // number written below would cut it short. Judged on the file opened, not on the name, which may have
        // changed since.
        if (aberto.st_nlink > 1) {
            ::close(fd);
            return recusar(TextoMotivo(Motivo::LigacoesFisicas, QString::number(qulonglong(aberto.st_nlink))));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            ::close(fd);
            if (erro == EWOULDBLOCK) return ResultadoTrava::Ocupada;
            return recusar(TextoErroSistema(erro));
        }
        struct stat nomeado {};
        if (::lstat(nome.constData(), &nomeado) != 0 || nomeado.st_dev != aberto.st_dev ||
            nomeado.st_ino != aberto.st_ino) {
            ::close(fd);
            continue;
        }
        // Whatever an earlier holder left goes. A folder whose disk is full shows here, before any of the
        // hand-over is written.
        m_descritor = fd;
        if (!EscreverProcesso()) {
            const int erro = errno;
            ::close(fd);
            m_descritor = -1;
            return recusar(TextoErroSistema(erro));
        }
        m_arquivo = arquivo;
        return ResultadoTrava::Tomada;
    }
    return ResultadoTrava::Ocupada;
}

void CTravaExportacao::Liberar() {
    if (m_descritor < 0) return;
    // Removed while still held: whoever opened it meanwhile finds it gone from the name once it gets it.
    ::unlink(QFile::encodeName(m_arquivo).constData());
    ::close(m_descritor);
    m_descritor = -1;
}

void CTravaExportacao::Entregar() {
    if (m_descritor < 0) return;
    // The file stays: the program removes it as it lets go, and until then it is the lock it holds.
    ::close(m_descritor);
    m_descritor = -1;
}

bool CTravaExportacao::ReceberDoAmbiente(const QString& arquivo) {
    Liberar();
    const QByteArray valor = qgetenv(VARIAVEL_TRAVA_EXPORTACAO);
    if (valor.isNull()) return false;
    qunsetenv(VARIAVEL_TRAVA_EXPORTACAO);
    bool numero = false;
    const int fd = valor.toInt(&numero);
    if (!numero || fd < 0) return false;
    // Only the lock's own file, still under its name: a number that names anything else is left alone.
    struct stat aberto {};
    struct stat nomeado {};
    if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode) ||
        ::lstat(QFile::encodeName(arquivo).constData(), &nomeado) != 0 || nomeado.st_dev != aberto.st_dev ||
        nomeado.st_ino != aberto.st_ino)
        return false;
    // The lock the descriptor already holds is only confirmed (a lock of the same kind on the same open file is
    // left as it is, never let go in between); one it does not hold is taken now, or the descriptor is refused.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    m_descritor = fd;
    m_arquivo = arquivo;
    // The file names its holder; on a full disk it keeps the starter's number, the lock held all the same.
    EscreverProcesso();
    return true;
}
