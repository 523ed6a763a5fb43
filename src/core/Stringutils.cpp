/*
 * Writes escaped error lines to stderr, splits text, checks UTF-8, and writes and reads the
 * "YYYY/MM/DD HH:MM:SS.mmmNNN" time stamps. Every error line goes through
 * EscaparCaracteresOcultos, which uses VerificarCaractereOculto to pick what to escape.
 * TextoParaDataHora reads the date fields at fixed places and the time of day through lerHoraDoDia
 * and lerNumero, and writes its outputs only once every check has passed.
 */
#include "core/Stringutils.h"

#include "core/Datahora.h"

#include <QDate>
#include <QStringDecoder>
#include <QTime>

#include <cstdio>
#include <utility>

void EscreverLinhaErro(const QString& texto) {
    // The text is escaped before encoding, so no control or bidirectional character reaches the
    // terminal.
    const QByteArray linha = QStringLiteral("veltracordo-config: %1\n").arg(EscaparCaracteresOcultos(texto)).toUtf8();
    // Written with fwrite as raw bytes and flushed at once, so the line shows up even if the
    // process ends right after.
    std::fwrite(linha.constData(), 1, std::size_t(linha.size()), stderr);
    std::fflush(stderr);
}

QStringList DividirTexto(const QString& texto, QChar separador) { return texto.split(separador, Qt::SkipEmptyParts); }

bool VerificarUtf8(QByteArrayView bytes) {
    // Stateless: a sequence cut short at the end is an error here, not kept for bytes that never come.
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoded text is not used; only the decoder's error flag decides the result.
    const QString texto = decodificador.decode(bytes);
    return !decodificador.hasError();
}

bool VerificarCaractereOculto(char32_t caractere) {
    switch (QChar::category(caractere)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

QString EscaparCaracteresOcultos(const QString& texto) {
    QString escapado;
    escapado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A high surrogate counts as a pair only when a low one follows; a lone half falls to the
        // escape branch as its own code unit.
        const bool par = c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        const char32_t caractere = par ? QChar::surrogateToUcs4(c, texto.at(i + 1)) : c.unicode();
        if (!VerificarCaractereOculto(caractere) && (par || !c.isSurrogate())) {
            escapado += par ? texto.mid(i, 2) : QString(c);
        } else {
            const auto [prefixo, digitos] = caractere <= 0xFF     ? std::pair{"\\x", 2}
                                            : caractere <= 0xFFFF ? std::pair{"\\u", 4}
                                                                  : std::pair{"\\U", 8};
            escapado += QLatin1String(prefixo) + QString::number(caractere, 16).toUpper().rightJustified(digitos, u'0');
        }
        // Steps past the low half already taken with its high half.
        if (par) ++i;
    }
    return escapado;
}

QString DataHoraParaTexto(double dataHora, int16_t milissegundos) {
    QDate data;
    QTime hora;
    // A value that cannot be broken down is written as midnight of the base day.
    if (!CDataHora::Decompor(dataHora, data, hora)) {
        data = CDataHora::DataBase();
        hora = QTime(0, 0);
    }
    // "%.3d" pads the count to at least three digits, so 5 becomes "005".
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d.%03d%.3d", data.year(), data.month(), data.day(),
                             hora.hour(), hora.minute(), hora.second(), hora.msec(), static_cast<int>(milissegundos));
}

namespace {
// Unsigned decimal digits only.
bool lerNumero(const QString& texto, int& valor) {
    // At most nine digits, so toInt never leaves int range (999999999 < 2^31).
    if (texto.isEmpty() || texto.size() > 9) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    valor = texto.toInt();
    return true;
}

// hours:minutes or hours:minutes:seconds, as the time stamps and hand-edited exports carry them.
bool lerHoraDoDia(const QString& texto, QTime& hora) {
    const QStringList partes = texto.split(u':');
    if (partes.size() < 2 || partes.size() > 3) return false;
    int h = 0, m = 0, s = 0;
    for (const QString& p : partes)
        if (p.size() > 2) return false;
    if (!lerNumero(partes[0], h) || !lerNumero(partes[1], m)) return false;
    if (partes.size() == 3 && !lerNumero(partes[2], s)) return false;
    if (!QTime::isValid(h, m, s)) return false;
    hora = QTime(h, m, s);
    return true;
}
}  // namespace

bool TextoParaDataHora(const QString& texto, double& dataHora, int16_t& milissegundos) {
    if (texto.isEmpty()) return false;
    const qsizetype branco = texto.indexOf(u' ');
    if (branco < 0) return false;

    // The date's fields sit at fixed places; the separators between them are not looked at.
    const QString parteData = texto.left(branco);
    int ano = 0, mes = 0, dia = 0;
    if (!lerNumero(parteData.mid(0, 4), ano) || !lerNumero(parteData.mid(5, 2), mes) ||
        !lerNumero(parteData.mid(8, 2), dia) || !QDate::isValid(ano, mes, dia))
        return false;

    const QString parteHora = texto.mid(branco + 1);
    const qsizetype ponto = parteHora.indexOf(u'.');
    if (ponto < 0) return false;
    QTime hora;
    int ms = 0, contagem = 0;
    if (!lerHoraDoDia(parteHora.left(ponto), hora) || !lerNumero(parteHora.mid(ponto + 1, 3), ms) || ms > 999)
        return false;
    // The count is the last three characters of the time part.
    if (!lerNumero(parteHora.right(3), contagem)) return false;

    // Adding at most 999 ms to a valid time never passes midnight, because the seconds stop at 59.
    dataHora = CDataHora::Compor(QDate(ano, mes, dia), hora.addMSecs(ms));
    milissegundos = static_cast<int16_t>(contagem);
    return true;
}
