/*
 * Builds the configuration document with Qt's DOM and serialises it with QXmlStreamWriter, so that
 * attribute order and exact texts survive. Callers add elements and attributes through CXML's
 * methods; DefinirAtributoOrdenado records each attribute name under its element's node identity
 * (IdNo). EscreverNo walks the tree and reads that record back. ObterTexto turns the whole tree
 * into bytes, and GravarArquivo writes them out. A streamed writer can call the static
 * EscreverTexto, EscreverAtributo and GravarArquivo directly and skip the DOM.
 * CriarRaizConfiguracao must run before LocalizarNoConfiguracao, which searches the top-level list
 * that it stores.
 */
#include "core/Escritorxml.h"

#include "core/Formatonumerico.h"
#include "core/Gravacaosegura.h"
#include "core/Motivos.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// Node identity: the DOM's handles share one private node, whose address is only reachable from a
// derived class.
struct CIdentidadeNo : QDomNode {
    explicit CIdentidadeNo(const QDomNode& no) : QDomNode(no) {}
    const void* Id() const { return impl; }
};

// Two handles of one node give the same address, so it can key the attribute-order map; a null
// handle gives a null address.
const void* IdNo(const QDomNode& no) { return CIdentidadeNo(no).Id(); }

// An XML 1.0 name, without namespaces: a letter, "_" or ":" first, then also digits, ".", "-" and marks.
bool VerificarNomeXml(const QString& nome) {
    if (nome.isEmpty()) return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        const bool inicio = c.isLetter() || c == u'_' || c == u':';
        const bool resto = c.isDigit() || c == u'.' || c == u'-' || c.isMark() || c.isSurrogate();
        // A digit, ".", "-" or mark is refused in first place only: "a1" and "a-b" pass, "1a" and
        // "-x" fail, and an empty name fails above.
        if (!(inicio || (i > 0 && resto))) return false;
    }
    return true;
}

// The operation's name goes into the message, as in "AdicionarFilho: the parent element is
// missing"; both a null handle and a non-element node, such as a text, throw.
QDomElement ElementoOuErro(const QDomNode& no, const char* operacao) {
    if (no.isNull() || !no.isElement())
        throw CErroXML(QStringLiteral("%1: the parent element is missing").arg(QLatin1String(operacao)));
    return no.toElement();
}

// Characters that XML 1.0 cannot carry at all (control characters other than tab, line feed and
// carriage return, the non-characters U+FFFE and U+FFFF, broken surrogate pairs). A device text may hold
// them; written as they are they would make the file unreadable, so they are left out.
QString SemCaracteresInvalidos(const QString& texto) {
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        // A high surrogate followed by a low one is a valid pair and is copied whole, the index
        // stepping past both; any other surrogate is dropped by the next check.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            limpo += c;
            limpo += texto.at(++i);
            continue;
        }
        if (c.isSurrogate()) continue;
        // Example: "A\x01B" becomes "AB". Tab, line feed and carriage return stay, so
        // EscreverTexto can still turn the return into a reference.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        limpo += c;
    }
    return limpo;
}

}  // namespace

CXML::CXML() = default;
CXML::~CXML() = default;

// ---------------------------------------------------------------------------------------------------
// Document

// A text as the file carries it. A carriage return written as it stands comes back as a plain line feed
// (XML readers fold CR LF into LF); written as a character reference it comes back as it was, so a text
// with CR LF line breaks (the e-mail message the device sends) survives the file.
void CXML::EscreverTexto(QXmlStreamWriter& escritor, const QString& texto) {
    // The fast path is taken only when nothing must be dropped and there is no carriage return. An
    // empty text writes nothing, so its element stays empty.
    const bool simples = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 || u == u'\t' || u == u'\n') && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
    });
    if (simples) {
        if (!texto.isEmpty()) escritor.writeCharacters(texto);
        return;
    }
    // Example "a\r\nb": the split gives "a" and "\nb", written as "a", "&#13;", "\nb". Two returns
    // in a row give an empty part, which is skipped, but each return still gets its own reference.
    const QStringList partes = SemCaracteresInvalidos(texto).split(u'\r');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) escritor.writeEntityReference(QStringLiteral("#13"));
        if (!partes[i].isEmpty()) escritor.writeCharacters(partes[i]);
    }
}

