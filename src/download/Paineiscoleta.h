#pragma once
// What the collection screen's three panels (the download wizard, the browser panel and the browser wizard)
// share: their place on the screen, the painted frame they are, and the builders of their controls.

#include "VeltracordoNG.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>

class CEditRotulado;
class CRotuloSuave;
class QGroupBox;
class QListWidget;
class QPushButton;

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
