#pragma once
// Fixture files: whole contents in, whole contents out.

#include <QByteArray>
#include <QString>

// The whole file; empty when it cannot be opened.
QByteArray LerArquivo(const QString& caminho);

// Writes `conteudo` over the file and returns its path; a fixture that cannot be written stops the test
// program, since every check after it would be about the wrong file.
QString EscreverArquivo(const QString& caminho, const QByteArray& conteudo);
