#pragma once
// The whole program around its configuration editor, for the tests of the editor's window and pages: a new
// program and file folder per case, a configuration opened from a file as the main window opens one, the
// window on screen, its controls by name and the two steps of its tool bar.

#include "common/Programateste.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

class CBancadaEditor {
protected:
    std::unique_ptr<CProgramaTeste> p;
    std::unique_ptr<QTemporaryDir> pasta;
    TTelaConfiguracao* tela = nullptr;

    // A new program (its windows created, the main window shown) and an empty folder; `tela` its editor.
    void IniciarEditor();
    // The editor hidden, then the program and the folder gone.
    void EncerrarEditor();

    // `c` handed to the manager, saved as `arquivo` in the folder, read back and marked open: what opening a
    // file leaves, so `c` is also the snapshot the editor's undo returns to. False when the file could not
    // be saved or read back.
    bool AbrirConfiguracao(const T_configuracao& c, const QString& arquivo);
    void Mostrar();

    // A control of the editor by its name; a name the window lacks ends the test program.
    template <typename T>
    T* Controle(const char* nome) {
        T* controle = tela->findChild<T*>(QString::fromLatin1(nome));
        if (!controle) qFatal("no control %s", nome);
        return controle;
    }
    void Seguinte() { tela->SpeedButtonSeguinte->click(); }
    void Voltar() { tela->SpeedButtonVoltar->click(); }
};
