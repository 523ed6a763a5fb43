#pragma once
// The rules of the diagnostics trend as plain functions over plain data: the six pens with their
// colours, the channels offered, how each channel is drawn, and what one tick does with the live values
// (rounding, the error mark, the value label, the axis growth and the window of points per pen). The
// screen keeps the chart and moves these results onto it.

#include "config/Dadosdiagnostico.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace Tendencia {

constexpr int NumPenas = 6;
// A pen that reaches this many points drops its oldest, so after a tick it holds at most one less.
constexpr int PontosMaximos = 120;
constexpr float MinimoEixoInicial = 0.0f;
constexpr float MaximoEixoInicial = 30.0f;
// The axis is widened by this much past a value that leaves it.
constexpr float MargemEixo = 5.0f;

// Colours are kept as the colour numbers the preferences hold: red in the low byte, green in the middle
// byte, blue in the high byte (255 is red).
constexpr int CorVermelha = 255;
constexpr int CorPreta = 0;
QColor CorParaQColor(int numero);
int QColorParaCor(const QColor& cor);

// Pen k (0-5): its colour when the preferences have none (its keys are ChaveCorPena(k + 1) and
// ChaveTagPena(k + 1) of the preferences).
int CorPadrao(int pena);
// A pen's colour from its preference text: a decimal number with any fraction cut off toward zero; an
// empty text gives the pen's default, and so does a text that is no number (a hand-edited file must not
// keep the screen from opening).
int LerCorPena(const QString& texto, int pena);
QString TextoCorPena(int cor);

// The channels offered to the pens: the tags of the enabled analog, digital, remote (only while the
// device's RS485 port is master) and virtual channels, in that order and by channel number within each
// kind. `canais` receives each tag with its kind; a tag borne twice keeps the later kind.
QStringList ListarCanais(const T_TDIAGINFOCANAL& info, T_mapa_canais& canais);

// How a channel is drawn: its kind from `canais` (a tag not there is entered as digital), then the first
// channel of that kind bearing the tag gives the unit, the decimals and the error value (a digital
// channel: its unit, 1 decimal, error 0; a remote channel: 0 decimals). No such channel: empty unit,
// 0 decimals, error 0, digital.
T_DADO_CANAL ObterDadoCanal(const QString& tag, T_mapa_canais& canais, const T_TDIAGINFOCANAL& info);

// The value brought to `casas` decimals, the nearest such number (at most 18 decimals).
double ArredondarValor(double valor, int casas);
// The value is the channel's error value (brought to the same decimals): any kind but digital.
bool VerificarErro(double valor, const T_DADO_CANAL& dado);
// At most seven significant digits without trailing zeros and with the decimal comma; scientific
// notation ("1,5E-006", at least three exponent digits) below 0.00001 or with more than seven digits
// before the comma.
QString FormatarValor(double valor);
// The pen's label: "error" for a value in error, else the value followed at once by the unit.
QString TextoRotulo(double valor, bool erro, const QString& unidade);
// Widens the axis for a value: above the minimum and at or past the maximum, the maximum becomes the
// value plus 5; at or below the minimum, the minimum becomes the value minus 5. A value that is no finite
// number leaves the axis alone. True when it changed.
bool AjustarEixo(double valor, float& minimo, float& maximo);

// Where the value axis puts its grid lines and labels: every `Passo` from `Ancora` (the first multiple of
// the step at or above the minimum), with `Casas` decimals. The step is 1, 2, 2.5 or 5 times a power of ten,
// about five of them over the range, so the labels read 0 / 10 / 20 rather than 17,8 / 40,5 / 63,3.
struct T_escala_eixo {
    double Passo = 0.0;
    double Ancora = 0.0;
    int Casas = 0;
};
// An empty or non-finite range gives a step of 0 (the axis keeps its own ticks).
T_escala_eixo CalcularEscalaEixo(double minimo, double maximo);

// What a tick needs of a pen: the channel it draws (its title, empty for a pen without one) and how many
// points it holds.
struct T_pena_tendencia {
    QString Titulo;
    int Pontos = 0;
};

// One point of one pen: where it goes, what its label and list show, and whether the pen's oldest point
// goes.
struct T_ponto_tendencia {
    int Pena = 0;
    double Valor = 0.0;
    bool Erro = false;
    QString Texto;
    bool RemoverMaisAntigo = false;
};

struct T_tick_tendencia {
    QList<T_ponto_tendencia> Pontos;
    bool EixoAlterado = false;
};

// One tick over the live values just read, in tag order: each value goes to the first pen whose title is
// its tag (a value no pen draws is passed over), rounded, marked, labelled and counted against the axis
// and the pen's window. `penas` and the axis limits are brought up to date.
T_tick_tendencia CalcularTick(std::array<T_pena_tendencia, NumPenas>& penas, const T_mapa_valores& valores,
                              const std::function<T_DADO_CANAL(const QString&)>& dadoCanal, float& minimo,
                              float& maximo);

}  // namespace Tendencia
