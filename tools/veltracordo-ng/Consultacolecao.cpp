#include "Avisos.h"
#include "Bancocolecao.h"
#include "Colecao.h"
#include "Trechoscolecao.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace fs = std::filesystem;

namespace {

constexpr const char* EfeitoLeitura = "the collection cannot be read";

// The collection of a serial-number folder, opened to be read; null when there is none, or when it cannot be
// read, which is said on standard error with the file and why: the caller's answer (no data) cannot tell an
// unreadable store from an empty one. A store of no bytes, left by a killed download of an older version,
// holds nothing and says nothing.
TBanco AbrirConsulta(const fs::path& pastaSerie) {
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    std::error_code erro;
    const fs::file_status estado = fs::status(arquivo, erro);
    if (estado.type() == fs::file_type::not_found) return {};
    if (erro) {
        Avisar(EfeitoLeitura, arquivo.native() + ": " + erro.message());
        return {};
    }
    if (!fs::is_regular_file(estado)) {
        Avisar(EfeitoLeitura, FalhaNaoRegular(arquivo));
        return {};
    }
    TBanco banco = AbrirLeitura(arquivo);
    if (!banco) {
        Avisar(EfeitoLeitura, DescreverFalha(nullptr, arquivo));
        return {};
    }
    std::string motivo;
    const TEsquema esquema = VerificarEsquema(banco.get(), &motivo);
    if (esquema == TEsquema::Colecao) return banco;
    if (esquema == TEsquema::Outro) Avisar(EfeitoLeitura, motivo);
    return {};
}

}  // namespace

bool ObterIntervalo(const fs::path& pastaSerie, int64_t& primeiro, int64_t& ultimo) {
    TBanco banco = AbrirConsulta(pastaSerie);
    if (!banco) return false;
    // Two lookups at the ends of the key, not min() and max() over one scan: the cost does not grow with
    // the collection.
    CComando c(banco.get(),
               "SELECT (SELECT instante FROM amostras ORDER BY instante LIMIT 1),"
               " (SELECT instante FROM amostras ORDER BY instante DESC LIMIT 1)");
    const int rc = c.Valido() ? c.Passo() : SQLITE_ERROR;
    if (rc != SQLITE_ROW) {
        Avisar(EfeitoLeitura, DescreverFalha(banco.get(), pastaSerie / ArquivoColecao));
        return false;
    }
    if (sqlite3_column_type(*c, 0) == SQLITE_NULL) return false;
    primeiro = sqlite3_column_int64(*c, 0);
    ultimo = sqlite3_column_int64(*c, 1);
    return true;
}

namespace {

// Records of the runs found by their time or by their place in the collection (counted from its first, 0,
// through `anteriores`): a lookup of a key each, whatever the size of the collection.
class CLocalizarRegistros {
public:
    explicit CLocalizarRegistros(sqlite3* banco)
        : m_ordem(banco,
                  (std::string(ColunasTrecho) + "WHERE anteriores <= ?1 ORDER BY anteriores DESC LIMIT 1").c_str()),
          m_ate(banco, (std::string(ColunasTrecho) + "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1").c_str()),
          m_depois(banco, (std::string(ColunasTrecho) + "WHERE inicio > ?1 ORDER BY inicio LIMIT 1").c_str()) {}

    bool Valido() const { return m_ordem.Valido() && m_ate.Valido() && m_depois.Valido(); }

    // The run that holds record `ordem`.
    bool Trecho(int64_t ordem, TTrecho& t) {
        return Um(m_ordem, ordem, t) == SQLITE_ROW && ordem >= t.anteriores && ordem - t.anteriores < t.registros;
    }

    // The instant of record `ordem`.
    bool Instante(int64_t ordem, int64_t& instante) {
        TTrecho t;
        if (!Trecho(ordem, t)) return false;
        instante = t.inicio + (ordem - t.anteriores) * t.passo;
        return true;
    }

