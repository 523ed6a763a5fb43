#pragma once
// The connection dialog: opens, tests and closes the configuration link (RS485, USB or Ethernet), or,
// in download mode, connects the download library with the chosen page's settings.

#include <QDialog>

class TTelaConectar : public QDialog {
    Q_OBJECT
public:
    explicit TTelaConectar(QWidget* pai = nullptr);
    ~TTelaConectar() override;

    // false: open the configuration link of the communication manager; true: connect the download
    // library instead. Kept until set again; cleared whenever the dialog closes.
    void DefinirModoColeta(bool modoColeta);
    bool ObterConectadoColeta() const;

private:
    bool m_ModoColeta = false;
    bool m_ConectadoColeta = false;
};
