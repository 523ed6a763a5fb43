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

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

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
                        "<MSG name=\"msgProgGravado\"><CAPTION>Saved to:</CAPTION></MSG></MENSAGENS>"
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
                return T_resultado_programa{SituacaoPrograma::Gravado, QStringLiteral("/h/d.pdf"), {}};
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

    void resultadoNaJanela_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("detalhe");  // the document's folder stands for "%1"
        QTest::addColumn<int>("codigo");
        const T_textos_programa t = TextosProgramaPadrao();
        QTest::newRow("export written") << "exportacao" << t.TituloExportacao << t.Gravado << "%1/d.pdf" << 0;
        QTest::newRow("export refused") << "pasta ausente" << t.TituloExportacao << t.FalhouExportacao
                                        << "%1/nenhuma/d.pdf: the folder does not exist" << 1;
        QTest::newRow("nothing to export") << "nada" << t.TituloExportacao << t.NadaExportar << "" << 1;
        QTest::newRow("report, in its language") << "relatorio"
                                                 << "Report"
                                                 << "Saved to:"
                                                 << "%1/r.pdf" << 0;
    }
    void resultadoNaJanela() {
        QFETCH(QString, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, situacao);
        QFETCH(QString, detalhe);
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
            p.Destino = m_saidas + (caso == "exportacao" ? "/d.pdf" : "/nenhuma/d.pdf");
            p.Formato = FormatoPDF;
            p.NumeroArquivos = 1;
            QVERIFY(GravarParametrosExportacao(CaminhoPreferencias(m_pasta), p));
        }
        const T_visto visto = Executar(tarefa);
        QCOMPARE(visto.titulo, titulo);
        QCOMPARE(visto.situacao, situacao);
        QCOMPARE(visto.detalhe, detalhe.isEmpty() ? detalhe : detalhe.arg(m_saidas));
        QCOMPARE(visto.codigo, codigo);
        if (codigo == 0) QVERIFY(QFileInfo::exists(visto.detalhe));
    }
};

QTEST_MAIN(TstTelaAndamento)
#include "tst_telaandamento.moc"
