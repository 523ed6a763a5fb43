#include "Trechoscolecao.h"

namespace {

std::string BlobCanais(const std::vector<int64_t>& canais) {
    std::string blob;
    for (int64_t id : canais)
        for (int k = 0; k < 8; ++k) blob.push_back(char(uint64_t(id) >> (8 * k)));
    return blob;
}

std::vector<int64_t> CanaisBlob(const std::string& blob) {
    std::vector<int64_t> canais(blob.size() / 8);
    for (std::size_t i = 0; i < canais.size(); ++i) {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k) v |= uint64_t(uint8_t(blob[8 * i + std::size_t(k)])) << (8 * k);
        canais[i] = int64_t(v);
    }
    return canais;
}

bool TemTabela(sqlite3* banco, const char* nome) {
    CComando c(banco, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!c.Valido()) return false;
    sqlite3_bind_text(*c, 1, nome, -1, SQLITE_STATIC);
    return c.Passo() == SQLITE_ROW && sqlite3_column_int(*c, 0) == 1;
}

// One record more at the end of a list of runs.
void AcrescentarRegistro(std::vector<TTrecho>& trechos, int64_t instanteMs, const std::vector<int64_t>& canais) {
    if (!trechos.empty()) {
        TTrecho& t = trechos.back();
        const int64_t passo = instanteMs - t.fim;
        if (t.canais == canais && passo > 0 && (t.registros == 1 || passo == t.passo)) {
            t.passo = passo;
            t.fim = instanteMs;
            ++t.registros;
            return;
        }
    }
    trechos.push_back({instanteMs, instanteMs, 1, 0, canais});
}

// The samples' records in [a, b] (milliseconds), as runs.
bool LerTrechosDasAmostras(sqlite3* banco, int64_t a, int64_t b, std::vector<TTrecho>& saida) {
    CComando c(banco,
               "SELECT instante, milissegundos, canal FROM amostras"
               " WHERE (instante, milissegundos) >= (?1, ?2) AND (instante, milissegundos) <= (?3, ?4)"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) return false;
    const auto divisao = [](int64_t ms, int64_t& segundos, int& resto) {
        segundos = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
        resto = int(ms - segundos * 1000);
    };
    int64_t sa, sb;
    int ma, mb;
    divisao(a, sa, ma);
    divisao(b, sb, mb);
    sqlite3_bind_int64(*c, 1, sa);
    sqlite3_bind_int(*c, 2, ma);
    sqlite3_bind_int64(*c, 3, sb);
    sqlite3_bind_int(*c, 4, mb);
    std::vector<int64_t> canais;
    int64_t atual = 0;
    bool tem = false;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int64_t ms = sqlite3_column_int64(*c, 0) * 1000 + sqlite3_column_int(*c, 1);
        if (tem && ms != atual) AcrescentarRegistro(saida, atual, canais), canais.clear();
        atual = ms;
        tem = true;
        canais.push_back(sqlite3_column_int64(*c, 2));
    }
    if (rc != SQLITE_DONE) return false;
    if (tem) AcrescentarRegistro(saida, atual, canais);
    return true;
}

// Joins neighbouring runs that continue one another (sorted, none overlapping).
std::vector<TTrecho> Juntar(std::vector<TTrecho> trechos) {
    std::vector<TTrecho> saida;
    for (TTrecho& y : trechos) {
        if (!saida.empty()) {
            TTrecho& x = saida.back();
            const int64_t passo = y.inicio - x.fim;
            if (x.canais == y.canais && passo > 0 && (x.registros == 1 || x.passo == passo) &&
                (y.registros == 1 || y.passo == passo)) {
                x.fim = y.fim;
                x.registros += y.registros;
                x.passo = passo;
                continue;
            }
        }
        saida.push_back(std::move(y));
    }
    return saida;
}

TTrecho Parte(const TTrecho& t, int64_t primeiro, int64_t ultimo) {
    TTrecho p = t;
    p.inicio = t.inicio + primeiro * t.passo;
    p.fim = t.inicio + ultimo * t.passo;
    p.registros = ultimo - primeiro + 1;
    if (p.registros == 1) p.passo = 0;
    return p;
}

