#pragma once
// The process number format. The whole program shows and reads numbers with a decimal comma, dates with
// "/" and times with ":", whatever the user's regional settings say. The user's own decimal separator is
// taken once at start and handed out to the few places that write numbers in the user's notation (the
// real numbers of the configuration file, some screens). The C locale is never changed: these helpers
// apply the format themselves, so strtod and sscanf elsewhere keep their usual behaviour.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

class CFormatoNumerico {
public:
    static constexpr QChar SeparadorDecimal = u',';
    static constexpr QChar SeparadorData = u'/';
    static constexpr QChar SeparadorHora = u':';

    // Takes the user's regional settings (decimal separator, number format, short date order) from the
    // system locale. The first call wins; later calls change nothing. Called once at start.
    static void Inicializar();

    // The user's decimal separator as a one-character text ("." or "," in practice).
    static QString ObterSeparadorDecimal();
    // The user's regional number settings as taken at start.
    static QLocale ObterLocalUsuario();
    // The user's short date order in the process format, e.g. "dd/MM/yyyy" or "M/d/yy".
    static QString ObterFormatoData();

    // Tests: act as if the user's regional settings were these.
    static void DefinirLocalUsuario(const QLocale& local);
    static void DefinirSeparadorDecimal(const QString& separador);

    // Shortest text with at most 15 significant digits and a decimal comma (or `separador`, the one the
    // configuration file is written with): fixed notation when the value is at least 0.00001 in magnitude
    // and has at most 15 digits before the comma, else "E" notation ("1,5E20", "1E-6"); no trailing zeros,
    // no trailing comma, no digit grouping.
    static QString FormatarReal(double valor, QChar separador = SeparadorDecimal);
    // A 32-bit real as the number it was typed as: the fewest significant digits (at most nine) that read
    // back to the same 32-bit value, in the layout of FormatarReal ("-99,9", not "-99,9000015258789").
    static QString FormatarRealCurto(float valor);
    // Fixed notation with exactly `casas` decimals and a decimal comma, no digit grouping.
    static QString FormatarFixo(double valor, int casas);

    // Reads a number written with a decimal comma: blanks around it, an optional sign, digits with at most
    // one comma, an optional exponent ("E" or "e", optional sign, digits). No digit grouping, no point.
    static bool LerReal(const QString& texto, double& valor);
    // Reads a number in C notation (point, optional "e" exponent), as LerReal hands it on. The largest
    // double is written with fifteen digits as 1.79769313486232E308, a little beyond it: a text up to that
    // reads as the largest double (and its negative), not as out of range, so every value FormatarReal
    // writes reads back.
    static bool LerRealNotacaoC(const QString& texto, double& valor);
    // Reads a number written in the user's regional format (its decimal separator and digit grouping).
    static bool LerRealUsuario(const QString& texto, double& valor);

    // Dates in the user's short date order with "/", times as hh:mm:ss.
    static QString FormatarData(const QDate& data);
    static QString FormatarHora(const QTime& hora);
    static QString FormatarDataHora(double valor);  // date, blank, time
    // Reads a date, a date and a time, or a time alone (day 0) in the process format: the date in the
    // user's order with "/" (day and month, year optional: the current year; a two-digit year falls within
    // fifty years of the current one), the time as h:m, h:m:s or h:m:s.zzz.
    static bool LerDataHora(const QString& texto, double& valor);
};
