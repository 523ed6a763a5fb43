#pragma once
// The built-in Portuguese message table, row by row in its fixed order (one key stands twice).

#include <QList>
#include <QString>

#include <utility>

QList<std::pair<QString, QString>> ObterMensagensPadrao();
