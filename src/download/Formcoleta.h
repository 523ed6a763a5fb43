#pragma once
// The collection screen "Gerenciador de Coletas". Opened by the main window, which minimises itself while the
// screen is shown; closing the screen brings the main window back.
//
// Each showing loads the download library (the screen owns the adapter until it closes) and offers two
// commands: collect data, which runs the download wizard (a device's flash memory or SD card, whole or for a
// period, or a serial-number folder copied off the device), and manage data, which opens the collection
// browser as a wizard or as a single panel. The browser lists the serial-number folders of a collection
// folder, the period and the channels of one of them, and opens the table, the chart or the export dialog
// lending them the channel list and the sample lists.

#include "VeltracordoNG.h"
#include "download/Regrascoleta.h"
#include "lang/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QVector>

class CEditRotulado;
class CImagemClicavel;
class CListasAmostras;
class CRotuloSuave;
class CTextoEstatico;
class DeviceInterface;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

// What a view was lent when the browser opened it; kept while the view is shown.
struct T_VISUALIZACAO_ABERTA {
    int tipo = -1;  // TipoVisualizacao; -1 while no view is open
    CListasAmostras* listas = nullptr;
    int quantidade = 0;  // elements of the channel list
    T_LISTA_CANAIS* canais = nullptr;
    DeviceInterface* adaptador = nullptr;
    int casasDecimais = -1;  // -1: none given (the view keeps the last ones)
    int modoRelatorio = -1;  // export dialog: 0 export, 1 report
};

class TTelaColeta : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaColeta(QWidget* pai = nullptr);
    ~TTelaColeta() override;

    // The adapter of this showing; null before the first showing, after closing and when the library could
    // not be loaded.
    DeviceInterface* ObterDeviceInterface() const { return m_Adaptador; }
    QString ObterPastaColeta() const { return m_PastaColeta; }
    const T_INFO_WIZARD_COLETA& ObterInfoWizardColeta() const { return m_InfoColeta; }
    const T_INFO_WIZARD_GERENCIAL& ObterInfoWizardGerencial() const { return m_InfoGerencial; }
    int ObterPaginaWizard() const { return m_PaginaWizard; }
    const QVector<int>& ObterHistoricoWizard() const { return m_Historico.Paginas(); }
    int ObterPaginaGerencial() const { return m_PaginaGerencial; }
    bool ObterColetaFeita() const { return m_ColetaFeita != 0; }
    int ObterSerieUltimaColeta() const { return m_SerieUltimaColeta; }
    const T_LISTA_CANAIS& ObterCanais() const { return m_Canais; }
    // The interval of the collection selected on the panel and in the wizard.
    QPair<QDateTime, QDateTime> ObterIntervaloPainel() const { return {m_PrimeiroPainel, m_UltimoPainel}; }
    QPair<QDateTime, QDateTime> ObterIntervaloWizard() const { return {m_PrimeiroWizard, m_UltimoWizard}; }
    // What the view being shown was lent (tipo -1 when none is shown).
    const T_VISUALIZACAO_ABERTA& ObterVisualizacaoAberta() const { return m_Visualizacao; }
    bool VerificarDescarregando() const { return m_Descarregando; }

    // The maker's web page that the product pictures open.
    static QUrl ObterEnderecoFabricante();

