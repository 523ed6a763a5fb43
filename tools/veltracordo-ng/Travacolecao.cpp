/*
 * Takes one collection's write lock on a hidden file beside its folder, and warns with the file
 * and the reason when that file cannot serve as a lock.
 */
#include "Travacolecao.h"

#include "Avisos.h"
#include "VeltracordoNG.h"

namespace fs = std::filesystem;

int CTravaColecao::Tomar(const fs::path& pastaSerie) {
    // For pastaSerie /dados/1234 the lock file is /dados/.1234.trava.
    const fs::path arquivo = pastaSerie.parent_path() / ("." + pastaSerie.filename().native() + ".trava");
    std::string motivo;
    const int tomada = m_trava.Tomar(arquivo, motivo);
    // An unopenable lock file of another user is also reported and returned as a folder error.
    if (tomada != COLETA_ERRO_PASTA && tomada != COLETA_TRAVA_INACESSIVEL) return tomada;
    Avisar("the collection's lock cannot be taken", arquivo.native() + ": " + motivo);
    return COLETA_ERRO_PASTA;
}
