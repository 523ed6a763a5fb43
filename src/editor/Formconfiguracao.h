#pragma once
// The configuration editor. So far it shows which configuration is open (its file, where it came from,
// the device tag), saves it to its file and closes it again; the pages that edit the sections come
// later. On show it copies the nine sections of the configuration manager into its working copy; the
// getters hand that copy out, also after the editor has closed (the main window saves it from there).

#include "widgets/Janelasuave.h"
#include "config/Registrosconfiguracao.h"
#include "lang/Mapamensagens.h"

class CRotuloSuave;
class QGroupBox;
class QLabel;
class QPushButton;

class TTelaConfiguracao : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaConfiguracao(QWidget* pai = nullptr);

    T_config_gerais ObterConfigGerais() const { return m_Configuracao.ConfigGerais; }
    T_interf_serial ObterInterfaceSerial() const { return m_Configuracao.InterfaceSerial; }
    T_interf_ethernet ObterInterfaceEthernet() const { return m_Configuracao.InterfaceEthernet; }
    T_canais_analogicos ObterCanaisAnalogicos() const { return m_Configuracao.CanaisAnalogicos; }
    T_canais_digitais ObterCanaisDigitais() const { return m_Configuracao.CanaisDigitais; }
    T_canais_remotos ObterCanaisRemotos() const { return m_Configuracao.CanaisRemotos; }
    T_canais_virtuais ObterCanaisVirtuais() const { return m_Configuracao.CanaisVirtuais; }
    T_registros ObterRegistros() const { return m_Configuracao.Registros; }
    T_alarmes ObterAlarmes() const { return m_Configuracao.Alarmes; }

    void FormShow();
    // Saves the working copy to the manager's file name (asking for one when there is none).
    void SpeedButtonSalvarClick();
    // Asked on every close: offers to save an open configuration (Yes, No, Cancel). False keeps the
    // editor open. After Yes or No the configuration is closed in the manager.
    bool FormCloseQuery();
    // After the close: the main window comes back.
    void FormClose();

    CRotuloSuave* AdvSmoothLabelConfiguracao = nullptr;
    QGroupBox* GroupBoxArquivo = nullptr;
    QLabel* LabelArquivo = nullptr;
    QLabel* LabelOrigem = nullptr;
    QLabel* LabelTag = nullptr;
    QPushButton* SpeedButtonSalvar = nullptr;
    QPushButton* SpeedButtonFechar = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void CarregarDoGerenciador();
    void AtualizarTextos();
    bool SalvarCopia();

    T_configuracao m_Configuracao;
    MapaMensagens m_Mensagens;
};