    // The first record at or after `instante`, or the last at or before it: SQLITE_ROW with its place and
    // instant, SQLITE_DONE when there is none, or an error.
    int PrimeiroDesde(int64_t instante, int64_t& ordem, int64_t& em) {
        TTrecho t;
        int rc = Um(m_ate, instante, t);
        int64_t k = 0;
        if (rc == SQLITE_ROW && t.fim >= instante)
            k = t.registros == 1 ? 0 : DividirParaCima(instante - t.inicio, t.passo);
        else if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = Um(m_depois, instante, t);
        if (rc == SQLITE_ROW) {
            ordem = t.anteriores + k;
            em = t.inicio + k * t.passo;
        }
        return rc;
    }
    int UltimoAte(int64_t instante, int64_t& ordem, int64_t& em) {
        TTrecho t;
        const int rc = Um(m_ate, instante, t);
        if (rc == SQLITE_ROW) {
            const int64_t k = t.registros == 1 ? 0 : std::min(t.registros - 1, (instante - t.inicio) / t.passo);
            ordem = t.anteriores + k;
            em = t.inicio + k * t.passo;
        }
        return rc;
    }

private:
    static int Um(CComando& c, int64_t valor, TTrecho& t) {
        sqlite3_bind_int64(*c, 1, valor);
        int rc = c.Passo();
        if (rc == SQLITE_ROW && !LerTrecho(*c, t)) rc = SQLITE_CORRUPT;
        c.Reiniciar();
        return rc;
    }

    CComando m_ordem, m_ate, m_depois;
};

}  // namespace

CLeituraColecao::CLeituraColecao() = default;

CLeituraColecao::~CLeituraColecao() { Liberar(); }

void CLeituraColecao::Liberar() {
    if (m_banco) sqlite3_close_v2(m_banco);
    m_banco = nullptr;
    m_elementos.clear();
    m_idPorNome.clear();
    m_blocos.clear();
    m_reunidos.clear();
    m_indicePorNome.clear();
}

void CLeituraColecao::EsquecerConsulta() {
    // The samples of the block gathered last stay until the next gathering, as callers may still read them.
    std::vector<TCanalReunido> reunidos = std::move(m_reunidos);
    std::map<std::string, int> indicePorNome = std::move(m_indicePorNome);
    Liberar();
    m_reunidos = std::move(reunidos);
    m_indicePorNome = std::move(indicePorNome);
}

// Records are the samples of one time stamp; a block is a run of records with the same channels, logged
// without a pause: a step of more than twice the block's own interval (the step between its first two
// records) means logging stopped and started again, and starts a new block, so views show the gap.
class CLeituraColecao::CMontagemBlocos {
public:
    explicit CMontagemBlocos(int64_t limite) : m_limite(limite) {}

    std::vector<TBloco>& Blocos() { return m_blocos; }

    // The blocks of a period, through the summary the collection holds: its sequences and runs, its runs
    // alone, or none (every sample is read). The period is [a, b] in milliseconds, or [inicio, fim] in whole
    // seconds for the samples.
    bool LerSequencias(sqlite3* banco, int64_t a, int64_t b);
    bool LerTrechos(sqlite3* banco, int64_t a, int64_t b);
    bool LerAmostras(sqlite3* banco, int64_t inicio, int64_t fim);

private:
    // Takes `n` records `passo` ms apart from `t`, a whole stretch of them at a time where no block can end
    // inside it.
    void Adicionar(int64_t t, int64_t n, int64_t passo, const std::vector<int64_t>& canais);

    static TInstante Instante(int64_t ms) { return TInstante{ms / 1000, int(ms % 1000)}; }
    static int64_t EmMs(const TInstante& t) { return t.segundos * 1000 + t.milissegundos; }

    std::vector<TBloco> m_blocos;
    const int64_t m_limite;
};

void CLeituraColecao::CMontagemBlocos::Adicionar(int64_t t, int64_t n, int64_t passo,
                                                 const std::vector<int64_t>& canais) {
    while (n > 0) {
        bool novo = m_blocos.empty() || m_blocos.back().canais != canais || m_blocos.back().registros >= m_limite;
        if (!novo) {
            const int64_t p = t - EmMs(m_blocos.back().ultimo);
            if (m_blocos.back().registros == 1)
                m_blocos.back().intervaloMs = p;
            else if (p > 2 * m_blocos.back().intervaloMs)
                novo = true;
        }
        if (novo) {
            TBloco b;
            b.primeiro = Instante(t);
            b.canais = canais;
            m_blocos.push_back(std::move(b));
        }
        TBloco& b = m_blocos.back();
        b.ultimo = Instante(t);
        ++b.registros;
        --n;
        if (n == 0) break;
        // The records that follow, `passo` apart, stay in this block until it is full.
        if (b.registros == 1 || passo <= 2 * b.intervaloMs) {
            if (b.registros == 1) b.intervaloMs = passo;
            const int64_t k = std::min(n, m_limite - b.registros);
            b.registros += k;
            t += k * passo;
            b.ultimo = Instante(t);
            n -= k;
        }
        t += passo;
    }
}

