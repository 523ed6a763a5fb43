#pragma once
// The records of one device configuration: plain values, whose copies share nothing with their source.
// Every member starts zero, false or empty (a new configuration's defaults are ValoresPadrao's), and bears
// the name of the configuration file element that carries it.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t NumCanaisAnalogicos = 8;
constexpr std::size_t NumCanaisDigitais = 8;
constexpr std::size_t NumReles = 2;
constexpr std::size_t NumCanaisRemotos = 64;
constexpr std::size_t NumCanaisVirtuais = 128;
constexpr std::size_t NumAlarmes = 32;
constexpr std::size_t NumPontosCalibracao = 10;
// The device's e-mail recipient slots: the recipient list holds at most this many, and an alarm's recipient
// mask has a bit for each.
constexpr std::size_t NumDestinatarios = 10;

// Kind of a channel; -1 is the answer for a channel reference that names no channel. A field of this kind
// holds whatever 32-bit value a file or the device gave it.
enum TiposCanais : int32_t {
    tcNenhum = -1,
    tcDigital = 0,
    tcAnalogico = 1,
    tcRemoto = 2,
    tcVirtual = 3,
};

// Action bits of an alarm (T_alarme::EventoAssociado). Bit 15 is not used by the device.
enum BitsEventoAssociado : int16_t {
    EventoSaidaDigital1 = 0x0001,  // bits 0 to 7: digital output 1 to 8 on while the condition holds
    EventoRele1 = 0x0100,
    EventoRele2 = 0x0200,
    EventoEmail = 0x0400,  // set exactly when EmailsDestino is not 0
    EventoTrapSNMP = 0x0800,
    EventoRegistrarDuranteAlarme = 0x1000,
    EventoIniciarRegistro = 0x2000,
    EventoFinalizarRegistro = 0x4000,
};

// Bit of digital output 1 to 8 (saida counted from 0).
constexpr int16_t EventoSaidaDigital(int saida) { return static_cast<int16_t>(EventoSaidaDigital1 << saida); }

struct T_config_gerais {
    QString NovoTagEquipamento;
    int32_t NiveldeAcesso = 0;
    bool HabilitarColetaPenDrive = false;
    bool PrioridadeDeDados = false;  // false: newest records first
    int32_t PeriodoColeta = 0;       // days; 0 means every record
};

struct T_interf_serial {
    int32_t Modo = 0;  // 0 disabled, 1 master, 2 slave
    int32_t Endereco = 0;
    int32_t BaudRate = 0;
    int32_t BitsParada = 0;
    int32_t Paridade = 0;
};

constexpr int32_t ModoSerialMestre = 1;

// Date-times are days since 30 December 1899; a time of day alone has date part 0.
struct T_interf_ethernet {
    bool DesabilitarTodosServicos = false;
    bool ConfigIPAuto = false;
    QString EnderecoIP;
    QString MascaraSubRede;
    QString Gateway;
    bool DnsEnable = false;
    bool ConfigDNSAuto = false;
    QString ServidorDNS;
    bool AcessoArquivosFTP = false;
    QString UsuarioFTP;
    QString SenhaFTP;
    int32_t PortaFTP = 0;
    bool EnvioColetaDiaria = false;
    QString EnderecoIPColetaDiaria;
    int32_t PortaColetaDiaria = 0;
    QString UsuarioColetaDiaria;
    QString SenhaColetaDiaria;
    double Horario = 0.0;  // time of day of the daily upload
    bool HabilitarHTTP = false;
    int32_t PortaHTTP = 0;
    int32_t IntervaloAtualizacaoHTTP = 0;
    bool HabilitarModbusTCP = false;
    int32_t PortaModbusTCP = 0;
    bool GatewayModbusTCP = false;
    bool HabilitarSMTP = false;
    QString EnderecoIPSMTP;
    QString UsuarioSMTP;
    QString SenhaSMTP;
    int32_t PortaSMTP = 0;
    QString Remetente;
    QString TituloEMail;
    QStringList Destinatarios;  // recipient 1 first; no fixed length
    QString Mensagem;
    bool HabilitarSNMP = false;
    QString ComunidadePublica;
    int32_t PortaLeituraSNMP = 0;
    bool HabilitarEnvioTraps = false;
    QString EnderecoIPTraps;
    int32_t PortaTraps = 0;
};

