#include "download/Formcoleta.h"

#include "widgets/Janelaprincipal.h"
#include "app/Janelas.h"

TTelaColeta::TTelaColeta(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaColeta"), QSize(560, 260), pai) {
    MontarTelaSimples(this, QStringLiteral("Coleta"));
    // Every way out (the button, Escape, a close) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TTelaColeta::FormClose() {
    CJanelaPrincipal::Restaurar();
}
