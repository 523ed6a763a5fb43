// A collection that more than one program writes. A first download killed at any moment: the collection
// folder holds a whole collection or none (a store under its final name always has every record and passes
// SQLite's integrity check), what a killed run left is never listed and goes with the next download, and a
// half-made store of old is taken as absent. Two writers of one collection at once: the second is turned
// away with its own code before it sends the device anything, instead of spoiling the first's read or
// waiting for the first's whole length, and a first download keeps its work when a collection was copied in
// under its name meanwhile. The other program is a child process (this program, started again with
// --baixar-pasta, with --baixar-dispositivo for a download from a simulated device of its own, or with
// --baixar-porta for one from this test's device over TCP); its exit status is 0 for a download done, else
// 100 minus the library's code.

#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"

#include "Janelamedicoes.h"
#include "core/Datahora.h"
#include "download/Deviceinterface.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using TMemoria = CMemoriaMedicoes::TMemoria;
namespace J = JanelaMedicoes;

namespace {

const QDateTime Inicio(QDate(2024, 7, 1), QTime(0, 0));
constexpr int Registros = 12000;
constexpr int Canais = 6;

// The channels every download here logs: C1 to C6.
QList<CBancadaColeta::TCanal> CanaisTeste() {
    QList<CBancadaColeta::TCanal> canais;
    for (int c = 0; c < Canais; ++c) canais.append({1, c, QByteArray("C") + QByteArray::number(c + 1)});
    return canais;
}

// A child's exit status for a library code.
int Saida(int codigo) { return codigo == 1 ? 0 : 100 - codigo; }

// The child's work: one download from a folder, with nothing else around it.
int BaixarPasta(const QString& origem, const QString& destino) {
    DeviceInterface::DefinirPastaBiblioteca(CBancadaColeta::PastaBiblioteca());
    std::unique_ptr<DeviceInterface> adaptador(CreateDeviceInterface());
    if (!adaptador) return 100;
    return Saida(adaptador->DownloadFromFolder(origem, 0, destino, 0));
}

// The child's work: a simulated device logging `registros` records of Canais channels from Inicio, and one
// download from it over TCP on 127.0.0.1.
int BaixarDispositivo(int registros, const QString& destino) {
    CBancadaColeta b;
    if (!b.Valida()) return 100;
    b.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio, registros);
    if (!b.Conectar(false)) return 100;
    return Saida(b.adaptador->DownloadFlash(CBancadaColeta::Serie, destino, 0));
}

// The child's work: one download over TCP from the device this test runs, at `porta` on 127.0.0.1.
int BaixarPorta(int porta, const QString& destino) {
    DeviceInterface::DefinirPastaBiblioteca(CBancadaColeta::PastaBiblioteca());
    std::unique_ptr<DeviceInterface> adaptador(CreateDeviceInterface());
    if (!adaptador || adaptador->ConnectEthernet(127, 0, 0, 1, porta, 60000, 3) == 0) return 100;
    const int codigo = adaptador->DownloadFlash(CBancadaColeta::Serie, destino, 0);
    adaptador->Disconnect();
    return Saida(codigo);
}