struct T_canal_analogico {
    bool CanalHabilitado = false;
    QString Tag;
    float ValorDeErroAnalog = 0.0f;
    int32_t Filtro = 0;
    int32_t Ganho = 0;  // with the fast converter this is also the input type
    int32_t TipoEntrada = 0;
    float LimiteMin = 0.0f;
    float LimiteMax = 0.0f;
    int32_t TipoUnidade = 0;
    QString Unidade;
    int32_t CasasDecimais = 0;
    int32_t CalibracaoCount = 0;  // points in use; may come out of range from a file or a device
    std::array<float, NumPontosCalibracao> PadraoCalib{};
    std::array<float, NumPontosCalibracao> InstrumentoCalib{};
};

struct T_canais_analogicos {
    bool ConversorADInterno = false;  // true: the fast converter
    int32_t IntervaloVarredura = 0;   // tenths of a millisecond
    std::array<T_canal_analogico, NumCanaisAnalogicos> Canais{};
};

struct T_canal_digital {
    bool CanalHabilitado = false;
    bool ModoEntrada = false;      // true input, false output
    bool ControleInterno = false;  // output driven by alarms (true) or by Modbus commands (false)
    QString Tag;
    float ValorNivel0 = 0.0f;
    float ValorNivel1 = 0.0f;
    QString Unidade;
};

struct T_rele {
    bool ModoEntrada = false;
    bool ControleInterno = false;
};

struct T_canais_digitais {
    std::array<T_canal_digital, NumCanaisDigitais> Canais{};
    std::array<T_rele, NumReles> Reles{};
};

struct T_canal_remoto {
    bool CanalHabilitado = false;
    QString Tag;
    int32_t Endereco = 0;
    int32_t ComandoModbus = 0;
    int32_t RegistradorInicial = 0;
    int32_t NoRegistradores = 0;
    float ValorErro = 0.0f;
    QString Unidade;
};

struct T_canais_remotos {
    int32_t IntervaloVarredura = 0;  // tenths of a second
    int32_t Retentativas = 0;
    int32_t TempoMaxResposta = 0;       // ms
    int32_t TempoMinEntreComandos = 0;  // ms
    std::array<T_canal_remoto, NumCanaisRemotos> Canais{};
};

// A virtual channel's operator codes (T_canal_virtual::Operador; the editor's operator list's item index + 1).
enum OperadoresVirtuais : int32_t {
    OpConstante = 1,  // no channel: the constant, as decimal text in Canal2
    OpSoma = 2,
    OpSubtracao = 3,
    OpMultiplicacao = 4,
    OpDivisao = 5,
    OpE = 6,
    OpOu = 7,
    OpOuExclusivo = 8,
    OpFloatParaFloat = 9,
    OpInt32ParaFloat = 10,
    OpRaizQuadrada = 11,
    OpPotenciacao = 12,
    OpContagem = 13,  // operand A only
};
constexpr int NumOperadoresVirtuais = 13;

struct T_canal_virtual {
    bool CanalHabilitado = false;
    QString Tag;
    QString Canal1;
    TiposCanais TipoCanal1 = tcDigital;
    int32_t EndCanal1 = 0;
    int32_t Operador = 0;
    QString Canal2;
    TiposCanais TipoCanal2 = tcDigital;
    int32_t EndCanal2 = 0;
    QString Unidade;
    float ValorErro = 0.0f;
    int32_t CasasDecimais = 0;
};

struct T_canais_virtuais {
    std::array<T_canal_virtual, NumCanaisVirtuais> Canais{};
};

struct T_registros {
    bool DesabilitarRegistros = false;
    bool PermitirIniciComModbus = false;
    bool PermitirFimComModbus = false;
    int32_t Trigger = 0;       // start mode
    int32_t ModoRegistro = 0;  // stop mode
    int32_t TipoMemoria = 0;   // 0 flash, 1 SD card
    bool HabilitaCriptografia = false;
    QString ChaveCriptografia;
    int32_t Unidadesde100MS = 0;  // 0: Horario gives the interval
    double Horario = 0.0;
    double HorarioInicial = 0.0;
    double HorarioFinal = 0.0;
    std::array<bool, NumCanaisAnalogicos> CanaisAnalogicos{};
    std::array<bool, NumCanaisDigitais> CanaisDigitais{};
    std::array<bool, NumCanaisRemotos> CanaisRemotos{};
    std::array<bool, NumCanaisVirtuais> CanaisVirtuais{};
};

