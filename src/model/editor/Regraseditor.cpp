/*
 * Shared editor rules: the wizard's page order and the steps through it, the help balloon's
 * position, the tag check, and channel lookups by tag across the four kinds. PaginaSeguinte,
 * PaginaAnterior and VerificarPaginaValida all read the one OrdemPaginas table, so editing it
 * changes all three. The channel lookups rest on small templates over any table of records with
 * Tag and CanalHabilitado members: PrimeiroComTag for reference numbers, ConflitoNaSecao for
 * uniqueness, HabilitadoComTag for existence, all comparing tags through VerificarTagsIguais.
 */
#include "editor/Regraseditor.h"

#include "core/Verificaconsistencias.h"
#include "transfer/Referenciascanais.h"

#include <algorithm>
#include <iterator>

namespace {

// The wizard's order of pages.
constexpr int OrdemPaginas[] = {
    PaginaConfigGerais,  PaginaInterfaceSerial, PaginaInterfaceEthernet, PaginaCanaisAnalogicos, PaginaCanaisDigitais,
    PaginaCanaisRemotos, PaginaCanaisVirtuais,  PaginaAlarmes,           PaginaRegistros,        PaginaEnvio};
constexpr int NumOrdem = int(std::size(OrdemPaginas));

// Linear search; -1 for an index not in the order, such as 3 or 11, which the stepping functions
// turn into staying on the same page.
int PosicaoNaOrdem(int pagina) {
    for (int i = 0; i < NumOrdem; ++i)
        if (OrdemPaginas[i] == pagina) return i;
    return -1;
}

template <typename Canais>
int PrimeiroComTag(const Canais& canais, const QString& tag) {
    // The first match wins whether enabled or not, so a disabled channel earlier in the table is
    // chosen over an enabled one later.
    for (std::size_t i = 0; i < canais.size(); ++i)
        if (VerificarTagsIguais(canais[i].Tag, tag)) return int(i);
    return -1;
}

template <typename Canais>
bool ConflitoNaSecao(const Canais& canais, const QString& tag, const QString& secaoCanais, const QString& secao,
                     int indice) {
    for (std::size_t i = 0; i < canais.size(); ++i) {
        const auto& canal = canais[i];
        if (!canal.CanalHabilitado || !VerificarTagsIguais(canal.Tag, tag)) continue;
        // A match conflicts unless it is the record under test itself, which needs both the same
        // section name and the same index; with IndiceCanalNovo (999) no index matches, so any
        // enabled holder of the tag conflicts.
        if (secaoCanais != secao || int(i) != indice) return true;
    }
    return false;
}

template <typename Canais>
bool HabilitadoComTag(const Canais& canais, const QString& tag) {
    for (const auto& canal : canais)
        if (canal.CanalHabilitado && VerificarTagsIguais(canal.Tag, tag)) return true;
    return false;
}

}  // namespace

int PaginaSeguinte(int pagina) {
    const int posicao = PosicaoNaOrdem(pagina);
    // Example: page 7 sits at position 6, so the next page is position 7's, 9; PaginaEnvio at the
    // last position, or an unknown page, stays put.
    if (posicao < 0 || posicao + 1 >= NumOrdem) return pagina;
    return OrdemPaginas[posicao + 1];
}

int PaginaAnterior(int pagina) {
    const int posicao = PosicaoNaOrdem(pagina);
    // Position 0 (page 0) and unknown pages (-1) both return the page itself.
    if (posicao <= 0) return pagina;
    return OrdemPaginas[posicao - 1];
}

bool VerificarPaginaValida(int pagina) { return PosicaoNaOrdem(pagina) >= 0; }

QPoint PosicionarAjuda(QPoint controle, QSize balao, const QRect& area) {
    // Below the control, as far down as its top is from the sign's or field's own top edge.
    constexpr int Deslocamento = 16;
    // Inside the window's edges, the balloon's border in sight.
    constexpr int Margem = 8;
    const QRect dentro = area.adjusted(Margem, Margem, -Margem, -Margem);
    int y = controle.y() + Deslocamento;
    // Flip above the control when the balloon would pass the inner bottom edge; e.g. area bottom
    // 599 gives an inner bottom of 591, and with control y 500 and height 100, 516 + 99 = 615 >
    // 591, so y becomes 400.
    if (y + balao.height() - 1 > dentro.bottom()) y = controle.y() - balao.height();
    // The max() keeps the clamp's upper bound no lower than its lower one, so a balloon wider than
    // the inner area sticks to its left edge instead of breaking std::clamp's precondition.
    const int x = std::clamp(controle.x(), dentro.left(), std::max(dentro.left(), dentro.right() + 1 - balao.width()));
    // Same for the height: a balloon taller than the inner area is placed at its top edge.
    y = std::clamp(y, dentro.top(), std::max(dentro.top(), dentro.bottom() + 1 - balao.height()));
    return {x, y};
}

