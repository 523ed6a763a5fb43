#pragma once
// The main window as the other screens see it: the window they are centred on, and the call that brings
// it back when a screen that minimised it closes. The main window registers itself when it is built, so
// the screens never need its class.

#include <QWidget>

#include <functional>

class CJanelaPrincipal {
public:
    // Registers the main window and how it is brought back; null forgets it.
    static void Definir(QWidget* janela, std::function<void()> restaurar = {});
    // The registered main window; null when none is registered or it was destroyed.
    static QWidget* Obter();
    // Brings the main window back (its normal state, active); nothing when none is registered.
    static void Restaurar();
};
