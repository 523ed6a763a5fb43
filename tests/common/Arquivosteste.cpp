/*
 * Reads and writes whole fixture files through QFile. Writing truncates first, and a failed open
 * or short write ends the program with qFatal.
 */
#include "common/Arquivosteste.h"

#include <QFile>

QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString EscreverArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        qFatal("cannot write fixture %s", qPrintable(caminho));
    return caminho;
}
