#pragma once
// Rules of the logging page over plain data: which controls are ticked and enabled (start and stop modes,
// memory, the Modbus boxes, the alarm locks), the page's fields as a form with its checks and how it is
// stored, the interval in its two units, the date/time pickers, which channels can be logged and the
// moves between the two channel lists.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTime>

#include <array>

// The device logs at most 100 channels.
constexpr int MaximoCanaisRegistro = 100;
// The interval in seconds is held as a time of day, so a whole day does not fit.
constexpr int MaximoIntervaloSegundos = 86399;
// The interval in milliseconds: at least one per logged channel, at most this with the fast and the slow
// acquisition kind.
constexpr int MaximoIntervaloMsRapido = 50000;
constexpr int MaximoIntervaloMsLento = 1000;

// Bits of an alarm's action word that drive logging.
constexpr int BitRegistroEnquantoAtivo = 12;
constexpr int BitIniciaRegistro = 13;
constexpr int BitTerminaRegistro = 14;

// The page's controls whose tick or enabled state its rules decide. The first ones can be ticked.
enum ControleRegistros : int {
    crDesabilitar,          // CheckBoxDesabilitarRegistross "Desabilitar registros"
    crModbusInicio,         // CheckBox12: a Modbus command may start logging
    crModbusFim,            // CheckBox13: a Modbus command may stop logging
    crInicioImediato,       // start mode 0
    crInicioDataHorario,    // start mode 1
    crInicioAlarme,         // start mode 2
    crInicioComandoModbus,  // start mode 3
    crFimCheia,             // stop mode 0: memory full
    crFimCircular,          // stop mode 1: never (circular memory)
    crFimDataHorario,       // stop mode 2
    crFimAlarme,            // stop mode 3
    crFlash,
    crSDCard,
    crUnidadeMs,        // "x 1ms"
    crUnidadeSegundos,  // "x 1s"
    // Enabled state only.
    crGrupoInicio,
    crGrupoFim,
    crGrupoMemoria,
    crGrupoCanais,
    crGrupoCriptografia,
    crGrupoIntervalo,
    crDataInicio,
    crHoraInicio,
    crDataFim,
    crHoraFim,
    crLabel40,
    crLabel41,
    crLabel42,
    crLabel43,
    crLabel44,
    crLabel45,
    crLabel20,
    crLabel21,
    crMoverMarcados,
    crVoltarMarcados,
    crMoverTodos,
    crVoltarTodos,
    crListaDisponiveis,
    crListaSelecionados,
    crChave,
    crTextoChave,
    crValorIntervalo,
    NumControlesRegistros
};

// Which alarms in use start and stop logging, and the texts the page shows for them.
struct T_alarmes_registro {
    bool inicio = false;  // an alarm starts logging (or logs while active)
    bool fim = false;     // an alarm stops logging (or logs while active)
    QString textoInicio;
    QString textoFim;
};
T_alarmes_registro AlarmesDeRegistro(const T_alarmes& alarmes);
// An alarm as the page names it: its channel, its condition and its set point ("Forno > 25,000").
QString TextoAlarmeRegistro(const T_alarme& alarme);

// The ticks and enabled states of the page's controls. Ticking goes through Marcar, as a click or the
// page's own loader would; the rules then follow:
// - a radio button unticks the others of its group; choosing a start mode puts "Ao encher a memória"
//   in place of a ticked circular memory;
// - locks that hold whatever was ticked last: "Somente por comando modbus" ticks and locks the start
//   Modbus box; the stop "Por Alarme" locks "Somente por comando modbus" (and moves the start mode to
//   "Início imediato"); the fast acquisition kind locks the stop Modbus box on, the SD card off and the
//   circular memory off; an alarm that starts (stops) logging locks the start (stop) group on "Por
//   Alarme", and the "Por Alarme" radios are open only with such an alarm; the circular memory is closed
//   while an alarm starts logging; the stop date/time while an alarm or a Modbus command starts it; each
//   pair of pickers follows its "Por data/horário";
// - "Desabilitar registros" closes the whole page; unticked, the locks above apply again.
class CEstadoRegistros {
public:
    // As the page is designed: "Início imediato", "Ao encher a memória", "Flash" and "x 1s" ticked, all
    // enabled.
    CEstadoRegistros();

    bool Marcado(ControleRegistros c) const { return m_Marcado[std::size_t(c)]; }
    bool Habilitado(ControleRegistros c) const { return m_Habilitado[std::size_t(c)]; }

