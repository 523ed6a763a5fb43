/*
 * Opens a path for reading only when the descriptor it opened turns out to be a regular file, and
 * reads such a file whole in 64 KiB chunks under a size bound; LerArquivoLimitado opens through
 * AbrirArquivoRegular, and both word every failure through DescreverFalha.
 */
#include "core/Leituraarquivo.h"

#include "core/Motivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool AbrirArquivoRegular(QFile& arquivo, const QString& caminho, QString* erro) {
    const auto falhar = [&](const QString& motivo) {
        if (erro) *erro = DescreverFalha(caminho, motivo);
        return false;
    };
    // A QFile reused from an earlier open is closed first, so it can take the new descriptor.
    if (arquivo.isOpen()) arquivo.close();
    // Without O_NONBLOCK, opening a FIFO to read waits for a writer, and a serial line for its carrier.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return falhar(TextoErroSistema(errno));
    // fstat looks at the descriptor already open, not the path again, so a file swapped in after
    // the open cannot slip past the check.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return falhar(TextoMotivo(Motivo::NaoRegular));
    }
    // Back to blocking mode for the reads that follow; if the flags cannot be read they are left
    // as they are.
    const int estado = ::fcntl(fd, F_GETFL);
    if (estado != -1) ::fcntl(fd, F_SETFL, estado & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns the descriptor and closes it; only when it refuses the
    // descriptor is it closed here.
    if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return falhar(arquivo.errorString());
    }
    return true;
}

std::optional<QByteArray> LerArquivoLimitado(const QString& caminho, qint64 maximo, QString* erro) {
    const auto falhar = [&](const QString& motivo) -> std::optional<QByteArray> {
        if (erro) *erro = DescreverFalha(caminho, motivo);
        return std::nullopt;
    };
    const auto grandeDemais = [&] { return falhar(TextoMotivo(Motivo::MaiorQue, QString::number(maximo))); };
    QFile arquivo;
    if (!AbrirArquivoRegular(arquivo, caminho, erro)) return std::nullopt;
    if (arquivo.size() > maximo) return grandeDemais();
    QByteArray conteudo;
    conteudo.reserve(arquivo.size());
    constexpr qint64 Pedaco = 64 * 1024;
    // Cleared so that errno at the check below tells only of a failure in these reads.
    errno = 0;
    // The loop stops once the content passes the bound: with maximo at 100 KiB, a file grown to
    // 200 KiB stops after its second chunk, at 128 KiB, and is refused below.
    while (conteudo.size() <= maximo) {
        const QByteArray pedaco = arquivo.read(Pedaco);
        if (pedaco.isEmpty()) break;
        conteudo += pedaco;
    }
    if (arquivo.error() != QFileDevice::NoError) return falhar(errno ? TextoErroSistema(errno) : arquivo.errorString());
    if (conteudo.size() > maximo) return grandeDemais();
    return conteudo;
}
