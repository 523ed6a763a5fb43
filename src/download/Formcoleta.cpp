#include "download/Formcoleta.h"

#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "download/Formatoamostras.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "download/Managerprogress.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelaprincipal.h"
#include "widgets/Recursosimagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimeEdit>
#include <QTimer>

using namespace CriacaoControles;

namespace {

constexpr int LarguraJanela = 640;
constexpr int AlturaJanela = 520;
constexpr int AlturaTitulo = 40;
constexpr int IntervaloFechaTela = 100;
// Pages and panels
// Inside the window's one-pixel border.
constexpr QRect AreaPainel(1, AlturaTitulo, LarguraJanela - 2, AlturaJanela - AlturaTitulo - 1);
constexpr QRect AreaPagina(15, 12, LarguraJanela - 32, 398);
constexpr int TopoBotoes = 424;

// The text shown when the download library cannot be loaded; the same in every language.
const char* const TextoErroBiblioteca = "DLL Load Error";

// A panel over the menu, painted as the window is, so nothing beneath shows through.
class CPainelTela : public QFrame {
public:
    explicit CPainelTela(QWidget* pai) : QFrame(pai) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fundo(0, 0, 0, height());
        fundo.setColorAt(0, Cores::Fundo1);
        fundo.setColorAt(1, Cores::Fundo2);
        p.fillRect(rect(), fundo);
    }
};

// The wizard switch's two marks: a ticked box and an empty one.
QPixmap Marca(bool marcada) {
    QPixmap imagem(18, 18);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Cores::Titulo1, 1.4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 3, 3);
    if (marcada) {
        p.setPen(QPen(Cores::Destaque, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 9.5), QPointF(7.5, 12.5), QPointF(13.5, 5.5)}));
    }
    return imagem;
}

QDateTime ParaDataHora(double valor) { return CDataHora::ParaQDateTime(valor); }
double DeDataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

CRotuloSuave* CriarRotuloSuave(QWidget* pai, const QString& nome, const QString& texto, const QRect& area) {
    auto* rotulo = new CRotuloSuave(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setGeometry(area);
    rotulo->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo1.name()));
    return rotulo;
}

CEditRotulado* CriarEditPasta(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& area,
                              bool somenteLeitura) {
    CEditRotulado* edit = CriarEdit(pai, nome, rotulo, area);
    edit->setReadOnly(somenteLeitura);
    return edit;
}

QPushButton* CriarBotaoPasta(QWidget* pai, const QString& nome, const QRect& area) {
    QPushButton* botao = CriarBotao(pai, nome, QString(), QStringLiteral("Pasta"));
    botao->setGeometry(area);
    return botao;
}

QListWidget* CriarLista(QWidget* pai, const QString& nome, const QRect& area) {
    auto* lista = Criar<QListWidget>(pai, nome, area);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    return lista;
}

int ContarMarcados(const QListWidget* lista) {
    int marcados = 0;
    for (int i = 0; i < lista->count(); ++i) marcados += lista->item(i)->checkState() == Qt::Checked;
    return marcados;
}

// The selected entry of a list read as a serial number; false when none is selected.
bool ObterSerieSelecionada(const QListWidget* lista, int& serie) {
    const QListWidgetItem* item = lista->currentItem();
    if (!item || !item->isSelected()) return false;
    serie = 0;
    VerificarNomeSerie(item->text(), &serie);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Creation

TTelaColeta::TTelaColeta(QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaColeta"), QSize(LarguraJanela, AlturaJanela), pai) {
    setWindowTitle(QStringLiteral("Gerenciador de Coletas"));
    CriarComponentes();
    // Every way out (the buttons, Escape, a close) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

TTelaColeta::~TTelaColeta() { LiberarAdaptador(); }

QUrl TTelaColeta::ObterEnderecoFabricante() { return QUrl(QStringLiteral("https://veltracordo.example/")); }

void TTelaColeta::CriarComponentes() {
    CriarMenu();
    CriarWizardColeta();
    CriarPainelGerencia();
    CriarWizardGerencia();

    // The title and its close picture stay above the panels.
    AdvSmoothLabelDiagnosticos = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelDiagnosticos"),
                                                   QStringLiteral("Gerenciador de Coletas"), AlturaTitulo);
    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(LarguraJanela - 28 - 10, 12, 28, 15));
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image2Click(); }); });

    TimerFechaTela = new QTimer(this);
    TimerFechaTela->setObjectName(QStringLiteral("TimerFechaTela"));
    TimerFechaTela->setInterval(IntervaloFechaTela);
    connect(TimerFechaTela, &QTimer::timeout, this, [this] { TimerFechaTelaTimer(); });

    // Enter in a field is no click of whichever button happens to be the default.
    for (QPushButton* botao : findChildren<QPushButton*>()) {
        botao->setAutoDefault(false);
        botao->setDefault(false);
    }
    OcultarPaineis();
}

void TTelaColeta::CriarMenu() {
    auto criarComando = [this](QLabel*& moldura, CImagemClicavel*& icone, QPushButton*& botao,
                               const QString& nomeMoldura, const QString& nomeIcone, const QString& nomeBotao,
                               const QString& imagem, const QString& texto, int topo) {
        const QRect area(22, topo, LarguraJanela - 44, 84);
        moldura = new QLabel(this);
        moldura->setObjectName(nomeMoldura);
        moldura->setGeometry(area);
        moldura->setPixmap(ObterImagem(QStringLiteral("Moldura"), area.size()));
        icone = new CImagemClicavel(this);
        icone->setObjectName(nomeIcone);
        icone->setGeometry(area.left() + 18, area.top() + 10, 64, 64);
        icone->setPixmap(ObterImagem(imagem, QSize(64, 64)));
        botao = new QPushButton(texto, this);
        botao->setObjectName(nomeBotao);
        botao->setFlat(true);
        botao->setCursor(Qt::PointingHandCursor);
        botao->setGeometry(area.left() + 96, area.top() + 8, area.width() - 110, area.height() - 16);
        botao->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                           " font-size: 15px; font-weight: bold; text-align: left; padding-left: 6px; }"
                           "QPushButton:hover { color: %2; }")
                .arg(Cores::Texto.name(), Cores::Destaque.name()));
    };
    criarComando(ImageMolduraColetar, Image17, SpeedButton10, QStringLiteral("ImageMolduraColetar"),
                 QStringLiteral("Image17"), QStringLiteral("SpeedButton10"), QStringLiteral("IconeColeta"),
                 QStringLiteral("&COLETAR DADOS"), 58);
    criarComando(ImageMolduraGerenciar, Image8, SpeedButton1, QStringLiteral("ImageMolduraGerenciar"),
                 QStringLiteral("Image8"), QStringLiteral("SpeedButton1"), QStringLiteral("IconeAbrir"),
                 QStringLiteral("&GERENCIAR DADOS"), 152);
    connect(SpeedButton10, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton10Click(); }); });
    connect(Image17, &CImagemClicavel::Clicado, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton10Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    connect(Image8, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image8Click(); }); });

    MarcaWizardOn = new CImagemClicavel(this);
    MarcaWizardOn->setObjectName(QStringLiteral("MarcaWizardOn"));
    MarcaWizardOn->setGeometry(44, 246, 18, 18);
    MarcaWizardOn->setPixmap(Marca(true));
    MarcaWizardOff = new CImagemClicavel(this);
    MarcaWizardOff->setObjectName(QStringLiteral("MarcaWizardOff"));
    MarcaWizardOff->setGeometry(44, 246, 18, 18);
    MarcaWizardOff->setPixmap(Marca(false));
    MarcaWizardOff->hide();
    Label16 = Criar<QLabel>(this, QStringLiteral("Label16"),
                            QStringLiteral("Utilizar Wizard para o gerenciamento de dados."), QRect(70, 244, 520, 22));
    Label16->setCursor(Qt::PointingHandCursor);
    Label16->installEventFilter(this);
    connect(MarcaWizardOn, &CImagemClicavel::Clicado, this, [this] { MarcaWizardOffClick(); });
    connect(MarcaWizardOff, &CImagemClicavel::Clicado, this, [this] { MarcaWizardOffClick(); });

    GroupBox1 = CriarGrupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Informações"),
                           QRect(22, 280, LarguraJanela - 44, 140));
    CTextoEstatico** textos[] = {&StaticText1, &StaticText2, &StaticText3};
    const char* icones[] = {"IconeColeta", "IconeAbrir", "Pasta"};
    for (int i = 0; i < 3; ++i) {
        auto* imagem = new QLabel(GroupBox1);
        imagem->setObjectName(QStringLiteral("ImageInformacao%1").arg(i + 1));
        imagem->setGeometry(14, 28 + 36 * i, 28, 28);
        imagem->setPixmap(ObterImagem(QString::fromLatin1(icones[i]), QSize(28, 28)));
        *textos[i] = CriarTexto(GroupBox1, QStringLiteral("StaticText%1").arg(i + 1), QString(),
                                QRect(52, 26 + 36 * i, 540, 32));
        (*textos[i])->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    Image18 = new CImagemClicavel(this);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setGeometry(22, 432, 110, 76);
    Image18->setPixmap(ObterImagem(QStringLiteral("Produto"), QSize(110, 76)));
    Image23 = new CImagemClicavel(this);
    Image23->setObjectName(QStringLiteral("Image23"));
    Image23->setGeometry(140, 470, 20, 20);
    Image23->setPixmap(ObterImagem(QStringLiteral("Info")));
    for (CImagemClicavel* imagem : {Image18, Image23}) {
        DefinirDica(imagem, ObterEnderecoFabricante().toString());
        connect(imagem, &CImagemClicavel::Clicado, this, [this] { Image18Click(); });
    }

    BitBtn7 = CriarBotao(this, QStringLiteral("BitBtn7"), QStringLiteral("&Voltar"), QStringLiteral("Voltar"));
    BitBtn7->setGeometry(LarguraJanela - 22 - 110, 466, 110, 30);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn7Click(); }); });

    m_ControlesMenu = {Image17, SpeedButton10, Image8,  SpeedButton1, MarcaWizardOn, MarcaWizardOff,
                       Label16, GroupBox1,     Image18, Image23,      BitBtn7};
}

