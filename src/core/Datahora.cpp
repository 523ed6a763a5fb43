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

double CDataHora::Agora() { return DeQDateTime(CRelogio::Agora()); }
