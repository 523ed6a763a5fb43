#pragma once
// How the record table and the record chart read a downloaded sample: its instant in whole milliseconds and
// its value with the chosen decimal places.
//
// A sample's time is a date-time double (the library's whole seconds) plus its own millisecond field. Two
// samples are the same instant when both agree to the millisecond; comparing the doubles themselves, or
// doubles read back from a time-stamp text, misses samples whose date-times differ in the last bits.

#include "VeltracordoNG.h"

#include <QString>

#include <compare>
#include <cstdint>

// The instant of a sample: its date-time rounded to whole milliseconds, then its millisecond field. Ordered
// as the library sorts samples (date-time first, then milliseconds).
struct T_INSTANTE_AMOSTRA {
    qint64 msDataHora = 0;
    int milissegundos = 0;

    auto operator<=>(const T_INSTANTE_AMOSTRA&) const = default;
    // Milliseconds since 30 December 1899 00:00 of the device clock: the two parts added.
    qint64 EmMilissegundos() const { return msDataHora + milissegundos; }
};

T_INSTANTE_AMOSTRA InstanteAmostra(const T_AMOSTRA& amostra);
// A date-time double as whole milliseconds since the base day (rounded; a value that is no number gives the
// smallest instant, which no sample has).
qint64 MilissegundosDataHora(double dataHora);

// Decimal places as the number formats take them: 0 to 6; any other count means 1 ("0.0").
int NormalizarCasasDecimais(int casas);

// A value with the decimal places, as the table and the read-out show it: fixed notation, no digit
// grouping, the decimal separator `separador` (the user's own, e.g. "," or "."). Empty for a value that is
// no finite number (an empty cell, as in the exported documents).
QString FormatarValorAmostra(double valor, int casas, const QString& separador);

// A value reduced to the decimal places, as the chart draws it: the number its text with those places
// stands for. False for a value that is no finite number (it is then not drawn).
bool ArredondarValorAmostra(double valor, int casas, double& arredondado);
// The same for a sample's own value, a float, with less work (the chart reduces millions of them).
bool ArredondarValorAmostra(float valor, int casas, double& arredondado);
