/*
 * Points the data home and the download library's lock folder at one temporary folder for the
 * object's lifetime. Each variable's earlier state is saved first and restored in reverse order on
 * destruction. The lock folder is created before its variable names it.
 */
#include "common/Ambienteteste.h"

#include "core/Espera.h"

#include <QDir>

namespace {
constexpr const char* VariavelDados = "XDG_DATA_HOME";
}  // namespace

CAmbienteTeste::CAmbienteTeste(bool encurtarEsperas) {
    Definir(VariavelDados, m_dir.path(), m_dados);
    QDir().mkpath(pastaTravas());
    Definir(VariavelPastaTravas, pastaTravas(), m_travas);
    // A no-op sleeper makes fixed waits return at once; the destructor passes an empty function
    // either way.
    if (encurtarEsperas) CEspera::DefinirDormidor([](int) {});
}

CAmbienteTeste::~CAmbienteTeste() {
    CEspera::DefinirDormidor({});
    Restaurar(VariavelPastaTravas, m_travas);
    Restaurar(VariavelDados, m_dados);
}

void CAmbienteTeste::Definir(const char* nome, const QString& valor, TVariavel& guardada) {
    guardada.tinhaAnterior = qEnvironmentVariableIsSet(nome);
    guardada.anterior = qgetenv(nome);
    qputenv(nome, valor.toLocal8Bit());
}

void CAmbienteTeste::Restaurar(const char* nome, const TVariavel& guardada) {
    if (guardada.tinhaAnterior)
        qputenv(nome, guardada.anterior);
    else
        qunsetenv(nome);
}
