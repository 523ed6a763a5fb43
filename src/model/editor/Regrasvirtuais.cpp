/*
 * Works the virtual channels table as plain data: text for the list and the editor, the field
 * checks, storing a new channel in the first disabled slot, and removals that report in a
 * T_mapa_slots where each slot's content went. Operator codes are the operator list's item index
 * plus one; the store adds one and ExibicaoCanalVirtual subtracts it. VerificarCanalVirtualEmUso
 * and OperandosInexistentes both skip disabled and constant channels, whose Canal2 holds a number,
 * not a tag.
 */
#include "editor/Regrasvirtuais.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "core/Verificaconsistencias.h"

namespace {

constexpr float ValorErroVazio = -1.0f;

// The reference of an operand. An empty operand names no channel, even where a slot without a tag
// would match it.
int32_t ReferenciaOperando(const T_configuracao& c, const QString& tag, TiposCanais tipo, int slot) {
    if (tag.isEmpty()) return 0;
    return CodigoDoCanal(c, tag, tipo, slot);
}

// Only these fields are reset; kinds, references and decimals keep what the slot held.
void EsvaziarSlot(T_canal_virtual& canal) {
    canal.CanalHabilitado = false;
    canal.Tag.clear();
    canal.Canal1.clear();
    canal.Canal2.clear();
    canal.Unidade.clear();
    canal.Operador = 0;
    canal.ValorErro = ValorErroVazio;
}

}  // namespace

// Thirteen items; item i stands for operator code i + 1.
QStringList ItensOperadoresVirtuais() {
    return {QStringLiteral("Constante"),
            QStringLiteral("+"),
            QStringLiteral("-"),
            QStringLiteral("x"),
            QStringLiteral("/"),
            QStringLiteral("AND"),
            QStringLiteral("OR"),
            QStringLiteral("XOR"),
            QStringLiteral("FloatToFloat"),
            QStringLiteral("Int32ToFloat"),
            QStringLiteral("Raiz Quadrada"),
            QString::fromUtf8("Potenciação"),
            QStringLiteral("Contagem")};
}

// The constant is tested first, so it shows as "=" rather than its item's text.
QString OperadorParaTexto(int32_t codigo) {
    if (codigo == OpConstante) return QStringLiteral("=");
    if (codigo < 1 || codigo > NumOperadoresVirtuais) return QString();
    return ItensOperadoresVirtuais().at(codigo - 1);
}

// The comma form is returned only when it reads as a number: "12.5" gives "12,5", while a text
// that is no number comes back unchanged.
QString TextoConstanteVirtual(const QString& constante) {
    const QString virgula = PontoParaVirgula(constante);
    double valor = 0;
    return CFormatoNumerico::LerReal(virgula, valor) ? virgula : constante;
}

QString DescricaoCanalVirtual(const T_canal_virtual& canal, const QString& textoRaiz, const QString& textoContador) {
    // Codes with no case of their own, unknown ones included, take the infix form; an unknown code
    // leaves an empty operator between the two spaces.
    switch (canal.Operador) {
    case OpConstante: return TextoConstanteVirtual(canal.Canal2);
    case OpRaizQuadrada: return textoRaiz + canal.Canal1;
    case OpContagem: return canal.Canal1 + textoContador;
    default: return canal.Canal1 + u' ' + OperadorParaTexto(canal.Operador) + u' ' + canal.Canal2;
    }
}

std::vector<int> LinhasVirtuais(const T_canais_virtuais& canais) {
    std::vector<int> linhas;
    for (std::size_t i = 0; i < canais.Canais.size(); ++i)
        if (canais.Canais[i].CanalHabilitado) linhas.push_back(int(i));
    return linhas;
}

int SlotVirtualComTag(const T_canais_virtuais& canais, const QString& tag) {
    for (std::size_t i = 0; i < canais.Canais.size(); ++i)
        if (VerificarTagsIguais(canais.Canais[i].Tag, tag)) return int(i);
    return -1;
}

