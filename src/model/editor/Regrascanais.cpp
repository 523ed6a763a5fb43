/*
 * Keeps references to channels pointing at the right channel when channel slots move or an undo
 * restores tables. A slot map gives each old index its new index (-1 for a channel removed);
 * SeguirReferencia rewrites one reference through it in the same value or index form,
 * RecalcularReferencias applies it to virtual channel operands and alarms in use, and
 * AplicarMovimentoCanais also moves the record flags. After an undo, ReconciliarAposDesfazer finds
 * references again by tag instead. The rest lists tags and kinds of enabled channels.
 */
#include "editor/Regrascanais.h"

#include "config/Gerenciadorconfiguracao.h"
#include "editor/Regraseditor.h"
#include "transfer/Referenciascanais.h"

namespace {

template <typename Canais>
void AcrescentarHabilitados(const Canais& canais, TiposCanais tipo, T_mapa_tipos* mapa, QStringList* tags) {
    for (const auto& canal : canais) {
        if (!canal.CanalHabilitado) continue;
        if (mapa) (*mapa)[canal.Tag] = tipo;
        if (tags) tags->append(canal.Tag);
    }
}

void PercorrerHabilitados(const T_configuracao& c, T_mapa_tipos* mapa, QStringList* tags) {
    AcrescentarHabilitados(c.CanaisAnalogicos.Canais, tcAnalogico, mapa, tags);
    AcrescentarHabilitados(c.CanaisDigitais.Canais, tcDigital, mapa, tags);
    // Remote channels count only while the serial interface is master.
    if (c.InterfaceSerial.Modo == ModoSerialMestre)
        AcrescentarHabilitados(c.CanaisRemotos.Canais, tcRemoto, mapa, tags);
    AcrescentarHabilitados(c.CanaisVirtuais.Canais, tcVirtual, mapa, tags);
}

}  // namespace

// Every slot maps to itself, so SeguirReferencia leaves every reference unchanged.
T_mapa_slots MapaIdentidade(std::size_t quantidade) {
    T_mapa_slots mapa(quantidade);
    for (std::size_t i = 0; i < quantidade; ++i) mapa[i] = int(i);
    return mapa;
}

// Every slot maps to -1, so every reference to the kind becomes 0.
T_mapa_slots MapaVazio(std::size_t quantidade) { return T_mapa_slots(quantidade, -1); }

int32_t SeguirReferencia(int32_t referencia, TiposCanais tipo, const T_mapa_slots& mapa) {
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    // A reference naming no channel, another kind, or an index outside the map is left unchanged.
    if (!canal || canal->tipo != tipo || canal->indice < 0 || std::size_t(canal->indice) >= mapa.size())
        return referencia;
    const int destino = mapa[std::size_t(canal->indice)];
    // A channel that stayed in its slot keeps its reference exactly as it was.
    if (destino == canal->indice) return referencia;
    if (destino < 0) return 0;
    // The same form as before: conversion operators name their operands by index.
    const bool formaValor = CReferenciasCanais::ReferenciaValor(tipo, canal->indice) == referencia;
    const int32_t nova = formaValor ? CReferenciasCanais::ReferenciaValor(tipo, destino)
                                    : CReferenciasCanais::ReferenciaIndice(tipo, destino);
    // Example: with slot 0 mapped to 2, the value form of index 0 becomes the value form of index
    // 2; a slot the kind cannot name gives 0.
    return nova < 0 ? 0 : nova;
}

void RecalcularReferencias(T_canais_virtuais& virtuais, T_alarmes& alarmes, TiposCanais tipo,
                           const T_mapa_slots& mapa) {
    for (T_canal_virtual& canal : virtuais.Canais) {
        // Constants have no operand references, and a counting operator uses only its first
        // operand.
        if (!canal.CanalHabilitado || canal.Operador == OpConstante) continue;
        canal.EndCanal1 = SeguirReferencia(canal.EndCanal1, tipo, mapa);
        if (canal.Operador != OpContagem) canal.EndCanal2 = SeguirReferencia(canal.EndCanal2, tipo, mapa);
    }
    const std::size_t emUso = AlarmesEmUso(alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        T_alarme& alarme = alarmes.Alarmes[i];
        alarme.Canal = static_cast<int16_t>(SeguirReferencia(alarme.Canal, tipo, mapa));
    }
}

