// The export hand-over: the data files byte for byte in both directions, the SEC_EXPORT keys and the report
// settings file, the format codes.
#include "common/Arquivosteste.h"
#include "common/Fifoteste.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Datahora.h"
#include "core/Stringutils.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

double dataHora(int ano, int mes, int dia, int h, int m, int s, int ms = 0) {
    return CDataHora::Compor(QDate(ano, mes, dia), QTime(h, m, s, ms));
}

// Packs a stamp, its separate count and the values into the export row; the count is int16_t, and
// the cases below drive it to 32767 and below zero.
T_linha_exportacao linha(double dh, int16_t ms, QVector<double> valores) { return {dh, ms, std::move(valores)}; }

// Every line of a data file as the reader returns it.
struct T_lido {
    // The header's names as raw bytes, with no decoding.
    QList<QByteArray> canais;
    // One entry for each data row the reader accepted, in file order.
    QList<T_linha_exportacao> linhas;
    // The raw value texts of each row, copied into owned arrays so they outlive the reader that
    // produced the views.
    QList<QList<QByteArray>> textos;
};

// Reads the whole file and returns true only when LerLinha ends with 0, a clean end. A refusal at
// Abrir or on any row returns false and copies the reader's message when erro is given. Rows are
// appended to lido, never cleared first.
bool lerTudo(const QString& caminho, T_lido& lido, QString* erro = nullptr) {
    CLeitorArquivoDados leitor;
    if (!leitor.Abrir(caminho)) {
        if (erro) *erro = leitor.ObterErro();
        return false;
    }
    lido.canais = leitor.ObterCanais();
    T_linha_exportacao l;
    // QByteArrayView owns nothing, and the reader is a local that dies at return, so each view is
    // turned into a QByteArray at once.
    QList<QByteArrayView> textos;
    int r;
    // LerLinha returns 1 for a row, 0 at the end and a negative value on a refusal. The loop takes
    // only the 1s.
    while ((r = leitor.LerLinha(l, &textos)) == 1) {
        lido.linhas << l;
        QList<QByteArray> t;
        for (QByteArrayView v : textos) t << v.toByteArray();
        lido.textos << t;
    }
    // The message is fetched only when the loop stopped on a refusal, so a clean end leaves erro
    // as the caller passed it.
    if (r < 0 && erro) *erro = leitor.ObterErro();
    return r == 0;
}
}  // namespace

// Each slot writes its input into m_dir, which lives as long as this object. Slots that reuse a
// name overwrite the earlier file.
class TstArquivosExportacao : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Only joins the name to the temporary folder; nothing is created.
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }

