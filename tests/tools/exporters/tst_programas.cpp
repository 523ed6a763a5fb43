// What the export and the report programs share, each run as the main program starts it and then as a user
// might by hand: they take no argument, settings they cannot read give their reason (never waited on), what a
// message names reaches standard error escaped, and on a desktop they show a window of their own.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Fifoteste.h"
#include "common/Processoteste.h"
#include "common/x11/Observadorpintura.h"
#include "common/x11/Telavirtual.h"

#include "core/Arquivoini.h"
#include "core/Arquivosexportacao.h"
#include "core/Travaexportacao.h"
#include "core/Utils.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>

#include <memory>

namespace {
const QByteArray Dados = ";TIMESTAMP;T1;\r\n;2012/04/20 10:30:15.000007;12,35;\r\n";
const QStringList Programas = {PROGRAMA_EXPORTACAO, PROGRAMA_RELATORIO};
}  // namespace

class TstProgramas : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;                       // the data folder
    QString m_saidas;                      // where the documents go
    std::unique_ptr<CTelaVirtual> m_tela;  // a desktop, for the windows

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
        m_pasta = PrepararPastaDados();
        m_saidas = m_ambiente.caminho(QStringLiteral("saidas"));
        QVERIFY(QFileInfo(m_pasta).isDir());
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
            fifo ? QStringLiteral("não é um arquivo comum") : QStringLiteral("maior que 1048576 bytes");
        QVERIFY2(r.erros.contains((configuracao + ": " + motivo).toUtf8()), r.erros.constData());
        if (semEscritor) QVERIFY(!semEscritor->VerificarLeitorPreso());
        QVERIFY(!QFileInfo::exists(documento));
    }

    // A data file handed over that is no regular file (a FIFO, a folder, a device) is said as such, not as
    // missing, and is never waited on; nothing is written.
    void dadosDeOutroTipo_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("tipo");
        for (const QString& programa : Programas)
            for (const char* tipo : {"FIFO", "folder", "device"})
                QTest::addRow("%s, a %s", qPrintable(programa), tipo) << programa << QString(tipo);
    }
    void dadosDeOutroTipo() {
        QFETCH(QString, programa);
        QFETCH(QString, tipo);
        const QString documento = m_saidas + QStringLiteral("/outro-tipo.pdf");
        QVERIFY(Entregar(programa, documento));
        const QString dados = CaminhoArquivoDados(m_pasta, programa == PROGRAMA_EXPORTACAO ? 1 : 0);
        QVERIFY(QFile::remove(dados));
        const auto remover = qScopeGuard([&] {
            QDir(dados).removeRecursively();
            QFile::remove(dados);
        });
        std::unique_ptr<CFifoSemEscritor> fifo;
        if (tipo == "FIFO") {
            fifo = std::make_unique<CFifoSemEscritor>(dados);
            QVERIFY(fifo->Criado());
        }
        if (tipo == "folder") QVERIFY(QDir().mkpath(dados));
        if (tipo == "device") QVERIFY(QFile::link(QStringLiteral("/dev/null"), dados));
        const T_processo r = RodarProcesso(CaminhoProgramaConstruido(programa), {}, 60000);
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.erros.contains((dados + QString::fromUtf8(": não é um arquivo comum")).toUtf8()),
                 r.erros.constData());
        if (fifo) QVERIFY(!fifo->VerificarLeitorPreso());
        QVERIFY(!QFileInfo::exists(documento));
    }

    // A data file handed over that the program may not read is told with the system's reason in the
    // program's words, as the window shows it too, never in the system's English.
    void dadosIlegiveis_data() {
        QTest::addColumn<QString>("programa");
        for (const QString& programa : Programas) QTest::newRow(qPrintable(programa)) << programa;
    }
    void dadosIlegiveis() {
        QFETCH(QString, programa);
        const QString documento = m_saidas + QStringLiteral("/ilegiveis.pdf");
        QVERIFY(Entregar(programa, documento));
        const QString dados = CaminhoArquivoDados(m_pasta, programa == PROGRAMA_EXPORTACAO ? 1 : 0);
        QVERIFY(QFile::setPermissions(dados, QFileDevice::Permissions()));
        const auto remover = qScopeGuard([&] { QFile::remove(dados); });
        const QStringList comando = ComandoSemPoderSobreArquivos(CaminhoProgramaConstruido(programa));
        if (comando.isEmpty()) QSKIP("no way to run the program bound by file permissions (setpriv)");
        const T_processo r = RodarProcesso(comando.first(), comando.mid(1), 60000);
        QCOMPARE(r.codigo, 1);
        QCOMPARE(QString::fromUtf8(r.erros), programa + ": " + dados + QString::fromUtf8(": permissão negada\n"));
        QVERIFY(!QFileInfo::exists(documento));
    }

    // Started as the export dialog starts them (no arguments, a desktop at hand) the programs show a window,
    // drawn, that stays until the user closes it, whatever the outcome; their status and standard error are
    // as without one. With a display named that cannot be reached, or told to show none as the unattended
    // collection tells them, they show none and end by themselves. (What the window says:
    // tests/tools/programwindow.) The lock of the exports handed over with the hand-over is let go, and its
    // file removed, as soon as the work is over, the window still waiting.
    void janelaNaTela_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("caso");  // "documento", "destino recusado" or "nada" (no settings)
        QTest::addColumn<QString>("tela");  // "desktop", "inalcancavel" or "sem janela"
        QTest::addColumn<int>("codigo");
        QTest::newRow("export") << QString(PROGRAMA_EXPORTACAO) << "documento"
                                << "desktop" << 0;
        QTest::newRow("export, destination refused") << QString(PROGRAMA_EXPORTACAO) << "destino recusado"
                                                     << "desktop" << 1;
        QTest::newRow("export, nothing handed over") << QString(PROGRAMA_EXPORTACAO) << "nada"
                                                     << "desktop" << 1;
        QTest::newRow("report") << QString(PROGRAMA_RELATORIO) << "documento"
                                << "desktop" << 0;
        QTest::newRow("report, nothing handed over") << QString(PROGRAMA_RELATORIO) << "nada"
                                                     << "desktop" << 1;
        QTest::newRow("export, display out of reach") << QString(PROGRAMA_EXPORTACAO) << "documento"
                                                      << "inalcancavel" << 0;
        QTest::newRow("export, told to show none") << QString(PROGRAMA_EXPORTACAO) << "documento"
                                                   << "sem janela" << 0;
        QTest::newRow("report refused, told to show none") << QString(PROGRAMA_RELATORIO) << "destino recusado"
                                                           << "sem janela" << 1;
    }
    void janelaNaTela() {
        QFETCH(QString, programa);
        QFETCH(QString, caso);
        QFETCH(QString, tela);
        QFETCH(int, codigo);
        if (!m_tela) m_tela = std::make_unique<CTelaVirtual>();
        QVERIFY2(!m_tela->Nome().isEmpty(), qPrintable(m_tela->Erro()));
        const QString documento = m_saidas + (caso == "destino recusado" ? QStringLiteral("/nenhuma/janela.pdf")
                                                                         : QStringLiteral("/janela.pdf"));
        QVERIFY(Entregar(programa, documento));
        if (caso == "nada") QVERIFY(QFile::remove(Configuracao(programa)));

        QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();  // the data home's
        variaveis.remove(QStringLiteral("QT_QPA_PLATFORM"));                       // as a desktop session has it
        variaveis.remove(QStringLiteral("WAYLAND_DISPLAY"));
        variaveis.remove(QString::fromLatin1(VARIAVEL_SEM_JANELA));
        QString display = QString::fromLatin1(m_tela->Nome());
        if (tela == "inalcancavel") {
            int n = 4000;
            while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
            display = QStringLiteral(":%1").arg(n);
        }
        variaveis.insert(QStringLiteral("DISPLAY"), display);
        if (tela == "sem janela") variaveis.insert(QString::fromLatin1(VARIAVEL_SEM_JANELA), QStringLiteral("1"));
        // In the sanitizer build: what the session bus's library keeps is not the program's to free.
        variaveis.insert(QStringLiteral("LSAN_OPTIONS"),
                         QStringLiteral("suppressions=" VELTRACORDO_TEST_DATA "/lsan-xcb.supp"));

        // The lock, as the main program hands it over: its descriptor left open in the program alone.
        const QString arquivoTrava = m_pasta + ARQUIVO_TRAVA_EXPORTACAO;
        CTravaExportacao trava;
        QCOMPARE(trava.Tomar(arquivoTrava), ResultadoTrava::Tomada);
        const int herdado = trava.ObterDescritor();
        variaveis.insert(QString::fromLatin1(VARIAVEL_TRAVA_EXPORTACAO), QString::number(herdado));

        CObservadorPintura observador(m_tela->Nome());
        QVERIFY(observador.Conectado());
        QProcess processo;
        processo.setProcessEnvironment(variaveis);
        processo.setChildProcessModifier([herdado] { ::fcntl(herdado, F_SETFD, 0); });
        processo.start(CaminhoProgramaConstruido(programa), {});
        QVERIFY(processo.waitForStarted());
        trava.Entregar();
        QByteArray erros;
        if (tela == "desktop") {
            const std::optional<std::uint32_t> janela = observador.AguardarPrimeiroQuadro(processo.processId(), 20000);
            if (!janela) processo.kill();
            QVERIFY2(janela, "no window drawn");
            // The work over (the document there, or its failure said), the window waits for the user.
            QTRY_VERIFY_WITH_TIMEOUT(
                codigo == 0 ? QFileInfo::exists(documento) : (erros += processo.readAllStandardError()).contains(": "),
                20000);
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(arquivoTrava), 20000);
            QVERIFY(!processo.waitForFinished(1000));
            observador.PedirFechamento(*janela);
        }
        const bool terminou = processo.waitForFinished(20000);
        if (!terminou) processo.kill();
        QVERIFY2(terminou, "the program did not end");
        erros += processo.readAllStandardError();
        QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processo.exitCode(), codigo);
        QCOMPARE(QFileInfo::exists(documento), codigo == 0);
        QVERIFY(!QFileInfo::exists(arquivoTrava));
        // A failure's line, and only a failure's.
        QVERIFY2(erros.startsWith(programa.toUtf8() + ": ") == (codigo != 0), erros.constData());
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
