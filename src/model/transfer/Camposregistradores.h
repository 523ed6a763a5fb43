#pragma once
// Each configuration section's device registers, described once, in the order the requests go; the section
// transfers (transfer/Transferencia*.cpp) walk these rows both ways, and the round-trip test takes its
// cases from them. A section record's own member travels once; a table element's member (a channel) once
// per admitted element at `registrador + passo * i`. Rows of other kinds go in their place to the section's
// own code, and what fits no row stays written by hand beside its table.
//
// Each table's rows are made by its section's TLinhas, which takes members of the section's record and of
// its table's element only, and checks each row whole against its member's type: a row that names another
// record's member, whose encoding does not fit its member (a whole number's sign extension included), a
// text in no register, a bit vector of anything but bits, or a stride that lets one element's value run
// into the next element's does not compile, the error at the row. Nor do tables of which two rows, over all
// their elements, take one register (RegistradorCompartilhado, checked in transfer/Transferenciatabelas.cpp
// with what is written by hand beside the tables), nor a text whose registers hold more or fewer characters
// than the configuration file's row cuts it to (TextoForaDoEspaco, checked there too).

#include "config/Camposarquivo.h"
#include "config/Dadosconfiguracao.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "transfer/Secaotransferencia.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <vector>

// Each encoding with the members it serves.
enum class TCodificacao {
    Inteiro,        // a whole number in one register; a read sign-extends from 16 bits
    SemSinal,       // a whole number in one register; a read zero-extends
    Booleano,       // a switch in one register, 1 or 0; any value but 0 reads as true
    Float,          // a single (or each of an array of them) as IEEE bits in two registers, high word first;
                    // a failed read stores 0.0
    FloatMantido,   // a single the same way, but a failed read leaves it as it was
    Texto,          // a text, two 8-bit characters to a register, in `tamanho` registers
    EnderecoIP,     // a text holding a dotted IPv4 address, two fields to a register, in `tamanho` registers
    InteiroDeReal,  // a real the device keeps as a signed 16-bit integer (truncated, held in range)
};

template <typename T>
constexpr bool EhArrayDeFloat = false;
template <std::size_t N>
constexpr bool EhArrayDeFloat<std::array<float, N>> = true;
// A bit of a bit vector: a switch, or a whole number that any value but 0 sets (and a read sets to 1).
template <typename T>
constexpr bool EhBit = std::is_integral_v<T>;
template <typename T>
constexpr bool EhArrayDeBits = false;
template <typename T, std::size_t N>
constexpr bool EhArrayDeBits<std::array<T, N>> = EhBit<T>;

// True when `codificacao` serves a member of type M, as the list above says. A whole number's member holds
// every value its register reads as: -32768 to 32767 for Inteiro, 0 to 65535 for SemSinal. So the sign
// extension is chosen with the member's type: SemSinal over an int16_t (40000 would read negative) and
// Inteiro over an unsigned type (-1 would read as its largest value) are refused.
template <typename M>
consteval bool VerificarCodificacao(TCodificacao codificacao) {
    if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
        // Widened first, so no comparison mixes signed and unsigned.
        const auto menor = static_cast<std::intmax_t>(std::numeric_limits<M>::min());
        const auto maior = static_cast<std::uintmax_t>(std::numeric_limits<M>::max());
        if (codificacao == TCodificacao::Inteiro) return menor <= INT16_MIN && maior >= INT16_MAX;
        if (codificacao == TCodificacao::SemSinal) return maior >= UINT16_MAX;
    }
    switch (codificacao) {
    case TCodificacao::Inteiro:
    case TCodificacao::SemSinal: return false;
    case TCodificacao::Booleano: return std::is_same_v<M, bool>;
    case TCodificacao::Float: return std::is_same_v<M, float> || EhArrayDeFloat<M>;
    case TCodificacao::FloatMantido: return std::is_same_v<M, float>;
    case TCodificacao::Texto:
    case TCodificacao::EnderecoIP: return std::is_same_v<M, QString>;
    case TCodificacao::InteiroDeReal: return std::is_floating_point_v<M>;
    }
    return false;
}

// The registers one value of a member of type M takes in `codificacao`: two for a real, two for each real of
// an array of them, `tamanho` for a text or an address, one for anything else.
template <typename M>
constexpr int RegistradoresDoValor(TCodificacao codificacao, int tamanho) {
    if constexpr (EhArrayDeFloat<M>) return 2 * static_cast<int>(std::tuple_size_v<M>);
    switch (codificacao) {
    case TCodificacao::Float:
    case TCodificacao::FloatMantido: return 2;
    case TCodificacao::Texto:
    case TCodificacao::EnderecoIP: return tamanho;
    default: return 1;
    }
}

template <typename R, typename M>
struct TCampoRegistrador {
    int registrador;
    int passo;  // between one element and the next; 0 for a section record's own member
    TCodificacao codificacao;
    M R::*membro;
    int tamanho = 1;  // registers of a text or an address
};
// The record and the member's type follow from the member, for every compiler (not all deduce an
// aggregate's arguments by themselves); so for the other rows.
template <typename R, typename M, typename... Resto>
TCampoRegistrador(int, int, TCodificacao, M R::*, Resto...) -> TCampoRegistrador<R, M>;

