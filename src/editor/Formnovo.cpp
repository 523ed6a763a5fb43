/*
 * A dialog that creates a new configuration file from a name and a folder. Each program-requested
 * show resets the fields to an empty name and the preferred folder, applies the language and loads
 * the messages. OK checks the name, then the folder, then that the folder is writable and the file
 * does not exist. It then has the configuration manager take the new name, load its defaults, save
 * them and read the file back. Only after all of that are the recent-file list and the folder
 * preference updated and the dialog accepted. m_PodeFechar, set only by a successful OK or by
 * Cancel, decides whether a close request is honoured.
 */
#include "editor/Formnovo.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "editor/Regraseditor.h"
#include "lang/Gerenciadoridioma.h"
#include "messages/Errosalvar.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

namespace {
// Size of the help balloon; its text is inset 8 pixels at the sides and 6 at the top and bottom.
constexpr int LARGURA_AJUDA = 185;
constexpr int ALTURA_AJUDA = 88;
constexpr int LARGURA_JANELA = 539;
}  // namespace

// CDialogoSuave takes the object name and the fixed size; Inicializar at the end gives the fields
// their first values.
TTelaNovo::TTelaNovo(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaNovo"), QSize(LARGURA_JANELA, 310), pai), m_Servicos(servicos) {
    setWindowTitle(QStringLiteral("Novo arquivo de configuração"));
    AdvSmoothLabelRegistros = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelRegistros"),
                                                QStringLiteral("Novo arquivo de configuração"));

    GroupBox5 = new QGroupBox(QStringLiteral("Nome"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(16, 52, 507, 62);
    Edit1 = new QLineEdit(GroupBox5);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 24, 440, 26);
    DefinirDica(Edit1, QStringLiteral("Digite o nome do arquivo de configuração"));
    // No blank at the start, never a "." (the program gives the extension), nothing a file name cannot hold.
    CFiltroTecla::Instalar(Edit1, [](QChar& tecla, const QString& atual) {
        // A blank is refused only as the first character; blanks later in the name pass.
        if (atual.isEmpty() && tecla == u' ') tecla = QChar(0);
        if (tecla == u'.') tecla = QChar(0);
        FiltrarTeclaNomeArquivo(tecla);
    });
    Image2 = new CImagemClicavel(GroupBox5);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(462, 28, 18, 18);
    Image2->setPixmap(ObterImagem(QStringLiteral("Aviso")));

    GroupBox1 = new QGroupBox(QStringLiteral("Diretório"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 122, 507, 62);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(12, 24, 404, 26);
    // Read-only, so the folder comes only from the preference or from the folder picker.
    Edit2->setReadOnly(true);
    DefinirDica(Edit2, QStringLiteral("Selecione o diretório para salvar o arquivo de configuração"));
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(422, 23, 30, 28);
    SpeedButton1->setIcon(QIcon(ObterImagem(QStringLiteral("Pasta"))));
    SpeedButton1->setAutoRaise(true);
    Image3 = new CImagemClicavel(GroupBox1);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(462, 28, 18, 18);
    Image3->setPixmap(ObterImagem(QStringLiteral("Aviso")));

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(16, 192, 507, 56);
    Image1 = new QLabel(GroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(12, 16, 24, 24);
    Image1->setPixmap(ObterImagem(QStringLiteral("Info")));
    StaticText1 = new CTextoEstatico(GroupBox2);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(46, 8, 450, 42);
    StaticText1->setWordWrap(true);

    BitBtnOK = CriarBotao(this, QStringLiteral("BitBtnOK"), QStringLiteral("OK"), QStringLiteral("Ok"));
    BitBtnOK->setGeometry(313, 264, 100, 30);
    // Default button, so Enter in the name field runs OK.
    BitBtnOK->setDefault(true);
    BitBtnCancelar =
        CriarBotao(this, QStringLiteral("BitBtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtnCancelar->setGeometry(423, 264, 100, 30);

    PanelHelp = new QFrame(this);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setGeometry(0, 0, LARGURA_AJUDA, ALTURA_AJUDA);
    PanelHelp->setStyleSheet(
        QStringLiteral("#PanelHelp { background: #fff8d8; border: 1px solid #c9a227; border-radius: 6px; }"));
    StaticText10 = new CTextoEstatico(PanelHelp);
    StaticText10->setObjectName(QStringLiteral("StaticText10"));
    StaticText10->setGeometry(8, 6, LARGURA_AJUDA - 16, ALTURA_AJUDA - 12);
    StaticText10->setWordWrap(true);
    StaticText10->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // A release on the balloon's text hides it (see eventFilter).
    StaticText10->installEventFilter(this);
    PanelHelp->hide();
    TimerHelp = new QTimer(this);
    TimerHelp->setObjectName(QStringLiteral("TimerHelp"));
    // The balloon hides itself 4000 ms after being shown.
    TimerHelp->setInterval(4000);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton1Click(); }); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, [this] { BitBtnOKClick(); }); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });
    connect(TimerHelp, &QTimer::timeout, this, [this] { TimerHelpTimer(); });
    // A click on a warning shows the balloon again only after OK has refused that field and set
    // its flag.
    connect(Image2, &CImagemClicavel::Clicado, this, [this] {
        if (m_AjudaNome) ReexibirAjuda();
    });
    connect(Image3, &CImagemClicavel::Clicado, this, [this] {
        if (m_AjudaPasta) ReexibirAjuda();
    });

    Inicializar();
}

