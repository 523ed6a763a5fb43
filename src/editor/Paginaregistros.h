#pragma once
// Page 8 of the editor, the logging settings: whether the device logs, how logging starts and stops, the
// memory, the interval, the Modbus commands and which channels are logged (at most 100). Alarms that
// start or stop logging (the alarms page comes first) lock the matching mode and are named under it.
//
// The ticks and enabled states live in a CEstadoRegistros (Regrasregistros.h); the controls show it: a
// click goes to the state, whose rules run, and the page then shows the state again.

#include "editor/Regrasregistros.h"

#include <QObject>

#include <array>

class CEditRotulado;
class CTextoEstatico;
class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaRegistros : public QObject {
    Q_OBJECT
public:
    CPaginaRegistros(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_registros ObterForm() const;
    const CEstadoRegistros& Estado() const { return m_Estado; }
    int ObterNumeroCanaisRegistro() const { return NumeroCanaisRegistro; }

    // Loader part (MostrarRegistros): the controls from the working copy's logging settings.
    void Preencher();
    // Forward step (ValidarRegistros): with logging off only that is stored; else the checks, then the page.
    bool Avancar();
    // Commit: the page into the working copy without checks.
    void Aplicar();

    // Transfer buttons: highlighted / all available channels to the logged ones (up to 100), and back.
    void SpeedButton14Click();
    void SpeedButton12Click();
    void SpeedButton15Click();
    void SpeedButton13Click();

    QCheckBox* CheckBoxDesabilitarRegistross = nullptr;
    QCheckBox* CheckBox12 = nullptr;
    QCheckBox* CheckBox13 = nullptr;
    QGroupBox* GroupBox36 = nullptr;
    QRadioButton* RadioButtonInicioImediato = nullptr;
    QRadioButton* RadioButtonDataHorario = nullptr;
    QRadioButton* RadioButtonAlarmeReg = nullptr;
    QRadioButton* RadioButtonComandoModbus = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QTimeEdit* DateTimePicker3 = nullptr;
    QLabel* Label42 = nullptr;
    QGroupBox* GroupBox35 = nullptr;
    QRadioButton* RadioButtonCheiaReg = nullptr;
    QRadioButton* RadioButtonCircularReg = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QDateEdit* DateTimePicker4 = nullptr;
    QTimeEdit* DateTimePicker5 = nullptr;
    QLabel* Label45 = nullptr;
    QGroupBox* GroupBox33 = nullptr;
    QRadioButton* RadioButtonFlashReg = nullptr;
    QRadioButton* RadioButtonSDCardReg = nullptr;
    QGroupBox* GroupBox34 = nullptr;
    QLineEdit* EditValorReg = nullptr;
    QRadioButton* RadioButtonUnidades100 = nullptr;
    QRadioButton* RadioButtonHabHorarioReg = nullptr;
    QGroupBox* GroupBox38 = nullptr;
    QListWidget* ListBoxCanaisDisponiveis = nullptr;
    QListWidget* ListBoxCanaisSelecionados = nullptr;
    QLabel* LabelNumCanais = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    QPushButton* SpeedButton12 = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    QGroupBox* GroupBox37 = nullptr;
    CEditRotulado* LabeledEditChave = nullptr;
    QCheckBox* CheckBoxHabCripto = nullptr;

private:
    // The controls show the state: ticks, enabled states and the alarm labels.
    void Espelhar();
    // A click (or the page setting a box) went to `controle`.
    void AoMarcar(ControleRegistros controle, bool marcado);
    // The user changed a picker: its rule moves the others.
    void AoMudarSeletor(ControleRegistros seletor);
    void DefinirDatas(const T_datas_registro& datas);
    void AtualizarContagem();
    void Mover(QListWidget* origem, QListWidget* destino, bool todos, int limite);

    TTelaConfiguracao& m_Tela;
    CEstadoRegistros m_Estado;
    std::array<QWidget*, NumControlesRegistros> m_Controles{};
    // Number of logged channels in the list; adding stops at 100. Reset when the editor is shown.
    int NumeroCanaisRegistro = 0;
};
