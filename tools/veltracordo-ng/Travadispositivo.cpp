#include "Travadispositivo.h"

#include "Avisos.h"
#include "VeltracordoNG.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

fs::path CTravaDispositivo::Arquivo(int32_t serie) {
    const char* pasta = std::getenv(VariavelPasta);
    return fs::path(pasta && *pasta ? pasta : PastaPadrao) / ("veltracordo-" + std::to_string(serie) + ".trava");
}

int CTravaDispositivo::Tomar(int32_t serie) {
    const fs::path arquivo = Arquivo(serie);
    std::string motivo;
    const int tomada = m_trava.Tomar(arquivo, motivo);
    if (tomada == COLETA_ERRO_PASTA)
        Avisar("the lock of device " + std::to_string(serie) + " cannot be taken", arquivo.native() + ": " + motivo);
    return tomada;
}
