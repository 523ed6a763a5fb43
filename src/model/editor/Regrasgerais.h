#pragma once
// Rules of the general-settings page over plain data: the page's fields as a form, how the section is
// shown, checked and stored, the enable states, the access-level descriptions and the days cap.

#include "config/Dadosconfiguracao.h"
#include "editor/Regraseditor.h"

#include <QDateTime>
#include <QString>

// What the page's controls hold.
struct T_form_config_gerais {
    QString tag;                  // LabeledEdit5
    int nivelAcesso = 0;          // item of ComboBoxNiveisAcesso; -1 none selected
    bool coletaPenDrive = false;  // CheckBox2
    bool maisAntigos = false;     // RadioButton2 ("Mais antigos"); RadioButton1 otherwise
    bool coletarTudo = false;     // RadioButton5 ("Coletar Tudo"); RadioButton6 ("Periodo") otherwise
    QString dias;                 // CSpinEdit1; shown only for a period
};

// The access levels the device's keypad knows: "Desabilitado", "Mínimo", "Médio", "Máximo".
constexpr int NumNiveisAcesso = 4;
// The device keeps at most a year of records for the USB stick.
constexpr int MaximoDiasColeta = 365;

// The form that shows the section. An access level outside the list selects no item; a period of 0
// selects "Coletar Tudo" and leaves the days as they were on the page (`diasAtuais`).
T_form_config_gerais FormConfigGerais(const T_config_gerais& registro, const QString& diasAtuais);

// Check of the forward step: the tag must not be empty (msgHelp01 at Image4); with "Periodo" the days
// must be a number (msgHelpDiasColeta at ImageDias).
T_resultado_pagina VerificarFormConfigGerais(const T_form_config_gerais& form);

// Stores the form into the section without checks. A period of 0 days is stored as 1. An access level
// that selects no item and days that are no number keep what the section held.
void ArmazenarConfigGerais(const T_form_config_gerais& form, T_config_gerais& registro);

// The message key describing access level `indice`; empty for any other index.
QString ChaveDescricaoNivelAcesso(int indice);

// The days field after a key release: a number above the maximum becomes the maximum; anything else
// stays as typed.
QString LimitarDiasColeta(const QString& texto);

// Enable states of the collection controls.
struct T_habilitacao_coleta {
    bool grupos = false;  // GroupBox43, GroupBox45 and their radio buttons
    bool dias = false;    // CSpinEdit1
};
// The groups follow "Habilitar coleta"; the days field is open only while a period is chosen as well.
T_habilitacao_coleta HabilitacaoColeta(bool coletaPenDrive, bool coletarTudo);

// The PC clock as the page shows it: the date and the time in the process format.
QString TextoRelogio(const QDateTime& agora);
