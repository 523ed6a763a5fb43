// The record table's rules over plain data: where each navigation button leads across blocks, and what a
// page holds (rows, columns, time stamps, values matched to the millisecond).

#include "common/Colecaoregistros.h"

#include "core/Datahora.h"
#include "download/Stringgridcontrol.h"

#include <QtTest>

#include <cmath>

namespace {

// Tests the record table's navigation and page building over CBlocoFicticio data. NavegarTabela
// moves a block number in T_ESTADO_BLOCO and a page index. It calls a loader whenever it changes
// block, and here the loader logs the block and sets the new block's reference sample count.
// MontarPaginaTabela turns a block's state, a page, a count of places and a separator into header
// and row texts. BuscarAmostra finds another channel's sample at the same millisecond. DataHora
// converts a QDateTime into the date-time number the blocks store, which counts days, so k /
// 86400.0 steps k seconds.
double DataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

}  // namespace

class TesteStringGridControl : public QObject {
    Q_OBJECT

private slots:
    // --- navigation rules ---

    void navegacao_data() {
        // One entry per block with its reference sample count; blocks are numbered from 1, so
        // blocos.value(bloco − 1) is the current block's count and 0 with no blocks.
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
        // A page holds 20 rows, so 45 samples make pages 0..2; next from page 2 loads block 2 at
        // page 0.
        caso("next from the last page loads the next block", {45, 40, 15}, 1, 2, C::Proxima, 2, 0, {2});
        caso("next on the last page of the last block stays", {45, 40}, 2, 1, C::Proxima, 2, 1, {});
        // An empty last block has one empty page, and next stays on it.
        caso("next in an empty last block stays", {45, 0}, 2, 0, C::Proxima, 2, 0, {});
        caso("previous within the block", {45}, 1, 2, C::Anterior, 1, 1, {});
        // Previous from page 0 of block 3 loads block 2 and lands on its last page; 15 samples
        // make one page, page 0.
        caso("previous from page 1 goes to the last page before", {45, 15, 30}, 3, 0, C::Anterior, 2, 0, {2});
        caso("previous on the first page of block 1", {45, 40}, 1, 0, C::Anterior, 1, 0, {});
        // Back 100 from page 100 reaches page 0 without leaving the block.
        caso("back 100 from page 100", {5000, 40}, 1, 100, C::Voltar100, 1, 0, {});
        // From page 99 of block 2, 100 pages back crosses into block 1 and lands on its last page,
        // 2 for 45 samples.
        caso("back 100 from page 99 of block 2", {45, 2500}, 2, 99, C::Voltar100, 1, 2, {1});
        // Within the first block, back 100 stops at page 0.
        caso("back 100 within block 1", {2500}, 1, 50, C::Voltar100, 1, 0, {});
        caso("forward 100 within the block", {5000}, 1, 10, C::Avancar100, 1, 110, {});
        // 100 pages forward from page 1 of a 3-page block passes its end, so block 2 is loaded at
        // page 0.
        caso("forward 100 past the block", {45, 40}, 1, 1, C::Avancar100, 2, 0, {2});
        // Past the last block it stops at that block's last page, 1 for 40 samples.
        caso("forward 100 past the last block", {45, 40}, 2, 0, C::Avancar100, 2, 1, {});
        caso("first from block 3", {45, 40, 15}, 3, 0, C::Primeira, 1, 0, {1});
        caso("first within block 1", {45, 40, 15}, 1, 2, C::Primeira, 1, 0, {});
        // Last loads the final block; 41 samples make three pages, so page 2.
        caso("last from block 1", {45, 40, 41}, 1, 0, C::Ultima, 3, 2, {3});
        caso("last within the last block", {45, 40}, 2, 0, C::Ultima, 2, 1, {});
        // With no blocks nothing moves and nothing is loaded.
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
        // The loader logs each block it is asked for and gives the state that block's sample
        // count, which the command then uses to place the page.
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
        // An empty block still reports one page, with no rows.
        QTest::newRow("empty block") << 0 << 0 << 1 << QStringList{};
    }

