// The logging settings, registers 1404-1419, 1426-1429 and 1484-1497: the control word, the memory, the
// start and stop moments, the interval and which channels are logged. The encryption switch and key live
// in the configuration file only and never reach the device.

#include "config/Gerenciadorconfiguracao.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

#include <QDate>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

constexpr int RegControle = RegistradoresDispositivo::ControleRegistros;
constexpr int RegHorarioInicial = 1407;  // seconds, minutes, hours, day, month, year
constexpr int RegHorarioFinal = 1413;
constexpr int RegTipoMemoria = 1419;
constexpr int RegUnidades100MS = 1426;
constexpr int RegIntervalo = 1427;  // seconds, minutes, hours
constexpr int RegMascaraAnalogicos = 1484;
constexpr int RegMascaraDigitais = 1485;
constexpr int RegMascaraRemotos = 1486;
constexpr int RegMascaraVirtuais = 1490;

// Control word: start mode in bits 0-3 (written from the low byte), stop mode in bits 4-7, and three
// switches at the top.
using RegistradoresDispositivo::BitFimComModbus;
using RegistradoresDispositivo::BitInicioComModbus;
using RegistradoresDispositivo::BitRegistrosDesabilitados;

// The device keeps calendar years 1 to 9999.
constexpr int AnoMinimo = 1;
constexpr int AnoMaximo = 9999;

uint16_t PalavraControle(const T_registros& r) {
    uint32_t palavra = (static_cast<uint32_t>(r.Trigger) & 0xFF) | ((static_cast<uint32_t>(r.ModoRegistro) & 0xF) << 4);
    if (r.PermitirFimComModbus) palavra |= BitFimComModbus;
    if (r.PermitirIniciComModbus) palavra |= BitInicioComModbus;
    if (r.DesabilitarRegistros) palavra |= BitRegistrosDesabilitados;
    return static_cast<uint16_t>(palavra);
}

template <std::size_t N>
QVector<bool> ParaVetor(const std::array<bool, N>& flags) {
    return QVector<bool>(flags.begin(), flags.end());
}

// A moment that the calendar cannot split (not a number, or beyond the years the device keeps) sends
// nothing of its group and is not an error: the write goes on with the next group.
bool EscreverMomento(CSecaoTransferencia& s, double momento, int registrador, bool comData) {
    QDate data;
    QTime hora;
    if (!CDataHora::Decompor(momento, data, hora)) return true;
    if (comData && (data.year() < AnoMinimo || data.year() > AnoMaximo)) return true;
    if (!s.EscreverInteiro(registrador, hora.second()) || !s.EscreverInteiro(registrador + 1, hora.minute()) ||
        !s.EscreverInteiro(registrador + 2, hora.hour()))
        return false;
    if (!comData) return true;
    return s.EscreverInteiro(registrador + 3, data.day()) && s.EscreverInteiro(registrador + 4, data.month()) &&
           s.EscreverInteiro(registrador + 5, data.year());
}

bool EscreverRegistros(CSecaoTransferencia& s, const T_registros& r) {
    if (!s.EscreverInteiro(RegControle, PalavraControle(r))) return false;
    // Logging off: the rest of the device's logging settings stay as they are.
    if (r.DesabilitarRegistros) return true;
    CAcessoRegistros& a = s.Acesso();
    return s.EscreverInteiro(RegTipoMemoria, r.TipoMemoria) &&
           EscreverMomento(s, r.HorarioInicial, RegHorarioInicial, true) &&
           EscreverMomento(s, r.HorarioFinal, RegHorarioFinal, true) &&
           s.EscreverInteiro(RegUnidades100MS, r.Unidadesde100MS) &&
           EscreverMomento(s, r.Horario, RegIntervalo, false) &&
           a.EscreverBits(ParaVetor(r.CanaisAnalogicos), RegMascaraAnalogicos, 1) &&
           a.EscreverBits(ParaVetor(r.CanaisDigitais), RegMascaraDigitais, 1) &&
           a.EscreverBits(ParaVetor(r.CanaisRemotos), RegMascaraRemotos, 4) &&
           a.EscreverBits(ParaVetor(r.CanaisVirtuais), RegMascaraVirtuais, 8);
}

