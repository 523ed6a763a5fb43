#include "download/Formtabela.h"

TTelaTabela::TTelaTabela(QWidget* pai) : CDialogoSuave(QStringLiteral("TelaTabela"), QSize(480, 200), pai) {
    MontarTelaSimples(this, QStringLiteral("Tabela"));
}