void AplicarMovimentoCanais(T_configuracao& configuracao, TiposCanais tipo, const T_mapa_slots& mapa) {
    // Only remote and virtual tables carry record flags to move; references are recalculated for
    // any kind.
    if (tipo == tcRemoto) MoverBandeiras(configuracao.Registros.CanaisRemotos, mapa);
    if (tipo == tcVirtual) MoverBandeiras(configuracao.Registros.CanaisVirtuais, mapa);
    RecalcularReferencias(configuracao.CanaisVirtuais, configuracao.Alarmes, tipo, mapa);
}

void AplicarMovimentoCanais(CGerenciadorConfiguracao& gerenciador, TiposCanais tipo, const T_mapa_slots& mapa) {
    // Works on a scratch configuration holding only records, virtual channels and alarms, and
    // writes just those three back.
    T_configuracao c;
    c.Registros = gerenciador.ObterRegistros();
    c.CanaisVirtuais = gerenciador.ObterCanaisVirtuais();
    c.Alarmes = gerenciador.ObterAlarmes();
    AplicarMovimentoCanais(c, tipo, mapa);
    gerenciador.DefinirRegistros(c.Registros);
    gerenciador.DefinirCanaisVirtuais(c.CanaisVirtuais);
    gerenciador.DefinirAlarmes(c.Alarmes);
}

namespace {

template <typename Canais>
bool VerificarMesmosCanais(const Canais& a, const Canais& b) {
    // Slot by slot over a's size, comparing enabled state and tag; b is indexed by the same
    // positions.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].CanalHabilitado != b[i].CanalHabilitado || a[i].Tag != b[i].Tag) return false;
    return true;
}

template <typename Canais>
int SlotHabilitadoComTag(const Canais& canais, const QString& tag) {
    for (std::size_t i = 0; i < canais.size(); ++i)
        if (canais[i].CanalHabilitado && VerificarTagsIguais(canais[i].Tag, tag)) return int(i);
    return -1;
}

// Flags by tag: the first source whose tables hold an enabled channel with the tag gives its flag.
template <typename Canais, std::size_t N>
struct T_fonte_bandeiras {
    const Canais& canais;
    const std::array<bool, N>& bandeiras;
};

template <typename Canais, std::size_t N>
void SeguirBandeirasPorTag(std::array<bool, N>& bandeiras, const Canais& canais,
                           std::initializer_list<T_fonte_bandeiras<Canais, N>> fontes) {
    // Every flag is rebuilt: disabled slots get false, an enabled slot takes the flag of the first
    // source holding its tag, and a tag found nowhere gets false.
    std::array<bool, N> novas{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!canais[i].CanalHabilitado) continue;
        for (const auto& fonte : fontes) {
            const int slot = SlotHabilitadoComTag(fonte.canais, canais[i].Tag);
            if (slot < 0) continue;
            novas[i] = fonte.bandeiras[std::size_t(slot)];
            break;
        }
    }
    bandeiras = novas;
}

template <typename Canais, std::size_t N>
void ReconciliarBandeiras(std::array<bool, N>& bandeiras, const Canais& antes,
                          const std::array<bool, N>& bandeirasAntes, const Canais& depois, const Canais& instantaneo,
                          const std::array<bool, N>& bandeirasInstantaneo, bool registrosDesfeitos) {
    // After the records were undone, flags follow the snapshot; otherwise the state before, then
    // the snapshot. Tables unchanged against that reference keep alvo's flags as they are.
    if (registrosDesfeitos) {
        if (!VerificarMesmosCanais(depois, instantaneo))
            SeguirBandeirasPorTag(bandeiras, depois, {{instantaneo, bandeirasInstantaneo}});
    } else if (!VerificarMesmosCanais(depois, antes)) {
        SeguirBandeirasPorTag(bandeiras, depois, {{antes, bandeirasAntes}, {instantaneo, bandeirasInstantaneo}});
    }
}

