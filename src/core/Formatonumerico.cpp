/*
 * Formats and reads numbers, dates and times in the user's locale and in the file's own notation.
 * A single shared state, taken lazily from the system locale, holds the locale, its first
 * decimal-separator character and a numeric date pattern; every reader goes through estadoTomado.
 * FormatarReal writes fifteen significant digits, in positional or "E" notation. LerReal reads the
 * comma form into C notation and passes it to LerRealNotacaoC, which also accepts the rounded text
 * of the largest double. LerDataHora splits its input into a date and/or a time and parses each
 * against that pattern.
 */
#include "core/Formatonumerico.h"

#include "core/Datahora.h"
#include "core/Espera.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace {
// tomado turns true the first time tomarLocal runs. That happens either through Inicializar with
// the system locale or through DefinirLocalUsuario, which replaces an existing state.
struct EstadoFormato {
    bool tomado = false;
    QLocale local = QLocale::c();
    QString separador = QStringLiteral(".");
    QString formatoData = QStringLiteral("dd/MM/yyyy");
};

EstadoFormato& estado() {
    static EstadoFormato e;
    return e;
}

// The user's short date format reduced to its day, month and year fields joined by "/". Month and day
// names become numbers; anything else (weekday names, literal text) is dropped.
QString ordemData(const QLocale& local) {
    const QString formato = local.dateFormat(QLocale::ShortFormat);
    QStringList campos;
    bool temDia = false, temMes = false, temAno = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato[i];
        // A quoted literal is skipped up to its closing quote; an unclosed quote skips the rest of
        // the format.
        if (c == u'\'') {  // quoted literal text
            const qsizetype fim = formato.indexOf(u'\'', i + 1);
            i = fim < 0 ? formato.size() : fim + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < formato.size() && formato[i + n] == c) ++n;
        // Only "d" or "dd" counts as a day, so a weekday name ("ddd", "dddd") is dropped. Month
        // names ("MMM") become "MM", and "yyy" or longer becomes "yyyy". Only the first field of
        // each kind is kept.
        if (c == u'd' && n <= 2 && !temDia) {
            campos << QString(n, u'd');
            temDia = true;
        } else if (c == u'M' && !temMes) {
            campos << (n == 1 ? QStringLiteral("M") : QStringLiteral("MM"));
            temMes = true;
        } else if (c == u'y' && !temAno) {
            campos << (n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
            temAno = true;
        }
        i += n;
    }
    // Example: "M/d/yy" gives M, d, yy in that order. A format lacking any of the three fields
    // falls back to day, month, year.
    if (!(temDia && temMes && temAno)) return QStringLiteral("dd/MM/yyyy");
    return campos.join(CFormatoNumerico::SeparadorData);
}

void tomarLocal(const QLocale& local) {
    EstadoFormato& e = estado();
    e.tomado = true;
    e.local = local;
    // Only the first character is kept. A locale with an empty decimal point falls back to ".".
    e.separador = local.decimalPoint().left(1);
    if (e.separador.isEmpty()) e.separador = QStringLiteral(".");
    e.formatoData = ordemData(local);
}

const EstadoFormato& estadoTomado() {
    if (!estado().tomado) CFormatoNumerico::Inicializar();
    return estado();
}

bool lerInteiro(const QString& texto, int minimo, int maximo, int& valor) {
    // At most nine characters, so toInt cannot overflow. Non-ASCII digits, which isDigit accepts,
    // are refused.
    if (texto.isEmpty() || texto.size() > 9) return false;
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127) return false;
    const int v = texto.toInt();
    if (v < minimo || v > maximo) return false;
    valor = v;
    return true;
}

