#pragma once
// What a whole-configuration read or write shows while it runs: a title, what is being done (reading or
// writing), the section under way, the counter "k / 9" and a bar from 0 to 100. The program's progress
// window fills these in; tests record them. Any member may be left empty, and then shows nothing.

#include <QString>

#include <functional>

struct T_progresso_transferencia {
    std::function<void()> Mostrar;  // non-modal, above the other windows
    std::function<void()> Fechar;   // hides it; nothing happens when it is not shown
    std::function<void(const QString&)> DefinirTitulo;
    std::function<void(const QString&)> DefinirAcao;
    std::function<void(const QString&)> DefinirSecao;
    std::function<void(const QString&)> DefinirContador;
    std::function<void(int)> DefinirPosicao;
};
