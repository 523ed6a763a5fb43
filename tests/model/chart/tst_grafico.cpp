// The chart's rules without a window: the points of a line each pixel column keeps, the time axis's steps
// and ticks, how an instant is written whatever the user's date order, the Y range growing with the values,
// and the time scale both ways.

#include "common/Localteste.h"

#include "chart/Dadosgrafico.h"
#include "chart/Desenhografico.h"
#include "core/Datahora.h"
#include "download/Formatoamostras.h"

#include <QtTest>

#include <algorithm>
#include <limits>

namespace {

// Any instant: the points of a line are a second apart from it.
const QDateTime Inicio(QDate(2024, 5, 10), QTime(8, 0));

qint64 Instante(const QDateTime& momento, int ms = 0) {
    return MilissegundosDataHora(CDataHora::DeQDateTime(momento)) + ms;
}
qint64 Instante(int segundosDesdeInicio, int ms = 0) { return Instante(Inicio.addSecs(segundosDesdeInicio), ms); }

}  // namespace

class TesteGrafico : public QObject {
    Q_OBJECT

private slots:
    // The lines get, of the points in one pixel column, the first, the lowest, the highest and the last with
    // their neighbours in the column, in their order in time, each where it was recorded; a break ends a
    // piece even inside a column. Points one
    // a second from 0 s; the plot spans `segundos` over `colunas` pixels from `esquerda` (a plot seldom
    // starts on a whole pixel), its lines drawn with a pen `caneta` pixels wide. Expected: the kept points'
    // indices, "|" between pieces.
    void reducaoPorColuna_data() {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<int>("segundos");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<double>("esquerda");
        QTest::addColumn<double>("caneta");  // the pen's width in pixels
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("a point a column: all kept") << "3 1 4 1 5" << 10 << 10 << 0.0 << 1.0 << "0 1 2 3 4";
        QTest::newRow("first, lowest, highest, last, with their neighbours")
            << "5 6 5 6 1 6 5 6 5 9 5 6 5 6 5" << 15 << 1 << 0.0 << 1.0 << "0 1 3 4 5 8 9 10 13 14";
        QTest::newRow("the highest before the lowest")
            << "5 6 5 9 5 6 5 6 1 6 5 6 5 6 5" << 15 << 1 << 0.0 << 1.0 << "0 1 2 3 4 7 8 9 13 14";
        QTest::newRow("first of equal extremes")
            << "5 6 5 9 5 6 5 9 5 6 1 6 5 1 5" << 15 << 1 << 0.0 << 1.0 << "0 1 2 3 4 9 10 11 13 14";
        QTest::newRow("a flat column: its ends") << "7 7 7 7 7 7 7 7 7 7 7 7 7 7 7" << 15 << 1 << 0.0 << 1.0 << "0 1 13 14";
        QTest::newRow("a plot on a whole pixel")
            << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1" << 16 << 2 << 0.0 << 1.0 << "0 1 6 7 8 9 14 15";
        QTest::newRow("half a pixel later: the screen's columns")
            << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1" << 16 << 2 << 10.5 << 1.0 << "0 1 2 3 4 5 10 11 12 13 14 15";
        // A pen of a pixel and a half inks each column from a quarter of a pixel either side of it: the columns
        // are cut there too, at a quarter and three quarters of each.
        QTest::newRow("a pen of a pixel and a half")
            << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1" << 32 << 2 << 0.0 << 1.5
            << "0 1 2 3 4 5 10 11 12 13 18 19 20 21 26 27 28 29 30 31";
        QTest::newRow("a pen of two pixels: a part a column, from its middle")
            << "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1" << 32 << 2 << 0.0 << 2.0
            << "0 1 6 7 8 9 22 23 24 25 30 31";
        QTest::newRow("a break inside a column") << "1 2 nan 3 4" << 5 << 1 << 0.0 << 1.0 << "0 1 | 3 4";
        QTest::newRow("breaks at both ends") << "nan 5 nan" << 3 << 3 << 0.0 << 1.0 << "1";
        QTest::newRow("two breaks in a row") << "1 nan nan 2" << 4 << 4 << 0.0 << 1.0 << "0 | 3";
        QTest::newRow("a point alone between breaks") << "1 nan 2 nan 3" << 5 << 5 << 0.0 << 1.0 << "0 | 2 | 4";
        QTest::newRow("no points: one empty piece") << "" << 5 << 5 << 0.0 << 1.0 << "";
        QTest::newRow("only a break: one empty piece") << "nan" << 5 << 5 << 0.0 << 1.0 << "";
        // clang-format on
    }

