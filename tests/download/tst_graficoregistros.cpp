// The record chart over a collection downloaded through the real library: its series, the points of every
// block aligned by sample index, the break where the recording paused (and none where blocks follow one
// another), the drawn pieces of each line, the Y range that grows with the values and the one typed in,
// the read-out under the mouse, the progress on the collection screen, a reload, and printing.

#include "common/Ambienteteste.h"
#include "common/Colecaoregistros.h"
#include "common/Dialogosteste.h"

#include "coleta/Formatoamostras.h"
#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "download/Formgrafico.h"
#include "grafico/Dadosgrafico.h"
#include "grafico/Desenhografico.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Imagemclicavel.h"

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

qint64 Instante(const QDateTime& momento, int ms = 0) {
    return MilissegundosDataHora(CDataHora::DeQDateTime(momento)) + ms;
}
qint64 Instante(int segundosDesdeInicio, int ms = 0) {
    return Instante(CColecaoRegistros::Inicio.addSecs(segundosDesdeInicio), ms);
}

// What the chart's load showed on the collection screen.
struct TProgressoVisto {
    QStringList eventos;
    QList<int> posicoes;
    T_progresso_grafico Progresso() {
        T_progresso_grafico p;
        p.Mostrar = [this](bool v) { eventos << (v ? "shown" : "hidden"); };
        p.DefinirBloco = [this](int b, int n) { eventos << QStringLiteral("%1/%2").arg(b).arg(n); };
        p.DefinirEtapa = [this](const QString& etapa) { eventos << etapa; };
        p.IniciarBarra = [this](int m) { eventos << QStringLiteral("0..%1").arg(m); };
        p.DefinirPosicao = [this](int posicao) { posicoes << posicao; };
        return p;
    }
};

}  // namespace

class TesteGraficoRegistros : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CColecaoRegistros> m_colecao;

    std::unique_ptr<TTelaGrafico> Carregar(const QStringList& canais, int casas, TProgressoVisto* progresso = nullptr) {
        if (!m_colecao->Consultar(canais)) return {};
        auto tela = std::make_unique<TTelaGrafico>();
        if (progresso) tela->DefinirProgresso(progresso->Progresso());
        tela->DefinirListas(m_colecao->listas.get(), m_colecao->listas->Quantidade());
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->PrepararSeries();
        tela->DefinirCasasDecimais(casas);
        tela->CarregarGrafico();
        return tela;
    }

