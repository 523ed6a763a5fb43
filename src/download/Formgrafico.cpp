#include "download/Formgrafico.h"

#include "chart/Desenhografico.h"
#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "download/Formatoamostras.h"
#include "download/Formcoleta.h"
#include "lang/Gerenciadoridioma.h"
#include "messages/Mensagenspadrao.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QCategoryAxis>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LarguraJanela = 668;
constexpr int AlturaJanela = 520;
// How often a load lets the screens repaint, at most: 25 times a second keeps a bar moving smoothly, and
// each turn of the message loop is a moment the system may give the processor to another program.
constexpr int IntervaloRepinturaMs = 40;
// The lines' pen, in the window's pixels.
constexpr double LarguraLinha = 1.0;

// Sixteen colours that stay apart from one another on a white background, so that every channel of a
// full chart can be told from the others.
const QColor CoresSeries[MaximoSeriesGrafico] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
    QColor(0xbc, 0xbd, 0x22), QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79), QColor(0xe7, 0xba, 0x52),
    QColor(0x63, 0x79, 0x39), QColor(0x84, 0x3c, 0x39), QColor(0x7b, 0x41, 0x73), QColor(0x00, 0x00, 0x00),
};

// A value box in the colour of its series, its text readable on it.
void PintarCaixaValor(CRotuloSuave* caixa, const QColor& cor) {
    const bool escura = 0.299 * cor.redF() + 0.587 * cor.greenF() + 0.114 * cor.blueF() < 0.6;
    caixa->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 3px; padding-left: 4px; }")
                             .arg(cor.name(), escura ? QStringLiteral("white") : QStringLiteral("black")));
}

