// The record table: where each navigation button leads across blocks, what a page holds (rows, columns,
// time stamps, values matched to the millisecond, the user's decimal separator), and the window over a
// collection downloaded through the real library: paging across its blocks, a channel absent from a block,
// and a showing without blocks.

#include "app/Programateste.h"
#include "common/Ambienteteste.h"
#include "common/Colecaoregistros.h"
#include "common/Temaescuro.h"

#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "download/Formcoleta.h"
#include "download/Formtabela.h"
#include "download/Stringgridcontrol.h"
#include "widgets/Imagemclicavel.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cmath>

namespace {

double DataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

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

    // --- navigation rules ---

    void navegacao_data() {
        QTest::addColumn<QVector<int>>("blocos");  // reference samples of each block
        QTest::addColumn<int>("bloco");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("comando");
        QTest::addColumn<int>("blocoFinal");
        QTest::addColumn<int>("paginaFinal");
        QTest::addColumn<QVector<int>>("carregados");
        const auto caso = [](const char* nome, QVector<int> blocos, int bloco, int pagina, TComandoTabela c,
                             int blocoFinal, int paginaFinal, QVector<int> carregados) {
            QTest::newRow(nome) << blocos << bloco << pagina << int(c) << blocoFinal << paginaFinal << carregados;
        };
        using C = TComandoTabela;
        caso("next within the block", {45, 40, 15}, 1, 0, C::Proxima, 1, 1, {});
        caso("next from the last page loads the next block", {45, 40, 15}, 1, 2, C::Proxima, 2, 0, {2});
        caso("next on the last page of the last block stays", {45, 40}, 2, 1, C::Proxima, 2, 1, {});
        caso("next in an empty last block stays", {45, 0}, 2, 0, C::Proxima, 2, 0, {});
        caso("previous within the block", {45}, 1, 2, C::Anterior, 1, 1, {});
        caso("previous from page 1 goes to the last page before", {45, 15, 30}, 3, 0, C::Anterior, 2, 0, {2});
        caso("previous on the first page of block 1", {45, 40}, 1, 0, C::Anterior, 1, 0, {});
        caso("back 100 from page 100", {5000, 40}, 1, 100, C::Voltar100, 1, 0, {});
        caso("back 100 from page 99 of block 2", {45, 2500}, 2, 99, C::Voltar100, 1, 2, {1});
        caso("back 100 within block 1", {2500}, 1, 50, C::Voltar100, 1, 0, {});
        caso("forward 100 within the block", {5000}, 1, 10, C::Avancar100, 1, 110, {});
        caso("forward 100 past the block", {45, 40}, 1, 1, C::Avancar100, 2, 0, {2});
        caso("forward 100 past the last block", {45, 40}, 2, 0, C::Avancar100, 2, 1, {});
        caso("first from block 3", {45, 40, 15}, 3, 0, C::Primeira, 1, 0, {1});
        caso("first within block 1", {45, 40, 15}, 1, 2, C::Primeira, 1, 0, {});
        caso("last from block 1", {45, 40, 41}, 1, 0, C::Ultima, 3, 2, {3});
        caso("last within the last block", {45, 40}, 2, 0, C::Ultima, 2, 1, {});
        caso("no block: next", {}, 0, 0, C::Proxima, 0, 0, {});
        caso("no block: last", {}, 0, 0, C::Ultima, 0, 0, {});
        caso("no block: first", {}, 0, 0, C::Primeira, 0, 0, {});
    }

    void navegacao() {
        QFETCH(QVector<int>, blocos);
        QFETCH(int, bloco);
        QFETCH(int, pagina);
        QFETCH(int, comando);
        QFETCH(int, blocoFinal);
        QFETCH(int, paginaFinal);
        QFETCH(QVector<int>, carregados);
        T_ESTADO_BLOCO estado;
        estado.quantidadeBlocos = int(blocos.size());
        estado.blocoAtual = bloco;
        estado.amostrasReferencia = blocos.value(bloco - 1);
        QVector<int> lidos;
        NavegarTabela(TComandoTabela(comando), pagina, estado, [&] {
            lidos << estado.blocoAtual;
            estado.amostrasReferencia = blocos.value(estado.blocoAtual - 1);
        });
        QCOMPARE(estado.blocoAtual, blocoFinal);
        QCOMPARE(pagina, paginaFinal);
        QCOMPARE(lidos, carregados);
    }

    // --- pages ---

    void paginasDeUmBloco_data() {
        QTest::addColumn<int>("amostras");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QStringList>("numeros");
        QTest::newRow("45 samples, last page") << 45 << 2 << 3 << QStringList{"41", "42", "43", "44", "45"};
        QTest::newRow("40 samples, second page") << 40 << 1 << 2 << QStringList{"21", "40"};
        QTest::newRow("15 samples") << 15 << 0 << 1 << QStringList{"1", "15"};
        QTest::newRow("empty block") << 0 << 0 << 1 << QStringList{};
    }