private slots:
    void initTestCase() {
        CFormatoNumerico::DefinirSeparadorDecimal(",");
        m_colecao = std::make_unique<CColecaoRegistros>();
        QVERIFY(m_colecao->Valida());
    }
    void cleanupTestCase() { m_colecao.reset(); }
    void cleanup() { CFormatoNumerico::DefinirSeparadorDecimal(","); }

    // Three blocks: the channels change between blocks 1 and 2 without a pause (no break), and block 3
    // follows a pause of two minutes (a break one second, the sampling interval, after block 2's last
    // point, in every line). C, absent from blocks 1 and 3, is drawn where it has samples.
    void seriesELacunas() {
        TProgressoVisto progresso;
        auto tela = Carregar({"A", "B", "C"}, 1, &progresso);
        QVERIFY(tela);
        const CDadosGrafico& d = tela->ObterDados();
        QCOMPARE(d.ContarSeries(), 3);
        QCOMPARE(d.Serie(0).titulo, QString("A"));
        QCOMPARE(d.Serie(2).titulo, QString("C"));

        const T_SERIE_GRAFICO& a = d.Serie(0);
        QCOMPARE(a.Quantidade(), 30 + 20 + 1 + 25);
        for (int i = 1; i < a.Quantidade(); ++i) QVERIFY(a.instantes[i] > a.instantes[i - 1]);
        QCOMPARE(a.instantes[0], Instante(0));
        QCOMPARE(a.instantes[30], Instante(30));  // block 2 joins block 1
        QCOMPARE(a.valores[30], 0.0);
        QCOMPARE(a.instantes[49], Instante(49));
        QCOMPARE(a.instantes[50], Instante(50));  // the break, one interval after the last point
        QVERIFY(T_SERIE_GRAFICO::Lacuna(a.valores[50]));
        QCOMPARE(a.instantes[51], Instante(CColecaoRegistros::InicioBloco3()));
        QCOMPARE(a.valores[75], 24.0);
        int lacunas = 0;
        for (double v : a.valores) lacunas += T_SERIE_GRAFICO::Lacuna(v) ? 1 : 0;
        QCOMPARE(lacunas, 1);

        const T_SERIE_GRAFICO& c = d.Serie(2);
        QCOMPARE(c.Quantidade(), 20 + 1);
        QCOMPARE(c.instantes.first(), Instante(30));
        QCOMPARE(c.valores[19], 19.2);
        QVERIFY(T_SERIE_GRAFICO::Lacuna(c.valores[20]));
        QCOMPARE(d.Serie(1).valores[29], 29.1);

        // The drawn lines: a new piece after the break, in the same colour.
        QList<QLineSeries*> pedacos = tela->ObterSegmentos(0);
        QCOMPARE(pedacos.size(), 2);
        QCOMPARE(pedacos[0]->count(), 50);
        QCOMPARE(pedacos[1]->count(), 25);
        QCOMPARE(pedacos[1]->color(), pedacos[0]->color());
        QCOMPARE(pedacos[0]->objectName(), QString("Series1"));
        CEscalaTempoGrafico escala;
        QCOMPARE(pedacos[1]->at(0), QPointF(escala.XDoInstante(a.instantes[51]), 0.0));
        QCOMPARE(tela->ObterSegmentos(2).size(), 1);
        QCOMPARE(tela->ObterSegmentos(2)[0]->count(), 20);
        QVERIFY(tela->ObterSegmentos(1)[0]->color() != pedacos[0]->color());

        // The Y range grew from 0 .. 5: A's 0,0 took the minimum to -2; A's 29,0 the maximum to 31, which
        // B's 29,1 no longer reaches.
        QCOMPARE(d.ObterMinimoY(), -2.0);
        QCOMPARE(d.ObterMaximoY(), 31.0);
        QCOMPARE(tela->ObterEixoY()->min(), -2.0);
        QCOMPARE(tela->ObterEixoY()->max(), 31.0);

        // The read-out names the series' channels; the boxes of unused series are hidden.
        QCOMPARE(tela->Labels[2]->text(), QString("C"));
        QVERIFY(!tela->Labels[3]->isVisibleTo(tela.get()));
        QVERIFY(!tela->AdvSmoothLabels[3]->isVisibleTo(tela.get()));
        QVERIFY(tela->AdvSmoothLabels[2]->isVisibleTo(tela.get()));

        // After the blocks the lines are laid out, a step of the bar a series, under a label of their own.
        QCOMPARE(progresso.eventos, QStringList({"shown", "0..30", "1/3", "0..20", "2/3", "0..25", "3/3",
                                                 "Desenhando...", "0..3", "hidden"}));
        QCOMPARE(progresso.posicoes.last(), 3);
        QVERIFY(progresso.posicoes.contains(25));
    }

    // The screens repaint during the load (a timer runs), but a click or a key meanwhile is thrown away,
    // not held back until the load is over, and input returns after it.
    void semEntradaDuranteACarga() {
        QPushButton outra(QStringLiteral("Outra"));
        outra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outra));
        int cliques = 0;
        connect(&outra, &QPushButton::clicked, &outra, [&] { ++cliques; });
        bool durante = false;
        QTimer::singleShot(0, &outra, [&] {
            durante = true;
            QTest::mouseClick(&outra, Qt::LeftButton);
            QTest::keyClick(&outra, Qt::Key_Space);
        });
        auto tela = Carregar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        QVERIFY(durante);
        QTest::qWait(20);
        QCOMPARE(cliques, 0);
        QCOMPARE(tela->ObterDados().Serie(0).Quantidade(), 76);
        QTest::mouseClick(&outra, Qt::LeftButton);
        QCOMPARE(cliques, 1);
    }

    void leituraSobOMouse() {
        auto tela = Carregar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        const auto leitura = [&] {
            return QStringList{tela->AdvSmoothLabels[0]->text(), tela->AdvSmoothLabels[1]->text(),
                               tela->AdvSmoothLabels[2]->text()};
        };
        QCOMPARE(leitura(), QStringList({"", "", ""}));
        // Between two points: the one before. C has no point yet there and shows nothing.
        tela->MostrarLeitura(Instante(10, 500));
        QCOMPARE(leitura(), QStringList({"10,0", "10,1", ""}));
        QCOMPARE(tela->Label17->text(),
                 CFormatoNumerico::FormatarDataHora(CDataHora::DeQDateTime(CColecaoRegistros::Inicio.addSecs(10))));
        tela->MostrarLeitura(Instante(33));
        QCOMPARE(leitura(), QStringList({"3,0", "3,1", "3,2"}));
        // Over the pause every series is at its break and shows no value, also C, whose line ends there.
        tela->MostrarLeitura(Instante(50, 500));
        QCOMPARE(leitura(), QStringList({"", "", ""}));
        QCOMPARE(tela->Label17->text(),
                 CFormatoNumerico::FormatarDataHora(CDataHora::DeQDateTime(CColecaoRegistros::Inicio.addSecs(50))));
        tela->MostrarLeitura(Instante(48, 500));
        QCOMPARE(leitura(), QStringList({"18,0", "18,1", "18,2"}));
        // In block 3, with the user's point as separator.
        CFormatoNumerico::DefinirSeparadorDecimal(".");
        tela->MostrarLeitura(Instante(CColecaoRegistros::InicioBloco3().addSecs(10)));
        QCOMPARE(leitura(), QStringList({"10.0", "10.1", ""}));
        QCOMPARE(tela->Label17->text(), CFormatoNumerico::FormatarDataHora(
                                            CDataHora::DeQDateTime(CColecaoRegistros::InicioBloco3().addSecs(10))));
        // Left of the first point and right of the last: nothing changes.
        tela->MostrarLeitura(Instante(-5));
        tela->MostrarLeitura(Instante(3600));
        QCOMPARE(leitura(), QStringList({"10.0", "10.1", ""}));
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(-5)), -1);
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(3600)), -1);
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(0)), 0);
    }

    // A narrow plot: a line holds at most two points a pixel column and keeps its breaks, while the
    // read-out under the mouse still gives each point's own value; back to its width, every point again.
    void linhasNoTamanhoDoPlot() {
        auto tela = Carregar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
        const QSize tamanho = tela->Grafico->size();
        QCOMPARE(tela->ObterSegmentos(0)[0]->count(), 50);

        tela->Grafico->resize(150, tamanho.height());
        QTRY_VERIFY(tela->Grafico->chart()->plotArea().width() < 120);
        const int colunas = int(std::ceil(tela->Grafico->chart()->plotArea().width()));
        const QList<QLineSeries*> pedacos = tela->ObterSegmentos(0);
        QCOMPARE(pedacos.size(), 2);
        QVERIFY(pedacos[0]->count() < 50);
        QVERIFY(pedacos[0]->count() + pedacos[1]->count() <= 2 * colunas);
        QCOMPARE(tela->ObterSegmentos(2).size(), 1);
        tela->MostrarLeitura(Instante(33, 200));
        QCOMPARE(tela->AdvSmoothLabels[0]->text(), QString("3,0"));
        QCOMPARE(tela->AdvSmoothLabels[2]->text(), QString("3,2"));
        tela->MostrarLeitura(Instante(50, 500));
        QCOMPARE(tela->AdvSmoothLabels[0]->text(), QString());
        tela->MostrarLeitura(Instante(CColecaoRegistros::InicioBloco3().addSecs(7)));
        QCOMPARE(tela->AdvSmoothLabels[1]->text(), QString("7,1"));

        tela->Grafico->resize(tamanho);
        QTRY_COMPARE(tela->ObterSegmentos(0)[0]->count(), 50);
        QCOMPARE(tela->ObterSegmentos(0)[1]->count(), 25);
        tela->close();
    }

    // The time axis and the read-out write an instant alike, in the user's date order, whatever the
    // computer's time zone: the mouse on a tick reads out the point at that tick with the tick's own text.
    // The ticks fall on whole minutes.
    void eixoDeTempoELeitura_data() {
        QTest::addColumn<QByteArray>("fuso");
        QTest::addColumn<QLocale>("local");
        QTest::newRow("UTC, day first") << QByteArray("UTC") << QLocale(QLocale::Portuguese, QLocale::Brazil);
        QTest::newRow("UTC+2/+3, month first")
            << QByteArray("Europe/Athens") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("UTC-3, year first")
            << QByteArray("America/Sao_Paulo") << QLocale(QLocale::Chinese, QLocale::China);
    }

    void eixoDeTempoELeitura() {
        QFETCH(QByteArray, fuso);
        QFETCH(QLocale, local);
        const QByteArray fusoAntes = qgetenv("TZ");
        CFormatoNumerico::DefinirLocalUsuario(local);
        qputenv("TZ", fuso);
        tzset();
        struct TRestaurar {
            QByteArray fuso;
            ~TRestaurar() {
                if (fuso.isEmpty())
                    qunsetenv("TZ");
                else
                    qputenv("TZ", fuso);
                tzset();
                CFormatoNumerico::DefinirLocalUsuario(QLocale(QLocale::Portuguese, QLocale::Brazil));
            }
        } restaurar{fusoAntes};

        auto tela = Carregar({"A", "B"}, 1);
        QVERIFY(tela);
        tela->show();
        QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
        QCoreApplication::processEvents();

        // The labels under the plot, left to right.
        QMap<double, QString> rotulos;
        for (QGraphicsItem* item : tela->Grafico->scene()->items())
            if (auto* texto = dynamic_cast<QGraphicsTextItem*>(item); texto && texto->toPlainText().contains(u':'))
                rotulos.insert(texto->sceneBoundingRect().center().x(), texto->toPlainText());
        const auto momento = [](int segundos) {
            return CFormatoNumerico::FormatarDataHora(
                CDataHora::DeQDateTime(CColecaoRegistros::Inicio.addSecs(segundos)));
        };
        QCOMPARE(rotulos.values(), QStringList({momento(0), momento(60), momento(120), momento(180), momento(240)}));

        // The mouse just right of the ticks at 08:00:00 and 08:03:00, where both lines have a point.
        QLineSeries* linha = tela->ObterSegmentos(0).first();
        QChart* grafico = tela->Grafico->chart();
        for (int segundos : {0, 180}) {
            const QPointF noGrafico = grafico->mapToPosition(
                QPointF(double(CColecaoRegistros::Inicio.addSecs(segundos).toMSecsSinceEpoch()), 1.0), linha);
            const QPoint naVista = tela->Grafico->mapFromScene(grafico->mapToScene(noGrafico));
            tela->GraficoMouseMove(QPointF(naVista.x() + 1, naVista.y()));
            QCOMPARE(tela->Label17->text(), momento(segundos));
        }
        tela->close();
    }

    // Values reduced to the decimal places before they are drawn; what cannot be read is not drawn.
    void valoresNasCasasDecimais_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<bool>("desenhado");
        QTest::addColumn<double>("esperado");
        QTest::newRow("3 places") << double(21.34567f) << 3 << true << 21.346;
        QTest::newRow("0 places") << 7.5 << 0 << true << 8.0;
        QTest::newRow("other count: 1 place") << 7.24 << 12 << true << 7.2;
        QTest::newRow("a tie away from zero") << -7.25 << 1 << true << -7.3;
        QTest::newRow("a tie of an exact binary value") << 0.125 << 2 << true << 0.13;
        QTest::newRow("just under a tie in binary") << 2.675 << 2 << true << 2.67;
        QTest::newRow("6 places") << double(-0.1234565f) << 6 << true << -0.123457;
        QTest::newRow("beyond 2^52 after scaling") << 1e12 + 0.5 << 6 << true << 1e12 + 0.5;
        QTest::newRow("not a number") << double(NAN) << 2 << false << 0.0;
        QTest::newRow("infinite") << double(INFINITY) << 2 << false << 0.0;
    }

    void valoresNasCasasDecimais() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(bool, desenhado);
        QFETCH(double, esperado);
        double v = 0;
        QCOMPARE(ArredondarValorAmostra(valor, casas, v), desenhado);
        if (desenhado) QCOMPARE(v, esperado);
    }

    // The value drawn is exactly the number the table's text stands for, over many device values and the
    // halves between two texts, where a product rounded in arithmetic lands on the wrong side.
    void valorDesenhadoEOTextoDaTabela() {
        const auto comparar = [](double valor, int casas) {
            double desenhado = 0, lido = 0;
            QVERIFY(ArredondarValorAmostra(valor, casas, desenhado));
            QVERIFY(CFormatoNumerico::LerReal(CFormatoNumerico::FormatarFixo(valor, casas), lido));
            if (desenhado != lido)
                QFAIL(qPrintable(QStringLiteral("%1 with %2 places: %3, the text %4")
                                     .arg(valor, 0, 'g', 17)
                                     .arg(casas)
                                     .arg(desenhado, 0, 'g', 17)
                                     .arg(lido, 0, 'g', 17)));
        };
        double potencia = 1;
        for (int casas = 0; casas <= 6; ++casas, potencia *= 10) {
            for (int k = -20000; k <= 20000; k += 7) {
                const double meio = (k + 0.5) / potencia;
                comparar(meio, casas);
                comparar(std::nextafter(meio, 1e9), casas);
                comparar(std::nextafter(meio, -1e9), casas);
                comparar(double(float(meio)), casas);
                comparar(double(float(k * 0.37f)), casas);
            }
        }
    }

    // The lines get, of the points in one pixel column, the lowest and the highest in their order in time,
    // each where it was recorded; a break ends a piece even inside a column. Points one a second from
    // 0 s; the plot spans `segundos` over `colunas`. Expected: the kept points' indices, "|" between pieces.
    void reducaoPorColuna_data() {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("a point a column: all kept") << "3 1 4 1 5" << 10 << 10 << "0 1 2 3 4";
        QTest::newRow("lowest then highest") << "3 1 4 1 5 9 2 6 5 3" << 10 << 2 << "1 4 5 6";
        QTest::newRow("first of equal extremes") << "2 7 7 2" << 4 << 1 << "0 1";
        QTest::newRow("a flat column: one point") << "7 7 7 7 7 7" << 6 << 2 << "0 3";
        QTest::newRow("a break inside a column") << "1 2 nan 3 4" << 5 << 1 << "0 1 | 3 4";
        QTest::newRow("breaks at both ends") << "nan 5 nan" << 3 << 3 << "1";
        QTest::newRow("two breaks in a row") << "1 nan nan 2" << 4 << 4 << "0 | 3";
        QTest::newRow("a point alone between breaks") << "1 nan 2 nan 3" << 5 << 5 << "0 | 2 | 4";
        QTest::newRow("no points: one empty piece") << "" << 5 << 5 << "";
        QTest::newRow("only a break: one empty piece") << "nan" << 5 << 5 << "";
        // clang-format on
    }

    void reducaoPorColuna() {
        QFETCH(QString, valores);
        QFETCH(int, segundos);
        QFETCH(int, colunas);
        QFETCH(QString, esperado);
        T_SERIE_GRAFICO serie;
        const QStringList textos = valores.split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < textos.size(); ++i) {
            serie.instantes << Instante(i);
            serie.valores << (textos[i] == "nan" ? std::numeric_limits<double>::quiet_NaN() : textos[i].toDouble());
        }
        CEscalaTempoGrafico escala;
        const T_COLUNAS_GRAFICO plot{escala.XDoInstante(Instante(0)), escala.XDoInstante(Instante(segundos)), colunas};
        const QList<QList<QPointF>> pedacos = ReduzirSerie(serie, escala, plot);
        QStringList obtido;
        for (const QList<QPointF>& pedaco : pedacos) {
            QStringList indices;
            for (const QPointF& p : pedaco) {
                const int i = int(std::find(serie.instantes.begin(), serie.instantes.end(), escala.InstanteDoX(p.x())) -
                                  serie.instantes.begin());
                QVERIFY(i < serie.Quantidade());
                QCOMPARE(p.y(), serie.valores[i]);
                indices << QString::number(i);
            }
            obtido << indices.join(u' ');
        }
        QCOMPARE(obtido.join(" | "), esperado);
    }

    // The time axis ends on round steps, at most four of them, the ticks between on the same steps.
    void passosDoEixoDeTempo_data() {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("marcas");
        // clang-format off
        QTest::newRow("eight hours: 3 h")
            << "2026-11-01 10:44:02" << "2026-11-01 18:43:42" << "2026-11-01 09:00:00" << "2026-11-01 21:00:00" << 5;
        QTest::newRow("three minutes: 1 min")
            << "2024-05-10 08:00:00" << "2024-05-10 08:03:14" << "2024-05-10 08:00:00" << "2024-05-10 08:04:00" << 5;
        QTest::newRow("an hour: 15 min")
            << "2026-11-01 10:00:00" << "2026-11-01 10:59:59" << "2026-11-01 10:00:00" << "2026-11-01 11:00:00" << 5;
        QTest::newRow("61 minutes: 30 min")
            << "2026-11-01 10:00:00" << "2026-11-01 11:01:00" << "2026-11-01 10:00:00" << "2026-11-01 11:30:00" << 4;
        QTest::newRow("40 seconds: 15 s")
            << "2026-11-01 10:00:05" << "2026-11-01 10:00:45" << "2026-11-01 10:00:00" << "2026-11-01 10:00:45" << 4;
        QTest::newRow("one instant: a second either side")
            << "2026-11-01 10:00:00" << "2026-11-01 10:00:00" << "2026-11-01 09:59:59" << "2026-11-01 10:00:01" << 3;
        QTest::newRow("three days: 1 day from midnight")
            << "2026-11-01 10:00:00" << "2026-11-04 09:00:00" << "2026-11-01 00:00:00" << "2026-11-05 00:00:00" << 5;
        QTest::newRow("twelve days: 5 days")
            << "2026-11-01 10:00:00" << "2026-11-12 09:00:00" << "2026-10-30 00:00:00" << "2026-11-14 00:00:00" << 4;
        // clang-format on
    }

    void passosDoEixoDeTempo() {
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, marcas);
        const auto instante = [](const QString& texto) {
            return Instante(QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        };
        const T_EIXO_TEMPO eixo = EscolherEixoTempo(instante(primeiro), instante(ultimo));
        QCOMPARE(eixo.inicio, instante(inicio));
        QCOMPARE(eixo.fim, instante(fim));
        QCOMPARE(eixo.marcas, marcas);
        QCOMPARE((eixo.fim - eixo.inicio) % (marcas - 1), 0);
    }

    void crescimentoDoEixoY() {
        double minimo = MinimoInicialEixoY, maximo = MaximoInicialEixoY;
        for (int v = 10; v <= 40; ++v) AjustarEixoY(v, minimo, maximo);
        QCOMPARE(minimo, 0.0);
        QCOMPARE(maximo, 42.0);
        AjustarEixoY(-3, minimo, maximo);
        QCOMPARE(minimo, -5.0);
        QCOMPARE(maximo, 42.0);
        AjustarEixoY(1000.5, minimo, maximo);
        QCOMPARE(maximo, 1002.5);
    }

    void faixaManualY_data() {
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<bool>("aplicada");
        QTest::addColumn<double>("de");
        QTest::addColumn<double>("ate");
        // clang-format off
        QTest::newRow("typed with a point") << "1.5" << "3" << true << 1.5 << 3.0;
        QTest::newRow("typed with a comma") << "-2,5" << "0" << true << -2.5 << 0.0;
        QTest::newRow("minimum above maximum") << "10" << "5" << false << 0.0 << 0.0;
        QTest::newRow("equal") << "5" << "5" << false << 0.0 << 0.0;
        QTest::newRow("not a number") << "1" << "abc" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << "3" << false << 0.0 << 0.0;
        // clang-format on
    }

    void faixaManualY() {
        QFETCH(QString, minimo);
        QFETCH(QString, maximo);
        QFETCH(bool, aplicada);
        QFETCH(double, de);
        QFETCH(double, ate);
        double a = 0, b = 0;
        QCOMPARE(LerFaixaY(minimo, maximo, a, b), aplicada);
        TTelaGrafico tela;
        tela.ObterEixoY()->setRange(-7, 7);
        tela.LabeledEdit1->setText(minimo);
        tela.LabeledEdit2->setText(maximo);
        tela.Button1->click();
        QCOMPARE(tela.ObterEixoY()->min(), aplicada ? de : -7.0);
        QCOMPARE(tela.ObterEixoY()->max(), aplicada ? ate : 7.0);
    }

    // Grid lines at round steps, about five of them, whatever the range before: a step left over from a
    // narrow range would draw a line every unit over a range of millions.
    void linhasDeGradeDoEixoY() {
        TTelaGrafico tela;
        const auto aplicar = [&](const char* de, const char* ate) {
            tela.LabeledEdit1->setText(de);
            tela.LabeledEdit2->setText(ate);
            tela.Button1->click();
            QValueAxis* y = tela.ObterEixoY();
            return QStringLiteral("%1 %2 %3").arg(y->tickInterval()).arg(y->tickAnchor()).arg(y->labelFormat());
        };
        QCOMPARE(aplicar("1.5", "3"), QString("0.5 1.5 %.1f"));
        QCOMPARE(aplicar("-2", "47.9"), QString("10 0 %.0f"));
        QCOMPARE(aplicar("0", "2000000"), QString("500000 0 %.0f"));
        QCOMPARE(aplicar("0", "0.001"), QString("0.0002 0 %.4f"));
        QCOMPARE(aplicar("-3000000", "3000000"), QString("2e+06 -2e+06 %.0f"));
    }

    void filtroDasTeclasDaFaixa() {
        TTelaGrafico tela;
        tela.LabeledEdit1->clear();
        QTest::keyClicks(tela.LabeledEdit1, "-1a2.5,x3");
        QCOMPARE(tela.LabeledEdit1->text(), QString("-12.5,3"));

        // Ctrl+A as the window system sends it (its text the control character) selects the range typed
        // before, so the new one replaces it instead of being appended to it.
        for (CEditRotulado* campo : {tela.LabeledEdit1, tela.LabeledEdit2}) {
            campo->setText("129,65735");
            campo->setCursorPosition(3);
            QKeyEvent selecionar(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
            QApplication::sendEvent(campo, &selecionar);
            QTest::keyClicks(campo, "-215.5");
            QCOMPARE(campo->text(), QString("-215.5"));
        }
    }

    // At most 16 series: the first 16 selected channels, in list order.
    void dezesseisSeries() {
        QStringList nomes;
        QVector<int> flags;
        for (int i = 0; i < 20; ++i) {
            nomes << QStringLiteral("T%1").arg(i);
            flags << (i == 1 ? 0 : 1);
        }
        CBlocoFicticio b(nomes, flags);
        TTelaGrafico tela;
        tela.DefinirListas(b.listas.get());
        tela.DefinirCanais(&b.canais);
        tela.PrepararSeries();
        QCOMPARE(tela.ObterDados().ContarSeries(), 16);
        QCOMPARE(tela.ObterDados().Serie(1).titulo, QString("T2"));
        QCOMPARE(tela.ObterDados().Serie(15).titulo, QString("T16"));
        QCOMPARE(tela.Labels[15]->text(), QString("T16"));
        QVERIFY(tela.AdvSmoothLabels[15]->isVisibleTo(&tela));
    }

    // A collection without blocks opens empty with the Y range 0 .. 5; closing and loading another
    // selection shows only its points.
    void vazioERecarga() {
        auto tela = Carregar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        tela->show();
        tela->close();
        QCOMPARE(tela->ObterSegmentos(0).size(), 0);

        QVERIFY(m_colecao->ConsultarVazio());
        tela->DefinirListas(m_colecao->listas.get());
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->PrepararSeries();
        tela->CarregarGrafico();
        QCOMPARE(tela->ObterDados().ContarSeries(), 0);
        QCOMPARE(tela->ObterEixoY()->min(), 0.0);
        QCOMPARE(tela->ObterEixoY()->max(), 5.0);

        QVERIFY(m_colecao->Consultar({"B"}));
        tela->DefinirListas(m_colecao->listas.get());
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->PrepararSeries();
        tela->CarregarGrafico();
        QCOMPARE(tela->ObterDados().ContarSeries(), 1);
        QCOMPARE(tela->ObterDados().Serie(0).titulo, QString("B"));
        QCOMPARE(tela->ObterSegmentos(0).size(), 2);
        QCOMPARE(tela->ObterSegmentos(0)[0]->count() + tela->ObterSegmentos(0)[1]->count(), 75);
        QVERIFY(!tela->Labels[1]->isVisibleTo(tela.get()));
        QCOMPARE(tela->ObterDados().ObterMaximoY(), 31.1);
    }

    // The printout goes where the printer set-up says, without the print and close buttons; cancelled,
    // nothing is printed.
    void impressao() {
        auto tela = Carregar({"A", "B"}, 2);
        QVERIFY(tela);
        tela->show();
        CDialogosTeste dialogos;
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("grafico.pdf");
        tela->SpeedButton1->click();
        QCOMPARE(dialogos.pedidosImpressora, 1);
        QVERIFY(!QFile::exists(pdf));

        dialogos.impressoes << pdf;
        tela->SpeedButton1->click();
        QCOMPARE(dialogos.pedidosImpressora, 2);
        QFile arquivo(pdf);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(arquivo.read(5) == "%PDF-");
        QVERIFY(arquivo.size() > 2000);
        QVERIFY(tela->SpeedButton1->isVisible());
        QVERIFY(tela->Image2->isVisible());
        tela->close();
    }

    // The time axis shows the device's wall-clock instants: local milliseconds since 1970, both ways.
    void escalaDeTempo() {
        CEscalaTempoGrafico escala;
        const QDateTime inicio(QDate(2024, 3, 1), QTime(0, 0, 0, 250));
        for (int passo = 0; passo < 24 * 60 * 4; ++passo) {
            const QDateTime momento = inicio.addSecs(passo * 17 * 60);
            const qint64 instante = Instante(momento, 0);
            const double x = escala.XDoInstante(instante);
            if (momento.isValid() && momento.toMSecsSinceEpoch() == qint64(x))
                QCOMPARE(escala.InstanteDoX(x), instante);
            else
                QFAIL(qPrintable(momento.toString(Qt::ISODateWithMs)));
        }
    }
};

QTEST_MAIN(TesteGraficoRegistros)
#include "tst_graficoregistros.moc"
