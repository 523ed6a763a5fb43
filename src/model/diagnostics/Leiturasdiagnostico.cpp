// What the diagnostics screen reads of a running device: its identity, its status (clock, ports,
// memories, acquisition), its channels and alarms, the states of its alarms and the live values of chosen
// channels; and the few things it sends (the clock, the logging commands). Every value is one request for
// one register, read with function 3 and written with function 6.

#include "config/Gerenciadorconfiguracao.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "transfer/Secaotransferencia.h"

#include <QDate>
#include <QTime>

#include <bit>
#include <cstring>

namespace {

// Identity.
constexpr int RegSerieAlta = 0;  // serial number: two halves of four decimal digits
constexpr int RegSerieBaixa = 1;
constexpr int RegFirmware = 2;  // version times 100
constexpr int RegTagEquipamento = 2520;
constexpr int RegModelo = 5232;
constexpr int RegistrosTexto = 8;
constexpr int RegEthernetHabilitada = 5497;
constexpr int RegEnderecoIP = 648;
constexpr int RegMac = 10002;  // the last three octets: 10002 the first, 10003 the other two
constexpr int RegMacFim = 10003;

// RS485 port, read in the device's own order (stop bits before parity).
constexpr int RegModoSerial = 1504;
constexpr int RegEnderecoSerial = 1505;
constexpr int RegBaudRate = 1506;
constexpr int RegParidade = 1507;
constexpr int RegBitsParada = 1508;

// Status.
constexpr int RegRelogio = 738;  // seconds, minutes, hours, day, month, year (four digits)
constexpr int RegistrosRelogio = 6;
constexpr int RegCartaoSDPresente = 745;
constexpr int RegCapacidadeCartaoSD = 746;  // four registers, most significant first
constexpr int RegLivreCartaoSD = 750;
constexpr int RegStatusPenDrive = 754;
constexpr int RegCapacidadeFlash = 763;  // two registers, high word first
constexpr int RegLivreFlash = 765;
constexpr int RegStatusAquisicao = 768;
constexpr int RegStatusIHM = 769;
constexpr int RegStatusEthernet = 771;

// Alarm states: one bit per alarm.
constexpr int RegAlarmesBaixos = 736;  // alarms 0 to 15
constexpr int RegAlarmesAltos = 735;   // alarms 16 to 31

// Live values.
constexpr int RegValorAnalogico = 224;  // + 2i, IEEE single, high word first
constexpr int RegValorDigital = 240;    // + 2i
constexpr int RegValorRemoto = 32;      // + i, one signed register
constexpr int RegValorVirtual = 384;    // + 2i

// Every device answers it, whatever its configuration.
constexpr int RegTesteComunicacao = RegistradoresDispositivo::NivelAcesso;
constexpr int RegControleRegistros = RegistradoresDispositivo::ControleRegistros;
using RegistradoresDispositivo::BitFimComModbus;
using RegistradoresDispositivo::BitInicioComModbus;
using RegistradoresDispositivo::BitRegistrosDesabilitados;
constexpr int RegComando = 990;

// Configuration mode for the clock: the value that enters it, and the status each link reports.
constexpr int ValorModoRelogio = 2;
constexpr int EstadoConfiguracaoSerial = 1;
constexpr int EstadoConfiguracaoEthernet = 5;

// What a device clock that does not exist is shown as: the date and the time of day fall back each on
// its own.
const QDate DataRelogioInvalido(2009, 12, 30);

// The operation's own answer when the link kind names no link; a kind that names one whose connection
// manager is gone is a failure whatever the operation.
bool ResultadoSemLigacao(const QString& tipoConexao, bool semLigacao) {
    const bool nomeiaLigacao =
        tipoConexao == CGerenciadorComunicacao::TipoSerial || tipoConexao == CGerenciadorComunicacao::TipoEthernet;
    return nomeiaLigacao ? false : semLigacao;
}

// One register as the device means a single number: signed 16 bits.
bool Ler(CAcessoRegistradores& a, int registrador, int32_t& valor) {
    uint16_t v = 0;
    if (!a.Requisicao(3, &v, 1, registrador)) return false;
    valor = static_cast<int16_t>(v);
    return true;
}

bool LerPalavra(CAcessoRegistradores& a, int registrador, uint16_t& valor) {
    return a.Requisicao(3, &valor, 1, registrador);
}

// A size of n registers, most significant first. The words are unsigned: a word of 0x8000 or more is a
// part of the size, not a sign.
bool LerTamanho(CAcessoRegistradores& a, int registrador, int n, uint64_t& valor) {
    uint64_t total = 0;
    for (int k = 0; k < n; ++k) {
        uint16_t palavra = 0;
        if (!LerPalavra(a, registrador + k, palavra)) return false;
        total = (total << 16) | palavra;
    }
    valor = total;
    return true;
}

// A half of the serial number: the register's last four decimal digits, zero-padded on the left. The
// register is unsigned here: a half of 0xFFFF is 5535, as the download library names the device's
// collection folder, not "-1" (the two programs must agree on which device this is).
QString MetadeNumeroSerie(uint16_t valor) { return QString::number(valor % 10000).rightJustified(4, u'0'); }

QString Hexa(uint32_t valor, int digitos) { return QString::number(valor, 16).toUpper().rightJustified(digitos, u'0'); }

// The first three octets belong to the maker; register 10002 holds the fourth, which the device keeps
// as a signed 16-bit number (a value above 255 gives more digits, a negative one eight).
QString InicioMac(int32_t quarto) { return QStringLiteral("02:5C:3E:") + Hexa(static_cast<uint32_t>(quarto), 2); }

// Live values of the channel table of one kind: the register of the first channel whose tag is the one
// asked for (exact case), or -1.
template <typename Canais>
int IndiceCanal(const Canais& canais, const QString& tag) {
    for (std::size_t i = 0; i < canais.size(); ++i)
        if (canais[i].Tag == tag) return static_cast<int>(i);
    return -1;
}

float FloatDosBits(int32_t bits) { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }

// A Modbus start or stop switch of the logging control word: it counts only while logging is not
// disabled. False without a link or when the read fails.
bool LerChaveControleRegistros(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, uint16_t bit) {
    CSecaoTransferencia secao(comunicacao, tipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return false;
    uint16_t palavra = 0;
    if (!LerPalavra(secao.Acesso(), RegControleRegistros, palavra)) return false;
    return !(palavra & BitRegistrosDesabilitados) && (palavra & bit);
}

}  // namespace

bool CGerenciadorConfiguracao::LoadDiagInfoGeral() {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, false);
        CAcessoRegistradores& a = secao.Acesso();
        T_TDIAGINFOGERAL& d = m_DiagInfoGeral;

