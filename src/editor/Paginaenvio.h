#pragma once
// Page 10 of the editor, the last one: sending the configuration to the device ("Enviar", with the forced
// restart of logging when the device's configuration is otherwise unchanged) and saving it to a file
// (the current file or a new one chosen here). The editor's tool-bar save and the question it asks
// whenever it closes (TTelaConfiguracao::SpeedButtonSalvarClick, FormCloseQuery) live in the same file.

#include <QObject>
#include <QString>

class CEditRotulado;
class CImagemClicavel;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TTelaConfiguracao;
struct T_ganchos_pagina;

// A configuration file's name as the editor completes it: ".KVZ" is added unless the name already holds
// ".KVZ" (this very case) somewhere.
QString CompletarNomeKvz(const QString& nome);
// The folder part of a file name, up to and including its last "/"; empty when it has none.
QString PastaDoArquivo(const QString& nome);

class CPaginaEnvio : public QObject {
    Q_OBJECT
public:
    CPaginaEnvio(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);

    // Entering the page (after the logging page was accepted): the logging restart box and the file name.
    void Preencher();
    // "Enviar": connect when needed, store the nine sections, send; a successful send closes the editor.
    void SpeedButton3Click();
    // The folder button: choose a new file.
    void SpeedButton4Click();
    // Chooses a new file (shown in LabeledEdit4, remembered as the folder and a recent file); false when
    // the user cancelled.
    bool EscolherArquivo();
    // "Salvar": to the new file, else to the current one, else to one chosen now.
    void SpeedButton5Click();

    // The save dialog of the tool-bar save and the close question: a name with ".KVZ", empty when the
    // user cancelled (or declined to replace a file of that name).
    QString EscolherArquivoSalvar();
    // Writes the working copy to the manager's file name.
    bool SalvarCopiaTrabalho();
    // What the box says when that failed: the file and the system's reason under the message.
    QString TextoFalhaSalvar() const;

    // A write of the close question failed: the next "Yes" asks where to save again.
    bool falhaAoFechar = false;

    QGroupBox* GroupBox46 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QCheckBox* ChckReiniciaRegistros = nullptr;
    QGroupBox* Arquivo = nullptr;
    CEditRotulado* LabeledEdit2 = nullptr;
    CEditRotulado* LabeledEdit4 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    CImagemClicavel* Image95 = nullptr;
    QGroupBox* GroupBox47 = nullptr;
    QPushButton* SpeedButton5 = nullptr;

private:
    // A name with ".KVZ" added that names an existing file the dialog did not show: replace it?
    bool ConfirmarSubstituicao(const QString& escolhido, const QString& completo);
    // The warning sign and balloon of a save without a usable file.
    void AvisarCaminho();

    TTelaConfiguracao& m_Tela;
};
