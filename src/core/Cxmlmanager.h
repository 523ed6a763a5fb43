#pragma once
// The XML documents of the configuration file (.KVZ) and of the language files (.LNG): CXML builds and
// saves one, CLeitorXML reads one.
//
// One CXML serves one save and is then deleted. Callers build the tree with Qt's DOM handles (QDomNode,
// QDomNodeList); a handle may be null, copying one shares the node.
//
// Results are small codes (CXML::Resultado). Failures of the XML library itself (a file that is missing,
// unreadable, malformed or cannot be written; an invalid element or attribute name) and a parent element
// that a building or lookup step needs but does not find are thrown as CErroXML: every caller runs its
// whole load or save in one try block and turns the error into its own failure result.
//
// Reading never resolves entities: a document that carries a document type declaration is refused
// (neither file format has one, and entity declarations are how a file makes a parser read other files
// or blow up in memory). A document whose elements nest deeper than its format can is refused as well,
// and so is one with an element that carries more attributes than CLeitorXML::AtributosMaximos.
//
// An element that holds nothing but text keeps that text exactly, blanks-only and line breaks included:
// on saving a carriage return is written as a character reference (a literal one would be read back as a
// line feed), and on reading a text of blanks is kept (a DOM parser drops it as formatting).
//
// Saving writes attributes in the order they were set through this class ("type" before "size"), which
// QDomDocument's own serialiser does not keep; it writes UTF-8 without indentation. A writer that streams a
// document without building it (QXmlStreamWriter) writes its texts and attributes through
// EscreverTexto and EscreverAtributo and the file through GravarArquivo, and so writes the same bytes.
//
// CLeitorXML reads a document as a stream and keeps nothing but what its caller takes: a reader that wants
// a few elements of a big file need not build the whole tree first.

#include <QChar>
#include <QDomDocument>
#include <QDomNode>
#include <QDomNodeList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

class QXmlStreamWriter;

class CErroXML : public std::runtime_error {
public:
    explicit CErroXML(const QString& mensagem);
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One entry of CXML::DefinirTextosFilhos: the name of an existing child and the value whose text it gets.
//   int32_t  decimal, "-" when negative (integers and enumerations)
//   QString  the text as it stands
//   bool     "1" or "0"
//   double   general number format, 15 significant digits, with the user's decimal separator
// A single-precision value is widened to double by the caller (the file stores reals that way).
struct T_texto_filho {
    QString nome;
    std::variant<int32_t, QString, bool, double> valor;
};

class CXML {
public:
    enum Resultado : int {
        XML_OK = 0,
        XML_SEM_FILHOS = 1,      // the node has no children; nothing written
        XML_NOME_VAZIO = 2,      // the name given is empty
        XML_LISTA_VAZIA = 3,     // the list in question is empty
        XML_NAO_ENCONTRADO = 4,  // the element is not there, or the handle it needs was not set
        XML_NOS_DEMAIS = 6,      // too many nodes, or a root with other than two children
    };

    CXML();
    ~CXML();
    CXML(const CXML&) = delete;
    CXML& operator=(const CXML&) = delete;

    // The deepest either file format goes: the configuration file's structure is fixed; the language
    // file's menus may hold sub-menus, but no menu bar comes near this.
    static constexpr int ProfundidadeMaximaPadrao = 32;

    // Document.
    int SalvarArquivo(const QString& arquivo);     // 0; throws CErroXML when the file cannot be written
    int CriarRaizConfiguracao(QDomNodeList& nos);  // declaration "1.0" and root "CONFIGURACAO"

    // The top-level nodes: 3 empty, 6 more than maximo.
    int ObterNosDocumento(int maximo, QDomNodeList& nos);