bool CLeituraColecao::CMontagemBlocos::LerSequencias(sqlite3* banco, int64_t a, int64_t b) {
    CLocalizarRegistros localizar(banco);
    CComando percorrer(banco, (std::string(ColunasTrecho) + "WHERE inicio >= ?1 ORDER BY inicio").c_str());
    if (!localizar.Valido() || !percorrer.Valido()) return false;
    // A block that came into a sequence with an interval that some of its steps are more than twice, and
    // some not, may end at any of them: its runs are walked, from record `g` on, until a block starts
    // inside the sequence (or its record `g2` is in).
    const auto percorrerTrechos = [&](int64_t& g, int64_t g2, const std::vector<int64_t>& canais) {
        TTrecho t;
        if (!localizar.Trecho(g, t)) return false;
        sqlite3_bind_int64(*percorrer, 1, t.inicio);
        const std::size_t antes = m_blocos.size();
        bool ok = true;
        while (ok && g <= g2 && m_blocos.size() == antes) {
            ok = percorrer.Passo() == SQLITE_ROW && LerTrecho(*percorrer, t) && g >= t.anteriores &&
                 g - t.anteriores < t.registros;
            if (!ok) break;
            const int64_t p = g - t.anteriores, u = std::min(t.registros - 1, g2 - t.anteriores);
            Adicionar(t.inicio + p * t.passo, u - p + 1, t.passo, canais);
            g = t.anteriores + u + 1;
        }
        percorrer.Reiniciar();
        return ok;
    };
    // Records `g` (at `t`) to `g2` (at `t2`) of sequence `s`. A block that starts in the sequence, or came
    // into it with an interval at least half its largest step, ends only at the block limit.
    const auto adicionarSequencia = [&](const TSequencia& s, int64_t g, int64_t t, int64_t g2, int64_t t2) {
        Adicionar(t, 1, 0, s.canais);
        for (++g; g <= g2;) {
            TBloco& bloco = m_blocos.back();
            if (bloco.registros >= m_limite || (bloco.registros > 1 && s.menorPasso > 2 * bloco.intervaloMs)) {
                // Full, or every step ahead is a pause for it: the next record starts a block.
                if (!localizar.Instante(g, t)) return false;
                Adicionar(t, 1, 0, s.canais);
                ++g;
                continue;
            }
            if (bloco.registros == 1) {
                if (!localizar.Instante(g, t)) return false;
                bloco.intervaloMs = t - EmMs(bloco.ultimo);
            } else if (s.maiorPasso > 2 * bloco.intervaloMs) {
                if (!percorrerTrechos(g, g2, s.canais)) return false;
                continue;
            }
            const int64_t k = std::min(g2 - g + 1, m_limite - bloco.registros);
            bloco.registros += k;
            g += k;
            if (g - 1 == g2)
                t = t2;
            else if (!localizar.Instante(g - 1, t))
                return false;
            bloco.ultimo = Instante(t);
        }
        return true;
    };
    // The sequence that holds or precedes the period's start, and those after it up to its end.
    TSequencia s;
    int rc = LerUmaSequencia(banco, "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1", a, s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
    CComando c(banco, (std::string(ColunasSequencia) + "WHERE inicio >= ?1 AND inicio <= ?2 ORDER BY inicio").c_str());
    if (!c.Valido()) return false;
    sqlite3_bind_int64(*c, 1, rc == SQLITE_ROW ? s.inicio : a);
    sqlite3_bind_int64(*c, 2, b);
    while ((rc = c.Passo()) == SQLITE_ROW) {
        if (!LerSequencia(*c, s)) return false;
        if (s.fim < a) continue;
        int64_t g1 = 0, t1 = 0, g2 = 0, t2 = 0;
        if (localizar.PrimeiroDesde(std::max(a, s.inicio), g1, t1) != SQLITE_ROW ||
            localizar.UltimoAte(std::min(b, s.fim), g2, t2) != SQLITE_ROW)
            return false;
        if (g1 <= g2 && !adicionarSequencia(s, g1, t1, g2, t2)) return false;
    }
    return rc == SQLITE_DONE;
}

bool CLeituraColecao::CMontagemBlocos::LerTrechos(sqlite3* banco, int64_t a, int64_t b) {
    // The run that holds or precedes the period's start, and those after it up to its end.
    int64_t desde = a;
    {
        CComando c(banco, "SELECT inicio FROM trechos WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1");
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, a);
        const int rc = c.Passo();
        if (rc == SQLITE_ROW)
            desde = sqlite3_column_int64(*c, 0);
        else if (rc != SQLITE_DONE)
            return false;
    }
    CComando c(banco,
               "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio >= ?1 AND inicio <= ?2"
               " ORDER BY inicio");
    if (!c.Valido()) return false;
    sqlite3_bind_int64(*c, 1, desde);
    sqlite3_bind_int64(*c, 2, b);
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        TTrecho t;
        if (!LerTrecho(*c, t)) return false;
        int64_t p, u;
        if (RecortarTrecho(t, a, b, p, u)) Adicionar(t.inicio + p * t.passo, u - p + 1, t.passo, t.canais);
    }
    return rc == SQLITE_DONE;
}

