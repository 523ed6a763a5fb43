/*
 * Rules of the analog channel editor over plain data: the input type lists and a sensor's fixed
 * limits, reading and showing the scan interval, checking editor fields and storing them into a
 * channel. They also switch the section between the slow and fast converters and filter the keys
 * typed into a limit field. ArmazenarCanalAnalogico keeps a channel's earlier value for any field
 * it cannot read, while AplicarCanalAnalogico falls back to fixed values. The interval is one
 * value for the whole section, kept in its own units and shown in seconds or milliseconds.
 */
#include "editor/Regrasanalogica.h"

#include "core/Formatonumerico.h"
#include "core/Utils.h"
#include "core/Verificaconsistencias.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// One row per item of the input type list, in item order, so a channel's TipoEntrada indexes this
// table. The limit texts use the decimal comma.
struct T_tipo_entrada {
    const char* texto;
    // Fixed limits of a sensor, as the device's linearisation tables have them: Celsius, then
    // Fahrenheit. Null for a linear input.
    const char* minimoC;
    const char* maximoC;
    const char* minimoF;
    const char* maximoF;
};

// LimitesSensor reads limits only for indices VerificarTipoSensor accepts, which must be rows with
// limit texts. The Fahrenheit limits are the Celsius ones converted, e.g. -200 * 1.8 + 32 = -328.
const T_tipo_entrada TiposEntrada[NumTiposEntrada] = {
    {"Pt100", "-200,0", "850,0", "-328,0", "1562,0"},
    {"Pt1000", "-200,0", "850,0", "-328,0", "1562,0"},
    {"Termopar J", "-120,0", "1000,0", "-184,0", "1832,0"},
    {"Termopar K", "-130,0", "1372,0", "-202,0", "2501,6"},
    {"Termopar T", "-130,0", "400,0", "-202,0", "752,0"},
    {"Termopar E", "-130,0", "780,0", "-202,0", "1436,0"},
    {"Termopar N", "-130,0", "1300,0", "-202,0", "2372,0"},
    {"Termopar R", "20,0", "1768,0", "68,0", "3214,4"},
    {"Termopar S", "20,0", "1768,0", "68,0", "3214,4"},
    {"Termopar B", "100,0", "1820,0", "212,0", "3308,0"},
    {"Linear 0 a 20 mV", nullptr, nullptr, nullptr, nullptr},
    {"Linear 0 a 50 mV", nullptr, nullptr, nullptr, nullptr},
    {"Linear 0 a 60 mV", nullptr, nullptr, nullptr, nullptr},
    {"Linear -20 a 20 mV", nullptr, nullptr, nullptr, nullptr},
    {"Linear 0 a 5 V", nullptr, nullptr, nullptr, nullptr},
    {"Linear 0 a 10 V", nullptr, nullptr, nullptr, nullptr},
    {"Linear 4 a 20 mA", nullptr, nullptr, nullptr, nullptr},
    {"Linear 0 a 20 mA", nullptr, nullptr, nullptr, nullptr},
};

// AplicarCanalAnalogico stores the item index as the channel's Ganho, so reordering changes what a
// stored Ganho means.
const char* const TiposEntradaRapidos[NumTiposEntradaRapidos] = {"Linear 0 a 5 V", "Linear 0 a 500 mV",
                                                                 "Linear 0 a 100 mV"};

// The limits a channel may take: what five digits and a sign can hold.
constexpr float LimiteMinimoCampo = -99999.0f;
constexpr float LimiteMaximoCampo = 99999.0f;
// Fall-backs of the commit for fields that do not read as numbers.
constexpr float ValorErroAplicado = 0.0f;
constexpr float LimiteMinimoAplicado = 0.0f;
constexpr float LimiteMaximoAplicado = 100.0f;

