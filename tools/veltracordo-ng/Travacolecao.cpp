#include "Travacolecao.h"

#include "VeltracordoNG.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

int CTravaColecao::Tomar(const fs::path& pastaSerie) {
    Liberar();
    const fs::path arquivo = pastaSerie.parent_path() / ("." + pastaSerie.filename().native() + ".trava");
    // A lock taken on a file that is no longer under the name belonged to a holder that let go meanwhile
    // (and removed it): the file now under the name is tried instead. Each turn means another writer came
    // and went, so a few are plenty.
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const int fd = open(arquivo.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) return COLETA_ERRO_PASTA;
        struct stat aberto {};
        if (fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode)) {
            close(fd);
            return COLETA_ERRO_PASTA;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            close(fd);
            return erro == EWOULDBLOCK ? COLETA_COLECAO_OCUPADA : COLETA_ERRO_PASTA;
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
    return COLETA_COLECAO_OCUPADA;
}

void CTravaColecao::Liberar() {
    if (m_descritor < 0) return;
    // Removed while still held: whoever opened it meanwhile finds it gone from the name once it gets it.
    unlink(m_arquivo.c_str());
    close(m_descritor);
    m_descritor = -1;
}
