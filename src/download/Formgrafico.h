#pragma once
// The downloaded records of up to 16 channels as a line chart ("Gráfico de Registros"): the date and time
// along the bottom, a line per channel broken where the recording paused, the value of every channel under
// the mouse, a manual Y range, and printing.
//
// The collection browser opens it: it lends the window the adapter, the channel list and the sample lists,
// has it prepare its series and load every block (the window is not on screen yet, so the load shows its
// progress on the collection screen), and then shows it modally:
//
//     TelaGrafico->DefinirListas(&listas, listas.Quantidade());
//     TelaGrafico->DefinirCanais(&canais);
//     TelaGrafico->DefinirDeviceInterface(adaptador);
//     TelaGrafico->PrepararSeries();
//     TelaGrafico->DefinirCasasDecimais(casas);   // the browser's panel gives none: the last ones stay
//     TelaGrafico->CarregarGrafico();
//     CExibicaoModal::Executar(TelaGrafico);
//
// Nothing lent is owned; the window forgets it when it closes, and the caller frees the lists afterwards.

#include "chart/Dadosgrafico.h"
#include "chart/Desenhografico.h"
#include "connection/Servicostelas.h"
#include "download/Deviceinterface.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <QChartView>
#include <QList>
#include <QPointer>
#include <QVector>

#include <functional>

class CEditRotulado;
class CImagemClicavel;
class CRotuloSuave;
class QCategoryAxis;
class QGroupBox;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QValueAxis;

// Where the chart's load shows how far it got: on the collection screen (its progress bar "ProgressBar2"
// and label "Label17"), since the chart window is not on screen while it loads. Any member may be empty.
struct T_progresso_grafico {
    std::function<void(bool visivel)> Mostrar;                // shown for the load, hidden after it
    std::function<void(int bloco, int blocos)> DefinirBloco;  // the label: "2/5"
    std::function<void(const QString& etapa)> DefinirEtapa;   // the label: the step after the blocks
    std::function<void(int maximo)> IniciarBarra;             // 0..maximo (the block's samples), at 0
    std::function<void(int posicao)> DefinirPosicao;
    // The collection screen's own controls; a control destroyed meanwhile is left alone.
    static T_progresso_grafico DeControles(QProgressBar* barra, QLabel* rotulo);
};

// The chart area: reports where the mouse moves over it.
class CVisaoGrafico : public QChartView {
    Q_OBJECT
public:
    explicit CVisaoGrafico(QWidget* pai = nullptr);

signals:
    void MouseMoveu(QPointF posicao);

protected:
    void mouseMoveEvent(QMouseEvent* evento) override;
};

class TTelaGrafico : public CDialogoSuave {
    Q_OBJECT
public:
    // Without managers (a test, a benchmark) it shows the built-in texts and keeps no preferences.
    explicit TTelaGrafico(const T_servicos_telas& servicos = {}, QWidget* pai = nullptr);
    // The window that minimised itself to show this one, brought back when this one closes.
    void DefinirJanelaOrigem(QWidget* janela) { m_Origem = janela; }
    ~TTelaGrafico() override;

    // What the opener lends before the load (not owned). The element count is not needed: the lists
    // follow the channel list.
    void DefinirListas(CListasAmostras* listas, int quantidade = 0);
    void DefinirCanais(T_LISTA_CANAIS* canais);
    void DefinirDeviceInterface(DeviceInterface* adaptador);
    void DefinirCasasDecimais(int casas);
    // Where the load shows its progress (set once by the collection screen).
    void DefinirProgresso(T_progresso_grafico progresso);

    // Titles the series after the first 16 selected channels, empties them and sets up the read-out.
    void PrepararSeries();
    // Loads every block and draws its lines (Y range from 0..5, grown by the values).
    void CarregarGrafico();

    // Handlers.
    void FormShow();
    void FormClose();
    void GraficoMouseMove(QPointF posicao);
    void Button1Click();       // the manual Y range
    void SpeedButton1Click();  // print
    void Image2Click();        // close

    // The read-out at an instant of the device clock (ms since 30 December 1899): every series shows the
    // point just before the first later point; series without such a point keep what they showed.
    void MostrarLeitura(qint64 instante);
    // The decimal format of the decimal places: "0", "0.0" ... "0.000000" ("0.0" for another count).
    QString ObterFormatoDecimal() const;

    // What the chart shows, for the read-out and for tests.
    const CDadosGrafico& ObterDados() const { return m_Dados; }
    // The line pieces of series `serie` (a new piece after every break), in order; each holds at most the
    // first, the lowest, the highest and the last point of a pixel column (ObterDados has every point).
    QList<QLineSeries*> ObterSegmentos(int serie) const;
    QValueAxis* ObterEixoY() const { return m_EixoY; }
    QCategoryAxis* ObterEixoX() const { return m_EixoX; }
    static QColor CorSerie(int serie);

    CRotuloSuave* AdvSmoothLabelDiagnosticos = nullptr;
    CImagemClicavel* Image2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    CVisaoGrafico* Grafico = nullptr;
    QLabel* Label17 = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    CEditRotulado* LabeledEdit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QVector<QLabel*> Labels;                 // Label1..Label16
    QVector<CRotuloSuave*> AdvSmoothLabels;  // AdvSmoothLabel1..AdvSmoothLabel16

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Lays out the lines; `serieDesenhada` after each series with the count done.
    void DesenharSeries(const std::function<void(int series)>& serieDesenhada = {});
    // The points of every line again, for the plot as it is now.
    void AtualizarLinhas();
    T_COLUNAS_GRAFICO ObterColunas() const;
    // How many ticks of the time axis the plot has room to label, three to five.
    int ContarMarcasQueCabem() const;
    // The widest label text the chart writes whole on a time axis of `marcas` ticks.
    double ObterLarguraRotulos(int marcas) const;
    // The time axis's range and its ticks with their labels.
    void DefinirEixoTempo(const T_EIXO_TEMPO& eixo);
    // The plot's ends, moved in from where the chart puts them where a label of a tick near an end needs the
    // room to be written whole.
    void AbrirEspacoRotulos();
    static void DefinirPontos(QLineSeries* linha, const QList<QPointF>& pontos);
    void RemoverSegmentos();
    void DefinirEixoY(double minimo, double maximo);

    DeviceInterface* m_Adaptador = nullptr;
    T_LISTA_CANAIS* m_Canais = nullptr;
    CListasAmostras* m_Listas = nullptr;
    int m_CasasDecimais = 0;
    T_ESTADO_BLOCO m_Estado;
    CDadosGrafico m_Dados;
    CEscalaTempoGrafico m_Escala;
    T_progresso_grafico m_Progresso;
    bool m_Carregando = false;
    T_servicos_telas m_Servicos;
    QPointer<QWidget> m_Origem;
    MapaMensagens m_Mensagens;

    QChart* m_Chart = nullptr;
    QCategoryAxis* m_EixoX = nullptr;
    QValueAxis* m_EixoY = nullptr;
    QVector<QList<QLineSeries*>> m_Segmentos;
    int m_MarcasEixoTempo = 0;  // the most ticks the time axis was last given
    T_EIXO_TEMPO m_EixoTempo;   // the time axis as chosen for the records
    // How far the plot's left and right edges stand in from where the chart would put them, for the labels.
    double m_EspacoEsquerda = 0;
    double m_EspacoDireita = 0;
    bool m_AbrindoEspaco = false;
    // The columns and the Y range the lines were last reduced for.
    T_COLUNAS_GRAFICO m_ColunasLinhas;
    double m_MinimoLinhas = 0;
    double m_MaximoLinhas = 0;
};
