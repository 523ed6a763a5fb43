#include "connection/Formconectar.h"

#include "connection/Textosconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Registradoresdispositivo.h"
#include "core/Stringutils.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Janelasuave.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace {

// The device answers this register on every link; reading it proves the link end to end.
constexpr int RegistradorTesteComunicacao = RegistradoresDispositivo::NivelAcesso;

// The USB virtual COM port runs fixed line settings: 256,000 baud (index 8 of the serial link's table),
// one stop bit, no parity, 300 ms extra time-out, slave address 1.
constexpr int IndiceBaudUsb = 8;
constexpr int IndiceBitsParadaUsb = 0;
constexpr int IndiceParidadeUsb = 2;
constexpr int TimeoutUsb = 300;
constexpr int EnderecoUsb = 1;

// Modbus slave addresses: 0 is the broadcast address and 248-255 are reserved; a request to either
// would get no answer from a device.
constexpr int EnderecoModbusMinimo = 1;
constexpr int EnderecoModbusMaximo = 247;

// The download library retries each request this many times.
constexpr int TentativasColeta = 3;

const QString SemNome = QStringLiteral("SEMNOME");

// A whole number in a field already checked for its range (a text set from the preferences may still hold
// a decimal comma, which the range check accepts).
bool LerInteiro(const QString& texto, int& valor) {
    bool ok = false;
    valor = texto.trimmed().toInt(&ok, 10);
    return ok;
}

bool VerificarFaixaInteira(const QWidget* campo, int minimo, int maximo, int* valor = nullptr) {
    if (!VerificarCampoNumerico(campo, 1, float(minimo), float(maximo), true, 0, true)) return false;
    int lido = 0;
    if (!LerInteiro(ObterTextoControle(campo), lido) || lido < minimo || lido > maximo) return false;
    if (valor) *valor = lido;
    return true;
}

// Opening a serial port waits what is left of its rest since the last close and then the line's settling
// time: two seconds when a screen closed the link and is opened again at once. The download library's
// serial connect waits the same rest first, and a Modbus TCP connection waits up to its time-out for a host
// that does not take it. The windows paint through these waits and take no input, as in any talk with the
// device (the download library's connect runs beside them, ExecutarOperacaoLonga, since it waits inside the
// library); the hold ends before the dialog's message, which must be answerable.
template <typename Abertura>
bool AbrirLigacao(Abertura&& abrir) {
    const COperacaoDispositivo emCurso;
    return abrir();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// TTelaConectar

TTelaConectar::TTelaConectar(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TelaConectar"));
    setWindowTitle(QString::fromUtf8("Conexão"));
    setModal(true);
    CriarComponentes();
}

TTelaConectar::~TTelaConectar() = default;

void TTelaConectar::DefinirGerenciadores(CGerenciadorComunicacao* comunicacao, CGerenciadorPreferencias* preferencias,
                                         CGerenciadorIdioma* idioma) {
    m_Comunicacao = comunicacao;
    m_Preferencias = preferencias;
    m_Idioma = idioma;
    if (m_Idioma) m_Mensagens = m_Idioma->ObterMensagens();
    CarregarPreferencias();
}

void TTelaConectar::DefinirModoColeta(bool modoColeta) { m_ModoColeta = modoColeta; }

void TTelaConectar::DefinirConectorColeta(CConectorColeta conector) { m_Conector = std::move(conector); }

bool TTelaConectar::ObterConectadoColeta() const { return m_ConectadoColeta; }

int TTelaConectar::IndiceParidadeParaCodigo(int indice) {
    switch (indice) {
    case 0: return 2;   // even
    case 1: return 1;   // odd
    default: return 0;  // none
    }
}

// ---------------------------------------------------------------------------------------------------
// Window events

void TTelaConectar::setVisible(bool visivel) {
    if (visivel && !isVisible()) {
        // Over the window that owns it, else over the main window (in the middle of the screen while that
        // one is not on screen).
        if (const QWidget* sobre = parentWidget() ? parentWidget()->window() : nullptr)
            PosicionarJanela(this, sobre->geometry().center() - rect().center());
        else
            CentralizarJanela(this);
    }
    QDialog::setVisible(visivel);
}

void TTelaConectar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The window system showing it again (a desktop switch, a restore) is no new show: the pages keep what
    // the user chose and typed.
    if (evento->spontaneous()) return;
    FormShow();
}

