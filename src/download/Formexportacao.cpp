/*
 * Runs the export dialog. The user picks a folder, a file name and either a file format or, in
 * report mode, the author, company, title and logo; OK hands these to the export service
 * m_Servico. The service checks them, writes the hand-over files and starts the program. The
 * constructor routes the service's warnings to Avisar and its progress to the dialog's bar. Each
 * show started by code runs FormShow, which reloads the folder, language and messages and picks
 * the format or the report layout from m_ModoRelatorio. OK runs in order: validate, confirm
 * overwrite, lock the hand-over, prepare the report, hand over, accept.
 */
#include "download/Formexportacao.h"

#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "export/Regrasexportacao.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QToolButton>

namespace {
// Fixed dialog size; every control below is placed at absolute coordinates derived from it, e.g.
// the close picture at x = 502 - 28 - 10 = 464.
constexpr int Largura = 502;
constexpr int Altura = 417;
constexpr int AlturaTitulo = 40;
// The box the report logo is scaled into; the logo label is sized to it as well.
const QSize TamanhoLogo(120, 60);

// The icon beside a format: a page with a folded corner and a coloured band naming the format.
QPixmap IconeFormato(const QString& texto, const QColor& cor) {
    // A 26x30 transparent pixmap: an outlined white page, then a band across the full width from y
    // 14 to 24 with the text in 7-pixel bold white.
    QPixmap imagem(26, 30);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline cuts the top-right corner from (17.5, 1.5) to (23.5, 7.5); the half-pixel
    // offsets put the 1-pixel pen on pixel centres.
    QPainterPath pagina;
    pagina.moveTo(3.5, 1.5);
    pagina.lineTo(17.5, 1.5);
    pagina.lineTo(23.5, 7.5);
    pagina.lineTo(23.5, 28.5);
    pagina.lineTo(3.5, 28.5);
    pagina.closeSubpath();
    p.setPen(QPen(Cores::Borda, 1));
    p.setBrush(Qt::white);
    p.drawPath(pagina);
    // These two lines draw the fold of the cut corner.
    p.drawLine(QPointF(17.5, 1.5), QPointF(17.5, 7.5));
    p.drawLine(QPointF(17.5, 7.5), QPointF(23.5, 7.5));
    p.fillRect(QRectF(0, 14, 26, 10), cor);
    QFont fonte = p.font();
    fonte.setPixelSize(7);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 14, 26, 10), Qt::AlignCenter, texto);
    return imagem;
}

