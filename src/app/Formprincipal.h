#pragma once
// The main window: the home page with its four commands (configuration, data download, diagnostics,
// preferences), the configuration sub-menu (read from the device, new file, open file), the language
// choice and the information texts. Its construction fixes the number format, prepares the data folder
// and creates the application object; its destruction closes the device link and deletes that object.
// When first shown it loads the stored language and arms the start-up tick, which shows the splash and
// runs the start-up action, opens a configuration file named on the command line or, with four or more
// arguments, runs the unattended collection and ends the program.

#include "messages/Mapamensagens.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CColetaAutomatizada;
class CImagemClicavel;
class CRotuloSuave;
class CTextoEstatico;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

class TTelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TTelaPrincipal(QWidget* pai = nullptr);
    ~TTelaPrincipal() override;

    // Commands. Each opens one screen modally; the configuration commands first offer to save an open
    // configuration.
    void ComandoLerConfiguracao();
    void ComandoNovaConfiguracao();
    void ComandoAbrirConfiguracao();
    void ComandoColeta();
    void ComandoDiagnostico();
    void ComandoPreferencias();
    // Opens the most recently added file of the recent-file list in the editor.
    bool AbrirUltimaConfiguracao();

    // Asked before a command replaces or leaves the open configuration: true when the command may go on.
    bool PerguntarSalvarConfiguracao();
    // True when a device link is open, after showing the connection dialog when none was.
    bool GarantirConexao();
    void AtualizarTextosInformacao();
    // Fills this window's language list and, once it is built, the preferences screen's with the languages
    // found.
    void PreencherListaIdiomas();
    // The languages found when the lists were last filled (a preferences screen built later shows these).
    QStringList ObterIdiomas() const { return m_Idiomas; }
    // The language names of the ".LNG" files (and folders) in `pasta`, sorted and without duplicates,
    // both ignoring letter case. False only after an error.
    static bool ListarArquivosIdioma(const QString& pasta, QStringList& lista);
    // Runs the start-up action of the preferences (1 read the device, 2 open the last file, 3 download
    // screen, 4 diagnostics screen, anything else nothing).
    bool ExecutarAcaoInicial();

    // The show handler (the first showing) and the start-up tick, 500 ms later.
    void FormShow();
    void TimerPreferenciasTimer();
    // Closes the serial port and the TCP connection of the device link.
    void FormDestroy();
    // Asked when the window closes: offers to save an open configuration. False keeps the window open.
    bool FormCloseQuery();

    // The user's own decimal separator, taken before the program fixed its number format.
    QString ObterSeparadorDecimal() const;
    // Minimises the window (behind the editor, the download and the diagnostics screens) and brings it
    // back (those screens call it when they close).
    void Minimizar();
    void RestaurarJanela();

    // The program's arguments after its own name; tests set them.
    void DefinirArgumentos(const QStringList& argumentos) { m_Argumentos = argumentos; }
    // The arguments (by index) whose bytes on the command line were not UTF-8 text: the unattended
    // collection refuses them.
    void DefinirArgumentosIlegiveis(const QList<int>& indices) { m_ArgumentosIlegiveis = indices; }
    MapaMensagens ObterMensagens() const { return m_Mensagens; }
    // True with four or more arguments: the run collects unattended and shows no window.
    bool VerificarColetaAutomatizada() const { return m_Argumentos.size() >= 4; }
    // The program's exit status: the unattended collection's (CodigoSaidaColeta), else 0.
    int ObterCodigoSaida() const { return m_CodigoSaida; }

    // Handlers.
    void SpeedButton1Click();
    void BitBtn1Click();
    void ComboLinguasClick();

    // Components.
    QLabel* Image19 = nullptr;  // background
    QLabel* Image92 = nullptr;  // title-bar picture
    CRotuloSuave* AdvSmoothLabelPrincipal = nullptr;
    CImagemClicavel* Image20 = nullptr;  // minimise
    CImagemClicavel* Image18 = nullptr;  // close
    QLabel* Image12 = nullptr;
    CImagemClicavel* Image7 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // CONFIGURAÇÃO
    QLabel* Image4 = nullptr;
    CImagemClicavel* Image11 = nullptr;
    QPushButton* SpeedButton5 = nullptr;  // COLETA
    QLabel* Image1 = nullptr;
    CImagemClicavel* Image3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;  // DIAGNÓSTICO
    QLabel* Image6 = nullptr;
    CImagemClicavel* Image10 = nullptr;
    QPushButton* SpeedButton6 = nullptr;  // PREFERÊNCIAS
    QLabel* Image16 = nullptr;
    CImagemClicavel* Image17 = nullptr;
    QPushButton* SpeedButton10 = nullptr;  // LER CONFIGURAÇÃO
    QLabel* Image5 = nullptr;
    CImagemClicavel* Image9 = nullptr;
    QPushButton* SpeedButton3 = nullptr;  // NOVA CONFIGURAÇÃO
    QLabel* Image2 = nullptr;
    CImagemClicavel* Image8 = nullptr;
    QPushButton* SpeedButton2 = nullptr;  // ABRIR CONFIGURAÇÃO
    QPushButton* BitBtn1 = nullptr;       // Voltar
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Image13 = nullptr;
    QLabel* Image14 = nullptr;
    QLabel* Image15 = nullptr;
    CTextoEstatico* StaticText1 = nullptr;
    CTextoEstatico* StaticText2 = nullptr;
    CTextoEstatico* StaticText3 = nullptr;
    QLabel* LabelVersao = nullptr;
    QComboBox* ComboLinguas = nullptr;
    QTimer* TimerPreferencias = nullptr;

