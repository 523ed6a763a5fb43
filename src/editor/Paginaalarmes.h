#pragma once
// Page 9 of the editor, the alarms: up to 32 alarms in a list and one alarm editor. The list actions (add,
// modify, remove, remove all) change the section and store it into the manager at once.

#include "editor/Regrasalarmes.h"

#include <QObject>

#include <array>

class CEditRotulado;
class CPaginaAba;
class CPaginadorAbas;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaAlarmes : public QObject {
    Q_OBJECT
public:
    CPaginaAlarmes(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_alarme ObterForm() const;

    // Loader part: the Ethernet section from the manager, the lists, the tabs and the first alarm.
    void MostrarAlarmes();
    // Shows alarm `indice` (in use) in the editor.
    void MostrarAlarme(int indice);
    // Appends the alarm in the editor / rewrites alarm `indice` from it, with the numbers the checks read,
    // and stores the section into the manager.
    bool AdicionarAlarme(float valorReferencia, float histerese);
    bool ModificarAlarme(int indice, float valorReferencia, float histerese);

    void ListBoxAlarmesClick();
    void SpeedButtonAddAlarmeClick();
    void SpeedButton2Click();  // modify
    void SpeedButtonRemAlarmeClick();
    void SpeedButton1Click();  // remove all
    void ComboBoxCanalAlarmeChange();
    void CheckInicioRegistrosClick();
    void CheckFimRegistrosClick();
    void CheckInicioFimRegistrosClick();

    // Is a tab of the pager offered.
    bool VerificarAbaVisivel(CPaginaAba* aba) const;

    T_mapa_tipos TiposCanaisAlarme;

    QGroupBox* GroupBox39 = nullptr;
    QListWidget* ListBoxAlarmes = nullptr;
    QLabel* Label17 = nullptr;
    QGroupBox* GroupBox40 = nullptr;
    QComboBox* ComboBoxCanalAlarme = nullptr;
    QComboBox* ComboBoxCondicao = nullptr;
    CEditRotulado* LabeledEditValorReferencia = nullptr;
    CEditRotulado* LabeledEditHisterese = nullptr;
    CPaginadorAbas* AdvSmoothTabPager1 = nullptr;
    CPaginaAba* AdvSmoothTabPager11 = nullptr;  // "Relés"
    CPaginaAba* AdvSmoothTabPager12 = nullptr;  // "Saídas Digitais "
    CPaginaAba* AdvSmoothTabPage1 = nullptr;    // "Registros"
    CPaginaAba* AdvSmoothTabPage2 = nullptr;    // "E-mail "
    CPaginaAba* AdvSmoothTabPage3 = nullptr;    // "Traps"
    std::array<QCheckBox*, NumSaidasAlarme> CheckDigital{};
    std::array<QCheckBox*, NumReles> CheckReles{};  // CheckBox7, CheckBox8
    std::array<QCheckBox*, NumDestinatarios> CheckMail{};
    QCheckBox* CheckBox5 = nullptr;  // trap
    QCheckBox* CheckInicioRegistros = nullptr;
    QCheckBox* CheckFimRegistros = nullptr;
    QCheckBox* CheckInicioFimRegistros = nullptr;
    QPushButton* SpeedButtonAddAlarme = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButtonRemAlarme = nullptr;
    QPushButton* SpeedButton1 = nullptr;

private:
    T_caixas_registro ObterCaixas() const;
    void DefinirCaixas(const T_caixas_registro& caixas);
    // The checks shared by add and modify (`ignorar`: the alarm being modified, or -1).
    bool VerificarAlarme(int ignorar, float& valorReferencia, float& histerese);
    int IndiceSelecionado() const;
    void AtualizarContagem();
    void SelecionarLinha(int linha);

    TTelaConfiguracao& m_Tela;
    T_visibilidade_alarmes m_Visibilidade;
};
