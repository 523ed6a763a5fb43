/*
 * Keeps a configuration's alarm table and the alarm editor in step. It reads an alarm into editor
 * fields, checks the fields and the logging actions against the other alarms, and writes alarms
 * back by appending, rewriting or removing entries. The alarms in use are the first AlarmesEmUso
 * entries of a fixed array: adding writes at that index and raises the count, and removing shifts
 * later entries forward. The three logging boxes live in a T_caixas_registro whose rules call each
 * other through the Marcar helpers. FormAlarme drives them so the editor opens with boxes ticked
 * and enabled as those rules allow.
 */
#include "editor/Regrasalarmes.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"

namespace {

// EventoAlarme sets this bit, 1 << 10 = 1024, whenever the recipient mask built by EmailsAlarme is
// non-zero.
constexpr int BitEmail = 10;

// True when any bit of `bit` is also set in `evento`.
bool Tem(int16_t evento, int16_t bit) { return (evento & bit) != 0; }

// Setting a box runs its rule only when its state changes, as a click would.
void MarcarInicio(T_caixas_registro& c, bool valor);
void MarcarFim(T_caixas_registro& c, bool valor);
void MarcarEnquanto(T_caixas_registro& c, bool valor);

// The rules untick other boxes through these helpers, which call the rules back. The recursion
// ends because a helper returns when the box already holds the value, and the rules only ever pass
// false. Ticking start while stop is ticked: start is set, its rule unticks stop, and stop's rule
// finds stop false and goes no further.
void MarcarInicio(T_caixas_registro& c, bool valor) {
    if (c.inicio == valor) return;
    c.inicio = valor;
    RegraInicioRegistros(c);
}
void MarcarFim(T_caixas_registro& c, bool valor) {
    if (c.fim == valor) return;
    c.fim = valor;
    RegraFimRegistros(c);
}
void MarcarEnquanto(T_caixas_registro& c, bool valor) {
    if (c.enquanto == valor) return;
    c.enquanto = valor;
    RegraEnquantoRegistros(c);
}

// The text goes through PontoParaVirgula before CFormatoNumerico::LerReal reads it. On failure
// `valor` is left as it was and false is returned; on success the double is narrowed to the
// alarm's float fields.
bool LerValor(const QString& texto, float& valor) {
    double lido = 0;
    if (!CFormatoNumerico::LerReal(PontoParaVirgula(texto), lido)) return false;
    valor = float(lido);
    return true;
}

// Assigning a value-initialised T_alarme resets every field to its default, the label included.
void EsvaziarAlarme(T_alarme& alarme) { alarme = T_alarme{}; }

// Writes everything but Tag, so ModificarAlarme keeps an alarm's label. An empty channel name gets
// code 0 without a lookup. The combo item becomes the stored condition code by adding 1: item 3
// (<=) gives code 4.
void EscreverAlarme(const T_configuracao& c, T_alarme& alarme, const T_form_alarme& form, float valorReferencia,
                    float histerese, const T_mapa_tipos& tipos) {
    alarme.NomeCanal = form.canal;
    alarme.TipoCanal = TipoDoCanal(tipos, form.canal);
    alarme.Canal = form.canal.isEmpty()
                       ? int16_t(0)
                       : static_cast<int16_t>(CodigoDoCanal(c, form.canal, alarme.TipoCanal, IndiceCanalNovo));
    alarme.Condicao = static_cast<int16_t>(form.condicao + 1);
    alarme.ValorReferencia = valorReferencia;
    alarme.Histerese = histerese;
    alarme.EmailsDestino = EmailsAlarme(form);
    alarme.EventoAssociado = EventoAlarme(form);
}

}  // namespace

QStringList ItensCondicoesAlarme() {
    return {QStringLiteral("Maior ( > )"),  QStringLiteral("Maior ou igual ( >= )"),
            QStringLiteral("Menor ( < )"),  QStringLiteral("Menor ou igual ( <= )"),
            QStringLiteral("Igual ( == )"), QStringLiteral("Diferente ( != )")};
}

// Codes outside 1..NumCondicoesAlarme return empty before indexing, so an unset 0 or any larger
// value cannot read outside the array.
QString CondicaoParaTexto(int32_t codigo) {
    static const char* const textos[] = {">", ">=", "<", "<=", "==", "!="};
    if (codigo < 1 || codigo > NumCondicoesAlarme) return QString();
    return QString::fromLatin1(textos[codigo - 1]);
}

QString RotuloAlarme(int posicao) { return QStringLiteral("Alarm: ") + QString::number(posicao); }

