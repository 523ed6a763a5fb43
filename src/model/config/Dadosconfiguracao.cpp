/*
 * Compares configuration records and builds a new configuration's defaults. Reals count as equal
 * when they are equal as numbers or are NaNs with identical bits. Times of day count as equal when
 * they show the same second. Each record's VerificarIgual walks that record's row table from
 * Camposarquivo.h, so nested records, lists and tables recurse through the overloads defined here.
 * ValoresPadrao starts from the records' zero values and sets the defaults over them.
 */
#include "config/Dadosconfiguracao.h"

#include "config/Camposarquivo.h"
#include "core/Datahora.h"

#include <bit>
#include <cmath>
#include <optional>

namespace {

// Second of the day that a date-time shows, as a time text would show it: rounded to the millisecond
// first, then the milliseconds dropped; a negative date-time shows the time of day of its magnitude.
std::optional<int64_t> SegundoDoDia(double dataHora) {
    // A NaN, an infinity or a magnitude past 1e9 days yields no second, so the caller compares
    // such values as plain reals instead.
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 1.0e9) return std::nullopt;
    int64_t ms = std::llround(dataHora * static_cast<double>(CDataHora::MsPorDia));
    // The sign is dropped after rounding, so -0.25 and 0.25 give the same second.
    if (ms < 0) ms = -ms;
    return (ms % CDataHora::MsPorDia) / 1000;
}

template <typename Bits, typename T>
bool ValorIgual(T a, T b) {
    // `==` already makes 0.0 equal -0.0 but never lets a NaN equal itself. The bit test lets an
    // unchanged NaN match, while a NaN still never matches a number or a NaN with other bits.
    return a == b || (std::isnan(a) && std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b));
}

}  // namespace

bool VerificarValorIgual(float a, float b) { return ValorIgual<uint32_t>(a, b); }
bool VerificarValorIgual(double a, double b) { return ValorIgual<uint64_t>(a, b); }

bool VerificarHorarioIgual(double a, double b) {
    const auto sa = SegundoDoDia(a);
    const auto sb = SegundoDoDia(b);
    // Only when both sides show a second of the day. Otherwise both sides compare as reals, so a
    // NaN never matches a valid time.
    if (sa && sb) return *sa == *sb;
    return VerificarValorIgual(a, b);
}

// Every record by the rows of its file table (config/Camposarquivo.h).
using namespace CamposArquivo;

// The T_configuracao overload uses Secoes, so a whole comparison recurses section by section. Each
// row reaches these overloads through the requires test in VerificarCamposIguais.
#define IGUAL_PELA_TABELA(Tipo, Tabela) \
    bool VerificarIgual(const Tipo& a, const Tipo& b) { return VerificarCamposIguais(a, b, Tabela); }

IGUAL_PELA_TABELA(T_config_gerais, ConfigGerais)
IGUAL_PELA_TABELA(T_interf_serial, InterfaceSerial)
IGUAL_PELA_TABELA(T_interf_ethernet, InterfaceEthernet)
IGUAL_PELA_TABELA(T_canal_analogico, CanalAnalogico)
IGUAL_PELA_TABELA(T_canais_analogicos, CanaisAnalogicos)
IGUAL_PELA_TABELA(T_canal_digital, CanalDigital)
IGUAL_PELA_TABELA(T_rele, Rele)
IGUAL_PELA_TABELA(T_canais_digitais, CanaisDigitais)
IGUAL_PELA_TABELA(T_canal_remoto, CanalRemoto)
IGUAL_PELA_TABELA(T_canais_remotos, CanaisRemotos)
IGUAL_PELA_TABELA(T_canal_virtual, CanalVirtual)
IGUAL_PELA_TABELA(T_canais_virtuais, CanaisVirtuais)
IGUAL_PELA_TABELA(T_registros, Registros)
IGUAL_PELA_TABELA(T_alarme, Alarme)
IGUAL_PELA_TABELA(T_alarmes, Alarmes)
IGUAL_PELA_TABELA(T_configuracao, Secoes)

#undef IGUAL_PELA_TABELA

T_configuracao ValoresPadrao(double horaDoDia) {
    // Every member starts zero, false or empty, so only defaults that differ from that are set
    // below.
    T_configuracao c;

    c.ConfigGerais.NovoTagEquipamento = QStringLiteral("New Tag");

    c.InterfaceSerial.Modo = 2;
    c.InterfaceSerial.Endereco = 1;
    c.InterfaceSerial.BaudRate = 4;  // 19200 bit/s
    c.InterfaceSerial.Paridade = 2;  // none

    T_interf_ethernet& e = c.InterfaceEthernet;
    e.DesabilitarTodosServicos = true;
    e.ConfigIPAuto = true;
    e.DnsEnable = true;
    e.ConfigDNSAuto = true;
    e.PortaFTP = 21;
    e.PortaColetaDiaria = 21;
    e.Horario = 1.0 / 24.0;  // 01:00
    e.PortaHTTP = 80;
    e.IntervaloAtualizacaoHTTP = 5;
    e.PortaModbusTCP = 502;
    e.PortaSMTP = 25;
    e.ComunidadePublica = QStringLiteral("vandor");
    e.PortaLeituraSNMP = 161;
    e.PortaTraps = 162;

    c.CanaisAnalogicos.IntervaloVarredura = 10000;  // 1 s
    for (T_canal_analogico& a : c.CanaisAnalogicos.Canais) {
        a.ValorDeErroAnalog = -1.0f;
        a.Filtro = 3;
        a.Ganho = 1;
        a.LimiteMin = -200.0f;
        a.LimiteMax = 850.0f;
    }

    for (T_canal_digital& d : c.CanaisDigitais.Canais) {
        d.ModoEntrada = true;
        d.ControleInterno = true;
        d.ValorNivel1 = 1.0f;
    }
    for (T_rele& r : c.CanaisDigitais.Reles) r.ControleInterno = true;

    c.CanaisRemotos.IntervaloVarredura = 20;  // 2 s
    c.CanaisRemotos.Retentativas = 3;
    c.CanaisRemotos.TempoMaxResposta = 500;
    c.CanaisRemotos.TempoMinEntreComandos = 50;
    for (T_canal_remoto& r : c.CanaisRemotos.Canais) {
        r.Endereco = 1;
        r.ComandoModbus = 2;
        r.NoRegistradores = 1;
        r.ValorErro = -1.0f;
    }

    for (T_canal_virtual& v : c.CanaisVirtuais.Canais) v.ValorErro = -1.0f;

    T_registros& g = c.Registros;
    g.Unidadesde100MS = 1000;  // 100 ms
    // Logging start and stop both take the same moment.
    g.HorarioInicial = horaDoDia;
    g.HorarioFinal = horaDoDia;
    return c;
}
