#include "download/Formexportacao.h"

#include "app/Gerenciadoraplicacao.h"
#include "core/Arquivosexportacao.h"
#include "core/Chavespreferencias.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "download/Regrasexportacao.h"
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
#include <QLockFile>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QToolButton>

#include <sys/stat.h>

namespace {
constexpr int Largura = 502;
constexpr int Altura = 417;
constexpr int AlturaTitulo = 40;
const QSize TamanhoLogo(120, 60);

// The icon beside a format: a page with a folded corner and a coloured band naming the format.
QPixmap IconeFormato(const QString& texto, const QColor& cor) {
    QPixmap imagem(26, 30);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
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
    return imagem.scaled(TamanhoLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A file as it stands: whether it is there, and which one it is (a replacement is a new file).
struct T_MARCA_ARQUIVO {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t no = 0;
    timespec modificacao{};
};

T_MARCA_ARQUIVO MarcarArquivo(const QString& caminho) {
    T_MARCA_ARQUIVO marca;
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0) return marca;
    marca.existe = true;
    marca.dispositivo = info.st_dev;
    marca.no = info.st_ino;
    marca.modificacao = info.st_mtim;
    return marca;
}

// True when `caminho` is a regular file written since `antes` was taken.
bool VerificarArquivoNovo(const T_MARCA_ARQUIVO& antes, const QString& caminho) {
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (!antes.existe) return true;
    return info.st_dev != antes.dispositivo || info.st_ino != antes.no ||
           info.st_mtim.tv_sec != antes.modificacao.tv_sec || info.st_mtim.tv_nsec != antes.modificacao.tv_nsec;
}

// How long an unattended run waits for another one's export to end.
constexpr int EsperaTravaMs = 30 * 60 * 1000;

QString PastaDados() { return Aplicacao ? Aplicacao->ObterPastaDados() : PrepararPastaDados(); }

QString IdiomaAtual() { return Aplicacao ? Aplicacao->GerenciadorIdioma->ObterIdioma() : QString(); }
}  // namespace

TTelaExportacao::TTelaExportacao(QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaExportacao"), QSize(Largura, Altura), pai) {
    setWindowTitle(QString::fromUtf8("Exportação"));
    CriarComponentes();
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
    GbRelatorio->setGeometry(12, 168, Largura - 24, 166);
    GbRelatorio->setAutoFillBackground(true);
    LeNome = new CEditRotulado(QStringLiteral("Autor:"), GbRelatorio);
    LeNome->setObjectName(QStringLiteral("LeNome"));
    LeNome->setGeometry(14, 40, 250, 22);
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
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = CriarBotao(this, QStringLiteral("BitBtn2"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtn2->setGeometry(Largura - 12 - 100, Altura - 40, 100, 30);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    RadioPDF->setChecked(true);
}

QString TTelaExportacao::Msg(const char* chave) const {
    return TextoMensagemExportacao(m_Mensagens, QString::fromLatin1(chave));
}

void TTelaExportacao::Avisar(const QString& texto) {
    if (m_Automatico)
        m_Avisos << texto;
    else if (m_AvisosAdiados)
        *m_AvisosAdiados << texto;
    else
        CCaixaDialogo::Mensagem(this, texto);
}

QString TTelaExportacao::PastaInicial() const {
    const QString pasta =
        Aplicacao ? Aplicacao->GerenciadorPreferencias->ObterPreferencia(SEC_EXPORT, KEY_DIRETORIO) : QString();
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) return pasta;
    // No drive root here: the user's home folder is where a file may be written.
    return QDir::homePath();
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

T_ESTADO_BLOCO TTelaExportacao::EstadoBloco() {
    T_ESTADO_BLOCO estado;
    estado.adaptador = m_Adaptador;
    estado.canais = m_Canais;
    estado.listas = m_Listas;
    return estado;
}

T_FONTE_BLOCOS TTelaExportacao::FonteBlocos(T_ESTADO_BLOCO& estado) {
    if (m_FabricaFonte) return m_FabricaFonte(estado);
    // The window repaints and the bar moves after each channel of a block; the caller holds input back.
    return FonteBlocosAdaptador(estado, [] { ProcessarMensagens(); });
}

// ---------------------------------------------------------------------------------------------------------
// Showing

void TTelaExportacao::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaExportacao::FormShow() {
    EditDiretorio->setText(PastaInicial());
    if (Aplicacao) {
        Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
        m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
    }
    const auto limpar = [this] {
        CheckBoxMili->setChecked(false);
        m_CodigoFormato = 0;
        MostrarProgresso(false);
    };
    limpar();
    const QString idioma = IdiomaAtual();
    // The language names the heading; the language file has no text for it.
    const QString titulo = TituloDialogoExportacao(idioma, m_ModoRelatorio != 0);
    AdvSmoothLabelPrincipal->DefinirCaption(titulo);
    setWindowTitle(titulo);
    if (m_ModoRelatorio != 0) {
        RadioLumoscape->setChecked(true);
        // The report data lie over the formats and the milliseconds options, which a report does not use.
        GroupBox2->hide();
        GroupBox4->hide();
        GbRelatorio->raise();
        GbRelatorio->show();
        m_CaminhoRelatorio = CaminhoConfiguracaoRelatorio(PastaDados());
        T_parametros_relatorio p;
        if (LerParametrosRelatorio(m_CaminhoRelatorio, p)) {
            // One step: a logo that cannot be loaded leaves the texts as they were.
            bool ok = true;
            if (!p.ArquivoLogo.isEmpty()) {
                QPixmap logo;
                // Only a regular file: a FIFO nobody writes would hold the dialog (and an unattended run).
                ok = QFileInfo(p.ArquivoLogo).isFile() && logo.load(p.ArquivoLogo);
                if (ok) Image7->setPixmap(AjustarLogo(logo));
            }
            if (ok) {
                LeNome->setText(p.Responsavel);
                LeTitulo->setText(p.Titulo);
                LeEmpresa->setText(p.Empresa);
            }
        }
    } else {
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
    if (RadioPDF->isChecked()) return IndicePDF;
    if (RadioCSV->isChecked()) return IndiceCSV;
    if (RadioDOC->isChecked()) return IndiceRTF;
    if (RadioXLS->isChecked()) return IndiceXLS;
    if (RadioLumoscape->isChecked()) return IndiceLumoscape;
    return IndiceGraventide;
}

QString TTelaExportacao::ObterDestino() {
    const int formato = CodigoFormatoDialogo(ObterFormatoMarcado());
    const QString destino = MontarDestinoExportacao(EditDiretorio->text(), EditNomeArquivo->text(), formato);
    if (!destino.isEmpty()) m_CodigoFormato = formato;
    return destino;
}

bool TTelaExportacao::SeparadorFaltando() const {
    // The separator goes between the seconds and the milliseconds: it matters only when the milliseconds
    // are asked for in a format that shows them (the field is enabled then).
    return CheckBoxMili->isChecked() && LabeledEdit1->isEnabled() && LabeledEdit1->text().isEmpty();
}

QString TTelaExportacao::ObterFormatoDecimal() const { return FormatoDecimal(m_CasasDecimais); }

void TTelaExportacao::RadioPDFClick() { DefinirGrupoMilissegundos(RadioPDF->isChecked()); }
void TTelaExportacao::RadioCSVClick() { DefinirGrupoMilissegundos(RadioCSV->isChecked()); }
void TTelaExportacao::RadioDOCClick() { DefinirGrupoMilissegundos(RadioDOC->isChecked()); }
void TTelaExportacao::RadioXLSClick() { DefinirGrupoMilissegundos(RadioXLS->isChecked()); }

void TTelaExportacao::RadioLumoscapeClick() {
    // The data formats always carry both millisecond fields.
    DefinirGrupoMilissegundos(!RadioLumoscape->isChecked());
    if (RadioLumoscape->isChecked()) CheckBoxMili->setChecked(false);
}

void TTelaExportacao::RadioGraventideClick() {
    DefinirGrupoMilissegundos(!RadioGraventide->isChecked());
    if (RadioGraventide->isChecked()) CheckBoxMili->setChecked(false);
}

void TTelaExportacao::CheckBoxMiliClick() { LabeledEdit1->setEnabled(CheckBoxMili->isChecked()); }

void TTelaExportacao::SelecionarFormato(int tipo) {
    switch (IndiceFormatoDoTipo(tipo)) {
    case IndicePDF: RadioPDF->setChecked(true); break;
    case IndiceRTF: RadioDOC->setChecked(true); break;
    case IndiceXLS: RadioXLS->setChecked(true); break;
    case IndiceLumoscape: RadioLumoscape->setChecked(true); break;
    case IndiceGraventide: RadioGraventide->setChecked(true); break;
    default: RadioCSV->setChecked(true); break;
    }
}

void TTelaExportacao::BtEscolheDiretorioClick() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Pasta;
    pedido.pasta = PastaInicial();
    const QString pasta = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (pasta.isEmpty()) return;
    if (Aplicacao) Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_EXPORT, KEY_DIRETORIO, pasta);
    EditDiretorio->setText(pasta);
}

void TTelaExportacao::Image7Click() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Abrir;
    pedido.filtro = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    const QString arquivo = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (arquivo.isEmpty()) return;
    QPixmap logo;
    if (!QFileInfo(arquivo).isFile() || !logo.load(arquivo)) {
        CCaixaDialogo::Erro(this, QStringLiteral("Bitmap image is not valid"));
        return;
    }
    Image7->setPixmap(AjustarLogo(logo));
    GravarLogoRelatorio(CaminhoConfiguracaoRelatorio(PastaDados()), QFileInfo(arquivo).absoluteFilePath());
}

void TTelaExportacao::Image18Click() { reject(); }

void TTelaExportacao::BitBtn2Click() { reject(); }

// ---------------------------------------------------------------------------------------------------------
// OK

void TTelaExportacao::BitBtn1Click() {
    m_Automatico = false;
    const int selecionados = m_Canais ? ContarCanaisSelecionados(*m_Canais) : 0;
    const QString limite = ChaveLimiteCanais(CodigoFormatoDialogo(ObterFormatoMarcado()), selecionados);
    if (!limite.isEmpty()) {
        Avisar(m_Mensagens.value(limite));
        return;
    }
    // The name first: an empty or unusable name is the user's to mend before any test of the folder.
    const QString nome = EditNomeArquivo->text();
    if (nome.isEmpty()) {
        EditNomeArquivo->setFocus();
        return;
    }
    if (!VerificarNomeArquivoExportacao(nome)) {
        Avisar(Msg("msgExpNomeInvalido"));
        EditNomeArquivo->setFocus();
        return;
    }
    if (m_ModoRelatorio == 0 && SeparadorFaltando()) {
        Avisar(Msg("msgExpSeparadorVazio"));
        LabeledEdit1->setFocus();
        return;
    }
    m_Destino = ObterDestino();
    if (m_Destino.isEmpty()) {
        // The folder is gone since it was chosen.
        EditNomeArquivo->setFocus();
        return;
    }
    if (!VerificarPastaGravavel(m_Destino)) {
        Avisar(Msg("msgErrSalvarGeral"));
        return;
    }
    if (QFileInfo::exists(m_Destino)) {
        PedidoCaixa pergunta;
        pergunta.tipo = TipoCaixa::Pergunta;
        pergunta.botoes = BotoesCaixa::SimNaoCancelar;
        pergunta.titulo = Msg("msgAtencao").left(49);
        pergunta.texto = Msg("msgExpSobre").left(199);
        if (CCaixaDialogo::Mostrar(this, pergunta) != RespostaCaixa::Sim) return;
    }

    if (m_ModoRelatorio != 0) {
        if (!GravarConfiguracaoRelatorio()) return;
        if (ObterTamanhoDados() > TamanhoMaximoRelatorio) {
            Avisar(Msg("msgInfoAppExportGrande3"));
            return;
        }
    }
    // While the files are written and the program starts the dialog repaints but takes no input: a close,
    // "Cancelar" or a second OK meanwhile would end a dialog that goes on exporting, or export twice. What
    // there is to say waits for the end, as no one could answer a box meanwhile.
    QStringList avisos;
    bool gravados = false;
    {
        CEntradaBloqueada bloqueio;
        const QScopedValueRollback adiar(m_AvisosAdiados, &avisos);
        MostrarProgresso(true);
        ProcessarMensagens();
        if (m_ModoRelatorio == 0) {
            CEspera::Dormir(2);
            gravados = GravarArquivosExportacao();
            if (gravados) ExecutarExportacao();
        } else {
            gravados = GravarArquivoRelatorio();
            if (gravados) ExecutarRelatorio();
        }
        MostrarProgresso(false);
    }
    for (const QString& aviso : avisos) Avisar(aviso);
    // The dialog stays open when the hand-over could not be written: nothing was handed over.
    if (gravados) accept();
}

// ---------------------------------------------------------------------------------------------------------
// Unattended

T_RESULTADO_EXPORTACAO TTelaExportacao::ExportarAutomatico() {
    T_RESULTADO_EXPORTACAO resultado;
    m_Automatico = true;
    m_Avisos.clear();
    bool ok = false;
    try {
        m_Destino = ObterDestino();
        // The hand-over has fixed names in the data folder: a second run at once (two scheduled collections)
        // waits for this one's program to end instead of writing over its keys and data files.
        QLockFile trava(PastaDados() + ARQUIVO_TRAVA_EXPORTACAO);
        trava.setStaleLockTime(0);  // a long export is no stale lock; a dead holder's lock is taken over
        if (m_Destino.isEmpty()) {
            // The folder of the preferences is gone, or the name cannot be a file name.
            Avisar(Msg("msgErrSalvarGeral") + QStringLiteral(" (%1)").arg(EditDiretorio->text()));
        } else if (m_ModoRelatorio == 0 && SeparadorFaltando()) {
            Avisar(Msg("msgExpSeparadorVazio"));
        } else if (!trava.tryLock(EsperaTravaMs)) {
            Avisar(Msg("msgExpOcupado") + QStringLiteral(" (%1)").arg(trava.fileName()));
        } else {
            const QString documento = m_ModoRelatorio != 0 ? DestinoDocumentoRelatorio(m_Destino) : m_Destino;
            const T_MARCA_ARQUIVO antes = MarcarArquivo(documento);
            if (m_ModoRelatorio != 0) {
                ok = GravarConfiguracaoRelatorio() && GravarArquivoRelatorio() && ExecutarRelatorio();
            } else {
                ProcessarMensagens();
                CEspera::Dormir(2);
                ok = GravarArquivosExportacao() && ExecutarExportacao();
            }
            // A program that ends well has written its document; the run says so only once it is there.
            if (ok && !VerificarArquivoNovo(antes, documento)) {
                Avisar(Msg("msgExpProgramaFalhou") + documento);
                ok = false;
            }
        }
    } catch (...) {
        ok = false;
        if (m_Avisos.isEmpty()) m_Avisos << QStringLiteral("unexpected failure");
    }
    m_Automatico = false;
    resultado.sucesso = ok;
    resultado.mensagens = m_Avisos;
    m_Avisos.clear();
    return resultado;
}

// ---------------------------------------------------------------------------------------------------------
// Hand-over

bool TTelaExportacao::GravarArquivosExportacao() {
    CCursorEspera cursor;
    const QString pasta = PastaDados();
    // A report's file of an earlier run has nothing to do with this export.
    if (QFileInfo::exists(CaminhoArquivoDados(pasta, 0))) QFile::remove(CaminhoArquivoDados(pasta, 0));
    T_ESTADO_BLOCO estado = EstadoBloco();
    CGravadorExportacao gravador(pasta, estado, FonteBlocos(estado), m_CasasDecimais);
    gravador.DefinirProgresso([this](int valor, int maximo) {
        ProgressBar1->setRange(0, maximo);
        ProgressBar1->setValue(valor);
        ProcessarMensagens();
    });
    const T_RESULTADO_GRAVACAO r = gravador.GravarArquivosExportacao();
    m_QuantidadeBlocos = estado.quantidadeBlocos;
    m_NumeroArquivos = r.arquivos;
    cursor.Restaurar();
    if (r.resultado == ResultadoGravacao::FalhaArquivo) {
        Avisar(Msg("msgExpErroTemporario") + r.erro);
        return false;
    }
    return true;
}

bool TTelaExportacao::ExecutarExportacao() {
    T_parametros_exportacao p;
    p.Destino = m_Destino;
    p.Formato = m_CodigoFormato;
    p.IncluirMilissegundos = CheckBoxMili->isChecked();
    p.ColunaSeparada = CheckBoxColuna->isChecked();
    // A separator the time stamps do not use may be left empty; the program's default stands in for it.
    p.SeparadorMilissegundos = LabeledEdit1->text().isEmpty() ? QStringLiteral(".") : LabeledEdit1->text();
    p.Idioma = IdiomaAtual();
    p.NumeroArquivos = m_NumeroArquivos;
    const QString preferencias = CaminhoPreferencias(PastaDados());
    if (!GravarParametrosExportacao(preferencias, p)) {
        Avisar(Msg("msgExpErroTemporario") + preferencias);
        return false;
    }
    return IniciarPrograma(PROGRAMA_EXPORTACAO);
}

bool TTelaExportacao::GravarConfiguracaoRelatorio() {
    m_CaminhoRelatorio = CaminhoConfiguracaoRelatorio(PastaDados());
    T_parametros_relatorio p;
    p.Idioma = IdiomaAtual();
    p.Destino = m_Destino;
    p.Responsavel = LeNome->text();
    p.Titulo = LeTitulo->text();
    p.Empresa = LeEmpresa->text();
    p.CasasDecimais = ObterFormatoDecimal();
    // Settings left half written would give the report program an earlier report's title or destination.
    if (!GravarParametrosRelatorio(m_CaminhoRelatorio, p)) {
        Avisar(Msg("msgExpErroTemporario") + m_CaminhoRelatorio);
        return false;
    }
    return true;
}

bool TTelaExportacao::GravarArquivoRelatorio() {
    CCursorEspera cursor;
    T_ESTADO_BLOCO estado = EstadoBloco();
    CGravadorExportacao gravador(PastaDados(), estado, FonteBlocos(estado), m_CasasDecimais);
    gravador.DefinirProgresso([this](int valor, int maximo) {
        ProgressBar1->setRange(0, maximo);
        ProgressBar1->setValue(valor);
        ProcessarMensagens();
    });
    const T_RESULTADO_GRAVACAO r = gravador.GravarArquivoRelatorio();
    m_QuantidadeBlocos = estado.quantidadeBlocos;
    m_NumeroArquivos = r.arquivos;
    cursor.Restaurar();
    if (r.resultado == ResultadoGravacao::FalhaArquivo) {
        Avisar(Msg("msgExpErroTemporario") + r.erro);
        return false;
    }
    return true;
}

bool TTelaExportacao::ExecutarRelatorio() { return IniciarPrograma(PROGRAMA_RELATORIO); }

qint64 TTelaExportacao::ObterTamanhoDados() {
    T_ESTADO_BLOCO estado = EstadoBloco();
    CGravadorExportacao gravador(PastaDados(), estado, FonteBlocos(estado), m_CasasDecimais);
    const qint64 tamanho = gravador.ObterTamanhoDados();
    m_QuantidadeBlocos = estado.quantidadeBlocos;
    return tamanho;
}

bool TTelaExportacao::IniciarPrograma(const QString& nome) {
    const QString caminho = CProgramasExportacao::Localizar(nome);
    if (caminho.isEmpty()) {
        Avisar(Msg("msgInfoAppNotFound") + QStringLiteral(" (%1)").arg(nome));
        return false;
    }
    if (!m_Automatico) {
        // The user goes on working while the program writes the document.
        if (CProgramasExportacao::Iniciar(caminho)) return true;
        Avisar(Msg("msgInfoAppNotFound") + QStringLiteral(" (%1)").arg(nome));
        return false;
    }
    // Unattended, the run is over only when the document is: its status decides the run's.
    QString erros;
    const int codigo = CProgramasExportacao::Executar(caminho, erros);
    if (codigo == 0) return true;
    Avisar(Msg("msgExpProgramaFalhou") + (erros.isEmpty() ? QStringLiteral("%1 (%2)").arg(nome).arg(codigo) : erros));
    return false;
}
