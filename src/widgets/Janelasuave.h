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

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};

// Background and border of a borderless window.
void PintarFundoJanela(QWidget* janela);
// Fills `area` with `pincel` in bands of 64 rows, the same pixels as one fill. Qt's raster painter hands a
// fill of more rows to its thread pool in pieces and waits for them: for a window's background that costs
// more in thread wake-ups than the fill itself (and much more on a busy machine).
void PreencherEmFaixas(QPainter& p, const QRect& area, const QBrush& pincel);
// The title label of a borderless window: across the top, `altura` high, dragging the window.
CRotuloSuave* CriarTituloJanela(QWidget* janela, const QString& nome, const QString& texto, int altura = 40);
// A push button with one of the program's small pictures ("Ok", "Cancelar", "Voltar", "Pasta").
QPushButton* CriarBotao(QWidget* pai, const QString& nome, const QString& texto, const QString& imagem = QString());
// Centres `janela` over the window it is opened from (the modal or active window, else the main window,
// whichever is on screen; else the screen) and makes it that window's own, shown above it.
void CentralizarJanela(QWidget* janela);

// Runs an event handler. An exception that escapes it is shown in an error box with its message and the
// program goes on, as for every event handler of the program.
void ExecutarProtegido(QWidget* janela, const std::function<void()>& tratador);
// The message of an exception caught with catch (...); empty when it carries none.
QString MensagemExcecao(std::exception_ptr excecao);

// A screen that so far only has its title and a "Fechar" button (closes the screen).
void MontarTelaSimples(CDialogoSuave* tela, const QString& titulo);