// The place of the report's logo until one is picked.
QPixmap LogoVazio() {
    // Sized exactly to TamanhoLogo; the dashed border is drawn one pixel in so its right and
    // bottom edges fall inside the pixmap.
    QPixmap imagem(TamanhoLogo);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setPen(QPen(Cores::Borda, 1, Qt::DashLine));
    p.drawRect(imagem.rect().adjusted(0, 0, -1, -1));
    p.setPen(Cores::Borda);
    QFont fonte = p.font();
    fonte.setPixelSize(16);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(imagem.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
    return imagem;
}

QPixmap AjustarLogo(const QPixmap& imagem) {
    // The aspect ratio is kept inside 120x60: a 240x60 picture becomes 120x30 and a 240x240 one
    // 60x60.
    return imagem.scaled(TamanhoLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

TTelaExportacao::TTelaExportacao(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaExportacao"), QSize(Largura, Altura), pai), m_Servicos(servicos) {
    setWindowTitle(QString::fromUtf8("Exportação"));
    // The components are built before the service's callbacks are set, as the progress callback
    // writes to ProgressBar1.
    CriarComponentes();
    // What the hand-over has to say is the dialog's to show; its progress moves the dialog's bar.
    m_Servico.DefinirAvisos([this](const QString& texto) { Avisar(texto); });
    // Lets the service keep the window painting during its work while input is discarded.
    m_Servico.DefinirProcessamento([] { ProcessarMensagensDescartandoEntrada(); });
    m_Servico.DefinirChamadaBiblioteca(ExecutarOperacaoLonga);
    // The range is set again on each report, so the maximum may change between calls; a maximum of
    // 0 gives Qt's busy bar.
    m_Servico.DefinirProgresso([this](int valor, int maximo) {
        ProgressBar1->setRange(0, maximo);
        ProgressBar1->setValue(valor);
    });
}

void TTelaExportacao::CriarComponentes() {
    AdvSmoothLabelPrincipal = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelPrincipal"),
                                                QString::fromUtf8("Exportação"), AlturaTitulo);
    AdvSmoothLabelPrincipal->setGeometry(0, 0, Largura, AlturaTitulo);
    Image18 = CriarImagemFechar(this, QStringLiteral("Image18"), QRect(Largura - 28 - 10, 8, 28, 15));
    connect(Image18, &CImagemClicavel::Clicado, this, [this] { Image18Click(); });

    GroupBox1 = new QGroupBox(QStringLiteral(" Destino "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(12, 48, Largura - 24, 56);
    EditDiretorio = new QLineEdit(GroupBox1);
    EditDiretorio->setObjectName(QStringLiteral("EditDiretorio"));
    EditDiretorio->setGeometry(12, 22, Largura - 24 - 66, 24);
    // Read-only: the folder changes only through BtEscolheDiretorio.
    EditDiretorio->setReadOnly(true);
    BtEscolheDiretorio = new QToolButton(GroupBox1);
    BtEscolheDiretorio->setObjectName(QStringLiteral("BtEscolheDiretorio"));
    BtEscolheDiretorio->setGeometry(Largura - 24 - 46, 20, 30, 28);
    BtEscolheDiretorio->setIcon(QIcon(ObterImagem(QStringLiteral("Pasta"))));
    BtEscolheDiretorio->setAutoRaise(true);
    connect(BtEscolheDiretorio, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { BtEscolheDiretorioClick(); }); });

    GroupBox3 = new QGroupBox(QStringLiteral(" Nome do Arquivo"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(12, 108, Largura - 24, 56);
    EditNomeArquivo = new QLineEdit(GroupBox3);
    EditNomeArquivo->setObjectName(QStringLiteral("EditNomeArquivo"));
    EditNomeArquivo->setGeometry(12, 22, Largura - 24 - 66, 24);
    CFiltroTecla::Instalar(EditNomeArquivo, CFiltroTecla::Tipo::NomeArquivo);

    GroupBox2 = new QGroupBox(QStringLiteral(" Formato do Arquivo "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(12, 168, Largura - 24, 104);
    struct T_radio {
        QRadioButton** radio;
        const char* nome;
        const char* texto;
        const char* imagem;
        const char* sigla;
        QColor cor;
        void (TTelaExportacao::*tratador)();
    };
    // One row per format: where to store the radio, its object name, caption, icon name, band
    // text, band colour and click handler.
    const T_radio radios[] = {
        {&RadioPDF, "RadioPDF", "PDF", "Image1", "PDF", QColor(0xc6, 0x28, 0x28), &TTelaExportacao::RadioPDFClick},
        {&RadioCSV, "RadioCSV", "CSV", "Image2", "CSV", QColor(0x2e, 0x7d, 0x32), &TTelaExportacao::RadioCSVClick},
        {&RadioDOC, "RadioDOC", "RTF", "Image3", "RTF", QColor(0x15, 0x65, 0xc0), &TTelaExportacao::RadioDOCClick},
        {&RadioXLS, "RadioXLS", "XLS", "Image4", "XLS", QColor(0x1b, 0x5e, 0x20), &TTelaExportacao::RadioXLSClick},
        {&RadioLumoscape, "RadioLumoscape", "Lumoscape", "Image5", "DAT", QColor(0x6a, 0x1b, 0x9a),
         &TTelaExportacao::RadioLumoscapeClick},
        {&RadioGraventide, "RadioGraventide", "Graventide", "Image6", "HST", QColor(0xe6, 0x51, 0x00),
         &TTelaExportacao::RadioGraventideClick},
    };
    for (int i = 0; i < 6; ++i) {
        const T_radio& r = radios[i];
        // Three columns of two rows: i = 3 gives x = 14 + 1*152 = 166 and y = 24 + 1*38 = 62.
        const int x = 14 + (i / 2) * 152;
        const int y = 24 + (i % 2) * 38;
        auto* icone = new QLabel(GroupBox2);
        icone->setObjectName(QString::fromLatin1(r.imagem));
        icone->setGeometry(x, y, 26, 30);
        icone->setPixmap(IconeFormato(QString::fromLatin1(r.sigla), r.cor));
        *r.radio = new QRadioButton(QString::fromLatin1(r.texto), GroupBox2);
        (*r.radio)->setObjectName(QString::fromLatin1(r.nome));
        (*r.radio)->setGeometry(x + 32, y + 4, 112, 22);
        // Checking a radio from code runs its handler as a click does; the one unchecked stays quiet.
        const auto tratador = r.tratador;
        connect(*r.radio, &QRadioButton::toggled, this, [this, tratador](bool marcado) {
            if (marcado) ExecutarProtegido(this, [this, tratador] { (this->*tratador)(); });
        });
    }

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setGeometry(12, 276, Largura - 24, 58);
    CheckBoxMili = new QCheckBox(QStringLiteral("Incluir Milisegundos "), GroupBox4);
    CheckBoxMili->setObjectName(QStringLiteral("CheckBoxMili"));
    CheckBoxMili->setGeometry(14, 24, 170, 22);
    connect(CheckBoxMili, &QCheckBox::toggled, this,
            [this] { ExecutarProtegido(this, [this] { CheckBoxMiliClick(); }); });
    LabeledEdit1 = new CEditRotulado(QStringLiteral("Separador de Milisegundos"), GroupBox4);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setGeometry(200, 26, 40, 22);
    // A single-character separator, "." by default, disabled until CheckBoxMili is checked (see
    // CheckBoxMiliClick).
    LabeledEdit1->setMaxLength(1);
    LabeledEdit1->setText(QStringLiteral("."));
    LabeledEdit1->setEnabled(false);
    CheckBoxColuna = new QCheckBox(QStringLiteral("Colocar em Coluna Separada"), GroupBox4);
    CheckBoxColuna->setObjectName(QStringLiteral("CheckBoxColuna"));
    CheckBoxColuna->setGeometry(280, 24, 180, 22);
    // The separate milliseconds column is not offered.
    CheckBoxColuna->setChecked(false);
    CheckBoxColuna->setEnabled(false);
    CheckBoxColuna->hide();

    GbRelatorio = new QGroupBox(QString::fromUtf8(" Dados do Relatório "), this);
    GbRelatorio->setObjectName(QStringLiteral("GbRelatorio"));
    // Covers the same rectangle as GroupBox2 and GroupBox4 together (y 168 to 334, since 276 + 58
    // = 334); the filled background hides them when it is raised.
    GbRelatorio->setGeometry(12, 168, Largura - 24, 166);
    GbRelatorio->setAutoFillBackground(true);
    LeNome = new CEditRotulado(QStringLiteral("Autor:"), GbRelatorio);
    LeNome->setObjectName(QStringLiteral("LeNome"));
    LeNome->setGeometry(14, 40, 250, 22);
    // Author and company are limited to 30 characters, the title to 50.
    LeNome->setMaxLength(30);
    LeEmpresa = new CEditRotulado(QStringLiteral("Empresa:"), GbRelatorio);
    LeEmpresa->setObjectName(QStringLiteral("LeEmpresa"));
    LeEmpresa->setGeometry(14, 84, 250, 22);
    LeEmpresa->setMaxLength(30);
    LeTitulo = new CEditRotulado(QStringLiteral("Titulo: "), GbRelatorio);
    LeTitulo->setObjectName(QStringLiteral("LeTitulo"));
    LeTitulo->setGeometry(14, 128, Largura - 24 - 28, 22);
    LeTitulo->setMaxLength(50);
    Image7 = new CImagemClicavel(GbRelatorio);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setGeometry(300, 26, TamanhoLogo.width(), TamanhoLogo.height());
    Image7->setAlignment(Qt::AlignCenter);
    Image7->setCursor(Qt::PointingHandCursor);
    Image7->setPixmap(LogoVazio());
    connect(Image7, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image7Click(); }); });
    Label2 = new QLabel(QStringLiteral("Clique na imagem para inserir seu logotipo."), GbRelatorio);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(270, 90, Largura - 24 - 280, 30);
    Label2->setWordWrap(true);
    GbRelatorio->hide();

    // The label and the bar stay hidden until ExecutarPassagem shows them through
    // MostrarProgresso.
    Label1 = new QLabel(QString::fromUtf8("Aguarde enquanto os dados são processados..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(14, 338, Largura - 28, 18);
    Label1->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(14, 358, Largura - 28, 12);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    BitBtn1 = CriarBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"), QStringLiteral("Ok"));
    BitBtn1->setGeometry(Largura - 12 - 210, Altura - 40, 100, 30);
    // Default button: Enter in the name field runs OK.
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = CriarBotao(this, QStringLiteral("BitBtn2"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtn2->setGeometry(Largura - 12 - 100, Altura - 40, 100, 30);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn1Click(); }); });
    // Cancel is the one handler here not wrapped in ExecutarProtegido.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Checked last, once every control exists: the toggle runs RadioPDFClick, which touches
    // GroupBox4, CheckBoxMili and LabeledEdit1.
    RadioPDF->setChecked(true);
}

QString TTelaExportacao::Msg(const char* chave) const {
    // Reads from the messages loaded by FormShow; before the first show the map is empty.
    return TextoMensagemExportacao(m_Mensagens, QString::fromLatin1(chave));
}

void TTelaExportacao::Avisar(const QString& texto) {
    // While ExecutarPassagem points m_AvisosAdiados at its list, texts are queued; otherwise a
    // message box is shown at once.
    if (m_AvisosAdiados)
        *m_AvisosAdiados << texto;
    else
        CCaixaDialogo::Mensagem(this, texto);
}

T_ambiente_exportacao TTelaExportacao::Ambiente() const {
    // Built fresh on each call; idioma and pastaExportacao keep their defaults when the language
    // or preference service is null.
    T_ambiente_exportacao ambiente;
    ambiente.pastaDados = m_Servicos.PastaDados;
    if (m_Servicos.Idioma) ambiente.idioma = m_Servicos.Idioma->ObterIdioma();
    if (m_Servicos.Preferencias)
        ambiente.pastaExportacao = m_Servicos.Preferencias->ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO);
    return ambiente;
}

void TTelaExportacao::MostrarProgresso(bool mostrar) {
    Label1->setVisible(mostrar);
    ProgressBar1->setVisible(mostrar);
}

void TTelaExportacao::DefinirGrupoMilissegundos(bool habilitado) {
    GroupBox4->setEnabled(habilitado);
    CheckBoxMili->setEnabled(habilitado);
    LabeledEdit1->setEnabled(habilitado);
}

// ---------------------------------------------------------------------------------------------------------
// Showing

void TTelaExportacao::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Only show events raised by code run FormShow, so restoring the window from the system does
    // not reset the choices.
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaExportacao::FormShow() {
    EditDiretorio->setText(CServicoExportacao::ObterPastaInicial(Ambiente()));
    if (m_Servicos.Idioma) {
        // The language is applied before its messages are read; with no language service,
        // m_Mensagens keeps what the last show loaded.
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    // The service gets the environment and messages before limpar resets its format code.
    m_Servico.DefinirAmbiente(Ambiente());
    m_Servico.DefinirMensagens(m_Mensagens);
    const auto limpar = [this] {
        CheckBoxMili->setChecked(false);
        m_Servico.ReiniciarCodigoFormato();
        MostrarProgresso(false);
    };
    // limpar runs here for both modes; the format branch runs it again after its groups are shown.
    limpar();
    const QString idioma = Ambiente().idioma;
    // The language names the heading; the language file has no text for it.
    const QString titulo = TituloDialogoExportacao(idioma, m_ModoRelatorio != 0);
    AdvSmoothLabelPrincipal->DefinirCaption(titulo);
    setWindowTitle(titulo);
    if (m_ModoRelatorio != 0) {
        // Checking this radio runs RadioLumoscapeClick when it was not checked already. That
        // handler disables the milliseconds group and unchecks CheckBoxMili, so the report's
        // options carry that format and no milliseconds.
        RadioLumoscape->setChecked(true);
        // The report data lie over the formats and the milliseconds options, which a report does not use.
        GroupBox2->hide();
        GroupBox4->hide();
        GbRelatorio->raise();
        GbRelatorio->show();
        T_parametros_relatorio p;
        // One step: a logo that cannot be loaded leaves the texts as they were.
        if (CServicoExportacao::LerDadosRelatorio(Ambiente(), p)) {
            const QImage logo = CServicoExportacao::CarregarLogo(p.ArquivoLogo);
            // A logo that loads as a null image leaves the placeholder or the previous logo in
            // place, while the texts are still filled in.
            if (!logo.isNull()) Image7->setPixmap(AjustarLogo(QPixmap::fromImage(logo)));
            LeNome->setText(p.Responsavel);
            LeTitulo->setText(p.Titulo);
            LeEmpresa->setText(p.Empresa);
        }
    } else {
        // Format mode: the report group goes back under the format and milliseconds groups.
        GbRelatorio->lower();
        GbRelatorio->hide();
        GroupBox2->show();
        GroupBox4->show();
        limpar();
    }
    // The folder is chosen with its button; what is typed is the name.
    EditNomeArquivo->setFocus();
}

// ---------------------------------------------------------------------------------------------------------
// Choices

int TTelaExportacao::ObterFormatoMarcado() const {
    // The first checked radio wins; any case not matched above falls through to IndiceGraventide.
    if (RadioPDF->isChecked()) return IndicePDF;
    if (RadioCSV->isChecked()) return IndiceCSV;
    if (RadioDOC->isChecked()) return IndiceRTF;
    if (RadioXLS->isChecked()) return IndiceXLS;
    if (RadioLumoscape->isChecked()) return IndiceLumoscape;
    return IndiceGraventide;
}

T_OPCOES_EXPORTACAO TTelaExportacao::ObterOpcoes() const {
    // A snapshot of the controls. separadorHabilitado is the separator edit's enabled state, which
    // both CheckBoxMiliClick and DefinirGrupoMilissegundos set.
    T_OPCOES_EXPORTACAO o;
    o.modoRelatorio = m_ModoRelatorio;
    o.pasta = EditDiretorio->text();
    o.nomeArquivo = EditNomeArquivo->text();
    o.indiceFormato = ObterFormatoMarcado();
    o.incluirMilissegundos = CheckBoxMili->isChecked();
    o.separadorHabilitado = LabeledEdit1->isEnabled();
    o.separador = LabeledEdit1->text();
    o.colunaSeparada = CheckBoxColuna->isChecked();
    o.responsavel = LeNome->text();
    o.titulo = LeTitulo->text();
    o.empresa = LeEmpresa->text();
    o.casasDecimais = m_CasasDecimais;
    return o;
}

QString TTelaExportacao::ObterDestino() {
    // The current options are pushed first, so the destination reflects the controls as they
    // stand.
    m_Servico.DefinirOpcoes(ObterOpcoes());
    return m_Servico.ObterDestino();
}

QString TTelaExportacao::ObterFormatoDecimal() const { return FormatoDecimal(m_CasasDecimais); }

// These four formats run only when their radio is checked (the toggle handler skips unchecking),
// so each enables the milliseconds group.
void TTelaExportacao::RadioPDFClick() { DefinirGrupoMilissegundos(RadioPDF->isChecked()); }
void TTelaExportacao::RadioCSVClick() { DefinirGrupoMilissegundos(RadioCSV->isChecked()); }
void TTelaExportacao::RadioDOCClick() { DefinirGrupoMilissegundos(RadioDOC->isChecked()); }
void TTelaExportacao::RadioXLSClick() { DefinirGrupoMilissegundos(RadioXLS->isChecked()); }

void TTelaExportacao::RadioLumoscapeClick() {
    // The data formats always carry both millisecond fields.
    DefinirGrupoMilissegundos(!RadioLumoscape->isChecked());
    // Unchecking CheckBoxMili fires CheckBoxMiliClick through its toggle, which disables the
    // separator edit.
    if (RadioLumoscape->isChecked()) CheckBoxMili->setChecked(false);
}

void TTelaExportacao::RadioGraventideClick() {
    DefinirGrupoMilissegundos(!RadioGraventide->isChecked());
    if (RadioGraventide->isChecked()) CheckBoxMili->setChecked(false);
}

void TTelaExportacao::CheckBoxMiliClick() { LabeledEdit1->setEnabled(CheckBoxMili->isChecked()); }

void TTelaExportacao::BtEscolheDiretorioClick() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Pasta;
    pedido.pasta = CServicoExportacao::ObterPastaInicial(Ambiente());
    const QString pasta = CCaixaDialogo::EscolherArquivo(this, pedido);
    // A cancelled picker returns empty and leaves the field and the preference untouched.
    if (pasta.isEmpty()) return;
    // Stored under the same preference key that Ambiente reads as pastaExportacao.
    if (m_Servicos.Preferencias) m_Servicos.Preferencias->DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, pasta);
    EditDiretorio->setText(pasta);
}

void TTelaExportacao::Image7Click() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Abrir;
    // Only .bmp files are offered.
    pedido.filtro = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    const QString arquivo = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (arquivo.isEmpty()) return;
    const QImage logo = CServicoExportacao::CarregarLogo(arquivo);
    // An unreadable picture shows an error and keeps the current logo and configuration.
    if (logo.isNull()) {
        CCaixaDialogo::Erro(this, QStringLiteral("Bitmap image is not valid"));
        return;
    }
    Image7->setPixmap(AjustarLogo(QPixmap::fromImage(logo)));
    // The logo's absolute path is written to the report configuration in the data folder.
    GravarLogoRelatorio(CaminhoConfiguracaoRelatorio(CServicoExportacao::ObterPastaDados(Ambiente())),
                        QFileInfo(arquivo).absoluteFilePath());
}

