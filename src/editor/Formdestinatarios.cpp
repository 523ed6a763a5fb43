#include "editor/Formdestinatarios.h"

TTelaDestinatarios::TTelaDestinatarios(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaDestinatarios"), QSize(480, 200), pai) {
    MontarTelaSimples(this, QStringLiteral("Destinatários"));
}
