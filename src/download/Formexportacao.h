#pragma once
// The export of collected records to files and reports.

#include "widgets/Janelasuave.h"

class TTelaExportacao : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaExportacao(QWidget* pai = nullptr);
};