signals:
    // The window closed; the program ends.
    void Fechada();

public:
    // Showing places it first (CentralizarJanela).
    void setVisible(bool visivel) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void CriarComponentes();
    void CriarGrupo(QLabel*& moldura, CImagemClicavel*& icone, QPushButton*& botao, const QString& nomeMoldura,
                    const QString& nomeIcone, const QString& nomeBotao, const QString& imagem, const QString& texto,
                    const QString& dica, const QRect& area, void (TTelaPrincipal::*comando)(), bool subMenu = false);
    void MostrarSubMenu(bool mostrar);
    void SelecionarIdiomaAtual();
    // The file name for a save: the save dialog's choice with ".KVZ" added when it lacks it; empty when
    // the user cancelled.
    QString EscolherArquivoSalvar();
    // Writes the editor's working copy to the current file name; on false shows the failure with the
    // file name. Errors of the write itself pass on to the caller.
    bool SalvarConfiguracaoEditor();
    // Reads the whole configuration from the connected device into the configuration manager.
    bool LerConfiguracaoEquipamento();
    void AbrirArquivoLinhaComando(const QString& argumento);
    // Loads a configuration file and opens the editor on it; the load error message when it cannot.
    void AbrirArquivoConfiguracao(const QString& caminho);
    void AbrirEditor(bool minimizar);
    // Shows a screen modally over the minimised window. The screen is built as it is passed, before the window
    // minimises: one that cannot be built (its module refused) leaves the window on screen, where minimised
    // with nothing over it, under a desktop without a task bar, it would be a program with no window at all.
    void ExibirSobreMinimizada(QDialog* tela);

    MapaMensagens m_Mensagens;
    QStringList m_Argumentos;
    QList<int> m_ArgumentosIlegiveis;
    QStringList m_Idiomas;
    QString m_PastaInicial;  // the current folder when the program started
    std::unique_ptr<CColetaAutomatizada> m_Coleta;
    int m_CodigoSaida = 0;
    // The configuration sub-menu's pictures, set when it first shows: the first paint does without them.
    std::vector<std::function<void()>> m_ImagensSubMenu;
    std::vector<std::function<void()>> m_ImagensInicio;  // the home page's, set when the window first shows
};
