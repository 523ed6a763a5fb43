#pragma once
// The data download and collection-management screen. Opened by the main window, which minimises itself
// while the screen is shown; closing the screen brings the main window back.

#include "widgets/Janelasuave.h"

class TTelaColeta : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaColeta(QWidget* pai = nullptr);
    void FormClose();
};
