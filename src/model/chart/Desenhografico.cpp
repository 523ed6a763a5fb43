#include "chart/Desenhografico.h"

#include "core/Datahora.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

qint64 DividirPiso(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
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

// The points of a piece that fall into one pixel column, kept while the walk is in that column.
struct TColuna {
    qint64 coluna = std::numeric_limits<qint64>::min();
    int primeiro = -1;
    int menor = -1;
    int maior = -1;
    int ultimo = -1;
};

}  // namespace

QList<QList<QPointF>> ReduzirSerie(const T_SERIE_GRAFICO& serie, CEscalaTempoGrafico& escala,
                                   const T_COLUNAS_GRAFICO& colunas) {
    QList<QList<QPointF>> pedacos(1);
    const int n = serie.Quantidade();
    const qint64* instantes = serie.instantes.constData();
    const double* valores = serie.valores.constData();
    const double extensao = colunas.xFim - colunas.xInicio;
    const double fator = extensao > 0 ? (colunas.pixelFim - colunas.pixelInicio) / extensao : 0.0;
    // A pen w pixels wide inks column c from the line between c + 1/2 - w/2 and c + 1/2 + w/2: the parts
    // whose points are kept end at those places, so that what inks a column is whole parts. That is one part
    // a column for a pen of a whole number of pixels (from c to c + 1 for a pen of one), two otherwise.
    const auto fracao = [](double v) { return v - std::floor(v); };
    double corte = fracao(0.5 - colunas.larguraCaneta / 2), segundoCorte = fracao(0.5 + colunas.larguraCaneta / 2);
    if (segundoCorte < corte) std::swap(corte, segundoCorte);
    const double meio = segundoCorte - corte;  // where the second part of a column starts, if it has two
    // Far outside the plot every point may share a column: nothing of it shows.
    constexpr double LimiteColuna = 1e15;

    TColuna atual;
    const auto fecharColuna = [&] {
        if (atual.primeiro < 0) return;
        // Each kept point with its neighbours inside the column: the lines into and out of it then have
        // the slope of the lines through every point, and end in the same pixels.
        std::array<int, 12> indices{};
        std::size_t k = 0;
        for (int i : {atual.primeiro, atual.menor, atual.maior, atual.ultimo})
            for (int j = std::max(i - 1, atual.primeiro); j <= std::min(i + 1, atual.ultimo) && k < indices.size(); ++j)
                indices[k++] = j;
        std::sort(indices.begin(), indices.begin() + std::ptrdiff_t(k));
        QList<QPointF>& pedaco = pedacos.last();
        for (std::size_t m = 0; m < k; ++m)
            if (m == 0 || indices[m] != indices[m - 1])
                pedaco << QPointF(escala.XDoInstante(instantes[indices[m]]), valores[indices[m]]);
        atual = TColuna{};
    };

    for (int i = 0; i < n; ++i) {
        const double v = valores[i];
        if (T_SERIE_GRAFICO::Lacuna(v)) {
            fecharColuna();
            if (!pedacos.last().isEmpty()) pedacos.append(QList<QPointF>{});
            continue;
        }
        const double x = escala.XDoInstante(instantes[i]);
        const double posicao =
            std::clamp(colunas.pixelInicio + (x - colunas.xInicio) * fator - corte, -LimiteColuna, LimiteColuna);
        const double inteira = std::floor(posicao);
        const qint64 coluna = qint64(inteira) * 2 + (posicao - inteira >= meio ? 1 : 0);
        if (coluna != atual.coluna) {
            fecharColuna();
            atual.coluna = coluna;
            atual.primeiro = atual.menor = atual.maior = i;
        }
        atual.ultimo = i;
        if (v < valores[atual.menor]) atual.menor = i;
        if (v > valores[atual.maior]) atual.maior = i;
    }
    fecharColuna();
    if (pedacos.size() > 1 && pedacos.last().isEmpty()) pedacos.removeLast();
    return pedacos;
}

T_EIXO_TEMPO EscolherEixoTempo(qint64 primeiro, qint64 ultimo, int maximoMarcas) {
    if (ultimo < primeiro) std::swap(primeiro, ultimo);
    if (ultimo == primeiro) {
        primeiro -= Segundo;
        ultimo += Segundo;
    }
    const int limite = std::max(2, maximoMarcas);
    T_EIXO_TEMPO eixo;
    const auto marcar = [&eixo](qint64 inicio, qint64 fim, qint64 passo) {
        const qint64 primeira = DividirTeto(inicio, passo) * passo;
        eixo = {inicio, fim, passo, primeira, primeira > fim ? 0 : int((fim - primeira) / passo) + 1};
    };
    const auto tentar = [&](qint64 passo) {
        // Ticks counted without building them: a year of seconds would make millions.
        const qint64 primeira = DividirTeto(primeiro, passo) * passo;
        if (primeira <= ultimo && (ultimo - primeira) / passo + 1 > limite) return false;
        marcar(primeiro, ultimo, passo);
        if (eixo.marcas < 2 && passo == PassosTempo[0]) {
            // Too short for two ticks of a second: the ends go out to the whole seconds around the instants.
            // (A longer axis with room for few labels may get a single tick of a longer step, and keeps its
            // ends.)
            const qint64 inicio = DividirPiso(primeiro, passo) * passo;
            marcar(inicio, std::max(DividirTeto(ultimo, passo) * passo, inicio + passo), passo);
        }
        return true;
    };
    for (qint64 passo : PassosTempo)
        if (tentar(passo)) return eixo;
    for (qint64 anos = 2;; anos *= 2)
        if (tentar(anos * Ano)) return eixo;
}

QString TextoInstanteGrafico(qint64 instante, bool milissegundos) {
    const qint64 dia = DividirPiso(instante, Dia);
    const qint64 msDoDia = instante - dia * Dia;
    const QDate data = CDataHora::DataBase().addDays(dia);
    if (!data.isValid()) return {};
    const QTime hora = QTime::fromMSecsSinceStartOfDay(int(msDoDia));
    QString texto = data.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + hora.toString(QStringLiteral("hh:mm:ss"));
    if (milissegundos && hora.msec() != 0) texto += hora.toString(QStringLiteral(".zzz"));
    return texto;
}
