#pragma once
// An advisory lock (flock) on a file of its own, taken without waiting: the system lets it go when its holder
// ends, however it ends, and the holder removes the file as it lets go where it may (in a folder every user of
// the machine writes, only the file's owner may). The collection's write lock (Travacolecao.h) and the
// device's (Travadispositivo.h) are such locks.

#include <filesystem>
#include <string>

class CTravaArquivo {
public:
    CTravaArquivo() = default;
    ~CTravaArquivo() { Liberar(); }
    CTravaArquivo(const CTravaArquivo&) = delete;
    CTravaArquivo& operator=(const CTravaArquivo&) = delete;

    // COLETA_SUCESSO; COLETA_COLECAO_OCUPADA while another holds it (or took it and let go again, each time
    // this one tried); COLETA_TRAVA_INACESSIVEL when a regular file another user made is under its name and this
    // one may not open it (whether that user holds it no one else can tell: the reason in `motivo` all the same,
    // its owner and mode named: "Permission denied; owned by bob (uid 1002), mode 0600"); COLETA_ERRO_PASTA,
    // with the reason in `motivo`, when the file cannot be a lock: something other than a regular file under its
    // name, a folder that is not there or may not be written.
    int Tomar(const std::filesystem::path& arquivo, std::string& motivo);
    void Liberar();

private:
    int m_descritor = -1;
    std::filesystem::path m_arquivo;
};