T_resultado_pagina VerificarCamposCanalVirtual(const T_form_canal_virtual& form) {
    if (const T_resultado_pagina tag =
            VerificarTagCanal(form.tag, QStringLiteral("msgHelp14"), QStringLiteral("Image75"));
        !tag.aceito)
        return tag;
    // Operand A and what to do with it: a channel shown from a damaged file may have no operator.
    if (form.canal1.isEmpty() || form.operador < 0 || form.operador >= NumOperadoresVirtuais)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp15"), QStringLiteral("Image82"));
    if (form.valorErro.isEmpty())
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp05"), QStringLiteral("Image81"));
    // Only one of the two is checked: operand B when its combo is shown, else the constant when
    // its edit is shown; with neither shown nothing more is tested.
    if (form.canal2Visivel) {
        // Square root: operand B stays on screen, disabled, and is not needed.
        if (form.canal2Habilitado && form.canal2.isEmpty())
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelp15"), QStringLiteral("Image76"));
    } else if (form.constanteVisivel) {
        if (!VerificarTextoNumerico(form.constante, 1, ConstanteVirtualMinima, ConstanteVirtualMaxima, true, true))
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelp05"), QStringLiteral("Image76"));
        // The device shows the channel with its decimals only: 12,5 on a channel without decimals would be
        // sent as 12,5 and read back as 13.
        if (!VerificarCasasDecimais(form.constante, form.casasDecimais))
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelpCasasDecimais"), QStringLiteral("Image76"));
    }
    return T_resultado_pagina::Aceito();
}

// valor is written only when the text reads; the double is narrowed to float.
bool LerValorErroVirtual(const QString& texto, float& valor) {
    double lido = 0;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), lido)) return false;
    valor = float(lido);
    return true;
}

int ArmazenarCanalVirtual(T_configuracao& configuracao, const T_form_canal_virtual& form, float valorErro,
                          const QString& textoConstante, const T_mapa_tipos& tipos) {
    // The first disabled slot is free, whatever its tag or other fields still hold.
    int slot = -1;
    for (std::size_t i = 0; i < NumCanaisVirtuais; ++i)
        if (!configuracao.CanaisVirtuais.Canais[i].CanalHabilitado) {
            slot = int(i);
            break;
        }
    if (slot < 0) return -1;
    T_canal_virtual& canal = configuracao.CanaisVirtuais.Canais[std::size_t(slot)];
    canal.CanalHabilitado = true;
    canal.Tag = form.tag;
    canal.Canal1 = form.canal1;
    // The operator goes in first: the references of the conversions depend on it.
    canal.Operador = form.operador + 1;
    // The count test comes first, so a count is never taken for a constant. A count sets only
    // operand A, leaving operand B, its kind and reference as the slot held them; a constant
    // (operand A equal to textoConstante) stores only the constant text in Canal2, leaving A's
    // kind and reference unchanged.
    if (canal.Operador == OpContagem) {
        canal.TipoCanal1 = TipoDoCanal(tipos, canal.Canal1);
        canal.EndCanal1 = ReferenciaOperando(configuracao, canal.Canal1, canal.TipoCanal1, slot);
    } else if (form.canal1 != textoConstante) {
        canal.TipoCanal1 = TipoDoCanal(tipos, canal.Canal1);
        canal.EndCanal1 = ReferenciaOperando(configuracao, canal.Canal1, canal.TipoCanal1, slot);
        canal.Canal2 = form.canal2;
        canal.TipoCanal2 = TipoDoCanal(tipos, canal.Canal2);
        canal.EndCanal2 = ReferenciaOperando(configuracao, canal.Canal2, canal.TipoCanal2, slot);
    } else {
        canal.Canal2 = form.constante;
    }
    canal.Unidade = form.unidade;
    // The error value arrives already read by the caller; form.valorErro is not used here.
    canal.ValorErro = valorErro;
    canal.CasasDecimais = form.casasDecimais;
    return slot;
}

