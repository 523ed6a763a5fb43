#pragma once
// What the diagnostics screen's files share: its size, its timers' intervals, the logging commands and the
// text of a value not read.

#include <QString>

#include <cstdint>

constexpr int Largura = 669;
constexpr int Altura = 522;
constexpr int AlturaTitulo = 40;
// The screen's background, as the program's colour number.
constexpr int CorFundo = 16445929;

constexpr int IntervaloFechaTelaMs = 200;
constexpr int IntervaloGeralInicialMs = 100;
constexpr int IntervaloGeralMs = 4000;
constexpr int IntervaloAlarmMs = 2000;
constexpr int IntervaloTrendMs = 1000;
constexpr int IntervaloRelogioMs = 1000;
// The device takes a logging command only after its status reads have settled.
constexpr int EsperaComandoMs = 1000;

constexpr uint16_t ComandoIniciarRegistro = 1;
constexpr uint16_t ComandoFinalizarRegistro = 2;

inline const QString Tracos = QStringLiteral("-------");
