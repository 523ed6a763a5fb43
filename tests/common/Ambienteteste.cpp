#include "common/Ambienteteste.h"

#include "core/Espera.h"

CAmbienteTeste::CAmbienteTeste(bool encurtarEsperas) {
    m_tinhaAnterior = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_anterior = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
    if (encurtarEsperas) CEspera::DefinirDormidor([](int) {});
}

CAmbienteTeste::~CAmbienteTeste() {
    CEspera::DefinirDormidor({});
    if (m_tinhaAnterior)
        qputenv("XDG_DATA_HOME", m_anterior);
    else
        qunsetenv("XDG_DATA_HOME");
}
