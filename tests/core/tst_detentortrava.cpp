// Who holds a lock on a file: the kernel's table read for the file's device and inode, and a real holder, a
// process of its own (another user's, where the test may make one), found by its number and user whoever
// owns the file.
#include "common/Detentorteste.h"

#include "core/Detentortrava.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <memory>
#include <vector>

namespace {
// The user a superuser's test makes the holder: another one than the file's owner.
constexpr int UsuarioAlheio = 65534;
}  // namespace

class TstDetentorTrava : public QObject {
    Q_OBJECT

private slots:
    void processoDaTabela_data() {
        QTest::addColumn<QByteArray>("tabela");
        QTest::addColumn<qint64>("processo");  // -1: none
        const QByteArray outros =
            "1: POSIX  ADVISORY  WRITE 9389 fe:00:408224 0 EOF\n"
            "2: FLOCK  ADVISORY  WRITE 13 08:01:10952836 0 EOF\n";
        // The file: device fe:00 (major 254), inode 10952836.
        QTest::newRow("flock") << outros + "3: FLOCK  ADVISORY  WRITE 4242 fe:00:10952836 0 EOF\n" << qint64(4242);
        QTest::newRow("fcntl, first line")
            << "1: POSIX  ADVISORY  WRITE 77 fe:00:10952836 0 EOF\n" + outros << qint64(77);
        // Only the flock turns a download away: its holder is named, whichever line comes first.
        const QByteArray linhaFcntl = "1: POSIX  ADVISORY  WRITE 77 fe:00:10952836 0 EOF\n";
        const QByteArray linhaFlock = "4: FLOCK  ADVISORY  WRITE 4242 fe:00:10952836 0 EOF\n";
        QTest::newRow("fcntl of one, flock of another") << linhaFcntl + outros + linhaFlock << qint64(4242);
        QTest::newRow("flock of one, fcntl of another") << linhaFlock + linhaFcntl << qint64(4242);
        QTest::newRow("a flock not shown, an fcntl shown")
            << linhaFcntl + "2: FLOCK  ADVISORY  WRITE 0 fe:00:10952836 0 EOF\n"
            << qint64(0);
        QTest::newRow("a waiter's line before the holder's")
            << QByteArray(
                   "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10952836 0 EOF\n"
                   "1: -> FLOCK  ADVISORY  WRITE 5151 fe:00:10952836 0 EOF\n")
            << qint64(4242);
        QTest::newRow("a waiter alone") << QByteArray("1: -> FLOCK  ADVISORY  WRITE 5151 fe:00:10952836 0 EOF\n")
                                        << qint64(-1);
        QTest::newRow("no process shown")
            << QByteArray("1: FLOCK  ADVISORY  WRITE 0 fe:00:10952836 0 EOF\n") << qint64(0);
        QTest::newRow("an open file's own")
            << QByteArray("1: OFDLCK ADVISORY  WRITE -1 fe:00:10952836 0 EOF\n") << qint64(0);
        QTest::newRow("other files only") << outros << qint64(-1);
        QTest::newRow("same inode, other device")
            << QByteArray("1: FLOCK  ADVISORY  WRITE 4242 fe:01:10952836 0 EOF\n") << qint64(-1);
        QTest::newRow("broken lines") << QByteArray("garbage\n1: FLOCK\n\n1: FLOCK ADVISORY WRITE 9 fe:00:x 0 EOF\n")
                                      << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
    }
    void processoDaTabela() {
        QFETCH(QByteArray, tabela);
        QFETCH(qint64, processo);
        const std::optional<qint64> lido = LerProcessoTrava(tabela, 0xfe, 0, 10952836);
        QCOMPARE(lido.value_or(-1), processo);
    }

    // The holder found is the process that holds the lock, with its user, not the file's owner; of two
    // processes that hold locks of both kinds, the flock's; a file nobody holds has none.
    void detentorReal_data() {
        QTest::addColumn<QList<int>>("tipos");  // each a process of its own holding a lock of that kind
        QTest::addColumn<int>("detentor");      // which of them is named
        QTest::addColumn<bool>("alheio");
        const int flock = int(CProcessoDetentor::Tipo::Flock), fcntl = int(CProcessoDetentor::Tipo::Fcntl);
        QTest::newRow("flock") << QList<int>{flock} << 0 << false;
        QTest::newRow("fcntl") << QList<int>{fcntl} << 0 << false;
        // Taken in both orders: the table lists a file's locks in an order of the kernel's own.
        QTest::newRow("fcntl of one, flock of another") << QList<int>{fcntl, flock} << 1 << false;
        QTest::newRow("flock of one, fcntl of another") << QList<int>{flock, fcntl} << 0 << false;
        QTest::newRow("flock, another user") << QList<int>{flock} << 0 << true;
        QTest::newRow("nobody") << QList<int>{} << -1 << false;
    }
    void detentorReal() {
        QFETCH(QList<int>, tipos);
        QFETCH(int, detentor);
        QFETCH(bool, alheio);
        if (alheio && ::geteuid() != 0)
            QSKIP("a process of another user holding a lock needs the superuser (setresuid)");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("veltracordo-123456.trava"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        std::vector<std::unique_ptr<CProcessoDetentor>> processos;
        for (int tipo : tipos) {
            processos.push_back(std::make_unique<CProcessoDetentor>(arquivo, CProcessoDetentor::Tipo(tipo),
                                                                    alheio ? UsuarioAlheio : -1));
            QVERIFY(processos.back()->Travado());
        }
        const std::optional<T_detentor_trava> achado = LocalizarDetentorTrava(arquivo);
        QCOMPARE(achado.has_value(), detentor >= 0);
        if (detentor >= 0) {
            QCOMPARE(achado->Processo, qint64(processos[detentor]->Processo()));
            QCOMPARE(achado->Usuario, alheio ? uint(UsuarioAlheio) : uint(::getuid()));
        }
        QVERIFY(!LocalizarDetentorTrava(arquivo + QStringLiteral(".outro")));
    }

    void usuarioDescrito() {
        QCOMPARE(DescreverUsuario(0), QStringLiteral("root (uid 0)"));
        QCOMPARE(DescreverUsuario(4000000000u), QStringLiteral("? (uid 4000000000)"));
    }
};

QTEST_GUILESS_MAIN(TstDetentorTrava)
#include "tst_detentortrava.moc"
