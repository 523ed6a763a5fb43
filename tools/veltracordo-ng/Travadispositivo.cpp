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
    // The download gives way with a code alone; who holds the device, perhaps another user's scheduled run,
    // is for whoever reads the scheduler's mail to find out.
    if (tomada == COLETA_COLECAO_OCUPADA)
        Avisar("another download holds the lock of device " + std::to_string(serie), arquivo.native() + ": " + motivo);
    return tomada;
}