// The close picture and Cancelar both end the dialog with reject.
void TTelaExportacao::Image18Click() { reject(); }

void TTelaExportacao::BitBtn2Click() { reject(); }

// ---------------------------------------------------------------------------------------------------------
// OK

void TTelaExportacao::BitBtn1Click() {
    // Validation warns and moves the focus itself; a non-accepted result just keeps the dialog
    // open.
    const T_verificacao_exportacao verificacao = ValidarEscolhas();
    if (verificacao.resultado != VerificacaoExportacao::Aceita) return;
    // Overwriting is asked only when the service reports that the destination already exists.
    if (verificacao.sobrescrever && !ConfirmarSobrescrita()) return;
    // The hand-over's names are fixed: while a scheduled run's export holds them, this one is refused at once
    // and the dialog stays open for another try.
    if (!m_Servico.TravarPassagem()) return;
    // Once the program runs the lock is its own, until it has read the hand-over: this lets go of it only
    // when no program was started.
    const auto liberar = qScopeGuard([this] { m_Servico.LiberarPassagem(); });
    // The report is prepared only once the hand-over lock is held; a failure releases the lock
    // through the guard.
    if (m_ModoRelatorio != 0 && !PrepararRelatorio()) return;
    // The dialog stays open when the hand-over could not be written: nothing was handed over.
    if (ExecutarPassagem()) accept();
}

