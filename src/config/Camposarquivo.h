#pragma once
// Each configuration section's values as the configuration file carries them, described once: the element
// name, the record member, the value a reader takes when the element is missing or does not convert, in
// the file's order. The file's writer and reader (Gerenciadorxml.cpp) and the records' comparison
// (Registrosconfiguracao.cpp) walk these rows; a field added to a record is its member and its rows here
// and in the register table of its section (transfer/Camposregistradores.h).
//
// The kind of a value follows from its member: a text, a whole number (TiposCanais and 16-bit members are
// written as whole numbers and read back within their range), a switch, a single-precision real (written
// as its exact double) or a date-time (days since 30/12/1899). A list row (TListaArquivo) marks where a list
// stands among the values: the section's own code writes and reads that list, beside its table.

#include "config/Registrosconfiguracao.h"

#include <tuple>
#include <type_traits>

// One value: its element, its member, its fallback.
template <typename R, typename M>
struct TCampoArquivo {
    const char* elemento;
    M R::*membro;
    double reserva = 0.0;  // numbers; a switch is true when this is not 0
    const char* reservaTexto = "";
    bool reservaAgora = false;  // date-times: the moment of reading
};

// A list's place among a section's values.
template <typename R>
struct TListaArquivo {
    const char* elemento;
};