QString TextoMensagem(const CGerenciadorIdioma* idioma, const char* chave) {
    // The chart loads before its window shows (and copies the table): the current language's text, or the
    // built-in one when no language is loaded.
    const QString nome = QString::fromLatin1(chave);
    if (idioma) return idioma->ObterMensagens().value(nome);
    for (const auto& [chavePadrao, texto] : ObterMensagensPadrao())
        if (chavePadrao == nome) return texto;
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

T_progresso_grafico T_progresso_grafico::DeControles(QProgressBar* barra, QLabel* rotulo) {
    QPointer<QProgressBar> b(barra);
    QPointer<QLabel> r(rotulo);
    T_progresso_grafico p;
    p.Mostrar = [b, r](bool visivel) {
        if (b) b->setVisible(visivel);
        if (r) r->setVisible(visivel);
    };
    p.DefinirBloco = [r](int bloco, int blocos) {
        if (r) r->setText(QStringLiteral("%1/%2").arg(bloco).arg(blocos));
    };
    p.DefinirEtapa = [r](const QString& etapa) {
        if (r) r->setText(etapa);
    };
    p.IniciarBarra = [b](int maximo) {
        if (!b) return;
        b->setRange(0, std::max(0, maximo));
        b->setValue(0);
    };
    p.DefinirPosicao = [b](int posicao) {
        if (b) b->setValue(posicao);
    };
    return p;
}

CVisaoGrafico::CVisaoGrafico(QWidget* pai) : QChartView(pai) { setMouseTracking(true); }

void CVisaoGrafico::mouseMoveEvent(QMouseEvent* evento) {
    QChartView::mouseMoveEvent(evento);
    emit MouseMoveu(evento->position());
}

// ---------------------------------------------------------------------------------------------------------

TTelaGrafico::TTelaGrafico(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaGrafico"), QSize(LarguraJanela, AlturaJanela), pai), m_Servicos(servicos) {
    setWindowTitle(QString::fromUtf8("Gráfico de Registros"));
    AdvSmoothLabelDiagnosticos = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelDiagnosticos"),
                                                   QString::fromUtf8("Gráfico de Registros"));

    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(LarguraJanela - 28 - 10, 12, 28, 15));
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image2Click(); }); });

    // The chart.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 46, LarguraJanela - 16, 290);
    m_Chart = new QChart;
    m_Chart->legend()->hide();
    m_Chart->setAnimationOptions(QChart::NoAnimation);
    m_Chart->setBackgroundRoundness(0);
    m_Chart->setMargins(QMargins(4, 4, 8, 4));
    // The time axis: its ticks on round steps wherever its ends fall, each labelled with its instant.
    m_EixoX = new QCategoryAxis(m_Chart);
    m_EixoX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    QFont fonteEixo = m_EixoX->labelsFont();
    fonteEixo.setPointSizeF(fonteEixo.pointSizeF() * 0.85);
    m_EixoX->setLabelsFont(fonteEixo);
    m_EixoY = new QValueAxis(m_Chart);
    m_EixoY->setLabelsFont(fonteEixo);
    // The axis writes its numbers as the whole program does: a decimal comma, no digit grouping.
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    m_Chart->setLocale(local);
    m_Chart->setLocalizeNumbers(true);
    m_Chart->addAxis(m_EixoX, Qt::AlignBottom);
    m_Chart->addAxis(m_EixoY, Qt::AlignLeft);
    // The lines hold the points of each pixel column: a plot of another size or range needs them anew. A plot
    // whose ends stand in for the time axis's labels does not follow the chart's size by itself: a chart of
    // another size needs them placed anew.
    connect(m_Chart, &QChart::plotAreaChanged, this, [this] { AtualizarLinhas(); });
    connect(m_Chart, &QGraphicsWidget::geometryChanged, this, [this] { AtualizarLinhas(); });
    connect(m_EixoY, &QValueAxis::rangeChanged, this, [this] { AtualizarLinhas(); });
    DefinirEixoY(MinimoInicialEixoY, MaximoInicialEixoY);
    const qint64 hoje = MilissegundosDataHora(CDataHora::DeData(QDate::currentDate()));
    DefinirEixoTempo(EscolherEixoTempo(hoje, hoje + CDataHora::MsPorDia));
    Grafico = new CVisaoGrafico(GroupBox1);
    Grafico->setObjectName(QStringLiteral("Grafico"));
    // A chart view starts with a chart of its own, which setChart lets go of without deleting it.
    QChart* graficoInicial = Grafico->chart();
    Grafico->setChart(m_Chart);
    delete graficoInicial;
    Grafico->setRenderHint(QPainter::Antialiasing, false);
    Grafico->setGeometry(4, 6, GroupBox1->width() - 8, GroupBox1->height() - 10);
    // The view gives its chart its own size only when it is first shown, and the chart loads before that:
    // given it now, the first load lays out and reduces its lines for the plot they are shown in, and the
    // showing finds nothing to make again.
    m_Chart->resize(Grafico->size());
    connect(Grafico, &CVisaoGrafico::MouseMoveu, this,
            [this](QPointF posicao) { ExecutarProtegido(this, [this, posicao] { GraficoMouseMove(posicao); }); });

    Label17 = new QLabel(this);
    Label17->setObjectName(QStringLiteral("Label17"));
    Label17->setAlignment(Qt::AlignCenter);
    Label17->setGeometry(8, 338, LarguraJanela - 16, 18);

    // The read-out: four columns of four, a channel's name above its value.
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 358, 524, AlturaJanela - 358 - 8);
    for (int n = 0; n < MaximoSeriesGrafico; ++n) {
        const int coluna = n / 4, linha = n % 4;
        const int x = 8 + coluna * 128, y = 8 + linha * 36;
        auto* nome = new QLabel(QStringLiteral("Canal: "), GroupBox2);
        nome->setObjectName(QStringLiteral("Label%1").arg(n + 1));
        nome->setGeometry(x, y, 122, 16);
        auto* valor = new CRotuloSuave(QStringLiteral("0.000"), GroupBox2);
        valor->setObjectName(QStringLiteral("AdvSmoothLabel%1").arg(n + 1));
        QFont fonte = nome->font();
        fonte.setBold(true);
        valor->setFont(fonte);
        valor->setAlignment(Qt::AlignCenter);
        valor->setGeometry(x, y + 16, 116, 18);
        Labels << nome;
        AdvSmoothLabels << valor;
    }

    // The Y range, printing.
    const int xDireita = 544, larguraDireita = LarguraJanela - xDireita - 12;
    LabeledEdit1 = new CEditRotulado(QStringLiteral("Min Y:"), this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setGeometry(xDireita, 382, larguraDireita, 24);
    LabeledEdit1->setText(QStringLiteral("0"));
    LabeledEdit2 = new CEditRotulado(QStringLiteral("Max Y:"), this);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    LabeledEdit2->setGeometry(xDireita, 426, larguraDireita, 24);
    LabeledEdit2->setText(QStringLiteral("50"));
    // Numbers only: digits, the separators, the sign, and selecting all, copying and pasting (a new
    // range is typed over the old one after Ctrl+A).
    const CFiltroTecla::Filtro filtroFaixa = [](QChar& tecla, const QString&) {
        const char16_t c = tecla.unicode();
        const bool passa = (c >= u'0' && c <= u'9') || c == u'\b' || c == u',' || c == u'-' || c == u'.' ||
                           c == 0x01 /* Ctrl+A */ || c == 0x03 /* Ctrl+C */ || c == 0x16 /* Ctrl+V */;
        if (!passa) tecla = QChar();
    };
    CFiltroTecla::Instalar(LabeledEdit1, filtroFaixa);
    CFiltroTecla::Instalar(LabeledEdit2, filtroFaixa);
    Button1 = CriarBotao(this, QStringLiteral("Button1"), QStringLiteral("Ok"));
    Button1->setGeometry(xDireita, 456, larguraDireita, 24);
    Button1->setAutoDefault(false);
    SpeedButton1 = CriarBotao(this, QStringLiteral("SpeedButton1"), QStringLiteral("&Imprimir"));
    SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    SpeedButton1->setToolTip(QStringLiteral("Imprimir o gráfico"));
    SpeedButton1->setGeometry(xDireita, 486, larguraDireita, 26);
    SpeedButton1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { Button1Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    // Enter in a range field applies the range.
    for (CEditRotulado* campo : {LabeledEdit1, LabeledEdit2})
        connect(campo, &QLineEdit::returnPressed, this,
                [this] { ExecutarProtegido(this, [this] { Button1Click(); }); });

    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    PrepararSeries();
}

TTelaGrafico::~TTelaGrafico() = default;

QColor TTelaGrafico::CorSerie(int serie) {
    return CoresSeries[((serie % MaximoSeriesGrafico) + MaximoSeriesGrafico) % MaximoSeriesGrafico];
}

void TTelaGrafico::DefinirListas(CListasAmostras* listas, int) { m_Listas = listas; }
void TTelaGrafico::DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
void TTelaGrafico::DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
void TTelaGrafico::DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }
void TTelaGrafico::DefinirProgresso(T_progresso_grafico progresso) { m_Progresso = std::move(progresso); }

