#pragma once
// What the record chart draws of its data, over plain data. A year of records holds millions of points a
// series, far more than the chart has pixels: a line through all of them costs seconds to lay out and
// looks no different from one through the lowest and the highest point of each pixel column. The data
// keep every point (the read-out under the mouse is exact); the lines get the reduced points, made again
// whenever the plot changes size or range.
//
// The time axis is laid on round steps (a second up to whole days), the ends of the axis on ticks, so its
// labels read 10:00:00, 10:15:00 ... instead of wherever the first and the last record happened to fall.

#include "grafico/Dadosgrafico.h"

#include <QList>
#include <QPointF>

// The plot a line is reduced for: the time axis values (see CEscalaTempoGrafico) of its left and right
// edges and its width in pixel columns.
struct T_COLUNAS_GRAFICO {
    double xInicio = 0;
    double xFim = 0;
    int colunas = 1;
};

// The pieces of a series' line, a new piece after every break (at least one piece, empty for a series
// without points; a break at the end starts none). Each point lies where it was recorded (x from `escala`,
// the value as it is), but of the points of a piece that fall into one pixel column only the lowest and
// the highest are kept, in their order in time (one, when they are the same point or the same value).
QList<QList<QPointF>> ReduzirSerie(const T_SERIE_GRAFICO& serie, CEscalaTempoGrafico& escala,
                                   const T_COLUNAS_GRAFICO& colunas);

// The time axis over the instants `primeiro` .. `ultimo` of the device clock (ms since 30 December 1899):
// the smallest round step (1, 2, 5, 10, 15, 30 s; 1, 2, 5, 10, 15, 30 min; 1, 2, 3, 6, 12 h; 1, 2, 5, 10,
// 15, 30, 60, 90, 180 days, then whole years of 365 days) that covers them in at most `maximoIntervalos`
// steps, and the ends on whole steps of the clock (a step that divides a day starts at midnight). A single
// instant gets a second either side.
struct T_EIXO_TEMPO {
    qint64 inicio = 0;
    qint64 fim = 0;
    qint64 passo = 0;
    int marcas = 0;  // ticks, both ends included
};
T_EIXO_TEMPO EscolherEixoTempo(qint64 primeiro, qint64 ultimo, int maximoIntervalos = 4);
