#include "transfer/Referenciascanais.h"

#include "config/Gerenciadorconfiguracao.h"

namespace {

struct TFaixa {
    TiposCanais tipo;
    int32_t baseValor;
    int32_t baseIndice;
    int quantidade;
};

// The ranges of the table in Referenciascanais.h, in the order in which a reference is tested; they do
// not overlap.
constexpr TFaixa Faixas[] = {
    {tcAnalogico, 224, 3, int(NumCanaisAnalogicos)},
    {tcDigital, 240, 14, int(NumCanaisDigitais)},
    {tcRemoto, 256, 32, int(NumCanaisRemotos)},
    {tcVirtual, 384, 96, int(NumCanaisVirtuais)},
};

// The range of channel `indice` of kind `tipo`; none when the kind or the index names no channel.
const TFaixa* FaixaDoCanal(TiposCanais tipo, int indice) {
    for (const TFaixa& f : Faixas)
        if (f.tipo == tipo) return indice >= 0 && indice < f.quantidade ? &f : nullptr;
    return nullptr;
}

}  // namespace

int32_t CReferenciasCanais::ReferenciaValor(TiposCanais tipo, int indice) {
    const TFaixa* f = FaixaDoCanal(tipo, indice);
    return f ? f->baseValor + 2 * indice : -1;
}

int32_t CReferenciasCanais::ReferenciaIndice(TiposCanais tipo, int indice) {
    const TFaixa* f = FaixaDoCanal(tipo, indice);
    return f ? f->baseIndice + indice : -1;
}

TiposCanais CReferenciasCanais::ObterTipo(int32_t referencia) {
    for (const TFaixa& f : Faixas)
        if ((referencia >= f.baseValor && referencia < f.baseValor + 2 * f.quantidade) ||
            (referencia >= f.baseIndice && referencia < f.baseIndice + f.quantidade))
            return f.tipo;
    return tcNenhum;
}

std::optional<CReferenciasCanais::TCanal> CReferenciasCanais::ObterCanal(int32_t referencia) {
    const TiposCanais tipo = ObterTipo(referencia);
    const TFaixa* f = FaixaDoCanal(tipo, 0);
    if (!f) return std::nullopt;
    if (referencia >= f->baseIndice && referencia < f->baseIndice + f->quantidade)
        return TCanal{tipo, referencia - f->baseIndice};
    // The odd register is the second half of a live value: it names no channel.
    if ((referencia - f->baseValor) % 2 != 0) return std::nullopt;
    return TCanal{tipo, (referencia - f->baseValor) / 2};
}

QString CGerenciadorConfiguracao::ObterNomeCanal(int referencia) const {
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    if (!canal) return {};
    const auto i = static_cast<std::size_t>(canal->indice);
    switch (canal->tipo) {
    case tcAnalogico: return m_Atual.CanaisAnalogicos.Canais[i].Tag;
    case tcDigital: return m_Atual.CanaisDigitais.Canais[i].Tag;
    case tcRemoto: return m_Atual.CanaisRemotos.Canais[i].Tag;
    case tcVirtual: return m_Atual.CanaisVirtuais.Canais[i].Tag;
    default: return {};
    }
}

int CGerenciadorConfiguracao::ObterTipoCanal(int referencia) const { return CReferenciasCanais::ObterTipo(referencia); }
