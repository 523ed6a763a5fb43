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

template <typename Bits, typename T>
bool ValorIgual(T a, T b) {
    return a == b || (std::isnan(a) && std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b));
}

}  // namespace

bool VerificarValorIgual(float a, float b) { return ValorIgual<uint32_t>(a, b); }
bool VerificarValorIgual(double a, double b) { return ValorIgual<uint64_t>(a, b); }

bool VerificarHorarioIgual(double a, double b) {
    const auto sa = SegundoDoDia(a);
    const auto sb = SegundoDoDia(b);
    if (sa && sb) return *sa == *sb;
    return VerificarValorIgual(a, b);
}

// Every record by the rows of its file table (config/Camposarquivo.h).
using namespace CamposArquivo;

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
