// The record table and the record chart over a large collection: a log of 8 channels downloaded from the
// in-process simulated device over Modbus TCP (127.0.0.1), with a pause of ten minutes near the middle (at a
// block boundary, where the chart breaks its lines), read back through the real library. Run by hand (offscreen unless a display is given):
//
//     build/bench/bench_visualizacao [records]   (default 125000 records of 8 channels: 1,000,000 samples)
//
// Table: showing it (the first block), page flips within a block, page flips that load the next or the
// previous block, jumps to the first and the last block. Chart: the load of every block and the first paint
// of the window beside a plain min/max-per-pixel-column drawing of the same points, with the peak memory of
// each, and the read-out under the mouse.
#include "common/Bancadacoleta.h"

#include "coleta/Formatoamostras.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

struct TMedidas {
    std::vector<double> ms;
    void Medir(const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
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

// The most memory the process held from its creation on, above what it held then, in MB: the kernel's
// high-water mark of resident memory, reset first (memory freed earlier is given back to the system so
// that it is not counted as held).
class TPicoMemoria {
public:
    TPicoMemoria() {
        malloc_trim(0);
        QFile limpar(QStringLiteral("/proc/self/clear_refs"));
        if (limpar.open(QIODevice::WriteOnly)) limpar.write("5");
        m_inicio = Ler("VmRSS:");
    }
    double Acima() const { return (Ler("VmHWM:") - m_inicio) / 1024.0; }

private:
    static double Ler(const char* campo) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith(campo))
                return linha.mid(int(std::strlen(campo))).trimmed().split(' ').value(0).toDouble();
        return 0;
    }
    double m_inicio = 0;
};

