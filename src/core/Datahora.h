#pragma once
// Date-times as the device, the configuration file and the download library store them: a double
// holding the days since 30 December 1899, its fraction being the time of day (a time of day alone has
// day 0). Before the base day the whole part counts backwards while the fraction still adds time to
// that day: -1.25 is 29 December 1899 at 06:00. Values carry millisecond precision; decoding rounds the
// whole value to the nearest millisecond, so 23:59:59.9996 becomes midnight of the next day.

#include <QDate>
#include <QDateTime>
#include <QTime>

class CDataHora {
public:
    static constexpr qint64 MsPorDia = 86400000;

    static QDate DataBase();  // 30 December 1899, day 0

    // Encoding. An invalid date counts as day 0, an invalid time as midnight.
    static double DeData(const QDate& data);
    static double DeHora(const QTime& hora);  // day 0 with that time of day
    static double Compor(const QDate& data, const QTime& hora);
    static double DeQDateTime(const QDateTime& dataHora);  // takes the wall-clock date and time as shown

    // Decoding. False for a value that is not finite or lies outside the calendar; the outputs are then
    // left as they were.
    static bool Decompor(double valor, QDate& data, QTime& hora);
    static QDate ParaData(double valor);           // invalid date when it cannot be decoded
    static QTime ParaHora(double valor);           // invalid time when it cannot be decoded
    static QDateTime ParaQDateTime(double valor);  // local time; invalid when it cannot be decoded

    // The same two directions on calendar fields (the time of day as milliseconds since midnight), without
    // building QDate and QTime: for the millions of samples of an export. Results equal those of Compor and
    // Decompor; ComporCampos does not check the fields, DecomporCampos fails where Decompor does.
    static double ComporCampos(int ano, int mes, int dia, int msDoDia);
    static bool DecomporCampos(double valor, int& ano, int& mes, int& dia, int& msDoDia);

    // "Now" (through the replaceable clock) as a date-time double.
    static double Agora();
};
