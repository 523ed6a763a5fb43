#include "diagnostics/Formdiagnosticos.h"

#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "diagnostics/Imagensdiagnostico.h"
#include "lang/Gerenciadoridioma.h"
#include "leituras/Regrasdiagnostico.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Secaotransferencia.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QLocale>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

#include <utility>

namespace {

constexpr int Largura = 669;
constexpr int Altura = 522;
constexpr int AlturaTitulo = 40;
// The screen's background, as the program's colour number.
constexpr int CorFundo = 16445929;

constexpr int IntervaloFechaTelaMs = 200;
constexpr int IntervaloGeralInicialMs = 100;
constexpr int IntervaloGeralMs = 4000;
constexpr int IntervaloAlarmMs = 2000;
constexpr int IntervaloTrendMs = 1000;
constexpr int IntervaloRelogioMs = 1000;
// The device takes a logging command only after its status reads have settled.
constexpr int EsperaComandoMs = 1000;

constexpr uint16_t ComandoIniciarRegistro = 1;
constexpr uint16_t ComandoFinalizarRegistro = 2;

const QString Tracos = QStringLiteral("-------");

// Geometry of the status page: a caption at the left of each row, its value after it.
constexpr int AlturaLinha = 20;

QLabel* CriarRotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura,
                    int altura = AlturaLinha) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(x, y, largura, altura);
    return rotulo;
}

QLabel* CriarValor(QWidget* pai, const char* nome, int x, int y, int largura) {
    QLabel* valor = CriarRotulo(pai, nome, Tracos, x, y, largura);
    QFont f = valor->font();
    f.setBold(true);
    valor->setFont(f);
    return valor;
}

// A section heading: its caption in the program's title colour with a line under it.
CTextoEstatico* CriarSecao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura) {
    auto* secao = new CTextoEstatico(texto, pai);
    secao->setObjectName(QString::fromLatin1(nome));
    secao->setGeometry(x, y, largura, AlturaLinha);
    secao->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; border-bottom: 1px solid %2; }")
                             .arg(Cores::Titulo2.name(), Cores::Borda.name()));
    return secao;
}

QLabel* CriarImagem(QWidget* pai, const char* nome, const QString& imagem, int x, int y, bool oculta) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(x, y, 24, 24);
    rotulo->setPixmap(ObterImagemDiagnostico(imagem));
    if (oculta) rotulo->hide();
    return rotulo;
}

void DefinirEstado(QLabel* imagem, bool ligado) {
    imagem->setPixmap(ObterImagemDiagnostico(ligado ? QStringLiteral("Check") : QStringLiteral("Uncheck")));
}

QToolButton* CriarBotaoImagem(QWidget* pai, const char* nome, const QString& imagem) {
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setIcon(QIcon(ObterImagemDiagnostico(imagem)));
    botao->setIconSize(QSize(20, 20));
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

// A pen's colour swatch; it keeps its colour while the button is disabled (the trend running), so the
// user still sees which line is which.
QIcon IconeCor(const QColor& cor) {
    QPixmap amostra(18, 18);
    amostra.fill(cor);
    QIcon icone(amostra);
    icone.addPixmap(amostra, QIcon::Disabled);
    return icone;
}

QColor CorJanela() { return QPalette().color(QPalette::Base); }

// While the screen reads the device (one request after the other, each of which may wait for its
// time-out) the windows repaint and the clocks tick, between requests and inside the waits, but no input
// reaches them: a page change or a close in the middle of a read would pull the link from under it. The
// close picture clicked meanwhile stops the reads instead (PedirFechamento). `lendo` is true while it lives.
class CLeituraEmCurso {
public:
    explicit CLeituraEmCurso(bool& lendo) : m_lendo(lendo), m_anterior(std::exchange(lendo, true)) {}
    ~CLeituraEmCurso() { m_lendo = m_anterior; }
    CLeituraEmCurso(const CLeituraEmCurso&) = delete;
    CLeituraEmCurso& operator=(const CLeituraEmCurso&) = delete;

private:
    COperacaoDispositivo m_operacao;
    bool& m_lendo;
    bool m_anterior;
};

}  // namespace

