#pragma once
// The message table: message key to message text, ordered by key (keys compare exactly, letter case
// included). It is a value: copying it copies every pair. Looking a key up with operator[] inserts a
// missing key with an empty text into the table looked in, so a lookup never fails and a message that
// no language file provided shows as an empty text. `value()` looks without inserting.

#include <QMap>
#include <QString>

using MapaMensagens = QMap<QString, QString>;