// The saved folder is used only if it still exists as a directory; otherwise the home folder with
// a trailing "/" is used.
QString TTelaNovo::PastaPreferida() const {
    const QString pasta = m_Servicos.Preferencias->ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO);
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) return pasta;
    return QDir::homePath() + u'/';
}

QString TTelaNovo::MontarNomeArquivo(const QString& pasta, const QString& nome) {
    // A slash is added only when missing: "/dados" or "/dados/" with "teste" both give
    // "/dados/teste.KVZ".
    return (pasta.endsWith(u'/') ? pasta : pasta + u'/') + nome + QStringLiteral(".KVZ");
}

void TTelaNovo::Inicializar() {
    m_NomeArquivo.clear();
    Edit1->clear();
    Edit2->setText(PastaPreferida());
    Image2->hide();
    Image3->hide();
    // Until OK succeeds or Cancel runs, close requests are refused.
    m_PodeFechar = false;
}

void TTelaNovo::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // The base show runs first. Only program-requested shows reset the fields, so a restore from
    // minimized keeps what was typed.
    if (!evento->spontaneous()) FormShow();
}

void TTelaNovo::FormShow() {
    Inicializar();
    // Idioma is dereferenced without a check, so the services must carry a language manager before
    // the dialog is shown.
    m_Servicos.Idioma->AplicarIdioma(this);
    m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    StaticText1->DefinirCaption(m_Mensagens[QStringLiteral("msgTelaNovo_1")]);
    Edit1->setFocus();
}

void TTelaNovo::SpeedButton1Click() {
    // The picker opens at the preferred folder, not at Edit2's current text. An empty result, such
    // as a cancelled picker, leaves Edit2 unchanged.
    m_Diretorio = PastaPreferida();
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Pasta;
    pedido.pasta = m_Diretorio;
    const QString pasta = CCaixaDialogo::EscolherArquivo(this, pedido);
    if (!pasta.isEmpty()) Edit2->setText(pasta);
}

