#pragma once
// Screens shown modally during a test: the script kept for a screen's objectName plays the user on it.

#include <QDialog>
#include <QMap>
#include <QStringList>

#include <functional>

class CRoteirosTelas {
public:
    using Roteiro = std::function<void(QDialog* tela)>;

    QStringList telasMostradas;       // objectNames of the screens shown modally, in order
    QMap<QString, Roteiro> roteiros;  // by objectName: what the user does on that screen

protected:
    // Shows the screen, runs its script, and returns what the screen ended with.
    int Executar(QDialog* tela) {
        telasMostradas << tela->objectName();
        tela->setResult(QDialog::Rejected);
        tela->show();
        const auto roteiro = roteiros.constFind(tela->objectName());
        if (roteiro != roteiros.cend()) (*roteiro)(tela);
        // A screen the script left open is closed the way the user would (Escape).
        if (tela->isVisible()) tela->reject();
        if (tela->isVisible()) tela->hide();
        return tela->result();
    }
};