QString TextoContagemAlarmes(int quantidade) {
    return QString::number(quantidade) + QStringLiteral("/") + QString::number(NumAlarmes);
}

QString TextoValorAlarme(float valor) { return CFormatoNumerico::FormatarFixo(valor, CasasDecimaisAlarme); }

// Every flag needs the services not switched off as a whole. E-mail also needs recipients, and
// only the first NumDestinatarios of them become box captions. A digital output is offered only
// when its channel is not in input mode and is under internal control.
T_visibilidade_alarmes VisibilidadeAlarmes(const T_interf_ethernet& ethernet, const T_canais_digitais& digitais) {
    T_visibilidade_alarmes v;
    const bool servicos = !ethernet.DesabilitarTodosServicos;
    v.email = servicos && ethernet.HabilitarSMTP && !ethernet.Destinatarios.isEmpty();
    if (v.email) v.destinatarios = ethernet.Destinatarios.mid(0, int(NumDestinatarios));
    v.traps = servicos && ethernet.HabilitarSNMP && ethernet.HabilitarEnvioTraps;
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i)
        v.digitais[i] = !digitais.Canais[i].ModoEntrada && digitais.Canais[i].ControleInterno;
    for (std::size_t i = 0; i < NumReles; ++i) v.reles[i] = digitais.Reles[i].ControleInterno;
    return v;
}

// While start or stop is ticked the while box is disabled. Ticking start unticks stop, which runs
// the stop rule in turn.
void RegraInicioRegistros(T_caixas_registro& c) {
    c.enquantoHabilitado = !(c.inicio || c.fim);
    if (c.inicio) MarcarFim(c, false);
}

// Mirror of the start rule: ticking stop unticks start.
void RegraFimRegistros(T_caixas_registro& c) {
    c.enquantoHabilitado = !(c.inicio || c.fim);
    if (c.fim) MarcarInicio(c, false);
}

// Ticking while unticks start and stop (their rules run) and disables both. Unticking it enables
// them again but ticks nothing back.
void RegraEnquantoRegistros(T_caixas_registro& c) {
    if (c.enquanto) {
        MarcarInicio(c, false);
        MarcarFim(c, false);
    }
    c.inicioHabilitado = !c.enquanto;
    c.fimHabilitado = !c.enquanto;
}

T_form_alarme FormAlarme(const T_alarmes& alarmes, int indice, const T_visibilidade_alarmes& visibilidade,
                         T_caixas_registro& caixas) {
    T_form_alarme form;
    // An index outside the table returns an empty editor and leaves the boxes untouched.
    if (indice < 0 || std::size_t(indice) >= NumAlarmes) return form;
    const T_alarme& alarme = alarmes.Alarmes[std::size_t(indice)];

    // The ticks are cleared through the helpers so the rules see each change. Then every box is
    // enabled before the other alarms' actions disable some.
    MarcarInicio(caixas, false);
    MarcarFim(caixas, false);
    MarcarEnquanto(caixas, false);
    caixas.inicioHabilitado = caixas.fimHabilitado = caixas.enquantoHabilitado = true;
    const std::size_t emUso = AlarmesEmUso(alarmes);
    // Alarm `indice` itself is in this loop, so its own actions disable its own boxes. The steps
    // after its ticks are set enable again the boxes it ticks.
    for (std::size_t i = 0; i < emUso; ++i) {
        const int16_t evento = alarmes.Alarmes[i].EventoAssociado;
        if (Tem(evento, EventoIniciarRegistro)) caixas.inicioHabilitado = caixas.enquantoHabilitado = false;
        if (Tem(evento, EventoFinalizarRegistro)) caixas.fimHabilitado = caixas.enquantoHabilitado = false;
        if (Tem(evento, EventoRegistrarDuranteAlarme)) caixas.fimHabilitado = caixas.inicioHabilitado = false;
    }

    form.canal = alarme.NomeCanal;
    // A stored code 1..NumCondicoesAlarme becomes its item (code - 1); any other code gives -1, no
    // item.
    form.condicao = alarme.Condicao >= 1 && alarme.Condicao <= NumCondicoesAlarme ? alarme.Condicao - 1 : -1;
    form.valorReferencia = TextoValorAlarme(alarme.ValorReferencia);
    form.histerese = TextoValorAlarme(alarme.Histerese);
    // Box i follows bit i of the recipient mask, so mask 5 (binary 101) ticks boxes 0 and 2. With
    // the tab hidden the boxes stay unticked, as the form's defaults leave them.
    if (visibilidade.email && Tem(alarme.EventoAssociado, EventoEmail))
        for (std::size_t i = 0; i < NumDestinatarios; ++i) form.emails[i] = (alarme.EmailsDestino >> i) & 1;
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i)
        form.digitais[i] = Tem(alarme.EventoAssociado, EventoSaidaDigital(int(i)));
    form.reles[0] = Tem(alarme.EventoAssociado, EventoRele1);
    form.reles[1] = Tem(alarme.EventoAssociado, EventoRele2);
    form.trap = visibilidade.traps && Tem(alarme.EventoAssociado, EventoTrapSNMP);

    // Set one at a time through the helpers, so an event holding both the start and the stop bit
    // comes out with only stop ticked. Ticking stop unticks start.
    MarcarInicio(caixas, Tem(alarme.EventoAssociado, EventoIniciarRegistro));
    MarcarFim(caixas, Tem(alarme.EventoAssociado, EventoFinalizarRegistro));
    MarcarEnquanto(caixas, Tem(alarme.EventoAssociado, EventoRegistrarDuranteAlarme));
    if (caixas.inicio) caixas.inicioHabilitado = true;
    if (caixas.fim) caixas.fimHabilitado = true;
    if (caixas.enquanto) caixas.enquantoHabilitado = true;
    form.inicio = caixas.inicio;
    form.fim = caixas.fim;
    form.enquanto = caixas.enquanto;
    return form;
}

