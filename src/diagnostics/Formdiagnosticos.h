#pragma once
// The diagnostics screen. The main window hands it the application object, minimises itself and shows
// it; closing the screen closes an open configuration link and brings the main window back.

#include "widgets/Janelasuave.h"

class CGerenciadorAplicacao;

class TTelaDiagnosticos : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaDiagnosticos(QWidget* pai = nullptr);
    void DefinirAplicacao(CGerenciadorAplicacao* aplicacao) { m_Aplicacao = aplicacao; }
    void FormClose();

private:
    CGerenciadorAplicacao* m_Aplicacao = nullptr;
};
