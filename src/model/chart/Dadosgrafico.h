#pragma once
// The data of the record chart, over plain data: one series per selected channel (at most 16), the points
// of every block of the collection with the breaks where the recording paused, the Y range that grows with
// the values, the read-out under the mouse and the manual Y range. The window only draws what this holds.
//
// Times are instants of the device clock in whole milliseconds since 30 December 1899 (the sample's
// date-time plus its millisecond field), so the gap test between blocks compares exact integers.

#include "download/Deviceinterface.h"

#include <QString>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>

inline constexpr int MaximoSeriesGrafico = 16;
// The Y range every load starts from.
inline constexpr double MinimoInicialEixoY = 0.0;
inline constexpr double MaximoInicialEixoY = 5.0;
// The read-out and the progress let the window repaint after this many samples.
inline constexpr int AmostrasPorMensagem = 50;

// One channel's line. A break (where the recording paused) is a point without a value (NaN): the line is
// not drawn across it, and the read-out shows nothing there.
struct T_SERIE_GRAFICO {
    QString titulo;
    int elemento = -1;          // index in the channel list
    QVector<qint64> instantes;  // ascending
    QVector<double> valores;

    int Quantidade() const { return int(instantes.size()); }
    static bool Lacuna(double valor) { return std::isnan(valor); }
};

// The Y axis growth: a value at or above the maximum moves it to the value plus 2; then a value at or below
// the minimum moves it to the value minus 2 (2 units of the value, whatever its scale).
inline void AjustarEixoY(double valor, double& minimo, double& maximo) {
    if (valor >= maximo) maximo = valor + 2.0;
    if (valor <= minimo) minimo = valor - 2.0;
}

// The manual range typed as "Min Y:" and "Max Y:" (a "." typed for the decimal comma is taken as it): true,
// with both numbers, only when both read as numbers and the minimum is below the maximum.
bool LerFaixaY(const QString& textoMinimo, const QString& textoMaximo, double& minimo, double& maximo);

// What a load reports while it runs (any member may be empty).
struct T_EVENTOS_CARGA_GRAFICO {
    std::function<void(int bloco, int blocos, int amostras)> IniciarBloco;  // a block loaded, with its samples
    std::function<void(int posicao)> DefinirPosicao;                        // samples of the block drawn so far
    std::function<void()> Repintar;  // the window may repaint: every 50th sample of a series
};

// The chart's time axis counts milliseconds since 1970 in the computer's local time, which shows the device's
// wall-clock instants as they were recorded. Conversions both ways; the local offset is looked up once per
// hour of the clock (offsets change only at whole hours), which keeps a load of a million points fast.
class CEscalaTempoGrafico {
public:
    double XDoInstante(qint64 instante);
    qint64 InstanteDoX(double x);

private:
    bool m_temHoraInstante = false;
    qint64 m_horaInstante = 0;  // start of the hour looked up last
    qint64 m_deslocamentoInstante = 0;
    qint64 m_horaX = std::numeric_limits<qint64>::min();
    qint64 m_deslocamentoX = 0;
};

class CDadosGrafico {
public:
    // Gives the first 16 selected channels (flag exactly 1, in list order) a series each, without points.
    void PrepararSeries(const T_LISTA_CANAIS* canais);
    // Drops every point; the series keep their titles.
    void LimparPontos();
    // Drops the series too.
    void Limpar();

    int ContarSeries() const { return int(m_series.size()); }
    const T_SERIE_GRAFICO& Serie(int indice) const { return m_series[indice]; }
    double ObterMinimoY() const { return m_minimoY; }
    double ObterMaximoY() const { return m_maximoY; }
    // The earliest and the latest instant of any point; false when there is none.
    bool ObterIntervalo(qint64& primeiro, qint64& ultimo) const;

    // Loads every block of the collection in `estado` (its block count is asked of the adapter) and turns
    // the samples into points: each selected channel's sample j drawn at the instant of the reference
    // channel's sample j, its value reduced to the decimal places, the Y range grown with it. Between two
    // blocks, when the first instant of a block lies more than one sampling interval after the last point
    // of the block before, every series gets a break one interval after that point. Each sample is read
    // once, where the library keeps it; the sample lists are left empty.
    void Carregar(T_ESTADO_BLOCO& estado, int casas, const T_EVENTOS_CARGA_GRAFICO& eventos = {});

    // The read-out of series `serie` at instant `instante`: the point just before the first point later
    // than the instant. -1 when there is none (before the first point, at or after the last, no points).
    int PontoAnterior(int serie, qint64 instante) const;

private:
    void AcrescentarLacunas(qint64 instante);
    // Room in every series for the points of blocks `bloco` to `blocos`, block `bloco` holding `registros`.
    void Reservar(DeviceInterface& adaptador, int bloco, int blocos, int registros);

    QVector<T_SERIE_GRAFICO> m_series;
    double m_minimoY = MinimoInicialEixoY;
    double m_maximoY = MaximoInicialEixoY;
};
