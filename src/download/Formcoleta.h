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
//
// The download wizard, the browser panel and the browser wizard are panels of their own laid over the menu,
// one at a time; the screen holds what they share (the adapter, the collection folder, the channel list of
// the last query, the collection just downloaded) and opens the views.

#include "VeltracordoNG.h"
#include "connection/Servicostelas.h"
#include "download/Paineiscoleta.h"
#include "download/Regrascoleta.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include <functional>
#include <memory>

class CImagemClicavel;
class CListasAmostras;
class CRotuloSuave;
class CTextoEstatico;
class DeviceInterface;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TPainelGerencia;
class TPainelWizardColeta;
class TPainelWizardGerencia;
class TTelaConectar;
class TTelaExportacao;
class TTelaGrafico;
class TTelaTabela;

// The views the browser opens, as getters so that each is built only when first opened. A getter not given:
// the screen builds that view itself.
struct T_janelas_coleta {
    std::function<TTelaExportacao*()> Exportacao;
    std::function<TTelaGrafico*()> Grafico;
    std::function<TTelaTabela*()> Tabela;
};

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

class TTelaColeta : public CDialogoSuave, private CTelaPaineisColeta {
    Q_OBJECT
public:
    explicit TTelaColeta(const T_servicos_telas& servicos, const T_janelas_coleta& janelas = {},
                         QWidget* pai = nullptr);
    ~TTelaColeta() override;

    const T_servicos_telas& Servicos() const { return m_Servicos; }
    TTelaExportacao* ObterTelaExportacao();
    TTelaGrafico* ObterTelaGrafico();
    TTelaTabela* ObterTelaTabela();

    // The adapter of this showing; null before the first showing, after closing and when the library could
    // not be loaded.
    DeviceInterface* ObterDeviceInterface() const override { return m_Adaptador; }
    QString ObterPastaColeta() const override { return m_PastaColeta; }
    QString ObterPastaColetaRecusada() const override { return m_PastaColetaRecusada; }
    const T_INFO_WIZARD_COLETA& ObterInfoWizardColeta() const;
    const T_INFO_WIZARD_GERENCIAL& ObterInfoWizardGerencial() const;
    int ObterPaginaWizard() const;
    const QVector<int>& ObterHistoricoWizard() const;
    bool ObterColetaFeita() const override { return m_ColetaFeita != 0; }
    int ObterSerieUltimaColeta() const override { return m_SerieUltimaColeta; }
    const T_LISTA_CANAIS& ObterCanais() const override { return m_Canais; }
    // The interval of the collection selected on the panel and in the wizard.
    QPair<QDateTime, QDateTime> ObterIntervaloPainel() const;
    QPair<QDateTime, QDateTime> ObterIntervaloWizard() const;
    // What the view being shown was lent (tipo -1 when none is shown).
    const T_VISUALIZACAO_ABERTA& ObterVisualizacaoAberta() const { return m_Visualizacao; }

    // The maker's web page that the product pictures open.
    static QUrl ObterEnderecoFabricante();

public slots:
    // No way out while a download runs: the library is working with the adapter this screen owns.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What the panels are lent (CTelaPaineisColeta).
    QWidget* ObterJanela() override { return this; }
    QWidget* ObterImagemFechar() override;
    CGerenciadorPreferencias* ObterPreferencias() const override { return m_Servicos.Preferencias; }
    void DefinirPastaColeta(const QString& pasta) override {
        m_PastaColeta = pasta;
        m_PastaColetaRecusada.clear();
    }
    void DefinirCanais(const T_LISTA_CANAIS& canais) override { m_Canais = canais; }
    void DefinirColetaFeita() override { m_ColetaFeita = 1; }
    QString ObterPastaDestinoColeta() const override;
    void DefinirSerieUltimaColeta(int serie) override { m_SerieUltimaColeta = serie; }
    void DefinirDescarregando(bool descarregando) override { m_Descarregando = descarregando; }
    bool ChamarBiblioteca(const std::function<void(DeviceInterface&)>& chamada) override;
    TTelaConectar* EmprestarConectar() override;

    // Components
    void CriarComponentes();
    void CriarMenu();
    void MostrarPainel(QFrame* painel) override;
    void OcultarPaineis() override;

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

    // Shared by the panels
    // Cancel (every panel): back to the menu.
    void BitBtn3Click() override;
    // The collection folder (the download wizard's, and the browser wizard's SpeedButton15).
    void SpeedButton13Click() override;
    void IniciarWizardGerencial() override;
    void CheckListBoxTagsClick() override;
    void LimparColetasPainel() override;
    QString EscolherPasta(const QString& chave) override;
    int ObterCasasDecimaisGuardadas() const override;
    void AbrirVisualizacao(int tipo, QListWidget* lista, int casasDecimais, int modoRelatorio) override;

    QString Msg(const char* chave) override;
    void MostrarMensagem(const char* chave) override;
    void MostrarMensagem(const QString& chave) override;
    // The key's text followed by `complemento` (a name the text leads up to).
    void MostrarMensagem(const QString& chave, const QString& complemento) override;
    void MostrarErroSalvar(const QString& pasta, int erro) override;

    // State
    DeviceInterface* m_Adaptador = nullptr;
    T_LISTA_CANAIS m_Canais{};
    T_servicos_telas m_Servicos;
    T_janelas_coleta m_Janelas;
    // The connection dialog once the download wizard lent it the library's link (see FormClose).
    QPointer<TTelaConectar> m_ConectarUsado;
    std::unique_ptr<TTelaExportacao> m_ExportacaoPropria;
    std::unique_ptr<TTelaGrafico> m_GraficoProprio;
    std::unique_ptr<TTelaTabela> m_TabelaPropria;
    MapaMensagens m_Mensagens;
    QString m_PastaColeta;
    QString m_PastaColetaRecusada;
    uint8_t m_ColetaFeita = 0;
    int m_SerieUltimaColeta = 0;
    T_VISUALIZACAO_ABERTA m_Visualizacao;
    bool m_Descarregando = false;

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

    // The panels over the menu
    TPainelWizardColeta* PanelWizard = nullptr;
    TPainelGerencia* PanelGerenciaArquivos = nullptr;
    TPainelWizardGerencia* PanelWizardGerenciaArquivos = nullptr;
};
