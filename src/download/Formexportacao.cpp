#include "download/Formexportacao.h"

TTelaExportacao::TTelaExportacao(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaExportacao"), QSize(480, 200), pai) {
    MontarTelaSimples(this, QStringLiteral("Exportação"));
}