// One member of every element, admitted or not, or a record's own array of them, as a bit vector (EhBit).
template <typename R, typename M>
struct TBits {
    int registrador;
    int tamanho;  // registers; 16 elements to each
    M R::*membro;
};
template <typename R, typename M>
TBits(int, int, M R::*) -> TBits<R, M>;

// What a section without a table has for its elements.
struct TSemElementos {};

// Called only for a wrong row, each named for what is wrong with it: the call is no constant expression, so
// the row does not compile, and the error names the fault.
void CodificacaoNaoServeAoMembro();
void TextoSemRegistradores();
void BitsNaoServemAoMembro();
void PassoNaoServeAoMembro();

// The rows of one section's table: members of its record `Registro`, or of `Elemento`, the element of its
// table (a channel, an alarm). A member of any other record finds no function, and a row wrong in itself
// stops the compilation, both at the row: an encoding that does not serve its member (VerificarCodificacao),
// a text or an address in no register, a bit vector over anything but a bit (EhBit) of each element or the
// record's own array of bits, a stride on the record's own member, or an element's stride shorter than its
// value (so that element i + 1 would begin inside element i; a stride of 0 puts every element on one place).
template <typename Registro, typename Elemento = TSemElementos>
struct TLinhas {
    template <typename M>
    static consteval TCampoRegistrador<Registro, M> Campo(int registrador, int passo, TCodificacao codificacao,
                                                          M Registro::*membro, int tamanho = 1) {
        VerificarCampo<M>(codificacao, tamanho);
        if (passo != 0) PassoNaoServeAoMembro();
        return {registrador, passo, codificacao, membro, tamanho};
    }
    template <typename M>
    static consteval TCampoRegistrador<Elemento, M> Campo(int registrador, int passo, TCodificacao codificacao,
                                                          M Elemento::*membro, int tamanho = 1) {
        VerificarCampo<M>(codificacao, tamanho);
        if (passo < RegistradoresDoValor<M>(codificacao, tamanho)) PassoNaoServeAoMembro();
        return {registrador, passo, codificacao, membro, tamanho};
    }
    template <typename M>
    static consteval TBits<Registro, M> Bits(int registrador, int tamanho, M Registro::*membro) {
        if (!EhArrayDeBits<M>) BitsNaoServemAoMembro();
        return {registrador, tamanho, membro};
    }
    template <typename M>
    static consteval TBits<Elemento, M> Bits(int registrador, int tamanho, M Elemento::*membro) {
        if (!EhBit<M>) BitsNaoServemAoMembro();
        return {registrador, tamanho, membro};
    }

private:
    template <typename M>
    static consteval void VerificarCampo(TCodificacao codificacao, int tamanho) {
        if (!VerificarCodificacao<M>(codificacao)) CodificacaoNaoServeAoMembro();
        if ((codificacao == TCodificacao::Texto || codificacao == TCodificacao::EnderecoIP) && tamanho < 1)
            TextoSemRegistradores();
    }
};

// Rows that go only while `condicao` holds for the section record (on a read, as just read): a service's
// settings while its switch is on.
template <typename R, typename Linhas>
struct TSe {
    bool (*condicao)(const R&);
    Linhas linhas;
};
template <typename R, typename Linhas>
TSe(bool (*)(const R&), Linhas) -> TSe<R, Linhas>;

// Rows of the Ethernet interface that its own code carries (transfer/Transferenciaethernet.cpp): a server
// that goes as an address or as a host name, which one told by a bit of the flag word; a user name split
// over two register groups; the upload time; the recipients; a switch that is a bit of the flag word; the
// Modbus TCP word, which packs two switches.
//
// A host name, a sender or a recipient.
using RegistradoresDispositivo::RegistradoresNome;
// The recipients take the device's NumDestinatarios slots; the register after the last one is the SNMP switch.
struct TServidor {
    int registradorIP;
    int registradorNome;
    int bit;
    QString T_interf_ethernet::*membro;
};
struct TUsuario {
    int registrador;
    int tamanho;
    int registradorResto;
    int tamanhoResto;
    QString T_interf_ethernet::*membro;
};
struct THorario {
    int registrador;
    double T_interf_ethernet::*membro;
};
struct TDestinatarios {
    int registrador;  // the count; slot k at registrador + 1 + RegistradoresNome * k
};
struct TBitIndicador {
    int bit;
    bool T_interf_ethernet::*membro;
};
struct TModbusTCP {
    int registrador;
};
// Between groups of a long write, where the window may repaint.
struct TPausa {};

// Where an alarm's labels, which the device does not keep, are derived from its channel reference on a
// read (transfer/Transferenciatabelas.cpp).
struct TRotulosAlarme {};

// A moment of the logging settings in 3 registers (seconds, minutes, hours) or 6 (and day, month, year).
// The section's own code writes and reads it (transfer/Transferenciaregistros.cpp).
struct TMomento {
    int registrador;
    double T_registros::*membro;
    bool comData;
};

// Rows of a table's elements that go together, element by element. A type of its own rather than another
// name for std::tuple, whose arguments not every compiler deduces through such a name.
template <typename... Campos>
struct TPassagem {
    constexpr explicit TPassagem(Campos... c) : campos(c...) {}
    std::tuple<Campos...> campos;
};