void TTelaConectar::FormShow() {
    SelecionarPagina(PaginaUsb);
    PreencherPortasCom(ComboBox1);
    // Translating replaces the parity items; the choice stays the same position.
    const int paridade = ComboBoxParidade->currentIndex();
    if (m_Idioma) {
        m_Idioma->AplicarIdioma(this);
        m_Mensagens = m_Idioma->ObterMensagens();
    }
    DefinirIndiceParidade(paridade);
    CarregarPreferencias();
    // Enter is Conectar's at every show. A button that kept the focus from the last show (Close, once a
    // click on Conectar disabled it) would take Enter for itself; a field keeps it, Enter there connects.
    BitBtnConectar->setDefault(true);
    QWidget* foco = focusWidget();
    if (BitBtnConectar->isEnabled() && (!foco || qobject_cast<QPushButton*>(foco)))
        BitBtnConectar->setFocus(Qt::OtherFocusReason);
}

void TTelaConectar::done(int resultado) {
    m_ModoColeta = false;
    QDialog::done(resultado);
}

void TTelaConectar::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        // Esc is the Desconectar key, not a way out of the dialog.
        if (BitBtnDesconectar->isEnabled()) BitBtnDesconectar->click();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// ---------------------------------------------------------------------------------------------------
// Pages, flags and states

void TTelaConectar::SelecionarPagina(int pagina) {
    AdvSmoothTabPager1->setCurrentIndex(pagina);
    // Selecting the page that is already current emits nothing; the flags must follow all the same.
    AdvSmoothTabPager1Changing(-1, pagina);
}

void TTelaConectar::AdvSmoothTabPager1Changing(int /*anterior*/, int atual) {
    switch (atual) {
    case PaginaRs485:
        CheckBoxUSB->setChecked(false);
        RadioButtonInterfEth->setChecked(false);
        RadioButtonInterfSerial->setChecked(true);
        break;
    case PaginaUsb:
        RadioButtonInterfSerial->setChecked(false);
        RadioButtonInterfEth->setChecked(false);
        CheckBoxUSB->setChecked(true);
        break;
    case PaginaEthernet:
        RadioButtonInterfSerial->setChecked(false);
        CheckBoxUSB->setChecked(false);
        RadioButtonInterfEth->setChecked(true);
        break;
    default: break;
    }
}

void TTelaConectar::RadioButtonInterfSerialClick() {
    const bool ativo = RadioButtonInterfSerial->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label2, Label3, Label4, Label5, ComboBoxPortaCOM, ComboBoxBaudRate,
                                         ComboBoxParidade, ComboBoxBitsParada, LabeledEditTimeout})
        w->setEnabled(ativo);
    Image1->hide();
    Image3->hide();
    Image4->hide();
}

void TTelaConectar::RadioButtonInterfEthClick() {
    const bool ativo = RadioButtonInterfEth->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabeledEditIP, LabeledEditPorta, LabeledEditIntervalo, LabeledEdit2})
        w->setEnabled(ativo);
    for (QLabel* marca : {Image2, Image5, Image10, Image11, Image12}) marca->hide();
}

void TTelaConectar::CheckBoxUSBClick() {
    const bool ativo = CheckBoxUSB->isChecked();
    ComboBox1->setEnabled(ativo);
    Label1->setEnabled(ativo);
    Image8->hide();
}

void TTelaConectar::DefinirEstadoConectado(bool conectado) {
    BitBtnConectar->setEnabled(!conectado);
    BitBtnDesconectar->setEnabled(conectado);
    BitBtnTestarCom->setEnabled(conectado);
    // While connected the page cannot change, so the flags keep naming the open link's kind.
    AdvSmoothTabPager1->setEnabled(!conectado);
    for (CPaginaAba* pagina : {AdvSmoothTabPager11, AdvSmoothTabPager12, AdvSmoothTabPager13})
        pagina->setEnabled(!conectado);
}

void TTelaConectar::OcultarMarcas() {
    for (QLabel* marca : std::as_const(m_Marcas)) marca->hide();
}

void TTelaConectar::IniciarEspera() {
    if (!m_Espera) m_Espera.emplace();
}

void TTelaConectar::TerminarEspera() { m_Espera.reset(); }