TTelaDiagnosticos::TTelaDiagnosticos(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaDiagnosticos"), QSize(Largura, Altura), pai), m_Servicos(servicos) {
    setWindowTitle(QString::fromUtf8("Diagnósticos"));
    CriarComponentes();
    // Every way out (the close picture, Escape, a failed read, the window system) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

TTelaDiagnosticos::~TTelaDiagnosticos() = default;

QString TTelaDiagnosticos::Msg(const char* chave) { return m_Mensagens[QString::fromLatin1(chave)]; }

// ---------------------------------------------------------------------------------------------------
// Components

void TTelaDiagnosticos::CriarComponentes() {
    Image92 = new QLabel(this);
    Image92->setObjectName(QStringLiteral("Image92"));
    Image92->setGeometry(0, 0, Largura, AlturaTitulo);
    Image92->setPixmap(ObterImagem(QStringLiteral("BarraTitulo"), Image92->size()));
    AdvSmoothLabelDiagnosticos = new CRotuloSuave(QString::fromUtf8("Diagnósticos"), this);
    AdvSmoothLabelDiagnosticos->setObjectName(QStringLiteral("AdvSmoothLabelDiagnosticos"));
    AdvSmoothLabelDiagnosticos->setGeometry(0, 0, Largura - 44, AlturaTitulo);
    AdvSmoothLabelDiagnosticos->DefinirArrastaJanela(true);
    AdvSmoothLabelDiagnosticos->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: transparent; padding-left: 14px; font-size: 15px; }"));
    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(Largura - 28 - 10, 8, 28, 15));
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { Image2Click(); });

    AdvSmoothTabPager1 = new CPaginadorAbas(this);
    AdvSmoothTabPager1->setObjectName(QStringLiteral("AdvSmoothTabPager1"));
    AdvSmoothTabPager1->setGeometry(8, AlturaTitulo + 6, Largura - 16, Altura - AlturaTitulo - 14);
    AdvSmoothTabPager11 = new CPaginaAba(QStringLiteral("Geral     "));
    AdvSmoothTabPager11->setObjectName(QStringLiteral("AdvSmoothTabPager11"));
    AdvSmoothTabPager12 = new CPaginaAba(QString::fromUtf8("Gráfico     "));
    AdvSmoothTabPager12->setObjectName(QStringLiteral("AdvSmoothTabPager12"));
    AdvSmoothTabPager13 = new CPaginaAba(QStringLiteral("Alarmes     "));
    AdvSmoothTabPager13->setObjectName(QStringLiteral("AdvSmoothTabPager13"));
    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager11);
    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager12);
    AdvSmoothTabPager1->AdicionarPagina(AdvSmoothTabPager13);

    CriarPaginaGeral();
    CriarPaginaGrafico();
    CriarPaginaAlarmes();

    // The screen was laid out with the chart in front; the first show turns to "Geral".
    AdvSmoothTabPager1->setCurrentIndex(PaginaGrafico);
    connect(AdvSmoothTabPager1, &CPaginadorAbas::PaginaMudou, this, [this](int anterior, int atual) {
        ExecutarProtegido(this, [=, this] { AdvSmoothTabPager1Changing(anterior, atual); });
    });

    auto criarTimer = [this](const char* nome, int intervalo, void (TTelaDiagnosticos::*tratador)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(nome));
        timer->setInterval(intervalo);
        connect(timer, &QTimer::timeout, this,
                [this, tratador] { ExecutarProtegido(this, [this, tratador] { (this->*tratador)(); }); });
        return timer;
    };
    TimerFechaTela = criarTimer("TimerFechaTela", IntervaloFechaTelaMs, &TTelaDiagnosticos::TimerFechaTelaTimer);
    TimerGeral = criarTimer("TimerGeral", IntervaloGeralInicialMs, &TTelaDiagnosticos::TimerGeralTimer);
    TimerAlarm = criarTimer("TimerAlarm", IntervaloAlarmMs, &TTelaDiagnosticos::TimerAlarmTimer);
    TimerTrend = criarTimer("TimerTrend", IntervaloTrendMs, &TTelaDiagnosticos::TimerTrendTimer);
    Timer1 = criarTimer("Timer1", IntervaloRelogioMs, &TTelaDiagnosticos::Timer1Timer);

    // A tab, a logging command or the trend's switch clicked while the screen reads the device acts once the
    // read is over (the first read takes some twenty seconds over Ethernet); the close picture stops the
    // read at its next request, and the screen closes as soon as the request on the wire is answered.
    CEntradaBloqueada::AdiarCliques(AdvSmoothTabPager1->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly));
    for (QWidget* controle : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, AdvSmoothSliderGraph})
        CEntradaBloqueada::AdiarCliques(controle);
    CEntradaBloqueada::AdiarCliques(Image2, [this] { PedirFechamento(); });
}

