// The lock of the exports handed to the program that reads the hand-over: the program takes over only the
// descriptor of the lock named (never closing, unlocking or removing another file), holds it without a gap
// once the starter has let go of its own, and lets go removing the file.
#include "common/Detentorteste.h"

#include "core/Travaexportacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {
bool VerificarAberto(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) >= 0; }
}  // namespace

class TstTravaExportacao : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv(VARIAVEL_TRAVA_EXPORTACAO); }
    void cleanup() { qunsetenv(VARIAVEL_TRAVA_EXPORTACAO); }

    void receber_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("recebida");
        QTest::newRow("sem variavel") << "sem variavel" << false;
        QTest::newRow("texto") << "texto" << false;
        QTest::newRow("descritor fechado") << "descritor fechado" << false;
        QTest::newRow("outro arquivo") << "outro arquivo" << false;
        // The name now stands for another file: the descriptor's is no longer the lock.
        QTest::newRow("arquivo trocado") << "arquivo trocado" << false;
        // The lock's file, but the lock is another process's.
        QTest::newRow("trava de outro") << "trava de outro" << false;
        QTest::newRow("entregue") << "entregue" << true;
    }
    void receber() {
        QFETCH(QString, caso);
        QFETCH(bool, recebida);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("Exportacao.lock");
        const QString outro = pasta.filePath("outro");
        CTravaExportacao inicial;
        QCOMPARE(inicial.Tomar(arquivo), ResultadoTrava::Tomada);
        // The descriptor as the program has it: another number for the same open file.
        int herdado = ::fcntl(inicial.ObterDescritor(), F_DUPFD, 3);
        QVERIFY(herdado >= 0);
        std::unique_ptr<CProcessoDetentor> detentor;
        if (caso == "descritor fechado") ::close(herdado);
        if (caso == "outro arquivo") {
            ::close(herdado);
            herdado = ::open(QFile::encodeName(outro).constData(), O_RDWR | O_CREAT, 0644);
        }
        if (caso == "arquivo trocado") {
            QVERIFY(QFile::remove(arquivo));
            QVERIFY(QFile(arquivo).open(QIODevice::WriteOnly));
        }
        if (caso == "trava de outro") {
            ::close(herdado);
            inicial.Liberar();
            QVERIFY(QFile(arquivo).open(QIODevice::WriteOnly));
            detentor = std::make_unique<CProcessoDetentor>(arquivo, CProcessoDetentor::Tipo::Flock);
            QVERIFY(detentor->Travado());
            herdado = ::open(QFile::encodeName(arquivo).constData(), O_RDWR);
        }
        if (caso != "sem variavel")
            qputenv(VARIAVEL_TRAVA_EXPORTACAO, caso == "texto" ? QByteArray("3a") : QByteArray::number(herdado));
        // The starter lets go of its own as it hands over.
        inicial.Entregar();

        CTravaExportacao programa;
        QCOMPARE(programa.ReceberDoAmbiente(arquivo), recebida);
        // Nothing this program starts gets the variable.
        QVERIFY(!qEnvironmentVariableIsSet(VARIAVEL_TRAVA_EXPORTACAO));
        if (!recebida) {
            // A descriptor refused is left as it was: open, to be passed on, whatever file it is.
            if (caso == "outro arquivo" || caso == "arquivo trocado" || caso == "trava de outro") {
                QVERIFY(VerificarAberto(herdado));
                QCOMPARE(::fcntl(herdado, F_GETFD) & FD_CLOEXEC, 0);
            }
            programa.Liberar();
            QVERIFY(QFile::exists(arquivo));
            if (caso == "outro arquivo") QVERIFY(QFile::exists(outro));
            if (VerificarAberto(herdado)) ::close(herdado);
            return;
        }
        QCOMPARE(programa.ObterDescritor(), herdado);
        // Closed on exec: no program this one starts holds it.
        QVERIFY(::fcntl(herdado, F_GETFD) & FD_CLOEXEC);
        QVERIFY(!VerificarTravaLivre(arquivo));
        QFile conteudo(arquivo);
        QVERIFY(conteudo.open(QIODevice::ReadOnly));
        QCOMPARE(conteudo.readAll(), QByteArray::number(qint64(::getpid())) + '\n');
        programa.Liberar();
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(!VerificarAberto(herdado));
    }
};

QTEST_GUILESS_MAIN(TstTravaExportacao)
#include "tst_travaexportacao.moc"
