// Who holds a lock on a file: the kernel's table read for the file's device and inode, the holder of such a
// table looked up in /proc, and a real holder, a process of its own (another user's, where the test may make
// one), found by its number and user whoever owns the file.
#include "common/Detentorteste.h"

#include "core/Detentortrava.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

    // The holder from a table of the file's own inode, its process looked up in this system's /proc: a
    // process of another user than the file's owner (process 1, the superuser's on every machine, beside a
    // file of this user's, or of another where the test may give it away) is named with its own user, as a
    // developer's run sees it without the superuser; a process not shown, or gone, and a lock the table leaves
    // out of a holder the caller knows to be hidden, give the file's owner; a table with nothing of the file,
    // nothing.
    void detentorDaTabela_data() {
        QTest::addColumn<QByteArray>("tabela");  // @ stands for the file's major:minor:inode
        QTest::addColumn<bool>("oculto");
        QTest::addColumn<qint64>("processo");  // -1: no holder; 0: the file's owner
        const QByteArray processo1 = "1: FLOCK  ADVISORY  WRITE 1 @ 0 EOF\n";
        QTest::newRow("a process of another user") << processo1 << false << qint64(1);
        QTest::newRow("a process of another user, hidden ones too") << processo1 << true << qint64(1);
        QTest::newRow("fcntl of process 1, flock of this one")
            << "1: POSIX  ADVISORY  WRITE 1 @ 0 EOF\n2: FLOCK  ADVISORY  WRITE " + QByteArray::number(::getpid()) +
                   " @ 0 EOF\n"
            << false << qint64(::getpid());
        QTest::newRow("no process shown") << QByteArray("1: FLOCK  ADVISORY  WRITE 0 @ 0 EOF\n") << false << qint64(0);
        // Above any pid_max the kernel allows.
        QTest::newRow("a process gone") << QByteArray("1: FLOCK  ADVISORY  WRITE 99999999 @ 0 EOF\n") << false
                                        << qint64(0);
        QTest::newRow("no line") << QByteArray("1: FLOCK  ADVISORY  WRITE 1 fe:00:1 0 EOF\n") << false << qint64(-1);
        QTest::newRow("no line, the holder hidden")
            << QByteArray("1: FLOCK  ADVISORY  WRITE 1 fe:00:1 0 EOF\n") << true << qint64(0);
        QTest::newRow("no table, the holder hidden") << QByteArray() << true << qint64(0);
    }
    void detentorDaTabela() {
        QFETCH(QByteArray, tabela);
        QFETCH(bool, oculto);
        QFETCH(qint64, processo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("veltracordo-123456.trava"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(::fchmod(f.handle(), 0640), 0);
        // The superuser's file would be owned as process 1 is: given away to tell the two apart.
        if (::geteuid() == 0) QCOMPARE(::fchown(f.handle(), UsuarioAlheio, UsuarioAlheio), 0);
        f.close();
        const uint dono = QFileInfo(arquivo).ownerId();
        const QFileInfo processo1(QStringLiteral("/proc/1"));
        if (!QFileInfo(QStringLiteral("/proc/1/status")).isReadable())
            QSKIP("/proc shows no process 1 to this user (mounted with hidepid?)");
        if (processo1.ownerId() == dono) QSKIP("process 1 runs as the file's owner: no other user to name");
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(arquivo).constData(), &info), 0);
        tabela.replace('@', QStringLiteral("%1:%2:%3")
                                .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(info.st_ino)
                                .toLatin1());

        const std::optional<T_detentor_trava> achado = LocalizarDetentorTrava(arquivo, tabela, oculto);
        QCOMPARE(achado.has_value(), processo >= 0);
        if (!achado) return;
        QCOMPARE(achado->Processo, processo);
        const uint usuario = processo == 1 ? processo1.ownerId() : processo > 0 ? uint(::getuid()) : dono;
        QCOMPARE(achado->Usuario, usuario);
        QCOMPARE(achado->Modo, 0640u);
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
        // The holder named by its process rather than by the file's owner is seen without the superuser
        // through a table (detentorDaTabela); a real process of another user is the superuser's to make.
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