QString TTelaGrafico::ObterFormatoDecimal() const {
    const int casas = NormalizarCasasDecimais(m_CasasDecimais);
    return casas == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(casas, u'0');
}

QList<QLineSeries*> TTelaGrafico::ObterSegmentos(int serie) const {
    return serie >= 0 && serie < m_Segmentos.size() ? m_Segmentos[serie] : QList<QLineSeries*>{};
}

void TTelaGrafico::DefinirEixoY(double minimo, double maximo) {
    // Fixed ticks while the range changes: the step of the old range over the new one (or the new step
    // over the old range) could ask the axis for a hundred thousand grid lines.
    m_EixoY->setTickType(QValueAxis::TicksFixed);
    m_EixoY->setRange(minimo, maximo);
    // Grid lines at round values (1, 2 or 5 times a power of ten, about five of them), labelled with the
    // decimals that step needs: the labels of a range such as -2 .. 47,9 stay short enough to be read.
    const double faixa = maximo - minimo;
    if (!(faixa > 0) || !std::isfinite(faixa)) return;
    const double bruto = faixa / 5.0;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double fator = bruto / potencia;
    const double passo = (fator <= 1.0 ? 1.0 : fator <= 2.0 ? 2.0 : fator <= 5.0 ? 5.0 : 10.0) * potencia;
    const int casas = std::clamp(int(-std::floor(std::log10(passo) + 1e-9)), 0, 9);
    m_EixoY->setTickAnchor(std::ceil(minimo / passo) * passo);
    m_EixoY->setTickInterval(passo);
    m_EixoY->setLabelFormat(QStringLiteral("%.%1f").arg(casas));
    m_EixoY->setTickType(QValueAxis::TicksDynamic);
}

void TTelaGrafico::RemoverSegmentos() {
    for (const QList<QLineSeries*>& segmentos : m_Segmentos)
        for (QLineSeries* s : segmentos) {
            m_Chart->removeSeries(s);
            delete s;
        }
    m_Segmentos.clear();
}

