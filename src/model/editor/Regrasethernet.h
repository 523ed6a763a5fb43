#pragma once
// Rules of the Ethernet page over plain data: the page's fields as a form, how the Ethernet record is
// shown, checked sub-page by sub-page and stored, the enable states of the sub-pages, the fixed e-mail
// message, the rules of the recipients dialog, and how the alarms' e-mail choices follow the recipient
// list when it changes.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The service sub-pages, in the order of the selector and of the checks.
enum ServicosEthernet : int {
    ServicoTCPIP = 0,
    ServicoFTP = 1,
    ServicoSMTP = 2,
    ServicoSNMP = 3,
    ServicoHTTP = 4,
    ServicoModbusTCP = 5,
};
constexpr int NumServicosEthernet = 6;

// Limits the device's registers set.
constexpr int PortaMinima = 1;
constexpr int PortaMaxima = 65535;
constexpr int IntervaloHTTPMinimo = 1;  // seconds between refreshes of the device's web page
constexpr int IntervaloHTTPMaximo = 30;

// The daily upload starts at this time when it is switched on: a new configuration's (ValoresPadrao).
QTime HorarioColetaPadrao();

// What the page's controls hold. Number fields are the texts as typed; the message is the memo's text
// with its lines separated by "\n". The recipient list is not a control: "Editar lista" writes it into
// the record directly.
struct T_form_interface_ethernet {
    bool desabilitarTodos = false;  // CheckBoxDesabilitaInterfaceETH

    // TCP/IP
    bool ipAuto = true;           // ConfigIPAuto selected; ConfigIPManual otherwise
    QString enderecoIP;           // LabeledEdit6
    QString mascara;              // LabeledEdit9
    QString gateway;              // LabeledEdit11
    bool naoUtilizarDNS = false;  // CheckBoxDNSEnabled ("Não Utilizar DNS")
    bool dnsAuto = true;          // DNSAuto selected; DNSManual otherwise
    QString servidorDNS;          // LabeledEdit12

    // FTP
    bool acessoFTP = false;    // AcessoArquivosFTP
    QString usuarioFTP;        // LabeledEdit13
    QString senhaFTP;          // LabeledEdit14
    QString portaFTP;          // LabeledEdit17
    bool envioColeta = false;  // EnvioColetaDiaria
    QString enderecoColeta;    // LabeledEdit51
    QString portaColeta;       // LabeledEdit1
    QString usuarioColeta;     // LabeledEdit15
    QString senhaColeta;       // LabeledEdit16
    QTime horario;             // DateTimePicker1 (hours and minutes)

    // SMTP
    bool smtp = false;     // CheckBox17
    QString servidorSMTP;  // LabeledEdit21
    QString portaSMTP;     // LabeledEdit20
    QString usuarioSMTP;   // LabeledEdit18
    QString senhaSMTP;     // LabeledEdit19
    QString remetente;     // LabeledEdit22
    QString titulo;        // LabeledEditTituloMail
    QString mensagem;      // Memo1

    // SNMP
    bool snmp = false;      // HabilitarSNMP
    QString comunidade;     // LabeledEdit27
    QString portaSNMP;      // LabeledEdit26
    bool traps = false;     // HabilitarEnvioTraps
    QString enderecoTraps;  // LabeledEdit52
    QString portaTraps;     // LabeledEdit24

    // HTTP
    bool http = false;      // HabilitarHTTP
    QString portaHTTP;      // LabeledEdit28
    QString intervaloHTTP;  // LabeledEditTempoAtualizacao

    // Modbus TCP
    bool modbusTCP = false;      // HabilitarModbusTCP
    QString portaModbusTCP;      // LabeledEdit7
    bool gatewayModbus = false;  // CbHabilitaGatewayModbus
};

// The form that shows the record. Every field is shown, also those of a mode or service that is off:
// the page stores them back as they stand, so a record that the user does not touch comes back
// unchanged. The DNS mode follows the IP mode (the device takes both from one DHCP lease or from none);
// outside RS485 master mode the gateway box is unticked (only a master can relay to its RS485 slaves).
T_form_interface_ethernet FormInterfaceEthernet(const T_interf_ethernet& registro, int32_t modoSerial);

// The checks of the forward step, one per sub-page, in the order the step runs them. Each stores into
// the record what it has accepted, as the page's forward step does (a refusal leaves what an earlier
// part of the same check stored). A switched-off service never refuses: its number fields take their
// default when empty and keep the stored value when they do not read as a whole number. A field that
// is checked and does not read as a whole number is refused with its own message.
T_resultado_pagina AvancarTCPIP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);
T_resultado_pagina AvancarFTP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);
// The recipients are those of the record.
T_resultado_pagina AvancarSMTP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);
T_resultado_pagina AvancarSNMP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);
T_resultado_pagina AvancarHTTP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);
T_resultado_pagina AvancarModbusTCP(const T_form_interface_ethernet& form, T_interf_ethernet& registro);

