/*
 * Runs a screen through the installed executor, or its own exec when none is set.
 */
#include "widgets/Exibicaomodal.h"

#include <QDialog>

namespace {
CExibicaoModal::Executor& executor() {
    static CExibicaoModal::Executor e;
    return e;
}
}  // namespace

int CExibicaoModal::Executar(QDialog* tela) {
    // Null counts as rejected.
    if (!tela) return QDialog::Rejected;
    if (executor()) return executor()(tela);
    return tela->exec();
}

void CExibicaoModal::DefinirExecutor(Executor e) { executor() = std::move(e); }
