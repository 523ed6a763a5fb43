// The record chart over a collection downloaded through the real library: its series, the points of every
// block aligned by sample index, the break where the recording paused (and none where blocks follow one
// another), the drawn pieces of each line, reduced once a load, and what they ink against a line through
// every point, the time axis, the Y range that grows with the values and the one typed in, the read-out
// under the mouse and its date form, the progress on the collection screen, a load while another program holds
// the collection, a reload, and printing. The chart's rules over plain data: tests/model/chart/tst_grafico.cpp.

#include "Colecaoretida.h"
#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"
#include "common/Colecaoregistros.h"
#include "common/Dialogosteste.h"
#include "common/Localteste.h"

#include "chart/Dadosgrafico.h"
#include "chart/Desenhografico.h"
#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "download/Formatoamostras.h"
#include "download/Formgrafico.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Imagemclicavel.h"

#include <QCategoryAxis>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <memory>
#include <vector>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Runs of records a minute apart: the first record's instant and how many.
using TTrechos = QList<QPair<QDateTime, int>>;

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

// What a drawing inks, pixel column by pixel column: the topmost and the lowest row in the colour, or -1.
struct TTinta {
    QVector<int> topo, base;
    static TTinta Ler(const QImage& imagem, const QColor& cor) {
        TTinta t{QVector<int>(imagem.width(), -1), QVector<int>(imagem.width(), -1)};
        const QRgb alvo = cor.rgb();
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                if (imagem.pixel(x, y) == alvo) {
                    if (t.topo[x] < 0) t.topo[x] = y;
                    t.base[x] = y;
                }
        return t;
    }
    int Colunas() const {
        return int(std::count_if(topo.begin(), topo.end(), [](int y) { return y >= 0; }));
    }
    // Whether this drawing's ink in column x lies where the other drawing inks, give or take the rows by
    // which lines of another slope round apart at a column's edge: its rows within the other's in that
    // column, two rows more at either end. A line flat at that place inks a row or two, which the other
    // line may put into the next column.
    bool Contida(int x, const TTinta& outra) const {
        if (topo[x] < 0) return true;
        const auto dentro = [&](int c) {
            return c >= 0 && c < outra.topo.size() && outra.topo[c] >= 0 && topo[x] >= outra.topo[c] - 2 &&
                   base[x] <= outra.base[c] + 2;
        };
        return dentro(x) || (base[x] - topo[x] <= 1 && (dentro(x - 1) || dentro(x + 1)));
    }
};

// The time axis's grid lines on the plot whose label is not written whole inside the chart's view, each with
// what is wrong: none when every one has its label. The chart writes each label as a text item centred on its
// tick, and a label it had to cut short ends in "...".
QString GradeSemRotulo(TTelaGrafico& tela) {
    QMap<QString, QRectF> escritos;  // each label shown, and where its text lies in the scene
    for (QGraphicsItem* item : tela.Grafico->scene()->items()) {
        auto* texto = dynamic_cast<QGraphicsTextItem*>(item);
        if (!texto || !texto->isVisible() || !texto->toPlainText().contains(u'/')) continue;
        // The text's own extent, without the margins of its document.
        const QRectF caixa = texto->sceneBoundingRect();
        const qreal largura = QFontMetricsF(texto->font()).horizontalAdvance(texto->toPlainText());
        escritos.insert(texto->toPlainText(),
                        QRectF(caixa.center().x() - largura / 2, caixa.top(), largura, caixa.height()));
    }
    const QRectF vista = tela.Grafico->viewport()->rect();
    QCategoryAxis* eixo = tela.ObterEixoX();
    QStringList faltas;
    for (const QString& marca : eixo->categoriesLabels()) {
        const double x = eixo->endValue(marca);
        if (x < eixo->min() || x > eixo->max()) continue;
        const auto escrito = escritos.constFind(marca);
        if (escrito == escritos.cend())
            faltas << marca + " without its label";
        else if (!vista.contains(tela.Grafico->mapFromScene(*escrito).boundingRect()))
            faltas << marca + " cut by the view";
    }
    return faltas.join(" | ");
}

