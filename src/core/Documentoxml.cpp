#include "core/Documentoxml.h"

#include <QHashFunctions>
#include <QString>

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

// A run of characters kept in the document's blocks: a short one (at most a quarter of a block) by its place
// among the shared blocks' characters (its block's number times the block's size, and where it starts in the
// block), a longer one by the number of the block it has to itself; the length tells which.
struct T_trecho_xml {
    uint32_t lugar;
    uint32_t tamanho;
};

struct T_dados_documento_xml {
    // The blocks of characters most texts share; a text longer than a quarter of one has a block of its own.
    // A block never grows past the room it was given, so the characters never move.
    static constexpr qsizetype kBloco = 32 * 1024;
    static constexpr qsizetype kTrechoCurto = kBloco / 4;
    // As many blocks as a short run's place can count: many times those of a document of the largest file the
    // readers take (64 MiB: at most some ten thousand blocks, the shared ones three quarters full or more).
    static constexpr std::size_t kBlocosMaximos = (std::size_t(std::numeric_limits<uint32_t>::max()) + 1) / kBloco;

    // One node, in 16 bytes. Its descendants follow it, up to `fim`: its first child, when it has one, is the
    // next node, and the node at `fim` is its next sibling (or lies past its parent's end).
    struct TNo {
        struct TNomeado {
            uint32_t nome;      // its number in `nomes`
            uint32_t atributo;  // an element's first attribute in `atributos`
        };
        union {
            T_trecho_xml texto{};  // a text's characters
            TNomeado nomeado;      // an element's name and attributes, an instruction's target
        };
        uint32_t fim = 0;
        T_no_xml::Tipo tipo = T_no_xml::DOCUMENTO;
        uint8_t numAtributos = 0;
    };
    struct TAtributo {
        uint32_t nome;  // its number in `nomes`
        T_trecho_xml valor;
    };
    // A document of the largest file the readers take holds millions of nodes: each byte of a record is
    // megabytes. Texts and names are reached through their runs; an element's name is a number, each name's run
    // kept once.
    static_assert(sizeof(TNo) == 16, "a node's record is 16 bytes");
    static_assert(sizeof(TAtributo) == 12, "an attribute's record is 12 bytes");
    static_assert(CConstrutorDocumentoXML::AtributosMaximos <= std::numeric_limits<decltype(TNo::numAtributos)>::max(),
                  "a node's record counts every attribute an element may carry");

    // Deques grow in pieces: a large document never needs its nodes twice over while it is read.
    std::deque<TNo> nos;
    std::deque<TAtributo> atributos;
    std::deque<T_trecho_xml> nomes;  // every name the document holds (elements', attributes', instructions'), once
    std::vector<QString> blocos;
    std::size_t blocoAberto = 0;  // the block short texts go to; blocos.size() when there is none yet

    QStringView Ler(T_trecho_xml trecho) const {
        if (trecho.tamanho == 0) return {};
        if (trecho.tamanho > kTrechoCurto) return blocos[trecho.lugar];
        return QStringView(blocos[trecho.lugar / kBloco]).sliced(trecho.lugar % kBloco, trecho.tamanho);
    }
    QStringView Nome(uint32_t numero) const { return Ler(nomes[numero]); }

    // Node `indice`'s attribute of that name; none when it has none.
    const TAtributo* LocalizarAtributo(uint32_t indice, QStringView nome) const {
        const TNo& no = nos[indice];
        if (no.tipo != T_no_xml::ELEMENTO) return nullptr;
        for (uint32_t i = no.nomeado.atributo; i < no.nomeado.atributo + no.numAtributos; ++i)
            if (Nome(atributos[i].nome) == nome) return &atributos[i];
        return nullptr;
    }

