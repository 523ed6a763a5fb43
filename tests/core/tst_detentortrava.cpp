// Who holds a lock on a file: the kernel's table read for the file's device and inode, and a real holder, a
// process of its own (another user's, where the test may make one), found by its number and user whoever
// owns the file.
#include "common/Detentorteste.h"

#include "core/Detentortrava.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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

    // The holder found is the process that holds the lock, with its user, not the file's owner; a file
    // nobody holds has none.
    void detentorReal_data() {
        QTest::addColumn<int>("tipo");  // -1: nobody holds it
        QTest::addColumn<bool>("alheio");
        QTest::newRow("flock") << int(CProcessoDetentor::Tipo::Flock) << false;
        QTest::newRow("fcntl") << int(CProcessoDetentor::Tipo::Fcntl) << false;
        QTest::newRow("flock, another user") << int(CProcessoDetentor::Tipo::Flock) << true;
        QTest::newRow("nobody") << -1 << false;
    }
    void detentorReal() {
        QFETCH(int, tipo);
        QFETCH(bool, alheio);
        if (alheio && ::geteuid() != 0) QSKIP("a holder of another user needs the superuser");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("veltracordo-123456.trava"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        if (tipo < 0) {
            QVERIFY(!LocalizarDetentorTrava(arquivo));
            return;
        }
        CProcessoDetentor detentor(arquivo, CProcessoDetentor::Tipo(tipo), alheio ? UsuarioAlheio : -1);
        QVERIFY(detentor.Travado());
        const std::optional<T_detentor_trava> achado = LocalizarDetentorTrava(arquivo);
        QVERIFY(achado);
        QCOMPARE(achado->Processo, qint64(detentor.Processo()));
        QCOMPARE(achado->Usuario, alheio ? uint(UsuarioAlheio) : uint(::getuid()));
        QVERIFY(!LocalizarDetentorTrava(arquivo + QStringLiteral(".outro")));
    }

    void usuarioDescrito() {
        QCOMPARE(DescreverUsuario(0), QStringLiteral("root (uid 0)"));
        QCOMPARE(DescreverUsuario(4000000000u), QStringLiteral("? (uid 4000000000)"));
    }
};

QTEST_GUILESS_MAIN(TstDetentorTrava)
#include "tst_detentortrava.moc"