T_verificacao_exportacao TTelaExportacao::ValidarEscolhas() {
    // What the checks and the hand-over use: the controls and the program as they stand now.
    m_Servico.DefinirAmbiente(Ambiente());
    m_Servico.DefinirOpcoes(ObterOpcoes());
    const T_verificacao_exportacao verificacao = m_Servico.ValidarExportacao();
    if (verificacao.resultado == VerificacaoExportacao::PastaNaoGravavel) {
        // Why the folder takes no file: a full disk or a read-only one is no missing permission.
        Avisar(TextoErroSalvar(m_Mensagens, verificacao.pasta, verificacao.erroSistema));
    } else if (!verificacao.chave.isEmpty()) {
        // The channel limits are the collection screen's messages, read as that screen reads them.
        Avisar(verificacao.resultado == VerificacaoExportacao::LimiteCanais
                   ? m_Mensagens.value(verificacao.chave)
                   : TextoMensagemExportacao(m_Mensagens, verificacao.chave));
    }
    switch (verificacao.resultado) {
    case VerificacaoExportacao::NomeVazio:
    case VerificacaoExportacao::NomeInvalido:
    // A name or folder problem focuses the name field, because the folder field is read-only.
    case VerificacaoExportacao::PastaAusente: EditNomeArquivo->setFocus(); break;
    // An empty separator focuses the separator edit.
    case VerificacaoExportacao::SeparadorVazio: LabeledEdit1->setFocus(); break;
    default: break;
    }
    return verificacao;
}

