#pragma once
// What the connection dialog's controls and its preferences both show.

#include <QString>
#include <QStringList>

// The Ethernet time-out a first connection offers, in ms.
inline QString TimeoutEthernetPadrao() { return QStringLiteral("3000"); }

// The parity items as the program ships them (even, odd, none). A parity stored while another language
// was shown is found among these by position.
inline const QStringList ParidadesPortugues = {QStringLiteral("Par"), QString::fromUtf8("Ímpar"),
                                               QStringLiteral("Nenhuma")};
