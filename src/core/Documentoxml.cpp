#include "core/Documentoxml.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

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
        uint8_t numAtributos = 0;  // at most CConstrutorDocumentoXML::AtributosMaximos
    };
    struct TAtributo {
        T_trecho_xml nome;
        T_trecho_xml valor;
    };
    // A document of the largest file the readers take holds millions of nodes: each byte of a record is
    // megabytes.
    static_assert(sizeof(TNo) == 24, "a node's record is 24 bytes");
    static_assert(CConstrutorDocumentoXML::AtributosMaximos <= std::numeric_limits<decltype(TNo::numAtributos)>::max(),
                  "a node's record counts every attribute an element may carry");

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

    // A node after the last, which it ends.
    TNo& Adicionar(T_no_xml::Tipo tipo, T_trecho_xml valor = {}) {
        TNo& no = nos.emplace_back();
        no.tipo = tipo;
        no.valor = valor;
        no.fim = uint32_t(nos.size());
        return no;
    }
};

// ---------------------------------------------------------------------------------------------------
// The document and its nodes

CDocumentoXML::CDocumentoXML() : m_dados(std::make_unique<T_dados_documento_xml>()) {
    m_dados->nos.emplace_back().fim = 1;
}
CDocumentoXML::CDocumentoXML(std::unique_ptr<T_dados_documento_xml> dados) : m_dados(std::move(dados)) {}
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

// ---------------------------------------------------------------------------------------------------
// Building a document

// The names of a document being built, each once: the views point into the blocks, whose characters never move.
class CConstrutorDocumentoXML::CTabelaNomes {
public:
    T_trecho_xml Trecho(QStringView nome, T_dados_documento_xml& dados) {
        const auto achado = m_nomes.constFind(nome);
        if (achado != m_nomes.cend()) return *achado;
        const T_trecho_xml trecho = dados.Guardar(nome);
        m_nomes.insert(dados.Ler(trecho), trecho);
        return trecho;
    }

private:
    QHash<QStringView, T_trecho_xml> m_nomes;
};

CConstrutorDocumentoXML::CConstrutorDocumentoXML()
    : m_dados(std::make_unique<T_dados_documento_xml>()), m_nomes(std::make_unique<CTabelaNomes>()), m_abertos{0} {
    m_dados->nos.emplace_back();
}

CConstrutorDocumentoXML::~CConstrutorDocumentoXML() = default;

void CConstrutorDocumentoXML::AbrirElemento(QStringView nome) {
    m_dados->Adicionar(T_no_xml::ELEMENTO, m_nomes->Trecho(nome, *m_dados)).atributo =
        uint32_t(m_dados->atributos.size());
    m_abertos.push_back(uint32_t(m_dados->nos.size() - 1));
}

void CConstrutorDocumentoXML::AdicionarAtributo(QStringView nome, QStringView valor) {
    // An element's attributes are the records from its first on: none may come between them.
    if (m_abertos.size() < 2 || m_abertos.back() + 1 != m_dados->nos.size())
        throw std::logic_error("an attribute after its element's content");
    T_dados_documento_xml::TNo& elemento = m_dados->nos[m_abertos.back()];
    if (elemento.numAtributos >= AtributosMaximos) throw std::length_error("an element of too many attributes");
    m_dados->atributos.push_back({m_nomes->Trecho(nome, *m_dados), m_dados->Guardar(valor)});
    ++elemento.numAtributos;
}

void CConstrutorDocumentoXML::FecharElemento() {
    if (m_abertos.size() < 2) throw std::logic_error("no element open");
    m_dados->nos[m_abertos.back()].fim = uint32_t(m_dados->nos.size());
    m_abertos.pop_back();
}

void CConstrutorDocumentoXML::AdicionarTexto(QStringView texto) {
    m_dados->Adicionar(T_no_xml::TEXTO, m_dados->Guardar(texto));
}

void CConstrutorDocumentoXML::AdicionarComentario() { m_dados->Adicionar(T_no_xml::COMENTARIO); }

void CConstrutorDocumentoXML::AdicionarInstrucao(QStringView alvo) {
    m_dados->Adicionar(T_no_xml::INSTRUCAO, m_nomes->Trecho(alvo, *m_dados));
}

CDocumentoXML CConstrutorDocumentoXML::Concluir() {
    if (m_abertos.size() != 1) throw std::logic_error("an element left open");
    m_dados->nos.front().fim = uint32_t(m_dados->nos.size());
    m_nomes.reset();
    return CDocumentoXML(std::move(m_dados));
}
