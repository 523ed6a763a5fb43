#pragma once
// Splitting texts, telling UTF-8 text from other bytes, keeping characters a terminal acts on out of messages,
// and the time-stamp text of downloaded samples: a date-time together with the sample's own millisecond count,
// "YYYY/MM/DD HH:MM:SS.mmmNNN" (mmm the milliseconds of the date-time, NNN the count).

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>

// The non-empty pieces of the text between separators, in order: leading, trailing and doubled separators
// give no empty pieces.
QStringList DividirTexto(const QString& texto, QChar separador);

// True when the bytes are UTF-8 text (no stray or missing continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF). Qt reads command-line arguments as UTF-8 and puts U+FFFD in place of
// what is not, so such an argument would name another file or folder than the one given.
bool VerificarUtf8(QByteArrayView bytes);

// True for a character that a terminal or a listing acts on or hides instead of showing: the controls (C0,
// DEL, C1), the line and paragraph separators and the invisible format characters, among them the
// bidirectional overrides, embeddings and isolates ("abc<U+202E>txt.exe" reads "abcexe.txt").
bool VerificarCaractereOculto(char32_t caractere);
// The text as a message line may carry it to a terminal, a mail or a journal: every character that
// VerificarCaractereOculto names, and half a surrogate pair, written as an escape ("\x1B", "\u202E",
// "\U000E0041"), so that what names it (an argument, a file, a device's tag) can neither move the cursor, nor
// recolour, clear or retitle the terminal, nor turn the line around.
QString EscaparCaracteresOcultos(const QString& texto);
// One line of the program's on standard error, "veltracordo-config: " and the text escaped as above, written
// at once: a failure that nothing on the screen shows, or a run that has no screen.
void EscreverLinhaErro(const QString& texto);

// Date-time double (days since 30 December 1899) and count to the 26-character time-stamp text (the count
// padded to at least three digits). A value that is no date-time (not finite) gives the base day.
QString DataHoraParaTexto(double dataHora, int16_t milissegundos);
// Reads a time-stamp text back. On success writes both outputs and returns true; on any error returns
// false and leaves both outputs as they were.
bool TextoParaDataHora(const QString& texto, double& dataHora, int16_t& milissegundos);