void TTelaConectar::MostrarMensagem(const QString& chave) {
    TerminarEspera();
    CCaixaDialogo::Mensagem(this, m_Mensagens[chave]);
}

// ---------------------------------------------------------------------------------------------------
// Lists

bool TTelaConectar::PreencherPortasCom(QComboBox* lista) {
    lista->clear();
    const std::optional<QStringList> portas = ListarPortasCom(QStringLiteral("0"), m_RaizesPortas);
    if (!portas) return false;
    lista->addItems(*portas);
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
    return true;
}

void TTelaConectar::ComboBoxPortaCOMDropDown() {
    auto* lista = qobject_cast<QComboBox*>(sender());
    if (!lista) return;
    if (!PreencherPortasCom(lista)) MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Port_Com"));
}

void TTelaConectar::DefinirIndiceParidade(int indice) {
    ComboBoxParidade->setCurrentIndex(indice < ComboBoxParidade->count() ? indice : -1);
}

void TTelaConectar::SelecionarItem(QComboBox* lista, const QString& texto) {
    const int indice = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    lista->setCurrentIndex(indice);
    // A port listed when it was stored and gone now leaves the list empty, so Conectar marks it at once.
    // A path the user typed is no listing's item: it is put back as typed.
    if (indice < 0 && lista->isEditable() && !texto.contains(u'(')) lista->setEditText(texto.trimmed());
}

void TTelaConectar::SelecionarParidade(const QString& texto) {
    int indice = ComboBoxParidade->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Stored while another language was shown: the items keep their order in every language.
    if (indice < 0) indice = ParidadesPortugues.indexOf(texto);
    DefinirIndiceParidade(indice);
}

// ---------------------------------------------------------------------------------------------------
// Preferences

bool TTelaConectar::CarregarPreferencias() {
    OcultarMarcas();
    // With a link open the buttons stay as they are: the state this dialog left, or, in download mode,
    // Conectar still free to close that link and connect the library.
    if (!m_Comunicacao || !m_Comunicacao->VerificarConexao()) DefinirEstadoConectado(false);
    if (!m_Preferencias) return true;

    const QString serial = m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO);
    const QString ethernet = m_Preferencias->ObterPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO);
    if (serial.isEmpty()) return true;  // never connected: the page chosen before stays

    int valor = 0;
    if (!LerInteiro(serial, valor)) {
        MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Pref"));
        return false;
    }
    if (valor == 1) {
        SelecionarPagina(PaginaRs485);
        PreencherPortasCom(ComboBoxPortaCOM);
        SelecionarItem(ComboBoxPortaCOM, m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_SERPORTACOM));
        SelecionarItem(ComboBoxBaudRate, m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE));
        SelecionarParidade(m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE));
        SelecionarItem(ComboBoxBitsParada, m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA));
        LabeledEditTimeout->setText(m_Preferencias->ObterPreferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT));
        return true;
    }
    if (!LerInteiro(ethernet, valor)) {
        MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Pref"));
        return false;
    }
    if (valor == 1) {
        SelecionarPagina(PaginaEthernet);
        LabeledEditIP->setText(m_Preferencias->ObterPreferencia(SEC_INTERFACEETH, KEY_ETHENDIP));
        LabeledEditPorta->setText(m_Preferencias->ObterPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA));
        // A download over Ethernet stores no time-out: without one the field keeps the default rather than
        // opening empty and marked wrong.
        const QString timeout = m_Preferencias->ObterPreferencia(SEC_INTERFACEETH, KEY_ETHTIMEOUT);
        LabeledEdit2->setText(timeout.isEmpty() ? TimeoutEthernetPadrao() : timeout);
        LabeledEditIntervalo->setText(m_Preferencias->ObterPreferencia(SEC_INTERFACEETH, KEY_ETHINTERVALO));
        return true;
    }
    SelecionarPagina(PaginaUsb);
    PreencherPortasCom(ComboBox1);
    SelecionarItem(ComboBox1, m_Preferencias->ObterPreferencia(SEC_INTERFACEUSB, KEY_USBPORTA));
    return true;
}