QGroupBox* TTelaColeta::CriarPagina(QWidget* painel, const QString& nome, const QString& titulo) {
    return CriarGrupo(painel, nome, titulo, AreaPagina);
}

void TTelaColeta::CriarWizardColeta() {
    PanelWizard = new CPainelTela(this);
    PanelWizard->setObjectName(QStringLiteral("PanelWizard"));
    PanelWizard->setGeometry(AreaPainel);

    // Page 0: where the data are.
    GrBxWizOrigemColeta =
        CriarPagina(PanelWizard, QStringLiteral("GrBxWizOrigemColeta"), QStringLiteral(" Origem dos dados "));
    StaticText12 = CriarTexto(GrBxWizOrigemColeta, QStringLiteral("StaticText12"), QString(), QRect(20, 30, 560, 22));
    StaticText13 = CriarTexto(GrBxWizOrigemColeta, QStringLiteral("StaticText13"), QString(), QRect(20, 54, 560, 22));
    StaticText14 = CriarTexto(GrBxWizOrigemColeta, QStringLiteral("StaticText14"), QString(), QRect(20, 78, 560, 22));
    StaticText15 = CriarTexto(GrBxWizOrigemColeta, QStringLiteral("StaticText15"), QString(), QRect(20, 102, 560, 22));
    RadioButton4 = Criar<QRadioButton>(GrBxWizOrigemColeta, QStringLiteral("RadioButton4"),
                                       QStringLiteral("Coletar diretamente do Veltracordo"), QRect(40, 150, 520, 26));
    RadioButton5 = Criar<QRadioButton>(GrBxWizOrigemColeta, QStringLiteral("RadioButton5"),
                                       QStringLiteral("Coletar dados de um PenDrive"), QRect(40, 186, 520, 26));
    RadioButton6 = Criar<QRadioButton>(GrBxWizOrigemColeta, QStringLiteral("RadioButton6"),
                                       QStringLiteral("Coletar dados de um Cartão SD "), QRect(40, 222, 520, 26));
    RadioButton7 = Criar<QRadioButton>(GrBxWizOrigemColeta, QStringLiteral("RadioButton7"),
                                       QStringLiteral("Coletar dados de uma pasta"), QRect(40, 258, 520, 26));
    RadioButton4->setChecked(true);

    // Page 2: which memory, with what the device tells of itself.
    GrBxWizTipoMemoria = CriarPagina(PanelWizard, QStringLiteral("GrBxWizTipoMemoria"), QStringLiteral(" Memória "));
    StaticText8 = CriarTexto(GrBxWizTipoMemoria, QStringLiteral("StaticText8"), QString(), QRect(20, 30, 560, 40));
    RadioButton2 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton2"),
                                       QStringLiteral("Flash Interna"), QRect(40, 80, 300, 26));
    RadioButton3 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton3"), QStringLiteral("Cartão SD"),
                                       QRect(40, 112, 300, 26));
    RadioButton12 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton12"), QStringLiteral("File"),
                                        QRect(40, 144, 300, 26));
    RadioButton12->hide();
    RadioButton2->setChecked(true);
    GroupBox21 = CriarGrupo(GrBxWizTipoMemoria, QStringLiteral("GroupBox21"), QStringLiteral(" Equipamento "),
                            QRect(20, 190, 568, 150));
    Label1 = Criar<QLabel>(GroupBox21, QStringLiteral("Label1"), QStringLiteral("Tag:"), QRect(20, 30, 180, 22));
    Label2 =
        Criar<QLabel>(GroupBox21, QStringLiteral("Label2"), QStringLiteral("Número de série:"), QRect(20, 58, 180, 22));
    Label3 = Criar<QLabel>(GroupBox21, QStringLiteral("Label3"), QStringLiteral("Versão do firmware:"),
                           QRect(20, 86, 180, 22));
    Label4 = Criar<QLabel>(GroupBox21, QStringLiteral("Label4"), QStringLiteral("Cartão SD:"), QRect(20, 114, 180, 22));
    LabelTagWiz = Criar<QLabel>(GroupBox21, QStringLiteral("LabelTagWiz"), QString(), QRect(210, 30, 340, 22));
    LabelNumeroSerieWiz =
        Criar<QLabel>(GroupBox21, QStringLiteral("LabelNumeroSerieWiz"), QString(), QRect(210, 58, 340, 22));
    LabelVersaoFirmWiz =
        Criar<QLabel>(GroupBox21, QStringLiteral("LabelVersaoFirmWiz"), QString(), QRect(210, 86, 340, 22));
    LabelCartaoSDWiz =
        Criar<QLabel>(GroupBox21, QStringLiteral("LabelCartaoSDWiz"), QString(), QRect(210, 114, 340, 22));
    for (QLabel* valor : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz})
        valor->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(Cores::Titulo1.name()));

    // Page 3: all records or a period.
    GrBxWizModoDeColeta = CriarPagina(PanelWizard, QStringLiteral("GrBxWizModoDeColeta"), QStringLiteral(" Período "));
    StaticText22 = CriarTexto(GrBxWizModoDeColeta, QStringLiteral("StaticText22"), QString(), QRect(20, 30, 560, 40));
    RadioButton8 =
        Criar<QRadioButton>(GrBxWizModoDeColeta, QStringLiteral("RadioButton8"),
                            QStringLiteral("Coletar todos os registros do cartão SD"), QRect(40, 80, 520, 26));
    RadioButton9 =
        Criar<QRadioButton>(GrBxWizModoDeColeta, QStringLiteral("RadioButton9"),
                            QStringLiteral("Coletar somente os registros de um período"), QRect(40, 112, 520, 26));
    RadioButton8->setChecked(true);
    AdvSmoothLabel4 = CriarRotuloSuave(GrBxWizModoDeColeta, QStringLiteral("AdvSmoothLabel4"),
                                       QStringLiteral("Período dos registros"), QRect(40, 156, 400, 24));
    GroupBox19 = CriarGrupo(GrBxWizModoDeColeta, QStringLiteral("GroupBox19"), QString(), QRect(40, 184, 420, 100));
    Label5 = Criar<QLabel>(GroupBox19, QStringLiteral("Label5"), QStringLiteral("Início"), QRect(16, 22, 80, 26));
    Label6 = Criar<QLabel>(GroupBox19, QStringLiteral("Label6"), QStringLiteral("Fim"), QRect(16, 58, 80, 26));
    DateInicialWiz = CriarData(GroupBox19, QStringLiteral("DateInicialWiz"), QRect(100, 22, 150, 26));
    TimeInicialWiz = CriarHora(GroupBox19, QStringLiteral("TimeInicialWiz"), QRect(260, 22, 120, 26));
    DateFinalWiz = CriarData(GroupBox19, QStringLiteral("DateFinalWiz"), QRect(100, 58, 150, 26));
    TimeFinalWiz = CriarHora(GroupBox19, QStringLiteral("TimeFinalWiz"), QRect(260, 58, 120, 26));
    connect(RadioButton8, &QRadioButton::toggled, this, [this] { RadioButton9Click(); });
    connect(RadioButton9, &QRadioButton::toggled, this, [this] { RadioButton9Click(); });
    RadioButton9Click();

    // Page 4: destination, erase, and the progress of the download.
    GrBxWizDiretorioPadrao =
        CriarPagina(PanelWizard, QStringLiteral("GrBxWizDiretorioPadrao"), QStringLiteral(" Destino "));
    StaticText9 = CriarTexto(GrBxWizDiretorioPadrao, QStringLiteral("StaticText9"), QString(), QRect(20, 30, 560, 40));
    LabeledEdit1 = CriarEditPasta(GrBxWizDiretorioPadrao, QStringLiteral("LabeledEdit1"),
                                  QStringLiteral("Pasta das coletas"), QRect(20, 98, 520, 26), true);
    SpeedButton13 = CriarBotaoPasta(GrBxWizDiretorioPadrao, QStringLiteral("SpeedButton13"), QRect(546, 97, 40, 28));
    CheckBox2 = new QCheckBox(QStringLiteral("Quero escolher outra pasta para as coletas."), GrBxWizDiretorioPadrao);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(20, 132, 520, 24);
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(SpeedButton13, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton13Click(); }); });
    AdvSmoothLabel6 =
        CriarRotuloSuave(GrBxWizDiretorioPadrao, QStringLiteral("AdvSmoothLabel6"),
                         QStringLiteral("Apagar a memória do Veltracordo após a coleta?"), QRect(20, 172, 560, 24));
    GroupBox23 = CriarGrupo(GrBxWizDiretorioPadrao, QStringLiteral("GroupBox23"), QString(), QRect(20, 198, 260, 50));
    RadioButton10 =
        Criar<QRadioButton>(GroupBox23, QStringLiteral("RadioButton10"), QStringLiteral("Sim"), QRect(20, 14, 100, 26));
    RadioButton11 = Criar<QRadioButton>(GroupBox23, QStringLiteral("RadioButton11"), QStringLiteral("Não"),
                                        QRect(140, 14, 100, 26));
    RadioButton11->setChecked(true);
    GroupBox26 = CriarGrupo(GrBxWizDiretorioPadrao, QStringLiteral("GroupBox26"),
                            QStringLiteral(" Coletando Registros "), QRect(20, 290, 568, 70));
    ProgressBar1 = new QProgressBar(GroupBox26);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(16, 30, 536, 24);
    ProgressBar1->setRange(0, 100);
    GroupBox26->hide();
    CheckBox2Click();

    // Page 5: where the copied collections are.
    GrBxWizColetaDePastas =
        CriarPagina(PanelWizard, QStringLiteral("GrBxWizColetaDePastas"), QStringLiteral(" Local de origem "));
    StaticText10 = CriarTexto(GrBxWizColetaDePastas, QStringLiteral("StaticText10"), QString(), QRect(20, 30, 560, 40));
    StaticText11 = CriarTexto(GrBxWizColetaDePastas, QStringLiteral("StaticText11"), QString(), QRect(20, 72, 560, 40));
    LabeledEdit2 = CriarEditPasta(GrBxWizColetaDePastas, QStringLiteral("LabeledEdit2"),
                                  QStringLiteral("Local das coletas copiadas"), QRect(20, 150, 520, 26), true);
    SpeedButton14 = CriarBotaoPasta(GrBxWizColetaDePastas, QStringLiteral("SpeedButton14"), QRect(546, 149, 40, 28));
    connect(SpeedButton14, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton14Click(); }); });

    // Page 6: the serial-number folders found there.
    GroupBox20 = CriarPagina(PanelWizard, QStringLiteral("GroupBox20"), QStringLiteral(" Coletas disponíveis "));
    StaticText17 = CriarTexto(GroupBox20, QStringLiteral("StaticText17"), QString(), QRect(20, 30, 560, 22));
    StaticText19 = CriarTexto(GroupBox20, QStringLiteral("StaticText19"), QString(), QRect(20, 54, 560, 40));
    StaticText18 = CriarTexto(GroupBox20, QStringLiteral("StaticText18"), QString(), QRect(20, 96, 560, 22));
    ListBox1 = CriarLista(GroupBox20, QStringLiteral("ListBox1"), QRect(20, 126, 260, 250));

    m_PaginasColeta = {GrBxWizOrigemColeta,    GrBxWizTipoMemoria,    GrBxWizModoDeColeta,
                       GrBxWizDiretorioPadrao, GrBxWizColetaDePastas, GroupBox20};

    BitBtnVoltarWizard = CriarBotao(PanelWizard, QStringLiteral("BitBtnVoltarWizard"), QStringLiteral("&Voltar"),
                                    QStringLiteral("Voltar"));
    BitBtnVoltarWizard->setGeometry(LarguraJanela - 16 - 3 * 110 - 20, TopoBotoes, 110, 30);
    BitBtnAvancarWizard = CriarBotao(PanelWizard, QStringLiteral("BitBtnAvancarWizard"), QStringLiteral("&Seguinte"),
                                     QStringLiteral("Seguinte"));
    BitBtnAvancarWizard->setGeometry(LarguraJanela - 16 - 2 * 110 - 10, TopoBotoes, 110, 30);
    BitBtn3 =
        CriarBotao(PanelWizard, QStringLiteral("BitBtn3"), QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    BitBtn3->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    connect(BitBtnVoltarWizard, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { BitBtnVoltarWizardClick(); }); });
    connect(BitBtnAvancarWizard, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { BitBtnAvancarWizardClick(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn3Click(); }); });
}