    // Ticks (or unticks) a control as a click or the loader does, then applies the rules.
    void Marcar(ControleRegistros controle, bool marcado = true);

    // The loader's part: the ticks from the logging settings, the alarm marks and the acquisition kind.
    void Carregar(const T_registros& registros, const T_alarmes_registro& alarmes, bool conversorRapido);

    // Start and stop modes as ticked; -1 when no radio of the group is ticked.
    int32_t Trigger() const;
    int32_t ModoRegistro() const;

    // Label42 and Label45: the alarm that starts, respectively stops, logging.
    bool Label42Visivel() const { return m_InicioPorAlarme; }
    bool Label45Visivel() const { return m_FimPorAlarme; }

private:
    void Definir(ControleRegistros controle, bool marcado);
    void Recalcular();

    std::array<bool, NumControlesRegistros> m_Marcado{};
    std::array<bool, NumControlesRegistros> m_Habilitado{};
    bool m_InicioPorAlarme = false;
    bool m_FimPorAlarme = false;
    bool m_ConversorRapido = false;
};

// What the page's controls hold.
struct T_form_registros {
    bool desabilitar = false;
    bool modbusInicio = false;  // CheckBox12
    bool modbusFim = false;     // CheckBox13
    int32_t trigger = -1;       // -1: no start radio ticked
    int32_t modoRegistro = -1;  // -1: no stop radio ticked
    bool flash = true;
    int unidade = 0;           // crUnidadeMs, crUnidadeSegundos, or 0 when neither is ticked
    QString intervalo;         // EditValorReg
    QDate dataInicio;          // DateTimePicker2
    QTime horaInicio;          // DateTimePicker3
    QDate dataFim;             // DateTimePicker4
    QTime horaFim;             // DateTimePicker5
    QStringList selecionados;  // ListBoxCanaisSelecionados, in list order
};
// The ticks of the form from the page's state.
void PreencherFormRegistros(const CEstadoRegistros& estado, T_form_registros& form);

// The forward step's checks in their order (logging switched off passes at once): the start and stop
// moments against `agora` and each other, at least one channel and at most MaximoCanaisRegistro, the
// interval. A refusal names msgHelp17 (Image101), msgHelp18 (Image102), msgHelp16 or msgHelpMaximoCanais
// (Image67) or msgHelp20 (Image66, with " Min: n Max: m." after it for milliseconds).
T_resultado_pagina VerificarFormRegistros(const T_form_registros& form, bool conversorRapido, const QDateTime& agora);

// Stores the page into the configuration's logging settings without checks: modes (and their moments),
// the Modbus boxes, memory, the interval, and the channel flags of the selected tags (every enabled channel
// with an item's tag). An interval that does not read as one for its unit (empty, 0, a whole day or more
// in seconds) keeps the stored interval.
void ArmazenarRegistros(const T_form_registros& form, T_configuracao& configuracao);

// The interval as the page shows it: milliseconds when Unidadesde100MS is above 0, else the seconds of
// Horario.
struct T_intervalo_exibido {
    bool milissegundos = false;
    QString texto;
};
T_intervalo_exibido IntervaloParaExibir(const T_registros& registros);

// A channel that the device can log: enabled, and an analog channel, a digital input, a remote channel
// while the RS485 port is master, or a virtual channel with the slow acquisition kind.
struct T_listas_canais {
    QStringList disponiveis;
    QStringList selecionados;
};
// The two lists in channel order (analog, digital, remote, virtual): a channel that can be logged is
// selected when its flag is set. The others are in neither list.
T_listas_canais ListasCanaisRegistro(const T_configuracao& configuracao);
// The selected tags that no longer name a channel, sorted and without repeats.
QStringList CanaisInexistentesRegistro(const QStringList& selecionados, const T_configuracao& configuracao);

// Moves the items at `indices` of `origem` (in list order) to the end of `destino`. With a limit, the
// move stops once `destino` holds that many items. Returns how many moved.
int MoverCanais(QStringList& origem, QStringList& destino, QList<int> indices, int limite = -1);

// The pickers' rules, run when the user changes one of them (dates compare by date, times by time of day).
struct T_datas_registro {
    QDate dataInicio;
    QTime horaInicio;
    QDate dataFim;
    QTime horaFim;
};
// `alterado` is crDataInicio, crHoraInicio, crDataFim or crHoraFim.
void AplicarRegraSeletor(T_datas_registro& datas, ControleRegistros alterado);