bool CLeituraColecao::CMontagemBlocos::LerAmostras(sqlite3* banco, int64_t inicio, int64_t fim) {
    CComando c(banco,
               "SELECT instante, milissegundos, canal FROM amostras WHERE instante BETWEEN ?1 AND ?2"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) return false;
    sqlite3_bind_int64(*c, 1, inicio);
    sqlite3_bind_int64(*c, 2, fim);
    std::vector<int64_t> canais;
    int64_t atual = 0;
    bool temRegistro = false;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int64_t ms = sqlite3_column_int64(*c, 0) * 1000 + sqlite3_column_int(*c, 1);
        if (temRegistro && ms != atual) {
            Adicionar(atual, 1, 0, canais);
            canais.clear();
        }
        atual = ms;
        temRegistro = true;
        canais.push_back(sqlite3_column_int64(*c, 2));
    }
    if (rc != SQLITE_DONE) return false;
    if (temRegistro) Adicionar(atual, 1, 0, canais);
    return true;
}

bool CLeituraColecao::Consultar(const fs::path& pastaSerie, int64_t inicio, int64_t fim, int registrosPorBloco) {
    EsquecerConsulta();
    if (registrosPorBloco < 1) registrosPorBloco = RegistrosPorBlocoPadrao;

    TBanco banco = AbrirConsulta(pastaSerie);
    if (!banco) return false;
    std::map<int64_t, std::string> nomes;
    if (!LerNomesCanais(banco.get(), nomes)) {
        Avisar(EfeitoLeitura, DescreverFalha(banco.get(), pastaSerie / ArquivoColecao));
        return false;
    }

    CMontagemBlocos montagem(registrosPorBloco);
    const int64_t a = inicio * 1000, b = fim * 1000 + 999;
    bool lidos = false;
    switch (ObterResumo(banco.get())) {
    case TResumo::Completo: lidos = montagem.LerSequencias(banco.get(), a, b); break;
    case TResumo::Trechos: lidos = montagem.LerTrechos(banco.get(), a, b); break;
    default: lidos = montagem.LerAmostras(banco.get(), inicio, fim); break;
    }
    if (!lidos) return false;
    std::vector<TBloco>& blocos = montagem.Blocos();

    std::vector<int64_t> presentes;
    for (const TBloco& b : blocos) presentes.insert(presentes.end(), b.canais.begin(), b.canais.end());
    std::sort(presentes.begin(), presentes.end());
    presentes.erase(std::unique(presentes.begin(), presentes.end()), presentes.end());
    for (int64_t id : presentes) {
        const auto nome = nomes.find(id);
        if (nome == nomes.end()) return false;
        T_ELEMENTO_CANAL e{};
        std::memcpy(e.nome, nome->second.data(), std::min(nome->second.size(), sizeof e.nome - 1));
        m_elementos.push_back(e);
        m_idPorNome[std::string(e.nome)] = id;
    }
    m_blocos = std::move(blocos);
    m_banco = banco.release();
    return true;
}

T_LISTA_CANAIS CLeituraColecao::Lista() {
    T_LISTA_CANAIS lista{};
    lista.quantidade = int32_t(m_elementos.size());
    lista.elementos = m_elementos.empty() ? nullptr : m_elementos.data();
    return lista;
}

