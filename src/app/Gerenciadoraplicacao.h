#pragma once
// The application object: the one owner of the program's managers. Every window and manager reaches them
// through the global pointer `Aplicacao`, which the main window sets when it is built and clears when it
// is destroyed.

#include "messages/Mapamensagens.h"

#include <QString>

class CGerenciadorIdioma;
class CGerenciadorPreferencias;
class CGerenciadorConfiguracao;
class CGerenciadorComunicacao;
class CGerenciadorXML;
class QWidget;

class CGerenciadorAplicacao {
public:
    // `pastaDados` is the data folder, ending with "/". Creates, in this order, the language manager,
    // the preferences manager (which writes the default preferences file when none exists), the
    // communication manager, the configuration manager and the configuration-file manager.
    explicit CGerenciadorAplicacao(const QString& pastaDados);
    // Deletes the managers in the order preferences, language, communication, configuration,
    // configuration file.
    ~CGerenciadorAplicacao();
    CGerenciadorAplicacao(const CGerenciadorAplicacao&) = delete;
    CGerenciadorAplicacao& operator=(const CGerenciadorAplicacao&) = delete;

    // The object's own message table becomes a copy of the language manager's.
    void AtualizarMensagens();
    MapaMensagens ObterMensagens() const { return m_Mensagens; }
    QString ObterPastaDados() const { return m_PastaDados; }

    // Loads the stored language (empty: "PORTUGUESE") and translates the main window with it. The name
    // is stored back only when the switch succeeded; a refused name shows msgGerAplicacaoErrLoad, looked
    // up in the table as it was before the language was loaded. True when it loaded the language file and
    // translated the window (the stored language was not the current one yet), so the caller need not
    // read the file again.
    bool CarregarIdioma(QWidget* principal);
    // The language the preferences name; "PORTUGUESE" when they name none.
    QString ObterIdiomaGuardado() const;

    // The managers, open to all code. Never null while the object lives.
    CGerenciadorIdioma* GerenciadorIdioma = nullptr;
    CGerenciadorPreferencias* GerenciadorPreferencias = nullptr;
    CGerenciadorConfiguracao* GerenciadorConfiguracao = nullptr;
    CGerenciadorComunicacao* GerenciadorComunicacao = nullptr;
    CGerenciadorXML* GerenciadorXML = nullptr;

private:
    MapaMensagens m_Mensagens;
    QString m_PastaDados;
};

// The program's one application object; null before the main window is built and after it is gone.
extern CGerenciadorAplicacao* Aplicacao;

// The language used when the preferences name none.
inline constexpr char IDIOMA_PADRAO[] = "PORTUGUESE";