namespace CamposRegistradores {

using RegistradoresDispositivo::RegistradoresComunidade;
using RegistradoresDispositivo::RegistradoresMensagem;
using RegistradoresDispositivo::RegistradoresSenha;
using RegistradoresDispositivo::RegistradoresSenhaSMTP;
using RegistradoresDispositivo::RegistradoresTag;
using RegistradoresDispositivo::RegistradoresTituloEMail;
using RegistradoresDispositivo::RegistradoresUnidade;

// The general settings, after the device clock on a write (by hand). 1511 belongs to no field and is left
// alone.
// clang-format off
using LinhasGerais = TLinhas<T_config_gerais>;
inline constexpr std::tuple ConfigGerais{
    LinhasGerais::Campo(2520, 0, TCodificacao::Texto, &T_config_gerais::NovoTagEquipamento, RegistradoresTag),
    LinhasGerais::Campo(RegistradoresDispositivo::NivelAcesso, 0, TCodificacao::Inteiro, &T_config_gerais::NiveldeAcesso),
    LinhasGerais::Campo(1512, 0, TCodificacao::Booleano, &T_config_gerais::HabilitarColetaPenDrive),
    LinhasGerais::Campo(1513, 0, TCodificacao::Booleano, &T_config_gerais::PrioridadeDeDados),
    LinhasGerais::Campo(1514, 0, TCodificacao::Inteiro, &T_config_gerais::PeriodoColeta),
};

// The device takes stop bits before parity.
using LinhasSerial = TLinhas<T_interf_serial>;
inline constexpr std::tuple InterfaceSerial{
    LinhasSerial::Campo(1504, 0, TCodificacao::Inteiro, &T_interf_serial::Modo),
    LinhasSerial::Campo(1505, 0, TCodificacao::Inteiro, &T_interf_serial::Endereco),
    LinhasSerial::Campo(1506, 0, TCodificacao::Inteiro, &T_interf_serial::BaudRate),
    LinhasSerial::Campo(1508, 0, TCodificacao::Inteiro, &T_interf_serial::BitsParada),
    LinhasSerial::Campo(1507, 0, TCodificacao::Inteiro, &T_interf_serial::Paridade),
};

// The device keeps each item of all eight channels in its own block, so the items go one by one over
// the enabled channels. The scan interval goes up to 65535 (6.5 s): unsigned. The unit bits go for all
// eight channels, disabled ones included; all ten calibration points of each enabled channel go, whatever
// its count says: the device keeps the table whole.
using LinhasAnalogicas = TLinhas<T_canais_analogicos, T_canal_analogico>;
inline constexpr std::tuple CanaisAnalogicos{
    LinhasAnalogicas::Campo(1402, 0, TCodificacao::Booleano, &T_canais_analogicos::ConversorADInterno),
    LinhasAnalogicas::Campo(1403, 0, TCodificacao::SemSinal, &T_canais_analogicos::IntervaloVarredura),
    LinhasAnalogicas::Bits(1466, 1, &T_canal_analogico::CanalHabilitado),
    LinhasAnalogicas::Campo(2528, RegistradoresTag, TCodificacao::Texto, &T_canal_analogico::Tag, RegistradoresTag),
    LinhasAnalogicas::Campo(1033, 2, TCodificacao::Float, &T_canal_analogico::ValorDeErroAnalog),
    LinhasAnalogicas::Campo(1017, 1, TCodificacao::Inteiro, &T_canal_analogico::Filtro),
    LinhasAnalogicas::Campo(1009, 1, TCodificacao::Inteiro, &T_canal_analogico::Ganho),
    LinhasAnalogicas::Campo(1001, 1, TCodificacao::Inteiro, &T_canal_analogico::TipoEntrada),
    TPassagem{LinhasAnalogicas::Campo(1369, 4, TCodificacao::Float, &T_canal_analogico::LimiteMin),
              LinhasAnalogicas::Campo(1371, 4, TCodificacao::Float, &T_canal_analogico::LimiteMax)},
    LinhasAnalogicas::Bits(1401, 1, &T_canal_analogico::TipoUnidade),
    LinhasAnalogicas::Campo(4192, RegistradoresUnidade, TCodificacao::Texto, &T_canal_analogico::Unidade, RegistradoresUnidade),
    LinhasAnalogicas::Campo(1515, 1, TCodificacao::Inteiro, &T_canal_analogico::CalibracaoCount),
    LinhasAnalogicas::Campo(1025, 1, TCodificacao::Inteiro, &T_canal_analogico::CasasDecimais),
    LinhasAnalogicas::Campo(1523, 20, TCodificacao::Float, &T_canal_analogico::InstrumentoCalib),
    LinhasAnalogicas::Campo(1683, 20, TCodificacao::Float, &T_canal_analogico::PadraoCalib),
};

// Three bit registers carry the switches of all channels and relays before the table (written by hand:
// transfer/Transferenciatabelas.cpp): bit i of each is channel i's, bit 8 + j relay j's. The relays share
// the mode and control registers with the channels, and a channel's mode bit is set for an output: the
// inverse of its ModoEntrada.
struct TBitsDigitais {
    int registrador;
    bool T_canal_digital::*canal;
    bool T_rele::*rele;  // none for the enable bits
    bool inverso;
};
inline constexpr TBitsDigitais BitsDigitais[] = {
    {1467, &T_canal_digital::CanalHabilitado, nullptr, false},
    {737, &T_canal_digital::ModoEntrada, &T_rele::ModoEntrada, true},
    {1465, &T_canal_digital::ControleInterno, &T_rele::ControleInterno, false},
};
// After the three bit registers.
using LinhasDigitais = TLinhas<T_canais_digitais, T_canal_digital>;
inline constexpr std::tuple CanaisDigitais{
    LinhasDigitais::Campo(2592, RegistradoresTag, TCodificacao::Texto, &T_canal_digital::Tag, RegistradoresTag),
    TPassagem{LinhasDigitais::Campo(2227, 4, TCodificacao::Float, &T_canal_digital::ValorNivel0),
              LinhasDigitais::Campo(2229, 4, TCodificacao::Float, &T_canal_digital::ValorNivel1)},
    LinhasDigitais::Campo(4232, RegistradoresUnidade, TCodificacao::Texto, &T_canal_digital::Unidade, RegistradoresUnidade),
};

// The polling settings, which always travel.
using LinhasRemotas = TLinhas<T_canais_remotos, T_canal_remoto>;
inline constexpr std::tuple AjustesCanaisRemotos{
    LinhasRemotas::Campo(2260, 0, TCodificacao::Inteiro, &T_canais_remotos::IntervaloVarredura),
    LinhasRemotas::Campo(2261, 0, TCodificacao::Inteiro, &T_canais_remotos::Retentativas),
    LinhasRemotas::Campo(2262, 0, TCodificacao::Inteiro, &T_canais_remotos::TempoMaxResposta),
    LinhasRemotas::Campo(2263, 0, TCodificacao::Inteiro, &T_canais_remotos::TempoMinEntreComandos),
};

// The 64 channels a master port polls. A slave's register numbers run to 65535: the first register is
// unsigned. The device holds the error value as a signed 16-bit integer.
inline constexpr std::tuple CanaisRemotos{
    LinhasRemotas::Bits(1468, 4, &T_canal_remoto::CanalHabilitado),
    LinhasRemotas::Campo(2656, RegistradoresTag, TCodificacao::Texto, &T_canal_remoto::Tag, RegistradoresTag),
    TPassagem{LinhasRemotas::Campo(2264, 4, TCodificacao::Inteiro, &T_canal_remoto::Endereco),
              LinhasRemotas::Campo(2265, 4, TCodificacao::Inteiro, &T_canal_remoto::ComandoModbus),
              LinhasRemotas::Campo(2266, 4, TCodificacao::SemSinal, &T_canal_remoto::RegistradorInicial),
              LinhasRemotas::Campo(2267, 4, TCodificacao::Inteiro, &T_canal_remoto::NoRegistradores)},
    LinhasRemotas::Campo(4272, RegistradoresUnidade, TCodificacao::Texto, &T_canal_remoto::Unidade, RegistradoresUnidade),
    LinhasRemotas::Campo(1049, 1, TCodificacao::InteiroDeReal, &T_canal_remoto::ValorErro),
};
// The 128 virtual channels, around their formulas (written by hand: transfer/Transferenciavirtuais.cpp),
// channel i's in the three registers from RegistradorFormulas + RegistradoresFormula * i.
inline constexpr int RegistradorFormulas = 1843;
inline constexpr int RegistradoresFormula = 3;
using LinhasVirtuais = TLinhas<T_canais_virtuais, T_canal_virtual>;
inline constexpr std::tuple CanaisVirtuaisAntesDaFormula{
    LinhasVirtuais::Bits(1472, 8, &T_canal_virtual::CanalHabilitado),
    LinhasVirtuais::Campo(3168, RegistradoresTag, TCodificacao::Texto, &T_canal_virtual::Tag, RegistradoresTag),
};
inline constexpr std::tuple CanaisVirtuaisAposFormula{
    LinhasVirtuais::Campo(4592, RegistradoresUnidade, TCodificacao::Texto, &T_canal_virtual::Unidade, RegistradoresUnidade),
    LinhasVirtuais::Campo(1113, 2, TCodificacao::Float, &T_canal_virtual::ValorErro),
};
// The logging settings after the control word (written by hand: it packs five fields, and with logging
// off nothing else goes). The encryption switch and key live in the configuration file only.
using LinhasRegistros = TLinhas<T_registros>;
inline constexpr std::tuple Registros{
    LinhasRegistros::Campo(1419, 0, TCodificacao::Inteiro, &T_registros::TipoMemoria),
    TMomento{1407, &T_registros::HorarioInicial, true},
    TMomento{1413, &T_registros::HorarioFinal, true},
    LinhasRegistros::Campo(1426, 0, TCodificacao::Inteiro, &T_registros::Unidadesde100MS),
    TMomento{1427, &T_registros::Horario, false},
    LinhasRegistros::Bits(1484, 1, &T_registros::CanaisAnalogicos),
    LinhasRegistros::Bits(1485, 1, &T_registros::CanaisDigitais),
    LinhasRegistros::Bits(1486, 4, &T_registros::CanaisRemotos),
    LinhasRegistros::Bits(1490, 8, &T_registros::CanaisVirtuais),
};
// The number of alarms in use, then eight registers for each alarm in use.
using LinhasAlarmes = TLinhas<T_alarmes, T_alarme>;
inline constexpr std::tuple Alarmes{
    LinhasAlarmes::Campo(5240, 0, TCodificacao::Inteiro, &T_alarmes::NoAlarmesConfigurados),
    TPassagem{LinhasAlarmes::Campo(5241, 8, TCodificacao::Inteiro, &T_alarme::Canal),
              TRotulosAlarme{},
              LinhasAlarmes::Campo(5242, 8, TCodificacao::FloatMantido, &T_alarme::ValorReferencia),
              LinhasAlarmes::Campo(5244, 8, TCodificacao::Inteiro, &T_alarme::Condicao),
              LinhasAlarmes::Campo(5245, 8, TCodificacao::Inteiro, &T_alarme::EventoAssociado),
              LinhasAlarmes::Campo(5246, 8, TCodificacao::Inteiro, &T_alarme::EmailsDestino),
              LinhasAlarmes::Campo(5247, 8, TCodificacao::FloatMantido, &T_alarme::Histerese)},
};
// The Ethernet interface after its enable word (written by hand: with every service off only the service
// switches go). A service's settings travel only while its switch is on; the flag word is collected while
// the write goes and sent last, so a write that fails part-way leaves the device's flag word as it was.
inline constexpr int RegistradorInterfaceHabilitada = 5497;
using E = T_interf_ethernet;
using LinhasEthernet = TLinhas<T_interf_ethernet>;
inline constexpr std::tuple InterfaceEthernet{
    LinhasEthernet::Campo(5498, 0, TCodificacao::Booleano, &E::ConfigIPAuto),
    TSe{+[](const E& e) { return !e.ConfigIPAuto; },
        std::tuple{LinhasEthernet::Campo(5499, 0, TCodificacao::EnderecoIP, &E::EnderecoIP, 2),
                   LinhasEthernet::Campo(5501, 0, TCodificacao::EnderecoIP, &E::MascaraSubRede, 2),
                   LinhasEthernet::Campo(5503, 0, TCodificacao::EnderecoIP, &E::Gateway, 2)}},
    TBitIndicador{6, &E::DnsEnable},
    TBitIndicador{7, &E::ConfigDNSAuto},
    TSe{+[](const E& e) { return e.DnsEnable && !e.ConfigDNSAuto; },
        std::tuple{LinhasEthernet::Campo(5505, 0, TCodificacao::EnderecoIP, &E::ServidorDNS, 2)}},

    TPausa{},
    LinhasEthernet::Campo(5508, 0, TCodificacao::Booleano, &E::AcessoArquivosFTP),
    TSe{+[](const E& e) { return e.AcessoArquivosFTP; },
        std::tuple{TUsuario{5510, 5, 5992, 20, &E::UsuarioFTP},
                   LinhasEthernet::Campo(5515, 0, TCodificacao::Texto, &E::SenhaFTP, RegistradoresSenha),
                   LinhasEthernet::Campo(5509, 0, TCodificacao::SemSinal, &E::PortaFTP)}},

    LinhasEthernet::Campo(5520, 0, TCodificacao::Booleano, &E::EnvioColetaDiaria),
    TSe{+[](const E& e) { return e.EnvioColetaDiaria; },
        std::tuple{LinhasEthernet::Campo(5533, 0, TCodificacao::SemSinal, &E::PortaColetaDiaria),
                   TServidor{5531, 5534, 0, &E::EnderecoIPColetaDiaria},
                   TUsuario{5521, 5, 6012, 20, &E::UsuarioColetaDiaria},
                   LinhasEthernet::Campo(5526, 0, TCodificacao::Texto, &E::SenhaColetaDiaria, RegistradoresSenha),
                   THorario{5559, &E::Horario}}},

    TPausa{},
    LinhasEthernet::Campo(5562, 0, TCodificacao::Booleano, &E::HabilitarSMTP),
    TSe{+[](const E& e) { return e.HabilitarSMTP; },
        std::tuple{TServidor{5611, 5614, 1, &E::EnderecoIPSMTP},
                   TUsuario{5639, 10, 5977, 15, &E::UsuarioSMTP},
                   LinhasEthernet::Campo(5649, 0, TCodificacao::Texto, &E::SenhaSMTP, RegistradoresSenhaSMTP),
                   LinhasEthernet::Campo(5613, 0, TCodificacao::SemSinal, &E::PortaSMTP),
                   LinhasEthernet::Campo(5655, 0, TCodificacao::Texto, &E::Remetente, RegistradoresNome),
                   LinhasEthernet::Campo(5563, 0, TCodificacao::Texto, &E::TituloEMail, RegistradoresTituloEMail),
                   TDestinatarios{5680},
                   LinhasEthernet::Campo(5579, 0, TCodificacao::Texto, &E::Mensagem, RegistradoresMensagem)}},

    TPausa{},
    LinhasEthernet::Campo(5972, 0, TCodificacao::Booleano, &E::HabilitarHTTP),
    TSe{+[](const E& e) { return e.HabilitarHTTP; },
        std::tuple{LinhasEthernet::Campo(5973, 0, TCodificacao::SemSinal, &E::PortaHTTP),
                   LinhasEthernet::Campo(5974, 0, TCodificacao::Inteiro, &E::IntervaloAtualizacaoHTTP)}},

    TPausa{},
    TModbusTCP{5975},
    TSe{+[](const E& e) { return e.HabilitarModbusTCP; },
        std::tuple{LinhasEthernet::Campo(5976, 0, TCodificacao::SemSinal, &E::PortaModbusTCP)}},

    TPausa{},
    // The trap destination goes whenever SNMP is on, traps or not.
    LinhasEthernet::Campo(5931, 0, TCodificacao::Booleano, &E::HabilitarSNMP),
    TSe{+[](const E& e) { return e.HabilitarSNMP; },
        std::tuple{LinhasEthernet::Campo(5933, 0, TCodificacao::Texto, &E::ComunidadePublica, RegistradoresComunidade),
                   LinhasEthernet::Campo(5932, 0, TCodificacao::SemSinal, &E::PortaLeituraSNMP),
                   LinhasEthernet::Campo(5941, 0, TCodificacao::Booleano, &E::HabilitarEnvioTraps),
                   TServidor{5942, 5944, 2, &E::EnderecoIPTraps},
                   LinhasEthernet::Campo(5969, 0, TCodificacao::SemSinal, &E::PortaTraps)}},
};
// clang-format on

}  // namespace CamposRegistradores

