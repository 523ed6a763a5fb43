#pragma once
// Runs a program to its end, as a user or a scheduler would, and keeps what it said.

#include <QString>
#include <QStringList>

struct T_processo {
    int codigo = -1;  // exit status; -1 when it did not start or end normally
    QByteArray saida;
    QByteArray erros;
};

// `programa`: a path, or a name found on the PATH. Ends it after `limiteMs`.
T_processo RodarProcesso(const QString& programa, const QStringList& argumentos = {}, int limiteMs = 120000);
// Programs built beside the main program (build/Quenvaro, build/Pellandra).
QString CaminhoProgramaConstruido(const QString& nome);
// The program and its arguments as a command that runs them bound by file permissions, as any user is: the
// superuser's power over them is left out (setpriv drops it from the capabilities the program may have), so
// a folder that may not be read or written is that to the program too. Empty when it cannot be had (the
// superuser without setpriv).
QStringList ComandoSemPoderSobreArquivos(const QString& programa, const QStringList& argumentos = {});
// The program and its arguments as a command that runs them in a pid namespace of their own, with a /proc of
// their own, as in a container: no process outside it is seen there. The superuser's through unshare; another
// user's through a user namespace as well, that user mapped to itself, where the system allows one. Empty when
// it cannot be had.
QStringList ComandoNamespacePids(const QString& programa, const QStringList& argumentos = {});