bool VerificarCanalVirtualEmUso(const T_canais_virtuais& canais, const QString& tag) {
    for (const T_canal_virtual& canal : canais.Canais) {
        // A slot without a channel uses nothing, whatever a file left in its fields.
        if (!canal.CanalHabilitado || canal.Operador == OpConstante) continue;
        if (VerificarTagsIguais(canal.Canal1, tag) || VerificarTagsIguais(canal.Canal2, tag)) return true;
    }
    return false;
}

T_mapa_slots RemoverCanalVirtual(T_canais_virtuais& canais, int slot) {
    T_mapa_slots mapa = MapaIdentidade(NumCanaisVirtuais);
    if (slot < 0 || std::size_t(slot) >= NumCanaisVirtuais) return mapa;
    auto& c = canais.Canais;
    EsvaziarSlot(c[std::size_t(slot)]);
    mapa[std::size_t(slot)] = -1;
    bool seguem = false;
    // Any enabled slot after the removed one triggers the shift; with none, nothing moves and the
    // map only marks the removed slot with -1.
    for (std::size_t s = std::size_t(slot) + 1; s < NumCanaisVirtuais; ++s) seguem = seguem || c[s].CanalHabilitado;
    if (!seguem) return mapa;
    // Every later slot, used or not, moves down one: gaps a file left between channels keep their places
    // relative to the channels around them.
    for (std::size_t s = std::size_t(slot); s + 1 < NumCanaisVirtuais; ++s) {
        // Removing slot 2 copies 3 into 2, 4 into 3 and so on; the map reads 3 to 2, 4 to 3, and
        // slot 2's entry stays -1.
        c[s] = c[s + 1];
        mapa[s + 1] = int(s);
    }
    // The last slot's content now also sits one below; emptying it leaves a single copy.
    EsvaziarSlot(c[NumCanaisVirtuais - 1]);
    return mapa;
}

T_mapa_slots RemoverTodosCanaisVirtuais(T_canais_virtuais& canais) {
    for (T_canal_virtual& canal : canais.Canais) EsvaziarSlot(canal);
    return MapaVazio(NumCanaisVirtuais);
}

QStringList OperandosInexistentes(const T_configuracao& configuracao) {
    QStringList tags;
    for (const T_canal_virtual& canal : configuracao.CanaisVirtuais.Canais) {
        if (!canal.CanalHabilitado || canal.Operador == OpConstante) continue;
        for (const QString* operando : {&canal.Canal1, &canal.Canal2})
            if (!operando->isEmpty() && !VerificarCanalExiste(configuracao, *operando)) tags << *operando;
    }
    return tags;
}

T_exibicao_canal_virtual ExibicaoCanalVirtual(const T_canal_virtual& canal) {
    T_exibicao_canal_virtual e;
    e.tag = canal.Tag;
    e.unidade = canal.Unidade;
    e.valorErro = CFormatoNumerico::FormatarRealCurto(canal.ValorErro);
    e.casasDecimais = QString::number(canal.CasasDecimais);
    e.canal1 = canal.Canal1;
    e.canal2 = canal.Canal2;
    // A constant selects item 0 and shows its constant in comma form; a count selects item
    // OpContagem - 1; any other code outside 1..NumOperadoresVirtuais selects no item.
    if (canal.Operador == OpConstante) {
        e.constante = true;
        e.operador = 0;
        e.constante2 = TextoConstanteVirtual(canal.Canal2);
    } else if (canal.Operador == OpContagem) {
        e.contagem = true;
        e.operador = OpContagem - 1;
    } else {
        e.operador = canal.Operador >= 1 && canal.Operador <= NumOperadoresVirtuais ? canal.Operador - 1 : -1;
    }
    return e;
}
