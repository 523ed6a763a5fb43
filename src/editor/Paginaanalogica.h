#pragma once
// Page 4 of the editor, the analog channels: the scan interval and the eight inputs, one at a time in the
// channel editor (tag, error value, filter, input type with its limits, unit, decimals and the custom
// calibration points of the calibration dialog).
//
// A section is one of the slow converter ("SENSORES E PROCESSOS LENTOS") or of the fast one ("TRANSITÓRIOS
// E PROCESSOS RÁPIDOS"), and the page shows and stores it as what it is: the fast converter has its own
// input list (its type kept in Ganho) and its interval is a count of 100 us. The kind changes only when the
// user chooses the other one, after a warning, and every enabled channel then starts again.

#include "editor/Regrasanalogica.h"

#include <QObject>

#include <array>

class CEditRotulado;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaCanaisAnalogicos : public QObject {
    Q_OBJECT
public:
    CPaginaCanaisAnalogicos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    // What the channel editor and the interval hold.
    T_form_canal_analogico ObterForm() const;

    // Entering the page: the interval, the channel boxes, and the lowest enabled channel in the editor
    // (the editor at its defaults when none is).
    void MostrarCanaisAnalogicos();
    // Makes channel `canal` (0..7) current and shows it.
    void MostrarCanalAnalogico(int canal);
    // The channel editor at its defaults.
    void LimparCanalAnalogico();
    // Checks the channel editor and the interval and stores the channel; false after a balloon. True with
    // nothing stored for no channel (-1) or a channel that is off.
    bool ValidarCanalAnalogico(int canal);
    // Counts the ticked boxes; the interval is shown only while one is.
    void ContarCanaisAnalogicos();

    // Forward step and commit.
    bool Avancar();
    void Aplicar();
    // A new showing of the editor: no box ticked, no channel current.
    void Reiniciar();

    // Handlers.
    void RadioButtonCanalClick(int canal);
    void CheckBoxCanalClick(int canal, bool marcado);
    void ComboBoxTipoEntradaClick();
    void ComboBoxTipoEntradaChange();
    void RadioButtonUnidadeCClick();
    void RadioButtonUnidadeFClick();
    void EditUnidadeClick();
    void Button2Click();
    // The user ticked the slow or the fast converter.
    void TrocarTipoAplicacao(bool rapido);

    int CanalAnalogicoAtual = -1;
    int NumeroCanaisAnalogicos = 0;
    // The unit the limit texts are expressed in; never both set.
    bool CelsiusAtivo = false;
    bool FahrenheitAtivo = false;
    // The user chose the input type in the list (not the page showing a channel).
    bool TipoEntradaEscolhido = false;

    QGroupBox* GroupBoxEntradaCanaisAnalog = nullptr;
    QRadioButton* RadioButtonProcessosLentos = nullptr;
    QRadioButton* RadioButtonProcessosRapidos = nullptr;
    QGroupBox* GroupBoxAnalogicos = nullptr;
    QGroupBox* GroupBoxCanaisAnalogs = nullptr;
    std::array<QRadioButton*, NumCanaisAnalogicos> RadioButtonCanal{};
    std::array<QCheckBox*, NumCanaisAnalogicos> CheckBoxCanal{};
    QGroupBox* GroupBox19 = nullptr;
    QLineEdit* EditIntervaloVarredura = nullptr;
    QRadioButton* RadioButton1ms = nullptr;
    QRadioButton* RadioButton1s = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* GroupBoxAnalogParam = nullptr;
    QGroupBox* GroupBoxAnalogNone = nullptr;
    CEditRotulado* EditTagCanal = nullptr;
    CEditRotulado* LabeledEditValorErro = nullptr;
    QComboBox* ComboBoxFiltro = nullptr;
    QComboBox* ComboBoxTipoEntrada = nullptr;
    QComboBox* ComboBoxTipoEntradaRapidos = nullptr;
    QComboBox* ComboBoxCasasDecimais = nullptr;
    QGroupBox* GroupBox18 = nullptr;
    CEditRotulado* LabeledEditMin = nullptr;
    CEditRotulado* LabeledEditMax = nullptr;
    QGroupBox* GroupBox13 = nullptr;
    QRadioButton* RadioButtonUnidadeC = nullptr;
    QRadioButton* RadioButtonUnidadeF = nullptr;
    QLineEdit* EditUnidade = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    T_canal_analogico* CanalAtual();
    // The section is one of the fast converter.
    bool Rapido() const;
    // The interval in the unit of the section's converter, and the converter's radio ticked.
    void MostrarIntervalo();
    // The channel editor's controls of the section's converter.
    void MostrarEditorConversor();
    T_canais_analogicos& Secao();
    // The channel editor's group or the empty one in front.
    void MostrarParametros(bool parametros);
    // Shows the channel's stored fields (the channel is enabled).
    void ExibirCanal(int canal);
    // The list shows item `tipo` (none for a type it does not have) without it counting as a choice.
    void SelecionarTipoEntrada(int tipo);
    // Ticks one unit radio and shows its unit text; the unit is already the active one.
    void MarcarUnidade(bool fahrenheit);
    void DesmarcarUnidades();
    void DefinirUnidadeAtiva(bool fahrenheit);
    // The limit texts turned into the other unit.
    void ConverterLimites(int unidadeOrigem);
    void HabilitarSoOBox(int canal);
    // The forward step's check of the enabled channels' calibration counts; false after a balloon.
    bool VerificarContagensCalibracao();
    void OcultarSinais();

    TTelaConfiguracao& m_Tela;
};
