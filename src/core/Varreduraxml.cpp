#include "core/Varreduraxml.h"

#include "core/Erroxml.h"
#include "core/Motivos.h"

#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

}  // namespace

void VerificarDocumentoXml(const QByteArray& conteudo, const QString& origem, int atributosMaximos) {
    CVarreduraXml varredura(origem, atributosMaximos);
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