struct T_alarme {
    QString Tag;
    int16_t Canal = 0;  // channel reference of the watched channel
    QString NomeCanal;
    TiposCanais TipoCanal = tcDigital;
    float ValorReferencia = 0.0f;
    int16_t Condicao = 0;
    int16_t EmailsDestino = 0;  // bit n: recipient n+1
    float Histerese = 0.0f;
    int16_t EventoAssociado = 0;  // BitsEventoAssociado
};

// All 32 entries are always there and travel whole, also those past NoAlarmesConfigurados.
struct T_alarmes {
    int32_t NoAlarmesConfigurados = 0;
    std::array<T_alarme, NumAlarmes> Alarmes{};
};

// The nine records of one configuration, in the order in which files and parameter lists take them.
struct T_configuracao {
    T_config_gerais ConfigGerais;
    T_interf_serial InterfaceSerial;
    T_interf_ethernet InterfaceEthernet;
    T_canais_analogicos CanaisAnalogicos;
    T_canais_digitais CanaisDigitais;
    T_canais_remotos CanaisRemotos;
    T_canais_virtuais CanaisVirtuais;
    T_registros Registros;
    T_alarmes Alarmes;
};

// The defaults of a new configuration, the one place they are set: the configuration manager starts a new
// configuration from them, and the editor takes them for a field left empty or a channel switched off.
// The start and stop moments of logging take `horaDoDia` (days: the time of day at which the defaults are
// set, with no date).
T_configuracao ValoresPadrao(double horaDoDia = 0.0);

// What reading a configuration file had to tell the user, beyond success or failure.
struct T_avisos_arquivo {
    bool Cortado = false;         // a list or a text held more than the device takes; the surplus was left out
    bool VersaoMaisNova = false;  // the file's format version is newer than the one this program writes
    // Values whose text is no value of their field's kind or one the device cannot hold (1e40 where the
    // device keeps a 32-bit real), in file order: where each stands, its text and the fallback it took.
    QStringList ValoresSubstituidos;
};

// A count held in a record (alarms in use, calibration points) comes from files and devices unchecked:
// anything that walks a fixed table by it takes it through here, so a negative count walks nothing and a
// count past the table walks the table.
constexpr std::size_t LimitarContagem(int32_t contagem, std::size_t tamanho) {
    if (contagem <= 0) return 0;
    return static_cast<std::size_t>(contagem) < tamanho ? static_cast<std::size_t>(contagem) : tamanho;
}

constexpr std::size_t PontosCalibracaoEmUso(const T_canal_analogico& canal) {
    return LimitarContagem(canal.CalibracaoCount, NumPontosCalibracao);
}

constexpr std::size_t AlarmesEmUso(const T_alarmes& alarmes) {
    return LimitarContagem(alarmes.NoAlarmesConfigurados, NumAlarmes);
}

// Comparison of records, field by field, every element of every table included. Reals are equal when
// they are equal as numbers (so 0.0 equals -0.0), and a NaN equals a NaN of the very same bits: a value
// that went through unchanged is never a change. Every comparison of records uses these.
bool VerificarValorIgual(float a, float b);
bool VerificarValorIgual(double a, double b);
// Two times of day are equal when they show the same hours, minutes and seconds; the date part and the
// milliseconds play no part.
bool VerificarHorarioIgual(double a, double b);

bool VerificarIgual(const T_config_gerais& a, const T_config_gerais& b);
bool VerificarIgual(const T_interf_serial& a, const T_interf_serial& b);
bool VerificarIgual(const T_interf_ethernet& a, const T_interf_ethernet& b);
bool VerificarIgual(const T_canal_analogico& a, const T_canal_analogico& b);
bool VerificarIgual(const T_canais_analogicos& a, const T_canais_analogicos& b);
bool VerificarIgual(const T_canal_digital& a, const T_canal_digital& b);
bool VerificarIgual(const T_rele& a, const T_rele& b);
bool VerificarIgual(const T_canais_digitais& a, const T_canais_digitais& b);
bool VerificarIgual(const T_canal_remoto& a, const T_canal_remoto& b);
bool VerificarIgual(const T_canais_remotos& a, const T_canais_remotos& b);
bool VerificarIgual(const T_canal_virtual& a, const T_canal_virtual& b);
bool VerificarIgual(const T_canais_virtuais& a, const T_canais_virtuais& b);
bool VerificarIgual(const T_registros& a, const T_registros& b);
bool VerificarIgual(const T_alarme& a, const T_alarme& b);
bool VerificarIgual(const T_alarmes& a, const T_alarmes& b);
bool VerificarIgual(const T_configuracao& a, const T_configuracao& b);
