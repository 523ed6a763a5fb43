// The record table's window over a collection downloaded through the real library: paging across its blocks
// (values in the user's decimal separator), a channel absent from a block, clicks while a block loads, a block
// gathered while another program holds the collection, smaller blocks, a showing without blocks, a dark desktop
// theme, and the window in the program. Its rules over plain data: tests/model/download/tst_stringgridcontrol.cpp.

#include "Colecaoretida.h"
#include "common/Ambienteteste.h"
#include "common/Colecaoregistros.h"
#include "common/Programateste.h"
#include "common/Temaescuro.h"

#include "core/Formatonumerico.h"
#include "download/Formcoleta.h"
#include "download/Formtabela.h"
#include "download/Stringgridcontrol.h"
#include "widgets/Imagemclicavel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QString Celula(const T_PAGINA_TABELA& p, int linha, int coluna) { return p.linhas.value(linha).value(coluna); }

QString Contador(const QLabel* atual, const QLabel* total) { return atual->text() + " / " + total->text(); }

}  // namespace

class TesteTabelaRegistros : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CColecaoRegistros> m_colecao;

    std::unique_ptr<TTelaTabela> NovaTela() {
        auto tela = std::make_unique<TTelaTabela>();
        tela->DefinirListas(m_colecao->listas.get(), m_colecao->listas->Quantidade());
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->DefinirCasasDecimais(1);
        return tela;
    }

    // Row numbers, first time stamp and the label texts of what the window shows.
    static QString Estado(const TTelaTabela& t) {
        const T_PAGINA_TABELA& p = t.ObterPagina();
        return QStringLiteral("bloco %1 pagina %2 linhas %3-%4 %5")
            .arg(Contador(t.LabelBlocoAtual, t.LabelBlocoTotal), Contador(t.LabelAtual, t.LabelTotal), Celula(p, 0, 0),
                 Celula(p, int(p.linhas.size()) - 1, 0), Celula(p, 0, 1));
    }

