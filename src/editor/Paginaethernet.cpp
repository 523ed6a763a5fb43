/*
 * Builds and runs the Ethernet interface page of the configuration editor, using Qt widgets. The
 * constructor lays out one group box per service (TCP/IP, FTP, SMTP, SNMP, HTTP, Modbus TCP) plus
 * an empty one, all in the same rectangle, and a column of buttons that decides which group is in
 * front. The editor drives the page through the hooks filled at the end of the constructor:
 * Preencher loads the working copy into the controls, Avancar checks them and may refuse a field,
 * Aplicar stores them back, and Reiniciar forgets the recipient lists. Every rule about what is
 * enabled, lit or valid is computed from an ObterForm snapshot of all controls. The SMTP recipient
 * list is tracked against the manager's copy, so that alarm e-mail references can be remapped when
 * the list is reordered or edited.
 */
#include "editor/Paginaethernet.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Registradoresdispositivo.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formdestinatarios.h"
#include "editor/Paginaseditor.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimeEdit>

#include <algorithm>

using namespace CriacaoControles;

namespace {

using RegistradoresDispositivo::CaracteresComunidade;
using RegistradoresDispositivo::CaracteresIP;
using RegistradoresDispositivo::CaracteresMensagem;
using RegistradoresDispositivo::CaracteresNome;
using RegistradoresDispositivo::CaracteresSenha;
using RegistradoresDispositivo::CaracteresSenhaSMTP;
using RegistradoresDispositivo::CaracteresTituloEMail;
// Port fields take at most this many characters. CriarEditPorta passes it as the edit's length
// limit.
constexpr int MaximoDigitosPorta = 5;

// Where the sub-pages stand, one over the other.
const QRect GeometriaServicos(176, 52, 478, 396);

// The warning signs of each sub-page, hidden when its check runs again.
const std::array<QStringList, NumServicosEthernet> SinaisServicos = {
    QStringList{"Image10", "Image11", "Image12", "Image13"},
    QStringList{"Image14", "Image15", "Image16", "Image17", "Image18", "Image20", "Image72"},
    QStringList{"Image28", "Image22", "Image26", "Image24", "Image70", "Image96"},
    QStringList{"Image35", "Image34", "Image38", "Image37"},
    QStringList{"Image36", "Image23"},
    QStringList{"Image39"},
};

// A port: up to five digits, at first the member's default (a new configuration's).
CEditRotulado* CriarEditPorta(QWidget* pai, const char* nome, const QString& rotulo, QRect geometria,
                              int32_t T_interf_ethernet::*membro) {
    // The length limit comes first. The validator below then restricts those characters to digits.
    CEditRotulado* edit = CriarEdit(pai, nome, rotulo, geometria, MaximoDigitosPorta);
    // The pattern `\d*` also accepts an empty field, so a port may be left blank while typing. The
    // validator is parented to the edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    // The pointer to member picks which port of a fresh configuration's Ethernet record is shown.
    // For example, &T_interf_ethernet::PortaFTP shows the default FTP port until Preencher
    // overwrites it with the stored value.
    edit->setText(QString::number(ValoresPadrao().InterfaceEthernet.*membro));
    return edit;
}

// A password: masked, never shown in the clear.
CEditRotulado* CriarEditSenha(QWidget* pai, const char* nome, QRect geometria, int limite) {
    // The label is always "Senha". Only the geometry and the length limit differ between the FTP,
    // upload and SMTP passwords.
    CEditRotulado* edit = CriarEdit(pai, nome, QStringLiteral("Senha"), geometria, limite);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Section headings inside a service group: a plain label whose font is copied and then set to
// bold, so the family and size stay the panel's own.
QLabel* CriarTitulo(QWidget* pai, const char* nome, const QString& texto, QRect geometria) {
    auto* rotulo = Criar<QLabel>(pai, nome, texto, geometria);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    return rotulo;
}

// Sets one enabled state on a whole list of controls. Every pointer in the list is dereferenced,
// so each must already have been created.
void Habilitar(std::initializer_list<QWidget*> controles, bool habilitar) {
    for (QWidget* w : controles) w->setEnabled(habilitar);
}

}  // namespace

// The page is created with `new` and no pointer is kept. Its QObject parent, the panel, owns it,
// and the editor reaches it only through the hooks the constructor fills.
void CriarPaginaInterfaceEthernet(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaInterfaceEthernet(tela, painel, ganchos);
}

// The order of steps matters. The groups must exist before CriarSeletor and the Criar* methods,
// which index GruposServicos. All widgets must exist before AtualizarHabilitacao, which reads
// every control through ObterForm.
CPaginaInterfaceEthernet::CPaginaInterfaceEthernet(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaInterfaceEthernet"));

    // GroupBoxNone has no title or children. TrazerServicoParaFrente shows it whenever no valid
    // service index is given, so that the area is never left empty.
    GroupBoxNone = CriarGrupo(painel, "GroupBoxNone", QString(), GeometriaServicos);
    GruposServicos[ServicoTCPIP] = CriarGrupo(painel, "GroupBoxTCPIP", QStringLiteral("TCP/IP"), GeometriaServicos);
    GruposServicos[ServicoFTP] = CriarGrupo(painel, "GroupBoxFTP", QStringLiteral("FTP"), GeometriaServicos);
    GruposServicos[ServicoSMTP] = CriarGrupo(painel, "GroupBoxSMTP", QStringLiteral("SMTP"), GeometriaServicos);
    GruposServicos[ServicoSNMP] = CriarGrupo(painel, "GroupBoxSNMP", QStringLiteral("SNMP"), GeometriaServicos);
    GruposServicos[ServicoHTTP] = CriarGrupo(painel, "GroupBoxHTTP", QStringLiteral("HTTP"), GeometriaServicos);
    GruposServicos[ServicoModbusTCP] =
        CriarGrupo(painel, "GroupBoxModbusTCP", QStringLiteral("Modbus TCP"), GeometriaServicos);
    CriarSeletor(painel);
    CriarTCPIP();
    CriarFTP();
    CriarSMTP();
    CriarSNMP();
    CriarHTTP();
    CriarModbusTCP();
    // As designed: every service off, the empty group in front.
    TrazerServicoParaFrente(-1);
    // Runs with every checkbox still at its initial state. All service fields therefore start
    // disabled, matching the explicit Habilitar(..., false) calls in each Criar* method.
    AtualizarHabilitacao();

    // The hooks capture `this`. They are valid only while the panel, and with it this page, is
    // alive.
    ganchos.Preencher = [this] { Preencher(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
    // Clearing the flag makes the next ConhecerListas take the working list as the new baseline
    // without remapping any alarms.
    ganchos.Reiniciar = [this] { m_ListasConhecidas = false; };
}

void CPaginaInterfaceEthernet::CriarSeletor(QWidget* painel) {
    GroupBoxServicos = CriarGrupo(painel, "GroupBoxServicos", QString::fromUtf8("Serviços"), QRect(16, 52, 150, 396));
    const char* nomes[NumServicosEthernet] = {"ButtonTCPIP", "ButtonFTP",  "ButtonSMTP",
                                              "ButtonSNMP",  "ButtonHTTP", "ButtonModbusTCP"};
    const char* textos[NumServicosEthernet] = {"TCP/IP", "FTP", "SMTP", "SNMP", "HTTP", "Modbus TCP"};
    // TCP/IP has no indicator: the addresses are in use whenever the interface is.
    const char* indicadores[NumServicosEthernet] = {nullptr, "Image29", "Image30", "Image31", "Image33", "Image32"};
    // Buttons are stacked 38 pixels apart. For i = 2 (SMTP) the button's top is 28 + 76 = 104 and
    // its indicator's top is 36 + 76 = 112, so the indicator sits 8 pixels lower to centre it
    // beside the button.
    for (int i = 0; i < NumServicosEthernet; ++i) {
        QPushButton* botao = Criar<QPushButton>(GroupBoxServicos, nomes[i], QString::fromLatin1(textos[i]),
                                                QRect(12, 28 + i * 38, 100, 32));
        botao->setAutoDefault(false);
        // Speed buttons: no keyboard focus, so the window's own keys keep working.
        botao->setFocusPolicy(Qt::NoFocus);
        botao->hide();
        // Each button passes its own index, in the order of the Servico constants, to
        // ButtonServicoClick. The names and texts above must therefore stay in that same order.
        connect(botao, &QPushButton::clicked, this, [this, i] { ButtonServicoClick(i); });
        BotoesServicos[std::size_t(i)] = botao;
        // TCP/IP's entry in Indicadores is not set here. MostrarServicoEthernet ignores
        // indicators, and the loops in CheckBoxDesabilitaInterfaceETHClick and
        // AtualizarIndicadores skip null entries.
        if (indicadores[i]) {
            QLabel* indicador =
                Criar<QLabel>(GroupBoxServicos, indicadores[i], QString(), QRect(120, 36 + i * 38, 16, 16));
            indicador->setPixmap(ObterImagem(QStringLiteral("Uncheck")));
            indicador->hide();
            Indicadores[std::size_t(i)] = indicador;
        }
    }
    // The check box sits below the six buttons. The last button's top is 28 + 5×38 = 218, and it
    // ends at 250, before 262.
    CheckBoxDesabilitaInterfaceETH = Criar<QCheckBox>(GroupBoxServicos, "CheckBoxDesabilitaInterfaceETH",
                                                      QStringLiteral("Desabilitar todos"), QRect(12, 262, 130, 22));
    // Starts checked to match the hidden buttons and the empty group in front. Changing it later
    // runs CheckBoxDesabilitaInterfaceETHClick, which shows or hides the whole selector.
    CheckBoxDesabilitaInterfaceETH->setChecked(true);
    GroupBox42 = CriarGrupo(GroupBoxServicos, "GroupBox42", QString(), QRect(8, 294, 134, 92));
    // The hint's text comes from the message table (msgInfoConfg_12) when the editor is shown.
    auto* dica = new CTextoEstatico(
        QString::fromUtf8("Clique nos botões para configurar os serviços da interface Ethernet."), GroupBox42);
    dica->setObjectName(QStringLiteral("StaticText7"));
    dica->setGeometry(8, 8, 118, 76);
    dica->setWordWrap(true);
    dica->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    GroupBox42->hide();
    connect(CheckBoxDesabilitaInterfaceETH, &QCheckBox::toggled, this,
            [this] { CheckBoxDesabilitaInterfaceETHClick(); });
}

// TCP/IP sub-page: automatic or manual IP, the three addresses, and the DNS options. Each address
// edit is followed by its warning sign, which Avancar hides and the screen's refusal shows again.
void CPaginaInterfaceEthernet::CriarTCPIP() {
    QGroupBox* tcpip = GruposServicos[ServicoTCPIP];
    QGroupBox* ip = CriarGrupo(tcpip, "GroupBox27", QString::fromUtf8("Configurações de IP"), QRect(12, 24, 454, 150));
    ConfigIPAuto =
        Criar<QRadioButton>(ip, "ConfigIPAuto", QString::fromUtf8("Obter configurações de IP automaticamente (DHCP)"),
                            QRect(14, 26, 430, 22));
    ConfigIPManual = Criar<QRadioButton>(ip, "ConfigIPManual", QString::fromUtf8("Utilizar estas configurações de IP"),
                                         QRect(14, 52, 430, 22));
    // Automatic IP starts checked. This, together with DNSAuto below, keeps the two radio pairs in
    // agreement from the start.
    ConfigIPAuto->setChecked(true);
    LabeledEdit6 =
        CriarEdit(ip, "LabeledEdit6", QString::fromUtf8("Endereço IP"), QRect(14, 108, 118, 24), CaracteresIP);
    m_Tela.CriarSinalAviso(ip, QStringLiteral("Image10"), 136, 111);
    LabeledEdit9 =
        CriarEdit(ip, "LabeledEdit9", QString::fromUtf8("Máscara de sub-rede"), QRect(164, 108, 118, 24), CaracteresIP);
    m_Tela.CriarSinalAviso(ip, QStringLiteral("Image11"), 286, 111);
    LabeledEdit11 =
        CriarEdit(ip, "LabeledEdit11", QString::fromUtf8("Gateway padrão"), QRect(314, 108, 112, 24), CaracteresIP);
    m_Tela.CriarSinalAviso(ip, QStringLiteral("Image12"), 430, 111);

    QGroupBox* dns =
        CriarGrupo(tcpip, "GroupBox28", QString::fromUtf8("Configurações de DNS"), QRect(12, 184, 454, 160));
    CheckBoxDNSEnabled =
        Criar<QCheckBox>(dns, "CheckBoxDNSEnabled", QString::fromUtf8("Não Utilizar DNS"), QRect(14, 26, 430, 22));
    DNSAuto = Criar<QRadioButton>(
        dns, "DNSAuto", QString::fromUtf8("Obter configurações de DNS automaticamente (DHCP)"), QRect(14, 54, 430, 22));
    DNSManual = Criar<QRadioButton>(dns, "DNSManual", QString::fromUtf8("Utilizar estas configurações de DNS"),
                                    QRect(14, 80, 430, 22));
    DNSAuto->setChecked(true);
    LabeledEdit12 =
        CriarEdit(dns, "LabeledEdit12", QString::fromUtf8("Servidor DNS"), QRect(14, 126, 118, 24), CaracteresIP);
    m_Tela.CriarSinalAviso(dns, QStringLiteral("Image13"), 136, 129);
    // The address and DNS edits start disabled. AtualizarHabilitacao later enables them according
    // to HabilitacaoEthernet.
    Habilitar({LabeledEdit6, LabeledEdit9, LabeledEdit11, LabeledEdit12}, false);

    // Addresses are typed as digits and dots.
    for (CEditRotulado* edit : {LabeledEdit6, LabeledEdit9, LabeledEdit11})
        CFiltroTecla::Instalar(edit, CFiltroTecla::Tipo::Numerica);
    // The DNS server takes digits and dots only while DNS is not used.
    CFiltroTecla::Instalar(LabeledEdit12, [this](QChar& tecla, const QString&) {
        // The check box is read at every key press, so the filter follows its current state
        // without being reinstalled.
        if (CheckBoxDNSEnabled->isChecked()) FiltrarTeclaNumerica(tecla);
    });

    // The two radio pairs are coupled: choosing manual IP also chooses manual DNS, and the
    // reverse. The chain ends because setChecked on a radio that is already checked emits no
    // toggled. For example, clicking ConfigIPManual checks DNSManual, whose handler checks
    // ConfigIPManual again, which is already on, so nothing more fires.
    for (QRadioButton* radio : {ConfigIPAuto, ConfigIPManual})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool marcado) {
            // Each click emits toggled twice, once for the radio turned off and once for the one
            // turned on. Only the second runs the coupling and the refresh.
            if (!marcado) return;
            // The device takes the DNS server from the same DHCP lease as its address, or from none.
            (radio == ConfigIPAuto ? DNSAuto : DNSManual)->setChecked(true);
            AtualizarHabilitacao();
        });
    for (QRadioButton* radio : {DNSAuto, DNSManual})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool marcado) {
            if (!marcado) return;
            (radio == DNSAuto ? ConfigIPAuto : ConfigIPManual)->setChecked(true);
            AtualizarHabilitacao();
        });
    // Besides refreshing what is enabled, the handler resets the DNS server text to the working
    // copy's value.
    connect(CheckBoxDNSEnabled, &QCheckBox::toggled, this, [this] { CheckBoxDNSEnabledClick(); });
}

