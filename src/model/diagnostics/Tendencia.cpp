/*
 * Holds the trend rules: packed colour numbers to and from QColor, pen colours read from
 * preference text, the channels offered and how each is drawn, value rounding, error marks and
 * labels, axis widening and the grid step. CalcularTick ties these together for one tick. For each
 * live value it finds the pen, asks the dadoCanal callback for the channel's drawing data, then
 * rounds, marks, labels, widens the axis and advances the pen's point count. The pen array and the
 * axis limits belong to the caller and are updated in place.
 */
#include "diagnostics/Tendencia.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "transfer/Secaotransferencia.h"

#include <algorithm>
#include <cmath>

namespace Tendencia {

namespace {

// Black, red, green, blue, fuchsia, grey.
constexpr int CoresPadrao[NumPenas] = {0, 255, 32768, 16711680, 16711935, 8421504};

// FormatarValor rounds to this many significant digits before choosing fixed or scientific
// notation.
constexpr int DigitosSignificativos = 7;
// The minimum width of the exponent in scientific notation, padded with zeros.
constexpr int DigitosExpoente = 3;
// The upper bound on decimals in ArredondarValor.
constexpr int CasasMaximas = 18;

// The null return is cast to the element pointer type so both return statements deduce the same
// type for auto.
template <typename Canais>
const auto* PrimeiroComTag(const Canais& canais, const QString& tag) {
    for (const auto& c : canais)
        if (c.Tag == tag) return &c;
    return static_cast<const typename Canais::value_type*>(nullptr);
}

}  // namespace

// The cast to uint32_t makes the shifts logical, and the top byte is ignored: 0x123456 gives red
// 0x56, green 0x34, blue 0x12.
QColor CorParaQColor(int numero) {
    const auto n = static_cast<uint32_t>(numero);
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The alpha channel is dropped, so the result is always within 0 to 0xFFFFFF.
int QColorParaCor(const QColor& cor) { return cor.red() | (cor.green() << 8) | (cor.blue() << 16); }

// A pen index outside 0 to NumPenas - 1 gets CorPreta.
int CorPadrao(int pena) { return pena >= 0 && pena < NumPenas ? CoresPadrao[pena] : CorPreta; }

int LerCorPena(const QString& texto, int pena) {
    if (texto.isEmpty()) return CorPadrao(pena);
    double valor = 0.0;
    // Text that does not parse, and any infinite or NaN result, falls back to the pen's default.
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor) || !std::isfinite(valor)) return CorPadrao(pena);
    return ConverterParaInteiro<int32_t>(valor);
}

QString TextoCorPena(int cor) { return QString::number(cor); }

// The order of the four calls gives the order of the list. A tag borne by two enabled channels is
// appended twice, and the map keeps the kind of the later insert.
QStringList ListarCanais(const T_TDIAGINFOCANAL& info, T_mapa_canais& canais) {
    QStringList tags;
    auto oferecer = [&](const auto& tabela, TiposCanais tipo) {
        for (const auto& c : tabela) {
            if (!c.CanalHabilitado) continue;
            canais.insert(c.Tag, tipo);
            tags << c.Tag;
        }
    };
    oferecer(info.SecaoAnalogica.Canais, tcAnalogico);
    oferecer(info.SecaoDigital.Canais, tcDigital);
    // A slave port polls nothing: its remote channels have no values.
    if (info.ModoSerial == ModoSerialMestre) oferecer(info.SecaoRemota.Canais, tcRemoto);
    oferecer(info.SecaoVirtual.Canais, tcVirtual);
    return tags;
}

