#pragma once
// A file read whole under a bound on its size, so that no path opened (a huge file, a device that never
// ends) can fill memory.

#include <QByteArray>
#include <QString>

#include <optional>

// The whole of `caminho`, at most `maximo` bytes. A file's size is checked before anything is read; a
// device's is not known, and it is read in pieces up to one byte past the bound. Nothing when the file
// cannot be opened or read or holds more; `erro` (when given) then says why, the path first.
std::optional<QByteArray> LerArquivoLimitado(const QString& caminho, qint64 maximo, QString* erro = nullptr);
