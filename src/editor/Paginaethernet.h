#pragma once
// Page 2 of the editor, the Ethernet interface: the device's address settings and its network services
// (FTP access and the daily upload, e-mail, SNMP with traps, HTTP, Modbus TCP). A selector on the left
// brings one service's sub-page to the front; "Desabilitar todos" switches the whole interface off and
// hides the selector behind an empty group.
//
// The e-mail recipients are edited in the recipients dialog (Formdestinatarios.h). Alarms name their
// recipients by position, so whenever the list changes here the alarms' choices are moved with their
// addresses: at once in the working copy, and in the manager when the page hands its list over.

#include "editor/Regrasethernet.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <array>

class CEditRotulado;
class CImagemClicavel;
class CTextoEstatico;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

class CPaginaInterfaceEthernet : public QObject {
    Q_OBJECT
public:
    CPaginaInterfaceEthernet(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    // What the controls hold.
    T_form_interface_ethernet ObterForm() const;

    // Loader part: the controls from the working copy's Ethernet record (the machine has just copied it
    // from the manager).
    void Preencher();
    void MostrarTCPIP(const T_form_interface_ethernet& form);
    void MostrarFTP(const T_form_interface_ethernet& form);
    void MostrarSMTP(const T_form_interface_ethernet& form);
    void MostrarSNMP(const T_form_interface_ethernet& form);
    void MostrarHTTP(const T_form_interface_ethernet& form);
    void MostrarModbusTCP(const T_form_interface_ethernet& form);
    // Forward step: the checks in their order; a refusal brings its sub-page to the front.
    bool Avancar();
    // Commit: the page into the working copy without checks.
    void Aplicar();

    // The selector: the button of sub-page `indice` in bold, the others plain (none for another index).
    void MostrarServicoEthernet(int indice);
    // Brings sub-page `indice` to the front; any other index brings the empty group.
    void TrazerServicoParaFrente(int indice);
    void ButtonServicoClick(int indice);
    void CheckBoxDesabilitaInterfaceETHClick();
    void CheckBoxDNSEnabledClick();
    void EnvioColetaDiariaClick();
    void HabilitarModbusTCPClick();
    // "Editar lista": the recipients dialog over the working copy's list.
    void SpeedButton18Click();
    void AtualizarContagemDestinatarios();
    // Enable states and indicators after any switch or mode changed, by the user or by a loader.
    void AtualizarHabilitacao();
    void AtualizarIndicadores();

    // Selector
    QGroupBox* GroupBoxServicos = nullptr;
    std::array<QPushButton*, NumServicosEthernet> BotoesServicos{};  // ButtonTCPIP .. ButtonModbusTCP
    std::array<QLabel*, NumServicosEthernet> Indicadores{};          // none for TCP/IP; Image29, 30, 31, 33, 32
    QCheckBox* CheckBoxDesabilitaInterfaceETH = nullptr;
    QGroupBox* GroupBox42 = nullptr;
    // Stack
    std::array<QGroupBox*, NumServicosEthernet> GruposServicos{};  // GroupBoxTCPIP .. GroupBoxModbusTCP
    QGroupBox* GroupBoxNone = nullptr;

    // TCP/IP
    QRadioButton* ConfigIPAuto = nullptr;
    QRadioButton* ConfigIPManual = nullptr;
    CEditRotulado* LabeledEdit6 = nullptr;
    CEditRotulado* LabeledEdit9 = nullptr;
    CEditRotulado* LabeledEdit11 = nullptr;
    QCheckBox* CheckBoxDNSEnabled = nullptr;
    QRadioButton* DNSAuto = nullptr;
    QRadioButton* DNSManual = nullptr;
    CEditRotulado* LabeledEdit12 = nullptr;
    // FTP
    QCheckBox* AcessoArquivosFTP = nullptr;
    CEditRotulado* LabeledEdit13 = nullptr;
    CEditRotulado* LabeledEdit14 = nullptr;
    CEditRotulado* LabeledEdit17 = nullptr;
    QCheckBox* EnvioColetaDiaria = nullptr;
    CEditRotulado* LabeledEdit51 = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    CEditRotulado* LabeledEdit15 = nullptr;
    CEditRotulado* LabeledEdit16 = nullptr;
    QLabel* Label14 = nullptr;
    QTimeEdit* DateTimePicker1 = nullptr;
    // SMTP
    QCheckBox* CheckBox17 = nullptr;
    CEditRotulado* LabeledEdit21 = nullptr;
    CEditRotulado* LabeledEdit20 = nullptr;
    CEditRotulado* LabeledEdit18 = nullptr;
    CEditRotulado* LabeledEdit19 = nullptr;
    CEditRotulado* LabeledEdit22 = nullptr;
    CEditRotulado* LabeledEditTituloMail = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* LabelListaDestinatarios = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label23 = nullptr;
    QPushButton* SpeedButton18 = nullptr;
    // SNMP
    QCheckBox* HabilitarSNMP = nullptr;
    CEditRotulado* LabeledEdit27 = nullptr;
    CEditRotulado* LabeledEdit26 = nullptr;
    QCheckBox* HabilitarEnvioTraps = nullptr;
    CEditRotulado* LabeledEdit52 = nullptr;
    CEditRotulado* LabeledEdit24 = nullptr;
    // HTTP
    QCheckBox* HabilitarHTTP = nullptr;
    CEditRotulado* LabeledEdit28 = nullptr;
    CEditRotulado* LabeledEditTempoAtualizacao = nullptr;
    // Modbus TCP
    QCheckBox* HabilitarModbusTCP = nullptr;
    CEditRotulado* LabeledEdit7 = nullptr;
    QCheckBox* CbHabilitaGatewayModbus = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriarSeletor(QWidget* painel);
    void CriarTCPIP();
    void CriarFTP();
    void CriarSMTP();
    void CriarSNMP();
    void CriarHTTP();
    void CriarModbusTCP();
    int32_t ModoSerial() const;
    void LimitarMensagem(int posicao, int removidos, int inseridos);
    void DefinirMensagem(const QString& texto);

    // The recipient lists: the one the manager holds as far as this page knows, the one of the working
    // copy, and for every recipient of the working copy its position in the manager's list (-1: added).
    void ConhecerListas();
    void EntregarLista();

    TTelaConfiguracao& m_Tela;
    bool m_ListasConhecidas = false;
    QStringList m_ListaGerenciador;
    QStringList m_ListaTrabalho;
    QList<int> m_OrigensGerenciador;
    // The message's stored length before the last change: a longer text (from a file) may be shortened,
    // never lengthened past the limit.
    int m_ComprimentoMensagem = 0;
    bool m_AjustandoMensagem = false;
};
