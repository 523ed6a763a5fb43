#include "common/Fifoteste.h"
#include "common/Picomemoria.h"

#include "core/Arquivoini.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
void gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}
}  // namespace

class TstArquivoIni : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Only the lines that change are touched; comments, blanks and order stay.
    void layoutMantido() {
        const QString caminho = m_dir.filePath("layout.ini");
        gravar(caminho,
               "; kept comment\n"
               "[SEC_A]\n"
               "KEY_1=um\n"
               "  key_2 = dois = 2  \n"
               "\n"
               "[SEC_B]\n"
               "KEY_X=x\n");
        QVERIFY(CArquivoIni::EscreverValor(caminho, "SEC_A", "KEY_1", "novo"));
        QVERIFY(CArquivoIni::EscreverValor(caminho, "sec_a", "KEY_3", "tres"));
        QVERIFY(CArquivoIni::EscreverValor(caminho, "SEC_C", "KEY_Y", ""));
        QVERIFY(CArquivoIni::EscreverValor(caminho, "SEC_B", "KEY_Z", "C:/a b/c.KVZ"));
        QCOMPARE(ler(caminho), QByteArray("; kept comment\n"
                                          "[SEC_A]\n"
                                          "KEY_1=novo\n"
                                          "  key_2 = dois = 2  \n"
                                          "KEY_3=tres\n"
                                          "\n"
                                          "[SEC_B]\n"
                                          "KEY_X=x\n"
                                          "KEY_Z=C:/a b/c.KVZ\n"
                                          "[SEC_C]\n"
                                          "KEY_Y=\n"));

        CArquivoIni ini(caminho);
        QVERIFY(ini.Carregar());
        QCOMPARE(ini.ObterSecoes(), QStringList({"SEC_A", "SEC_B", "SEC_C"}));
        QCOMPARE(ini.ObterChaves("SEC_A"), QStringList({"KEY_1", "key_2", "KEY_3"}));
        QCOMPARE(ini.LerTexto("Sec_A", "KEY_2"), QString("dois = 2"));
        QCOMPARE(ini.LerTexto("SEC_C", "KEY_Y", "padrao"), QString());
        QCOMPARE(ini.LerTexto("SEC_C", "KEY_NONE", "padrao"), QString("padrao"));
        QCOMPARE(ini.LerTexto("SEC_NONE", "KEY_1", "padrao"), QString("padrao"));
        QVERIFY(ini.ExisteChave("SEC_B", "KEY_Z"));
        QVERIFY(!ini.ExisteSecao("SEC_D"));
    }

    void leituraTolerante() {
        const QString caminho = m_dir.filePath("crlf.ini");
        gravar(caminho, "[S]\r\nK=v\r\n; K=comment\r\nsem igual\r\n[T\r\nK2=w");
        CArquivoIni ini(caminho);
        QVERIFY(ini.Carregar());
        QCOMPARE(ini.LerTexto("S", "K"), QString("v"));
        QCOMPARE(ini.ObterChaves("S"), QStringList({"K", "K2"}));  // "[T" is no section line
        QCOMPARE(ini.LerTexto("S", "K2"), QString("w"));
        QCOMPARE(QString::fromUtf8(ler(caminho)).count('\r'), 5);  // reading changes nothing
    }

    // A line the program does not change keeps its bytes, whatever they are: a comment or a folder name in
    // Latin-1, CR LF ends, a byte order mark. New lines end as the file's first line does. A value whose bytes
    // are no UTF-8 text is not read as some other text: it reads as missing, and the file says which key.
    void bytesMantidos_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois");  // after S/NOVO and T/K set to "v"
        QTest::newRow("Latin-1") << QByteArray("; pasta de coleta em S\xe3o Paulo\n[S]\nPASTA=/dados/S\xe3o\n")
                                 << QByteArray(
                                        "; pasta de coleta em S\xe3o Paulo\n[S]\nPASTA=/dados/S\xe3o\nNOVO=v\n"
                                        "[T]\nK=v\n");
        QTest::newRow("CR LF") << QByteArray("[S]\r\nPASTA=/dados\r\n\r\n[T]\r\nK=w\r\n")
                               << QByteArray("[S]\r\nPASTA=/dados\r\nNOVO=v\r\n\r\n[T]\r\nK=v\r\n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[S]\nPASTA=/dados\n")
                                         << QByteArray("\xef\xbb\xbf[S]\nPASTA=/dados\nNOVO=v\n[T]\nK=v\n");
        QTest::newRow("cut UTF-8 sequence, no final line break")
            << QByteArray("[S]\nPASTA=/dados/\xc3\n[T]\nK=w")
            << QByteArray("[S]\nPASTA=/dados/\xc3\nNOVO=v\n[T]\nK=v\n");
    }
    void bytesMantidos() {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        const QString caminho = m_dir.filePath("bytes.ini");
        gravar(caminho, antes);
        CArquivoIni ini(caminho);
        QVERIFY(ini.Carregar());
        const bool texto = antes.contains("PASTA=/dados\r\n") || antes.contains("PASTA=/dados\n");
        QCOMPARE(ini.LerTexto("S", "PASTA", "padrao"), texto ? QString("/dados") : QString("padrao"));
        QCOMPARE(ini.ObterErroValor("S", "PASTA"), texto ? QString() : caminho + ": [S] PASTA não é um texto UTF-8");
        QCOMPARE(ini.ObterErroValor("S", "AUSENTE"), QString());
        QVERIFY(ini.EscreverTexto("S", "NOVO", "v"));
        QVERIFY(ini.EscreverTexto("T", "K", "v"));
        QVERIFY(ini.Salvar());
        QCOMPARE(ler(caminho), depois);
    }

    // No quoting or escaping: texts that would break the line layout are refused and change nothing.
    void textosRecusados() {
        const QString caminho = m_dir.filePath("recusa.ini");
        gravar(caminho, "[S]\nK=v\n");
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "K", "a\nKEY_RECENTE_1=/etc/passwd"));
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "K=1", "v"));
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S]", "K", "v"));
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "", "v"));
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "[K", "v"));
        QCOMPARE(ler(caminho), QByteArray("[S]\nK=v\n"));
        // Non-ASCII texts go through as they are.
        QVERIFY(CArquivoIni::EscreverValor(caminho, "S", "K", QString::fromUtf8("Configuração ção.KVZ")));
        QCOMPARE(CArquivoIni::LerValor(caminho, "S", "K"), QString::fromUtf8("Configuração ção.KVZ"));
    }

    void arquivoAusenteEPastaAusente() {
        const QString caminho = m_dir.filePath("novo.ini");
        QCOMPARE(CArquivoIni::LerValor(caminho, "S", "K", "padrao"), QString("padrao"));
        QVERIFY(!QFile::exists(caminho));
        QVERIFY(CArquivoIni::EscreverValor(caminho, "S", "K", "v"));
        QCOMPARE(ler(caminho), QByteArray("[S]\nK=v\n"));

        const QString semPasta = m_dir.filePath("nao/existe.ini");
        QVERIFY(!CArquivoIni::EscreverValor(semPasta, "S", "K", "v"));
        QVERIFY(!QFile::exists(semPasta));
    }

    // Something at the path that cannot be read as a file is never replaced.
    void ilegivelNaoSubstituido() {
        const QString caminho = m_dir.filePath("pasta.ini");
        QVERIFY(QDir(m_dir.path()).mkdir("pasta.ini"));
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "K", "v"));
        QVERIFY(QFileInfo(caminho).isDir());
    }

    // A file over the bound is not read into memory: it reads as unreadable, says so, and a file so refused
    // is not replaced either.
    void grandeDemaisRecusado() {
        const QString caminho = m_dir.filePath("grande.ini");
        gravar(caminho, "[S]\nK=v\n");
        QFile grande(caminho);
        QVERIFY(grande.resize(CArquivoIni::TamanhoMaximo + 1));
        CArquivoIni ini(caminho);
        QVERIFY(!ini.Carregar());
        QCOMPARE(ini.ObterErro(), caminho + ": maior que 1048576 bytes");
        QCOMPARE(CArquivoIni::LerValor(caminho, "S", "K", "padrao"), QString("padrao"));
        QString erro;
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "K", "w", &erro));
        QCOMPARE(erro, caminho + ": maior que 1048576 bytes");
        QCOMPARE(QFileInfo(caminho).size(), CArquivoIni::TamanhoMaximo + 1);
        // At the bound it is still read.
        QVERIFY(grande.resize(CArquivoIni::TamanhoMaximo));
        QCOMPARE(CArquivoIni::LerValor(caminho, "S", "K"), QString("v"));
    }

    // A file at the bound, of lines as short as they come, read and a value of its last line taken: what it
    // holds is about the file, not a record of every line beside it.
    void memoriaDeLinhasCurtas_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor");
        QTest::newRow("blank lines") << QByteArray("\n") << "Z"
                                     << "z";
        QTest::newRow("short entries") << QByteArray("a=b\n") << "a"
                                       << "b";
        QTest::newRow("entries") << QByteArray("KEY_12345=valor 12345\n") << "KEY_12345"
                                 << "valor 12345";
    }
    void memoriaDeLinhasCurtas() {
        QFETCH(QByteArray, linha);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        const QString caminho = m_dir.filePath("curtas.ini");
        const QByteArray ultima = "Z=z\n";
        const QByteArray texto =
            "[S]\n" + linha.repeated((CArquivoIni::TamanhoMaximo - 4 - ultima.size()) / linha.size()) + ultima;
        gravar(caminho, texto);
        CArquivoIni ini(caminho);
        const CPicoMemoria pico;
        QVERIFY(ini.Carregar());
        QCOMPARE(ini.LerTexto("S", chave), valor);
        const qint64 acimaKb = pico.Acima();
        VERIFICAR_MEMORIA(pico, acimaKb, texto.size(), 10);
    }

    // The writer never makes a file its own reader would refuse: a file at the bound, read, takes no value
    // that would carry it past; it stays as it was, still read, and the refusal says why. Up to the bound a
    // value is still written.
    void gravacaoNuncaPassaDoLimite() {
        const QString caminho = m_dir.filePath("limite.ini");
        const QByteArray cabecalho = "[S]\nK=v\n;";
        gravar(caminho, cabecalho + QByteArray(CArquivoIni::TamanhoMaximo - cabecalho.size() - 1 - 8, 'x') + '\n');
        QCOMPARE(QFileInfo(caminho).size(), CArquivoIni::TamanhoMaximo - 8);
        QString erro;
        QVERIFY(!CArquivoIni::EscreverValor(caminho, "S", "CHAVE", "valor", &erro));
        QCOMPARE(erro, caminho + ": ficaria maior que 1048576 bytes");
        QCOMPARE(QFileInfo(caminho).size(), CArquivoIni::TamanhoMaximo - 8);
        CArquivoIni ini(caminho);
        QVERIFY(ini.Carregar());
        QVERIFY(ini.EscreverTexto("S", "K", "0123456789"));
        QVERIFY(!ini.Salvar());
        QCOMPARE(ini.ObterErro(), caminho + ": ficaria maior que 1048576 bytes");
        QVERIFY(CArquivoIni::EscreverValor(caminho, "S", "K", "vvvvvvvvv"));
        QCOMPARE(QFileInfo(caminho).size(), CArquivoIni::TamanhoMaximo);
        QCOMPARE(CArquivoIni::LerValor(caminho, "S", "K"), QString("vvvvvvvvv"));
    }

    // A FIFO, or a device, in the file's place is refused at once as no regular file: never waited on (a
    // FIFO nobody writes would hold the reader, and the program, for good), never read, never replaced.
    void soArquivoRegular() {
        CFifoSemEscritor fifo(m_dir.filePath("fifo.ini"));
        QVERIFY(fifo.Criado());
        for (const QString& arquivo : {m_dir.filePath("fifo.ini"), QStringLiteral("/dev/zero")}) {
            CArquivoIni ini(arquivo);
            QVERIFY2(!ini.Carregar(), qPrintable(arquivo));
            QCOMPARE(ini.ObterErro(), arquivo + ": não é um arquivo comum");
            QCOMPARE(CArquivoIni::LerValor(arquivo, "S", "K", "padrao"), QString("padrao"));
        }
        QVERIFY(!CArquivoIni::EscreverValor(m_dir.filePath("fifo.ini"), "S", "K", "v"));
        QVERIFY(!fifo.VerificarLeitorPreso());
        QVERIFY(QFileInfo(m_dir.filePath("fifo.ini")).exists() && !QFileInfo(m_dir.filePath("fifo.ini")).isFile());
    }
};

QTEST_GUILESS_MAIN(TstArquivoIni)
#include "tst_arquivoini.moc"