void TTelaConectar::SalvarPreferenciasUsb() {
    if (!m_Preferencias) return;
    CGerenciadorPreferencias& p = *m_Preferencias;
    p.DefinirPreferencia(SEC_INTERFACEUSB, KEY_USBHABILITADO, QStringLiteral("1"));
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO, QStringLiteral("0"));
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, QStringLiteral("0"));
    p.DefinirPreferencia(SEC_INTERFACEUSB, KEY_USBNOMECONEXAO, SemNome);
    p.DefinirPreferencia(SEC_INTERFACEUSB, KEY_USBPORTA, ComboBox1->currentText());
}

void TTelaConectar::SalvarPreferenciasSerial() {
    if (!m_Preferencias) return;
    CGerenciadorPreferencias& p = *m_Preferencias;
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO, QStringLiteral("0"));
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, QStringLiteral("1"));
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERNOMECONEXAO, SemNome);
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERPORTACOM, ComboBoxPortaCOM->currentText());
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBAUDRATE, ComboBoxBaudRate->currentText());
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_TIMEOUT, LabeledEditTimeout->text());
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERPARIDADE, ComboBoxParidade->currentText());
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERBITSPARADA, ComboBoxBitsParada->currentText());
}

void TTelaConectar::SalvarPreferenciasEthernet(bool comTimeout) {
    if (!m_Preferencias) return;
    CGerenciadorPreferencias& p = *m_Preferencias;
    p.DefinirPreferencia(SEC_INTERFACESERIAL, KEY_SERHABILITADO, QStringLiteral("0"));
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHHABILITADO, QStringLiteral("1"));
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHNOMECONEXAO, SemNome);
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHENDIP, LabeledEditIP->text());
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHPORTA, LabeledEditPorta->text());
    p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHINTERVALO, LabeledEditIntervalo->text());
    if (comTimeout) p.DefinirPreferencia(SEC_INTERFACEETH, KEY_ETHTIMEOUT, LabeledEdit2->text());
}

// ---------------------------------------------------------------------------------------------------
// Field checks

bool TTelaConectar::VerificarPortaSerial() {
    if (!VerificarCampoNumerico(ComboBoxPortaCOM, 2, 0, 0, false, 0, true)) {
        Image2->show();
        return false;
    }
    Image2->hide();
    return true;
}

bool TTelaConectar::VerificarCamposSerial() {
    // Everything is checked before the port is opened, so a refused field never leaves a link open.
    const auto recusar = [](QLabel* marca) {
        marca->show();
        return false;
    };
    if (!VerificarFaixaInteira(LabeledEditTimeout, 100, 99999)) return recusar(Image6);
    Image6->hide();
    if (ComboBoxBaudRate->currentIndex() < 0) return recusar(Image10);
    if (ComboBoxParidade->currentIndex() < 0) return recusar(Image11);
    if (ComboBoxBitsParada->currentIndex() < 0) return recusar(Image12);
    if (!VerificarFaixaInteira(LabeledEdit1, EnderecoModbusMinimo, EnderecoModbusMaximo)) return recusar(Image5);
    return true;
}