// The walk

// One member at `registrador`, the way the section goes, as its row says. A member that is an array of
// reals goes element by element, two registers each.
template <typename R, typename M>
bool TransferirValor(CSecaoTransferencia& s, const TCampoRegistrador<R, M>& c, int registrador, M& valor) {
    if constexpr (EhArrayDeFloat<M>) {
        for (std::size_t j = 0; j < valor.size(); ++j)
            if (!s.Float(registrador + 2 * static_cast<int>(j), valor[j])) return false;
        return true;
    } else if constexpr (std::is_same_v<M, QString>) {
        if (c.codificacao == TCodificacao::EnderecoIP) return s.EnderecoIP(registrador, c.tamanho, valor);
        return s.Texto(registrador, c.tamanho, valor);
    } else if constexpr (std::is_floating_point_v<M>) {
        if (c.codificacao != TCodificacao::InteiroDeReal)
            return s.Float(registrador, valor, c.codificacao == TCodificacao::FloatMantido);
        int32_t inteiro = ConverterParaInteiro<int16_t>(valor);
        if (!s.Inteiro(registrador, inteiro)) return false;
        if (!s.Escrita()) valor = static_cast<M>(inteiro);
        return true;
    } else {
        return s.Inteiro(registrador, valor, c.codificacao == TCodificacao::SemSinal);
    }
}

