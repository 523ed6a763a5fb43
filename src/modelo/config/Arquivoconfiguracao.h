#pragma once
// The configuration manager's file: the file its name names, saved from records given, loaded into its
// current copy and snapshot, and tested for writing. The manager offers these under its own names.

#include "config/Dadosconfiguracao.h"
#include "mensagens/Mapamensagens.h"

#include <QString>

class CGerenciadorConfiguracao;

class CArquivoConfiguracao {
public:
    explicit CArquivoConfiguracao(CGerenciadorConfiguracao& gerenciador) : m_gerenciador(gerenciador) {}

    bool Salvar(const T_configuracao& configuracao);
    // Why the last save failed: the file's name and the system's reason when it gave one.
    const QString& ObterErro() const { return m_erro; }
    bool Carregar();
    bool VerificarGravavel() const;
    T_avisos_arquivo ObterAvisos() const { return m_avisos; }
    static QString TextoAvisos(const T_avisos_arquivo& avisos, const MapaMensagens& mensagens);

private:
    CGerenciadorConfiguracao& m_gerenciador;
    T_avisos_arquivo m_avisos;
    QString m_erro;
};
