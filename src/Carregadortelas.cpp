// The program's side of the data screens' module (connection/Telasdados.h): built into the program itself, not
// into the library the tests link.
#include "connection/Telasdados.h"

#include "Carimbocompilacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <stdexcept>

namespace {
QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}

// Reads `tamanho` bytes at `posicao` of `arquivo` into `destino`: false when the file holds fewer.
bool LerTrecho(QFile& arquivo, qint64 posicao, void* destino, qint64 tamanho) {
    return posicao >= 0 && arquivo.seek(posicao) && arquivo.read(static_cast<char*>(destino), tamanho) == tamanho;
}
}  // namespace

QByteArray LerCarimboModulo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) return QByteArray();
    ElfW(Ehdr) cabecalho;
    if (!LerTrecho(arquivo, 0, &cabecalho, sizeof cabecalho)) return QByteArray();
    if (std::memcmp(cabecalho.e_ident, ELFMAG, SELFMAG) != 0 || cabecalho.e_shentsize != sizeof(ElfW(Shdr)) ||
        cabecalho.e_shstrndx >= cabecalho.e_shnum)
        return QByteArray();
    const auto secao = [&](unsigned indice, ElfW(Shdr) & destino) {
        return LerTrecho(arquivo, qint64(cabecalho.e_shoff + indice * sizeof(ElfW(Shdr))), &destino, sizeof destino);
    };
    ElfW(Shdr) nomes;
    if (!secao(cabecalho.e_shstrndx, nomes)) return QByteArray();
    const QByteArray procurado = QByteArray(SECAO_CARIMBO_TELAS_DADOS) + '\0';
    for (unsigned i = 0; i < cabecalho.e_shnum; ++i) {
        ElfW(Shdr) atual;
        if (!secao(i, atual) || atual.sh_name >= nomes.sh_size) return QByteArray();
        QByteArray nome(procurado.size(), '\0');
        if (!LerTrecho(arquivo, qint64(nomes.sh_offset + atual.sh_name), nome.data(), nome.size()) || nome != procurado)
            continue;
        // A stamp is a digest's hexadecimal text: a section much larger is not one.
        if (atual.sh_size > 256) return QByteArray();
        QByteArray carimbo(qsizetype(atual.sh_size), '\0');
        if (!LerTrecho(arquivo, qint64(atual.sh_offset), carimbo.data(), carimbo.size())) return QByteArray();
        return carimbo.left(carimbo.indexOf('\0'));
    }
    return QByteArray();
}

QByteArray ObterCarimboPrograma() { return QByteArrayLiteral(VELTRACORDO_CARIMBO); }

void DefinirPastaTelasDados(const QString& pasta) { PastaDefinida() = pasta; }

const T_fabrica_telas_dados& FabricaTelasDados() {
    static const T_fabrica_telas_dados* fabrica = nullptr;
    if (fabrica) return *fabrica;
    const QString pasta = PastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : PastaDefinida();
    const QString caminho = QDir(pasta).absoluteFilePath(QString::fromLatin1(ARQUIVO_TELAS_DADOS));
    // Checked before the module is loaded: loading runs its code, which a module of another build may no longer
    // match with the program's. A missing file is left to the loader, which names it.
    if (QFileInfo::exists(caminho) && LerCarimboModulo(caminho) != ObterCarimboPrograma())
        throw std::runtime_error("the screens module " + caminho.toStdString() +
                                 " cannot be read or is not of this build of the program: install the program and "
                                 "its module together");
    // Loaded for good: its windows live until the program ends.
    void* modulo = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) throw std::runtime_error(std::string("cannot load the screens module: ") + dlerror());
    using Entrada = const T_fabrica_telas_dados* (*)();
    const auto entrada = reinterpret_cast<Entrada>(dlsym(modulo, ENTRADA_TELAS_DADOS));
    if (!entrada) {
        const std::string motivo = dlerror();
        dlclose(modulo);
        throw std::runtime_error("the screens module has no entry: " + motivo);
    }
    fabrica = entrada();
    return *fabrica;
}
