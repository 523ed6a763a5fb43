#include "Travadispositivo.h"

#include "Avisos.h"
#include "VeltracordoNG.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

fs::path CTravaDispositivo::Arquivo(int32_t serie) {
    const char* pasta = std::getenv(VELTRACORDONG_VARIAVEL_PASTA_TRAVAS);
    return fs::path(pasta && *pasta ? pasta : VELTRACORDONG_PASTA_TRAVAS_PADRAO) /
           (VELTRACORDONG_PREFIXO_TRAVA + std::to_string(serie) + VELTRACORDONG_SUFIXO_TRAVA);
}

int CTravaDispositivo::Tomar(int32_t serie) {
    const fs::path arquivo = Arquivo(serie);
    std::string motivo;
    const int tomada = m_trava.Tomar(arquivo, motivo);
    if (tomada == COLETA_ERRO_PASTA)
        Avisar("the lock of device " + std::to_string(serie) + " cannot be taken", arquivo.native() + ": " + motivo);
    // A download that gives way says so with its code alone: who holds the device (perhaps another user's
    // scheduled run, in the file of a superuser's run long ended), or whose file this user may not open, is the
    // caller's to say, in its language.
    return tomada;
}