bool TTelaConectar::VerificarCamposEthernet(bool comTimeout) {
    const auto recusar = [](QLabel* marca) {
        marca->show();
        return false;
    };
    if (!VerificarCampoIP(LabeledEditIP, 1)) return recusar(Image1);
    if (!VerificarFaixaInteira(LabeledEditPorta, 1, 65535)) return recusar(Image3);
    if (!VerificarFaixaInteira(LabeledEditIntervalo, 0, 60)) return recusar(Image4);
    if (comTimeout && !VerificarFaixaInteira(LabeledEdit2, 1000, 999999)) return recusar(Image9);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Conectar, Desconectar, Testar, Fechar

void TTelaConectar::BitBtnConectarClick() {
    IniciarEspera();
    // The normal cursor again on every way out (a message box restores it before it shows).
    const auto restaurarCursor = qScopeGuard([this] { TerminarEspera(); });
    OcultarMarcas();
    m_ConectadoColeta = false;

    if (m_ModoColeta) {
        if (!ConectarColeta()) return;
        m_ConectadoColeta = true;
    } else if (CheckBoxUSB->isChecked()) {
        if (!VerificarCampoNumerico(ComboBox1, 2, 0, 0, false, 0, true)) {
            Image8->show();
            return;
        }
        const QString porta = NomePortaDoTexto(ComboBox1->currentText());
        if (!m_Comunicacao || !AbrirLigacao([&] {
                return m_Comunicacao->ConectarSerial(porta, IndiceBaudUsb, IndiceBitsParadaUsb, IndiceParidadeUsb,
                                                     TimeoutUsb);
            })) {
            Image8->show();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return;
        }
        m_Comunicacao->ObterGerenciadorSerial()->DefinirEnderecoModbus(EnderecoUsb);
        SalvarPreferenciasUsb();
    } else if (RadioButtonInterfSerial->isChecked()) {
        if (!VerificarPortaSerial() || !VerificarCamposSerial()) return;
        const QString porta = NomePortaDoTexto(ComboBoxPortaCOM->currentText());
        const int timeout = LabeledEditTimeout->text().trimmed().toInt();
        const int endereco = LabeledEdit1->text().trimmed().toInt();
        if (!m_Comunicacao || !AbrirLigacao([&] {
                return m_Comunicacao->ConectarSerial(porta, ComboBoxBaudRate->currentIndex(),
                                                     ComboBoxBitsParada->currentIndex(),
                                                     ComboBoxParidade->currentIndex(), timeout);
            })) {
            Image2->show();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return;
        }
        m_Comunicacao->ObterGerenciadorSerial()->DefinirEnderecoModbus(endereco);
        SalvarPreferenciasSerial();
    } else if (RadioButtonInterfEth->isChecked()) {
        if (!VerificarCamposEthernet(true)) return;
        if (!m_Comunicacao || !AbrirLigacao([&] {
                return m_Comunicacao->ConectarEthernet(LabeledEditIP->text(), LabeledEditPorta->text(),
                                                       LabeledEdit2->text(), LabeledEditIntervalo->text());
            })) {
            Image1->hide();
            Image3->hide();
            Image4->hide();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return;
        }
        SalvarPreferenciasEthernet(true);
    } else {
        return;  // no page chosen yet: nothing to connect
    }

    DefinirEstadoConectado(true);
    TerminarEspera();
    accept();
}

bool TTelaConectar::ConectarColeta() {
    // The library and the configuration link share the device's line: the configuration link goes first.
    if (m_Comunicacao) m_Comunicacao->Desconectar();

    if (CheckBoxUSB->isChecked()) {
        if (!VerificarCampoNumerico(ComboBox1, 2, 0, 0, false, 0, true)) {
            Image8->show();
            return false;
        }
        if (!AbrirLigacao([this] { return ConectarColetaUsb(); })) {
            Image8->show();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return false;
        }
        SalvarPreferenciasUsb();
        return true;
    }
    if (RadioButtonInterfSerial->isChecked()) {
        if (!VerificarPortaSerial() || !VerificarCamposSerial()) return false;
        if (!AbrirLigacao([this] { return ConectarColetaSerial(); })) {
            Image2->show();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return false;
        }
        SalvarPreferenciasSerial();
        return true;
    }
    if (RadioButtonInterfEth->isChecked()) {
        // The library keeps its own time-out: the field is neither checked nor stored here.
        if (!VerificarCamposEthernet(false)) return false;
        if (!AbrirLigacao([this] { return ConectarColetaEthernet(); })) {
            Image1->hide();
            Image3->hide();
            Image4->hide();
            MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Interface"));
            return false;
        }
        SalvarPreferenciasEthernet(false);
        return true;
    }
    return true;
}

bool TTelaConectar::ConectarColetaSerial() {
    if (!m_Conector.VerificarCompleto()) return false;
    T_conexao_serial_coleta conexao;
    conexao.numeroPorta = NomePortaParaNumero(ComboBoxPortaCOM->currentText());
    conexao.caminhoPorta = NomePortaDoTexto(ComboBoxPortaCOM->currentText());
    conexao.baudRate = BaudRateParaInteiro(ComboBoxBaudRate->currentText());
    conexao.paridade = IndiceParidadeParaCodigo(ComboBoxParidade->currentIndex());
    conexao.bitsParada = BitsParadaParaInteiro(ComboBoxBitsParada->currentText());
    conexao.enderecoModbus = LabeledEdit1->text().trimmed().toInt();
    conexao.timeout = LabeledEditTimeout->text().trimmed().toInt();
    conexao.tentativas = TentativasColeta;
    return AbrirColetaSerial(conexao);
}

bool TTelaConectar::ConectarColetaUsb() {
    if (!m_Conector.VerificarCompleto()) return false;
    T_conexao_serial_coleta conexao;
    conexao.numeroPorta = NomePortaParaNumero(ComboBox1->currentText());
    conexao.caminhoPorta = NomePortaDoTexto(ComboBox1->currentText());
    conexao.baudRate = 7;
    conexao.paridade = 2;
    conexao.bitsParada = 0;
    conexao.enderecoModbus = 1;
    conexao.timeout = 300;
    conexao.tentativas = TentativasColeta;
    return AbrirColetaSerial(conexao);
}

bool TTelaConectar::AbrirColetaSerial(const T_conexao_serial_coleta& conexao) {
    const CConectorColeta conector = m_Conector;
    bool respondeu = false;
    // Inside the library, through its attempts and its pauses between them: beside the windows.
    ExecutarOperacaoLonga([&conector, &conexao, &respondeu] {
        conector.Desconectar();
        conector.ConectarSerial(conexao);
        // The library answers the connect call before the device has; the first serial number may still be
        // the one of no device.
        conector.ObterNumeroSerie();
        respondeu = conector.ObterNumeroSerie() != 0;
    });
    return respondeu;
}

bool TTelaConectar::ConectarColetaEthernet() {
    if (!m_Conector.VerificarCompleto()) return false;
    const QStringList partes = DividirTexto(LabeledEditIP->text(), u'.');
    if (partes.size() != 4) return false;
    T_conexao_ethernet_coleta conexao;
    for (int i = 0; i < 4; ++i) {
        if (!LerInteiro(partes.at(i), conexao.octetos[size_t(i)])) return false;
    }
    int intervalo = 0;
    if (!LerInteiro(LabeledEditPorta->text(), conexao.porta) || !LerInteiro(LabeledEditIntervalo->text(), intervalo))
        return false;
    conexao.intervaloReconexao = intervalo * 60000;
    conexao.tentativas = TentativasColeta;
    const CConectorColeta conector = m_Conector;
    bool conectado = false;
    // The library's connect reads the serial number through its attempts: beside the windows.
    ExecutarOperacaoLonga([&conector, &conexao, &conectado] {
        conector.Desconectar();
        conectado = conector.ConectarEthernet(conexao) != 0;
    });
    return conectado;
}

void TTelaConectar::BitBtnDesconectarClick() {
    // The link is closed by its own kind: the page shown may not be the one the link was opened from.
    const bool ok = !m_Comunicacao || !m_Comunicacao->VerificarConexao() || m_Comunicacao->Desconectar();
    if (!ok) {
        MostrarMensagem(QStringLiteral("msgTelaConectar_Err_Desconect"));
        return;
    }
    DefinirEstadoConectado(false);
}

bool TTelaConectar::VerificarComunicacao() {
    if (!m_Comunicacao) return false;
    // A test of its own: an earlier operation that found the device silent does not decide this one.
    COperacaoLigacao operacao;
    // A silent device keeps the test waiting through its attempts: the windows paint meanwhile.
    const COperacaoDispositivo emCurso;
    uint16_t valor = 0;
    const QString tipo = m_Comunicacao->ObterTipoConexao();
    if (tipo == CGerenciadorComunicacao::TipoSerial && m_Comunicacao->ObterGerenciadorSerial())
        return m_Comunicacao->ObterGerenciadorSerial()->Requisicao(3, &valor, 1, RegistradorTesteComunicacao);
    if (tipo == CGerenciadorComunicacao::TipoEthernet && m_Comunicacao->ObterGerenciadorEthernet())
        return m_Comunicacao->ObterGerenciadorEthernet()->Requisicao(3, &valor, 1, RegistradorTesteComunicacao);
    return false;
}

void TTelaConectar::BitBtnTestarComClick() {
    IniciarEspera();
    const bool ok = VerificarComunicacao();
    MostrarMensagem(ok ? QStringLiteral("msgTelaConectar_Conexao_Ok")
                       : QStringLiteral("msgTelaConectar_Err_Interface"));
}

void TTelaConectar::BitBtnFecharClick() {
    m_ConectadoColeta = false;
    close();
}

void TTelaConectar::Image7Click() { BitBtnFecharClick(); }