T_DADO_CANAL ObterDadoCanal(const QString& tag, T_mapa_canais& canais, const T_TDIAGINFOCANAL& info) {
    // An unknown tag is entered as digital, so every later call for that tag takes the digital
    // branch.
    if (!canais.contains(tag)) canais.insert(tag, tcDigital);
    T_DADO_CANAL dado;
    switch (canais.value(tag)) {
    case tcAnalogico:
        if (const auto* c = PrimeiroComTag(info.SecaoAnalogica.Canais, tag))
            dado = {c->Unidade, c->CasasDecimais, c->ValorDeErroAnalog, tcAnalogico};
        break;
    case tcDigital:
        // The error value 0 is never compared, because VerificarErro answers false for digital
        // channels.
        if (const auto* c = PrimeiroComTag(info.SecaoDigital.Canais, tag)) dado = {c->Unidade, 1, 0.0f, tcDigital};
        break;
    case tcRemoto:
        if (const auto* c = PrimeiroComTag(info.SecaoRemota.Canais, tag))
            dado = {c->Unidade, 0, c->ValorErro, tcRemoto};
        break;
    case tcVirtual:
        if (const auto* c = PrimeiroComTag(info.SecaoVirtual.Canais, tag))
            dado = {c->Unidade, c->CasasDecimais, c->ValorErro, tcVirtual};
        break;
    default: break;
    }
    // When no channel of the kind bears the tag, dado keeps its default-constructed fields.
    return dado;
}

double ArredondarValor(double valor, int casas) {
    if (!std::isfinite(valor)) return valor;
    // Written with that many decimals and read back: the nearest such number, as the label shows it.
    return QString::number(valor, 'f', std::clamp(casas, 0, CasasMaximas)).toDouble();
}

bool VerificarErro(double valor, const T_DADO_CANAL& dado) {
    if (dado.TipoPena == tcDigital) return false;
    // The device sends the error value itself; both sides go through the same rounding, so an error
    // value that no decimal number is exactly (-999.9 as a single) is still recognised.
    return valor == ArredondarValor(dado.ValorErroPena, dado.CasasDecimaisPena);
}

QString FormatarValor(double valor) {
    if (std::isnan(valor)) return QStringLiteral("NAN");
    if (std::isinf(valor)) return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (valor == 0.0) return QStringLiteral("0");
    // Seven significant digits first: the rounding decides how many digits stand before the comma.
    const QString cientifico = QString::number(valor, 'e', DigitosSignificativos - 1);
    const qsizetype e = cientifico.indexOf(u'e');
    const int expoente = cientifico.mid(e + 1).toInt();
    // For example, 0.0000015 becomes "1.500000e-06", its mantissa is trimmed to "1.5", and the
    // result is "1,5E-006".
    if (std::fabs(valor) < 0.00001 || expoente >= DigitosSignificativos) {
        QString mantissa = cientifico.left(e);
        if (mantissa.contains(u'.')) {
            while (mantissa.endsWith(u'0')) mantissa.chop(1);
            if (mantissa.endsWith(u'.')) mantissa.chop(1);
        }
        mantissa.replace(u'.', CFormatoNumerico::SeparadorDecimal);
        const QString digitos = QString::number(std::abs(expoente)).rightJustified(DigitosExpoente, u'0');
        return mantissa + u'E' + (expoente < 0 ? QStringLiteral("-") : QString()) + digitos;
    }
    // The decimals are whatever is left of the seven digits: 25.5 (exponent 1) gets 5 decimals,
    // "25.50000", trimmed to "25,5". 0.00012345 (exponent -4) gets 10 decimals and ends as
    // "0,00012345".
    QString fixo = QString::number(valor, 'f', std::max(0, DigitosSignificativos - 1 - expoente));
    if (fixo.contains(u'.')) {
        while (fixo.endsWith(u'0')) fixo.chop(1);
        if (fixo.endsWith(u'.')) fixo.chop(1);
    }
    if (fixo == QLatin1String("-0")) fixo = QStringLiteral("0");
    return fixo.replace(u'.', CFormatoNumerico::SeparadorDecimal);
}

QString TextoRotulo(double valor, bool erro, const QString& unidade) {
    return erro ? QStringLiteral("error") : FormatarValor(valor) + unidade;
}

