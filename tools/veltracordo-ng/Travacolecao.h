#pragma once
// The write lock of one collection. Whoever writes `<collection folder>/<serial>` (a download from the
// device, a folder import) holds it from before it first touches the device or the store until its work is
// done, the erase of the device included, whether the collection is there yet or its first store is still
// built aside. It is a lock (Travaarquivo.h) on the file `.<serial>.trava` of the collection folder.

#include "Travaarquivo.h"

#include <filesystem>

class CTravaColecao {
public:
    // Takes the lock of the collection `pastaSerie` without waiting for it: COLETA_SUCESSO;
    // COLETA_COLECAO_OCUPADA while another writer holds it; COLETA_ERRO_PASTA when the collection folder
    // takes no lock file (something other than a file in its place, a folder that may not be written), said
    // on standard error with the file and why (another user's lock file this one may not open as well: a
    // collection is the folder's, which its users share).
    int Tomar(const std::filesystem::path& pastaSerie);
    void Liberar() { m_trava.Liberar(); }

private:
    CTravaArquivo m_trava;
};
