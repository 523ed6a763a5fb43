// The record table and the record chart over a large collection: a log of 8 channels downloaded from the
// in-process simulated device over Modbus TCP (127.0.0.1), with a pause of ten minutes near the middle (at a
// block boundary, where the chart breaks its lines), read back through the real library. Run by hand (offscreen unless a display is given):
//
//     build/bench/bench_visualizacao [records] [rounds]   (default 125000 records of 8 channels: 1,000,000
//                                                         samples; 7 rounds of the chart and its anchor)
//
// Table: showing it (the first block), page flips within a block, page flips that load the next or the
// previous block, jumps to the first and the last block. Chart: the load of every block and the first paint
// of the window beside its anchor, a direct drawing of the same collection (DesenharAncora: gathered through
// the library into reserved arrays, the same points of each pixel column drawn into a picture), round by
// round, with the peak memory of each, and the read-out under the mouse.
#include "common/Bancadacoleta.h"
#include "common/Picomemoria.h"

#include "chart/Dadosgrafico.h"
#include "chart/Desenhografico.h"
#include "download/Formatoamostras.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <QImage>
#include <QPainter>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The processor time this thread has taken, in ms: on a machine busy with other work it counts what the
// work itself costs, where the time on the clock also counts the waits for a processor.
double TempoProcessador() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct TMedidas {
    std::vector<double> ms, processador;
    void Medir(const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        const double p = TempoProcessador();
        f();
        processador.push_back(TempoProcessador() - p);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    void Imprimir(const char* nome) const {
        if (ms.empty()) return;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        double soma = 0;
        for (double x : v) soma += x;
        std::printf("  %-40s %6zu   %9.2f %9.2f %9.2f\n", nome, v.size(), soma / double(v.size()), v[v.size() / 2],
                    v.back());
    }
};

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Counts the paint events of the widget it filters.
class CContadorPinturas : public QObject {
public:
    int vezes = 0;
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) ++vezes;
        return false;
    }
};

