#include "editor/Formcalibracaocustomizada.h"

TTelaCalibracaoCustomizada::TTelaCalibracaoCustomizada(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaCalibracaoCustomizada"), QSize(480, 200), pai) {
    MontarTelaSimples(this, QStringLiteral("Calibração customizada"));
}