void TTelaDiagnosticos::CriarPaginaGeral() {
    QWidget* pagina = AdvSmoothTabPager11;

    // Left: identity, clock, RS485 port, Ethernet.
    GroupBox2 = new QGroupBox(pagina);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(6, 4, 318, 432);
    {
        QWidget* g = GroupBox2;
        const int xr = 12, xv = 140, wr = 126, wv = 168, ws = 294;
        int y = 8;
        auto linha = [&] {
            y += AlturaLinha;
            return y - AlturaLinha;
        };
        StaticText1 = CriarSecao(g, "StaticText1", QStringLiteral("Tag"), xr, linha(), ws);
        LabelTag = CriarValor(g, "LabelTag", xr, linha(), ws);
        int l = linha();
        Label41 = CriarRotulo(g, "Label41", QString::fromUtf8("Número de série"), xr, l, wr);
        LabelSN = CriarValor(g, "LabelSN", xv, l, wv);
        l = linha();
        Label43 = CriarRotulo(g, "Label43", QString::fromUtf8("Versão do firmware"), xr, l, wr);
        LabelFirmware = CriarValor(g, "LabelFirmware", xv, l, wv);
        l = linha();
        Label5 = CriarRotulo(g, "Label5", QStringLiteral("Modelo"), xr, l, wr);
        Label24 = CriarValor(g, "Label24", xv, l, wv);
        Label24->setText(QString());

        y += 4;
        StaticText2 = CriarSecao(g, "StaticText2", QStringLiteral("Clock"), xr, linha(), ws);
        l = linha();
        Label2 = CriarRotulo(g, "Label2", QStringLiteral("Clock"), xr, l, wr);
        Label6 = CriarValor(g, "Label6", xv, l, wv - 30);
        // Setting the device clock exists but is not offered.
        SpeedButton3 = CriarBotaoImagem(g, "SpeedButton3", QStringLiteral("Relogio"));
        SpeedButton3->setText(QStringLiteral("Sincronizar"));
        SpeedButton3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        SpeedButton3->setGeometry(xv + wv - 28, l - 2, 28, 40);
        SpeedButton3->hide();
        l = linha();
        Label7 = CriarRotulo(g, "Label7", QStringLiteral("PC Clock"), xr, l, wr);
        Label16 = CriarValor(g, "Label16", xv, l, wv - 30);

        y += 4;
        StaticText3 = CriarSecao(g, "StaticText3", QStringLiteral("RS485"), xr, linha(), ws);
        l = linha();
        Label4 = CriarRotulo(g, "Label4", QString::fromUtf8("Habilitação"), xr, l, wr);
        Image6 = CriarImagem(g, "Image6", QStringLiteral("Uncheck"), xv, l - 2, true);
        l = linha();
        Label17 = CriarRotulo(g, "Label17", QStringLiteral("Modo"), xr, l, wr);
        Label21 = CriarValor(g, "Label21", xv, l, wv);
        l = linha();
        Label18 = CriarRotulo(g, "Label18", QStringLiteral("Baud rate"), xr, l, wr);
        Label22 = CriarValor(g, "Label22", xv, l, wv);
        l = linha();
        Label19 = CriarRotulo(g, "Label19", QStringLiteral("Paridade"), xr, l, wr);
        Label23 = CriarValor(g, "Label23", xv, l, wv);
        l = linha();
        Label20 = CriarRotulo(g, "Label20", QStringLiteral("Bits de parada"), xr, l, wr);
        LabelStopBits = CriarValor(g, "LabelStopBits", xv, l, wv);
        l = linha();
        Label45 = CriarRotulo(g, "Label45", QString::fromUtf8("Endereço"), xr, l, wr);
        Label46 = CriarValor(g, "Label46", xv, l, wv);

        y += 4;
        StaticText4 = CriarSecao(g, "StaticText4", QStringLiteral("Ethernet"), xr, linha(), ws);
        l = linha();
        Label25 = CriarRotulo(g, "Label25", QString::fromUtf8("Habilitação"), xr, l, wr);
        Image8 = CriarImagem(g, "Image8", QStringLiteral("Uncheck"), xv, l - 2, true);
        l = linha();
        Label26 = CriarRotulo(g, "Label26", QStringLiteral("Status"), xr, l, wr);
        Label30 = CriarValor(g, "Label30", xv, l, wv);
        l = linha();
        Label27 = CriarRotulo(g, "Label27", QString::fromUtf8("Endereço IP"), xr, l, wr);
        Label31 = CriarValor(g, "Label31", xv, l, wv);
        l = linha();
        Label1 = CriarRotulo(g, "Label1", QStringLiteral("MAC"), xr, l, wr);
        // The MAC shows in StaticText12. LabelMAC lies hidden behind it and only ever takes the clearing
        // dashes.
        LabelMAC = CriarValor(g, "LabelMAC", xv, l, wv);
        LabelMAC->setText(QStringLiteral("--:--:--:--:--:--"));
        LabelMAC->hide();
        StaticText12 = new CTextoEstatico(QStringLiteral("--:--:--:--:--:--"), g);
        StaticText12->setObjectName(QStringLiteral("StaticText12"));
        StaticText12->setGeometry(xv, l, wv, AlturaLinha);
        StaticText12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StaticText12->setFont(LabelMAC->font());
    }

    // Right: HMI, USB stick, flash memory, SD card, logging.
    GroupBox3 = new QGroupBox(pagina);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(330, 4, 309, 432);
    {
        QWidget* g = GroupBox3;
        const int xi = 10, xr = 42, xv = 150, wr = 106, wv = 120, xe = 272;
        int y = 8;
        auto secao = [&](QLabel*& rotulo, const char* nome, const QString& texto, QLabel*& imagem,
                         const char* nomeImagem, const QString& figura) {
            imagem = CriarImagem(g, nomeImagem, figura, xi, y, false);
            rotulo = CriarRotulo(g, nome, texto, xr, y + 2, 240);
            rotulo->setStyleSheet(
                QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo2.name()));
            y += 26;
        };
        auto linha = [&] {
            y += AlturaLinha;
            return y - AlturaLinha;
        };

        secao(Label42, "Label42", QStringLiteral("IHM"), Image7, "Image7", QStringLiteral("IHM"));
        int l = linha();
        Label32 = CriarRotulo(g, "Label32", QStringLiteral("Status"), xr, l, wr);
        Label36 = CriarValor(g, "Label36", xv, l, wv);
        Image9 = CriarImagem(g, "Image9", QStringLiteral("Uncheck"), xe, l - 2, true);

        y += 6;
        secao(Label48, "Label48", QStringLiteral("Pen Drive"), Image1, "Image1", QStringLiteral("PenDrive"));
        l = linha();
        Label47 = CriarRotulo(g, "Label47", QStringLiteral("Status"), xr, l, wr);
        Label44 = CriarValor(g, "Label44", xv, l, wv);
        Label44->setText(QString());
        Image10 = CriarImagem(g, "Image10", QStringLiteral("Uncheck"), xe, l - 2, true);
        // The device reports no sizes for the stick.
        Label37 = CriarRotulo(g, "Label37", QStringLiteral("Capacidade"), xr, l, wr);
        Label38 = CriarRotulo(g, "Label38", QString::fromUtf8("Espaço livre"), xr, l, wr);
        Label39 = CriarValor(g, "Label39", xv, l, wv);
        Label40 = CriarValor(g, "Label40", xv, l, wv);
        for (QLabel* oculto : {Label37, Label38, Label39, Label40}) oculto->hide();

        y += 6;
        secao(Label49, "Label49", QStringLiteral("Flash"), Image3, "Image3", QStringLiteral("Flash"));
        Image29 = CriarImagem(g, "Image29", QStringLiteral("Uncheck"), xe, y - 26, true);
        l = linha();
        Label8 = CriarRotulo(g, "Label8", QStringLiteral("Capacidade"), xr, l, wr);
        Label11 = CriarValor(g, "Label11", xv, l, wv);
        l = linha();
        Label9 = CriarRotulo(g, "Label9", QString::fromUtf8("Espaço livre"), xr, l, wr);
        Label10 = CriarValor(g, "Label10", xv, l, wv);

        y += 6;
        secao(Label50, "Label50", QString::fromUtf8("Cartão SD"), Image4, "Image4", QStringLiteral("CartaoSD"));
        Image5 = CriarImagem(g, "Image5", QStringLiteral("Uncheck"), xe, y - 26, true);
        l = linha();
        Label12 = CriarRotulo(g, "Label12", QStringLiteral("Capacidade"), xr, l, wr);
        Label15 = CriarValor(g, "Label15", xv, l, wv);
        l = linha();
        Label13 = CriarRotulo(g, "Label13", QString::fromUtf8("Espaço livre"), xr, l, wr);
        Label14 = CriarValor(g, "Label14", xv, l, wv);

        y += 10;
        Label29 = CriarRotulo(g, "Label29", QStringLiteral("Logs"), xi, y, 240);
        Label29->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo2.name()));
        y += 24;
        l = linha();
        Label28 = CriarRotulo(g, "Label28", QStringLiteral("Status"), xr, l, wr);
        Label33 = CriarValor(g, "Label33", xv, l, wv);
        AdvSmoothSlider1 = new CDeslizadorSuave(g);
        AdvSmoothSlider1->setObjectName(QStringLiteral("AdvSmoothSlider1"));
        AdvSmoothSlider1->hide();
        GroupBox6 = new QGroupBox(g);
        GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
        GroupBox6->setGeometry(xv - 4, y + 2, 84, 36);
        GroupBox6->setFlat(true);
        SpeedButton2 = CriarBotaoImagem(GroupBox6, "SpeedButton2", QStringLiteral("IniciarRegistro"));
        SpeedButton2->setGeometry(6, 4, 30, 28);
        SpeedButton2->setToolTip(QStringLiteral("Start"));
        SpeedButton1 = CriarBotaoImagem(GroupBox6, "SpeedButton1", QStringLiteral("FinalizarRegistro"));
        SpeedButton1->setGeometry(44, 4, 30, 28);
        SpeedButton1->setToolTip(QStringLiteral("Stop"));
        // Offered only once the device says it takes the command.
        SpeedButton2->hide();
        SpeedButton1->hide();
    }

    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TTelaDiagnosticos::CriarPaginaAlarmes() {
    QWidget* pagina = AdvSmoothTabPager13;
    GroupBox4 = new QGroupBox(pagina);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(6, 4, 633, 44);
    StaticText9 = new CTextoEstatico(QStringLiteral("Alarmes habilitados"), GroupBox4);
    StaticText9->setObjectName(QStringLiteral("StaticText9"));
    StaticText9->setGeometry(14, 12, 150, AlturaLinha);
    Label34 = CriarValor(GroupBox4, "Label34", 168, 12, 60);
    Label34->setText(QStringLiteral("0"));
    StaticText5 = new CTextoEstatico(QStringLiteral("Alarmes ativos"), GroupBox4);
    StaticText5->setObjectName(QStringLiteral("StaticText5"));
    StaticText5->setGeometry(330, 12, 150, AlturaLinha);
    Label35 = CriarValor(GroupBox4, "Label35", 484, 12, 60);
    Label35->setText(QStringLiteral("0"));

    GroupBox5 = new QGroupBox(pagina);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(6, 54, 633, 382);
    // The form's names in control order (the alarms 1 to 32): two columns of sixteen.
    QStringList nomes{QStringLiteral("LabeledEdit1"), QStringLiteral("LabeledEdit17"), QStringLiteral("LabeledEdit18")};
    for (int n = 2; n <= 16; ++n) nomes << QStringLiteral("LabeledEdit%1").arg(n);
    for (int n = 19; n <= 32; ++n) nomes << QStringLiteral("LabeledEdit%1").arg(n);
    for (int i = 0; i < nomes.size(); ++i) {
        auto* caixa = new CEditRotulado(QString::number(i + 1), GroupBox5);
        caixa->setObjectName(nomes[i]);
        caixa->DefinirRotuloAcompanha(false);
        const int coluna = i / 16, linhaCaixa = i % 16;
        const int x = 12 + coluna * 312, y = 12 + linhaCaixa * 22;
        caixa->ObterRotulo()->setGeometry(x, y, 24, 20);
        caixa->ObterRotulo()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caixa->setGeometry(x + 30, y, 270, 20);
        caixa->setReadOnly(true);
        caixa->setFocusPolicy(Qt::NoFocus);
        caixa->setText(QStringLiteral("-------------------------------------------"));
        CaixasAlarmes << caixa;
    }
}