// The anchor: the plain way of drawing the same collection. Every block gathered through the library
// (GatherData), each channel's samples read with GetValue into two arrays reserved once for the whole
// collection (from the block sizes the library gives: the instant in ms and the value, 16 bytes a sample),
// then each channel's line reduced to the pixel columns of the same plot as the chart reduces its lines
// (ReduzirSerie: the first, lowest, highest and last point of a column with their neighbours) and drawn
// into a picture of the plot's size, one pixel wide with flat ends, as the chart draws. No decimal places,
// no Y range rule, no breaks, no progress, no window: only the work the chart cannot do without.
qint64 DesenharAncora(DeviceInterface& a, T_LISTA_CANAIS& canais, QSize plot) {
    const int blocos = a.GetAmountBlocks();
    const int quantidade = canais.quantidade;
    qint64 amostras = 0;
    for (int bloco = 1; bloco <= blocos; ++bloco) amostras += a.GetBlockSize(bloco) / qint64(sizeof(T_AMOSTRA));
    std::vector<T_SERIE_GRAFICO> series(static_cast<std::size_t>(quantidade));
    for (T_SERIE_GRAFICO& serie : series) {
        serie.instantes.reserve(amostras / std::max(1, quantidade));
        serie.valores.reserve(amostras / std::max(1, quantidade));
    }
    for (int bloco = 1; bloco <= blocos; ++bloco) {
        if ((a.GatherData(quantidade, canais.elementos, bloco) & 0xFF) == 0) continue;
        for (int c = 0; c < quantidade; ++c) {
            const int indice = a.GetChannelIndex(&canais.elementos[c]);
            const int n = indice < 0 ? 0 : a.GetAmountOfData(indice);
            T_SERIE_GRAFICO& serie = series[std::size_t(c)];
            for (int j = 0; j < n; ++j) {
                const T_AMOSTRA* amostra = a.GetValue(indice, j);
                serie.instantes.append(InstanteAmostra(*amostra).EmMilissegundos());
                serie.valores.append(amostra->valor);
            }
        }
    }
    qint64 t0 = std::numeric_limits<qint64>::max(), t1 = std::numeric_limits<qint64>::min();
    double v0 = std::numeric_limits<double>::max(), v1 = std::numeric_limits<double>::lowest();
    for (const T_SERIE_GRAFICO& serie : series) {
        if (serie.instantes.isEmpty()) continue;
        t0 = std::min(t0, serie.instantes.first());
        t1 = std::max(t1, serie.instantes.last());
        for (double v : serie.valores) {
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
        }
    }
    if (t1 <= t0 || v1 <= v0) return 0;
    const int largura = std::max(1, plot.width()), altura = std::max(1, plot.height());
    CEscalaTempoGrafico escala;
    T_COLUNAS_GRAFICO colunas;
    colunas.xInicio = escala.XDoInstante(t0);
    colunas.xFim = escala.XDoInstante(t1);
    colunas.pixelInicio = 0;
    colunas.pixelFim = largura;
    const double fx = largura / (colunas.xFim - colunas.xInicio), fy = altura / (v1 - v0);
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    qint64 desenhados = 0;
    for (std::size_t c = 0; c < series.size(); ++c) {
        QPen caneta(QColor::fromHsv(int(c) * 40 % 360, 255, 200));
        caneta.setWidthF(1.0);
        caneta.setCapStyle(Qt::FlatCap);
        pintor.setPen(caneta);
        for (const QList<QPointF>& pedaco : ReduzirSerie(series[c], escala, colunas)) {
            QPolygonF linha;
            linha.reserve(pedaco.size());
            for (const QPointF& p : pedaco)
                linha << QPointF((p.x() - colunas.xInicio) * fx, altura - (p.y() - v0) * fy);
            pintor.drawPolyline(linha);
            desenhados += linha.size();
        }
    }
    return desenhados;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int registros = argc > 1 ? std::max(2, atoi(argv[1])) : 125000;
    const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : 7;  // of the chart and of its anchor, in turn
    constexpr int Canais = 8;

    CBancadaColeta b;
    if (!b.Valida()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(DeviceInterface::ObterCaminhoBiblioteca()));
        return 1;
    }
    QStringList tags;
    for (int c = 1; c <= Canais; ++c) tags << QStringLiteral("Canal %1").arg(c);
    const QDateTime inicio(QDate(2024, 1, 1), QTime(0, 0));
    // The library cuts blocks of 10000 records; the pause falls where one ends.
    const int metade = std::max(1, registros / 2 / 10000 * 10000);
    b.Acrescentar(CMemoriaMedicoes::TMemoria::Flash, CBancadaColeta::Canais(tags), inicio, metade, 1000);
    b.Acrescentar(CMemoriaMedicoes::TMemoria::Flash, CBancadaColeta::Canais(tags), inicio.addSecs(metade + 600),
                  registros - metade, 1000);
    if (!b.Conectar(false)) {
        std::fprintf(stderr, "cannot connect (TCP)\n");
        return 1;
    }
    const int codigo = b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0);
    if (codigo != 1) {
        std::fprintf(stderr, "cannot download the log: code %d\n", codigo);
        return 1;
    }
    T_LISTA_CANAIS canais = b.adaptador->LookForAvailableChannels(b.Destino(), CBancadaColeta::Serie, -1e6, 1e6);
    for (int i = 0; i < canais.quantidade; ++i) canais.elementos[i].selecionado = 1;
    const int blocos = b.adaptador->GetAmountBlocks();
    std::printf("collection: %d records of %d channels (%lld samples), %d blocks\n", registros, Canais,
                static_cast<long long>(registros) * Canais, blocos);
    std::printf("  %-40s %6s   %9s %9s %9s\n", "", "runs", "mean ms", "median", "max ms");

    // --- table ---
    {
        CListasAmostras listas(canais);
        TTelaTabela tabela;
        tabela.DefinirListas(&listas, listas.Quantidade());
        tabela.DefinirCanais(&canais);
        tabela.DefinirDeviceInterface(b.adaptador.get());
        tabela.DefinirCasasDecimais(2);
        TMedidas mostrar, pagina, proximoBloco, blocoAnterior, primeiro, ultimo;
        mostrar.Medir([&] {
            tabela.show();
            QCoreApplication::processEvents();
        });
        const auto clicar = [](QPushButton* botao) {
            botao->click();
            QCoreApplication::processEvents();  // the grid repaints
        };
        // Every page of the first blocks, forward: a flip within a block, or into the next block.
        for (int i = 0; i < 1600 && tabela.ObterEstado().blocoAtual < std::min(blocos, 4); ++i) {
            const int bloco = tabela.ObterEstado().blocoAtual;
            TMedidas medida;
            medida.Medir([&] { clicar(tabela.ButtonAvancar); });
            (tabela.ObterEstado().blocoAtual != bloco ? proximoBloco : pagina).ms.push_back(medida.ms[0]);
        }
        // Backwards across block boundaries.
        for (int i = 0; i < 3; ++i) {
            while (tabela.ObterPaginaAtual() > 0) clicar(tabela.ButtonVoltar);
            if (tabela.ObterEstado().blocoAtual <= 1) break;
            blocoAnterior.Medir([&] { clicar(tabela.ButtonVoltar); });
        }
        for (int i = 0; i < 5; ++i) {
            ultimo.Medir([&] { clicar(tabela.SpeedButton4); });
            primeiro.Medir([&] { clicar(tabela.SpeedButton2); });
        }
        std::printf("table (%d rows a page, 8 channels)\n", LinhasPorPagina);
        mostrar.Imprimir("show (block 1 loaded)");
        pagina.Imprimir("page flip within a block");
        proximoBloco.Imprimir("page flip into the next block");
        blocoAnterior.Imprimir("page flip into the previous block");
        ultimo.Imprimir("last page (last block)");
        primeiro.Imprimir("first page (block 1)");
        tabela.close();
    }

    // --- chart ---
    // Load and first paint of the chart beside its anchor (DesenharAncora), round by round, each first in
    // turn. Peak memory is the most the process held above what it held before (the kernel's high-water
    // mark, reset before each run).
    {
        CListasAmostras listas(canais);
        TTelaGrafico grafico;
        // The bar and its label in a window of their own, shown throughout, as the collection screen holds
        // them while the chart loads.
        QWidget origem;
        auto* barra = new QProgressBar(&origem);
        auto* rotulo = new QLabel(&origem);
        barra->setGeometry(10, 10, 300, 20);
        rotulo->setGeometry(10, 40, 300, 20);
        barra->hide();
        rotulo->hide();
        origem.resize(320, 70);
        origem.show();
        grafico.DefinirProgresso(T_progresso_grafico::DeControles(barra, rotulo));
        grafico.show();
        QCoreApplication::processEvents();
        const QSize plot = grafico.Grafico->chart()->plotArea().size().toSize();
        const qint64 amostras = static_cast<qint64>(registros) * Canais;
        TMedidas ancora, carga, pintura, total, leitura;
        std::vector<double> picoAncora, picoGrafico;
        qint64 desenhadosAncora = 0;

        CContadorPinturas pinturas;
        grafico.Grafico->viewport()->installEventFilter(&pinturas);
        const auto rodarAncora = [&] {
            const CPicoMemoria pico;
            ancora.Medir([&] { desenhadosAncora = DesenharAncora(*b.adaptador, canais, plot); });
            picoAncora.push_back(pico.Acima() / 1024.0);
        };
        const auto rodarGrafico = [&] {
            grafico.hide();
            grafico.FormClose();
            grafico.DefinirListas(&listas, listas.Quantidade());
            grafico.DefinirCanais(&canais);
            grafico.DefinirDeviceInterface(b.adaptador.get());
            grafico.PrepararSeries();
            grafico.DefinirCasasDecimais(2);
            const CPicoMemoria pico;
            QElapsedTimer t;
            t.start();
            carga.Medir([&] { grafico.CarregarGrafico(); });
            pintura.Medir([&] {
                // Until the plot has been painted once: the window shows, and the message loop runs until
                // the chart's view has had its first paint (the turn of the loop that delivers it returns
                // once it is painted).
                const int antes = pinturas.vezes;
                grafico.show();
                QElapsedTimer limite;
                limite.start();
                while (pinturas.vezes == antes && limite.elapsed() < 10000) QCoreApplication::processEvents();
            });
            total.ms.push_back(t.nsecsElapsed() / 1e6);
            picoGrafico.push_back(pico.Acima() / 1024.0);
        };
        for (int vez = 0; vez < rodadas; ++vez) {
            if (vez % 2 == 0) {
                rodarAncora();
                rodarGrafico();
            } else {
                rodarGrafico();
                rodarAncora();
            }
        }
        const CDadosGrafico& d = grafico.ObterDados();
        qint64 pontos = 0, desenhados = 0;
        int pedacos = 0;
        for (int s = 0; s < d.ContarSeries(); ++s) {
            pontos += d.Serie(s).Quantidade();
            for (QLineSeries* linha : grafico.ObterSegmentos(s)) desenhados += linha->count();
            pedacos += int(grafico.ObterSegmentos(s).size());
        }
        qint64 primeiro = 0, ultimo = 0;
        d.ObterIntervalo(primeiro, ultimo);
        for (int i = 0; i < 1000; ++i)
            leitura.Medir([&] { grafico.MostrarLeitura(primeiro + (ultimo - primeiro) * i / 1000); });
        std::printf(
            "chart (%d series, %lld points with the breaks, %d line pieces, %lld points drawn, plot %dx%d;"
            " the anchor draws %lld)\n",
            d.ContarSeries(), static_cast<long long>(pontos), pedacos, static_cast<long long>(desenhados), plot.width(),
            plot.height(), static_cast<long long>(desenhadosAncora));
        carga.Imprimir("load of every block");
        pintura.Imprimir("first paint of the window");
        leitura.Imprimir("read-out under the mouse");
        const double mb = double(amostras) * 16 / 1048576.0;
        std::printf("  %-40s %12s %12s %8s\n", "load and first paint, median of rounds", "chart", "anchor", "ratio");
        std::printf("  %-40s %9.0f ms %9.0f ms %7.2fx\n", "", Mediana(total.ms), Mediana(ancora.ms),
                    Mediana(total.ms) / Mediana(ancora.ms));
        // Each round's chart over the anchor run beside it: a machine busy with other work slows both alike.
        std::vector<double> razoes;
        for (std::size_t i = 0; i < total.ms.size() && i < ancora.ms.size(); ++i)
            razoes.push_back(total.ms[i] / ancora.ms[i]);
        std::sort(razoes.begin(), razoes.end());
        std::printf("  %-40s %31.2fx   (rounds %.2f to %.2f)\n", "ratio of each round, median", Mediana(razoes),
                    razoes.front(), razoes.back());
        std::printf("  %-40s %9.0f ms %9.0f ms %7.2fx\n", "load and first paint, best of rounds",
                    *std::min_element(total.ms.begin(), total.ms.end()),
                    *std::min_element(ancora.ms.begin(), ancora.ms.end()),
                    *std::min_element(total.ms.begin(), total.ms.end()) /
                        *std::min_element(ancora.ms.begin(), ancora.ms.end()));
        std::vector<double> processador;
        for (std::size_t i = 0; i < carga.processador.size(); ++i)
            processador.push_back(carga.processador[i] + pintura.processador[i]);
        std::printf("  %-40s %9.0f ms %9.0f ms %7.2fx\n", "processor time of the thread, median", Mediana(processador),
                    Mediana(ancora.processador), Mediana(processador) / Mediana(ancora.processador));
        std::printf("  %-40s %9.0f MB %9.0f MB %7.2fx\n", "peak memory above the start, median", Mediana(picoGrafico),
                    Mediana(picoAncora), Mediana(picoGrafico) / Mediana(picoAncora));
        std::printf("  %-40s %9.2f x  %9.2f x   (of %.0f MB, 16 bytes a sample)\n", "peak memory over the samples",
                    Mediana(picoGrafico) / mb, Mediana(picoAncora) / mb, mb);
        grafico.FormClose();
    }
    return 0;
}
