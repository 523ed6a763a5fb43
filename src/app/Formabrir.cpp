/*
 * A dialog that lets the user pick a configuration file by typing a path, browsing for one or
 * clicking a recently opened file, then loads it through the application's configuration manager.
 * Each show the program asks for resets the fields, refills the recent list from the preferences
 * and applies the language, taking the message texts that the later prompts look up. OK checks the
 * path and shows the warning icon with its reason when the file is not there. A successful load
 * marks the configuration open, records it among the recent files, shows any warnings and accepts.
 * A failed load clears the manager's file name and says why. m_PodeFechar starts false and is
 * raised only by a successful OK or by a cancel.
 */
#include "app/Formabrir.h"

#include "app/Gerenciadoraplicacao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

TTelaAbrir::TTelaAbrir(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaAbrir"), QSize(539, 372), pai) {
    setWindowTitle(QStringLiteral("Abrir arquivo de configuração"));
    AdvSmoothLabelAbrir =
        CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelAbrir"), QStringLiteral("Abrir arquivo de configuração"));

    GroupBox5 = new QGroupBox(QStringLiteral("Arquivo"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(16, 52, 507, 66);
    Edit1 = new QLineEdit(GroupBox5);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 26, 420, 26);
    DefinirDica(Edit1, QStringLiteral("Selecione um arquivo arquivo de configuração"));
    CFiltroTecla::Instalar(Edit1, CFiltroTecla::Tipo::NomeArquivo);
    SpeedButton3 = new QToolButton(GroupBox5);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setGeometry(438, 25, 30, 28);
    SpeedButton3->setIcon(QIcon(ObterImagem(QStringLiteral("Pasta"))));
    SpeedButton3->setAutoRaise(true);
    Image3 = new QLabel(GroupBox5);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(476, 30, 18, 18);
    Image3->setPixmap(ObterImagem(QStringLiteral("Aviso")));

    GroupBox1 = new QGroupBox(QStringLiteral("Arquivos recentes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 128, 507, 184);
    Label1 = new QLabel(QStringLiteral("Clique sobre um item da lista para selecionar"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 22, 400, 20);
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(12, 46, 483, 96);
    // The filter lets eventFilter see the list's Leave events, so the hint set by a click is
    // cleared when the pointer leaves.
    ListBox1->installEventFilter(this);
    SpeedButton1 = new QPushButton(QStringLiteral("Limpar"), GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(405, 148, 90, 26);

    BitBtn1 = CriarBotao(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"), QStringLiteral("Ok"));
    BitBtn1->setGeometry(313, 326, 100, 30);
    BitBtn1->setDefault(true);
    BitBtn2 = CriarBotao(this, QStringLiteral("BitBtn2"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtn2->setGeometry(423, 326, 100, 30);

    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton3Click(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Starts the fields cleared even before the first show; FormShow repeats this on every show
    // the program asks for.
    Inicializar();
}

void TTelaAbrir::Inicializar() {
    m_Arquivo.clear();
    Edit1->clear();
    Image3->hide();
    Image3->setToolTip(QString());
    ListBox1->clear();
    m_PodeFechar = false;
    // Empty entries are skipped because SpeedButton1Click clears each slot by storing "" rather
    // than removing it.
    for (const QString& arquivo : ObterArquivosRecentes(*Aplicacao->GerenciadorPreferencias))
        if (!arquivo.isEmpty()) ListBox1->addItem(arquivo);
}

void TTelaAbrir::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // A spontaneous show, such as the window system restoring the dialog, keeps what the user
    // typed.
    if (!evento->spontaneous()) FormShow();
}

void TTelaAbrir::FormShow() {
    Inicializar();
    Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
    // The handlers look their texts up in m_Mensagens, which stays empty until the dialog has been
    // shown once.
    m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
    Edit1->setFocus();
}

void TTelaAbrir::SpeedButton3Click() {
    CGerenciadorPreferencias* preferencias = Aplicacao->GerenciadorPreferencias;
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Abrir;
    // Browsing starts in the folder chosen last time, which is stored below with a trailing slash.
    pedido.pasta = preferencias->ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO);
    pedido.filtro = QString::fromLatin1(FILTRO_ABRIR_KVZ);
    pedido.descricaoTipo = m_Mensagens.value(QStringLiteral("msgTipoArquivoConfiguracao"));
    const QString escolhido = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (escolhido.isEmpty()) return;

    const QFileInfo info(escolhido);
    // A folder or a vanished path is refused with a message, and the field keeps its earlier text.
    if (!info.isFile()) {
        CCaixaDialogo::Mensagem(this, m_Mensagens[QStringLiteral("msgTelaAbrir_Abrir_Arqu")]);
        return;
    }
    const QString pasta = info.absolutePath();
    if (pasta.isEmpty()) return;
    Edit1->setText(escolhido);
    m_Arquivo = escolhido;
    // "/home/x" is stored as "/home/x/"; a path already ending in '/', such as "/", is not
    // doubled.
    preferencias->DefinirPreferencia(SEC_APLICACAO, KEY_DIRETORIO, pasta.endsWith(u'/') ? pasta : pasta + u'/');
    Image3->hide();
}

void TTelaAbrir::SpeedButton1Click() {
    ListBox1->clear();
    // Clears every slot from 1 to NUM_RECENTES, whether or not it held a file.
    for (int i = 1; i <= NUM_RECENTES; ++i)
        Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_RECENTES, ChaveRecente(i), QString());
}

void TTelaAbrir::Edit1Change() {
    // Typing a path deselects the list so it no longer points at another file; emptying the field
    // leaves the selection.
    if (!Edit1->text().isEmpty()) ListBox1->clearSelection();
}

void TTelaAbrir::ListBox1Click() {
    const QList<QListWidgetItem*> selecionados = ListBox1->selectedItems();
    if (selecionados.isEmpty()) return;
    const QString texto = selecionados.first()->text();
    // When this changes the text, Edit1Change runs and clears the selection just clicked, since
    // the new text is not empty.
    Edit1->setText(texto);
    DefinirDica(Edit1, texto);
    DefinirDica(ListBox1, texto);
}

void TTelaAbrir::ListBox1MouseLeave() { DefinirDica(ListBox1, QString()); }

bool TTelaAbrir::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListBox1 && evento->type() == QEvent::Leave) ListBox1MouseLeave();
    return CDialogoSuave::eventFilter(objeto, evento);
}

// BitBtn1Click passes an empty reason when no file was chosen, so the icon then shows with no
// hint.
void TTelaAbrir::MostrarAviso(const QString& motivo) {
    // The picture alone would leave the user to guess: a file gone, a folder where it was, no permission.
    // Set as it is: a path may hold the "|" that a hint of the language file splits at.
    Image3->setToolTip(motivo);
    Image3->show();
}

void TTelaAbrir::BitBtn1Click() {
    // When the field passes the check, the typed path decides; otherwise m_Arquivo keeps whatever
    // the browser set.
    if (VerificarCampoNumerico(Edit1, 0, 0, 0, false, 0, true)) {
        // Clearing m_Arquivo here keeps a file chosen earlier by browsing from being loaded after
        // the typed path failed.
        if (!QFileInfo(Edit1->text()).isFile()) {
            MostrarAviso(CGerenciadorConfiguracao::DescreverArquivoInacessivel(Edit1->text()));
            m_Arquivo.clear();
            return;
        }
        Image3->hide();
        m_Arquivo = Edit1->text();
    }
    if (m_Arquivo.isEmpty()) {
        MostrarAviso(QString());
        return;
    }

    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    // The name is set before the load and cleared again on failure, so a failed load leaves no
    // file name in the manager.
    config->DefinirNomeArquivo(m_Arquivo);
    if (config->CarregarArquivo()) {
        config->DefinirConfiguracaoAberta(true);
        AdicionarArquivoRecente(*Aplicacao->GerenciadorPreferencias, m_Arquivo);
        const QString aviso = CGerenciadorConfiguracao::TextoAvisosArquivo(config->ObterAvisosArquivo(), m_Mensagens);
        if (!aviso.isEmpty()) CCaixaDialogo::Mensagem(this, aviso);
        m_PodeFechar = true;
        accept();
    } else {
        config->DefinirNomeArquivo(QString());
        CCaixaDialogo::Mensagem(
            this, CGerenciadorConfiguracao::TextoFalhaCargaArquivo(config->ObterErroArquivo(), m_Mensagens));
    }
}

void TTelaAbrir::BitBtn2Click() {
    m_PodeFechar = true;
    m_Arquivo.clear();
    QDialog::reject();
}

// Escape and any other reject go through BitBtn2Click, so every cancel clears m_Arquivo and raises
// m_PodeFechar.
void TTelaAbrir::reject() { BitBtn2Click(); }

void TTelaAbrir::closeEvent(QCloseEvent* evento) { FecharSePermitido(evento, FormCloseQuery()); }
