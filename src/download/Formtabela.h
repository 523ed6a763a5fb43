#pragma once
// The collected records as a table.

#include "widgets/Janelasuave.h"

class TTelaTabela : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaTabela(QWidget* pai = nullptr);
};
