// The diagnostics screen's controls: the title, the three pages and what each holds, and the timers.

#include "diagnostics/Formdiagnosticos.h"

#include "diagnostics/Constantesdiagnosticos.h"
#include "diagnostics/Imagensdiagnostico.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Textoabreviado.h"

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
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>

namespace {

// Geometry of the status page: a caption at the left of each row, its value after it.
constexpr int AlturaLinha = 20;

// Each control is made a child of pai, so the parent widget owns and deletes it; the height
// defaults to one 20-pixel row.
QLabel* CriarRotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura,
                    int altura = AlturaLinha) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(x, y, largura, altura);
    return rotulo;
}

QLabel* CriarValor(QWidget* pai, const char* nome, int x, int y, int largura) {
    // A value starts as Tracos in bold, and shows that until the screen fills it.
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
    // The colours go in by name, so the heading's text follows Cores::Titulo2 and its underline
    // follows Cores::Borda.
    secao->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; border-bottom: 1px solid %2; }")
                             .arg(Cores::Titulo2.name(), Cores::Borda.name()));
    return secao;
}

// A 24-by-24 picture; with oculta set, it is built hidden.
QLabel* CriarImagem(QWidget* pai, const char* nome, const QString& imagem, int x, int y, bool oculta) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setGeometry(x, y, 24, 24);
    rotulo->setPixmap(ObterImagemDiagnostico(imagem));
    if (oculta) rotulo->hide();
    return rotulo;
}

// A flat button that shows only a 20-pixel icon until a text or a style is given to it.
QToolButton* CriarBotaoImagem(QWidget* pai, const char* nome, const QString& imagem) {
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setIcon(QIcon(ObterImagemDiagnostico(imagem)));
    botao->setIconSize(QSize(20, 20));
    botao->setAutoRaise(true);
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

}  // namespace

// The pages are built before the timers and before the click deferral at the end. That deferral
// reads SpeedButton1, SpeedButton2 and AdvSmoothSliderGraph, which only the page builders create.
void TTelaDiagnosticos::CriarComponentes() {
    Image92 = new QLabel(this);
    Image92->setObjectName(QStringLiteral("Image92"));
    Image92->setGeometry(0, 0, Largura, AlturaTitulo);
    // The bar picture is fetched at the label's size, so the geometry must be set first.
    Image92->setPixmap(ObterImagem(QStringLiteral("BarraTitulo"), Image92->size()));
    AdvSmoothLabelDiagnosticos = new CRotuloSuave(QString::fromUtf8("Diagnósticos"), this);
    AdvSmoothLabelDiagnosticos->setObjectName(QStringLiteral("AdvSmoothLabelDiagnosticos"));
    // The title stops 44 pixels short of the right edge to leave room for the close picture, which
    // is 28 wide and ends 10 pixels from the edge.
    AdvSmoothLabelDiagnosticos->setGeometry(0, 0, Largura - 44, AlturaTitulo);
    AdvSmoothLabelDiagnosticos->DefinirArrastaJanela(true);
    AdvSmoothLabelDiagnosticos->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: transparent; padding-left: 14px; font-size: 15px; }"));
    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(Largura - 28 - 10, 8, 28, 15));
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { Image2Click(); });

    AdvSmoothTabPager1 = new CPaginadorAbas(this);
    AdvSmoothTabPager1->setObjectName(QStringLiteral("AdvSmoothTabPager1"));
    // The pager fills the screen under the title, 8 pixels in at each side and 8 from the bottom.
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
        // The handler runs through ExecutarProtegido, with both page numbers captured by value.
        ExecutarProtegido(this, [=, this] { AdvSmoothTabPager1Changing(anterior, atual); });
    });

    // Each timer is parented to the screen and built stopped, since setting an interval does not
    // start a QTimer; its timeout calls the given member through ExecutarProtegido.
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
    // read is over (the opening read is a long one); the close picture stops the read at its next request,
    // and the screen closes as soon as the request on the wire is answered.
    CEntradaBloqueada::AdiarCliques(AdvSmoothTabPager1->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly));
    for (QWidget* controle : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, AdvSmoothSliderGraph})
        CEntradaBloqueada::AdiarCliques(controle);
    CEntradaBloqueada::AdiarCliques(Image2, [this] { PedirFechamento(); });
}

