#include "core/Leituraarquivo.h"
#include "core/Motivos.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

// The reasons a failure is told with: one table of keys and built-in texts, worded in the language handed
// over, and the place in a file put before them.
class TstMotivos : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void cleanup() { DefinirTextosMotivos({}); }

    void tabela() {
        QSet<QString> chaves;
        for (const T_linha_motivo& linha : LinhasMotivos()) {
            const QString chave = QString::fromLatin1(linha.Chave);
            QVERIFY2(chave.startsWith("msgMotivo"), linha.Chave);
            QVERIFY2(!chaves.contains(chave), linha.Chave);
            QVERIFY2(!QString::fromUtf8(linha.Padrao).isEmpty(), linha.Chave);
            chaves.insert(chave);
        }
        // Every errno of the system's table has its row among them.
        for (const T_motivo_sistema& linha : LinhasMotivosSistema())
            QVERIFY2(chaves.contains(QString::fromLatin1(linha.Linha.Chave)), linha.Linha.Chave);
    }

    void errosDoSistema_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("full disk") << ENOSPC << "não há espaço livre no disco";
        QTest::newRow("read-only") << EROFS << "o sistema de arquivos é somente leitura";
        QTest::newRow("no permission") << EACCES << "permissão negada";
        QTest::newRow("not permitted, the same words") << EPERM << "permissão negada";
        QTest::newRow("missing") << ENOENT << "não existe";
        QTest::newRow("quota") << EDQUOT << "a cota de disco do usuário se esgotou";
        QTest::newRow("uncommon: the system's text") << EXDEV << QString::fromLocal8Bit(std::strerror(EXDEV));
        QTest::newRow("none") << 0 << QString();
    }
    void errosDoSistema() {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QCOMPARE(TextoErroSistema(codigo), texto);
    }

    // The language handed over speaks from then on; a key it lacks or leaves empty keeps the built-in text,
    // and an empty table brings every built-in text back.
    void idiomaEntregue() {
        DefinirTextosMotivos({{"msgMotivoSemEspaco", "no space left on the disk"},
                              {"msgMotivoLinhaColuna", "line %1, column %2"},
                              {"msgMotivoAusente", ""},
                              {"msgOutraCoisa", "not a reason"}});
        QCOMPARE(TextoErroSistema(ENOSPC), QString("no space left on the disk"));
        QCOMPARE(TextoErroSistema(ENOENT), QString("não existe"));
        QCOMPARE(DescreverFalha("/tmp/a.KVZ", "x", 4, 0), QString("/tmp/a.KVZ (line 4, column 0): x"));
        DefinirTextosMotivos({});
        QCOMPARE(TextoErroSistema(ENOSPC), QString("não há espaço livre no disco"));
    }

    void descricao_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::newRow("file alone") << "/tmp/a b.KVZ" << qint64(0) << qint64(-1) << "/tmp/a b.KVZ: motivo";
        QTest::newRow("a line") << "/tmp/a.LNG" << qint64(12) << qint64(-1) << "/tmp/a.LNG (linha 12): motivo";
        QTest::newRow("line and column, column 0")
            << "/tmp/a.LNG" << qint64(1000) << qint64(0) << "/tmp/a.LNG (linha 1000, coluna 0): motivo";
        QTest::newRow("no file") << "" << qint64(3) << qint64(9) << "(linha 3, coluna 9): motivo";
        QTest::newRow("nothing but the reason") << "" << qint64(0) << qint64(-1) << "motivo";
        // A name holding what a format would take for its own places stays as it is.
        QTest::newRow("a name of %1") << "/tmp/%1 %2.KVZ" << qint64(2) << qint64(-1)
                                      << "/tmp/%1 %2.KVZ (linha 2): motivo";
    }
    void descricao() {
        QFETCH(QString, arquivo);
        QFETCH(qint64, linha);
        QFETCH(qint64, coluna);
        QFETCH(QString, texto);
        QCOMPARE(DescreverFalha(arquivo, "motivo", linha, coluna), texto);
    }

    // The readers that meet a failure word it as the table does, in the language handed over.
    void leitoresDizemOMotivo() {
        QVERIFY(m_dir.isValid());
        QString erro;
        QVERIFY(!LerArquivoLimitado(m_dir.filePath("nao-ha"), 10, &erro));
        QCOMPARE(erro, m_dir.filePath("nao-ha") + ": não existe");
        QVERIFY(!LerArquivoLimitado(m_dir.path(), 10, &erro));
        QCOMPARE(erro, m_dir.path() + ": não é um arquivo comum");
        QFile grande(m_dir.filePath("grande"));
        QVERIFY(grande.open(QIODevice::WriteOnly));
        grande.write(QByteArray(11, 'x'));
        grande.close();
        DefinirTextosMotivos({{"msgMotivoMaiorQue", "larger than %1 bytes"}});
        QVERIFY(!LerArquivoLimitado(grande.fileName(), 10, &erro));
        QCOMPARE(erro, grande.fileName() + ": larger than 10 bytes");
    }
};

QTEST_GUILESS_MAIN(TstMotivos)
#include "tst_motivos.moc"