void CXML::EscreverAtributo(QXmlStreamWriter& escritor, const QString& nome, const QString& valor) {
    escritor.writeAttribute(nome, SemCaracteresInvalidos(valor));
}

void CXML::EscreverNo(QXmlStreamWriter& escritor, const QDomNode& no, const MapaOrdemAtributos* ordem) {
    switch (no.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement elemento = no.toElement();
        escritor.writeStartElement(elemento.tagName());
        QStringList escritos;
        // The map is looked up only when one is given. The default iterator is never compared,
        // because `ordem` is tested first.
        const auto ordenados = ordem ? ordem->constFind(IdNo(no)) : MapaOrdemAtributos::const_iterator();
        if (ordem && ordenados != ordem->cend()) {
            for (const QString& nome : ordenados->nomes) {
                // A name recorded in the order that is no longer on the element is skipped, not
                // written empty.
                if (!elemento.hasAttribute(nome)) continue;
                EscreverAtributo(escritor, nome, elemento.attribute(nome));
                escritos << nome;
            }
        }
        // Attributes not set through this class (read from a file, or set on a handle directly)
        // follow in name order, so the output does not depend on the DOM's hashing.
        QStringList outros;
        const QDomNamedNodeMap atributos = elemento.attributes();
        for (int i = 0; i < atributos.count(); ++i) {
            const QString nome = atributos.item(i).nodeName();
            if (!escritos.contains(nome)) outros << nome;
        }
        // Example: "type" then "size" set through this class, and "b", "a" set elsewhere, come out
        // as type, size, a, b.
        std::sort(outros.begin(), outros.end());
        for (const QString& nome : outros) EscreverAtributo(escritor, nome, elemento.attribute(nome));
        for (QDomNode filho = no.firstChild(); !filho.isNull(); filho = filho.nextSibling())
            EscreverNo(escritor, filho, ordem);
        escritor.writeEndElement();
        break;
    }
    case QDomNode::TextNode: EscreverTexto(escritor, no.nodeValue()); break;
    case QDomNode::CDATASectionNode: escritor.writeCDATA(SemCaracteresInvalidos(no.nodeValue())); break;
    case QDomNode::CommentNode: escritor.writeComment(SemCaracteresInvalidos(no.nodeValue())); break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = no.toProcessingInstruction();
        escritor.writeProcessingInstruction(pi.target(), pi.data());
        break;
    }
    default: break;  // no other node kind can be in a document this class builds or reads
    }
}

// There is no writeStartDocument call. The XML declaration is the "xml" processing instruction
// that CriarRaizConfiguracao puts first, and it is written like any other node. A document type
// node is left out.
QByteArray CXML::ObterTexto() const {
    QByteArray saida;
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(false);
    for (QDomNode no = m_documento.firstChild(); !no.isNull(); no = no.nextSibling()) {
        if (no.isDocumentType()) continue;
        EscreverNo(escritor, no, &m_ordemAtributos);
        // One line per top-level node (declaration, comments, root); nothing is indented.
        escritor.writeCharacters(QStringLiteral("\n"));
    }
    return saida;
}

QByteArray CXML::ObterTexto(const QDomNode& no) {
    QByteArray saida;
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(false);
    EscreverNo(escritor, no, nullptr);
    return saida;
}

void CXML::GravarArquivo(const QString& arquivo, const QByteArray& texto) {
    // A failed save leaves the former file whole.
    CGravacaoSegura arq(arquivo);
    if (!arq.Abrir()) throw CErroXML(DescreverFalha(arquivo, arq.errorString()));
    arq.write(texto);
    if (!arq.Confirmar()) throw CErroXML(DescreverFalha(arquivo, arq.errorString()));
}

