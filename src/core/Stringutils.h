#pragma once
// Splitting texts, and the time-stamp text of downloaded samples: a date-time together with the sample's
// own millisecond count, "YYYY/MM/DD HH:MM:SS.mmmNNN" (mmm the milliseconds of the date-time, NNN the count).

#include <QString>
#include <QStringList>

#include <cstdint>

// The non-empty pieces of the text between separators, in order: leading, trailing and doubled separators
// give no empty pieces.
QStringList DividirTexto(const QString& texto, QChar separador);

// Date-time double (days since 30 December 1899) and count to the 26-character time-stamp text (the count
// padded to at least three digits). A value that is no date-time (not finite) gives the base day.
QString DataHoraParaTexto(double dataHora, int16_t milissegundos);
// Reads a time-stamp text back. On success writes both outputs and returns true; on any error returns
// false and leaves both outputs as they were.
bool TextoParaDataHora(const QString& texto, double& dataHora, int16_t& milissegundos);
