#pragma once
// The open-configuration screen: a configuration file picked by browsing, typed, or taken from the
// recent-file list is loaded into the configuration manager. The screen closes only through its two
// buttons: OK once the file was loaded, Cancel at any time.

#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

class CImagemClicavel;
class CRotuloSuave;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TTelaAbrir : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaAbrir(QWidget* pai = nullptr);

    // Resets the screen: no file chosen, empty field, warning hidden, the recent files listed in slot
    // order, closing not allowed.
    void Inicializar();
    QString ObterArquivo() const { return m_Arquivo; }

    void FormShow();
    void SpeedButton3Click();  // browse
    void SpeedButton1Click();  // clear the recent-file list
    void Edit1Change();
    void ListBox1Click();
    void ListBox1MouseLeave();
    void BitBtn1Click();  // OK: load the file
    void BitBtn2Click();  // Cancel
    bool FormCloseQuery() const { return m_PodeFechar; }

    CRotuloSuave* AdvSmoothLabelAbrir = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Image3 = nullptr;  // warning beside the field; its tooltip says why
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    // The Escape key is the cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The warning beside the field, its tooltip saying why the file cannot be opened.
    void MostrarAviso(const QString& motivo);

    QString m_Arquivo;
    bool m_PodeFechar = false;
    MapaMensagens m_Mensagens;
};

// Filter of the configuration file's open dialog.
inline constexpr char FILTRO_ABRIR_KVZ[] = "Veltracordo Config *.KVZ|*.KVZ";
