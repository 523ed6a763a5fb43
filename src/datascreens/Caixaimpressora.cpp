// The printer set-up of the dialog seam (widgets/Caixadialogo.h), apart from the rest so that it can live in
// the module of the screens that print (widgets/Caixadialogointerno.h).
#include "widgets/Caixadialogo.h"
#include "widgets/Caixadialogointerno.h"
#include "widgets/Cursorespera.h"

#include <QPrintDialog>
#include <QPrinter>

bool CCaixaDialogo::ConfigurarImpressora(QWidget* pai, QPrinter& impressora) {
    const CCursorNormal cursor;
    if (CaixaDialogo::RespondedorImpressora()) return CaixaDialogo::RespondedorImpressora()(impressora);
    CaixaDialogo::CCentrado<QPrintDialog> dialogo(&impressora, CaixaDialogo::Dono(pai));
    return dialogo.exec() == QDialog::Accepted;
}
