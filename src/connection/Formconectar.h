#pragma once
// The connection dialog: opens, tests and closes the configuration link (RS485, USB or Ethernet), or,
// in download mode, connects the download library with the chosen page's settings. The settings of a
// successful connection go to the preferences, from which the pages are filled the next time.

#include "link/Conectorcoleta.h"
#include "link/Enumerateportscomm.h"
#include "messages/Mapamensagens.h"
#include "widgets/Cursorespera.h"

#include <QComboBox>
#include <QDialog>
#include <QList>

#include <optional>
class CEditRotulado;
class CGerenciadorComunicacao;
class CGerenciadorIdioma;
class CGerenciadorPreferencias;
class CPaginaAba;
class CPaginadorAbas;
class CRotuloSuave;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// A port list that tells when it is about to drop down, so that the ports are listed afresh. It is
// editable: a device path that no listing shows (a pty, a symlink) can be typed into it.
class CComboPortas : public QComboBox {
    Q_OBJECT
public:
    explicit CComboPortas(QWidget* pai = nullptr);
    void showPopup() override;

signals:
    void AntesDeAbrir();
};

class TTelaConectar : public QDialog {
    Q_OBJECT
public:
    // Pages of the tab pager.
    enum { PaginaRs485 = 0, PaginaUsb = 1, PaginaEthernet = 2 };

    explicit TTelaConectar(QWidget* pai = nullptr);
    ~TTelaConectar() override;

    // The managers the dialog works with (owned by the application object). Setting them loads the
    // stored link settings into the pages.
    void DefinirGerenciadores(CGerenciadorComunicacao* comunicacao, CGerenciadorPreferencias* preferencias,
                              CGerenciadorIdioma* idioma);

    // false: open the configuration link of the communication manager; true: connect the download
    // library instead. Kept until set again; cleared whenever the dialog closes.
    void DefinirModoColeta(bool modoColeta);
    bool ObterModoColeta() const { return m_ModoColeta; }
    // The download library calls of download mode (not owned).
    void DefinirConectorColeta(CConectorColeta conector);
    // True when the last Conectar connected the download library.
    bool ObterConectadoColeta() const;

    // Where the serial ports are listed from (tests point it at a tree of their own).
    void DefinirRaizesPortas(const CRaizesPortas& raizes) { m_RaizesPortas = raizes; }

    // Fills the pages from the preferences; false when they could not be read (the user was told).
    bool CarregarPreferencias();
    // Lists the serial ports into `lista` and selects the first; false when no listing could be made.
    bool PreencherPortasCom(QComboBox* lista);
    // Parity list index to the download library's parity code: even 2, odd 1, none 0.
    static int IndiceParidadeParaCodigo(int indice);

    // Showing places it first: over the window that owns it, else as CentralizarJanela does.
    void setVisible(bool visivel) override;

public slots:
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void BitBtnConectarClick();
    void BitBtnDesconectarClick();
    void BitBtnTestarComClick();
    void BitBtnFecharClick();
    void Image7Click();
    void AdvSmoothTabPager1Changing(int anterior, int atual);
    void ComboBoxPortaCOMDropDown();
    void RadioButtonInterfSerialClick();
    void RadioButtonInterfEthClick();
    void CheckBoxUSBClick();

private:
    void CriarComponentes();
    QWidget* CriarFaixaTitulo();
    void CriarPaginaRS485();
    void CriarPaginaUSB();
    void CriarPaginaEthernet();
    QHBoxLayout* CriarBotoes();
    void FormShow();
    void SelecionarPagina(int pagina);
    void DefinirEstadoConectado(bool conectado);
    void DefinirIndiceParidade(int indice);
    void SelecionarItem(QComboBox* lista, const QString& texto);
    void SelecionarParidade(const QString& texto);
    void OcultarMarcas();
    // The hourglass while the link is being opened or tested; a message box ends it.
    void IniciarEspera();
    void TerminarEspera();
    void MostrarMensagem(const QString& chave);

    // Field checks: each shows its field's mark and returns false when the field is refused.
    bool VerificarPortaSerial();
    bool VerificarCamposSerial();
    bool VerificarCamposEthernet(bool comTimeout);

    bool ConectarColeta();
    bool ConectarColetaSerial();
    bool ConectarColetaUsb();
    // Opens the download library's serial link; true once a device answers with its serial number.
    bool AbrirColetaSerial(const T_conexao_serial_coleta& conexao);
    bool ConectarColetaEthernet();
    bool VerificarComunicacao();

    void SalvarPreferenciasUsb();
    void SalvarPreferenciasSerial();
    void SalvarPreferenciasEthernet(bool comTimeout);

    CGerenciadorComunicacao* m_Comunicacao = nullptr;
    CGerenciadorPreferencias* m_Preferencias = nullptr;
    CGerenciadorIdioma* m_Idioma = nullptr;
    CConectorColeta m_Conector;
    CRaizesPortas m_RaizesPortas;
    MapaMensagens m_Mensagens;
    bool m_ModoColeta = false;
    bool m_ConectadoColeta = false;
    std::optional<CCursorEspera> m_Espera;

    // Components, named as the language files know them.
    CRotuloSuave* AdvSmoothLabelRegistros = nullptr;
    QLabel* Image7 = nullptr;
    CPaginadorAbas* AdvSmoothTabPager1 = nullptr;
    CPaginaAba* AdvSmoothTabPager11 = nullptr;
    CPaginaAba* AdvSmoothTabPager12 = nullptr;
    CPaginaAba* AdvSmoothTabPager13 = nullptr;
    // RS485 page
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    CComboPortas* ComboBoxPortaCOM = nullptr;
    QComboBox* ComboBoxBaudRate = nullptr;
    QComboBox* ComboBoxParidade = nullptr;
    QComboBox* ComboBoxBitsParada = nullptr;
    CEditRotulado* LabeledEditTimeout = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    QCheckBox* RadioButtonInterfSerial = nullptr;
    // USB page
    QLabel* Label1 = nullptr;
    CComboPortas* ComboBox1 = nullptr;
    QCheckBox* CheckBoxUSB = nullptr;
    // Ethernet page
    CEditRotulado* LabeledEditIP = nullptr;
    CEditRotulado* LabeledEditPorta = nullptr;
    CEditRotulado* LabeledEditIntervalo = nullptr;
    CEditRotulado* LabeledEdit2 = nullptr;
    QCheckBox* RadioButtonInterfEth = nullptr;
    // Error marks beside the fields
    QLabel* Image1 = nullptr;   // Ethernet address
    QLabel* Image2 = nullptr;   // RS485 port (also a refused RS485 connection)
    QLabel* Image3 = nullptr;   // Ethernet port
    QLabel* Image4 = nullptr;   // Ethernet reconnection interval
    QLabel* Image5 = nullptr;   // Modbus address
    QLabel* Image6 = nullptr;   // RS485 time-out
    QLabel* Image8 = nullptr;   // USB port (also a refused USB connection)
    QLabel* Image9 = nullptr;   // Ethernet time-out
    QLabel* Image10 = nullptr;  // baud rate
    QLabel* Image11 = nullptr;  // parity
    QLabel* Image12 = nullptr;  // stop bits
    QList<QLabel*> m_Marcas;
    // Buttons
    QPushButton* BitBtnConectar = nullptr;
    QPushButton* BitBtnDesconectar = nullptr;
    QPushButton* BitBtnTestarCom = nullptr;
    QPushButton* BitBtnFechar = nullptr;
};