// No rows of the section's own kinds: a table that has one does not compile without its handler.
struct TSemProprios {};

// Walks a section's rows the way the section goes. `elementos` is the record's table, of which
// `admitir(elemento, i)` picks the elements whose rows go; with `pausar`, a write lets the window repaint
// after each element of a pass. A row of the section's own kind goes to `proprio` with the record, or in
// a pass with the element and its index.
template <typename Registro, typename E, std::size_t N, typename Admitir, typename Proprio>
struct CPercurso {
    CSecaoTransferencia& s;
    Registro& registro;
    std::array<E, N>& elementos;
    Admitir admitir;
    Proprio proprio;
    bool pausar;

    template <typename... Linhas>
    bool operator()(const std::tuple<Linhas...>& linhas) {
        return std::apply([&](const auto&... linha) { return (Linha(linha) && ...); }, linhas);
    }

    template <typename M>
    bool Linha(const TCampoRegistrador<Registro, M>& c) {
        return TransferirValor(s, c, c.registrador, registro.*c.membro);
    }
    template <typename M>
    bool Linha(const TCampoRegistrador<E, M>& c) {
        return Linha(TPassagem{c});
    }
    template <typename... Campos>
    bool Linha(const TPassagem<Campos...>& p) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto campo = [&](const auto& c) {
                if constexpr (requires { c.passo; })
                    return TransferirValor(s, c, c.registrador + c.passo * static_cast<int>(i), elementos[i].*c.membro);
                else
                    return proprio(c, elementos[i], static_cast<int>(i));
            };
            if (admitir(elementos[i], i) && !std::apply([&](const auto&... c) { return (campo(c) && ...); }, p.campos))
                return false;
            if (pausar && s.Escrita()) ProcessarMensagensAdiandoEntrada();
        }
        return true;
    }
    // A vector whose read fails leaves the members as they were.
    template <typename R, typename M>
    bool Linha(const TBits<R, M>& b) {
        const auto membro = [&](std::size_t i) -> auto& {
            if constexpr (std::is_same_v<R, E>)
                return elementos[i].*b.membro;
            else
                return (registro.*b.membro)[i];
        };
        std::size_t n = N;
        if constexpr (!std::is_same_v<R, E>) n = (registro.*b.membro).size();
        QVector<bool> bits(static_cast<qsizetype>(n));
        for (std::size_t i = 0; i < n; ++i) bits[static_cast<qsizetype>(i)] = membro(i) != 0;
        if (!s.Bits(b.registrador, b.tamanho, bits)) return false;
        if (!s.Escrita())
            for (std::size_t i = 0; i < n; ++i) membro(i) = bits[static_cast<qsizetype>(i)];
        return true;
    }
    template <typename Linhas>
    bool Linha(const TSe<Registro, Linhas>& se) {
        return !se.condicao(registro) || (*this)(se.linhas);
    }
    bool Linha(TPausa) {
        if (s.Escrita()) ProcessarMensagensAdiandoEntrada();
        return true;
    }
    template <typename L>
    bool Linha(const L& linha) {
        return proprio(linha, registro);
    }
};

