// Downloads through the real library from the simulated device, over Modbus TCP and over the device's pty:
// the result codes, merging into a collection, nothing half-written on failure, the folder source, long
// paths.

#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"
#include "common/Fifoteste.h"
#include "common/Limitetamanho.h"
#include "common/Sempoderarquivos.h"

#include "Janelamedicoes.h"
#include "core/Datahora.h"
#include "download/Deviceinterface.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QScopeGuard>
#include <QtTest>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <optional>
#include <random>

using TMemoria = CMemoriaMedicoes::TMemoria;
using Falha = CDispositivoSimulado::Falha;
namespace J = JanelaMedicoes;

namespace {

const QDateTime Dia1(QDate(2024, 3, 1), QTime(10, 0));
const QDateTime Dia2(QDate(2024, 3, 2), QTime(10, 0));

double DataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

// Every file under a folder with its content's hash and its size: what "unchanged" means for a source.
QMap<QString, QByteArray> Conteudo(const QString& pasta) {
    QMap<QString, QByteArray> conteudo;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) continue;
        conteudo[QDir(pasta).relativeFilePath(arquivo)] =
            QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() + " " +
            QByteArray::number(QFileInfo(arquivo).lastModified().toMSecsSinceEpoch());
    }
    return conteudo;
}

bool CopiarPasta(const QString& origem, const QString& destino) {
    if (!QDir().mkpath(destino)) return false;
    for (const QFileInfo& f : QDir(origem).entryInfoList(QDir::Files))
        if (!QFile::copy(f.filePath(), QDir(destino).filePath(f.fileName()))) return false;
    return true;
}

// Runs SQL on a database file the way another program would.
bool ExecutarSql(const QString& arquivo, const char* sql) {
    sqlite3* banco = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(arquivo).constData(), &banco) == SQLITE_OK &&
                    sqlite3_exec(banco, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(banco);
    return ok;
}