// The reference naming `nome` again, when its kind (the reference's own, else `tipoCampo`) is one whose
// tables moved.
int32_t ReferenciaPorTag(int32_t referencia, TiposCanais tipoCampo, const QString& nome, bool formaIndice,
                         const T_configuracao& tabelas, bool remotosMoveram, bool virtuaisMoveram) {
    const auto canal = CReferenciasCanais::ObterCanal(referencia);
    const TiposCanais tipo = canal ? canal->tipo : tipoCampo;
    // With no tag to look for, the reference cannot be found again and stays.
    if (nome.isEmpty()) return referencia;
    int slot = -1;
    // Only kinds whose tables moved are searched; any other reference returns unchanged.
    if (tipo == tcRemoto && remotosMoveram)
        slot = SlotHabilitadoComTag(tabelas.CanaisRemotos.Canais, nome);
    else if (tipo == tcVirtual && virtuaisMoveram)
        slot = SlotHabilitadoComTag(tabelas.CanaisVirtuais.Canais, nome);
    else
        return referencia;
    if (canal && slot == canal->indice) return referencia;
    // The slot it named now holds another channel, and none bears its tag.
    if (slot < 0) return canal ? 0 : referencia;
    // A decoded reference keeps its own form; otherwise the caller's form is used.
    if (canal) formaIndice = CReferenciasCanais::ReferenciaValor(tipo, canal->indice) != referencia;
    const int32_t nova = formaIndice ? CReferenciasCanais::ReferenciaIndice(tipo, slot)
                                     : CReferenciasCanais::ReferenciaValor(tipo, slot);
    // Unlike SeguirReferencia, a slot the kind cannot name keeps the old reference instead of
    // giving 0.
    return nova < 0 ? referencia : nova;
}

}  // namespace

void ReconciliarAposDesfazer(T_configuracao& alvo, const T_configuracao& antes, const T_configuracao& depois,
                             const T_configuracao& instantaneo, bool registrosDesfeitos) {
    const auto& remotos = depois.CanaisRemotos.Canais;
    const auto& virtuais = depois.CanaisVirtuais.Canais;
    ReconciliarBandeiras(alvo.Registros.CanaisRemotos, antes.CanaisRemotos.Canais, antes.Registros.CanaisRemotos,
                         remotos, instantaneo.CanaisRemotos.Canais, instantaneo.Registros.CanaisRemotos,
                         registrosDesfeitos);
    ReconciliarBandeiras(alvo.Registros.CanaisVirtuais, antes.CanaisVirtuais.Canais, antes.Registros.CanaisVirtuais,
                         virtuais, instantaneo.CanaisVirtuais.Canais, instantaneo.Registros.CanaisVirtuais,
                         registrosDesfeitos);

    // The tables count as moved when they differ from either the state before or the snapshot.
    const bool remotosMoveram = !VerificarMesmosCanais(remotos, antes.CanaisRemotos.Canais) ||
                                !VerificarMesmosCanais(remotos, instantaneo.CanaisRemotos.Canais);
    const bool virtuaisMoveram = !VerificarMesmosCanais(virtuais, antes.CanaisVirtuais.Canais) ||
                                 !VerificarMesmosCanais(virtuais, instantaneo.CanaisVirtuais.Canais);
    if (!remotosMoveram && !virtuaisMoveram) return;
    for (T_canal_virtual& canal : alvo.CanaisVirtuais.Canais) {
        if (!canal.CanalHabilitado || canal.Operador == OpConstante) continue;
        // The operator decides the form only for a reference that does not decode to a channel.
        const bool formaIndice = VerificarOperandosPorIndice(canal.Operador);
        canal.EndCanal1 = ReferenciaPorTag(canal.EndCanal1, canal.TipoCanal1, canal.Canal1, formaIndice, depois,
                                           remotosMoveram, virtuaisMoveram);
        if (canal.Operador != OpContagem)
            canal.EndCanal2 = ReferenciaPorTag(canal.EndCanal2, canal.TipoCanal2, canal.Canal2, formaIndice, depois,
                                               remotosMoveram, virtuaisMoveram);
    }
    const std::size_t emUso = AlarmesEmUso(alvo.Alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        T_alarme& alarme = alvo.Alarmes.Alarmes[i];
        // Alarms always ask for the value form when their reference does not decode.
        alarme.Canal = static_cast<int16_t>(ReferenciaPorTag(alarme.Canal, alarme.TipoCanal, alarme.NomeCanal, false,
                                                             depois, remotosMoveram, virtuaisMoveram));
    }
}

T_mapa_tipos MapaTiposCanais(const T_configuracao& configuracao) {
    T_mapa_tipos mapa;
    PercorrerHabilitados(configuracao, &mapa, nullptr);
    return mapa;
}

TiposCanais TipoDoCanal(const T_mapa_tipos& mapa, const QString& tag) {
    const auto it = mapa.find(tag);
    // A tag not in the map is taken as digital.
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

// Takes the list by value, so the caller's is untouched; example: "B", "A", "B" gives "A ;B ;".
QString ListarTagsInexistentes(QStringList tags) {
    tags.sort();
    tags.removeDuplicates();
    QString texto;
    for (const QString& tag : tags) texto += tag + QStringLiteral(" ;");
    return texto;
}