void TTelaColeta::CriarPainelGerencia() {
    PanelGerenciaArquivos = new CPainelTela(this);
    PanelGerenciaArquivos->setObjectName(QStringLiteral("PanelGerenciaArquivos"));
    PanelGerenciaArquivos->setGeometry(AreaPainel);
    StaticText6 = CriarTexto(PanelGerenciaArquivos, QStringLiteral("StaticText6"), QString(), QRect(18, 8, 600, 20));
    StaticText5 = CriarTexto(PanelGerenciaArquivos, QStringLiteral("StaticText5"), QString(), QRect(18, 28, 600, 20));

    GroupBox10 = CriarGrupo(PanelGerenciaArquivos, QStringLiteral("GroupBox10"), QStringLiteral(" 1º - Diretório "),
                            QRect(16, 54, 300, 70));
    LabeledEdit3 = CriarEditPasta(GroupBox10, QStringLiteral("LabeledEdit3"), QString(), QRect(12, 28, 232, 26), false);
    LabeledEdit3->ObterRotulo()->hide();
    SpeedButton3 = CriarBotaoPasta(GroupBox10, QStringLiteral("SpeedButton3"), QRect(250, 27, 40, 28));
    connect(SpeedButton3, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton3Click(); }); });
    // A folder typed into the field is listed when Enter is pressed.
    connect(LabeledEdit3, &QLineEdit::returnPressed, this,
            [this] { ExecutarProtegido(this, [this] { ListarColetas(LabeledEdit3->text(), ListBoxColetas); }); });

    GroupBox12 = CriarGrupo(PanelGerenciaArquivos, QStringLiteral("GroupBox12"),
                            QStringLiteral(" 2º - Coletas disponiveis "), QRect(16, 130, 300, 140));
    ListBoxColetas = CriarLista(GroupBox12, QStringLiteral("ListBoxColetas"), QRect(12, 26, 276, 104));
    connect(ListBoxColetas, &QListWidget::itemClicked, this,
            [this] { ExecutarProtegido(this, [this] { ListBoxColetasClick(); }); });
    // Moving through the list with the keyboard selects as a click does.
    connect(ListBoxColetas, &QListWidget::currentRowChanged, this, [this] {
        if (ListBoxColetas->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            ExecutarProtegido(this, [this] { ListBoxColetasClick(); });
    });

    GroupBox15 = CriarGrupo(PanelGerenciaArquivos, QStringLiteral("GroupBox15"),
                            QStringLiteral(" 3º - Periodo dos Registros "), QRect(16, 276, 300, 100));
    Label7 = Criar<QLabel>(GroupBox15, QStringLiteral("Label7"), QStringLiteral("Início"), QRect(12, 28, 50, 26));
    Label8 = Criar<QLabel>(GroupBox15, QStringLiteral("Label8"), QStringLiteral("Fim"), QRect(12, 62, 50, 26));
    DateTimeInicioD = CriarData(GroupBox15, QStringLiteral("DateTimeInicioD"), QRect(62, 28, 124, 26));
    DateTimeInicioT = CriarHora(GroupBox15, QStringLiteral("DateTimeInicioT"), QRect(192, 28, 96, 26));
    DateTimeFimD = CriarData(GroupBox15, QStringLiteral("DateTimeFimD"), QRect(62, 62, 124, 26));
    DateTimeFimT = CriarHora(GroupBox15, QStringLiteral("DateTimeFimT"), QRect(192, 62, 96, 26));
    for (QDateTimeEdit* seletor :
         std::initializer_list<QDateTimeEdit*>{DateTimeInicioD, DateTimeInicioT, DateTimeFimD, DateTimeFimT})
        seletor->installEventFilter(this);
    connect(DateTimeInicioD, &QDateEdit::dateChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeInicioDCloseUp();
    });
    connect(DateTimeFimD, &QDateEdit::dateChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeFimDCloseUp();
    });
    connect(DateTimeInicioT, &QTimeEdit::timeChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeInicioTChange();
    });
    connect(DateTimeFimT, &QTimeEdit::timeChanged, this, [this] {
        if (!m_AjustandoPickers) DateTimeFimTChange();
    });

    GroupBox14 = CriarGrupo(PanelGerenciaArquivos, QStringLiteral("GroupBox14"),
                            QStringLiteral("4º - Selecione os canais para consulta "), QRect(326, 54, 298, 322));
    SpeedButtonShowChannels =
        CriarBotao(GroupBox14, QStringLiteral("SpeedButtonShowChannels"), QStringLiteral("Mostrar Canais Disponiveis"));
    SpeedButtonShowChannels->setGeometry(12, 26, 274, 30);
    connect(SpeedButtonShowChannels, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButtonShowChannelsClick(); }); });
    CheckListBoxTags = CriarLista(GroupBox14, QStringLiteral("CheckListBoxTags"), QRect(12, 62, 274, 248));
    connect(CheckListBoxTags, &QListWidget::itemChanged, this, [this] { CheckListBoxTagsClick(); });
    StaticText31 =
        CriarTexto(PanelGerenciaArquivos, QStringLiteral("StaticText31"), QString(), QRect(18, 382, 606, 36));

    SpeedButton4 = CriarBotao(PanelGerenciaArquivos, QStringLiteral("SpeedButton4"), QStringLiteral("Tabela"));
    SpeedButton5 = CriarBotao(PanelGerenciaArquivos, QStringLiteral("SpeedButton5"), QStringLiteral("Grafico"));
    SpeedButton6 = CriarBotao(PanelGerenciaArquivos, QStringLiteral("SpeedButton6"), QStringLiteral("Exportar"));
    SpeedButton7 = CriarBotao(PanelGerenciaArquivos, QStringLiteral("SpeedButton7"), QStringLiteral("   Voltar"),
                              QStringLiteral("Voltar"));
    SpeedButton4->setGeometry(16, TopoBotoes, 110, 30);
    SpeedButton5->setGeometry(132, TopoBotoes, 110, 30);
    SpeedButton6->setGeometry(248, TopoBotoes, 110, 30);
    SpeedButton7->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6}) b->setEnabled(false);
    connect(SpeedButton4, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { AbrirPeloPainel(VisualizacaoTabela); }); });
    connect(SpeedButton5, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { AbrirPeloPainel(VisualizacaoGrafico); }); });
    connect(SpeedButton6, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { AbrirPeloPainel(VisualizacaoExportacao); }); });
    connect(SpeedButton7, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton7Click(); }); });
}

