// The program's side of the data screens' module (app/Telasdados.h): built into the program itself, not into
// the library the tests link.
#include "app/Telasdados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <stdexcept>

namespace {
QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}
}  // namespace

void DefinirPastaTelasDados(const QString& pasta) { PastaDefinida() = pasta; }

const T_fabrica_telas_dados& FabricaTelasDados() {
    static const T_fabrica_telas_dados* fabrica = nullptr;
    if (fabrica) return *fabrica;
    const QString pasta = PastaDefinida().isEmpty() ? QCoreApplication::applicationDirPath() : PastaDefinida();
    const QString caminho = QDir(pasta).absoluteFilePath(QString::fromLatin1(ARQUIVO_TELAS_DADOS));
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
