// The logging settings: the control word, then the register table (transfer/Camposregistradores.h),
// whose moments are carried here.

#include "transfer/Secoesdispositivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "transfer/Camposregistradores.h"

#include <QDate>
#include <QTime>

#include <utility>

namespace {

constexpr int RegControle = RegistradoresDispositivo::ControleRegistros;

// Control word: start mode in bits 0-3 (written from the low byte), stop mode in bits 4-7, and three
// switches at the top.
constexpr std::pair<int32_t, bool T_registros::*> Chaves[] = {
    {RegistradoresDispositivo::BitFimComModbus, &T_registros::PermitirFimComModbus},
    {RegistradoresDispositivo::BitInicioComModbus, &T_registros::PermitirIniciComModbus},
    {RegistradoresDispositivo::BitRegistrosDesabilitados, &T_registros::DesabilitarRegistros},
};

// The device keeps calendar years 1 to 9999.
constexpr int AnoMinimo = 1;
constexpr int AnoMaximo = 9999;

// The parts of a moment in register order: seconds, minutes, hours, and with a date day, month, year.
struct TPartesMomento {
    int32_t segundos = 0, minutos = 0, horas = 0, dia = 0, mes = 0, ano = 0;
};

// A write ends at the first refused request. A read takes each request on its own: a failed one does not
// stop it (the section still reports the failure at its end), and its part keeps what the group before
// left in it, one set serving all three groups.
bool TransferirPartes(CSecaoTransferencia& s, int registrador, bool comData, TPartesMomento& p) {
    int32_t* const partes[] = {&p.segundos, &p.minutos, &p.horas, &p.dia, &p.mes, &p.ano};
    for (int k = 0; k < (comData ? 6 : 3); ++k)
        if (!s.Inteiro(registrador + k, *partes[k], true) && s.Escrita()) return false;
    return true;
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

// With logging off (on a read, as the device says) the device keeps the rest of its logging settings.
bool TransferirRegistros(CSecaoTransferencia& s, T_registros& r, const CGerenciadorConfiguracao&) {
    int32_t palavra = (r.Trigger & 0xFF) | ((r.ModoRegistro & 0xF) << 4);
    for (const auto& [bit, chave] : Chaves)
        if (r.*chave) palavra |= bit;
    if (!s.Inteiro(RegControle, palavra, true)) return false;
    if (!s.Escrita()) {
        r.Trigger = palavra & 0xF;
        r.ModoRegistro = (palavra >> 4) & 0xF;
        for (const auto& [bit, chave] : Chaves) r.*chave = (palavra & bit) != 0;
    }
    if (r.DesabilitarRegistros) return true;

    TPartesMomento partes;
    const auto momento = [&s, &partes](const TMomento& m, T_registros& r) {
        if (s.Escrita()) {
            // A moment that the calendar cannot split (not a number, or beyond the years the device keeps)
            // sends nothing of its group and is not an error: the write goes on with the next group.
            QDate data;
            QTime hora;
            if (!CDataHora::Decompor(r.*m.membro, data, hora)) return true;
            if (m.comData && (data.year() < AnoMinimo || data.year() > AnoMaximo)) return true;
            partes = {hora.second(), hora.minute(), hora.hour(), data.day(), data.month(), data.year()};
            return TransferirPartes(s, m.registrador, m.comData, partes);
        }
        TransferirPartes(s, m.registrador, m.comData, partes);
        if (m.comData) {
            r.*m.membro = MomentoDasPartes(partes);
        } else {
            const QTime intervalo = HoraDasPartes(partes);
            r.*m.membro = CDataHora::DeHora(intervalo.isValid() ? intervalo : CRelogio::Agora().time());
        }
        return true;
    };
    return Percorrer(s, r, CamposRegistradores::Registros, momento);
}

}  // namespace

// The control word, then the rows (with logging on).
int RequisicoesRegistros(bool escrita) { return 1 + ContarRequisicoes(CamposRegistradores::Registros, escrita); }

bool CGerenciadorConfiguracao::LoadRegistros() { return LerSecao(&T_configuracao::Registros, TransferirRegistros); }
bool CGerenciadorConfiguracao::SaveRegistros(T_registros registro) {
    return EscreverSecao(registro, TransferirRegistros);
}