T_resultado_pagina VerificarTagCanal(const QString& tag, const QString& chaveVazia, const QString& sinal) {
    switch (ClassificarTextoTag(tag)) {
    case TFalhaTag::Nenhuma: return T_resultado_pagina::Aceito();
    case TFalhaTag::Vazia: return T_resultado_pagina::Recusado(chaveVazia, sinal);
    case TFalhaTag::Separador: return T_resultado_pagina::Recusado(QStringLiteral("msgHelpTagSeparador"), sinal);
    case TFalhaTag::ForaDoCodigo: return T_resultado_pagina::Recusado(QStringLiteral("msgHelpCaracteres"), sinal);
    }
    // Only reached for a value outside the listed cases; it is refused as an empty tag would be.
    return T_resultado_pagina::Recusado(chaveVazia, sinal);
}

bool VerificarTagsIguais(const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) == 0; }

bool VerificarOperandosPorIndice(int32_t operador) {
    return operador == OpFloatParaFloat || operador == OpInt32ParaFloat;
}

int32_t CodigoDoCanal(const T_configuracao& configuracao, const QString& tag, int tipo, int indiceVirtual) {
    int indice = -1;
    switch (tipo) {
    case tcAnalogico: indice = PrimeiroComTag(configuracao.CanaisAnalogicos.Canais, tag); break;
    case tcDigital: indice = PrimeiroComTag(configuracao.CanaisDigitais.Canais, tag); break;
    case tcRemoto: indice = PrimeiroComTag(configuracao.CanaisRemotos.Canais, tag); break;
    case tcVirtual: indice = PrimeiroComTag(configuracao.CanaisVirtuais.Canais, tag); break;
    default: return 0;
    }
    // A tag that names no channel of the kind gives 0, the same number as "no channel".
    if (indice < 0) return 0;

    // The index form is used only when indiceVirtual names a real virtual channel whose stored
    // operator is a conversion; IndiceCanalNovo and any other out-of-range value give the
    // value-register form. The operator comes from the configuration, not from the page's form.
    const bool formaIndice =
        indiceVirtual >= 0 && indiceVirtual < int(NumCanaisVirtuais) &&
        VerificarOperandosPorIndice(configuracao.CanaisVirtuais.Canais[std::size_t(indiceVirtual)].Operador);
    const auto tipoCanal = static_cast<TiposCanais>(tipo);
    return formaIndice ? CReferenciasCanais::ReferenciaIndice(tipoCanal, indice)
                       : CReferenciasCanais::ReferenciaValor(tipoCanal, indice);
}

bool VerificarTagEmUso(const T_configuracao& configuracao, const QString& tag, const QString& secao, int indice) {
    // Each kind is scanned under its own section name, so a channel with the same index in another
    // kind still conflicts.
    return ConflitoNaSecao(configuracao.CanaisAnalogicos.Canais, tag, QString::fromLatin1(SecaoCanaisAnalogicos), secao,
                           indice) ||
           ConflitoNaSecao(configuracao.CanaisDigitais.Canais, tag, QString::fromLatin1(SecaoCanaisDigitais), secao,
                           indice) ||
           ConflitoNaSecao(configuracao.CanaisRemotos.Canais, tag, QString::fromLatin1(SecaoCanaisRemotos), secao,
                           indice) ||
           ConflitoNaSecao(configuracao.CanaisVirtuais.Canais, tag, QString::fromLatin1(SecaoCanaisVirtuais), secao,
                           indice);
}

bool VerificarCanalExiste(const T_configuracao& configuracao, const QString& tag) {
    if (tag.isEmpty()) return false;
    if (HabilitadoComTag(configuracao.CanaisAnalogicos.Canais, tag)) return true;
    if (HabilitadoComTag(configuracao.CanaisDigitais.Canais, tag)) return true;
    // Remote channels count only while the serial port is master, unlike VerificarTagEmUso, which
    // scans them in any mode.
    if (configuracao.InterfaceSerial.Modo == ModoSerialMestre &&
        HabilitadoComTag(configuracao.CanaisRemotos.Canais, tag))
        return true;
    return HabilitadoComTag(configuracao.CanaisVirtuais.Canais, tag);
}