inline constexpr auto SoHabilitados = [](const auto& canal, std::size_t) { return canal.CanalHabilitado; };

// A section record's rows with its table `elementos`: the enabled elements' rows, unless `admitir` picks
// others.
template <typename Registro, typename E, std::size_t N, typename... Linhas, typename Admitir = decltype(SoHabilitados),
          typename Proprio = TSemProprios>
bool Percorrer(CSecaoTransferencia& s, Registro& registro, std::array<E, N>& elementos,
               const std::tuple<Linhas...>& linhas, bool pausar = false, Admitir admitir = SoHabilitados,
               Proprio proprio = {}) {
    return CPercurso<Registro, E, N, Admitir, Proprio>{s, registro, elementos, admitir, proprio, pausar}(linhas);
}

// A section record's own rows.
template <typename Registro, typename... Linhas, typename Proprio = TSemProprios>
bool Percorrer(CSecaoTransferencia& s, Registro& registro, const std::tuple<Linhas...>& linhas, Proprio proprio = {}) {
    std::array<TSemElementos, 0> nenhum;
    return Percorrer(s, registro, nenhum, linhas, false, SoHabilitados, proprio);
}

// The count

// The requests of a section's rows one way with all `elementos` elements admitted, every condition holding
// and every value in its longest form (a server by name, every recipient slot filled): the most the rows
// send. The section's own code sends the rest.
template <typename Elemento>
struct CContagemRequisicoes {
    std::size_t elementos;
    bool escrita;

