/*
 * Three start-up steps, called in turn: name the application and keep it alive when its last
 * window closes, build the main window through the window registry and set the icon, then bring
 * that window to the front.
 */
#include "app/Iniciaraplicacao.h"

#include "app/Formprincipal.h"
#include "app/Janelas.h"
#include "widgets/Recursosimagens.h"

#include <QApplication>
#include <QIcon>

void DefinirAplicacao() {
    QApplication::setApplicationName(QStringLiteral("Veltracordo Config"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltracordo Config"));
    QApplication::setQuitOnLastWindowClosed(false);
}

void CriarTelaPrincipal() {
    CriarJanelas();
    QApplication::setWindowIcon(QIcon(ObterImagem(QStringLiteral("IconeConfiguracao"))));
}

void MostrarTelaPrincipal() {
    // The holder's -> goes through Obter, so the main window is built here if CriarTelaPrincipal
    // has not run.
    TelaPrincipal->show();
    TelaPrincipal->raise();
    TelaPrincipal->activateWindow();
}