// h:m, h:m:s or h:m:s.zzz (one to three digits of fraction).
bool lerHora(const QString& texto, QTime& hora) {
    static const QRegularExpression re(
        QStringLiteral(R"(^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2})(?:\.([0-9]{1,3}))?)?$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    QString fracao = m.captured(4);
    // The fraction is padded on the right, so "5" is 500 ms and "05" is 50 ms.
    const int ms = fracao.isEmpty() ? 0 : fracao.leftJustified(3, u'0').toInt();
    if (!QTime::isValid(h, min, s, ms)) return false;
    hora = QTime(h, min, s, ms);
    return true;
}

bool lerData(const QString& texto, const QString& formato, QDate& data) {
    const QStringList partes = texto.split(CFormatoNumerico::SeparadorData);
    if (partes.size() < 2 || partes.size() > 3) return false;
    const QStringList campos = formato.split(CFormatoNumerico::SeparadorData);
    int dia = 0, mes = 0, ano = CRelogio::Agora().date().year();
    qsizetype indice = 0;
    for (const QString& campo : campos) {
        const QChar tipo = campo[0];
        // With only two parts the year field of the pattern is skipped and the year stays the
        // current one.
        if (tipo == u'y' && partes.size() == 2) continue;  // no year given: the current one
        if (indice >= partes.size()) return false;
        const QString parte = partes[indice++];
        int v = 0;
        if (tipo == u'd') {
            if (parte.size() > 2 || !lerInteiro(parte, 1, 31, v)) return false;
            dia = v;
        } else if (tipo == u'M') {
            if (parte.size() > 2 || !lerInteiro(parte, 1, 12, v)) return false;
            mes = v;
        } else {
            if (parte.size() > 4 || !lerInteiro(parte, 0, 9999, v)) return false;
            if (parte.size() <= 2) {
                // Two-digit years fall in the hundred years from fifty years ago.
                const int limite = CRelogio::Agora().date().year() - 50;
                // The year lands in [limite, limite + 99]. With limite 1980, "85" gives 1985 and
                // "20" first gives 1920, then 2020. Three or four digits stand as written.
                v += limite / 100 * 100;
                if (v < limite) v += 100;
            }
            ano = v;
        }
    }
    // Any part left unread fails, and so does a day the month lacks, such as 31 in a 30-day month.
    if (indice != partes.size() || !QDate::isValid(ano, mes, dia)) return false;
    data = QDate(ano, mes, dia);
    return true;
}
}  // namespace

void CFormatoNumerico::Inicializar() {
    if (estado().tomado) return;
    tomarLocal(QLocale::system());
}

QString CFormatoNumerico::ObterSeparadorDecimal() { return estadoTomado().separador; }
QLocale CFormatoNumerico::ObterLocalUsuario() { return estadoTomado().local; }
QString CFormatoNumerico::ObterFormatoData() { return estadoTomado().formatoData; }

void CFormatoNumerico::DefinirLocalUsuario(const QLocale& local) { tomarLocal(local); }

void CFormatoNumerico::DefinirSeparadorDecimal(const QString& separador) {
    // The state is taken first, so that a later lazy initialisation cannot overwrite the separator
    // set here.
    estadoTomado();
    estado().separador = separador.left(1);
}

QString CFormatoNumerico::FormatarRealCurto(float valor) {
    if (!std::isfinite(valor)) return FormatarReal(double(valor));
    // Nine significant digits always read back to the same single; fewer often do.
    constexpr int DigitosSingle = std::numeric_limits<float>::max_digits10;
    // Tries 1 to 8 significant digits until the float reads back the same. For 0.1f, one digit
    // ("1e-01") already gives 0.1, so the result is "0.1" with the separator.
    for (int digitos = 1; digitos < DigitosSingle; ++digitos) {
        const double curto = QLocale::c().toDouble(QString::number(double(valor), 'e', digitos - 1));
        if (float(curto) == valor) return FormatarReal(curto);
    }
    return FormatarReal(QLocale::c().toDouble(QString::number(double(valor), 'e', DigitosSingle - 1)));
}

QString CFormatoNumerico::FormatarReal(double valor, QChar separador) {
    if (std::isnan(valor)) return QStringLiteral("NAN");
    if (std::isinf(valor)) return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (valor == 0.0) return QStringLiteral("0");

    // 15 significant digits, rounded once; the exponent is that of the rounded value.
    // QString::number ignores the C locale, unlike printf.
    const QString texto = QString::number(std::fabs(valor), 'e', 14);  // d.dddddddddddddde±xx
    const qsizetype posE = texto.indexOf(u'e');
    // The digits are the mantissa without its point. Trailing zeros are trimmed, so
    // "1.20000000000000e-04" gives digits "12" and exponent -4.
    QString digitos = texto.left(1) + texto.mid(2, posE - 2);
    const int expoente = texto.mid(posE + 1).toInt();
    while (digitos.size() > 1 && digitos.endsWith(u'0')) digitos.chop(1);

    QString saida;
    const double arredondado = QLocale::c().toDouble(texto);
    // The test uses the rounded value. Examples: 1234.5 gives "1234" + separator + "5"; 1200 gives
    // "12" padded to "1200"; 0.00012 gives "0,00012"; 1e20 gives "1E20"; 1.5e-6 gives "1,5E-6".
    if (expoente + 1 <= 15 && arredondado >= 0.00001) {
        if (expoente < 0) {
            saida = QStringLiteral("0") + separador + QString(-expoente - 1, u'0') + digitos;
        } else if (digitos.size() <= expoente + 1) {
            saida = digitos + QString(expoente + 1 - digitos.size(), u'0');
        } else {
            saida = digitos.left(expoente + 1) + separador + digitos.mid(expoente + 1);
        }
    } else {
        saida = digitos.left(1);
        if (digitos.size() > 1) saida += separador + digitos.mid(1);
        saida += u'E' + QString::number(expoente);
    }
    return valor < 0 ? u'-' + saida : saida;
}

QString CFormatoNumerico::FormatarFixo(double valor, int casas) {
    // Negative place counts become 0.
    if (casas < 0) casas = 0;
    QString texto = QString::number(valor, 'f', casas);
    static const QRegularExpression zeroNegativo(QStringLiteral(R"(^-0(\.0*)?$)"));
    // Example: -0.001 with two places rounds to "-0.00" and is written "0.00" with the separator.
    if (zeroNegativo.match(texto).hasMatch()) texto.remove(0, 1);  // no "-0,00"
    return texto.replace(u'.', SeparadorDecimal);
}

bool CFormatoNumerico::LerReal(const QString& texto, double& valor) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)([0-9]*)(?:,([0-9]*))?(?:[eE]([+-]?[0-9]+))?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    const QString inteira = m.captured(2), fracao = m.captured(3);
    // Only the comma is a decimal mark: ",5" reads as 0.5 and "5," as 5. A lone sign or comma
    // fails, and so does "1.5".
    if (inteira.isEmpty() && fracao.isEmpty()) return false;
    QString c = m.captured(1) + (inteira.isEmpty() ? QStringLiteral("0") : inteira);
    if (!fracao.isEmpty()) c += u'.' + fracao;
    if (m.hasCaptured(4)) c += u'e' + m.captured(4);
    return LerRealNotacaoC(c, valor);
}

