// The collection browser's two queries on large collections, each beside its anchor, for two logs at three
// sizes. Run by hand:
// build/bench/bench_consultas [records ...]   (default 10,000, 100,000 and 1,000,000 records of 10 channels:
//                                              0.1M, 1M and 10M samples; a few minutes)
//
// Two logs: a regular one (a record a minute), and one whose step varies (records 60 s and 61 s apart in
// turn, as a clock set back and forth logs them), which has a run of records every two records. Each is
// written as before the run summary existed, with SQLite directly (the documented schema without
// `trechos`); a download from that folder gives the same samples with the summary.
//   GetInterval: through the library, beside its anchor, the two primary-key lookups run with SQLite on the
//   same file.
//   Channel query (LookForAvailableChannels over the whole period, the browser's default): through the
//   library on the collection with the summary, beside the same query on the one without it (read from its
//   samples, as a collection of earlier versions is); both give the same blocks.
#include "common/Bancadacoleta.h"

#include "download/Deviceinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Canais = 10;
constexpr int Serie = 4242;
constexpr int Rodadas = 7;

// Median time of a few runs, in ms.
double Mediana(const std::function<void()>& f) {
    std::vector<double> t;
    for (int k = 0; k < Rodadas; ++k) {
        QElapsedTimer r;
        r.start();
        f();
        t.push_back(double(r.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A collection as earlier versions wrote it: `registros` records of every channel, each step the next of
// `passos` (seconds) in turn.
bool CriarColecaoAntiga(const QString& arquivo, int registros, const std::vector<int>& passos) {
    sqlite3* b = nullptr;
    if (sqlite3_open(QFile::encodeName(arquivo).constData(), &b) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(b,
                           "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"
                           "CREATE TABLE canais (id INTEGER PRIMARY KEY, nome BLOB NOT NULL UNIQUE);"
                           "CREATE TABLE amostras (instante INTEGER NOT NULL, milissegundos INTEGER NOT NULL,"
                           " canal INTEGER NOT NULL REFERENCES canais(id), valor REAL,"
                           " PRIMARY KEY (instante, milissegundos, canal)) WITHOUT ROWID;"
                           "PRAGMA application_id = 1447970609; PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int c = 1; ok && c <= Canais; ++c)
        ok = sqlite3_exec(b, QString("INSERT INTO canais VALUES (%1, CAST('C%1' AS BLOB))").arg(c).toLatin1(), nullptr,
                          nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    ok = ok && sqlite3_prepare_v2(b, "INSERT INTO amostras VALUES (?1, 0, ?2, ?3)", -1, &s, nullptr) == SQLITE_OK;
    int64_t instante = int64_t(45000) * 86400;  // March 2023
    for (int r = 0; ok && r < registros; ++r) {
        for (int c = 1; ok && c <= Canais; ++c) {
            sqlite3_bind_int64(s, 1, instante);
            sqlite3_bind_int(s, 2, c);
            sqlite3_bind_double(s, 3, r + c / 10.0);
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        }
        instante += passos[std::size_t(r) % passos.size()];
    }
    sqlite3_finalize(s);
    ok = ok && sqlite3_exec(b, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(b);
    return ok;
}

double ConsultaDireta(const QString& arquivo, const char* sql) {
    sqlite3* b = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &b, SQLITE_OPEN_READONLY, nullptr);
    const double ms = Mediana([&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(b, sql, -1, &s, nullptr);
        sqlite3_step(s);
        sqlite3_finalize(s);
    });
    sqlite3_close(b);
    return ms;
}

struct TMedida {
    double intervalo = 0, ancora = 0, comResumo = 0, semResumo = 0;
    int blocosCom = 0, blocosSem = 0;
    double mbColecao = 0;
};

// Both queries on a log of `registros` records with these steps. False when something could not be made.
bool Medir(CBancadaColeta& b, int registros, const std::vector<int>& passos, TMedida& m) {
    QTemporaryDir antiga, nova;
    const QString pastaAntiga = QDir(antiga.path()).filePath(QString::number(Serie));
    QDir().mkpath(pastaAntiga);
    if (!CriarColecaoAntiga(pastaAntiga + "/coleta.db", registros, passos)) {
        std::fprintf(stderr, "cannot make the collection of earlier versions in %s\n", qPrintable(pastaAntiga));
        return false;
    }
    const int codigo = b.adaptador->DownloadFromFolder(pastaAntiga, 0, nova.path(), 0);
    if (codigo != 1) {
        std::fprintf(stderr, "the import of the collection failed with code %d\n", codigo);
        return false;
    }
    const QString arquivoNovo = QDir(nova.path()).filePath(QString::number(Serie)) + "/coleta.db";
    m.mbColecao = double(QFileInfo(arquivoNovo).size()) / 1e6;

    DeviceInterface& a = *b.adaptador;
    double p = 0, u = 0;
    m.intervalo = Mediana([&] { a.GetInterval(nova.path(), Serie, &p, &u); });
    m.ancora = ConsultaDireta(arquivoNovo,
                              "SELECT (SELECT instante FROM amostras ORDER BY instante LIMIT 1),"
                              " (SELECT instante FROM amostras ORDER BY instante DESC LIMIT 1)");
    m.comResumo = Mediana([&] {
        a.LookForAvailableChannels(nova.path(), Serie, -1e6, 1e6);
        m.blocosCom = a.GetAmountBlocks();
    });
    m.semResumo = Mediana([&] {
        a.LookForAvailableChannels(antiga.path(), Serie, -1e6, 1e6);
        m.blocosSem = a.GetAmountBlocks();
    });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos.push_back(std::max(2, atoi(argv[i])));
    if (tamanhos.empty()) tamanhos = {10000, 100000, 1000000};
    CBancadaColeta b;
    if (!b.Valida()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(DeviceInterface::ObterCaminhoBiblioteca()));
        return 1;
    }

    struct TLog {
        const char* nome;
        std::vector<int> passos;
    };
    const TLog logs[] = {{"regular log, a record a minute", {60}},
                         {"varying step, records 60 s and 61 s apart in turn", {60, 61}}};
    bool iguais = true;
    for (const TLog& log : logs) {
        std::vector<TMedida> medidas;
        for (int registros : tamanhos) {
            std::fprintf(stderr, "%s: %d records x %d channels...\n", log.nome, registros, Canais);
            TMedida m;
            if (!Medir(b, registros, log.passos, m)) return 1;
            iguais = iguais && m.blocosCom == m.blocosSem;
            medidas.push_back(m);
        }
        std::printf("%s (medians of %d)\n", log.nome, Rodadas);
        std::printf("  %-46s", "samples");
        for (int registros : tamanhos) std::printf(" %11.1fM", double(registros) * Canais / 1e6);
        std::printf("\n");
        const auto linha = [&](const char* nome, auto valor, const char* formato) {
            std::printf("  %-46s", nome);
            for (const TMedida& m : medidas) std::printf(formato, valor(m));
            std::printf("\n");
        };
        linha(
            "GetInterval, ms", [](const TMedida& m) { return m.intervalo; }, " %12.3f");
        linha(
            "  anchor: two primary-key lookups, ms", [](const TMedida& m) { return m.ancora; }, " %12.3f");
        linha(
            "channel query, whole period, with summary, ms", [](const TMedida& m) { return m.comResumo; }, " %12.3f");
        linha(
            "  without summary (from the samples), ms", [](const TMedida& m) { return m.semResumo; }, " %12.1f");
        linha(
            "  blocks", [](const TMedida& m) { return m.blocosCom; }, " %12d");
        linha(
            "collection database, MB", [](const TMedida& m) { return m.mbColecao; }, " %12.1f");
        std::printf("\n");
    }
    return iguais ? 0 : 1;
}
