#pragma once
// Page 1 of the editor, the device's RS485 port: mode (off, master, slave), slave address and line
// settings.

#include "editor/Regrasserial.h"

#include <QObject>

class CEditRotulado;
class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaInterfaceSerial : public QObject {
    Q_OBJECT
public:
    CPaginaInterfaceSerial(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_interface_serial ObterForm() const;
    void Preencher();
    bool Avancar();
    void Aplicar();
    // Enable states of the address and the line settings after a change of mode.
    void AtualizarHabilitacao();

    QRadioButton* RadioButton11 = nullptr;  // off
    QRadioButton* RadioButton12 = nullptr;  // master
    QRadioButton* RadioButton15 = nullptr;  // slave
    CEditRotulado* LabeledEdit8 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // baud rate
    QComboBox* ComboBox7 = nullptr;  // stop bits
    QComboBox* ComboBox8 = nullptr;  // parity

private:
    int ModoSelecionado() const;
    TTelaConfiguracao& m_Tela;
};