    T_trecho_xml Guardar(QStringView texto) {
        if (texto.isEmpty()) return {};
        if (blocos.size() >= kBlocosMaximos) throw std::length_error("XML document too large to be kept");
        if (texto.size() > kTrechoCurto) {
            blocos.push_back(texto.toString());
            if (blocoAberto == blocos.size() - 1) ++blocoAberto;
            return {uint32_t(blocos.size() - 1), uint32_t(texto.size())};
        }
        if (blocoAberto >= blocos.size() || kBloco - blocos[blocoAberto].size() < texto.size()) {
            blocoAberto = blocos.size();
            blocos.emplace_back().reserve(kBloco);
        }
        QString& bloco = blocos[blocoAberto];
        const T_trecho_xml trecho{uint32_t(blocoAberto * kBloco + bloco.size()), uint32_t(texto.size())};
        bloco += texto;
        return trecho;
    }

    // A node after the last, which it ends.
    TNo& Adicionar(T_no_xml::Tipo tipo) {
        TNo& no = nos.emplace_back();
        no.tipo = tipo;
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
    return no.tipo == ELEMENTO || no.tipo == INSTRUCAO ? m_dados->Nome(no.nomeado.nome) : QStringView();
}

QString T_no_xml::ObterTexto() const {
    const T_dados_documento_xml::TNo& no = m_dados->nos[m_indice];
    if (no.tipo == TEXTO) return m_dados->Ler(no.texto).toString();
    // The node's descendants are the nodes up to its end, in document order.
    QString texto;
    if (no.tipo == ELEMENTO || no.tipo == DOCUMENTO)
        for (uint32_t i = m_indice + 1; i < no.fim; ++i)
            if (m_dados->nos[i].tipo == TEXTO) texto += m_dados->Ler(m_dados->nos[i].texto);
    return texto;
}

std::vector<std::pair<QStringView, QStringView>> T_no_xml::ObterAtributos() const {
    const T_dados_documento_xml::TNo& no = m_dados->nos[m_indice];
    std::vector<std::pair<QStringView, QStringView>> atributos;
    if (no.tipo != ELEMENTO) return atributos;
    atributos.reserve(no.numAtributos);
    for (uint32_t i = no.nomeado.atributo; i < no.nomeado.atributo + no.numAtributos; ++i)
        atributos.emplace_back(m_dados->Nome(m_dados->atributos[i].nome), m_dados->Ler(m_dados->atributos[i].valor));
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

// The names of a document being built, each once: an open-addressing table (linear probing, at most three
// quarters full) of 4-byte slots, each a name's number in the document's `nomes` (one more than it: 0 is a free
// slot) under 8 bits of the name's hash, so that a slot of another name is mostly passed over without its
// characters read. A name costs its characters, its run and a slot or two; the table goes with the builder.
class CConstrutorDocumentoXML::CTabelaNomes {
public:
    // The number of `nome` in `dados.nomes`, which it joins when it is not there yet.
    uint32_t Numero(QStringView nome, T_dados_documento_xml& dados) {
        if ((m_ocupados + 1) * 4 > m_slots.size() * 3) Crescer(dados);
        const std::size_t hash = Hash(nome);
        const uint32_t marca = Marca(hash);
        const std::size_t mascara = m_slots.size() - 1;
        for (std::size_t i = hash & mascara;; i = (i + 1) & mascara) {
            const uint32_t slot = m_slots[i];
            if (slot == 0) {
                if (dados.nomes.size() >= kNumeros) throw std::length_error("XML document of too many names");
                dados.nomes.push_back(dados.Guardar(nome));
                m_slots[i] = marca | uint32_t(dados.nomes.size());
                ++m_ocupados;
                return uint32_t(dados.nomes.size() - 1);
            }
            if ((slot & ~kNumeros) == marca && dados.Nome((slot & kNumeros) - 1) == nome) return (slot & kNumeros) - 1;
        }
    }

private:
    // The low 24 bits of a slot: as many names as a document of the largest file the readers take can hold
    // (64 MiB: fewer than 12 million, as all but a few thousand names take 3 bytes or more, and 3 more in a tag).
    static constexpr uint32_t kNumeros = (1u << 24) - 1;

    // Seeded as Qt's own hash tables are, so that no file can choose names that all fall on one slot.
    std::size_t Hash(QStringView nome) const { return qHash(nome, m_semente); }
    // The hash's top 8 bits (its low ones place the slot), over the name's number.
    static uint32_t Marca(std::size_t hash) { return uint32_t(hash >> (8 * sizeof(std::size_t) - 8)) << 24; }

    // Twice the slots (a power of two), each name placed again, in the order of their numbers: their runs and
    // characters are read one after another.
    void Crescer(const T_dados_documento_xml& dados) {
        std::vector<uint32_t> novos(std::max<std::size_t>(64, m_slots.size() * 2));
        const std::size_t mascara = novos.size() - 1;
        for (uint32_t numero = 0; numero < dados.nomes.size(); ++numero) {
            const std::size_t hash = Hash(dados.Nome(numero));
            std::size_t i = hash & mascara;
            while (novos[i] != 0) i = (i + 1) & mascara;
            novos[i] = Marca(hash) | (numero + 1);
        }
        m_slots = std::move(novos);
    }

    std::vector<uint32_t> m_slots;
    std::size_t m_ocupados = 0;
    std::size_t m_semente = QHashSeed::globalSeed();
};

CConstrutorDocumentoXML::CConstrutorDocumentoXML()
    : m_dados(std::make_unique<T_dados_documento_xml>()), m_nomes(std::make_unique<CTabelaNomes>()), m_abertos{0} {
    m_dados->nos.emplace_back();
}

CConstrutorDocumentoXML::~CConstrutorDocumentoXML() = default;

void CConstrutorDocumentoXML::AbrirElemento(QStringView nome) {
    const uint32_t numero = m_nomes->Numero(nome, *m_dados);
    m_dados->Adicionar(T_no_xml::ELEMENTO).nomeado = {numero, uint32_t(m_dados->atributos.size())};
    m_abertos.push_back(uint32_t(m_dados->nos.size() - 1));
}

void CConstrutorDocumentoXML::AdicionarAtributo(QStringView nome, QStringView valor) {
    // An element's attributes are the records from its first on: none may come between them.
    if (m_abertos.size() < 2 || m_abertos.back() + 1 != m_dados->nos.size())
        throw std::logic_error("an attribute after its element's content");
    T_dados_documento_xml::TNo& elemento = m_dados->nos[m_abertos.back()];
    if (elemento.numAtributos >= AtributosMaximos) throw std::length_error("an element of too many attributes");
    m_dados->atributos.push_back({m_nomes->Numero(nome, *m_dados), m_dados->Guardar(valor)});
    ++elemento.numAtributos;
}

void CConstrutorDocumentoXML::FecharElemento() {
    if (m_abertos.size() < 2) throw std::logic_error("no element open");
    m_dados->nos[m_abertos.back()].fim = uint32_t(m_dados->nos.size());
    m_abertos.pop_back();
}

void CConstrutorDocumentoXML::AdicionarTexto(QStringView texto) {
    const T_trecho_xml trecho = m_dados->Guardar(texto);
    m_dados->Adicionar(T_no_xml::TEXTO).texto = trecho;
}

void CConstrutorDocumentoXML::AdicionarComentario() { m_dados->Adicionar(T_no_xml::COMENTARIO); }

void CConstrutorDocumentoXML::AdicionarInstrucao(QStringView alvo) {
    const uint32_t numero = m_nomes->Numero(alvo, *m_dados);
    m_dados->Adicionar(T_no_xml::INSTRUCAO).nomeado = {numero, 0};
}

CDocumentoXML CConstrutorDocumentoXML::Concluir() {
    if (m_abertos.size() != 1) throw std::logic_error("an element left open");
    m_dados->nos.front().fim = uint32_t(m_dados->nos.size());
    m_nomes.reset();
    return CDocumentoXML(std::move(m_dados));
}