void TTelaDiagnosticos::CriarPaginaGrafico() {
    QWidget* pagina = AdvSmoothTabPager12;

    auto* grafico = new QChart;
    // The axis numbers with the program's decimal comma.
    QLocale virgula(QLocale::Portuguese, QLocale::Brazil);
    virgula.setNumberOptions(QLocale::OmitGroupSeparator);
    grafico->setLocale(virgula);
    grafico->setLocalizeNumbers(true);
    grafico->legend()->hide();
    grafico->setTitle(QString());
    grafico->setBackgroundBrush(Tendencia::CorParaQColor(CorFundo));
    grafico->setMargins(QMargins(4, 4, 8, 4));
    EixoTempo = new QDateTimeAxis;
    EixoTempo->setFormat(QStringLiteral("hh:mm:ss"));
    EixoTempo->setTickCount(6);
    grafico->addAxis(EixoTempo, Qt::AlignBottom);
    EixoValores = new QValueAxis;
    DefinirEixoValores();
    grafico->addAxis(EixoValores, Qt::AlignLeft);
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        auto* serie = new QLineSeries;
        serie->setObjectName(QStringLiteral("Series%1").arg(k + 1));
        serie->setPointsVisible(false);
        grafico->addSeries(serie);
        serie->attachAxis(EixoTempo);
        serie->attachAxis(EixoValores);
        Series[std::size_t(k)] = serie;
    }
    TrendChart = new QChartView(grafico, pagina);
    TrendChart->setObjectName(QStringLiteral("TrendChart"));
    TrendChart->setRenderHint(QPainter::Antialiasing);
    TrendChart->setGeometry(2, 2, 641, 326);
    AtualizarEixoTempo();

    GroupBox1 = new QGroupBox(QStringLiteral("Selecione até 6 tags para visualizar"), pagina);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 332, 633, 104);
    const char* listas[] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox7"};
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        const int x = 10 + (k % 3) * 180, y = 24 + (k / 3) * 36;
        auto* rotulo = new QLabel(GroupBox1);
        rotulo->setObjectName(QStringLiteral("LabelPena%1").arg(k + 1));
        rotulo->setGeometry(x, y + 4, k < 4 ? 62 : 60, AlturaLinha);
        rotulo->setAlignment(Qt::AlignCenter);
        auto* lista = new QComboBox(GroupBox1);
        lista->setObjectName(QString::fromLatin1(listas[k]));
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setGeometry(x + 64, y, 82, 26);
        // Tags take up to sixteen characters: the drop-down is wider than the list.
        lista->view()->setMinimumWidth(150);
        auto* cor = new QToolButton(GroupBox1);
        cor->setObjectName(QStringLiteral("ButtonColor%1").arg(k + 1));
        cor->setGeometry(x + 148, y + 1, 24, 24);
        cor->setIconSize(QSize(16, 16));
        RotulosPenas[std::size_t(k)] = rotulo;
        ListasPenas[std::size_t(k)] = lista;
        BotoesCor[std::size_t(k)] = cor;
        // Only the user's changes count: emptying the lists at close does not touch the slider.
        connect(lista, &QComboBox::activated, this, [this] { ComboBoxChange(); });
        connect(lista->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxChange(); });
        connect(cor, &QToolButton::clicked, this,
                [this, k] { ExecutarProtegido(this, [this, k] { ButtonColorClick(k); }); });
        DefinirCorPena(k, Tendencia::CorPadrao(k));
    }
    AdvSmoothSliderGraph = new CDeslizadorSuave(GroupBox1);
    AdvSmoothSliderGraph->setObjectName(QStringLiteral("AdvSmoothSliderGraph"));
    AdvSmoothSliderGraph->DefinirCaptionDesligado(QStringLiteral("Start"));
    AdvSmoothSliderGraph->DefinirCaptionLigado(QStringLiteral("Stop"));
    AdvSmoothSliderGraph->setGeometry(548, 40, 76, 30);
    AdvSmoothSliderGraph->setEnabled(false);
    connect(AdvSmoothSliderGraph, &CDeslizadorSuave::EstadoMudou, this, [this](bool ligado) {
        ExecutarProtegido(this, [this, ligado] { AdvSmoothSliderGraphStateChanged(ligado); });
    });
}

