#pragma once
// The configuration editor: a wizard over one whole device configuration, page by page.
//
// How it is built
// - This window owns the working copy (the nine sections), the page index `PaginaAtual`, its copy of the
//   message table, the tool bar, the help balloon and the page machine: the loaders, the forward step, the
//   back step with its commit, the undo of a page and the keys. The machine knows for every page the
//   section it shows and what the configuration manager does with it (getter, check hook, setter, undo),
//   and nothing of a page's controls.
// - Each page lives in its own files: Pagina<name>.h/.cpp builds its controls inside its panel and holds
//   its handlers; Regras<name>.h/.cpp holds its rules over plain data (a form struct with the page's texts
//   and ticks, the working copy's section, and a T_resultado_pagina that names the message key, the
//   warning sign and any extra text of a refusal), testable without a window.
// - The window makes the ten page panels with their titles, then calls each page's builder
//   (Paginaseditor.h), which fills the page's hooks (T_ganchos_pagina): Preencher for the loader, Avancar
//   for the forward step, Aplicar for the commit, and a few optional ones. A page without hooks is an empty
//   panel that the machine passes through.
// - Pages reach the window through the public part below: the working copy, the manager, the messages,
//   the balloon with the warning signs (RecusarCampo) and the channel-tag rules.
// - Sending, saving and the close question live in Paginaenvio.cpp with page 10.

#include "config/Dadosconfiguracao.h"
#include "connection/Servicostelas.h"
#include "editor/Paginaseditor.h"
#include "editor/Regraseditor.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CGerenciadorConfiguracao;
class CImagemClicavel;
class CRotuloSuave;
class CTextoEstatico;
class QFrame;
class QKeyEvent;
class QTimer;
class QPushButton;
class TTelaCalibracaoCustomizada;
class TTelaDestinatarios;

// The editor's two dialogs (the custom calibration and the e-mail recipients), as getters so that they
// are built only when a page first opens them. A getter not given: the editor builds that dialog itself.
struct T_janelas_editor {
    std::function<TTelaCalibracaoCustomizada*()> Calibracao;
    std::function<TTelaDestinatarios*()> Destinatarios;
};

class TTelaConfiguracao : public CDialogoSuave {
    Q_OBJECT
    // The key of the message the balloon shows (empty when it shows a text given as it stands).
    Q_PROPERTY(QString chaveAjuda READ ObterChaveAjuda)
public:
    explicit TTelaConfiguracao(const T_servicos_telas& servicos, const T_janelas_editor& janelas = {},
                               QWidget* pai = nullptr);
    ~TTelaConfiguracao() override;

    // The working copy, one section each, as the user last left it (the main window saves from here,
    // also after the editor has closed).
    T_config_gerais ObterConfigGerais() const { return m_Configuracao.ConfigGerais; }
    T_interf_serial ObterInterfaceSerial() const { return m_Configuracao.InterfaceSerial; }
    T_interf_ethernet ObterInterfaceEthernet() const { return m_Configuracao.InterfaceEthernet; }
    T_canais_analogicos ObterCanaisAnalogicos() const { return m_Configuracao.CanaisAnalogicos; }
    T_canais_digitais ObterCanaisDigitais() const { return m_Configuracao.CanaisDigitais; }
    T_canais_remotos ObterCanaisRemotos() const { return m_Configuracao.CanaisRemotos; }
    T_canais_virtuais ObterCanaisVirtuais() const { return m_Configuracao.CanaisVirtuais; }
    T_registros ObterRegistros() const { return m_Configuracao.Registros; }
    T_alarmes ObterAlarmes() const { return m_Configuracao.Alarmes; }

    // --- Showing ---
    // Translation, a fresh message table, the texts, the working copy from the manager, page 0.
    void FormShow();
    void TraduzirTextos();
    // Resets the editor's state for a showing and fills the working copy from the manager.
    void ObterConfiguracao();

    // --- Page machine ---
    int ObterPaginaAtual() const { return PaginaAtual; }
    // Loader of a page: it becomes current, its panel comes to the front, its section is copied from the
    // manager into the working copy and the page shows it. Page 10 is entered with EntrarPaginaEnvio.
    void MostrarPagina(int pagina);
    void MostrarConfigGerais() { MostrarPagina(PaginaConfigGerais); }
    void MostrarCanaisAnalogicos() { MostrarPagina(PaginaCanaisAnalogicos); }
    void MostrarCanaisDigitais() { MostrarPagina(PaginaCanaisDigitais); }
    void MostrarCanaisRemotos() { MostrarPagina(PaginaCanaisRemotos); }
    void MostrarCanaisVirtuais() { MostrarPagina(PaginaCanaisVirtuais); }
    void MostrarRegistros() { MostrarPagina(PaginaRegistros); }
    void MostrarAlarmes() { MostrarPagina(PaginaAlarmes); }
    // The last page: "Seguinte", "Desfazer" and the tool-bar save are disabled there.
    void EntrarPaginaEnvio();

