#pragma once
// Who holds a lock on a file. An advisory lock (flock, or fcntl's) belongs to no one the file says: its owner
// is whoever first made it, perhaps a run long ended (a lock file a superuser's run left behind in a folder
// every user writes stays the superuser's). The kernel's table of locks, /proc/locks, names the process that
// holds each one by the file's device and inode.

#include <QByteArray>
#include <QString>

#include <optional>

struct T_detentor_trava {
    // The process that holds it; 0 when the table names none this system shows (one of another pid
    // namespace), or it ended meanwhile.
    qint64 Processo = 0;
    // That process's (real) user; the lock file's owner when the process is not known.
    uint Usuario = 0;
    // The lock file's permission bits (0644...).
    uint Modo = 0;
};

// The holder of a lock on `arquivo`, from `tabela`, a table in /proc/locks' form (the other form reads it
// there; a table that cannot be read lists nothing): none when nobody holds one (or the file cannot be read).
// `detentorOculto`: the caller knows the file may be held by a process the table leaves out (this process in a
// pid namespace of its own, whose table lists no lock of a process outside it): a table with no lock on the
// file then gives the file's owner, with no process, rather than none.
std::optional<T_detentor_trava> LocalizarDetentorTrava(const QString& arquivo, const QByteArray& tabela,
                                                       bool detentorOculto);
std::optional<T_detentor_trava> LocalizarDetentorTrava(const QString& arquivo, bool detentorOculto = false);

// The holder's process in `tabela`, a table in /proc/locks' form, of the file on device major:minor with inode
// `inode`: none when no lock of the table is on it; 0 when the locks on it name no process this system shows
// (0, or -1 for a lock of an open file's own). A process waiting for the lock ("->") holds nothing. A flock's
// holder (the kind a download takes) is named before a holder of another kind (fcntl's), which turns no
// download away.
std::optional<qint64> LerProcessoTrava(const QByteArray& tabela, uint maior, uint menor, quint64 inode);

// True when this process runs in a pid namespace of its own (a container's): the kernel's table of locks then
// leaves out every lock of a process outside it, and /proc names none of them.
bool VerificarProcessosOcultos();

// "alice (uid 1001)": the user of that number, by name where the machine knows it ("? (uid 1001)" where not).
QString DescreverUsuario(uint uid);
