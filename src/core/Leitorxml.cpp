#include "core/Leitorxml.h"

#include "core/Leituraarquivo.h"
#include "core/Motivos.h"
#include "core/Varreduraxml.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

QByteArray LerArquivoInteiro(const QString& arquivo) {
    QString erro;
    std::optional<QByteArray> conteudo = LerArquivoLimitado(arquivo, CLeitorXML::TamanhoMaximoArquivo, &erro);
    if (!conteudo) throw CErroXML(erro);
    return *std::move(conteudo);
}

// The texts of the element a reader is innermost in, as Qt's stream reader gives them, in pieces (character
// data, CDATA sections, character references), kept as a DOM reader keeps them: while the element holds
// nothing but text, every piece, blanks alone included; once it holds something else, a piece of blanks alone
// outside a CDATA section is layout and left out. What is kept goes to `guardar` in order: the pieces of an
// element of nothing but text when it ends, as one text when one of them is blanks (a DOM reader joins them
// then), else each as a text of its own; any other piece kept as soon as it is known to be.
template <typename Guardar>
class CTextosElemento {
public:
    explicit CTextosElemento(Guardar guardar) : m_guardar(std::move(guardar)) {}

    // An element entered: it holds nothing yet. Only the innermost element can hold a run of texts alone: one
    // opened inside another ends that one's.
    void Abrir() {
        OutroQueTexto();
        m_soTexto = true;
    }
    void Adicionar(QStringView pedaco, bool cdata) {
        const bool branco = !cdata && pedaco.trimmed().isEmpty();
        if (m_soTexto) {
            m_pedacos.push_back({m_textos.size(), pedaco.size(), branco});
            m_textos += pedaco;
        } else if (!branco) {
            m_guardar(pedaco);
        }
    }
    // A comment or a processing instruction in the element: its texts so far are kept, but for the layout.
    void OutroQueTexto() {
        if (!m_soTexto) return;
        m_soTexto = false;
        GuardarPedacos(false);
    }
    // The element's end; the one it is in has held an element, and so more than text.
    void Fechar() {
        if (m_soTexto && !m_pedacos.empty())
            GuardarPedacos(
                std::any_of(m_pedacos.cbegin(), m_pedacos.cend(), [](const TPedaco& p) { return p.branco; }));
        m_soTexto = false;
        m_textos.clear();
        m_pedacos.clear();
    }

private:
    struct TPedaco {
        qsizetype inicio;
        qsizetype tamanho;
        bool branco;
    };

    void GuardarPedacos(bool juntar) {
        if (juntar) {
            m_guardar(QStringView(m_textos));
        } else {
            for (const TPedaco& p : m_pedacos)
                if (!p.branco) m_guardar(QStringView(m_textos).sliced(p.inicio, p.tamanho));
        }
        m_textos.clear();
        m_pedacos.clear();
    }

    Guardar m_guardar;
    bool m_soTexto = false;
    QString m_textos;  // the pieces of the run, one after another
    std::vector<TPedaco> m_pedacos;
};

}  // namespace

// The whole document is handed to the stream reader at once, as the DOM parser has it: the reader then
// splits the text into the same pieces the DOM parser sees, which LerTexto's rule for blanks goes by.
CLeitorXML::CLeitorXML(const QString& arquivo, int profundidadeMaxima)
    : CLeitorXML(LerArquivoInteiro(arquivo), arquivo, profundidadeMaxima) {}

CLeitorXML::CLeitorXML(const QByteArray& conteudo, const QString& origem, int profundidadeMaxima)
    : m_origem(origem), m_conteudo(conteudo), m_leitor(m_conteudo), m_profundidadeMaxima(profundidadeMaxima) {
    // Names are taken as written, prefixes included, as the DOM reader takes them.
    m_leitor.setNamespaceProcessing(false);
    VerificarDocumentoXml(m_conteudo, m_origem, AtributosMaximos);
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
    QString lido;
    CTextosElemento textos([&lido](QStringView pedaco) { lido += pedaco; });
    textos.Abrir();
    for (;;) {
        switch (Ler()) {
        case QXmlStreamReader::Characters: textos.Adicionar(m_leitor.text(), m_leitor.isCDATA()); break;
        case QXmlStreamReader::StartElement:
            while (m_profundidade >= nivel) Ler();
            return false;
        case QXmlStreamReader::EndElement:
            textos.Fechar();
            texto = lido;
            return true;
        default: textos.OutroQueTexto(); break;  // a comment or a processing instruction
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

CDocumentoXML CLeitorXML::LerDocumento() {
    CConstrutorDocumentoXML construtor;
    CTextosElemento textos([&construtor](QStringView texto) { construtor.AdicionarTexto(texto); });
    for (;;) {
        switch (Ler()) {
        case QXmlStreamReader::StartDocument:
            // A DOM reader keeps the declaration as an instruction of its own, which then counts among the
            // top-level nodes.
            if (!m_leitor.documentVersion().isEmpty()) construtor.AdicionarInstrucao(u"xml");
            break;
        case QXmlStreamReader::StartElement:
            textos.Abrir();
            construtor.AbrirElemento(m_leitor.qualifiedName());
            for (const QXmlStreamAttribute& a : m_leitor.attributes())
                construtor.AdicionarAtributo(a.qualifiedName(), a.value());
            break;
        case QXmlStreamReader::EndElement:
            textos.Fechar();
            construtor.FecharElemento();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root is no node (blanks alone: anything else the reader refuses).
            if (m_profundidade > 0) textos.Adicionar(m_leitor.text(), m_leitor.isCDATA());
            break;
        case QXmlStreamReader::Comment:
            textos.OutroQueTexto();
            construtor.AdicionarComentario();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            textos.OutroQueTexto();
            construtor.AdicionarInstrucao(m_leitor.processingInstructionTarget());
            break;
        case QXmlStreamReader::EndDocument: return construtor.Concluir();
        default: break;
        }
    }
}