// The message names the range. The minimum is one millisecond per channel, e.g. " Min: 4 Max: "
// followed by IntervaloMaximoMs for four channels.
T_resultado_pagina RecusarIntervaloMs(int numeroCanais) {
    return T_resultado_pagina::Recusado(QStringLiteral("msgHelp20"), QStringLiteral("Image40"),
                                        QStringLiteral(" Min: %1 Max: %2.").arg(numeroCanais).arg(IntervaloMaximoMs));
}

// The interval checks that a channel's check and the forward step share.
T_resultado_pagina VerificarIntervalo(const QString& texto, bool segundos, int numeroCanais) {
    // In seconds the interval runs from 1 to IntervaloMaximoSegundos; in milliseconds from the
    // channel count (one per channel) to IntervaloMaximoMs. Both refusals point at Image40 and
    // differ only in message.
    if (segundos) {
        if (!VerificarTextoNumerico(texto, 0, 1.0f, float(IntervaloMaximoSegundos), true, true))
            return T_resultado_pagina::Recusado(QStringLiteral("msgHelp55"), QStringLiteral("Image40"));
        return T_resultado_pagina::Aceito();
    }
    if (!VerificarTextoNumerico(texto, 0, float(numeroCanais), float(IntervaloMaximoMs), true, true))
        return RecusarIntervaloMs(numeroCanais);
    return T_resultado_pagina::Aceito();
}

bool ItemValido(int item, int quantidade) { return item >= 0 && item < quantidade; }

// A fast converter interval is a plain count from 1 to IntervaloMaximo, with no unit choice.
T_resultado_pagina VerificarIntervaloRapido(const QString& texto) {
    if (!VerificarTextoNumerico(texto, 0, 1.0f, float(IntervaloMaximo), true, true))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp53"), QStringLiteral("Image40"));
    return T_resultado_pagina::Aceito();
}

// The unit of a committed channel: "ºC" unit 0, "ºF" unit 1, any other text unit 2.
int32_t UnidadeDoTexto(const QString& unidade) {
    if (unidade == TextoCelsius) return UnidadeCelsius;
    if (unidade == TextoFahrenheit) return UnidadeFahrenheit;
    return UnidadeOutra;
}

// A channel of the fast converter is a linear input whose unit the user types: its unit code stays as it
// came (a file or a device gave it) until the text changes.
void ArmazenarUnidadeRapida(const QString& unidade, T_canal_analogico& c) {
    // Compared before Unidade is overwritten, so an unchanged text keeps the stored code. A text
    // "V" arriving with code 0 stays code 0.
    if (unidade != c.Unidade) c.TipoUnidade = UnidadeDoTexto(unidade);
    c.Unidade = unidade;
}

}  // namespace

QStringList TextosTiposEntrada() {
    QStringList textos;
    for (const T_tipo_entrada& tipo : TiposEntrada) textos << QString::fromLatin1(tipo.texto);
    return textos;
}

QStringList TextosTiposEntradaRapidos() {
    QStringList textos;
    for (const char* tipo : TiposEntradaRapidos) textos << QString::fromLatin1(tipo);
    return textos;
}

bool VerificarTipoSensor(int tipo) { return tipo >= 0 && tipo < NumTiposSensor; }

// Any index that is not a sensor gives empty limits.
T_limites_texto LimitesSensor(int tipo, bool fahrenheit) {
    if (!VerificarTipoSensor(tipo)) return {};
    const T_tipo_entrada& t = TiposEntrada[tipo];
    return fahrenheit ? T_limites_texto{QString::fromLatin1(t.minimoF), QString::fromLatin1(t.maximoF)}
                      : T_limites_texto{QString::fromLatin1(t.minimoC), QString::fromLatin1(t.maximoC)};
}

// `unidade` is the unit the value is in, and the result is in the other one: 100 ºC gives 212 ºF,
// and 212 ºF gives 100 ºC. Any other unit gives 0.
double ConverterTemperatura(int unidade, double valor) {
    switch (unidade) {
    case UnidadeCelsius: return valor * 1.8 + 32.0;
    case UnidadeFahrenheit: return (valor - 32.0) * 5.0 / 9.0;
    default: return 0.0;
    }
}