// Where one of "Geral"'s two group boxes puts its rows: the columns of the pictures (xi), captions (xr),
// values (xv) and state marks (xe), the widths of captions, values and section headings, and the next
// row's top.
struct TTelaDiagnosticos::TGradeGeral {
    // The group box the rows go into; every control the grid makes is its child.
    QWidget* g = nullptr;
    int xi = 0, xr = 0, xv = 0, wr = 0, wv = 0, xe = 0, ws = 0;
    // The first row starts 8 pixels below the box's top.
    int y = 8;

    // The top of a new row.
    int Linha() {
        // Hands out the current top and moves down one row: from y 8 it returns 8 and leaves y at
        // 28.
        y += AlturaLinha;
        return y - AlturaLinha;
    }
    // A row of a caption and its value; its top.
    int Par(QLabel*& rotulo, const char* nomeRotulo, const QString& texto, QLabel*& valor, const char* nomeValor) {
        // Caption and value share the top that Linha gives: the caption at xr, wr wide, and the
        // value at xv, wv wide.
        const int l = Linha();
        rotulo = CriarRotulo(g, nomeRotulo, texto, xr, l, wr);
        valor = CriarValor(g, nomeValor, xv, l, wv);
        return l;
    }
    // A section of the right-hand box: its picture and its caption in the title colour.
    void Secao(QLabel*& rotulo, const char* nome, const QString& texto, QLabel*& imagem, const char* nomeImagem,
               const QString& figura) {
        // The picture takes the current y and the caption sits 2 pixels lower. y then moves 26
        // (the 24-pixel picture and 2 pixels of gap) rather than one row.
        imagem = CriarImagem(g, nomeImagem, figura, xi, y, false);
        rotulo = CriarRotulo(g, nome, texto, xr, y + 2, 240);
        rotulo->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo2.name()));
        y += 26;
    }
};