    template <typename... Linhas>
    constexpr int operator()(const std::tuple<Linhas...>& linhas) const {
        return std::apply([&](const auto&... linha) { return (0 + ... + Linha(linha)); }, linhas);
    }

    // One value's registers, a request each.
    template <typename R, typename M>
    static constexpr int Registradores(const TCampoRegistrador<R, M>& c) {
        return RegistradoresDoValor<M>(c.codificacao, c.tamanho);
    }
    template <typename R, typename M>
    constexpr int Linha(const TCampoRegistrador<R, M>& c) const {
        return std::is_same_v<R, Elemento> ? static_cast<int>(elementos) * Registradores(c) : Registradores(c);
    }
    template <typename... Campos>
    constexpr int Linha(const TPassagem<Campos...>& p) const {
        const auto porElemento = [&](const auto& c) {
            if constexpr (requires { c.passo; })
                return Registradores(c);
            else
                return Linha(c);
        };
        return static_cast<int>(elementos) *
               std::apply([&](const auto&... c) { return (0 + ... + porElemento(c)); }, p.campos);
    }
    template <typename R, typename M>
    constexpr int Linha(const TBits<R, M>& b) const {
        return b.tamanho;
    }
    template <typename R, typename Linhas>
    constexpr int Linha(const TSe<R, Linhas>& se) const {
        return (*this)(se.linhas);
    }
    constexpr int Linha(TPausa) const { return 0; }
    constexpr int Linha(TRotulosAlarme) const { return 0; }
    constexpr int Linha(const TMomento& m) const { return m.comData ? 6 : 3; }
    // A read asks the flag word which form the server has.
    constexpr int Linha(const TServidor&) const { return (escrita ? 0 : 1) + std::max(2, RegistradoresNome); }
    constexpr int Linha(const TUsuario& u) const { return u.tamanho + u.tamanhoResto; }
    constexpr int Linha(const THorario&) const { return 1; }
    constexpr int Linha(const TDestinatarios&) const {
        return 1 + static_cast<int>(NumDestinatarios) * RegistradoresNome;
    }
    // A write collects the bit, and the section sends the flag word once.
    constexpr int Linha(const TBitIndicador&) const { return escrita ? 0 : 1; }
    constexpr int Linha(const TModbusTCP&) const { return 1; }
};

// The most requests a section's rows send one way (CContagemRequisicoes), over `elementos` elements of type
// Elemento.
template <typename Elemento = TSemElementos, typename... Linhas>
constexpr int ContarRequisicoes(const std::tuple<Linhas...>& linhas, bool escrita, std::size_t elementos = 0) {
    return CContagemRequisicoes<Elemento>{elementos, escrita}(linhas);
}

// The registers the rows take

// `quantidade` registers from `inicio`.
struct TFaixaRegistradores {
    int inicio;
    int quantidade;
};

// The registers each row of a section's table takes, whether its condition holds or not, and an element's
// row once for each of `elementos` elements, admitted or not: the places the rows may write. A flag bit
// takes no register of its own (the flag word is the section's own, beside its table).
template <typename Elemento>
struct CFaixasRegistradores {
    std::vector<TFaixaRegistradores>& faixas;
    std::size_t elementos;

    template <typename... Linhas>
    constexpr void operator()(const std::tuple<Linhas...>& linhas) const {
        std::apply([&](const auto&... linha) { (Linha(linha), ...); }, linhas);
    }

