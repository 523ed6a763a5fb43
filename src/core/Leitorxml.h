#pragma once
// The XML documents of the configuration file (.KVZ) and of the language files (.LNG) as they are read:
// CLeitorXML reads one as a stream and keeps nothing but what its caller takes, so a reader that wants a few
// elements of a big file need not build the whole tree first; or reads it whole into a compact document
// (core/Documentoxml.h), for a reader that walks it back and forth. Building and saving a document is
// core/Escritorxml.h's.
//
// Reading never resolves entities: a document that carries a document type declaration is refused
// (neither file format has one, and entity declarations are how a file makes a parser read other files
// or blow up in memory). A document whose elements nest deeper than its format can is refused as well,
// and so is one with an element that carries more attributes than CLeitorXML::AtributosMaximos. An element
// that holds nothing but text keeps that text exactly: a text of blanks is kept (a DOM parser drops it as
// formatting).

#include "core/Documentoxml.h"
#include "core/Erroxml.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// A document read as a stream of elements: no document type declaration
// (so no entity is ever expanded or fetched), no element nested deeper than `profundidadeMaxima` (the root
// is level 1), no element with more than AtributosMaximos attributes, and a document that is not
// well-formed refused wherever the fault lies, however little of the document the caller looks at. Each
// of these throws CErroXML.
//
// The document is looked over before the reader parses any of it (core/Varreduraxml.h): a document type
// declaration, an element of more attributes than the bound, a character XML does not allow and bytes that are
// no character are refused there, and the constructors throw it, with the line (and the column).
//
// The reader is always inside one element (at first the document itself). AvancarFilho finds the next
// child that has a name, an element or a processing instruction; an element found is entered, and the
// caller then leaves it again by LerTexto, by Sair, or by walking its children until AvancarFilho gives
// false. Whatever the caller passes over is read (for the checks above) but never collected.
class CLeitorXML {
public:
    // The deepest either file format goes: the configuration file's structure is fixed; the language
    // file's menus may hold sub-menus, but no menu bar comes near this.
    static constexpr int ProfundidadeMaximaPadrao = 32;
    // The most a file may hold: many times any document the program reads (a configuration file holds
    // some hundred kilobytes), so memory stays bounded whatever path is opened.
    static constexpr qint64 TamanhoMaximoArquivo = 64 * 1024 * 1024;
    // The most attributes an element may carry. Neither format gives an element more than two ("type" and
    // "size"; a page's "name" and "index"). At this bound an attribute costs the stream reader what one of
    // an element of two does; at 256 twice that, at 4,096 twenty times. A document read whole counts them
    // in a byte of each element's record.
    static constexpr int AtributosMaximos = 32;
    static_assert(AtributosMaximos <= CConstrutorDocumentoXML::AtributosMaximos,
                  "a document read whole counts an element's attributes in a byte");

    // The whole file, read at once; throws CErroXML when it cannot be read or holds more than
    // TamanhoMaximoArquivo bytes, and when the look over it finds a document type declaration or an
    // element with too many attributes.
    CLeitorXML(const QString& arquivo, int profundidadeMaxima);
    // A document in memory (`origem` names it in errors); throws as the look over it finds.
    CLeitorXML(const QByteArray& conteudo, const QString& origem, int profundidadeMaxima);
    CLeitorXML(const CLeitorXML&) = delete;
    CLeitorXML& operator=(const CLeitorXML&) = delete;

    // Moves to the next child of the element the reader is in; false at that element's end, which the
    // reader then leaves. Text and comments between children are passed over.
    bool AvancarFilho();
    // What AvancarFilho found: an element (else a processing instruction), and its name (an element's
    // name as written, prefix included; an instruction's target), valid until the reader moves on.
    bool VerificarElemento() const { return m_leitor.isStartElement(); }
    QStringView ObterNome() const;
    // An attribute of the element just found; empty when it has none of that name.
    QString ObterAtributo(const QString& nome) const;

    // The text of the element just entered, which the reader then leaves; false, with `texto` untouched,
    // when the element holds an element. An element of nothing but text (character data and CDATA
    // sections) gives all of it, blanks alone included; beside a comment or a processing instruction, a
    // piece of blanks alone is layout and left out, as a DOM parser reads it.
    bool LerTexto(QString& texto);
    // Leaves the element the reader is in, passing over the rest of it.
    void Sair();
    // Reads the rest of the document, which must end well-formed.
    void Concluir();
    // The whole document as a tree, for a reader that walks it back and forth; only before the first move.
    CDocumentoXML LerDocumento();

private:
    QXmlStreamReader::TokenType Ler();

    QString m_origem;
    QByteArray m_conteudo;
    QXmlStreamReader m_leitor;
    int m_profundidadeMaxima;
    int m_profundidade = 0;  // elements open, the one just found included
};