int64_t CLeituraColecao::TamanhoBloco(int bloco) const {
    if (bloco < 1 || bloco > int(m_blocos.size())) return 0;
    const TBloco& b = m_blocos[std::size_t(bloco - 1)];
    return b.registros * int64_t(b.canais.size()) * int64_t(sizeof(T_AMOSTRA));
}

bool CLeituraColecao::Reunir(int32_t quantidade, const T_ELEMENTO_CANAL* elementos, int32_t bloco) {
    m_reunidos.clear();
    m_reunidos.shrink_to_fit();
    m_indicePorNome.clear();
    if (!m_banco || bloco < 1 || bloco > int32_t(m_blocos.size()) || quantidade < 0 || (quantidade > 0 && !elementos))
        return false;
    const TBloco& b = m_blocos[std::size_t(bloco - 1)];

    // The selected channels the block holds, in the caller's element order; each row finds its channel's
    // samples by its id, in a short list sorted by id.
    std::vector<std::pair<int64_t, std::size_t>> indicePorId;
    for (int32_t i = 0; i < quantidade; ++i) {
        if (!elementos[i].selecionado) continue;
        const std::string nome(elementos[i].nome, strnlen(elementos[i].nome, sizeof elementos[i].nome));
        const auto id = m_idPorNome.find(nome);
        if (id == m_idPorNome.end() || !std::binary_search(b.canais.begin(), b.canais.end(), id->second)) continue;
        const auto lugar =
            std::lower_bound(indicePorId.begin(), indicePorId.end(), std::make_pair(id->second, std::size_t(0)));
        if (lugar != indicePorId.end() && lugar->first == id->second) continue;
        indicePorId.insert(lugar, {id->second, m_reunidos.size()});
        m_indicePorNome.emplace(nome, int(m_reunidos.size()));
        m_reunidos.push_back({nome, {}});
        m_reunidos.back().amostras.reserve(std::size_t(b.registros));
    }
    if (m_reunidos.empty()) return true;

    CComando c(m_banco,
               "SELECT instante, milissegundos, canal, valor FROM amostras"
               " WHERE (instante, milissegundos) >= (?1, ?2) AND (instante, milissegundos) <= (?3, ?4)"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) {
        m_reunidos.clear();
        m_indicePorNome.clear();
        return false;
    }
    sqlite3_bind_int64(*c, 1, b.primeiro.segundos);
    sqlite3_bind_int(*c, 2, b.primeiro.milissegundos);
    sqlite3_bind_int64(*c, 3, b.ultimo.segundos);
    sqlite3_bind_int(*c, 4, b.ultimo.milissegundos);
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int64_t canal = sqlite3_column_int64(*c, 2);
        const auto destino = std::lower_bound(indicePorId.begin(), indicePorId.end(), canal,
                                              [](const auto& par, int64_t id) { return par.first < id; });
        if (destino == indicePorId.end() || destino->first != canal) continue;
        T_AMOSTRA a{};
        a.dataHora = double(sqlite3_column_int64(*c, 0)) / 86400.0;
        a.milissegundos = int16_t(sqlite3_column_int(*c, 1));
        a.valor = LerValor(*c, 3);
        m_reunidos[destino->second].amostras.push_back(a);
    }
    if (rc != SQLITE_DONE) {
        m_reunidos.clear();
        m_indicePorNome.clear();
        return false;
    }
    return true;
}

int CLeituraColecao::IndiceCanal(const T_ELEMENTO_CANAL* elemento) const {
    if (!elemento) return -1;
    const auto indice =
        m_indicePorNome.find(std::string(elemento->nome, strnlen(elemento->nome, sizeof elemento->nome)));
    return indice == m_indicePorNome.end() ? -1 : indice->second;
}

int CLeituraColecao::QuantidadeAmostras(int indice) const {
    if (indice < 0 || indice >= int(m_reunidos.size())) return 0;
    return int(m_reunidos[std::size_t(indice)].amostras.size());
}

const T_AMOSTRA* CLeituraColecao::Amostra(int indice, int amostra) const {
    if (indice < 0 || indice >= int(m_reunidos.size())) return nullptr;
    const auto& v = m_reunidos[std::size_t(indice)].amostras;
    if (amostra < 0 || amostra >= int(v.size())) return nullptr;
    return &v[std::size_t(amostra)];
}