void TTelaGrafico::PrepararSeries() {
    RemoverSegmentos();
    m_Dados.PrepararSeries(m_Canais);
    const int emUso = m_Dados.ContarSeries();
    for (int n = 0; n < MaximoSeriesGrafico; ++n) {
        const bool usado = n < emUso;
        Labels[n]->setVisible(usado);
        Labels[n]->setEnabled(usado);
        Labels[n]->setText(usado ? m_Dados.Serie(n).titulo : QStringLiteral("Channel:"));
        AdvSmoothLabels[n]->setVisible(usado);
        AdvSmoothLabels[n]->setEnabled(usado);
        // Nothing read out yet for a new chart; an unused box keeps the red of the form.
        AdvSmoothLabels[n]->DefinirCaption(usado ? QString() : QStringLiteral("0.000"));
        PintarCaixaValor(AdvSmoothLabels[n], usado ? CorSerie(n) : QColor(Qt::red));
    }
    Label17->clear();
}

void TTelaGrafico::CarregarGrafico() {
    // The load lets the message loop run; a second load asked for meanwhile would refill the lists under
    // the first.
    if (m_Carregando) return;
    // The screens repaint their progress during the load, but a click or key meanwhile is thrown away: a
    // command started in the middle of the load would find the lists half filled, and one held back until
    // the end would act on a screen the user no longer sees (a second chart, a closed browser).
    CEntradaBloqueada bloqueio;
    m_Carregando = true;
    struct TFim {
        TTelaGrafico* t;
        ~TFim() {
            if (t->m_Progresso.Mostrar) t->m_Progresso.Mostrar(false);
            t->m_Carregando = false;
        }
    } fim{this};

    RemoverSegmentos();
    m_Dados.LimparPontos();
    DefinirEixoY(MinimoInicialEixoY, MaximoInicialEixoY);
    if (m_Progresso.Mostrar) m_Progresso.Mostrar(true);

    m_Estado = T_ESTADO_BLOCO{};
    m_Estado.adaptador = m_Adaptador;
    m_Estado.canais = m_Canais;
    m_Estado.listas = m_Listas;
    // Another program writing the collection holds a block's gather: the screens paint through the wait.
    m_Estado.chamarBiblioteca = ExecutarOperacaoLonga;
    // The load offers to repaint every few samples and at each block; a repaint of the bar and a turn of the
    // message loop that often would cost more than the load itself, so they run at most every
    // IntervaloRepinturaMs, which keeps the screen just as alive.
    QElapsedTimer desdeRepintura;
    desdeRepintura.start();
    int posicao = 0, amostrasBloco = 0;
    const auto repintar = [this, &posicao, &desdeRepintura] {
        desdeRepintura.restart();
        if (m_Progresso.DefinirPosicao) m_Progresso.DefinirPosicao(posicao);
        ProcessarMensagensDescartandoEntrada();
    };
    T_EVENTOS_CARGA_GRAFICO eventos;
    eventos.IniciarBloco = [this, &posicao, &amostrasBloco, &desdeRepintura, repintar](int bloco, int blocos,
                                                                                       int amostras) {
        if (m_Progresso.IniciarBarra) m_Progresso.IniciarBarra(amostras);
        if (m_Progresso.DefinirBloco) m_Progresso.DefinirBloco(bloco, blocos);
        posicao = 0;
        amostrasBloco = amostras;
        if (desdeRepintura.elapsed() >= IntervaloRepinturaMs) repintar();
    };
    // The end of a block always shows: the bar is full when the last block is in.
    eventos.DefinirPosicao = [this, &posicao, &amostrasBloco](int p) {
        posicao = p;
        if (p == amostrasBloco && m_Progresso.DefinirPosicao) m_Progresso.DefinirPosicao(p);
    };
    eventos.Repintar = [&desdeRepintura, repintar] {
        if (desdeRepintura.elapsed() >= IntervaloRepinturaMs) repintar();
    };
    try {
        m_Dados.Carregar(m_Estado, m_CasasDecimais, eventos);
    } catch (...) {
        // What was loaded up to the failure is drawn.
    }
    // Then the lines, a step of the bar a series, under a label of their own: the bar does not sit full.
    if (m_Progresso.DefinirEtapa)
        m_Progresso.DefinirEtapa(TextoMensagem(m_Servicos.Idioma, "msgTelaGrafico_Desenhando"));
    if (m_Progresso.IniciarBarra) m_Progresso.IniciarBarra(m_Dados.ContarSeries());
    amostrasBloco = m_Dados.ContarSeries();
    posicao = 0;
    repintar();
    DesenharSeries([&eventos](int series) {
        eventos.DefinirPosicao(series);
        eventos.Repintar();
    });
    LabeledEdit1->setText(CFormatoNumerico::FormatarReal(m_Dados.ObterMinimoY()));
    LabeledEdit2->setText(CFormatoNumerico::FormatarReal(m_Dados.ObterMaximoY()));
}

