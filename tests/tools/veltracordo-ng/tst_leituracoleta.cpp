// Reading a collection back through the real library: the channels of a period, the partition into blocks
// (every channel of a block shares its time stamps; a change of the logged channels or the block limit
// starts a new one), and gathering.

#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"

#include "core/Datahora.h"
#include "download/Deviceinterface.h"

#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

using TMemoria = CMemoriaMedicoes::TMemoria;

namespace {

const QDateTime Inicio(QDate(2024, 5, 10), QTime(8, 0));

double DataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

qint64 Milissegundos(const T_AMOSTRA& a) { return qRound64(a.dataHora * 86400.0) * 1000 + a.milissegundos; }

// Logged records: from `inicioMs` after Inicio, `registros` records of these channels, each step the next
// of `passosMs` in turn.
struct TTrechoLog {
    QStringList canais;
    qint64 inicioMs = 0;
    int registros = 0;
    QVector<int> passosMs;
};
// The downloads that make a collection, in order, each of the records given.
using TDescargas = QList<QList<TTrechoLog>>;

// The forms in which earlier versions left a collection, beside the summary this one keeps.
enum class TFormaAntiga {
    SemResumo,     // written before the run summary: no `trechos`
    SoTrechos,     // written before the sequences: runs as they were, without `anteriores`
    EscritaAntiga  // written since by such a version: its last run rewritten without `anteriores`
};

bool Executar(const QString& arquivo, const char* sql) {
    sqlite3* banco = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(arquivo).constData(), &banco) == SQLITE_OK &&
              sqlite3_exec(banco, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(banco);
    return ok;
}

qint64 Contar(const QString& arquivo, const char* sql) {
    sqlite3* banco = nullptr;
    sqlite3_stmt* c = nullptr;
    qint64 n = -1;
    if (sqlite3_open(QFile::encodeName(arquivo).constData(), &banco) == SQLITE_OK &&
        sqlite3_prepare_v2(banco, sql, -1, &c, nullptr) == SQLITE_OK && sqlite3_step(c) == SQLITE_ROW)
        n = sqlite3_column_int64(c, 0);
    sqlite3_finalize(c);
    sqlite3_close(banco);
    return n;
}

// A copy of collection folder `origem`'s collection into folder `destino`, in the form `forma`.
bool CopiarNaFormaAntiga(const QString& origem, const QString& destino, TFormaAntiga forma) {
    const QString pasta = QDir(destino).filePath(QString::number(CBancadaColeta::Serie));
    const QString arquivo = pasta + "/coleta.db";
    if (!QDir().mkpath(pasta) ||
        !QFile::copy(QDir(origem).filePath(QString::number(CBancadaColeta::Serie)) + "/coleta.db", arquivo))
        return false;
    switch (forma) {
    case TFormaAntiga::SemResumo: return Executar(arquivo, "DROP TABLE trechos; DROP TABLE sequencias");
    case TFormaAntiga::SoTrechos:
        return Executar(arquivo,
                        "DROP TRIGGER trechos_sem_anteriores; DROP INDEX trechos_anteriores; DROP TABLE sequencias;"
                        " ALTER TABLE trechos DROP COLUMN anteriores");
    case TFormaAntiga::EscritaAntiga:
        // As such a version's download writes the runs of its stretch: deleted and inserted again.
        return Executar(arquivo,
                        "CREATE TEMP TABLE ultimo AS SELECT inicio, fim, registros, passo, canais FROM trechos"
                        " ORDER BY inicio DESC LIMIT 1;"
                        "DELETE FROM trechos WHERE inicio = (SELECT inicio FROM ultimo);"
                        "INSERT INTO trechos (inicio, fim, registros, passo, canais) SELECT * FROM ultimo") &&
               Contar(arquivo, "SELECT count(*) FROM sequencias") == 0;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(TDescargas)

class TesteLeituraColeta : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CBancadaColeta> m_b;

    // What a view gets of a period of the collection in `destino`: its channels, its blocks, and each
    // block's size, and each channel's sample count, first and last instant.
    static QStringList LerBlocos(DeviceInterface& a, const QString& destino, double inicio, double fim) {
        QStringList saida;
        T_LISTA_CANAIS lista = a.LookForAvailableChannels(destino, CBancadaColeta::Serie, inicio, fim);
        for (int i = 0; i < lista.quantidade; ++i) {
            lista.elementos[i].selecionado = 1;
            saida << NomeElemento(lista.elementos[i]);
        }
        const int blocos = a.GetAmountBlocks();
        saida << QString("blocks %1").arg(blocos);
        for (int bloco = 1; bloco <= blocos; ++bloco) {
            if (!a.GatherData(lista.quantidade, lista.elementos, bloco)) return saida << "gather failed";
            QString linha = QString("%1 bytes:").arg(a.GetBlockSize(bloco));
            for (int i = 0; i < lista.quantidade; ++i) {
                const int indice = a.GetChannelIndex(&lista.elementos[i]);
                const int n = a.GetAmountOfData(indice);
                linha += QString(" %1").arg(n);
                if (n > 0)
                    linha += QString("@%1.%2-%3.%4")
                                 .arg(a.GetValue(indice, 0)->dataHora, 0, 'f', 9)
                                 .arg(a.GetValue(indice, 0)->milissegundos)
                                 .arg(a.GetValue(indice, n - 1)->dataHora, 0, 'f', 9)
                                 .arg(a.GetValue(indice, n - 1)->milissegundos);
            }
            saida << linha;
        }
        return saida;
    }

private slots:
    // 30 records of A and B, 20 of A, B and C, then 25 of A and B, every 250 ms, downloaded over TCP.
    void initTestCase() {
        m_b = std::make_unique<CBancadaColeta>();
        QVERIFY(m_b->Valida());
        const auto ab = CBancadaColeta::Canais({"A", "B"});
        const auto abc = CBancadaColeta::Canais({"A", "B", "C"});
        m_b->Acrescentar(TMemoria::Flash, ab, Inicio, 30, 250);
        m_b->Acrescentar(TMemoria::Flash, abc, Inicio.addMSecs(30 * 250), 20, 250);
        m_b->Acrescentar(TMemoria::Flash, ab, Inicio.addMSecs(50 * 250), 25, 250);
        QVERIFY(m_b->Conectar(false));
        QCOMPARE(m_b->adaptador->DownloadFlash(CBancadaColeta::Serie, m_b->Destino(), 0), 1);
    }

    void cleanupTestCase() { m_b.reset(); }

    void cleanup() { CBancadaColeta::DefinirRegistrosPorBloco(0); }

    void particaoEmBlocos_data() {
        QTest::addColumn<int>("limite");
        QTest::addColumn<QVector<int>>("registros");
        QTest::newRow("sem limite") << 0 << QVector<int>{30, 20, 25};
        QTest::newRow("10 por bloco") << 10 << QVector<int>{10, 10, 10, 10, 10, 10, 10, 5};
        QTest::newRow("7 por bloco") << 7 << QVector<int>{7, 7, 7, 7, 2, 7, 7, 6, 7, 7, 7, 4};
    }

    void particaoEmBlocos() {
        QFETCH(int, limite);
        QFETCH(QVector<int>, registros);
        CBancadaColeta::DefinirRegistrosPorBloco(limite);
        DeviceInterface& a = *m_b->adaptador;
        T_LISTA_CANAIS lista = a.LookForAvailableChannels(m_b->Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 3);
        QCOMPARE(NomeElemento(lista.elementos[0]), QString("A"));
        QCOMPARE(NomeElemento(lista.elementos[2]), QString("C"));
        QCOMPARE(a.GetAmountBlocks(), registros.size());
        for (int i = 0; i < 3; ++i) lista.elementos[i].selecionado = 1;

        qint64 ultimo = -1;
        int total = 0;
        for (int bloco = 1; bloco <= registros.size(); ++bloco) {
            QCOMPARE(a.GatherData(lista.quantidade, lista.elementos, bloco) & 0xFF, 1);
            QVector<qint64> instantes;
            int canais = 0;
            for (int i = 0; i < 3; ++i) {
                const int indice = a.GetChannelIndex(&lista.elementos[i]);
                if (indice < 0) continue;
                ++canais;
                QCOMPARE(a.GetAmountOfData(indice), registros[bloco - 1]);
                QVector<qint64> estes;
                for (int j = 0; j < a.GetAmountOfData(indice); ++j) estes << Milissegundos(*a.GetValue(indice, j));
                if (instantes.isEmpty()) instantes = estes;
                QCOMPARE(estes, instantes);  // every channel of a block at the same time stamps
                QVERIFY(a.GetValue(indice, a.GetAmountOfData(indice)) == nullptr);
            }
            // A block holds C exactly while C was logged.
            const qint64 inicioC = qRound64(DataHora(Inicio) * 86400) * 1000 + 30 * 250;
            const bool temC = instantes.first() >= inicioC && instantes.first() < inicioC + 20 * 250;
            QCOMPARE(canais, temC ? 3 : 2);
            QCOMPARE(a.GetBlockSize(bloco), registros[bloco - 1] * canais * 16);
            QVERIFY(instantes.first() > ultimo);  // blocks follow one another in time
            QVERIFY(std::is_sorted(instantes.begin(), instantes.end()));
            ultimo = instantes.last();
            total += int(instantes.size());
        }
        QCOMPARE(total, 75);
        QCOMPARE(a.GetBlockSize(registros.size() + 1), 0);
    }

    // Logging that stopped and started again with the same channels: a step of more than twice the block's
    // interval is a pause and starts a new block (views draw a gap there); a step of twice it, as where one
    // record is missing, is not. The same through the collection's summary, its runs alone and its samples.
    void pausaComecaBloco_data() {
        QTest::addColumn<int>("passoMs");             // from the 10th record to the 11th; the others 1 s apart
        QTest::addColumn<QVector<int>>("registros");  // of each block
        QTest::newRow("um registro a menos") << 2000 << QVector<int>{15, 8};
        QTest::newRow("pausa de 2,5 vezes o intervalo") << 2500 << QVector<int>{10, 5, 8};
    }
    void pausaComecaBloco() {
        QFETCH(int, passoMs);
        QFETCH(QVector<int>, registros);
        const auto ab = CBancadaColeta::Canais({"A", "B"});
        const QDateTime inicio = Inicio.addDays(3);
        m_b->dispositivo.MemoriaMedicoes().Apagar(TMemoria::CartaoSD);
        m_b->Acrescentar(TMemoria::CartaoSD, ab, inicio, 10, 1000);
        m_b->Acrescentar(TMemoria::CartaoSD, ab, inicio.addMSecs(9000 + passoMs), 5, 1000);
        m_b->Acrescentar(TMemoria::CartaoSD, ab, inicio.addSecs(300), 8, 1000);  // a pause of minutes
        QTemporaryDir destino, trechos, amostras;
        DeviceInterface& a = *m_b->adaptador;
        QCOMPARE(a.DownloadWholeSD(CBancadaColeta::Serie, destino.path(), 0), 1);
        QVERIFY(CopiarNaFormaAntiga(destino.path(), trechos.path(), TFormaAntiga::SoTrechos));
        QVERIFY(CopiarNaFormaAntiga(destino.path(), amostras.path(), TFormaAntiga::SemResumo));
        for (const QTemporaryDir* pasta : {&destino, &trechos, &amostras}) {
            T_LISTA_CANAIS lista = a.LookForAvailableChannels(pasta->path(), CBancadaColeta::Serie, -1e6, 1e6);
            QCOMPARE(lista.quantidade, 2);
            lista.elementos[0].selecionado = 1;
            QVector<int> lidos;
            for (int bloco = 1; bloco <= a.GetAmountBlocks(); ++bloco) {
                QCOMPARE(a.GatherData(lista.quantidade, lista.elementos, bloco) & 0xFF, 1);
                lidos << a.GetAmountOfData(a.GetChannelIndex(&lista.elementos[0]));
            }
            QCOMPARE(lidos, registros);
        }
    }

    void periodoEIntervalo() {
        DeviceInterface& a = *m_b->adaptador;
        double primeiro = 0, ultimo = 0;
        QCOMPARE(a.GetInterval(m_b->Destino(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(primeiro, DataHora(Inicio));
        QCOMPARE(ultimo, DataHora(Inicio.addSecs(18)));  // 74 × 250 ms: 18.5 s, whole seconds
        QCOMPARE(a.GetInterval(m_b->Destino(), 999, &primeiro, &ultimo), 0);

        // C was logged from 7.5 s to 12.25 s: a period that ends before it does not list it. Periods count
        // whole seconds, so 8:00:07 takes in the record at 8:00:07.500.
        T_LISTA_CANAIS lista = a.LookForAvailableChannels(m_b->Destino(), CBancadaColeta::Serie, DataHora(Inicio),
                                                          DataHora(Inicio.addSecs(6)));
        QCOMPARE(lista.quantidade, 2);
        QCOMPARE(a.GetAmountBlocks(), 1);
        lista = a.LookForAvailableChannels(m_b->Destino(), CBancadaColeta::Serie, DataHora(Inicio),
                                           DataHora(Inicio.addSecs(7)));
        QCOMPARE(lista.quantidade, 3);
        QCOMPARE(a.GetAmountBlocks(), 2);
        lista = a.LookForAvailableChannels(m_b->Destino(), CBancadaColeta::Serie, DataHora(Inicio.addDays(1)),
                                           DataHora(Inicio.addDays(2)));
        QCOMPARE(lista.quantidade, 0);
        QCOMPARE(a.GetAmountBlocks(), 0);
        lista = a.LookForAvailableChannels(m_b->Destino(), 999, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 0);
    }

    void reunirSoOSelecionado() {
        DeviceInterface& a = *m_b->adaptador;
        T_LISTA_CANAIS lista = a.LookForAvailableChannels(m_b->Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 3);
        lista.elementos[1].selecionado = 1;  // B only
        QCOMPARE(a.GatherData(lista.quantidade, lista.elementos, 2) & 0xFF, 1);
        QCOMPARE(a.GetChannelIndex(&lista.elementos[0]), -1);
        QCOMPARE(a.GetChannelIndex(&lista.elementos[2]), -1);
        const int b = a.GetChannelIndex(&lista.elementos[1]);
        QCOMPARE(b, 0);
        QCOMPARE(a.GetAmountOfData(b), 20);
        QCOMPARE(a.GetValue(b, 0)->valor, 0.1f);  // the first record of its run, channel 1
        QCOMPARE(a.GetValue(b, 3)->milissegundos, int16_t(250));
        // A block that is not there: nothing gathered, and nothing of the block before either.
        QCOMPARE(a.GatherData(lista.quantidade, lista.elementos, 4) & 0xFF, 0);
        QCOMPARE(a.GetChannelIndex(&lista.elementos[1]), -1);
        QCOMPARE(a.GetAmountOfData(0), 0);
        QVERIFY(a.GetValue(0, 0) == nullptr);
        QCOMPARE(a.GatherData(lista.quantidade, lista.elementos, 0) & 0xFF, 0);
    }

    // The channel query answers from a summary of runs kept at download time; a collection written
    // before it (no summary) is read from its samples. Both give the same channels, blocks and samples for
    // every period and block size, on a collection merged from several downloads: pauses, channel changes,
    // steps of milliseconds, irregular steps, overlaps and a channel added to records already there.
    void resumoDaColetaIgualAsAmostras() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        auto& memoria = b.dispositivo.MemoriaMedicoes();
        const auto ab = CBancadaColeta::Canais({"A", "B"});
        const auto abc = CBancadaColeta::Canais({"A", "B", "C"});
        const auto valor = [](int c, int k) { return float(k) + float(c) / 10.0f; };
        QVERIFY(b.Conectar(false));
        const auto baixar = [&] {
            QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
            memoria.Apagar(TMemoria::Flash);
        };
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio, 1000, 300, valor);
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addSecs(400), 1000, 200, valor);  // after a pause
        memoria.Acrescentar(TMemoria::Flash, abc, Inicio.addSecs(600), 250, 100, valor);
        // Logging slowed down without a pause: the step grows fourfold.
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addSecs(3000), 250, 10, valor);
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addMSecs(3002500), 1000, 10, valor);
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addSecs(3050), 250, 10, valor);
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addMSecs(3052650), 1000, 10, valor);  // 400 ms, then 1 s
        baixar();
        // Irregular steps, then an overlap of the last download's end that goes on past it.
        for (int k = 0; k < 40; ++k)
            memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addMSecs(700000 + 1000 * k * k / 3), 1000, 1, valor);
        baixar();
        memoria.Acrescentar(TMemoria::Flash, abc, Inicio.addMSecs(600000 + 250 * 80), 250, 60, valor);
        baixar();
        // Channel D logged at the time stamps of the first stretch's middle.
        memoria.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"A", "B", "C", "D"}).mid(3), Inicio.addSecs(100),
                            1000, 50, valor);
        baixar();

        QTemporaryDir antiga, trechos;
        QVERIFY(CopiarNaFormaAntiga(b.Destino(), antiga.path(), TFormaAntiga::SemResumo));
        QVERIFY(CopiarNaFormaAntiga(b.Destino(), trechos.path(), TFormaAntiga::SoTrechos));

        DeviceInterface& a = *b.adaptador;
        const auto ler = [&](const QString& destino, double inicio, double fim) {
            return LerBlocos(a, destino, inicio, fim);
        };
        const double dia = DataHora(Inicio);
        const QList<QPair<double, double>> periodos = {
            {-1e6, 1e6},
            {dia, dia + 120.0 / 86400},
            {dia + 150.5 / 86400, dia + 620.2 / 86400},
            {dia + 601.0 / 86400, dia + 601.0 / 86400},
            {dia + 700.0 / 86400, dia + 1000.0 / 86400},
            {dia + 2000.0 / 86400, dia + 3000.0 / 86400},
            {dia + 2999.0 / 86400, dia + 3100.0 / 86400},
        };
        for (int limite : {0, 1, 7, 64}) {
            CBancadaColeta::DefinirRegistrosPorBloco(limite);
            for (const auto& [inicio, fim] : periodos) {
                const QStringList comResumo = ler(b.Destino(), inicio, fim);
                QCOMPARE(comResumo, ler(antiga.path(), inicio, fim));
                QCOMPARE(comResumo, ler(trechos.path(), inicio, fim));
            }
        }
        QVERIFY(ler(b.Destino(), -1e6, 1e6).size() > 10);  // many blocks

        // The next download into a collection of old builds its summary, and the answers stay.
        const QStringList antes = ler(antiga.path(), -1e6, 1e6);
        memoria.Acrescentar(TMemoria::Flash, ab, Inicio.addSecs(5000), 1000, 5, valor);
        QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, antiga.path(), 0), 1);
        QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, trechos.path(), 0), 1);
        QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        QCOMPARE(ler(antiga.path(), -1e6, 1e6), ler(b.Destino(), -1e6, 1e6));
        QCOMPARE(ler(trechos.path(), -1e6, 1e6), ler(b.Destino(), -1e6, 1e6));
        QVERIFY(ler(antiga.path(), -1e6, 1e6) != antes);
    }

    // Logs whose step varies: the summary joins their runs into sequences, and the blocks stay those of
    // the samples for every period and block size, also in the forms earlier versions left (no summary,
    // runs alone, runs rewritten by such a version), and after the next download into each of those.
    void resumoDePassosVariaveis_data() {
        QTest::addColumn<TDescargas>("descargas");
        QTest::addColumn<int>("sequencias");  // in the summary at the end; -1: any number
        const QStringList ab{"A", "B"}, abc{"A", "B", "C"};
        QVector<int> irregulares;
        for (int k = 0; k < 300; ++k) irregulares << 950 + (k * 37) % 101;
        QVector<int> crescentes;
        for (double passo = 100; crescentes.size() < 80; passo *= 1.07) crescentes << int(passo);
        // 60 s and 61 s in turn, a clock set back and forth: one run every two records, one sequence.
        QTest::newRow("passos alternados") << TDescargas{{{ab, 0, 400, {600, 610}}}} << 1;
        QTest::newRow("passos irregulares") << TDescargas{{{ab, 0, 300, irregulares}}} << 1;
        // A block of 500 ms steps goes on into steps of 990 and 1010 ms: the first 1010 ms step is a pause
        // for it, though not for a block that starts among them.
        QTest::newRow("intervalo herdado")
            << TDescargas{{{ab, 0, 40, {500, 400}}, {ab, 17600 + 990, 200, {990, 1010}}, {ab, 250000, 30, {500}}}}
            << -1;
        QTest::newRow("passo que cresce") << TDescargas{{{ab, 0, 80, crescentes}}} << -1;
        // A download between two stretches cuts the later one's sequence after its first run: what is left of
        // it, one record two steps on, keeps the bounds of the whole sequence.
        QVector<int> ultimoDobrado(23, 1000);
        ultimoDobrado << 2000;
        QTest::newRow("resto de uma sequencia")
            << TDescargas{{{{"A"}, 0, 1, {1000}}, {ab, 100000, 25, ultimoDobrado}}, {{{"A"}, 50000, 1, {1000}}}} << 3;
        // A download that lands between the two records of a run whose neighbour before it is another run: the
        // record joins neither, and the run is cut around it.
        QTest::newRow("registro dentro de um trecho")
            << TDescargas{{{ab, 100000, 2, {50000}}}, {{ab, 0, 1, {1000}}}, {{ab, 120000, 1, {1000}}}} << -1;
        QTest::newRow("pausas e canais") << TDescargas{{{ab, 0, 100, {600, 610}},
                                                        {abc, 100000, 100, {600, 610, 605}},
                                                        {ab, 300000, 100, {1000, 1001}}}}
                                         << 3;
        // Downloads that land after, before, between and over what the collection holds: the summary of
        // each stretch is made again and joined with what surrounds it.
        QTest::newRow("descargas fora de ordem") << TDescargas{{{ab, 200000, 150, {600, 610}}},
                                                               {{ab, 0, 150, {600, 610}}},
                                                               {{ab, 91000, 180, {600, 610}}},
                                                               {{abc, 30000, 50, {600, 610}}},
                                                               {{ab, 400000, 50, {600, 610}}, {ab, 430000, 100, {600}}}}
                                                 << -1;
    }

    void resumoDePassosVariaveis() {
        QFETCH(TDescargas, descargas);
        QFETCH(int, sequencias);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        QVERIFY(b.Conectar(false));
        auto& memoria = b.dispositivo.MemoriaMedicoes();
        int registro = 0;
        const auto valor = [&registro](int c, int) { return float(registro) + float(c) / 10.0f; };
        qint64 primeiro = std::numeric_limits<qint64>::max(), ultimo = 0;
        const auto registrar = [&](const TTrechoLog& t) {
            qint64 ms = t.inicioMs;
            for (int k = 0; k < t.registros; ++k, ++registro) {
                memoria.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais(t.canais), Inicio.addMSecs(ms), 1, 1,
                                    valor);
                primeiro = std::min(primeiro, ms);
                ultimo = std::max(ultimo, ms);
                ms += t.passosMs[k % t.passosMs.size()];
            }
        };
        DeviceInterface& a = *b.adaptador;
        const double dia = DataHora(Inicio);
        const auto em = [&](double fracao) { return dia + (primeiro + fracao * (ultimo - primeiro)) / 86400000.0; };
        QTemporaryDir copias[4];
        const auto comparar = [&](int copiasFeitas, const QList<int>& limites) {
            const QList<QPair<double, double>> periodos = {
                {-1e6, 1e6}, {em(0.3), em(0.7)}, {em(0.5), em(0.5)}, {em(0.45), 1e6}, {-1e6, em(0.2)}};
            for (int limite : limites) {
                CBancadaColeta::DefinirRegistrosPorBloco(limite);
                for (const auto& [inicio, fim] : periodos) {
                    const QStringList comResumo = LerBlocos(a, b.Destino(), inicio, fim);
                    for (int f = 0; f < copiasFeitas; ++f)
                        QCOMPARE(LerBlocos(a, copias[f].path(), inicio, fim), comResumo);
                }
            }
            CBancadaColeta::DefinirRegistrosPorBloco(0);
        };
        // After each download the summary answers as the samples do.
        for (const QList<TTrechoLog>& descarga : descargas) {
            for (const TTrechoLog& t : descarga) registrar(t);
            QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
            memoria.Apagar(TMemoria::Flash);
            QTemporaryDir amostras;
            copias[0].swap(amostras);
            QVERIFY(CopiarNaFormaAntiga(b.Destino(), copias[0].path(), TFormaAntiga::SemResumo));
            comparar(1, {0, 2, 7});
            if (QTest::currentTestFailed()) return;
        }
        const QString arquivo = b.PastaSerie() + "/coleta.db";
        if (sequencias >= 0) QCOMPARE(Contar(arquivo, "SELECT count(*) FROM sequencias"), qint64(sequencias));

        QVERIFY(CopiarNaFormaAntiga(b.Destino(), copias[1].path(), TFormaAntiga::SoTrechos));
        QVERIFY(CopiarNaFormaAntiga(b.Destino(), copias[2].path(), TFormaAntiga::EscritaAntiga));
        comparar(3, {0, 1, 2, 7, 64});
        if (QTest::currentTestFailed()) return;

        // The next download into each builds the whole summary; the answers stay the samples' (those of a
        // copy without the summary, made again).
        registrar({{"A", "B"}, ultimo + 1000, 20, {600, 610}});
        for (int f = 0; f < 3; ++f) QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, copias[f].path(), 0), 1);
        QCOMPARE(a.DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        for (int f = 0; f < 3; ++f)
            QVERIFY(Contar(QDir(copias[f].path()).filePath(QString::number(CBancadaColeta::Serie)) + "/coleta.db",
                           "SELECT count(*) FROM sequencias") > 0);
        QVERIFY(CopiarNaFormaAntiga(b.Destino(), copias[3].path(), TFormaAntiga::SemResumo));
        comparar(4, {0, 1, 2, 7, 64});
    }
};

QTEST_GUILESS_MAIN(TesteLeituraColeta)
#include "tst_leituracoleta.moc"
