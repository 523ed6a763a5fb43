#pragma once
// The 8-bit text code of the device and of its download library (Windows-1252): device texts on the wire,
// channel names in collections and in the export files.

#include <QByteArray>
#include <QString>

// Text to Windows-1252 bytes; a character the code cannot hold becomes "?".
QByteArray TextoParaWindows1252(const QString& texto);
// Windows-1252 bytes to text. The five positions the code leaves undefined map to the C1 control of the
// same number, as Windows itself does, so they survive a round trip.
QString Windows1252ParaTexto(const QByteArray& bytes);
// The first `caracteres` characters of the text, as the device's room for a text counts them: one byte each
// in its code. A character outside the Basic Multilingual Plane (two UTF-16 units) counts one and is kept
// whole or left out whole, never split.
QString CortarParaWindows1252(const QString& texto, qsizetype caracteres);
