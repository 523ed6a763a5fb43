// The report program run as the main program starts it: "Pellandra.rpf" and "FileExport.temp" in a private
// data folder, no arguments; the report's PDF read back with pdftotext (and pdfimages for the logo).
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Limitetamanho.h"
#include "common/Processoteste.h"

#include "Estruturapdf.h"

#include "core/Arquivosexportacao.h"
#include "core/Utils.h"

#include <QDir>
#include <QImage>
#include <QtTest>

#include <sys/stat.h>

namespace {
const QByteArray Dados =
    ";TIMESTAMP;T1;T2;\r\n"
    ";2012/04/20 10:30:15.000007;12,346;NAN;\r\n"
    ";2012/04/20 10:30:16.000000;-0,004;7,5;\r\n";

QString pdfParaTexto(const QString& caminho) {
    const T_processo r = RodarProcesso(QStringLiteral("pdftotext"), {"-layout", caminho, "-"});
    return r.codigo == 0 ? QString::fromUtf8(r.saida) : QStringLiteral("<pdftotext failed: %1>").arg(r.codigo);
}

// Pictures in the PDF (the lines of "pdfimages -list" after its two heading lines).
int imagensPdf(const QString& caminho) {
    const T_processo r = RodarProcesso(QStringLiteral("pdfimages"), {"-list", caminho});
    return r.codigo == 0 ? static_cast<int>(r.saida.trimmed().split('\n').size()) - 2 : -1;
}
}  // namespace

class TstPellandra : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;
    QString m_saidas;
    QString m_logo;

    T_processo relatorio(const T_parametros_relatorio& p) {
        QFile::remove(CaminhoConfiguracaoRelatorio(m_pasta));
        if (!p.ArquivoLogo.isEmpty()) GravarLogoRelatorio(CaminhoConfiguracaoRelatorio(m_pasta), p.ArquivoLogo);
        if (!GravarParametrosRelatorio(CaminhoConfiguracaoRelatorio(m_pasta), p)) return {};
        return RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_RELATORIO));
    }

