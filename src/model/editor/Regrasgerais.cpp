/*
 * Converts between the general-settings section and the page's form: FormConfigGerais fills the
 * form, VerificarFormConfigGerais checks it on the forward step, and ArmazenarConfigGerais writes
 * it back. The check, the store and the days cap all read the days through LerDias, so they agree
 * on what counts as a number. A period of 0 means "Coletar Tudo" in both directions.
 */
#include "editor/Regrasgerais.h"

#include "core/Datahora.h"
#include "core/Formatonumerico.h"
#include "core/Verificaconsistencias.h"

namespace {

// Reads the trimmed text in base 10; an empty or non-numeric text gives false, and dias is then 0.
bool LerDias(const QString& texto, int& dias) {
    bool ok = false;
    dias = texto.trimmed().toInt(&ok, 10);
    return ok;
}

}  // namespace

T_form_config_gerais FormConfigGerais(const T_config_gerais& registro, const QString& diasAtuais) {
    T_form_config_gerais form;
    form.tag = registro.NovoTagEquipamento;
    form.nivelAcesso =
        registro.NiveldeAcesso >= 0 && registro.NiveldeAcesso < NumNiveisAcesso ? registro.NiveldeAcesso : -1;
    form.coletaPenDrive = registro.HabilitarColetaPenDrive;
    form.maisAntigos = registro.PrioridadeDeDados;
    form.coletarTudo = registro.PeriodoColeta == 0;
    // A period of 30 shows "30"; with "Coletar Tudo" the field keeps what the page held, so the
    // hidden spin box does not change.
    form.dias = form.coletarTudo ? diasAtuais : QString::number(registro.PeriodoColeta);
    return form;
}

T_resultado_pagina VerificarFormConfigGerais(const T_form_config_gerais& form) {
    if (!VerificarTextoNumerico(form.tag, 1, 0.0f, 0.0f, false, true))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp01"), QStringLiteral("Image4"));
    int dias = 0;
    // Only the number is checked here, not its range: "0" passes and is stored as 1.
    if (!form.coletarTudo && !LerDias(form.dias, dias))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelpDiasColeta"), QStringLiteral("ImageDias"));
    return T_resultado_pagina::Aceito();
}

void ArmazenarConfigGerais(const T_form_config_gerais& form, T_config_gerais& registro) {
    registro.NovoTagEquipamento = form.tag;
    // A form level of -1 (no item) leaves the stored level as it was.
    if (form.nivelAcesso >= 0 && form.nivelAcesso < NumNiveisAcesso) registro.NiveldeAcesso = form.nivelAcesso;
    registro.HabilitarColetaPenDrive = form.coletaPenDrive;
    registro.PrioridadeDeDados = form.maisAntigos;
    if (form.coletarTudo) {
        registro.PeriodoColeta = 0;
        return;
    }
    int dias = 0;
    // 0 would read as "everything" on the device; the user chose a period, so it is at least one day.
    if (LerDias(form.dias, dias)) registro.PeriodoColeta = dias == 0 ? 1 : dias;
}

QString ChaveDescricaoNivelAcesso(int indice) {
    switch (indice) {
    case 0: return QStringLiteral("msgInfoConfgParNenhum");
    case 1: return QStringLiteral("msgInfoConfgParAlguns");
    case 2: return QStringLiteral("msgInfoConfgParMetade");
    case 3: return QStringLiteral("msgInfoConfgParTodos");
    default: return QString();
    }
}

QString LimitarDiasColeta(const QString& texto) {
    int dias = 0;
    // "400" becomes "365"; "", "abc" and "-5" come back unchanged.
    if (!texto.isEmpty() && LerDias(texto, dias) && dias > MaximoDiasColeta) return QString::number(MaximoDiasColeta);
    return texto;
}

T_habilitacao_coleta HabilitacaoColeta(bool coletaPenDrive, bool coletarTudo) {
    // For example, (true, true) opens the groups but keeps the days field closed.
    return {coletaPenDrive, coletaPenDrive && !coletarTudo};
}

QString TextoRelogio(const QDateTime& agora) {
    return CFormatoNumerico::FormatarDataHora(CDataHora::DeQDateTime(agora));
}