    template <typename R, typename M>
    constexpr void Linha(const TCampoRegistrador<R, M>& c) const {
        const std::size_t n = std::is_same_v<R, Elemento> ? elementos : 1;
        for (std::size_t i = 0; i < n; ++i)
            faixas.push_back(
                {c.registrador + c.passo * static_cast<int>(i), RegistradoresDoValor<M>(c.codificacao, c.tamanho)});
    }
    template <typename... Campos>
    constexpr void Linha(const TPassagem<Campos...>& p) const {
        std::apply([&](const auto&... c) { (Linha(c), ...); }, p.campos);
    }
    template <typename R, typename M>
    constexpr void Linha(const TBits<R, M>& b) const {
        faixas.push_back({b.registrador, b.tamanho});
    }
    template <typename R, typename Linhas>
    constexpr void Linha(const TSe<R, Linhas>& se) const {
        (*this)(se.linhas);
    }
    constexpr void Linha(TPausa) const {}
    constexpr void Linha(TRotulosAlarme) const {}
    constexpr void Linha(const TMomento& m) const { faixas.push_back({m.registrador, m.comData ? 6 : 3}); }
    constexpr void Linha(const TServidor& s) const {
        faixas.push_back({s.registradorIP, 2});
        faixas.push_back({s.registradorNome, RegistradoresNome});
    }
    constexpr void Linha(const TUsuario& u) const {
        faixas.push_back({u.registrador, u.tamanho});
        faixas.push_back({u.registradorResto, u.tamanhoResto});
    }
    constexpr void Linha(const THorario& h) const { faixas.push_back({h.registrador, 1}); }
    constexpr void Linha(const TDestinatarios& d) const {
        faixas.push_back({d.registrador, 1 + static_cast<int>(NumDestinatarios) * RegistradoresNome});
    }
    constexpr void Linha(const TBitIndicador&) const {}
    constexpr void Linha(const TModbusTCP& m) const { faixas.push_back({m.registrador, 1}); }
};

// Adds to `faixas` the registers of a section's rows (CFaixasRegistradores), over `elementos` elements of
// type Elemento.
template <typename Elemento = TSemElementos, typename... Linhas>
constexpr void AcrescentarFaixas(std::vector<TFaixaRegistradores>& faixas, const std::tuple<Linhas...>& linhas,
                                 std::size_t elementos = 0) {
    CFaixasRegistradores<Elemento>{faixas, elementos}(linhas);
}

// The first register that two of `faixas` share, or -1: taken by their first registers, the first range that
// begins before the furthest end of those before it.
constexpr int RegistradorCompartilhado(std::vector<TFaixaRegistradores> faixas) {
    std::sort(faixas.begin(), faixas.end(),
              [](const TFaixaRegistradores& a, const TFaixaRegistradores& b) { return a.inicio < b.inicio; });
    int fim = std::numeric_limits<int>::min();
    for (const TFaixaRegistradores& f : faixas) {
        if (f.quantidade < 1) continue;
        if (f.inicio < fim) return f.inicio;
        fim = std::max(fim, f.inicio + f.quantidade);
    }
    return -1;
}
// Built for RegistradorCompartilhado's answer, it stops the compilation naming the register two rows share.
template <int Registrador>
struct TRegistradoresUnicos {
    static_assert(Registrador == -1, "two rows share a register");
};

// The texts' room

// Finds the first register of a text whose registers on the device hold more or fewer characters
// (CaracteresPorRegistrador each) than the rows of `arquivo` (config/Camposarquivo.h) cut it to, a text the
// file has no row of included. An address in its four bytes is no text of characters: it has its own room.
template <typename Arquivo>
struct CTextoForaDoEspaco {
    const Arquivo& arquivo;
    int registrador = -1;

    template <typename... Linhas>
    constexpr void operator()(const std::tuple<Linhas...>& linhas) {
        std::apply([&](const auto&... linha) { (Linha(linha), ...); }, linhas);
    }
    template <typename R, typename M>
    constexpr void Linha(const TCampoRegistrador<R, M>& c) {
        if constexpr (std::is_same_v<M, QString>)
            if (c.codificacao == TCodificacao::Texto) Comparar(c.registrador, c.membro, c.tamanho);
    }
    template <typename... Campos>
    constexpr void Linha(const TPassagem<Campos...>& p) {
        std::apply([&](const auto&... c) { (Linha(c), ...); }, p.campos);
    }
    template <typename R, typename Linhas>
    constexpr void Linha(const TSe<R, Linhas>& se) {
        (*this)(se.linhas);
    }
    // A server by its name; a user name over both its register groups; each recipient in a slot of its own.
    constexpr void Linha(const TServidor& s) { Comparar(s.registradorNome, s.membro, RegistradoresNome); }
    constexpr void Linha(const TUsuario& u) { Comparar(u.registrador, u.membro, u.tamanho + u.tamanhoResto); }
    constexpr void Linha(const TDestinatarios& d) {
        Comparar(d.registrador + 1, &T_interf_ethernet::Destinatarios, RegistradoresNome);
    }
    template <typename Outra>
    constexpr void Linha(const Outra&) {}

    template <typename R, typename M>
    constexpr void Comparar(int primeiro, M R::*membro, int registradores) {
        if (registrador == -1 &&
            CaracteresNoArquivo(membro, arquivo) != RegistradoresDispositivo::CaracteresPorRegistrador * registradores)
            registrador = primeiro;
    }
};
template <typename Arquivo, typename... Linhas>
constexpr int TextoForaDoEspaco(const std::tuple<Linhas...>& linhas, const Arquivo& arquivo) {
    CTextoForaDoEspaco<Arquivo> texto{arquivo};
    texto(linhas);
    return texto.registrador;
}
// Built for TextoForaDoEspaco's answer, it stops the compilation naming the text's first register.
template <int Registrador>
struct TTextosNoEspaco {
    static_assert(Registrador == -1, "a text's registers hold other than its room in the configuration file");
};
