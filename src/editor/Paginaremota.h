#pragma once
// Page 6 of the editor, the remote channels: values that the device, as Modbus master on its RS485 port,
// reads from its slaves, added, modified and removed against a list, and the four polling settings. With
// the port in any other mode a notice covers the page.

#include "editor/Regrasremotas.h"

#include <QObject>

#include <vector>

class CEditRotulado;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaCanaisRemotos : public QObject {
    Q_OBJECT
public:
    CPaginaCanaisRemotos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    T_form_canal_remoto ObterFormCanal() const;
    T_form_config_remotos ObterFormConfig() const;

    // Loader part: the notice, or the list, the count, the settings and the first channel.
    void MostrarCanaisRemotos();
    // The channel of the selected list entry into the editor.
    void MostrarCanalRemotoSelecionado();
    bool Avancar();
    void Aplicar();

    void SpeedButtonAddCanalRemotoClick();
    void SpeedButtonRemCanalRemotoClick();
    void SpeedButtonRemoverTodosChRemotosClick();
    void TreeViewCanaisRemotosClick();

    // The slot each list row shows.
    const std::vector<int>& ObterLinhas() const { return m_Linhas; }

    QGroupBox* GroupBoxSemRemotos = nullptr;
    QGroupBox* GroupBox26 = nullptr;
    QGroupBox* GroupBox30 = nullptr;
    QGroupBox* GroupBox29 = nullptr;
    QTreeWidget* TreeViewCanaisRemotos = nullptr;
    QLabel* Label8 = nullptr;
    CEditRotulado* LabeledEditTagRemoto = nullptr;
    CEditRotulado* LabeledEditEnderecoModbus = nullptr;
    QComboBox* ComboBoxComandoModbus = nullptr;
    CEditRotulado* LabeledEditRegInicial = nullptr;
    CEditRotulado* LabeledEditNoRegistradores = nullptr;
    CEditRotulado* LabeledEditValorErroRemoto = nullptr;
    CEditRotulado* LabeledEditUnidadeRemoto = nullptr;
    QPushButton* SpeedButtonAddCanalRemoto = nullptr;
    QPushButton* SpeedButtonRemCanalRemoto = nullptr;
    QPushButton* SpeedButtonRemoverTodosChRemotos = nullptr;
    CEditRotulado* LabeledEditIntervaloVarreduraRemoto = nullptr;
    CEditRotulado* LabeledEditTentativas = nullptr;
    CEditRotulado* LabeledEditTempoMaxResposta = nullptr;
    CEditRotulado* LabeledEditTempoEntreComando = nullptr;

private:
    bool VerificarMestre() const;
    void DefinirFormCanal(const T_form_canal_remoto& form);
    // The list and the count from the working copy; the entry of `slotSelecionado` selected again.
    void ReconstruirLista(int slotSelecionado);
    int SlotSelecionado() const;
    void OcultarSinais(std::initializer_list<const char*> nomes);
    // The forward step's check of the listed channels' error values; false after a balloon.
    bool VerificarValoresErro();

    TTelaConfiguracao& m_Tela;
    std::vector<int> m_Linhas;
};
