#pragma once
// The diagnostics screen. It is built with the program's managers; the main window minimises itself and
// shows it. On opening it makes sure a device link is open (the connection dialog when none is), reads the
// device's identity, channels and alarm table once, and then polls on timers, one page at a time: the
// status on "Geral", the alarm states on "Alarmes", the live values of up to six channels on "Gráfico".
// A failed poll says so, closes the link and closes the screen; every close stops the timers, closes the
// link and brings the main window back.
//
// The screen only moves values between the configuration manager's diagnostics records and its
// controls; what each value shows as, and what a trend tick does, are the plain functions of
// Regrasdiagnostico.h and Tendencia.h. The timers are public, as are their handlers, so tests run the
// ticks themselves.

#include "config/Dadosdiagnostico.h"
#include "connection/Servicostelas.h"
#include "diagnostics/Tendencia.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <QList>
#include <QVector>

#include <array>

class CDeslizadorSuave;
class CEditRotulado;
class CImagemClicavel;
class CPaginaAba;
class CPaginadorAbas;
class CRotuloSuave;
class CTextoEstatico;
class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QGroupBox;
class QLabel;
class QLineSeries;
class QToolButton;
class QTimer;
class QValueAxis;

class TTelaDiagnosticos : public CDialogoSuave {
    Q_OBJECT
public:
    enum { PaginaGeral = 0, PaginaGrafico = 1, PaginaAlarmes = 2 };

    explicit TTelaDiagnosticos(const T_servicos_telas& servicos, QWidget* pai = nullptr);
    ~TTelaDiagnosticos() override;

    // Handlers.
    void FormShow();
    void TimerFechaTelaTimer();
    void TimerGeralTimer();
    void TimerAlarmTimer();
    void TimerTrendTimer();
    void Timer1Timer();
    void AdvSmoothTabPager1Changing(int anterior, int atual);
    void SpeedButton2Click();  // starts logging
    void SpeedButton1Click();  // ends logging
    void SpeedButton3Click();  // sets the device clock (the button is never shown)
    void Image2Click();
    void FormClose();
    void AdvSmoothSliderGraphStateChanged(bool ligado);
    // Pen k (0-5) gets a colour from the colour dialog.
    void ButtonColorClick(int pena);
    // Any of the six channel lists changed.
    void ComboBoxChange();
    // True when a link is open, after the connection dialog when none was.
    bool VerificarConexao();
    bool ExistePenaSelecionada() const;

    // Title and pages.
    QLabel* Image92 = nullptr;
    CRotuloSuave* AdvSmoothLabelDiagnosticos = nullptr;
    CImagemClicavel* Image2 = nullptr;
    CPaginadorAbas* AdvSmoothTabPager1 = nullptr;
    CPaginaAba* AdvSmoothTabPager11 = nullptr;  // "Geral"
    CPaginaAba* AdvSmoothTabPager12 = nullptr;  // "Gráfico"
    CPaginaAba* AdvSmoothTabPager13 = nullptr;  // "Alarmes"

    // "Geral": identity, clock, RS485 and Ethernet.
    QGroupBox* GroupBox2 = nullptr;
    CTextoEstatico* StaticText1 = nullptr;
    QLabel* LabelTag = nullptr;
    QLabel* Label41 = nullptr;
    QLabel* LabelSN = nullptr;
    QLabel* Label43 = nullptr;
    QLabel* LabelFirmware = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label24 = nullptr;
    CTextoEstatico* StaticText2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label16 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    CTextoEstatico* StaticText3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image6 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* LabelStopBits = nullptr;
    QLabel* Label45 = nullptr;
    QLabel* Label46 = nullptr;
    CTextoEstatico* StaticText4 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Image8 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label27 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label1 = nullptr;
    CTextoEstatico* StaticText12 = nullptr;
    QLabel* LabelMAC = nullptr;

    // "Geral": HMI, USB stick, flash, SD card, logging.
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* Image7 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Image9 = nullptr;
    QLabel* Label48 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label47 = nullptr;
    QLabel* Label44 = nullptr;
    QLabel* Image10 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label38 = nullptr;
    QLabel* Label39 = nullptr;
    QLabel* Label40 = nullptr;
    QLabel* Label49 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Image29 = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Image5 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label33 = nullptr;
    CDeslizadorSuave* AdvSmoothSlider1 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

