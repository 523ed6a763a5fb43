#pragma once
// The collection screen's browser as a single panel: a collection folder, its serial-number folders, the
// period of the one selected (kept inside the collection's interval) and its channels, and the buttons that
// open the table, the chart or the export dialog on the ticked channels.

#include "download/Paineiscoleta.h"
#include "download/Regrascoleta.h"

class CEditRotulado;
class CTextoEstatico;
class QDateEdit;
class QLabel;
class QTimeEdit;

class TPainelGerencia : public CPainelTela {
public:
    explicit TPainelGerencia(CTelaPaineisColeta& tela);

    void AbrirGerenciamentoArquivos();
    // Each showing of the screen offers the last ten days up to now.
    void DefinirPeriodoInicial(const QDateTime& agora);
    void TraduzirTextos(const QString& limites);
    void AtualizarBotoesVisualizacao();
    void CheckListBoxTagsClick();
    QPair<QDateTime, QDateTime> ObterIntervaloPainel() const { return {m_PrimeiroPainel, m_UltimoPainel}; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void SpeedButton3Click();
    void SpeedButton7Click();
    void ListBoxColetasClick();
    void SpeedButtonShowChannelsClick();
    void AbrirPeloPainel(int tipo);
    T_PICKERS_PERIODO ObterPickersPainel() const;
    void DefinirPickersPainel(const T_PICKERS_PERIODO& p);
    void AjustarPickersPainel(bool (*regra)(T_PICKERS_PERIODO&, const QDateTime&, const QDateTime&));
    void DateTimeInicioDCloseUp();
    void DateTimeFimDCloseUp();
    void DateTimeInicioTChange();
    void DateTimeFimTChange();

    CTelaPaineisColeta& m_Tela;
    QDateTime m_PrimeiroPainel, m_UltimoPainel;
    bool m_AjustandoPickers = false;

public:
    // Components, named as the language files know them.
    CTextoEstatico* StaticText6 = nullptr;
    CTextoEstatico* StaticText5 = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    CEditRotulado* LabeledEdit3 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QListWidget* ListBoxColetas = nullptr;
    QGroupBox* GroupBox15 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QDateEdit* DateTimeInicioD = nullptr;
    QTimeEdit* DateTimeInicioT = nullptr;
    QDateEdit* DateTimeFimD = nullptr;
    QTimeEdit* DateTimeFimT = nullptr;
    QGroupBox* GroupBox14 = nullptr;
    QPushButton* SpeedButtonShowChannels = nullptr;
    QListWidget* CheckListBoxTags = nullptr;
    CTextoEstatico* StaticText31 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton7 = nullptr;
};
