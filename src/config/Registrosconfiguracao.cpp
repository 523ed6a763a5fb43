/*
 * Decides whether two configuration records hold the same settings by comparing every member of
 * every section and walking each fixed-size array of channels, relays, alarms and calibration
 * points entry by entry. The comparison for the whole record calls one overload per section, and
 * each section calls the per-entry overloads through TabelasIguais. Floating-point members go
 * through VerificarValorIgual, so a NaN can equal a NaN, which plain == never allows. No state is
 * kept between calls, and each check stops at the first member that differs.
 */
#include "config/Registrosconfiguracao.h"

#include <bit>
#include <cmath>
#include <optional>

namespace {

// Milliseconds in one day (24 × 60 × 60 × 1000). It is held as a double so that a day fraction
// multiplies by it without first being converted to an integer.
constexpr double MsPorDia = 86400000.0;

// Second of the day that a date-time shows, as a time text would show it: rounded to the millisecond
// first, then the milliseconds dropped; a negative date-time shows the time of day of its magnitude.
std::optional<int64_t> SegundoDoDia(double dataHora) {
    // NaN, infinities and magnitudes above 1e9 days give no second. This also keeps llround in
    // range: 1e9 × 86400000 is about 8.64e16, far below the int64 limit of about 9.2e18.
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 1.0e9) return std::nullopt;
    // Rounding to whole milliseconds before truncating to seconds keeps a value such as 0.5 −
    // 1e-12 at second 43200 (12:00:00) instead of letting it fall back to 43199.
    int64_t ms = std::llround(dataHora * MsPorDia);
    // Takes the magnitude. For example, −1.25 becomes 108000000 ms, whose remainder over a day is
    // 21600000, so it reads as second 21600 (06:00:00).
    if (ms < 0) ms = -ms;
    // The remainder over one day removes the date, and integer division by 1000 drops the
    // milliseconds. For example, 1.75 days is 151200000 ms, leaving 64800000, which is second
    // 64800 (18:00:00).
    return (ms % static_cast<int64_t>(MsPorDia)) / 1000;
}

// Generic entry-by-entry comparison of two arrays of the same length. It returns false at the
// first pair that VerificarIgual rejects, and returns true when N is 0.
template <typename T, std::size_t N>
bool TabelasIguais(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!VerificarIgual(a[i], b[i])) return false;
    return true;
}

// Overload for float arrays, chosen over the generic template because it is more specialized.
// Calibration tables therefore compare with the NaN-aware value rule rather than through a
// VerificarIgual overload.
template <std::size_t N>
bool TabelasIguais(const std::array<float, N>& a, const std::array<float, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!VerificarValorIgual(a[i], b[i])) return false;
    return true;
}

}  // namespace

