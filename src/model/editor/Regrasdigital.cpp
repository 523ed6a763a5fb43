/*
 * Turns the digital channels page's form into the stored section and back, and checks it.
 * FormCanalDigital and ArmazenarCanalDigital send an item either to a relay (items 9 and 10, held
 * in Reles from index 0) or to a channel (items 0..7); any other item reads as the default form
 * and stores nothing. Levels are read through LerNumero and narrowed to float before they are
 * stored or compared, so VerificarNiveis and VerificarCanalDigital judge them as the record would
 * hold them.
 */
#include "editor/Regrasdigital.h"

#include "core/Verificaconsistencias.h"
#include "editor/Regrasanalogica.h"

namespace {

// A level as the device keeps it: a 32-bit real.
bool LerNivel(const QString& texto, float& nivel) {
    double valor = 0;
    if (!LerNumero(texto, valor)) return false;
    // Narrowing here, before any comparison, means two texts that differ only beyond float
    // precision count as the same level.
    nivel = float(valor);
    return true;
}

T_rele* Rele(T_canais_digitais& secao, int item) {
    if (!VerificarItemRele(item)) return nullptr;
    // Item 9 maps to Reles[0] and item 10 to Reles[1]; any other item gives nullptr.
    return &secao.Reles[std::size_t(item - ItemRele1)];
}

}  // namespace

void ArmazenarCanalDigital(const T_form_canal_digital& form, T_canais_digitais& secao, int item) {
    // Relays are tried first, since their items lie outside the channel range; a relay is forced
    // to output and keeps only its control.
    if (T_rele* rele = Rele(secao, item)) {
        rele->ModoEntrada = false;
        rele->ControleInterno = form.controleInterno;
        return;
    }
    if (!VerificarItemCanalDigital(item)) return;
    // Past the range check, item is a valid index into Canais.
    T_canal_digital& c = secao.Canais[std::size_t(item)];
    // An output is never read: the box may still be ticked from when the channel was an input.
    c.CanalHabilitado = form.entrada && form.habilitado;
    c.ModoEntrada = form.entrada;
    c.ControleInterno = form.controleInterno;
    // Tag and unit belong to a channel that is read; the fields may still hold another channel's.
    if (!c.CanalHabilitado) return;
    c.Tag = form.tag;
    c.Unidade = form.unidade;
    // nivel is shared by both levels, but a level that fails to read is not assigned, so it keeps
    // its old stored value and never takes the other level's.
    float nivel = 0;
    if (form.nivel0.isEmpty())
        c.ValorNivel0 = 0.0f;
    else if (LerNivel(form.nivel0, nivel))
        c.ValorNivel0 = nivel;
    if (form.nivel1.isEmpty())
        c.ValorNivel1 = 0.0f;
    else if (LerNivel(form.nivel1, nivel))
        c.ValorNivel1 = nivel;
}

bool VerificarItemCanalDigital(int item) { return item >= 0 && item < int(NumCanaisDigitais); }
bool VerificarItemRele(int item) { return item == ItemRele1 || item == ItemRele2; }

T_form_canal_digital FormCanalDigital(const T_canais_digitais& secao, int item) {
    T_form_canal_digital form;
    if (VerificarItemRele(item)) {
        form.entrada = false;
        form.controleInterno = secao.Reles[std::size_t(item - ItemRele1)].ControleInterno;
        return form;
    }
    // An item that is neither relay nor channel gives the struct's defaults: an input, not read,
    // internally controlled, with empty texts.
    if (!VerificarItemCanalDigital(item)) return form;
    const T_canal_digital& c = secao.Canais[std::size_t(item)];
    form.entrada = c.ModoEntrada;
    // A channel stored as an output shows its reading box cleared, whatever CanalHabilitado holds
    // in the record.
    form.habilitado = c.ModoEntrada && c.CanalHabilitado;
    form.controleInterno = c.ControleInterno;
    form.tag = c.Tag;
    form.unidade = c.Unidade;
    form.nivel0 = TextoReal(c.ValorNivel0);
    form.nivel1 = TextoReal(c.ValorNivel1);
    return form;
}

T_form_canal_digital FormLeituraPadrao(int canal) {
    T_form_canal_digital form;
    form.habilitado = true;
    // canal counts from zero: channel 0 gets the tag Digital_1.
    form.tag = QStringLiteral("Digital_%1").arg(canal + 1);
    form.nivel0 = QStringLiteral("0");
    form.nivel1 = QStringLiteral("1");
    return form;
}

EstadoNiveis VerificarNiveis(const QString& nivel0, const QString& nivel1) {
    float a = 0, b = 0;
    if (!LerNivel(nivel0, a)) return EstadoNiveis::Nivel0Invalido;
    if (!LerNivel(nivel1, b)) return EstadoNiveis::Nivel1Invalido;
    return a == b ? EstadoNiveis::Iguais : EstadoNiveis::Diferentes;
}

T_resultado_pagina VerificarCanalDigital(const T_form_canal_digital& form) {
    // Outputs and inputs that are not read pass unchecked, matching what ArmazenarCanalDigital
    // keeps for them.
    if (!form.entrada || !form.habilitado) return T_resultado_pagina::Aceito();
    if (const T_resultado_pagina tag =
            VerificarTagCanal(form.tag, QStringLiteral("msgHelp58"), QStringLiteral("Image46"));
        !tag.aceito)
        return tag;
    float a = 0, b = 0;
    if (!LerNivel(form.nivel0, a))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp60"), QStringLiteral("Image47"));
    if (!LerNivel(form.nivel1, b))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp60"), QStringLiteral("Image48"));
    // Equal levels are refused at level 0's sign, the same sign as an unreadable level 0.
    if (a == b) return T_resultado_pagina::Recusado(QStringLiteral("msgHelp59"), QStringLiteral("Image47"));
    return T_resultado_pagina::Aceito();
}
