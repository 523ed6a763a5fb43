#pragma once
// The e-mail recipients of the device's alarm messages.

#include "widgets/Janelasuave.h"

class TTelaDestinatarios : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaDestinatarios(QWidget* pai = nullptr);
};
