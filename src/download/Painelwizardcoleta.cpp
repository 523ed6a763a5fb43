/*
 * Builds and drives a multi-page wizard that downloads collections into a destination folder. The
 * source is either a connected device (internal flash or SD card) or a folder holding a
 * serial-number folder copied off a device. The pages are group boxes kept in m_PaginasColeta;
 * m_PaginaWizard names the current page, and m_Historico records the pages visited, so Voltar
 * retraces the path actually taken. Seguinte dispatches on m_PaginaWizard. The device path runs
 * Origem, Memória, Modo (for the SD card only) and Destino; the folder path runs Origem,
 * LocalOrigem, SeriesOrigem and Destino. Each step writes its answers into m_InfoColeta, and the
 * Destino step downloads through ManagerProgress, reports the result, and starts the management
 * wizard when a collection was stored.
 */
#include "download/Painelwizardcoleta.h"

#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Gerenciadorpreferencias.h"
#include "download/Deviceinterface.h"
#include "download/Managerprogress.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using namespace CriacaoControles;
using namespace PaineisColeta;

// Creates the pages, the controls on them and the three navigation buttons, and sets each choice's
// default.
TPainelWizardColeta::TPainelWizardColeta(CTelaPaineisColeta& tela)
    : CPainelTela(tela.ObterJanela(), QStringLiteral("PanelWizard")), m_Tela(tela) {
    // Page 0: where the data are.
    GrBxWizOrigemColeta =
        CriarPagina(this, QStringLiteral("GrBxWizOrigemColeta"), QStringLiteral(" Origem dos dados "));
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
    // Collecting from the device is the default source.
    RadioButton4->setChecked(true);

    // Page 2: which memory, with what the device tells of itself.
    GrBxWizTipoMemoria = CriarPagina(this, QStringLiteral("GrBxWizTipoMemoria"), QStringLiteral(" Memória "));
    StaticText8 = CriarTexto(GrBxWizTipoMemoria, QStringLiteral("StaticText8"), QString(), QRect(20, 30, 560, 40));
    RadioButton2 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton2"),
                                       QStringLiteral("Flash Interna"), QRect(40, 80, 300, 26));
    RadioButton3 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton3"), QStringLiteral("Cartão SD"),
                                       QRect(40, 112, 300, 26));
    RadioButton12 = Criar<QRadioButton>(GrBxWizTipoMemoria, QStringLiteral("RadioButton12"), QStringLiteral("File"),
                                        QRect(40, 144, 300, 26));
    // This option stays hidden. The folder path checks it, so that ObterTipoMemoria finds neither
    // visible memory checked and returns 2.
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
    // The device values are shown in bold in the Titulo1 colour, apart from their captions.
    for (QLabel* valor : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz})
        valor->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(Cores::Titulo1.name()));

    // Page 3: all records or a period.
    GrBxWizModoDeColeta = CriarPagina(this, QStringLiteral("GrBxWizModoDeColeta"), QStringLiteral(" Período "));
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
    // Both buttons are connected because toggled fires on each. RadioButton9Click reads the
    // current state, so either signal gives the right visibility.
    connect(RadioButton8, &QRadioButton::toggled, this, [this] { RadioButton9Click(); });
    connect(RadioButton9, &QRadioButton::toggled, this, [this] { RadioButton9Click(); });
    // Called once to match the default "all records" choice, which hides the period.
    RadioButton9Click();

    // Page 4: destination, erase, and the progress of the download.
    GrBxWizDiretorioPadrao = CriarPagina(this, QStringLiteral("GrBxWizDiretorioPadrao"), QStringLiteral(" Destino "));
    StaticText9 = CriarTexto(GrBxWizDiretorioPadrao, QStringLiteral("StaticText9"), QString(), QRect(20, 30, 560, 40));
    LabeledEdit1 = CriarEditPasta(GrBxWizDiretorioPadrao, QStringLiteral("LabeledEdit1"),
                                  QStringLiteral("Pasta das coletas"), QRect(20, 98, 520, 26), true);
    SpeedButton13 = CriarBotaoPasta(GrBxWizDiretorioPadrao, QStringLiteral("SpeedButton13"), QRect(546, 97, 40, 28));
    CheckBox2 = new QCheckBox(QStringLiteral("Quero escolher outra pasta para as coletas."), GrBxWizDiretorioPadrao);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(20, 132, 520, 24);
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(SpeedButton13, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { m_Tela.SpeedButton13Click(); }); });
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
    // The progress group stays hidden until a download runs.
    GroupBox26->hide();
    // Called after LabeledEdit1 exists, because the button's state depends on its text.
    CheckBox2Click();

    // Page 5: where the copied collections are.
    GrBxWizColetaDePastas =
        CriarPagina(this, QStringLiteral("GrBxWizColetaDePastas"), QStringLiteral(" Local de origem "));
    StaticText10 = CriarTexto(GrBxWizColetaDePastas, QStringLiteral("StaticText10"), QString(), QRect(20, 30, 560, 40));
    StaticText11 = CriarTexto(GrBxWizColetaDePastas, QStringLiteral("StaticText11"), QString(), QRect(20, 72, 560, 40));
    LabeledEdit2 = CriarEditPasta(GrBxWizColetaDePastas, QStringLiteral("LabeledEdit2"),
                                  QStringLiteral("Local das coletas copiadas"), QRect(20, 150, 520, 26), true);
    SpeedButton14 = CriarBotaoPasta(GrBxWizColetaDePastas, QStringLiteral("SpeedButton14"), QRect(546, 149, 40, 28));
    connect(SpeedButton14, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { SpeedButton14Click(); }); });

    // Page 6: the serial-number folders found there.
    GroupBox20 = CriarPagina(this, QStringLiteral("GroupBox20"), QStringLiteral(" Coletas disponíveis "));
    StaticText17 = CriarTexto(GroupBox20, QStringLiteral("StaticText17"), QString(), QRect(20, 30, 560, 22));
    StaticText19 = CriarTexto(GroupBox20, QStringLiteral("StaticText19"), QString(), QRect(20, 54, 560, 40));
    StaticText18 = CriarTexto(GroupBox20, QStringLiteral("StaticText18"), QString(), QRect(20, 96, 560, 22));
    ListBox1 = CriarLista(GroupBox20, QStringLiteral("ListBox1"), QRect(20, 126, 260, 250));

    // The order of this list does not decide navigation; PaginaColetaDe maps page numbers to these
    // boxes.
    m_PaginasColeta = {GrBxWizOrigemColeta,    GrBxWizTipoMemoria,    GrBxWizModoDeColeta,
                       GrBxWizDiretorioPadrao, GrBxWizColetaDePastas, GroupBox20};

    BitBtnVoltarWizard =
        CriarBotao(this, QStringLiteral("BitBtnVoltarWizard"), QStringLiteral("&Voltar"), QStringLiteral("Voltar"));
    // The buttons sit right to left, 110 wide with 10-pixel gaps: Cancelar at W-126, Seguinte at
    // W-246, Voltar at W-366.
    BitBtnVoltarWizard->setGeometry(LarguraJanela - 16 - 3 * 110 - 20, TopoBotoes, 110, 30);
    BitBtnAvancarWizard = CriarBotao(this, QStringLiteral("BitBtnAvancarWizard"), QStringLiteral("&Seguinte"),
                                     QStringLiteral("Seguinte"));
    BitBtnAvancarWizard->setGeometry(LarguraJanela - 16 - 2 * 110 - 10, TopoBotoes, 110, 30);
    BitBtn3 = CriarBotao(this, QStringLiteral("BitBtn3"), QStringLiteral("&Cancelar"), QStringLiteral("Cancelar"));
    BitBtn3->setGeometry(LarguraJanela - 16 - 110, TopoBotoes, 110, 30);
    connect(BitBtnVoltarWizard, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { BitBtnVoltarWizardClick(); }); });
    connect(BitBtnAvancarWizard, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { BitBtnAvancarWizardClick(); }); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(m_Tela.ObterJanela(), [this] { m_Tela.BitBtn3Click(); }); });
}
// An unknown page number gives nullptr.
QGroupBox* TPainelWizardColeta::PaginaColetaDe(int pagina) const {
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

// Resets the answers and every control to its default before showing the first page. The period
// defaults to the last 24 hours, and the destination is the screen's stored folder. The history
// restarts at Origem, so Voltar cannot reach a previous run's pages.
void TPainelWizardColeta::IniciarWizardColeta() {
    const QDateTime agora = CRelogio::Agora();
    m_InfoColeta = T_INFO_WIZARD_COLETA{};
    m_InfoColeta.inicio = DeDataHora(agora.addDays(-1));
    m_InfoColeta.fim = DeDataHora(agora);
    m_InfoColeta.pastaDestino = m_Tela.ObterPastaColeta();

    RadioButton4->setChecked(true);
    // Shows the pastaOrigem of the answers just reset.
    LabeledEdit2->setText(m_InfoColeta.pastaOrigem);
    LabeledEdit1->setText(m_InfoColeta.pastaDestino);
    CheckBox2->setChecked(false);
    // Called explicitly because setChecked(false) emits no toggled when the box was already
    // unchecked, yet the destination text may have changed.
    CheckBox2Click();
    RadioButton11->setChecked(true);
    RadioButton2->setChecked(true);
    for (QLabel* rotulo : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz}) rotulo->clear();
    RadioButton8->setChecked(true);
    // Called for the same reason, since RadioButton8 may already be checked.
    RadioButton9Click();
    DateInicialWiz->setDate(agora.addDays(-1).date());
    TimeInicialWiz->setTime(agora.addDays(-1).time());
    DateFinalWiz->setDate(agora.date());
    TimeFinalWiz->setTime(agora.time());
    GroupBox26->hide();
    ListBox1->clear();

    m_Historico.Reiniciar(PaginaOrigem);
    m_PaginaWizard = PaginaOrigem;
    m_Tela.MostrarPainel(this);
    MostrarPagina(m_PaginasColeta, GrBxWizOrigemColeta);
}

