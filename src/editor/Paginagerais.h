#pragma once
// Page 0 of the editor, the general settings: device tag, access level of the device's keypad, the
// device's copying of its records to a USB stick, and the PC clock that is sent with the configuration.

#include "editor/Regrasgerais.h"

#include <QObject>

class CEditRotulado;
class CImagemClicavel;
class CTextoEstatico;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaConfigGerais : public QObject {
    Q_OBJECT
public:
    CPaginaConfigGerais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    // What the controls hold.
    T_form_config_gerais ObterForm() const;

    // Loader part: the controls from the working copy's general settings.
    void Preencher();
    // Forward step: the checks, then the whole page into the working copy.
    bool Avancar();
    // Commit: the page into the working copy without checks.
    void Aplicar();

    void ComboBoxNiveisAcessoChange();
    // Enable states of the collection controls (ticking "Habilitar coleta", choosing "Coletar Tudo" or
    // "Periodo").
    void AtualizarHabilitacao();
    void CSpinEdit1Change();
    void Timer1Timer();

    CEditRotulado* LabeledEdit5 = nullptr;
    CEditRotulado* LabeledEdit3 = nullptr;
    QComboBox* ComboBoxNiveisAcesso = nullptr;
    CTextoEstatico* StaticText4 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QGroupBox* GroupBox43 = nullptr;
    QGroupBox* GroupBox45 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QLineEdit* CSpinEdit1 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    TTelaConfiguracao& m_Tela;
};