// Downloads what the simulated device logged in its flash memory and loads the chart over it, each of its
// `canais` channels ticked, with `casas` decimal places.
struct CGraficoBaixado {
    bool Carregar(CBancadaColeta& bancada, int canais, int casas) {
        if (!bancada.Conectar(false) ||
            bancada.adaptador->DownloadFlash(CBancadaColeta::Serie, bancada.Destino(), 0) != 1)
            return false;
        lista = bancada.adaptador->LookForAvailableChannels(bancada.Destino(), CBancadaColeta::Serie, -1e6, 1e6);
        if (lista.quantidade != canais) return false;
        for (int i = 0; i < lista.quantidade; ++i) lista.elementos[i].selecionado = 1;
        listas = std::make_unique<CListasAmostras>(lista);
        tela.DefinirListas(listas.get(), listas->Quantidade());
        tela.DefinirCanais(&lista);
        tela.DefinirDeviceInterface(bancada.adaptador.get());
        tela.PrepararSeries();
        tela.DefinirCasasDecimais(casas);
        tela.CarregarGrafico();
        return true;
    }
    T_LISTA_CANAIS lista{};
    std::unique_ptr<CListasAmostras> listas;
    TTelaGrafico tela;  // last: goes first, before the lists it reads
};

}  // namespace