bool TTelaExportacao::ConfirmarSobrescrita() {
    PedidoCaixa pergunta;
    pergunta.tipo = TipoCaixa::Pergunta;
    pergunta.botoes = BotoesCaixa::SimNaoCancelar;
    // Title and text are clipped to the box's limits.
    pergunta.titulo = Msg("msgAtencao").left(PedidoCaixa::MaximoTitulo);
    pergunta.texto = Msg("msgExpSobre").left(PedidoCaixa::MaximoTexto);
    // Only "Sim" confirms; "Não" and "Cancelar" both stop the export.
    return CCaixaDialogo::Mostrar(this, pergunta) == RespostaCaixa::Sim;
}

bool TTelaExportacao::PrepararRelatorio() {
    // A failed write of the report configuration stops OK without a message of its own here.
    if (!m_Servico.GravarConfiguracaoRelatorio()) return false;
    // Counting the selected channels' samples may load blocks: the window repaints meanwhile but takes no
    // input.
    QString tamanho;
    {
        CEntradaBloqueada bloqueio;
        CCursorEspera cursor;
        tamanho = m_Servico.ChaveTamanhoRelatorio();
    }
    // An empty key means the report's size is acceptable; otherwise the key's text is shown and OK
    // stops.
    if (tamanho.isEmpty()) return true;
    Avisar(TextoMensagemExportacao(m_Mensagens, tamanho));
    return false;
}