    void paginasDeUmBloco() {
        QFETCH(int, amostras);
        QFETCH(int, pagina);
        QFETCH(int, paginas);
        QFETCH(QStringList, numeros);
        // One selected channel "A", with samples one second apart and values 0, 1, 2, …
        CBlocoFicticio b({"A"}, {1});
        const double t0 = DataHora(CColecaoRegistros::Inicio);
        for (int k = 0; k < amostras; ++k) b.Acrescentar(0, t0 + k / 86400.0, 0, float(k));
        b.DefinirReferencia(0);
        const T_PAGINA_TABELA p = MontarPaginaTabela(b.estado, pagina, 0, ",");
        QCOMPARE(p.paginas, paginas);
        QCOMPARE(ContarPaginas(amostras), paginas);
        QStringList vistos;
        for (const QStringList& linha : p.linhas) vistos << linha[0];
        // For rows that list two numbers, only the first and last row numbers are compared.
        if (numeros.size() == 2 && vistos.size() > 2) vistos = {vistos.first(), vistos.last()};
        QCOMPARE(vistos, numeros);
        QVERIFY(p.linhas.size() <= LinhasPorPagina);
    }

    // 30 channels in the list, 3 selected: 32 columns, the selected ones first in list order.
    void colunasDosCanaisSelecionados() {
        QStringList nomes;
        // Flags select channels 4, 10 and 29 out of the 30.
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
        // A row-number column, TimeStamp, the three selected channels, then 27 empty headers: 30
        // channels plus two columns.
        QCOMPARE(p.cabecalho.size(), 32);
        QCOMPARE(p.cabecalho.mid(0, 5), QStringList({"", "TimeStamp", "T4", "T10", "T29"}));
        QCOMPARE(p.cabecalho.mid(5), QStringList(27, QString()));
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.linhas[2].size(), 32);
        // The third row, k = 2, holds 4 + 2, 10 + 2 and 29 + 2, written with no places.
        QCOMPARE(p.linhas[2].mid(0, 5), QStringList({"3", "2024/05/10 08:00:02.000000", "6", "12", "31"}));
    }

    // The rows follow the reference channel; another channel's value is found at the same instant to the
    // millisecond, also when its date-time differs in the last bits, and never at another millisecond.
    void valoresNoMesmoMilissegundo() {
        CBlocoFicticio b({"A", "B", "C"}, {1, 1, 1});
        // t is seven seconds after the collection's start.
        const double t = DataHora(CColecaoRegistros::Inicio) + 7.0 / 86400.0;
        // t's neighbours one ulp away stand for date-times that differ only in the last bits.
        const double umPoucoDepois = std::nextafter(t, 1e9);
        const double umPoucoAntes = std::nextafter(t, 0.0);
        // A: three samples in one second, told apart by their millisecond field.
        b.Acrescentar(0, t, 0, 1.5f);
        // The third argument is the millisecond field, shown in the row's time stamp; 250 appears
        // as .000250.
        b.Acrescentar(0, t, 250, 2.5f);
        b.Acrescentar(0, t, 500, 3.5f);
        // B: the same instants with date-times a bit off, but one of them a millisecond late.
        b.Acrescentar(1, umPoucoAntes, 0, 10.25f);
        // B's middle sample is at millisecond 251, so row 2 finds no B value and shows empty text.
        b.Acrescentar(1, umPoucoDepois, 251, 20.25f);
        b.Acrescentar(1, umPoucoDepois, 500, 30.25f);
        // C: the reference, with every instant of A.
        b.Acrescentar(2, t, 0, 0.0f);
        b.Acrescentar(2, t, 250, 0.0f);
        // −0.001 at two places is written "0,00", with no minus sign.
        b.Acrescentar(2, t, 500, -0.001f);
        b.DefinirReferencia(2);
        const T_PAGINA_TABELA p = MontarPaginaTabela(b.estado, 0, 2, ",");
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.linhas[0], QStringList({"1", "2024/05/10 08:00:07.000000", "1,50", "10,25", "0,00"}));
        QCOMPARE(p.linhas[1], QStringList({"2", "2024/05/10 08:00:07.000250", "2,50", "", "0,00"}));
        QCOMPARE(p.linhas[2], QStringList({"3", "2024/05/10 08:00:07.000500", "3,50", "30,25", "0,00"}));
        // The search itself.
        const TListaAmostras& listaB = *b.listas->Lista(1);
        // The search key is the date-time's whole milliseconds plus the millisecond field. It
        // finds index 1 only at 251, gives −1 at 250 and a second later, and gives −1 in an empty
        // list.
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t), 251}), 1);
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t), 250}), -1);
        QCOMPARE(BuscarAmostra(listaB, {MilissegundosDataHora(t) + 1000, 0}), -1);
        QCOMPARE(BuscarAmostra(TListaAmostras{}, {0, 0}), -1);
    }
};

QTEST_GUILESS_MAIN(TesteStringGridControl)
#include "tst_stringgridcontrol.moc"
