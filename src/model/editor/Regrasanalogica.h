#pragma once
// Rules of the analog channels page over plain data: the scan interval as the page shows, checks and
// stores it, the input types with the fixed limits of the sensors, the temperature conversion, the
// channel editor's checks and stores, the record of a channel switched off, and the key rule of the
// limit fields.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QChar>
#include <QString>

// Input types, one item each of ComboBoxTipoEntrada: 0..9 sensors with fixed limits (Pt100, Pt1000,
// thermocouples J, K, T, E, N, R, S, B), 10..17 linear inputs whose limits and unit the user types.
constexpr int NumTiposEntrada = 18;
constexpr int NumTiposSensor = 10;
// The digital filter of an input: items "0" .. "20".
constexpr int NumFiltros = 21;
// Decimals shown by the device: items "0" .. "6".
constexpr int NumCasasDecimais = 7;
// Units of a channel (T_canal_analogico::TipoUnidade).
constexpr int32_t UnidadeCelsius = 0;
constexpr int32_t UnidadeFahrenheit = 1;
constexpr int32_t UnidadeOutra = 2;
// The unit texts carry the masculine ordinal sign, as the device's display shows them.
inline const QString TextoCelsius = QStringLiteral(u"\u00BAC");
inline const QString TextoFahrenheit = QStringLiteral(u"\u00BAF");

// The device scans its inputs at most every 5 s; the interval is kept in tenths of a millisecond.
constexpr int32_t IntervaloMaximo = 50000;
constexpr int32_t FatorMilissegundos = 10;
constexpr int32_t FatorSegundos = 10000;
// The device takes at least 1 ms per enabled input of the slow converter.
constexpr int IntervaloMaximoMs = IntervaloMaximo / FatorMilissegundos;
constexpr int IntervaloMaximoSegundos = IntervaloMaximo / FatorSegundos;

// Input types of the fast converter, one item each of ComboBoxTipoEntradaRapidos; a channel of that
// converter keeps its type in Ganho (0 "Linear 0 a 5 V", 1 "Linear 0 a 500 mV", 2 "Linear 0 a 100 mV").
constexpr int NumTiposEntradaRapidos = 3;

// The item texts of the input types.
QStringList TextosTiposEntrada();
QStringList TextosTiposEntradaRapidos();
// True for the sensors (0..9); any other index, including none selected (-1), is a linear input.
bool VerificarTipoSensor(int tipo);
// The fixed limits of a sensor as the page shows them ("-200,0", "850,0"), in Fahrenheit when asked.
// Empty texts for a linear input.
struct T_limites_texto {
    QString minimo;
    QString maximo;
};
T_limites_texto LimitesSensor(int tipo, bool fahrenheit);

// Unit 0: Celsius to Fahrenheit (x * 1.8 + 32); unit 1: Fahrenheit to Celsius ((x - 32) * 5 / 9); any
// other unit: 0.
double ConverterTemperatura(int unidade, double valor);

// A number typed into the page: the first "." is taken as the decimal comma.
bool LerNumero(const QString& texto, double& valor);
// A stored real as the page shows it: the number it was typed as (the shortest text that reads back to
// the same 32-bit value), decimal comma.
QString TextoReal(float valor);

// The scan interval as the page shows it: a whole number of seconds when the stored value is one, else
// whole milliseconds (a stored 15, 1.5 ms, shows as 1 ms).
struct T_intervalo_texto {
    QString texto;
    bool segundos = false;  // "x 1 s" ticked; "x 1 ms" otherwise
};
T_intervalo_texto TextoIntervalo(int32_t intervalo);
// The stored value of an interval text in the unit shown; false when the text is no whole number.
bool LerIntervalo(const QString& texto, bool segundos, int32_t& intervalo);

// The fast converter's interval is shown and typed as the stored count of 100 us, 1 to 50000.
bool LerIntervaloRapido(const QString& texto, int32_t& intervalo);

// The forward step's check of the interval (the text already made "1" when empty). The slow converter:
// in milliseconds from the number of enabled inputs to 5000 (msgHelp20 followed by the bounds), in
// seconds from 1 to 5 (msgHelp55). A section stored for the fast converter takes the text as a count of
// 100 us from 1 to 50000 (msgHelp53). The warning sign is Image40.
T_resultado_pagina VerificarIntervaloAvanco(const QString& texto, bool segundos, int numeroCanais,
                                            bool conversorRapido);

// The commit's interval: an empty text or one past 5 s falls back to 1 s, shown again in the unit
// ticked ("1000" ms or "1" s); a text that is no number falls back the same way.
struct T_intervalo_aplicado {
    int32_t intervalo = FatorSegundos;
    QString texto;  // the text the field shows afterwards
};
T_intervalo_aplicado AplicarIntervalo(const QString& texto, bool segundos);

