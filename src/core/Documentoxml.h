#pragma once
// A document whole, as CLeitorXML::LerDocumento reads it (core/Leitorxml.h): the nodes a DOM reader keeps
// (elements, texts, comments, processing instructions; the XML declaration is an instruction "xml" at the top),
// with no way back to a file. The blanks between elements are layout and left out; an element of nothing but
// text keeps all of it, blanks alone included, as one text.
//
// The document costs memory in proportion to what it holds, whatever the file's shape: its nodes are small
// records in document order (an element's descendants follow it), their names and texts are kept in a few
// large blocks of characters, and a name is kept once however many elements or attributes bear it. A node is
// reached through a T_no_xml, a handle that is valid while the document lives, wherever the document is moved
// to. A reader builds the document through a CConstrutorDocumentoXML, node by node as it reads them.

#include <QStringView>
#include <QtGlobal>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CListaNosXML;
struct T_dados_documento_xml;  // the document's records, which only its own code reads

class T_no_xml {
public:
    enum Tipo : uint8_t { DOCUMENTO, ELEMENTO, TEXTO, COMENTARIO, INSTRUCAO };

    // Node `indice` of a document's records, as the document and its lists of children give them.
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
        // At node `indice` of a document's records.
        CIterador(const T_dados_documento_xml* dados, uint32_t indice) : m_dados(dados), m_indice(indice) {}
        T_no_xml operator*() const { return {m_dados, m_indice}; }
        CIterador& operator++();
        CIterador operator++(int) {
            CIterador antes = *this;
            ++*this;
            return antes;
        }
        bool operator==(const CIterador& outro) const { return m_indice == outro.m_indice; }

    private:
        const T_dados_documento_xml* m_dados = nullptr;
        uint32_t m_indice = 0;
    };

    CListaNosXML() = default;
    // The siblings from node `primeiro` up to the parent's end, `fim`, as T_no_xml::ObterFilhos gives them.
    CListaNosXML(const T_dados_documento_xml* dados, uint32_t primeiro, uint32_t fim)
        : m_dados(dados), m_primeiro(primeiro), m_fim(fim) {}
    CIterador begin() const { return {m_dados, m_primeiro}; }
    CIterador end() const { return {m_dados, m_fim}; }
    bool empty() const { return m_primeiro == m_fim; }
    qsizetype size() const { return qsizetype(std::distance(begin(), end())); }
    T_no_xml front() const { return *begin(); }

private:
    const T_dados_documento_xml* m_dados = nullptr;
    uint32_t m_primeiro = 0;
    uint32_t m_fim = 0;
};

class CDocumentoXML {
public:
    // A document of no nodes.
    CDocumentoXML();
    // The records a CConstrutorDocumentoXML built.
    explicit CDocumentoXML(std::unique_ptr<T_dados_documento_xml> dados);
    ~CDocumentoXML();
    CDocumentoXML(CDocumentoXML&&) noexcept;
    CDocumentoXML& operator=(CDocumentoXML&&) noexcept;

    // The document itself, whose children are the top-level nodes.
    T_no_xml ObterNo() const { return {m_dados.get(), 0}; }

private:
    std::unique_ptr<T_dados_documento_xml> m_dados;
};

// A document built in document order, as a reader meets its nodes: an element is opened, given its attributes,
// then what it holds, and closed. The names met are looked up in a table of their own, so that each is kept
// once; the table goes with the builder, once the document is made.
class CConstrutorDocumentoXML {
public:
    // The most attributes an element's record counts.
    static constexpr int AtributosMaximos = 255;

    CConstrutorDocumentoXML();
    ~CConstrutorDocumentoXML();
    CConstrutorDocumentoXML(const CConstrutorDocumentoXML&) = delete;
    CConstrutorDocumentoXML& operator=(const CConstrutorDocumentoXML&) = delete;

    // An element inside the one open (at first the document itself), which it is then, until FecharElemento.
    void AbrirElemento(QStringView nome);
    // An attribute of the element just opened, before anything it holds; throws std::length_error past
    // AtributosMaximos.
    void AdicionarAtributo(QStringView nome, QStringView valor);
    void FecharElemento();
    void AdicionarTexto(QStringView texto);
    void AdicionarComentario();
    void AdicionarInstrucao(QStringView alvo);
    // The document, every element closed; the builder holds nothing after.
    CDocumentoXML Concluir();

private:
    class CTabelaNomes;

    std::unique_ptr<T_dados_documento_xml> m_dados;
    std::unique_ptr<CTabelaNomes> m_nomes;
    std::vector<uint32_t> m_abertos;  // the elements open, the document first
};
