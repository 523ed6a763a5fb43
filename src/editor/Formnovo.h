#pragma once
// The new-configuration dialog: the user names a new configuration file and picks its folder; OK
// creates the file holding the default configuration and leaves that configuration open in the
// configuration manager under the new file's name. The dialog closes only through OK (once everything
// succeeded) or Cancel.

#include "connection/Servicostelas.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

class CImagemClicavel;
class CRotuloSuave;
class CTextoEstatico;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

class TTelaNovo : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaNovo(const T_servicos_telas& servicos, QWidget* pai = nullptr);

    // Empty name, the preferred folder (the home folder when it does not exist), no warnings.
    void Inicializar();
    void FormShow();
    void SpeedButton1Click();  // choose the folder
    void BitBtnOKClick();
    void BitBtnCancelarClick();
    bool FormCloseQuery() const { return m_PodeFechar; }

    // The help balloon beside a refused field; hidden again by its timer or a click on it.
    void MostrarAjuda(QGroupBox* grupo, QWidget* imagem, const QString& texto);
    void ReexibirAjuda();
    void TimerHelpTimer();
    void StaticText10Click() { TimerHelpTimer(); }

    // The full name of the new file: folder, "/", name, ".KVZ".
    static QString MontarNomeArquivo(const QString& pasta, const QString& nome);
    // A name the file may take: not empty, no blank at its start, no "." (the program gives the extension)
    // and nothing the name's key filter drops, so it can name neither another folder nor another file
    // kind. Typed names already pass; pasted ones are checked on OK.
    static bool VerificarNomeArquivo(const QString& nome);
    QString ObterNomeArquivo() const { return m_NomeArquivo; }

    CRotuloSuave* AdvSmoothLabelRegistros = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLineEdit* Edit1 = nullptr;  // the name, without folder or extension
    CImagemClicavel* Image2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;  // the folder (read-only)
    QToolButton* SpeedButton1 = nullptr;
    CImagemClicavel* Image3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Image1 = nullptr;
    CTextoEstatico* StaticText1 = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancelar = nullptr;
    QFrame* PanelHelp = nullptr;
    CTextoEstatico* StaticText10 = nullptr;
    QTimer* TimerHelp = nullptr;

public slots:
    void reject() override;  // Escape is "Cancelar"

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString PastaPreferida() const;

    QString m_NomeArquivo;
    QString m_Diretorio;
    bool m_PodeFechar = false;
    bool m_AjudaNome = false;   // a click on Image2 shows the balloon again
    bool m_AjudaPasta = false;  // a click on Image3 shows the balloon again
    T_servicos_telas m_Servicos;
    MapaMensagens m_Mensagens;
};