// The tables, one per record, named after the record.
namespace CamposArquivo {

// clang-format off

// ---------------------------------------------------------------------------------------------------
// CONFIGURACOES_GERAIS, INTERFACE_SERIAL

inline constexpr std::tuple ConfigGerais{
    TCampoArquivo{"NovoTagEquipamento", &T_config_gerais::NovoTagEquipamento},
    TCampoArquivo{"NiveldeAcesso", &T_config_gerais::NiveldeAcesso},
    TCampoArquivo{"HabilitarColetaPenDrive", &T_config_gerais::HabilitarColetaPenDrive},
    TCampoArquivo{"PrioridadeDeDados", &T_config_gerais::PrioridadeDeDados},
    TCampoArquivo{"PeriodoColeta", &T_config_gerais::PeriodoColeta},
};

inline constexpr std::tuple InterfaceSerial{
    TCampoArquivo{"Modo", &T_interf_serial::Modo},
    TCampoArquivo{"Endereco", &T_interf_serial::Endereco},
    TCampoArquivo{"BaudRate", &T_interf_serial::BaudRate},
    TCampoArquivo{"BitsParada", &T_interf_serial::BitsParada},
    TCampoArquivo{"Paridade", &T_interf_serial::Paridade},
};

// ---------------------------------------------------------------------------------------------------
// INTERFACE_ETHERNET. The recipients are a list of texts of any length in the file (Destinatarios).

using E = T_interf_ethernet;
inline constexpr std::tuple InterfaceEthernet{
    TCampoArquivo{"DesabilitarTodosServicos", &E::DesabilitarTodosServicos},
    TCampoArquivo{"ConfigIPAuto", &E::ConfigIPAuto},
    TCampoArquivo{"EnderecoIP", &E::EnderecoIP},
    TCampoArquivo{"MascaraSubRede", &E::MascaraSubRede},
    TCampoArquivo{"Gateway", &E::Gateway},
    TCampoArquivo{"DnsEnable", &E::DnsEnable, 1},
    TCampoArquivo{"ConfigDNSAuto", &E::ConfigDNSAuto},
    TCampoArquivo{"ServidorDNS", &E::ServidorDNS},
    TCampoArquivo{"AcessoArquivosFTP", &E::AcessoArquivosFTP},
    TCampoArquivo{"UsuarioFTP", &E::UsuarioFTP},
    TCampoArquivo{"SenhaFTP", &E::SenhaFTP},
    TCampoArquivo{"PortaFTP", &E::PortaFTP},
    TCampoArquivo{"EnvioColetaDiaria", &E::EnvioColetaDiaria},
    TCampoArquivo{"EnderecoIPColetaDiaria", &E::EnderecoIPColetaDiaria},
    TCampoArquivo{"PortaColetaDiaria", &E::PortaColetaDiaria, 21},
    TCampoArquivo{"UsuarioColetaDiaria", &E::UsuarioColetaDiaria},
    TCampoArquivo{"SenhaColetaDiaria", &E::SenhaColetaDiaria},
    TCampoArquivo{"Horario", &E::Horario, 0, "", true},
    TCampoArquivo{"HabilitarHTTP", &E::HabilitarHTTP},
    TCampoArquivo{"PortaHTTP", &E::PortaHTTP},
    TCampoArquivo{"IntervaloAtualizacaoHTTP", &E::IntervaloAtualizacaoHTTP, 1},
    TCampoArquivo{"HabilitarModbusTCP", &E::HabilitarModbusTCP},
    TCampoArquivo{"PortaModbusTCP", &E::PortaModbusTCP},
    TCampoArquivo{"GatewayModbusTCP", &E::GatewayModbusTCP},
    TCampoArquivo{"HabilitarSMTP", &E::HabilitarSMTP},
    TCampoArquivo{"EnderecoIPSMTP", &E::EnderecoIPSMTP},
    TCampoArquivo{"UsuarioSMTP", &E::UsuarioSMTP},
    TCampoArquivo{"SenhaSMTP", &E::SenhaSMTP},
    TCampoArquivo{"PortaSMTP", &E::PortaSMTP},
    TCampoArquivo{"Remetente", &E::Remetente},
    TCampoArquivo{"TituloEMail", &E::TituloEMail},
    TCampoArquivo{"Mensagem", &E::Mensagem},
    TListaArquivo<E>{"Destinatarios"},
    TCampoArquivo{"HabilitarSNMP", &E::HabilitarSNMP},
    TCampoArquivo{"ComunidadePublica", &E::ComunidadePublica},
    TCampoArquivo{"PortaLeituraSNMP", &E::PortaLeituraSNMP},
    TCampoArquivo{"HabilitarEnvioTraps", &E::HabilitarEnvioTraps},
    TCampoArquivo{"EnderecoIPTraps", &E::EnderecoIPTraps},
    TCampoArquivo{"PortaTraps", &E::PortaTraps},
};

// ---------------------------------------------------------------------------------------------------
// CANAIS_ANALOGICOS: the section's settings, then a list of eight channels. Each channel ends with its two
// calibration tables, ten points each, whose texts always carry "," (written beside the writer).

inline constexpr std::tuple CanaisAnalogicos{
    TCampoArquivo{"ConversorADInterno", &T_canais_analogicos::ConversorADInterno},
    TCampoArquivo{"IntervaloVarredura", &T_canais_analogicos::IntervaloVarredura},
    TListaArquivo<T_canais_analogicos>{"Canais"},
};

using A = T_canal_analogico;
inline constexpr std::tuple CanalAnalogico{
    TCampoArquivo{"CanalHabilitado", &A::CanalHabilitado},
    TCampoArquivo{"Tag", &A::Tag},
    TCampoArquivo{"ValorDeErroAnalog", &A::ValorDeErroAnalog},
    TCampoArquivo{"Filtro", &A::Filtro},
    TCampoArquivo{"CasasDecimais", &A::CasasDecimais},
    TCampoArquivo{"Ganho", &A::Ganho},
    TCampoArquivo{"TipoEntrada", &A::TipoEntrada},
    TCampoArquivo{"LimiteMin", &A::LimiteMin},
    TCampoArquivo{"LimiteMax", &A::LimiteMax},
    TCampoArquivo{"TipoUnidade", &A::TipoUnidade},
    TCampoArquivo{"Unidade", &A::Unidade},
    TCampoArquivo{"CalibracaoCount", &A::CalibracaoCount},
    TListaArquivo<A>{"PadraoCalib"},
    TListaArquivo<A>{"InstrumentoCalib"},
};

// ---------------------------------------------------------------------------------------------------
// CANAIS_DIGITAIS: eight channels, then the two relays.

inline constexpr std::tuple CanaisDigitais{
    TListaArquivo<T_canais_digitais>{"Canais"},
    TListaArquivo<T_canais_digitais>{"Reles"},
};

inline constexpr std::tuple CanalDigital{
    TCampoArquivo{"CanalHabilitado", &T_canal_digital::CanalHabilitado},
    TCampoArquivo{"ModoEntrada", &T_canal_digital::ModoEntrada},
    TCampoArquivo{"ControleInterno", &T_canal_digital::ControleInterno},
    TCampoArquivo{"Tag", &T_canal_digital::Tag},
    TCampoArquivo{"ValorNivel0", &T_canal_digital::ValorNivel0},
    TCampoArquivo{"ValorNivel1", &T_canal_digital::ValorNivel1},
    TCampoArquivo{"Unidade", &T_canal_digital::Unidade},
};

inline constexpr std::tuple Rele{
    TCampoArquivo{"ModoEntrada", &T_rele::ModoEntrada},
    TCampoArquivo{"ControleInterno", &T_rele::ControleInterno},
};

// ---------------------------------------------------------------------------------------------------
// CANAIS_REMOTOS: the polling settings, then 64 channels.

inline constexpr std::tuple CanaisRemotos{
    TCampoArquivo{"IntervaloVarredura", &T_canais_remotos::IntervaloVarredura, 20},
    TCampoArquivo{"Retentativas", &T_canais_remotos::Retentativas},
    TCampoArquivo{"TempoMaxResposta", &T_canais_remotos::TempoMaxResposta, 1},
    TCampoArquivo{"TempoMinEntreComandos", &T_canais_remotos::TempoMinEntreComandos, 1},
    TListaArquivo<T_canais_remotos>{"Canais"},
};

inline constexpr std::tuple CanalRemoto{
    TCampoArquivo{"CanalHabilitado", &T_canal_remoto::CanalHabilitado},
    TCampoArquivo{"Tag", &T_canal_remoto::Tag},
    TCampoArquivo{"Endereco", &T_canal_remoto::Endereco},
    TCampoArquivo{"ComandoModbus", &T_canal_remoto::ComandoModbus},
    TCampoArquivo{"RegistradorInicial", &T_canal_remoto::RegistradorInicial},
    TCampoArquivo{"NoRegistradores", &T_canal_remoto::NoRegistradores, 1},
    TCampoArquivo{"ValorErro", &T_canal_remoto::ValorErro},
    TCampoArquivo{"Unidade", &T_canal_remoto::Unidade},
};

// ---------------------------------------------------------------------------------------------------
// CANAIS_VIRTUAIS: 128 channels. The file has each operand's reference before its kind, unlike the record.

inline constexpr std::tuple CanaisVirtuais{
    TListaArquivo<T_canais_virtuais>{"Canais"},
};

using V = T_canal_virtual;
inline constexpr std::tuple CanalVirtual{
    TCampoArquivo{"CanalHabilitado", &V::CanalHabilitado},
    TCampoArquivo{"Tag", &V::Tag},
    TCampoArquivo{"Canal1", &V::Canal1},
    TCampoArquivo{"EndCanal1", &V::EndCanal1},
    TCampoArquivo{"TipoCanal1", &V::TipoCanal1},
    TCampoArquivo{"Operador", &V::Operador},
    TCampoArquivo{"Canal2", &V::Canal2},
    TCampoArquivo{"EndCanal2", &V::EndCanal2},
    TCampoArquivo{"TipoCanal2", &V::TipoCanal2},
    TCampoArquivo{"Unidade", &V::Unidade},
    TCampoArquivo{"ValorErro", &V::ValorErro},
    TCampoArquivo{"CasasDecimais", &V::CasasDecimais},
};

// ---------------------------------------------------------------------------------------------------
// REGISTROS: the logging settings, then one list of logging flags per channel kind (whose "size" is "1",
// written beside the writer).

using L = T_registros;
inline constexpr std::tuple Registros{
    TCampoArquivo{"DesabilitarRegistros", &L::DesabilitarRegistros},
    TCampoArquivo{"PermitirIniciComModbus", &L::PermitirIniciComModbus},
    TCampoArquivo{"PermitirFimComModbus", &L::PermitirFimComModbus},
    TCampoArquivo{"Trigger", &L::Trigger},
    TCampoArquivo{"ModoRegistro", &L::ModoRegistro},
    TCampoArquivo{"TipoMemoria", &L::TipoMemoria},
    TCampoArquivo{"HabilitaCriptografia", &L::HabilitaCriptografia},
    TCampoArquivo{"ChaveCriptografia", &L::ChaveCriptografia},
    TCampoArquivo{"Horario", &L::Horario},
    TCampoArquivo{"Unidadesde100MS", &L::Unidadesde100MS},
    TCampoArquivo{"HorarioInicial", &L::HorarioInicial, 0, "", true},
    TCampoArquivo{"HorarioFinal", &L::HorarioFinal, 0, "", true},
    TListaArquivo<L>{"CanaisAnalogicos"},
    TListaArquivo<L>{"CanaisDigitais"},
    TListaArquivo<L>{"CanaisRemotos"},
    TListaArquivo<L>{"CanaisVirtuais"},
};

// ---------------------------------------------------------------------------------------------------
// ALARMES: the count in use, then all 32 alarms, also those past the count.

inline constexpr std::tuple Alarmes{
    TCampoArquivo{"NoAlarmesConfigurados", &T_alarmes::NoAlarmesConfigurados},
    TListaArquivo<T_alarmes>{"Alarmes"},
};

// The format's fallback for a missing alarm label or channel name is "0", not an empty text.
inline constexpr std::tuple Alarme{
    TCampoArquivo{"Tag", &T_alarme::Tag, 0, "0"},
    TCampoArquivo{"NomeCanal", &T_alarme::NomeCanal, 0, "0"},
    TCampoArquivo{"TipoCanal", &T_alarme::TipoCanal},
    TCampoArquivo{"Canal", &T_alarme::Canal},
    TCampoArquivo{"ValorReferencia", &T_alarme::ValorReferencia},
    TCampoArquivo{"Condicao", &T_alarme::Condicao},
    TCampoArquivo{"Histerese", &T_alarme::Histerese},
    TCampoArquivo{"EventoAssociado", &T_alarme::EventoAssociado},
    TCampoArquivo{"EmailsDestino", &T_alarme::EmailsDestino},
};

// clang-format on

}  // namespace CamposArquivo

// True when every member of the rows holds the same value in both records (reals by VerificarValorIgual).
template <typename R, typename M>
bool VerificarCampoIgual(const R& a, const R& b, const TCampoArquivo<R, M>& campo) {
    if constexpr (std::is_floating_point_v<M>)
        return VerificarValorIgual(a.*campo.membro, b.*campo.membro);
    else
        return a.*campo.membro == b.*campo.membro;
}
template <typename R>
bool VerificarCampoIgual(const R&, const R&, const TListaArquivo<R>&) {
    return true;
}
template <typename R, typename Tabela>
bool VerificarCamposIguais(const R& a, const R& b, const Tabela& tabela) {
    return std::apply([&](const auto&... campo) { return (VerificarCampoIgual(a, b, campo) && ...); }, tabela);
}
