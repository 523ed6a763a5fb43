#pragma once
// Each configuration section's values as the configuration file carries them, described once: the element
// name, the record member, the value a reader takes when the element is missing or does not convert, in
// the file's order. The file's writer, reader and text cut (Gerenciadorxml.cpp) and the records'
// comparison walk these rows; a field added to a record is its member and its rows here and in the
// register table of its section (transfer/Camposregistradores.h).
//
// The kind of a value follows from its member: a text, a whole number (TiposCanais and 16-bit members are
// written as whole numbers and read back within their range), a switch, a single-precision real (written
// as its exact double) or a date-time (days since 30/12/1899).

#include "config/Dadosconfiguracao.h"
#include "core/Registradoresdispositivo.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>

// One value: its element, its member, its fallback.
template <typename R, typename M>
struct TCampoArquivo {
    const char* elemento;
    M R::*membro;
    double reserva = 0.0;  // numbers; a switch is true when this is not 0
    const char* reservaTexto = nullptr;
    bool reservaAgora = false;  // date-times: the moment of reading
    qsizetype caracteres = 0;   // a text the device keeps: its room there; a read cuts it to that
};
// The record and the member's type follow from the member, for every compiler (not all deduce an
// aggregate's arguments by themselves).
template <typename R, typename M, typename... Resto>
TCampoArquivo(const char*, M R::*, Resto...) -> TCampoArquivo<R, M>;

// A text row with the device's room for it (0 for a text the device does not keep).
template <typename R>
constexpr TCampoArquivo<R, QString> Texto(const char* elemento, QString R::*membro, qsizetype caracteres,
                                          const char* reserva = nullptr) {
    return {elemento, membro, 0.0, reserva, false, caracteres};
}

// A list of plain values, one element named `entrada` each, whose "type" and "size" are the list's own.
// Its entries are read by position; one that holds no value of its kind is 0, false or an empty text.
// A fixed table keeps what it held where the file has no entry; a list of texts is rebuilt from the file
// whatever it held, with at most `entradas` texts, each cut to `caracteres`.
template <typename R, typename M>
struct TListaArquivo {
    const char* elemento;
    const char* entrada;
    M R::*membro;
    const char* tipo;
    const char* tamanho;
    qsizetype entradas = 0;
    qsizetype caracteres = 0;
};
template <typename R, typename M, typename... Resto>
TListaArquivo(const char*, const char*, M R::*, Resto...) -> TListaArquivo<R, M>;

// A record's fixed table as a list of elements named `entrada`, each with the rows of `campos`.
template <typename R, typename E, std::size_t N, typename Campos>
struct TTabelaArquivo {
    const char* elemento;
    const char* entrada;
    std::array<E, N> R::*membro;
    const Campos* campos;
};
template <typename R, typename E, std::size_t N, typename Campos>
TTabelaArquivo(const char*, const char*, std::array<E, N> R::*, const Campos*) -> TTabelaArquivo<R, E, N, Campos>;

// A record in the element `elemento`, with the rows of `campos`.
template <typename R, typename M, typename Campos>
struct TSecaoArquivo {
    const char* elemento;
    M R::*membro;
    const Campos* campos;
};
template <typename R, typename M, typename Campos>
TSecaoArquivo(const char*, M R::*, const Campos*) -> TSecaoArquivo<R, M, Campos>;

