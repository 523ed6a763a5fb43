#pragma once
// What the record chart draws of its data, over plain data. A year of records holds millions of points a
// series, far more than the chart has pixels: a line through all of them costs seconds to lay out. A line
// one pixel wide through every point inks, in each pixel column, the rows from the lowest to the highest
// point of that column and the rows its lines into the neighbouring columns cross; a line through the
// first, the lowest, the highest and the last point of each column inks the same. The data keep every
// point (the read-out under the mouse is exact); the lines get the reduced points, made again whenever the
// plot changes size, place or range.
//
// The time axis runs from the first to the last instant, so the lines fill the plot, with its ticks on
// round steps (a second up to whole days): its labels read 10:00:00, 10:15:00 ... wherever the first and
// the last record happened to fall, each as "dd/MM/yyyy hh:mm:ss", the form of the period pickers.

#include "chart/Dadosgrafico.h"

#include <QList>
#include <QPointF>
#include <QString>

// The plot a line is reduced for: the time axis values (see CEscalaTempoGrafico) at its left and right
// edges, where those edges fall on the pixels the line is painted on (device pixels, counted from the left
// of the painted area, fractions included: a plot seldom starts on a whole pixel), and the width of the
// line's pen on those pixels. Pixel column c holds the x from c up to c + 1.
struct T_COLUNAS_GRAFICO {
    double xInicio = 0;
    double xFim = 0;
    double pixelInicio = 0;
    double pixelFim = 1;
    double larguraCaneta = 1;
    bool operator==(const T_COLUNAS_GRAFICO&) const = default;
};

// The pieces of a series' line, a new piece after every break (at least one piece, empty for a series
// without points; a break at the end starts none). Each point lies where it was recorded (x from `escala`,
// the value as it is), but of the points of a piece that fall into one pixel column only the first, the
// lowest, the highest and the last are kept, in their order in time (the first of equal lowest or highest
// values; a point that is more than one of them once). A pen wider than a pixel inks a column from the
// points up to half its width either side of the column's middle: the columns are then cut where that
// reach ends too (at a quarter and three quarters of each for a pen of a pixel and a half), and each part
// keeps its own four.
QList<QList<QPointF>> ReduzirSerie(const T_SERIE_GRAFICO& serie, CEscalaTempoGrafico& escala,
                                   const T_COLUNAS_GRAFICO& colunas);

// The time axis over the instants `primeiro` .. `ultimo` of the device clock (ms since 30 December 1899):
// it runs from the first to the last instant, its ticks on the smallest round step (1, 2, 5, 10, 15, 30 s;
// 1, 2, 5, 10, 15, 30 min; 1, 2, 3, 6, 12 h; 1, 2, 5, 10, 15, 30, 60, 90, 180 days, then whole years of
// 365 days) of which at most `maximoMarcas` (3 to 5; at least one tick) fall on the axis, on whole steps of
// the clock (a step that divides a day counts from midnight). An axis with fewer than two ticks of a second
// on it (instants less than two seconds apart) is widened to whole seconds, less than one on either side; a
// single instant gets a second either side.
struct T_EIXO_TEMPO {
    qint64 inicio = 0;
    qint64 fim = 0;
    qint64 passo = 0;
    qint64 primeiraMarca = 0;  // the first tick; the others follow it a step apart
    int marcas = 0;            // ticks on the axis, both ends included
};
T_EIXO_TEMPO EscolherEixoTempo(qint64 primeiro, qint64 ultimo, int maximoMarcas = 5);

// An instant of the device clock as the chart writes it, under the axis and in the read-out:
// "dd/MM/yyyy hh:mm:ss", with ".zzz" after it when `milissegundos` and the instant has any. Empty for an
// instant outside the calendar.
QString TextoInstanteGrafico(qint64 instante, bool milissegundos = false);
