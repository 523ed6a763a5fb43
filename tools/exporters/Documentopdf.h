#pragma once
// A paginated table in a PDF document: a title block on the first page (an optional logo, the title, lines
// of information), the column headings at the top of every page, the page number at the bottom. A4,
// portrait up to five columns, landscape beyond; the font shrinks when the columns would not fit, and a
// text too wide for its cell is cut with an ellipsis. The text is in the standard Helvetica fonts
// (Fontespdf.h), so it is drawn by every reader and can be copied and extracted.

#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct T_documento_pdf {
    QString Titulo;
    QStringList Informacoes;  // lines under the title, first page only
    QImage Logo;              // top left of the first page, when not null
    QStringList Cabecalhos;
    int ColunasTexto = 1;  // the first columns are left-aligned texts; the others right-aligned numbers
    QStringList Modelos;   // a typical text per column, for its width (may be shorter than the headings)
    QString TextoPagina;   // "%1": the page number
    QString Criador;       // the producing program, in the document's properties
};

// Fills `celulas` with the next row, each cell in Windows-1252 (TextoWinAnsi), the views kept valid until
// the next call: 1, 0 at the end, -1 on an error (the document is then abandoned).
using FonteLinhasPdf = std::function<int(QList<QByteArrayView>& celulas)>;

bool EscreverDocumentoPdf(const T_documento_pdf& documento, const FonteLinhasPdf& proxima, QIODevice& destino,
                          QString& erro);
