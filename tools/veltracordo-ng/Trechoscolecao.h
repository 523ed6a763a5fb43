#pragma once
// Runs: the summary that keeps the channel query's cost per run, not per sample. A run is a stretch of
// records with the same channels and the same step between each two, in milliseconds since day 0:
//
//   trechos   inicio INTEGER PRIMARY KEY      first record
//             fim INTEGER NOT NULL            last record
//             registros INTEGER NOT NULL      records (1 or more)
//             passo INTEGER NOT NULL          step between records (0 for a run of one)
//             canais BLOB NOT NULL            the channel ids, ascending, 8 bytes each (little-endian)
//             anteriores INTEGER              records of the collection before its first (indexed)
//
// A log whose step varies (records 60 s and 61 s apart in turn, a clock set back and forth) has a run every
// two records. Sequences join the runs that the block rule cannot split:
//
//   sequencias  inicio INTEGER PRIMARY KEY    first record of its first run
//               fim INTEGER NOT NULL          last record of its last run
//               menorpasso INTEGER NOT NULL   bounds of every step in it, within its runs and between them:
//               maiorpasso INTEGER NOT NULL   the larger at most twice the smaller (both 0 for one record)
//               canais BLOB NOT NULL          the channel ids of its runs
//
// A block that starts in a sequence takes one of its steps as its interval, and no step of the sequence is
// more than twice that: inside the sequence the block ends only at the block limit, whose record is found
// by its count through `anteriores`. Every run lies in one sequence, each sequence holds whole runs, and its
// bounds may be wider than its steps (what is left of a sequence that a later write cut keeps the bounds of
// the whole).
//
// Every write brings the runs and sequences of the stretch it touched up to date in its own transaction.
// A collection written before runs were kept has no `trechos`, one written before sequences were kept no
// `sequencias`, and a write of such a version into a collection of this one adds runs without `anteriores`,
// on which the trigger made with the sequences empties them. Readers then go through the samples, or the
// runs, with the same answers; the next download builds the summary for the whole collection.

#include "Bancocolecao.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// The run summary (above), made with the collection, or by the first download into a collection of earlier
// versions: runs, then what this version keeps beside them.
const char* const TabelaTrechos =
    "CREATE TABLE trechos (inicio INTEGER PRIMARY KEY, fim INTEGER NOT NULL, registros INTEGER NOT NULL,"
    " passo INTEGER NOT NULL, canais BLOB NOT NULL, anteriores INTEGER)";
const char* const ColunaAnteriores = "ALTER TABLE trechos ADD COLUMN anteriores INTEGER";
const char* const TabelaSequencias =
    "CREATE INDEX trechos_anteriores ON trechos (anteriores);"
    "CREATE TABLE sequencias (inicio INTEGER PRIMARY KEY, fim INTEGER NOT NULL, menorpasso INTEGER NOT NULL,"
    " maiorpasso INTEGER NOT NULL, canais BLOB NOT NULL);"
    "CREATE TRIGGER trechos_sem_anteriores AFTER INSERT ON trechos WHEN NEW.anteriores IS NULL"
    " BEGIN DELETE FROM sequencias; END";

struct TTrecho {
    int64_t inicio = 0, fim = 0, registros = 0, passo = 0;
    std::vector<int64_t> canais;
    int64_t anteriores = 0;
};

struct TSequencia {
    int64_t inicio = 0, fim = 0, menorPasso = 0, maiorPasso = 0;
    std::vector<int64_t> canais;

    static TSequencia DoTrecho(const TTrecho& t) {
        const int64_t passo = t.registros > 1 ? t.passo : 0;
        return {t.inicio, t.fim, passo, passo, t.canais};
    }

    // Takes in the run that follows it, when the sequence stays one that the block rule cannot split.
    bool Continuar(const TTrecho& t) {
        if (t.canais != canais || t.inicio <= fim) return false;
        int64_t menor = menorPasso, maior = maiorPasso;
        const auto incluir = [&](int64_t passo) {
            menor = maior == 0 ? passo : std::min(menor, passo);
            maior = std::max(maior, passo);
        };
        incluir(t.inicio - fim);
        if (t.registros > 1) incluir(t.passo);
        if (maior > 2 * menor) return false;
        fim = t.fim;
        menorPasso = menor;
        maiorPasso = maior;
        return true;
    }
};

// What summary a collection holds: none (written before runs were kept), runs alone (before sequences were
// kept, or written since by such a version), or the whole.
enum class TResumo { Nenhum, Trechos, Completo };

TResumo ObterResumo(sqlite3* banco);

int64_t DividirParaCima(int64_t n, int64_t d);

// The records of a run within [a, b]: the index of the first and of the last; false when none.
bool RecortarTrecho(const TTrecho& t, int64_t a, int64_t b, int64_t& primeiro, int64_t& ultimo);

// A run as the statement gives it: inicio, fim, registros, passo, canais, and anteriores when asked for.
bool LerTrecho(sqlite3_stmt* c, TTrecho& t);
bool LerSequencia(sqlite3_stmt* c, TSequencia& s);

constexpr const char* ColunasTrecho = "SELECT inicio, fim, registros, passo, canais, anteriores FROM trechos ";
constexpr const char* ColunasSequencia = "SELECT inicio, fim, menorpasso, maiorpasso, canais FROM sequencias ";

// The one sequence `condicao` (one parameter, an instant) picks: SQLITE_ROW, SQLITE_DONE for none, or an
// error (also for a row that is no sequence).
int LerUmaSequencia(sqlite3* banco, const char* condicao, int64_t valor, TSequencia& s);

// What the runs need to know of a write: the stretch of time its records cover and, while each record
// came later than the one before, the records themselves (their time and their set's ids, ascending).
struct TEscrita {
    int64_t a = std::numeric_limits<int64_t>::max(), b = std::numeric_limits<int64_t>::min();
    bool crescente = true;
    std::vector<std::pair<int64_t, const std::vector<int64_t>*>> registros;

    void Acrescentar(int64_t instanteMs, const std::vector<int64_t>& canais) {
        crescente = crescente && instanteMs > b;
        a = std::min(a, instanteMs);
        b = std::max(b, instanteMs);
        if (crescente)
            registros.emplace_back(instanteMs, &canais);
        else
            std::vector<std::pair<int64_t, const std::vector<int64_t>*>>().swap(registros);
    }
};

// After a write whose records lie in [a, b] (milliseconds): the runs there are read again from the
// samples, the runs reaching into it keep their parts outside, and neighbours that continue one another
// are joined; the runs after them count the records the write added, and the sequences follow.
bool AtualizarTrechos(sqlite3* banco, const TEscrita& escrita);