// The tables, one per record, named after the record.
namespace CamposArquivo {

// The device's room for the texts it keeps.
using RegistradoresDispositivo::CaracteresComunidade;
using RegistradoresDispositivo::CaracteresIP;
using RegistradoresDispositivo::CaracteresMensagem;
using RegistradoresDispositivo::CaracteresNome;
using RegistradoresDispositivo::CaracteresSenha;
using RegistradoresDispositivo::CaracteresSenhaSMTP;
using RegistradoresDispositivo::CaracteresTag;
using RegistradoresDispositivo::CaracteresTituloEMail;
using RegistradoresDispositivo::CaracteresUnidade;

// clang-format off

inline constexpr std::tuple ConfigGerais{
    Texto("NovoTagEquipamento", &T_config_gerais::NovoTagEquipamento, CaracteresTag),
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

using E = T_interf_ethernet;
inline constexpr std::tuple InterfaceEthernet{
    TCampoArquivo{"DesabilitarTodosServicos", &E::DesabilitarTodosServicos},
    TCampoArquivo{"ConfigIPAuto", &E::ConfigIPAuto},
    Texto("EnderecoIP", &E::EnderecoIP, CaracteresIP),
    Texto("MascaraSubRede", &E::MascaraSubRede, CaracteresIP),
    Texto("Gateway", &E::Gateway, CaracteresIP),
    TCampoArquivo{"DnsEnable", &E::DnsEnable, 1},
    TCampoArquivo{"ConfigDNSAuto", &E::ConfigDNSAuto},
    Texto("ServidorDNS", &E::ServidorDNS, CaracteresIP),
    TCampoArquivo{"AcessoArquivosFTP", &E::AcessoArquivosFTP},
    Texto("UsuarioFTP", &E::UsuarioFTP, CaracteresNome),
    Texto("SenhaFTP", &E::SenhaFTP, CaracteresSenha),
    TCampoArquivo{"PortaFTP", &E::PortaFTP},
    TCampoArquivo{"EnvioColetaDiaria", &E::EnvioColetaDiaria},
    Texto("EnderecoIPColetaDiaria", &E::EnderecoIPColetaDiaria, CaracteresNome),
    TCampoArquivo{"PortaColetaDiaria", &E::PortaColetaDiaria, 21},
    Texto("UsuarioColetaDiaria", &E::UsuarioColetaDiaria, CaracteresNome),
    Texto("SenhaColetaDiaria", &E::SenhaColetaDiaria, CaracteresSenha),
    TCampoArquivo{"Horario", &E::Horario, 0, "", true},
    TCampoArquivo{"HabilitarHTTP", &E::HabilitarHTTP},
    TCampoArquivo{"PortaHTTP", &E::PortaHTTP},
    TCampoArquivo{"IntervaloAtualizacaoHTTP", &E::IntervaloAtualizacaoHTTP, 1},
    TCampoArquivo{"HabilitarModbusTCP", &E::HabilitarModbusTCP},
    TCampoArquivo{"PortaModbusTCP", &E::PortaModbusTCP},
    TCampoArquivo{"GatewayModbusTCP", &E::GatewayModbusTCP},
    TCampoArquivo{"HabilitarSMTP", &E::HabilitarSMTP},
    Texto("EnderecoIPSMTP", &E::EnderecoIPSMTP, CaracteresNome),
    Texto("UsuarioSMTP", &E::UsuarioSMTP, CaracteresNome),
    Texto("SenhaSMTP", &E::SenhaSMTP, CaracteresSenhaSMTP),
    TCampoArquivo{"PortaSMTP", &E::PortaSMTP},
    Texto("Remetente", &E::Remetente, CaracteresNome),
    Texto("TituloEMail", &E::TituloEMail, CaracteresTituloEMail),
    Texto("Mensagem", &E::Mensagem, CaracteresMensagem),
    TListaArquivo{"Destinatarios", "Destinatario", &E::Destinatarios, "AnsiString", "255",
                  qsizetype(NumDestinatarios), CaracteresNome},
    TCampoArquivo{"HabilitarSNMP", &E::HabilitarSNMP},
    Texto("ComunidadePublica", &E::ComunidadePublica, CaracteresComunidade),
    TCampoArquivo{"PortaLeituraSNMP", &E::PortaLeituraSNMP},
    TCampoArquivo{"HabilitarEnvioTraps", &E::HabilitarEnvioTraps},
    Texto("EnderecoIPTraps", &E::EnderecoIPTraps, CaracteresNome),
    TCampoArquivo{"PortaTraps", &E::PortaTraps},
};

// Both calibration tables are whole in the file, whatever CalibracaoCount says.

using A = T_canal_analogico;
inline constexpr std::tuple CanalAnalogico{
    TCampoArquivo{"CanalHabilitado", &A::CanalHabilitado},
    Texto("Tag", &A::Tag, CaracteresTag),
    TCampoArquivo{"ValorDeErroAnalog", &A::ValorDeErroAnalog},
    TCampoArquivo{"Filtro", &A::Filtro},
    TCampoArquivo{"CasasDecimais", &A::CasasDecimais},
    TCampoArquivo{"Ganho", &A::Ganho},
    TCampoArquivo{"TipoEntrada", &A::TipoEntrada},
    TCampoArquivo{"LimiteMin", &A::LimiteMin},
    TCampoArquivo{"LimiteMax", &A::LimiteMax},
    TCampoArquivo{"TipoUnidade", &A::TipoUnidade},
    Texto("Unidade", &A::Unidade, CaracteresUnidade),
    TCampoArquivo{"CalibracaoCount", &A::CalibracaoCount},
    TListaArquivo{"PadraoCalib", "padrao", &A::PadraoCalib, "5", "255"},
    TListaArquivo{"InstrumentoCalib", "Instrumento", &A::InstrumentoCalib, "5", "255"},
};

inline constexpr std::tuple CanaisAnalogicos{
    TCampoArquivo{"ConversorADInterno", &T_canais_analogicos::ConversorADInterno},
    TCampoArquivo{"IntervaloVarredura", &T_canais_analogicos::IntervaloVarredura},
    TTabelaArquivo{"Canais", "Canal", &T_canais_analogicos::Canais, &CanalAnalogico},
};

inline constexpr std::tuple CanalDigital{
    TCampoArquivo{"CanalHabilitado", &T_canal_digital::CanalHabilitado},
    TCampoArquivo{"ModoEntrada", &T_canal_digital::ModoEntrada},
    TCampoArquivo{"ControleInterno", &T_canal_digital::ControleInterno},
    Texto("Tag", &T_canal_digital::Tag, CaracteresTag),
    TCampoArquivo{"ValorNivel0", &T_canal_digital::ValorNivel0},
    TCampoArquivo{"ValorNivel1", &T_canal_digital::ValorNivel1},
    Texto("Unidade", &T_canal_digital::Unidade, CaracteresUnidade),
};

inline constexpr std::tuple Rele{
    TCampoArquivo{"ModoEntrada", &T_rele::ModoEntrada},
    TCampoArquivo{"ControleInterno", &T_rele::ControleInterno},
};

inline constexpr std::tuple CanaisDigitais{
    TTabelaArquivo{"Canais", "Canal", &T_canais_digitais::Canais, &CanalDigital},
    TTabelaArquivo{"Reles", "Rele", &T_canais_digitais::Reles, &Rele},
};

inline constexpr std::tuple CanalRemoto{
    TCampoArquivo{"CanalHabilitado", &T_canal_remoto::CanalHabilitado},
    Texto("Tag", &T_canal_remoto::Tag, CaracteresTag),
    TCampoArquivo{"Endereco", &T_canal_remoto::Endereco},
    TCampoArquivo{"ComandoModbus", &T_canal_remoto::ComandoModbus},
    TCampoArquivo{"RegistradorInicial", &T_canal_remoto::RegistradorInicial},
    TCampoArquivo{"NoRegistradores", &T_canal_remoto::NoRegistradores, 1},
    TCampoArquivo{"ValorErro", &T_canal_remoto::ValorErro},
    Texto("Unidade", &T_canal_remoto::Unidade, CaracteresUnidade),
};

inline constexpr std::tuple CanaisRemotos{
    TCampoArquivo{"IntervaloVarredura", &T_canais_remotos::IntervaloVarredura, 20},
    TCampoArquivo{"Retentativas", &T_canais_remotos::Retentativas},
    TCampoArquivo{"TempoMaxResposta", &T_canais_remotos::TempoMaxResposta, 1},
    TCampoArquivo{"TempoMinEntreComandos", &T_canais_remotos::TempoMinEntreComandos, 1},
    TTabelaArquivo{"Canais", "Canal", &T_canais_remotos::Canais, &CanalRemoto},
};

// The file has each operand's reference before its kind, unlike the record.

using V = T_canal_virtual;
inline constexpr std::tuple CanalVirtual{
    TCampoArquivo{"CanalHabilitado", &V::CanalHabilitado},
    Texto("Tag", &V::Tag, CaracteresTag),
    Texto("Canal1", &V::Canal1, CaracteresTag),
    TCampoArquivo{"EndCanal1", &V::EndCanal1},
    TCampoArquivo{"TipoCanal1", &V::TipoCanal1},
    TCampoArquivo{"Operador", &V::Operador},
    Texto("Canal2", &V::Canal2, 0),
    TCampoArquivo{"EndCanal2", &V::EndCanal2},
    TCampoArquivo{"TipoCanal2", &V::TipoCanal2},
    Texto("Unidade", &V::Unidade, CaracteresUnidade),
    TCampoArquivo{"ValorErro", &V::ValorErro},
    TCampoArquivo{"CasasDecimais", &V::CasasDecimais},
};

inline constexpr std::tuple CanaisVirtuais{
    TTabelaArquivo{"Canais", "Canal", &T_canais_virtuais::Canais, &CanalVirtual},
};

using L = T_registros;
inline constexpr std::tuple Registros{
    TCampoArquivo{"DesabilitarRegistros", &L::DesabilitarRegistros},
    TCampoArquivo{"PermitirIniciComModbus", &L::PermitirIniciComModbus},
    TCampoArquivo{"PermitirFimComModbus", &L::PermitirFimComModbus},
    TCampoArquivo{"Trigger", &L::Trigger},
    TCampoArquivo{"ModoRegistro", &L::ModoRegistro},
    TCampoArquivo{"TipoMemoria", &L::TipoMemoria},
    TCampoArquivo{"HabilitaCriptografia", &L::HabilitaCriptografia},
    Texto("ChaveCriptografia", &L::ChaveCriptografia, 0),
    TCampoArquivo{"Horario", &L::Horario},
    TCampoArquivo{"Unidadesde100MS", &L::Unidadesde100MS},
    TCampoArquivo{"HorarioInicial", &L::HorarioInicial, 0, "", true},
    TCampoArquivo{"HorarioFinal", &L::HorarioFinal, 0, "", true},
    TListaArquivo{"CanaisAnalogicos", "CanalAnalogico", &L::CanaisAnalogicos, "BOOL", "1"},
    TListaArquivo{"CanaisDigitais", "CanalDigital", &L::CanaisDigitais, "BOOL", "1"},
    TListaArquivo{"CanaisRemotos", "CanalRemoto", &L::CanaisRemotos, "BOOL", "1"},
    TListaArquivo{"CanaisVirtuais", "CanalVirtual", &L::CanaisVirtuais, "BOOL", "1"},
};

// The format's fallback for a missing alarm label or channel name is "0", not an empty text.
inline constexpr std::tuple Alarme{
    Texto("Tag", &T_alarme::Tag, 0, "0"),
    Texto("NomeCanal", &T_alarme::NomeCanal, CaracteresTag, "0"),
    TCampoArquivo{"TipoCanal", &T_alarme::TipoCanal},
    TCampoArquivo{"Canal", &T_alarme::Canal},
    TCampoArquivo{"ValorReferencia", &T_alarme::ValorReferencia},
    TCampoArquivo{"Condicao", &T_alarme::Condicao},
    TCampoArquivo{"Histerese", &T_alarme::Histerese},
    TCampoArquivo{"EventoAssociado", &T_alarme::EventoAssociado},
    TCampoArquivo{"EmailsDestino", &T_alarme::EmailsDestino},
};

// All 32 alarms, also those past the count.
inline constexpr std::tuple Alarmes{
    TCampoArquivo{"NoAlarmesConfigurados", &T_alarmes::NoAlarmesConfigurados},
    TTabelaArquivo{"Alarmes", "Alarme", &T_alarmes::Alarmes, &Alarme},
};

// The device element: the nine sections in the file's order.

using C = T_configuracao;
inline constexpr std::tuple Secoes{
    TSecaoArquivo{"CONFIGURACOES_GERAIS", &C::ConfigGerais, &ConfigGerais},
    TSecaoArquivo{"INTERFACE_SERIAL", &C::InterfaceSerial, &InterfaceSerial},
    TSecaoArquivo{"INTERFACE_ETHERNET", &C::InterfaceEthernet, &InterfaceEthernet},
    TSecaoArquivo{"CANAIS_ANALOGICOS", &C::CanaisAnalogicos, &CanaisAnalogicos},
    TSecaoArquivo{"CANAIS_DIGITAIS", &C::CanaisDigitais, &CanaisDigitais},
    TSecaoArquivo{"CANAIS_REMOTOS", &C::CanaisRemotos, &CanaisRemotos},
    TSecaoArquivo{"CANAIS_VIRTUAIS", &C::CanaisVirtuais, &CanaisVirtuais},
    TSecaoArquivo{"REGISTROS", &C::Registros, &Registros},
    TSecaoArquivo{"ALARMES", &C::Alarmes, &Alarmes},
};

// clang-format on

}  // namespace CamposArquivo

// True when every member of the rows holds the same value in both records: reals by VerificarValorIgual,
// records by their own rows, lists and tables entry by entry.
template <typename R, typename Tabela>
bool VerificarCamposIguais(const R& a, const R& b, const Tabela& tabela) {
    const auto igual = [](const auto& x, const auto& y) {
        if constexpr (requires { VerificarIgual(x, y); })
            return VerificarIgual(x, y);
        else if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(x)>>)
            return VerificarValorIgual(x, y);
        else
            return x == y;
    };
    const auto iguais = [&]<typename Campo>(const Campo& campo) {
        if constexpr (requires { campo.entrada; })
            return std::ranges::equal(a.*campo.membro, b.*campo.membro, igual);
        else
            return igual(a.*campo.membro, b.*campo.membro);
    };
    return std::apply([&](const auto&... campo) { return (iguais(campo) && ...); }, tabela);
}

