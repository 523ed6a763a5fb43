#include "app/Janelas.h"
#include "app/Gerenciadoraplicacao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"

#include "app/Formabrir.h"
#include "app/Formcoleta2.h"
#include "app/Formpreferencias.h"
#include "app/Formprincipal.h"
#include "app/Formprogress.h"
#include "app/Formsplash.h"
#include "app/Unit1.h"
#include "connection/Formconectar.h"
#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formdestinatarios.h"
#include "editor/Formnovo.h"

TTelaPrincipal* TelaPrincipal = nullptr;
TTelaConectar* TelaConectar = nullptr;
TTelaConfiguracao* TelaConfiguracao = nullptr;
TTelaPreferencias* TelaPreferencias = nullptr;
TTelaColeta* TelaColeta = nullptr;
TForm2* Form2 = nullptr;
TTelaCalibracaoCustomizada* TelaCalibracaoCustomizada = nullptr;
TTelaAbrir* TelaAbrir = nullptr;
TTelaNovo* TelaNovo = nullptr;
TTelaDiagnosticos* TelaDiagnosticos = nullptr;
TTelaDestinatarios* TelaDestinatarios = nullptr;
TTelaProgress* TelaProgress = nullptr;
TForm1* Form1 = nullptr;
TTelaTabela* TelaTabela = nullptr;
TTelaGrafico* TelaGrafico = nullptr;
TTelaExportacao* TelaExportacao = nullptr;
TTelaSplash* TelaSplash = nullptr;

namespace {
// The managers of the application object and the shared connection dialog, for the screens.
T_servicos_telas ServicosTelas() {
    T_servicos_telas servicos;
    if (Aplicacao) {
        servicos.Idioma = Aplicacao->GerenciadorIdioma;
        servicos.Preferencias = Aplicacao->GerenciadorPreferencias;
        servicos.Configuracao = Aplicacao->GerenciadorConfiguracao;
        servicos.Comunicacao = Aplicacao->GerenciadorComunicacao;
        servicos.PastaDados = Aplicacao->ObterPastaDados();
    }
    servicos.Conectar = [] { return TelaConectar; };
    return servicos;
}
}  // namespace

// The windows are top-level windows without a parent object: a window's translation looks its
// components up among its own children, which must not include another window's.
void CriarJanelas() {
    TelaPrincipal = new TTelaPrincipal;
    TelaConectar = new TTelaConectar;
    // As soon as it exists the dialog reads its remembered settings (and lists the ports when they name
    // a serial page), so the first show already has them.
    if (Aplicacao)
        TelaConectar->DefinirGerenciadores(Aplicacao->GerenciadorComunicacao, Aplicacao->GerenciadorPreferencias,
                                           Aplicacao->GerenciadorIdioma);
    TelaConfiguracao = new TTelaConfiguracao(
        ServicosTelas(), T_janelas_editor{[] { return TelaCalibracaoCustomizada; }, [] { return TelaDestinatarios; }});
    TelaPreferencias = new TTelaPreferencias;
    TelaColeta = new TTelaColeta;
    Form2 = new TForm2;
    TelaCalibracaoCustomizada = new TTelaCalibracaoCustomizada(ServicosTelas());
    TelaAbrir = new TTelaAbrir;
    TelaNovo = new TTelaNovo(ServicosTelas());
    TelaDiagnosticos = new TTelaDiagnosticos(ServicosTelas());
    TelaDestinatarios = new TTelaDestinatarios(ServicosTelas());
    TelaProgress = new TTelaProgress;
    // The whole-configuration read and write show their progress here.
    if (Aplicacao) Aplicacao->GerenciadorConfiguracao->DefinirProgresso(TelaProgress->ObterProgressoTransferencia());
    Form1 = new TForm1;
    TelaTabela = new TTelaTabela;
    TelaGrafico = new TTelaGrafico;
    TelaExportacao = new TTelaExportacao;
    TelaSplash = new TTelaSplash;
}

namespace {
template <typename T>
void Destruir(T*& janela) {
    delete janela;
    janela = nullptr;
}
}  // namespace

void DestruirJanelas() {
    Destruir(TelaSplash);
    Destruir(TelaExportacao);
    Destruir(TelaGrafico);
    Destruir(TelaTabela);
    Destruir(Form1);
    if (Aplicacao) Aplicacao->GerenciadorConfiguracao->DefinirProgresso({});
    Destruir(TelaProgress);
    Destruir(TelaDestinatarios);
    Destruir(TelaDiagnosticos);
    Destruir(TelaNovo);
    Destruir(TelaAbrir);
    Destruir(TelaCalibracaoCustomizada);
    Destruir(Form2);
    Destruir(TelaColeta);
    Destruir(TelaPreferencias);
    Destruir(TelaConfiguracao);
    Destruir(TelaConectar);
    Destruir(TelaPrincipal);
}
