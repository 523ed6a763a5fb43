/*
 * Reduces a chart series to at most two points per pixel column, split into pieces at gaps, and
 * picks a round step for the time axis. ReduzirSerie walks the series once. A TColuna holds the
 * indices of the current column's lowest and highest points, and they are flushed into the last
 * piece whenever the column changes or a gap arrives. EscolherEixoTempo tries each step of
 * PassosTempo in ascending order, then doubling counts of years, and takes the first step whose
 * rounded ends span at most the allowed intervals.
 */
#include "grafico/Desenhografico.h"

#include "core/Datahora.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Floor division for any signs, since C++ truncates toward zero. For -7 / 2 the quotient is -3,
// the remainder is nonzero and the signs differ, so the result is -4. b must not be 0.
qint64 DividirPiso(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// Ceiling through negation: DividirTeto(7, 2) = -DividirPiso(-7, 2) = -(-4) = 4.
qint64 DividirTeto(qint64 a, qint64 b) { return -DividirPiso(-a, b); }

constexpr qint64 Segundo = 1000;
constexpr qint64 Minuto = 60 * Segundo;
constexpr qint64 Hora = 60 * Minuto;
constexpr qint64 Dia = CDataHora::MsPorDia;
constexpr qint64 Ano = 365 * Dia;

constexpr qint64 PassosTempo[] = {
    Segundo,     2 * Segundo, 5 * Segundo, 10 * Segundo, 15 * Segundo, 30 * Segundo, Minuto,   2 * Minuto, 5 * Minuto,
    10 * Minuto, 15 * Minuto, 30 * Minuto, Hora,         2 * Hora,     3 * Hora,     6 * Hora, 12 * Hora,  Dia,
    2 * Dia,     5 * Dia,     10 * Dia,    15 * Dia,     30 * Dia,     60 * Dia,     90 * Dia, 180 * Dia,  Ano,
};

// The points of one pixel column of a piece, kept while the walk is in that column.
struct TColuna {
    // No clamped column (0 .. largura-1) equals this, so the first point always opens a column.
    int coluna = std::numeric_limits<int>::min();
    // -1 marks a column with no point, and fecharColuna then adds nothing.
    int menor = -1;
    int maior = -1;
};

}  // namespace

QList<QList<QPointF>> ReduzirSerie(const T_SERIE_GRAFICO& serie, CEscalaTempoGrafico& escala,
                                   const T_COLUNAS_GRAFICO& colunas) {
    QList<QList<QPointF>> pedacos(1);
    const int n = serie.Quantidade();
    const qint64* instantes = serie.instantes.constData();
    const double* valores = serie.valores.constData();
    const int largura = std::max(1, colunas.colunas);
    const double extensao = colunas.xFim - colunas.xInicio;
    // Pixel columns per axis unit. With an empty or reversed extent it is 0, and every point falls
    // into column 0.
    const double fator = extensao > 0 ? largura / extensao : 0.0;

    TColuna atual;
    const auto ponto = [&](int i) { return QPointF(escala.XDoInstante(instantes[i]), valores[i]); };
    const auto fecharColuna = [&] {
        if (atual.menor < 0) return;
        QList<QPointF>& pedaco = pedacos.last();
        // With equal values only the earlier point is kept. Otherwise both go in, in time order.
        if (valores[atual.menor] == valores[atual.maior]) {
            pedaco << ponto(std::min(atual.menor, atual.maior));
        } else {
            pedaco << ponto(std::min(atual.menor, atual.maior));
            pedaco << ponto(std::max(atual.menor, atual.maior));
        }
        atual = TColuna{};
    };

    for (int i = 0; i < n; ++i) {
        const double v = valores[i];
        if (T_SERIE_GRAFICO::Lacuna(v)) {
            fecharColuna();
            // A new piece follows only a non-empty one, so a leading gap or a run of gaps adds no
            // empty pieces.
            if (!pedacos.last().isEmpty()) pedacos.append(QList<QPointF>{});
            continue;
        }
        const double x = escala.XDoInstante(instantes[i]);
        const double posicao = std::floor((x - colunas.xInicio) * fator);
        // Points left or right of the plot pile into the edge columns.
        const int coluna = posicao <= 0 ? 0 : posicao >= largura - 1 ? largura - 1 : int(posicao);
        if (coluna != atual.coluna) {
            fecharColuna();
            atual.coluna = coluna;
            atual.menor = atual.maior = i;
            continue;
        }
        // Strict comparisons keep the earliest index among equal values.
        if (v < valores[atual.menor]) atual.menor = i;
        if (v > valores[atual.maior]) atual.maior = i;
    }
    fecharColuna();
    // A trailing gap leaves an empty last piece, which is dropped unless it is the only piece.
    if (pedacos.size() > 1 && pedacos.last().isEmpty()) pedacos.removeLast();
    return pedacos;
}

T_EIXO_TEMPO EscolherEixoTempo(qint64 primeiro, qint64 ultimo, int maximoIntervalos) {
    if (ultimo < primeiro) std::swap(primeiro, ultimo);
    if (ultimo == primeiro) {
        primeiro -= Segundo;
        ultimo += Segundo;
    }
    const int limite = std::max(1, maximoIntervalos);
    T_EIXO_TEMPO eixo;
    const auto tentar = [&](qint64 passo) {
        const qint64 inicio = DividirPiso(primeiro, passo) * passo;
        // Example with limit 4 and records from 10:03 to 10:47. A 10 min step gives 10:00..10:50,
        // which is 5 intervals and too many. A 15 min step gives 10:00..11:00, which is 4
        // intervals with 5 ticks.
        const qint64 fim = std::max(DividirTeto(ultimo, passo) * passo, inicio + passo);
        if ((fim - inicio) / passo > limite) return false;
        eixo = {inicio, fim, passo, int((fim - inicio) / passo) + 1};
        return true;
    };
    for (qint64 passo : PassosTempo)
        if (tentar(passo)) return eixo;
    // Past one year, the step doubles: 2, 4, 8 … years.
    for (qint64 anos = 2;; anos *= 2)
        if (tentar(anos * Ano)) return eixo;
}
