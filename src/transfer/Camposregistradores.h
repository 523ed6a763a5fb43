#pragma once
// Each configuration section's device registers, described once, in the order the requests go; the section
// transfers (transfer/Transferencia*.cpp) walk these rows both ways, and the round-trip test takes its
// cases from them. A section record's own member travels once; a table element's member (a channel) once
// per admitted element at `registrador + passo * i`. Rows of other kinds go in their place to the section's
// own code, and what fits no row stays written by hand beside its table.

#include "config/Dadosconfiguracao.h"
#include "core/Registradoresdispositivo.h"
#include "transfer/Secaotransferencia.h"

#include <array>
#include <tuple>
#include <type_traits>

enum class TCodificacao {
    Inteiro,        // one register; a read sign-extends from 16 bits
    SemSinal,       // one register; a read zero-extends
    Booleano,       // one register, 1 or 0; any value but 0 reads as true
    Float,          // an IEEE single in two registers, high word first; a failed read stores 0.0
    FloatMantido,   // the same, but a failed read leaves the member as it was
    Texto,          // two 8-bit characters to a register, in `tamanho` registers
    EnderecoIP,     // a dotted IPv4 address, two fields to a register, in `tamanho` registers
    InteiroDeReal,  // a real member the device keeps as a signed 16-bit integer (truncated, held in range)
};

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

// One member of every element, admitted or not, or a record's own array of switches, as a bit vector.
template <typename R, typename M>
struct TBits {
    int registrador;
    int tamanho;  // registers; 16 elements to each
    M R::*membro;
};
template <typename R, typename M>
TBits(int, int, M R::*) -> TBits<R, M>;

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
    int registrador;  // the count; slot k at registrador + 1 + 25k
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
// read (transfer/Transferenciasecoes.cpp).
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

// The general settings, after the device clock on a write (by hand). 1511 belongs to no field and is left
// alone.
// clang-format off
inline constexpr std::tuple ConfigGerais{
    TCampoRegistrador{2520, 0, TCodificacao::Texto, &T_config_gerais::NovoTagEquipamento, 8},
    TCampoRegistrador{RegistradoresDispositivo::NivelAcesso, 0, TCodificacao::Inteiro, &T_config_gerais::NiveldeAcesso},
    TCampoRegistrador{1512, 0, TCodificacao::Booleano, &T_config_gerais::HabilitarColetaPenDrive},
    TCampoRegistrador{1513, 0, TCodificacao::Booleano, &T_config_gerais::PrioridadeDeDados},
    TCampoRegistrador{1514, 0, TCodificacao::Inteiro, &T_config_gerais::PeriodoColeta},
};

// The device takes stop bits before parity.
inline constexpr std::tuple InterfaceSerial{
    TCampoRegistrador{1504, 0, TCodificacao::Inteiro, &T_interf_serial::Modo},
    TCampoRegistrador{1505, 0, TCodificacao::Inteiro, &T_interf_serial::Endereco},
    TCampoRegistrador{1506, 0, TCodificacao::Inteiro, &T_interf_serial::BaudRate},
    TCampoRegistrador{1508, 0, TCodificacao::Inteiro, &T_interf_serial::BitsParada},
    TCampoRegistrador{1507, 0, TCodificacao::Inteiro, &T_interf_serial::Paridade},
};

