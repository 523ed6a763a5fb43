// The record table and the record chart over a large collection: a log of 8 channels downloaded from the
// in-process simulated device over Modbus TCP (127.0.0.1), with a pause of ten minutes near the middle (at a
// block boundary, where the chart breaks its lines), read back through the real library. Run by hand (offscreen unless a display is given):
//
//     build/bench/bench_visualizacao [records]   (default 125000 records of 8 channels: 1,000,000 samples)
//
// Table: showing it (the first block), page flips within a block, page flips that load the next or the
// previous block, jumps to the first and the last block. Chart: the load of every block into the series
// (library and data), drawing them into the chart, the first paint of the window, and the read-out under the
// mouse.
#include "common/Bancadacoleta.h"

#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    b.Acrescentar(CMemoriaRegistros::TMemoria::Flash, CBancadaColeta::Canais(tags), inicio, metade, 1000);
    b.Acrescentar(CMemoriaRegistros::TMemoria::Flash, CBancadaColeta::Canais(tags), inicio.addSecs(metade + 600),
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
    {
        CListasAmostras listas(canais);
        TTelaGrafico grafico;
        QProgressBar barra;
        QLabel rotulo;
        grafico.DefinirProgresso(T_progresso_grafico::DeControles(&barra, &rotulo));
        TMedidas blocosBiblioteca, dados, carga, pintura, leitura;
        // The parts of the load: the library gathering every block, then the same with the points made.
        for (int vez = 0; vez < 3; ++vez) {
            T_ESTADO_BLOCO estado;
            estado.adaptador = b.adaptador.get();
            estado.canais = &canais;
            estado.listas = &listas;
            blocosBiblioteca.Medir([&] {
                for (int bloco = 1; bloco <= blocos; ++bloco) CarregarBloco(estado, bloco);
            });
            CDadosGrafico d;
            d.PrepararSeries(&canais);
            dados.Medir([&] { d.Carregar(estado, 2); });
        }
        for (int vez = 0; vez < 3; ++vez) {
            grafico.DefinirListas(&listas, listas.Quantidade());
            grafico.DefinirCanais(&canais);
            grafico.DefinirDeviceInterface(b.adaptador.get());
            grafico.PrepararSeries();
            grafico.DefinirCasasDecimais(2);
            carga.Medir([&] { grafico.CarregarGrafico(); });
            pintura.Medir([&] { (void)grafico.grab(); });
            if (vez < 2) grafico.FormClose();
        }
        const CDadosGrafico& d = grafico.ObterDados();
        qint64 pontos = 0;
        int pedacos = 0;
        for (int s = 0; s < d.ContarSeries(); ++s) {
            pontos += d.Serie(s).Quantidade();
            pedacos += int(grafico.ObterSegmentos(s).size());
        }
        qint64 primeiro = 0, ultimo = 0;
        d.ObterIntervalo(primeiro, ultimo);
        for (int i = 0; i < 1000; ++i)
            leitura.Medir([&] { grafico.MostrarLeitura(primeiro + (ultimo - primeiro) * i / 1000); });
        std::printf("chart (%d series, %lld points with the breaks, %d line pieces)\n", d.ContarSeries(),
                    static_cast<long long>(pontos), pedacos);
        blocosBiblioteca.Imprimir("every block gathered (library only)");
        dados.Imprimir("every block into points (no drawing)");
        carga.Imprimir("load of every block, drawn");
        pintura.Imprimir("first paint of the window");
        leitura.Imprimir("read-out under the mouse");
    }
    return 0;
}