// ---------------------------------------------------------------------------------------------------
// Showing, the opening read and closing

void TTelaDiagnosticos::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaDiagnosticos::FormShow() {
    m_Fechada = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // The close picture was left pressed when the screen last closed under the mouse.
    Image2->setPixmap(ObterImagem(QStringLiteral("FecharDefault")));
    Timer1->start();
    Timer1Timer();
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    AdvSmoothTabPager1->setCurrentIndex(PaginaGeral);
    PrepararPenas();
    LimparTela();
    TimerFechaTela->start();
}

void TTelaDiagnosticos::TimerFechaTelaTimer() {
    TimerFechaTela->stop();
    if (!VerificarConexao()) {
        EsvaziarListasPenas();
        TimerGeral->stop();
        LimparTela();
        Fechar();
        return;
    }

    bool algumaLida = false;
    bool statusLido = false;
    LerAbertura(algumaLida, statusLido);
    if (VerificarFechamento()) return;

    if (!statusLido) {
        FalhaLeitura();
        return;
    }
    if (algumaLida) {
        TimerGeral->setInterval(IntervaloGeralMs);
        TimerGeral->start();
        return;
    }
    CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErroleitura"));
    EsvaziarListasPenas();
    CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
    if (comunicacao->VerificarConexao()) comunicacao->Desconectar();
    TimerGeral->stop();
    LimparTela();
    Fechar();
}

// Three reads, each on its own: the screen has something to show as long as one of them succeeded. The
// first status read comes right after the identity, so the clocks, memories and SD card are filled in
// within a second or two rather than after the channel and alarm tables; the status poll then goes on at
// its usual interval. Every value is shown as soon as its read is over.
void TTelaDiagnosticos::LerAbertura(bool& algumaLida, bool& statusLido) {
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    CLeituraEmCurso leitura(m_Lendo);
    // One operation on the link: a device that let a request go unanswered is not waited for again.
    COperacaoLigacao operacao;
    CCursorEspera cursor;
    const bool identidade = config->LoadDiagInfoGeral();
    if (m_Fechada || m_FecharPedido) return;
    if (identidade) {
        m_InfoGeral = config->ObterDiagInfoGeral();
        MostrarInfoGeral();
        algumaLida = true;
    } else {
        LimparInfoGeral();
        cursor.Restaurar();
    }
    ProcessarMensagensDescartandoEntrada();
    statusLido = LerStatus();
    // A device whose status cannot be read fails the poll that follows anyway: the screen says so now.
    if (m_Fechada || m_FecharPedido || !statusLido) return;
    ProcessarMensagensDescartandoEntrada();
    if (config->LoadDiagCanais()) {
        m_InfoCanal = config->ObterDiagInfoCanal();
        PreencherListasPenas();
        algumaLida = true;
    } else {
        cursor.Restaurar();
    }
    if (m_Fechada || m_FecharPedido) return;
    ProcessarMensagensDescartandoEntrada();
    if (config->LoadDiagAlarmes()) {
        m_InfoAlarme = config->ObterDiagInfoAlarme();
        MostrarAlarmes();
        algumaLida = true;
    }
}

bool TTelaDiagnosticos::VerificarFechamento() {
    if (std::exchange(m_FecharPedido, false) && !m_Fechada) Image2Click();
    return m_Fechada;
}

void TTelaDiagnosticos::PedirFechamento() {
    if (!m_Lendo) return;
    m_FecharPedido = true;
    COperacaoLigacao::Interromper();
}

bool TTelaDiagnosticos::VerificarConexao() {
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return false;
    CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
    if (comunicacao->VerificarConexao()) return true;
    if (TTelaConectar* conectar = m_Servicos.ObterConectar()) {
        conectar->DefinirModoColeta(false);
        CExibicaoModal::Executar(conectar);
    }
    return comunicacao->VerificarConexao();
}

void TTelaDiagnosticos::Fechar() {
    if (isVisible())
        done(QDialog::Rejected);
    else
        FormClose();
}

void TTelaDiagnosticos::FormClose() {
    for (QTimer* timer : {TimerFechaTela, TimerGeral, Timer1, TimerTrend, TimerAlarm}) timer->stop();
    MapaValores.clear();
    MapaCanais.clear();
    MapaCanaisMonitorados.clear();
    AdvSmoothSliderGraph->DefinirLigado(false);
    EsvaziarListasPenas();
    for (QToolButton* botao : BotoesCor) botao->setEnabled(true);
    for (QLineSeries* serie : Series) serie->setName(QString());
    for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Titulo.clear();
    EsvaziarSeries();
    CJanelaPrincipal::Restaurar();
    if (m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao()) m_Servicos.Comunicacao->Desconectar();
    m_Fechada = true;
}

