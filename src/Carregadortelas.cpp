// The program's side of the data screens' module (connection/Telasdados.h): built into the program itself, not
// into the library the tests link.
#include "connection/Telasdados.h"

#include "Carimbocompilacao.h"
#include "core/Motivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}

// Reads `tamanho` bytes at `posicao` of the file open on `descritor` into `destino`: false when the file holds
// fewer.
bool LerTrecho(int descritor, qint64 posicao, void* destino, qint64 tamanho) {
    if (posicao < 0 || tamanho < 0) return false;
    auto* bytes = static_cast<char*>(destino);
    while (tamanho > 0) {
        const ssize_t lidos = ::pread(descritor, bytes, size_t(tamanho), off_t(posicao));
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos <= 0) return false;
        bytes += lidos;
        posicao += lidos;
        tamanho -= lidos;
    }
    return true;
}

// The stamp of the module's file open on `descritor` (empty when it has none).
QByteArray LerCarimbo(int descritor) {
    struct stat dados;
    if (::fstat(descritor, &dados) != 0 || !S_ISREG(dados.st_mode)) return QByteArray();
    ElfW(Ehdr) cabecalho;
    if (!LerTrecho(descritor, 0, &cabecalho, sizeof cabecalho)) return QByteArray();
    if (std::memcmp(cabecalho.e_ident, ELFMAG, SELFMAG) != 0 || cabecalho.e_shentsize != sizeof(ElfW(Shdr)) ||
        cabecalho.e_shstrndx >= cabecalho.e_shnum)
        return QByteArray();
    const auto secao = [&](unsigned indice, ElfW(Shdr) & destino) {
        return LerTrecho(descritor, qint64(cabecalho.e_shoff + indice * sizeof(ElfW(Shdr))), &destino, sizeof destino);
    };
    ElfW(Shdr) nomes;
    if (!secao(cabecalho.e_shstrndx, nomes)) return QByteArray();
    const QByteArray procurado = QByteArray(SECAO_CARIMBO_TELAS_DADOS) + '\0';
    for (unsigned i = 0; i < cabecalho.e_shnum; ++i) {
        ElfW(Shdr) atual;
        if (!secao(i, atual) || atual.sh_name >= nomes.sh_size) return QByteArray();
        QByteArray nome(procurado.size(), '\0');
        if (!LerTrecho(descritor, qint64(nomes.sh_offset + atual.sh_name), nome.data(), nome.size()) ||
            nome != procurado)
            continue;
        // A stamp is a digest's hexadecimal text: a section much larger is not one.
        if (atual.sh_size > 256) return QByteArray();
        QByteArray carimbo(qsizetype(atual.sh_size), '\0');
        if (!LerTrecho(descritor, qint64(atual.sh_offset), carimbo.data(), carimbo.size())) return QByteArray();
        return carimbo.left(carimbo.indexOf('\0'));
    }
    return QByteArray();
}

// Opens a file for reading only; never waits (a pipe in the module's place is refused, not waited on).
int AbrirLeitura(const QString& caminho) {
    int descritor;
    do {
        descritor = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (descritor < 0 && errno == EINTR);
    return descritor;
}
}  // namespace

QByteArray LerCarimboModulo(const QString& caminho) {
    const int descritor = AbrirLeitura(caminho);
    if (descritor < 0) return QByteArray();
    const QByteArray carimbo = LerCarimbo(descritor);
    ::close(descritor);
    return carimbo;
}

QByteArray ObterCarimboPrograma() { return QByteArrayLiteral(VELTRACORDO_CARIMBO); }

void DefinirPastaTelasDados(const QString& pasta) { PastaDefinida() = pasta; }

const T_fabrica_telas_dados& FabricaTelasDados() {
    static const T_fabrica_telas_dados* fabrica = nullptr;
    if (fabrica) return *fabrica;
    const QString pasta = PastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : PastaDefinida();
    const QString caminho = QDir(pasta).absoluteFilePath(QString::fromLatin1(ARQUIVO_TELAS_DADOS));
    // The file is opened once, its stamp read from it and the module loaded through the same descriptor: a file
    // put in its place after the check is never the one loaded.
    const int descritor = AbrirLeitura(caminho);
    if (descritor < 0) {
        const int erro = errno;
        throw CErroModuloTelas(caminho, false, TextoErroSistema(erro));
    }
    // Checked before the module is loaded: loading runs its code, which a module of another build may no longer
    // match with the program's.
    if (LerCarimbo(descritor) != ObterCarimboPrograma()) {
        ::close(descritor);
        throw CErroModuloTelas(caminho, true, QString());
    }
    const QByteArray aberto = "/proc/self/fd/" + QByteArray::number(descritor);
    // The loader's reasons begin with the name it was given, which says nothing to the user.
    const auto motivo = [&aberto] {
        QString texto = QString::fromLocal8Bit(dlerror());
        const QString prefixo = QString::fromLatin1(aberto) + QStringLiteral(": ");
        if (texto.startsWith(prefixo)) texto.remove(0, prefixo.size());
        return texto;
    };
    // Loaded for good: its windows live until the program ends. The descriptor stays open with it, so the name
    // the module is known by in the process keeps naming its file.
    void* modulo = dlopen(aberto.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        const QString texto = motivo();
        ::close(descritor);
        throw CErroModuloTelas(caminho, false, texto);
    }
    using Entrada = const T_fabrica_telas_dados* (*)();
    const auto entrada = reinterpret_cast<Entrada>(dlsym(modulo, ENTRADA_TELAS_DADOS));
    if (!entrada) {
        const QString texto = motivo();
        // The descriptor stays open: a module may stay in the process after it is closed, known by this name,
        // and a later load through a descriptor of the same number would be handed it unchecked.
        dlclose(modulo);
        throw CErroModuloTelas(caminho, false, texto);
    }
    fabrica = entrada();
    return *fabrica;
}
