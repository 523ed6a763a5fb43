// The program's side of the export hand-over, without a window and without the library: blocks made by hand
// go through the writers, and the data files are compared byte for byte (decimal places, missing samples and
// values that are no number, the millisecond fields), split by the running block size, cut at the .xls line
// limit, and refused when they cannot be written. Also the dialog's rules: names, destinations, formats and
// limits, the order of OK's checks, the unattended period, and where the programs are found.

#include "common/Ambienteteste.h"
#include "common/Blocosteste.h"
#include "common/Limitetamanho.h"

#include "core/Arquivosexportacao.h"
#include "core/Datahora.h"
#include "core/Motivos.h"
#include "core/Stringutils.h"
#include "export/Gravacaoexportacao.h"
#include "export/Regrasexportacao.h"
#include "messages/Mensagenspadrao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// A fixed instant from which every sample's time is offset, so the expected rows can spell out the
// date and time literally, for example 2012/04/20 10:30:15 plus one second per block number.
const QDateTime Momento(QDate(2012, 4, 20), QTime(10, 30, 15));
// A quiet NaN used as a sample value, which the writer prints as NAN.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Returns the marker "<missing>" when the file cannot be opened, so an absent file and an empty
// one never compare equal: an empty file reads as an empty array.
QByteArray Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Counts CRLF pairs, which is how the writer ends every line including the header, so a file
// holding a header and N rows gives N + 1.
qint64 ContarLinhas(const QString& caminho) { return Ler(caminho).count("\r\n"); }

// A block with one sample of one channel whose value names the block.
CBlocosTeste::TBloco BlocoNumerado(int numero, int tamanho) {
    CBlocosTeste::TBloco b;
    b.tamanho = tamanho;
    b.canais[0] = {CBlocosTeste::Amostra(Momento.addSecs(numero), 0, float(numero))};
    return b;
}

// Builds the row that BlocoNumerado(numero, ...) produces with zero decimal places. It has a
// leading ';', the timestamp offset by numero seconds, the value numero, and a trailing ';' before
// CRLF. For example numero 2 gives ";2012/04/20 10:30:17...;2;\r\n".
QByteArray LinhaNumerada(int numero) {
    return ";" + DataHoraParaTexto(CDataHora::DeQDateTime(Momento.addSecs(numero)), 0).toLatin1() + ";" +
           QByteArray::number(numero) + ";\r\n";
}
}  // namespace

// Runs under QtTest with a fresh temporary folder per test. Blocks built in memory through
// CBlocosTeste feed CGravadorExportacao, and the resulting files are read back and compared as raw
// bytes. The later functions call the dialog's pure rule functions directly, with no window.
class TesteGravacaoExportacao : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    // The temporary folder's path with a trailing '/', handed to every writer as the destination
    // folder.
    QString m_pasta;

    // Number 0 is the report's data file and 1 upward are the export's numbered files, as the
    // tests below use them. The paths contain "FileExport.temp" followed by the number, as the
    // error checks show.
    QString Arquivo(int numero) const { return CaminhoArquivoDados(m_pasta, numero); }