// `ignorar` of -1 matches no index, so every alarm in use counts.
T_resultado_pagina VerificarRegistrosAlarme(const T_form_alarme& form, const T_alarmes& alarmes, int ignorar) {
    bool inicio = false, fim = false, enquanto = false;
    const std::size_t emUso = AlarmesEmUso(alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        if (int(i) == ignorar) continue;
        const int16_t evento = alarmes.Alarmes[i].EventoAssociado;
        inicio = inicio || Tem(evento, EventoIniciarRegistro);
        fim = fim || Tem(evento, EventoFinalizarRegistro);
        enquanto = enquanto || Tem(evento, EventoRegistrarDuranteAlarme);
    }
    const QString chave = QStringLiteral("msgAlarmesAvisoReg");
    // Checked in the order start, stop, while, and the first conflict is returned. Example:
    // another alarm logs while active and the editor ticks only stop. The start check passes and
    // the stop check refuses with Image78.
    if (form.inicio && (inicio || enquanto)) return T_resultado_pagina::Recusado(chave, QStringLiteral("Image62"));
    if (form.fim && (fim || enquanto)) return T_resultado_pagina::Recusado(chave, QStringLiteral("Image78"));
    if (form.enquanto && (inicio || fim || enquanto))
        return T_resultado_pagina::Recusado(chave, QStringLiteral("Image79"));
    return T_resultado_pagina::Aceito();
}

// Fields are checked in the order channel, condition, set point, hysteresis, and the first failure
// returns. The outputs are written only after all four pass, so a refusal leaves them as they
// were.
T_resultado_pagina VerificarCamposAlarme(const T_form_alarme& form, float& valorReferencia, float& histerese) {
    if (form.canal.isEmpty())
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp21"), QStringLiteral("Image63"));
    if (form.condicao < 0 || form.condicao >= NumCondicoesAlarme)
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp22"), QStringLiteral("Image64"));
    float valor = 0, hist = 0;
    if (!LerValor(form.valorReferencia, valor))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp23"), QStringLiteral("Image68"));
    if (!LerValor(form.histerese, hist))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp24"), QStringLiteral("Image69"));
    valorReferencia = valor;
    histerese = hist;
    return T_resultado_pagina::Aceito();
}

bool VerificarCondicaoDuplicada(const T_form_alarme& form, float valorReferencia, const T_alarmes& alarmes,
                                int ignorar) {
    // Only channel, condition and set point count; hysteresis and actions may differ. The editor's
    // item is turned into the stored code by adding 1 before comparing.
    const std::size_t emUso = AlarmesEmUso(alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        if (int(i) == ignorar) continue;
        const T_alarme& a = alarmes.Alarmes[i];
        // Compared as the device holds them: a set point that has no exact 32-bit form (0,1) still
        // matches the one typed the same way.
        if (a.NomeCanal == form.canal && a.Condicao == form.condicao + 1 && a.ValorReferencia == valorReferencia)
            return true;
    }
    return false;
}