// Equal when == holds, so +0 and −0 match. Otherwise equal only when both values are NaN with
// identical 32-bit patterns; NaNs with a different sign or payload stay unequal.
bool VerificarValorIgual(float a, float b) {
    if (a == b) return true;
    return std::isnan(a) && std::isnan(b) && std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The same rule as the float version, applied to the 64-bit pattern of a double.
bool VerificarValorIgual(double a, double b) {
    if (a == b) return true;
    return std::isnan(a) && std::isnan(b) && std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Compares two date-times only by the second of the day they show, ignoring the date and the
// milliseconds. For example, 1.5 and 3.5 both give second 43200 and match. When either side yields
// no second, the values fall back to the bit-aware value comparison.
bool VerificarHorarioIgual(double a, double b) {
    const auto sa = SegundoDoDia(a);
    const auto sb = SegundoDoDia(b);
    if (sa && sb) return *sa == *sb;
    return VerificarValorIgual(a, b);
}

// Integer, flag and text members compare with their own ==, and the first member that differs ends
// the check.
bool VerificarIgual(const T_config_gerais& a, const T_config_gerais& b) {
    return a.NovoTagEquipamento == b.NovoTagEquipamento && a.NiveldeAcesso == b.NiveldeAcesso &&
           a.HabilitarColetaPenDrive == b.HabilitarColetaPenDrive && a.PrioridadeDeDados == b.PrioridadeDeDados &&
           a.PeriodoColeta == b.PeriodoColeta;
}

bool VerificarIgual(const T_interf_serial& a, const T_interf_serial& b) {
    return a.Modo == b.Modo && a.Endereco == b.Endereco && a.BaudRate == b.BaudRate && a.BitsParada == b.BitsParada &&
           a.Paridade == b.Paridade;
}

// Every member uses its own == except Horario. Horario goes through VerificarValorIgual, so the
// whole date-time value must match, date included.
bool VerificarIgual(const T_interf_ethernet& a, const T_interf_ethernet& b) {
    return a.DesabilitarTodosServicos == b.DesabilitarTodosServicos && a.ConfigIPAuto == b.ConfigIPAuto &&
           a.EnderecoIP == b.EnderecoIP && a.MascaraSubRede == b.MascaraSubRede && a.Gateway == b.Gateway &&
           a.DnsEnable == b.DnsEnable && a.ConfigDNSAuto == b.ConfigDNSAuto && a.ServidorDNS == b.ServidorDNS &&
           a.AcessoArquivosFTP == b.AcessoArquivosFTP && a.UsuarioFTP == b.UsuarioFTP && a.SenhaFTP == b.SenhaFTP &&
           a.PortaFTP == b.PortaFTP && a.EnvioColetaDiaria == b.EnvioColetaDiaria &&
           a.EnderecoIPColetaDiaria == b.EnderecoIPColetaDiaria && a.PortaColetaDiaria == b.PortaColetaDiaria &&
           a.UsuarioColetaDiaria == b.UsuarioColetaDiaria && a.SenhaColetaDiaria == b.SenhaColetaDiaria &&
           VerificarValorIgual(a.Horario, b.Horario) && a.HabilitarHTTP == b.HabilitarHTTP &&
           a.PortaHTTP == b.PortaHTTP && a.IntervaloAtualizacaoHTTP == b.IntervaloAtualizacaoHTTP &&
           a.HabilitarModbusTCP == b.HabilitarModbusTCP && a.PortaModbusTCP == b.PortaModbusTCP &&
           a.GatewayModbusTCP == b.GatewayModbusTCP && a.HabilitarSMTP == b.HabilitarSMTP &&
           a.EnderecoIPSMTP == b.EnderecoIPSMTP && a.UsuarioSMTP == b.UsuarioSMTP && a.SenhaSMTP == b.SenhaSMTP &&
           a.PortaSMTP == b.PortaSMTP && a.Remetente == b.Remetente && a.TituloEMail == b.TituloEMail &&
           a.Destinatarios == b.Destinatarios && a.Mensagem == b.Mensagem && a.HabilitarSNMP == b.HabilitarSNMP &&
           a.ComunidadePublica == b.ComunidadePublica && a.PortaLeituraSNMP == b.PortaLeituraSNMP &&
           a.HabilitarEnvioTraps == b.HabilitarEnvioTraps && a.EnderecoIPTraps == b.EnderecoIPTraps &&
           a.PortaTraps == b.PortaTraps;
}

// The calibration tables are compared over all of their entries, not only the first
// CalibracaoCount. Entries past the count still have to match.
bool VerificarIgual(const T_canal_analogico& a, const T_canal_analogico& b) {
    return a.CanalHabilitado == b.CanalHabilitado && a.Tag == b.Tag &&
           VerificarValorIgual(a.ValorDeErroAnalog, b.ValorDeErroAnalog) && a.Filtro == b.Filtro &&
           a.Ganho == b.Ganho && a.TipoEntrada == b.TipoEntrada && VerificarValorIgual(a.LimiteMin, b.LimiteMin) &&
           VerificarValorIgual(a.LimiteMax, b.LimiteMax) && a.TipoUnidade == b.TipoUnidade && a.Unidade == b.Unidade &&
           a.CasasDecimais == b.CasasDecimais && a.CalibracaoCount == b.CalibracaoCount &&
           TabelasIguais(a.PadraoCalib, b.PadraoCalib) && TabelasIguais(a.InstrumentoCalib, b.InstrumentoCalib);
}

// The Canais array uses the generic TabelasIguais, which calls the T_canal_analogico overload for
// each entry.
bool VerificarIgual(const T_canais_analogicos& a, const T_canais_analogicos& b) {
    return a.ConversorADInterno == b.ConversorADInterno && a.IntervaloVarredura == b.IntervaloVarredura &&
           TabelasIguais(a.Canais, b.Canais);
}

bool VerificarIgual(const T_canal_digital& a, const T_canal_digital& b) {
    return a.CanalHabilitado == b.CanalHabilitado && a.ModoEntrada == b.ModoEntrada &&
           a.ControleInterno == b.ControleInterno && a.Tag == b.Tag &&
           VerificarValorIgual(a.ValorNivel0, b.ValorNivel0) && VerificarValorIgual(a.ValorNivel1, b.ValorNivel1) &&
           a.Unidade == b.Unidade;
}

bool VerificarIgual(const T_rele& a, const T_rele& b) {
    return a.ModoEntrada == b.ModoEntrada && a.ControleInterno == b.ControleInterno;
}

// Both the channel array and the relay array must match entry by entry, each through its own
// per-entry overload.
bool VerificarIgual(const T_canais_digitais& a, const T_canais_digitais& b) {
    return TabelasIguais(a.Canais, b.Canais) && TabelasIguais(a.Reles, b.Reles);
}

bool VerificarIgual(const T_canal_remoto& a, const T_canal_remoto& b) {
    return a.CanalHabilitado == b.CanalHabilitado && a.Tag == b.Tag && a.Endereco == b.Endereco &&
           a.ComandoModbus == b.ComandoModbus && a.RegistradorInicial == b.RegistradorInicial &&
           a.NoRegistradores == b.NoRegistradores && VerificarValorIgual(a.ValorErro, b.ValorErro) &&
           a.Unidade == b.Unidade;
}

bool VerificarIgual(const T_canais_remotos& a, const T_canais_remotos& b) {
    return a.IntervaloVarredura == b.IntervaloVarredura && a.Retentativas == b.Retentativas &&
           a.TempoMaxResposta == b.TempoMaxResposta && a.TempoMinEntreComandos == b.TempoMinEntreComandos &&
           TabelasIguais(a.Canais, b.Canais);
}

bool VerificarIgual(const T_canal_virtual& a, const T_canal_virtual& b) {
    return a.CanalHabilitado == b.CanalHabilitado && a.Tag == b.Tag && a.Canal1 == b.Canal1 &&
           a.TipoCanal1 == b.TipoCanal1 && a.EndCanal1 == b.EndCanal1 && a.Operador == b.Operador &&
           a.Canal2 == b.Canal2 && a.TipoCanal2 == b.TipoCanal2 && a.EndCanal2 == b.EndCanal2 &&
           a.Unidade == b.Unidade && VerificarValorIgual(a.ValorErro, b.ValorErro) &&
           a.CasasDecimais == b.CasasDecimais;
}

bool VerificarIgual(const T_canais_virtuais& a, const T_canais_virtuais& b) {
    return TabelasIguais(a.Canais, b.Canais);
}

// The three time members use the bit-aware value rule, so they must match as whole date-time
// values. The channel-selection members use their own ==.
bool VerificarIgual(const T_registros& a, const T_registros& b) {
    return a.DesabilitarRegistros == b.DesabilitarRegistros && a.PermitirIniciComModbus == b.PermitirIniciComModbus &&
           a.PermitirFimComModbus == b.PermitirFimComModbus && a.Trigger == b.Trigger &&
           a.ModoRegistro == b.ModoRegistro && a.TipoMemoria == b.TipoMemoria &&
           a.HabilitaCriptografia == b.HabilitaCriptografia && a.ChaveCriptografia == b.ChaveCriptografia &&
           a.Unidadesde100MS == b.Unidadesde100MS && VerificarValorIgual(a.Horario, b.Horario) &&
           VerificarValorIgual(a.HorarioInicial, b.HorarioInicial) &&
           VerificarValorIgual(a.HorarioFinal, b.HorarioFinal) && a.CanaisAnalogicos == b.CanaisAnalogicos &&
           a.CanaisDigitais == b.CanaisDigitais && a.CanaisRemotos == b.CanaisRemotos &&
           a.CanaisVirtuais == b.CanaisVirtuais;
}

bool VerificarIgual(const T_alarme& a, const T_alarme& b) {
    return a.Tag == b.Tag && a.Canal == b.Canal && a.NomeCanal == b.NomeCanal && a.TipoCanal == b.TipoCanal &&
           VerificarValorIgual(a.ValorReferencia, b.ValorReferencia) && a.Condicao == b.Condicao &&
           a.EmailsDestino == b.EmailsDestino && VerificarValorIgual(a.Histerese, b.Histerese) &&
           a.EventoAssociado == b.EventoAssociado;
}

// The configured count and every slot of Alarmes are both compared, so unused slots past
// NoAlarmesConfigurados still have to match.
bool VerificarIgual(const T_alarmes& a, const T_alarmes& b) {
    return a.NoAlarmesConfigurados == b.NoAlarmesConfigurados && TabelasIguais(a.Alarmes, b.Alarmes);
}

// Sections are checked in the order written, and the first unequal section stops the rest from
// being compared.
bool VerificarIgual(const T_configuracao& a, const T_configuracao& b) {
    return VerificarIgual(a.ConfigGerais, b.ConfigGerais) && VerificarIgual(a.InterfaceSerial, b.InterfaceSerial) &&
           VerificarIgual(a.InterfaceEthernet, b.InterfaceEthernet) &&
           VerificarIgual(a.CanaisAnalogicos, b.CanaisAnalogicos) &&
           VerificarIgual(a.CanaisDigitais, b.CanaisDigitais) && VerificarIgual(a.CanaisRemotos, b.CanaisRemotos) &&
           VerificarIgual(a.CanaisVirtuais, b.CanaisVirtuais) && VerificarIgual(a.Registros, b.Registros) &&
           VerificarIgual(a.Alarmes, b.Alarmes);
}
