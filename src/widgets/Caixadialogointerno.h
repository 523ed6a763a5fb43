#pragma once
// What the dialog seam's two files share: widgets/Caixadialogo.cpp, and datascreens/Caixaimpressora.cpp, the
// printer set-up, which lives in the module of the screens that print (connection/Telasdados.h) so that the
// program's start does not load Qt Print Support.

#include "widgets/Caixadialogo.h"
#include "widgets/Janelasuave.h"

#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace CaixaDialogo {

// The printer set-up's responder (tests).
CCaixaDialogo::RespondedorImpressora& RespondedorImpressora();

bool NaTela(const QWidget* janela);

// The window a dialog belongs to: the given one's window while it is on screen; otherwise (none given, as
// from the device transfer below the screens, or one hidden or minimised) the modal window in front, the
// active window, or the main window. Under a stay-on-top screen such as the editor a box of its own would
// be hidden, and the program would seem to hang.
QWidget* Dono(QWidget* pai);

// A dialog centred over the window it belongs to. The framework centres a dialog on where the window
// system last reported its parent, and under a window manager a borderless window placed by the program
// can be reported at the screen's corner (and its frame as one pixel) for good; the dialog then opened
// there. The parent's own client geometry is where the program put it.
template <class Dialogo>
class CCentrado : public Dialogo {
public:
    using Dialogo::Dialogo;

    // Placed before it is shown (PosicionarJanela), at the size it is laid out with; a box that takes
    // another size as it shows (a message box sizes itself to its text then) is placed again then, before
    // it is on screen (showEvent). A dialog that fills its controls as it shows (the printer set-up lists
    // its printers then) grows to them: the size given before would keep it at the size it had without
    // them, and cut them; it is moved once it is on screen, where a move reaches the window manager as any
    // other.
    void setVisible(bool visivel) override {
        const QWidget* dono = this->parentWidget() ? this->parentWidget()->window() : nullptr;
        if (!visivel || this->isVisible() || !NaTela(dono)) {
            Dialogo::setVisible(visivel);
            return;
        }
        this->ensurePolished();
        this->adjustSize();
        PosicionarJanela(this, Canto(dono));
        Dialogo::setVisible(visivel);
        if (!this->isVisible()) return;
        if (const QSize preciso = this->size().expandedTo(this->sizeHint()); preciso != this->size())
            this->resize(preciso);
        if (this->pos() != Canto(dono)) this->move(Canto(dono));
    }

protected:
    // Between the dialog's own sizing and its window's mapping. A move made once the window is mapped goes
    // through the window manager while it is still placing the window, and its answers to the program's
    // requests may come in any order: the last one read, an earlier place (the first one given, or the
    // screen's corner it reparents the window at), wins, and a box opened at the start, over the main
    // window just shown, was left at the screen's top-left with its title bar above the screen.
    void showEvent(QShowEvent* evento) override {
        Dialogo::showEvent(evento);
        const QWidget* dono = this->parentWidget() ? this->parentWidget()->window() : nullptr;
        if (evento->spontaneous() || !NaTela(dono)) return;
        if (this->pos() != Canto(dono)) this->move(Canto(dono));
    }

private:
    QPoint Canto(const QWidget* dono) const {
        QPoint canto = dono->geometry().center() - QPoint(this->width() / 2, this->height() / 2);
        if (const QScreen* tela = dono->screen()) {
            const QRect area = tela->availableGeometry();
            canto.setX(qBound(area.left(), canto.x(), qMax(area.left(), area.right() - this->width())));
            canto.setY(qBound(area.top(), canto.y(), qMax(area.top(), area.bottom() - this->height())));
        }
        return canto;
    }
};

}  // namespace CaixaDialogo