        // A text that fails gives its fallback ("" or " ") and the read goes on: the number registers
        // after it decide whether the device is still there.
        d.TagEquipamento = a.LerTexto(RegTagEquipamento, RegistrosTexto);
        d.Modelo = a.LerTexto(RegModelo, RegistrosTexto);

        uint16_t alta = 0, baixa = 0;
        int32_t firmware = 0;
        if (!LerPalavra(a, RegSerieAlta, alta) || !LerPalavra(a, RegSerieBaixa, baixa)) return false;
        d.NumeroSerie = MetadeNumeroSerie(alta) + MetadeNumeroSerie(baixa);
        if (!Ler(a, RegFirmware, firmware)) return false;
        d.VersaoFirmware = firmware * 0.01;

        if (!Ler(a, RegModoSerial, d.ModoSerial) || !Ler(a, RegEnderecoSerial, d.EnderecoSerial) ||
            !Ler(a, RegBaudRate, d.BaudRateSerial) || !Ler(a, RegBitsParada, d.BitsParadaSerial) ||
            !Ler(a, RegParidade, d.ParidadeSerial) || !Ler(a, RegEthernetHabilitada, d.EthernetHabilitada))
            return false;
        d.IPEquipamento = a.LerEnderecoIP(RegEnderecoIP, 2);

        int32_t quarto = 0;
        if (!Ler(a, RegMac, quarto)) return false;
        d.EnderecoMAC = InicioMac(quarto);
        uint16_t resto = 0;
        if (!LerPalavra(a, RegMacFim, resto)) return false;
        d.EnderecoMAC += u':' + Hexa(resto >> 8, 2) + u':' + Hexa(resto & 0xFF, 2);
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LoadDiagValrGeral() {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, false);
        CAcessoRegistradores& a = secao.Acesso();
        T_TDIAGVALRGERAL& d = m_DiagValrGeral;