    // Walking and building; the handles belong to the caller.
    int LocalizarFilho(const QDomNodeList& lista, const QString& nome, QDomNode& no);
    int ObterFilhos(const QDomNode& no, QDomNodeList& lista);
    int LocalizarNoConfiguracao(const QString& nome, QDomNode& no);
    int AdicionarFilho(const QDomNode& no, const QString& nome);
    int AdicionarFilhoEm(const QDomNodeList& lista, const QString& pai, const QString& nome);
    int AdicionarFilhoComAtributos(const QDomNode& no, const QString& nome, const QString& atributo1,
                                   const QString& valor1, const QString& atributo2, const QString& valor2);
    int AdicionarFilhoComTexto(const QDomNode& no, const QString& nome, const QString& texto, const QString& atributo1,
                               const QString& valor1, const QString& atributo2, const QString& valor2);
    int AdicionarFilhoComBooleano(const QDomNode& no, const QString& nome, bool valor, const QString& atributo1,
                                  const QString& valor1, const QString& atributo2, const QString& valor2);
    int DefinirAtributo(const QDomNode& no, const QString& atributo, const QString& valor);
    // Sets the texts of existing children of `no`, entry by entry; a name with no child is skipped.
    // `separadorDecimal` is the user's own decimal separator, remembered at start-up. 1 when `no` has
    // no children (nothing written), else 0.
    int DefinirTextosFilhos(const QDomNode& no, const QList<T_texto_filho>& entradas, QChar separadorDecimal);

    // The whole document as the file would hold it.
    QByteArray ObterTexto() const;
    // One node and everything below it as the file would hold them, the attributes in name order.
    static QByteArray ObterTexto(const QDomNode& no);

    // The file's rules for a streamed writer: a text (characters XML cannot carry left out, a carriage
    // return as a character reference), an attribute's value (the same characters left out), and the
    // whole file written through a temporary file beside it (throws CErroXML when it cannot be written).
    static void EscreverTexto(QXmlStreamWriter& escritor, const QString& texto);
    static void EscreverAtributo(QXmlStreamWriter& escritor, const QString& nome, const QString& valor);
    static void GravarArquivo(const QString& arquivo, const QByteArray& texto);

private:
    // Order in which attributes were set on each element, keyed by node identity; the element handle
    // in the value keeps the node (and so its identity) alive.
    struct T_ordem_atributos {
        QDomElement elemento;
        QStringList nomes;
    };
    using MapaOrdemAtributos = QHash<const void*, T_ordem_atributos>;
    // `ordem` null: the attributes in name order.
    static void EscreverNo(QXmlStreamWriter& escritor, const QDomNode& no, const MapaOrdemAtributos* ordem);

    QDomElement NovoElemento(const QString& nome);
    void DefinirAtributoOrdenado(QDomElement elemento, const QString& atributo, const QString& valor);
    static void DefinirTexto(QDomNode no, const QString& texto);

    QDomDocument m_documento;
    QDomNodeList m_nos;
    MapaOrdemAtributos m_ordemAtributos;
};

// A document whole, as CLeitorXML::LerDocumento reads it: the nodes a DOM reader keeps (elements, texts,
// comments, processing instructions; the XML declaration is an instruction "xml" at the top), with no
// way back to a file. The blanks between elements are layout and left out; an element of nothing but text
// keeps all of it, blanks alone included, as one text.
//
// The document costs memory in proportion to what it holds, whatever the file's shape: its nodes are small
// records in document order (an element's descendants follow it), their names and texts are kept in a few
// large blocks of characters, and a name is kept once however many elements bear it. A node is reached through
// a T_no_xml, a handle that is valid while the document lives, wherever the document is moved to.
class CListaNosXML;
struct T_dados_documento_xml;  // the document's records, which only its own code reads

class T_no_xml {
public:
    enum Tipo : uint8_t { DOCUMENTO, ELEMENTO, TEXTO, COMENTARIO, INSTRUCAO };

    // Made by the document and its lists of children.
    T_no_xml(const T_dados_documento_xml* dados, uint32_t indice) : m_dados(dados), m_indice(indice) {}

    Tipo ObterTipo() const;
    bool VerificarElemento() const { return ObterTipo() == ELEMENTO; }
    // An element's name as written, prefix included; an instruction's target; empty for any other node.
    QStringView ObterNome() const;
    // A text's characters; for an element or the document, every text below it in document order, the texts
    // of elements inside included; empty for a comment or an instruction.
    QString ObterTexto() const;
    bool VerificarAtributo(QStringView nome) const;
    // An element's attribute of that name; empty when it has none.
    QString ObterAtributo(QStringView nome) const;
    // Every attribute of an element, name as written and value, in the order written.
    std::vector<std::pair<QStringView, QStringView>> ObterAtributos() const;
    CListaNosXML ObterFilhos() const;
    // The first child of that name (an element or an instruction); none when there is none.
    std::optional<T_no_xml> LocalizarFilho(QStringView nome) const;

private:
    const T_dados_documento_xml* m_dados;
    uint32_t m_indice;
};

// The children of a node, in document order.
class CListaNosXML {
public:
    class CIterador {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T_no_xml;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T_no_xml;