// The text goes through PontoParaVirgula first, so a dot is read as the decimal comma.
bool LerNumero(const QString& texto, double& valor) {
    return CFormatoNumerico::LerReal(PontoParaVirgula(texto), valor);
}

QString TextoReal(float valor) { return CFormatoNumerico::FormatarRealCurto(valor); }

// A whole number of seconds is shown in seconds. Anything else is shown in milliseconds, with
// integer division dropping any rest below a millisecond.
T_intervalo_texto TextoIntervalo(int32_t intervalo) {
    if (intervalo % FatorSegundos == 0) return {QString::number(intervalo / FatorSegundos), true};
    return {QString::number(intervalo / FatorMilissegundos), false};
}

// Parses a base-10 integer after trimming and multiplies it by the unit's factor in 64 bits. A
// product outside int32 is refused. No other range is checked here, so 0 or a negative count is
// stored as read.
bool LerIntervalo(const QString& texto, bool segundos, int32_t& intervalo) {
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok, 10);
    if (!ok) return false;
    const qint64 armazenado = valor * (segundos ? FatorSegundos : FatorMilissegundos);
    if (armazenado < INT32_MIN || armazenado > INT32_MAX) return false;
    intervalo = int32_t(armazenado);
    return true;
}

// Unlike LerIntervalo, no factor applies and 1..IntervaloMaximo is enforced. A refused text leaves
// `intervalo` unchanged.
bool LerIntervaloRapido(const QString& texto, int32_t& intervalo) {
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok, 10);
    if (!ok || valor < 1 || valor > IntervaloMaximo) return false;
    intervalo = int32_t(valor);
    return true;
}

T_resultado_pagina VerificarIntervaloAvanco(const QString& texto, bool segundos, int numeroCanais,
                                            bool conversorRapido) {
    if (conversorRapido) return VerificarIntervaloRapido(texto);
    // At least 1 s also when no channel's own check follows (the channel in the editor is off): a scan
    // interval of 0 would reach the device otherwise.
    return VerificarIntervalo(texto, segundos, numeroCanais);
}

// An empty field counts as one second: "1" in seconds or "1000" in milliseconds. A text that does
// not read, or exceeds IntervaloMaximo once converted, falls back to FatorSegundos with that same
// one-second text, so the field and the stored value agree.
T_intervalo_aplicado AplicarIntervalo(const QString& texto, bool segundos) {
    const QString vazio = segundos ? QStringLiteral("1") : QStringLiteral("1000");
    const QString usado = texto.isEmpty() ? vazio : texto;
    int32_t intervalo = 0;
    if (LerIntervalo(usado, segundos, intervalo) && intervalo <= IntervaloMaximo) return {intervalo, usado};
    return {FatorSegundos, vazio};
}

// A refused count falls back to FatorSegundos, shown as its own number.
T_intervalo_aplicado AplicarIntervaloRapido(const QString& texto) {
    int32_t intervalo = 0;
    if (LerIntervaloRapido(texto, intervalo)) return {intervalo, texto};
    return {FatorSegundos, QString::number(FatorSegundos)};
}

QString TextoPontosCalibracao(int32_t contagem) {
    return QStringLiteral("%1/%2").arg(LimitarContagem(contagem, NumPontosCalibracao)).arg(NumPontosCalibracao);
}

// Reports the first enabled channel whose stored calibration count differs from the points it
// uses; disabled channels never count. Returns -1 when all agree.
int CanalComContagemInvalida(const T_canais_analogicos& secao) {
    for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
        const T_canal_analogico& c = secao.Canais[i];
        if (c.CanalHabilitado && int32_t(PontosCalibracaoEmUso(c)) != c.CalibracaoCount) return int(i);
    }
    return -1;
}

