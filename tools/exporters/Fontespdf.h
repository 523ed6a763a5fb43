#pragma once
// The two standard fonts of the PDF documents, Helvetica and Helvetica-Bold, in WinAnsiEncoding
// (Windows-1252): every reader has them, so nothing is embedded, and the accents of Portuguese and Spanish
// show and come back when the text is copied or extracted. Widths are those of the fonts' standard metrics.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// A character's advance in thousandths of the font size. Codes below the space count as a space (the
// writer shows them as one).
int LarguraCaracterePdf(unsigned char codigo, bool negrito);

// A Windows-1252 text's advance in thousandths of the font size.
int LarguraTextoPdf(QByteArrayView texto, bool negrito);

// A text in Windows-1252; a character the encoding lacks becomes "?", a control character a space.
QByteArray TextoWinAnsi(QStringView texto);