private slots:
    // QtTest calls init before each test function and each data row, so no file from one row can
    // be seen by the next. The previous QTemporaryDir is destroyed, taking its files with it, when
    // the pointer is replaced.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_pasta = m_dir->path() + u'/';
    }

    // Each row gives the decimal places asked for, a float, and the exact text expected in the
    // data file. The decimal separator is a comma, and the value is rounded: 12.345678 with 2
    // places gives 12,35.
    void valorPorCasasDecimais_data() {
        QTest::addColumn<int>("casas");
        QTest::addColumn<float>("valor");
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("0") << 0 << 12.345678f << QByteArray("12");
        QTest::newRow("1") << 1 << 12.345678f << QByteArray("12,3");
        QTest::newRow("2") << 2 << 12.345678f << QByteArray("12,35");
        QTest::newRow("3") << 3 << 12.345678f << QByteArray("12,346");
        QTest::newRow("4") << 4 << 12.345678f << QByteArray("12,3457");
        QTest::newRow("5") << 5 << 12.345678f << QByteArray("12,34568");
        QTest::newRow("6") << 6 << 12.345678f << QByteArray("12,345678");
        // Out-of-range place counts fall back to one place: both 7 and -1 give "12,3".
        QTest::newRow("7 como 1") << 7 << 12.345678f << QByteArray("12,3");
        QTest::newRow("-1 como 1") << -1 << 12.345678f << QByteArray("12,3");
        QTest::newRow("negativo") << 2 << -1000.25f << QByteArray("-1000,25");
        // -0.004 rounds to zero at two places and is written without a minus sign.
        QTest::newRow("zero negativo") << 2 << -0.004f << QByteArray("0,00");
        QTest::newRow("sem digitos de milhar") << 0 << 1234567.0f << QByteArray("1234567");
        // Both NaN and infinity come out as the same text, NAN.
        QTest::newRow("nao numero") << 2 << NaN << QByteArray("NAN");
        QTest::newRow("infinito") << 2 << std::numeric_limits<float>::infinity() << QByteArray("NAN");
    }
    void valorPorCasasDecimais() {
        QFETCH(int, casas);
        QFETCH(float, valor);
        QFETCH(QByteArray, texto);
        CBlocosTeste blocos({"T1"});
        CBlocosTeste::TBloco b;
        b.tamanho = 16;
        // The second argument of Amostra ends up as the last digits of the timestamp's fraction: 7
        // appears as ".000007" in the expected row.
        b.canais[0] = {CBlocosTeste::Amostra(Momento, 7, valor)};
        blocos.blocos << b;
        T_ESTADO_BLOCO& estado = blocos.Estado();
        // The arguments are the destination folder, the block state, the block source tied to that
        // state, and the decimal places.
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), casas);
        const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
        QCOMPARE(r.resultado, ResultadoGravacao::Sucesso);
        QCOMPARE(r.arquivos, 1);
        // The header starts with an empty field, then TIMESTAMP, then one column per selected
        // channel. Each field is closed by ';' and each line by CRLF.
        QCOMPARE(Ler(Arquivo(1)), ";TIMESTAMP;T1;\r\n;2012/04/20 10:30:15.000007;" + texto + ";\r\n");
    }

    // Rows follow sample positions, not times. Row k takes sample k of every selected column, the
    // reference channel's timestamp and NAN where a column has no sample k. The unselected channel
    // B gets no column at all.
    void linhasPorPosicaoComFaltas() {
        // A 2 samples; B not selected; C selected but not in the block; D the reference, 3 samples. A name is
        // the library's Windows-1252 bytes.
        CBlocosTeste blocos({"A", "B", "Press\xe3o", "D"});
        blocos.Selecionar(1, false);
        CBlocosTeste::TBloco b1;
        b1.tamanho = 100;
        // A's first sample is itself NaN, and its second carries 999 in the fraction. Neither
        // timestamp shows in the file, because the rows use D's times.
        b1.canais[0] = {CBlocosTeste::Amostra(Momento, 0, NaN), CBlocosTeste::Amostra(Momento.addSecs(1), 999, 1.5f)};
        b1.canais[1] = {CBlocosTeste::Amostra(Momento, 0, 77)};
        // D's second sample adds 250 as a fourth argument. Its row reads 10:30:16.250999, with the
        // 250 in front of the 999 in the fraction.
        b1.canais[3] = {CBlocosTeste::Amostra(Momento, 0, 10), CBlocosTeste::Amostra(Momento.addSecs(1), 999, 11, 250),
                        CBlocosTeste::Amostra(Momento.addSecs(2), 123, -12.5f)};
        // The second block: D has no sample, so the last selected channel with samples, A, is the reference.
        CBlocosTeste::TBloco b2;
        b2.tamanho = 100;
        b2.canais[0] = {CBlocosTeste::Amostra(QDateTime(QDate(2012, 12, 31), QTime(23, 59, 59)), 1, 3)};
        b2.canais[3] = {};
        // Block 1 gives three rows, because D has three samples. Block 2 gives one row, from A's
        // single sample. With the header that makes the five lines counted below.
        blocos.blocos << b1 << b2;
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 2);
        QCOMPARE(gravador.GravarArquivosExportacao().resultado, ResultadoGravacao::Sucesso);
        QCOMPARE(Ler(Arquivo(1)), QByteArray(";TIMESTAMP;A;Press\xe3o;D;\r\n"
                                             ";2012/04/20 10:30:15.000000;NAN;NAN;10,00;\r\n"
                                             ";2012/04/20 10:30:16.250999;1,50;NAN;11,00;\r\n"
                                             ";2012/04/20 10:30:17.000123;NAN;NAN;-12,50;\r\n"
                                             ";2012/12/31 23:59:59.000001;3,00;NAN;NAN;\r\n"));
        // The count includes the header line.
        QCOMPARE(gravador.ObterLinhasUltimoArquivo(), 5);

        // The report's file holds the same lines, under its own name.
        CGravadorExportacao relatorio(m_pasta, estado, blocos.Fonte(estado), 2);
        QCOMPARE(relatorio.GravarArquivoRelatorio().arquivos, 1);
        QCOMPARE(Ler(Arquivo(0)), Ler(Arquivo(1)));
    }

    void referenciaSemAmostraNaoPerdeOBloco() {
        // The library gave no sample for one position of the reference: the rows before and after it stay.
        CBlocosTeste blocos({"T1"});
        CBlocosTeste::TBloco b;
        b.canais[0] = {CBlocosTeste::Amostra(Momento, 0, 1), CBlocosTeste::Amostra(Momento.addSecs(2), 0, 3)};
        blocos.blocos << b;
        T_ESTADO_BLOCO& estado = blocos.Estado();
        T_FONTE_BLOCOS fonte = blocos.Fonte(estado);
        const auto carregar = fonte.CarregarBloco;
        fonte.CarregarBloco = [&](int bloco) {
            carregar(bloco);
            // After the real load, the reference count is raised to 3 while only two samples
            // exist. The missing third position must not abort the block or drop the rows already
            // formed.
            estado.amostrasReferencia = 3;  // the count says three, the list holds two
        };
        CGravadorExportacao gravador(m_pasta, estado, fonte, 0);
        QCOMPARE(gravador.GravarArquivosExportacao().resultado, ResultadoGravacao::Sucesso);
        // Header plus the two real samples: the position with no sample yields no row, and the
        // block is otherwise kept.
        QCOMPARE(ContarLinhas(Arquivo(1)), 3);
    }

    // With zero blocks the export still succeeds and reports one file, but that file ends up
    // completely empty, with no header. An earlier file at that number is emptied rather than
    // kept.
    void semBlocosArquivoVazio() {
        CBlocosTeste blocos({"T1"});
        T_ESTADO_BLOCO& estado = blocos.Estado();
        QFile antigo(Arquivo(1));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        // Writes a stale file first, to prove it is truncated rather than left with its old bytes.
        antigo.write("old");
        antigo.close();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 1);
        const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
        QCOMPARE(r.resultado, ResultadoGravacao::Sucesso);
        QCOMPARE(r.arquivos, 1);
        QCOMPARE(Ler(Arquivo(1)), QByteArray());
        QCOMPARE(gravador.GravarArquivoRelatorio().arquivos, 1);
        QCOMPARE(Ler(Arquivo(0)), QByteArray());
    }

    // The rows show a file being closed once the running total of block sizes reaches 10,500,000.
    // The block that reaches it starts the next file, and the total restarts without it. For "a
    // soma cruza": 6M goes into file 1; 6M + 5M = 11M closes it and block 2 starts file 2; 0 + 6M
    // keeps block 3 with it.
    void divisaoPeloTamanho_data() {
        QTest::addColumn<QVector<int>>("tamanhos");
        QTest::addColumn<QVector<QVector<int>>>("arquivos");  // the blocks each file holds
        QTest::newRow("abaixo do limite") << QVector<int>{1000, 2000} << QVector<QVector<int>>{{1, 2}};
        QTest::newRow("a soma cruza") << QVector<int>{6000000, 5000000, 6000000} << QVector<QVector<int>>{{1}, {2, 3}};
        QTest::newRow("soma exata") << QVector<int>{5000000, 5500000, 1} << QVector<QVector<int>>{{1}, {2, 3}};
        // A first block of exactly 10,500,000 already reaches the limit, so file 1 gets only the
        // header. Blocks 1 and 2 both go to file 2, because the total restarted at zero and 1 does
        // not reach it.
        QTest::newRow("primeiro exato") << QVector<int>{10500000, 1} << QVector<QVector<int>>{{}, {1, 2}};
        QTest::newRow("primeiro acima") << QVector<int>{11000000} << QVector<QVector<int>>{{}, {1}};
        QTest::newRow("cada um acima") << QVector<int>{11000000, 11000000, 5} << QVector<QVector<int>>{{}, {1}, {2, 3}};
        // 10,499,999 stays below the limit, so block 1 fits file 1. Adding 1 reaches 10,500,000
        // exactly, which moves block 2 to file 2.
        QTest::newRow("logo abaixo") << QVector<int>{10499999, 1} << QVector<QVector<int>>{{1}, {2}};
    }
    void divisaoPeloTamanho() {
        QFETCH(QVector<int>, tamanhos);
        QFETCH(QVector<QVector<int>>, arquivos);
        CBlocosTeste blocos({"T1"});
        // Each block holds one sample whose value and second-offset equal its number, so every row
        // in the files names its block.
        for (int i = 0; i < tamanhos.size(); ++i) blocos.blocos << BlocoNumerado(i + 1, tamanhos[i]);
        // A file of an earlier, larger export stays where it is.
        const int seguinte = int(arquivos.size()) + 1;
        QFile antigo(Arquivo(seguinte));
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("old");
        antigo.close();

        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
        QCOMPARE(r.resultado, ResultadoGravacao::Sucesso);
        // The result's count of files equals the number of file groups in the row, including any
        // header-only first file.
        QCOMPARE(r.arquivos, int(arquivos.size()));
        for (int k = 0; k < arquivos.size(); ++k) {
            QByteArray esperado = ";TIMESTAMP;T1;\r\n";
            for (int b : arquivos[k]) esperado += LinhaNumerada(b);
            QCOMPARE(Ler(Arquivo(k + 1)), esperado);
        }
        QCOMPARE(Ler(Arquivo(seguinte)), QByteArray("old"));
        // Each block is loaded exactly once, whichever file it lands in.
        QCOMPARE(blocos.carregados, int(tamanhos.size()));
    }

    // Every line is handed over, past the line count of one .xls worksheet too: the export program goes on
    // in further worksheets, so nothing is cut here, across blocks or not.
    void todasAsLinhas_data() {
        QTest::addColumn<int>("amostras");
        QTest::newRow("uma planilha exata") << 65535;
        QTest::newRow("uma linha a mais") << 65536;
        QTest::newRow("muito mais") << 140000;
    }
    // Splits the samples over two blocks of size 16, far below the file size limit, so all rows
    // must land in one file regardless of the count.
    void todasAsLinhas() {
        QFETCH(int, amostras);
        CBlocosTeste blocos({"T1"});
        // For an odd count the second block gets the extra sample. For example 65535 splits as
        // 32767 and 32768.
        const int primeira = amostras / 2;
        for (int parte = 0; parte < 2; ++parte) {
            CBlocosTeste::TBloco b;
            b.tamanho = 16;
            const int n = parte == 0 ? primeira : amostras - primeira;
            for (int i = 0; i < n; ++i) b.canais[0].append(CBlocosTeste::Amostra(Momento.addSecs(parte * n + i), 0, 1));
            blocos.blocos << b;
        }
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
        QCOMPARE(r.resultado, ResultadoGravacao::Sucesso);
        QCOMPARE(r.arquivos, 1);
        // One line per sample plus the header: 65536 lines for 65535 samples.
        QCOMPARE(ContarLinhas(Arquivo(1)), qint64(amostras) + 1);
        // The writer's own line count for its last file agrees with the lines found on disk,
        // header included.
        QCOMPARE(gravador.ObterLinhasUltimoArquivo(), qint64(amostras) + 1);
    }

    // A full disk while the data file is written, its rows still in the buffer at the end or not: the
    // failure is reported with the system's reason and the file cut short is gone, for an export and for
    // a report.
    // A full disk names the file and the system's reason; the data file is left as it was (an earlier run's
    // whole file, or none), never cut short, and nothing of the failed write stays beside it.
    void discoCheio_data() {
        // "anterior" is the content the data file held before the run. The marker "<missing>"
        // means no file existed.
        QTest::addColumn<int>("amostras");
        QTest::addColumn<bool>("relatorio");
        QTest::addColumn<QByteArray>("anterior");  // the data file before; "<missing>" none
        const QByteArray nenhum("<missing>");
        QTest::newRow("exportacao, poucas linhas") << 3 << false << nenhum;
        QTest::newRow("exportacao, muitas linhas") << 5000 << false << nenhum;
        QTest::newRow("relatorio, poucas linhas") << 3 << true << nenhum;
        QTest::newRow("relatorio, muitas linhas") << 5000 << true << nenhum;
        const QByteArray antigo = ";TIMESTAMP;T9;\r\n" + LinhaNumerada(9);
        QTest::newRow("exportacao sobre a anterior") << 5000 << false << antigo;
        QTest::newRow("relatorio sobre o anterior") << 3 << true << antigo;
    }
    // Three samples make a header of 16 bytes plus three rows of 32, well past the 40-byte cap.
    // With 5000 samples the write is large enough that output must reach the disk before the end.
    void discoCheio() {
        QFETCH(int, amostras);
        QFETCH(bool, relatorio);
        QFETCH(QByteArray, anterior);
        const QString arquivo = Arquivo(relatorio ? 0 : 1);
        // Sets up an earlier run's complete data file, which must still be intact after the failed
        // write.
        if (anterior != "<missing>") {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(anterior);
        }
        CBlocosTeste blocos({"T1"});
        CBlocosTeste::TBloco b;
        b.tamanho = 16;
        for (int i = 0; i < amostras; ++i) b.canais[0].append(CBlocosTeste::Amostra(Momento.addSecs(i), 0, 1));
        blocos.blocos << b;
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        T_RESULTADO_GRAVACAO r;
        {
            // While this object lives the file size cap of 40 bytes is in force, as Ativo
            // confirms. The braces end it before the checks below read and list files.
            CLimiteTamanhoArquivo cheio{40};
            QVERIFY(cheio.Ativo());
            r = relatorio ? gravador.GravarArquivoRelatorio() : gravador.GravarArquivosExportacao();
        }
        QCOMPARE(r.resultado, ResultadoGravacao::FalhaArquivo);
        QCOMPARE(r.arquivos, 0);
        // The error is the file's path followed by the same reason text that TextoErroSalvar gives
        // for EFBIG.
        QVERIFY2(r.erro == arquivo + QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite"),
                 qPrintable(r.erro));
        QCOMPARE(Ler(arquivo), anterior);
        // Hidden entries are listed too, so any temporary file left beside the data file would
        // raise the count above 0 or 1.
        QCOMPARE(QDir(m_pasta).entryList(QDir::Files | QDir::Hidden).size(), anterior == "<missing>" ? 0 : 1);
    }

    // The dialog's heading by the language's file name or number; the report's in report mode.
    void tituloDoDialogo_data() {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("exportacao");
        QTest::addColumn<QString>("relatorio");
        QTest::newRow("PORTUGUESE") << "PORTUGUESE" << QString::fromUtf8("Exportação")
                                    << QString::fromUtf8("Relatório");
        QTest::newRow("0") << "0" << QString::fromUtf8("Exportação") << QString::fromUtf8("Relatório");
        QTest::newRow("SPANISH") << "SPANISH" << QString::fromUtf8("Exportação") << "Informe";
        QTest::newRow("1") << "1" << QString::fromUtf8("Exportação") << "Informe";
        QTest::newRow("ENGLISH") << "ENGLISH"
                                 << "Export"
                                 << "Report";
        QTest::newRow("2") << "2"
                           << "Export"
                           << "Report";
        QTest::newRow("unknown") << "KLINGON" << QString::fromUtf8("Exportação") << QString::fromUtf8("Relatório");
    }
    // The language may be given by name or as "0", "1" or "2". In the rows, Spanish keeps the
    // Portuguese export title but has its own report title, and an unknown name falls back to
    // Portuguese.
    void tituloDoDialogo() {
        QFETCH(QString, idioma);
        QFETCH(QString, exportacao);
        QFETCH(QString, relatorio);
        QCOMPARE(TituloDialogoExportacao(idioma, false), exportacao);
        QCOMPARE(TituloDialogoExportacao(idioma, true), relatorio);
    }

    void arquivoQueNaoPodeSerGravado_data() {
        // Which numbered file is blocked by a folder, and how many files the export completes
        // before failing on it.
        QTest::addColumn<int>("bloqueado");  // the numbered file that is a folder
        QTest::addColumn<int>("escritos");
        QTest::newRow("o primeiro") << 1 << 0;
        QTest::newRow("o segundo") << 2 << 1;
    }
    void arquivoQueNaoPodeSerGravado() {
        QFETCH(int, bloqueado);
        QFETCH(int, escritos);
        // A folder (not empty) holds the file's name: it can be neither deleted nor created.
        QVERIFY(QDir().mkpath(Arquivo(bloqueado) + "/x"));
        CBlocosTeste blocos({"T1"});
        // The 11,000,000 block reaches the split limit at once, so file 1 holds only the header
        // and blocks 1 and 2 go to file 2. Blocking file 1 therefore leaves 0 written, and
        // blocking file 2 leaves 1.
        blocos.blocos << BlocoNumerado(1, 11000000) << BlocoNumerado(2, 1);
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
        QCOMPARE(r.resultado, ResultadoGravacao::FalhaArquivo);
        QCOMPARE(r.arquivos, escritos);
        // The error names the numbered file that failed.
        QVERIFY2(r.erro.contains(QStringLiteral("FileExport.temp%1").arg(bloqueado)), qPrintable(r.erro));
        // Nothing is written past the file that failed.
        QVERIFY(!QFileInfo::exists(Arquivo(3)));

        // The report's file, number 0, is blocked the same way and fails with no file counted.
        QVERIFY(QDir().mkpath(Arquivo(0) + "/x"));
        CGravadorExportacao relatorio(m_pasta, estado, blocos.Fonte(estado), 0);
        const T_RESULTADO_GRAVACAO rr = relatorio.GravarArquivoRelatorio();
        QCOMPARE(rr.resultado, ResultadoGravacao::FalhaArquivo);
        QCOMPARE(rr.arquivos, 0);
    }

    // The three sizes sum to 4,500,000,000, beyond the range of a 32-bit int. The total must be
    // added in 64 bits to come out exact.
    void tamanhoDosDadosEm64Bits() {
        CBlocosTeste blocos({"T1"});
        blocos.blocos << BlocoNumerado(1, 2000000000) << BlocoNumerado(2, 2000000000) << BlocoNumerado(3, 500000000);
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        QCOMPARE(gravador.ObterTamanhoDados(), qint64(4500000000));
        QCOMPARE(estado.quantidadeBlocos, 3);
        // The size is computed from the blocks' own sizes without loading any of them.
        QCOMPARE(blocos.carregados, 0);
    }

    // What a report holds: the selected channels' samples, 16 bytes each. Three channels in three blocks
    // whose sizes count every channel (T1 4 samples a block, T2 2, T3 3 but absent from block 2); with T1
    // and T3 selected the report holds 4 + 3 + 4 + 0 + 4 + 3 = 18 samples, 288 bytes. Blocks that fit
    // whole are not loaded; otherwise they are loaded until the count passes the limit.
    void tamanhoDosCanaisSelecionados_data() {
        // The limit given to ObterTamanhoDados, the size it is expected to return, and how many
        // blocks it loads. The total of the blocks' own sizes is 3 × 900 = 2700.
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<qint64>("tamanho");
        QTest::addColumn<int>("carregados");
        // 2700 does not exceed 3000, so the block sizes are returned as they are and nothing is
        // loaded.
        QTest::newRow("the whole blocks fit: their sizes") << qint64(3000) << qint64(2700) << 0;
        // 2700 exceeds 288, so blocks are loaded and the selected samples counted at 16 bytes
        // each. The totals run 112, then 176, then 288. 288 never passes the limit, so all three
        // blocks are loaded.
        QTest::newRow("the selected samples fit exactly") << qint64(288) << qint64(288) << 3;
        QTest::newRow("one byte less: over") << qint64(287) << qint64(288) << 3;
        // After block 1 the total is 112, within 150. After block 2 it is 176, over 150, so
        // counting stops there with two blocks loaded and 176 returned.
        QTest::newRow("over after two blocks: the count stops") << qint64(150) << qint64(176) << 2;
    }
    void tamanhoDosCanaisSelecionados() {
        QFETCH(qint64, limite);
        QFETCH(qint64, tamanho);
        QFETCH(int, carregados);
        CBlocosTeste blocos({"T1", "T2", "T3"});
        for (int b = 1; b <= 3; ++b) {
            CBlocosTeste::TBloco bloco;
            bloco.tamanho = 900;
            // Samples per channel for block b: T1 has 4, T2 has 2, and T3 has 3 except in block 2,
            // where it has none.
            const int canais[] = {4, 2, b == 2 ? 0 : 3};
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < canais[c]; ++i)
                    bloco.canais[c].append(CBlocosTeste::Amostra(Momento.addSecs(b * 10 + i), 0, float(i)));
            blocos.blocos << bloco;
        }
        // Leaves T1 and T3 selected, so T2's two samples per block count only in the blocks' own
        // sizes.
        blocos.Selecionar(1, false);
        T_ESTADO_BLOCO& estado = blocos.Estado();
        CGravadorExportacao gravador(m_pasta, estado, blocos.Fonte(estado), 0);
        QCOMPARE(gravador.ObterTamanhoDados(limite), tamanho);
        QCOMPARE(blocos.carregados, carregados);
    }

    // ---------------------------------------------------------------------------------------------------
    // Rules

    void nomeDoArquivo_data() {
        // Each row is a proposed file name and whether the dialog's name check accepts it.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simples") << "dados" << true;
        QTest::newRow("com ponto e espaco") << "coleta de março.v2" << true;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("barra") << "a/b" << false;
        QTest::newRow("barra invertida") << "a\\b" << false;
        QTest::newRow("sobe") << "../dados" << false;
        QTest::newRow("so dois pontos") << ".." << false;
        QTest::newRow("dois pontos no meio") << "a..b" << false;
        QTest::newRow("absoluto") << "/etc/passwd" << false;
        QTest::newRow("dois-pontos") << "c:dados" << false;
        QTest::newRow("asterisco") << "a*" << false;
        QTest::newRow("interrogacao") << "a?" << false;
        QTest::newRow("aspas") << "a\"b" << false;
        QTest::newRow("menor") << "a<b" << false;
        QTest::newRow("barra vertical") << "a|b" << false;
        QTest::newRow("quebra de linha") << "a\nb" << false;
        QTest::newRow("tab") << "a\tb" << false;
        // The character between two letters.
        const auto entre = [](char32_t c) {
            // QChar::fromUcs4 yields one or two UTF-16 units, so code points beyond the BMP, such
            // as 0xE0041, are inserted as a full surrogate pair.
            return QString(u'a').append(QStringView(QChar::fromUcs4(c))).append(u'b');
        };
        QTest::newRow("C1 NEL") << entre(0x85) << false;
        QTest::newRow("C1 CSI") << entre(0x9B) << false;
        // The override character sits between ordinary text, so the check must find it anywhere in
        // the name, not only at the ends.
        QTest::newRow("right-to-left override") << QString("abc") + QChar(0x202E) + "txt.exe" << false;
        QTest::newRow("left-to-right embedding") << entre(0x202A) << false;
        QTest::newRow("first strong isolate") << entre(0x2068) << false;
        QTest::newRow("right-to-left mark") << entre(0x200F) << false;
        QTest::newRow("arabic letter mark") << entre(0x061C) << false;
        QTest::newRow("zero-width space") << entre(0x200B) << false;
        QTest::newRow("byte-order mark") << entre(0xFEFF) << false;
        QTest::newRow("line separator") << entre(0x2028) << false;
        QTest::newRow("format character beyond the BMP") << entre(0xE0041) << false;
        // A high surrogate with no low surrogate after it, which is not a complete character.
        QTest::newRow("half a surrogate pair") << QString(u'a') + QChar(0xD83D) << false;
        QTest::newRow("ponto") << "." << false;
        QTest::newRow("tres pontos") << "..." << false;
        QTest::newRow("oculto") << ".dados" << false;
        QTest::newRow("ponto no fim") << "dados." << false;
        QTest::newRow("so espacos") << "   " << false;
        QTest::newRow("espaco no inicio") << " dados" << false;
        QTest::newRow("espaco no fim") << "dados " << false;
        // A non-breaking space alone counts as blank, just as ordinary spaces do.
        QTest::newRow("espaco sem quebra sozinho") << QString(QChar(0xA0)) << false;
        QTest::newRow("acentos e emoji") << QString::fromUtf8("relat\xC3\xB3rio \xF0\x9F\x98\x80") << true;
        QTest::newRow("escrita da direita") << QString::fromUtf8("\xD7\x93\xD7\x95\xD7\x97 2024") << true;
    }
    void nomeDoArquivo() {
        QFETCH(QString, nome);
        QFETCH(bool, valido);
        QCOMPARE(VerificarNomeArquivoExportacao(nome), valido);
    }

    // MontarDestinoExportacao joins folder, name and the format's extension. It returns an empty
    // string whenever it refuses, whether for a missing folder, a bad or empty name, no format, or
    // no folder.
    void destino() {
        QTemporaryDir pasta;
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "dados", FormatoCSV), pasta.path() + "/dados.csv");
        // The folder's own "/" does not double.
        QCOMPARE(MontarDestinoExportacao(pasta.path() + "/", "dados", FormatoPDF), pasta.path() + "/dados.pdf");
        // The root folder already ends in '/', so the result is "/dados.rtf", not "//dados.rtf".
        QCOMPARE(MontarDestinoExportacao("/", "dados", FormatoRTF), QString("/dados.rtf"));
        // A name that already ends in the extension gets it once more.
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "dados.pdf", FormatoPDF), pasta.path() + "/dados.pdf.pdf");
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "x", FormatoLumoscape), pasta.path() + "/x.dat");
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "x", FormatoGraventide), pasta.path() + "/x.hst");
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "x", FormatoXLS), pasta.path() + "/x.xls");
        // The folder does not exist, so no path is built.
        QCOMPARE(MontarDestinoExportacao(pasta.path() + "/sumiu", "dados", FormatoCSV), QString());
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "", FormatoCSV), QString());
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "../dados", FormatoCSV), QString());
        QCOMPARE(MontarDestinoExportacao(pasta.path(), "dados", FormatoNenhum), QString());
        QCOMPARE(MontarDestinoExportacao("", "dados", FormatoCSV), QString());
    }

    // Radio positions 1 to 6 map to format codes in the order of the codigos array. Position 0
    // gives FormatoNenhum.
    void formatos() {
        // The radios in order and their codes: CSV goes with a code of its own.
        const int codigos[] = {FormatoPDF, FormatoCSV, FormatoRTF, FormatoXLS, FormatoLumoscape, FormatoGraventide};
        for (int i = 1; i <= 6; ++i) QCOMPARE(CodigoFormatoDialogo(i), codigos[i - 1]);
        QCOMPARE(CodigoFormatoDialogo(IndiceCSV), 2);
        QCOMPARE(CodigoFormatoDialogo(0), int(FormatoNenhum));
        const QList<QPair<int, int>> tipos = {{1, IndicePDF}, {2, IndiceCSV},       {3, IndiceRTF},
                                              {4, IndiceXLS}, {5, IndiceLumoscape}, {6, IndiceGraventide},
                                              {0, IndiceCSV}, {7, IndiceCSV},       {9, IndiceCSV}};
        // Going the other way, type codes outside 1 to 6, such as 0, 7 and 9, all fall back to the
        // CSV radio.
        for (const auto& [tipo, indice] : tipos) QCOMPARE(IndiceFormatoDoTipo(tipo), indice);
    }

    // Each row gives a format, a number of selected channels, and the message key expected for
    // exceeding that format's channel limit. An empty key means the count is allowed.
    void limitesDeCanais_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("selecionados");
        QTest::addColumn<QString>("chave");
        // PDF and RTF allow 8 channels, the .dat and .hst formats allow 16, and CSV and XLS raise
        // no key even at 999.
        QTest::newRow("pdf 8") << int(FormatoPDF) << 8 << "";
        QTest::newRow("pdf 9") << int(FormatoPDF) << 9 << "msgTelaColeta_Lim08";
        QTest::newRow("rtf 9") << int(FormatoRTF) << 9 << "msgTelaColeta_Lim08";
        QTest::newRow("graventide 16") << int(FormatoGraventide) << 16 << "";
        QTest::newRow("graventide 17") << int(FormatoGraventide) << 17 << "msgTelaColeta_Lim16";
        QTest::newRow("lumoscape 17") << int(FormatoLumoscape) << 17 << "msgTelaColeta_Lim16";
        QTest::newRow("csv 999") << int(FormatoCSV) << 999 << "";
        QTest::newRow("xls 999") << int(FormatoXLS) << 999 << "";
    }
    void limitesDeCanais() {
        QFETCH(int, formato);
        QFETCH(int, selecionados);
        QFETCH(QString, chave);
        QCOMPARE(ChaveLimiteCanais(formato, selecionados), chave);
    }

    // The dialog's OK: each row also holds every fault the checks after the first refusal would find, so
    // the row's refusal is the one checked first; the destination's facts are asked only once the choices
    // pass, and each only once those before it pass.
    void okDoDialogo_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("selecionados");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("relatorio");
        QTest::addColumn<bool>("separadorFaltando");
        // What Preparar returns: the full destination path, or empty when the folder has gone.
        QTest::addColumn<QString>("destino");   // as prepared; empty: the folder is gone
        QTest::addColumn<int>("erroGravacao");  // the folder's errno; 0: it takes a file
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("sobrescrever");
        QTest::addColumn<QString>("perguntas");
        using V = VerificacaoExportacao;
        // The destination as Preparar would return it. Its folder, "/p", is what a refused folder
        // reports.
        const QString d = "/p/dados.csv";
        // clang-format off
        QTest::newRow("limite") << int(FormatoPDF) << 9 << "" << false << true << "" << 0 << true
                                << int(V::LimiteCanais) << "msgTelaColeta_Lim08" << false << "";
        // A report over the 16-channel limit with an invalid name is still refused for the limit,
        // and no destination function is called.
        QTest::newRow("limite do relatorio") << int(FormatoLumoscape) << 17 << "../x" << true << false << "" << 0 << true
                                             << int(V::LimiteCanais) << "msgTelaColeta_Lim16" << false << "";
        // CSV raises no channel limit at 40, so the empty name is the first refusal, and it
        // carries no message key.
        QTest::newRow("nome vazio") << int(FormatoCSV) << 40 << "" << false << true << "" << 0 << true
                                    << int(V::NomeVazio) << "" << false << "";
        QTest::newRow("nome invalido") << int(FormatoCSV) << 1 << "sub/dados" << false << true << "" << 0 << true
                                       << int(V::NomeInvalido) << "msgExpNomeInvalido" << false << "";
        QTest::newRow("separador") << int(FormatoCSV) << 1 << "dados" << false << true << "" << 0 << true
                                   << int(V::SeparadorVazio) << "msgExpSeparadorVazio" << false << "";
        // An empty destination stops the checks after Preparar alone. Neither writability nor
        // existence is asked.
        QTest::newRow("pasta sumiu") << int(FormatoCSV) << 1 << "dados" << false << false << "" << 0 << true
                                     << int(V::PastaAusente) << "" << false << "preparar";
        // Permission refusals get the general message. The "existe" answer is never asked, since
        // writability failed first.
        QTest::newRow("pasta sem escrita") << int(FormatoCSV) << 1 << "dados" << false << false << d << EACCES << true
                                           << int(V::PastaNaoGravavel) << "msgErrSalvarGeral" << false
                                           << "preparar gravavel:" + d;
        // A full disk, a read-only file system, a folder gone meanwhile: each its own words, never "no permission".
        for (const int erro : {ENOSPC, EROFS, ENOENT})
            QTest::newRow(qPrintable(QStringLiteral("pasta recusada, errno %1").arg(erro)))
                << int(FormatoCSV) << 1 << "dados" << false << false << d << erro << true << int(V::PastaNaoGravavel)
                << "msgErrSalvarMotivo" << false << "preparar gravavel:" + d;
        // An existing destination does not refuse; the result is Aceita with sobrescrever set, so
        // the caller can ask before overwriting.
        QTest::newRow("documento existe") << int(FormatoCSV) << 1 << "dados" << false << false << d << 0 << true
                                          << int(V::Aceita) << "" << true << "preparar gravavel:" + d + " existe:" + d;
        QTest::newRow("aceita") << int(FormatoPDF) << 8 << "dados" << false << false << d << 0 << false
                                << int(V::Aceita) << "" << false << "preparar gravavel:" + d + " existe:" + d;
        // In this row a missing separator does not cause a refusal, and the checks run through to
        // acceptance.
        QTest::newRow("relatorio sem milissegundos") << int(FormatoLumoscape) << 16 << "dados" << true << true << d << 0 << false
                                                     << int(V::Aceita) << "" << false << "preparar gravavel:" + d + " existe:" + d;
        // clang-format on
    }
    void okDoDialogo() {
        QFETCH(int, formato);
        QFETCH(int, selecionados);
        QFETCH(QString, nome);
        QFETCH(bool, relatorio);
        QFETCH(bool, separadorFaltando);
        QFETCH(QString, destino);
        QFETCH(int, erroGravacao);
        QFETCH(bool, existe);
        QFETCH(int, resultado);
        QFETCH(QString, chave);
        QFETCH(bool, sobrescrever);
        QFETCH(QString, perguntas);
        QStringList perguntado;
        T_destino_exportacao fatos;
        fatos.Preparar = [&] {
            perguntado << "preparar";
            return destino;
        };
        fatos.ObterErroGravacao = [&](const QString& caminho) {
            perguntado << "gravavel:" + caminho;
            return erroGravacao;
        };
        fatos.VerificarExiste = [&](const QString& caminho) {
            perguntado << "existe:" + caminho;
            return existe;
        };
        // The brace list fills the choices in the order format, selected channels, name, report
        // mode and missing separator.
        const T_verificacao_exportacao v =
            ValidarExportacao({formato, selecionados, nome, relatorio, separadorFaltando}, fatos);
        QCOMPARE(int(v.resultado), resultado);
        QCOMPARE(v.chave, chave);
        QCOMPARE(v.sobrescrever, sobrescrever);
        QCOMPARE(perguntado.join(' '), perguntas);
        // A refused folder carries its reason for the message.
        const bool recusada = v.resultado == VerificacaoExportacao::PastaNaoGravavel;
        // Only a refused folder carries the errno and the folder's path. Every other result leaves
        // them as 0 and empty.
        QCOMPARE(v.erroSistema, recusada ? erroGravacao : 0);
        QCOMPARE(v.pasta, recusada ? QString("/p") : QString());
    }

    // What the user reads for each reason a folder takes no file: the permission's own message (the system's
    // text of old), any other in the words of the reasons' table with the folder, in the language handed over.
    void textoErroSalvar_data() {
        // Expected texts are built from the default messages, so the test follows whatever
        // CarregarMensagensPadrao loads for msgErrSalvarGeral.
        QTest::addColumn<int>("erro");
        QTest::addColumn<QString>("texto");
        MapaMensagens m;
        CarregarMensagensPadrao(m);
        const QString geral = m.value("msgErrSalvarGeral");
        // Builds the message with a reason for the folder "/p": the default template with the
        // reason text filled in.
        const auto motivo = [](const char* razao) {
            return QString::fromUtf8(
                       "Não foi possível salvar o arquivo em /p: %1. Por favor, escolha um novo local "
                       "para salvar o arquivo.")
                .arg(QString::fromUtf8(razao));
        };
        // EACCES and EPERM both give the general message, without the folder or a reason.
        QTest::newRow("no permission") << EACCES << geral;
        QTest::newRow("not permitted") << EPERM << geral;
        QTest::newRow("full disk") << ENOSPC << motivo("não há espaço livre no disco");
        QTest::newRow("read-only") << EROFS << motivo("o sistema de arquivos é somente leitura");
        QTest::newRow("missing") << ENOENT << motivo("não existe");
        QTest::newRow("a file in the way") << ENOTDIR << motivo("um arquivo está no caminho, no lugar de uma pasta");
        QTest::newRow("quota") << EDQUOT << motivo("a cota de disco do usuário se esgotou");
        QTest::newRow("file size limit") << EFBIG
                                         << motivo("o arquivo ficaria maior que o sistema de arquivos permite");
    }
    void textoErroSalvar() {
        QFETCH(int, erro);
        QFETCH(QString, texto);
        MapaMensagens m;
        CarregarMensagensPadrao(m);
        // The same table of default messages, the folder "/p" and the errno from the row.
        QCOMPARE(TextoErroSalvar(m, "/p", erro), texto);
        if (erro != ENOSPC) return;
        // Another language's message and reason.
        m["msgErrSalvarMotivo"] = "Cannot save in %1: %2.";
        // Replaces the reason texts. This setting lives outside the local map, so it is cleared
        // again right after the call, before any other test runs.
        DefinirTextosMotivos({{"msgMotivoSemEspaco", "the disk is full"}});
        const QString traduzido = TextoErroSalvar(m, "/p", erro);
        DefinirTextosMotivos({});
        QCOMPARE(traduzido, QString("Cannot save in /p: the disk is full."));
    }

    // Twenty channels, of which the first eight are selected by the automated collection.
    void canaisDaColetaAutomatizada() {
        QList<QByteArray> nomes;
        for (int i = 0; i < 20; ++i) nomes << "C" + QByteArray::number(i);
        CBlocosTeste blocos(nomes);
        // The library's flags on return are its own: beyond the limit every element ends unselected.
        SelecionarPrimeirosCanais(*blocos.Lista(), 8);
        // After the call, exactly the first eight elements are marked 1 and all the others 0,
        // whatever flags the list held before.
        QCOMPARE(ContarCanaisSelecionados(*blocos.Lista()), 8);
        for (int i = 0; i < 20; ++i) QCOMPARE(int(blocos.Lista()->elementos[i].selecionado), i < 8 ? 1 : 0);
        // Channel limits by type code: 1 and 3 allow 8, 2 and 4 allow 999, and 5 to 7 allow 16.
        const QList<QPair<int, int>> limites = {{1, 8}, {2, 999}, {3, 8}, {4, 999}, {5, 16}, {6, 16}, {7, 16}};
        for (const auto& [tipo, limite] : limites) QCOMPARE(LimiteCanaisTipo(tipo), limite);
    }

    // Each row gives the data's first and last instants, the number of days asked for, and the
    // expected result and period. The current instant is fixed at 45000.5.
    void periodoDaColetaAutomatizada_data() {
        QTest::addColumn<bool>("temDados");
        QTest::addColumn<double>("primeiro");
        QTest::addColumn<double>("ultimo");
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("inicio");
        QTest::addColumn<double>("fim");
        const double agora = 45000.5;
        QTest::newRow("tudo") << true << 44000.0 << 45000.0 << 0 << true << 44000.0 << 45000.0;
        // Two days back from 45000.5 starts at 44998.5, after the data's start. The end is now,
        // 45000.5, rather than the data's later last instant of 45001.
        QTest::newRow("dias dentro") << true << 44000.0 << 45001.0 << 2 << true << agora - 2 << agora;
        // Ten days back would start at 44990.5, before the data, so the start is moved to the
        // first sample at 44999 and the end is the last sample at 45000.
        QTest::newRow("dias cortados") << true << 44999.0 << 45000.0 << 10 << true << 44999.0 << 45000.0;
        // The data ends at 41000, before the three-day period starting at 44997.5, so no period is
        // returned.
        QTest::newRow("dados velhos") << true << 40000.0 << 41000.0 << 3 << false << 0.0 << 0.0;
        QTest::newRow("sem dados") << false << 0.0 << 0.0 << 0 << false << 0.0 << 0.0;
    }
    void periodoDaColetaAutomatizada() {
        QFETCH(bool, temDados);
        QFETCH(double, primeiro);
        QFETCH(double, ultimo);
        QFETCH(int, dias);
        QFETCH(bool, ok);
        QFETCH(double, inicio);
        QFETCH(double, fim);
        // Both start at 0, so a refused row expects 0 in both outputs.
        double a = 0, b = 0;
        // The same fixed current instant as the data rows, passed explicitly so the result does
        // not depend on the clock.
        QCOMPARE(CalcularPeriodoExportacao(temDados, primeiro, ultimo, dias, 45000.5, a, b), ok);
        QCOMPARE(a, inicio);
        QCOMPARE(b, fim);
    }

    void programasSoNaPastaDoPrograma() {
        QTemporaryDir pasta;
        QFile executavel(pasta.filePath("Quenvaro"));
        QVERIFY(executavel.open(QIODevice::WriteOnly));
        // It says on standard error whether it was told to show no window.
        executavel.write(QByteArray("#!/bin/sh\nprintf 'sem janela: %s' \"$") + VARIAVEL_SEM_JANELA +
                         "\" >&2\nexit 3\n");
        executavel.close();
        // Only the owner's read, write and execute bits are set, so the script can run. The file
        // created next gets no execute bit.
        executavel.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile comum(pasta.filePath("Pellandra"));
        QVERIFY(comum.open(QIODevice::WriteOnly));
        comum.close();

        // A relative folder is refused.
        QVERIFY(!CProgramasExportacao::DefinirPasta("relativa"));
        QVERIFY(CProgramasExportacao::DefinirPasta(pasta.path()));
        // PROGRAMA_EXPORTACAO resolves to the script inside the folder just set.
        QCOMPARE(CProgramasExportacao::Localizar(PROGRAMA_EXPORTACAO), pasta.filePath("Quenvaro"));
        // Not executable, or not there: not found, however the search path or the current folder look.
        QCOMPARE(CProgramasExportacao::Localizar(PROGRAMA_RELATORIO), QString());
        // "sh" is not found, even though it is usually on the search path: lookups only look
        // inside the set folder.
        QCOMPARE(CProgramasExportacao::Localizar("sh"), QString());
        // A name that climbs out of the folder is refused.
        QCOMPARE(CProgramasExportacao::Localizar("../Quenvaro"), QString());
        QString erros;
        // Executar returns the program's exit status, 3, and fills the second argument with what
        // the program wrote to standard error.
        QCOMPARE(CProgramasExportacao::Executar(pasta.filePath("Quenvaro"), erros), 3);
        // Waited for, it is told so whatever display the caller has.
        QCOMPARE(erros, QString("sem janela: 1"));
        // A bare name, not a path, is not run: Executar returns -1 and Iniciar returns false.
        QCOMPARE(CProgramasExportacao::Executar("Quenvaro", erros), -1);
        QVERIFY(!CProgramasExportacao::Iniciar("Quenvaro"));
        // An empty folder is accepted and resets the lookup folder to the one holding the running
        // application.
        QVERIFY(CProgramasExportacao::DefinirPasta(QString()));
        QCOMPARE(CProgramasExportacao::ObterPasta(), QCoreApplication::applicationDirPath());
    }

private:
    // Owned by the test and replaced in init. Destroying the previous temporary folder removes it
    // along with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TesteGravacaoExportacao)
#include "tst_gravacaoexportacao.moc"