int CXML::SalvarArquivo(const QString& arquivo) {
    GravarArquivo(arquivo, ObterTexto());
    return XML_OK;
}

// The declaration goes in before the root so that it is written first. m_nos keeps the top-level
// list that LocalizarNoConfiguracao searches, and the caller gets the same list.
int CXML::CriarRaizConfiguracao(QDomNodeList& nos) {
    m_documento.appendChild(
        m_documento.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\"")));
    m_documento.appendChild(NovoElemento(QStringLiteral("CONFIGURACAO")));
    m_nos = m_documento.childNodes();
    nos = m_nos;
    return XML_OK;
}

// ---------------------------------------------------------------------------------------------------
// Top-level checks

int CXML::ObterNosDocumento(int maximo, QDomNodeList& nos) {
    // `nos` is filled in every case. Emptiness is checked before the count, so an empty document
    // gives 3 even when maximo is negative.
    nos = m_documento.childNodes();
    if (nos.isEmpty()) return XML_LISTA_VAZIA;
    if (nos.count() > maximo) return XML_NOS_DEMAIS;
    return XML_OK;
}

// ---------------------------------------------------------------------------------------------------
// Walking and building

int CXML::LocalizarFilho(const QDomNodeList& lista, const QString& nome, QDomNode& no) {
    // `no` is reset first, so a name not found leaves it null while the result is still XML_OK;
    // callers test isNull. The first match by nodeName wins, so an instruction's target can match
    // too.
    no = QDomNode();
    for (int i = 0; i < lista.count(); ++i) {
        const QDomNode item = lista.item(i);
        if (item.nodeName() == nome) {
            no = item;
            break;
        }
    }
    return XML_OK;
}

int CXML::ObterFilhos(const QDomNode& no, QDomNodeList& lista) {
    lista = no.childNodes();
    return XML_OK;
}

// Only a missing CONFIGURACAO root throws. A missing child of it comes back as a null `no` with
// XML_OK.
int CXML::LocalizarNoConfiguracao(const QString& nome, QDomNode& no) {
    no = QDomNode();
    QDomNode configuracao;
    LocalizarFilho(m_nos, QStringLiteral("CONFIGURACAO"), configuracao);
    if (configuracao.isNull()) throw CErroXML(QStringLiteral("element CONFIGURACAO not found"));
    LocalizarFilho(configuracao.childNodes(), nome, no);
    return XML_OK;
}

// Every element this class creates passes the name check, so a refused name throws before anything
// is appended.
QDomElement CXML::NovoElemento(const QString& nome) {
    if (!VerificarNomeXml(nome)) throw CErroXML(QStringLiteral("invalid element name \"%1\"").arg(nome));
    return m_documento.createElement(nome);
}

// The name is checked before the map entry is made, so a refused name records nothing. operator[]
// creates the entry on an element's first attribute. Storing the handle keeps the node alive, so
// its address cannot be reused by another element. A name set twice keeps its first place but
// takes the new value.
void CXML::DefinirAtributoOrdenado(QDomElement elemento, const QString& atributo, const QString& valor) {
    if (!VerificarNomeXml(atributo)) throw CErroXML(QStringLiteral("invalid attribute name \"%1\"").arg(atributo));
    T_ordem_atributos& ordem = m_ordemAtributos[IdNo(elemento)];
    if (ordem.elemento.isNull()) ordem.elemento = elemento;
    if (!ordem.nomes.contains(atributo)) ordem.nomes << atributo;
    elemento.setAttribute(atributo, valor);
}

// Every child is removed, elements included. An empty text leaves the node with no children.
void CXML::DefinirTexto(QDomNode no, const QString& texto) {
    while (!no.firstChild().isNull()) no.removeChild(no.firstChild());
    if (!texto.isEmpty()) no.appendChild(no.ownerDocument().createTextNode(texto));
}