public slots:
    // No way out while a download runs: the library is working with the adapter this screen owns.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Components
    void CriarComponentes();
    void CriarMenu();
    void CriarWizardColeta();
    void CriarPainelGerencia();
    void CriarWizardGerencia();
    QGroupBox* CriarPagina(QWidget* painel, const QString& nome, const QString& titulo);
    void MostrarPagina(const QList<QGroupBox*>& paginas, QGroupBox* pagina);
    void MostrarPainel(QFrame* painel);
    void OcultarPaineis();

    // The screen
    void FormShow();
    void Inicializar();
    void TraduzirTextos();
    void FormClose();
    void LiberarAdaptador();
    void SpeedButton10Click();  // COLETAR DADOS
    void SpeedButton1Click();   // GERENCIAR DADOS
    void Image8Click();
    void AbrirGerenciador();
    void MarcaWizardOffClick();
    void BitBtn7Click();  // Voltar: closes the screen
    void Image2Click();   // the close picture
    void Image18Click();  // the maker's web page
    void TimerFechaTelaTimer();

    // Download wizard
    void IniciarWizardColeta();
    void BitBtnAvancarWizardClick();
    void BitBtnVoltarWizardClick();
    void BitBtn3Click();  // cancel (both wizards): back to the menu
    void IrParaPagina(int pagina);
    void VoltarPaginaWizard();
    QGroupBox* PaginaColetaDe(int pagina) const;
    void AvancarPaginaOrigem();
    void AvancarPaginaModo();
    void AvancarPaginaDestino();
    void RadioButton9Click();
    void CheckBox2Click();
    void SpeedButton13Click();  // collection folder (also the browser wizard's SpeedButton15)
    void SpeedButton14Click();  // source location
    bool ConectarEquipamento();
    void MostrarInformacoesEquipamento();
    int ObterTipoMemoria() const;
    QString ObterPastaOrigem() const;
    void ColetarWizard();
    void MostrarResultadoColeta(int codigo);
    QString EscolherPasta(const QString& preferencia);

    // Browser
    void ListarColetas(const QString& pasta, QListWidget* lista);
    void ListarColetasOrigem(const QString& pasta);
    void AbrirGerenciamentoArquivos();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void ListBoxColetasClick();
    void SpeedButtonShowChannelsClick();
    void CheckListBoxTagsClick();
    void AtualizarBotoesVisualizacao();
    void AbrirPeloPainel(int tipo);
    // The decimal places last chosen in the browser wizard (0 to 6; 1 before any choice).
    int ObterCasasDecimaisGuardadas() const;
    T_PICKERS_PERIODO ObterPickersPainel() const;
    void DefinirPickersPainel(const T_PICKERS_PERIODO& p);
    void AjustarPickersPainel(bool (*regra)(T_PICKERS_PERIODO&, const QDateTime&, const QDateTime&));
    void DateTimeInicioDCloseUp();
    void DateTimeFimDCloseUp();
    void DateTimeInicioTChange();
    void DateTimeFimTChange();
    void IniciarWizardGerencial();
    void BitBtn5Click();
    void BitBtn6Click();
    void CheckBox3Click();
    void RadioButton19Click();
    bool ObterIntervaloWizardSelecionado();
    bool ListarCanaisWizard();
    void AbrirVisualizacao(int tipo, QListWidget* lista, int casasDecimais, int modoRelatorio);
    void MostrarPaginaGerencial(int pagina);

    QString Msg(const char* chave);
    void MostrarMensagem(const char* chave);
    void MostrarMensagem(const QString& chave);

    // State
    DeviceInterface* m_Adaptador = nullptr;
    T_LISTA_CANAIS m_Canais{};
    T_INFO_WIZARD_COLETA m_InfoColeta;
    T_INFO_WIZARD_GERENCIAL m_InfoGerencial;
    MapaMensagens m_Mensagens;
    QString m_PastaColeta;
    uint16_t m_VersaoFirmware = 0;
    int m_EstadoCartaoSD = 0;
    int m_NumeroSerie = 0;
    QString m_TagEquipamento;
    uint8_t m_ColetaFeita = 0;
    int m_SerieUltimaColeta = 0;
    QDateTime m_PrimeiroPainel, m_UltimoPainel;
    QDateTime m_PrimeiroWizard, m_UltimoWizard;
    int m_PaginaGerencial = 0;
    int m_PaginaWizard = 0;
    CHistoricoPaginas m_Historico;
    T_VISUALIZACAO_ABERTA m_Visualizacao;
    bool m_Descarregando = false;
    bool m_AjustandoPickers = false;

    // Components, named as the language files know them.
    CRotuloSuave* AdvSmoothLabelDiagnosticos = nullptr;
    CImagemClicavel* Image2 = nullptr;
    QTimer* TimerFechaTela = nullptr;
    // Menu
    QLabel* ImageMolduraColetar = nullptr;
    QLabel* ImageMolduraGerenciar = nullptr;
    CImagemClicavel* Image17 = nullptr;
    QPushButton* SpeedButton10 = nullptr;
    CImagemClicavel* Image8 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    CImagemClicavel* MarcaWizardOn = nullptr;
    CImagemClicavel* MarcaWizardOff = nullptr;
    QLabel* Label16 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    CTextoEstatico* StaticText1 = nullptr;
    CTextoEstatico* StaticText2 = nullptr;
    CTextoEstatico* StaticText3 = nullptr;
    CImagemClicavel* Image18 = nullptr;
    CImagemClicavel* Image23 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    // The menu's controls: disabled while a panel covers them.
    QList<QWidget*> m_ControlesMenu;

    // Download wizard
    QFrame* PanelWizard = nullptr;
    QList<QGroupBox*> m_PaginasColeta;
    QGroupBox* GrBxWizOrigemColeta = nullptr;
    CTextoEstatico* StaticText12 = nullptr;
    CTextoEstatico* StaticText13 = nullptr;
    CTextoEstatico* StaticText14 = nullptr;
    CTextoEstatico* StaticText15 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QGroupBox* GrBxWizTipoMemoria = nullptr;
    CTextoEstatico* StaticText8 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton12 = nullptr;
    QGroupBox* GroupBox21 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelTagWiz = nullptr;
    QLabel* LabelNumeroSerieWiz = nullptr;
    QLabel* LabelVersaoFirmWiz = nullptr;
    QLabel* LabelCartaoSDWiz = nullptr;
    QGroupBox* GrBxWizModoDeColeta = nullptr;
    CTextoEstatico* StaticText22 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    CRotuloSuave* AdvSmoothLabel4 = nullptr;
    QGroupBox* GroupBox19 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QDateEdit* DateInicialWiz = nullptr;
    QTimeEdit* TimeInicialWiz = nullptr;
    QDateEdit* DateFinalWiz = nullptr;
    QTimeEdit* TimeFinalWiz = nullptr;
    QGroupBox* GrBxWizDiretorioPadrao = nullptr;
    CTextoEstatico* StaticText9 = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    CRotuloSuave* AdvSmoothLabel6 = nullptr;
    QGroupBox* GroupBox23 = nullptr;
    QRadioButton* RadioButton10 = nullptr;
    QRadioButton* RadioButton11 = nullptr;
    QGroupBox* GroupBox26 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // At the bottom of the browser panel: the chart's load, block by block (hidden otherwise).
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label17 = nullptr;
    QGroupBox* GrBxWizColetaDePastas = nullptr;
    CTextoEstatico* StaticText10 = nullptr;
    CTextoEstatico* StaticText11 = nullptr;
    CEditRotulado* LabeledEdit2 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    QGroupBox* GroupBox20 = nullptr;
    CTextoEstatico* StaticText17 = nullptr;
    CTextoEstatico* StaticText19 = nullptr;
    CTextoEstatico* StaticText18 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtnVoltarWizard = nullptr;
    QPushButton* BitBtnAvancarWizard = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // Browser panel
    QFrame* PanelGerenciaArquivos = nullptr;
    CTextoEstatico* StaticText6 = nullptr;
    CTextoEstatico* StaticText5 = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    CEditRotulado* LabeledEdit3 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QListWidget* ListBoxColetas = nullptr;
    QGroupBox* GroupBox15 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QDateEdit* DateTimeInicioD = nullptr;
    QTimeEdit* DateTimeInicioT = nullptr;
    QDateEdit* DateTimeFimD = nullptr;
    QTimeEdit* DateTimeFimT = nullptr;
    QGroupBox* GroupBox14 = nullptr;
    QPushButton* SpeedButtonShowChannels = nullptr;
    QListWidget* CheckListBoxTags = nullptr;
    CTextoEstatico* StaticText31 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton7 = nullptr;

    // Browser wizard
    QFrame* PanelWizardGerenciaArquivos = nullptr;
    QList<QGroupBox*> m_PaginasGerencial;
    QGroupBox* GBTipoVisualizacao = nullptr;
    CTextoEstatico* StaticText27 = nullptr;
    QRadioButton* RadioButton15 = nullptr;
    QRadioButton* RadioButton17 = nullptr;
    QRadioButton* RadioButton16 = nullptr;
    QRadioButton* RadioButton13 = nullptr;
    CTextoEstatico* StaticText29 = nullptr;
    QGroupBox* GBDiretoriopadrao = nullptr;
    CTextoEstatico* StaticText16 = nullptr;
    CEditRotulado* LabeledEdit4 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    QGroupBox* GBEscolherColeta = nullptr;
    CTextoEstatico* StaticText23 = nullptr;
    CTextoEstatico* StaticText24 = nullptr;
    CTextoEstatico* StaticText25 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QGroupBox* GBPeriodoDados = nullptr;
    CTextoEstatico* StaticText30 = nullptr;
    QRadioButton* RadioButton19 = nullptr;
    QRadioButton* RadioButton20 = nullptr;
    CRotuloSuave* AdvSmoothLabel17 = nullptr;
    QGroupBox* GroupBox39 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QDateEdit* DTInicioData = nullptr;
    QTimeEdit* DTInicioTime = nullptr;
    QDateEdit* DTFimData = nullptr;
    QTimeEdit* DTFimTime = nullptr;
    QGroupBox* GBEscolherCanais = nullptr;
    CTextoEstatico* StaticText20 = nullptr;
    CTextoEstatico* StaticText21 = nullptr;
    CTextoEstatico* StaticText32 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn4 = nullptr;
};