void TTelaColeta::CriarWizardGerencia() {
    PanelWizardGerenciaArquivos = new CPainelTela(this);
    PanelWizardGerenciaArquivos->setObjectName(QStringLiteral("PanelWizardGerenciaArquivos"));
    PanelWizardGerenciaArquivos->setGeometry(AreaPainel);

    // Page 0: how to see the data.
    GBTipoVisualizacao = CriarPagina(PanelWizardGerenciaArquivos, QStringLiteral("GBTipoVisualizacao"),
                                     QStringLiteral(" Visualização "));
    StaticText27 = CriarTexto(GBTipoVisualizacao, QStringLiteral("StaticText27"), QString(), QRect(20, 30, 560, 40));
    RadioButton15 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton15"),
                                        QStringLiteral("Visualizar os dados em uma TABELA."), QRect(40, 86, 520, 26));
    RadioButton17 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton17"),
                                        QStringLiteral("Visualizar os dados em um GRÁFICO."), QRect(40, 120, 520, 26));
    RadioButton16 = Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton16"),
                                        QStringLiteral("Desejo EXPORTAR os dados para outro formato de arquivo."),
                                        QRect(40, 154, 520, 26));
    RadioButton13 =
        Criar<QRadioButton>(GBTipoVisualizacao, QStringLiteral("RadioButton13"),
                            QStringLiteral("Desejo criar um RELATÓRIO com os dados."), QRect(40, 188, 520, 26));
    RadioButton15->setChecked(true);
    StaticText29 = CriarTexto(GBTipoVisualizacao, QStringLiteral("StaticText29"), QString(), QRect(20, 240, 560, 40));

    // Page 1: the collection folder.
    GBDiretoriopadrao =
        CriarPagina(PanelWizardGerenciaArquivos, QStringLiteral("GBDiretoriopadrão"), QStringLiteral(" Diretório "));
    StaticText16 = CriarTexto(GBDiretoriopadrao, QStringLiteral("StaticText16"), QString(), QRect(20, 30, 560, 40));
    LabeledEdit4 = CriarEditPasta(GBDiretoriopadrao, QStringLiteral("LabeledEdit4"),
                                  QStringLiteral("Meu Diretório padrão de coletas:"), QRect(20, 98, 520, 26), true);
    SpeedButton15 = CriarBotaoPasta(GBDiretoriopadrao, QStringLiteral("SpeedButton15"), QRect(546, 97, 40, 28));
    CheckBox3 = new QCheckBox(QStringLiteral("Eu quero alterar o meu diretório padrão."), GBDiretoriopadrao);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(20, 132, 520, 24);
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connect(SpeedButton15, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton13Click(); }); });
    CheckBox3Click();

    // Page 2: the serial numbers.
    GBEscolherColeta = CriarPagina(PanelWizardGerenciaArquivos, QStringLiteral("GBEscolherColeta"),
                                   QStringLiteral(" Coletas disponíveis "));
    StaticText23 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText23"), QString(), QRect(20, 30, 560, 22));
    StaticText24 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText24"), QString(), QRect(20, 54, 560, 40));
    StaticText25 = CriarTexto(GBEscolherColeta, QStringLiteral("StaticText25"), QString(), QRect(20, 96, 560, 22));
    ListBox2 = CriarLista(GBEscolherColeta, QStringLiteral("ListBox2"), QRect(20, 126, 260, 250));

    // Page 3: the period.
    GBPeriodoDados =
        CriarPagina(PanelWizardGerenciaArquivos, QStringLiteral("GBPeriodoDados"), QStringLiteral(" Período "));
    StaticText30 = CriarTexto(GBPeriodoDados, QStringLiteral("StaticText30"), QString(), QRect(20, 30, 560, 40));
    RadioButton19 = Criar<QRadioButton>(GBPeriodoDados, QStringLiteral("RadioButton19"),
                                        QStringLiteral("Sim, quero visualizar todos os dados armazenados."),
                                        QRect(40, 80, 520, 26));
    RadioButton20 = Criar<QRadioButton>(GBPeriodoDados, QStringLiteral("RadioButton20"),
                                        QStringLiteral("Não, quero apenas visualizar dados de um determinado periodo."),
                                        QRect(40, 112, 520, 26));
    RadioButton19->setChecked(true);
    AdvSmoothLabel17 = CriarRotuloSuave(GBPeriodoDados, QStringLiteral("AdvSmoothLabel17"),
                                        QStringLiteral("Período dos dados"), QRect(40, 156, 400, 24));
    GroupBox39 = CriarGrupo(GBPeriodoDados, QStringLiteral("GroupBox39"), QString(), QRect(40, 184, 420, 100));
    Label9 = Criar<QLabel>(GroupBox39, QStringLiteral("Label9"), QStringLiteral("Início"), QRect(16, 22, 80, 26));
    Label10 = Criar<QLabel>(GroupBox39, QStringLiteral("Label10"), QStringLiteral("Fim"), QRect(16, 58, 80, 26));
    DTInicioData = CriarData(GroupBox39, QStringLiteral("DTInicioData"), QRect(100, 22, 150, 26));
    DTInicioTime = CriarHora(GroupBox39, QStringLiteral("DTInicioTime"), QRect(260, 22, 120, 26));
    DTFimData = CriarData(GroupBox39, QStringLiteral("DTFimData"), QRect(100, 58, 150, 26));
    DTFimTime = CriarHora(GroupBox39, QStringLiteral("DTFimTime"), QRect(260, 58, 120, 26));
    connect(RadioButton19, &QRadioButton::toggled, this, [this] { RadioButton19Click(); });
    connect(RadioButton20, &QRadioButton::toggled, this, [this] { RadioButton19Click(); });

    // Page 4: the channels and the decimals.
    GBEscolherCanais =
        CriarPagina(PanelWizardGerenciaArquivos, QStringLiteral("GBEscolherCanais"), QStringLiteral(" Canais "));
    StaticText20 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText20"), QString(), QRect(20, 30, 560, 22));
    StaticText21 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText21"), QString(), QRect(20, 54, 560, 22));
    StaticText32 = CriarTexto(GBEscolherCanais, QStringLiteral("StaticText32"), QString(), QRect(20, 78, 560, 22));
    CheckListBox1 = CriarLista(GBEscolherCanais, QStringLiteral("CheckListBox1"), QRect(20, 108, 300, 270));
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBoxTagsClick(); });
    Label11 = Criar<QLabel>(GBEscolherCanais, QStringLiteral("Label11"), QStringLiteral("Casas decimais"),
                            QRect(340, 108, 160, 24));
    ComboBox1 = new QComboBox(GBEscolherCanais);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(340, 134, 90, 26);
    ComboBox1->addItems({"00", "01", "02", "03", "04", "05", "06"});
    ComboBox1->setCurrentIndex(1);

    m_PaginasGerencial = {GBTipoVisualizacao, GBDiretoriopadrao, GBEscolherColeta, GBPeriodoDados, GBEscolherCanais};

    BitBtn6 = CriarBotao(PanelWizardGerenciaArquivos, QStringLiteral("BitBtn6"), QStringLiteral("&Voltar"),
                         QStringLiteral("Voltar"));
    BitBtn6->setGeometry(LarguraJanela - 16 - 3 * 110 - 20, TopoBotoes, 110, 30);
    BitBtn5 = CriarBotao(PanelWizardGerenciaArquivos, QStringLiteral("BitBtn5"), QStringLiteral("&Seguinte"),
                         QStringLiteral("Seguinte"));
    BitBtn5->setGeometry(LarguraJanela - 16 - 2 * 110 - 10, TopoBotoes, 110, 30);
    BitBtn4 = CriarBotao(PanelWizardGerenciaArquivos, QStringLiteral("BitBtn4"), QStringLiteral("&Cancelar"),
                         QStringLiteral("Cancelar"));
    BitBtn4->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    // The chart loads before its window shows: its progress is drawn here, under the browser.
    ProgressBar2 = new QProgressBar(PanelWizardGerenciaArquivos);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setGeometry(16, TopoBotoes + 3, 150, 24);
    ProgressBar2->setTextVisible(false);
    ProgressBar2->hide();
    Label17 = new QLabel(PanelWizardGerenciaArquivos);
    Label17->setObjectName(QStringLiteral("Label17"));
    // Between the bar and the "Voltar" button, wide enough for "126/126" and the drawing step.
    Label17->setGeometry(172, TopoBotoes + 3, 96, 24);
    Label17->hide();
    connect(BitBtn6, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn6Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn5Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn3Click(); }); });
}

void TTelaColeta::MostrarPagina(const QList<QGroupBox*>& paginas, QGroupBox* pagina) {
    for (QGroupBox* p : paginas) p->setVisible(p == pagina);
    if (pagina) pagina->raise();
}

