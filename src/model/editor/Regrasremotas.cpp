/*
 * Rules for the remote channel slots and their polling settings over plain data. Each slot is
 * turned into form texts and back, the form is checked field by field, and slots are found by tag
 * or by being free. Removing a channel moves the run after it down one slot and returns a map from
 * each old slot to its new one. The four polling settings share one table that drives filling the
 * form, the forward step's range checks and the store, which the forward step calls only after
 * every setting passes.
 */
#include "editor/Regrasremotas.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "core/Verificaconsistencias.h"

#include <cmath>

namespace {

constexpr float ValorErroPadrao = -1.0f;

// Reads a base-10 integer after trimming surrounding spaces; on failure `valor` is 0 and false is
// returned.
bool LerInteiro(const QString& texto, int& valor) {
    bool ok = false;
    valor = texto.trimmed().toInt(&ok, 10);
    return ok;
}

// A whole number within the range; a text that reads as a decimal ("12,5") is no register or address.
bool VerificarInteiroFaixa(const QString& texto, int minimo, int maximo) {
    int valor = 0;
    return VerificarTextoNumerico(texto, 1, float(minimo), float(maximo), true, true) && LerInteiro(texto, valor) &&
           valor >= minimo && valor <= maximo;
}

// Puts a slot back to the values a new channel shows (address 1, error value -1, register 0) with
// the caller's command: one removal passes 0, removing all passes 2.
void EsvaziarSlot(T_canal_remoto& canal, int32_t comando) {
    canal.CanalHabilitado = false;
    canal.Tag.clear();
    canal.ComandoModbus = comando;
    canal.Unidade.clear();
    canal.Endereco = 1;
    canal.ValorErro = ValorErroPadrao;
    canal.RegistradorInicial = 0;
    canal.NoRegistradores = NoRegistradoresRemoto;
}

// Member pointers tie a form text to its stored field, so one row serves loading, checking and
// storing alike.
struct T_config_remota {
    QString T_form_config_remotos::*texto;
    int32_t T_canais_remotos::*campo;
    int minimo;
    int maximo;
    int32_t vazio;  // stored by the commit for an empty text
    const char* chave;
    const char* sinal;
};

// The four settings: what the forward step accepts and what the commit stores for an empty text.
const T_config_remota ConfigRemotas[] = {
    {&T_form_config_remotos::intervalo, &T_canais_remotos::IntervaloVarredura, 1, 18000, 20, "msgHelp09", "Image57"},
    {&T_form_config_remotos::tentativas, &T_canais_remotos::Retentativas, 1, 10, 1, "msgHelp10", "Image58"},
    {&T_form_config_remotos::tempoResposta, &T_canais_remotos::TempoMaxResposta, 2, 10000, 1, "msgHelp11", "Image59"},
    {&T_form_config_remotos::tempoEntreComandos, &T_canais_remotos::TempoMinEntreComandos, 1, 5000, 1, "msgHelp12",
     "Image60"},
};

}  // namespace

T_form_canal_remoto FormCanalRemotoPadrao(const QString& registradorInicial) {
    T_form_canal_remoto form;
    // The form holds a zero-based command index while slots store commands from 1, hence the minus
    // one.
    form.comando = ComandoModbusPadrao - 1;
    form.endereco = QStringLiteral("1");
    form.valorErro = QStringLiteral("-1");
    form.registradorInicial = registradorInicial;
    form.noRegistradores = QString::number(NoRegistradoresRemoto);
    return form;
}

T_form_canal_remoto FormCanalRemoto(const T_canal_remoto& canal) {
    T_form_canal_remoto form;
    form.tag = canal.Tag;
    // A stored command outside 1..NumComandosModbus shows as -1, no selection; a stored 3 shows as
    // index 2.
    form.comando = canal.ComandoModbus >= 1 && canal.ComandoModbus <= NumComandosModbus ? canal.ComandoModbus - 1 : -1;
    form.unidade = canal.Unidade;
    form.endereco = QString::number(canal.Endereco);
    form.valorErro = CFormatoNumerico::FormatarRealCurto(canal.ValorErro);
    form.registradorInicial = QString::number(canal.RegistradorInicial);
    form.noRegistradores = QString::number(canal.NoRegistradores);
    return form;
}

