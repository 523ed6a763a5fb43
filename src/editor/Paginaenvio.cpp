// The last page of the editor (sending the configuration to the device), the tool-bar save and the
// question the editor asks whenever it closes. So far page 10 shows its title only; the save and the
// close question write the working copy to the configuration's file.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

#include "app/Gerenciadoraplicacao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Arquivokvz.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Caixadialogo.h"

namespace {

// A file name for the configuration from the save dialog; empty when the user cancelled.
QString EscolherArquivoSalvar(QWidget* janela) {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Salvar;
    pedido.filtro = QString::fromLatin1(FILTRO_SALVAR_KVZ);
    const QString nome = CCaixaDialogo::EscolherArquivo(janela, pedido);
    return nome.isEmpty() ? QString() : AcrescentarExtensaoKvz(nome);
}

// Files are always written from the working copy.
bool SalvarCopiaTrabalho(TTelaConfiguracao& tela) {
    return tela.Gerenciador().SalvarArquivo(tela.CopiaTrabalho());
}

}  // namespace

void CriarPaginaEnvio(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}

void TTelaConfiguracao::SpeedButtonSalvarClick() {
    CGerenciadorConfiguracao& config = Gerenciador();
    if (config.ObterNomeArquivo().isEmpty()) {
        const QString nome = EscolherArquivoSalvar(this);
        if (nome.isEmpty()) return;
        config.DefinirNomeArquivo(nome);
    }
    AplicarPagina();
    if (!SalvarCopiaTrabalho(*this)) CCaixaDialogo::Mensagem(this, Mensagem(QStringLiteral("msgInfoConfg_Err_Salvar")));
}

bool TTelaConfiguracao::FormCloseQuery() {
    CGerenciadorConfiguracao& config = Gerenciador();
    if (!config.ObterConfiguracaoAberta()) return true;
    const RespostaCaixa resposta =
        CCaixaDialogo::PerguntarSimNaoCancelar(this, Mensagem(QStringLiteral("msgInfoPrincipal_Des_Salvar")));
    if (resposta == RespostaCaixa::Cancelar) return false;
    if (resposta == RespostaCaixa::Sim) {
        if (config.ObterNomeArquivo().isEmpty()) {
            const QString nome = EscolherArquivoSalvar(this);
            // No file chosen: the configuration stays open, so the main window offers to save it later.
            if (nome.isEmpty()) return true;
            config.DefinirNomeArquivo(nome);
        }
        AplicarPagina();
        // A failed save keeps the editor open with the configuration, so nothing is lost.
        if (!SalvarCopiaTrabalho(*this)) {
            CCaixaDialogo::Mensagem(this, Mensagem(QStringLiteral("msgInfoPrincipal_Err_Salvar")) +
                                              config.ObterNomeArquivo());
            return false;
        }
    } else if (resposta == RespostaCaixa::Nao) {
        CGerenciadorComunicacao* comunicacao = Aplicacao->GerenciadorComunicacao;
        if (comunicacao->VerificarConexao()) comunicacao->Desconectar();
    }
    config.DefinirConfiguracaoAberta(false);
    config.DefinirNomeArquivo(QString());
    return true;
}