// The one run or sequence `condicao` (one parameter, an instant) picks: SQLITE_ROW, SQLITE_DONE for none, or
// an error (also for a row that is no run or sequence).
template <typename T, bool (*Ler)(sqlite3_stmt*, T&)>
int LerUm(sqlite3* banco, const char* colunas, const char* condicao, int64_t valor, T& saida) {
    CComando c(banco, (std::string(colunas) + condicao).c_str());
    if (!c.Valido()) return SQLITE_ERROR;
    sqlite3_bind_int64(*c, 1, valor);
    const int rc = c.Passo();
    if (rc == SQLITE_ROW && !Ler(*c, saida)) return SQLITE_CORRUPT;
    return rc;
}

int LerUmTrecho(sqlite3* banco, const char* condicao, int64_t valor, TTrecho& t) {
    return LerUm<TTrecho, LerTrecho>(banco, ColunasTrecho, condicao, valor, t);
}

// After the runs from `desde` to `ate` were written again (`juntos`, with their `anteriores`): the sequences
// there are made again, the one before going on into them, and the one that reached past them keeping its
// rest as a sequence of its own. Without `completa` the runs are the whole collection's.
bool AtualizarSequencias(sqlite3* banco, const std::vector<TTrecho>& juntos, int64_t desde, int64_t ate,
                         bool completa) {
    std::vector<TSequencia> novas;
    int64_t apagarDesde = desde;
    if (!completa) {
        if (!Executar(banco, "DELETE FROM sequencias")) return false;
    } else {
        // The sequence before the stretch, or reaching into it: its runs before the stretch are as they were.
        TSequencia anterior;
        const int rc = LerUmaSequencia(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", desde, anterior);
        if (rc == SQLITE_ROW) {
            TTrecho ultimo;
            if (LerUmTrecho(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", desde, ultimo) != SQLITE_ROW)
                return false;
            anterior.fim = ultimo.fim;
            apagarDesde = anterior.inicio;
            novas.push_back(std::move(anterior));
        } else if (rc != SQLITE_DONE) {
            return false;
        }
    }
    for (const TTrecho& t : juntos)
        if (novas.empty() || !novas.back().Continuar(t)) novas.push_back(TSequencia::DoTrecho(t));
    if (completa) {
        TSequencia posterior;
        const int rc = LerUmaSequencia(banco, "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1", ate, posterior);
        if (rc == SQLITE_ROW && posterior.fim > ate) {
            TTrecho primeiro;
            if (LerUmTrecho(banco, "WHERE inicio > ?1 ORDER BY inicio LIMIT 1", ate, primeiro) != SQLITE_ROW)
                return false;
            posterior.inicio = primeiro.inicio;
            novas.push_back(std::move(posterior));
        } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return false;
        }
        CComando apagar(banco, "DELETE FROM sequencias WHERE inicio >= ?1 AND inicio <= ?2");
        if (!apagar.Valido()) return false;
        sqlite3_bind_int64(*apagar, 1, apagarDesde);
        sqlite3_bind_int64(*apagar, 2, ate);
        if (apagar.Passo() != SQLITE_DONE) return false;
    }
    CComando inserir(
        banco, "INSERT INTO sequencias (inicio, fim, menorpasso, maiorpasso, canais) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!inserir.Valido()) return false;
    for (const TSequencia& q : novas) {
        const std::string blob = BlobCanais(q.canais);
        sqlite3_bind_int64(*inserir, 1, q.inicio);
        sqlite3_bind_int64(*inserir, 2, q.fim);
        sqlite3_bind_int64(*inserir, 3, q.menorPasso);
        sqlite3_bind_int64(*inserir, 4, q.maiorPasso);
        sqlite3_bind_blob(*inserir, 5, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        if (inserir.Passo() != SQLITE_DONE) return false;
        inserir.Reiniciar();
    }
    return true;
}

}  // namespace

TResumo ObterResumo(sqlite3* banco) {
    if (!TemTabela(banco, "trechos")) return TResumo::Nenhum;
    int vazia = 0;
    if (!TemTabela(banco, "sequencias") ||
        !LerPragma(banco, "SELECT EXISTS (SELECT 1 FROM trechos) AND NOT EXISTS (SELECT 1 FROM sequencias)", vazia) ||
        vazia)
        return TResumo::Trechos;
    return TResumo::Completo;
}

int64_t DividirParaCima(int64_t n, int64_t d) { return n / d + (n % d > 0 ? 1 : 0); }

bool RecortarTrecho(const TTrecho& t, int64_t a, int64_t b, int64_t& primeiro, int64_t& ultimo) {
    if (t.fim < a || t.inicio > b) return false;
    if (t.registros == 1) {
        primeiro = ultimo = 0;
        return true;
    }
    primeiro = t.inicio >= a ? 0 : DividirParaCima(a - t.inicio, t.passo);
    ultimo = t.fim <= b ? t.registros - 1 : (b - t.inicio) / t.passo;
    return primeiro <= ultimo;
}

bool LerTrecho(sqlite3_stmt* c, TTrecho& t) {
    t.inicio = sqlite3_column_int64(c, 0);
    t.fim = sqlite3_column_int64(c, 1);
    t.registros = sqlite3_column_int64(c, 2);
    t.passo = sqlite3_column_int64(c, 3);
    t.canais = CanaisBlob(TextoBlob(c, 4));
    t.anteriores = sqlite3_column_count(c) > 5 ? sqlite3_column_int64(c, 5) : 0;
    return t.registros >= 1 && t.fim >= t.inicio && (t.registros == 1 || t.passo > 0) && !t.canais.empty() &&
           t.anteriores >= 0;
}

bool LerSequencia(sqlite3_stmt* c, TSequencia& s) {
    s.inicio = sqlite3_column_int64(c, 0);
    s.fim = sqlite3_column_int64(c, 1);
    s.menorPasso = sqlite3_column_int64(c, 2);
    s.maiorPasso = sqlite3_column_int64(c, 3);
    s.canais = CanaisBlob(TextoBlob(c, 4));
    const bool limites =
        s.menorPasso > 0 && s.maiorPasso >= s.menorPasso && s.maiorPasso - s.menorPasso <= s.menorPasso;
    // One record has no step of its own, but what is left of a cut sequence keeps the bounds of the whole.
    const bool passos = s.fim == s.inicio ? s.maiorPasso == 0 || limites : limites;
    return s.fim >= s.inicio && passos && !s.canais.empty();
}

int LerUmaSequencia(sqlite3* banco, const char* condicao, int64_t valor, TSequencia& s) {
    return LerUm<TSequencia, LerSequencia>(banco, ColunasSequencia, condicao, valor, s);
}

bool AtualizarTrechos(sqlite3* banco, const TEscrita& escrita) {
    int64_t a = escrita.a, b = escrita.b;
    const bool crescente = escrita.crescente;
    const TResumo resumo = ObterResumo(banco);
    const bool completa = resumo == TResumo::Completo;  // the summary covers every sample outside [a, b]
    if (!completa) {
        if (resumo == TResumo::Nenhum) {
            if (!Executar(banco, "DROP TABLE IF EXISTS sequencias") || !Executar(banco, TabelaTrechos) ||
                !Executar(banco, TabelaSequencias))
                return false;
        } else if (!TemTabela(banco, "sequencias") &&
                   !(Executar(banco, ColunaAnteriores) && Executar(banco, TabelaSequencias))) {
            return false;
        }
        // Written before the summary was kept whole: the whole collection, once.
        a = std::numeric_limits<int64_t>::min() / 2;
        b = std::numeric_limits<int64_t>::max() / 2;
    }
    std::vector<TTrecho> lista;
    {
        // The runs that reach into [a, b], latest first, and the one before them.
        CComando c(banco,
                   "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio <= ?1"
                   " ORDER BY inicio DESC");
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, b);
        int rc;
        while ((rc = c.Passo()) == SQLITE_ROW) {
            TTrecho t;
            if (!LerTrecho(*c, t)) return false;
            const bool antes = t.fim < a;
            lista.push_back(std::move(t));
            if (antes) break;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        CComando seguinte(banco,
                          "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio > ?1"
                          " ORDER BY inicio LIMIT 1");
        if (!seguinte.Valido()) return false;
        sqlite3_bind_int64(*seguinte, 1, b);
        rc = seguinte.Passo();
        if (rc == SQLITE_ROW) {
            TTrecho t;
            if (!LerTrecho(*seguinte, t)) return false;
            lista.push_back(std::move(t));
        } else if (rc != SQLITE_DONE) {
            return false;
        }
    }
    CComando apagar(banco, "DELETE FROM trechos WHERE inicio = ?1");
    if (!apagar.Valido()) return false;
    std::vector<TTrecho> novos;
    bool sobreposta = false;
    int64_t desde = std::numeric_limits<int64_t>::max(), ate = std::numeric_limits<int64_t>::min();
    for (const TTrecho& t : lista) sobreposta = sobreposta || (t.fim >= a && t.inicio <= b);
    for (const TTrecho& t : lista) {
        desde = std::min(desde, t.inicio);
        ate = std::max(ate, t.fim);
        sqlite3_bind_int64(*apagar, 1, t.inicio);
        if (apagar.Passo() != SQLITE_DONE) return false;
        apagar.Reiniciar();
        // What lies outside [a, b] stays as it was.
        int64_t p, u;
        if (t.inicio < a && RecortarTrecho(t, t.inicio, a - 1, p, u)) novos.push_back(Parte(t, p, u));
        if (t.fim > b && RecortarTrecho(t, b + 1, t.fim, p, u)) novos.push_back(Parte(t, p, u));
    }
    // The runs of [a, b] are made apart: the parts kept around it are in no order yet, and a record goes on only
    // the run just before it, which Juntar finds once they are sorted.
    std::vector<TTrecho> escritos;
    if (completa && !sobreposta && crescente) {
        // Nothing was there in [a, b] before this write, and its records are in order: they are the runs
        // there, with no need to read them back.
        for (const auto& [instanteMs, canais] : escrita.registros) AcrescentarRegistro(escritos, instanteMs, *canais);
    } else if (!LerTrechosDasAmostras(banco, a, b, escritos)) {
        return false;
    }
    novos.insert(novos.end(), escritos.begin(), escritos.end());
    std::sort(novos.begin(), novos.end(), [](const TTrecho& x, const TTrecho& y) { return x.inicio < y.inicio; });
    std::vector<TTrecho> juntos = Juntar(std::move(novos));
    if (!juntos.empty()) {
        desde = std::min(desde, juntos.front().inicio);
        ate = std::max(ate, juntos.back().fim);
    } else if (lista.empty()) {
        desde = a;
        ate = b;
    }

    // Records before the first run written: those of the runs before it, which the write left as they were.
    int64_t anteriores = 0;
    TTrecho vizinho;
    int rc = juntos.empty()
                 ? SQLITE_DONE
                 : LerUmTrecho(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", juntos.front().inicio, vizinho);
    if (rc == SQLITE_ROW)
        anteriores = vizinho.anteriores + vizinho.registros;
    else if (rc != SQLITE_DONE)
        return false;
    CComando inserir(banco,
                     "INSERT INTO trechos (inicio, fim, registros, passo, canais, anteriores)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!inserir.Valido()) return false;
    for (TTrecho& t : juntos) {
        t.anteriores = anteriores;
        anteriores += t.registros;
        const std::string blob = BlobCanais(t.canais);
        sqlite3_bind_int64(*inserir, 1, t.inicio);
        sqlite3_bind_int64(*inserir, 2, t.fim);
        sqlite3_bind_int64(*inserir, 3, t.registros);
        sqlite3_bind_int64(*inserir, 4, t.passo);
        sqlite3_bind_blob(*inserir, 5, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(*inserir, 6, t.anteriores);
        if (inserir.Passo() != SQLITE_DONE) return false;
        inserir.Reiniciar();
    }
    // The runs after them count the records the write added before them.
    rc = juntos.empty()
             ? SQLITE_DONE
             : LerUmTrecho(banco, "WHERE inicio > ?1 ORDER BY inicio LIMIT 1", juntos.back().inicio, vizinho);
    if (rc == SQLITE_ROW && vizinho.anteriores != anteriores) {
        CComando deslocar(banco, "UPDATE trechos SET anteriores = anteriores + ?1 WHERE inicio > ?2");
        if (!deslocar.Valido()) return false;
        sqlite3_bind_int64(*deslocar, 1, anteriores - vizinho.anteriores);
        sqlite3_bind_int64(*deslocar, 2, juntos.back().inicio);
        if (deslocar.Passo() != SQLITE_DONE) return false;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return false;
    }
    return AtualizarSequencias(banco, juntos, desde, ate, completa);
}