class TesteGraficoRegistros : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    std::unique_ptr<CColecaoRegistros> m_colecao;

    // The chart over the channels named, as the browser lends it, before its load.
    std::unique_ptr<TTelaGrafico> Preparar(const QStringList& canais, int casas, TProgressoVisto* progresso = nullptr) {
        if (!m_colecao->Consultar(canais)) return {};
        auto tela = std::make_unique<TTelaGrafico>();
        if (progresso) tela->DefinirProgresso(progresso->Progresso());
        tela->DefinirListas(m_colecao->listas.get(), m_colecao->listas->Quantidade());
        tela->DefinirCanais(&m_colecao->canais);
        tela->DefinirDeviceInterface(m_colecao->Adaptador());
        tela->PrepararSeries();
        tela->DefinirCasasDecimais(casas);
        return tela;
    }
    std::unique_ptr<TTelaGrafico> Carregar(const QStringList& canais, int casas, TProgressoVisto* progresso = nullptr) {
        auto tela = Preparar(canais, casas, progresso);
        if (tela) tela->CarregarGrafico();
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

    // Another program holds the collection, writing it, as the chart gathers its blocks: the library waits for
    // the store. Meanwhile the screens serve a queued call, input held, which lets the collection go; the chart
    // then holds the whole collection.
    void colecaoRetidaSemCongelar() {
        auto tela = Preparar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        CColecaoRetida retida(m_colecao->ArquivoColecao());
        QVERIFY(retida.Tomada());
        retida.LiberarPeloLaco();
        tela->CarregarGrafico();
        QVERIFY(retida.VerificarServida());
        QCOMPARE(tela->ObterDados().Serie(0).Quantidade(), 76);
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
        QCOMPARE(tela->Label17->text(), QString("10/05/2024 08:00:10"));
        tela->MostrarLeitura(Instante(33));
        QCOMPARE(leitura(), QStringList({"3,0", "3,1", "3,2"}));
        // Over the pause every series is at its break and shows no value, also C, whose line ends there.
        tela->MostrarLeitura(Instante(50, 500));
        QCOMPARE(leitura(), QStringList({"", "", ""}));
        QCOMPARE(tela->Label17->text(), QString("10/05/2024 08:00:50"));
        tela->MostrarLeitura(Instante(48, 500));
        QCOMPARE(leitura(), QStringList({"18,0", "18,1", "18,2"}));
        // In block 3, with the user's point as separator.
        CFormatoNumerico::DefinirSeparadorDecimal(".");
        tela->MostrarLeitura(Instante(CColecaoRegistros::InicioBloco3().addSecs(10)));
        QCOMPARE(leitura(), QStringList({"10.0", "10.1", ""}));
        QCOMPARE(tela->Label17->text(), QString("10/05/2024 08:03:00"));
        // Left of the first point and right of the last: nothing changes.
        tela->MostrarLeitura(Instante(-5));
        tela->MostrarLeitura(Instante(3600));
        QCOMPARE(leitura(), QStringList({"10.0", "10.1", ""}));
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(-5)), -1);
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(3600)), -1);
        QCOMPARE(tela->ObterDados().PontoAnterior(0, Instante(0)), 0);
    }

    // A narrow plot: a line holds at most ten points a pixel column and keeps its breaks, while the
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
        QVERIFY(pedacos[0]->count() + pedacos[1]->count() <= 10 * colunas);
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

    // A load reduces each line once, for the plot it is shown in: showing the window (the first time, and
    // again after a reload) gives no line its points anew.
    void umaReducaoPorCargaEExibicao() {
        auto tela = Carregar({"A", "B", "C"}, 1);
        QVERIFY(tela);
        for (int vez = 0; vez < 2; ++vez) {
            std::vector<std::unique_ptr<QSignalSpy>> reducoes;
            for (int s = 0; s < 3; ++s)
                for (QLineSeries* linha : tela->ObterSegmentos(s))
                    reducoes.push_back(std::make_unique<QSignalSpy>(linha, &QXYSeries::pointsReplaced));
            QCOMPARE(reducoes.size(), std::size_t(2 + 2 + 1));
            tela->show();
            QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
            QTest::qWait(50);
            for (const auto& reducao : reducoes) QCOMPARE(reducao->count(), 0);
            // Closed and loaded again, as the browser opens it a second time.
            tela->close();
            tela->DefinirListas(m_colecao->listas.get(), m_colecao->listas->Quantidade());
            tela->DefinirCanais(&m_colecao->canais);
            tela->DefinirDeviceInterface(m_colecao->Adaptador());
            tela->PrepararSeries();
            tela->CarregarGrafico();
        }
    }

    // The lines drawn from the reduced points ink what a line through every point inks: the same pixel
    // columns, and in each the same rows, give or take the rows where two lines' rasterisation rounds
    // apart. Two runs of four hours at 1 s with a pause between (a break in every line): a smooth
    // channel and a noisy one, in a Y range that magnifies them, on plots of a few sizes.
    void reducaoDesenhaComoTodosOsPontos() {
        CBancadaColeta bancada;
        QVERIFY(bancada.Valida());
        const QList<CBancadaColeta::TCanal> canais = CBancadaColeta::Canais({"Suave", "Ruido"});
        std::uint32_t semente = 12345;
        const auto valor = [&semente](int canal, int registro) {
            if (canal == 0) return float(127.0 + 1.8 * std::sin(registro * 2.0 * M_PI / 1500.0));
            semente = semente * 1103515245u + 12345u;
            return float(125.5 + 3.0 * double((semente >> 8) & 0xFFFF) / 65535.0);
        };
        const QDateTime inicio(QDate(2026, 12, 12), QTime(0, 30));
        auto& memoria = bancada.dispositivo.MemoriaMedicoes();
        constexpr int Registros = 4 * 3600;
        QVERIFY(memoria.Acrescentar(CBancadaColeta::TMemoria::Flash, canais, inicio, 1000, Registros, valor));
        QVERIFY(memoria.Acrescentar(CBancadaColeta::TMemoria::Flash, canais, inicio.addSecs(Registros + 2400), 1000,
                                    Registros, valor));
        CGraficoBaixado grafico;
        QVERIFY(grafico.Carregar(bancada, 2, 3));
        TTelaGrafico& tela = grafico.tela;
        QCOMPARE(tela.ObterDados().Serie(1).Quantidade(), 2 * Registros + 1);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        tela.LabeledEdit1->setText("124,5");
        tela.LabeledEdit2->setText("129,5");
        tela.Button1Click();

        CEscalaTempoGrafico escala;
        for (const QSize tamanho : {QSize(636, 274), QSize(401, 233), QSize(173, 150)}) {
            tela.Grafico->resize(tamanho);
            QTRY_COMPARE(tela.Grafico->chart()->size().toSize(), tamanho);
            QCoreApplication::processEvents();
            for (int s = 0; s < 2; ++s) {
                // One line at a time, in its own colour.
                for (int outra = 0; outra < 2; ++outra)
                    for (QLineSeries* linha : tela.ObterSegmentos(outra)) linha->setVisible(outra == s);
                const QList<QLineSeries*> pedacos = tela.ObterSegmentos(s);
                QCOMPARE(pedacos.size(), 2);
                const int reduzidos = int(pedacos[0]->count() + pedacos[1]->count());
                const TTinta reduzida = TTinta::Ler(tela.Grafico->grab().toImage(), TTelaGrafico::CorSerie(s));

                // The same pieces through every point.
                const T_SERIE_GRAFICO& serie = tela.ObterDados().Serie(s);
                QList<QList<QPointF>> todos(1);
                for (int i = 0; i < serie.Quantidade(); ++i) {
                    if (T_SERIE_GRAFICO::Lacuna(serie.valores[i]))
                        todos.append(QList<QPointF>{});
                    else
                        todos.last() << QPointF(escala.XDoInstante(serie.instantes[i]), serie.valores[i]);
                }
                QCOMPARE(todos.size(), 2);
                for (int k = 0; k < 2; ++k) pedacos[k]->replace(todos[k]);
                const TTinta completa = TTinta::Ler(tela.Grafico->grab().toImage(), TTelaGrafico::CorSerie(s));
                // A third of the points at most; on a scaled screen, of more pixels and two parts a column, a
                // half.
                const double escalaTela = tela.Grafico->devicePixelRatioF();
                QVERIFY2(reduzidos < serie.Quantidade() / (escalaTela == 1.0 ? 3 : 2),
                         qPrintable(QString::number(reduzidos)));

                // The pause shows in both: columns without ink between the runs.
                // (The view's pixels: those of the screen, more than the window's on a scaled screen.)
                const int largura = int(completa.topo.size());
                QVERIFY(completa.Colunas() > largura / 2);
                QVERIFY(completa.Colunas() < largura - 4);
                for (int x = 0; x < largura; ++x) {
                    const QString onde = QStringLiteral("%1x%2, %3, column %4: every point %5..%6, reduced %7..%8")
                                             .arg(tamanho.width())
                                             .arg(tamanho.height())
                                             .arg(serie.titulo)
                                             .arg(x)
                                             .arg(completa.topo[x])
                                             .arg(completa.base[x])
                                             .arg(reduzida.topo[x])
                                             .arg(reduzida.base[x]);
                    QVERIFY2(completa.Contida(x, reduzida), qPrintable(onde));
                    QVERIFY2(reduzida.Contida(x, completa), qPrintable(onde));
                }
            }
            for (int s = 0; s < 2; ++s)
                for (QLineSeries* linha : tela.ObterSegmentos(s)) linha->setVisible(true);
        }
        tela.close();
    }

    // The time axis and the read-out write an instant alike, day first as the period pickers do, whatever
    // the user's date order and the computer's time zone: the mouse on a tick reads out the point at that
    // tick with the tick's own text. The axis spans the records (08:00:00 to 08:03:14), its ticks on whole
    // minutes.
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
        const CLocalTeste localDoTeste(local);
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
            return QStringLiteral("10/05/2024 08:%1:00").arg(segundos / 60, 2, 10, QLatin1Char('0'));
        };
        QCOMPARE(rotulos.values(), QStringList({momento(0), momento(60), momento(120), momento(180)}));
        QCOMPARE(tela->ObterEixoX()->min(), CEscalaTempoGrafico().XDoInstante(Instante(0)));
        QCOMPARE(tela->ObterEixoX()->max(), CEscalaTempoGrafico().XDoInstante(Instante(194)));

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
    // Every label of the time axis written whole and inside the chart, on screen as on the printed page (the
    // window drawn as it is): with records two and a half days apart (the axis takes no more ticks than its
    // labels have room for: twelve-hour ticks, five of them, would each have less room than a label takes,
    // and be cut short), and with records that begin or end on a tick, which puts a label's centre on an end
    // of the plot.
    void rotulosDoEixoDeTempoInteiros_data() {
        QTest::addColumn<TTrechos>("trechos");
        // The axis's font grown by this factor, as a desktop theme's may be: the labels are wider.
        QTest::addColumn<double>("fator");
        const QDate dia(2026, 12, 13);
        const TTrechos diaEMeio{{QDateTime(dia.addDays(-2), QTime(2, 0)), 480},
                                {QDateTime(dia.addDays(-2), QTime(2, 0)).addSecs(42 * 3600), 1440}};
        const TTrechos terminaNaMarca{{QDateTime(dia, QTime(6, 7)), 1074}};
        QTest::newRow("two and a half days") << diaEMeio << 1.0;
        QTest::newRow("ends on a tick") << terminaNaMarca << 1.0;
        QTest::newRow("begins on a tick") << TTrechos{{QDateTime(dia, QTime(0, 0)), 1074}} << 1.0;
        QTest::newRow("a whole day, tick to tick") << TTrechos{{QDateTime(dia, QTime(0, 0)), 1441}} << 1.0;
        // A day of records that ends just after a tick: four six-hour ticks, the last at the end.
        const TTrechos umDia{{QDateTime(dia, QTime(12, 1, 46)), 1440}};
        QTest::newRow("a day") << umDia << 1.0;
        QTest::newRow("a day, a larger font") << umDia << 1.15;
        QTest::newRow("ends on a tick, a larger font") << terminaNaMarca << 1.15;
    }
    void rotulosDoEixoDeTempoInteiros() {
        QFETCH(TTrechos, trechos);
        QFETCH(double, fator);
        CBancadaColeta bancada;
        QVERIFY(bancada.Valida());
        auto& memoria = bancada.dispositivo.MemoriaMedicoes();
        const auto canais = CBancadaColeta::Canais({"A"});
        const auto valor = [](int, int registro) { return float(registro); };
        for (const auto& [inicio, quantos] : trechos)
            QVERIFY(memoria.Acrescentar(CBancadaColeta::TMemoria::Flash, canais, inicio, 60000, quantos, valor));
        CGraficoBaixado grafico;
        QFont fonte = grafico.tela.ObterEixoX()->labelsFont();
        fonte.setPointSizeF(fonte.pointSizeF() * fator);
        grafico.tela.ObterEixoX()->setLabelsFont(fonte);
        QVERIFY(grafico.Carregar(bancada, 1, 1));
        TTelaGrafico& tela = grafico.tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QCoreApplication::processEvents();

        const QRegularExpression inteiro(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
        QStringList rotulos;
        for (QGraphicsItem* item : tela.Grafico->scene()->items()) {
            auto* texto = dynamic_cast<QGraphicsTextItem*>(item);
            if (texto && texto->isVisible() && texto->toPlainText().contains(u'/')) rotulos << texto->toPlainText();
        }
        // Every tick has its label, the ones at the ends of the plot too, each written whole in the view.
        QVERIFY2(rotulos.size() >= 2, qPrintable(rotulos.join(" | ")));
        for (const QString& rotulo : rotulos)
            QVERIFY2(inteiro.match(rotulo).hasMatch(), qPrintable(rotulos.join(" | ")));
        const QString semRotulo = GradeSemRotulo(tela);
        QVERIFY2(semRotulo.isEmpty(), qPrintable(semRotulo));
        tela.close();
    }

    // A day to a month of records a minute apart, with a tick of the time axis near an end of the plot (12 px
    // from its left end, a few pixels from its right end): the line inks every pixel column that a line
    // through every record, from the plot's left edge to its right edge, inks, and every grid line of the time
    // axis has its label, whole.
    void colunasERotulosNasPontasDoEixo_data() {
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<int>("dias");
        QTest::newRow("a day, a tick near the left end") << QDateTime(QDate(2026, 10, 31), QTime(23, 31)) << 1;
        QTest::newRow("a day, a tick near the right end") << QDateTime(QDate(2026, 11, 1), QTime(12, 1, 46)) << 1;
        QTest::newRow("two days") << QDateTime(QDate(2026, 11, 1), QTime(2, 0)) << 2;
        QTest::newRow("three days") << QDateTime(QDate(2026, 11, 1), QTime(3, 0)) << 3;
        QTest::newRow("thirty days") << QDateTime(QDate(2026, 10, 26), QTime(0, 0)) << 30;
    }
    void colunasERotulosNasPontasDoEixo() {
        QFETCH(QDateTime, inicio);
        QFETCH(int, dias);
        CBancadaColeta bancada;
        QVERIFY(bancada.Valida());
        std::uint32_t semente = 777;
        const auto valor = [&semente](int, int registro) {
            semente = semente * 1103515245u + 12345u;
            return float(20.0 + 8.0 * std::sin(registro * 2.0 * M_PI / 1000.0) +
                         3.0 * double((semente >> 8) & 0xFFFF) / 65535.0);
        };
        QVERIFY(bancada.dispositivo.MemoriaMedicoes().Acrescentar(
            CBancadaColeta::TMemoria::Flash, CBancadaColeta::Canais({"A"}), inicio, 60000, dias * 1440, valor));
        CGraficoBaixado grafico;
        QVERIFY(grafico.Carregar(bancada, 1, 1));
        TTelaGrafico& tela = grafico.tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        QCoreApplication::processEvents();
        const QImage desenho = tela.Grafico->grab().toImage();

        // The line through every record on the same pixels: the plot in the view's pixels (those of the screen,
        // which may be smaller than the window's), the first record on its left edge and the last on its right
        // one, the pen one window pixel wide.
        const qreal escalaTela = tela.Grafico->devicePixelRatioF();
        const QRectF naCena = tela.Grafico->chart()->mapRectToScene(tela.Grafico->chart()->plotArea());
        const QRectF plot(
            (tela.Grafico->viewportTransform().mapRect(naCena).translated(tela.Grafico->viewport()->pos())).topLeft() *
                escalaTela,
            naCena.size() * escalaTela);
        const T_SERIE_GRAFICO& serie = tela.ObterDados().Serie(0);
        const double minimoY = tela.ObterEixoY()->min(), maximoY = tela.ObterEixoY()->max();
        CEscalaTempoGrafico escala;
        const double primeiro = escala.XDoInstante(serie.instantes.first());
        const double ultimo = escala.XDoInstante(serie.instantes.last());
        const auto ponto = [&](int i) {
            return QPointF(
                plot.left() + (escala.XDoInstante(serie.instantes[i]) - primeiro) / (ultimo - primeiro) * plot.width(),
                plot.top() + (maximoY - serie.valores[i]) / (maximoY - minimoY) * plot.height());
        };
        QImage referencia(desenho.size(), QImage::Format_RGB32);
        referencia.fill(Qt::white);
        QPainter pintor(&referencia);
        QPen caneta(TTelaGrafico::CorSerie(0), escalaTela);
        caneta.setCapStyle(Qt::FlatCap);
        pintor.setPen(caneta);
        for (int i = 1; i < serie.Quantidade(); ++i) pintor.drawLine(ponto(i - 1), ponto(i));
        pintor.end();

        // The columns wholly inside the plot: the lines' ends may round either way at its edges.
        const TTinta tinta = TTinta::Ler(desenho, TTelaGrafico::CorSerie(0));
        const TTinta esperada = TTinta::Ler(referencia, TTelaGrafico::CorSerie(0));
        const int de = int(std::ceil(plot.left())), ate = int(std::floor(plot.right()));
        QVERIFY2(esperada.Colunas() >= ate - de, qPrintable(QString::number(esperada.Colunas())));
        QStringList diferentes;
        for (int x = de; x < ate; ++x)
            if ((tinta.topo[x] >= 0) != (esperada.topo[x] >= 0))
                diferentes << QStringLiteral("%1 %2").arg(x).arg(tinta.topo[x] >= 0 ? "inked" : "blank");
        QVERIFY2(diferentes.isEmpty(), qPrintable(QStringLiteral("%1 of the plot's %2 columns differ: %3")
                                                      .arg(diferentes.size())
                                                      .arg(ate - de)
                                                      .arg(diferentes.join(", "))));
        const QString semRotulo = GradeSemRotulo(tela);
        QVERIFY2(semRotulo.isEmpty(), qPrintable(semRotulo));
        tela.close();
    }

    // The drawing and the labels on a screen of 1.5 pixels to a window pixel, where the plot's edges and
    // the lines fall between the screen's pixels: the same tests, in a run of their own (the scale is set
    // before the application starts).
    void escalaDeTela() {
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) QSKIP("this run has a scale of its own");
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_SCALE_FACTOR", "1.5");
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(
            QCoreApplication::applicationFilePath(),
            {"reducaoDesenhaComoTodosOsPontos", "rotulosDoEixoDeTempoInteiros", "colunasERotulosNasPontasDoEixo"});
        QVERIFY(filho.waitForFinished(240000));
        QStringList falhas;
        for (const QByteArray& linha : filho.readAll().split('\n'))
            if (!linha.startsWith("PASS") && !linha.startsWith("QDEBUG")) falhas << QString::fromLocal8Bit(linha);
        QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, qPrintable(falhas.join(u'\n')));
    }

    // The Y range grows value by value in the order the records were logged, every channel of a record
    // before the next record: A's 1 and B's 5,5, then A's 7 and B's 1 take the maximum to 7,5 (5,5 + 2),
    // which A's 7 does not reach. Channel by channel it would be 9 (A's 7 + 2).
    void eixoYCresceRegistroARegistro() {
        CBancadaColeta bancada;
        QVERIFY(bancada.Valida());
        const float valores[2][2] = {{1.0f, 7.0f}, {5.5f, 1.0f}};
        QVERIFY(bancada.dispositivo.MemoriaMedicoes().Acrescentar(
            CBancadaColeta::TMemoria::Flash, CBancadaColeta::Canais({"A", "B"}), CColecaoRegistros::Inicio, 1000, 2,
            [&valores](int canal, int registro) { return valores[canal][registro]; }));
        CGraficoBaixado grafico;
        QVERIFY(grafico.Carregar(bancada, 2, 1));
        TTelaGrafico& tela = grafico.tela;
        QCOMPARE(tela.ObterDados().ObterMaximoY(), 7.5);
        QCOMPARE(tela.ObterDados().ObterMinimoY(), 0.0);
        QCOMPARE(tela.LabeledEdit2->text(), QString("7,5"));
    }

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
};

QTEST_MAIN(TesteGraficoRegistros)
#include "tst_graficoregistros.moc"
