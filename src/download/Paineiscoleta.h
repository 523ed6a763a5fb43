#pragma once
// What the collection screen's three panels (the download wizard, the browser panel and the browser wizard)
// share: their place on the screen, the painted frame they are, and the builders of their controls.

#include "VeltracordoNG.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class CEditRotulado;
class CGerenciadorPreferencias;
class CRotuloSuave;
class DeviceInterface;
class QGroupBox;
class QListWidget;
class QPushButton;
class TTelaConectar;

namespace PaineisColeta {

constexpr int LarguraJanela = 640;
constexpr int AlturaJanela = 520;
constexpr int AlturaTitulo = 40;
// Inside the window's one-pixel border.
constexpr QRect AreaPainel(1, AlturaTitulo, LarguraJanela - 2, AlturaJanela - AlturaTitulo - 1);
constexpr QRect AreaPagina(15, 12, LarguraJanela - 32, 398);
constexpr int TopoBotoes = 424;

QDateTime ParaDataHora(double valor);
double DeDataHora(const QDateTime& momento);

CRotuloSuave* CriarRotuloSuave(QWidget* pai, const QString& nome, const QString& texto, const QRect& area);
CEditRotulado* CriarEditPasta(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& area,
                              bool somenteLeitura);
QPushButton* CriarBotaoPasta(QWidget* pai, const QString& nome, const QRect& area);
QListWidget* CriarLista(QWidget* pai, const QString& nome, const QRect& area);
QGroupBox* CriarPagina(QWidget* painel, const QString& nome, const QString& titulo);
void MostrarPagina(const QList<QGroupBox*>& paginas, QGroupBox* pagina);

int ContarMarcados(const QListWidget* lista);
// The selected entry of a list read as a serial number; false when none is selected.
bool ObterSerieSelecionada(const QListWidget* lista, int& serie);
// The serial-number folders of a collection folder into a list, the first one selected; a folder that does
// not exist leaves the list as it was.
void ListarColetas(const QString& pasta, QListWidget* lista);
// The channels of a query into a check list, the first `marcadosIniciais` ticked.
void ListarCanais(const T_LISTA_CANAIS& canais, QListWidget* lista, int marcadosIniciais);

}  // namespace PaineisColeta

// A panel over the menu, painted as the window is, so nothing beneath shows through.
class CPainelTela : public QFrame {
public:
    CPainelTela(QWidget* pai, const QString& nome);

protected:
    void paintEvent(QPaintEvent*) override;
};

// What the collection screen lends its three panels, handed to each when it is built: the window they lie
// on, what they share (the adapter, the collection folder, the channel list of the last query, the
// collection just downloaded) and the screen's steps they take. A panel reaches no other panel: what one
// does to another goes through the screen, which holds them all.
class CTelaPaineisColeta {
public:
    // The screen: the panels' parent, and the window their handlers run under.
    virtual QWidget* ObterJanela() = 0;
    // The close picture, held with the download wizard's controls while a download runs.
    virtual QWidget* ObterImagemFechar() = 0;

    // What they share.
    virtual DeviceInterface* ObterDeviceInterface() const = 0;
    // A call into the library that talks with the device or reads a collection runs here: beside the windows,
    // which paint and take no input (ExecutarOperacaoLonga), the screen not closing until it returns, since
    // the library holds the adapter meanwhile. False, and nothing run, without an adapter.
    virtual bool ChamarBiblioteca(const std::function<void(DeviceInterface&)>& chamada) = 0;
    virtual CGerenciadorPreferencias* ObterPreferencias() const = 0;
    virtual QString ObterPastaColeta() const = 0;
    // The stored collection folder this showing could not take, with why ("/x (Not a directory)"); empty when
    // it took it, none is stored or the user has chosen one since.
    virtual QString ObterPastaColetaRecusada() const = 0;
    virtual void DefinirPastaColeta(const QString& pasta) = 0;
    virtual const T_LISTA_CANAIS& ObterCanais() const = 0;
    virtual void DefinirCanais(const T_LISTA_CANAIS& canais) = 0;
    virtual bool ObterColetaFeita() const = 0;
    virtual void DefinirColetaFeita() = 0;
    // The destination folder as the download wizard's field holds it now (that of the download just done).
    virtual QString ObterPastaDestinoColeta() const = 0;
    virtual int ObterSerieUltimaColeta() const = 0;
    virtual void DefinirSerieUltimaColeta(int serie) = 0;
    // While true the screen cannot be closed: the library is working with the adapter.
    virtual void DefinirDescarregando(bool descarregando) = 0;
    // The connection dialog, which the screen gives back its link when it closes; null when none is offered.
    virtual TTelaConectar* EmprestarConectar() = 0;

    // The screen's steps.
    virtual void MostrarPainel(QFrame* painel) = 0;
    virtual void OcultarPaineis() = 0;
    virtual void BitBtn3Click() = 0;            // cancel (every panel): back to the menu
    virtual void SpeedButton13Click() = 0;      // the collection folder, for every panel
    virtual void IniciarWizardGerencial() = 0;  // the browser wizard, from its first page
    virtual void CheckListBoxTagsClick() = 0;   // a tick in a channel list: the browser panel's view buttons
    // The browser panel's serial numbers emptied: the download wizard lists a source folder's instead.
    virtual void LimparColetasPainel() = 0;
    // A folder chosen by the user, kept in the preferences under `chave` (SEC_COLETA); empty when cancelled.
    virtual QString EscolherPasta(const QString& chave) = 0;
    // The decimal places last chosen in the browser wizard (0 to 6; 1 before any choice).
    virtual int ObterCasasDecimaisGuardadas() const = 0;
    virtual void AbrirVisualizacao(int tipo, QListWidget* lista, int casasDecimais, int modoRelatorio) = 0;
    virtual QString Msg(const char* chave) = 0;
    virtual void MostrarMensagem(const char* chave) = 0;
    virtual void MostrarMensagem(const QString& chave) = 0;
    // The key's text followed by `complemento` (a name the text leads up to).
    virtual void MostrarMensagem(const QString& chave, const QString& complemento) = 0;
    // Why a download cannot go into `pasta`, for the system's reason `erro` (messages/Errosalvar.h).
    virtual void MostrarErroSalvar(const QString& pasta, int erro) = 0;

protected:
    ~CTelaPaineisColeta() = default;
};
