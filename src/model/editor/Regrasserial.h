#pragma once
// Rules of the RS485 page over plain data: the page's fields as a form, how the serial record is shown,
// checked and stored, and the enable states of the port's parameters.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QString>

// RS485 modes, one radio button each.
constexpr int32_t ModoSerialDesabilitado = 0;  // ModoSerialMestre (1): Dadosconfiguracao.h
constexpr int32_t ModoSerialEscravo = 2;
constexpr int NumModosSerial = 3;
// Items of the three lists; the record keeps the item's index.
constexpr int NumBaudRates = 8;   // 1200 .. 115200
constexpr int NumBitsParada = 2;  // 1, 2
constexpr int NumParidades = 3;   // even, odd, none
// Modbus slave addresses: 0 is the broadcast address and 248..255 are reserved.
constexpr int EnderecoEscravoMinimo = 1;
constexpr int EnderecoEscravoMaximo = 247;

// What the page's controls hold. -1: no radio button or no item selected.
struct T_form_interface_serial {
    int modo = -1;        // RadioButton11 (0), RadioButton12 (1), RadioButton15 (2)
    QString endereco;     // LabeledEdit8
    int baudRate = -1;    // ComboBox1
    int bitsParada = -1;  // ComboBox7
    int paridade = -1;    // ComboBox8
};

// The form that shows the record. A mode, baud rate, stop-bits or parity code that the lists do not
// have selects nothing (the page then leaves the radio group as it was).
T_form_interface_serial FormInterfaceSerial(const T_interf_serial& registro);

// The forward step: the mode is stored first; in slave mode only the address must be a whole number
// from 1 to 247 (msgHelp02 at Image7, the record keeping the new mode); then address and lists are
// stored. In the other modes the address keeps the value the page was shown with.
T_resultado_pagina AvancarInterfaceSerial(const T_form_interface_serial& form, T_interf_serial& registro);

// The commit: mode, address (in every mode, without the range check) and lists, no check. What selects
// nothing, and an address that is no number, keep what the record held.
void ArmazenarInterfaceSerial(const T_form_interface_serial& form, T_interf_serial& registro);

struct T_habilitacao_serial {
    bool endereco = false;    // LabeledEdit8
    bool parametros = false;  // the three lists and their labels
};
// Off: nothing; master: the line settings; slave: the line settings and the address.
T_habilitacao_serial HabilitacaoSerial(int modo);