private slots:
    // The layout of a data file, byte for byte: header, CR LF, time stamps with both millisecond groups,
    // values with a decimal comma and NAN; names pass as the library's bytes.
    void escritorByteAByte() {
        const QString arquivo = caminho("FileExport.temp1");
        // The target starts out longer than what is written next, so the exact bytes compared at
        // the end show that Abrir truncates rather than overwrites in place.
        EscreverArquivo(arquivo, "an older and longer file that must vanish entirely\r\n");
        // The argument is the decimal places of every value: 12.35 comes out "12,35" and -3.5
        // comes out "-3,50".
        CEscritorArquivoDados escritor(2);
        // The header keeps the name's byte \xe3 as it stands.
        QVERIFY(escritor.Abrir(arquivo, {"T1", "T2", "Press\xe3o"}));
        // A stamp on a whole second with count 7 gives ".000007": three digits of milliseconds,
        // then the count padded to three.
        QVERIFY(escritor.EscreverLinha(linha(dataHora(2012, 4, 20, 10, 30, 15), 7, {12.35, Nan, -3.5})));
        // 500 ms in the time and count 123 give ".500123". -0.001 at two places prints "0,00" with
        // no sign, and 1e6 gets no digit grouping.
        QVERIFY(escritor.EscreverLinha(linha(dataHora(2012, 4, 20, 10, 30, 16, 500), 123, {-0.001, 1e6, 0})));
        QVERIFY(
            escritor.EscreverLinha(linha(dataHora(1999, 12, 31, 23, 59, 59, 999), 999, {qInf(), -qInf(), 12.345f})));
        // Two values for three channels are refused, and nothing of that row reaches the file.
        QVERIFY(!escritor.EscreverLinha(linha(dataHora(2012, 4, 20, 0, 0, 0), 0, {1, 2})));  // one value short
        // The count includes the header: three accepted rows plus one header make 4, and the
        // refused row is not counted.
        QCOMPARE(escritor.ObterNumeroLinhas(), 4);
        QVERIFY(escritor.Fechar());
        QCOMPARE(LerArquivo(arquivo), QByteArray(";TIMESTAMP;T1;T2;Press\xe3o;\r\n"
                                                 ";2012/04/20 10:30:15.000007;12,35;NAN;-3,50;\r\n"
                                                 ";2012/04/20 10:30:16.500123;0,00;1000000,00;0,00;\r\n"
                                                 ";1999/12/31 23:59:59.999999;NAN;NAN;12,35;\r\n"));
    }

    void casasDecimais_data() {
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QByteArray>("texto");  // of 12.3456
        // The value 12.3456 goes through each row. At three places it rounds to "12,346"; at six
        // it is padded to "12,345600".
        QTest::newRow("0") << 0 << "0" << QByteArray("12");
        QTest::newRow("1") << 1 << "0.0" << QByteArray("12,3");
        QTest::newRow("3") << 3 << "0.000" << QByteArray("12,346");
        QTest::newRow("6") << 6 << "0.000000" << QByteArray("12,345600");
        // Places outside 0 to 6 fall back to one place, as the last two rows show.
        QTest::newRow("7 is one") << 7 << "0.0" << QByteArray("12,3");
        QTest::newRow("-1 is one") << -1 << "0.0" << QByteArray("12,3");
    }
    void casasDecimais() {
        QFETCH(int, casas);
        QFETCH(QString, formato);
        QFETCH(QByteArray, texto);
        // The pattern keeps a point, while the value text uses a comma.
        QCOMPARE(FormatoDecimal(casas), formato);
        QCOMPARE(FormatarValorExportacao(12.3456, casas), texto);
        // Mapping the pattern back gives the clamped count, so 7 and -1 both return 1.
        QCOMPARE(CasasDoFormato(formato), casas >= 0 && casas <= 6 ? casas : 1);
        double v = 0;
        QVERIFY(LerValorExportacao(texto, v));
        // replace changes texto in place. That is harmless here, since this is its last use, and
        // it gives the double the comma text should parse to.
        QCOMPARE(v, texto.replace(',', '.').toDouble());
    }

    void leitorByteAByte() {
        // The last row's count has seven digits, "0001234"; the reader takes it as 1234.
        const QString arquivo = EscreverArquivo(caminho("leitura"),
                                                ";TIMESTAMP;T1;Press\xe3o;\r\n"
                                                ";2012/04/20 10:30:15.000007;12,35;NAN;\r\n"
                                                ";2012/04/20 10:30:16.250999;-0,5;7;\r\n"
                                                ";2012/04/20 10:30:17.0001234;1;2;\r\n");
        T_lido lido;
        QString erro;
        QVERIFY2(lerTudo(arquivo, lido, &erro), qPrintable(erro));
        // ObterCanais gives the raw bytes, while ObterNomesCanais gives decoded text: the lone
        // byte \xe3 becomes "ã", so names are decoded byte for character and not as UTF-8.
        QCOMPARE(lido.canais, QList<QByteArray>({"T1", "Press\xe3o"}));
        // A second reader is needed because the one inside lerTudo is gone once it returns.
        CLeitorArquivoDados leitor;
        QVERIFY(leitor.Abrir(arquivo));
        QCOMPARE(leitor.ObterNomesCanais(), QStringList({"T1", QStringLiteral("Pressão")}));

        QCOMPARE(lido.linhas.size(), 3);
        QCOMPARE(lido.linhas[0].DataHora, dataHora(2012, 4, 20, 10, 30, 15));
        QCOMPARE(lido.linhas[0].Milissegundos, int16_t(7));
        QCOMPARE(lido.linhas[0].Valores[0], 12.35);
        QVERIFY(std::isnan(lido.linhas[0].Valores[1]));
        // The value texts come back exactly as written, comma and NAN included.
        QCOMPARE(lido.textos[0], QList<QByteArray>({"12,35", "NAN"}));
        // ".250999" splits into 250 ms inside the stamp and a count of 999.
        QCOMPARE(lido.linhas[1].DataHora, dataHora(2012, 4, 20, 10, 30, 16, 250));
        QCOMPARE(lido.linhas[1].Milissegundos, int16_t(999));
        QCOMPARE(lido.linhas[1].Valores, QVector<double>({-0.5, 7}));
        QCOMPARE(lido.linhas[2].Milissegundos, int16_t(1234));  // a count past 999 takes more digits
    }

    // A collection without data hands over a file of no bytes at all.
    void leitorArquivoVazio() {
        // A file of zero bytes is a clean end with no header, no channels and no rows.
        const QString arquivo = EscreverArquivo(caminho("vazio"), "");
        T_lido lido;
        QVERIFY(lerTudo(arquivo, lido));
        QVERIFY(lido.canais.isEmpty());
        QVERIFY(lido.linhas.isEmpty());

        const QString soCabecalho = EscreverArquivo(caminho("cabecalho"), ";TIMESTAMP;\r\n");
        // lido is reused. It is still empty from the first read, since lerTudo appends rows and
        // the earlier read added none.
        QVERIFY(lerTudo(soCabecalho, lido));
        QVERIFY(lido.canais.isEmpty());
        QVERIFY(lido.linhas.isEmpty());
    }

    // Each refusal names the file, the line and why, in the words of core/Motivos.h.
    void leitorRecusa_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("linhaErro");
        QTest::addColumn<QString>("motivo");
        const QByteArray c = ";TIMESTAMP;A;B;\r\n";
        const QString semCrLf = QString::fromUtf8("a linha não termina com CR LF");
        const QString escape =
            QString::fromUtf8("um nome de canal do cabeçalho tem um \"%\" sem dois dígitos hexadecimais depois");
        const QString carimbo = "falta o carimbo de tempo YYYY/MM/DD HH:MM:SS.mmmNNN";
        const QString umValor = "1 valores para 2 canais";
        // clang-format off
        QTest::newRow("LF alone") << c + ";2012/04/20 10:30:15.000007;1;2;\n" << 2 << semCrLf;
        QTest::newRow("header LF alone") << QByteArray(";TIMESTAMP;A;\n") << 1 << semCrLf;
        // A last row with no line end at all gets its own reason, different from a bare LF.
        QTest::newRow("cut last line") << c + ";2012/04/20 10:30:15.000007;1;2;" << 2
                                       << QString::fromUtf8("a última linha não tem fim de linha");
        QTest::newRow("no TIMESTAMP") << QByteArray(";TEMPO;A;\r\n") << 1
                                      << QString::fromUtf8("o cabeçalho não começa com ;TIMESTAMP;");
        QTest::newRow("name without ;") << QByteArray(";TIMESTAMP;A;B\r\n") << 1
                                        << QString::fromUtf8("um nome de canal do cabeçalho não termina com \";\"");
        QTest::newRow("broken escape") << QByteArray(";TIMESTAMP;A%3;B;\r\n") << 1 << escape;
        QTest::newRow("escape not hex") << QByteArray(";TIMESTAMP;A%G0;\r\n") << 1 << escape;
        // Only five characters follow the seconds' point, and the stamp needs at least six.
        QTest::newRow("short stamp") << c + ";2012/04/20 10:30:15.00007;1;2;\r\n" << 2 << carimbo;
        QTest::newRow("month 13") << c + ";2012/13/20 10:30:15.000007;1;2;\r\n" << 2 << carimbo;
        QTest::newRow("day first") << c + ";20/04/2012 10:30:15.000007;1;2;\r\n" << 2 << carimbo;
        // A count of 32768 is past int16_t; 32767 is accepted in carimbo_data.
        QTest::newRow("count too big") << c + ";2012/04/20 10:30:15.00032768;1;2;\r\n" << 2 << carimbo;
        QTest::newRow("one value") << c + ";2012/04/20 10:30:15.000007;1;\r\n" << 2 << umValor;
        QTest::newRow("three values") << c + ";2012/04/20 10:30:15.000007;1;2;3;\r\n" << 2
                                      << "mais valores que os 2 canais";
        // Without the final ";" the last field is not taken as a value, so the row has one value
        // for two channels.
        QTest::newRow("no final ;") << c + ";2012/04/20 10:30:15.000007;1;2\r\n" << 2 << umValor;
        // Values take a decimal comma only. A point, an empty field and a lowercase nan are each
        // refused with the text quoted.
        QTest::newRow("point") << c + ";2012/04/20 10:30:15.000007;1.5;2;\r\n" << 2
                               << QString::fromUtf8("\"1.5\" não é um valor nem NAN");
        QTest::newRow("empty value") << c + ";2012/04/20 10:30:15.000007;;2;\r\n" << 2
                                     << QString::fromUtf8("\"\" não é um valor nem NAN");
        QTest::newRow("nan lower") << c + ";2012/04/20 10:30:15.000007;nan;2;\r\n" << 2
                                   << QString::fromUtf8("\"nan\" não é um valor nem NAN");
        QTest::newRow("no leading ;") << c + "2012/04/20 10:30:15.000007;1;2;\r\n" << 2
                                      << QString::fromUtf8("a linha não começa com \";\"");
        // The second data row fails, and the message carries its own line number, 3.
        QTest::newRow("later line") << c + ";2012/04/20 10:30:15.000007;1;2;\r\n;x;1;2;\r\n" << 3 << carimbo;
        // clang-format on
        // Names of a letter cost the reader far more than their bytes: past what an export hands over, the
        // header is no data file's.
        QTest::newRow("a channel more than an export takes")
            << ";TIMESTAMP;" + QByteArray("A;").repeated(CanaisMaximosExportacao + 1) + "\r\n"
            << 1 << QString::fromUtf8("o cabeçalho tem mais que os 999 canais de uma exportação");
    }
    void leitorRecusa() {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, linhaErro);
        QFETCH(QString, motivo);
        // Every case reads a file named "ruim" that replaces the previous case's file.
        const QString arquivo = EscreverArquivo(caminho("ruim"), conteudo);
        T_lido lido;
        QString erro;
        QVERIFY(!lerTudo(arquivo, lido, &erro));
        // A refusal message takes the form path, then "(linha N):", then the reason.
        QCOMPARE(erro, QStringLiteral("%1 (linha %2): %3").arg(arquivo).arg(linhaErro).arg(motivo));
    }

    // A line without an end is read only so far: a huge one is refused at its line with its reason.
    void leitorLinhaSemFim() {
        // The header is valid, and the second line starts with ";" and never ends.
        const QString arquivo = EscreverArquivo(caminho("sem-fim"), ";TIMESTAMP;A;\r\n;");
        QFile grande(arquivo);
        // 17 << 20 is 17825792 bytes. The resize pads the file with zero bytes, so no line end
        // follows.
        QVERIFY(grande.resize(17 << 20));
        CLeitorArquivoDados leitor;
        T_linha_exportacao l;
        QVERIFY(leitor.Abrir(arquivo));
        QCOMPARE(leitor.LerLinha(l), -1);
        QVERIFY2(leitor.ObterErro().startsWith(arquivo + " (linha 2): uma linha de mais de"),
                 qPrintable(leitor.ObterErro()));
    }

    // A header far longer than a read takes at once: its line end where it falls (across the edge of
    // the reader's buffer, or at its start) ends it, and the rows after it read as written.
    void leitorLinhasLongas_data() {
        QTest::addColumn<int>("tamanhoCabecalho");  // bytes with its CR LF
        // A header of 1048577 bytes puts its CR at offset 1048575 and its LF at 1048576, one on
        // each side of the first MiB.
        QTest::newRow("CR and LF on either side of a MiB") << (1 << 20) + 1;
        // At exactly 1 << 20 bytes, the LF is the header's final byte and the first row starts a
        // new MiB.
        QTest::newRow("LF the last byte of a MiB") << (1 << 20);
        QTest::newRow("over three MiB") << (3 << 20) + 12345;
    }
    void leitorLinhasLongas() {
        QFETCH(int, tamanhoCabecalho);
        // The most channels an export takes, names of 8 bytes and their ";", the first one padded to the size.
        const int canais = CanaisMaximosExportacao;
        // 13 is ";TIMESTAMP;" (11 bytes) plus CR LF, and each name takes 9 bytes, eight digits and
        // ";". The run of P has no ";" before the first number, so the first channel's name is
        // that run followed by 10000000.
        QByteArray cabecalho = ";TIMESTAMP;" + QByteArray(tamanhoCabecalho - 13 - 9 * canais, 'P');
        QByteArray linha = ";2012/04/20 10:30:15.000007;";
        for (int c = 0; c < canais; ++c) {
            // 10000000 + c stays at eight digits for every c below 90000000.
            cabecalho += QByteArray::number(10000000 + c) + ';';
            // Single-digit values keep each data row short; only the header is long.
            linha += QByteArray::number(c % 10) + ';';
        }
        cabecalho += "\r\n";
        // Confirms that the arithmetic above hit the size the case asks for.
        QCOMPARE(cabecalho.size(), tamanhoCabecalho);
        const QString arquivo = EscreverArquivo(caminho("longo"), cabecalho + linha + "\r\n" + linha + "\r\n");
        T_lido lido;
        QString erro;
        QVERIFY2(lerTudo(arquivo, lido, &erro), qPrintable(erro));
        QCOMPARE(lido.canais.size(), canais);
        // The last name is checked, because the first carries the padding.
        QCOMPARE(lido.canais.last(), QByteArray::number(10000000 + canais - 1));
        QCOMPARE(lido.linhas.size(), 2);
        // The second row's last value shows the rows after the long header are read whole.
        QCOMPARE(lido.linhas[1].Valores.last(), double((canais - 1) % 10));
    }

    // A FIFO nobody writes, or a device that never ends, in a data file's place is refused at once as no
    // regular file: never waited on, never read.
    void leitorSoArquivoRegular() {
        CFifoSemEscritor fifo(caminho("fifo"));
        QVERIFY(fifo.Criado());
        for (const QString& origem : {caminho("fifo"), QStringLiteral("/dev/zero")}) {
            CLeitorArquivoDados leitor;
            // Abrir returns at once with a refusal. Reaching the next line at all shows it did not
            // block on the FIFO.
            QVERIFY(!leitor.Abrir(origem));
            QCOMPARE(leitor.ObterErro(), origem + ": não é um arquivo comum");
            T_linha_exportacao l;
            // After a failed Abrir, LerLinha keeps refusing instead of reading.
            QCOMPARE(leitor.LerLinha(l), -1);
        }
        QVERIFY(!fifo.VerificarLeitorPreso());
    }

    void leitorArquivoAusente() {
        CLeitorArquivoDados leitor;
        QVERIFY(!leitor.Abrir(caminho("ausente")));
        // Only the path prefix is fixed; the reason after it is not checked.
        QVERIFY(leitor.ObterErro().startsWith(caminho("ausente")));
        T_linha_exportacao l;
        QCOMPARE(leitor.LerLinha(l), -1);
    }

    // Channel names hold whatever the device's tags hold: ";", CR and LF would break the header's layout
    // (every export of the collection failed), so the header escapes them and "%", and reads them back.
    void nomesDeCanais_data() {
        QTest::addColumn<QByteArray>("nome");
        QTest::addColumn<QByteArray>("noArquivo");
        QTest::newRow("plain") << QByteArray("Caldeira 1") << QByteArray("Caldeira 1");
        // ";", CR, LF and "%" become "%" and two uppercase hex digits. Escaping "%" itself as %25
        // keeps a name such as "%3B" from reading back as ";".
        QTest::newRow("semicolon") << QByteArray("a;b") << QByteArray("a%3Bb");
        QTest::newRow("line break") << QByteArray("a\r\nb") << QByteArray("a%0D%0Ab");
        QTest::newRow("LF alone") << QByteArray("\n") << QByteArray("%0A");
        QTest::newRow("percent") << QByteArray("50%") << QByteArray("50%25");
        QTest::newRow("looks escaped") << QByteArray("%3B") << QByteArray("%253B");
        // Other bytes pass unchanged, \xe3 included.
        QTest::newRow("Windows-1252") << QByteArray("Press\xe3o") << QByteArray("Press\xe3o");
    }
    void nomesDeCanais() {
        QFETCH(QByteArray, nome);
        QFETCH(QByteArray, noArquivo);
        const QString arquivo = caminho("nomes");
        // One decimal place, so the values 1 and 2 are written "1,0" and "2,0".
        CEscritorArquivoDados escritor(1);
        QVERIFY(escritor.Abrir(arquivo, {nome, "T2"}));
        QVERIFY(escritor.EscreverLinha(linha(dataHora(2012, 4, 20, 10, 30, 15), 7, {1, 2})));
        QVERIFY(escritor.Fechar());
        QCOMPARE(LerArquivo(arquivo), ";TIMESTAMP;" + noArquivo + ";T2;\r\n;2012/04/20 10:30:15.000007;1,0;2,0;\r\n");
        CLeitorArquivoDados leitor;
        QVERIFY2(leitor.Abrir(arquivo), qPrintable(leitor.ObterErro()));
        // The names read back equal the originals byte for byte.
        QCOMPARE(leitor.ObterCanais(), QList<QByteArray>({nome, "T2"}));
        T_linha_exportacao l;
        QCOMPARE(leitor.LerLinha(l), 1);
        // A header with escapes still lines up with the row's two values.
        QCOMPARE(l.Valores, QVector<double>({1, 2}));
    }

    // What the writer writes the reader gives back, also past the reader's buffer.
    void idaEVolta() {
        const QString arquivo = caminho("FileExport.temp");
        // Three places write -i * 0.125 exactly, since 0.125 has three decimals. i * 1.5 needs
        // only one.
        CEscritorArquivoDados escritor(3);
        QVERIFY(escritor.Abrir(arquivo, {"A", "B"}));
        const int n = 60000;
        // One row per second from 23:00 on 28 February 2020: 60000 seconds, about 16.7 hours,
        // carries the stamps across midnight into the leap day.
        const double inicio = dataHora(2020, 2, 28, 23, 0, 0);
        for (int i = 0; i < n; ++i) {
            // Every 17th row has NaN in channel B, so NAN rows appear all through the file.
            const double b = (i % 17 == 0) ? Nan : -i * 0.125;
            QVERIFY(escritor.EscreverLinha(linha(inicio + i / 86400.0, int16_t(i % 1000), {i * 1.5, b})));
        }
        QVERIFY(escritor.Fechar());
        // n data rows plus the header.
        QCOMPARE(escritor.ObterNumeroLinhas(), n + 1);

        T_lido lido;
        QString erro;
        QVERIFY2(lerTudo(arquivo, lido, &erro), qPrintable(erro));
        QCOMPARE(lido.linhas.size(), n);
        // Rows are sampled in steps of 997, spread across the file.
        for (int i = 0; i < n; i += 997) {
            const T_linha_exportacao& l = lido.linhas[i];
            // The comparison goes through QDateTime, so it works at the resolution QDateTime holds
            // and not on the double's last bits after the text round trip.
            QCOMPARE(CDataHora::ParaQDateTime(l.DataHora), CDataHora::ParaQDateTime(inicio + i / 86400.0));
            QCOMPARE(l.Milissegundos, int16_t(i % 1000));
            QCOMPARE(l.Valores[0], i * 1.5);
            if (i % 17 == 0)
                QVERIFY(std::isnan(l.Valores[1]));
            else
                QCOMPARE(l.Valores[1], -i * 0.125);
        }
    }

    // The writer's time stamps are those of DataHoraParaTexto, across the calendar and for counts past
    // three digits or below zero.
    void carimboComoDataHoraParaTexto() {
        const QString arquivo = caminho("carimbos");
        // Zero places, so each value is written "1".
        CEscritorArquivoDados escritor(0);
        QVERIFY(escritor.Abrir(arquivo, {"A"}));
        QList<QPair<double, int16_t>> casos;
        // Steps of about 12345.68 from -700000 below 2900000 give 292 stamps spread across the
        // calendar, each with a count below 1000.
        for (double v = -700000.0; v < 2900000.0; v += 12345.6789012)
            casos << qMakePair(v, int16_t(casos.size() % 1000));
        // Edge cases: zero, a negative day fraction, a negative count, the largest count, a stamp
        // just short of a day's end, and NaN.
        casos << qMakePair(0.0, int16_t(0)) << qMakePair(-0.25, int16_t(5)) << qMakePair(40940.5, int16_t(-5))
              << qMakePair(40940.5, int16_t(32767)) << qMakePair(40940.99999999, int16_t(999))
              << qMakePair(qQNaN(), int16_t(1));
        for (const auto& [v, ms] : casos) QVERIFY(escritor.EscreverLinha(linha(v, ms, {1})));
        QVERIFY(escritor.Fechar());
        // Splitting on LF leaves each row's CR in place, which is why the expected row ends in
        // "\r".
        const QList<QByteArray> linhas = LerArquivo(arquivo).split('\n');
        QCOMPARE(linhas.size(), casos.size() + 2);  // the header and the empty piece after the last line end
        for (qsizetype i = 0; i < casos.size(); ++i)
            QCOMPARE(linhas[i + 1], ";" + DataHoraParaTexto(casos[i].first, casos[i].second).toLatin1() + ";1;\r");
    }

    void carimbo_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("contagem");
        QTest::newRow("26") << QByteArray("2012/04/20 10:30:15.000007") << true << 7;
        // After the three millisecond digits the count needs at least three characters. "-05" is
        // refused, while "-005" reads as -5.
        QTest::newRow("negative count") << QByteArray("2012/04/20 10:30:15.000-05") << false << 0;
        QTest::newRow("negative count 3") << QByteArray("2012/04/20 10:30:15.000-005") << true << -5;
        QTest::newRow("32767") << QByteArray("2012/04/20 10:30:15.00032767") << true << 32767;
        QTest::newRow("hour 24") << QByteArray("2012/04/20 24:30:15.000007") << false << 0;
        QTest::newRow("comma") << QByteArray("2012/04/20 10:30:15,000007") << false << 0;
        // The stamp must fill the whole text; a trailing blank is refused.
        QTest::newRow("blank after") << QByteArray("2012/04/20 10:30:15.000007 ") << false << 0;
    }
    void carimbo() {
        QFETCH(QByteArray, texto);
        QFETCH(bool, valido);
        QFETCH(int, contagem);
        // Both outputs start at -1, so a refused stamp is shown to leave dh untouched.
        double dh = -1;
        int16_t ms = -1;
        QCOMPARE(LerCarimboTempo(texto, dh, ms), valido);
        if (!valido) {
            QCOMPARE(dh, -1.0);
            return;
        }
        QCOMPARE(ms, int16_t(contagem));
        // Every valid case is 10:30:15 with 000 milliseconds, so dh equals the whole second
        // whatever the count.
        QCOMPARE(dh, dataHora(2012, 4, 20, 10, 30, 15));
    }

    void formatos_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<int>("formato");
        // A known last extension of the destination decides the format over the code,
        // case-insensitive (".RTF"). A folder's dot does not count.
        QTest::newRow("CSV with the code of PDF") << 1 << "/d/dados.csv" << int(FormatoCSV);
        QTest::newRow("CSV code") << 2 << "/d/dados.csv" << int(FormatoCSV);
        QTest::newRow("code and extension agree") << 4 << "/d/dados.xls" << int(FormatoXLS);
        QTest::newRow("extension wins") << 4 << "/d/dados.RTF" << int(FormatoRTF);
        QTest::newRow("last extension") << 1 << "/d/dados.csv.pdf" << int(FormatoPDF);
        // With no extension, or one that is not known, the code decides. A code that is not known
        // either gives FormatoNenhum.
        QTest::newRow("no extension") << 6 << "/d/dados" << int(FormatoGraventide);
        QTest::newRow("other extension") << 5 << "/d/dados.txt" << int(FormatoLumoscape);
        QTest::newRow("dotted folder") << 3 << "/d.csv/dados" << int(FormatoRTF);
        QTest::newRow("nothing known") << 9 << "/d/dados.txt" << int(FormatoNenhum);
        QTest::newRow("report") << 0 << "/d/rel.dat" << int(FormatoLumoscape);
    }
    void formatos() {
        QFETCH(int, codigo);
        QFETCH(QString, destino);
        QFETCH(int, formato);
        QCOMPARE(ResolverFormato(codigo, destino), formato);
        // Each format's own extension maps back to that format. FormatoNenhum has none, so it is
        // skipped.
        if (formato != FormatoNenhum)
            QCOMPARE(FormatoDaExtensao(QStringLiteral("x") + ExtensaoFormato(formato)), formato);
    }

    void caminhos() {
        // Index 0 adds no suffix and 12 appends "12". The folder is used as given, trailing slash
        // included.
        QCOMPARE(CaminhoArquivoDados("/h/Kolvanta/", 0), QString("/h/Kolvanta/FileExport.temp"));
        QCOMPARE(CaminhoArquivoDados("/h/Kolvanta/", 12), QString("/h/Kolvanta/FileExport.temp12"));
        QCOMPARE(CaminhoConfiguracaoRelatorio("/h/Kolvanta/"), QString("/h/Kolvanta/Pellandra.rpf"));
        QCOMPARE(CaminhoPreferencias("/h/Kolvanta/"), QString("/h/Kolvanta/Kolvanta2.pref"));
    }

    // The keys in their order, the milliseconds switch as the dialog has always stored it, and back.
    void parametrosExportacao() {
        // The preferences file already holds another section, which must survive ahead of the new
        // one.
        const QString pref = EscreverArquivo(caminho("Kolvanta2.pref"), "[SEC_APLICACAO]\nKEY_DIRETORIO=/h/\n");
        T_parametros_exportacao p;
        p.Destino = "/home/u/dados.csv";
        p.Formato = FormatoCSV;
        p.IncluirMilissegundos = true;
        p.SeparadorMilissegundos = ":";
        p.Idioma = "ENGLISH";
        p.NumeroArquivos = 3;
        QVERIFY(GravarParametrosExportacao(pref, p));
        // Milliseconds included are stored as KEY_INCLUIMILI=0, and the CSV format as code 2.
        QCOMPARE(LerArquivo(pref), QByteArray("[SEC_APLICACAO]\nKEY_DIRETORIO=/h/\n"
                                              "[SEC_EXPORT]\n"
                                              "KEY_NOMEDESTINO=/home/u/dados.csv\n"
                                              "KEY_EXTENSAO=2\n"
                                              "KEY_INCLUIMILI=0\n"
                                              "KEY_SEPARACOLUNA=0\n"
                                              "KEY_NOMESEPARATOR=:\n"
                                              "KEY_LANGUAGE=ENGLISH\n"
                                              "KEY_NUM_ARQUIVOS=3\n"));
        T_parametros_exportacao lido;
        QVERIFY(LerParametrosExportacao(pref, lido));
        QCOMPARE(lido.Destino, p.Destino);
        QCOMPARE(lido.Formato, int(FormatoCSV));
        QVERIFY(lido.IncluirMilissegundos);
        QVERIFY(!lido.ColunaSeparada);
        QCOMPARE(lido.SeparadorMilissegundos, QString(":"));
        QCOMPARE(lido.Idioma, QString("ENGLISH"));
        QCOMPARE(lido.NumeroArquivos, 3);

        // An empty separator is refused with nothing written: the earlier export's keys stay whole, never a
        // new destination beside the earlier file count.
        const QByteArray antes = LerArquivo(pref);
        p.IncluirMilissegundos = false;
        p.SeparadorMilissegundos.clear();
        p.Destino = "/home/u/outro.pdf";
        p.NumeroArquivos = 7;
        // An empty separator fails before anything is written, so the earlier SEC_EXPORT keys stay
        // together.
        QVERIFY(!GravarParametrosExportacao(pref, p));
        QCOMPARE(LerArquivo(pref), antes);
        // Milliseconds left out are "1".
        p.SeparadorMilissegundos = ".";
        QVERIFY(GravarParametrosExportacao(pref, p));
        QVERIFY(LerParametrosExportacao(pref, lido));
        QCOMPARE(lido.Destino, QString("/home/u/outro.pdf"));
        QVERIFY(!lido.IncluirMilissegundos);
        QCOMPARE(CArquivoIni::LerValor(pref, SEC_EXPORT, KEY_INCLUIMILI), QString("1"));
        QCOMPARE(lido.NumeroArquivos, 7);

        // Each refusal with its own reason: no section, no file, a file too large to read.
        QString erro;
        // Each missing piece has its own message: no section, no file, and a file past the limit.
        QVERIFY(!LerParametrosExportacao(EscreverArquivo(caminho("sem.pref"), "[SEC_APLICACAO]\n"), lido, &erro));
        QCOMPARE(erro, caminho("sem.pref") + QString::fromUtf8(": falta a seção SEC_EXPORT"));
        QVERIFY(!LerParametrosExportacao(caminho("nenhum.pref"), lido, &erro));
        QCOMPARE(erro, caminho("nenhum.pref") + ": não existe");
        QFile grande(pref);
        // Padding the file past TamanhoMaximo makes the INI reader refuse it, and that message is
        // passed on.
        QVERIFY(grande.resize(CArquivoIni::TamanhoMaximo + 1));
        QVERIFY(!LerParametrosExportacao(pref, lido, &erro));
        QCOMPARE(erro, pref + ": maior que 1048576 bytes");
    }

    void parametrosExportacaoRuins() {
        // A number key holding words, an empty switch and an empty separator. The read still
        // succeeds and falls back for each of them.
        const QString pref = EscreverArquivo(caminho("ruins.pref"),
                                             "[SEC_EXPORT]\nKEY_EXTENSAO=pdf\nKEY_INCLUIMILI=\n"
                                             "KEY_NOMESEPARATOR=\nKEY_NUM_ARQUIVOS=dois\nKEY_SEPARACOLUNA=1\n");
        T_parametros_exportacao p;
        QVERIFY(LerParametrosExportacao(pref, p));
        // "pdf" is not a format code, so Formato becomes 0; "dois" likewise gives NumeroArquivos
        // 0.
        QCOMPARE(p.Formato, 0);
        // An empty KEY_INCLUIMILI reads as not included, although only "0" means included.
        QVERIFY(!p.IncluirMilissegundos);
        QVERIFY(p.ColunaSeparada);
        // An empty separator reads as ".".
        QCOMPARE(p.SeparadorMilissegundos, QString("."));
        QCOMPARE(p.NumeroArquivos, 0);
        QVERIFY(p.Destino.isEmpty());
    }

    void parametrosRelatorio() {
        const QString rpf = caminho("Pellandra.rpf");
        // The logo is written first, into a new file, and the other keys follow it in the
        // [Relatorio] section.
        QVERIFY(GravarLogoRelatorio(rpf, "/home/u/logo.bmp"));
        // The initializer's last member is not among the keys written below.
        T_parametros_relatorio p{"PORTUGUESE", "/home/u/rel.dat", "Ana", "Caldeira 3", "Kolvanta", "0.00", "ignored"};
        QVERIFY(GravarParametrosRelatorio(rpf, p));
        QCOMPARE(LerArquivo(rpf), QByteArray("[Relatorio]\n"
                                             "ArquivoLogo=/home/u/logo.bmp\n"
                                             "IdiomaAplicacao=PORTUGUESE\n"
                                             "Destino=/home/u/rel.dat\n"
                                             "Responsavel=Ana\n"
                                             "Titulo=Caldeira 3\n"
                                             "Empresa=Kolvanta\n"
                                             "CasasDecimais=0.00\n"));
        T_parametros_relatorio lido;
        QVERIFY(LerParametrosRelatorio(rpf, lido));
        QCOMPARE(lido.ArquivoLogo, QString("/home/u/logo.bmp"));
        QCOMPARE(lido.Titulo, QString("Caldeira 3"));
        QCOMPARE(lido.CasasDecimais, QString("0.00"));
        // A file that does not exist makes the read fail.
        QVERIFY(!LerParametrosRelatorio(caminho("nenhum.rpf"), lido));
        // A text that would break the file's lines stops the writing there.
        p.Responsavel = "linha\nquebrada";
        // A line break in any text makes the write fail. What the file holds afterwards is not
        // checked.
        QVERIFY(!GravarParametrosRelatorio(rpf, p));
    }
};

// No GUI application object is needed, and the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstArquivosExportacao)
#include "tst_arquivosexportacao.moc"
