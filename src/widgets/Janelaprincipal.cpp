/*
 * Holds the main window in a guarded pointer, so Obter returns null once it is destroyed, and runs
 * the restorer only while it lives.
 */
#include "widgets/Janelaprincipal.h"

#include <QPointer>

namespace {
QPointer<QWidget>& Janela() {
    static QPointer<QWidget> janela;
    return janela;
}
std::function<void()>& Restaurador() {
    static std::function<void()> restaurar;
    return restaurar;
}
}  // namespace

void CJanelaPrincipal::Definir(QWidget* janela, std::function<void()> restaurar) {
    Janela() = janela;
    // Clearing the window drops the restorer too.
    Restaurador() = janela ? std::move(restaurar) : std::function<void()>();
}

QWidget* CJanelaPrincipal::Obter() { return Janela().data(); }

void CJanelaPrincipal::Restaurar() {
    if (Janela() && Restaurador()) Restaurador()();
}