// FTP sub-page with two independent parts: file access (user, password, port) and the daily upload
// (address, port, user, password, time). Each part is enabled by its own check box.
void CPaginaInterfaceEthernet::CriarFTP() {
    QGroupBox* ftp = GruposServicos[ServicoFTP];
    QGroupBox* acesso = CriarGrupo(ftp, "GroupBox16", QString(), QRect(12, 24, 454, 110));
    AcessoArquivosFTP = Criar<QCheckBox>(acesso, "AcessoArquivosFTP", QStringLiteral("Acesso a arquivos por FTP"),
                                         QRect(14, 12, 400, 22));
    LabeledEdit13 =
        CriarEdit(acesso, "LabeledEdit13", QString::fromUtf8("Usuário"), QRect(14, 66, 170, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image14"), 188, 69);
    LabeledEdit14 = CriarEditSenha(acesso, "LabeledEdit14", QRect(214, 66, 110, 24), CaracteresSenha);
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image15"), 328, 69);
    // The FTP port is stored as a member of T_interf_ethernet, and its default comes from the same
    // member of a fresh configuration.
    LabeledEdit17 = CriarEditPorta(acesso, "LabeledEdit17", QStringLiteral("Porta"), QRect(354, 66, 70, 24),
                                   &T_interf_ethernet::PortaFTP);
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image16"), 428, 69);

    QGroupBox* coleta = CriarGrupo(ftp, "GroupBox17", QString(), QRect(12, 144, 454, 166));
    EnvioColetaDiaria = Criar<QCheckBox>(coleta, "EnvioColetaDiaria",
                                         QString::fromUtf8("Envio de coleta diária por FTP"), QRect(14, 12, 400, 22));
    LabeledEdit51 =
        CriarEdit(coleta, "LabeledEdit51", QString::fromUtf8("Endereço"), QRect(14, 66, 270, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(coleta, QStringLiteral("Image17"), 288, 69);
    LabeledEdit1 = CriarEditPorta(coleta, "LabeledEdit1", QStringLiteral("Porta"), QRect(354, 66, 70, 24),
                                  &T_interf_ethernet::PortaColetaDiaria);
    m_Tela.CriarSinalAviso(coleta, QStringLiteral("Image72"), 428, 69);
    LabeledEdit15 =
        CriarEdit(coleta, "LabeledEdit15", QString::fromUtf8("Usuário"), QRect(14, 122, 170, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(coleta, QStringLiteral("Image18"), 188, 125);
    LabeledEdit16 = CriarEditSenha(coleta, "LabeledEdit16", QRect(214, 122, 110, 24), CaracteresSenha);
    m_Tela.CriarSinalAviso(coleta, QStringLiteral("Image20"), 328, 125);
    Label14 = Criar<QLabel>(coleta, "Label14", QString::fromUtf8("Horário"), QRect(354, 101, 80, 18));
    DateTimePicker1 = Criar<QTimeEdit>(coleta, "DateTimePicker1", QRect(354, 122, 70, 24));
    DateTimePicker1->setDisplayFormat(QStringLiteral("HH:mm"));
    // Until Preencher puts in a stored time, the picker holds the default collection time.
    // EnvioColetaDiariaClick resets it to that same default each time the upload is ticked.
    DateTimePicker1->setTime(HorarioColetaPadrao());
    // Label14 is disabled together with the picker, so the "Horário" caption greys out along with
    // it.
    Habilitar({LabeledEdit13, LabeledEdit14, LabeledEdit17, LabeledEdit51, LabeledEdit1, LabeledEdit15, LabeledEdit16,
               DateTimePicker1, Label14},
              false);

    // Without DNS the upload server can only be given as an address.
    CFiltroTecla::Instalar(LabeledEdit51, [this](QChar& tecla, const QString&) {
        if (CheckBoxDNSEnabled->isChecked()) FiltrarTeclaNumerica(tecla);
    });
    // File access only refreshes the controls and the indicators. Unlike the upload box, it writes
    // nothing to the working copy.
    connect(AcessoArquivosFTP, &QCheckBox::toggled, this, [this] {
        AtualizarHabilitacao();
        AtualizarIndicadores();
    });
    // The upload box has its own handler because it also writes the working copy and resets the
    // time.
    connect(EnvioColetaDiaria, &QCheckBox::toggled, this, [this] { EnvioColetaDiariaClick(); });
}

// SMTP sub-page: server, port and credentials under one heading, sender and subject under another,
// a fixed message limited by LimitarMensagem, and the recipient count with the button that opens
// the recipients dialog.
void CPaginaInterfaceEthernet::CriarSMTP() {
    QGroupBox* smtp = GruposServicos[ServicoSMTP];
    CheckBox17 = Criar<QCheckBox>(smtp, "CheckBox17", QStringLiteral("Habilitar"), QRect(14, 24, 200, 22));
    Label19 = CriarTitulo(smtp, "Label19", QString::fromUtf8("Autenticação"), QRect(14, 52, 200, 18));
    LabeledEdit21 =
        CriarEdit(smtp, "LabeledEdit21", QString::fromUtf8("Endereço IP"), QRect(14, 94, 200, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image28"), 218, 97);
    LabeledEdit20 = CriarEditPorta(smtp, "LabeledEdit20", QStringLiteral("Porta"), QRect(244, 94, 70, 24),
                                   &T_interf_ethernet::PortaSMTP);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image22"), 318, 97);
    LabeledEdit18 =
        CriarEdit(smtp, "LabeledEdit18", QString::fromUtf8("Usuário"), QRect(14, 144, 200, 24), CaracteresNome);
    LabeledEdit19 = CriarEditSenha(smtp, "LabeledEdit19", QRect(244, 144, 120, 24), CaracteresSenhaSMTP);

    Label18 = CriarTitulo(smtp, "Label18", QStringLiteral("E-mail"), QRect(14, 176, 200, 18));
    LabeledEdit22 =
        CriarEdit(smtp, "LabeledEdit22", QStringLiteral("Remetente"), QRect(14, 218, 200, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image26"), 218, 221);
    LabeledEditTituloMail = CriarEdit(smtp, "LabeledEditTituloMail", QStringLiteral("Titulo"), QRect(244, 218, 180, 24),
                                      CaracteresTituloEMail);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image70"), 428, 221);

    Label16 = CriarTitulo(smtp, "Label16", QStringLiteral("Mensagem Fixa"), QRect(14, 252, 200, 18));
    // The message is a QPlainTextEdit, not a labelled edit. Its length is therefore enforced
    // through the document's contentsChange signal rather than an edit limit.
    Memo1 = new QPlainTextEdit(smtp);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(14, 272, 250, 80);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on, as in every other field of the page.
    Memo1->setTabChangesFocus(true);
    // This page filters the memo's events, so that eventFilter can put the cursor at the start on
    // focus.
    Memo1->installEventFilter(this);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image24"), 268, 275);

    LabelListaDestinatarios = CriarTitulo(smtp, "LabelListaDestinatarios", QString::fromUtf8("Lista de Destinatários"),
                                          QRect(296, 252, 170, 18));
    Label7 = Criar<QLabel>(smtp, "Label7", QString::fromUtf8("Destinatários configurados:"), QRect(296, 274, 170, 18));
    // Placeholder text. AtualizarContagemDestinatarios replaces it from the working copy's
    // recipient list each time the page is filled or SMTP is brought to the front.
    Label23 = Criar<QLabel>(smtp, "Label23", QStringLiteral("0/10"), QRect(296, 294, 60, 18));
    SpeedButton18 = Criar<QPushButton>(smtp, "SpeedButton18", QStringLiteral("Editar lista"), QRect(296, 320, 120, 30));
    SpeedButton18->setAutoDefault(false);
    m_Tela.CriarSinalAviso(smtp, QStringLiteral("Image96"), 422, 326);
    Habilitar({LabeledEdit21, LabeledEdit18, LabeledEdit19, LabeledEdit20, LabeledEdit22, LabeledEditTituloMail, Memo1,
               LabelListaDestinatarios, SpeedButton18, Label16, Label18, Label19, Label7, Label23},
              false);

    // Without DNS the server can only be given as an address.
    CFiltroTecla::Instalar(LabeledEdit21, [this](QChar& tecla, const QString&) {
        if (CheckBoxDNSEnabled->isChecked()) FiltrarTeclaNumerica(tecla);
    });
    // contentsChange fires after every edit, including setPlainText and the trimming done by
    // LimitarMensagem itself. That is why LimitarMensagem and DefinirMensagem use
    // m_AjustandoMensagem.
    connect(Memo1->document(), &QTextDocument::contentsChange, this,
            [this](int posicao, int removidos, int inseridos) { LimitarMensagem(posicao, removidos, inseridos); });
    connect(CheckBox17, &QCheckBox::toggled, this, [this] {
        AtualizarHabilitacao();
        AtualizarIndicadores();
    });
    // The dialog runs through ExecutarProtegido with the screen, not as a direct call.
    connect(SpeedButton18, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(&m_Tela, [this] { SpeedButton18Click(); }); });
}

// SNMP sub-page: read access (community and port), and trap sending (address and port) behind a
// second check box. Trap sending can only be switched on while SNMP itself is on.
void CPaginaInterfaceEthernet::CriarSNMP() {
    QGroupBox* snmp = GruposServicos[ServicoSNMP];
    HabilitarSNMP = Criar<QCheckBox>(snmp, "HabilitarSNMP", QStringLiteral("Habilitar"), QRect(14, 24, 200, 22));
    QGroupBox* leitura = CriarGrupo(snmp, "GroupBox15", QStringLiteral("Leitura de OID"), QRect(12, 54, 454, 90));
    LabeledEdit27 = CriarEdit(leitura, "LabeledEdit27", QString::fromUtf8("Comunidade pública"), QRect(14, 50, 200, 24),
                              CaracteresComunidade);
    // The community also starts at a fresh configuration's value, like the ports set by
    // CriarEditPorta.
    LabeledEdit27->setText(ValoresPadrao().InterfaceEthernet.ComunidadePublica);
    m_Tela.CriarSinalAviso(leitura, QStringLiteral("Image35"), 218, 53);
    LabeledEdit26 = CriarEditPorta(leitura, "LabeledEdit26", QStringLiteral("Porta"), QRect(244, 50, 70, 24),
                                   &T_interf_ethernet::PortaLeituraSNMP);
    m_Tela.CriarSinalAviso(leitura, QStringLiteral("Image34"), 318, 53);

    QGroupBox* traps = CriarGrupo(snmp, "GroupBox14", QStringLiteral("Envio de Traps"), QRect(12, 154, 454, 120));
    HabilitarEnvioTraps = Criar<QCheckBox>(traps, "HabilitarEnvioTraps", QStringLiteral("Habilitar envio de Traps"),
                                           QRect(14, 26, 300, 22));
    LabeledEdit52 =
        CriarEdit(traps, "LabeledEdit52", QString::fromUtf8("Endereço"), QRect(14, 80, 270, 24), CaracteresNome);
    m_Tela.CriarSinalAviso(traps, QStringLiteral("Image38"), 288, 83);
    LabeledEdit24 = CriarEditPorta(traps, "LabeledEdit24", QStringLiteral("Porta"), QRect(314, 80, 70, 24),
                                   &T_interf_ethernet::PortaTraps);
    m_Tela.CriarSinalAviso(traps, QStringLiteral("Image37"), 388, 83);
    // HabilitarEnvioTraps is disabled here along with the fields. AtualizarHabilitacao enables it
    // from h.snmp and the trap fields from h.traps.
    Habilitar({LabeledEdit27, LabeledEdit26, HabilitarEnvioTraps, LabeledEdit52, LabeledEdit24}, false);

    connect(HabilitarSNMP, &QCheckBox::toggled, this, [this] {
        AtualizarHabilitacao();
        AtualizarIndicadores();
    });
    // Trap sending has no indicator of its own, so only the enabled states are refreshed.
    connect(HabilitarEnvioTraps, &QCheckBox::toggled, this, [this] { AtualizarHabilitacao(); });
}

// HTTP sub-page: the service port and the page refresh interval in seconds, both enabled by a
// single check box.
void CPaginaInterfaceEthernet::CriarHTTP() {
    QGroupBox* http = GruposServicos[ServicoHTTP];
    HabilitarHTTP = Criar<QCheckBox>(http, "HabilitarHTTP", QStringLiteral("Habilitar"), QRect(14, 24, 200, 22));
    QGroupBox* acesso = CriarGrupo(http, "GroupBox5", QStringLiteral("Acesso"), QRect(12, 54, 454, 90));
    LabeledEdit28 = CriarEditPorta(acesso, "LabeledEdit28", QString::fromUtf8("Porta do serviço"),
                                   QRect(14, 50, 70, 24), &T_interf_ethernet::PortaHTTP);
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image36"), 88, 53);
    LabeledEditTempoAtualizacao =
        CriarEdit(acesso, "LabeledEditTempoAtualizacao", QString::fromUtf8("Tempo de atualização da página (seg.)"),
                  QRect(164, 50, 70, 24), 0);
    // The interval starts at "1". Preencher replaces it with the stored value.
    LabeledEditTempoAtualizacao->setText(QStringLiteral("1"));
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image23"), 238, 53);
    Habilitar({LabeledEdit28, LabeledEditTempoAtualizacao}, false);
    connect(HabilitarHTTP, &QCheckBox::toggled, this, [this] {
        AtualizarHabilitacao();
        AtualizarIndicadores();
    });
}

// Modbus TCP sub-page: the service port, and the gateway option whose enabled and checked state
// also depends on the serial interface's mode.
void CPaginaInterfaceEthernet::CriarModbusTCP() {
    QGroupBox* modbus = GruposServicos[ServicoModbusTCP];
    HabilitarModbusTCP =
        Criar<QCheckBox>(modbus, "HabilitarModbusTCP", QStringLiteral("Habilitar"), QRect(14, 24, 200, 22));
    QGroupBox* acesso = CriarGrupo(modbus, "GroupBox10", QStringLiteral("Acesso"), QRect(12, 54, 454, 110));
    LabeledEdit7 = CriarEditPorta(acesso, "LabeledEdit7", QString::fromUtf8("Porta do serviço"), QRect(14, 50, 70, 24),
                                  &T_interf_ethernet::PortaModbusTCP);
    m_Tela.CriarSinalAviso(acesso, QStringLiteral("Image39"), 88, 53);
    CbHabilitaGatewayModbus =
        Criar<QCheckBox>(acesso, "CbHabilitaGatewayModbus",
                         QStringLiteral("Utilizar aparelho como Gateway ModBusTCP/ModbusRTU"), QRect(14, 82, 430, 22));
    // The gateway box starts disabled. AtualizarHabilitacao enables it from h.gateway and unticks
    // it whenever the serial mode is not master.
    Habilitar({LabeledEdit7, CbHabilitaGatewayModbus}, false);
    connect(HabilitarModbusTCP, &QCheckBox::toggled, this, [this] { HabilitarModbusTCPClick(); });
}

// The serial interface's mode is read from the working copy on each call, never cached. A change
// made on the serial page is therefore seen at the next refresh.
int32_t CPaginaInterfaceEthernet::ModoSerial() const { return m_Tela.CopiaTrabalho().InterfaceSerial.Modo; }

// Copies every control, enabled or not, into one plain record. The record holds raw text and
// booleans; checking and storing them is left to AvancarInterfaceEthernet,
// ArmazenarInterfaceEthernet, HabilitacaoEthernet and VerificarServicoLigado.
T_form_interface_ethernet CPaginaInterfaceEthernet::ObterForm() const {
    T_form_interface_ethernet f;
    f.desabilitarTodos = CheckBoxDesabilitaInterfaceETH->isChecked();
    f.ipAuto = ConfigIPAuto->isChecked();
    f.enderecoIP = LabeledEdit6->text();
    f.mascara = LabeledEdit9->text();
    f.gateway = LabeledEdit11->text();
    f.naoUtilizarDNS = CheckBoxDNSEnabled->isChecked();
    f.dnsAuto = DNSAuto->isChecked();
    f.servidorDNS = LabeledEdit12->text();
    f.acessoFTP = AcessoArquivosFTP->isChecked();
    f.usuarioFTP = LabeledEdit13->text();
    f.senhaFTP = LabeledEdit14->text();
    f.portaFTP = LabeledEdit17->text();
    f.envioColeta = EnvioColetaDiaria->isChecked();
    f.enderecoColeta = LabeledEdit51->text();
    f.portaColeta = LabeledEdit1->text();
    f.usuarioColeta = LabeledEdit15->text();
    f.senhaColeta = LabeledEdit16->text();
    f.horario = DateTimePicker1->time();
    f.smtp = CheckBox17->isChecked();
    f.servidorSMTP = LabeledEdit21->text();
    f.portaSMTP = LabeledEdit20->text();
    f.usuarioSMTP = LabeledEdit18->text();
    f.senhaSMTP = LabeledEdit19->text();
    f.remetente = LabeledEdit22->text();
    f.titulo = LabeledEditTituloMail->text();
    f.mensagem = Memo1->toPlainText();
    f.snmp = HabilitarSNMP->isChecked();
    f.comunidade = LabeledEdit27->text();
    f.portaSNMP = LabeledEdit26->text();
    f.traps = HabilitarEnvioTraps->isChecked();
    f.enderecoTraps = LabeledEdit52->text();
    f.portaTraps = LabeledEdit24->text();
    f.http = HabilitarHTTP->isChecked();
    f.portaHTTP = LabeledEdit28->text();
    f.intervaloHTTP = LabeledEditTempoAtualizacao->text();
    f.modbusTCP = HabilitarModbusTCP->isChecked();
    f.portaModbusTCP = LabeledEdit7->text();
    f.gatewayModbus = CbHabilitaGatewayModbus->isChecked();
    return f;
}

// ---------------------------------------------------------------------------------------------------
// Loader

void CPaginaInterfaceEthernet::Preencher() {
    // The lists are reconciled before the form is built, so that any alarm remapping happens
    // against the recipient list being shown.
    ConhecerListas();
    const T_form_interface_ethernet form =
        FormInterfaceEthernet(m_Tela.CopiaTrabalho().InterfaceEthernet, ModoSerial());
    // Ticking "Desabilitar todos" or not runs its handler when the state changes.
    CheckBoxDesabilitaInterfaceETH->setChecked(form.desabilitarTodos);
    // Each Mostrar* sets check boxes before texts, and their toggled handlers run along the way
    // with partly filled fields. The AtualizarHabilitacao and AtualizarIndicadores calls at the
    // end of each step redo the refresh with complete values.
    MostrarTCPIP(form);
    MostrarFTP(form);
    MostrarSMTP(form);
    MostrarSNMP(form);
    MostrarHTTP(form);
    MostrarModbusTCP(form);
    // MostrarTCPIP always brings TCP/IP to the front. With the interface disabled, this puts the
    // empty group back.
    if (form.desabilitarTodos) TrazerServicoParaFrente(-1);
}

void CPaginaInterfaceEthernet::MostrarTCPIP(const T_form_interface_ethernet& form) {
    // TCP/IP is the sub-page shown first whenever the page is filled, and its button is made bold
    // to match.
    TrazerServicoParaFrente(ServicoTCPIP);
    MostrarServicoEthernet(ServicoTCPIP);
    (form.ipAuto ? ConfigIPAuto : ConfigIPManual)->setChecked(true);
    LabeledEdit6->setText(form.enderecoIP);
    LabeledEdit9->setText(form.mascara);
    LabeledEdit11->setText(form.gateway);
    // The DNS box's handler sets the server text back to the stored value. Setting the text from
    // the form afterwards, in the next lines, is what makes the displayed value the one that
    // counts.
    CheckBoxDNSEnabled->setChecked(form.naoUtilizarDNS);
    (form.dnsAuto ? DNSAuto : DNSManual)->setChecked(true);
    LabeledEdit12->setText(form.servidorDNS);
    AtualizarHabilitacao();
}

void CPaginaInterfaceEthernet::MostrarFTP(const T_form_interface_ethernet& form) {
    AcessoArquivosFTP->setChecked(form.acessoFTP);
    LabeledEdit13->setText(form.usuarioFTP);
    LabeledEdit14->setText(form.senhaFTP);
    LabeledEdit17->setText(form.portaFTP);
    // Ticking the upload sets the picker to its default time; the stored time is put in last.
    EnvioColetaDiaria->setChecked(form.envioColeta);
    LabeledEdit51->setText(form.enderecoColeta);
    LabeledEdit1->setText(form.portaColeta);
    LabeledEdit15->setText(form.usuarioColeta);
    LabeledEdit16->setText(form.senhaColeta);
    // An invalid time in the form leaves the picker as it is, which after the upload box is ticked
    // is the default collection time.
    if (form.horario.isValid()) DateTimePicker1->setTime(form.horario);
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

void CPaginaInterfaceEthernet::MostrarSMTP(const T_form_interface_ethernet& form) {
    CheckBox17->setChecked(form.smtp);
    LabeledEdit21->setText(form.servidorSMTP);
    LabeledEdit18->setText(form.usuarioSMTP);
    LabeledEdit19->setText(form.senhaSMTP);
    LabeledEdit20->setText(form.portaSMTP);
    LabeledEdit22->setText(form.remetente);
    LabeledEditTituloMail->setText(form.titulo);
    // Goes through DefinirMensagem so that the loaded text is not trimmed, and its length becomes
    // the new ceiling for LimitarMensagem.
    DefinirMensagem(form.mensagem);
    // The count comes from the working copy's list, not from the form.
    AtualizarContagemDestinatarios();
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

void CPaginaInterfaceEthernet::MostrarSNMP(const T_form_interface_ethernet& form) {
    HabilitarSNMP->setChecked(form.snmp);
    LabeledEdit27->setText(form.comunidade);
    LabeledEdit26->setText(form.portaSNMP);
    // The traps box is set after SNMP, so that the refresh at the end sees both values when it
    // computes h.traps.
    HabilitarEnvioTraps->setChecked(form.traps);
    LabeledEdit52->setText(form.enderecoTraps);
    LabeledEdit24->setText(form.portaTraps);
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

void CPaginaInterfaceEthernet::MostrarHTTP(const T_form_interface_ethernet& form) {
    HabilitarHTTP->setChecked(form.http);
    LabeledEdit28->setText(form.portaHTTP);
    LabeledEditTempoAtualizacao->setText(form.intervaloHTTP);
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

void CPaginaInterfaceEthernet::MostrarModbusTCP(const T_form_interface_ethernet& form) {
    HabilitarModbusTCP->setChecked(form.modbusTCP);
    LabeledEdit7->setText(form.portaModbusTCP);
    // The value is set as loaded. If the serial mode is not master, the AtualizarHabilitacao call
    // that follows unticks it again.
    CbHabilitaGatewayModbus->setChecked(form.gatewayModbus);
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

// ---------------------------------------------------------------------------------------------------
// Forward step and commit

bool CPaginaInterfaceEthernet::Avancar() {
    // The form is checked against the working copy. When a field is refused, `servico` receives
    // the index of its sub-page, and the result carries the refused sign's name.
    const T_form_interface_ethernet form = ObterForm();
    int servico = -1;
    const T_resultado_pagina resultado =
        AvancarInterfaceEthernet(form, m_Tela.CopiaTrabalho().InterfaceEthernet, servico);
    if (!form.desabilitarTodos) {
        // Every check that ran hides its signs; the refused one shows its own again below.
        const int ultimo = resultado.aceito ? NumServicosEthernet - 1 : servico;
        for (int i = 0; i <= ultimo; ++i)
            for (const QString& sinal : SinaisServicos[std::size_t(i)]) {
                // The upload's port sign is hidden only once the file-access part has passed.
                if (i == ultimo && !resultado.aceito && sinal == QStringLiteral("Image72") &&
                    QStringList{"Image14", "Image15", "Image16"}.contains(resultado.sinal))
                    continue;
                // OcultarSinal is given only the name listed in SinaisServicos. The table
                // therefore has to name every sign the Criar* methods create.
                m_Tela.OcultarSinal(sinal);
            }
    }
    if (!resultado.aceito) {
        // When `servico` comes back as -1, the two calls below unbold every button and show the
        // empty group.
        m_Tela.RecusarCampo(resultado);
        // The refused field's sub-page comes to the front, so that its balloon is seen.
        MostrarServicoEthernet(servico);
        TrazerServicoParaFrente(servico);
        return false;
    }
    // The list reaches the manager only when the page is accepted. A refused step leaves the
    // accumulated origins in place for the next try.
    EntregarLista();
    return true;
}

// Stores the form without checking it, then hands the recipient list to the manager, just as an
// accepted forward step does.
void CPaginaInterfaceEthernet::Aplicar() {
    ArmazenarInterfaceEthernet(ObterForm(), m_Tela.CopiaTrabalho().InterfaceEthernet);
    EntregarLista();
}

// ---------------------------------------------------------------------------------------------------
// Selector and sub-pages

void CPaginaInterfaceEthernet::MostrarServicoEthernet(int indice) {
    // Marks the chosen service by bolding its button's font and unbolding the rest. An index of -1
    // unbolds them all.
    for (int i = 0; i < NumServicosEthernet; ++i) {
        QPushButton* botao = BotoesServicos[std::size_t(i)];
        QFont fonte = botao->font();
        fonte.setBold(i == indice);
        botao->setFont(fonte);
    }
}

// Only the group in front is shown: neither the mouse nor the Tab key reaches the others.
void CPaginaInterfaceEthernet::TrazerServicoParaFrente(int indice) {
    // An index of -1, or any index outside 0–5, selects the empty group. For example, Avancar with
    // `servico` at -1 shows GroupBoxNone.
    QGroupBox* frente =
        indice >= 0 && indice < NumServicosEthernet ? GruposServicos[std::size_t(indice)] : GroupBoxNone;
    frente->show();
    frente->raise();
    for (QGroupBox* grupo : GruposServicos)
        if (grupo != frente) grupo->hide();
    // Hiding the other groups, and not only raising the front one, takes their fields out of the
    // tab order as well.
    if (GroupBoxNone != frente) GroupBoxNone->hide();
}

void CPaginaInterfaceEthernet::ButtonServicoClick(int indice) {
    MostrarServicoEthernet(indice);
    TrazerServicoParaFrente(indice);
    // The count is read again from the working copy because the recipient list may have changed
    // since SMTP was last shown.
    if (indice == ServicoSMTP) AtualizarContagemDestinatarios();
}

// Shows or hides the whole selector. When enabling, it puts TCP/IP in front with its button
// bolded; when disabling, it shows the empty group.
void CPaginaInterfaceEthernet::CheckBoxDesabilitaInterfaceETHClick() {
    const bool desabilitar = CheckBoxDesabilitaInterfaceETH->isChecked();
    TrazerServicoParaFrente(desabilitar ? -1 : ServicoTCPIP);
    for (QPushButton* botao : BotoesServicos) botao->setVisible(!desabilitar);
    for (QLabel* indicador : Indicadores)
        if (indicador) indicador->setVisible(!desabilitar);
    GroupBox42->setVisible(!desabilitar);
    if (!desabilitar) MostrarServicoEthernet(ServicoTCPIP);
    // The switch alone; the services' own switches are cleared only by the forward step.
    m_Tela.CopiaTrabalho().InterfaceEthernet.DesabilitarTodosServicos = desabilitar;
}

// The DNS server is re-read from the working copy after the refresh, so what the field shows
// matches the new DNS state.
void CPaginaInterfaceEthernet::CheckBoxDNSEnabledClick() {
    AtualizarHabilitacao();
    // What was typed into the DNS server while it was shown is dropped.
    LabeledEdit12->setText(m_Tela.CopiaTrabalho().InterfaceEthernet.ServidorDNS);
}

// The upload switch is written to the working copy at once, unlike the other FTP fields, which
// reach it only through Aplicar.
void CPaginaInterfaceEthernet::EnvioColetaDiariaClick() {
    const bool ligado = EnvioColetaDiaria->isChecked();
    AtualizarHabilitacao();
    m_Tela.CopiaTrabalho().InterfaceEthernet.EnvioColetaDiaria = ligado;
    AtualizarIndicadores();
    // Ticking always puts the default time back. Unticking leaves the picker's time as it was.
    if (ligado) DateTimePicker1->setTime(HorarioColetaPadrao());
}

// Same refresh as the other service switches. The gateway's state follows from h.gateway inside
// AtualizarHabilitacao.
void CPaginaInterfaceEthernet::HabilitarModbusTCPClick() {
    AtualizarHabilitacao();
    AtualizarIndicadores();
}

// Enabled states come from HabilitacaoEthernet, applied to the whole form and the serial mode. The
// page only spreads each flag over its group of controls.
void CPaginaInterfaceEthernet::AtualizarHabilitacao() {
    const int32_t modo = ModoSerial();
    const T_habilitacao_ethernet h = HabilitacaoEthernet(ObterForm(), modo);
    Habilitar({LabeledEdit6, LabeledEdit9, LabeledEdit11}, h.enderecosIP);
    LabeledEdit12->setEnabled(h.servidorDNS);
    // The DNS choices and the server field are hidden, not just disabled, when h.opcoesDNS is
    // false. Their enabled state is still set above for when they are shown again.
    for (QWidget* w : std::initializer_list<QWidget*>{DNSAuto, DNSManual, LabeledEdit12}) w->setVisible(h.opcoesDNS);
    Habilitar({LabeledEdit13, LabeledEdit14, LabeledEdit17}, h.acessoFTP);
    Habilitar({LabeledEdit51, LabeledEdit1, LabeledEdit15, LabeledEdit16, DateTimePicker1, Label14}, h.coletaDiaria);
    Habilitar({LabeledEdit21, LabeledEdit18, LabeledEdit19, LabeledEdit20, LabeledEdit22, LabeledEditTituloMail, Memo1,
               LabelListaDestinatarios, SpeedButton18, Label16, Label18, Label19, Label7, Label23},
              h.smtp);
    Habilitar({LabeledEdit27, LabeledEdit26, HabilitarEnvioTraps}, h.snmp);
    Habilitar({LabeledEdit52, LabeledEdit24}, h.traps);
    Habilitar({LabeledEdit28, LabeledEditTempoAtualizacao}, h.http);
    LabeledEdit7->setEnabled(h.modbusTCP);
    CbHabilitaGatewayModbus->setEnabled(h.gateway);
    // Only a master can relay Modbus TCP requests to its RS485 slaves.
    if (modo != ModoSerialMestre) CbHabilitaGatewayModbus->setChecked(false);
}

// Sets each indicator to the "Check" or "Uncheck" image according to VerificarServicoLigado on a
// fresh snapshot. TCP/IP has no indicator and is skipped.
void CPaginaInterfaceEthernet::AtualizarIndicadores() {
    const T_form_interface_ethernet form = ObterForm();
    for (int i = 0; i < NumServicosEthernet; ++i)
        if (QLabel* indicador = Indicadores[std::size_t(i)])
            indicador->setPixmap(
                ObterImagem(VerificarServicoLigado(form, i) ? QStringLiteral("Check") : QStringLiteral("Uncheck")));
}

// ---------------------------------------------------------------------------------------------------
// The fixed message

void CPaginaInterfaceEthernet::DefinirMensagem(const QString& texto) {
    // The flag stops LimitarMensagem from trimming the loaded text against the previous message's
    // ceiling while setPlainText fires contentsChange.
    m_AjustandoMensagem = true;
    Memo1->setPlainText(texto);
    m_AjustandoMensagem = false;
    // The loaded length becomes the ceiling. For example, a stored message longer than the limit
    // can be edited shorter but not longer than itself.
    m_ComprimentoMensagem = ComprimentoMensagem(texto);
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->ensureCursorVisible();
}

// The device keeps 64 characters, counted as they are stored (a line break is two). Typing or pasting
// past that keeps only what fits; a longer message from a file may be shortened but not lengthened.
void CPaginaInterfaceEthernet::LimitarMensagem(int posicao, int /*removidos*/, int inseridos) {
    // Ignores changes this page makes itself, both the loading in DefinirMensagem and the trimming
    // below.
    if (m_AjustandoMensagem) return;
    const QString texto = Memo1->toPlainText();
    // The reported insert count is clamped to what follows the position in the text. For example,
    // with a position of 60, 10 reported and 65 characters of text, 5 remain.
    inseridos = std::max(0, std::min(inseridos, int(texto.size()) - posicao));
    // The ceiling is the larger of the device's limit and the current message's length, so a
    // longer message loaded from a file is not cut on the next keystroke.
    const int limite = std::max(CaracteresMensagem, m_ComprimentoMensagem);
    const int manter = CaracteresQueCabem(texto, posicao, inseridos, limite);
    if (manter < inseridos) {
        QTextCursor cursor(Memo1->document());
        // Only the tail of the insertion that does not fit is removed. With 10 characters inserted
        // at 60 and 4 kept, the range 64 to 70 goes, and the text before and after the insertion
        // stays.
        cursor.setPosition(posicao + manter);
        cursor.setPosition(posicao + inseridos, QTextCursor::KeepAnchor);
        m_AjustandoMensagem = true;
        cursor.removeSelectedText();
        m_AjustandoMensagem = false;
    }
    // The stored length follows every accepted edit. Deleting characters therefore lowers the
    // ceiling, down to the device's limit.
    m_ComprimentoMensagem = ComprimentoMensagem(Memo1->toPlainText());
}

bool CPaginaInterfaceEthernet::eventFilter(QObject* objeto, QEvent* evento) {
    // Entering the message shows it from its start.
    if (objeto == Memo1 && evento->type() == QEvent::FocusIn) {
        Memo1->moveCursor(QTextCursor::Start);
        Memo1->ensureCursorVisible();
    }
    // The event is never consumed. The memo still receives its focus event after the cursor has
    // moved.
    return QObject::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------------
// Recipients

void CPaginaInterfaceEthernet::AtualizarContagemDestinatarios() {
    // TextoContagemDestinatarios builds the caption from the list's size.
    Label23->setText(TextoContagemDestinatarios(m_Tela.CopiaTrabalho().InterfaceEthernet.Destinatarios.size()));
}

// Opens the recipients dialog on the working copy's list, then takes back both the new list and,
// for each entry, its origin in the old list. If no dialog is available, nothing changes.
void CPaginaInterfaceEthernet::SpeedButton18Click() {
    TTelaDestinatarios* destinatarios = m_Tela.ObterTelaDestinatarios();
    if (!destinatarios) return;
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const QStringList antes = copia.InterfaceEthernet.Destinatarios;
    destinatarios->DefinirDestinatarios(antes);
    CExibicaoModal::Executar(destinatarios);
    // However the dialog was closed, its list is taken.
    const QStringList depois = destinatarios->ObterDestinatarios();
    const QList<int> origens = destinatarios->ObterOrigens();
    // The working copy's alarms are remapped at once. The origins are also folded into
    // m_OrigensGerenciador, so that EntregarLista can later remap the manager's alarms from the
    // manager's own list in a single step.
    if (!VerificarOrigensIdenticas(origens, antes.size())) {
        RemapearEmailsAlarmes(copia.Alarmes, origens);
        m_OrigensGerenciador = ComporOrigens(m_OrigensGerenciador, origens);
    }
    copia.InterfaceEthernet.Destinatarios = depois;
    // The working list becomes the dialog's result, so that ConhecerListas compares later changes
    // against it and not against the old list.
    m_ListaTrabalho = depois;
    AtualizarContagemDestinatarios();
}

// The page is shown from the manager. Where its list is not the one this page last knew (the page's
// undo put the snapshot's back), the alarms follow the addresses to their new places.
void CPaginaInterfaceEthernet::ConhecerListas() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const QStringList lista = copia.InterfaceEthernet.Destinatarios;
    // On the first call, or after Reiniciar, there is nothing to compare, and the current list
    // simply becomes the baseline.
    if (m_ListasConhecidas) {
        // Remaps the manager's alarms from the manager's last known list to the current one,
        // matching entries by address, and writes them back to the manager.
        if (lista != m_ListaGerenciador) {
            T_alarmes alarmes = m_Tela.Gerenciador().ObterAlarmes();
            RemapearEmailsAlarmes(alarmes, OrigensPorEndereco(m_ListaGerenciador, lista));
            m_Tela.Gerenciador().DefinirAlarmes(alarmes);
        }
        // The working copy's alarms are matched by address from the list this page last left in
        // the working copy.
        if (lista != m_ListaTrabalho) RemapearEmailsAlarmes(copia.Alarmes, OrigensPorEndereco(m_ListaTrabalho, lista));
    }
    m_ListasConhecidas = true;
    m_ListaGerenciador = lista;
    m_ListaTrabalho = lista;
    m_OrigensGerenciador.clear();
    // Identity origins: for a list of 3, m_OrigensGerenciador becomes [0, 1, 2], meaning no entry
    // has moved relative to the manager's list.
    for (qsizetype i = 0; i < lista.size(); ++i) m_OrigensGerenciador << int(i);
}

// The page's record goes to the manager now (the forward step or the commit): the manager's alarms follow
// the recipients to their places in the list it receives.
void CPaginaInterfaceEthernet::EntregarLista() {
    // Before ConhecerListas has run there is no baseline, so nothing is handed over.
    if (!m_ListasConhecidas) return;
    const QStringList lista = m_Tela.CopiaTrabalho().InterfaceEthernet.Destinatarios;
    // The manager's alarms are remapped only when the accumulated origins differ from the identity
    // over the manager's list.
    if (!VerificarOrigensIdenticas(m_OrigensGerenciador, m_ListaGerenciador.size())) {
        T_alarmes alarmes = m_Tela.Gerenciador().ObterAlarmes();
        RemapearEmailsAlarmes(alarmes, m_OrigensGerenciador);
        m_Tela.Gerenciador().DefinirAlarmes(alarmes);
    }
    // After handing over, both baselines are the delivered list and the origins are reset to the
    // identity, so the next dialog edits accumulate from here.
    m_ListaGerenciador = lista;
    m_ListaTrabalho = lista;
    m_OrigensGerenciador.clear();
    for (qsizetype i = 0; i < lista.size(); ++i) m_OrigensGerenciador << int(i);
}
