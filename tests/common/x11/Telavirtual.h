#pragma once
// A display of its own for a test or a benchmark that watches programs from outside: an X server in memory
// (Xvfb) on a free display number, with a window manager (openbox) on it, as a user's desktop has.

#include <QByteArray>
#include <QProcess>

class CTelaVirtual {
public:
    CTelaVirtual();
    ~CTelaVirtual();
    CTelaVirtual(const CTelaVirtual&) = delete;
    CTelaVirtual& operator=(const CTelaVirtual&) = delete;

    // ":N", or empty when no server could be started (the reason in Erro()).
    QByteArray Nome() const { return m_nome; }
    QString Erro() const { return m_erro; }

private:
    QProcess m_servidor;
    QProcess m_gerenciador;
    QByteArray m_nome;
    QString m_erro;
};