    void reducaoPorColuna() {
        QFETCH(QString, valores);
        QFETCH(int, segundos);
        QFETCH(int, colunas);
        QFETCH(double, esquerda);
        QFETCH(double, caneta);
        QFETCH(QString, esperado);
        T_SERIE_GRAFICO serie;
        const QStringList textos = valores.split(u' ', Qt::SkipEmptyParts);
        for (int i = 0; i < textos.size(); ++i) {
            serie.instantes << Instante(i);
            serie.valores << (textos[i] == "nan" ? std::numeric_limits<double>::quiet_NaN() : textos[i].toDouble());
        }
        CEscalaTempoGrafico escala;
        const T_COLUNAS_GRAFICO plot{escala.XDoInstante(Instante(0)), escala.XDoInstante(Instante(segundos)), esquerda,
                                     esquerda + colunas, caneta};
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

    // The time axis runs from the first to the last instant (the lines fill the plot); its ticks fall on the
    // smallest round step of which at most five fit on it. Instants less than two seconds apart get the
    // whole seconds around them.
    void passosDoEixoDeTempo_data() {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("passo");  // seconds
        QTest::addColumn<QString>("primeiraMarca");
        QTest::addColumn<int>("marcas");
        QTest::addColumn<int>("maximo");  // ticks the labels have room for
        // clang-format off
        QTest::newRow("a day: 6 h")
            << "2026-12-12 15:29:00.000" << "2026-12-13 15:29:00.000" << "2026-12-12 15:29:00.000"
            << "2026-12-13 15:29:00.000" << 6 * 3600 << "2026-12-12 18:00:00.000" << 4 << 5;
        QTest::newRow("three days: 1 day from midnight")
            << "2026-12-11 15:29:00.000" << "2026-12-14 15:29:00.000" << "2026-12-11 15:29:00.000"
            << "2026-12-14 15:29:00.000" << 86400 << "2026-12-12 00:00:00.000" << 3 << 5;
        QTest::newRow("twelve days: 5 days")
            << "2026-11-01 10:00:00.000" << "2026-11-12 09:00:00.000" << "2026-11-01 10:00:00.000"
            << "2026-11-12 09:00:00.000" << 5 * 86400 << "2026-11-04 00:00:00.000" << 2 << 5;
        QTest::newRow("eight hours: 2 h")
            << "2026-11-01 10:44:02.000" << "2026-11-01 18:43:42.000" << "2026-11-01 10:44:02.000"
            << "2026-11-01 18:43:42.000" << 2 * 3600 << "2026-11-01 12:00:00.000" << 4 << 5;
        QTest::newRow("an hour: 15 min")
            << "2026-11-01 10:00:00.000" << "2026-11-01 10:59:59.000" << "2026-11-01 10:00:00.000"
            << "2026-11-01 10:59:59.000" << 900 << "2026-11-01 10:00:00.000" << 4 << 5;
        QTest::newRow("three minutes: 1 min")
            << "2024-05-10 08:00:00.000" << "2024-05-10 08:03:14.000" << "2024-05-10 08:00:00.000"
            << "2024-05-10 08:03:14.000" << 60 << "2024-05-10 08:00:00.000" << 4 << 5;
        QTest::newRow("40 seconds: 10 s")
            << "2026-11-01 10:00:05.000" << "2026-11-01 10:00:45.000" << "2026-11-01 10:00:05.000"
            << "2026-11-01 10:00:45.000" << 10 << "2026-11-01 10:00:10.000" << 4 << 5;
        QTest::newRow("seven seconds: 2 s")
            << "2026-11-01 10:00:00.000" << "2026-11-01 10:00:07.000" << "2026-11-01 10:00:00.000"
            << "2026-11-01 10:00:07.000" << 2 << "2026-11-01 10:00:00.000" << 4 << 5;
        QTest::newRow("1.3 seconds: the whole seconds around")
            << "2026-11-01 10:00:00.200" << "2026-11-01 10:00:01.500" << "2026-11-01 10:00:00.000"
            << "2026-11-01 10:00:02.000" << 1 << "2026-11-01 10:00:00.000" << 3 << 5;
        QTest::newRow("one instant: a second either side")
            << "2026-11-01 10:00:00.000" << "2026-11-01 10:00:00.000" << "2026-11-01 09:59:59.000"
            << "2026-11-01 10:00:01.000" << 1 << "2026-11-01 09:59:59.000" << 3 << 5;
        // Room for three labels: two-minute ticks would be four, so a single one of five minutes; the axis
        // keeps its ends.
        QTest::newRow("room for three labels: one tick")
            << "2026-11-01 10:01:50.000" << "2026-11-01 10:08:10.000" << "2026-11-01 10:01:50.000"
            << "2026-11-01 10:08:10.000" << 300 << "2026-11-01 10:05:00.000" << 1 << 3;
        // clang-format on
    }

    void passosDoEixoDeTempo() {
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, passo);
        QFETCH(QString, primeiraMarca);
        QFETCH(int, marcas);
        QFETCH(int, maximo);
        const auto instante = [](const QString& texto) {
            return Instante(QDateTime::fromString(texto, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        };
        const T_EIXO_TEMPO eixo = EscolherEixoTempo(instante(primeiro), instante(ultimo), maximo);
        QCOMPARE(eixo.inicio, instante(inicio));
        QCOMPARE(eixo.fim, instante(fim));
        QCOMPARE(eixo.passo, qint64(passo) * 1000);
        QCOMPARE(eixo.primeiraMarca, instante(primeiraMarca));
        QCOMPARE(eixo.marcas, marcas);
        // Less than a step of axis before the first tick and after the last.
        QVERIFY(eixo.primeiraMarca - eixo.inicio < eixo.passo);
        QVERIFY(eixo.fim - (eixo.primeiraMarca + (marcas - 1) * eixo.passo) < eixo.passo);
    }

    // The chart writes an instant as the period pickers do, whatever the user's date order.
    void formaDaData_data() {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<bool>("milissegundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("axis") << "2026-12-13 15:29:07.250" << false << "13/12/2026 15:29:07";
        QTest::newRow("read-out") << "2026-12-13 15:29:07.250" << true << "13/12/2026 15:29:07.250";
        QTest::newRow("read-out, whole second") << "2026-01-02 00:00:00.000" << true << "02/01/2026 00:00:00";
    }

    void formaDaData() {
        QFETCH(QString, momento);
        QFETCH(bool, milissegundos);
        QFETCH(QString, texto);
        const CLocalTeste local(QLocale(QLocale::English, QLocale::UnitedStates));
        const qint64 instante = Instante(QDateTime::fromString(momento, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
        QCOMPARE(TextoInstanteGrafico(instante, milissegundos), texto);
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

QTEST_GUILESS_MAIN(TesteGrafico)
#include "tst_grafico.moc"
