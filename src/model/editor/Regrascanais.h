#pragma once
// Rules shared by the editor pages that keep channels in lists (remote and virtual channels) and by the
// pages that name channels by reference (virtual channels, alarms), over plain data.
//
// Alarms and virtual channels name their channels twice: by tag (what the user chose) and by reference
// number (what the device uses, transfer/Referenciascanais.h). The reference carries the channel's slot,
// so when a removal moves later channels to lower slots every reference to a moved channel must follow
// it; otherwise it silently names whatever channel now sits in the old slot, or the channel itself. The
// pages record where each slot's content went (T_mapa_slots) and hand that to AplicarMovimentoCanais.

#include "config/Dadosconfiguracao.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class CGerenciadorConfiguracao;

// Where the contents of the slots of one channel kind went when the table changed: element i is the slot
// that now holds what slot i held, or -1 when that content is gone (the channel was removed).
using T_mapa_slots = std::vector<int>;

// Nothing moved: every slot keeps its content.
T_mapa_slots MapaIdentidade(std::size_t quantidade);
// Everything is gone ("remove all").
T_mapa_slots MapaVazio(std::size_t quantidade);

// The reference `referencia` after its channel's slot moved: a reference to a channel of kind `tipo`
// follows the map in the form it was written in (value register or index); one whose channel is gone
// becomes 0 (no channel). References to other kinds, and numbers that name no channel, come back as they
// were.
int32_t SeguirReferencia(int32_t referencia, TiposCanais tipo, const T_mapa_slots& mapa);

// Every reference in the sections that hold them follows the move: the operands of the enabled virtual
// channels (operand A unless the operator is the constant; operand B unless it is the constant or the
// count) and the watched channel of every alarm in use.
void RecalcularReferencias(T_canais_virtuais& virtuais, T_alarmes& alarmes, TiposCanais tipo, const T_mapa_slots& mapa);

// The logging flags of one kind move with their slots; a slot whose content is new (or gone) is not
// logged.
template <std::size_t N>
void MoverBandeiras(std::array<bool, N>& bandeiras, const T_mapa_slots& mapa) {
    std::array<bool, N> novas{};
    for (std::size_t i = 0; i < N && i < mapa.size(); ++i)
        if (mapa[i] >= 0 && std::size_t(mapa[i]) < N) novas[std::size_t(mapa[i])] = bandeiras[i];
    bandeiras = novas;
}

// After a move of the remote (tipo 2) or virtual (tipo 3) channels of `configuracao`: their logging flags
// move with them and every reference to them follows (RecalcularReferencias).
void AplicarMovimentoCanais(T_configuracao& configuracao, TiposCanais tipo, const T_mapa_slots& mapa);
// The same on the manager's current configuration: its logging, virtual and alarm sections are read,
// moved and stored again. The moved table itself is the caller's.
void AplicarMovimentoCanais(CGerenciadorConfiguracao& gerenciador, TiposCanais tipo, const T_mapa_slots& mapa);

// After an undo put one section back from the snapshot, the channels of a kind may sit in other slots than
// the ones the references and logging flags of the other sections were written for (the undo brought back
// a removed channel, or brought back references written for the slots the snapshot had). Every reference
// to a remote or virtual channel in `alvo` (virtual operands, alarm channels) is looked up again by the tag
// it names in `depois`'s tables, in the form it had (0 when its tag names no channel any more but the
// reference named one); the logging flags of remote and virtual channels follow their channels by tag:
// the flag a tag had in `antes` (the tables before the undo, with `alvo`'s flags), else the flag it had
// in `instantaneo` (a channel the undo brought back); with `registrosDesfeitos` (the logging section was
// what came back) the snapshot's flags by tag. A kind whose tables nothing moved is left as it is.
void ReconciliarAposDesfazer(T_configuracao& alvo, const T_configuracao& antes, const T_configuracao& depois,
                             const T_configuracao& instantaneo, bool registrosDesfeitos);

// The kind of every enabled channel by tag, as the virtual channels and alarms pages look operands up:
// analog (1), digital (0), remote (2, only while the RS485 port is master: only then are they polled),
// virtual (3), entered in that order, so a tag that two kinds share (a damaged file) ends as the later.
using T_mapa_tipos = std::map<QString, TiposCanais>;
T_mapa_tipos MapaTiposCanais(const T_configuracao& configuracao);
// A tag missing from the map counts as digital.
TiposCanais TipoDoCanal(const T_mapa_tipos& mapa, const QString& tag);

// The tags of the enabled channels in that same order (the operand and channel lists of those pages).
QStringList TagsCanaisHabilitados(const T_configuracao& configuracao);
// The tags of the enabled digital channels only.
QStringList TagsCanaisDigitaisHabilitados(const T_configuracao& configuracao);

// The tags in ascending text order without repeats, each followed by " ;" (the loaders' report of
// channels that no longer exist).
QString ListarTagsInexistentes(QStringList tags);
