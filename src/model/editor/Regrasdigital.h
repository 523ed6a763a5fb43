#pragma once
// Rules of the digital channels page over plain data: the items of the page (eight channels and two
// relays), the editor's fields as a form, the defaults of a channel switched to reading, the check of
// the level values, and the checks and stores of an item.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QString>

// Items of the page's channel list: 0..7 the digital channels, 9 and 10 the two relays.
constexpr int ItemRele1 = 9;
constexpr int ItemRele2 = 10;
bool VerificarItemCanalDigital(int item);
bool VerificarItemRele(int item);

// What the editor's controls hold for the item shown.
struct T_form_canal_digital {
    bool entrada = true;          // RadioButtonEntradaDigital ("Saída" otherwise)
    bool habilitado = false;      // CheckBoxHabilitaCanalDigi ("Habilitar leitura")
    bool controleInterno = true;  // RadioButtonControleInterno ("Saída controlada por alarmes")
    QString tag;                  // LabeledEditTagDigital
    QString unidade;              // EditUnidadeDigital
    QString nivel0;               // LabeledEditValorNivel0
    QString nivel1;               // LabeledEditValorNivel1
};

// The item's fields as the editor shows them (levels as stored reals with the decimal comma).
T_form_canal_digital FormCanalDigital(const T_canais_digitais& secao, int item);

// The fields "Habilitar leitura" fills in: the tag "Digital_" with the channel's number (1..8), no unit,
// levels "0" and "1".
T_form_canal_digital FormLeituraPadrao(int canal);

// The level values as the page judges them when a level field is left: both numbers and different
// (nothing shown), equal (both signs), or a text that does not read (the sign of the field left).
enum class EstadoNiveis { Diferentes, Iguais, Nivel0Invalido, Nivel1Invalido };
EstadoNiveis VerificarNiveis(const QString& nivel0, const QString& nivel1);

// The item's checks, run only for an input that is read: tag (VerificarTagCanal, msgHelp58 at Image46), level 0 and level 1
// present and numbers (msgHelp60 at Image47 / Image48), levels different (msgHelp59 at Image47). Levels
// compare as the device keeps them, so 1 and 1,0 are equal. The tag's uniqueness is the window's to test.
T_resultado_pagina VerificarCanalDigital(const T_form_canal_digital& form);

// Stores an item, after its checks or, for the commit, without them. A relay is always an output and
// keeps only its control; a channel takes its mode, control and whether it is read (never for an
// output), and, only when read, its tag, unit and levels (an empty level stores 0, one that does not read
// keeps what the record held).
void ArmazenarCanalDigital(const T_form_canal_digital& form, T_canais_digitais& secao, int item);