bool TTelaNovo::VerificarNomeArquivo(const QString& nome) {
    // For example, "" and " x" fail here, and "x.y" fails in the loop below.
    if (nome.isEmpty() || nome.front() == u' ') return false;
    for (QChar c : nome) {
        QChar filtrado = c;
        FiltrarTeclaNomeArquivo(filtrado);
        // Each character goes through the same filter as typed keys, so pasted text meets the same
        // rules. A "." or a control character is refused as well.
        if (filtrado.isNull() || c == u'.' || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

void TTelaNovo::BitBtnOKClick() {
    // An empty name, or one pasted past the key filter that would leave the chosen folder or give the
    // file another extension.
    if (!VerificarCampoNumerico(Edit1, 0, 0, 0, false, 0, true) || !VerificarNomeArquivo(Edit1->text())) {
        // Only one field's warning shows at a time, and the balloon appears beside it.
        Image2->show();
        Image3->hide();
        m_AjudaNome = true;
        MostrarAjuda(GroupBox5, Image2, m_Mensagens[QStringLiteral("msgHelp57")]);
        return;
    }
    if (!VerificarCampoNumerico(Edit2, 0, 0, 0, false, 0, true)) {
        Image2->hide();
        Image3->show();
        m_AjudaPasta = true;
        MostrarAjuda(GroupBox1, Image3, m_Mensagens[QStringLiteral("msgHelp56")]);
        return;
    }
    // The full path is built before the folder checks; m_Diretorio keeps the folder for the
    // preference.
    m_NomeArquivo = MontarNomeArquivo(Edit2->text(), Edit1->text());
    m_Diretorio = Edit2->text();

    // The folder may have been removed since it was chosen. Only its warning shows, without a
    // balloon.
    if (!QFileInfo(m_Diretorio).isDir()) {
        Image3->show();
        return;
    }
    Image3->hide();
    // The error code filled in by the writability check picks the text TextoErroSalvar builds.
    if (int erro = 0; !VerificarPastaGravavel(m_NomeArquivo, &erro)) {
        CCaixaDialogo::Mensagem(this, TextoErroSalvar(m_Mensagens, m_Diretorio, erro));
        return;
    }
    // An existing file is never overwritten. The name is cleared so ObterNomeArquivo reports
    // nothing.
    if (QFileInfo::exists(m_NomeArquivo)) {
        m_NomeArquivo.clear();
        CCaixaDialogo::Mensagem(this, m_Mensagens[QStringLiteral("msgTelaNovoArquiv_Exist")]);
        Image2->show();
        Image3->hide();
        return;
    }
    Image2->hide();
    Image3->hide();

    CGerenciadorConfiguracao* config = m_Servicos.Configuracao;
    config->DefinirNomeArquivo(m_NomeArquivo);
    if (!config->VerificarArquivoGravavel()) {
        // On failure the manager's file name is reset to empty, so it does not keep naming a file
        // it cannot write.
        config->DefinirNomeArquivo(QString());
        m_NomeArquivo.clear();
        CCaixaDialogo::Mensagem(this, m_Mensagens[QStringLiteral("msgInfoPrincipal_Err_Salvar")]);
        return;
    }
    // The manager's own parts, reset to their defaults, are what gets saved.
    config->ConfiguracaoPadrao();
    if (!config->SalvarArquivo(config->ObterConfigGerais(), config->ObterInterfaceSerial(),
                               config->ObterInterfaceEthernet(), config->ObterCanaisAnalogicos(),
                               config->ObterCanaisDigitais(), config->ObterCanaisRemotos(),
                               config->ObterCanaisVirtuais(), config->ObterRegistros(), config->ObterAlarmes())) {
        CCaixaDialogo::Mensagem(
            this, m_Mensagens[QStringLiteral("msgInfoPrincipal_Err_Salvar")] + config->ObterErroArquivo());
        return;
    }
    // The new file is what the configuration was last loaded from: reading it back makes the defaults the
    // snapshot, so the editor's undo puts them back (and the configuration no longer counts as read from
    // the device). A file that does not read back is not left behind, and the message says why.
    if (!config->CarregarArquivo()) {
        QFile::remove(m_NomeArquivo);
        CCaixaDialogo::Mensagem(
            this, m_Mensagens[QStringLiteral("msgInfoPrincipal_Err_Salvar")] + config->ObterErroArquivo());
        return;
    }
    // The recent list and the folder preference change only after every step succeeded, so the
    // next PastaPreferida opens here.
    AdicionarArquivoRecente(*m_Servicos.Preferencias, m_NomeArquivo);
    m_Servicos.Preferencias->DefinirPreferencia(SEC_APLICACAO, KEY_DIRETORIO, m_Diretorio);
    config->DefinirOrigem(2);
    config->DefinirConfiguracaoAberta(true);
    // The flag is set before accept so the close that follows is allowed.
    m_PodeFechar = true;
    accept();
}

void TTelaNovo::BitBtnCancelarClick() {
    m_PodeFechar = true;
    m_NomeArquivo.clear();
    // Calls the base reject directly, because the override of reject comes back here.
    QDialog::reject();
}

void TTelaNovo::reject() { BitBtnCancelarClick(); }

// FecharSePermitido gets the flag from FormCloseQuery, which is set only by a successful OK or by
// Cancel.
void TTelaNovo::closeEvent(QCloseEvent* evento) { FecharSePermitido(evento, FormCloseQuery()); }

void TTelaNovo::MostrarAjuda(QGroupBox* grupo, QWidget* imagem, const QString& texto) {
    // While the balloon is shown, a new refusal changes neither its text nor its place and does
    // not restart its timer.
    if (PanelHelp->isVisible()) return;
    // The warning's position inside its group plus the group's position gives a point in dialog
    // coordinates, which is placed within the visible area.
    PanelHelp->move(PosicionarAjuda(grupo->pos() + imagem->pos(), PanelHelp->size(), ObterAreaVisivel(this)));
    StaticText10->DefinirCaption(texto);
    PanelHelp->raise();
    PanelHelp->show();
    TimerHelp->start();
}

// The balloon comes back with its last text and position, and the timer restarts its 4 s.
void TTelaNovo::ReexibirAjuda() {
    PanelHelp->raise();
    PanelHelp->show();
    TimerHelp->start();
}

void TTelaNovo::TimerHelpTimer() {
    PanelHelp->hide();
    // Stopping the timer makes each show hide the balloon once.
    TimerHelp->stop();
}

bool TTelaNovo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == StaticText10 && evento->type() == QEvent::MouseButtonRelease) {
        StaticText10Click();
        // The release is consumed after hiding the balloon; every other event goes to the base
        // filter.
        return true;
    }
    return CDialogoSuave::eventFilter(objeto, evento);
}