// Checks run in order and the first failure decides the refusal: tag, address, initial register,
// empty error value, then an error value that must read and pass VerificarValorErroRemoto.
T_resultado_pagina VerificarCanalRemoto(const T_form_canal_remoto& form) {
    if (const T_resultado_pagina tag =
            VerificarTagCanal(form.tag, QStringLiteral("msgHelp13"), QStringLiteral("Image51"));
        !tag.aceito)
        return tag;
    if (!VerificarInteiroFaixa(form.endereco, EnderecoRemotoMinimo, EnderecoRemotoMaximo))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp02"), QStringLiteral("Image53"));
    if (!VerificarInteiroFaixa(form.registradorInicial, 0, RegistradorRemotoMaximo))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp03"), QStringLiteral("Image55"));
    if (form.valorErro.isEmpty())
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp05"), QStringLiteral("Image54"));
    // The field takes decimals like every error value, but the device's register does not: a value it
    // would truncate or clamp on its way is refused here rather than changed silently.
    double valor = 0;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(form.valorErro), valor) || !VerificarValorErroRemoto(valor))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelpValorErroRemoto"), QStringLiteral("Image54"));
    return T_resultado_pagina::Aceito();
}

bool VerificarValorErroRemoto(double valor) {
    // The value must be whole and within range: 12 can pass, 12.5 fails because its truncation is
    // 12.
    return std::trunc(valor) == valor && valor >= ValorErroRemotoMinimo && valor <= ValorErroRemotoMaximo;
}

// Returns the first listed slot (enabled, with a tag) whose stored error value fails the check, or
// -1 when all pass.
int CanalRemotoComValorErroInvalido(const T_canais_remotos& canais) {
    for (int slot : LinhasRemotas(canais))
        if (!VerificarValorErroRemoto(canais.Canais[std::size_t(slot)].ValorErro)) return slot;
    return -1;
}

// Only enabled slots are compared, and the lowest matching slot wins; -1 when none matches.
int SlotRemotoComTag(const T_canais_remotos& canais, const QString& tag) {
    for (std::size_t i = 0; i < canais.Canais.size(); ++i)
        if (canais.Canais[i].CanalHabilitado && VerificarTagsIguais(canais.Canais[i].Tag, tag)) return int(i);
    return -1;
}

int PrimeiroSlotRemotoLivre(const T_canais_remotos& canais) {
    for (std::size_t i = 0; i < canais.Canais.size(); ++i)
        if (!canais.Canais[i].CanalHabilitado) return int(i);
    return -1;
}

void ArmazenarCanalRemoto(const T_form_canal_remoto& form, T_canal_remoto& canal) {
    canal.CanalHabilitado = true;
    canal.Tag = form.tag;
    // A form command out of range leaves the slot's stored command unchanged.
    if (form.comando >= 0 && form.comando < NumComandosModbus) canal.ComandoModbus = form.comando + 1;
    canal.Unidade = form.unidade;
    int inteiro = 0;
    // Storing runs without checks, so an unreadable text falls back to a default instead of
    // failing.
    canal.Endereco = LerInteiro(form.endereco, inteiro) ? inteiro : 1;
    double valor = 0;
    canal.ValorErro =
        CFormatoNumerico::LerReal(PontoParaVirgula(form.valorErro), valor) ? float(valor) : ValorErroPadrao;
    canal.RegistradorInicial = LerInteiro(form.registradorInicial, inteiro) ? inteiro : 0;
    // The register count is always reset to NoRegistradoresRemoto, whatever the form's text says.
    canal.NoRegistradores = NoRegistradoresRemoto;
}