// The device keeps each item of all eight channels in its own block, so the items go one by one over
// the enabled channels. The scan interval goes up to 65535 (6.5 s): unsigned. The unit bits go for all
// eight channels, disabled ones included; all ten calibration points of each enabled channel go, whatever
// its count says: the device keeps the table whole.
inline constexpr std::tuple CanaisAnalogicos{
    TCampoRegistrador{1402, 0, TCodificacao::Booleano, &T_canais_analogicos::ConversorADInterno},
    TCampoRegistrador{1403, 0, TCodificacao::SemSinal, &T_canais_analogicos::IntervaloVarredura},
    TBits{1466, 1, &T_canal_analogico::CanalHabilitado},
    TCampoRegistrador{2528, 8, TCodificacao::Texto, &T_canal_analogico::Tag, 8},
    TCampoRegistrador{1033, 2, TCodificacao::Float, &T_canal_analogico::ValorDeErroAnalog},
    TCampoRegistrador{1017, 1, TCodificacao::Inteiro, &T_canal_analogico::Filtro},
    TCampoRegistrador{1009, 1, TCodificacao::Inteiro, &T_canal_analogico::Ganho},
    TCampoRegistrador{1001, 1, TCodificacao::Inteiro, &T_canal_analogico::TipoEntrada},
    TPassagem{TCampoRegistrador{1369, 4, TCodificacao::Float, &T_canal_analogico::LimiteMin},
              TCampoRegistrador{1371, 4, TCodificacao::Float, &T_canal_analogico::LimiteMax}},
    TBits{1401, 1, &T_canal_analogico::TipoUnidade},
    TCampoRegistrador{4192, 5, TCodificacao::Texto, &T_canal_analogico::Unidade, 5},
    TCampoRegistrador{1515, 1, TCodificacao::Inteiro, &T_canal_analogico::CalibracaoCount},
    TCampoRegistrador{1025, 1, TCodificacao::Inteiro, &T_canal_analogico::CasasDecimais},
    TCampoRegistrador{1523, 20, TCodificacao::Float, &T_canal_analogico::InstrumentoCalib},
    TCampoRegistrador{1683, 20, TCodificacao::Float, &T_canal_analogico::PadraoCalib},
};

// After the three bit registers of the channels and relays (written by hand: the relays share them).
inline constexpr std::tuple CanaisDigitais{
    TCampoRegistrador{2592, 8, TCodificacao::Texto, &T_canal_digital::Tag, 8},
    TPassagem{TCampoRegistrador{2227, 4, TCodificacao::Float, &T_canal_digital::ValorNivel0},
              TCampoRegistrador{2229, 4, TCodificacao::Float, &T_canal_digital::ValorNivel1}},
    TCampoRegistrador{4232, 5, TCodificacao::Texto, &T_canal_digital::Unidade, 5},
};

// The polling settings, which always travel.
inline constexpr std::tuple AjustesCanaisRemotos{
    TCampoRegistrador{2260, 0, TCodificacao::Inteiro, &T_canais_remotos::IntervaloVarredura},
    TCampoRegistrador{2261, 0, TCodificacao::Inteiro, &T_canais_remotos::Retentativas},
    TCampoRegistrador{2262, 0, TCodificacao::Inteiro, &T_canais_remotos::TempoMaxResposta},
    TCampoRegistrador{2263, 0, TCodificacao::Inteiro, &T_canais_remotos::TempoMinEntreComandos},
};