    void paginasDeUmBloco() {
        QFETCH(int, amostras);
        QFETCH(int, pagina);
        QFETCH(int, paginas);
        QFETCH(QStringList, numeros);
        CBlocoFicticio b({"A"}, {1});
        const double t0 = DataHora(CColecaoRegistros::Inicio);
        for (int k = 0; k < amostras; ++k) b.Acrescentar(0, t0 + k / 86400.0, 0, float(k));
        b.DefinirReferencia(0);
        const T_PAGINA_TABELA p = MontarPaginaTabela(b.estado, pagina, 0, ",");
        QCOMPARE(p.paginas, paginas);
        QCOMPARE(ContarPaginas(amostras), paginas);
        QStringList vistos;
        for (const QStringList& linha : p.linhas) vistos << linha[0];
        if (numeros.size() == 2 && vistos.size() > 2) vistos = {vistos.first(), vistos.last()};
        QCOMPARE(vistos, numeros);
        QVERIFY(p.linhas.size() <= LinhasPorPagina);
    }

    // 30 channels in the list, 3 selected: 32 columns, the selected ones first in list order.
    void colunasDosCanaisSelecionados() {
        QStringList nomes;
        QVector<int> flags(30, 0);
        for (int i = 0; i < 30; ++i) nomes << QStringLiteral("T%1").arg(i);
        flags[4] = flags[10] = flags[29] = 1;
        CBlocoFicticio b(nomes, flags);
        const double t0 = DataHora(CColecaoRegistros::Inicio);
        for (int k = 0; k < 3; ++k) {
            b.Acrescentar(4, t0 + k / 86400.0, 0, 4.0f + k);
            b.Acrescentar(10, t0 + k / 86400.0, 0, 10.0f + k);
            b.Acrescentar(29, t0 + k / 86400.0, 0, 29.0f + k);
        }
        b.DefinirReferencia(29);
        const T_PAGINA_TABELA p = MontarPaginaTabela(b.estado, 0, 0, ",");
        QCOMPARE(p.cabecalho.size(), 32);
        QCOMPARE(p.cabecalho.mid(0, 5), QStringList({"", "TimeStamp", "T4", "T10", "T29"}));
        QCOMPARE(p.cabecalho.mid(5), QStringList(27, QString()));
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.linhas[2].size(), 32);
        QCOMPARE(p.linhas[2].mid(0, 5), QStringList({"3", "2024/05/10 08:00:02.000000", "6", "12", "31"}));
    }

    // The rows follow the reference channel; another channel's value is found at the same instant to the
    // millisecond, also when its date-time differs in the last bits, and never at another millisecond.
    void valoresNoMesmoMilissegundo() {
        CBlocoFicticio b({"A", "B", "C"}, {1, 1, 1});
        const double t = DataHora(CColecaoRegistros::Inicio) + 7.0 / 86400.0;
        const double umPoucoDepois = std::nextafter(t, 1e9);
        const double umPoucoAntes = std::nextafter(t, 0.0);
        // A: three samples in one second, told apart by their millisecond field.
        b.Acrescentar(0, t, 0, 1.5f);
        b.Acrescentar(0, t, 250, 2.5f);
        b.Acrescentar(0, t, 500, 3.5f);
        // B: the same instants with date-times a bit off, but one of them a millisecond late.
        b.Acrescentar(1, umPoucoAntes, 0, 10.25f);
        b.Acrescentar(1, umPoucoDepois, 251, 20.25f);
        b.Acrescentar(1, umPoucoDepois, 500, 30.25f);
        // C: the reference, with every instant of A.
        b.Acrescentar(2, t, 0, 0.0f);
        b.Acrescentar(2, t, 250, 0.0f);
        b.Acrescentar(2, t, 500, -0.001f);
        b.DefinirReferencia(2);
        const T_PAGINA_TABELA p = MontarPaginaTabela(b.estado, 0, 2, ",");
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.linhas[0], QStringList({"1", "2024/05/10 08:00:07.000000", "1,50", "10,25", "0,00"}));
        QCOMPARE(p.linhas[1], QStringList({"2", "2024/05/10 08:00:07.000250", "2,50", "", "0,00"}));
        QCOMPARE(p.linhas[2], QStringList({"3", "2024/05/10 08:00:07.000500", "3,50", "30,25", "0,00"}));
        // The search itself.
        const TListaAmostras& listaB = *b.listas->Lista(1);
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t), 251}), 1);
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t), 250}), -1);
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t) + 1000, 0}), -1);
        QCOMPARE(BuscarAmostra(TListaAmostras{}, {0, 0}), -1);
    }

    void formatoDosValores_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("comma") << double(12.35f) << 2 << "," << "12,35";
        QTest::newRow("point") << double(12.35f) << 2 << "." << "12.35";
        QTest::newRow("three places rounded") << double(21.34567f) << 3 << "," << "21,346";
        QTest::newRow("no places") << 12.6 << 0 << "," << "13";
        QTest::newRow("six places") << -1.5 << 6 << "," << "-1,500000";
        QTest::newRow("other count: one place") << 12.34 << 9 << "," << "12,3";
        QTest::newRow("negative count: one place") << 12.34 << -1 << "," << "12,3";
        QTest::newRow("no negative zero") << -0.001 << 2 << "," << "0,00";
        QTest::newRow("not a number") << double(NAN) << 2 << "," << "";
        QTest::newRow("infinite") << double(INFINITY) << 2 << "," << "";
        QTest::newRow("no grouping") << 1234567.0 << 1 << "," << "1234567,0";
        // clang-format on
    }

    void formatoDosValores() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, separador);
        QFETCH(QString, esperado);
        QCOMPARE(FormatarValorAmostra(valor, casas, separador), esperado);
    }

    // --- the window over the collection ---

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
