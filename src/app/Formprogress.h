#pragma once
// The progress window of a whole-configuration read or write: a passive display above every other
// window, filled by the transfer (title, what is being done, the section, "n / 9" and the bar).

#include "transfer/Progressotransferencia.h"

#include <QDialog>

class CRotuloSuave;
class QGroupBox;
class QLabel;
class QProgressBar;

class TTelaProgress : public QDialog {
    Q_OBJECT
public:
    explicit TTelaProgress(QWidget* pai = nullptr);

    // The display a whole-configuration read or write fills: this window's title, texts, counter and
    // bar. It is shown without a modal loop and hidden again (never closed: while a transfer runs no
    // window may close).
    T_progresso_transferencia ObterProgressoTransferencia();

    CRotuloSuave* AdvSmoothLabelProgress = nullptr;  // title
    QLabel* Label2 = nullptr;                        // reading or writing
    QLabel* Label3 = nullptr;                        // "0 / 9" to "9 / 9"
    QProgressBar* ProgressBar1 = nullptr;            // 0 to 100
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;  // the section being transferred

    // Showing places it first (CentralizarJanela).
    void setVisible(bool visivel) override;

protected:
    void paintEvent(QPaintEvent* evento) override;
};
