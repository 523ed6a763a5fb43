#pragma once
// Shows a screen modally. The program runs the screen's own message loop; tests install an executor that
// drives the screen (or just records it) and returns the result the screen would have closed with.

#include <functional>

class QDialog;

class CExibicaoModal {
public:
    using Executor = std::function<int(QDialog* tela)>;
    // The screen's result: QDialog::Accepted (OK) or QDialog::Rejected.
    static int Executar(QDialog* tela);
    // Tests: run screens through `e`; an empty function restores the real modal loop.
    static void DefinirExecutor(Executor e);
};
