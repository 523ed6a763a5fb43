#pragma once
// The collected records as a chart.

#include "widgets/Janelasuave.h"

class TTelaGrafico : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaGrafico(QWidget* pai = nullptr);
};