// The 64 channels a master port polls. A slave's register numbers run to 65535: the first register is
// unsigned. The device holds the error value as a signed 16-bit integer.
inline constexpr std::tuple CanaisRemotos{
    TBits{1468, 4, &T_canal_remoto::CanalHabilitado},
    TCampoRegistrador{2656, 8, TCodificacao::Texto, &T_canal_remoto::Tag, 8},
    TPassagem{TCampoRegistrador{2264, 4, TCodificacao::Inteiro, &T_canal_remoto::Endereco},
              TCampoRegistrador{2265, 4, TCodificacao::Inteiro, &T_canal_remoto::ComandoModbus},
              TCampoRegistrador{2266, 4, TCodificacao::SemSinal, &T_canal_remoto::RegistradorInicial},
              TCampoRegistrador{2267, 4, TCodificacao::Inteiro, &T_canal_remoto::NoRegistradores}},
    TCampoRegistrador{4272, 5, TCodificacao::Texto, &T_canal_remoto::Unidade, 5},
    TCampoRegistrador{1049, 1, TCodificacao::InteiroDeReal, &T_canal_remoto::ValorErro},
};
// The 128 virtual channels, around their formulas (written by hand: transfer/Transferenciavirtuais.cpp).
inline constexpr std::tuple CanaisVirtuaisAntesDaFormula{
    TBits{1472, 8, &T_canal_virtual::CanalHabilitado},
    TCampoRegistrador{3168, 8, TCodificacao::Texto, &T_canal_virtual::Tag, 8},
};
inline constexpr std::tuple CanaisVirtuaisAposFormula{
    TCampoRegistrador{4592, 5, TCodificacao::Texto, &T_canal_virtual::Unidade, 5},
    TCampoRegistrador{1113, 2, TCodificacao::Float, &T_canal_virtual::ValorErro},
};
// The logging settings after the control word (written by hand: it packs five fields, and with logging
// off nothing else goes). The encryption switch and key live in the configuration file only.
inline constexpr std::tuple Registros{
    TCampoRegistrador{1419, 0, TCodificacao::Inteiro, &T_registros::TipoMemoria},
    TMomento{1407, &T_registros::HorarioInicial, true},
    TMomento{1413, &T_registros::HorarioFinal, true},
    TCampoRegistrador{1426, 0, TCodificacao::Inteiro, &T_registros::Unidadesde100MS},
    TMomento{1427, &T_registros::Horario, false},
    TBits{1484, 1, &T_registros::CanaisAnalogicos},
    TBits{1485, 1, &T_registros::CanaisDigitais},
    TBits{1486, 4, &T_registros::CanaisRemotos},
    TBits{1490, 8, &T_registros::CanaisVirtuais},
};
// The number of alarms in use, then eight registers for each alarm in use.
inline constexpr std::tuple Alarmes{
    TCampoRegistrador{5240, 0, TCodificacao::Inteiro, &T_alarmes::NoAlarmesConfigurados},
    TPassagem{TCampoRegistrador{5241, 8, TCodificacao::Inteiro, &T_alarme::Canal},
              TRotulosAlarme{},
              TCampoRegistrador{5242, 8, TCodificacao::FloatMantido, &T_alarme::ValorReferencia},
              TCampoRegistrador{5244, 8, TCodificacao::Inteiro, &T_alarme::Condicao},
              TCampoRegistrador{5245, 8, TCodificacao::Inteiro, &T_alarme::EventoAssociado},
              TCampoRegistrador{5246, 8, TCodificacao::Inteiro, &T_alarme::EmailsDestino},
              TCampoRegistrador{5247, 8, TCodificacao::FloatMantido, &T_alarme::Histerese}},
};
// The Ethernet interface after its enable word (written by hand: with every service off only the service
// switches go). A service's settings travel only while its switch is on; the flag word is collected while
// the write goes and sent last, so a write that fails part-way leaves the device's flag word as it was.
using E = T_interf_ethernet;
inline constexpr std::tuple InterfaceEthernet{
    TCampoRegistrador{5498, 0, TCodificacao::Booleano, &E::ConfigIPAuto},
    TSe{+[](const E& e) { return !e.ConfigIPAuto; },
        std::tuple{TCampoRegistrador{5499, 0, TCodificacao::EnderecoIP, &E::EnderecoIP, 2},
                   TCampoRegistrador{5501, 0, TCodificacao::EnderecoIP, &E::MascaraSubRede, 2},
                   TCampoRegistrador{5503, 0, TCodificacao::EnderecoIP, &E::Gateway, 2}}},
    TBitIndicador{6, &E::DnsEnable},
    TBitIndicador{7, &E::ConfigDNSAuto},
    TSe{+[](const E& e) { return e.DnsEnable && !e.ConfigDNSAuto; },
        std::tuple{TCampoRegistrador{5505, 0, TCodificacao::EnderecoIP, &E::ServidorDNS, 2}}},

    TPausa{},
    TCampoRegistrador{5508, 0, TCodificacao::Booleano, &E::AcessoArquivosFTP},
    TSe{+[](const E& e) { return e.AcessoArquivosFTP; },
        std::tuple{TUsuario{5510, 5, 5992, 20, &E::UsuarioFTP},
                   TCampoRegistrador{5515, 0, TCodificacao::Texto, &E::SenhaFTP, 5},
                   TCampoRegistrador{5509, 0, TCodificacao::SemSinal, &E::PortaFTP}}},

    TCampoRegistrador{5520, 0, TCodificacao::Booleano, &E::EnvioColetaDiaria},
    TSe{+[](const E& e) { return e.EnvioColetaDiaria; },
        std::tuple{TCampoRegistrador{5533, 0, TCodificacao::SemSinal, &E::PortaColetaDiaria},
                   TServidor{5531, 5534, 0, &E::EnderecoIPColetaDiaria},
                   TUsuario{5521, 5, 6012, 20, &E::UsuarioColetaDiaria},
                   TCampoRegistrador{5526, 0, TCodificacao::Texto, &E::SenhaColetaDiaria, 5},
                   THorario{5559, &E::Horario}}},

    TPausa{},
    TCampoRegistrador{5562, 0, TCodificacao::Booleano, &E::HabilitarSMTP},
    TSe{+[](const E& e) { return e.HabilitarSMTP; },
        std::tuple{TServidor{5611, 5614, 1, &E::EnderecoIPSMTP},
                   TUsuario{5639, 10, 5977, 15, &E::UsuarioSMTP},
                   TCampoRegistrador{5649, 0, TCodificacao::Texto, &E::SenhaSMTP, 6},
                   TCampoRegistrador{5613, 0, TCodificacao::SemSinal, &E::PortaSMTP},
                   TCampoRegistrador{5655, 0, TCodificacao::Texto, &E::Remetente, 25},
                   TCampoRegistrador{5563, 0, TCodificacao::Texto, &E::TituloEMail, 16},
                   TDestinatarios{5680},
                   TCampoRegistrador{5579, 0, TCodificacao::Texto, &E::Mensagem, 32}}},

    TPausa{},
    TCampoRegistrador{5972, 0, TCodificacao::Booleano, &E::HabilitarHTTP},
    TSe{+[](const E& e) { return e.HabilitarHTTP; },
        std::tuple{TCampoRegistrador{5973, 0, TCodificacao::SemSinal, &E::PortaHTTP},
                   TCampoRegistrador{5974, 0, TCodificacao::Inteiro, &E::IntervaloAtualizacaoHTTP}}},

    TPausa{},
    TModbusTCP{5975},
    TSe{+[](const E& e) { return e.HabilitarModbusTCP; },
        std::tuple{TCampoRegistrador{5976, 0, TCodificacao::SemSinal, &E::PortaModbusTCP}}},

    TPausa{},
    // The trap destination goes whenever SNMP is on, traps or not.
    TCampoRegistrador{5931, 0, TCodificacao::Booleano, &E::HabilitarSNMP},
    TSe{+[](const E& e) { return e.HabilitarSNMP; },
        std::tuple{TCampoRegistrador{5933, 0, TCodificacao::Texto, &E::ComunidadePublica, 8},
                   TCampoRegistrador{5932, 0, TCodificacao::SemSinal, &E::PortaLeituraSNMP},
                   TCampoRegistrador{5941, 0, TCodificacao::Booleano, &E::HabilitarEnvioTraps},
                   TServidor{5942, 5944, 2, &E::EnderecoIPTraps},
                   TCampoRegistrador{5969, 0, TCodificacao::SemSinal, &E::PortaTraps}}},
};
// clang-format on

}  // namespace CamposRegistradores

// The walk

template <typename T>
struct EhArray : std::false_type {};
template <typename T, std::size_t N>
struct EhArray<std::array<T, N>> : std::true_type {};

// One member at `registrador`, the way the section goes, as its row says. A member that is an array of
// reals goes element by element, two registers each.
template <typename R, typename M>
bool TransferirValor(CSecaoTransferencia& s, const TCampoRegistrador<R, M>& c, int registrador, M& valor) {
    if constexpr (EhArray<M>::value) {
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
struct TSemElementos {};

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
            if (pausar && s.Escrita()) CSecaoTransferencia::ProcessarMensagens();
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
        if (s.Escrita()) CSecaoTransferencia::ProcessarMensagens();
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
