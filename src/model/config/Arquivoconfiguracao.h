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
    // On false `configuracao` is left as it was.
    bool Carregar(const QString& arquivo, T_configuracao& configuracao);
    // Why the last save or load failed: the file's name and the reason when there is one (the system's, the
    // XML reader's with the line and column where it has them, or the element the file lacks); empty for
    // an empty name.
    const QString& ObterErro() const { return m_erro; }
    bool VerificarGravavel(const QString& arquivo) const;
    T_avisos_arquivo ObterAvisos() const { return m_avisos; }
    static QString TextoAvisos(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens);
    // The message that says a configuration file could not be loaded, the one every screen shows, then on a
    // line of its own `erro` (as ObterErro gives it) when there is one.
    static QString TextoFalhaCarga(const QString& erro, const MapaMensagens& mensagens);
    // Why `arquivo` cannot be opened to be read ("...: No such file or directory", "...: not a regular
    // file"), the path first; empty for an empty path or a file that can be opened.
    static QString DescreverInacessivel(const QString& arquivo);

private:
    T_avisos_arquivo m_avisos;
    QString m_erro;
};
