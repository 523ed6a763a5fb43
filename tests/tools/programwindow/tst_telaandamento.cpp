// The export and report programs' window: it keeps painting and cannot be closed while the work runs, then
// tells how the work ended and closes when asked; run as the programs run it, with their own work on a
// hand-over, it says where the document went, why it failed or that nothing was handed over, in the
// hand-over's language.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"

#include "Execucaoprograma.h"
#include "Telaandamento.h"

#include "core/Arquivosexportacao.h"
#include "core/Utils.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>

namespace {
const QByteArray Dados = ";TIMESTAMP;T1;\r\n;2012/04/20 10:30:15.000007;12,35;\r\n";

// Counts the paint events a widget gets.
class CContadorPinturas : public QObject {
public:
    std::atomic<int> pinturas{0};
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++pinturas;
        return false;
    }
};

// What the window showed once its work was over.
struct T_visto {
    QString titulo;
    QString situacao;
    QString detalhe;
    int erroSistema = 0;  // the result's errno, which the window put in its words or not
    int codigo = -1;
};
}  // namespace

class TstTelaAndamento : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    QString m_pasta;
    QString m_saidas;
    QTemporaryDir m_idiomas;

    // Runs the window as the program does, closing it once it shows the work over.
    T_visto Executar(const T_tarefa_programa& tarefa) {
        T_visto visto;
        QTimer observador;
        QObject::connect(&observador, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* janela = qobject_cast<TTelaAndamento*>(w);
                if (!janela || !janela->isVisible() || !janela->VerificarConcluida()) continue;
                visto.titulo = janela->windowTitle();
                visto.situacao = janela->LabelSituacao->text();
                visto.detalhe = janela->TextoDetalhe->toPlainText();
                visto.erroSistema = janela->ObterResultado().Sistema.Codigo;
                janela->BotaoFechar->click();
            }
        });
        observador.start(20);
        visto.codigo = ExecutarComJanela(tarefa, m_pasta, m_idiomas.path());
        return visto;
    }