void TTelaGrafico::DesenharSeries(const std::function<void(int series)>& serieDesenhada) {
    RemoverSegmentos();
    // The axes take their ranges first and every line its points last: each change of a range or of the
    // points makes the chart lay its lines out again. The chart then places its plot beside the axes' new
    // labels at once, so that the lines are reduced for the plot they are drawn in, not again when it moves.
    DefinirEixoY(m_Dados.ObterMinimoY(), m_Dados.ObterMaximoY());
    qint64 primeiro = 0, ultimo = 0;
    if (m_Dados.ObterIntervalo(primeiro, ultimo)) {
        m_MarcasEixoTempo = ContarMarcasQueCabem();
        DefinirEixoTempo(EscolherEixoTempo(primeiro, ultimo, m_MarcasEixoTempo));
    }
    AbrirEspacoRotulos();

    m_Segmentos.resize(m_Dados.ContarSeries());
    const T_COLUNAS_GRAFICO colunas = ObterColunas();
    m_ColunasLinhas = colunas;
    m_MinimoLinhas = m_EixoY->min();
    m_MaximoLinhas = m_EixoY->max();
    QVector<QList<QList<QPointF>>> pedacosSeries(m_Dados.ContarSeries());
    for (int s = 0; s < m_Dados.ContarSeries(); ++s) {
        // The pieces between the breaks; a series without points still gets its (empty) line.
        pedacosSeries[s] = ReduzirSerie(m_Dados.Serie(s), m_Escala, colunas);
        if (serieDesenhada) serieDesenhada(s + 1);
    }
    // The lines join the chart once all are reduced (the bar's steps above let the message loop run, and
    // at each turn the chart would lay out again every line it holds), and each takes its points once it
    // is on its axes, so that it is laid out once.
    for (int s = 0; s < m_Dados.ContarSeries(); ++s) {
        const QList<QList<QPointF>>& pedacos = pedacosSeries[s];
        for (int k = 0; k < pedacos.size(); ++k) {
            auto* linha = new QLineSeries;
            linha->setObjectName(k == 0 ? QStringLiteral("Series%1").arg(s + 1)
                                        : QStringLiteral("Series%1_%2").arg(s + 1).arg(k + 1));
            linha->setName(m_Dados.Serie(s).titulo);
            QPen caneta(CorSerie(s));
            caneta.setWidthF(LarguraLinha);
            // A line ends at its points: a square end would reach past them, into the next pixel column
            // by an amount that depends on the slope, which the reduced points do not keep.
            caneta.setCapStyle(Qt::FlatCap);
            linha->setPen(caneta);
            linha->setMarkerSize(4);
            m_Chart->addSeries(linha);
            linha->attachAxis(m_EixoX);
            linha->attachAxis(m_EixoY);
            // A break starts a new piece of the same line: one channel, one entry at most.
            const QList<QLegendMarker*> marcadores = m_Chart->legend()->markers(linha);
            for (QLegendMarker* m : marcadores) m->setVisible(k == 0);
            DefinirPontos(linha, pedacos[k]);
            m_Segmentos[s] << linha;
        }
    }
}

void TTelaGrafico::DefinirPontos(QLineSeries* linha, const QList<QPointF>& pontos) {
    // One point alone between two breaks draws no line: it shows as a dot.
    linha->setPointsVisible(pontos.size() == 1);
    linha->replace(pontos);
}

