#pragma once
// The look shared by the program's borderless windows: a light background with a thin border, a title
// label across the top that drags the window, and placement centred on the window it is opened from.

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

class CRotuloSuave;
class QAbstractButton;
class QBrush;
class QCloseEvent;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// A borderless modal screen of the program. `nomeForm` is the objectName the language file knows the
// window by (the form's name without its leading "T"); `tamanho` its fixed client size.
class CDialogoSuave : public QDialog {
    Q_OBJECT
public:
    CDialogoSuave(const QString& nomeForm, QSize tamanho, QWidget* pai = nullptr);

    // Showing places it first (CentralizarJanela).
    void setVisible(bool visivel) override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    // The close of a screen that lets itself be closed only at times (its FormCloseQuery): allowed, it closes
    // as any dialog does; otherwise the close is refused and the screen stays.
    void FecharSePermitido(QCloseEvent* evento, bool permitido);
};

// The part of `janela`'s client area on its screen, in the window's own coordinates: all of it unless the
// window passes the screen's edge.
QRect ObterAreaVisivel(const QWidget* janela);

// Background and border of a borderless window.
void PintarFundoJanela(QWidget* janela);
// Text stays readable on the light background the program's windows paint (PintarFundoJanela), whatever the
// system's theme: a dark theme's light text would be all but invisible on it. While the application's
// palette is a dark one, the program takes a light palette instead (the style's own when that is light), its
// boxes, choosers and menus with it, as the window is built and whenever the theme changes while it is open;
// a light theme's palette stays as it is. Each window that paints that background calls it as it is built.
void AcompanharTemaFundoClaro(QWidget* janela);
// Fills `area` with `pincel` in bands of 64 rows, the same pixels as one fill. Qt's raster painter hands a
// fill of more rows to its thread pool in pieces and waits for them: for a window's background that costs
// more in thread wake-ups than the fill itself (and much more on a busy machine).
void PreencherEmFaixas(QPainter& p, const QRect& area, const QBrush& pincel);
// The title label of a borderless window: across the top, `altura` high, dragging the window.
CRotuloSuave* CriarTituloJanela(QWidget* janela, const QString& nome, const QString& texto, int altura = 40);
// A push button with one of the program's small pictures ("Ok", "Cancelar", "Voltar", "Pasta").
QPushButton* CriarBotao(QWidget* pai, const QString& nome, const QString& texto, const QString& imagem = QString());
// Centres `janela` over the window it is opened from (the modal or active window, else the main window,
// whichever is on screen; else the screen) and makes it that window's own, shown above it. Called as the
// window is about to be shown, before it is on screen (PosicionarJanela).
void CentralizarJanela(QWidget* janela);
// Puts a window that is about to be shown at `canto` (its top-left corner on the screen). A window manager
// takes a window into a frame of its own when it maps it; a window moved while hidden after its native
// window was made can then be reported at the screen's corner for good, and every list, menu and dialog
// opened from it would open there. So a hidden window is placed before its native window is made, and one
// that has one already gets a new one where it is to be shown. A visible window is simply moved.
void PosicionarJanela(QWidget* janela, const QPoint& canto);

// Runs an event handler. An exception that escapes it is shown in an error box with its message and the
// program goes on, as for every event handler of the program.
void ExecutarProtegido(QWidget* janela, const std::function<void()>& tratador);
// A close asked of a window that may refuse it: `consultar` (the window's question) says whether it closes,
// and an error while asking keeps it open, since nothing is lost by staying. True when the window closes
// (the event accepted), false when it stays (ignored).
bool ConfirmarFechamento(QWidget* janela, QCloseEvent* evento, const std::function<bool()>& consultar);
// The message of an exception caught with catch (...); empty when it carries none.
QString MensagemExcecao(std::exception_ptr excecao);
