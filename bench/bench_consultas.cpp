// The collection browser's two queries on a large collection, each beside its anchor. Run by hand:
// build/bench/bench_consultas [records]   (default 1,000,000 records of 10 channels, one a minute: 10M samples)
//
// A collection written as before the run summary existed is made with SQLite directly (the documented
// schema without `trechos`); a download from that folder gives the same samples with the summary.
//   GetInterval: through the library, beside its anchor, the two primary-key lookups run with SQLite on the
//   same file, and beside the single min()/max() select it replaced.
//   Channel query (LookForAvailableChannels over the whole period, the browser's default): through the
//   library on the collection with the summary and on the one without it (read from its samples).
#include "common/Bancadacoleta.h"

#include "coleta/Deviceinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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

bool CriarColecaoAntiga(const QString& arquivo, int registros) {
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
    const int64_t inicio = int64_t(45000) * 86400;  // March 2023
    for (int r = 0; ok && r < registros; ++r) {
        for (int c = 1; ok && c <= Canais; ++c) {
            sqlite3_bind_int64(s, 1, inicio + int64_t(r) * 60);
            sqlite3_bind_int(s, 2, c);
            sqlite3_bind_double(s, 3, r + c / 10.0);
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        }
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::max(2, atoi(argv[1])) : 1000000;
    CBancadaColeta b;
    if (!b.Valida()) return 1;
    QTemporaryDir antiga, nova;
    const QString pastaAntiga = QDir(antiga.path()).filePath(QString::number(Serie));
    QDir().mkpath(pastaAntiga);
    const QString arquivoAntigo = pastaAntiga + "/coleta.db";
    std::printf("building %d records x %d channels (%lld samples)...\n", registros, Canais,
                (long long)registros * Canais);
    std::fflush(stdout);
    if (!CriarColecaoAntiga(arquivoAntigo, registros)) return 1;
    QElapsedTimer r;
    r.start();
    if (b.adaptador->DownloadFromFolder(pastaAntiga, 0, nova.path(), 0) != 1) return 1;
    std::printf("download from the folder (summary built): %.1f s\n\n", double(r.elapsed()) / 1000);
    const QString arquivoNovo = QDir(nova.path()).filePath(QString::number(Serie)) + "/coleta.db";

    DeviceInterface& a = *b.adaptador;
    double p = 0, u = 0;
    const double intervalo = Mediana([&] { a.GetInterval(nova.path(), Serie, &p, &u); });
    const double ancora = ConsultaDireta(arquivoNovo,
                                         "SELECT (SELECT instante FROM amostras ORDER BY instante LIMIT 1),"
                                         " (SELECT instante FROM amostras ORDER BY instante DESC LIMIT 1)");
    const double minMax = ConsultaDireta(arquivoNovo, "SELECT min(instante), max(instante) FROM amostras");
    int blocosNova = 0, blocosAntiga = 0;
    const double canaisNova = Mediana([&] {
        a.LookForAvailableChannels(nova.path(), Serie, -1e6, 1e6);
        blocosNova = a.GetAmountBlocks();
    });
    const double canaisAntiga = Mediana([&] {
        a.LookForAvailableChannels(antiga.path(), Serie, -1e6, 1e6);
        blocosAntiga = a.GetAmountBlocks();
    });

    std::printf("%-44s %12s %12s %8s\n", "query (median of 7)", "ms", "anchor ms", "ratio");
    std::printf("%-44s %12.3f %12.3f %7.2fx\n", "GetInterval / two primary-key lookups", intervalo, ancora,
                intervalo / ancora);
    std::printf("%-44s %12.3f\n", "  (single min()/max() select, replaced)", minMax);
    std::printf("%-44s %12.3f %12s %8s   %d blocks\n", "channel query, whole period, with summary", canaisNova, "", "",
                blocosNova);
    std::printf("%-44s %12.3f %12s %8s   %d blocks\n", "channel query, collection without summary", canaisAntiga, "",
                "", blocosAntiga);
    return blocosNova == blocosAntiga ? 0 : 1;
}
