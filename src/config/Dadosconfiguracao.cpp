#include "config/Dadosconfiguracao.h"

#include "config/Camposarquivo.h"

#include <bit>
#include <cmath>
#include <optional>

namespace {

constexpr double MsPorDia = 86400000.0;

// Second of the day that a date-time shows, as a time text would show it: rounded to the millisecond
// first, then the milliseconds dropped; a negative date-time shows the time of day of its magnitude.
std::optional<int64_t> SegundoDoDia(double dataHora) {
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 1.0e9) return std::nullopt;
    int64_t ms = std::llround(dataHora * MsPorDia);
    if (ms < 0) ms = -ms;
    return (ms % static_cast<int64_t>(MsPorDia)) / 1000;
}

template <std::size_t N>
bool TabelasIguais(const std::array<float, N>& a, const std::array<float, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!VerificarValorIgual(a[i], b[i])) return false;
    return true;
}

}  // namespace

bool VerificarValorIgual(float a, float b) {
    if (a == b) return true;
    return std::isnan(a) && std::isnan(b) && std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool VerificarValorIgual(double a, double b) {
    if (a == b) return true;
    return std::isnan(a) && std::isnan(b) && std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool VerificarHorarioIgual(double a, double b) {
    const auto sa = SegundoDoDia(a);
    const auto sb = SegundoDoDia(b);
    if (sa && sb) return *sa == *sb;
    return VerificarValorIgual(a, b);
}

// Every value and table a record's file table names (config/Camposarquivo.h), then its other lists.
using namespace CamposArquivo;

// The records that are only their table.
#define IGUAL_PELA_TABELA(Tipo, Tabela) \
    bool VerificarIgual(const Tipo& a, const Tipo& b) { return VerificarCamposIguais(a, b, Tabela); }

IGUAL_PELA_TABELA(T_config_gerais, ConfigGerais)
IGUAL_PELA_TABELA(T_interf_serial, InterfaceSerial)
IGUAL_PELA_TABELA(T_canais_analogicos, CanaisAnalogicos)
IGUAL_PELA_TABELA(T_canal_digital, CanalDigital)
IGUAL_PELA_TABELA(T_rele, Rele)
IGUAL_PELA_TABELA(T_canais_digitais, CanaisDigitais)
IGUAL_PELA_TABELA(T_canal_remoto, CanalRemoto)
IGUAL_PELA_TABELA(T_canais_remotos, CanaisRemotos)
IGUAL_PELA_TABELA(T_canal_virtual, CanalVirtual)
IGUAL_PELA_TABELA(T_canais_virtuais, CanaisVirtuais)
IGUAL_PELA_TABELA(T_alarme, Alarme)
IGUAL_PELA_TABELA(T_alarmes, Alarmes)

#undef IGUAL_PELA_TABELA

bool VerificarIgual(const T_interf_ethernet& a, const T_interf_ethernet& b) {
    return VerificarCamposIguais(a, b, InterfaceEthernet) && a.Destinatarios == b.Destinatarios;
}

bool VerificarIgual(const T_canal_analogico& a, const T_canal_analogico& b) {
    return VerificarCamposIguais(a, b, CanalAnalogico) && TabelasIguais(a.PadraoCalib, b.PadraoCalib) &&
           TabelasIguais(a.InstrumentoCalib, b.InstrumentoCalib);
}

bool VerificarIgual(const T_registros& a, const T_registros& b) {
    return VerificarCamposIguais(a, b, Registros) && a.CanaisAnalogicos == b.CanaisAnalogicos &&
           a.CanaisDigitais == b.CanaisDigitais && a.CanaisRemotos == b.CanaisRemotos &&
           a.CanaisVirtuais == b.CanaisVirtuais;
}

bool VerificarIgual(const T_configuracao& a, const T_configuracao& b) {
    return VerificarIgual(a.ConfigGerais, b.ConfigGerais) && VerificarIgual(a.InterfaceSerial, b.InterfaceSerial) &&
           VerificarIgual(a.InterfaceEthernet, b.InterfaceEthernet) &&
           VerificarIgual(a.CanaisAnalogicos, b.CanaisAnalogicos) &&
           VerificarIgual(a.CanaisDigitais, b.CanaisDigitais) && VerificarIgual(a.CanaisRemotos, b.CanaisRemotos) &&
           VerificarIgual(a.CanaisVirtuais, b.CanaisVirtuais) && VerificarIgual(a.Registros, b.Registros) &&
           VerificarIgual(a.Alarmes, b.Alarmes);
}