void TTelaColeta::MostrarPainel(QFrame* painel) {
    // One panel at a time; the menu under it takes neither clicks nor its mnemonics (Alt+V, Alt+C and Alt+G
    // would otherwise still act on the covered buttons, or clash with the panel's own).
    for (QFrame* outro : {PanelGerenciaArquivos, PanelWizard, PanelWizardGerenciaArquivos})
        if (outro != painel) outro->hide();
    for (QWidget* controle : m_ControlesMenu) controle->setEnabled(false);
    painel->show();
    painel->raise();
    // The title and its close picture stay on top.
    AdvSmoothLabelDiagnosticos->raise();
    Image2->raise();
}

void TTelaColeta::OcultarPaineis() {
    for (QFrame* painel : {PanelGerenciaArquivos, PanelWizard, PanelWizardGerenciaArquivos}) {
        painel->hide();
        painel->lower();
    }
    for (QWidget* controle : m_ControlesMenu) controle->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------
// The screen

QString TTelaColeta::Msg(const char* chave) { return m_Mensagens[QString::fromLatin1(chave)]; }

void TTelaColeta::MostrarMensagem(const char* chave) { MostrarMensagem(QString::fromLatin1(chave)); }

void TTelaColeta::MostrarMensagem(const QString& chave) { CCaixaDialogo::Mensagem(this, m_Mensagens[chave]); }

void TTelaColeta::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // The window system showing it again (a restore, a desktop switch) is no new showing.
    if (!evento->spontaneous()) FormShow();
}

void TTelaColeta::FormShow() {
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    Inicializar();
}

void TTelaColeta::Inicializar() {
    m_ColetaFeita = 0;
    m_SerieUltimaColeta = 0;
    m_PaginaWizard = PaginaOrigem;
    m_Historico.Reiniciar(PaginaOrigem);

    if (Aplicacao) {
        Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
        m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
    }
    TraduzirTextos();

    // Every showing starts at the menu.
    OcultarPaineis();

    const QDateTime agora = CRelogio::Agora();
    {
        m_AjustandoPickers = true;
        DateTimeInicioD->setDate(agora.date().addDays(-10));
        DateTimeFimD->setDate(agora.date());
        DateTimeFimT->setTime(agora.time());
        m_AjustandoPickers = false;
    }

    // The device's line is the download library's while this screen is open.
    if (Aplicacao) {
        try {
            if (Aplicacao->GerenciadorComunicacao->VerificarConexao()) Aplicacao->GerenciadorComunicacao->Desconectar();
        } catch (...) {}
    }

    const QString pasta =
        Aplicacao ? Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_COLETA, KEY_NOMEPASTA) : QString();
    m_PastaColeta = !pasta.isEmpty() && QFileInfo(pasta).isDir() ? pasta : QString();
    LabeledEdit3->setText(m_PastaColeta);

    // A screen shown again without having been closed keeps no library of an earlier showing.
    LiberarAdaptador();
    m_Adaptador = CreateDeviceInterface();
    if (!m_Adaptador) {
        CCaixaDialogo::Mensagem(this, QString::fromLatin1(TextoErroBiblioteca));
        TimerFechaTela->start();
    }
}

void TTelaColeta::TraduzirTextos() {
    struct T_texto {
        CTextoEstatico* controle;
        const char* chave;
    };
    const T_texto textos[] = {
        {StaticText1, "msgTelaColeta_4"},    {StaticText2, "msgTelaColeta_5"},   {StaticText3, "msgTelaColeta_6"},
        {StaticText6, "msgTelaColeta_2"},    {StaticText5, "msgTelaColeta_3"},   {StaticText8, "msgTelaColeta_20"},
        {StaticText12, "msgTelaColeta_22"},  {StaticText13, "msgTelaColeta_23"}, {StaticText14, "msgTelaColeta_24"},
        {StaticText15, "msgTelaColeta_25"},  {StaticText22, "msgTelaColeta_21"}, {StaticText9, "msgTelaColeta_14"},
        {StaticText10, "msgTelaColeta_26"},  {StaticText11, "msgTelaColeta_27"}, {StaticText17, "msgTelaColeta_11"},
        {StaticText19, "msgTelaColeta_12"},  {StaticText18, "msgTelaColeta_13"}, {StaticText16, "msgTelaColeta_14"},
        {StaticText23, "msgTelaColeta_11"},  {StaticText24, "msgTelaColeta_12"}, {StaticText25, "msgTelaColeta_13"},
        {StaticText30, "msgTelaColeta_21b"}, {StaticText27, "msgTelaColeta_17"}, {StaticText20, "msgTelaColeta_7"},
        {StaticText21, "msgTelaColeta_8"},   {StaticText32, "msgTelaColeta_10"},
    };
    for (const T_texto& t : textos) t.controle->DefinirCaption(Msg(t.chave));
    const QString limites = Msg("msgTelaColeta_19") + Msg("msgTelaColeta_19b");
    StaticText29->DefinirCaption(limites);
    StaticText31->DefinirCaption(limites);
}

void TTelaColeta::done(int resultado) {
    if (m_Descarregando) return;
    CDialogoSuave::done(resultado);
}

void TTelaColeta::FormClose() {
    TimerFechaTela->stop();
    PanelGerenciaArquivos->hide();
    PanelGerenciaArquivos->lower();
    // Whichever way the screen was left, its library goes with it.
    LiberarAdaptador();
    CJanelaPrincipal::Restaurar();
}

void TTelaColeta::LiberarAdaptador() {
    // The channel list and the check lists built from it point into the library: they go first.
    m_Canais = T_LISTA_CANAIS{};
    if (CheckListBoxTags) {
        CheckListBoxTags->clear();
        AtualizarBotoesVisualizacao();
    }
    if (CheckListBox1) CheckListBox1->clear();
    if (!m_Adaptador) return;
    if (TTelaConectar* conectar = TelaConectar.Existente()) conectar->DefinirConectorColeta({});
    try {
        m_Adaptador->Disconnect();
    } catch (...) {}
    delete m_Adaptador;
    m_Adaptador = nullptr;
}

void TTelaColeta::SpeedButton10Click() { IniciarWizardColeta(); }

void TTelaColeta::SpeedButton1Click() {
    m_ColetaFeita = 0;
    AbrirGerenciador();
}

void TTelaColeta::Image8Click() { AbrirGerenciador(); }

void TTelaColeta::AbrirGerenciador() {
    if (MarcaWizardOff->isVisibleTo(this))
        AbrirGerenciamentoArquivos();
    else
        IniciarWizardGerencial();
}

void TTelaColeta::MarcaWizardOffClick() {
    const bool wizard = MarcaWizardOn->isVisibleTo(this);
    MarcaWizardOn->setVisible(!wizard);
    MarcaWizardOff->setVisible(wizard);
}

void TTelaColeta::BitBtn7Click() {
    LiberarAdaptador();
    close();
}

void TTelaColeta::Image2Click() {
    CheckListBoxTags->clear();
    OcultarPaineis();
    BitBtn7Click();
}

void TTelaColeta::Image18Click() {
    try {
        QDesktopServices::openUrl(ObterEnderecoFabricante());
    } catch (...) {}
}

void TTelaColeta::TimerFechaTelaTimer() {
    TimerFechaTela->stop();
    close();
}

bool TTelaColeta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Label16 && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        MarcaWizardOffClick();
        return true;
    }
    // The panel's period pickers change only through the calendar and the time's arrows, so every value
    // they take passes the rules that keep it inside the collection's interval.
    const bool seletorPainel =
        objeto == DateTimeInicioD || objeto == DateTimeInicioT || objeto == DateTimeFimD || objeto == DateTimeFimT;
    if (seletorPainel) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            return tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab;
        }
        if (evento->type() == QEvent::Wheel && (objeto == DateTimeInicioD || objeto == DateTimeFimD)) return true;
    }
    return CDialogoSuave::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------------------
// Download wizard

QGroupBox* TTelaColeta::PaginaColetaDe(int pagina) const {
    switch (pagina) {
    case PaginaOrigem: return GrBxWizOrigemColeta;
    case PaginaMemoria: return GrBxWizTipoMemoria;
    case PaginaModo: return GrBxWizModoDeColeta;
    case PaginaDestino: return GrBxWizDiretorioPadrao;
    case PaginaLocalOrigem: return GrBxWizColetaDePastas;
    case PaginaSeriesOrigem: return GroupBox20;
    default: return nullptr;
    }
}

void TTelaColeta::IniciarWizardColeta() {
    const QDateTime agora = CRelogio::Agora();
    m_InfoColeta = T_INFO_WIZARD_COLETA{};
    m_InfoColeta.inicio = DeDataHora(agora.addDays(-1));
    m_InfoColeta.fim = DeDataHora(agora);
    m_InfoColeta.pastaDestino = m_PastaColeta;

    RadioButton4->setChecked(true);
    LabeledEdit2->setText(m_InfoColeta.pastaOrigem);
    LabeledEdit1->setText(m_InfoColeta.pastaDestino);
    CheckBox2->setChecked(false);
    CheckBox2Click();
    RadioButton11->setChecked(true);
    RadioButton2->setChecked(true);
    for (QLabel* rotulo : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz}) rotulo->clear();
    RadioButton8->setChecked(true);
    RadioButton9Click();
    DateInicialWiz->setDate(agora.addDays(-1).date());
    TimeInicialWiz->setTime(agora.addDays(-1).time());
    DateFinalWiz->setDate(agora.date());
    TimeFinalWiz->setTime(agora.time());
    GroupBox26->hide();
    ListBox1->clear();

    PanelWizardGerenciaArquivos->hide();
    PanelGerenciaArquivos->hide();
    m_Historico.Reiniciar(PaginaOrigem);
    m_PaginaWizard = PaginaOrigem;
    MostrarPainel(PanelWizard);
    MostrarPagina(m_PaginasColeta, GrBxWizOrigemColeta);
}

