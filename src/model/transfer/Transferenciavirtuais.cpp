// The formulas of the virtual channels, three registers each (operand A, operand B, decimals with the
// operator), between the rows of their register table. The device keeps no operand's tag nor kind: a read
// derives them from the channel references. A constant channel (operator 1) keeps its constant as an IEEE
// single in the two operand registers, and as decimal text in the record.

#include "transfer/Secoesdispositivo.h"

#include "core/Espera.h"
#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Referenciascanais.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Fixed notation gives at most this many significant digits, and never more decimals than this.
constexpr int DigitosSignificativos = 18;

using CamposRegistradores::RegistradoresFormula;

// Channel i's operand A, operand B, and decimals with the operator.
int Formula(std::size_t i) {
    return CamposRegistradores::RegistradorFormulas + RegistradoresFormula * static_cast<int>(i);
}

// The constant as the device keeps it: the nearest single to the decimal text (a "." is taken as the
// decimal comma). A text that is no number gives 0.0; "NAN", "INF" and "-INF" (any case), as a read writes
// them, give those values, so that whatever the device held comes back to it.
float ConstanteDoTexto(const QString& texto) {
    QString t = texto.trimmed().toUpper();
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+')) t.remove(0, 1);
    const float infinito = std::numeric_limits<float>::infinity();
    if (t == u"NAN") return std::numeric_limits<float>::quiet_NaN();
    if (t == u"INF") return negativo ? -infinito : infinito;
    double valor = 0.0;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor)) return 0.0f;
    // Beyond the largest single, rounding to nearest overflows to infinity only past half a step.
    if (std::fabs(valor) > static_cast<double>(FLT_MAX)) {
        const float extremo =
            std::fabs(valor) >= static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103) ? infinito : FLT_MAX;
        return valor < 0 ? -extremo : extremo;
    }
    return static_cast<float>(valor);
}

// The constant as decimal text with exactly `casas` digits after the comma (at most 18, and at most 18
// significant digits: further places are zeros); a value that is no number or has more than 18 digits
// before the comma in the short general form instead.
QString TextoDaConstante(float constante, int casas) {
    const double valor = constante;
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e18) return CFormatoNumerico::FormatarReal(valor);
    casas = std::clamp(casas, 0, DigitosSignificativos);
    const int expoente = valor == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(valor))));
    const int casasUteis = std::clamp(DigitosSignificativos - 1 - expoente, 0, casas);
    QString texto = CFormatoNumerico::FormatarFixo(valor, casasUteis);
    if (casasUteis < casas) {
        if (casasUteis == 0) texto += CFormatoNumerico::SeparadorDecimal;
        texto += QString(casas - casasUteis, u'0');
    }
    return texto;
}

// Decimals in the high byte, the operator in the low one.
bool Operador(CSecaoTransferencia& s, std::size_t i, T_canal_virtual& c) {
    int32_t palavra = ((c.CasasDecimais & 0xFF) << 8) | (c.Operador & 0xFF);
    if (!s.Inteiro(Formula(i) + 2, palavra, true)) return false;
    c.Operador = palavra & 0xFF;
    c.CasasDecimais = (palavra >> 8) & 0xFF;
    return true;
}

// Two channel references, named on a read after the current copy's channel tables (so a reference to a
// virtual channel gets the tag this read has just stored); or a constant channel's constant, whose
// operands keep what they held: it has none on the device.
bool Operandos(CSecaoTransferencia& s, std::size_t i, T_canal_virtual& c, const CGerenciadorConfiguracao& g) {
    const int r = Formula(i);
    if (c.Operador == OpConstante) {
        float constante = ConstanteDoTexto(c.Canal2);
        if (!s.Float(r, constante)) return false;
        if (!s.Escrita()) c.Canal2 = TextoDaConstante(constante, c.CasasDecimais);
        return true;
    }
    const auto operando = [&](int registrador, int32_t& referencia, TiposCanais& tipo, QString& nome) {
        if (!s.Inteiro(registrador, referencia)) return false;
        if (s.Escrita()) return true;
        tipo = CReferenciasCanais::ObterTipo(referencia);
        nome = g.ObterNomeCanal(referencia);
        return true;
    };
    return operando(r, c.EndCanal1, c.TipoCanal1, c.Canal1) && operando(r + 1, c.EndCanal2, c.TipoCanal2, c.Canal2);
}

// Item by item over the channels; a write lets the window repaint after every channel, enabled or not.
bool TransferirVirtuais(CSecaoTransferencia& s, T_canais_virtuais& v, const CGerenciadorConfiguracao& g) {
    if (!Percorrer(s, v, v.Canais, CamposRegistradores::CanaisVirtuaisAntesDaFormula, true)) return false;
    auto& canais = v.Canais;
    if (s.Escrita()) {
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) {
            if (canais[i].CanalHabilitado && !(Operandos(s, i, canais[i], g) && Operador(s, i, canais[i])))
                return false;
            ProcessarMensagensAdiandoEntrada();
        }
    } else {
        // Every operator word first: it tells which operands there are.
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i)
            if (canais[i].CanalHabilitado && !Operador(s, i, canais[i])) return false;
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i)
            if (canais[i].CanalHabilitado && !Operandos(s, i, canais[i], g)) return false;
    }
    return Percorrer(s, v, v.Canais, CamposRegistradores::CanaisVirtuaisAposFormula, true);
}

}  // namespace

// A formula sends its three registers whether its channel is a constant or not.
int RequisicoesCanaisVirtuais(bool escrita) {
    return ContarRequisicoes<T_canal_virtual>(CamposRegistradores::CanaisVirtuaisAntesDaFormula, escrita,
                                              NumCanaisVirtuais) +
           RegistradoresFormula * static_cast<int>(NumCanaisVirtuais) +
           ContarRequisicoes<T_canal_virtual>(CamposRegistradores::CanaisVirtuaisAposFormula, escrita,
                                              NumCanaisVirtuais);
}

bool CGerenciadorConfiguracao::LoadCanaisVirtuais() {
    return LerSecao(&T_configuracao::CanaisVirtuais, TransferirVirtuais);
}
bool CGerenciadorConfiguracao::SaveCanaisVirtuais(T_canais_virtuais registro) {
    return EscreverSecao(registro, TransferirVirtuais);
}
