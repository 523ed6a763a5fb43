#pragma once
// The lock the exports take turns through: the hand-over has fixed names in the data folder, so an export or
// report holds it from before it writes the hand-over until its program has the files. It is an advisory lock
// (flock) on ARQUIVO_TRAVA_EXPORTACAO: the system lets it go when its holder ends, however it ends, so a file
// left behind by a holder that died (empty after a power cut, or anything else in it) is simply taken over.
// The holder writes its process number into the file and removes the file as it lets go.

#include <QString>

enum class ResultadoTrava {
    Tomada,
    Ocupada,   // another process holds it
    Recusada,  // the file cannot serve as a lock (ObterErro says why)
};

class CTravaExportacao {
public:
    CTravaExportacao() = default;
    ~CTravaExportacao() { Liberar(); }
    CTravaExportacao(const CTravaExportacao&) = delete;
    CTravaExportacao& operator=(const CTravaExportacao&) = delete;

    // Takes the lock of the file `arquivo` without waiting, creating the file when it is missing. Only a
    // regular file of its own is a lock: a FIFO, a link (a dangling one too), a folder, a file that has other
    // names (a hard link) or one that may not be opened in its place is refused at once, never waited on and
    // never written, as is a folder that takes no file or a full disk.
    ResultadoTrava Tomar(const QString& arquivo);
    void Liberar();

    // The reason of the last refusal, in the words of core/Motivos.h: the system's, or Motivo::NaoRegular for
    // anything but a regular file, Motivo::LigacoesFisicas for a file that has other names.
    const QString& ObterErro() const { return m_erro; }

private:
    int m_descritor = -1;
    QString m_arquivo;
    QString m_erro;
};