// A device that gives its log slowly, for as long as `retida` holds, once the first bank (and a little
// more) went: a download from it holds its store open, its transaction begun, until the test lets it go.
// Each reply stays well inside the link's time-out.
void Reter(CDispositivoSimulado& dispositivo, std::atomic<bool>& retida) {
    auto leituras = std::make_shared<int>(0);
    dispositivo.AdicionarComportamento([&retida, leituras](uint16_t*, const CDispositivoSimulado::Requisicao& q) {
        if (q.funcao != 3 || q.endereco < J::Dados) return;
        if (++*leituras > J::PalavrasBanco / 125 + 16 && retida)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
}

// Runs the program again as a child, as another program writing the same collection; its exit status.
int Executar(const QStringList& argumentos) {
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    return filho.waitForFinished(120000) && filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : -1;
}

// Whether another connection holds the store's write lock now.
bool VerificarTravada(const QString& arquivo) {
    sqlite3* banco = nullptr;
    bool travada = false;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &banco, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_exec(banco, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        travada = rc == SQLITE_BUSY;
        if (rc == SQLITE_OK) sqlite3_exec(banco, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(banco);
    return travada;
}

// Waits (up to a minute: a loaded machine is slow, never wrong) until `condicao` holds.
bool Aguardar(const std::function<bool()>& condicao) {
    for (int k = 0; k < 1200; ++k) {
        if (condicao()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool CopiarArquivos(const QString& origem, const QString& destino) {
    if (!QDir().mkpath(destino)) return false;
    for (const QFileInfo& f : QDir(origem).entryInfoList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(f.filePath(), QDir(destino).filePath(f.fileName()))) return false;
    return true;
}

// "ok", or what is wrong with the store.
QString VerificarBanco(const QString& arquivo, qint64 amostrasEsperadas) {
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &banco, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(banco);
        return "cannot open";
    }
    QString resultado = "ok";
    sqlite3_stmt* c = nullptr;
    if (sqlite3_prepare_v2(banco, "PRAGMA integrity_check", -1, &c, nullptr) != SQLITE_OK ||
        sqlite3_step(c) != SQLITE_ROW || QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(c, 0))) != "ok")
        resultado = "integrity check failed";
    sqlite3_finalize(c);
    c = nullptr;
    if (resultado == "ok") {
        if (sqlite3_prepare_v2(banco, "SELECT count(*) FROM amostras", -1, &c, nullptr) != SQLITE_OK ||
            sqlite3_step(c) != SQLITE_ROW)
            resultado = "no samples table";
        else if (sqlite3_column_int64(c, 0) != amostrasEsperadas)
            resultado = QString("%1 samples").arg(sqlite3_column_int64(c, 0));
        sqlite3_finalize(c);
    }
    sqlite3_close(banco);
    return resultado;
}

}  // namespace

class TesteColecaoInterrompida : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CBancadaColeta> m_b;
    QString m_origem;
    double m_primeiro = 0, m_ultimo = 0;

    // The destination as the browser and the readers see it: nothing, or the whole collection.
    void VerificarDestino(const QString& destino, const QString& momento) {
        const QString pastaSerie = QDir(destino).filePath(QString::number(CBancadaColeta::Serie));
        double primeiro = 0, ultimo = 0;
        const int intervalo = m_b->adaptador->GetInterval(destino, CBancadaColeta::Serie, &primeiro, &ultimo);
        if (!QFileInfo::exists(pastaSerie)) {
            QVERIFY2(intervalo == 0, qPrintable(momento));
            return;
        }
        QVERIFY2(QFileInfo(pastaSerie).isDir(), qPrintable(momento));
        const QString estado = VerificarBanco(pastaSerie + "/coleta.db", qint64(Registros) * Canais);
        QVERIFY2(estado == "ok", qPrintable(momento + ": " + estado));
        QVERIFY2(intervalo == 1 && primeiro == m_primeiro && ultimo == m_ultimo, qPrintable(momento));
        // Only the serial-number folder and what the store itself keeps.
        const QStringList arquivos = QDir(pastaSerie).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(arquivos == QStringList({"coleta.db"}), qPrintable(momento + ": " + arquivos.join(' ')));
    }

private slots:
    void initTestCase() {
        m_b = std::make_unique<CBancadaColeta>();
        QVERIFY(m_b->Valida());
        m_b->Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio, Registros);
        QVERIFY(m_b->Conectar(false));
        QCOMPARE(m_b->adaptador->DownloadFlash(CBancadaColeta::Serie, m_b->Destino(), 0), 1);
        m_b->adaptador->Disconnect();
        m_origem = m_b->PastaSerie();
        QCOMPARE(m_b->adaptador->GetInterval(m_b->Destino(), CBancadaColeta::Serie, &m_primeiro, &m_ultimo), 1);
    }

    void cleanupTestCase() { m_b.reset(); }

    void morteEmQualquerPonto() {
        QTemporaryDir destino;
        const QStringList argumentos = {"--baixar-pasta", m_origem, destino.path()};
        // A whole run first, to know how long one takes.
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(), argumentos), 0);
        const qint64 duracaoMs = qMax<qint64>(relogio.elapsed(), 20);
        VerificarDestino(destino.path(), "a whole run");
        QVERIFY(QDir(QDir(destino.path()).filePath(QString::number(CBancadaColeta::Serie))).removeRecursively());

        constexpr int Pontos = 30;
        int interrompidas = 0;
        for (int k = 0; k < Pontos; ++k) {
            const qint64 atrasoMs = duracaoMs * k / Pontos;
            QProcess filho;
            filho.start(QCoreApplication::applicationFilePath(), argumentos);
            QVERIFY(filho.waitForStarted());
            std::this_thread::sleep_for(std::chrono::milliseconds(atrasoMs));
            const bool terminou = filho.state() == QProcess::NotRunning;
            ::kill(pid_t(filho.processId()), SIGKILL);
            filho.waitForFinished(10000);
            interrompidas += !terminou;
            const QString momento = QString("killed after %1 of %2 ms").arg(atrasoMs).arg(duracaoMs);
            VerificarDestino(destino.path(), momento);
            if (QTest::currentTestFailed()) return;
            // Each kill meets a first download again.
            QDir(QDir(destino.path()).filePath(QString::number(CBancadaColeta::Serie))).removeRecursively();
        }
        QVERIFY(interrompidas > Pontos / 2);

        // The next download finds the destination usable and leaves no trace of the killed runs.
        QCOMPARE(m_b->adaptador->DownloadFromFolder(m_origem, 0, destino.path(), 0), 1);
        VerificarDestino(destino.path(), "after the kills");
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QString::number(CBancadaColeta::Serie)}));
    }

    // A download from the device stores its banks while the next ones are read, into a first store built
    // aside or inside the transaction of a collection there already: killed anywhere, the collection folder
    // holds what it held before (nothing, or the collection of the log's first half) or the whole log.
    void morteDuranteDescargaDoDispositivo_data() {
        QTest::addColumn<bool>("colecaoAntes");
        QTest::addRow("first download") << false;
        QTest::addRow("collection there") << true;
    }

    void morteDuranteDescargaDoDispositivo() {
        QFETCH(bool, colecaoAntes);
        constexpr int RegistrosDispositivo = 40000;
        // The children's own temporary folders (their device's, their bench's) go with this one.
        QTemporaryDir temporaria, modelo, destino;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("TMPDIR", temporaria.path());
        const auto executar = [&](int registros, const QString& pasta) {
            QProcess filho;
            filho.setProcessEnvironment(ambiente);
            filho.start(QCoreApplication::applicationFilePath(),
                        {"--baixar-dispositivo", QString::number(registros), pasta});
            return filho.waitForFinished(60000) && filho.exitStatus() == QProcess::NormalExit ? filho.exitCode() : -1;
        };
        const QString serie = QString::number(CBancadaColeta::Serie);
        const QString pastaSerie = QDir(destino.path()).filePath(serie);
        const QString pastaModelo = QDir(modelo.path()).filePath(serie);
        if (colecaoAntes) QCOMPARE(executar(RegistrosDispositivo / 2, modelo.path()), 0);
        const auto preparar = [&] {
            QDir(pastaSerie).removeRecursively();
            return !colecaoAntes || CopiarArquivos(pastaModelo, pastaSerie);
        };
        // What the folder may hold after a kill: a store under the serial number has one of these counts.
        const qint64 antes = colecaoAntes ? qint64(RegistrosDispositivo / 2) * Canais : -1;
        const qint64 depois = qint64(RegistrosDispositivo) * Canais;
        const auto verificar = [&](const QString& momento) {
            if (!QFileInfo::exists(pastaSerie)) {
                QVERIFY2(!colecaoAntes, qPrintable(momento + ": the collection there is gone"));
                return;
            }
            double primeiro = 0, ultimo = 0;
            QVERIFY2(m_b->adaptador->GetInterval(destino.path(), CBancadaColeta::Serie, &primeiro, &ultimo) == 1,
                     qPrintable(momento));
            const QString comoAntes = VerificarBanco(pastaSerie + "/coleta.db", antes);
            const QString inteira = VerificarBanco(pastaSerie + "/coleta.db", depois);
            QVERIFY2(comoAntes == "ok" || inteira == "ok", qPrintable(momento + ": " + inteira));
            // A kill inside the transaction of a collection there may leave its journal, which SQLite rolls
            // back or, with nothing written to the store yet, ignores; a first store leaves nothing.
            QStringList arquivos = QDir(pastaSerie).entryList(QDir::Files | QDir::Hidden);
            if (colecaoAntes) arquivos.removeOne("coleta.db-journal");
            QVERIFY2(arquivos == QStringList({"coleta.db"}), qPrintable(momento + ": " + arquivos.join(' ')));
        };

        QVERIFY(preparar());
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(executar(RegistrosDispositivo, destino.path()), 0);
        const qint64 duracaoMs = qMax<qint64>(relogio.elapsed(), 20);
        verificar("a whole run");
        QCOMPARE(VerificarBanco(pastaSerie + "/coleta.db", depois), QString("ok"));

        constexpr int Pontos = 20;
        for (int k = 0; k < Pontos; ++k) {
            QVERIFY(preparar());
            const qint64 atrasoMs = duracaoMs * k / Pontos;
            QProcess filho;
            filho.setProcessEnvironment(ambiente);
            filho.start(QCoreApplication::applicationFilePath(),
                        {"--baixar-dispositivo", QString::number(RegistrosDispositivo), destino.path()});
            QVERIFY(filho.waitForStarted());
            std::this_thread::sleep_for(std::chrono::milliseconds(atrasoMs));
            ::kill(pid_t(filho.processId()), SIGKILL);
            filho.waitForFinished(10000);
            verificar(QString("killed after %1 of %2 ms").arg(atrasoMs).arg(duracaoMs));
            if (QTest::currentTestFailed()) return;
        }

        // The next download finds the destination usable and leaves no trace of the killed runs.
        QVERIFY(preparar());
        QCOMPARE(executar(RegistrosDispositivo, destino.path()), 0);
        QCOMPARE(VerificarBanco(pastaSerie + "/coleta.db", depois), QString("ok"));
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({serie}));
        QCOMPARE(QDir(pastaSerie).entryList(QDir::Files | QDir::Hidden), QStringList({"coleta.db"}));
    }

    // A first download (its store built aside) meets, at its end, a collection of the same device copied
    // in under its name meanwhile (a copy put back by hand takes no lock): it merges into it, in one
    // transaction, instead of throwing its work away. A sample the collection holds with another value is
    // not the device's as read: with erase asked for, its record and every record after it stay on the
    // device (-1).
    void primeiraDescargaJuntaSeAColecaoQueApareceu_data() {
        QTest::addColumn<bool>("valorDiferente");
        QTest::addRow("the same values") << false;
        QTest::addRow("a value that differs") << true;
    }

    void primeiraDescargaJuntaSeAColecaoQueApareceu() {
        QFETCH(bool, valorDiferente);
        constexpr int RegistrosA = 20000, RegistrosB = 50, Diferente = 500;
        QTemporaryDir destino, pendrive;
        const QString serie = QString::number(CBancadaColeta::Serie);
        // The stick: 50 records of the day before, and maybe record 500 of the download with another value.
        {
            CBancadaColeta b;
            QVERIFY(b.Valida());
            b.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio.addDays(-1), RegistrosB);
            QVERIFY(b.Conectar(false));
            QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, pendrive.path(), 0), 1);
        }
        const QString origem = QDir(pendrive.path()).filePath(serie);
        if (valorDiferente) {
            const qint64 instante = qRound64(CDataHora::DeQDateTime(Inicio.addSecs(Diferente)) * 86400);
            sqlite3* banco = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(origem + "/coleta.db").constData(), &banco), SQLITE_OK);
            const QByteArray sql = "INSERT INTO amostras VALUES (" + QByteArray::number(instante) + ", 0, 1, 999.0)";
            QCOMPARE(sqlite3_exec(banco, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(banco);
        }

        CBancadaColeta a;
        QVERIFY(a.Valida());
        a.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio, RegistrosA);
        std::atomic<bool> retida{true};
        Reter(a.dispositivo, retida);
        QVERIFY(a.Conectar(false));
        std::atomic<int> resultado{0};
        std::thread descarga([&] {
            resultado = a.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), valorDiferente ? 1 : 0);
        });
        // A failed check leaves the test at once: the download is let go and waited for all the same.
        const auto liberar = qScopeGuard([&] {
            retida = false;
            if (descarga.joinable()) descarga.join();
        });
        const QString prefixo = "." + serie + ".nova-";
        QVERIFY(Aguardar([&] {
            const QStringList aparte = QDir(destino.path()).entryList({prefixo + "*"}, QDir::Dirs | QDir::Hidden);
            return !aparte.isEmpty() && QFileInfo::exists(destino.filePath(aparte[0] + "/coleta.db"));
        }));
        QVERIFY(CopiarArquivos(origem, QDir(destino.path()).filePath(serie)));
        QVERIFY(resultado == 0);  // still downloading

        retida = false;
        descarga.join();
        QCOMPARE(int(resultado), valorDiferente ? -1 : 1);
        const QString pastaSerie = QDir(destino.path()).filePath(serie);
        QCOMPARE(VerificarBanco(pastaSerie + "/coleta.db", qint64(RegistrosA + RegistrosB) * Canais), QString("ok"));
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({serie}));
        double primeiro = 0, ultimo = 0;
        QCOMPARE(a.adaptador->GetInterval(destino.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 1);
        QCOMPARE(primeiro, CDataHora::DeQDateTime(Inicio.addDays(-1)));
        QCOMPARE(ultimo, CDataHora::DeQDateTime(Inicio.addSecs(RegistrosA - 1)));
        QCOMPARE(a.dispositivo.MemoriaMedicoes().QuantidadeMedicoes(TMemoria::Flash),
                 valorDiferente ? RegistrosA - Diferente : RegistrosA);
    }

    // A download into a collection holds its write lock for its whole length, minutes over a slow line.
    // Another writer of the same device (a folder import, a download from the device) does not wait for all
    // of that nor blames the folder: it stores nothing and answers -11 at once, and the first download goes
    // on to store everything.
    void segundoEscritorRecusadoComCodigoProprio() {
        constexpr int RegistrosAntes = 200, RegistrosA = 20000, RegistrosPendrive = 30;
        QTemporaryDir destino, pendrive;
        const QString serie = QString::number(CBancadaColeta::Serie);
        {
            CBancadaColeta b;
            QVERIFY(b.Valida());
            b.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio.addDays(-60), RegistrosPendrive);
            QVERIFY(b.Conectar(false));
            QCOMPARE(b.adaptador->DownloadFlash(CBancadaColeta::Serie, pendrive.path(), 0), 1);
        }
        CBancadaColeta a;
        QVERIFY(a.Valida());
        QVERIFY(a.Conectar(false));
        a.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio.addDays(-30), RegistrosAntes);
        QCOMPARE(a.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 1), 1);
        a.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio.addDays(-29), RegistrosA);
        std::atomic<bool> retida{true};
        Reter(a.dispositivo, retida);
        std::atomic<int> resultado{0};
        std::thread descarga([&] { resultado = a.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 0); });
        // A failed check leaves the test at once: the download is let go and waited for all the same.
        const auto liberar = qScopeGuard([&] {
            retida = false;
            if (descarga.joinable()) descarga.join();
        });
        const QString arquivo = QDir(destino.path()).filePath(serie + "/coleta.db");
        QVERIFY(Aguardar([&] { return VerificarTravada(arquivo); }));

        // Both at once: an import of the stick, a download from another device that answers to the serial.
        QProcess pasta, dispositivo;
        pasta.start(QCoreApplication::applicationFilePath(),
                    {"--baixar-pasta", QDir(pendrive.path()).filePath(serie), destino.path()});
        dispositivo.start(QCoreApplication::applicationFilePath(), {"--baixar-dispositivo", "40", destino.path()});
        for (QProcess* filho : {&pasta, &dispositivo}) {
            QVERIFY(filho->waitForFinished(120000));
            QCOMPARE(filho->exitCode(), 100 - COLETA_COLECAO_OCUPADA);
        }
        QVERIFY(resultado == 0);  // still downloading

        retida = false;
        descarga.join();
        QCOMPARE(int(resultado), 1);
        QCOMPARE(VerificarBanco(arquivo, qint64(RegistrosAntes + RegistrosA) * Canais), QString("ok"));
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({serie}));
    }

    // Two downloads of one device at once: a scheduled run over RS485 at a real line's rate, and a
    // technician's over Ethernet. Opening the device's log changes the device (its opening number, which
    // the first one's read checks at every bank), so the second gives up with -11 before it sends the
    // device anything that changes it, and the first stores every record, whether it builds a first store
    // or writes into a collection there.
    void duasDescargasDoMesmoEquipamento_data() {
        QTest::addColumn<bool>("colecaoAntes");
        QTest::addRow("first download") << false;
        QTest::addRow("collection there") << true;
    }

    void duasDescargasDoMesmoEquipamento() {
        QFETCH(bool, colecaoAntes);
        // Some 40 s of reading at 19200 baud: the second download comes long before the first is done.
        constexpr int RegistrosAntes = 30, RegistrosA = 2000, Baud = 19200;
        QTemporaryDir destino;
        const QString serie = QString::number(CBancadaColeta::Serie);
        CBancadaColeta a;
        QVERIFY(a.Valida());
        QVERIFY(a.Conectar(false));
        if (colecaoAntes) {
            a.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio.addDays(-1), RegistrosAntes);
            QCOMPARE(a.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 1), 1);
        }
        a.Acrescentar(TMemoria::Flash, CanaisTeste(), Inicio, RegistrosA);
        QVERIFY(a.dispositivo.IniciarRtu(1));
        a.dispositivo.DefinirVelocidadeLinhaRtu(Baud);
        a.adaptador->Disconnect();
        a.adaptador->ConnectSerial(a.dispositivo.CaminhoPty(), Baud, 0, 1, 1, 300, 3);
        QVERIFY(a.adaptador->GetDeviceSerialNumber() != 0);
        a.dispositivo.LimparRequisicoes();

        std::atomic<int> resultado{0};
        std::thread descarga([&] { resultado = a.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 0); });
        // A failed check leaves the test at once: the line is let run at full speed and the download waited for.
        const auto liberar = qScopeGuard([&] {
            a.dispositivo.DefinirVelocidadeLinhaRtu(0);
            if (descarga.joinable()) descarga.join();
        });
        const auto escritas = [&](bool tcp) {
            QList<CDispositivoSimulado::Requisicao> lista;
            for (const auto& r : a.dispositivo.Requisicoes())
                if (r.funcao == 6 && r.tcp == tcp) lista << r;
            return lista;
        };
        // The first has opened the memory's log.
        QVERIFY(Aguardar([&] { return !escritas(false).isEmpty(); }));
        QCOMPARE(escritas(false).first().valor, J::AbrirFlash);

        QCOMPARE(Executar({"--baixar-porta", QString::number(a.dispositivo.PortaTcp()), destino.path()}),
                 100 - COLETA_COLECAO_OCUPADA);
        QVERIFY(resultado == 0);  // still downloading
        QVERIFY(escritas(true).isEmpty());

        a.dispositivo.DefinirVelocidadeLinhaRtu(0);
        descarga.join();
        QCOMPARE(int(resultado), 1);
        const qint64 registros = qint64(RegistrosA) + (colecaoAntes ? RegistrosAntes : 0);
        QCOMPARE(VerificarBanco(QDir(destino.path()).filePath(serie + "/coleta.db"), registros * Canais),
                 QString("ok"));
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({serie}));
        QVERIFY(escritas(true).isEmpty());
    }

    // A store of no bytes with the journal of its first transaction beside it, as a first download killed
    // while it stored left it before stores were built aside: it holds nothing, so it is absent to every
    // reader, and the next download replaces it.
    void storeDeAntesPelaMetade() {
        QTemporaryDir destino;
        const QString pastaSerie = QDir(destino.path()).filePath(QString::number(CBancadaColeta::Serie));
        QVERIFY(QDir().mkpath(pastaSerie));
        {
            QTemporaryDir trabalho;
            const QByteArray arquivo = QFile::encodeName(trabalho.filePath("coleta.db"));
            sqlite3* banco = nullptr;
            QCOMPARE(sqlite3_open(arquivo.constData(), &banco), SQLITE_OK);
            QCOMPARE(sqlite3_exec(banco,
                                  "PRAGMA cache_size = 1000; BEGIN IMMEDIATE;"
                                  "CREATE TABLE canais (id INTEGER PRIMARY KEY, nome BLOB NOT NULL UNIQUE);"
                                  "CREATE TABLE t (x); PRAGMA application_id = 1447970609; PRAGMA user_version = 1;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            // Both files as they stand inside the transaction: what a kill at that moment leaves.
            QVERIFY(QFile::copy(trabalho.filePath("coleta.db"), pastaSerie + "/coleta.db"));
            QVERIFY(QFile::copy(trabalho.filePath("coleta.db-journal"), pastaSerie + "/coleta.db-journal"));
            sqlite3_close(banco);
        }
        QCOMPARE(QFileInfo(pastaSerie + "/coleta.db").size(), 0);
        double primeiro = 0, ultimo = 0;
        QCOMPARE(m_b->adaptador->GetInterval(destino.path(), CBancadaColeta::Serie, &primeiro, &ultimo), 0);
        QCOMPARE(m_b->adaptador->LookForAvailableChannels(destino.path(), CBancadaColeta::Serie, -1e6, 1e6).quantidade,
                 0);
        QCOMPARE(m_b->adaptador->DownloadFromFolder(m_origem, 0, destino.path(), 0), 1);
        VerificarDestino(destino.path(), "over a half-made store");
    }
};

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--baixar-pasta") {
        QCoreApplication app(argc, argv);
        return BaixarPasta(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && QByteArray(argv[1]) == "--baixar-dispositivo") {
        QCoreApplication app(argc, argv);
        return BaixarDispositivo(atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 4 && QByteArray(argv[1]) == "--baixar-porta") {
        QCoreApplication app(argc, argv);
        return BaixarPorta(atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TesteColecaoInterrompida teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_colecaointerrompida.moc"