        int32_t relogio[RegistrosRelogio] = {};
        for (int k = 0; k < RegistrosRelogio; ++k)
            if (!Ler(a, RegRelogio + k, relogio[k])) return false;
        d.Relogio = ComporRelogioDispositivo(relogio[0], relogio[1], relogio[2], relogio[3], relogio[4], relogio[5]);

        if (!Ler(a, RegModoSerial, d.ModoSerial) || !Ler(a, RegEnderecoSerial, d.EnderecoSerial) ||
            !Ler(a, RegBaudRate, d.BaudRateSerial) || !Ler(a, RegBitsParada, d.BitsParadaSerial) ||
            !Ler(a, RegParidade, d.ParidadeSerial))
            return false;
        // An address that cannot be read shows empty; the registers after it decide the read.
        d.IPEquipamento = a.LerEnderecoIP(RegEnderecoIP, 2);
        if (!Ler(a, RegStatusIHM, d.StatusIHM) || !Ler(a, RegStatusPenDrive, d.StatusPenDrive)) return false;

        uint64_t tamanho = 0;
        if (!LerTamanho(a, RegCapacidadeFlash, 2, tamanho)) return false;
        d.CapacidadeFlash = static_cast<uint32_t>(tamanho);
        if (!LerTamanho(a, RegLivreFlash, 2, tamanho)) return false;
        d.LivreFlash = static_cast<uint32_t>(tamanho);

        if (!Ler(a, RegCartaoSDPresente, d.CartaoSDPresente)) return false;
        // Without a card the device's size registers mean nothing; the last card's sizes stay.
        if (d.CartaoSDPresente != 0) {
            if (!LerTamanho(a, RegCapacidadeCartaoSD, 4, tamanho)) return false;
            d.CapacidadeCartaoSD = tamanho;
            if (!LerTamanho(a, RegLivreCartaoSD, 4, tamanho)) return false;
            d.LivreCartaoSD = tamanho;
        }
        return Ler(a, RegStatusAquisicao, d.StatusAquisicao) && Ler(a, RegStatusEthernet, d.StatusEthernet);
    } catch (...) {
        return false;
    }
}

double CGerenciadorConfiguracao::ComporRelogioDispositivo(int32_t segundos, int32_t minutos, int32_t horas, int32_t dia,
                                                          int32_t mes, int32_t ano) {
    QDate data(ano, mes, dia);
    if (!data.isValid() || ano < 1) data = DataRelogioInvalido;
    const bool horaValida =
        horas >= 0 && horas <= 23 && minutos >= 0 && minutos <= 59 && segundos >= 0 && segundos <= 59;
    const QTime hora = horaValida ? QTime(horas, minutos, segundos) : QTime(0, 0);
    return CDataHora::Compor(data, hora);
}

