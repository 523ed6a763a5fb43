#pragma once
// What the diagnostics screen shows for the values it reads, as plain functions: the window only puts
// these texts into its labels.

#include "config/Dadosdiagnostico.h"
#include "messages/Mapamensagens.h"

#include <QString>

#include <optional>

namespace RegrasDiagnostico {

// The serial number padded on the left with "0" to eight characters.
QString TextoNumeroSerie(const QString& numeroSerie);
// The firmware version with two decimals and a point: 1.23.
QString TextoFirmware(double versao);
// RS485 mode 0 "Desabilitado", 1 "Mestre", 2 "Escravo" (by message key); another value shows nothing
// new: the label keeps what it had.
std::optional<QString> TextoModoSerial(int32_t modo, const MapaMensagens& mensagens);
// Baud-rate index 0-7 as the rate; another value " ".
QString TextoBaudRate(int32_t indice);
// Parity index 0 even, 1 odd, 2 none (by message key); another value " ".
QString TextoParidade(int32_t indice, const MapaMensagens& mensagens);
// The stop-bits index as the number of stop bits.
QString TextoBitsParada(int32_t indice);
// The device clock and the PC clock: "dd/MM/yyyy HH:mm:ss".
QString TextoRelogio(double dataHora);

// Condition code 1-6 as ">", ">=", "<", "<=", "==", "!="; another code "".
QString TextoCondicao(int32_t condicao);
// One alarm's box: its source channel's tag, the condition and the set point with three decimals
// ("T1 > 25,000").
QString TextoAlarme(const T_alarme& alarme);
// How many of the 32 alarm boxes show an alarm (the count in use, within 0 to 32).
int AlarmesVisiveis(int32_t numeroAlarmes);
// The count of alarms in use as the screen shows it: the number the device holds, or 0 for a register
// that reads as negative (an alarm table never written holds 0xFFFF, which is no alarm at all).
QString TextoNumeroAlarmes(int32_t numeroAlarmes);
// The active alarms among the ones shown.
int ContarAlarmesAtivos(const T_status_alarmes& estados, int visiveis);

}  // namespace RegrasDiagnostico