// A copy of the serial-number folder `pastaSerie` into `destino`/<serial> as a kill inside a write
// transaction leaves it: the store half-changed on disk, its journal beside it.
bool CopiarNoMeioDaTransacao(const QString& pastaSerie, const QString& destino) {
    const QString copia = QDir(destino).filePath(QFileInfo(pastaSerie).fileName());
    if (!QDir().mkpath(copia)) return false;
    sqlite3* banco = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(pastaSerie + "/coleta.db").constData(), &banco) == SQLITE_OK &&
              sqlite3_exec(banco, "PRAGMA cache_size = 1; BEGIN IMMEDIATE; DELETE FROM amostras;", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
    ok = ok && QFile::copy(pastaSerie + "/coleta.db", copia + "/coleta.db") &&
         QFile::copy(pastaSerie + "/coleta.db-journal", copia + "/coleta.db-journal");
    sqlite3_exec(banco, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(banco);
    return ok;
}

// Names, sizes and times of a folder's entries: what "unchanged" means for a source too large to hash.
QStringList Entradas(const QString& pasta) {
    QStringList entradas;
    for (const QFileInfo& f :
         QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        entradas << QString("%1 %2 %3").arg(f.fileName()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    return entradas;
}

// The bytes that operator new handed out and were not given back yet, and the most they came to since the
// peak was last reset: what the library's own objects cost (SQLite's pages go through malloc, not counted).
std::atomic<int64_t> g_bytesEmUso{0};
std::atomic<int64_t> g_picoBytes{0};

void ReiniciarPico() { g_picoBytes = g_bytesEmUso.load(); }

long PicoMemoriaKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const int64_t agora = g_bytesEmUso += int64_t(malloc_usable_size(p));
    int64_t pico = g_picoBytes.load();
    while (agora > pico && !g_picoBytes.compare_exchange_weak(pico, agora)) {}
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    g_bytesEmUso -= int64_t(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

class TesteDescarga : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;

private slots:
    void codigosDeResultado_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("registrosGuardados");  // -1: no serial-number folder at all
        QTest::addColumn<int>("registrosNaMemoria");  // left on the device afterwards
        const QList<QPair<QString, QList<int>>> casos = {
            {"flash", {1, 60, 60}},
            {"flash apagando", {1, 60, 0}},
            {"apagar recusado", {-1, 60, 60}},
            {"memoria vazia", {-2, -1, 0}},
            {"sem comunicacao", {-3, -1, 60}},
            {"sem cartao SD", {-4, -1, 60}},
            {"periodo sem registros", {-5, -1, 60}},
            {"periodo", {1, 20, 60}},
            {"periodo apagando parte", {-10, 20, 60}},
            {"periodo apagando tudo", {1, 60, 0}},
            {"cartao inteiro", {1, 60, 60}},
            {"destino inexistente", {-7, -1, 60}},
            {"serie zero", {-8, -1, 60}},
            {"trava de outro usuario", {-13, -1, 60}},
            // The collection's lock is the folder's, which its users share: its file unreadable is the folder's fault.
            {"trava da colecao de outro usuario", {-7, -1, 60}},
        };
        for (bool serial : {false, true})
            for (const auto& [caso, v] : casos)
                QTest::addRow("%s %s", serial ? "RTU" : "TCP", qPrintable(caso))
                    << serial << caso << v[0] << v[1] << v[2];
    }

    void codigosDeResultado() {
        QFETCH(bool, serial);
        QFETCH(QString, caso);
        QFETCH(int, codigo);
        QFETCH(int, registrosGuardados);
        QFETCH(int, registrosNaMemoria);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const bool cartao = caso.startsWith("periodo") || caso.contains("cartao");
        const TMemoria memoria = cartao ? TMemoria::CartaoSD : TMemoria::Flash;
        if (caso != "memoria vazia") b.Acrescentar(memoria, CBancadaColeta::Canais({"T1", "T2"}), Dia1, 60, 60000);
        QVERIFY(b.Conectar(serial, caso == "sem comunicacao" ? 1 : 3));
        if (caso == "apagar recusado") b.dispositivo.MemoriaMedicoes().DefinirRecusaApagar(true);
        if (caso == "sem comunicacao") b.dispositivo.InjetarFalha(J::Dados, Falha::Silencio, -1);
        if (caso == "sem cartao SD") b.dispositivo.DefinirRegistro(745, 0);
        // The device's lock file another user made, which that user alone may read: the superuser's test gives
        // one away and, while the download runs, its power over files; another user's keeps its own from itself.
        const bool superusuario = ::geteuid() == 0;
        const bool alheia = caso.startsWith("trava");
        QFile trava(caso.contains("colecao") ? b.Destino() + "/.123456.trava"
                                             : DeviceInterface::ObterArquivoTravaDispositivo(CBancadaColeta::Serie));
        const auto removerTrava = qScopeGuard([&] {
            if (alheia) trava.remove();
        });
        std::optional<CSemPoderSobreArquivos> semPoder;
        if (alheia) {
            QVERIFY(trava.open(QIODevice::WriteOnly));
            if (superusuario) QCOMPARE(::fchown(trava.handle(), 65534, 65534), 0);
            QCOMPARE(::fchmod(trava.handle(), superusuario ? 0600 : 0), 0);
            trava.close();
            semPoder.emplace();
            if (superusuario) QVERIFY(semPoder->Ativo());
        }
        const int antes = b.dispositivo.ContarRequisicoes();

        const uint8_t apagar = caso.contains("apaga") ? 1 : 0;
        QString destino = b.Destino();
        int serie = CBancadaColeta::Serie;
        if (caso == "destino inexistente") destino += "/falta";
        if (caso == "serie zero") serie = 0;
        // Records every minute from 10:00 to 10:59; the period takes 10:10 to 10:29.
        double inicio = DataHora(Dia1.addSecs(600)), fim = DataHora(Dia1.addSecs(29 * 60));
        if (caso == "periodo sem registros") inicio = DataHora(Dia2), fim = DataHora(Dia2.addSecs(3600));
        if (caso == "periodo apagando tudo") inicio = DataHora(Dia1), fim = DataHora(Dia1.addSecs(3599));

        int resultado;
        if (caso.startsWith("periodo"))
            resultado = b.adaptador->DownloadSD(inicio, fim, serie, destino, apagar);
        else if (cartao)
            resultado = b.adaptador->DownloadWholeSD(serie, destino, apagar);
        else
            resultado = b.adaptador->DownloadFlash(serie, destino, apagar);
        semPoder.reset();
        QCOMPARE(resultado, codigo);
        // A download that gives way to another's lock sends the device nothing.
        if (codigo == COLETA_TRAVA_INACESSIVEL) QCOMPARE(b.dispositivo.ContarRequisicoes(), antes);

        if (registrosGuardados < 0) {
            QVERIFY(!QFileInfo::exists(b.PastaSerie()));
        } else {
            const auto leitura = b.LerColecao();
            QCOMPARE(leitura.canais, QStringList({"T1", "T2"}));
            QCOMPARE(leitura.ContarAmostras(), 2 * registrosGuardados);
        }
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(memoria), registrosNaMemoria);
    }

    void downloadRepetidoESobrepostoSemDuplicatas() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const auto canais = CBancadaColeta::Canais({"T1", "T2"});
        // Every 250 ms: time stamps differ in their milliseconds only.
        b.Acrescentar(TMemoria::Flash, canais, Dia1, 100, 250);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        auto leitura = b.LerColecao();
        QCOMPARE(leitura.ContarAmostras(), 200);

        // The device erased and logged again, the new log overlapping the last half of the old one with
        // other values: what the collection holds already stays as it was.
        b.dispositivo.MemoriaMedicoes().Apagar(TMemoria::Flash);
        b.dispositivo.MemoriaMedicoes().Acrescentar(TMemoria::Flash, canais, Dia1.addMSecs(50 * 250), 250, 100,
                                                    [](int, int) { return -1.0f; });
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        leitura = b.LerColecao();
        QCOMPARE(leitura.ContarAmostras(), 2 * 150);
        const QVector<T_AMOSTRA>& t1 = leitura.amostras["T1"];
        QCOMPARE(t1.size(), 150);
        for (int k = 1; k < t1.size(); ++k) {
            const qint64 antes = qRound64(t1[k - 1].dataHora * 86400) * 1000 + t1[k - 1].milissegundos;
            const qint64 depois = qRound64(t1[k].dataHora * 86400) * 1000 + t1[k].milissegundos;
            QCOMPARE(depois - antes, qint64(250));  // sorted, one each, milliseconds in their own field
        }
        QCOMPARE(t1[99].valor, 99.0f);   // kept from the first download
        QCOMPARE(t1[100].valor, -1.0f);  // new
        QCOMPARE(t1[0].dataHora, DataHora(Dia1));
        QCOMPARE(t1[1].milissegundos, int16_t(250));
    }

    // The device logged on after a download that kept its records: the next download finds the records
    // stored before, stores the new ones after them (from inside a group of rows on), and erases them all.
    void downloadRepetidoDeUmLogQueCresceu() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const auto canais = CBancadaColeta::Canais({"T1", "T2"});
        auto& memoria = b.dispositivo.MemoriaMedicoes();
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1, 1000, 1000, [](int c, int k) { return float(k + c); });
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1.addSecs(1000), 1000, 501,
                            [](int c, int k) { return -float(k + c); });
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        QCOMPARE(memoria.QuantidadeMedicoes(TMemoria::Flash), 0);
        const auto leitura = b.LerColecao();
        QCOMPARE(leitura.ContarAmostras(), 2 * 1501);
        const QVector<T_AMOSTRA>& t2 = leitura.amostras["T2"];
        QCOMPARE(t2[999].valor, 1000.0f);
        QCOMPARE(t2[1000].valor, -1.0f);
        QCOMPARE(t2[1500].valor, -501.0f);
    }

    // The device goes on logging while it is read: the erase removes exactly what was stored, and what
    // came in during the download stays on the device for the next one.
    void apagarDuranteRegistroContinuo_data() {
        QTest::addColumn<bool>("serial");
        QTest::addRow("TCP") << false;
        QTest::addRow("RTU") << true;
    }

    void apagarDuranteRegistroContinuo() {
        QFETCH(bool, serial);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        // Two channel sets, so the records left behind follow a change of the logged channels.
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 1000);
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2"}), Dia1.addSecs(1000), 2000);
        QVERIFY(b.Conectar(serial));
        b.dispositivo.MemoriaMedicoes().DefinirMedicaoDuranteLeitura(10);

        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        const int guardados = b.LerColecao().ContarAmostras();
        QCOMPARE(guardados, 1000 + 2 * 2000);
        const int deixados = b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash);
        QVERIFY2(deixados > 0, "records logged during the download were erased");

        // The next download takes them, and nothing is lost on the way.
        b.dispositivo.MemoriaMedicoes().DefinirMedicaoDuranteLeitura(0);
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        QCOMPARE(b.LerColecao().ContarAmostras(), guardados + 2 * deixados);
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 0);
    }

    // A clock set back logs records under time stamps the memory holds already. The collection keeps one
    // value a time stamp, so those records are not stored: they stay on the device, and so does everything
    // logged after them (the device erases from the oldest).
    void tempoRepetidoNaoApaga() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const auto canais = CBancadaColeta::Canais({"T1", "T2"});
        auto& memoria = b.dispositivo.MemoriaMedicoes();
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1, 1000, 250, [](int, int k) { return float(k); });
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1, 1000, 250, [](int, int k) { return -1.0f - float(k); });
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -1);
        QCOMPARE(b.LerColecao().ContarAmostras(), 2 * 250);
        QCOMPARE(memoria.QuantidadeMedicoes(TMemoria::Flash), 250);

        // Downloaded again, they are still not stored.
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -1);
        QCOMPARE(memoria.QuantidadeMedicoes(TMemoria::Flash), 250);

        // A repeated download of records the collection holds with the same values stores them all, a
        // record logged twice alike included.
        memoria.Apagar(TMemoria::Flash);
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1, 1000, 250, [](int, int k) { return float(k); });
        memoria.Acrescentar(TMemoria::Flash, canais, Dia1, 1000, 100, [](int, int k) { return float(k); });
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        QCOMPARE(memoria.QuantidadeMedicoes(TMemoria::Flash), 0);
        QCOMPARE(b.LerColecao().ContarAmostras(), 2 * 250);
    }

    // The window turned under the reader (a device reset to bank 0, another reader): the words of another
    // bank look like records of this one, so every bank is checked, and such a download stores and erases
    // nothing. The window answered: the link is not to blame, the read was someone else's.
    void bancoTrocadoDuranteLeitura() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2"}), Dia1, 3000);  // three banks
        QVERIFY(b.Conectar(false, 1));
        int leituras = 0;
        b.dispositivo.AdicionarComportamento([&leituras](uint16_t* r, const CDispositivoSimulado::Requisicao& q) {
            if (q.funcao == 3 && q.endereco >= J::Dados && ++leituras == 70) r[J::Banco] = 0;
        });
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), COLETA_OUTRA_LEITURA);
        QVERIFY(!QFileInfo::exists(b.PastaSerie()));
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 3000);
        // Left alone, the same download goes through.
        leituras = 1000;
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        QCOMPARE(b.LerColecao().ContarAmostras(), 6000);
    }

    // The log's words go to the records bank by bank: an entry cut by the end of a bank waits for the next
    // one. The second set's channel entry starts where the first set's records end: inside the first bank's
    // last words, or with only its kind in the bank's very last word.
    void entradaCortadaPeloFimDoBanco_data() {
        QTest::addColumn<QStringList>("primeiro");
        QTest::addColumn<int>("registros");
        // A set of n channels takes 2 + 9n words, each of its records 4 + 2n.
        QTest::addRow("entry across the banks") << QStringList({"A1"}) << 1330;             // words 7991-8010
        QTest::addRow("kind alone in the bank") << QStringList({"A1", "A2", "A3"}) << 797;  // word 7999
    }

    void entradaCortadaPeloFimDoBanco() {
        QFETCH(QStringList, primeiro);
        QFETCH(int, registros);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais(primeiro), Dia1, registros);
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"B1", "B2"}), Dia2, 500);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        const auto leitura = b.LerColecao();
        QCOMPARE(leitura.canais, primeiro + QStringList({"B1", "B2"}));
        QCOMPARE(leitura.ContarAmostras(), int(primeiro.size()) * registros + 2 * 500);
        QCOMPARE(leitura.amostras["B2"].first().valor, 0.1f);
        QCOMPARE(leitura.amostras["B2"].last().valor, 499.1f);
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 0);
    }

    // A header that promises a log of a gigabyte costs nothing before the words arrive.
    void cabecalhoHostilNaoAlocaAntes() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 10);
        QVERIFY(b.Conectar(false, 1));
        b.dispositivo.AdicionarComportamento([](uint16_t* r, const CDispositivoSimulado::Requisicao& q) {
            if (q.funcao != 6 || q.endereco != J::Comando) return;
            const uint32_t registros = 80'000'000, palavras = uint32_t(J::PalavrasBanco) * 65535;
            r[J::QuantidadeMedicoes] = uint16_t(registros >> 16);
            r[J::QuantidadeMedicoes + 1] = uint16_t(registros);
            r[J::TamanhoPalavras] = uint16_t(palavras >> 16);
            r[J::TamanhoPalavras + 1] = uint16_t(palavras);
        });
        b.dispositivo.InjetarFalha(J::Dados + 500, Falha::Silencio, -1);
        const long antes = PicoMemoriaKb();
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -3);
        QVERIFY2(PicoMemoriaKb() - antes < 200 * 1024, qPrintable(QString::number(PicoMemoriaKb() - antes)));
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 10);
    }

    // A download killed inside its write transaction: the collection reads as it was before (its journal
    // is rolled back on open), and as a source it is read whole without a byte of it changing; so is a
    // source in write-ahead-log mode, with no -wal or -shm left in it.
    void diarioDeixadoPorMorte() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2"}), Dia1, 300);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        b.adaptador->Disconnect();

        QTemporaryDir morta, fonte, outra, wal;
        QVERIFY(CopiarNoMeioDaTransacao(b.PastaSerie(), fonte.path()));
        const QString origem = QDir(fonte.path()).filePath(QString::number(CBancadaColeta::Serie));
        const auto conteudo = Conteudo(fonte.path());
        QCOMPARE(b.adaptador->DownloadFromFolder(origem, 0, outra.path(), 0), 1);
        QCOMPARE(Conteudo(fonte.path()), conteudo);
        double primeiro = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(outra.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(ultimo, DataHora(Dia1.addSecs(299)));

        QVERIFY(CopiarNoMeioDaTransacao(b.PastaSerie(), morta.path()));
        primeiro = ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(morta.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(primeiro, DataHora(Dia1));
        QCOMPARE(ultimo, DataHora(Dia1.addSecs(299)));
        T_LISTA_CANAIS lista = b.adaptador->LookForAvailableChannels(morta.path(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 2);

        const QString origemWal = QDir(wal.path()).filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(CopiarPasta(b.PastaSerie(), origemWal));
        QVERIFY(ExecutarSql(origemWal + "/coleta.db", "PRAGMA journal_mode = WAL"));
        const auto conteudoWal = Conteudo(wal.path());
        QTemporaryDir terceira;
        QCOMPARE(b.adaptador->DownloadFromFolder(origemWal, 0, terceira.path(), 0), 1);
        QCOMPARE(Conteudo(wal.path()), conteudoWal);
        QCOMPARE(QDir(origemWal).entryList(QDir::Files), QStringList({"coleta.db"}));
    }

    // A copied folder with a time stamp no device gives (year 10049, 2^62 seconds): refused at import,
    // every other sample taken.
    void instanteForaDoAlcance() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 20);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        QTemporaryDir pendrive, outra;
        const QString origem = pendrive.filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(CopiarPasta(b.PastaSerie(), origem));
        QVERIFY(ExecutarSql(origem + "/coleta.db",
                            "INSERT INTO amostras VALUES (4611686018427387904, 0, 1, 1.0);"
                            "INSERT INTO amostras VALUES (3155695200000, 0, 1, 2.0);"
                            "INSERT INTO amostras VALUES (-5, 0, 1, 3.0);"));
        QCOMPARE(b.adaptador->DownloadFromFolder(origem, 0, outra.path(), 0), 1);
        double primeiro = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(outra.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(primeiro, DataHora(Dia1));
        QCOMPARE(ultimo, DataHora(Dia1.addSecs(19)));
    }

    // A journal beside a collection that is no regular file (a FIFO nobody writes, which SQLite opens on its
    // own to see whether the store has a write to roll back) is never waited on: reading the collection and
    // downloading into it fail at once, as for a collection that cannot be read.
    void diarioQueNaoEArquivoNaoPrende() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 20);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        CFifoSemEscritor fifo(b.PastaSerie() + "/coleta.db-journal");
        QVERIFY(fifo.Criado());
        double primeiro = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(b.Destino(), CBancadaColeta::Serie, &primeiro, &ultimo), 0);
        const T_LISTA_CANAIS lista =
            b.adaptador->LookForAvailableChannels(b.Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 0);
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), -7);
        QVERIFY(!fifo.VerificarLeitorPreso());
    }

    // A copied folder is outside input. A store that is not the library's own, or one that cannot be read
    // safely, is refused whole as no collection (-8), nothing stored and the source untouched: never two
    // channels merged under one name, a value made up, a read that never ends or a private copy of any size.
    // A store made sparse to 2 GiB with a journal beside it is read at the cost of what it holds, under a
    // file-size limit far below 2 GiB.
    void origemHostil_data() {
        QTest::addColumn<QString>("sql");      // run on the source's store
        QTest::addColumn<QString>("arquivo");  // what lies beside it
        QTest::addColumn<int>("codigo");
        const QString primeiro = "(SELECT min(instante) FROM amostras)";
        // clang-format off
        QTest::newRow("names cut into one") << "UPDATE canais SET nome = CAST('TEMPERATURA_SALA_' || id AS BLOB)" << "" << -8;
        QTest::newRow("name with a NUL") << "UPDATE canais SET nome = CASE id WHEN 1 THEN x'41004243' ELSE CAST('A' AS BLOB) END" << "" << -8;
        QTest::newRow("empty name") << "UPDATE canais SET nome = x'' WHERE id = 1" << "" << -8;
        QTest::newRow("one name as text and as blob") << "UPDATE canais SET nome = CAST('T2' AS TEXT) WHERE id = 1" << "" << -8;
        QTest::newRow("samples as a view") << "ALTER TABLE amostras RENAME TO guardadas;"
            " CREATE VIEW amostras AS SELECT instante, milissegundos, canal, valor * 2 AS valor FROM guardadas" << "" << -8;
        QTest::newRow("samples as an endless view") << "ALTER TABLE amostras RENAME TO guardadas;"
            " CREATE VIEW amostras (instante, milissegundos, canal, valor) AS WITH RECURSIVE n(x) AS"
            " (SELECT 0 UNION ALL SELECT x + 1 FROM n) SELECT 3800000000 + x, 0, 1, 1.0 FROM n" << "" << -8;
        QTest::newRow("a column of another name") << "ALTER TABLE amostras RENAME COLUMN valor TO medida" << "" << -8;
        QTest::newRow("milliseconds 5000") << "UPDATE amostras SET milissegundos = 5000 WHERE canal = 1 AND instante = " + primeiro << "" << -8;
        QTest::newRow("a channel not listed") << "INSERT INTO amostras VALUES (" + primeiro + ", 0, 99, 1.0)" << "" << -8;
        QTest::newRow("value as text") << "UPDATE amostras SET valor = 'abc' WHERE canal = 2 AND instante = " + primeiro << "" << -8;
        // A collection keeps 32-bit floats: a value rounds to the nearest one, but one that would become
        // infinite or 0 is no value a device logged. 2^128 - 2^104 is the largest float, 2^128 - 2^103 the
        // midpoint above it (which rounds to infinity), each made of exact doubles.
        const QString valor = "UPDATE amostras SET valor = %1 WHERE canal = 2 AND instante = " + primeiro;
        const QString doisA62 = "CAST(4611686018427387904 AS REAL)";
        QTest::newRow("value past a float") << valor.arg("1e300") << "" << -8;
        QTest::newRow("value past a float, negative") << valor.arg("-1e300") << "" << -8;
        QTest::newRow("value at the midpoint above the largest float") << valor.arg(doisA62 + " * 2199023255552 * 33554431") << "" << -8;
        QTest::newRow("value that becomes 0") << valor.arg("1e-300") << "" << -8;
        QTest::newRow("the largest float") << valor.arg(doisA62 + " * 4398046511104 * 16777215") << "" << 1;
        QTest::newRow("just below the midpoint") << valor.arg(doisA62 + " * 2199023255552 * 33554431 - " + doisA62 + " * 8192") << "" << 1;
        QTest::newRow("rounds to the smallest float") << valor.arg("1e-45") << "" << 1;
        QTest::newRow("infinity") << valor.arg("1e999") << "" << 1;
        QTest::newRow("journal a folder") << "" << "journal folder" << -8;
        QTest::newRow("journal a pipe") << "" << "journal pipe" << -8;
        QTest::newRow("log a pipe") << "" << "wal pipe" << -8;
        QTest::newRow("sparse with a journal") << "" << "sparse" << 1;
        // clang-format on
    }

    void origemHostil() {
        QFETCH(QString, sql);
        QFETCH(QString, arquivo);
        QFETCH(int, codigo);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2"}), Dia1, 30);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        b.adaptador->Disconnect();
        QTemporaryDir pendrive, outra;
        const QString origem = pendrive.filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(CopiarPasta(b.PastaSerie(), origem));
        const QString banco = origem + "/coleta.db";
        if (!sql.isEmpty()) QVERIFY(ExecutarSql(banco, sql.toUtf8().constData()));
        const QByteArray diario = QFile::encodeName(banco + (arquivo.startsWith("wal") ? "-wal" : "-journal"));
        if (arquivo.endsWith("folder")) QVERIFY(QDir().mkdir(QFile::decodeName(diario)));
        if (arquivo.endsWith("pipe")) QCOMPARE(mkfifo(diario.constData(), 0600), 0);
        if (arquivo == "sparse") {
            QFile f(banco);
            QVERIFY(f.resize(qint64(2) << 30));
            QFile j(QFile::decodeName(diario));
            QVERIFY(j.open(QIODevice::WriteOnly) && j.write("x", 1) == 1);
        }
        const QStringList antes = Entradas(origem);

        CLimiteTamanhoArquivo limite(qint64(64) << 20);
        QVERIFY(limite.Ativo());
        QCOMPARE(b.adaptador->DownloadFromFolder(origem, 0, outra.path(), 0), codigo);
        QCOMPARE(Entradas(origem), antes);
        const QString copia = QDir(outra.path()).filePath(QString::number(CBancadaColeta::Serie));
        if (codigo != 1) {
            QVERIFY(!QFileInfo::exists(copia));
            return;
        }
        T_LISTA_CANAIS lista = b.adaptador->LookForAvailableChannels(outra.path(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 2);
        double primeiroInstante = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(outra.path(), CBancadaColeta::Serie, &primeiroInstante, &ultimo), 1);
        QCOMPARE(ultimo, DataHora(Dia1.addSecs(29)));
    }

    // Each record's channel set names its channels once for the whole import, not with a copy of every name:
    // 2000 records, each logged with its own set of 100 of 200 channels of 16-byte names, cost the import
    // (its own objects, SQLite's pages aside) well under 64 bytes a sample.
    void conjuntosNaoCopiamNomes() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 1);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        b.adaptador->Disconnect();
        QTemporaryDir pendrive, outra;
        const QString origem = pendrive.filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(CopiarPasta(b.PastaSerie(), origem));

        constexpr int Canais = 200, PorRegistro = 100, Registros = 2000;
        sqlite3* banco = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(origem + "/coleta.db").constData(), &banco), SQLITE_OK);
        QCOMPARE(sqlite3_exec(banco, "BEGIN; DELETE FROM amostras; DELETE FROM canais; DELETE FROM trechos", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_stmt* canal = nullptr;
        sqlite3_stmt* amostra = nullptr;
        QCOMPARE(sqlite3_prepare_v2(banco, "INSERT INTO canais (id, nome) VALUES (?1, ?2)", -1, &canal, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_prepare_v2(banco, "INSERT INTO amostras VALUES (?1, 0, ?2, ?3)", -1, &amostra, nullptr),
                 SQLITE_OK);
        for (int c = 1; c <= Canais; ++c) {
            const QByteArray nome =
                QByteArray("CANAL_DE_MEDIDA_").left(13) + QByteArray::number(c).rightJustified(3, '0');
            sqlite3_bind_int(canal, 1, c);
            sqlite3_bind_blob(canal, 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            QCOMPARE(sqlite3_step(canal), SQLITE_DONE);
            sqlite3_reset(canal);
        }
        std::mt19937 sorteio(7);
        std::vector<int> todos(Canais);
        std::iota(todos.begin(), todos.end(), 1);
        const qint64 inicio = qRound64(DataHora(Dia1) * 86400);
        for (int r = 0; r < Registros; ++r) {
            std::shuffle(todos.begin(), todos.end(), sorteio);
            for (int k = 0; k < PorRegistro; ++k) {
                sqlite3_bind_int64(amostra, 1, inicio + r);
                sqlite3_bind_int(amostra, 2, todos[std::size_t(k)]);
                sqlite3_bind_double(amostra, 3, r + k / 100.0);
                QCOMPARE(sqlite3_step(amostra), SQLITE_DONE);
                sqlite3_reset(amostra);
            }
        }
        sqlite3_finalize(canal);
        sqlite3_finalize(amostra);
        QCOMPARE(sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(banco);

        constexpr int64_t Amostras = int64_t(Registros) * PorRegistro;
        const int64_t antes = g_bytesEmUso.load();
        ReiniciarPico();
        QCOMPARE(b.adaptador->DownloadFromFolder(origem, 0, outra.path(), 0), 1);
        const int64_t pico = g_picoBytes.load() - antes;
        // The import's values alone take 4 bytes a sample: the count sees the library's allocations.
        QVERIFY2(pico >= 4 * Amostras, qPrintable(QString::number(pico)));
        QVERIFY2(pico < 64 * Amostras, qPrintable(QString("%1 bytes, %2 a sample").arg(pico).arg(pico / Amostras)));
        QCOMPARE(b.adaptador->LookForAvailableChannels(outra.path(), CBancadaColeta::Serie, -1e6, 1e6).quantidade,
                 Canais);
    }

    void falhaNoMeioNaoDeixaNadaPelaMetade() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const auto canais = CBancadaColeta::Canais({"T1", "T2"});
        b.Acrescentar(TMemoria::Flash, canais, Dia1, 100);
        QVERIFY(b.Conectar(false, 1));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);
        const auto antes = Conteudo(b.PastaSerie());

        // A log longer than one bank of the window; the device stops answering at the end of the first.
        b.Acrescentar(TMemoria::Flash, canais, Dia2, 2000);
        b.dispositivo.InjetarFalha(J::Dados + J::PalavrasBanco - 1, Falha::Silencio, -1);
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -3);
        QCOMPARE(Conteudo(b.PastaSerie()), antes);
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 2100);
        b.dispositivo.LimparFalhas();

        // A database that is not a collection is never written into.
        CBancadaColeta c;
        QVERIFY(QDir().mkpath(c.PastaSerie()));
        sqlite3* outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(c.PastaSerie() + "/coleta.db").constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "CREATE TABLE notas (texto TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        const auto alheio = Conteudo(c.PastaSerie());
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, c.Destino(), 1), -7);
        QCOMPARE(Conteudo(c.PastaSerie()), alheio);
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 2100);  // not erased
    }

    // A device that drips its replies, a byte every quarter of a second (each byte well within any wait
    // between bytes): every attempt ends when its reply time is up, whatever still comes, and once the
    // attempts asked for are spent the download fails with nothing stored or erased. One dripped reply of the
    // record window would take most of a minute; the bound is well above the attempts' own few seconds.
    void respostaGotejadaEsgotaAsTentativas_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("TCP") << false;
        QTest::newRow("RTU") << true;
    }
    void respostaGotejadaEsgotaAsTentativas() {
        QFETCH(bool, serial);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2"}), Dia1, 10);
        QVERIFY(b.Conectar(serial, 3));
        b.dispositivo.LimparRequisicoes();
        b.dispositivo.InjetarFalha(J::Dados, Falha::Gotejamento, -1, 250);
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -3);
        QVERIFY2(relogio.elapsed() < 20000, qPrintable(QString::number(relogio.elapsed())));
        int leiturasJanela = 0;
        for (const auto& r : b.dispositivo.Requisicoes())
            if (r.funcao == 3 && r.endereco == J::Dados) ++leiturasJanela;
        QCOMPARE(leiturasJanela, 3);
        QVERIFY(!QFileInfo::exists(b.PastaSerie()));
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 10);
    }

    // Banks are stored while the next ones are read: a read that fails after some banks went to the store
    // (the link gone silent at the start of a later bank, or a log one record short of its header's count,
    // found only at its end) still stores nothing and erases nothing, into a collection already there or
    // into none.
    void falhaComBancosJaGravados_data() {
        QTest::addColumn<bool>("colecaoExistente");
        QTest::addColumn<QString>("falha");
        for (bool existente : {false, true})
            for (const char* falha : {"silencio", "registro a menos"})
                QTest::addRow("%s, %s", existente ? "collection there" : "first download", falha)
                    << existente << QString(falha);
    }

    void falhaComBancosJaGravados() {
        QFETCH(bool, colecaoExistente);
        QFETCH(QString, falha);
        CBancadaColeta b;
        QVERIFY(b.Valida());
        const auto canais = CBancadaColeta::Canais({"T1", "T2"});
        QVERIFY(b.Conectar(false, 1));
        if (colecaoExistente) {
            b.Acrescentar(TMemoria::Flash, canais, Dia1, 100);
            QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        }
        const auto antes = Conteudo(b.Destino());
        // 7000 records of two channels: seven banks of the window.
        b.Acrescentar(TMemoria::Flash, canais, Dia2, 7000);
        if (falha == "silencio") {
            // The first read of each bank covers the window's first register: banks 0 to 4 come, then nothing.
            b.dispositivo.InjetarFalha(J::Dados, Falha::Atraso, 5, 0);
            b.dispositivo.InjetarFalha(J::Dados, Falha::Silencio, -1);
        } else {
            b.dispositivo.AdicionarComportamento([](uint16_t* r, const CDispositivoSimulado::Requisicao& q) {
                if (q.funcao != 6 || q.endereco != J::Comando) return;
                const uint32_t registros =
                    ((uint32_t(r[J::QuantidadeMedicoes]) << 16) | r[J::QuantidadeMedicoes + 1]) + 1;
                r[J::QuantidadeMedicoes] = uint16_t(registros >> 16);
                r[J::QuantidadeMedicoes + 1] = uint16_t(registros);
            });
        }
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), -3);
        QCOMPARE(Conteudo(b.Destino()), antes);
        QCOMPARE(QDir(b.Destino()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 colecaoExistente ? QStringList({QString::number(CBancadaColeta::Serie)}) : QStringList());
        QCOMPARE(b.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 7000);
    }

    void pastaComoOrigem() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2", "T3"}), Dia1, 40);
        QVERIFY(b.Conectar(false));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0), 1);

        // The collection copied to a stick is a source; no device is needed for it.
        b.adaptador->Disconnect();
        QTemporaryDir pendrive, outra;
        const QString origem = pendrive.filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(CopiarPasta(b.PastaSerie(), origem));
        const auto conteudo = Conteudo(pendrive.path());
        // Erase asked for: a folder source is never erased nor changed, whatever the flag says.
        QCOMPARE(b.adaptador->DownloadFromFolder(origem + "/", 0, outra.path(), 1), 1);
        QCOMPARE(Conteudo(pendrive.path()), conteudo);
        QCOMPARE(b.adaptador->DownloadFromFolder(origem, 0, outra.path(), 1), 1);
        QCOMPARE(Conteudo(pendrive.path()), conteudo);

        // The copy holds the same records, once.
        const auto original = b.LerColecao();
        QCOMPARE(original.ContarAmostras(), 120);
        T_LISTA_CANAIS lista = b.adaptador->LookForAvailableChannels(outra.path(), CBancadaColeta::Serie, -1e6, 1e6);
        QCOMPARE(lista.quantidade, 3);
        for (int i = 0; i < lista.quantidade; ++i) QCOMPARE(NomeElemento(lista.elementos[i]), original.canais[i]);
        int amostras = 0;
        for (int bloco = 1; bloco <= b.adaptador->GetAmountBlocks(); ++bloco) {
            for (int i = 0; i < lista.quantidade; ++i) lista.elementos[i].selecionado = 1;
            QCOMPARE(b.adaptador->GatherData(lista.quantidade, lista.elementos, bloco) & 0xFF, 1);
            for (int i = 0; i < lista.quantidade; ++i)
                amostras += b.adaptador->GetAmountOfData(b.adaptador->GetChannelIndex(&lista.elementos[i]));
        }
        QCOMPARE(amostras, 120);
        double primeiro = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(outra.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(primeiro, DataHora(Dia1));
        QCOMPARE(ultimo, DataHora(Dia1.addSecs(39)));

        // Sources that are no collection of a serial number.
        QTemporaryDir vazia;
        QVERIFY(QDir(vazia.path()).mkdir("777"));
        QVERIFY(QDir(vazia.path()).mkdir("notas"));
        QCOMPARE(b.adaptador->DownloadFromFolder(vazia.filePath("777"), 0, outra.path(), 0), -8);
        QCOMPARE(b.adaptador->DownloadFromFolder(vazia.filePath("notas"), 0, outra.path(), 0), -8);
        QCOMPARE(b.adaptador->DownloadFromFolder(QString(), 0, outra.path(), 0), -8);
        QVERIFY(!QFileInfo::exists(QDir(outra.path()).filePath("777")));
        // The collection given as its own source: nothing to do, nothing changed.
        const auto propria = Conteudo(b.Destino());
        QCOMPARE(b.adaptador->DownloadFromFolder(b.PastaSerie(), 0, b.Destino(), 1), 1);
        QCOMPARE(Conteudo(b.Destino()), propria);
    }

    void caminhosLongos() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1"}), Dia1, 10);
        QVERIFY(b.Conectar(false));
        // Longer than the 255- and 1000-byte buffers of old: taken whole, never cut.
        QString longo = b.Destino();
        while (longo.size() < 300) longo += "/" + QString(60, u'p');
        QVERIFY(QDir().mkpath(longo));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, longo, 0), 1);
        QVERIFY(QFileInfo::exists(longo + "/123456/coleta.db"));
        double primeiro = 0, ultimo = 0;
        QCOMPARE(b.adaptador->GetInterval(longo, CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        // Beyond what the collection's database can open: refused as a whole, with nothing written.
        QString demais = longo;
        while (demais.size() < 1200) demais += "/" + QString(60, u'q');
        QVERIFY(QDir().mkpath(demais));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, demais, 0), -7);
        QVERIFY(!QFileInfo::exists(demais + "/123456"));
    }

    void registrosDaConfiguracaoDoDispositivo() {
        namespace C = ConfiguracaoLogSimulada;
        CBancadaColeta b;
        QVERIFY(b.Valida());
        CDispositivoSimulado& d = b.dispositivo;
        // Logging every 500 ms (5000 tenths of a millisecond) of analog channels 1 and 3 and virtual
        // channel 6, which has no tag.
        d.DefinirRegistro(1404, 0);
        d.DefinirRegistro(1426, 5000);
        d.DefinirRegistros(1484, {0x0005, 0, 0, 0, 0, 0, 0x0020});
        d.DefinirTexto(2528, 8, "Vazao");
        d.DefinirTexto(2528 + 16, 8, "Nivel do tanque 2");  // 17 characters: the register holds 16
        d.DefinirFloat(224, 10.0f);
        d.DefinirFloat(224 + 4, -3.0f);
        d.DefinirFloat(384 + 10, 100.0f);
        QCOMPARE(C::IntervaloMs(d), qint64(500));
        QCOMPARE(C::GerarMedicoes(d, TMemoria::Flash, 20, Dia1), 20);
        QVERIFY(b.Conectar(true));
        QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 1), 1);
        const auto leitura = b.LerColecao();
        QCOMPARE(leitura.canais, QStringList({"Vazao", "Nivel do tanque ", "V6"}));
        QCOMPARE(leitura.amostras["V6"].size(), 20);
        QCOMPARE(leitura.amostras["V6"][3].milissegundos, int16_t(500));
        for (const T_AMOSTRA& a : leitura.amostras["Vazao"]) QVERIFY(qAbs(a.valor - 10.0f) <= 1.0f);
        QCOMPARE(d.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 0);
        QCOMPARE(d.MemoriaMedicoes().ContarApagamentos(), 1);

        // Logging switched off: the device logs nothing.
        d.DefinirRegistro(1404, 0x8000);
        QCOMPARE(C::GerarMedicoes(d, TMemoria::Flash, 20, Dia1), 0);

        // What a user of the standalone device gets: a day in the flash memory, two before it on the card.
        CDispositivoSimulado novo;
        C::AplicarPredefinicao(novo, QDateTime(QDate(2024, 6, 1), QTime(12, 34, 56)));
        QCOMPARE(novo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash), 1440);
        QCOMPARE(novo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::CartaoSD), 2880);
        QCOMPARE(C::CanaisRegistrados(novo).size(), 10);
        QVERIFY(novo.ObterRegistro(0) != 0 || novo.ObterRegistro(1) != 0);
    }
};

QTEST_MAIN(TesteDescarga)
#include "tst_descarga.moc"