// The anchor's drawing: per channel, the lowest and the highest value of each pixel column of the plot,
// joined by a line, into a picture of the plot's size.
void DesenharAncora(const std::vector<std::vector<qint64>>& instantes, const std::vector<std::vector<double>>& valores,
                    QSize plot) {
    qint64 t0 = std::numeric_limits<qint64>::max(), t1 = std::numeric_limits<qint64>::min();
    double v0 = std::numeric_limits<double>::max(), v1 = std::numeric_limits<double>::lowest();
    for (std::size_t c = 0; c < instantes.size(); ++c) {
        if (instantes[c].empty()) continue;
        t0 = std::min(t0, instantes[c].front());
        t1 = std::max(t1, instantes[c].back());
        for (double v : valores[c]) {
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
        }
    }
    if (t1 <= t0 || v1 <= v0) return;
    const int largura = std::max(1, plot.width()), altura = std::max(1, plot.height());
    QImage imagem(largura, altura, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    const double fx = largura / double(t1 - t0), fy = altura / (v1 - v0);
    for (std::size_t c = 0; c < instantes.size(); ++c) {
        QPolygonF linha;
        int coluna = -1;
        double menor = 0, maior = 0;
        const auto fechar = [&] {
            if (coluna < 0) return;
            linha << QPointF(coluna, altura - (menor - v0) * fy) << QPointF(coluna, altura - (maior - v0) * fy);
        };
        for (std::size_t i = 0; i < instantes[c].size(); ++i) {
            const int x = std::min(largura - 1, int((instantes[c][i] - t0) * fx));
            const double v = valores[c][i];
            if (x != coluna) {
                fechar();
                coluna = x;
                menor = maior = v;
            } else {
                menor = std::min(menor, v);
                maior = std::max(maior, v);
            }
        }
        fechar();
        pintor.setPen(QColor::fromHsv(int(c) * 40 % 360, 255, 200));
        pintor.drawPolyline(linha);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int registros = argc > 1 ? std::max(2, atoi(argv[1])) : 125000;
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
    if (!b.Conectar(false) || b.adaptador->DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0) != 1) {
        std::fprintf(stderr, "cannot download the log\n");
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
    // Load and first paint of the chart beside its anchor, a plain drawing of the same points: the library
    // gathering every block (as the chart does), each channel's samples copied into two arrays (instant,
    // value: the 16 bytes a sample), and the lowest and highest point of each pixel column of the same
    // plot drawn as a line into a picture. Peak memory is the most the process held above what it held
    // before (the kernel's high-water mark, reset before each run).
    {
        CListasAmostras listas(canais);
        TTelaGrafico grafico;
        QProgressBar barra;
        QLabel rotulo;
        grafico.DefinirProgresso(T_progresso_grafico::DeControles(&barra, &rotulo));
        grafico.show();
        QCoreApplication::processEvents();
        const QSize plot = grafico.Grafico->chart()->plotArea().size().toSize();
        const qint64 amostras = static_cast<qint64>(registros) * Canais;
        TMedidas ancora, carga, pintura, total, leitura;
        std::vector<double> picoAncora, picoGrafico;

        for (int vez = 0; vez < 3; ++vez) {
            TPicoMemoria pico;
            ancora.Medir([&] {
                T_ESTADO_BLOCO estado;
                estado.adaptador = b.adaptador.get();
                estado.canais = &canais;
                estado.listas = &listas;
                std::vector<std::vector<qint64>> instantes(Canais);
                std::vector<std::vector<double>> valores(Canais);
                for (int bloco = 1; bloco <= blocos; ++bloco) {
                    CarregarBloco(estado, bloco);
                    for (int c = 0; c < Canais; ++c) {
                        const TListaAmostras* lista = listas.Lista(c);
                        for (int j = 0; lista && j < lista->size(); ++j) {
                            instantes[c].push_back(InstanteAmostra(*lista->at(j)).EmMilissegundos());
                            valores[c].push_back(lista->at(j)->valor);
                        }
                    }
                }
                DesenharAncora(instantes, valores, plot);
            });
            picoAncora.push_back(pico.Acima());
        }
        for (int vez = 0; vez < 3; ++vez) {
            grafico.hide();
            grafico.FormClose();
            grafico.DefinirListas(&listas, listas.Quantidade());
            grafico.DefinirCanais(&canais);
            grafico.DefinirDeviceInterface(b.adaptador.get());
            grafico.PrepararSeries();
            grafico.DefinirCasasDecimais(2);
            TPicoMemoria pico;
            QElapsedTimer t;
            t.start();
            carga.Medir([&] { grafico.CarregarGrafico(); });
            pintura.Medir([&] {
                grafico.show();
                QCoreApplication::processEvents();
                (void)grafico.grab();
            });
            total.ms.push_back(t.nsecsElapsed() / 1e6);
            picoGrafico.push_back(pico.Acima());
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
        std::printf("chart (%d series, %lld points with the breaks, %d line pieces, %lld points drawn, plot %dx%d)\n",
                    d.ContarSeries(), static_cast<long long>(pontos), pedacos, static_cast<long long>(desenhados),
                    plot.width(), plot.height());
        carga.Imprimir("load of every block");
        pintura.Imprimir("first paint of the window");
        leitura.Imprimir("read-out under the mouse");
        const double mb = double(amostras) * 16 / 1048576.0;
        std::printf("  %-40s %12s %12s %8s\n", "load and first paint, median", "chart", "anchor", "ratio");
        std::printf("  %-40s %9.0f ms %9.0f ms %7.2fx\n", "", Mediana(total.ms), Mediana(ancora.ms),
                    Mediana(total.ms) / Mediana(ancora.ms));
        std::printf("  %-40s %9.0f MB %9.0f MB %7.2fx\n", "peak memory above the start, median", Mediana(picoGrafico),
                    Mediana(picoAncora), Mediana(picoGrafico) / Mediana(picoAncora));
        std::printf("  %-40s %9.2f x  %9.2f x   (of %.0f MB, 16 bytes a sample)\n", "peak memory over the samples",
                    Mediana(picoGrafico) / mb, Mediana(picoAncora) / mb, mb);
        grafico.FormClose();
    }
    return 0;
}
