#include "download/Formgrafico.h"

TTelaGrafico::TTelaGrafico(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaGrafico"), QSize(480, 200), pai) {
    MontarTelaSimples(this, QStringLiteral("Gráfico"));
}