// The page's rows: enabled slots with a non-empty tag, in slot order.
std::vector<int> LinhasRemotas(const T_canais_remotos& canais) {
    std::vector<int> linhas;
    for (std::size_t i = 0; i < canais.Canais.size(); ++i)
        if (canais.Canais[i].CanalHabilitado && !canais.Canais[i].Tag.isEmpty()) linhas.push_back(int(i));
    return linhas;
}

QString TextoContagemRemotos(int quantidade) {
    return QString::number(quantidade) + QStringLiteral("/") + QString::number(NumCanaisRemotos);
}

T_mapa_slots RemoverCanalRemoto(T_canais_remotos& canais, int slot) {
    T_mapa_slots mapa = MapaIdentidade(NumCanaisRemotos);
    // A slot out of range changes nothing and returns the identity map.
    if (slot < 0 || std::size_t(slot) >= NumCanaisRemotos) return mapa;
    auto& c = canais.Canais;
    EsvaziarSlot(c[std::size_t(slot)], 0);
    mapa[std::size_t(slot)] = -1;
    // The run that follows moves down into the gap; a slot without a channel ends it, so what a file
    // placed beyond a gap stays in its slot.
    std::size_t vago = std::size_t(slot);
    // Removing slot 2 with slots 3 and 4 enabled and 5 free copies 3 to 2 and 4 to 3; the map
    // reads 2 to -1, 3 to 2, 4 to 3.
    for (std::size_t s = vago + 1; s < NumCanaisRemotos && c[s].CanalHabilitado; ++s) {
        c[s - 1] = c[s];
        mapa[s] = int(s - 1);
        vago = s;
    }
    // The last slot moved still holds its old copy, so it is cleared; with no move, the removed
    // slot was already cleared.
    if (vago != std::size_t(slot)) EsvaziarSlot(c[vago], 0);
    return mapa;
}

T_mapa_slots RemoverTodosCanaisRemotos(T_canais_remotos& canais) {
    // Every slot is cleared with command 2, and the map returned is MapaVazio's.
    for (T_canal_remoto& canal : canais.Canais) EsvaziarSlot(canal, 2);
    return MapaVazio(NumCanaisRemotos);
}

T_form_config_remotos FormConfigRemotos(const T_canais_remotos& canais) {
    T_form_config_remotos form;
    for (const T_config_remota& c : ConfigRemotas) form.*c.texto = QString::number(canais.*c.campo);
    return form;
}

T_resultado_pagina AvancarCanaisRemotos(const T_form_config_remotos& form, bool gateway, bool listaVazia,
                                        T_canais_remotos& canais) {
    // An empty list is refused unless the device is a gateway; then it passes without checking or
    // storing the settings.
    if (listaVazia && !gateway)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp08"), QStringLiteral("Image80"));
    // The device only passes Modbus TCP requests through to its RS485 slaves: it needs no channel then.
    if (listaVazia) return T_resultado_pagina::Aceito();
    // The first setting outside its range is refused with its own help key and sign, so nothing is
    // stored unless all four pass.
    for (const T_config_remota& c : ConfigRemotas)
        if (!VerificarInteiroFaixa(form.*c.texto, c.minimo, c.maximo))
            return T_resultado_pagina::Recusado(QString::fromLatin1(c.chave), QString::fromLatin1(c.sinal));
    ArmazenarConfigRemotos(form, canais);
    return T_resultado_pagina::Aceito();
}

void ArmazenarConfigRemotos(const T_form_config_remotos& form, T_canais_remotos& canais) {
    for (const T_config_remota& c : ConfigRemotas) {
        const QString& texto = form.*c.texto;
        int valor = 0;
        // An empty text stores the table's value for empty (20 for the scan interval, 1 for the
        // others); a text that does not read as an integer leaves the field as it was.
        if (texto.isEmpty())
            canais.*c.campo = c.vazio;
        else if (LerInteiro(texto, valor))
            canais.*c.campo = valor;
    }
}
