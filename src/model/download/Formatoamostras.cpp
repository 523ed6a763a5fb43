#include "download/Formatoamostras.h"

#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "core/Utils.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr double Potencias[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
constexpr double DoisA52 = 4503599627370496.0;  // from here on a double holds no fraction
}  // namespace

qint64 MilissegundosDataHora(double dataHora) {
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 1e8) return std::numeric_limits<qint64>::min();
    return std::llround(dataHora * static_cast<double>(CDataHora::MsPorDia));
}

T_INSTANTE_AMOSTRA InstanteAmostra(const T_AMOSTRA& amostra) {
    return {MilissegundosDataHora(amostra.dataHora), amostra.milissegundos};
}

int NormalizarCasasDecimais(int casas) { return casas >= 0 && casas <= 6 ? casas : 1; }

QString FormatarValorAmostra(double valor, int casas, const QString& separador) {
    // A value the device could not measure is shown as nothing, as the exported documents leave its cell.
    if (!std::isfinite(valor)) return QString();
    return VirgulaParaSeparador(CFormatoNumerico::FormatarFixo(valor, NormalizarCasasDecimais(casas)), separador);
}

bool ArredondarValorAmostra(double valor, int casas, double& arredondado) {
    if (!std::isfinite(valor)) return false;
    // The number the table's text stands for: the value correctly rounded to the places (a tie away from
    // zero), read back. A chart of millions of samples cannot afford a text per sample, so the same number
    // is reached in arithmetic: the exact product of the value and the power of ten is the rounded product
    // plus its error (fma gives it exactly), which settles on which side of a half the digits fall; the
    // rounded whole number over the power of ten is then the double nearest to the text, as reading it is.
    const int n = NormalizarCasasDecimais(casas);
    const double escala = Potencias[n];
    const double modulo = std::fabs(valor);
    const double produto = modulo * escala;
    if (valor == 0.0) {
        arredondado = 0.0;  // "0", without a sign
        return true;
    }
    if (!(produto < DoisA52)) {  // the fraction is no longer held exactly
        bool ok = false;
        const double v = QByteArray::number(valor, 'f', n).toDouble(&ok);
        if (!ok || !std::isfinite(v)) return false;
        arredondado = v;
        return true;
    }
    const double erro = std::fma(modulo, escala, -produto);
    // The product is below 2^52 and not negative: its whole part is its truncation, a single instruction
    // where floor() is a call.
    const double inteiro = double(int64_t(produto));
    const double fracao = produto - inteiro;
    const bool acima = fracao > 0.5 || (fracao == 0.5 && erro >= 0.0);
    const double v = (inteiro + (acima ? 1.0 : 0.0)) / escala;
    arredondado = std::signbit(valor) ? -v : v;
    return true;
}

bool ArredondarValorAmostra(float valor, int casas, double& arredondado) {
    if (!std::isfinite(valor)) return false;
    // A float has 24 significant bits, and 10^6 = 2^6 * 15625 adds 14: the product of the two is exact in a
    // double, so the digits past the places are read straight off it, with no rounding error to weigh.
    const double escala = Potencias[NormalizarCasasDecimais(casas)];
    const double modulo = std::fabs(double(valor));
    const double produto = modulo * escala;
    if (valor == 0.0f) {
        arredondado = 0.0;
        return true;
    }
    if (!(produto < DoisA52)) return ArredondarValorAmostra(double(valor), casas, arredondado);
    const double inteiro = double(int64_t(produto));
    const double v = (inteiro + (produto - inteiro >= 0.5 ? 1.0 : 0.0)) / escala;
    arredondado = std::signbit(valor) ? -v : v;
    return true;
}
