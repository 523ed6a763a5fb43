#pragma once
// The write lock of one collection. Whoever writes `<collection folder>/<serial>` (a download from the
// device, a folder import) holds it from before it first touches the device or the store until its work is
// done, the erase of the device included, whether the collection is there yet or its first store is still
// built aside. It is an advisory lock (flock) on the file `.<serial>.trava` of the collection folder: the
// system lets it go when its holder ends, however it ends, and the holder removes the file as it lets go.

#include <filesystem>

class CTravaColecao {
public:
    CTravaColecao() = default;
    ~CTravaColecao() { Liberar(); }
    CTravaColecao(const CTravaColecao&) = delete;
    CTravaColecao& operator=(const CTravaColecao&) = delete;

    // Takes the lock of the collection `pastaSerie` without waiting for it: COLETA_SUCESSO;
    // COLETA_COLECAO_OCUPADA while another writer holds it; COLETA_ERRO_PASTA when the collection folder
    // takes no lock file (something other than a file in its place, a folder that may not be written).
    int Tomar(const std::filesystem::path& pastaSerie);
    void Liberar();

private:
    int m_descritor = -1;
    std::filesystem::path m_arquivo;
};
