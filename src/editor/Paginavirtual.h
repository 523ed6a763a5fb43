#pragma once
// Page 7 of the editor, the virtual channels: up to 128 channels that the device computes from other
// channels. The page changes the section only through its list actions (add, remove, remove all); each
// stores the section into the manager at once and shows the page again from there.

#include "editor/Regrasvirtuais.h"

#include <QObject>

#include <vector>

class CEditRotulado;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaCanaisVirtuais : public QObject {
    Q_OBJECT
public:
    CPaginaCanaisVirtuais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_canal_virtual ObterForm() const;

    // Loader part: the operand lists, the grid and the first channel from the working copy.
    void MostrarCanaisVirtuais();
    // Checks the editor and adds its channel; false after a balloon or a message, or when nothing was added.
    bool ValidarCanalVirtual();
    // Operand A with every enabled channel and the constant item / with the enabled digital channels only;
    // both keep the selection by text.
    void PreencherListaCanais();
    void PreencherListaCanaisDigitais();

    void SpeedButtonAddCanalVirtualClick();
    void SpeedButtonRemVirtualClick();
    void BitBtnRemoverTudoVirtualClick();
    void StringGridVirtuaisClick();
    void ComboBoxCanal1VirtualChange();
    void ComboBoxOperadorVirtualChange();

    // The slot each grid row shows.
    const std::vector<int>& ObterLinhas() const { return m_Linhas; }

    int NumeroCanaisVirtuais = 0;
    int NumeroLinhasVirtuais = 0;
    int OperadorVirtualAnterior = 0;
    T_mapa_tipos TiposCanaisVirtuais;

    QGroupBox* GroupBox32 = nullptr;
    QGroupBox* GroupBox31 = nullptr;
    CEditRotulado* LabeledEditTagVirtual = nullptr;
    QLabel* Label39 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* ComboBoxCanal1Virtual = nullptr;
    QLabel* Label30 = nullptr;
    QComboBox* ComboBoxOperadorVirtual = nullptr;
    QLabel* Label29 = nullptr;
    QComboBox* ComboBoxCanal2Virtual = nullptr;
    CEditRotulado* LabeledEdit10 = nullptr;
    CEditRotulado* LabeledEditUnidadeVirtual = nullptr;
    CEditRotulado* LabeledEditErroVirtual = nullptr;
    QLabel* Label31 = nullptr;
    QComboBox* ComboBoxDecimaisVirtual = nullptr;
    QPushButton* SpeedButtonAddCanalVirtual = nullptr;
    QTableWidget* StringGridVirtuais = nullptr;
    QPushButton* SpeedButtonRemVirtual = nullptr;
    QPushButton* BitBtnRemoverTudoVirtual = nullptr;

private:
    QString TextoConstante() const;
    // Shows the channel of a slot in the editor (the grid click without its operator rule).
    void MostrarCanal(int slot);
    void SelecionarPorTexto(QComboBox* lista, const QString& texto);
    // Operand B, its caption and the constant edit: which is on screen.
    void MostrarOperandoB(bool canal2, bool constante);
    void EscreverLinha(int linha, const T_canal_virtual& canal);
    void DefinirLinhaAtual(int linha);
    void RecarregarDoGerenciador();

    TTelaConfiguracao& m_Tela;
    std::vector<int> m_Linhas;
};