// Sets each enabled channel's count to its points in use and reports whether any changed.
bool LimitarContagensCalibracao(T_canais_analogicos& secao) {
    bool mudou = false;
    for (T_canal_analogico& c : secao.Canais) {
        const auto pontos = int32_t(PontosCalibracaoEmUso(c));
        if (!c.CanalHabilitado || pontos == c.CalibracaoCount) continue;
        c.CalibracaoCount = pontos;
        mudou = true;
    }
    return mudou;
}

T_resultado_pagina VerificarCanalAnalogico(const T_form_canal_analogico& form, int numeroCanais) {
    if (const T_resultado_pagina tag =
            VerificarTagCanal(form.tag, QStringLiteral("msgHelp04"), QStringLiteral("Image41"));
        !tag.aceito)
        return tag;
    double valor = 0;
    // The fast converter's error value is fixed and not shown.
    if (!form.rapido && !LerNumero(form.valorErro, valor))
        return T_resultado_pagina::Recusado(QStringLiteral("msgHelp05"), QStringLiteral("Image42"));

    const T_resultado_pagina minimoRecusado =
        T_resultado_pagina::Recusado(QStringLiteral("msgHelp06"), QStringLiteral("Image44"));
    const T_resultado_pagina maximoRecusado =
        T_resultado_pagina::Recusado(QStringLiteral("msgHelp07"), QStringLiteral("Image43"));
    double minimo = 0, maximo = 0;
    // Both limits must read before either is range-checked. A minimum below LimiteMinimoCampo or
    // above the maximum refuses the minimum; a maximum above LimiteMaximoCampo refuses the
    // maximum.
    if (!LerNumero(form.minimo, minimo)) return minimoRecusado;
    if (!LerNumero(form.maximo, maximo)) return maximoRecusado;
    if (minimo < LimiteMinimoCampo || minimo > maximo) return minimoRecusado;
    if (maximo < minimo || maximo > LimiteMaximoCampo) return maximoRecusado;
    // A linear input needs minimum strictly below maximum, while a sensor may have them equal.
    // Minimum 10 and maximum 10 on a linear input pass the range checks and are refused as a bad
    // maximum.
    const bool linear = form.rapido || !VerificarTipoSensor(form.tipoEntrada);
    if (linear && minimo >= maximo) return maximoRecusado;

    // The interval is checked last, by the converter the editor is set to.
    if (form.rapido) return VerificarIntervaloRapido(form.intervalo);
    return VerificarIntervalo(form.intervalo, form.segundos, numeroCanais);
}

void ArmazenarCanalAnalogico(const T_form_canal_analogico& form, T_canais_analogicos& secao, int canal) {
    // An index outside the channel array changes nothing.
    if (canal < 0 || canal >= int(NumCanaisAnalogicos)) return;
    T_canal_analogico& c = secao.Canais[std::size_t(canal)];
    c.Tag = form.tag;
    // The editor's converter choice is written to the whole section, not only to this channel.
    secao.ConversorADInterno = form.rapido;
    c.CanalHabilitado = true;
    int32_t intervalo = 0;
    if (form.rapido) {
        // The interval is one value for the section; an unreadable text leaves the old value.
        if (LerIntervaloRapido(form.intervalo, intervalo)) secao.IntervaloVarredura = intervalo;
        AplicarCanalAnalogico(form, c);
        return;
    }
    // Each field below is written only when it reads or its item is valid; otherwise the channel
    // keeps its earlier value.
    if (LerIntervalo(form.intervalo, form.segundos, intervalo)) secao.IntervaloVarredura = intervalo;
    double valor = 0;
    if (LerNumero(form.valorErro, valor)) c.ValorDeErroAnalog = float(valor);
    if (ItemValido(form.filtro, NumFiltros)) c.Filtro = form.filtro;
    if (ItemValido(form.casasDecimais, NumCasasDecimais)) c.CasasDecimais = form.casasDecimais;
    // The slow converter has one gain.
    c.Ganho = 1;
    if (ItemValido(form.tipoEntrada, NumTiposEntrada)) c.TipoEntrada = form.tipoEntrada;
    if (LerNumero(form.minimo, valor)) c.LimiteMin = float(valor);
    if (LerNumero(form.maximo, valor)) c.LimiteMax = float(valor);
    // A linear input always gets the Celsius code. A sensor gets Celsius or Fahrenheit from the
    // text; any other text keeps the earlier code, while the text itself is stored.
    if (!VerificarTipoSensor(form.tipoEntrada)) {
        c.TipoUnidade = UnidadeCelsius;
    } else if (form.unidade == TextoCelsius) {
        c.TipoUnidade = UnidadeCelsius;
    } else if (form.unidade == TextoFahrenheit) {
        c.TipoUnidade = UnidadeFahrenheit;
    }
    c.Unidade = form.unidade;
}

