#pragma once
// Rules of the virtual channels page over plain data: channels that the device computes from other
// channels (operand A, an operator, operand B or a constant), how the list shows them, the checks and the
// store of an added channel, and the removals with their dependency check.

#include "config/Dadosconfiguracao.h"
#include "editor/Regrascanais.h"
#include "editor/Regraseditor.h"

#include <QString>
#include <QStringList>

#include <vector>

// The constant of "Constante" lies within what the device shows.
constexpr float ConstanteVirtualMinima = -99999.0f;
constexpr float ConstanteVirtualMaxima = 99999.0f;
constexpr int NumCasasDecimaisVirtual = 7;  // "0" .. "6"

// The operator list's items, in code order.
QStringList ItensOperadoresVirtuais();
// The operator as the list of channels shows it: "=" for the constant, the item's text otherwise; empty
// for a code outside 1..13.
QString OperadorParaTexto(int32_t codigo);

// A constant as the page shows it: a number with the program's decimal comma, whichever separator the
// file or the device read wrote it with ("12.5" shows as "12,5"); a text that is no number as it is.
QString TextoConstanteVirtual(const QString& constante);

// What the list shows for a channel in its description column: the constant (TextoConstanteVirtual) for
// "Constante"; the square-root text followed by operand A; operand A followed by the count text; else
// "A <operator> B".
QString DescricaoCanalVirtual(const T_canal_virtual& canal, const QString& textoRaiz, const QString& textoContador);

// The list: one row per enabled slot, in slot order; element r is the slot shown in row r. Slots keep
// their places, also with gaps between them (a file may have any).
std::vector<int> LinhasVirtuais(const T_canais_virtuais& canais);

// The first slot whose tag is the given one, enabled or not; -1 when none.
int SlotVirtualComTag(const T_canais_virtuais& canais, const QString& tag);

// The channel editor's fields.
struct T_form_canal_virtual {
    QString tag;        // LabeledEditTagVirtual
    QString canal1;     // ComboBoxCanal1Virtual's text (the constant item's text for a constant)
    int operador = -1;  // item of ComboBoxOperadorVirtual
    QString canal2;     // ComboBoxCanal2Virtual's text
    bool canal2Visivel = true;
    bool canal2Habilitado = true;
    bool constanteVisivel = false;
    QString constante;      // LabeledEdit10
    QString unidade;        // LabeledEditUnidadeVirtual
    QString valorErro;      // LabeledEditErroVirtual
    int casasDecimais = 0;  // item of ComboBoxDecimaisVirtual
};

// The field checks of an add, in their order: tag (VerificarTagCanal, msgHelp14, Image75), operand A and an operator chosen
// (msgHelp15, Image82), error value not empty (msgHelp05, Image81), operand B chosen while it is shown and enabled
// (msgHelp15, Image76) or, in its place, a constant from -99999 to 99999 (msgHelp05, Image76) with no more
// decimals than the channel keeps (msgHelpCasasDecimais, Image76).
T_resultado_pagina VerificarCamposCanalVirtual(const T_form_canal_virtual& form);
// The error value as a number (first "." read as the decimal comma); false when it does not read.
bool LerValorErroVirtual(const QString& texto, float& valor);

// Writes the editor into the first free slot and returns it (-1 when all 128 are in use): operand A, the
// operator and, by the operator, operand B or the constant; the kinds from `tipos` and the references of
// the operands computed with this slot's operator (the conversions name their operands by index).
// `textoConstante` is the constant item's text.
int ArmazenarCanalVirtual(T_configuracao& configuracao, const T_form_canal_virtual& form, float valorErro,
                          const QString& textoConstante, const T_mapa_tipos& tipos);

// The tag is an operand of another virtual channel (operand A or B of an enabled channel whose operator is
// not the constant): such a channel cannot be removed.
bool VerificarCanalVirtualEmUso(const T_canais_virtuais& canais, const QString& tag);

// Empties `slot` (enabled off, tag, operands and unit empty, operator 0, error value -1; the other fields
// keep what they held). When channels follow it, every later slot moves down one (slot s + 1 into s) and
// slot 127 is emptied. Returns where each slot's content went.
T_mapa_slots RemoverCanalVirtual(T_canais_virtuais& canais, int slot);
// Every slot emptied.
T_mapa_slots RemoverTodosCanaisVirtuais(T_canais_virtuais& canais);

// The operands of the enabled channels (not the constants) that name no existing channel
// (VerificarCanalExiste), operand A before B, slot by slot.
QStringList OperandosInexistentes(const T_configuracao& configuracao);

// What the editor shows for a channel (a click on its row).
struct T_exibicao_canal_virtual {
    bool constante = false;  // operand A shows the constant item, the operator "Constante" disabled
    bool contagem = false;   // operand A lists the digital channels only
    int operador = -1;       // item to select; -1 none (a code outside 1..13 from a file)
    QString canal1;          // selected by text (empty: no selection)
    QString canal2;
    QString constante2;  // the constant edit
    QString tag, unidade, valorErro, casasDecimais;
};
T_exibicao_canal_virtual ExibicaoCanalVirtual(const T_canal_virtual& canal);
