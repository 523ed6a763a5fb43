// What the export and the report programs share, each run as the main program starts it and then as a user
// might by hand: they take no argument, settings they cannot read give their reason (never waited on), and
// what a message names reaches standard error escaped.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Fifoteste.h"
#include "common/Processoteste.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {
const QByteArray Dados = ";TIMESTAMP;T1;\r\n;2012/04/20 10:30:15.000007;12,35;\r\n";
const QStringList Programas = {PROGRAMA_EXPORTACAO, PROGRAMA_RELATORIO};
}  // namespace

class TstProgramas : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;   // the data folder
    QString m_saidas;  // where the documents go

    // The settings file the program reads.
    QString Configuracao(const QString& programa) const {
        return programa == PROGRAMA_EXPORTACAO ? CaminhoPreferencias(m_pasta) : CaminhoConfiguracaoRelatorio(m_pasta);
    }
    // A whole hand-over for the program, to a PDF at `documento`; false when it cannot be written.
    bool Entregar(const QString& programa, const QString& documento) {
        QFile::remove(documento);
        QFile::remove(Configuracao(programa));
        if (programa == PROGRAMA_EXPORTACAO) {
            EscreverArquivo(CaminhoArquivoDados(m_pasta, 1), Dados);
            T_parametros_exportacao p;
            p.Destino = documento;
            p.Formato = FormatoPDF;
            p.NumeroArquivos = 1;
            return GravarParametrosExportacao(Configuracao(programa), p);
        }
        EscreverArquivo(CaminhoArquivoDados(m_pasta, 0), Dados);
        QString destino = documento;
        destino.replace(".pdf", ".dat");
        return GravarParametrosRelatorio(Configuracao(programa), {"", destino, "", "", "", "0.0", ""});
    }

private slots:
    void initTestCase() {
        m_pasta = m_ambiente.dataHome() + QStringLiteral("/Kolvanta/");
        m_saidas = m_ambiente.caminho(QStringLiteral("saidas"));
        QVERIFY(QDir().mkpath(m_pasta));
        QVERIFY(QDir().mkpath(m_saidas));
    }

    // Any argument, a "--help" or one of Qt's own included, gives a usage line and status 2, and the
    // document handed over is not written; without it the same hand-over is.
    void argumentosRecusados_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QStringList>("argumentos");
        for (const QString& programa : Programas) {
            QTest::addRow("%s --help", qPrintable(programa)) << programa << QStringList{"--help"};
            QTest::addRow("%s, a file", qPrintable(programa)) << programa << QStringList{"documento.pdf"};
            QTest::addRow("%s, Qt's own", qPrintable(programa)) << programa << QStringList{"-platform", "offscreen"};
        }
    }
    void argumentosRecusados() {
        QFETCH(QString, programa);
        QFETCH(QStringList, argumentos);
        const QString documento = m_saidas + QStringLiteral("/argumentos.pdf");
        QVERIFY(Entregar(programa, documento));
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(programa), argumentos);
        QCOMPARE(r.codigo, 2);
        QVERIFY2(r.erros.startsWith("usage: " + programa.toUtf8() + ' ') && r.erros.count('\n') == 1,
                 r.erros.constData());
        QVERIFY(!QFileInfo::exists(documento));
        QCOMPARE(RodarProcesso(CaminhoProgramaConstruido(programa)).codigo, 0);
        QVERIFY(QFileInfo::exists(documento));
    }

    // Settings that cannot be read give their reason, not only "no settings": a FIFO in their place is
    // refused at once, never waited on; a file past the bound for its size. No document is written.
    void configuracaoIlegivel_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<bool>("fifo");
        for (const QString& programa : Programas) {
            QTest::addRow("%s, a FIFO", qPrintable(programa)) << programa << true;
            QTest::addRow("%s, past the bound", qPrintable(programa)) << programa << false;
        }
    }
    void configuracaoIlegivel() {
        QFETCH(QString, programa);
        QFETCH(bool, fifo);
        const QString documento = m_saidas + QStringLiteral("/ilegivel.pdf");
        QVERIFY(Entregar(programa, documento));
        const QString configuracao = Configuracao(programa);
        std::unique_ptr<CFifoSemEscritor> semEscritor;
        if (fifo) {
            QVERIFY(QFile::remove(configuracao));
            semEscritor = std::make_unique<CFifoSemEscritor>(configuracao);
            QVERIFY(semEscritor->Criado());
        } else {
            QFile grande(configuracao);
            QVERIFY(grande.resize(CArquivoIni::TamanhoMaximo + 1));
        }
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(programa), {}, 60000);
        QCOMPARE(r.codigo, 1);
        const QString motivo =
            fifo ? QStringLiteral("not a regular file") : QStringLiteral("larger than 1048576 bytes");
        QVERIFY2(r.erros.contains((configuracao + ": " + motivo).toUtf8()), r.erros.constData());
        if (semEscritor) QVERIFY(!semEscritor->VerificarLeitorPreso());
        QVERIFY(!QFileInfo::exists(documento));
    }

    // A path the settings name, with an ESC sequence and a bidirectional override in it, reaches standard
    // error escaped: the message cannot recolour or retitle the terminal that shows it, nor turn it around.
    void mensagemEscapada() {
        const QString pasta = m_saidas + QString::fromUtf16(u"/nenhuma\u001B]0;x\u0007\u202E");
        const QString documento = pasta + QStringLiteral("/d.pdf");
        QVERIFY(Entregar(PROGRAMA_EXPORTACAO, documento));
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(PROGRAMA_EXPORTACAO));
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erros.contains("/nenhuma\\x1B]0;x\\x07\\u202E/d.pdf"), r.erros.constData());
        QVERIFY2(!r.erros.contains('\x1B') && !r.erros.contains('\x07') && !r.erros.contains("\u202E"),
                 r.erros.constData());
    }
};

QTEST_GUILESS_MAIN(TstProgramas)
#include "tst_programas.moc"