    void SpeedButtonSeguinteClick();
    // Checks and stores the page on screen, then shows the next page.
    void AvancarPagina();
    // The forward step's checks of the page on screen, without moving on: false when one refused (its
    // sign and balloon show). Every way out that keeps what the page shows (the forward step, the
    // tool-bar save, the close question's "Sim") goes through them, so nothing unreadable is stored.
    bool VerificarPagina();
    // Commits the page on screen and brings the previous page back as the user left it.
    void SpeedButtonVoltarClick();
    // Commits the page on screen into the working copy and the manager, without checks.
    void AplicarPagina();
    // Asks, then puts the page's whole section back from the manager's snapshot.
    void SpeedButtonDesfazerClick();
    // The translated title of the page on screen (empty on page 10).
    QString PaginaParaTexto() const;
    void SpeedButtonConectarDesconectarClick();
    // The connect button shows the link state: picture and hint.
    void AtualizarBotaoConexao();
    void SpeedButtonFecharClick();

    // --- Sending, saving, closing (Paginaenvio.cpp) ---
    void SpeedButtonSalvarClick();
    // Asked on every close; false keeps the editor open.
    bool FormCloseQuery();
    // After the close: the main window comes back.
    void FormClose();
    // Set by a successful send, cleared by "Fechar" and the close question.
    bool ConfiguracaoEnviada = false;
    // The configuration was saved on page 10 to a file chosen there; cleared by the back step.
    bool SalvoEmNovoArquivo = false;

    // --- Help balloon ---
    // Shows `texto` beside a control: at the sum of the two containers' positions and the control's, 16
    // pixels below it, pulled back from the right edge and raised above the control at the bottom edge,
    // inside the window and the screen. Nothing when a balloon is already shown.
    void MostrarAjuda(QWidget* recipiente1, QWidget* recipiente2, QWidget* controle, const QString& texto);
    // The page's refusal: the warning sign that `resultado` names becomes visible and the balloon shows
    // its message beside the sign. Always returns false, so a check can end with it.
    bool RecusarCampo(const T_resultado_pagina& resultado);
    // Every text field under `recipiente` that is on screen and can be typed into holds only characters the
    // device's 8-bit code has; the first one that does not gets the balloon (msgHelpCaracteres) beside it
    // and false comes back.
    bool VerificarTextosDispositivo(QWidget* recipiente);
    // Hides a warning sign by name (a passing check).
    void OcultarSinal(const QString& nome);
    // A warning sign for a field: hidden, and a click shows the last balloon again.
    CImagemClicavel* CriarSinalAviso(QWidget* pai, const QString& nome, int x, int y);
    void ReexibirAjuda();
    void TimerHelpTimer();
    void StaticText10Click();
    QString ObterChaveAjuda() const { return m_ChaveAjuda; }

    // --- Channel tags, over the working copy ---
    int32_t CodigoDoCanal(const QString& tag, int tipo, int indiceVirtual) const;
    // True when another enabled channel has the tag; the user has then been told.
    bool ValidarTagUnico(const QString& tag, const QString& secao, int indice);
    bool VerificarCanalExiste(const QString& tag) const;

    // --- For the pages ---
    T_configuracao& CopiaTrabalho() { return m_Configuracao; }
    const T_configuracao& CopiaTrabalho() const { return m_Configuracao; }
    CGerenciadorConfiguracao& Gerenciador() const;
    const T_servicos_telas& Servicos() const { return m_Servicos; }
    TTelaCalibracaoCustomizada* ObterTelaCalibracao();
    TTelaDestinatarios* ObterTelaDestinatarios();
    QString Mensagem(const QString& chave) const { return m_Mensagens.value(chave); }
    const MapaMensagens& Mensagens() const { return m_Mensagens; }
    QWidget* ObterPainel(int pagina) const;
    CRotuloSuave* ObterTitulo(int pagina) const;

    // Components, named as the language files know them.
    QFrame* ToolBar1 = nullptr;
    QPushButton* SpeedButtonVoltar = nullptr;
    QPushButton* SpeedButtonSalvar = nullptr;
    QPushButton* SpeedButtonConectarDesconectar = nullptr;
    QPushButton* SpeedButtonDesfazer = nullptr;
    QPushButton* SpeedButtonFechar = nullptr;
    QPushButton* SpeedButtonSeguinte = nullptr;
    QFrame* PanelHelp = nullptr;
    CTextoEstatico* StaticText10 = nullptr;
    QTimer* TimerHelp = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // "%" (back step) and "'" (forward step) while the focus is not in a text field; true when taken.
    bool TratarTeclaPagina(QKeyEvent* evento);
    void CriarBarraFerramentas();
    void CriarAjuda();
    void CriarPaginas();
    void TrazerParaFrente(int pagina);
    QWidget* LocalizarSinal(const QString& nome) const;
    // The balloon beside the control whose top-left corner is at `posicao` in the window.
    void ExibirAjudaEm(QPoint posicao, const QString& texto, const QString& chave);
    void ChamarGancho(int pagina, std::function<void()> T_ganchos_pagina::*gancho);

    T_servicos_telas m_Servicos;
    T_janelas_editor m_Janelas;
    std::unique_ptr<TTelaCalibracaoCustomizada> m_CalibracaoPropria;
    std::unique_ptr<TTelaDestinatarios> m_DestinatariosProprios;
    T_configuracao m_Configuracao;
    MapaMensagens m_Mensagens;
    int PaginaAtual = PaginaConfigGerais;
    std::array<QWidget*, NumPaginasEditor> m_Paineis{};
    std::array<CRotuloSuave*, NumPaginasEditor> m_Titulos{};
    std::array<T_ganchos_pagina, NumPaginasEditor> m_Ganchos;
    QString m_ChaveAjuda;
};