void TTelaDiagnosticos::FalhaLeitura() {
    if (m_Fechada) return;
    CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErroleitura"));
    EsvaziarListasPenas();
    if (m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao()) m_Servicos.Comunicacao->Desconectar();
    TimerGeral->stop();
    LimparTela();
    Fechar();
}

void TTelaDiagnosticos::Image2Click() {
    try {
        CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
        if (comunicacao && comunicacao->VerificarConexao() && !comunicacao->Desconectar())
            CCaixaDialogo::Mensagem(this, Msg("msgTelaConectar_Err_Desconect"));
    } catch (...) {}
    Fechar();
}

// ---------------------------------------------------------------------------------------------------
// Polling

bool TTelaDiagnosticos::LerStatus() {
    try {
        CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
        if (!config->LoadDiagValrGeral()) return false;
        m_ValrGeral = config->ObterDiagValrGeral();
        MostrarValores();
        return true;
    } catch (...) {
        return false;
    }
}

void TTelaDiagnosticos::TimerGeralTimer() {
    TimerGeral->stop();
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    bool lido = false;
    {
        CLeituraEmCurso leitura(m_Lendo);
        lido = LerStatus();
        if (lido) ProcessarMensagensDescartandoEntrada();
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }
    TimerGeral->setInterval(IntervaloGeralMs);
    TimerGeral->start();
}

void TTelaDiagnosticos::TimerAlarmTimer() {
    TimerAlarm->stop();
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    bool lido = false;
    try {
        CLeituraEmCurso leitura(m_Lendo);
        lido = config->LoadDiagStatusAlarmes();
        if (lido) {
            m_StatusAlarmes = config->ObterDiagStatusAlarmes();
            MostrarStatusAlarmes();
            ProcessarMensagensDescartandoEntrada();
        }
    } catch (...) {
        lido = true;
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }
    TimerAlarm->start();
}

