#pragma once
// A document read apart from the program's XML layer (core/Leitorxml.h, core/Documentoxml.h), for a target that
// judges what the program makes of a file against the file itself. Qt's stream reader cuts the text into its
// tokens; the tree is put together here, by the rules the program's documents are read by:
// - a document that is not well-formed, that carries a document type declaration, whose elements nest deeper
//   than the bound (the root is level 1) or one of whose elements carries more attributes than the bound is none;
//   so is one that holds a character XML does not allow (a control character other than tab, line feed and
//   carriage return, U+FFFE, U+FFFF) anywhere, also where Qt's reader takes one for a blank (in a tag, after an
//   instruction's target): the characters are those Qt decodes, in the encoding it takes first and, after a
//   declaration that names another, from the declaration's end in that one;
// - the nodes are elements, texts, comments and processing instructions; the XML declaration is an instruction
//   "xml" among the top-level nodes, and the blanks between top-level nodes are no node;
// - an element holding nothing but text (character data and CDATA sections) has that text, all of it, as one
//   node; in any other element each piece of text (a CDATA section, or the character data between two other
//   nodes) is a node, but for a piece of blanks alone outside a CDATA section, which is layout. Blanks are the
//   characters Unicode counts as spaces, as Qt's DOM reader takes them.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Fuzz {

struct TNoXml {
    enum class TTipo { Elemento, Texto, Comentario, Instrucao };
    TTipo tipo = TTipo::Elemento;
    QString nome;   // an element's name as written, prefix included; an instruction's target
    QString texto;  // a text's characters
    std::vector<std::pair<QString, QString>> atributos;  // as written, in order
    std::vector<TNoXml> filhos;

    bool Elemento() const { return tipo == TTipo::Elemento; }
    // The attribute of that name; none when the element has none.
    std::optional<QString> Atributo(const QString& nome) const;
    // Every text below the node in document order, those of the elements inside included.
    QString Texto() const;
    // The first element or instruction of that name among the children; null when there is none.
    const TNoXml* Filho(const QString& nome) const;
};

// The top-level nodes of a document; none when it is none (above).
std::optional<std::vector<TNoXml>> LerDocumentoXml(const QByteArray& conteudo, int profundidadeMaxima,
                                                   int atributosMaximos);

}  // namespace Fuzz
