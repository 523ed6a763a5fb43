/*
 * Defines the global application pointer and the object that builds and wires the managers. The
 * language manager comes first and its messages are copied at once. Next comes the preferences
 * manager, whose failures show as a message box. The communication and configuration managers are
 * then linked, the transfer reading its texts from the language manager on each call, and the XML
 * manager is built last. Loading the language reads the stored name, switches to it and writes the
 * name back only on success.
 */
#include "app/Gerenciadoraplicacao.h"

#include "config/Gerenciadorconfiguracao.h"
#include "config/Gerenciadorxml.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"
#include "messages/Mensagenspadrao.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Caixadialogo.h"

#include <QApplication>

// Null until the main window assigns it.
CGerenciadorAplicacao* Aplicacao = nullptr;

CGerenciadorAplicacao::CGerenciadorAplicacao(const QString& pastaDados) {
    GerenciadorIdioma = new CGerenciadorIdioma;
    // Run before the preferences exist, so the object's table starts as the language manager's
    // default messages.
    AtualizarMensagens();
    m_PastaDados = pastaDados;
    GerenciadorPreferencias = new CGerenciadorPreferencias(m_PastaDados);
    // A setting that was not saved, or not read, is said once, over whatever window is in front; the
    // unattended run's boxes go to standard error.
    GerenciadorPreferencias->DefinirAviso(
        [idioma = GerenciadorIdioma](TFalhaPreferencias falha, const QString& detalhe) {
            // Gravacao selects the save message; every other failure selects the read message.
            const QString chave = falha == TFalhaPreferencias::Gravacao ? QStringLiteral("msgPreferencias_ErrSalvar")
                                                                        : QStringLiteral("msgPreferencias_ErrLer");
            QWidget* pai = QApplication::activeModalWidget();
            if (!pai) pai = QApplication::activeWindow();
            CCaixaDialogo::Mensagem(pai, ObterTextoMensagem(idioma->ObterMensagens(), chave) + detalhe);
        });
    GerenciadorComunicacao = new CGerenciadorComunicacao;
    GerenciadorConfiguracao = new CGerenciadorConfiguracao;
    // The configuration manager reaches the device through the one communication manager.
    GerenciadorConfiguracao->DefinirComunicacao(GerenciadorComunicacao);
    // The whole-configuration transfer takes its progress texts from the current language.
    GerenciadorConfiguracao->Transferencia().DefinirFonteMensagens(
        [idioma = GerenciadorIdioma] { return idioma->ObterMensagens(); });
    GerenciadorXML = new CGerenciadorXML;
}

CGerenciadorAplicacao::~CGerenciadorAplicacao() {
    // The preferences go first because their notice holds the language manager's pointer.
    delete GerenciadorPreferencias;
    GerenciadorPreferencias = nullptr;
    delete GerenciadorIdioma;
    GerenciadorIdioma = nullptr;
    delete GerenciadorComunicacao;
    GerenciadorComunicacao = nullptr;
    delete GerenciadorConfiguracao;
    GerenciadorConfiguracao = nullptr;
    delete GerenciadorXML;
    GerenciadorXML = nullptr;
}

void CGerenciadorAplicacao::AtualizarMensagens() { m_Mensagens = GerenciadorIdioma->ObterMensagens(); }

QString CGerenciadorAplicacao::ObterIdiomaGuardado() const {
    const QString idioma = GerenciadorPreferencias->ObterPreferencia(SEC_IDIOMA, KEY_IDIOMA);
    // For example, no stored name gives "PORTUGUESE", which CarregarIdioma then stores after a
    // successful switch.
    return idioma.isEmpty() ? QString::fromLatin1(IDIOMA_PADRAO) : idioma;
}

bool CGerenciadorAplicacao::CarregarIdioma(QWidget* principal) {
    // Refreshed before the switch, so the error text below comes from the language that was active
    // until now.
    AtualizarMensagens();
    const QString idioma = ObterIdiomaGuardado();
    // Compared before the switch: afterwards the current language would always equal the stored
    // one.
    const bool novo = idioma != GerenciadorIdioma->ObterIdioma();
    if (GerenciadorIdioma->TrocarIdioma(idioma, principal)) {
        GerenciadorPreferencias->DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, idioma);
        return novo;
    }
    CCaixaDialogo::Mensagem(principal, m_Mensagens[QStringLiteral("msgGerAplicacaoErrLoad")]);
    return false;
}