// Records the page in the history, so VoltarPaginaWizard can return to the page before it.
void TPainelWizardColeta::IrParaPagina(int pagina) {
    m_PaginaWizard = pagina;
    m_Historico.Avancar(pagina);
    MostrarPagina(m_PaginasColeta, PaginaColetaDe(pagina));
}

void TPainelWizardColeta::VoltarPaginaWizard() {
    m_PaginaWizard = m_Historico.Voltar();
    MostrarPagina(m_PaginasColeta, PaginaColetaDe(m_PaginaWizard));
}

// Each page validates its own answers before moving on. A page that fails its check stays where it
// is.
void TPainelWizardColeta::BitBtnAvancarWizardClick() {
    switch (m_PaginaWizard) {
    case PaginaOrigem: AvancarPaginaOrigem(); break;
    // Flash goes straight to the destination, because the period page applies only to the SD card.
    // With neither visible option checked, nothing happens.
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
        if (LabeledEdit2->text().isEmpty()) {
            m_Tela.MostrarMensagem("msgTelaColeta_Origem_Vazio");
            return;
        }
        ListarColetasOrigem(LabeledEdit2->text());
        IrParaPagina(PaginaSeriesOrigem);
        break;
    case PaginaSeriesOrigem: {
        const QListWidgetItem* item = ListBox1->currentItem();
        // Without a selected entry the click does nothing.
        if (!item || !item->isSelected()) return;
        m_InfoColeta.pastaOrigem = ObterPastaOrigem();
        IrParaPagina(PaginaDestino);
        break;
    }
    default: break;
    }
}