// The parts of a moment as the device gives them. One set serves all three groups of a read: a part whose
// request fails keeps what the group before left in it.
struct TPartesMomento {
    int32_t segundos = 0, minutos = 0, horas = 0, dia = 0, mes = 0, ano = 0;
};

// Each request of a group is taken on its own; a failed one does not stop the read (the section still
// reports the failure at its end).
void LerPartes(CSecaoTransferencia& s, int registrador, bool comData, TPartesMomento& p) {
    s.LerInteiroSemSinal(registrador, p.segundos);
    s.LerInteiroSemSinal(registrador + 1, p.minutos);
    s.LerInteiroSemSinal(registrador + 2, p.horas);
    if (!comData) return;
    s.LerInteiroSemSinal(registrador + 3, p.dia);
    s.LerInteiroSemSinal(registrador + 4, p.mes);
    s.LerInteiroSemSinal(registrador + 5, p.ano);
}

QTime HoraDasPartes(const TPartesMomento& p) {
    if (p.horas > 23 || p.minutos > 59 || p.segundos > 59) return {};
    return QTime(p.horas, p.minutos, p.segundos);
}

// A date the calendar does not have becomes 30 December 2009, a time it does not have midnight; each
// falls back on its own.
double MomentoDasPartes(const TPartesMomento& p) {
    QDate data;
    if (p.ano >= AnoMinimo && p.ano <= AnoMaximo && QDate::isValid(p.ano, p.mes, p.dia))
        data = QDate(p.ano, p.mes, p.dia);
    if (!data.isValid()) data = QDate(2009, 12, 30);
    QTime hora = HoraDasPartes(p);
    if (!hora.isValid()) hora = QTime(0, 0);
    return CDataHora::Compor(data, hora);
}

// Stores every value as it arrives; logging off on the device leaves everything but the control word.
bool LerRegistros(CSecaoTransferencia& s, T_registros& r) {
    int32_t palavra = 0;
    if (!s.LerInteiroSemSinal(RegControle, palavra)) return false;
    r.Trigger = palavra & 0xF;
    r.ModoRegistro = (palavra >> 4) & 0xF;
    r.PermitirFimComModbus = (palavra & BitFimComModbus) != 0;
    r.PermitirIniciComModbus = (palavra & BitInicioComModbus) != 0;
    r.DesabilitarRegistros = (palavra & BitRegistrosDesabilitados) != 0;
    if (r.DesabilitarRegistros) return true;

    if (!s.LerInteiro(RegTipoMemoria, r.TipoMemoria)) return false;
    TPartesMomento partes;
    LerPartes(s, RegHorarioInicial, true, partes);
    r.HorarioInicial = MomentoDasPartes(partes);
    LerPartes(s, RegHorarioFinal, true, partes);
    r.HorarioFinal = MomentoDasPartes(partes);
    if (!s.LerInteiro(RegUnidades100MS, r.Unidadesde100MS)) return false;
    LerPartes(s, RegIntervalo, false, partes);
    const QTime intervalo = HoraDasPartes(partes);
    r.Horario = CDataHora::DeHora(intervalo.isValid() ? intervalo : CRelogio::Agora().time());

    // A mask whose read fails leaves its flags as they were.
    QVector<bool> bits;
    if (!s.LerBits(RegMascaraAnalogicos, 1, bits)) return false;
    std::copy_n(bits.cbegin(), r.CanaisAnalogicos.size(), r.CanaisAnalogicos.begin());
    if (!s.LerBits(RegMascaraDigitais, 1, bits)) return false;
    std::copy_n(bits.cbegin(), r.CanaisDigitais.size(), r.CanaisDigitais.begin());
    if (!s.LerBits(RegMascaraRemotos, 4, bits)) return false;
    std::copy_n(bits.cbegin(), r.CanaisRemotos.size(), r.CanaisRemotos.begin());
    if (!s.LerBits(RegMascaraVirtuais, 8, bits)) return false;
    std::copy_n(bits.cbegin(), r.CanaisVirtuais.size(), r.CanaisVirtuais.begin());
    return true;
}

}  // namespace

bool CGerenciadorConfiguracao::SaveRegistros(T_registros registros) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(EscreverRegistros(secao, registros));
}

bool CGerenciadorConfiguracao::LoadRegistros() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(LerRegistros(secao, m_Atual.Registros));
}