int CXML::AdicionarFilho(const QDomNode& no, const QString& nome) {
    QDomElement pai = ElementoOuErro(no, "AdicionarFilho");
    pai.appendChild(NovoElemento(nome));
    return XML_OK;
}

int CXML::AdicionarFilhoEm(const QDomNodeList& lista, const QString& pai, const QString& nome) {
    QDomNode no;
    LocalizarFilho(lista, pai, no);
    // Only the named parent is searched for in `lista`; the new child then goes through the same
    // element check as AdicionarFilho.
    if (no.isNull()) throw CErroXML(QStringLiteral("parent element %1 not found").arg(pai));
    return AdicionarFilho(no, nome);
}

int CXML::AdicionarFilhoComAtributos(const QDomNode& no, const QString& nome, const QString& atributo1,
                                     const QString& valor1, const QString& atributo2, const QString& valor2) {
    QDomElement pai = ElementoOuErro(no, "AdicionarFilhoComAtributos");
    pai.appendChild(NovoElemento(nome));
    // The attributes go to the first child of that name; the writers use names unique among siblings.
    QDomElement filho = pai.firstChildElement(nome);
    DefinirAtributoOrdenado(filho, atributo1, valor1);
    DefinirAtributoOrdenado(filho, atributo2, valor2);
    return XML_OK;
}

int CXML::AdicionarFilhoComTexto(const QDomNode& no, const QString& nome, const QString& texto,
                                 const QString& atributo1, const QString& valor1, const QString& atributo2,
                                 const QString& valor2) {
    QDomElement pai = ElementoOuErro(no, "AdicionarFilhoComTexto");
    // This keeps the new element's own handle, so its attributes and text land on it even when a
    // sibling bears the same name.
    QDomElement filho = NovoElemento(nome);
    pai.appendChild(filho);
    DefinirAtributoOrdenado(filho, atributo1, valor1);
    DefinirAtributoOrdenado(filho, atributo2, valor2);
    DefinirTexto(filho, texto);
    return XML_OK;
}

int CXML::AdicionarFilhoComBooleano(const QDomNode& no, const QString& nome, bool valor, const QString& atributo1,
                                    const QString& valor1, const QString& atributo2, const QString& valor2) {
    // true becomes "1" and false "0", the same texts DefinirTextosFilhos writes for a bool.
    return AdicionarFilhoComTexto(no, nome, valor ? QStringLiteral("1") : QStringLiteral("0"), atributo1, valor1,
                                  atributo2, valor2);
}

int CXML::DefinirAtributo(const QDomNode& no, const QString& atributo, const QString& valor) {
    DefinirAtributoOrdenado(ElementoOuErro(no, "DefinirAtributo"), atributo, valor);
    return XML_OK;
}

// Example: entries {"A", 2.5} and {"B", true} with separator ',' write "2,5" and "1" into children
// A and B. All names are looked up in the child list taken once at the start.
int CXML::DefinirTextosFilhos(const QDomNode& no, const QList<T_texto_filho>& entradas, QChar separadorDecimal) {
    const QDomNodeList filhos = no.childNodes();
    if (filhos.isEmpty()) return XML_SEM_FILHOS;
    for (const T_texto_filho& entrada : entradas) {
        QDomNode filho;
        LocalizarFilho(filhos, entrada.nome, filho);
        if (filho.isNull()) continue;
        QString texto;
        if (const auto* inteiro = std::get_if<int32_t>(&entrada.valor))
            texto = QString::number(*inteiro);
        else if (const auto* textoValor = std::get_if<QString>(&entrada.valor))
            texto = *textoValor;
        else if (const auto* booleano = std::get_if<bool>(&entrada.valor))
            texto = *booleano ? QStringLiteral("1") : QStringLiteral("0");
        else if (const auto* real = std::get_if<double>(&entrada.valor))
            texto = CFormatoNumerico::FormatarReal(*real, separadorDecimal);
        DefinirTexto(filho, texto);
    }
    return XML_OK;
}