void TTelaDiagnosticos::Timer1Timer() {
    Label16->setText(CRelogio::Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

void TTelaDiagnosticos::AdvSmoothTabPager1Changing(int /*anterior*/, int atual) {
    const bool ligado = m_Servicos.Comunicacao && m_Servicos.Comunicacao->VerificarConexao();
    switch (atual) {
    case PaginaGeral:
        TimerTrend->stop();
        TimerAlarm->stop();
        if (ligado) TimerGeral->start();
        break;
    case PaginaGrafico:
        TimerGeral->stop();
        TimerAlarm->stop();
        if (!ligado) {
            TimerTrend->stop();
            break;
        }
        EsvaziarSeries();
        if (AdvSmoothSliderGraph->ObterLigado()) TimerTrend->start();
        break;
    case PaginaAlarmes:
        TimerGeral->stop();
        TimerTrend->stop();
        if (ligado) TimerAlarm->start();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Logging commands and the clock

void TTelaDiagnosticos::SpeedButton2Click() {
    TimerGeral->stop();
    {
        COperacaoDispositivo operacao;
        CEspera::Dormir(EsperaComandoMs);
        if (m_Servicos.Configuracao) m_Servicos.Configuracao->EscreverComando(ComandoIniciarRegistro);
    }
    TimerGeral->start();
}

void TTelaDiagnosticos::SpeedButton1Click() {
    TimerGeral->stop();
    {
        COperacaoDispositivo operacao;
        CEspera::Dormir(EsperaComandoMs);
        if (m_Servicos.Configuracao) m_Servicos.Configuracao->EscreverComando(ComandoFinalizarRegistro);
    }
    TimerGeral->start();
}

void TTelaDiagnosticos::SpeedButton3Click() {
    bool ok = false;
    try {
        COperacaoDispositivo operacao;
        ok = m_Servicos.Configuracao && m_Servicos.Configuracao->SincronizarRelogio();
    } catch (...) {
        ok = false;
    }
    if (!ok) CCaixaDialogo::Mensagem(this, Msg("msgTelaDiagErrClock"));
}

// ---------------------------------------------------------------------------------------------------
// Displays

void TTelaDiagnosticos::MostrarSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t paridade,
                                      int32_t bitsParada) {
    Image6->show();
    DefinirEstado(Image6, modo != 0);
    if (const auto texto = RegrasDiagnostico::TextoModoSerial(modo, m_Mensagens)) Label21->setText(*texto);
    Label22->setText(RegrasDiagnostico::TextoBaudRate(baudRate));
    Label23->setText(RegrasDiagnostico::TextoParidade(paridade, m_Mensagens));
    LabelStopBits->setText(RegrasDiagnostico::TextoBitsParada(bitsParada));
    Label46->setText(QString::number(endereco));
}

void TTelaDiagnosticos::MostrarInfoGeral() {
    const T_TDIAGINFOGERAL& d = m_InfoGeral;
    LabelTag->setText(d.TagEquipamento);
    LabelSN->setText(RegrasDiagnostico::TextoNumeroSerie(d.NumeroSerie));
    LabelFirmware->setText(RegrasDiagnostico::TextoFirmware(d.VersaoFirmware));
    Label24->setText(d.Modelo);
    MostrarSerial(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
    Image8->show();
    DefinirEstado(Image8, d.EthernetHabilitada != 0);
    Label31->setText(d.IPEquipamento);
    StaticText12->DefinirCaption(d.EnderecoMAC);
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    SpeedButton2->setVisible(config->LerControleRegistrosBit14());
    SpeedButton1->setVisible(config->LerControleRegistrosBit13());
}

void TTelaDiagnosticos::LimparInfoGeral() {
    LabelTag->setText(QStringLiteral("----------------"));
    LabelSN->setText(QStringLiteral("---------"));
    LabelFirmware->setText(QStringLiteral("--"));
    LabelStopBits->setText(Tracos);
    LabelMAC->setText(QStringLiteral("--:--:--:--:--:--"));
    DefinirEstado(Image6, false);
    DefinirEstado(Image8, false);
}

void TTelaDiagnosticos::MostrarValores() {
    const T_TDIAGVALRGERAL& d = m_ValrGeral;
    MostrarSerial(d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial);
    Label6->setText(RegrasDiagnostico::TextoRelogio(d.Relogio));
    Label31->setText(d.IPEquipamento);
    Image9->show();
    DefinirEstado(Image9, d.StatusIHM != 0);
    Label36->setText(d.StatusIHM != 0 ? Msg("msgOnline") : Msg("msgOffline"));
    Image10->show();
    DefinirEstado(Image10, d.StatusPenDrive != 0);
    Label44->setText(d.StatusPenDrive != 0 ? Msg("msgOnline") : Msg("msgOffline"));
    Image29->show();
    DefinirEstado(Image29, true);
    // Sizes are unsigned: a flash of 2 GiB or more is no negative number.
    Label11->setText(QString::number(d.CapacidadeFlash));
    Label10->setText(QString::number(d.LivreFlash));
    Image5->show();
    DefinirEstado(Image5, d.CartaoSDPresente != 0);
    if (d.CartaoSDPresente != 0) {
        Label15->setText(QString::number(d.CapacidadeCartaoSD));
        Label14->setText(QString::number(d.LivreCartaoSD));
    } else {
        Label15->setText(QStringLiteral("----"));
        Label14->setText(QStringLiteral("----"));
    }
    Label33->setText(d.StatusAquisicao != 0 ? Msg("msgTelaDiagAquisitando") : Msg("msgTelaDiagParado"));
    AdvSmoothSlider1->DefinirLigado(d.StatusAquisicao != 0);
    Label30->setText(d.StatusEthernet != 0 ? Msg("msgInfoPrincipal_13") : Msg("msgInfoPrincipal_11"));
}

void TTelaDiagnosticos::MostrarAlarmes() {
    Label34->setText(RegrasDiagnostico::TextoNumeroAlarmes(m_InfoAlarme.NumeroAlarmes));
    for (int i = 0; i < CaixasAlarmes.size(); ++i) {
        CEditRotulado* caixa = CaixasAlarmes[i];
        const bool visivel = i < m_InfoAlarme.NumeroAlarmes;
        caixa->setVisible(visivel);
        caixa->ObterRotulo()->setVisible(visivel);
        if (visivel) caixa->setText(RegrasDiagnostico::TextoAlarme(m_InfoAlarme.TabelaAlarmes[std::size_t(i)]));
    }
}

void TTelaDiagnosticos::MostrarStatusAlarmes() {
    int ativos = 0;
    for (int i = 0; i < CaixasAlarmes.size(); ++i) {
        CEditRotulado* caixa = CaixasAlarmes[i];
        if (caixa->isHidden()) break;
        const bool ativo = m_StatusAlarmes[std::size_t(i)] != 0;
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, ativo ? Tendencia::CorParaQColor(Tendencia::CorVermelha) : CorJanela());
        caixa->setPalette(p);
        if (ativo) ++ativos;
    }
    Label35->setText(QString::number(ativos));
}

void TTelaDiagnosticos::LimparTela() {
    for (QLabel* rotulo : {LabelTag, LabelSN, LabelFirmware, Label6, Label21, Label22, Label23, LabelStopBits, Label46,
                           Label30, Label31, LabelMAC, Label40, Label39, Label11, Label10, Label15, Label14})
        rotulo->setText(Tracos);
    Label36->setText(QStringLiteral("Offline"));
    Label33->setText(Msg("msgTelaDiagParado"));
    for (QLabel* imagem : {Image6, Image8, Image9, Image10, Image29, Image5}) DefinirEstado(imagem, false);
    for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
}

// ---------------------------------------------------------------------------------------------------
// Trend

void TTelaDiagnosticos::DefinirCorPena(int pena, int cor) {
    CoresPenas[std::size_t(pena)] = cor;
    const QColor qcor = Tendencia::CorParaQColor(cor);
    BotoesCor[std::size_t(pena)]->setIcon(IconeCor(qcor));
    QLineSeries* serie = Series[std::size_t(pena)];
    QPen caneta(qcor);
    caneta.setWidth(2);
    serie->setPen(caneta);
}

void TTelaDiagnosticos::DefinirCorLista(QComboBox* lista, const QColor& cor) {
    QPalette p = lista->palette();
    p.setColor(QPalette::Base, cor);
    lista->setPalette(p);
    if (lista->lineEdit()) lista->lineEdit()->setPalette(p);
}

void TTelaDiagnosticos::PrepararPenas() {
    MinimoEixo = Tendencia::MinimoEixoInicial;
    MaximoEixo = Tendencia::MaximoEixoInicial;
    DefinirEixoValores();
    CGerenciadorPreferencias* preferencias = m_Servicos.Preferencias;
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        const QString texto =
            preferencias ? preferencias->ObterPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(k + 1)) : QString();
        DefinirCorPena(k, Tendencia::LerCorPena(texto, k));
        const QString tag =
            preferencias ? preferencias->ObterPreferencia(SEC_DIAGNOSTICO, ChaveTagPena(k + 1)) : QString();
        QComboBox* lista = ListasPenas[std::size_t(k)];
        lista->setCurrentIndex(lista->findText(tag));
    }
}

void TTelaDiagnosticos::PreencherListasPenas() {
    try {
        const QStringList tags = Tendencia::ListarCanais(m_InfoCanal, MapaCanais);
        for (QComboBox* lista : ListasPenas) {
            lista->addItem(QString());
            lista->addItems(tags);
        }
    } catch (...) {}
}

void TTelaDiagnosticos::EsvaziarListasPenas() {
    for (QComboBox* lista : ListasPenas) {
        lista->clear();
        lista->clearEditText();
        DefinirCorLista(lista, CorJanela());
        lista->setEnabled(true);
    }
}

void TTelaDiagnosticos::EsvaziarSeries() {
    for (QLineSeries* serie : Series) serie->clear();
    for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Pontos = 0;
    AtualizarEixoTempo();
}

void TTelaDiagnosticos::AtualizarEixoTempo() {
    qint64 inicio = 0, fim = 0;
    bool algum = false;
    for (QLineSeries* serie : Series) {
        if (serie->count() == 0) continue;
        const auto primeiro = qint64(serie->at(0).x());
        const auto ultimo = qint64(serie->at(serie->count() - 1).x());
        inicio = algum ? std::min(inicio, primeiro) : primeiro;
        fim = algum ? std::max(fim, ultimo) : ultimo;
        algum = true;
    }
    if (!algum) {
        fim = CRelogio::Agora().toMSecsSinceEpoch();
        inicio = fim - 60 * 1000;
    } else if (fim - inicio < 10 * 1000) {
        // A few points only: the axis still spans ten seconds, the points at its left.
        fim = inicio + 10 * 1000;
    }
    EixoTempo->setRange(QDateTime::fromMSecsSinceEpoch(inicio), QDateTime::fromMSecsSinceEpoch(fim));
}

void TTelaDiagnosticos::DefinirEixoValores() {
    // Fixed ticks while the range changes: the old step over a much wider new range would ask the axis for
    // a great many grid lines.
    EixoValores->setTickType(QValueAxis::TicksFixed);
    EixoValores->setRange(MinimoEixo, MaximoEixo);
    const Tendencia::T_escala_eixo escala = Tendencia::CalcularEscalaEixo(MinimoEixo, MaximoEixo);
    if (!(escala.Passo > 0)) return;
    EixoValores->setTickAnchor(escala.Ancora);
    EixoValores->setTickInterval(escala.Passo);
    EixoValores->setLabelFormat(QStringLiteral("%.%1f").arg(escala.Casas));
    EixoValores->setTickType(QValueAxis::TicksDynamic);
}

bool TTelaDiagnosticos::ExistePenaSelecionada() const {
    return std::any_of(ListasPenas.begin(), ListasPenas.end(),
                       [](const QComboBox* l) { return !l->currentText().isEmpty(); });
}

void TTelaDiagnosticos::ComboBoxChange() { AdvSmoothSliderGraph->setEnabled(ExistePenaSelecionada()); }

void TTelaDiagnosticos::AdvSmoothSliderGraphStateChanged(bool ligado) {
    if (ligado) {
        // Without a link nothing can be drawn: the slider goes back to "Start" and nothing changes.
        if (!VerificarConexao()) {
            AdvSmoothSliderGraph->DefinirLigado(false);
            return;
        }
        for (QLineSeries* serie : Series) serie->setName(QString());
        for (Tendencia::T_pena_tendencia& pena : m_Penas) pena.Titulo.clear();
        EsvaziarSeries();
        for (int k = 0; k < Tendencia::NumPenas; ++k) {
            const QString tag = ListasPenas[std::size_t(k)]->currentText();
            if (tag.isEmpty()) continue;
            // A text typed into the list that names no channel is watched as a digital channel.
            if (!MapaCanais.contains(tag)) MapaCanais.insert(tag, tcDigital);
            MapaCanaisMonitorados.insert(tag, MapaCanais.value(tag));
            Series[std::size_t(k)]->setName(tag);
            m_Penas[std::size_t(k)].Titulo = tag;
        }
        TimerTrend->start();
        for (QComboBox* lista : ListasPenas) lista->setEnabled(false);
        for (QToolButton* botao : BotoesCor) botao->setEnabled(false);
        for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
        return;
    }
    TimerTrend->stop();
    MapaCanaisMonitorados.clear();
    for (QComboBox* lista : ListasPenas) {
        lista->setEnabled(true);
        DefinirCorLista(lista, CorJanela());
    }
    for (QToolButton* botao : BotoesCor) botao->setEnabled(true);
    for (QLabel* rotulo : RotulosPenas) rotulo->setText(QString());
}

void TTelaDiagnosticos::ButtonColorClick(int pena) {
    const QColor escolhida = CCaixaDialogo::EscolherCor(this, Tendencia::CorParaQColor(CoresPenas[std::size_t(pena)]));
    if (!escolhida.isValid()) return;
    const int cor = Tendencia::QColorParaCor(escolhida);
    if (cor == CoresPenas[std::size_t(pena)]) return;
    if (m_Servicos.Preferencias)
        m_Servicos.Preferencias->DefinirPreferencia(SEC_DIAGNOSTICO, ChaveCorPena(pena + 1),
                                                    Tendencia::TextoCorPena(cor));
    DefinirCorPena(pena, cor);
}

void TTelaDiagnosticos::TimerTrendTimer() {
    TimerTrend->stop();
    if (!m_Servicos.Configuracao || !m_Servicos.Comunicacao) return;
    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    bool lido = false;
    double instante = 0.0;
    {
        CLeituraEmCurso leitura(m_Lendo);
        lido = config->LoadDiagValores(MapaCanaisMonitorados);
        if (lido) {
            MapaValores = config->ObterDiagValores();
            // One time stamp for every pen of the tick.
            instante = double(CRelogio::Agora().toMSecsSinceEpoch());
            ProcessarMensagensDescartandoEntrada();
        }
    }
    if (VerificarFechamento()) return;
    if (!lido) {
        FalhaLeitura();
        return;
    }

    const Tendencia::T_tick_tendencia tick = Tendencia::CalcularTick(
        m_Penas, MapaValores,
        [this](const QString& tag) {
            DadoCanal = Tendencia::ObterDadoCanal(tag, MapaCanais, m_InfoCanal);
            return DadoCanal;
        },
        MinimoEixo, MaximoEixo);
    for (const Tendencia::T_ponto_tendencia& ponto : tick.Pontos) {
        const auto k = std::size_t(ponto.Pena);
        DefinirCorLista(ListasPenas[k], ponto.Erro ? Tendencia::CorParaQColor(Tendencia::CorVermelha) : CorJanela());
        Series[k]->append(instante, ponto.Valor);
        if (ponto.RemoverMaisAntigo) Series[k]->remove(0);
        QLabel* rotulo = RotulosPenas[k];
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText,
                   Tendencia::CorParaQColor(ponto.Erro ? Tendencia::CorVermelha : Tendencia::CorPreta));
        rotulo->setPalette(p);
        rotulo->setText(ponto.Texto);
    }
    if (tick.EixoAlterado) DefinirEixoValores();
    AtualizarEixoTempo();
    TimerTrend->start();
}
