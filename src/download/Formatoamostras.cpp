#include "download/Formatoamostras.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace {
constexpr double MsPorDia = 86400000.0;
}  // namespace

qint64 MilissegundosDataHora(double dataHora) {
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 1e8) return std::numeric_limits<qint64>::min();
    return std::llround(dataHora * MsPorDia);
}

double DataHoraMilissegundos(qint64 milissegundos) { return double(milissegundos) / MsPorDia; }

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
    // The same digits the table shows (fixed notation, correctly rounded), read back as a number.
    bool ok = false;
    const double v = QByteArray::number(valor, 'f', NormalizarCasasDecimais(casas)).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    arredondado = v;
    return true;
}