void TTelaGrafico::DefinirEixoTempo(const T_EIXO_TEMPO& eixo) {
    m_EixoTempo = eixo;
    const QStringList anteriores = m_EixoX->categoriesLabels();
    for (const QString& rotulo : anteriores) m_EixoX->remove(rotulo);
    const double inicio = m_Escala.XDoInstante(eixo.inicio);
    const double fim = m_Escala.XDoInstante(eixo.fim);
    m_EixoX->setRange(inicio, fim);
    // Each category ends on a tick, where its label stands; the first starts just before the first tick,
    // so that a tick on the axis's left end has its label too.
    m_EixoX->setStartValue(std::min(inicio, m_Escala.XDoInstante(eixo.primeiraMarca)) - 1);
    for (int k = 0; k < eixo.marcas; ++k) {
        const qint64 marca = eixo.primeiraMarca + k * eixo.passo;
        m_EixoX->append(TextoInstanteGrafico(marca), m_Escala.XDoInstante(marca));
    }
    AbrirEspacoRotulos();
}

void TTelaGrafico::AbrirEspacoRotulos() {
    // The labels stand centred on their ticks; the chart cuts what passes its right edge and leaves out a
    // label that would begin left of its left margin, so a tick near either end of the axis would lose its
    // label. The plot's end then moves in from the chart's edge, as far as that label needs. The axis keeps
    // its ends, the first and the last record, so that the lines still run across the whole plot.
    if (!Grafico || m_AbrindoEspaco) return;
    // The plot set here reports its change: the caller makes the lines again once, for the plot as it ends.
    m_AbrindoEspaco = true;
    QGraphicsLayout* disposicao = m_Chart->layout();
    const auto dispor = [this, disposicao](const QRectF& area) {
        m_Chart->setPlotArea(area);
        if (disposicao) {
            disposicao->invalidate();
            disposicao->activate();
        }
    };
    // First the plot where the chart puts it by itself, beside the axes' labels.
    if (m_EspacoEsquerda > 0 || m_EspacoDireita > 0) {
        m_EspacoEsquerda = m_EspacoDireita = 0;
        dispor(QRectF());
    } else if (disposicao) {
        disposicao->activate();
    }
    const QRectF plot = m_Chart->plotArea();
    const double inicio = m_EixoX->min(), fim = m_EixoX->max();
    if (disposicao && m_EixoTempo.marcas > 0 && fim > inicio && plot.width() >= 2 &&
        m_Chart->size().toSize() == Grafico->size()) {
        const QFontMetricsF medida(m_EixoX->labelsFont());
        const qint64 primeira = m_EixoTempo.primeiraMarca;
        const qint64 ultima = primeira + (m_EixoTempo.marcas - 1) * m_EixoTempo.passo;
        const double textoPrimeira = medida.horizontalAdvance(TextoInstanteGrafico(primeira));
        const double textoUltima = medida.horizontalAdvance(TextoInstanteGrafico(ultima));
        // Where the two ticks lie along the plot, whatever its width.
        const double partePrimeira = (m_Escala.XDoInstante(primeira) - inicio) / (fim - inicio);
        const double parteUltima = (m_Escala.XDoInstante(ultima) - inicio) / (fim - inicio);
        // Where each tick may lie for its label to begin at the chart's left margin or end at its right edge:
        // half the label away, and a pixel for the whole pixel the chart puts it on.
        qreal margemEsquerda = 0, topo = 0, margemDireita = 0, base = 0;
        disposicao->getContentsMargins(&margemEsquerda, &topo, &margemDireita, &base);
        const double minimo = margemEsquerda + m_Chart->margins().left() + textoPrimeira / 2 + 1;
        const double maximo = m_Chart->size().width() - textoUltima / 2 - 1;
        double esquerda = plot.left(), direita = plot.right();
        // Moving one end moves the other tick a little too: a few rounds settle both.
        const auto primeiraAntes = [&] { return esquerda + partePrimeira * (direita - esquerda) < minimo - 1e-6; };
        const auto ultimaDepois = [&] { return esquerda + parteUltima * (direita - esquerda) > maximo + 1e-6; };
        for (int volta = 0; volta < 4; ++volta) {
            if (primeiraAntes() && partePrimeira < 1)
                esquerda = (minimo - partePrimeira * direita) / (1 - partePrimeira);
            if (ultimaDepois() && parteUltima > 0) direita = (maximo - (1 - parteUltima) * esquerda) / parteUltima;
        }
        // On a chart too narrow for its labels every label is cut short, and the plot keeps its ends.
        const double larguraRotulos = ObterLarguraRotulos(m_EixoTempo.marcas);
        if (std::max(textoPrimeira, textoUltima) <= larguraRotulos && !primeiraAntes() && !ultimaDepois() &&
            direita - esquerda >= plot.width() / 2 && (esquerda > plot.left() || direita < plot.right())) {
            m_EspacoEsquerda = esquerda - plot.left();
            m_EspacoDireita = plot.right() - direita;
            dispor(QRectF(esquerda, plot.top(), direita - esquerda, plot.height()));
        }
    }
    m_AbrindoEspaco = false;
}