bool CFormatoNumerico::LerRealNotacaoC(const QString& texto, double& valor) {
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    if (ok && std::isfinite(v)) {
        valor = v;
        return true;
    }
    // Out of a double's range: read it again with the wider range of a long double, where the largest
    // double's fifteen-digit text is an ordinary number.
    const QByteArray c = texto.toLatin1();
    long double largo = 0;
    const auto [fim, erro] = std::from_chars(c.constData(), c.constData() + c.size(), largo);
    if (erro != std::errc() || fim != c.constData() + c.size() || !std::isfinite(largo)) return false;
    // Only a value between the largest double and its fifteen-digit rounded text, which
    // FormatarReal writes for it, is accepted, and it is clamped to ±max. Anything larger fails.
    constexpr long double MaiorEscrito = 1.79769313486232e308L;
    if (std::fabs(largo) > MaiorEscrito || std::fabs(largo) < std::numeric_limits<double>::max()) return false;
    valor = largo < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return true;
}

bool CFormatoNumerico::LerRealUsuario(const QString& texto, double& valor) {
    bool ok = false;
    // The user's locale decides the separators; infinities and NaN are refused.
    const double v = estadoTomado().local.toDouble(texto.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

QString CFormatoNumerico::FormatarData(const QDate& data) { return data.toString(estadoTomado().formatoData); }

QString CFormatoNumerico::FormatarHora(const QTime& hora) { return hora.toString(QStringLiteral("hh:mm:ss")); }

QString CFormatoNumerico::FormatarDataHora(double valor) {
    QDate d;
    QTime t;
    // A value that cannot be decomposed gives an empty string. The time is always 24-hour
    // hh:mm:ss, whatever the locale.
    if (!CDataHora::Decompor(valor, d, t)) return {};
    return FormatarData(d) + u' ' + FormatarHora(t);
}

bool CFormatoNumerico::LerDataHora(const QString& texto, double& valor) {
    const QString limpo = texto.simplified();
    if (limpo.isEmpty()) return false;
    const QStringList partes = limpo.split(u' ');
    QDate data = CDataHora::DataBase();
    QTime hora(0, 0);
    // A single part is a time if it holds the time separator, and then the date is
    // CDataHora::DataBase(). Otherwise it is a date at midnight. Two parts are a date then a time,
    // and more than two fail.
    if (partes.size() == 1) {
        if (limpo.contains(SeparadorHora)) {
            if (!lerHora(limpo, hora)) return false;
        } else if (!lerData(limpo, estadoTomado().formatoData, data)) {
            return false;
        }
    } else if (partes.size() == 2) {
        if (!lerData(partes[0], estadoTomado().formatoData, data) || !lerHora(partes[1], hora)) return false;
    } else {
        return false;
    }
    valor = CDataHora::Compor(data, hora);
    return true;
}