void TTelaColeta::IrParaPagina(int pagina) {
    m_PaginaWizard = pagina;
    m_Historico.Avancar(pagina);
    MostrarPagina(m_PaginasColeta, PaginaColetaDe(pagina));
}

void TTelaColeta::VoltarPaginaWizard() {
    m_PaginaWizard = m_Historico.Voltar();
    MostrarPagina(m_PaginasColeta, PaginaColetaDe(m_PaginaWizard));
}

void TTelaColeta::BitBtnAvancarWizardClick() {
    switch (m_PaginaWizard) {
    case PaginaOrigem: AvancarPaginaOrigem(); break;
    case PaginaMemoria:
        if (RadioButton2->isChecked()) {
            m_InfoColeta.memoria = 0;
            IrParaPagina(PaginaDestino);
        } else if (RadioButton3->isChecked()) {
            m_InfoColeta.memoria = 1;
            IrParaPagina(PaginaModo);
        }
        break;
    case PaginaModo: AvancarPaginaModo(); break;
    case PaginaDestino: AvancarPaginaDestino(); break;
    case PaginaLocalOrigem:
        if (LabeledEdit2->text().isEmpty()) return;
        ListarColetasOrigem(LabeledEdit2->text());
        IrParaPagina(PaginaSeriesOrigem);
        break;
    case PaginaSeriesOrigem: {
        const QListWidgetItem* item = ListBox1->currentItem();
        if (!item || !item->isSelected()) return;
        m_InfoColeta.pastaOrigem = ObterPastaOrigem();
        IrParaPagina(PaginaDestino);
        break;
    }
    default: break;
    }
}

void TTelaColeta::AvancarPaginaOrigem() {
    if (RadioButton4->isChecked()) {
        if (!ConectarEquipamento()) return;
        GroupBox23->show();
        AdvSmoothLabel6->show();
        RadioButton2->setChecked(true);
        MostrarInformacoesEquipamento();
        m_InfoColeta.origem = 0;
        IrParaPagina(PaginaMemoria);
        return;
    }
    // A stick, a card in the computer or any folder: a serial-number folder copied off the device.
    const QString local =
        Aplicacao ? Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_COLETA, KEY_NOMEPASTA_COLETA) : QString();
    LabeledEdit2->setText(!local.isEmpty() && QFileInfo(local).isDir() ? local : QString());
    // A copy is only read: nothing is erased, and the question is not asked.
    GroupBox23->hide();
    AdvSmoothLabel6->hide();
    RadioButton11->setChecked(true);
    RadioButton12->setChecked(true);
    m_InfoColeta.memoria = ObterTipoMemoria();
    m_InfoColeta.origem = 1;
    IrParaPagina(PaginaLocalOrigem);
}

void TTelaColeta::AvancarPaginaModo() {
    const bool todos = RadioButton8->isChecked();
    const double inicio = CDataHora::Compor(DateInicialWiz->date(), TimeInicialWiz->time());
    const double fim = CDataHora::Compor(DateFinalWiz->date(), TimeFinalWiz->time());
    // The period is only checked when it is the choice: the hidden pickers of "all records" hold no answer.
    if (!todos && !(inicio < fim)) return;
    m_InfoColeta.todosRegistros = todos ? 1 : 0;
    m_InfoColeta.inicio = inicio;
    m_InfoColeta.fim = fim;
    IrParaPagina(PaginaDestino);
}

void TTelaColeta::AvancarPaginaDestino() {
    const QString pasta = LabeledEdit1->text();
    switch (VerificarDestino(pasta)) {
    case VerificacaoDestino::Vazio: MostrarMensagem("msgTelaColeta_Cam_Vazio"); return;
    case VerificacaoDestino::Raiz: return;
    case VerificacaoDestino::NaoGravavel: MostrarMensagem("msgErrSalvarGeral"); return;
    case VerificacaoDestino::Valido: break;
    }
    m_InfoColeta.pastaDestino = pasta;
    m_InfoColeta.apagar = RadioButton10->isChecked() ? 1 : 0;
    ColetarWizard();
}

void TTelaColeta::BitBtnVoltarWizardClick() {
    if (m_PaginaWizard == PaginaOrigem) {
        BitBtn3Click();
        return;
    }
    VoltarPaginaWizard();
}

void TTelaColeta::BitBtn3Click() {
    CheckListBoxTags->clear();
    AtualizarBotoesVisualizacao();
    OcultarPaineis();
}

void TTelaColeta::RadioButton9Click() {
    const bool periodo = RadioButton9->isChecked();
    AdvSmoothLabel4->setVisible(periodo);
    GroupBox19->setVisible(periodo);
}

void TTelaColeta::CheckBox2Click() {
    // With no folder chosen yet the button is the only way on: it does not wait for the box.
    SpeedButton13->setEnabled(CheckBox2->isChecked() || LabeledEdit1->text().isEmpty());
}

QString TTelaColeta::EscolherPasta(const QString& chave) {
    const QString salva =
        Aplicacao ? Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_COLETA, chave) : QString();
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Pasta;
    pedido.pasta = !salva.isEmpty() && QFileInfo(salva).isDir() ? salva : QDir::homePath();
    const QString escolhida = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (escolhida.isEmpty()) return {};
    if (Aplicacao) Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_COLETA, chave, escolhida);
    return escolhida;
}

void TTelaColeta::SpeedButton13Click() {
    const QString pasta = EscolherPasta(KEY_NOMEPASTA);
    if (pasta.isEmpty()) return;
    m_PastaColeta = pasta;
    LabeledEdit1->setText(pasta);
    LabeledEdit4->setText(pasta);
    // The panel browses the collection folder too.
    LabeledEdit3->setText(pasta);
    CheckBox2Click();
}

void TTelaColeta::SpeedButton14Click() {
    const QString pasta = EscolherPasta(KEY_NOMEPASTA_COLETA);
    if (pasta.isEmpty()) return;
    LabeledEdit2->setText(pasta);
}

bool TTelaColeta::ConectarEquipamento() {
    if (!TelaConectar || !m_Adaptador) return false;
    TelaConectar->DefinirModoColeta(true);
    TelaConectar->DefinirConectorColeta(CriarConectorColeta(m_Adaptador));
    CExibicaoModal::Executar(TelaConectar);
    return TelaConectar->ObterConectadoColeta();
}

void TTelaColeta::MostrarInformacoesEquipamento() {
    for (QLabel* rotulo : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz}) rotulo->clear();
    if (!m_Adaptador) return;
    CCursorEspera cursor;
    m_VersaoFirmware = uint16_t(m_Adaptador->GetDeviceFirmwareVersion());
    m_EstadoCartaoSD = m_Adaptador->IsSDCardAvailable();
    m_NumeroSerie = m_Adaptador->GetDeviceSerialNumber();
    m_TagEquipamento = m_Adaptador->GetDeviceTag();

    if (m_VersaoFirmware != 0) LabelVersaoFirmWiz->setText(FormatarVersaoFirmware(m_VersaoFirmware));
    if (m_EstadoCartaoSD > 0) {
        LabelCartaoSDWiz->setText(Msg("msgTelaColeta_Sim"));
        RadioButton3->setEnabled(true);
        RadioButton3->setChecked(true);
    } else if (m_EstadoCartaoSD == 0) {
        LabelCartaoSDWiz->setText(Msg("msgTelaColeta_Nao"));
        RadioButton3->setEnabled(false);
        RadioButton2->setChecked(true);
    }
    if (m_NumeroSerie != 0) LabelNumeroSerieWiz->setText(QString::number(m_NumeroSerie));
    if (m_TagEquipamento != QStringLiteral("0")) LabelTagWiz->setText(m_TagEquipamento);
}

int TTelaColeta::ObterTipoMemoria() const {
    if (RadioButton2->isChecked()) return 0;
    if (RadioButton3->isChecked()) return 1;
    return 2;
}

QString TTelaColeta::ObterPastaOrigem() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    return JuntarCaminho(LabeledEdit2->text(), item ? item->text() : QString());
}

void TTelaColeta::ColetarWizard() {
    const T_INFO_WIZARD_COLETA info = m_InfoColeta;
    const int memoria = ObterTipoMemoria();
    int serie = m_NumeroSerie;
    if (memoria == 2 && !ObterSerieSelecionada(ListBox1, serie)) serie = 0;
    m_SerieUltimaColeta = serie;

    int codigo = ManagerProgress::CodigoErro;
    if (m_Adaptador) {
        CCursorEspera cursor;
        GroupBox26->show();
        ProgressBar1->setValue(0);
        m_Descarregando = true;
        // The download runs on the progress thread while this thread keeps painting and moves the bar; the
        // screen's commands wait until it is done.
        ManagerProgress progresso;
        progresso.DefinirBarraProgresso(ProgressBar1);
        progresso.DefinirDeviceInterface(m_Adaptador);
        progresso.DefinirControlesBloqueados(
            {BitBtnAvancarWizard, BitBtnVoltarWizard, BitBtn3, CheckBox2, SpeedButton13, GroupBox23, Image2});
        codigo = progresso.Executar([memoria, info, serie](DeviceInterface& a) {
            switch (memoria) {
            case 0: return a.DownloadFlash(serie, info.pastaDestino, info.apagar);
            case 1:
                if (info.todosRegistros) return a.DownloadWholeSD(serie, info.pastaDestino, info.apagar);
                return a.DownloadSD(info.inicio, info.fim, serie, info.pastaDestino, info.apagar);
            default: return a.DownloadFromFolder(info.pastaOrigem, 0, info.pastaDestino, info.apagar);
            }
        });
        m_Descarregando = false;
        GroupBox26->hide();
    }
    MostrarResultadoColeta(codigo);
}

