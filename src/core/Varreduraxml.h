#pragma once
// The look over an XML document before Qt's stream reader parses it (CLeitorXML's constructors run it).
//
// Qt's stream reader costs in proportion to the square of what some constructs hold: it compares each
// attribute of an element with every one before it, and each attribute a document type declares with those
// declared before it. So the document is looked over first, in one pass over the characters the reader will read
// (decoded as the reader decodes them), and a document type declaration or an element over the bound is
// refused there, before the reader parses any of it, with the line. The same pass refuses a character XML does
// not allow and bytes that are no character of the encoding, with the line and column where they stand and the
// character by its code: the reader, which decodes the whole document at once, would place bytes it cannot
// decode at the document's start, show a control character as itself, and take one in a tag for a blank. Bytes
// that are no character are refused in the encoding the reader begins with; in one a declaration names, the
// reader reads them as that encoding's stand-in, and so does the pass.

#include <QByteArray>
#include <QString>

// Throws CErroXML (`origem` naming the document) at the first thing the pass refuses: a document type
// declaration, an element of more than `atributosMaximos` attributes, a character XML does not allow, bytes that
// are no character. The characters are those the reader will read: in the encoding its first bytes show (a byte
// order mark, or how the "<" it begins with is written), else UTF-8; and when an XML declaration names another,
// that one from the declaration's end on.
void VerificarDocumentoXml(const QByteArray& conteudo, const QString& origem, int atributosMaximos);
