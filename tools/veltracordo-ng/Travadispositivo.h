#pragma once
// The device's lock on this machine. A download holds its device, whatever collection folder it writes to,
// from before it first sends the device anything until its erase is done: a second download of the same
// device (over another port, into another folder) would open the device's log under the first one's read,
// and spoil both. It is a lock (Travaarquivo.h) on `veltracordo-<serial>.trava` in /run/lock, the folder
// every user of the machine writes, so that two users' scheduled runs of one device see each other too; the
// environment variable VELTRACORDONG_PASTA_TRAVAS, when set, names another folder (the contract's names,
// VeltracordoNG.h, which callers that look for the lock's holder take too).

#include "Travaarquivo.h"

#include <cstdint>
#include <filesystem>

class CTravaDispositivo {
public:
    // The lock file of device `serie`.
    static std::filesystem::path Arquivo(int32_t serie);

    // Takes the lock of device `serie` without waiting for it: COLETA_SUCESSO; COLETA_COLECAO_OCUPADA while
    // another download holds it, COLETA_TRAVA_INACESSIVEL when its file is another user's that this one may not
    // open (the code alone: the caller names the holder or the file's owner, in its own words);
    // COLETA_ERRO_PASTA when its file cannot be a lock (the folder missing or not writable, something other than
    // a regular file under its name), said on standard error with the file and why.
    int Tomar(int32_t serie);
    void Liberar() { m_trava.Liberar(); }

private:
    CTravaArquivo m_trava;
};