// The characters the rows of `tabela` (a record's, or the sections', with the rows of every record below them)
// cut member `membro` of a record R to, or -1 when no row has the member.
template <typename R, typename M>
struct CEspacoNoArquivo {
    M R::*membro;
    qsizetype caracteres = -1;

    template <typename... Campos>
    constexpr void operator()(const std::tuple<Campos...>& campos) {
        std::apply([&](const auto&... campo) { (Campo(campo), ...); }, campos);
    }
    constexpr void Campo(const TCampoArquivo<R, M>& campo) {
        if (campo.membro == membro) caracteres = campo.caracteres;
    }
    constexpr void Campo(const TListaArquivo<R, M>& lista) {
        if (lista.membro == membro) caracteres = lista.caracteres;
    }
    template <typename S, typename N, typename Campos>
    constexpr void Campo(const TSecaoArquivo<S, N, Campos>& secao) {
        (*this)(*secao.campos);
    }
    template <typename S, typename E, std::size_t N, typename Campos>
    constexpr void Campo(const TTabelaArquivo<S, E, N, Campos>& tabela) {
        (*this)(*tabela.campos);
    }
    template <typename Outro>
    constexpr void Campo(const Outro&) {}
};
template <typename R, typename M, typename Tabela>
constexpr qsizetype CaracteresNoArquivo(M R::*membro, const Tabela& tabela) {
    CEspacoNoArquivo<R, M> espaco{membro};
    espaco(tabela);
    return espaco.caracteres;
}
