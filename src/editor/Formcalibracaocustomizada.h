#pragma once
// The custom calibration points of an analog channel.

#include "widgets/Janelasuave.h"

class TTelaCalibracaoCustomizada : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaCalibracaoCustomizada(QWidget* pai = nullptr);
};
