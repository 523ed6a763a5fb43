#pragma once
// Rules of the remote channels page over plain data: the channels that the device, as Modbus master on its
// RS485 port, polls from its slaves, and the four polling settings. The page adds, modifies and removes
// channels against a list; these functions do the work on the section.

#include "config/Dadosconfiguracao.h"
#include "editor/Regrascanais.h"
#include "editor/Regraseditor.h"

#include <QString>
#include <QStringList>

#include <vector>

// The Modbus functions a remote channel may read, one item each ("01 - Read Coils" .. "04 - Read Input
// Registers"); the record keeps the function code, the item index + 1.
constexpr int NumComandosModbus = 4;
constexpr int ComandoModbusPadrao = 3;  // read holding registers
// Modbus slave addresses: 0 is the broadcast address and 248..255 are reserved.
constexpr int EnderecoRemotoMinimo = 1;
constexpr int EnderecoRemotoMaximo = 247;
constexpr int RegistradorRemotoMaximo = 65535;
// Each remote channel is one register.
constexpr int NoRegistradoresRemoto = 1;
// The device keeps a remote channel's error value in one register, as a signed whole number.
constexpr int ValorErroRemotoMinimo = -32768;
constexpr int ValorErroRemotoMaximo = 32767;

// The channel editor's fields.
struct T_form_canal_remoto {
    QString tag;                 // LabeledEditTagRemoto
    int comando = -1;            // item of ComboBoxComandoModbus; -1 none
    QString endereco;            // LabeledEditEnderecoModbus
    QString registradorInicial;  // LabeledEditRegInicial
    QString noRegistradores;     // LabeledEditNoRegistradores (read-only)
    QString valorErro;           // LabeledEditValorErroRemoto
    QString unidade;             // LabeledEditUnidadeRemoto
};

// The editor when no channel is in it: empty tag and unit, holding registers, address 1, error value -1,
// the given first register ("0" when the page is entered, "1" after a removal) and one register.
T_form_canal_remoto FormCanalRemotoPadrao(const QString& registradorInicial);
// The editor showing a channel. A function code outside 1..4 selects no item.
T_form_canal_remoto FormCanalRemoto(const T_canal_remoto& canal);

// The checks of "Adicionar/Modificar", in their order: tag (VerificarTagCanal, msgHelp13, Image51), slave address 1..247
// (msgHelp02, Image53), first register 0..65535 (msgHelp03, Image55), error value not empty (msgHelp05,
// Image54), error value a whole number the register holds, typed with either separator ("-2,0" and "-2."
// pass; msgHelpValorErroRemoto, Image54).
T_resultado_pagina VerificarCanalRemoto(const T_form_canal_remoto& form);
// The device holds the error value as it is: a whole number in ValorErroRemotoMinimo..ValorErroRemotoMaximo.
bool VerificarValorErroRemoto(double valor);
// The first listed channel (enabled, with a tag) whose error value the device cannot hold as it is (a file
// or a hand-edited record may bring one); -1 when none.
int CanalRemotoComValorErroInvalido(const T_canais_remotos& canais);

// The enabled slot holding the tag (the channel the editor modifies); -1 when none holds it.
int SlotRemotoComTag(const T_canais_remotos& canais, const QString& tag);
// The first slot without a channel; -1 when all 64 are in use.
int PrimeiroSlotRemotoLivre(const T_canais_remotos& canais);
// Writes the editor into a slot: enabled, the tag, the function, the unit, the address (1 when
// unreadable), the error value (-1 when unreadable), the first register (0 when unreadable), one
// register. A function that selects no item keeps the slot's.
void ArmazenarCanalRemoto(const T_form_canal_remoto& form, T_canal_remoto& canal);

// The list: one entry per enabled slot with a tag, in slot order; element r is the slot shown in row r.
// Slots keep their places, also with gaps between them (a file may have any).
std::vector<int> LinhasRemotas(const T_canais_remotos& canais);
// "n/64".
QString TextoContagemRemotos(int quantidade);

// Removes the channel of `slot` and closes the gap: the run of channels right after it moves down one slot
// each, up to the next slot without a channel; the slot vacated last is emptied. Channels past a gap stay
// where they are. Returns where each slot's content went.
T_mapa_slots RemoverCanalRemoto(T_canais_remotos& canais, int slot);
// Every slot emptied (the function code of an empty table is 2).
T_mapa_slots RemoverTodosCanaisRemotos(T_canais_remotos& canais);

// The four polling settings as typed.
struct T_form_config_remotos {
    QString intervalo;           // LabeledEditIntervaloVarreduraRemoto, tenths of a second
    QString tentativas;          // LabeledEditTentativas
    QString tempoResposta;       // LabeledEditTempoMaxResposta, ms
    QString tempoEntreComandos;  // LabeledEditTempoEntreComando, ms
};
T_form_config_remotos FormConfigRemotos(const T_canais_remotos& canais);

// Forward step on the page (RS485 master): with no channel and no Modbus TCP gateway the page needs a
// channel (msgHelp08, Image80); with the gateway and no channel nothing is tested or stored; otherwise the
// four settings are tested against their ranges (msgHelp09..12, Image57..60) and stored.
T_resultado_pagina AvancarCanaisRemotos(const T_form_config_remotos& form, bool gateway, bool listaVazia,
                                        T_canais_remotos& canais);
// Commit: the settings as whole numbers, an empty text storing 20, 1, 1 and 1; a text that does not read
// keeps what the section held.
void ArmazenarConfigRemotos(const T_form_config_remotos& form, T_canais_remotos& canais);