    // "Alarmes".
    QGroupBox* GroupBox4 = nullptr;
    CTextoEstatico* StaticText9 = nullptr;
    QLabel* Label34 = nullptr;
    CTextoEstatico* StaticText5 = nullptr;
    QLabel* Label35 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    // The 32 boxes in control order, which is the order of the alarms (box i shows alarm i + 1).
    QList<CEditRotulado*> CaixasAlarmes;

    // "Gráfico".
    QChartView* TrendChart = nullptr;
    std::array<QLineSeries*, Tendencia::NumPenas> Series{};
    QDateTimeAxis* EixoTempo = nullptr;
    QValueAxis* EixoValores = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    // Pen k's controls; the lists are ComboBox1-ComboBox5 and ComboBox7.
    std::array<QComboBox*, Tendencia::NumPenas> ListasPenas{};
    std::array<QToolButton*, Tendencia::NumPenas> BotoesCor{};
    std::array<QLabel*, Tendencia::NumPenas> RotulosPenas{};
    CDeslizadorSuave* AdvSmoothSliderGraph = nullptr;

    QTimer* TimerFechaTela = nullptr;
    QTimer* TimerGeral = nullptr;
    QTimer* TimerAlarm = nullptr;
    QTimer* TimerTrend = nullptr;
    QTimer* Timer1 = nullptr;

    // The trend's state.
    T_mapa_valores MapaValores;
    T_mapa_canais MapaCanais;
    T_mapa_canais MapaCanaisMonitorados;
    T_DADO_CANAL DadoCanal;
    float MinimoEixo = Tendencia::MinimoEixoInicial;
    float MaximoEixo = Tendencia::MaximoEixoInicial;
    // The colour number of each pen.
    std::array<int, Tendencia::NumPenas> CoresPenas{};

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CriarComponentes();
    void CriarPaginaGeral();
    // "Geral" a piece at a time, each laying out its rows in one of the page's two group boxes.
    struct TGradeGeral;
    void CriarIdentificacao(TGradeGeral& c);
    void CriarRelogios(TGradeGeral& c);
    void CriarRS485(TGradeGeral& c);
    void CriarEthernet(TGradeGeral& c);
    void CriarIhmPenDrive(TGradeGeral& c);
    void CriarMemorias(TGradeGeral& c);
    void CriarControleRegistro(TGradeGeral& c);
    void CriarPaginaAlarmes();
    void CriarPaginaGrafico();

    // The opening read: identity, status, channels and alarm table.
    void LerAbertura(bool& algumaLida, bool& statusLido);
    // The status read, copied and shown; false when it failed.
    bool LerStatus();
    void MostrarInfoGeral();
    void LimparInfoGeral();
    void MostrarSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t paridade, int32_t bitsParada);
    void MostrarValores();
    void MostrarAlarmes();
    void MostrarStatusAlarmes();
    void LimparTela();
    void FalhaLeitura();
    // Closes the screen the way every close goes (FormClose follows).
    void Fechar();
    // The close picture clicked during a read: the read stops at once, whatever the device does.
    void PedirFechamento();
    // After a read: true when the screen goes no further, closed meanwhile or now, as asked during the read.
    bool VerificarFechamento();
    // For a timer that talks with the device, as it comes due: true when another talk is under way, the
    // timer then started again for its next interval.
    bool AdiarSeOcupado(QTimer* timer);

    void PrepararPenas();
    void PreencherListasPenas();
    void EsvaziarListasPenas();
    void EsvaziarSeries();
    void DefinirCorPena(int pena, int cor);
    void AtualizarEixoTempo();
    // The value axis from MinimoEixo to MaximoEixo, its lines and labels on round steps.
    void DefinirEixoValores();
    void DefinirCorLista(QComboBox* lista, const QColor& cor);
    QString Msg(const char* chave);

    T_servicos_telas m_Servicos;
    MapaMensagens m_Mensagens;
    T_TDIAGINFOGERAL m_InfoGeral;
    T_TDIAGVALRGERAL m_ValrGeral;
    T_TDIAGINFOCANAL m_InfoCanal;
    T_TDIAGINFOALARM m_InfoAlarme;
    T_status_alarmes m_StatusAlarmes{};
    std::array<Tendencia::T_pena_tendencia, Tendencia::NumPenas> m_Penas{};
    bool m_Fechada = true;
    // A read is under way; the close picture was clicked during one.
    bool m_Lendo = false;
    bool m_FecharPedido = false;
};
