#pragma once
// The preferences screen: the action run at start-up and the default language.

#include "widgets/Janelasuave.h"

class CRotuloSuave;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TTelaPreferencias : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaPreferencias(QWidget* pai = nullptr);

    // Shows the stored start-up action and selects the current language in the list.
    void CarregarPreferencias();
    // Stores the start-up action and switches to the chosen language (stored when the switch succeeds);
    // the screen then closes with OK.
    void BitBtnOKClick();
    void BitBtnCancelarClick();
    void FormShow();

    CRotuloSuave* AdvSmoothLabelRegistros = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // filled by the main window with the languages found
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancelar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
};
