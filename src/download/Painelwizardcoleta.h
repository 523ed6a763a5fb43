/*
 * Declares the download wizard's panel. It sits on a CTelaPaineisColeta screen, held by reference,
 * and moves through a list of page group boxes. The current page number is kept in m_PaginaWizard
 * and the pages visited in m_Historico; callers can read both, along with the collected choices in
 * m_InfoColeta. Private handlers split the Next step by page (origin, mode and destination) and
 * the device work into its own steps: connecting, showing device information, listing a folder's
 * collections, collecting and reporting a result code.
 */
#pragma once
// The collection screen's download wizard: a device's flash memory or SD card, whole or for a period, or a
// serial-number folder copied off the device, into the collection folder. A download that stores its
// collection hands over to the browser wizard, which then starts at that collection.

#include "download/Paineiscoleta.h"
#include "download/Regrascoleta.h"

class CEditRotulado;
class CRotuloSuave;
class CTextoEstatico;
class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTimeEdit;

class TPainelWizardColeta : public CPainelTela {
public:
    // Keeps a reference to the screen in m_Tela, so the screen must outlive this panel.
    explicit TPainelWizardColeta(CTelaPaineisColeta& tela);

    // Each showing of the screen starts at the first page.
    void Reiniciar();
    void TraduzirTextos();
    void IniciarWizardColeta();
    // The folder chosen for the collections (by this wizard or by the browser wizard).
    void DefinirPastaDestino(const QString& pasta);

    // Returns a reference to the panel's own member, so it stays valid only as long as the panel
    // does.
    const T_INFO_WIZARD_COLETA& ObterInfoWizardColeta() const { return m_InfoColeta; }
    int ObterPaginaWizard() const { return m_PaginaWizard; }
    // Gives read access to the page numbers recorded in m_Historico, without copying them here.
    const QVector<int>& ObterHistoricoWizard() const { return m_Historico.Paginas(); }

private:
    void BitBtnAvancarWizardClick();
    void BitBtnVoltarWizardClick();
    void IrParaPagina(int pagina);
    void VoltarPaginaWizard();
    QGroupBox* PaginaColetaDe(int pagina) const;
    void AvancarPaginaOrigem();
    void AvancarPaginaModo();
    void AvancarPaginaDestino();
    void RadioButton9Click();
    void CheckBox2Click();
    void SpeedButton14Click();  // source location
    bool ConectarEquipamento();
    void MostrarInformacoesEquipamento();
    int ObterTipoMemoria() const;
    QString ObterPastaOrigem() const;
    void ListarColetasOrigem(const QString& pasta);
    void ColetarWizard();
    void MostrarResultadoColeta(int codigo);

    // Not owned by the panel; every screen-level action goes through this reference.
    CTelaPaineisColeta& m_Tela;
    T_INFO_WIZARD_COLETA m_InfoColeta;
    // Zero until set from a device; being 16-bit unsigned, it holds values from 0 to 65535.
    uint16_t m_VersaoFirmware = 0;
    int m_EstadoCartaoSD = 0;
    int m_NumeroSerie = 0;
    QString m_TagEquipamento;
    // Current page number, 0 when the panel is built.
    int m_PaginaWizard = 0;
    // Records the page numbers visited, read out through ObterHistoricoWizard.
    CHistoricoPaginas m_Historico;

public:
    // Components, named as the language files know them.
    QList<QGroupBox*> m_PaginasColeta;
    // Every widget pointer starts as nullptr, so none may be used before it has been created and
    // assigned.
    QGroupBox* GrBxWizOrigemColeta = nullptr;
    CTextoEstatico* StaticText12 = nullptr;
    CTextoEstatico* StaticText13 = nullptr;
    CTextoEstatico* StaticText14 = nullptr;
    CTextoEstatico* StaticText15 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QGroupBox* GrBxWizTipoMemoria = nullptr;
    CTextoEstatico* StaticText8 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton12 = nullptr;
    QGroupBox* GroupBox21 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelTagWiz = nullptr;
    QLabel* LabelNumeroSerieWiz = nullptr;
    QLabel* LabelVersaoFirmWiz = nullptr;
    QLabel* LabelCartaoSDWiz = nullptr;
    QGroupBox* GrBxWizModoDeColeta = nullptr;
    CTextoEstatico* StaticText22 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    CRotuloSuave* AdvSmoothLabel4 = nullptr;
    QGroupBox* GroupBox19 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    // The start and the end of the period are each split into a date editor and a time editor.
    QDateEdit* DateInicialWiz = nullptr;
    QTimeEdit* TimeInicialWiz = nullptr;
    QDateEdit* DateFinalWiz = nullptr;
    QTimeEdit* TimeFinalWiz = nullptr;
    QGroupBox* GrBxWizDiretorioPadrao = nullptr;
    CTextoEstatico* StaticText9 = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    CRotuloSuave* AdvSmoothLabel6 = nullptr;
    QGroupBox* GroupBox23 = nullptr;
    QRadioButton* RadioButton10 = nullptr;
    QRadioButton* RadioButton11 = nullptr;
    QGroupBox* GroupBox26 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* GrBxWizColetaDePastas = nullptr;
    CTextoEstatico* StaticText10 = nullptr;
    CTextoEstatico* StaticText11 = nullptr;
    CEditRotulado* LabeledEdit2 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    QGroupBox* GroupBox20 = nullptr;
    CTextoEstatico* StaticText17 = nullptr;
    CTextoEstatico* StaticText19 = nullptr;
    CTextoEstatico* StaticText18 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtnVoltarWizard = nullptr;
    QPushButton* BitBtnAvancarWizard = nullptr;
    QPushButton* BitBtn3 = nullptr;
};
