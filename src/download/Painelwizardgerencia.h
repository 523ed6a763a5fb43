#pragma once
// The collection screen's browser as a wizard: how to see the data (table, chart, export, report), the
// collection folder, the serial number, the period and the channels with their decimal places, then the view.
// It also draws the chart's load, block by block, while the chart is prepared.

#include "download/Paineiscoleta.h"
#include "download/Regrascoleta.h"

class CEditRotulado;
class CRotuloSuave;
class CTextoEstatico;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTimeEdit;

class TPainelWizardGerencia : public CPainelTela {
public:
    explicit TPainelWizardGerencia(CTelaPaineisColeta& tela);

    void IniciarWizardGerencial();
    void TraduzirTextos(const QString& limites);
    // The folder chosen for the collections (by this wizard or by the download wizard).
    void DefinirPastaColeta(const QString& pasta);

    const T_INFO_WIZARD_GERENCIAL& ObterInfoWizardGerencial() const { return m_InfoGerencial; }
    QPair<QDateTime, QDateTime> ObterIntervaloWizard() const { return {m_PrimeiroWizard, m_UltimoWizard}; }

private:
    void MostrarPaginaGerencial(int pagina);
    void BitBtn5Click();
    void BitBtn6Click();
    void CheckBox3Click();
    void RadioButton19Click();
    bool ObterIntervaloWizardSelecionado();
    bool ListarCanaisWizard();

    CTelaPaineisColeta& m_Tela;
    T_INFO_WIZARD_GERENCIAL m_InfoGerencial;
    int m_PaginaGerencial = 0;
    QDateTime m_PrimeiroWizard, m_UltimoWizard;

public:
    // Components, named as the language files know them.
    QList<QGroupBox*> m_PaginasGerencial;
    QGroupBox* GBTipoVisualizacao = nullptr;
    CTextoEstatico* StaticText27 = nullptr;
    QRadioButton* RadioButton15 = nullptr;
    QRadioButton* RadioButton17 = nullptr;
    QRadioButton* RadioButton16 = nullptr;
    QRadioButton* RadioButton13 = nullptr;
    CTextoEstatico* StaticText29 = nullptr;
    QGroupBox* GBDiretoriopadrao = nullptr;
    CTextoEstatico* StaticText16 = nullptr;
    CEditRotulado* LabeledEdit4 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QPushButton* SpeedButton15 = nullptr;
    QGroupBox* GBEscolherColeta = nullptr;
    CTextoEstatico* StaticText23 = nullptr;
    CTextoEstatico* StaticText24 = nullptr;
    CTextoEstatico* StaticText25 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QGroupBox* GBPeriodoDados = nullptr;
    CTextoEstatico* StaticText30 = nullptr;
    QRadioButton* RadioButton19 = nullptr;
    QRadioButton* RadioButton20 = nullptr;
    CRotuloSuave* AdvSmoothLabel17 = nullptr;
    QGroupBox* GroupBox39 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QDateEdit* DTInicioData = nullptr;
    QTimeEdit* DTInicioTime = nullptr;
    QDateEdit* DTFimData = nullptr;
    QTimeEdit* DTFimTime = nullptr;
    QGroupBox* GBEscolherCanais = nullptr;
    CTextoEstatico* StaticText20 = nullptr;
    CTextoEstatico* StaticText21 = nullptr;
    CTextoEstatico* StaticText32 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // At the bottom of the panel: the chart's load, block by block (hidden otherwise).
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label17 = nullptr;
};
