#pragma once
// Page 5 of the editor, the digital channels: eight channels, each an input (read and logged, with a tag,
// a unit and the values recorded for logic levels 0 and 1) or an output (driven by the device's alarms or
// by Modbus commands), and the two relays, always outputs. One item at a time is in the editor.
//
// The mode, the "Habilitar leitura" box and the output control reach the working copy as they are clicked;
// tag, unit and levels when the item is checked (another item chosen, "Seguinte") or committed.

#include "editor/Regrasdigital.h"

#include <QObject>

#include <array>

class CEditRotulado;
class CTextoEstatico;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaCanaisDigitais : public QObject {
    Q_OBJECT
public:
    CPaginaCanaisDigitais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_canal_digital ObterForm() const;

    // Entering the page: channel 1 in the editor.
    void MostrarCanaisDigitais();
    // Makes channel `canal` (0..7) current and shows it.
    void MostrarCanalDigital(int canal);
    // Checks and stores the item in the editor; false after a balloon.
    bool ValidarCanalDigital(int item);
    // Each channel's label says whether it is an input or an output.
    void AtualizarRotulosDigitais();

    bool Avancar();
    void Aplicar();

    // Handlers.
    void RadioButtonCanalDigiClick(int canal);
    void RadioButtonReleClick(int item);
    void RadioButtonEntradaDigitalClick();
    void RadioButtonSaidaDigitalClick();
    void CheckBoxHabilitaCanalDigiClick();
    void RadioButtonControleInternoClick();
    void RadioButtonControleExternoClick();
    // Leaving a level field: equal levels mark both fields, a level that does not read the field left.
    void LabeledEditValorNivelExit(int nivel);

    // The item in the editor: 0..7 a channel, 9 and 10 the relays; -1 before the page is entered.
    int CanalDigitalAtual = -1;

    QGroupBox* GroupBoxCanaisDigitais = nullptr;
    std::array<QRadioButton*, NumCanaisDigitais> RadioButtonCanalDigi{};
    std::array<QLabel*, NumCanaisDigitais> RotuloCanalDigi{};
    QRadioButton* RadioButtonRele1 = nullptr;
    QRadioButton* RadioButtonRele2 = nullptr;
    QGroupBox* GroupBoxParamDigitais = nullptr;
    QGroupBox* GroupBox21 = nullptr;
    QRadioButton* RadioButtonEntradaDigital = nullptr;
    QRadioButton* RadioButtonSaidaDigital = nullptr;
    QCheckBox* CheckBoxHabilitaCanalDigi = nullptr;
    QGroupBox* GroupBoxControleSaida = nullptr;
    QRadioButton* RadioButtonControleInterno = nullptr;
    QRadioButton* RadioButtonControleExterno = nullptr;
    CTextoEstatico* StaticText9 = nullptr;
    QGroupBox* GroupBoxControleEntrada = nullptr;
    CEditRotulado* LabeledEditTagDigital = nullptr;
    CEditRotulado* EditUnidadeDigital = nullptr;
    CEditRotulado* LabeledEditValorNivel0 = nullptr;
    CEditRotulado* LabeledEditValorNivel1 = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    T_canais_digitais& Secao();
    QRadioButton* RadioDoItem(int item) const;
    // Output group, input group and the box as the mode and the box say.
    void AtualizarGrupos();
    // The control radio and its explanation for an item.
    void MostrarControle(bool interno);
    void DefinirControle(bool interno);
    // The item's radio ticked again after a refused change of item.
    void RestaurarItem();
    void OcultarSinais();

    TTelaConfiguracao& m_Tela;
};
