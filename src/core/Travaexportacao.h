#pragma once
// The lock the exports take turns through: the hand-over has fixed names in the data folder, so an export or
// report holds it from before it writes the hand-over until its program has read it. It is an advisory lock
// (flock) on ARQUIVO_TRAVA_EXPORTACAO: the system lets it go when its holder ends, however it ends, so a file
// left behind by a holder that died (empty after a power cut, or anything else in it) is simply taken over.
// The holder writes its process number into the file and removes the file as it lets go.
//
// The program that reads the hand-over gets the lock with it: the starter leaves the lock's descriptor open
// in the program (named in VARIAVEL_TRAVA_EXPORTACAO) and lets go of its own without removing the file
// (Entregar), so the lock is held without a gap by whoever still needs the hand-over. The program takes it
// over (ReceberDoAmbiente) and lets go once it has read what was handed over; a program that ends before
// lets go by ending.
//
//     starter                                   program
//     Tomar, write the hand-over
//     start, the descriptor inherited ------->  ReceberDoAmbiente
//     Entregar                                  read the hand-over, write the document
//                                               Liberar

#include <QString>

// Set in the environment of the program the lock is handed to: the number of its descriptor there.
inline constexpr char VARIAVEL_TRAVA_EXPORTACAO[] = "VELTRACORDO_TRAVA_EXPORTACAO";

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

    // The descriptor of the lock held, to be left open in the program it is handed to; -1 when none is held.
    int ObterDescritor() const { return m_descritor; }
    // The program started with the descriptor holds the lock now: this side closes its own and leaves the file,
    // which the program removes as it lets go.
    void Entregar();
    // The program's side: takes over the lock handed to it in VARIAVEL_TRAVA_EXPORTACAO when that descriptor is
    // the file `arquivo` names and holds its lock (or takes it at once); the variable is removed, so nothing
    // this program starts gets it. False, the descriptor left alone, when there is none or it is no such lock.
    bool ReceberDoAmbiente(const QString& arquivo);

    // The reason of the last refusal, in the words of core/Motivos.h: the system's, or Motivo::NaoRegular for
    // anything but a regular file, Motivo::LigacoesFisicas for a file that has other names.
    const QString& ObterErro() const { return m_erro; }

private:
    // Writes the holder's process number over whatever the file held; false with errno when it cannot.
    bool EscreverProcesso() const;

    int m_descritor = -1;
    QString m_arquivo;
    QString m_erro;
};