// The whole forward step. With "Desabilitar todos" only the flag is stored and the five service
// switches are cleared (the two FTP switches keep their values). Otherwise the six checks run in order
// and the first refusal ends the step; `servico` then names its sub-page (-1 when accepted).
T_resultado_pagina AvancarInterfaceEthernet(const T_form_interface_ethernet& form, T_interf_ethernet& registro,
                                            int& servico);

// The commit: the whole page into the record without checks (with "Desabilitar todos" the flag alone).
// Empty number fields store their defaults; a number that does not read keeps the stored value.
void ArmazenarInterfaceEthernet(const T_form_interface_ethernet& form, T_interf_ethernet& registro);

// The upload time as stored: the picker's hours and minutes; when they are those of the stored time,
// the stored time stays as it was (a file may hold seconds the picker does not show).
double HorarioColetaArmazenado(const QTime& picker, double armazenado);

// The fixed message. The device and the files keep its line breaks as CR LF; the memo shows one line per
// line. The stored form drops the line breaks at its end (a line typed with Enter) and nothing else.
QString MensagemParaMemo(const QString& mensagem);
QString MemoParaMensagem(const QString& memo);
// Characters of the stored form of a memo text (every inner line break counts two).
int ComprimentoMensagem(const QString& memo);
// The part of `inserido` (typed or pasted into `memo` at `posicao`, already inside it) that fits: the
// number of its characters to keep so that the stored form stays within `limite`.
int CaracteresQueCabem(const QString& memo, int posicao, int inserido, int limite);

// The recipient count as the SMTP sub-page shows it ("3/10").
QString TextoContagemDestinatarios(qsizetype quantidade);

// Enable states of the sub-pages' controls.
struct T_habilitacao_ethernet {
    bool enderecosIP = false;   // LabeledEdit6, LabeledEdit9, LabeledEdit11: manual IP
    bool servidorDNS = false;   // LabeledEdit12: manual DNS
    bool opcoesDNS = false;     // DNSAuto, DNSManual, LabeledEdit12 shown: DNS used
    bool acessoFTP = false;     // LabeledEdit13, LabeledEdit14, LabeledEdit17
    bool coletaDiaria = false;  // LabeledEdit51, LabeledEdit1, LabeledEdit15, LabeledEdit16, DateTimePicker1, Label14
    bool smtp = false;          // the SMTP fields, their headings, the list button and count
    bool snmp = false;          // LabeledEdit27, LabeledEdit26 and the traps switch
    bool traps = false;         // LabeledEdit52, LabeledEdit24
    bool http = false;          // LabeledEdit28, LabeledEditTempoAtualizacao
    bool modbusTCP = false;     // LabeledEdit7
    bool gateway = false;       // CbHabilitaGatewayModbus: Modbus TCP on and RS485 master
};
T_habilitacao_ethernet HabilitacaoEthernet(const T_form_interface_ethernet& form, int32_t modoSerial);

// The service indicators ("Check" / "Uncheck"): FTP when file access or the upload is on; SNMP by its
// own switch, whatever the traps.
bool VerificarServicoLigado(const T_form_interface_ethernet& form, int servico);

// --- Recipients dialog ---

enum class T_adicao_destinatario { Aceita, EnderecoInvalido, ListaCheia };
// Adding `endereco` to a list of `quantidade` addresses: it must be an e-mail address, and the list must
// have a free slot. The same address may be in the list more than once.
T_adicao_destinatario VerificarAdicaoDestinatario(const QString& endereco, qsizetype quantidade);

// --- Alarms that mail the recipients ---
//
// An alarm names its recipients by their positions in the list (T_alarme::EmailsDestino, bit i for
// recipient i). When the list changes, the positions change: `origens` gives, for every position of the
// new list, the position the same recipient had in the old list (-1 for one added).

// True when `origens` leaves every recipient where it was, in a list of `tamanhoAntigo` recipients.
bool VerificarOrigensIdenticas(const QList<int>& origens, qsizetype tamanhoAntigo);
// The positions of `nova` in `antiga`, matched by address in order (a repeated address takes the next
// occurrence not yet matched).
QList<int> OrigensPorEndereco(const QStringList& antiga, const QStringList& nova);
// Follows positions through two changes: `primeira` from list A to B, `segunda` from B to C; gives C's
// positions in A.
QList<int> ComporOrigens(const QList<int>& primeira, const QList<int>& segunda);
// Every alarm's recipient bits move with their recipients; the bits of recipients no longer in the list
// are cleared, and an alarm left without recipients no longer sends e-mail. All 32 entries are followed.
void RemapearEmailsAlarmes(T_alarmes& alarmes, const QList<int>& origens);