void TTelaColeta::MostrarResultadoColeta(int codigo) {
    const QString chave = ChaveResultadoColeta(codigo);
    if (!chave.isEmpty()) MostrarMensagem(chave);
    if (VerificarColetaArmazenada(codigo)) {
        m_ColetaFeita = 1;
        IniciarWizardGerencial();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Browser: listings

void TTelaColeta::ListarColetas(const QString& pasta, QListWidget* lista) {
    bool existe = false;
    const QStringList series = ListarSeries(pasta, &existe);
    if (existe) {
        lista->clear();
        lista->addItems(series);
    }
    if (lista->count() > 0) lista->setCurrentRow(0);
}

void TTelaColeta::ListarColetasOrigem(const QString& pasta) {
    bool existe = false;
    const QStringList series = ListarSeries(pasta, &existe);
    if (!existe) return;
    ListBoxColetas->clear();
    ListBox1->clear();
    ListBox1->addItems(series);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// ---------------------------------------------------------------------------------------------------------
// Browser: the panel

void TTelaColeta::AbrirGerenciamentoArquivos() {
    MostrarPainel(PanelGerenciaArquivos);
    ListarColetas(LabeledEdit3->text(), ListBoxColetas);
}

void TTelaColeta::SpeedButton7Click() {
    CheckListBoxTags->clear();
    AtualizarBotoesVisualizacao();
    OcultarPaineis();
}

void TTelaColeta::SpeedButton3Click() {
    const QString pasta = EscolherPasta(KEY_NOMEPASTA);
    if (pasta.isEmpty()) return;
    m_PastaColeta = pasta;
    LabeledEdit3->setText(pasta);
    ListarColetas(pasta, ListBoxColetas);
}

void TTelaColeta::ListBoxColetasClick() {
    int serie = 0;
    if (!ObterSerieSelecionada(ListBoxColetas, serie)) return;
    const QString pasta = LabeledEdit3->text();
    CCursorEspera cursor;
    try {
        CheckListBoxTags->clear();
        AtualizarBotoesVisualizacao();
        double primeiro = 0, ultimo = 0;
        if (m_Adaptador && m_Adaptador->GetInterval(pasta, serie, &primeiro, &ultimo) != 0) {
            m_PrimeiroPainel = ParaDataHora(primeiro);
            m_UltimoPainel = ParaDataHora(ultimo);
            DefinirPickersPainel(
                {m_PrimeiroPainel.date(), m_PrimeiroPainel.time(), m_UltimoPainel.date(), m_UltimoPainel.time()});
        } else {
            cursor.Restaurar();
            MostrarMensagem("msgTelaColeta_28");
        }
    } catch (...) {}
}

T_PICKERS_PERIODO TTelaColeta::ObterPickersPainel() const {
    return {DateTimeInicioD->date(), DateTimeInicioT->time(), DateTimeFimD->date(), DateTimeFimT->time()};
}

void TTelaColeta::DefinirPickersPainel(const T_PICKERS_PERIODO& p) {
    m_AjustandoPickers = true;
    DateTimeInicioD->setDate(p.inicioData);
    DateTimeInicioT->setTime(p.inicioHora);
    DateTimeFimD->setDate(p.fimData);
    DateTimeFimT->setTime(p.fimHora);
    m_AjustandoPickers = false;
}

void TTelaColeta::AjustarPickersPainel(bool (*regra)(T_PICKERS_PERIODO&, const QDateTime&, const QDateTime&)) {
    // Until a collection is selected there is no interval to keep the pickers in.
    if (!m_PrimeiroPainel.isValid() || !m_UltimoPainel.isValid()) return;
    try {
        T_PICKERS_PERIODO p = ObterPickersPainel();
        const bool fora = regra(p, m_PrimeiroPainel, m_UltimoPainel);
        DefinirPickersPainel(p);
        if (fora) MostrarMensagem("msgColetaErrLimite");
    } catch (...) {}
}

void TTelaColeta::DateTimeInicioDCloseUp() { AjustarPickersPainel(AjustarInicioData); }

void TTelaColeta::DateTimeFimDCloseUp() { AjustarPickersPainel(AjustarFimData); }

void TTelaColeta::DateTimeInicioTChange() {
    AjustarPickersPainel([](T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime&) {
        return AjustarInicioHora(p, primeiro);
    });
}

void TTelaColeta::DateTimeFimTChange() {
    AjustarPickersPainel(
        [](T_PICKERS_PERIODO& p, const QDateTime&, const QDateTime& ultimo) { return AjustarFimHora(p, ultimo); });
}

void TTelaColeta::SpeedButtonShowChannelsClick() {
    try {
        int serie = 0;
        if (!ObterSerieSelecionada(ListBoxColetas, serie)) {
            MostrarMensagem("msgTelaColeta_SelColeta");
            return;
        }
        CCursorEspera cursor;
        CheckListBoxTags->clear();
        AtualizarBotoesVisualizacao();
        const T_PICKERS_PERIODO p = ObterPickersPainel();
        m_Canais = m_Adaptador ? m_Adaptador->LookForAvailableChannels(LabeledEdit3->text(), serie,
                                                                       DeDataHora(p.Inicio()), DeDataHora(p.Fim()))
                               : T_LISTA_CANAIS{};
        const int quantidade = m_Canais.elementos ? m_Canais.quantidade : 0;
        for (int i = 0; i < quantidade; ++i) {
            auto* item = new QListWidgetItem(NomeElemento(m_Canais.elementos[i]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            CheckListBoxTags->addItem(item);
        }
        if (quantidade == 0) {
            cursor.Restaurar();
            MostrarMensagem("msgTelaColeta_NoChannels");
        }
    } catch (...) {
        MostrarMensagem("msgTelaColeta_NoChannels");
    }
}

void TTelaColeta::CheckListBoxTagsClick() { AtualizarBotoesVisualizacao(); }

void TTelaColeta::AtualizarBotoesVisualizacao() {
    const bool algum = ContarMarcados(CheckListBoxTags) > 0;
    for (QPushButton* b : {SpeedButton4, SpeedButton5, SpeedButton6}) b->setEnabled(algum);
}

void TTelaColeta::AbrirPeloPainel(int tipo) {
    const QString chave = ChaveLimitePainel(tipo, ContarMarcados(CheckListBoxTags));
    if (!chave.isEmpty()) {
        MostrarMensagem(chave);
        return;
    }
    // The panel has no decimals of its own: the table and the chart take the ones last chosen in the wizard
    // (kept across runs); the export dialog has its own choice. Its "Exportar" always exports.
    const bool exportacao = tipo == VisualizacaoExportacao;
    AbrirVisualizacao(tipo, CheckListBoxTags, exportacao ? -1 : ObterCasasDecimaisGuardadas(), exportacao ? 0 : -1);
}

int TTelaColeta::ObterCasasDecimaisGuardadas() const {
    const QString texto =
        Aplicacao ? Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_COLETA, KEY_CASASDECIMAIS) : QString();
    bool ok = false;
    const int casas = texto.toInt(&ok);
    // Nothing chosen yet: one place, the wizard's own first choice.
    return ok ? NormalizarCasasDecimais(casas) : 1;
}

// ---------------------------------------------------------------------------------------------------------
// Browser: the wizard

void TTelaColeta::MostrarPaginaGerencial(int pagina) {
    m_PaginaGerencial = pagina;
    MostrarPagina(m_PaginasGerencial, m_PaginasGerencial.value(pagina));
}

void TTelaColeta::IniciarWizardGerencial() {
    const QDateTime agora = CRelogio::Agora();
    m_InfoGerencial = T_INFO_WIZARD_GERENCIAL{};
    m_InfoGerencial.pasta = m_PastaColeta;
    m_InfoGerencial.inicio = DeDataHora(agora.addDays(-1));
    m_InfoGerencial.fim = DeDataHora(agora);
    m_PrimeiroWizard = agora.addDays(-1);
    m_UltimoWizard = agora;

    RadioButton15->setChecked(true);
    LabeledEdit4->setText(m_InfoGerencial.pasta);
    CheckBox3->setChecked(false);
    CheckBox3Click();
    ListBox2->clear();
    CheckListBox1->clear();
    ComboBox1->setCurrentIndex(ObterCasasDecimaisGuardadas());
    RadioButton19->setChecked(true);
    RadioButton19Click();

    MostrarPainel(PanelWizardGerenciaArquivos);
    MostrarPaginaGerencial(PaginaTipoVisualizacao);
}

void TTelaColeta::CheckBox3Click() { SpeedButton15->setVisible(CheckBox3->isChecked()); }

void TTelaColeta::RadioButton19Click() {
    const bool todos = RadioButton19->isChecked();
    AdvSmoothLabel17->setVisible(!todos);
    GroupBox39->setVisible(!todos);
    if (todos) {
        DTInicioData->setDate(m_PrimeiroWizard.date());
        DTInicioTime->setTime(m_PrimeiroWizard.time());
        DTFimData->setDate(m_UltimoWizard.date());
        DTFimTime->setTime(m_UltimoWizard.time());
    }
}

void TTelaColeta::BitBtn5Click() {
    switch (m_PaginaGerencial) {
    case PaginaTipoVisualizacao: {
        int tipo = -1;
        if (RadioButton15->isChecked())
            tipo = VisualizacaoTabela;
        else if (RadioButton17->isChecked())
            tipo = VisualizacaoGrafico;
        else if (RadioButton16->isChecked())
            tipo = VisualizacaoExportacao;
        else if (RadioButton13->isChecked())
            tipo = VisualizacaoRelatorio;
        if (tipo < 0) return;
        m_InfoGerencial.tipoVisualizacao = tipo;
        if (m_ColetaFeita) {
            // Straight to the collection just downloaded; back still shows the folder page.
            m_InfoGerencial.pasta = LabeledEdit1->text();
            ListarColetas(m_InfoGerencial.pasta, ListBox2);
            for (int i = 0; i < ListBox2->count(); ++i) {
                int serie = 0;
                if (VerificarNomeSerie(ListBox2->item(i)->text(), &serie) && serie == m_SerieUltimaColeta) {
                    ListBox2->setCurrentRow(i);
                    break;
                }
            }
            MostrarPaginaGerencial(PaginaEscolherColeta);
        } else {
            MostrarPaginaGerencial(PaginaDiretorio);
        }
        break;
    }
    case PaginaDiretorio:
        if (LabeledEdit4->text().isEmpty()) return;
        m_InfoGerencial.pasta = LabeledEdit4->text();
        ListarColetas(m_InfoGerencial.pasta, ListBox2);
        MostrarPaginaGerencial(PaginaEscolherColeta);
        break;
    case PaginaEscolherColeta: {
        const QListWidgetItem* item = ListBox2->currentItem();
        if (!item || !item->isSelected() || !ObterIntervaloWizardSelecionado()) return;
        MostrarPaginaGerencial(PaginaPeriodo);
        break;
    }
    case PaginaPeriodo: {
        const bool todos = RadioButton19->isChecked();
        double inicio, fim;
        if (todos) {
            // The whole collection: its interval, even when it holds a single moment.
            inicio = DeDataHora(m_PrimeiroWizard);
            fim = DeDataHora(m_UltimoWizard);
        } else {
            inicio = CDataHora::Compor(DTInicioData->date(), DTInicioTime->time());
            fim = CDataHora::Compor(DTFimData->date(), DTFimTime->time());
            if (!(inicio < fim)) return;
        }
        m_InfoGerencial.todosRegistros = todos ? 1 : 0;
        m_InfoGerencial.inicio = inicio;
        m_InfoGerencial.fim = fim;
        if (!ListarCanaisWizard()) return;
        MostrarPaginaGerencial(PaginaCanais);
        break;
    }
    case PaginaCanais: {
        m_InfoGerencial.casasDecimais = ComboBox1->currentText().toInt();
        if (Aplicacao)
            Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_COLETA, KEY_CASASDECIMAIS,
                                                                   QString::number(m_InfoGerencial.casasDecimais));
        const int marcados = ContarMarcados(CheckListBox1);
        if (marcados == 0) return;
        const QString chave = ChaveLimiteWizard(m_InfoGerencial.tipoVisualizacao, marcados);
        if (!chave.isEmpty()) {
            MostrarMensagem(chave);
            return;
        }
        const int tipo = m_InfoGerencial.tipoVisualizacao;
        const int modo = tipo == VisualizacaoExportacao ? 0 : tipo == VisualizacaoRelatorio ? 1 : -1;
        AbrirVisualizacao(tipo, CheckListBox1, m_InfoGerencial.casasDecimais, modo);
        break;
    }
    default: break;
    }
}

void TTelaColeta::BitBtn6Click() {
    if (m_PaginaGerencial <= PaginaTipoVisualizacao) {
        BitBtn3Click();
        return;
    }
    MostrarPaginaGerencial(m_PaginaGerencial - 1);
}

bool TTelaColeta::ObterIntervaloWizardSelecionado() {
    int serie = 0;
    if (!ObterSerieSelecionada(ListBox2, serie)) return false;
    CCursorEspera cursor;
    try {
        double primeiro = 0, ultimo = 0;
        if (!m_Adaptador || m_Adaptador->GetInterval(m_InfoGerencial.pasta, serie, &primeiro, &ultimo) == 0) {
            cursor.Restaurar();
            MostrarMensagem("msgTelaColeta_28");
            return false;
        }
        m_PrimeiroWizard = ParaDataHora(primeiro);
        m_UltimoWizard = ParaDataHora(ultimo);
        DTInicioData->setDate(m_PrimeiroWizard.date());
        DTInicioTime->setTime(m_PrimeiroWizard.time());
        DTFimData->setDate(m_UltimoWizard.date());
        DTFimTime->setTime(m_UltimoWizard.time());
        return true;
    } catch (...) {
        return false;
    }
}

bool TTelaColeta::ListarCanaisWizard() {
    try {
        int serie = 0;
        if (!ObterSerieSelecionada(ListBox2, serie)) {
            MostrarMensagem("msgTelaColeta_SelColeta");
            return false;
        }
        CCursorEspera cursor;
        CheckListBox1->clear();
        m_Canais = m_Adaptador ? m_Adaptador->LookForAvailableChannels(m_InfoGerencial.pasta, serie,
                                                                       m_InfoGerencial.inicio, m_InfoGerencial.fim)
                               : T_LISTA_CANAIS{};
        const int quantidade = m_Canais.elementos ? m_Canais.quantidade : 0;
        for (int i = 0; i < quantidade; ++i) {
            auto* item = new QListWidgetItem(NomeElemento(m_Canais.elementos[i]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // The first eight come ticked.
            item->setCheckState(i < 8 ? Qt::Checked : Qt::Unchecked);
            CheckListBox1->addItem(item);
        }
        if (quantidade == 0) {
            cursor.Restaurar();
            MostrarMensagem("msgTelaColeta_NoChannels");
            return false;
        }
        return true;
    } catch (...) {
        MostrarMensagem("msgTelaColeta_NoChannels");
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Opening a view

void TTelaColeta::AbrirVisualizacao(int tipo, QListWidget* lista, int casasDecimais, int modoRelatorio) {
    CCursorEspera cursor;
    const int quantidade = m_Canais.elementos ? m_Canais.quantidade : 0;
    // The ticks are the channel list's own only while the list shows that query's channels.
    if (lista->count() != quantidade || quantidade == 0) return;
    try {
        for (int i = 0; i < quantidade; ++i)
            m_Canais.elementos[i].selecionado = lista->item(i)->checkState() == Qt::Checked ? 1 : 0;
        CListasAmostras listas(m_Canais);
        m_Visualizacao = {tipo, &listas, quantidade, &m_Canais, m_Adaptador, casasDecimais, modoRelatorio};
        try {
            switch (tipo) {
            case VisualizacaoExportacao:
            case VisualizacaoRelatorio:
                if (modoRelatorio >= 0) TelaExportacao->DefinirModoRelatorio(uint8_t(modoRelatorio));
                TelaExportacao->DefinirListas(&listas, quantidade);
                TelaExportacao->DefinirCanais(&m_Canais);
                TelaExportacao->DefinirDeviceInterface(m_Adaptador);
                if (casasDecimais >= 0) TelaExportacao->DefinirCasasDecimais(casasDecimais);
                ProcessarMensagens();
                cursor.Restaurar();
                CExibicaoModal::Executar(TelaExportacao);
                break;
            case VisualizacaoGrafico:
                TelaGrafico->DefinirListas(&listas, quantidade);
                TelaGrafico->DefinirCanais(&m_Canais);
                TelaGrafico->DefinirDeviceInterface(m_Adaptador);
                TelaGrafico->DefinirProgresso(T_progresso_grafico::DeControles(ProgressBar2, Label17));
                {
                    // The whole collection loads before the chart shows, this screen painting its progress.
                    // A second click on "Seguinte" would load it again, a close would release the library
                    // under it: what the user does meanwhile is thrown away.
                    CEntradaBloqueada bloqueio;
                    TelaGrafico->PrepararSeries();
                    if (casasDecimais >= 0) TelaGrafico->DefinirCasasDecimais(casasDecimais);
                    TelaGrafico->CarregarGrafico();
                    ProcessarMensagens();
                }
                cursor.Restaurar();
                setWindowState(windowState() | Qt::WindowMinimized);
                TelaGrafico->setWindowState(TelaGrafico->windowState() & ~Qt::WindowMinimized);
                TelaGrafico->raise();
                CExibicaoModal::Executar(TelaGrafico);
                break;
            default:
                TelaTabela->DefinirListas(&listas, quantidade);
                TelaTabela->DefinirCanais(&m_Canais);
                TelaTabela->DefinirDeviceInterface(m_Adaptador);
                if (casasDecimais >= 0) TelaTabela->DefinirCasasDecimais(casasDecimais);
                cursor.Restaurar();
                setWindowState(windowState() | Qt::WindowMinimized);
                TelaTabela->setWindowState(TelaTabela->windowState() & ~Qt::WindowMinimized);
                TelaTabela->raise();
                CExibicaoModal::Executar(TelaTabela);
                break;
            }
        } catch (...) {}
        // The lists go with this call; the view holds them only while it is shown.
        m_Visualizacao = T_VISUALIZACAO_ABERTA{};
    } catch (...) {
        m_Visualizacao = T_VISUALIZACAO_ABERTA{};
    }
    // The table and the chart bring this screen back when they close; whatever the view, it comes back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
}