void TTelaDiagnosticos::CriarPaginaGeral() {
    QWidget* pagina = AdvSmoothTabPager11;

    // Left: identity, clock, RS485 port, Ethernet.
    GroupBox2 = new QGroupBox(pagina);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(6, 4, 318, 432);
    // The left box has no picture or state column, so xi and xe stay 0. ws is the width of its
    // section headings and of the tag under one, which end at 306 inside the 318-wide box.
    TGradeGeral esquerda{.g = GroupBox2, .xr = 12, .xv = 140, .wr = 126, .wv = 168, .ws = 294};
    CriarIdentificacao(esquerda);
    CriarRelogios(esquerda);
    CriarRS485(esquerda);
    CriarEthernet(esquerda);

    // Right: HMI, USB stick, flash memory, SD card, logging.
    GroupBox3 = new QGroupBox(pagina);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(330, 4, 309, 432);
    // The right box's headings come from Secao, so ws stays 0. Values end at 270, and the 24-pixel
    // state marks at xe end at 296, inside the 309-wide box.
    TGradeGeral direita{.g = GroupBox3, .xi = 10, .xr = 42, .xv = 150, .wr = 106, .wv = 120, .xe = 272};
    CriarIhmPenDrive(direita);
    CriarMemorias(direita);
    CriarControleRegistro(direita);

    // The buttons exist only once CriarControleRegistro has run, so these connections come after
    // it; SpeedButton3's click is connected without ExecutarProtegido.
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TTelaDiagnosticos::CriarIdentificacao(TGradeGeral& c) {
    // The Tag heading and its value each take a full row at xr with no caption, and the value is
    // as wide as the heading.
    StaticText1 = CriarSecao(c.g, "StaticText1", QStringLiteral("Tag"), c.xr, c.Linha(), c.ws);
    LabelTag = CriarValor(c.g, "LabelTag", c.xr, c.Linha(), c.ws);
    c.Par(Label41, "Label41", QString::fromUtf8("Número de série"), LabelSN, "LabelSN");
    c.Par(Label43, "Label43", QString::fromUtf8("Versão do firmware"), LabelFirmware, "LabelFirmware");
    c.Par(Label5, "Label5", QStringLiteral("Modelo"), Label24, "Label24");
    // Modelo starts empty rather than with Tracos.
    Label24->setText(QString());
}

void TTelaDiagnosticos::CriarRelogios(TGradeGeral& c) {
    // Four pixels of gap between sections.
    c.y += 4;
    StaticText2 = CriarSecao(c.g, "StaticText2", QStringLiteral("Clock"), c.xr, c.Linha(), c.ws);
    int l = c.Linha();
    Label2 = CriarRotulo(c.g, "Label2", QStringLiteral("Clock"), c.xr, l, c.wr);
    // A date and time in bold fills the value column up to the synchronising button's place.
    Label6 = CriarValor(c.g, "Label6", c.xv, l, c.wv);
    // Setting the device clock exists but is not offered.
    SpeedButton3 = CriarBotaoImagem(c.g, "SpeedButton3", QStringLiteral("Relogio"));
    SpeedButton3->setText(QStringLiteral("Sincronizar"));
    SpeedButton3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The button sits at the right end of the value column, 2 pixels above the row; at 40 pixels
    // tall, it reaches into the PC Clock row below.
    SpeedButton3->setGeometry(c.xv + c.wv - 28, l - 2, 28, 40);
    SpeedButton3->hide();
    l = c.Linha();
    Label7 = CriarRotulo(c.g, "Label7", QStringLiteral("PC Clock"), c.xr, l, c.wr);
    Label16 = CriarValor(c.g, "Label16", c.xv, l, c.wv);
}

void TTelaDiagnosticos::CriarRS485(TGradeGeral& c) {
    c.y += 4;
    StaticText3 = CriarSecao(c.g, "StaticText3", QStringLiteral("RS485"), c.xr, c.Linha(), c.ws);
    const int l = c.Linha();
    Label4 = CriarRotulo(c.g, "Label4", QString::fromUtf8("Habilitação"), c.xr, l, c.wr);
    // The enable row shows a hidden picture in the value column instead of a value, 2 pixels
    // higher so the 24-pixel picture centres on the 20-pixel row.
    Image6 = CriarImagem(c.g, "Image6", QStringLiteral("Uncheck"), c.xv, l - 2, true);
    c.Par(Label17, "Label17", QStringLiteral("Modo"), Label21, "Label21");
    c.Par(Label18, "Label18", QStringLiteral("Baud rate"), Label22, "Label22");
    c.Par(Label19, "Label19", QStringLiteral("Paridade"), Label23, "Label23");
    c.Par(Label20, "Label20", QStringLiteral("Bits de parada"), LabelStopBits, "LabelStopBits");
    c.Par(Label45, "Label45", QString::fromUtf8("Endereço"), Label46, "Label46");
}

void TTelaDiagnosticos::CriarEthernet(TGradeGeral& c) {
    c.y += 4;
    StaticText4 = CriarSecao(c.g, "StaticText4", QStringLiteral("Ethernet"), c.xr, c.Linha(), c.ws);
    int l = c.Linha();
    Label25 = CriarRotulo(c.g, "Label25", QString::fromUtf8("Habilitação"), c.xr, l, c.wr);
    Image8 = CriarImagem(c.g, "Image8", QStringLiteral("Uncheck"), c.xv, l - 2, true);
    c.Par(Label26, "Label26", QStringLiteral("Status"), Label30, "Label30");
    c.Par(Label27, "Label27", QString::fromUtf8("Endereço IP"), Label31, "Label31");
    // The MAC shows in StaticText12. LabelMAC lies hidden behind it and only ever takes the clearing
    // dashes.
    l = c.Par(Label1, "Label1", QStringLiteral("MAC"), LabelMAC, "LabelMAC");
    LabelMAC->setText(QStringLiteral("--:--:--:--:--:--"));
    LabelMAC->hide();
    StaticText12 = new CTextoEstatico(QStringLiteral("--:--:--:--:--:--"), c.g);
    StaticText12->setObjectName(QStringLiteral("StaticText12"));
    StaticText12->setGeometry(c.xv, l, c.wv, AlturaLinha);
    StaticText12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The visible MAC takes LabelMAC's bold font, so it looks like the other values.
    StaticText12->setFont(LabelMAC->font());
}

void TTelaDiagnosticos::CriarIhmPenDrive(TGradeGeral& c) {
    c.Secao(Label42, "Label42", QStringLiteral("IHM"), Image7, "Image7", QStringLiteral("IHM"));
    int l = c.Par(Label32, "Label32", QStringLiteral("Status"), Label36, "Label36");
    // The state mark stands at xe on the Status row.
    Image9 = CriarImagem(c.g, "Image9", QStringLiteral("Uncheck"), c.xe, l - 2, true);

    c.y += 6;
    c.Secao(Label48, "Label48", QStringLiteral("Pen Drive"), Image1, "Image1", QStringLiteral("PenDrive"));
    l = c.Par(Label47, "Label47", QStringLiteral("Status"), Label44, "Label44");
    // The pen drive's status starts empty.
    Label44->setText(QString());
    Image10 = CriarImagem(c.g, "Image10", QStringLiteral("Uncheck"), c.xe, l - 2, true);
    // The device reports no sizes for the stick.
    Label37 = CriarRotulo(c.g, "Label37", QStringLiteral("Capacidade"), c.xr, l, c.wr);
    Label38 = CriarRotulo(c.g, "Label38", QString::fromUtf8("Espaço livre"), c.xr, l, c.wr);
    Label39 = CriarValor(c.g, "Label39", c.xv, l, c.wv);
    Label40 = CriarValor(c.g, "Label40", c.xv, l, c.wv);
    for (QLabel* oculto : {Label37, Label38, Label39, Label40}) oculto->hide();
}

void TTelaDiagnosticos::CriarMemorias(TGradeGeral& c) {
    c.y += 6;
    c.Secao(Label49, "Label49", QStringLiteral("Flash"), Image3, "Image3", QStringLiteral("Flash"));
    // c.y - 26 undoes Secao's step, putting the mark level with the section's picture.
    Image29 = CriarImagem(c.g, "Image29", QStringLiteral("Uncheck"), c.xe, c.y - 26, true);
    c.Par(Label8, "Label8", QStringLiteral("Capacidade"), Label11, "Label11");
    c.Par(Label9, "Label9", QString::fromUtf8("Espaço livre"), Label10, "Label10");

    c.y += 6;
    c.Secao(Label50, "Label50", QString::fromUtf8("Cartão SD"), Image4, "Image4", QStringLiteral("CartaoSD"));
    Image5 = CriarImagem(c.g, "Image5", QStringLiteral("Uncheck"), c.xe, c.y - 26, true);
    c.Par(Label12, "Label12", QStringLiteral("Capacidade"), Label15, "Label15");
    c.Par(Label13, "Label13", QString::fromUtf8("Espaço livre"), Label14, "Label14");
}

void TTelaDiagnosticos::CriarControleRegistro(TGradeGeral& c) {
    c.y += 10;
    // "Logs" has no picture, so its caption starts in the picture column at xi.
    Label29 = CriarRotulo(c.g, "Label29", QStringLiteral("Logs"), c.xi, c.y, 240);
    Label29->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo2.name()));
    c.y += 24;
    c.Par(Label28, "Label28", QStringLiteral("Status"), Label33, "Label33");
    // Built hidden, with no geometry.
    AdvSmoothSlider1 = new CDeslizadorSuave(c.g);
    AdvSmoothSlider1->setObjectName(QStringLiteral("AdvSmoothSlider1"));
    AdvSmoothSlider1->hide();
    GroupBox6 = new QGroupBox(c.g);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    // The button box sits under the Status row, since Par has already moved y, and 4 pixels left
    // of the value column.
    GroupBox6->setGeometry(c.xv - 4, c.y + 2, 84, 36);
    GroupBox6->setFlat(true);
    SpeedButton2 = CriarBotaoImagem(GroupBox6, "SpeedButton2", QStringLiteral("IniciarRegistro"));
    // The button's geometry counts from GroupBox6's corner.
    SpeedButton2->setGeometry(6, 4, 30, 28);
    SpeedButton2->setToolTip(QStringLiteral("Start"));
    SpeedButton1 = CriarBotaoImagem(GroupBox6, "SpeedButton1", QStringLiteral("FinalizarRegistro"));
    SpeedButton1->setGeometry(44, 4, 30, 28);
    SpeedButton1->setToolTip(QStringLiteral("Stop"));
    // Offered only once the device says it takes the command.
    SpeedButton2->hide();
    SpeedButton1->hide();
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
        // Alarms 1-16 fill the left column and 17-32 the right: i 17 gives column 1, row 1, so x
        // 324 and y 34.
        const int coluna = i / 16, linhaCaixa = i % 16;
        // The last of the sixteen rows, 22 pixels apart, starts at 342 and ends at 362, inside the
        // 382-high box.
        const int x = 12 + coluna * 312, y = 12 + linhaCaixa * 22;
        caixa->ObterRotulo()->setGeometry(x, y, 24, 20);
        caixa->ObterRotulo()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The edit starts 30 pixels right of its caption's x and runs 270 pixels; it is read-only
        // and out of the focus chain.
        caixa->setGeometry(x + 30, y, 270, 20);
        caixa->setReadOnly(true);
        caixa->setFocusPolicy(Qt::NoFocus);
        caixa->setText(QStringLiteral("-------------------------------------------"));
        // CaixasAlarmes keeps alarm order, so entry i is alarm i+1.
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
    // addAxis hands the chart ownership of the axis, and the axes go on the chart before any
    // series attaches to them.
    grafico->addAxis(EixoTempo, Qt::AlignBottom);
    EixoValores = new QValueAxis;
    // The value axis gets its settings before it goes on the chart.
    DefinirEixoValores();
    grafico->addAxis(EixoValores, Qt::AlignLeft);
    // Each pen's series is added to the chart first and then attached to both axes; Series[k]
    // belongs to pen k.
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        auto* serie = new QLineSeries;
        serie->setObjectName(QStringLiteral("Series%1").arg(k + 1));
        serie->setPointsVisible(false);
        grafico->addSeries(serie);
        serie->attachAxis(EixoTempo);
        serie->attachAxis(EixoValores);
        Series[std::size_t(k)] = serie;
    }
    // The view is given the chart, and AtualizarEixoTempo runs only after the chart, axes and
    // series exist.
    TrendChart = new QChartView(grafico, pagina);
    TrendChart->setObjectName(QStringLiteral("TrendChart"));
    TrendChart->setRenderHint(QPainter::Antialiasing);
    TrendChart->setGeometry(2, 2, 641, 326);
    AtualizarEixoTempo();

    GroupBox1 = new QGroupBox(QStringLiteral("Selecione até 6 tags para visualizar"), pagina);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 332, 633, 104);
    // listas holds six names, one per pen, so NumPenas must stay at six or fewer for listas[k] to
    // stay inside it.
    const char* listas[] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox7"};
    for (int k = 0; k < Tendencia::NumPenas; ++k) {
        // Three pens to a row, in two rows: k 4 goes to x 190, y 60.
        const int x = 10 + (k % 3) * 180, y = 24 + (k / 3) * 36;
        auto* rotulo = new QLabel(GroupBox1);
        rotulo->setObjectName(QStringLiteral("LabelPena%1").arg(k + 1));
        rotulo->setGeometry(x, y + 4, 62, AlturaLinha);
        rotulo->setAlignment(Qt::AlignCenter);
        auto* lista = new QComboBox(GroupBox1);
        lista->setObjectName(QString::fromLatin1(listas[k]));
        // Tags take up to sixteen characters, more than the field holds: cut in their middle while not typed
        // into, two tags of one plant still differ by their ends; the drop-down is wider than the list.
        lista->setLineEdit(new CEditAbreviado(lista));
        // What is typed is never added to the list.
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setGeometry(x + 64, y, 82, 26);
        // The drop-down is 150 pixels wide, while the field is 82.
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
        // Like activated, textEdited fires only on the user's typing, not on a setText from code.
        connect(lista->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxChange(); });
        connect(cor, &QToolButton::clicked, this,
                [this, k] { ExecutarProtegido(this, [this, k] { ButtonColorClick(k); }); });
        // Each pen starts with its default colour.
        DefinirCorPena(k, Tendencia::CorPadrao(k));
    }
    AdvSmoothSliderGraph = new CDeslizadorSuave(GroupBox1);
    AdvSmoothSliderGraph->setObjectName(QStringLiteral("AdvSmoothSliderGraph"));
    AdvSmoothSliderGraph->DefinirCaptionDesligado(QStringLiteral("Start"));
    AdvSmoothSliderGraph->DefinirCaptionLigado(QStringLiteral("Stop"));
    AdvSmoothSliderGraph->setGeometry(548, 40, 76, 30);
    // The trend's slider starts disabled.
    AdvSmoothSliderGraph->setEnabled(false);
    connect(AdvSmoothSliderGraph, &CDeslizadorSuave::EstadoMudou, this, [this](bool ligado) {
        // The new state is passed to the handler by value.
        ExecutarProtegido(this, [this, ligado] { AdvSmoothSliderGraphStateChanged(ligado); });
    });
}