// For example, with the axis at 0 to 30, the value 32 makes the maximum 37, 30 makes it 35, and 0
// or -2 makes the minimum -5 or -7.
bool AjustarEixo(double valor, float& minimo, float& maximo) {
    // An infinite value would take a limit with it for good (the limits only widen), and NaN compares
    // with nothing: neither says where the axis should go.
    if (!std::isfinite(valor)) return false;
    if (valor > minimo && valor >= maximo) {
        maximo = static_cast<float>(valor + MargemEixo);
        return true;
    }
    if (valor <= minimo) {
        minimo = static_cast<float>(valor - MargemEixo);
        return true;
    }
    return false;
}

T_escala_eixo CalcularEscalaEixo(double minimo, double maximo) {
    T_escala_eixo escala;
    const double faixa = maximo - minimo;
    // The negated comparison also catches a NaN range, along with zero and negative ranges.
    if (!(faixa > 0) || !std::isfinite(faixa)) return escala;
    constexpr double LinhasDesejadas = 5.0;
    const double bruto = faixa / LinhasDesejadas;
    // For example, the range -7 to 37: faixa 44, bruto 8.8, potencia 1, fator about 8.8, so
    // multiplo is 10 and the step is 10. For 0 to 1: bruto 0.2, potencia 0.1, fator just under 2,
    // so the step is 0.2.
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    // A hair of tolerance: 0,05 / 0,01 is a little above 5 in binary.
    const double fator = bruto / potencia * (1.0 - 1e-9);
    const double multiplo = fator <= 1.0 ? 1.0 : fator <= 2.0 ? 2.0 : fator <= 2.5 ? 2.5 : fator <= 5.0 ? 5.0 : 10.0;
    escala.Passo = multiplo * potencia;
    // Plus 0.0: a first line at "-0" is the zero line.
    escala.Ancora = std::ceil(minimo / escala.Passo - 1e-9) * escala.Passo + 0.0;
    // As many decimals as the step has: 2,5 needs one, 25 none, 0,25 two.
    constexpr int CasasEixoMaximas = 9;
    // For example, step 0.25: 0.25 and 2.5 are not whole numbers, but 25 is, so Casas ends at 2.
    // The loop stops at 9 decimals.
    while (escala.Casas < CasasEixoMaximas) {
        const double escalado = escala.Passo * std::pow(10.0, escala.Casas);
        if (std::fabs(escalado - std::round(escalado)) < 1e-6 * std::max(1.0, escalado)) break;
        ++escala.Casas;
    }
    return escala;
}

T_tick_tendencia CalcularTick(std::array<T_pena_tendencia, NumPenas>& penas, const T_mapa_valores& valores,
                              const std::function<T_DADO_CANAL(const QString&)>& dadoCanal, float& minimo,
                              float& maximo) {
    T_tick_tendencia tick;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QString& tag = it.key();
        // Only the first pen with a matching title gets the value. A pen with an empty title
        // matches only an empty tag.
        const auto pena =
            std::find_if(penas.begin(), penas.end(), [&](const T_pena_tendencia& p) { return p.Titulo == tag; });
        if (pena == penas.end()) continue;
        const T_DADO_CANAL dado = dadoCanal(tag);
        T_ponto_tendencia ponto;
        ponto.Pena = int(pena - penas.begin());
        // The value is rounded before the error test, so it meets the error value rounded the same
        // way in VerificarErro.
        ponto.Valor = ArredondarValor(it.value(), dado.CasasDecimaisPena);
        ponto.Erro = VerificarErro(ponto.Valor, dado);
        ponto.Texto = TextoRotulo(ponto.Valor, ponto.Erro, dado.UnidadePena);
        // EixoAlterado stays true once any point of the tick moved a limit.
        if (AjustarEixo(ponto.Valor, minimo, maximo)) tick.EixoAlterado = true;
        ++pena->Pontos;
        // For example, a pen holding 119 points goes to 120, gets the remove flag, and is counted
        // back to 119.
        ponto.RemoverMaisAntigo = pena->Pontos >= PontosMaximos;
        if (ponto.RemoverMaisAntigo) --pena->Pontos;
        tick.Pontos << ponto;
    }
    return tick;
}

}  // namespace Tendencia
