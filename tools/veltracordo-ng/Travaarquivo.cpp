#include "Travaarquivo.h"

#include "Avisos.h"
#include "VeltracordoNG.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr int Abertura = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

std::string MotivoErro(int erro) {
    if (erro == ELOOP) return "a symbolic link, not a regular file";
    return std::strerror(erro);
}

}  // namespace

int CTravaArquivo::Tomar(const fs::path& arquivo, std::string& motivo) {
    Liberar();
    // A lock taken on a file that is no longer under the name belonged to a holder that let go meanwhile
    // (and removed it): the file now under the name is tried instead. Each turn means another holder came
    // and went, so a few are plenty.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        // Opened as it is first, and made only when missing: in a folder every user writes, the system may
        // refuse to open with O_CREAT a file another user made.
        int fd = open(arquivo.c_str(), Abertura);
        if (fd < 0 && errno == ENOENT) {
            fd = open(arquivo.c_str(), Abertura | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            // Whatever the maker's umask, another user's download must be able to open it to lock it.
            if (fd >= 0) fchmod(fd, 0644);
        }
        if (fd < 0) {
            const int erro = errno;
            motivo = MotivoErro(erro);
            // A file there that may not be opened is another user's, left unreadable to this one: whoever looks
            // after the machine needs to know whose it is. A regular one is a lock that user's download may hold.
            struct stat existente {};
            if ((erro == EACCES || erro == EPERM) && lstat(arquivo.c_str(), &existente) == 0) {
                char modo[8];
                std::snprintf(modo, sizeof modo, "%04o", unsigned(existente.st_mode & 07777));
                motivo += "; owned by " + NomeUsuario(existente.st_uid) + ", mode " + modo;
                if (S_ISREG(existente.st_mode)) return COLETA_TRAVA_INACESSIVEL;
            }
            return COLETA_ERRO_PASTA;
        }
        struct stat aberto {};
        if (fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
            motivo = std::string("not a regular file but ") + TipoArquivo(aberto.st_mode);
            close(fd);
            return COLETA_ERRO_PASTA;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            close(fd);
            // The file's owner is not who holds it (it may be a run long ended): the code alone.
            if (erro == EWOULDBLOCK) return COLETA_COLECAO_OCUPADA;
            motivo = MotivoErro(erro);
            return COLETA_ERRO_PASTA;
        }
        struct stat nomeado {};
        if (lstat(arquivo.c_str(), &nomeado) == 0 && nomeado.st_dev == aberto.st_dev &&
            nomeado.st_ino == aberto.st_ino) {
            m_descritor = fd;
            m_arquivo = arquivo;
            return COLETA_SUCESSO;
        }
        close(fd);
    }
    // Let go and taken again by others each time this one tried: busy, as much as held.
    return COLETA_COLECAO_OCUPADA;
}

void CTravaArquivo::Liberar() {
    if (m_descritor < 0) return;
    // Removed while still held: whoever opened it meanwhile finds it gone from the name once it gets it.
    unlink(m_arquivo.c_str());
    close(m_descritor);
    m_descritor = -1;
}