// The device path needs a successful connection. The erase question is shown, flash is preset, and
// MostrarInformacoesEquipamento may then switch the choice to the SD card when one is reported.
void TPainelWizardColeta::AvancarPaginaOrigem() {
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
    const QString local = m_Tela.ObterPreferencias()
                              ? m_Tela.ObterPreferencias()->ObterPreferencia(SEC_COLETA, KEY_NOMEPASTA_COLETA)
                              : QString();
    // The stored folder is offered only while it still exists as a directory; otherwise the field
    // starts empty.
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

// The answers are always written, even when all records were chosen.
void TPainelWizardColeta::AvancarPaginaModo() {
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

void TPainelWizardColeta::AvancarPaginaDestino() {
    const QString pasta = LabeledEdit1->text();
    int erro = 0;
    switch (VerificarDestino(pasta, &erro)) {
    case VerificacaoDestino::Vazio:
        // A stored folder that could not be taken is named with why, not asked for as if none were stored.
        if (m_Tela.ObterPastaColetaRecusada().isEmpty())
            m_Tela.MostrarMensagem("msgTelaColeta_Cam_Vazio");
        else
            m_Tela.MostrarMensagem(QStringLiteral("msgTelaColeta_PastaInvalida"), m_Tela.ObterPastaColetaRecusada());
        return;
    case VerificacaoDestino::Raiz: return;
    // A folder that cannot be written is reported with the error code VerificarDestino filled in.
    case VerificacaoDestino::NaoGravavel: m_Tela.MostrarErroSalvar(pasta, erro); return;
    case VerificacaoDestino::Valido: break;
    }
    m_InfoColeta.pastaDestino = pasta;
    // The erase answer is 1 for Sim and 0 otherwise. On the folder path it is always 0, since Não
    // was forced there.
    m_InfoColeta.apagar = RadioButton10->isChecked() ? 1 : 0;
    ColetarWizard();
}

// On the first page Voltar acts as Cancelar, because there is no earlier page in the history.
void TPainelWizardColeta::BitBtnVoltarWizardClick() {
    if (m_PaginaWizard == PaginaOrigem) {
        m_Tela.BitBtn3Click();
        return;
    }
    VoltarPaginaWizard();
}
void TPainelWizardColeta::RadioButton9Click() {
    const bool periodo = RadioButton9->isChecked();
    AdvSmoothLabel4->setVisible(periodo);
    GroupBox19->setVisible(periodo);
}

void TPainelWizardColeta::CheckBox2Click() {
    // With no folder chosen yet the button is the only way on: it does not wait for the box.
    SpeedButton13->setEnabled(CheckBox2->isChecked() || LabeledEdit1->text().isEmpty());
}
// The chosen folder goes only into the field. It is read when Seguinte is pressed on this page.
void TPainelWizardColeta::SpeedButton14Click() {
    const QString pasta = m_Tela.EscolherPasta(KEY_NOMEPASTA_COLETA);
    if (pasta.isEmpty()) return;
    LabeledEdit2->setText(pasta);
}

// Returns false when there is no device library or no connect window to borrow. Otherwise the
// window runs modally in collection mode with a connector built on the library, and its own result
// decides.
bool TPainelWizardColeta::ConectarEquipamento() {
    if (!m_Tela.ObterDeviceInterface()) return false;
    TTelaConectar* conectar = m_Tela.EmprestarConectar();
    if (!conectar) return false;
    conectar->DefinirModoColeta(true);
    conectar->DefinirConectorColeta(CriarConectorColeta(m_Tela.ObterDeviceInterface()));
    CExibicaoModal::Executar(conectar);
    return conectar->ObterConectadoColeta();
}

// Clears the labels first, so values from an earlier device never remain. If the library call
// fails, the stored members keep their earlier values and the labels stay blank.
void TPainelWizardColeta::MostrarInformacoesEquipamento() {
    for (QLabel* rotulo : {LabelTagWiz, LabelNumeroSerieWiz, LabelVersaoFirmWiz, LabelCartaoSDWiz}) rotulo->clear();
    int versao = 0, cartao = -1, serie = 0;
    QString tag;
    // A device gone silent keeps each read through the library's attempts and its pauses between them.
    if (!m_Tela.ChamarBiblioteca([&versao, &cartao, &serie, &tag](DeviceInterface& a) {
            versao = a.GetDeviceFirmwareVersion();
            cartao = a.IsSDCardAvailable();
            serie = a.GetDeviceSerialNumber();
            tag = a.GetDeviceTag();
        }))
        return;
    m_VersaoFirmware = uint16_t(versao);
    m_EstadoCartaoSD = cartao;
    m_NumeroSerie = serie;
    m_TagEquipamento = tag;

    if (m_VersaoFirmware != 0) LabelVersaoFirmWiz->setText(FormatarVersaoFirmware(m_VersaoFirmware));
    // A positive card state enables and selects the SD card, and zero disables it and selects
    // flash. A negative state leaves the card label blank and the choices untouched.
    if (m_EstadoCartaoSD > 0) {
        LabelCartaoSDWiz->setText(m_Tela.Msg("msgTelaColeta_Sim"));
        RadioButton3->setEnabled(true);
        RadioButton3->setChecked(true);
    } else if (m_EstadoCartaoSD == 0) {
        LabelCartaoSDWiz->setText(m_Tela.Msg("msgTelaColeta_Nao"));
        RadioButton3->setEnabled(false);
        RadioButton2->setChecked(true);
    }
    if (m_NumeroSerie != 0) LabelNumeroSerieWiz->setText(QString::number(m_NumeroSerie));
    // A tag of "0" is treated as no tag and left blank.
    if (m_TagEquipamento != QStringLiteral("0")) LabelTagWiz->setText(m_TagEquipamento);
}

// Returns 2 when neither visible memory is checked, which happens only when the hidden
// RadioButton12 holds the check.
int TPainelWizardColeta::ObterTipoMemoria() const {
    if (RadioButton2->isChecked()) return 0;
    if (RadioButton3->isChecked()) return 1;
    return 2;
}

// Joins the source field with the selected entry's name; with no entry, the name part is empty.
QString TPainelWizardColeta::ObterPastaOrigem() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    return JuntarCaminho(LabeledEdit2->text(), item ? item->text() : QString());
}

// The answers are copied into info before the download, so the worker reads a fixed copy. The
// memory kind is read from the radios, not from m_InfoColeta.memoria.
void TPainelWizardColeta::ColetarWizard() {
    const T_INFO_WIZARD_COLETA info = m_InfoColeta;
    const int memoria = ObterTipoMemoria();
    int serie = m_NumeroSerie;
    // For a folder source, the serial comes from the selected list entry, or 0 when none is
    // selected.
    if (memoria == 2 && !ObterSerieSelecionada(ListBox1, serie)) serie = 0;
    m_Tela.DefinirSerieUltimaColeta(serie);

    // With no device library nothing runs, and the error code is reported.
    int codigo = ManagerProgress::CodigoErro;
    if (m_Tela.ObterDeviceInterface()) {
        CCursorEspera cursor;
        GroupBox26->show();
        ProgressBar1->setValue(0);
        m_Tela.DefinirDescarregando(true);
        // The download runs on the progress thread while this thread keeps painting and moves the bar; the
        // screen's commands wait until it is done.
        ManagerProgress progresso;
        progresso.DefinirBarraProgresso(ProgressBar1);
        progresso.DefinirDeviceInterface(m_Tela.ObterDeviceInterface());
        progresso.DefinirControlesBloqueados({BitBtnAvancarWizard, BitBtnVoltarWizard, BitBtn3, CheckBox2,
                                              SpeedButton13, GroupBox23, m_Tela.ObterImagemFechar()});
        // The lambda captures copies only. Flash ignores the period, a whole SD card ignores it as
        // well, and a folder download is passed 0 in the serial's place.
        codigo = progresso.Executar([memoria, info, serie](DeviceInterface& a) {
            switch (memoria) {
            case 0: return a.DownloadFlash(serie, info.pastaDestino, info.apagar);
            case 1:
                if (info.todosRegistros) return a.DownloadWholeSD(serie, info.pastaDestino, info.apagar);
                return a.DownloadSD(info.inicio, info.fim, serie, info.pastaDestino, info.apagar);
            default: return a.DownloadFromFolder(info.pastaOrigem, 0, info.pastaDestino, info.apagar);
            }
        });
        // Cleared after Executar returns, so the screen's commands are accepted again.
        m_Tela.DefinirDescarregando(false);
        GroupBox26->hide();
    }
    MostrarResultadoColeta(codigo);
}

// ChaveResultadoColeta is told whether the source was a folder. An empty key shows no message.
void TPainelWizardColeta::MostrarResultadoColeta(int codigo) {
    const QString chave = ChaveResultadoColeta(codigo, ObterTipoMemoria() == 2);
    // A folder that is no collection is named, after what a source folder must be.
    if (chave == QLatin1String("msgColetaErrOrigem"))
        m_Tela.MostrarMensagem(chave, m_InfoColeta.pastaOrigem);
    else if (!chave.isEmpty())
        m_Tela.MostrarMensagem(chave);
    // Only a stored collection marks the collection done and opens the management wizard.
    if (VerificarColetaArmazenada(codigo)) {
        m_Tela.DefinirColetaFeita();
        m_Tela.IniciarWizardGerencial();
    }
}
// A folder that does not exist leaves the list and the screen as they were. Otherwise the screen's
// panel collections are cleared and the list is refilled. The first entry is selected, so Seguinte
// can proceed without a click.
void TPainelWizardColeta::ListarColetasOrigem(const QString& pasta) {
    bool existe = false;
    const QStringList series = ListarSeries(pasta, &existe);
    if (!existe) return;
    m_Tela.LimparColetasPainel();
    ListBox1->clear();
    ListBox1->addItems(series);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// Resets only the page and the history; the controls keep their contents.
void TPainelWizardColeta::Reiniciar() {
    m_PaginaWizard = PaginaOrigem;
    m_Historico.Reiniciar(PaginaOrigem);
}

// Re-evaluates the folder button, whose state depends on whether this field is empty.
void TPainelWizardColeta::DefinirPastaDestino(const QString& pasta) {
    LabeledEdit1->setText(pasta);
    CheckBox2Click();
}

// Pairs each static text with its message key and sets each caption from the screen's messages.
void TPainelWizardColeta::TraduzirTextos() {
    struct T_texto {
        CTextoEstatico* controle;
        const char* chave;
    };
    const T_texto textos[] = {
        {StaticText8, "msgTelaColeta_20"},  {StaticText12, "msgTelaColeta_22"}, {StaticText13, "msgTelaColeta_23"},
        {StaticText14, "msgTelaColeta_24"}, {StaticText15, "msgTelaColeta_25"}, {StaticText22, "msgTelaColeta_21"},
        {StaticText9, "msgTelaColeta_14"},  {StaticText10, "msgTelaColeta_26"}, {StaticText11, "msgTelaColeta_27"},
        {StaticText17, "msgTelaColeta_11"}, {StaticText19, "msgTelaColeta_12"}, {StaticText18, "msgTelaColeta_13"},
    };
    for (const T_texto& t : textos) t.controle->DefinirCaption(m_Tela.Msg(t.chave));
}