bool TTelaExportacao::ExecutarPassagem() {
    // While the files are written and the program starts the dialog repaints but takes no input: a close,
    // "Cancelar" or a second OK meanwhile would end a dialog that goes on exporting, or export twice. What
    // there is to say waits for the end, as no one could answer a box meanwhile.
    QStringList avisos;
    // Stays false when writing failed, so the dialog is not accepted and no program is started.
    bool gravados = false;
    {
        CEntradaBloqueada bloqueio;
        // Restores m_AvisosAdiados to its previous value when the block ends, so the loop below
        // shows the queued texts as boxes.
        const QScopedValueRollback adiar(m_AvisosAdiados, &avisos);
        MostrarProgresso(true);
        // One pass of the event loop so the label and bar appear before the work begins.
        ProcessarMensagensDescartandoEntrada();
        if (m_ModoRelatorio == 0) {
            CEspera::Dormir(2);
            {
                CCursorEspera cursor;
                gravados = m_Servico.GravarArquivosExportacao();
            }
            // The export program starts only when its files were written.
            if (gravados) m_Servico.ExecutarExportacao();
        } else {
            {
                CCursorEspera cursor;
                gravados = m_Servico.GravarArquivoRelatorio();
            }
            // Likewise, the report program starts only after its file was written.
            if (gravados) m_Servico.ExecutarRelatorio();
        }
        MostrarProgresso(false);
    }
    // Queued texts are shown in the order they came, now that input is accepted again.
    for (const QString& aviso : avisos) Avisar(aviso);
    return gravados;
}
