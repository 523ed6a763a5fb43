#pragma once
// The configuration manager's file operations on the file it names: a save of the records given, a load
// into a configuration, and the write test. The manager offers them under its own names, handing in its
// file name and its current copy, and confirms its snapshot after a load.

#include "config/Dadosconfiguracao.h"
#include "messages/Mapamensagens.h"

#include <QString>

class CArquivoConfiguracao {
public:
    bool Salvar(const QString& arquivo, const T_configuracao& configuracao);
    // Why the last save failed: the file's name and the system's reason when it gave one.
    const QString& ObterErro() const { return m_erro; }
    // On false `configuracao` is left as it was.
    bool Carregar(const QString& arquivo, T_configuracao& configuracao);
    bool VerificarGravavel(const QString& arquivo) const;
    T_avisos_arquivo ObterAvisos() const { return m_avisos; }
    static QString TextoAvisos(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens);

private:
    T_avisos_arquivo m_avisos;
    QString m_erro;
};