bool CGerenciadorConfiguracao::LoadDiagCanais() {
    // The five sections are one read: a device that stopped answering in the first is not waited for in
    // the other four.
    COperacaoLigacao operacao;
    try {
        // Each section read stores the device's section as the current one; the copy takes it from there.
        if (!LoadInterfaceSerial()) return false;
        m_DiagInfoCanal.ModoSerial = m_Atual.InterfaceSerial.Modo;
        ProcessarMensagensAdiandoEntrada();
        if (!LoadCanaisAnalogicos()) return false;
        m_DiagInfoCanal.SecaoAnalogica = m_Atual.CanaisAnalogicos;
        ProcessarMensagensAdiandoEntrada();
        if (!LoadCanaisDigitais()) return false;
        m_DiagInfoCanal.SecaoDigital = m_Atual.CanaisDigitais;
        ProcessarMensagensAdiandoEntrada();
        if (!LoadCanaisRemotos()) return false;
        m_DiagInfoCanal.SecaoRemota = m_Atual.CanaisRemotos;
        ProcessarMensagensAdiandoEntrada();
        if (!LoadCanaisVirtuais()) return false;
        m_DiagInfoCanal.SecaoVirtual = m_Atual.CanaisVirtuais;
        ProcessarMensagensAdiandoEntrada();
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LoadDiagAlarmes() {
    try {
        if (!LoadAlarmes()) return false;
        m_DiagInfoAlarme.NumeroAlarmes = m_Atual.Alarmes.NoAlarmesConfigurados;
        m_DiagInfoAlarme.TabelaAlarmes = m_Atual.Alarmes.Alarmes;
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LoadDiagStatusAlarmes() {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, true);
        CAcessoRegistradores& a = secao.Acesso();
        constexpr int PorRegistro = 16;
        uint16_t bits = 0;
        if (!LerPalavra(a, RegAlarmesBaixos, bits)) return false;
        for (int k = 0; k < PorRegistro; ++k) m_StatusAlarmes[std::size_t(k)] = (bits >> k) & 1;
        if (!LerPalavra(a, RegAlarmesAltos, bits)) return false;
        for (int k = 0; k < PorRegistro; ++k) m_StatusAlarmes[std::size_t(PorRegistro + k)] = (bits >> k) & 1;
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LoadDiagValores(T_mapa_canais canais) {
    try {
        m_MapaValores.clear();
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, false);
        CAcessoRegistradores& a = secao.Acesso();
        const T_TDIAGINFOCANAL& info = m_DiagInfoCanal;

        for (auto it = canais.cbegin(); it != canais.cend(); ++it) {
            const QString& tag = it.key();
            int registrador = -1;
            bool umRegistro = false;
            switch (it.value()) {
            case tcAnalogico: {
                const int i = IndiceCanal(info.SecaoAnalogica.Canais, tag);
                if (i >= 0) registrador = RegValorAnalogico + 2 * i;
                break;
            }
            case tcDigital: {
                const int i = IndiceCanal(info.SecaoDigital.Canais, tag);
                if (i >= 0) registrador = RegValorDigital + 2 * i;
                break;
            }
            case tcRemoto: {
                const int i = IndiceCanal(info.SecaoRemota.Canais, tag);
                if (i >= 0) registrador = RegValorRemoto + i;
                umRegistro = true;
                break;
            }
            case tcVirtual: {
                const int i = IndiceCanal(info.SecaoVirtual.Canais, tag);
                if (i >= 0) registrador = RegValorVirtual + 2 * i;
                break;
            }
            default: return false;
            }
            if (registrador < 0) continue;  // no channel of that kind bears the tag

            if (umRegistro) {
                // The device serves a remote channel's value as one signed register.
                int32_t valor = 0;
                if (!Ler(a, registrador, valor)) return false;
                m_MapaValores.insert(tag, static_cast<float>(valor));
            } else {
                int32_t bits = 0;
                if (!a.LerValor32(registrador, 2, bits)) return false;
                m_MapaValores.insert(tag, FloatDosBits(bits));
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::SincronizarRelogio() {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, true);
        const bool serial = m_TipoConexao == CGerenciadorComunicacao::TipoSerial;
        CAcessoRegistradores& a = secao.Acesso();
        // The serial link also takes the status 2 that a device gives while it still finishes a change.
        if (!a.EntrarModoConfiguracao(serial ? EstadoConfiguracaoSerial : EstadoConfiguracaoEthernet, ValorModoRelogio,
                                      serial))
            return false;

        // The mode handshake takes seconds: the PC clock is read only now, right before the writes, so the
        // device is not set that far behind.
        const QDateTime agora = CRelogio::Agora();
        const QDate data = agora.date();
        const QTime hora = agora.time();
        const int valores[RegistrosRelogio] = {hora.second(), hora.minute(), hora.hour(),
                                               data.day(),    data.month(),  data.year()};
        bool escrito = true;
        for (int k = 0; k < RegistrosRelogio && escrito; ++k)
            escrito = secao.EscreverInteiro(RegRelogio + k, valores[k]);
        // A device left in configuration mode stops acquiring: it is told to leave also after a failed
        // write, and the clock setting still counts as failed.
        const bool saiu = a.SairModoConfiguracao();
        return escrito && saiu;
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::VerificarComunicacao() {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
        if (!secao.VerificarLigacao()) return false;
        uint16_t valor = 0;
        return LerPalavra(secao.Acesso(), RegTesteComunicacao, valor);
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LerControleRegistrosBit14() {
    try {
        return LerChaveControleRegistros(m_Comunicacao, m_TipoConexao, BitInicioComModbus);
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::LerControleRegistrosBit13() {
    try {
        return LerChaveControleRegistros(m_Comunicacao, m_TipoConexao, BitFimComModbus);
    } catch (...) {
        return false;
    }
}

bool CGerenciadorConfiguracao::EscreverComando(uint16_t comando) {
    try {
        CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
        if (!secao.VerificarLigacao()) return ResultadoSemLigacao(m_TipoConexao, true);
        return secao.Acesso().Requisicao(6, &comando, 1, RegComando);
    } catch (...) {
        return false;
    }
}
