#pragma once
// Files read by a path, which may name anything: only a regular file is read, so that no path opened (a FIFO
// nobody writes, a socket, a terminal or another device) can hold the reader waiting, and whole files are
// read under a bound on their size, so that none can fill memory.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// Opens `caminho` to be read when it is a regular file (a link is followed). The file is opened without
// waiting and only then looked at, so a FIFO or a device put in its place is turned away as well. False
// when it is missing, cannot be opened or is no regular file; `erro` (when given) then says why, the path
// first. `arquivo` is open on success, by its descriptor (it carries no file name).
bool AbrirArquivoRegular(QFile& arquivo, const QString& caminho, QString* erro = nullptr);

// The whole of `caminho`, at most `maximo` bytes. Only a regular file is read (AbrirArquivoRegular), its
// size checked before anything is read; a file that grows meanwhile is read up to one byte past the bound.
// Nothing when the file cannot be opened or read or holds more; `erro` (when given) then says why, the path
// first ("larger than N bytes" for a file refused for its size).
std::optional<QByteArray> LerArquivoLimitado(const QString& caminho, qint64 maximo, QString* erro = nullptr);