// Unlike ArmazenarCanalAnalogico, unreadable numbers fall back to fixed values: error 0, limits 0
// to 100. The channel's enabled flag, its input type and the section's interval are left alone.
void AplicarCanalAnalogico(const T_form_canal_analogico& form, T_canal_analogico& canal) {
    canal.Tag = form.tag;
    double valor = 0;
    canal.ValorDeErroAnalog = LerNumero(form.valorErro, valor) ? float(valor) : ValorErroAplicado;
    canal.LimiteMin = LerNumero(form.minimo, valor) ? float(valor) : LimiteMinimoAplicado;
    canal.LimiteMax = LerNumero(form.maximo, valor) ? float(valor) : LimiteMaximoAplicado;
    if (ItemValido(form.casasDecimais, NumCasasDecimais)) canal.CasasDecimais = form.casasDecimais;
    if (ItemValido(form.filtro, NumFiltros)) canal.Filtro = form.filtro;
    if (form.rapido) {
        // The fast list's item is stored as the gain.
        if (ItemValido(form.tipoRapido, NumTiposEntradaRapidos)) canal.Ganho = form.tipoRapido;
        ArmazenarUnidadeRapida(form.unidade, canal);
        return;
    }
    // Any unit text other than ºC and ºF gets the other-unit code here.
    canal.TipoUnidade = UnidadeDoTexto(form.unidade);
    canal.Unidade = form.unidade;
    canal.Ganho = 1;
}

void TrocarConversor(T_canais_analogicos& secao, bool rapido) {
    if (secao.ConversorADInterno == rapido) return;
    secao.ConversorADInterno = rapido;
    // Both kinds keep the interval in units of 100 us; the slow one takes whole milliseconds, at least one
    // per enabled input, the fast one any count from 1 to 50000.
    const auto habilitados = std::count_if(secao.Canais.begin(), secao.Canais.end(),
                                           [](const T_canal_analogico& c) { return c.CanalHabilitado; });
    // The slow converter needs one millisecond per enabled input, at least one, so three enabled
    // inputs make the floor 3 ms. The fast one accepts counts down to 1.
    const int32_t minimo = rapido ? 1 : int32_t(std::max<qsizetype>(habilitados, 1)) * FatorMilissegundos;
    int32_t& intervalo = secao.IntervaloVarredura;
    intervalo = std::clamp(intervalo, minimo, IntervaloMaximo);
    // Rounded down to a whole millisecond after clamping. The floor is itself whole milliseconds,
    // so rounding cannot take the interval below it.
    if (!rapido) intervalo -= intervalo % FatorMilissegundos;
    // Only enabled channels are reset, each to input type 0 with an empty calibration.
    for (T_canal_analogico& c : secao.Canais) {
        if (!c.CanalHabilitado) continue;
        c.TipoEntrada = 0;
        c.CalibracaoCount = 0;
        c.PadraoCalib.fill(0.0f);
        c.InstrumentoCalib.fill(0.0f);
        if (rapido) {
            // Gain 0 is the first fast item, "Linear 0 a 5 V"; the limits become 0 to 1 and the
            // error value 1.
            c.Ganho = 0;
            c.LimiteMin = 0.0f;
            c.LimiteMax = 1.0f;
            c.ValorDeErroAnalog = 1.0f;
            c.Filtro = 0;
        } else {
            // A new configuration's input: a Pt100 over its range.
            const T_canal_analogico padrao = ValoresPadrao().CanaisAnalogicos.Canais[0];
            c.Ganho = padrao.Ganho;
            c.LimiteMin = padrao.LimiteMin;
            c.LimiteMax = padrao.LimiteMax;
            c.TipoUnidade = UnidadeCelsius;
            c.Unidade = TextoCelsius;
        }
    }
}