private slots:
    void initTestCase() {
        m_pasta = PrepararPastaDados();
        m_saidas = m_ambiente.caminho(QStringLiteral("saidas"));
        QVERIFY(QFileInfo(m_pasta).isDir());
        QVERIFY(QDir().mkpath(m_saidas));
        QImage logo(120, 40, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        m_logo = m_ambiente.caminho(QStringLiteral("logo.bmp"));
        QVERIFY(logo.save(m_logo, "BMP"));
    }
    void init() { EscreverArquivo(CaminhoArquivoDados(m_pasta, 0), Dados); }

    // Title, author, company, generation date, logo, and the values in the report's decimals format.
    void relatorio_data() {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("casas");
        QTest::addColumn<bool>("comLogo");
        QTest::addColumn<QStringList>("esperados");  // patterns, in this order
        // clang-format off
        QTest::newRow("Portuguese") << "PORTUGUESE" << "Caldeira 3" << "0.00" << true
                                    << QStringList{"Caldeira 3", "Autor: Ana", "Empresa: Kolvanta",
                                                   "Gerado em: \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d",
                                                   "Data/Hora\\s+T1\\s+T2",
                                                   "2012/04/20 10:30:15.007\\s+12,35\\n",
                                                   "2012/04/20 10:30:16.000\\s+0,00\\s+7,50", "Página 1"};
        QTest::newRow("English, no title") << "ENGLISH" << "" << "0" << false
                                           << QStringList{"Report", "Author: Ana", "Company: Kolvanta",
                                                          "Generated on:", "Date/Time\\s+T1\\s+T2",
                                                          "10:30:15.007\\s+12\\n", "10:30:16.000\\s+0\\s+8", "Page 1"};
        // The fonts' Windows-1252 shows Portuguese whole; a character beyond it becomes "?".
        QTest::newRow("accents") << "PORTUGUESE" << "Medição de pressão — Ação ΔP" << "0.0" << false
                                 << QStringList{"Medição de pressão — Ação \\?P", "Autor: Ana", "Página 1"};
        // A title longer than the page is cut at the margin, not run off the paper.
        QTest::newRow("long title") << "PORTUGUESE" << "Relatório " + QString("Caldeira ").repeated(20) + "fim"
                                    << "0.0" << true << QStringList{"Relatório Caldeira Caldeira.*…\\n", "Autor: Ana"};
        QTest::newRow("unknown decimals: as handed over")
            << "" << "T" << "0,00" << false
            << QStringList{"Data/Hora", "10:30:15.007\\s+12,346\\n", "10:30:16.000\\s+-0,004\\s+7,5"};
        // clang-format on
    }
    void relatorio() {
        QFETCH(QString, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, casas);
        QFETCH(bool, comLogo);
        QFETCH(QStringList, esperados);
        const QString destino = m_saidas + QStringLiteral("/relatorio.dat");
        const QString pdf = m_saidas + QStringLiteral("/relatorio.pdf");
        QFile::remove(pdf);
        const T_processo r =
            relatorio({idioma, destino, "Ana", titulo, "Kolvanta", casas, comLogo ? m_logo : QString()});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.erros, QByteArray());
        QVERIFY(!QFileInfo::exists(destino));
        const QString texto = pdfParaTexto(pdf);
        qsizetype desde = 0;
        for (const QString& e : esperados) {
            const auto m = QRegularExpression(e).match(texto, desde);
            QVERIFY2(m.hasMatch(), qPrintable(e + u'\n' + texto));
            desde = m.capturedEnd();
        }
        QCOMPARE(imagensPdf(pdf), comLogo ? 1 : 0);
        QCOMPARE(ProblemaEstruturaPdf(LerArquivo(pdf)), QString());
    }

    // A logo that does not load leaves the report without one.
    void logoIlegivel() {
        const QString ruim = EscreverArquivo(m_ambiente.caminho(QStringLiteral("ruim.bmp")), "not a picture");
        const QString pdf = m_saidas + QStringLiteral("/sem_logo.pdf");
        const T_processo r = relatorio({"", m_saidas + QStringLiteral("/sem_logo.dat"), "", "T", "", "0.0", ruim});
        QCOMPARE(r.codigo, 0);
        QVERIFY(r.erros.contains("ruim.bmp"));
        QCOMPARE(imagensPdf(pdf), 0);
        QVERIFY(pdfParaTexto(pdf).contains(QRegularExpression(QStringLiteral("10:30:15.007\\s+12,3\\n"))));
    }

    // A logo that is no regular file (a FIFO nobody writes, a device) is not waited for: the report goes on
    // without it.
    void logoQueNaoEArquivo() {
        const QString fifo = m_ambiente.caminho(QStringLiteral("logo.fifo"));
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(GravarParametrosRelatorio(CaminhoConfiguracaoRelatorio(m_pasta),
                                          {"", m_saidas + QStringLiteral("/fifo.dat"), "", "T", "", "0.0", ""}));
        QVERIFY(GravarLogoRelatorio(CaminhoConfiguracaoRelatorio(m_pasta), fifo));
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_RELATORIO), {}, 20000);
        QCOMPARE(r.codigo, 0);
        QVERIFY(r.erros.contains("logo.fifo"));
        QCOMPARE(imagensPdf(m_saidas + QStringLiteral("/fifo.pdf")), 0);
    }

    void nomeDoRelatorio_data() {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("pdf");
        // clang-format off
        QTest::newRow(".dat") << "a.dat" << "a.pdf";
        QTest::newRow(".DAT") << "b.DAT" << "b.pdf";
        QTest::newRow("none") << "c" << "c.pdf";
        QTest::newRow("other") << "d.csv" << "d.csv.pdf";
        // clang-format on
    }
    void nomeDoRelatorio() {
        QFETCH(QString, destino);
        QFETCH(QString, pdf);
        QCOMPARE(relatorio({"", m_saidas + u'/' + destino, "", "", "", "0.0", ""}).codigo, 0);
        QVERIFY(LerArquivo(m_saidas + u'/' + pdf).startsWith("%PDF-"));
    }

    // A full disk: status 1 and the system's reason; no report of no bytes, no temporary file left.
    void discoCheio() {
        QDir saidas(m_saidas);
        for (const QString& f : saidas.entryList(QDir::Files)) QVERIFY(saidas.remove(f));
        QVERIFY(GravarParametrosRelatorio(CaminhoConfiguracaoRelatorio(m_pasta),
                                          {"", m_saidas + QStringLiteral("/cheio.dat"), "", "", "", "0.0", ""}));
        // The whole report's size, then room for nothing and for half of it.
        QCOMPARE(RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_RELATORIO)).codigo, 0);
        const qint64 tamanho = QFileInfo(m_saidas + QStringLiteral("/cheio.pdf")).size();
        // A PDF's size differs from one run to the next (it carries the time it was written), so the second
        // limit is well inside the document, not at its last byte.
        for (const qint64 limite : {qint64(0), tamanho / 2}) {
            for (const QString& f : saidas.entryList(QDir::Files)) QVERIFY(saidas.remove(f));
            T_processo r;
            {
                CLimiteTamanhoArquivo cheio{rlim_t(limite)};
                QVERIFY(cheio.Ativo());
                r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_RELATORIO));
            }
            QVERIFY2(r.codigo == 1, qPrintable(QStringLiteral("room for %1 of %2 bytes: status %3, %4")
                                                   .arg(limite)
                                                   .arg(tamanho)
                                                   .arg(r.codigo)
                                                   .arg(QString::fromLocal8Bit(r.erros))));
            QVERIFY2(r.erros.contains("o arquivo ficaria maior que o sistema de arquivos permite"),
                     r.erros.constData());
            QCOMPARE(saidas.entryList(QDir::Files), QStringList());
        }
    }

    // Failures: status 1, a message, an earlier report left as it was.
    void falhas_data() {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("semConfiguracao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no settings") << Dados << "f.dat" << true << "Pellandra.rpf";
        QTest::newRow("no destination") << Dados << "" << false << "Pellandra.rpf: falta a chave Destino";
        QTest::newRow("no data file") << QByteArray() << "f.dat" << false << "FileExport.temp";
        QTest::newRow("broken data") << QByteArray(";TIMESTAMP;T1;\r\n;2012/04/20 10:30:15;1,0;\r\n") << "f.dat"
                                     << false << "FileExport.temp (linha 2): falta o carimbo de tempo";
    }
    void falhas() {
        QFETCH(QByteArray, dados);
        QFETCH(QString, destino);
        QFETCH(bool, semConfiguracao);
        QFETCH(QString, mensagem);
        if (dados.isEmpty())
            QFile::remove(CaminhoArquivoDados(m_pasta, 0));
        else
            EscreverArquivo(CaminhoArquivoDados(m_pasta, 0), dados);
        const QString anterior = EscreverArquivo(m_saidas + QStringLiteral("/f.pdf"), "an earlier report");
        T_processo r;
        if (semConfiguracao) {
            QFile::remove(CaminhoConfiguracaoRelatorio(m_pasta));
            r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_RELATORIO));
        } else {
            r = relatorio({"", destino.isEmpty() ? QString() : m_saidas + u'/' + destino, "", "", "", "0.0", ""});
        }
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erros.startsWith("Pellandra: ") && r.erros.contains(mensagem.toUtf8()), r.erros.constData());
        QCOMPARE(LerArquivo(anterior), QByteArray("an earlier report"));
    }
};

QTEST_GUILESS_MAIN(TstPellandra)
#include "tst_pellandra.moc"
