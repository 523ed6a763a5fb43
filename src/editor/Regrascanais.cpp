/*
 * Keeps references to channels right when channels of one kind change slots, and lists the enabled
 * channels by tag and kind. A slot map gives each old slot its new slot, or -1 for a removed one.
 * SeguirReferencia rewrites one reference through that map. RecalcularReferencias applies it to
 * the operands of virtual channels and to the alarms in use. AplicarMovimentoCanais also moves the
 * register flags of remote and virtual channels, either on a whole configuration or on the
 * manager's parts, which it reads and writes back.
 */
#include "editor/Regrascanais.h"

#include "config/Gerenciadorconfiguracao.h"
#include "transfer/Referenciascanais.h"

namespace {

// Operators whose operands are not all channels: the constant keeps its value in operand B, and the
// count has operand A only.
constexpr int32_t OperadorConstante = 1;
constexpr int32_t OperadorContagem = 13;

// Either output may be null and is then skipped; a tag met again takes the kind of the later
// channel in the map.
template <typename Canais>
void AcrescentarHabilitados(const Canais& canais, TiposCanais tipo, T_mapa_tipos* mapa, QStringList* tags) {
    for (const auto& canal : canais) {
        if (!canal.CanalHabilitado) continue;
        if (mapa) (*mapa)[canal.Tag] = tipo;
        if (tags) tags->append(canal.Tag);
    }
}

// Order is analog, digital, remote (only when the serial interface is master), then virtual, so a
// virtual tag equal to an earlier one wins the map.
void PercorrerHabilitados(const T_configuracao& c, T_mapa_tipos* mapa, QStringList* tags) {
    AcrescentarHabilitados(c.CanaisAnalogicos.Canais, tcAnalogico, mapa, tags);
    AcrescentarHabilitados(c.CanaisDigitais.Canais, tcDigital, mapa, tags);
    if (c.InterfaceSerial.Modo == ModoSerialMestre)
        AcrescentarHabilitados(c.CanaisRemotos.Canais, tcRemoto, mapa, tags);
    AcrescentarHabilitados(c.CanaisVirtuais.Canais, tcVirtual, mapa, tags);
}

}  // namespace

// Every slot keeps its place, e.g. 3 gives {0,1,2}, so SeguirReferencia leaves every reference
// unchanged.
T_mapa_slots MapaIdentidade(std::size_t quantidade) {
    T_mapa_slots mapa(quantidade);
    for (std::size_t i = 0; i < quantidade; ++i) mapa[i] = int(i);
    return mapa;
}

// Every slot counts as removed, so every reference to that kind becomes 0.
T_mapa_slots MapaVazio(std::size_t quantidade) { return T_mapa_slots(quantidade, -1); }

// Example with map {0,-1,1}: a reference to slot 2 becomes one to slot 1 in the same form, slot 1
// becomes 0, and slot 0 stays as it was. References to another kind or outside the map pass
// unchanged.
int32_t SeguirReferencia(int32_t referencia, TiposCanais tipo, const T_mapa_slots& mapa) {
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    if (!canal || canal->tipo != tipo || canal->indice < 0 || std::size_t(canal->indice) >= mapa.size())
        return referencia;
    const int destino = mapa[std::size_t(canal->indice)];
    if (destino == canal->indice) return referencia;
    if (destino < 0) return 0;
    // The same form as before: conversion operators name their operands by index.
    const bool formaValor = CReferenciasCanais::ReferenciaValor(tipo, canal->indice) == referencia;
    const int32_t nova = formaValor ? CReferenciasCanais::ReferenciaValor(tipo, destino)
                                    : CReferenciasCanais::ReferenciaIndice(tipo, destino);
    // A rebuilt reference below zero is dropped to 0 like a removed slot.
    return nova < 0 ? 0 : nova;
}

void RecalcularReferencias(T_canais_virtuais& virtuais, T_alarmes& alarmes, TiposCanais tipo,
                           const T_mapa_slots& mapa) {
    for (T_canal_virtual& canal : virtuais.Canais) {
        // Disabled channels are left as stored.
        if (!canal.CanalHabilitado || canal.Operador == OperadorConstante) continue;
        canal.EndCanal1 = SeguirReferencia(canal.EndCanal1, tipo, mapa);
        if (canal.Operador != OperadorContagem) canal.EndCanal2 = SeguirReferencia(canal.EndCanal2, tipo, mapa);
    }
    // Only the alarms in use are rewritten; later entries keep their channel.
    const std::size_t emUso = AlarmesEmUso(alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        T_alarme& alarme = alarmes.Alarmes[i];
        // The result is narrowed to the alarm's 16-bit field.
        alarme.Canal = static_cast<int16_t>(SeguirReferencia(alarme.Canal, tipo, mapa));
    }
}

void AplicarMovimentoCanais(T_configuracao& configuracao, TiposCanais tipo, const T_mapa_slots& mapa) {
    // Register flags move only for remote and virtual channels; references are rewritten for every
    // kind.
    if (tipo == tcRemoto) MoverBandeiras(configuracao.Registros.CanaisRemotos, mapa);
    if (tipo == tcVirtual) MoverBandeiras(configuracao.Registros.CanaisVirtuais, mapa);
    RecalcularReferencias(configuracao.CanaisVirtuais, configuracao.Alarmes, tipo, mapa);
}

void AplicarMovimentoCanais(CGerenciadorConfiguracao& gerenciador, TiposCanais tipo, const T_mapa_slots& mapa) {
    // Only registers, virtual channels and alarms are filled, which are the only parts the other
    // overload reads or writes.
    T_configuracao c;
    c.Registros = gerenciador.ObterRegistros();
    c.CanaisVirtuais = gerenciador.ObterCanaisVirtuais();
    c.Alarmes = gerenciador.ObterAlarmes();
    AplicarMovimentoCanais(c, tipo, mapa);
    gerenciador.DefinirRegistros(c.Registros);
    gerenciador.DefinirCanaisVirtuais(c.CanaisVirtuais);
    gerenciador.DefinirAlarmes(c.Alarmes);
}

T_mapa_tipos MapaTiposCanais(const T_configuracao& configuracao) {
    T_mapa_tipos mapa;
    PercorrerHabilitados(configuracao, &mapa, nullptr);
    return mapa;
}

TiposCanais TipoDoCanal(const T_mapa_tipos& mapa, const QString& tag) {
    const auto it = mapa.find(tag);
    // A tag missing from the map counts as digital.
    return it == mapa.end() ? tcDigital : it->second;
}

QStringList TagsCanaisHabilitados(const T_configuracao& configuracao) {
    QStringList tags;
    PercorrerHabilitados(configuracao, nullptr, &tags);
    return tags;
}

QStringList TagsCanaisDigitaisHabilitados(const T_configuracao& configuracao) {
    QStringList tags;
    AcrescentarHabilitados(configuracao.CanaisDigitais.Canais, tcDigital, nullptr, &tags);
    return tags;
}

// The list is taken by copy, sorted and made unique: {"B","A","B"} gives "A ;B ;"; an empty list
// gives an empty text.
QString ListarTagsInexistentes(QStringList tags) {
    tags.sort();
    tags.removeDuplicates();
    QString texto;
    for (const QString& tag : tags) texto += tag + QStringLiteral(" ;");
    return texto;
}
