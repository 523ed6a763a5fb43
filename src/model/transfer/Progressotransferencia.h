#pragma once
// What a whole-configuration read or write shows while it runs (a title, reading or writing, the section
// under way, the counter "k / 9", a bar from 0 to 100), and how it asks the user and shows that it waits;
// the transfer shows no window of its own. Any member may be left empty, and then shows nothing (a
// question left empty is answered No). The bar stands at 11 k when step k starts (DefinirPosicao) and
// moves on inside the step as its requests go (DefinirAvanco), short of the next step's position: a step
// can take minutes without the message loop, so whoever shows the bar paints it at once (a QProgressBar
// does).

#include <QString>

#include <functional>
#include <memory>

struct T_progresso_transferencia {
    std::function<void()> Mostrar;  // non-modal, above the other windows
    std::function<void()> Fechar;   // hides it; nothing happens when it is not shown
    std::function<void(const QString&)> DefinirTitulo;
    std::function<void(const QString&)> DefinirAcao;
    std::function<void(const QString&)> DefinirSecao;
    std::function<void(const QString&)> DefinirContador;
    std::function<void(int)> DefinirPosicao;
    std::function<void(int)> DefinirAvanco;
    // Called as the transfer starts to talk to the device (after any question it asks): while the object
    // it returns lives, the windows repaint, inside the link's waits too, but take no input. It is let go
    // before the transfer returns, so the caller's messages can be answered.
    std::function<std::shared_ptr<void>()> Reter;
    // A warning with Yes, No and Cancel (title, text): true only for Yes.
    std::function<bool(const QString& titulo, const QString& texto)> Perguntar;
    // While the object it returns lives, the pointer shows that the program waits on the device.
    std::function<std::shared_ptr<void>()> Aguardar;
};