private slots:
    void initTestCase() {
        m_pasta = PrepararPastaDados();
        m_saidas = m_ambiente.caminho(QStringLiteral("saidas"));
        QVERIFY(QDir().mkpath(m_saidas));
        EscreverArquivo(m_idiomas.filePath("PORTUGUESE.LNG"), LerArquivo(VELTRACORDO_BINARY_DIR "/PORTUGUESE.LNG"));
        EscreverArquivo(m_idiomas.filePath("INGLES.LNG"),
                        "<IDIOMA><MENSAGENS><MSG name=\"msgProgTituloRelatorio\"><CAPTION>Report</CAPTION></MSG>"
                        "<MSG name=\"msgProgGravado\"><CAPTION>Saved to:</CAPTION></MSG>"
                        "<MSG name=\"msgMotivoAusente\"><CAPTION>is not there</CAPTION></MSG></MENSAGENS>"
                        "<FORMS><FORM name=\"x\"/></FORMS></IDIOMA>");
    }

    void janelaDuranteOTrabalho() {
        const T_textos_programa textos = TextosProgramaPadrao();
        TTelaAndamento janela(DescreverAndamento(PROGRAMA_EXPORTACAO, textos), textos.Fechar);
        CContadorPinturas contador;
        janela.installEventFilter(&contador);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QSemaphore liberar;
        std::atomic<bool> terminou{false};
        janela.Iniciar(
            [&] {
                liberar.tryAcquire(1, 20000);
                terminou = true;
                return T_resultado_programa{SituacaoPrograma::Gravado, QStringLiteral("/h/d.pdf"), {}, {}};
            },
            [&](const T_resultado_programa& r) { return DescreverResultado(PROGRAMA_EXPORTACAO, r, textos); });

        // While the work runs the window says so, paints, and neither its button nor a close ends it.
        QCOMPARE(janela.windowTitle(), textos.TituloExportacao);
        QCOMPARE(janela.LabelSituacao->text(), textos.Exportando);
        QVERIFY(janela.BarraAndamento->isVisible());
        QVERIFY(!janela.BotaoFechar->isEnabled());
        const int antes = contador.pinturas;
        janela.update();
        QTRY_VERIFY(contador.pinturas > antes);
        QVERIFY(!janela.close());
        QVERIFY(janela.isVisible());
        QVERIFY(!terminou);

        liberar.release();
        QTRY_VERIFY(janela.VerificarConcluida());
        QCOMPARE(janela.LabelSituacao->text(), textos.Gravado);
        QCOMPARE(janela.TextoDetalhe->toPlainText(), QString("/h/d.pdf"));
        QVERIFY(!janela.BarraAndamento->isVisible());
        QVERIFY(janela.BotaoFechar->isEnabled());
        QTest::mouseClick(janela.BotaoFechar, Qt::LeftButton);
        QVERIFY(!janela.isVisible());
    }

    // Once the work is over, Return closes the window as it would a message box, and so does Escape, wherever
    // the focus is; before that, no key does.
    void teclasFecham_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("noTexto");  // the focus in the detail box, where the user selected the path
        QTest::addColumn<int>("modificadores");
        const int nenhum = Qt::NoModifier, teclado = Qt::KeypadModifier;
        QTest::newRow("Return") << int(Qt::Key_Return) << false << nenhum;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << nenhum;
        // The numeric keypad's Enter carries the keypad's modifier.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << teclado;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << nenhum;
        QTest::newRow("Return, in the text") << int(Qt::Key_Return) << true << nenhum;
        QTest::newRow("keypad Enter, in the text") << int(Qt::Key_Enter) << true << teclado;
        QTest::newRow("Escape, in the text") << int(Qt::Key_Escape) << true << nenhum;
    }
    void teclasFecham() {
        QFETCH(int, tecla);
        QFETCH(bool, noTexto);
        QFETCH(int, modificadores);
        const T_textos_programa textos = TextosProgramaPadrao();
        TTelaAndamento janela(DescreverAndamento(PROGRAMA_EXPORTACAO, textos), textos.Fechar);
        janela.show();
        QApplication::setActiveWindow(&janela);
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QSemaphore liberar;
        janela.Iniciar(
            [&] {
                liberar.tryAcquire(1, 20000);
                return T_resultado_programa{SituacaoPrograma::Gravado, QStringLiteral("/h/d.pdf"), {}, {}};
            },
            [&](const T_resultado_programa& r) { return DescreverResultado(PROGRAMA_EXPORTACAO, r, textos); });
        const auto pressionar = [&] {
            if (noTexto) janela.TextoDetalhe->setFocus();
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : &janela, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        };
        pressionar();
        QVERIFY(janela.isVisible());
        liberar.release();
        QTRY_VERIFY(janela.VerificarConcluida());
        pressionar();
        QVERIFY(!janela.isVisible());
    }

    // The path and the reason are shown whole in the room the window has, the progress bar's included, and
    // the window grows for a longer one; a text past the bound (a hand-edited destination of a million
    // characters) is shown as cut, at once.
    void detalheInteiro_data() {
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("motivo");
        const QString pastas = QStringLiteral("/home/usuario/pasta-com-nome-longo").repeated(18);
        QTest::newRow("a long path") << pastas + QStringLiteral("/d.pdf") << "";
        QTest::newRow("no blank or slash to break at") << u'/' + QString(700, u'a') << "";
        QTest::newRow("a long path and the reason") << pastas << QString::fromUtf8(": o nome é longo demais");
        QTest::newRow("a million characters")
            << u'/' + QString(1000000, u'a') << QString::fromUtf8(": o nome é longo demais");
    }
    void detalheInteiro() {
        QFETCH(QString, detalhe);
        QFETCH(QString, motivo);
        const T_textos_programa textos = TextosProgramaPadrao();
        TTelaAndamento janela(DescreverAndamento(PROGRAMA_EXPORTACAO, textos), textos.Fechar);
        janela.Mostrar();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QRect barra = janela.BarraAndamento->geometry();
        janela.Iniciar(
            [&] {
                if (motivo.isEmpty()) return T_resultado_programa{SituacaoPrograma::Gravado, detalhe, {}, {}};
                return T_resultado_programa{SituacaoPrograma::Falhou, detalhe, detalhe + motivo, {}};
            },
            [&](const T_resultado_programa& r) { return DescreverResultado(PROGRAMA_EXPORTACAO, r, textos); });
        QTRY_VERIFY(janela.VerificarConcluida());
        QTRY_VERIFY(janela.TextoDetalhe->height() >= janela.TextoDetalhe->minimumHeight());
        QCoreApplication::processEvents();

        const QString mostrado = janela.TextoDetalhe->toPlainText();
        QVERIFY(mostrado.size() <= TamanhoMaximoTextoJanela);
        QVERIFY(mostrado.endsWith(motivo.isEmpty() ? detalhe.right(20) : motivo));
        // Nothing to scroll to: every line is in sight.
        QCOMPARE(janela.TextoDetalhe->verticalScrollBar()->maximum(), 0);
        const QTextDocument* documento = janela.TextoDetalhe->document();
        qreal altura = documento->documentMargin();
        for (QTextBlock bloco = documento->begin(); bloco.isValid(); bloco = bloco.next())
            altura += documento->documentLayout()->blockBoundingRect(bloco).height();
        QVERIFY2(altura <= janela.TextoDetalhe->viewport()->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(altura).arg(janela.TextoDetalhe->viewport()->height())));
        // The progress bar's room went to the text.
        QVERIFY(janela.TextoDetalhe->geometry().bottom() >= barra.bottom());
    }

    void resultadoNaJanela_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("detalhe");  // the document's folder stands for "%1"
        QTest::addColumn<int>("erroSistema");
        QTest::addColumn<int>("codigo");
        const T_textos_programa t = TextosProgramaPadrao();
        QTest::newRow("export written") << "exportacao" << t.TituloExportacao << t.Gravado << "%1/d.pdf" << 0 << 0;
        // The system's reasons in the window's language, about the file they concern.
        QTest::newRow("export refused, no folder") << "pasta ausente" << t.TituloExportacao << t.FalhouExportacao
                                                   << QString::fromUtf8("%1/nenhuma: não existe") << ENOENT << 1;
        QTest::newRow("export refused, no folder, in its language")
            << "pasta ausente, ingles" << t.TituloExportacao << t.FalhouExportacao << "%1/nenhuma: is not there"
            << ENOENT << 1;
        QTest::newRow("export refused, a file in the way")
            << "arquivo no caminho" << t.TituloExportacao << t.FalhouExportacao
            << QString::fromUtf8("%1/arquivo: um arquivo está no caminho, no lugar de uma pasta") << ENOTDIR << 1;
        QTest::newRow("export refused, a folder") << "pasta" << t.TituloExportacao << t.FalhouExportacao
                                                  << QString::fromUtf8("%1/pasta.pdf: é uma pasta") << EISDIR << 1;
        // Here the save's own file beside the destination, whose name is longer than a name may be, could
        // not be made.
        QTest::newRow("export refused, a name too long")
            << "nome longo" << t.TituloExportacao << t.FalhouExportacao
            << "%1/" + QString(245, u'n') + ".pdf: " + QString::fromUtf8("o nome é longo demais") << ENAMETOOLONG << 1;
        QTest::newRow("nothing to export") << "nada" << t.TituloExportacao << t.NadaExportar << "" << 0 << 1;
        QTest::newRow("report, in its language") << "relatorio"
                                                 << "Report"
                                                 << "Saved to:"
                                                 << "%1/r.pdf" << 0 << 0;
    }
    void resultadoNaJanela() {
        QFETCH(QString, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, situacao);
        QFETCH(QString, detalhe);
        QFETCH(int, erroSistema);
        QFETCH(int, codigo);
        QFile::remove(CaminhoPreferencias(m_pasta));
        T_tarefa_programa tarefa = TarefaExportacao();
        if (caso == "relatorio") {
            tarefa = TarefaRelatorio();
            EscreverArquivo(CaminhoArquivoDados(m_pasta, 0), Dados);
            QVERIFY(GravarParametrosRelatorio(CaminhoConfiguracaoRelatorio(m_pasta),
                                              {"INGLES", m_saidas + "/r.dat", "", "", "", "0.0", ""}));
        } else if (caso != "nada") {
            EscreverArquivo(CaminhoArquivoDados(m_pasta, 1), Dados);
            T_parametros_exportacao p;
            p.Destino = m_saidas + "/d.pdf";
            if (caso.startsWith("pasta ausente")) p.Destino = m_saidas + "/nenhuma/d.pdf";
            if (caso.endsWith("ingles")) p.Idioma = "INGLES";
            if (caso == "arquivo no caminho") {
                EscreverArquivo(m_saidas + "/arquivo", "a file");
                p.Destino = m_saidas + "/arquivo/sub/d.pdf";
            }
            if (caso == "pasta") {
                QVERIFY(QDir().mkpath(m_saidas + "/pasta.pdf"));
                p.Destino = m_saidas + "/pasta.pdf";
            }
            if (caso == "nome longo") p.Destino = m_saidas + u'/' + QString(245, u'n') + ".pdf";
            p.Formato = FormatoPDF;
            p.NumeroArquivos = 1;
            QVERIFY(GravarParametrosExportacao(CaminhoPreferencias(m_pasta), p));
        }
        const T_visto visto = Executar(tarefa);
        QCOMPARE(visto.titulo, titulo);
        QCOMPARE(visto.situacao, situacao);
        QCOMPARE(visto.detalhe, detalhe.isEmpty() ? detalhe : detalhe.arg(m_saidas));
        QCOMPARE(visto.erroSistema, erroSistema);
        QCOMPARE(visto.codigo, codigo);
        if (codigo == 0) QVERIFY(QFileInfo::exists(visto.detalhe));
    }
};

QTEST_MAIN(TstTelaAndamento)
#include "tst_telaandamento.moc"
