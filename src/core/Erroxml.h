#pragma once
// The one failure of the XML layer (core/Escritorxml.h builds and saves a document, core/Leitorxml.h reads one,
// core/Varreduraxml.h looks one over first): a file that is missing, unreadable, malformed or cannot be
// written, a document refused for what it holds, an invalid element or attribute name, a parent element that
// a building or lookup step needs but does not find. Every caller runs its whole load or save in one try block
// and turns the error into its own failure result; the message names the file and, where it has them, the line
// and column.

#include <QString>

#include <stdexcept>

class CErroXML : public std::runtime_error {
public:
    explicit CErroXML(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
