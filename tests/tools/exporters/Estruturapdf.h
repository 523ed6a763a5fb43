#pragma once
// An independent reading of a PDF file's structure, as a strict reader does it without repairing anything:
// the trailer's cross-reference table found where "startxref" says, every object where the table says, every
// stream as long as its /Length, every Flate stream inflating whole. Readers such as pdftotext rebuild a
// broken table silently, so they alone would not see it.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

// Empty when the file holds together, otherwise what is wrong.
inline QString ProblemaEstruturaPdf(const QByteArray& pdf) {
    if (!pdf.startsWith("%PDF-1.")) return QStringLiteral("no PDF header");
    if (!pdf.trimmed().endsWith("%%EOF")) return QStringLiteral("no %%EOF at the end");
    const qsizetype marca = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.mid(marca + 9, 24).trimmed().split('\n').first().toLongLong();
    if (marca < 0 || pdf.mid(xref, 5) != "xref\n") return QStringLiteral("startxref does not point at the table");
    const QList<QByteArray> linhas = pdf.mid(xref).split('\n');
    const QList<QByteArray> faixa = linhas.value(1).split(' ');
    const int total = faixa.value(1).toInt();
    if (faixa.value(0) != "0" || total < 2) return QStringLiteral("table section: ") + linhas.value(1);
    if (!pdf.contains("/Size " + QByteArray::number(total) + ' ')) return QStringLiteral("trailer /Size differs");
    for (int n = 1; n < total; ++n) {
        const QByteArray entrada = linhas.value(2 + n);
        if (entrada.size() != 19 || !entrada.endsWith(" 00000 n "))  // 20 bytes with the LF
            return QStringLiteral("entry %1: \"%2\"").arg(n).arg(QString::fromLatin1(entrada));
        const qsizetype posicao = entrada.left(10).toLongLong();
        const QByteArray cabeca = QByteArray::number(n) + " 0 obj";
        if (pdf.mid(posicao, cabeca.size()) != cabeca)
            return QStringLiteral("object %1 is not where the table says").arg(n);
    }
    // Every stream: its /Length up to "endstream", and a Flate one inflates.
    static const QRegularExpression fluxo(
        QStringLiteral("/Length (\\d+)( /Filter /FlateDecode)?[^\\n]*>>\\nstream\\n"));
    const QString latim = QString::fromLatin1(pdf);
    for (auto it = fluxo.globalMatch(latim); it.hasNext();) {
        const auto m = it.next();
        const qsizetype inicio = m.capturedEnd(), tamanho = m.captured(1).toLongLong();
        if (pdf.mid(inicio + tamanho, 10) != "\nendstream") return QStringLiteral("a stream's /Length is wrong");
        if (m.captured(2).isEmpty()) continue;
        // qUncompress takes zlib data after the expected size (a hint it grows past).
        QByteArray comprimido(4, '\0');
        qToBigEndian<quint32>(quint32(tamanho * 4), comprimido.data());
        comprimido += pdf.mid(inicio, tamanho);
        if (qUncompress(comprimido).isEmpty()) return QStringLiteral("a Flate stream does not inflate");
    }
    return QString();
}
