#include "core/Cxmlmanager.h"

#include "core/Formatonumerico.h"
#include "core/Gravacaosegura.h"
#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Utils.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <deque>

namespace {

// Node identity: the DOM's handles share one private node, whose address is only reachable from a
// derived class.
struct CIdentidadeNo : QDomNode {
    explicit CIdentidadeNo(const QDomNode& no) : QDomNode(no) {}
    const void* Id() const { return impl; }
};

const void* IdNo(const QDomNode& no) { return CIdentidadeNo(no).Id(); }

// An XML 1.0 name, without namespaces: a letter, "_" or ":" first, then also digits, ".", "-" and marks.
bool VerificarNomeXml(const QString& nome) {
    if (nome.isEmpty()) return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        const bool inicio = c.isLetter() || c == u'_' || c == u':';
        const bool resto = c.isDigit() || c == u'.' || c == u'-' || c.isMark() || c.isSurrogate();
        if (!(inicio || (i > 0 && resto))) return false;
    }
    return true;
}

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
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            limpo += c;
            limpo += texto.at(++i);
            continue;
        }
        if (c.isSurrogate()) continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        limpo += c;
    }
    return limpo;
}

}  // namespace

CErroXML::CErroXML(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

namespace {

QByteArray LerArquivoInteiro(const QString& arquivo) {
    QString erro;
    std::optional<QByteArray> conteudo = LerArquivoLimitado(arquivo, CLeitorXML::TamanhoMaximoArquivo, &erro);
    if (!conteudo) throw CErroXML(erro);
    return *std::move(conteudo);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The look over a document before the stream reader reads it

namespace {

bool VerificarBrancoXml(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The encoding an XML declaration names (its text after "xml"); empty when it names none. The last one
// named counts, as the reader takes them in turn; a declaration that stops making sense is the reader's to
// refuse.
QString CodificacaoDeclarada(QStringView declaracao) {
    QString codificacao;
    qsizetype i = 0;
    const auto pularBrancos = [&] {
        while (i < declaracao.size() && VerificarBrancoXml(declaracao[i])) ++i;
    };
    for (;;) {
        pularBrancos();
        const qsizetype inicioNome = i;
        while (i < declaracao.size() && !VerificarBrancoXml(declaracao[i]) && declaracao[i] != u'=') ++i;
        const QStringView nome = declaracao.sliced(inicioNome, i - inicioNome);
        pularBrancos();
        if (nome.isEmpty() || i >= declaracao.size() || declaracao[i] != u'=') return codificacao;
        ++i;
        pularBrancos();
        if (i >= declaracao.size() || (declaracao[i] != u'"' && declaracao[i] != u'\'')) return codificacao;
        const qsizetype fim = declaracao.indexOf(declaracao[i], i + 1);
        if (fim < 0) return codificacao;
        if (nome == u"encoding") codificacao = declaracao.sliced(i + 1, fim - i - 1).toString();
        i = fim + 1;
    }
}

// A character the pass refuses: one that XML does not allow anywhere, or, as U+0000, bytes that are not
// characters of the encoding the document is read in. Where it stands, the decoded characters counted from
// the start of the pass that met it.
struct TCaractereRecusado {
    qint64 posicao;
    qint64 linha;
    qint64 coluna;
    char16_t caractere;
};

// One pass over a document's characters, as the stream reader will read them, that refuses what would cost
// the reader out of proportion to the document: an element with more than `atributosMaximos` attributes
// (the reader compares each attribute with every one before it), and a document type declaration (it does
// the same with the attributes the declaration declares, and the document is refused anyway once read). The
// pass knows of the markup only where each thing ends: a comment, a CDATA section or an instruction is
// passed over whole, and in a tag a quoted value; an attribute is counted by its "=". Whatever is not
// well-formed is left for the reader to refuse, but for the characters XML does not allow (control
// characters other than tab, line feed and carriage return, U+FFFE and U+FFFF), wherever they stand, and bytes
// that are no characters at all: the reader refuses most of these too, but it says so of bytes at the start of
// a document it decodes at once, names a control character by the character itself, which no one can see,
// and takes one in a tag for a blank. The pass throws them as TCaractereRecusado, with the line and column.
class CVarreduraXml {
public:
    CVarreduraXml(const QString& origem, int atributosMaximos)
        : m_origem(origem), m_atributosMaximos(atributosMaximos) {}

    // Passes over the next characters; throws CErroXML at the first thing refused. False, at the end of an
    // XML declaration that names an encoding (ObterCodificacao): the reader then decodes the whole document
    // again in it and goes on after as many characters as it has read (ObterPosicao), and so must this pass.
    bool Avancar(QStringView texto);
    const QString& ObterCodificacao() const { return m_codificacao; }
    qint64 ObterPosicao() const { return m_posicao; }

private:
    enum class TEstado : uint8_t {
        Texto,       // between tags
        Marca,       // just after "<"
        Exclamacao,  // after "<!", until its first characters tell what follows
        Comentario,  // until "-->"
        Cdata,       // until "]]>"
        Instrucao,   // until "?>"
        Etiqueta,    // a start tag, until its ">"
        Fechamento,  // an end tag or another "<!" construct, until ">"
    };

    // A line ends at a line feed, a carriage return, or both in turn. `c` is a character of what Avancar was
    // given, which the one before it is looked at for.
    void ContarLinha(const QChar* c) {
        const char16_t u = c->unicode();
        if (u >= 0x20) {
            if (u >= 0xFFFE) Recusar(c);
            return;
        }
        if (u != u'\t' && u != u'\n' && u != u'\r') Recusar(c);
        if (u == u'\t') return;
        if (u == u'\r' || (c == m_inicioTexto ? m_ultimo : c[-1].unicode()) != u'\r') ++m_linha;
        m_inicioLinha = m_baseTexto + (c - m_inicioTexto) + 1;
    }
    [[noreturn]] void Recusar(const QChar* c) const {
        const qint64 posicao = m_baseTexto + (c - m_inicioTexto);
        throw TCaractereRecusado{posicao, m_linha, posicao - m_inicioLinha + 1, c->unicode()};
    }
    void Caractere(QChar c);
    void FimInstrucao();

    QString m_origem;
    int m_atributosMaximos;
    TEstado m_estado = TEstado::Texto;
    qint64 m_posicao = 0;  // characters passed over
    qint64 m_linha = 1;
    qint64 m_inicioLinha = 0;              // where the line began
    const QChar* m_inicioTexto = nullptr;  // of what Avancar was given
    qint64 m_baseTexto = 0;                // and where it stands
    char16_t m_ultimo = 0;                 // the last character of what it was given before
    QChar m_cauda[2];                      // the two characters before, in a construct whose end is more than ">"
    char16_t m_inicio[7] = {};             // the first characters after "<!", as many as tell what follows
    qsizetype m_tamanhoInicio = 0;
    char16_t m_aspas = 0;  // the quote a value in a tag began with
    int m_atributos = 0;
    qint64 m_linhaEtiqueta = 0;
    bool m_declaracao = false;  // the instruction is the document's first thing: perhaps its declaration
    QString m_textoDeclaracao;
    QString m_codificacao;
    bool m_parar = false;
};

bool CVarreduraXml::Avancar(QStringView texto) {
    const QChar* const inicio = texto.data();
    const QChar* const fim = inicio + texto.size();
    const qint64 base = m_posicao;
    const QChar* c = inicio;
    m_inicioTexto = inicio;
    m_baseTexto = base;
    // The states most of a document is read in go a whole run of characters at a time.
    const auto ate = [&](auto parada) {
        while (c != fim) {
            ContarLinha(c);
            if (parada(*c++)) return;
        }
    };
    // The end of a comment or a CDATA section: ">" after two of `fecho`.
    const auto fechoDuplo = [&](char16_t fecho) {
        return [this, fecho](QChar caractere) {
            const bool termina = caractere == u'>' && m_cauda[0] == fecho && m_cauda[1] == fecho;
            m_cauda[0] = m_cauda[1];
            m_cauda[1] = caractere;
            if (termina) m_estado = TEstado::Texto;
            return termina;
        };
    };
    while (c != fim) {
        switch (m_estado) {
        case TEstado::Texto:
            ate([this](QChar caractere) {
                if (caractere == u'<') m_estado = TEstado::Marca;
                return caractere == u'<';
            });
            break;
        case TEstado::Etiqueta:
            ate([this](QChar caractere) {
                if (m_aspas) {
                    if (caractere == m_aspas) m_aspas = 0;
                } else if (caractere == u'"' || caractere == u'\'') {
                    m_aspas = caractere.unicode();
                } else if (caractere == u'=') {
                    if (++m_atributos > m_atributosMaximos)
                        throw CErroXML(DescreverFalha(
                            m_origem, TextoMotivo(Motivo::AtributosDemais, QString::number(m_atributosMaximos)),
                            m_linhaEtiqueta));
                } else if (caractere == u'>') {
                    m_estado = TEstado::Texto;
                    return true;
                }
                return false;
            });
            break;
        case TEstado::Comentario: ate(fechoDuplo(u'-')); break;
        case TEstado::Cdata: ate(fechoDuplo(u']')); break;
        case TEstado::Fechamento:
            ate([this](QChar caractere) {
                if (caractere == u'>') m_estado = TEstado::Texto;
                return caractere == u'>';
            });
            break;
        default:
            m_posicao = base + (c - inicio);
            ContarLinha(c);
            Caractere(*c++);
            if (m_parar) {
                m_parar = false;
                m_posicao = base + (c - inicio);
                m_ultimo = c[-1].unicode();
                return false;
            }
        }
    }
    m_posicao = base + (c - inicio);
    if (c != inicio) m_ultimo = c[-1].unicode();
    return true;
}

// A character where the pass has just entered a construct (after "<" or "<!"), or in an instruction.
void CVarreduraXml::Caractere(QChar c) {
    switch (m_estado) {
    case TEstado::Marca:
        m_cauda[0] = m_cauda[1] = QChar();
        if (c == u'?') {
            // "<?>" ends nothing: the "?" of "?>" is another one.
            m_estado = TEstado::Instrucao;
            m_declaracao = m_posicao == 1;
        } else if (c == u'!') {
            m_estado = TEstado::Exclamacao;
            m_tamanhoInicio = 0;
        } else if (c == u'/') {
            m_estado = TEstado::Fechamento;
        } else {
            m_estado = c == u'>' ? TEstado::Texto : TEstado::Etiqueta;
            m_atributos = 0;
            m_aspas = 0;
            m_linhaEtiqueta = m_linha;
        }
        break;
    case TEstado::Exclamacao: {
        m_inicio[m_tamanhoInicio++] = c.unicode();
        const QStringView inicio(m_inicio, m_tamanhoInicio);
        if (inicio == u"--") {
            m_estado = TEstado::Comentario;
        } else if (inicio == u"[CDATA[") {
            m_estado = TEstado::Cdata;
        } else if (inicio == u"DOCTYPE") {
            throw CErroXML(DescreverFalha(m_origem, TextoMotivo(Motivo::TipoDocumento)));
        } else if (!QStringView(u"--").startsWith(inicio) && !QStringView(u"[CDATA[").startsWith(inicio) &&
                   !QStringView(u"DOCTYPE").startsWith(inicio)) {
            m_estado = c == u'>' ? TEstado::Texto : TEstado::Fechamento;
        }
        break;
    }
    case TEstado::Instrucao:
        if (c == u'>' && m_cauda[1] == u'?') {
            FimInstrucao();
            break;
        }
        m_cauda[1] = c;
        if (m_declaracao) {
            m_textoDeclaracao += c;
            // "xml" and a blank, or no declaration: what follows need not be kept.
            if (m_textoDeclaracao.size() == 4 && !(m_textoDeclaracao.startsWith(u"xml") && VerificarBrancoXml(c)))
                m_declaracao = false;
        }
        break;
    default: break;
    }
}

// The end of an instruction. Only the document's first thing, "<?xml" and a blank, is its declaration.
void CVarreduraXml::FimInstrucao() {
    m_estado = TEstado::Texto;
    if (m_declaracao && m_textoDeclaracao.size() > 4) {
        // The text read holds the "?" of "?>" last.
        m_codificacao = CodificacaoDeclarada(QStringView(m_textoDeclaracao).sliced(3).chopped(1));
        m_parar = !m_codificacao.isEmpty();
    }
    m_declaracao = false;
    m_textoDeclaracao.clear();
}

// The characters of `conteudo` decoded by `decodificador`, but for the first `pular`, passed over in pieces
// (a document's characters are twice its bytes, or more); false when the pass stopped at a declaration.
bool Varrer(CVarreduraXml& varredura, QStringDecoder decodificador, QByteArrayView conteudo, qint64 pular) {
    constexpr qsizetype kPedaco = 64 * 1024;
    // Room for a piece and for what the decoder kept of the piece before (a character cut in two).
    std::vector<QChar> caracteres(std::size_t(decodificador.requiredSpace(kPedaco + 16)));
    for (qsizetype i = 0; i < conteudo.size(); i += kPedaco) {
        const QChar* fim =
            decodificador.appendToBuffer(caracteres.data(), conteudo.sliced(i, std::min(kPedaco, conteudo.size() - i)));
        QStringView texto(caracteres.data(), fim);
        const qsizetype saltados = qsizetype(std::min<qint64>(pular, texto.size()));
        pular -= saltados;
        if (!varredura.Avancar(texto.sliced(saltados))) return false;
    }
    return true;
}

// The encoding a pass decodes in: one the first bytes show, or one a declaration names.
struct TCodificacao {
    QStringConverter::Encoding mostrada = QStringConverter::Utf8;
    QByteArray declarada;

    QStringDecoder Decodificador(QStringConverter::Flags flags) const {
        return declarada.isEmpty() ? QStringDecoder(mostrada, flags) : QStringDecoder(declarada.constData(), flags);
    }
};

// The character at `posicao` of `conteudo` decoded by `decodificador`; none past the end.
QChar CaractereEm(QStringDecoder decodificador, QByteArrayView conteudo, qint64 posicao) {
    constexpr qsizetype kPedaco = 64 * 1024;
    for (qsizetype i = 0; i < conteudo.size(); i += kPedaco) {
        const QString texto = decodificador(conteudo.sliced(i, std::min(kPedaco, conteudo.size() - i)));
        if (posicao < texto.size()) return texto[posicao];
        posicao -= texto.size();
    }
    return QChar();
}

// Refuses `conteudo` when the pass over it finds what it refuses. The characters are those the reader will
// read: in the encoding its first bytes show (a byte order mark, or how the "<" it begins with is written),
// else UTF-8; and when an XML declaration names another, that one from the declaration's end on.
void VerificarDocumento(const QByteArray& conteudo, const QString& origem) {
    CVarreduraXml varredura(origem, CLeitorXML::AtributosMaximos);
    TCodificacao codificacao;
    codificacao.mostrada = QStringConverter::encodingForData(conteudo, u'<').value_or(QStringConverter::Utf8);
    // Bytes that are no character of the encoding come out as U+0000, which the pass refuses as well.
    const QStringConverter::Flags nulos = QStringConverter::Flag::ConvertInvalidToNull;
    try {
        if (Varrer(varredura, codificacao.Decodificador(nulos), conteudo, 0)) return;
        // The reader decodes the whole document again in the encoding named and goes on after as many
        // characters as it has read; an encoding it does not know it refuses. Decoding again, it takes
        // bytes that are no character as the encoding's stand-in for them, as it does not when it keeps the
        // encoding it began with.
        const QByteArray inicial = codificacao.Decodificador(nulos).name();
        codificacao.declarada = varredura.ObterCodificacao().toLatin1();
        QStringDecoder declarada = codificacao.Decodificador(nulos);
        if (!declarada.isValid()) return;
        if (inicial != declarada.name()) declarada = codificacao.Decodificador(QStringConverter::Flag::Default);
        Varrer(varredura, std::move(declarada), conteudo, varredura.ObterPosicao());
    } catch (const TCaractereRecusado& recusado) {
        const auto recusar = [&](const QString& motivo) {
            return CErroXML(DescreverFalha(origem, motivo, recusado.linha, recusado.coluna));
        };
        // Decoded as the reader decodes, bytes that are no character are U+FFFD, and a NUL stays itself.
        QStringDecoder decodificador = codificacao.Decodificador(QStringConverter::Flag::Default);
        const QString nome = QString::fromLatin1(decodificador.name());
        if (recusado.caractere == 0 && CaractereEm(std::move(decodificador), conteudo, recusado.posicao) != QChar(0))
            throw recusar(TextoMotivo(Motivo::BytesInvalidos, nome));
        throw recusar(TextoMotivo(
            Motivo::CaractereProibido,
            QStringLiteral("U+") + QString::number(recusado.caractere, 16).toUpper().rightJustified(4, u'0')));
    }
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
    const bool simples = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 || u == u'\t' || u == u'\n') && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
    });
    if (simples) {
        if (!texto.isEmpty()) escritor.writeCharacters(texto);
        return;
    }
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
        const auto ordenados = ordem ? ordem->constFind(IdNo(no)) : MapaOrdemAtributos::const_iterator();
        if (ordem && ordenados != ordem->cend()) {
            for (const QString& nome : ordenados->nomes) {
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
    nos = m_documento.childNodes();
    if (nos.isEmpty()) return XML_LISTA_VAZIA;
    if (nos.count() > maximo) return XML_NOS_DEMAIS;
    return XML_OK;
}

// ---------------------------------------------------------------------------------------------------
// Walking and building

int CXML::LocalizarFilho(const QDomNodeList& lista, const QString& nome, QDomNode& no) {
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

int CXML::LocalizarNoConfiguracao(const QString& nome, QDomNode& no) {
    no = QDomNode();
    QDomNode configuracao;
    LocalizarFilho(m_nos, QStringLiteral("CONFIGURACAO"), configuracao);
    if (configuracao.isNull()) throw CErroXML(QStringLiteral("element CONFIGURACAO not found"));
    LocalizarFilho(configuracao.childNodes(), nome, no);
    return XML_OK;
}

QDomElement CXML::NovoElemento(const QString& nome) {
    if (!VerificarNomeXml(nome)) throw CErroXML(QStringLiteral("invalid element name \"%1\"").arg(nome));
    return m_documento.createElement(nome);
}

void CXML::DefinirAtributoOrdenado(QDomElement elemento, const QString& atributo, const QString& valor) {
    if (!VerificarNomeXml(atributo)) throw CErroXML(QStringLiteral("invalid attribute name \"%1\"").arg(atributo));
    T_ordem_atributos& ordem = m_ordemAtributos[IdNo(elemento)];
    if (ordem.elemento.isNull()) ordem.elemento = elemento;
    if (!ordem.nomes.contains(atributo)) ordem.nomes << atributo;
    elemento.setAttribute(atributo, valor);
}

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
    QDomElement filho = NovoElemento(nome);
    pai.appendChild(filho);
    DefinirAtributoOrdenado(filho, atributo1, valor1);
    DefinirAtributoOrdenado(filho, atributo2, valor2);
    DefinirTexto(filho, texto);
    return XML_OK;
}

int CXML::AdicionarFilhoComBooleano(const QDomNode& no, const QString& nome, bool valor, const QString& atributo1,
                                    const QString& valor1, const QString& atributo2, const QString& valor2) {
    return AdicionarFilhoComTexto(no, nome, valor ? QStringLiteral("1") : QStringLiteral("0"), atributo1, valor1,
                                  atributo2, valor2);
}

int CXML::DefinirAtributo(const QDomNode& no, const QString& atributo, const QString& valor) {
    DefinirAtributoOrdenado(ElementoOuErro(no, "DefinirAtributo"), atributo, valor);
    return XML_OK;
}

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

// ---------------------------------------------------------------------------------------------------
// Stream reader

// The whole document is handed to the stream reader at once, as the DOM parser has it: the reader then
// splits the text into the same pieces the DOM parser sees, which LerTexto's rule for blanks goes by.
CLeitorXML::CLeitorXML(const QString& arquivo, int profundidadeMaxima)
    : CLeitorXML(LerArquivoInteiro(arquivo), arquivo, profundidadeMaxima) {}

CLeitorXML::CLeitorXML(const QByteArray& conteudo, const QString& origem, int profundidadeMaxima)
    : m_origem(origem), m_conteudo(conteudo), m_leitor(m_conteudo), m_profundidadeMaxima(profundidadeMaxima) {
    // Names are taken as written, prefixes included, as the DOM reader takes them.
    m_leitor.setNamespaceProcessing(false);
    VerificarDocumento(m_conteudo, m_origem);
}

QXmlStreamReader::TokenType CLeitorXML::Ler() {
    const QXmlStreamReader::TokenType tipo = m_leitor.readNext();
    switch (tipo) {
    case QXmlStreamReader::StartElement:
        if (++m_profundidade > m_profundidadeMaxima)
            throw CErroXML(DescreverFalha(
                m_origem, TextoMotivo(Motivo::ProfundidadeDemais, QString::number(m_profundidadeMaxima))));
        break;
    case QXmlStreamReader::EndElement: --m_profundidade; break;
    case QXmlStreamReader::DTD: throw CErroXML(DescreverFalha(m_origem, TextoMotivo(Motivo::TipoDocumento)));
    case QXmlStreamReader::Invalid:
        throw CErroXML(
            DescreverFalha(m_origem, m_leitor.errorString(), m_leitor.lineNumber(), m_leitor.columnNumber()));
    default: break;
    }
    return tipo;
}

bool CLeitorXML::AvancarFilho() {
    for (;;) {
        switch (Ler()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::ProcessingInstruction: return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument: return false;
        default: break;
        }
    }
}

QStringView CLeitorXML::ObterNome() const {
    return m_leitor.isStartElement() ? m_leitor.qualifiedName() : m_leitor.processingInstructionTarget();
}

QString CLeitorXML::ObterAtributo(const QString& nome) const { return m_leitor.attributes().value(nome).toString(); }

bool CLeitorXML::LerTexto(QString& texto) {
    const int nivel = m_profundidade;
    QString tudo;
    QString semBrancos;  // the same without the pieces of blanks alone
    bool soTexto = true;
    for (;;) {
        switch (Ler()) {
        case QXmlStreamReader::Characters: {
            const QStringView pedaco = m_leitor.text();
            tudo += pedaco;
            if (m_leitor.isCDATA() || !pedaco.trimmed().isEmpty()) semBrancos += pedaco;
            break;
        }
        case QXmlStreamReader::StartElement:
            while (m_profundidade >= nivel) Ler();
            return false;
        case QXmlStreamReader::EndElement: texto = soTexto ? tudo : semBrancos; return true;
        default: soTexto = false; break;  // a comment or a processing instruction
        }
    }
}

void CLeitorXML::Sair() {
    const int nivel = m_profundidade;
    while (m_profundidade >= nivel && !m_leitor.atEnd()) Ler();
}

void CLeitorXML::Concluir() {
    while (!m_leitor.atEnd()) Ler();
}

// ---------------------------------------------------------------------------------------------------
// A document read whole

// A run of characters kept in one of the document's blocks.
struct T_trecho_xml {
    uint32_t bloco = 0;
    uint32_t inicio = 0;
    uint32_t tamanho = 0;
};

struct T_dados_documento_xml {
    // One node. Its descendants follow it, up to `fim`: its first child, when it has one, is the next node, and
    // the node at `fim` is its next sibling (or lies past its parent's end).
    struct TNo {
        T_trecho_xml valor;  // an element's name, an instruction's target, a text's characters
        uint32_t fim = 0;
        uint32_t atributo = 0;  // an element's first attribute in `atributos`
        T_no_xml::Tipo tipo = T_no_xml::DOCUMENTO;
        uint8_t numAtributos = 0;  // at most CLeitorXML::AtributosMaximos
    };
    struct TAtributo {
        T_trecho_xml nome;
        T_trecho_xml valor;
    };
    // The blocks of characters most texts share; a text longer than a quarter of one has a block of its own.
    // A block never grows past the room it was given, so the characters never move.
    static constexpr qsizetype kBloco = 32 * 1024;

    // Deques grow in pieces: a large document never needs its nodes twice over while it is read.
    std::deque<TNo> nos;
    std::deque<TAtributo> atributos;
    std::vector<QString> blocos;
    std::size_t blocoAberto = 0;  // the block short texts go to; blocos.size() when there is none yet

    QStringView Ler(const T_trecho_xml& trecho) const {
        return trecho.tamanho ? QStringView(blocos[trecho.bloco]).sliced(trecho.inicio, trecho.tamanho) : QStringView();
    }

    // Node `indice`'s attribute of that name; none when it has none.
    const TAtributo* LocalizarAtributo(uint32_t indice, QStringView nome) const {
        const TNo& no = nos[indice];
        for (uint32_t i = no.atributo; i < no.atributo + no.numAtributos; ++i)
            if (Ler(atributos[i].nome) == nome) return &atributos[i];
        return nullptr;
    }

    T_trecho_xml Guardar(QStringView texto) {
        if (texto.isEmpty()) return {};
        if (texto.size() > kBloco / 4) {
            blocos.push_back(texto.toString());
            if (blocoAberto == blocos.size() - 1) ++blocoAberto;
            return {uint32_t(blocos.size() - 1), 0, uint32_t(texto.size())};
        }
        if (blocoAberto >= blocos.size() ||
            blocos[blocoAberto].capacity() - blocos[blocoAberto].size() < texto.size()) {
            blocoAberto = blocos.size();
            blocos.emplace_back().reserve(kBloco);
        }
        QString& bloco = blocos[blocoAberto];
        const T_trecho_xml trecho{uint32_t(blocoAberto), uint32_t(bloco.size()), uint32_t(texto.size())};
        bloco += texto;
        return trecho;
    }
};

CDocumentoXML::CDocumentoXML() : m_dados(std::make_unique<T_dados_documento_xml>()) {
    m_dados->nos.emplace_back().fim = 1;
}
CDocumentoXML::~CDocumentoXML() = default;
CDocumentoXML::CDocumentoXML(CDocumentoXML&&) noexcept = default;
CDocumentoXML& CDocumentoXML::operator=(CDocumentoXML&&) noexcept = default;

T_no_xml::Tipo T_no_xml::ObterTipo() const { return m_dados->nos[m_indice].tipo; }

QStringView T_no_xml::ObterNome() const {
    const T_dados_documento_xml::TNo& no = m_dados->nos[m_indice];
    return no.tipo == ELEMENTO || no.tipo == INSTRUCAO ? m_dados->Ler(no.valor) : QStringView();
}

QString T_no_xml::ObterTexto() const {
    const T_dados_documento_xml::TNo& no = m_dados->nos[m_indice];
    if (no.tipo == TEXTO) return m_dados->Ler(no.valor).toString();
    // The node's descendants are the nodes up to its end, in document order.
    QString texto;
    if (no.tipo == ELEMENTO || no.tipo == DOCUMENTO)
        for (uint32_t i = m_indice + 1; i < no.fim; ++i)
            if (m_dados->nos[i].tipo == TEXTO) texto += m_dados->Ler(m_dados->nos[i].valor);
    return texto;
}

std::vector<std::pair<QStringView, QStringView>> T_no_xml::ObterAtributos() const {
    const T_dados_documento_xml::TNo& no = m_dados->nos[m_indice];
    std::vector<std::pair<QStringView, QStringView>> atributos;
    atributos.reserve(no.numAtributos);
    for (uint32_t i = no.atributo; i < no.atributo + no.numAtributos; ++i)
        atributos.emplace_back(m_dados->Ler(m_dados->atributos[i].nome), m_dados->Ler(m_dados->atributos[i].valor));
    return atributos;
}

bool T_no_xml::VerificarAtributo(QStringView nome) const { return m_dados->LocalizarAtributo(m_indice, nome); }

QString T_no_xml::ObterAtributo(QStringView nome) const {
    const T_dados_documento_xml::TAtributo* atributo = m_dados->LocalizarAtributo(m_indice, nome);
    return atributo ? m_dados->Ler(atributo->valor).toString() : QString();
}

CListaNosXML T_no_xml::ObterFilhos() const { return {m_dados, m_indice + 1, m_dados->nos[m_indice].fim}; }

std::optional<T_no_xml> T_no_xml::LocalizarFilho(QStringView nome) const {
    for (const T_no_xml filho : ObterFilhos()) {
        const Tipo tipo = filho.ObterTipo();
        if ((tipo == ELEMENTO || tipo == INSTRUCAO) && filho.ObterNome() == nome) return filho;
    }
    return std::nullopt;
}

CListaNosXML::CIterador& CListaNosXML::CIterador::operator++() {
    m_indice = m_dados->nos[m_indice].fim;
    return *this;
}

CDocumentoXML CLeitorXML::LerDocumento() {
    CDocumentoXML documento;
    T_dados_documento_xml& dados = *documento.m_dados;
    using TNo = T_dados_documento_xml::TNo;
    // Each name once: the views point into the blocks, whose characters never move.
    QHash<QStringView, T_trecho_xml> nomes;
    const auto nome = [&](QStringView texto) {
        const auto achado = nomes.constFind(texto);
        if (achado != nomes.cend()) return *achado;
        const T_trecho_xml trecho = dados.Guardar(texto);
        nomes.insert(dados.Ler(trecho), trecho);
        return trecho;
    };
    const auto adicionar = [&](T_no_xml::Tipo tipo, T_trecho_xml valor = {}) -> TNo& {
        TNo& no = dados.nos.emplace_back();
        no.tipo = tipo;
        no.valor = valor;
        no.fim = uint32_t(dados.nos.size());
        return no;
    };
    // The elements open, the document first (where text is no node), each with whether it has held nothing but
    // text so far.
    struct TAberto {
        uint32_t indice;
        bool soTexto;
    };
    std::vector<TAberto> abertos{{0, false}};
    // The texts of the innermost element while it holds nothing else: a DOM reader keeps them all, as one text,
    // when it ends so and one of them is blanks; otherwise the pieces of blanks outside CDATA sections are layout.
    // Only the innermost element can hold them: an element that opens inside another ends that one's run.
    struct TPedaco {
        qsizetype inicio;
        qsizetype tamanho;
        bool branco;
    };
    QString textos;
    std::vector<TPedaco> pedacos;
    const auto guardarPedacos = [&](bool juntar) {
        if (juntar) {
            adicionar(T_no_xml::TEXTO, dados.Guardar(textos));
        } else {
            for (const TPedaco& p : pedacos)
                if (!p.branco)
                    adicionar(T_no_xml::TEXTO, dados.Guardar(QStringView(textos).sliced(p.inicio, p.tamanho)));
        }
        textos.clear();
        pedacos.clear();
    };
    // Something other than text in the innermost element: its texts so far are kept, but for the layout.
    const auto outroQueTexto = [&] {
        if (!abertos.back().soTexto) return;
        abertos.back().soTexto = false;
        guardarPedacos(false);
    };
    for (;;) {
        switch (Ler()) {
        case QXmlStreamReader::StartDocument:
            // A DOM reader keeps the declaration as an instruction of its own, which then counts among the
            // top-level nodes.
            if (!m_leitor.documentVersion().isEmpty()) adicionar(T_no_xml::INSTRUCAO, nome(u"xml"));
            break;
        case QXmlStreamReader::StartElement: {
            outroQueTexto();
            TNo& elemento = adicionar(T_no_xml::ELEMENTO, nome(m_leitor.qualifiedName()));
            elemento.atributo = uint32_t(dados.atributos.size());
            for (const QXmlStreamAttribute& a : m_leitor.attributes())
                dados.atributos.push_back({nome(a.qualifiedName()), dados.Guardar(a.value())});
            elemento.numAtributos = uint8_t(dados.atributos.size() - elemento.atributo);
            abertos.push_back({uint32_t(dados.nos.size() - 1), true});
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (abertos.back().soTexto && !pedacos.empty())
                guardarPedacos(
                    std::any_of(pedacos.cbegin(), pedacos.cend(), [](const TPedaco& p) { return p.branco; }));
            dados.nos[abertos.back().indice].fim = uint32_t(dados.nos.size());
            abertos.pop_back();
            break;
        }
        case QXmlStreamReader::Characters: {
            if (abertos.size() == 1) break;
            const QStringView pedaco = m_leitor.text();
            const bool branco = !m_leitor.isCDATA() && pedaco.trimmed().isEmpty();
            if (abertos.back().soTexto) {
                pedacos.push_back({textos.size(), pedaco.size(), branco});
                textos += pedaco;
            } else if (!branco) {
                adicionar(T_no_xml::TEXTO, dados.Guardar(pedaco));
            }
            break;
        }
        case QXmlStreamReader::Comment:
            outroQueTexto();
            adicionar(T_no_xml::COMENTARIO);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            outroQueTexto();
            adicionar(T_no_xml::INSTRUCAO, nome(m_leitor.processingInstructionTarget()));
            break;
        case QXmlStreamReader::EndDocument: dados.nos.front().fim = uint32_t(dados.nos.size()); return documento;
        default: break;
        }
    }
}
