/*
 * Builds a node tree from the tokens of Qt's stream reader. LerDocumentoXml keeps a stack whose
 * bottom entry is the document. Each start tag pushes an entry, and each end tag closes the top
 * entry with Fechar and adds the result to the entry below. Once the tokens run out,
 * CaractereProibido checks the raw bytes again, using the encoding and offset taken at the
 * document start. The TNoXml lookups walk only the finished tree.
 */
#include "Apoioxml.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace Fuzz {

std::optional<QString> TNoXml::Atributo(const QString& nome) const {
    for (const auto& [chave, valor] : atributos)
        if (chave == nome) return valor;
    return std::nullopt;
}

// Comments and instructions add nothing, and nested elements add their own text recursively, so
// the result follows document order.
QString TNoXml::Texto() const {
    QString texto;
    for (const TNoXml& filho : filhos) {
        if (filho.tipo == TTipo::Texto)
            texto += filho.texto;
        else if (filho.Elemento())
            texto += filho.Texto();
    }
    return texto;
}

const TNoXml* TNoXml::Filho(const QString& nome) const {
    for (const TNoXml& filho : filhos)
        if ((filho.Elemento() || filho.tipo == TTipo::Instrucao) && filho.nome == nome) return &filho;
    return nullptr;
}

namespace {

// An element being read, and which of its children are pieces of layout.
struct TAberto {
    TNoXml no;
    std::vector<bool> layout;

    void Adicionar(TNoXml filho, bool deLayout = false) {
        no.filhos.push_back(std::move(filho));
        layout.push_back(deLayout);
    }

    // At its end: nothing but text is one text; otherwise the layout goes.
    TNoXml Fechar() && {
        const bool soTexto = std::all_of(no.filhos.cbegin(), no.filhos.cend(),
                                         [](const TNoXml& f) { return f.tipo == TNoXml::TTipo::Texto; });
        // An empty element keeps no child. For a text-only element the pieces merge and the layout
        // flags are ignored: "x", CDATA "y" and " " give one text "xy ".
        if (soTexto && !no.filhos.empty()) {
            TNoXml texto{TNoXml::TTipo::Texto, {}, {}, {}, {}};
            for (const TNoXml& pedaco : no.filhos) texto.texto += pedaco.texto;
            no.filhos.assign(1, std::move(texto));
        } else if (!soTexto) {
            std::vector<TNoXml> mantidos;
            for (std::size_t k = 0; k < no.filhos.size(); ++k)
                if (!layout[k]) mantidos.push_back(std::move(no.filhos[k]));
            no.filhos = std::move(mantidos);
        }
        return std::move(no);
    }
};

bool SoBrancos(QStringView texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isSpace(); });
}

// Whether the characters Qt's reader reads from `conteudo` hold one XML does not allow. `declarada` is the
// encoding the document's declaration names (empty: none), which the reader decodes the document in again
// when it is another than the one it began with, going on after the `lidos` characters it had read.
bool CaractereProibido(const QByteArray& conteudo, QStringView declarada, qint64 lidos) {
    // Decodes the bytes as the reader first does, by their byte order mark or their "<" pattern,
    // and falls back to UTF-8.
    QStringDecoder inicial(QStringConverter::encodingForData(conteudo, u'<').value_or(QStringConverter::Utf8));
    QString texto = inicial(conteudo);
    if (!declarada.isEmpty()) {
        QStringDecoder outra(declarada.toLatin1().constData());
        // Only a valid encoding other than the first changes the text: the first lidos characters
        // keep their first decoding, and the rest come from the declared one.
        if (outra.isValid() && QByteArrayView(outra.name()) != QByteArrayView(inicial.name()))
            texto = texto.left(lidos) + QString(outra(conteudo)).mid(lidos);
    }
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        // Works on UTF-16 units, so NUL or 0x0B fails while tab, LF and CR pass.
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    });
}

}  // namespace

std::optional<std::vector<TNoXml>> LerDocumentoXml(const QByteArray& conteudo, int profundidadeMaxima,
                                                   int atributosMaximos) {
    QXmlStreamReader leitor(conteudo);
    leitor.setNamespaceProcessing(false);
    std::vector<TAberto> abertos(1);  // the document, then the elements open
    QString declarada;
    qint64 lidos = 0;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::DTD: return std::nullopt;
        case QXmlStreamReader::StartDocument:
            declarada = leitor.documentEncoding().toString();
            // This offset, just past the declaration, is where a declared encoding takes over in
            // the later character check.
            lidos = leitor.characterOffset();
            if (!leitor.documentVersion().isEmpty())
                abertos.back().Adicionar({TNoXml::TTipo::Instrucao, QStringLiteral("xml"), {}, {}, {}});
            break;
        case QXmlStreamReader::StartElement: {
            // abertos.size() is the level the new element gets, because the document entry counts.
            // With a bound of 2, the root (size 1) and its children (size 2) pass, and a
            // grandchild (size 3) is refused.
            if (int(abertos.size()) > profundidadeMaxima || leitor.attributes().size() > atributosMaximos)
                return std::nullopt;
            TAberto elemento;
            elemento.no.nome = leitor.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : leitor.attributes())
                elemento.no.atributos.emplace_back(a.qualifiedName().toString(), a.value().toString());
            abertos.push_back(std::move(elemento));
            break;
        }
        case QXmlStreamReader::EndElement: {
            TNoXml elemento = std::move(abertos.back()).Fechar();
            abertos.pop_back();
            abertos.back().Adicionar(std::move(elemento));
            break;
        }
        case QXmlStreamReader::Characters:
            // Text outside every element is skipped, and whitespace outside CDATA is flagged as
            // layout for Fechar.
            if (abertos.size() > 1)
                abertos.back().Adicionar({TNoXml::TTipo::Texto, {}, leitor.text().toString(), {}, {}},
                                         !leitor.isCDATA() && SoBrancos(leitor.text()));
            break;
        case QXmlStreamReader::Comment: abertos.back().Adicionar({TNoXml::TTipo::Comentario, {}, {}, {}, {}}); break;
        case QXmlStreamReader::ProcessingInstruction:
            abertos.back().Adicionar(
                {TNoXml::TTipo::Instrucao, leitor.processingInstructionTarget().toString(), {}, {}, {}});
            break;
        default: break;
        }
    }
    // A stack left above its document entry means an element was never closed.
    if (leitor.hasError() || abertos.size() != 1 || CaractereProibido(conteudo, declarada, lidos)) return std::nullopt;
    return std::move(abertos.front().no.filhos);
}

}  // namespace Fuzz