// Replaces the whole channel with the first channel of ValoresPadrao, its tag and calibration
// included.
void DesabilitarCanalAnalogico(T_canal_analogico& canal) { canal = ValoresPadrao().CanaisAnalogicos.Canais[0]; }

namespace {

struct T_composicao_limite {
    bool sinal = false;
    bool virgula = false;
};
// "." and "," are both the decimal separator, as in every number field of the editor.
bool Separador(QChar c) { return c == u',' || c == u'.'; }

// A sign is any '-' anywhere in the text; a comma is any '.' or ','.
T_composicao_limite Composicao(const QString& texto) {
    return {texto.contains(u'-'), texto.contains(u',') || texto.contains(u'.')};
}

// The longest text the keys can make, by whether it holds a sign and a comma.
int ComprimentoMaximoLimite(T_composicao_limite c) {
    // "-1234,5" holds both and may run to 8 characters; "12345" holds neither and stops at 5.
    if (c.sinal && c.virgula) return 8;
    if (c.sinal || c.virgula) return 6;
    return 5;
}

// Space is accepted as well.
bool CaractereLimite(QChar c) { return (c >= u'0' && c <= u'9') || Separador(c) || c == u'-' || c == u' '; }

}  // namespace

// Swallows a key by setting it to 0; `textoAtual` is the text before the key. Backspace and Ctrl+C
// always pass. Ctrl+V passes unless the text is at its limit, where every other key is dropped.
void FiltrarTeclaLimite(QChar& tecla, const QString& textoAtual) {
    constexpr char16_t CtrlC = 3, Backspace = 8, CtrlV = 22;
    if (tecla == QChar(Backspace) || tecla == QChar(CtrlC)) return;
    const T_composicao_limite c = Composicao(textoAtual);
    const qsizetype n = textoAtual.size();
    // The limit by composition: 5 characters with neither sign nor separator, 6 with one of them,
    // 8 with both. "12345" takes no further key, not even a separator.
    const bool noLimite = (c.sinal && !c.virgula && n > 6) || (c.virgula && !c.sinal && n > 6) ||
                          (c.sinal && c.virgula && n > 7) || (!c.sinal && !c.virgula && n == 5) ||
                          (n == 6 && !(c.sinal && c.virgula));
    // One separator: a second one would make the text no number.
    const bool segundoSeparador = Separador(tecla) && c.virgula;
    if (noLimite || segundoSeparador || !(CaractereLimite(tecla) || tecla == QChar(CtrlV))) tecla = QChar(0);
}

// Checks a whole text: allowed characters only, at most one separator, and a length within
// ComprimentoMaximoLimite. "-1,5" holds a sign and a comma, may have 8 characters and passes.
bool VerificarTextoLimite(const QString& texto) {
    for (QChar c : texto)
        if (!CaractereLimite(c)) return false;
    if (texto.count(u',') + texto.count(u'.') > 1) return false;
    return texto.size() <= ComprimentoMaximoLimite(Composicao(texto));
}