T_COLUNAS_GRAFICO TTelaGrafico::ObterColunas() const {
    T_COLUNAS_GRAFICO colunas;
    colunas.xInicio = m_EixoX->min();
    colunas.xFim = m_EixoX->max();
    // The pixels the lines are painted on: the view shows the chart's scene a whole pixel for a pixel, but
    // the plot seldom starts on a whole pixel. A chart without the view's size or without room for a plot
    // has none yet: the view's width stands for it (a little wider, which loses nothing), and the lines are
    // made again once the plot is there.
    QRectF plot = m_Chart->plotArea();
    if (m_Chart->size().toSize() != Grafico->size() || plot.width() < 2) plot = QRectF(0, 0, Grafico->width(), 1);
    const double escala = Grafico->devicePixelRatioF();
    colunas.pixelInicio = m_Chart->mapToScene(plot.topLeft()).x() * escala;
    colunas.pixelFim = m_Chart->mapToScene(plot.topRight()).x() * escala;
    colunas.larguraCaneta = LarguraLinha * escala;
    return colunas;
}

int TTelaGrafico::ContarMarcasQueCabem() const {
    // No more ticks than labels fit side by side on the plot with a little space between them, and than the
    // chart writes whole; five at most, three at least (a plot too narrow for three labels gets them cut
    // short).
    const QFontMetricsF medida(m_EixoX->labelsFont());
    const double texto = medida.horizontalAdvance(TextoInstanteGrafico(0));
    const double rotulo = texto + 3 * medida.averageCharWidth();
    const QRectF plot = m_Chart->plotArea();
    // The plot's width as the chart lays it out, without the room given to the labels at its ends (which
    // follows from the ticks).
    const double largura = m_Chart->size().toSize() == Grafico->size() && plot.width() >= 2
                               ? plot.width() + m_EspacoEsquerda + m_EspacoDireita
                               : Grafico->width();
    int marcas = std::clamp(int(largura / rotulo), 3, 5);
    while (marcas > 3 && texto > ObterLarguraRotulos(marcas)) --marcas;
    return marcas;
}

double TTelaGrafico::ObterLarguraRotulos(int marcas) const {
    // The chart gives each label an equal share of the axis, one share more than there are ticks, less its
    // padding on either side, and cuts short a label whose text box (the text and its margins) is wider.
    constexpr double Espaco = 4;
    constexpr double MargemTexto = 4;
    const double grafico = Grafico && m_Chart->size().toSize() == Grafico->size() ? m_Chart->size().width()
                           : Grafico                                              ? Grafico->width()
                                                                                  : m_Chart->size().width();
    const QMargins margens = m_Chart->margins();
    return (grafico - margens.left() - margens.right()) / (marcas + 1) - 2 * Espaco - 2 * MargemTexto;
}

void TTelaGrafico::AtualizarLinhas() {
    if (!Grafico || m_AbrindoEspaco) return;
    const bool comLinhas = !m_Segmentos.isEmpty() && m_Segmentos.size() == m_Dados.ContarSeries();
    // A chart of another size or Y range puts its plot elsewhere, and the labels at the ends may need other
    // room. A plot of another width may have room for more or fewer ticks (the window first laid out, a
    // page).
    AbrirEspacoRotulos();
    qint64 primeiro = 0, ultimo = 0;
    if (const int marcas = ContarMarcasQueCabem();
        comLinhas && marcas != m_MarcasEixoTempo && m_Dados.ObterIntervalo(primeiro, ultimo)) {
        m_MarcasEixoTempo = marcas;
        DefinirEixoTempo(EscolherEixoTempo(primeiro, ultimo, marcas));
    }
    if (!comLinhas) return;
    // The chart reports a change of its size and one of its plot alike: the lines are made once.
    const T_COLUNAS_GRAFICO colunas = ObterColunas();
    if (colunas == m_ColunasLinhas && m_EixoY->min() == m_MinimoLinhas && m_EixoY->max() == m_MaximoLinhas) return;
    m_ColunasLinhas = colunas;
    m_MinimoLinhas = m_EixoY->min();
    m_MaximoLinhas = m_EixoY->max();
    for (int s = 0; s < m_Dados.ContarSeries(); ++s) {
        const QList<QList<QPointF>> pedacos = ReduzirSerie(m_Dados.Serie(s), m_Escala, colunas);
        // The breaks do not move with the plot, so the pieces stay the same lines.
        if (pedacos.size() != m_Segmentos[s].size()) continue;
        for (int k = 0; k < pedacos.size(); ++k) DefinirPontos(m_Segmentos[s][k], pedacos[k]);
    }
}