private slots:
    void initTestCase() {
        CFormatoNumerico::DefinirSeparadorDecimal(",");
        m_colecao = std::make_unique<CColecaoRegistros>();
        QVERIFY(m_colecao->Valida());
    }
    void cleanupTestCase() { m_colecao.reset(); }
    void cleanup() { CFormatoNumerico::DefinirSeparadorDecimal(","); }

    // A and C selected: C (the last selected) is the reference where it has samples; in blocks 1 and 3,
    // where C is absent, A is, and C's cells stay empty.
    void paginasAtravesDosBlocos() {
        QVERIFY(m_colecao->Consultar({"A", "C"}));
        auto tela = NovaTela();
        tela->show();
        QCOMPARE(tela->ObterPagina().cabecalho, QStringList({"", "TimeStamp", "A", "C", ""}));
        QCOMPARE(Estado(*tela), QString("bloco 1 / 3 pagina 1 / 2 linhas 1-20 2024/05/10 08:00:00.000000"));
        QCOMPARE(tela->ObterPagina().linhas[19].mid(2), QStringList({"19,0", "", ""}));

        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 1 / 3 pagina 2 / 2 linhas 21-30 2024/05/10 08:00:20.000000"));
        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 2 / 3 pagina 1 / 1 linhas 1-20 2024/05/10 08:00:30.000000"));
        QCOMPARE(tela->ObterEstado().canalReferencia, 2);
        QCOMPARE(tela->ObterPagina().linhas[3].mid(2), QStringList({"3,0", "3,2", ""}));
        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 3 / 3 pagina 1 / 2 linhas 1-20 2024/05/10 08:02:50.000000"));
        QCOMPARE(tela->ObterPagina().linhas[0].mid(2), QStringList({"0,0", "", ""}));
        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 3 / 3 pagina 2 / 2 linhas 21-25 2024/05/10 08:03:10.000000"));
        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 3 / 3 pagina 2 / 2 linhas 21-25 2024/05/10 08:03:10.000000"));
        QVERIFY(tela->ButtonAvancar->isEnabled());

        tela->ButtonVoltar->click();
        tela->ButtonVoltar->click();
        QCOMPARE(Estado(*tela), QString("bloco 2 / 3 pagina 1 / 1 linhas 1-20 2024/05/10 08:00:30.000000"));
        tela->SpeedButton2->click();
        QCOMPARE(Estado(*tela), QString("bloco 1 / 3 pagina 1 / 2 linhas 1-20 2024/05/10 08:00:00.000000"));
        tela->SpeedButton4->click();
        QCOMPARE(Estado(*tela), QString("bloco 3 / 3 pagina 2 / 2 linhas 21-25 2024/05/10 08:03:10.000000"));
        tela->SpeedButton1->click();
        QCOMPARE(Estado(*tela), QString("bloco 2 / 3 pagina 1 / 1 linhas 1-20 2024/05/10 08:00:30.000000"));
        tela->SpeedButton3->click();
        QCOMPARE(Estado(*tela), QString("bloco 3 / 3 pagina 1 / 2 linhas 1-20 2024/05/10 08:02:50.000000"));
        tela->close();
    }

    // While "next" loads block 2 the window repaints (a timer runs), but "first" and the close picture clicked
    // meanwhile do nothing: the page is the one "next" leads to, and the window stays.
    void cliquesDuranteACargaDeUmBloco() {
        QVERIFY(m_colecao->Consultar({"A", "C"}));
        auto tela = NovaTela();
        tela->show();
        tela->ButtonAvancar->click();
        QCOMPARE(Estado(*tela), QString("bloco 1 / 3 pagina 2 / 2 linhas 21-30 2024/05/10 08:00:20.000000"));
        bool durante = false;
        QTimer::singleShot(0, tela.get(), [&] {
            durante = true;
            QTest::mouseClick(tela->SpeedButton2, Qt::LeftButton);
            QTest::mouseClick(tela->Image2, Qt::LeftButton);
        });
        tela->ButtonAvancar->click();
        QVERIFY(durante);
        QTest::qWait(50);
        QCOMPARE(Estado(*tela), QString("bloco 2 / 3 pagina 1 / 1 linhas 1-20 2024/05/10 08:00:30.000000"));
        QVERIFY(tela->isVisible());
        tela->close();
    }

    // Another program holds the collection, writing it, as the window shows and gathers block 1: the library
    // waits for the store. Meanwhile the window serves a queued call, input held, which lets the collection go;
    // the block then shows as usual.
    void colecaoRetidaSemCongelar() {
        QVERIFY(m_colecao->Consultar({"A", "C"}));
        auto tela = NovaTela();
        CColecaoRetida retida(m_colecao->ArquivoColecao());
        QVERIFY(retida.Tomada());
        retida.LiberarPeloLaco();
        tela->show();
        QVERIFY(retida.VerificarServida());
        QCOMPARE(Estado(*tela), QString("bloco 1 / 3 pagina 1 / 2 linhas 1-20 2024/05/10 08:00:00.000000"));
        tela->close();
    }

    // Blocks of 7 records at most: the partition changes, the rows stay those of the collection, in order.
    void blocosMenoresComTodosOsCanais() {
        CBancadaColeta::DefinirRegistrosPorBloco(7);
        QVERIFY(m_colecao->Consultar({"A", "B", "C"}));
        auto tela = NovaTela();
        tela->DefinirCasasDecimais(2);
        CFormatoNumerico::DefinirSeparadorDecimal(".");
        tela->show();
        const int blocos = tela->ObterEstado().quantidadeBlocos;
        QVERIFY(blocos > 3);
        QStringList tempos;
        for (int i = 0; i < blocos; ++i) {
            QCOMPARE(tela->LabelBlocoAtual->text(), QString::number(i + 1));
            for (const QStringList& linha : tela->ObterPagina().linhas) tempos << linha[1];
            tela->ButtonAvancar->click();
        }
        QCOMPARE(tempos.size(), 75);
        QStringList ordenados = tempos;
        ordenados.sort();
        ordenados.removeDuplicates();
        QCOMPARE(ordenados, tempos);
        QCOMPARE(tempos.last(), QString("2024/05/10 08:03:14.000000"));
        tela->SpeedButton4->click();
        QCOMPARE(tela->ObterPagina().linhas.last().mid(2), QStringList({"24.00", "24.10", ""}));
        tela->close();
        CBancadaColeta::DefinirRegistrosPorBloco(0);
    }

    // A showing without blocks starts empty, whatever an earlier showing held.
    void semBlocosComecaVazia() {
        QVERIFY(m_colecao->Consultar({"A"}));
        auto tela = NovaTela();
        tela->show();
        QCOMPARE(tela->ObterPagina().linhas.size(), 20);
        tela->close();

        QVERIFY(m_colecao->ConsultarVazio());
        tela->DefinirListas(m_colecao->listas.get(), 0);
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->show();
        QCOMPARE(tela->ObterPagina().linhas.size(), 0);
        QCOMPARE(tela->ObterPagina().cabecalho, QStringList({"", "TimeStamp"}));
        QCOMPARE(Contador(tela->LabelAtual, tela->LabelTotal), QString("1 / 1"));
        QCOMPARE(Contador(tela->LabelBlocoAtual, tela->LabelBlocoTotal), QString("0 / 0"));
        tela->ButtonAvancar->click();
        tela->SpeedButton4->click();
        QCOMPARE(tela->ObterPagina().linhas.size(), 0);
        tela->close();

        // Shown again without anything lent: the window forgot the lists at its close.
        tela->show();
        QCOMPARE(tela->ObterPagina().linhas.size(), 0);
        tela->close();
    }

    // Under a dark desktop theme the table shows as under a light one: its rows, its number column and its
    // headings keep their light backgrounds under their black text.
    void temaEscuro() {
        QVERIFY(m_colecao->Consultar({"A", "B"}));
        auto tela = NovaTela();
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
        const QImage clara = tela->grab().toImage();
        {
            CTemaEscuro tema;
            QCOMPARE(tela->grab().toImage(), clara);
        }
        tela->close();
    }

    // In the program: translated on showing, and closing brings the collection screen back.
    void naJanelaDoPrograma() {
        CProgramaTeste programa;
        programa.Iniciar();
        QVERIFY(m_colecao->Consultar({"B"}));
        TelaColeta->show();
        TelaColeta->setWindowState(Qt::WindowMinimized);
        TelaTabela->DefinirListas(m_colecao->listas.get(), m_colecao->listas->Quantidade());
        TelaTabela->DefinirCanais(&m_colecao->canais);
        TelaTabela->DefinirDeviceInterface(m_colecao->Adaptador());
        // As the collection screen does when it opens the table over itself.
        TelaTabela->DefinirJanelaOrigem(TelaColeta);
        TelaTabela->show();
        QCOMPARE(TelaTabela->SpeedButton4->toolTip(), QString::fromUtf8("Última página"));
        QCOMPARE(TelaTabela->Label1->text(), QString::fromUtf8("Página"));
        QCOMPARE(TelaTabela->ObterPagina().linhas.size(), 20);
        TelaTabela->Image2Click();
        QVERIFY(!TelaTabela->isVisible());
        QVERIFY(!(TelaColeta->windowState() & Qt::WindowMinimized));
        TelaColeta->hide();
    }
};

QTEST_MAIN(TesteTabelaRegistros)
#include "tst_tabelaregistros.moc"