// Box i sets bit i: boxes 0 and 2 give 1 | 4 = 5.
int16_t EmailsAlarme(const T_form_alarme& form) {
    int mascara = 0;
    for (std::size_t i = 0; i < NumDestinatarios; ++i)
        if (form.emails[i]) mascara |= 1 << i;
    return static_cast<int16_t>(mascara);
}

// Collects the bit of each ticked box. The e-mail bit follows the mask, so it is set only when at
// least one recipient box is ticked.
int16_t EventoAlarme(const T_form_alarme& form) {
    int evento = 0;
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i)
        if (form.digitais[i]) evento |= EventoSaidaDigital(int(i));
    if (form.reles[0]) evento |= EventoRele1;
    if (form.reles[1]) evento |= EventoRele2;
    if (EmailsAlarme(form) != 0) evento |= 1 << BitEmail;
    if (form.trap) evento |= EventoTrapSNMP;
    if (form.enquanto) evento |= EventoRegistrarDuranteAlarme;
    if (form.inicio) evento |= EventoIniciarRegistro;
    if (form.fim) evento |= EventoFinalizarRegistro;
    return static_cast<int16_t>(evento);
}

int AdicionarAlarme(T_configuracao& configuracao, const T_form_alarme& form, float valorReferencia, float histerese,
                    const T_mapa_tipos& tipos) {
    T_alarmes& alarmes = configuracao.Alarmes;
    const std::size_t emUso = AlarmesEmUso(alarmes);
    // A full table returns -1 and changes nothing.
    if (emUso >= NumAlarmes) return -1;
    // Writes at the first unused entry. With 3 in use the new alarm goes to index 3, labelled
    // "Alarm: 4", and the count becomes 4.
    T_alarme& alarme = alarmes.Alarmes[emUso];
    alarme.Tag = RotuloAlarme(int(emUso) + 1);
    EscreverAlarme(configuracao, alarme, form, valorReferencia, histerese, tipos);
    alarmes.NoAlarmesConfigurados = int32_t(emUso) + 1;
    return int(emUso);
}

bool ModificarAlarme(T_configuracao& configuracao, int indice, const T_form_alarme& form, float valorReferencia,
                     float histerese, const T_mapa_tipos& tipos) {
    // Only indices of alarms in use are rewritten; any other index returns false with nothing
    // changed.
    if (indice < 0 || std::size_t(indice) >= AlarmesEmUso(configuracao.Alarmes)) return false;
    EscreverAlarme(configuracao, configuracao.Alarmes.Alarmes[std::size_t(indice)], form, valorReferencia, histerese,
                   tipos);
    return true;
}

bool RemoverAlarme(T_alarmes& alarmes, int indice) {
    const std::size_t emUso = AlarmesEmUso(alarmes);
    if (indice < 0 || std::size_t(indice) >= emUso) return false;
    auto& a = alarmes.Alarmes;
    // Each entry takes its successor's contents but keeps its own label. With 4 in use, removing
    // index 1 moves entries 2 and 3 to 1 and 2 under the labels "Alarm: 2" and "Alarm: 3", and
    // entry 3 is emptied.
    for (std::size_t i = std::size_t(indice); i + 1 < emUso; ++i) {
        const QString rotulo = a[i].Tag;
        a[i] = a[i + 1];
        a[i].Tag = rotulo;
    }
    EsvaziarAlarme(a[emUso - 1]);
    alarmes.NoAlarmesConfigurados = int32_t(emUso) - 1;
    return true;
}

void RemoverTodosAlarmes(T_alarmes& alarmes) {
    // Empties every entry of the array, also those past the count.
    for (T_alarme& alarme : alarmes.Alarmes) EsvaziarAlarme(alarme);
    alarmes.NoAlarmesConfigurados = 0;
}

QStringList CanaisAlarmeInexistentes(const T_configuracao& configuracao) {
    QStringList tags;
    const std::size_t emUso = AlarmesEmUso(configuracao.Alarmes);
    for (std::size_t i = 0; i < emUso; ++i) {
        const QString& nome = configuracao.Alarmes.Alarmes[i].NomeCanal;
        // Empty names are skipped. A name missing for several alarms is listed once per alarm.
        if (!nome.isEmpty() && !VerificarCanalExiste(configuracao, nome)) tags << nome;
    }
    return tags;
}

bool VerificarCanalDigitalHabilitado(const T_canais_digitais& digitais, const QString& tag) {
    // Disabled channels carrying the tag do not count.
    for (const T_canal_digital& canal : digitais.Canais)
        if (canal.CanalHabilitado && canal.Tag == tag) return true;
    return false;
}
