#include "core/Datahora.h"

#include "core/Espera.h"

#include <cmath>
#include <cstdlib>

QDate CDataHora::DataBase() { return QDate(1899, 12, 30); }

double CDataHora::DeData(const QDate& data) {
    if (!data.isValid()) return 0.0;
    return static_cast<double>(DataBase().daysTo(data));
}

double CDataHora::DeHora(const QTime& hora) {
    if (!hora.isValid()) return 0.0;
    return static_cast<double>(hora.msecsSinceStartOfDay()) / static_cast<double>(MsPorDia);
}

double CDataHora::Compor(const QDate& data, const QTime& hora) {
    const double dias = DeData(data);
    const double fracao = DeHora(hora);
    // Before the base day the time of day still moves forward within that day, so it is subtracted
    // from the (negative) day number.
    return dias < 0 ? dias - fracao : dias + fracao;
}

double CDataHora::DeQDateTime(const QDateTime& dataHora) {
    if (!dataHora.isValid()) return 0.0;
    return Compor(dataHora.date(), dataHora.time());
}

bool CDataHora::Decompor(double valor, QDate& data, QTime& hora) {
    if (!std::isfinite(valor)) return false;
    const double ms = std::round(valor * static_cast<double>(MsPorDia));
    // Far beyond any calendar the program deals with; also keeps the conversion below defined.
    if (std::fabs(ms) > 9.0e15) return false;
    const qint64 total = static_cast<qint64>(ms);
    const qint64 dias = total / MsPorDia;  // truncates towards zero, as the format requires
    const qint64 resto = std::llabs(total % MsPorDia);
    const QDate d = DataBase().addDays(dias);
    if (!d.isValid()) return false;
    data = d;
    hora = QTime::fromMSecsSinceStartOfDay(static_cast<int>(resto));
    return true;
}

QDate CDataHora::ParaData(double valor) {
    QDate d;
    QTime t;
    return Decompor(valor, d, t) ? d : QDate();
}

QTime CDataHora::ParaHora(double valor) {
    QDate d;
    QTime t;
    return Decompor(valor, d, t) ? t : QTime();
}

QDateTime CDataHora::ParaQDateTime(double valor) {
    QDate d;
    QTime t;
    if (!Decompor(valor, d, t)) return {};
    return QDateTime(d, t);
}

namespace {
// Days since 1 January 1970 of a proleptic Gregorian date, and back (the civil-calendar algorithms of
// H. Hinnant, exact over the whole range of int).
qint64 diasDeCivil(qint64 a, int m, int d) {
    a -= m <= 2;
    const qint64 era = (a >= 0 ? a : a - 399) / 400;
    const qint64 anoEra = a - era * 400;
    const qint64 diaAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 diaEra = anoEra * 365 + anoEra / 4 - anoEra / 100 + diaAno;
    return era * 146097 + diaEra - 719468;
}

void civilDeDias(qint64 z, qint64& a, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 diaEra = z - era * 146097;
    const qint64 anoEra = (diaEra - diaEra / 1460 + diaEra / 36524 - diaEra / 146096) / 365;
    const qint64 diaAno = diaEra - (365 * anoEra + anoEra / 4 - anoEra / 100);
    const qint64 mp = (5 * diaAno + 2) / 153;
    d = static_cast<int>(diaAno - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    a = anoEra + era * 400 + (m <= 2);
}

const qint64 DiaBaseCivil = diasDeCivil(1899, 12, 30);
}  // namespace

double CDataHora::ComporCampos(int ano, int mes, int dia, int msDoDia) {
    const double dias = static_cast<double>(diasDeCivil(ano, mes, dia) - DiaBaseCivil);
    const double fracao = static_cast<double>(msDoDia) / static_cast<double>(MsPorDia);
    return dias < 0 ? dias - fracao : dias + fracao;
}

bool CDataHora::DecomporCampos(double valor, int& ano, int& mes, int& dia, int& msDoDia) {
    if (!std::isfinite(valor)) return false;
    const double ms = std::round(valor * static_cast<double>(MsPorDia));
    if (std::fabs(ms) > 9.0e15) return false;
    const qint64 total = static_cast<qint64>(ms);
    qint64 a = 0;
    int m = 0, d = 0;
    civilDeDias(DiaBaseCivil + total / MsPorDia, a, m, d);
    // QDate counts years before 1 AD without a year 0; those rare dates go through it.
    if (a < 1) {
        const QDate q = DataBase().addDays(total / MsPorDia);
        if (!q.isValid()) return false;
        q.getDate(&ano, &mes, &dia);
    } else {
        ano = static_cast<int>(a);
        mes = m;
        dia = d;
    }
    msDoDia = static_cast<int>(std::llabs(total % MsPorDia));
    return true;
}

double CDataHora::Agora() { return DeQDateTime(CRelogio::Agora()); }
