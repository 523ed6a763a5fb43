#pragma once
// The XML document of the configuration file (.KVZ) as it is built and saved: CXML builds one and saves it.
// Reading is core/Leitorxml.h's.
//
// One CXML serves one save and is then deleted. Callers build the tree with Qt's DOM handles (QDomNode,
// QDomNodeList); a handle may be null, copying one shares the node.
//
// Results are small codes (CXML::Resultado). Failures of the XML library itself (a file that cannot be
// written; an invalid element or attribute name) and a parent element that a building or lookup step needs but
// does not find are thrown as CErroXML.
//
// An element that holds nothing but text keeps that text exactly, blanks-only and line breaks included: on
// saving a carriage return is written as a character reference (a literal one would be read back as a line
// feed).
//
// Saving writes attributes in the order they were set through this class ("type" before "size"), which
// QDomDocument's own serialiser does not keep; it writes UTF-8 without indentation. A writer that streams a
// document without building it (QXmlStreamWriter) writes its texts and attributes through
// EscreverTexto and EscreverAtributo and the file through GravarArquivo, and so writes the same bytes.

#include "core/Erroxml.h"

#include <QChar>
#include <QDomDocument>
#include <QDomNode>
#include <QDomNodeList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

class QXmlStreamWriter;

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
