// The logging settings, registers 1404-1419, 1426-1429 and 1484-1497: the control word, by hand here, then
// the register table (transfer/Camposregistradores.h): the memory, the start and stop moments, the
// interval and which channels are logged. The moments are carried here: a date and time split over six
// registers, or a time over three.

#include "transfer/Transferenciasecoes.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistradores.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

#include <QDate>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

constexpr int RegControle = RegistradoresDispositivo::ControleRegistros;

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
    return EscreverCampos(s, r, CamposRegistradores::Registros,
                          [&s](const TMomento<T_registros>& m, const T_registros& r) {
                              return EscreverMomento(s, r.*m.membro, m.registrador, m.comData);
                          });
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

    TPartesMomento partes;
    return LerCampos(
        s, r, CamposRegistradores::Registros, [&s, &partes](const TMomento<T_registros>& m, T_registros& r) {
            LerPartes(s, m.registrador, m.comData, partes);
            if (m.comData) {
                r.*m.membro = MomentoDasPartes(partes);
            } else {
                const QTime intervalo = HoraDasPartes(partes);
                r.*m.membro = CDataHora::DeHora(intervalo.isValid() ? intervalo : CRelogio::Agora().time());
            }
            return true;
        });
}

}  // namespace

bool CTransferenciaSecoes::EscreverRegistros(T_registros registros) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(::EscreverRegistros(secao, registros));
}

bool CTransferenciaSecoes::LerRegistros() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(::LerRegistros(secao, m_Atual.Registros));
}