void TTelaGrafico::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaGrafico::FormShow() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
}

void TTelaGrafico::FormClose() {
    RemoverSegmentos();
    m_Dados.LimparPontos();
    // The browser frees the lists as soon as the window has closed.
    m_Estado = T_ESTADO_BLOCO{};
    m_Adaptador = nullptr;
    m_Canais = nullptr;
    m_Listas = nullptr;
    // The window that minimised itself to show this one comes back.
    if (m_Origem) m_Origem->setWindowState(m_Origem->windowState() & ~Qt::WindowMinimized);
}

void TTelaGrafico::GraficoMouseMove(QPointF posicao) {
    if (m_Segmentos.isEmpty() || m_Segmentos.first().isEmpty()) return;
    const QPointF cena = Grafico->mapToScene(posicao.toPoint());
    const QPointF valor = m_Chart->mapToValue(m_Chart->mapFromScene(cena), m_Segmentos.first().first());
    MostrarLeitura(m_Escala.InstanteDoX(valor.x()));
}

void TTelaGrafico::MostrarLeitura(qint64 instante) {
    const QString separador = CFormatoNumerico::ObterSeparadorDecimal();
    for (int s = 0; s < m_Dados.ContarSeries() && s < AdvSmoothLabels.size(); ++s) {
        const T_SERIE_GRAFICO& serie = m_Dados.Serie(s);
        const int p = m_Dados.PontoAnterior(s, instante);
        if (p < 0) {
            // Past the end of a line that ends in a break (a channel absent from the later blocks): the
            // channel has no value there, rather than the last one read out.
            if (serie.Quantidade() > 0 && instante >= serie.instantes.last() &&
                T_SERIE_GRAFICO::Lacuna(serie.valores.last()))
                AdvSmoothLabels[s]->DefinirCaption(QString());
            continue;
        }
        Label17->setText(TextoInstanteGrafico(serie.instantes[p], true));
        const double valor = serie.valores[p];
        AdvSmoothLabels[s]->DefinirCaption(
            T_SERIE_GRAFICO::Lacuna(valor) ? QString() : FormatarValorAmostra(valor, m_CasasDecimais, separador));
    }
}

void TTelaGrafico::Button1Click() {
    double minimo = 0, maximo = 0;
    if (LerFaixaY(LabeledEdit1->text(), LabeledEdit2->text(), minimo, maximo)) DefinirEixoY(minimo, maximo);
}

void TTelaGrafico::SpeedButton1Click() {
    QPrinter impressora(QPrinter::HighResolution);
    // Lines and texts print as vectors at any resolution; what the styles draw as pictures (frames,
    // gradients) is made at this one: sharp on paper, without pictures of hundreds of megabytes.
    impressora.setResolution(300);
    impressora.setPageOrientation(QPageLayout::Landscape);
    if (!CCaixaDialogo::ConfigurarImpressora(this, impressora)) return;
    // The page shows the window as it is, without its print and close buttons.
    SpeedButton1->hide();
    Image2->hide();
    struct TMostrar {
        TTelaGrafico* t;
        ~TMostrar() {
            t->SpeedButton1->show();
            t->Image2->show();
        }
    } mostrar{this};
    QPainter pintor;
    if (!pintor.begin(&impressora)) return;
    const QRectF pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const double escala = std::min(pagina.width() / width(), pagina.height() / height());
    pintor.scale(escala, escala);
    render(&pintor, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    pintor.end();
}

void TTelaGrafico::Image2Click() { close(); }
