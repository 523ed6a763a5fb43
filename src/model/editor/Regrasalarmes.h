#pragma once
// Rules of the alarms page over plain data: up to 32 alarms, each watching one channel with a condition
// against a set point and a hysteresis and driving actions while the condition holds (digital outputs,
// relays, e-mail, SNMP trap, logging). The list keeps the alarms in use at the front, labelled
// "Alarm: 1" onwards.

#include "config/Dadosconfiguracao.h"
#include "editor/Regrascanais.h"
#include "editor/Regraseditor.h"

#include <QString>
#include <QStringList>

#include <array>

constexpr int NumCondicoesAlarme = 6;
constexpr int CondicaoAlarmePadrao = 4;  // "<="
constexpr int NumSaidasAlarme = 8;
constexpr int CasasDecimaisAlarme = 3;

// The condition list's items, in code order (code = item index + 1).
QStringList ItensCondicoesAlarme();
// ">", ">=", "<", "<=", "==", "!=" for the codes 1..6; empty for any other code.
QString CondicaoParaTexto(int32_t codigo);
// "Alarm: " followed by the alarm's position from 1.
QString RotuloAlarme(int posicao);
// "n/32".
QString TextoContagemAlarmes(int quantidade);
// Set point and hysteresis as the page shows them: three decimals and the decimal comma.
QString TextoValorAlarme(float valor);

// The alarm editor's fields.
struct T_form_alarme {
    QString canal;                                 // ComboBoxCanalAlarme's text
    int condicao = -1;                             // item of ComboBoxCondicao
    QString valorReferencia;                       // LabeledEditValorReferencia
    QString histerese;                             // LabeledEditHisterese
    std::array<bool, NumDestinatarios> emails{};   // the boxes of the "E-mail " tab, in order
    std::array<bool, NumSaidasAlarme> digitais{};  // CheckDigital1..8
    std::array<bool, NumReles> reles{};            // CheckBox7, CheckBox8
    bool trap = false;                             // CheckBox5
    bool inicio = false;                           // CheckInicioRegistros
    bool fim = false;                              // CheckFimRegistros
    bool enquanto = false;                         // CheckInicioFimRegistros
};

// Which tabs and boxes the page offers, from the Ethernet section and the digital channels.
struct T_visibilidade_alarmes {
    bool email = false;                            // SMTP on (and the services not all switched off) with recipients
    QStringList destinatarios;                     // captions of the e-mail boxes, at most 10
    bool traps = false;                            // SNMP and its traps on, the services not all switched off
    std::array<bool, NumSaidasAlarme> digitais{};  // output driven by alarms
    std::array<bool, NumReles> reles{};            // relay driven by alarms
};
T_visibilidade_alarmes VisibilidadeAlarmes(const T_interf_ethernet& ethernet, const T_canais_digitais& digitais);

// The three logging boxes: ticks and enabled states. At most one alarm starts logging, at most one stops
// it, and an alarm that logs while active excludes every other logging action.
struct T_caixas_registro {
    bool inicio = false, fim = false, enquanto = false;
    bool inicioHabilitado = true, fimHabilitado = true, enquantoHabilitado = true;
};
// The rules that run whenever a box changes, by the user or by the page: after the start box changed, the
// stop box, after the while box changed.
void RegraInicioRegistros(T_caixas_registro& caixas);
void RegraFimRegistros(T_caixas_registro& caixas);
void RegraEnquantoRegistros(T_caixas_registro& caixas);

// The editor showing alarm `indice` of the table (the caller has checked that it is in use). The e-mail
// boxes follow the mask only while the tab is offered, the trap box only while its tab is; every box is
// unticked otherwise. The logging boxes: those whose action another alarm in use already has are disabled,
// then this alarm's ticks are set (the rules above running), and a ticked box is enabled.
T_form_alarme FormAlarme(const T_alarmes& alarmes, int indice, const T_visibilidade_alarmes& visibilidade,
                         T_caixas_registro& caixas);

// The logging actions against the other alarms in use (`ignorar`: the alarm being modified, or -1): the
// start box when another starts or logs while active (Image62), the stop box when another stops or logs
// while active (Image78), the while box when another has any logging action (Image79); all with
// msgAlarmesAvisoReg.
T_resultado_pagina VerificarRegistrosAlarme(const T_form_alarme& form, const T_alarmes& alarmes, int ignorar);
// The fields: a channel (msgHelp21, Image63), a condition (msgHelp22, Image64), the set point (msgHelp23,
// Image68) and the hysteresis (msgHelp24, Image69) present and readable as numbers (the first "." read as
// the decimal comma). On success the two numbers are written out.
T_resultado_pagina VerificarCamposAlarme(const T_form_alarme& form, float& valorReferencia, float& histerese);
// Another alarm in use (not `ignorar`) watches the same channel with the same condition and set point.
bool VerificarCondicaoDuplicada(const T_form_alarme& form, float valorReferencia, const T_alarmes& alarmes,
                                int ignorar);

// The action bits of the editor (bit 10 exactly when an e-mail box is ticked) and the recipient mask.
int16_t EventoAlarme(const T_form_alarme& form);
int16_t EmailsAlarme(const T_form_alarme& form);

// Appends the editor as a new alarm ("Alarm: n") and returns its index; -1 with 32 in use.
int AdicionarAlarme(T_configuracao& configuracao, const T_form_alarme& form, float valorReferencia, float histerese,
                    const T_mapa_tipos& tipos);
// Rewrites alarm `indice` from the editor, keeping its label.
bool ModificarAlarme(T_configuracao& configuracao, int indice, const T_form_alarme& form, float valorReferencia,
                     float histerese, const T_mapa_tipos& tipos);
// Removes alarm `indice`: the later alarms move one place to the front with everything but their labels,
// so the labels stay numbered 1..n-1; the entry freed at the end is emptied.
bool RemoverAlarme(T_alarmes& alarmes, int indice);
// Every entry emptied, none in use.
void RemoverTodosAlarmes(T_alarmes& alarmes);

// The watched channels of the alarms in use that no enabled channel has any more.
QStringList CanaisAlarmeInexistentes(const T_configuracao& configuracao);
// An enabled digital channel has the tag: it is 0 or 1, so the alarm needs no hysteresis.
bool VerificarCanalDigitalHabilitado(const T_canais_digitais& digitais, const QString& tag);