// The fast converter's commit: a count from 1 to 50000 is kept; anything else falls back to 1 s.
T_intervalo_aplicado AplicarIntervaloRapido(const QString& texto);

// The "n/10" of the calibration points in use; a count outside 0..10 (a file or a device may hold one)
// shows the points the channel can really have.
QString TextoPontosCalibracao(int32_t contagem);

// The first enabled channel whose count of calibration points is outside 0..10 (a file or a device may
// hold one), -1 when none is. The device takes at most the ten points of the table.
int CanalComContagemInvalida(const T_canais_analogicos& secao);
// Brings every enabled channel's count into 0..10; true when one changed.
bool LimitarContagensCalibracao(T_canais_analogicos& secao);

// What the channel editor's controls hold.
struct T_form_canal_analogico {
    QString tag;             // EditTagCanal
    QString valorErro;       // LabeledEditValorErro
    int filtro = -1;         // item of ComboBoxFiltro; -1 none
    int tipoEntrada = -1;    // item of ComboBoxTipoEntrada; -1 none
    QString minimo;          // LabeledEditMin
    QString maximo;          // LabeledEditMax
    QString unidade;         // EditUnidade
    int casasDecimais = -1;  // item of ComboBoxCasasDecimais
    QString intervalo;       // EditIntervaloVarredura
    bool segundos = false;   // RadioButton1s ticked
    // The section is one of the fast converter: the interval is a count of 100 us, the input type the
    // item of ComboBoxTipoEntradaRapidos, and the error value, filter and calibration are not edited.
    bool rapido = false;
    int tipoRapido = -1;  // item of ComboBoxTipoEntradaRapidos; -1 none
};

// Checks of one enabled channel, in the page's order: tag (VerificarTagCanal, msgHelp04 at Image41), error value (msgHelp05 at
// Image42, also for a text that is no number), minimum (msgHelp06 at Image44), maximum (msgHelp07 at
// Image43), a linear minimum not below its maximum (msgHelp07 at Image43), then the interval: milliseconds
// from `numeroCanais` to 5000 (msgHelp20 with " Min: n Max: 5000.") or seconds from 1 to 5 (msgHelp55),
// both at Image40. A channel of the fast converter has no error value to check, takes its limits as a
// linear input's and its interval as a count from 1 to 50000 (msgHelp53 at Image40). The tag's uniqueness
// is the window's to test.
T_resultado_pagina VerificarCanalAnalogico(const T_form_canal_analogico& form, int numeroCanais);

// Stores a checked channel: the interval is taken from the text in its unit, the channel is enabled with
// the editor's fields and the unit follows the input: a linear input keeps the typed unit text with unit
// code 0, a sensor the unit of its radio. An item that selects nothing keeps what the record held. A
// channel of the slow converter makes the section slow; one of the fast converter keeps it fast, with the
// fast input type in Ganho and the unit as for the commit.
void ArmazenarCanalAnalogico(const T_form_canal_analogico& form, T_canais_analogicos& secao, int canal);

// The commit of an enabled channel, without checks: numbers that do not read fall back (error value 0,
// minimum 0, maximum 100); "ºC" gives unit 0, "ºF" unit 1, any other text unit 2. The input type stays as
// the type change stored it. A channel of the fast converter keeps its fast type in Ganho, and its unit code
// while the unit text is the one stored.
void AplicarCanalAnalogico(const T_form_canal_analogico& form, T_canal_analogico& canal);

// The record of a channel whose box was unticked: the channel as a new configuration has it (ValoresPadrao):
// off, no tag, a Pt100 in Celsius, no unit text, no decimals, no calibration points.
void DesabilitarCanalAnalogico(T_canal_analogico& canal);

// The user changes the converter of the section: every enabled channel starts again as the new kind's
// input, without calibration points. To the slow converter: Pt100 from -200 to 850 in Celsius. To the
// fast one: the first fast input from 0 to 1, error value 1, filter 0, the unit as it was. The interval
// is carried over as the nearest the new kind can hold.
void TrocarConversor(T_canais_analogicos& secao, bool rapido);

// Key rule of LabeledEditMin and LabeledEditMax (at most five digits with an optional sign and decimal
// separator, "," or "." alike): Backspace and Ctrl+C always pass; at the length limits every other key is
// dropped; otherwise digits, one separator, "-", blank and Ctrl+V pass.
void FiltrarTeclaLimite(QChar& tecla, const QString& textoAtual);
// The same rule for a whole text (a paste): only those characters, and no longer than the keys can make it.
bool VerificarTextoLimite(const QString& texto);
