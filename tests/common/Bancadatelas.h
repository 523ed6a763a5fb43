#pragma once
// One screen with the program's managers and nothing else of the program: a private data home, a languages
// folder holding the program's Portuguese language file (loaded, as the main window loads it at start),
// answered message boxes, the managers wired as the application object wires them, and the connection
// dialog built when the screen first asks for it. Screens shown modally are recorded by name and driven by
// a script per screen instead of a modal loop.

#include "common/Ambienteteste.h"
#include "common/Dialogosteste.h"
#include "common/Roteirostelas.h"
#include "connection/Servicostelas.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CGerenciadorComunicacao;
class CGerenciadorConfiguracao;
class CGerenciadorIdioma;
class CGerenciadorPreferencias;
class QDialog;
class TTelaConectar;

class CBancadaTelas : public CRoteirosTelas {
public:
    CBancadaTelas();
    ~CBancadaTelas();
    CBancadaTelas(const CBancadaTelas&) = delete;
    CBancadaTelas& operator=(const CBancadaTelas&) = delete;

    // What a screen is built with.
    T_servicos_telas Servicos();
    // The connection dialog, once a screen asked for it; null before.
    TTelaConectar* Conectar() const { return m_conectar.get(); }

    CGerenciadorPreferencias& Preferencias() { return *m_preferencias; }
    CGerenciadorConfiguracao& Config() { return *m_configuracao; }
    CGerenciadorComunicacao& Comunicacao() { return *m_comunicacao; }
    QString Preferencia(const QString& secao, const QString& chave);
    QString PastaDados() const { return m_pastaDados; }

    // What the user does on the connection dialog to reach a device over Modbus TCP on this machine: the
    // Ethernet page, 127.0.0.1 and `porta`, a 1 s interval and a 3000 ms time-out, then "Conectar".
    static void ConectarEthernet(QDialog* tela, quint16 porta);
    // The same over an RS485 converter: the RS485 page, the port `porta`, 9600 baud, Modbus address 1 and
    // 3000 ms of extra time-out, then "Conectar".
    static void ConectarRs485(QDialog* tela, const QString& porta);

    CAmbienteTeste ambiente;
    CDialogosTeste dialogos;

private:
    QString m_pastaDados;
    std::unique_ptr<CGerenciadorIdioma> m_idioma;
    std::unique_ptr<CGerenciadorPreferencias> m_preferencias;
    std::unique_ptr<CGerenciadorComunicacao> m_comunicacao;
    std::unique_ptr<CGerenciadorConfiguracao> m_configuracao;
    std::unique_ptr<TTelaConectar> m_conectar;
};
