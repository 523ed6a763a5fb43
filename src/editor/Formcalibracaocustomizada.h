#pragma once
// The custom calibration points of an analog channel: up to ten pairs of the value of a standard
// ("Padrão") and what the instrument indicates for it ("Medido"). The analog channels page hands the
// dialog a copy of its channel and takes the copy back when the dialog closes with "&Aplicar"; with
// "Cancelar" the channel keeps its points.

#include "config/Dadosconfiguracao.h"
#include "connection/Servicostelas.h"
#include "editor/Regrascalibracao.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

class CEditRotulado;
class CImagemClicavel;
class CRotuloSuave;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TTelaCalibracaoCustomizada : public CDialogoSuave {
    Q_OBJECT
public:
    explicit TTelaCalibracaoCustomizada(const T_servicos_telas& servicos, QWidget* pai = nullptr);

    // The channel (index 0..7 and a copy of its record) for the next showing.
    void DefinirCanal(int indice, const T_canal_analogico& canal);
    // The edited copy; the caller takes it after OK.
    T_canal_analogico ObterCanal() const { return m_Canal; }

    void FormShow();
    void MostrarCanal();
    // Inserts the pair in the two edits at its place; false when nothing was inserted.
    bool InserirPonto();
    void RemoverLinhaSelecionada();
    void LimparGrade();
    void NumerarLinhas();

    void SpeedButtonAddClick();
    void SpeedButtonRemClick();
    void SpeedButtonRemAllClick();
    void CheckBoxCanalHabilitadoClick();
    void CustomCalStringGridClick(int linha);
    void BitBtnOKClick();
    void BitBtnCancelClick();

    CRotuloSuave* AdvSmoothLabelCalibCustom = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelTagCanal = nullptr;
    QCheckBox* CheckBoxCanalHabilitado = nullptr;
    QGroupBox* GroupBoxValores = nullptr;
    CEditRotulado* LabeledEditPadrao = nullptr;
    CEditRotulado* LabeledEditInstrumento = nullptr;
    CImagemClicavel* Image4 = nullptr;
    CImagemClicavel* Image2 = nullptr;
    QPushButton* SpeedButtonAdd = nullptr;
    QPushButton* SpeedButtonRem = nullptr;
    QPushButton* SpeedButtonRemAll = nullptr;
    QTableWidget* CustomCalStringGrid = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The grid shows the points; the rows after them are empty.
    void ExibirPontos();
    void HabilitarEdicao(bool habilitado);

    T_canal_analogico m_Canal;
    int m_Indice = 0;
    CGradeCalibracao m_Grade;
    T_servicos_telas m_Servicos;
    MapaMensagens m_Mensagens;
};