        CIterador() = default;
        T_no_xml operator*() const { return {m_dados, m_indice}; }
        CIterador& operator++();
        CIterador operator++(int) {
            CIterador antes = *this;
            ++*this;
            return antes;
        }
        bool operator==(const CIterador& outro) const { return m_indice == outro.m_indice; }

    private:
        friend class CListaNosXML;
        CIterador(const T_dados_documento_xml* dados, uint32_t indice) : m_dados(dados), m_indice(indice) {}
        const T_dados_documento_xml* m_dados = nullptr;
        uint32_t m_indice = 0;
    };

    CListaNosXML() = default;
    CIterador begin() const { return {m_dados, m_primeiro}; }
    CIterador end() const { return {m_dados, m_fim}; }
    bool empty() const { return m_primeiro == m_fim; }
    qsizetype size() const { return qsizetype(std::distance(begin(), end())); }
    T_no_xml front() const { return *begin(); }

private:
    friend class T_no_xml;
    CListaNosXML(const T_dados_documento_xml* dados, uint32_t primeiro, uint32_t fim)
        : m_dados(dados), m_primeiro(primeiro), m_fim(fim) {}
    const T_dados_documento_xml* m_dados = nullptr;
    uint32_t m_primeiro = 0;
    uint32_t m_fim = 0;
};

class CDocumentoXML {
public:
    CDocumentoXML();
    ~CDocumentoXML();
    CDocumentoXML(CDocumentoXML&&) noexcept;
    CDocumentoXML& operator=(CDocumentoXML&&) noexcept;

    // The document itself, whose children are the top-level nodes.
    T_no_xml ObterNo() const { return {m_dados.get(), 0}; }

private:
    friend class CLeitorXML;
    std::unique_ptr<T_dados_documento_xml> m_dados;
};

// A document read as a stream of elements: no document type declaration
// (so no entity is ever expanded or fetched), no element nested deeper than `profundidadeMaxima` (the root
// is level 1), no element with more than AtributosMaximos attributes, and a document that is not
// well-formed refused wherever the fault lies, however little of the document the caller looks at. Each
// of these throws CErroXML.
//
// Qt's stream reader costs in proportion to the square of what some constructs hold: it compares each
// attribute of an element with every one before it, and each attribute a document type declares with those
// declared before it. So the document is looked over first, in one pass over the characters the reader will read
// (decoded as the reader decodes them), and a document type declaration or an element over the bound is
// refused there, before the reader parses any of it; the constructors throw it, with the line. The same pass
// refuses a character XML does not allow and bytes that are no character of the encoding, with the line and
// column where they stand and the character by its code: the reader, which decodes the whole document at
// once, would place bytes it cannot decode at the document's start, show a control character as itself, and
// take one in a tag for a blank. Bytes that are no character are refused in the encoding the reader begins
// with; in one a declaration names, the reader reads them as that encoding's stand-in, and so does the pass.
//
// The reader is always inside one element (at first the document itself). AvancarFilho finds the next
// child that has a name, an element or a processing instruction; an element found is entered, and the
// caller then leaves it again by LerTexto, by Sair, or by walking its children until AvancarFilho gives
// false. Whatever the caller passes over is read (for the checks above) but never collected.
class CLeitorXML {
public:
    // The most a file may hold: many times any document the program reads (a configuration file holds
    // some hundred kilobytes), so memory stays bounded whatever path is opened.
    static constexpr qint64 TamanhoMaximoArquivo = 64 * 1024 * 1024;
    // The most attributes an element may carry. Neither format gives an element more than two ("type" and
    // "size"; a page's "name" and "index"). At this bound an attribute costs the stream reader what one of
    // an element of two does; at 256 twice that, at 4,096 twenty times.
    static constexpr int AtributosMaximos = 32;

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
