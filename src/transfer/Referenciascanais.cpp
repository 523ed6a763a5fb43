/*
 * Converts between a channel's kind and index and its register references, both ways, from one
 * table of ranges. Each kind has a value range of two registers per channel and an index range of
 * one register per channel. Lookups walk the table in order, and input outside every range gives
 * -1, tcNenhum or no channel. The configuration manager's channel tag and kind lookups by
 * reference go through ObterCanal and ObterTipo.
 */
#include "transfer/Referenciascanais.h"

#include "config/Gerenciadorconfiguracao.h"

namespace {

struct TFaixa {
    TiposCanais tipo;
    int32_t baseValor;
    int32_t baseIndice;
    int quantidade;
};

// In the order in which a reference is tested; the ranges do not overlap.
constexpr TFaixa Faixas[] = {
    {tcAnalogico, CReferenciasCanais::BaseValorAnalogico, CReferenciasCanais::BaseIndiceAnalogico,
     int(NumCanaisAnalogicos)},
    {tcDigital, CReferenciasCanais::BaseValorDigital, CReferenciasCanais::BaseIndiceDigital, int(NumCanaisDigitais)},
    {tcRemoto, CReferenciasCanais::BaseValorRemoto, CReferenciasCanais::BaseIndiceRemoto, int(NumCanaisRemotos)},
    {tcVirtual, CReferenciasCanais::BaseValorVirtual, CReferenciasCanais::BaseIndiceVirtual, int(NumCanaisVirtuais)},
};

// Returns the kind's entry in Faixas, or nullptr for a kind the table lacks, such as tcNenhum.
const TFaixa* FaixaDoTipo(TiposCanais tipo) {
    for (const TFaixa& f : Faixas)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

}  // namespace

int CReferenciasCanais::QuantidadeCanais(TiposCanais tipo) {
    const TFaixa* f = FaixaDoTipo(tipo);
    return f ? f->quantidade : 0;
}

int32_t CReferenciasCanais::ReferenciaValor(TiposCanais tipo, int indice) {
    const TFaixa* f = FaixaDoTipo(tipo);
    // An unknown kind or an index outside 0 to quantidade-1 gives -1.
    if (!f || indice < 0 || indice >= f->quantidade) return -1;
    // Two registers per channel: index 3 gives baseValor + 6.
    return f->baseValor + 2 * indice;
}

int32_t CReferenciasCanais::ReferenciaIndice(TiposCanais tipo, int indice) {
    const TFaixa* f = FaixaDoTipo(tipo);
    if (!f || indice < 0 || indice >= f->quantidade) return -1;
    return f->baseIndice + indice;
}

TiposCanais CReferenciasCanais::ObterTipo(int32_t referencia) {
    for (const TFaixa& f : Faixas) {
        // A kind's value range spans 2 * quantidade registers, so both registers of every channel
        // map to its kind.
        if (referencia >= f.baseValor && referencia < f.baseValor + 2 * f.quantidade) return f.tipo;
        if (referencia >= f.baseIndice && referencia < f.baseIndice + f.quantidade) return f.tipo;
    }
    return tcNenhum;
}

std::optional<CReferenciasCanais::TCanal> CReferenciasCanais::ObterCanal(int32_t referencia) {
    for (const TFaixa& f : Faixas) {
        if (referencia >= f.baseValor && referencia < f.baseValor + 2 * f.quantidade) {
            // The odd register is the second half of a live value: it names no channel.
            if ((referencia - f.baseValor) % 2 != 0) return std::nullopt;
            // Halving the even offset gives the index: baseValor + 6 is channel 3.
            return TCanal{f.tipo, (referencia - f.baseValor) / 2};
        }
        if (referencia >= f.baseIndice && referencia < f.baseIndice + f.quantidade)
            return TCanal{f.tipo, referencia - f.baseIndice};
    }
    return std::nullopt;
}

QString CGerenciadorConfiguracao::ObterNomeCanal(int referencia) const {
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    // A reference that names no channel gives an empty tag.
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

// The kind comes back as its enum value widened to int; tcNenhum when no range holds the
// reference.
int CGerenciadorConfiguracao::ObterTipoCanal(int referencia) const { return CReferenciasCanais::ObterTipo(referencia); }
