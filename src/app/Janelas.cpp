#include "app/Janelas.h"
#include "app/Gerenciadoraplicacao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "connection/Formconectar.h"
#include "connection/Telasdados.h"

#include "app/Formabrir.h"
#include "app/Formcoleta2.h"
#include "app/Formpreferencias.h"
#include "app/Formprincipal.h"
#include "app/Formprogress.h"
#include "app/Formsplash.h"
#include "app/Unit1.h"
#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formdestinatarios.h"
#include "editor/Formnovo.h"
#include "lang/Gerenciadoridioma.h"
#include "transfer/Transferenciacompleta.h"

#include <QComboBox>

#include <stdexcept>
#include <type_traits>

CJanelaSobDemanda<TTelaPrincipal> TelaPrincipal;
CJanelaSobDemanda<TTelaConectar> TelaConectar;
CJanelaSobDemanda<TTelaConfiguracao> TelaConfiguracao;
CJanelaSobDemanda<TTelaPreferencias> TelaPreferencias;
CJanelaSobDemanda<TTelaColeta> TelaColeta;
CJanelaSobDemanda<TForm2> Form2;
CJanelaSobDemanda<TTelaCalibracaoCustomizada> TelaCalibracaoCustomizada;
CJanelaSobDemanda<TTelaAbrir> TelaAbrir;
CJanelaSobDemanda<TTelaNovo> TelaNovo;
CJanelaSobDemanda<TTelaDiagnosticos> TelaDiagnosticos;
CJanelaSobDemanda<TTelaDestinatarios> TelaDestinatarios;
CJanelaSobDemanda<TTelaProgress> TelaProgress;
CJanelaSobDemanda<TForm1> Form1;
CJanelaSobDemanda<TTelaTabela> TelaTabela;
CJanelaSobDemanda<TTelaGrafico> TelaGrafico;
CJanelaSobDemanda<TTelaExportacao> TelaExportacao;
CJanelaSobDemanda<TTelaSplash> TelaSplash;

namespace {
int g_Criadas = 0;
}  // namespace

T_servicos_telas ServicosTelas() {
    T_servicos_telas servicos;
    if (Aplicacao) {
        servicos.Idioma = Aplicacao->GerenciadorIdioma;
        servicos.Preferencias = Aplicacao->GerenciadorPreferencias;
        servicos.Configuracao = Aplicacao->GerenciadorConfiguracao;
        servicos.Comunicacao = Aplicacao->GerenciadorComunicacao;
        servicos.PastaDados = Aplicacao->ObterPastaDados();
    }
    servicos.Conectar = [] { return TelaConectar.Obter(); };
    return servicos;
}

namespace {

// The windows are top-level windows without a parent object: a window's translation looks its
// components up among its own children, which must not include another window's. Each translates
// itself with the current language when it shows, as it did when every window was built at start. The
// data screens come from their module, loaded by the first of them (connection/Telasdados.h).
template <typename T>
T* Criar() {
    return new T;
}

// The data screens' constructors. A module that cannot be loaded is told to the user in the program's
// language, with its file and why.
const T_fabrica_telas_dados& FabricaTelas() {
    try {
        return FabricaTelasDados();
    } catch (const CErroModuloTelas& erro) {
        MapaMensagens mensagens;
        if (Aplicacao) mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
        const QString texto = erro.Recusado ? mensagens.value(QStringLiteral("msgModuloTelasRecusado")) + erro.Arquivo
                                            : mensagens.value(QStringLiteral("msgModuloTelasFalhou")) + erro.Arquivo +
                                                  QStringLiteral(": ") + erro.Motivo;
        throw CErroTelasDados(texto.toStdString());
    }
}

template <>
TTelaConectar* Criar<TTelaConectar>() {
    auto* janela = new TTelaConectar;
    // As soon as it exists the dialog reads its remembered settings (and lists the ports when they name
    // a serial page), so the first show already has them.
    if (Aplicacao)
        janela->DefinirGerenciadores(Aplicacao->GerenciadorComunicacao, Aplicacao->GerenciadorPreferencias,
                                     Aplicacao->GerenciadorIdioma);
    return janela;
}

template <>
TTelaConfiguracao* Criar<TTelaConfiguracao>() {
    return new TTelaConfiguracao(ServicosTelas(), T_janelas_editor{[] { return TelaCalibracaoCustomizada.Obter(); },
                                                                   [] { return TelaDestinatarios.Obter(); }});
}

template <>
TTelaPreferencias* Criar<TTelaPreferencias>() {
    auto* janela = new TTelaPreferencias;
    // The languages the main window found when it last listed them.
    if (TTelaPrincipal* principal = TelaPrincipal.Existente()) janela->ComboBox1->addItems(principal->ObterIdiomas());
    return janela;
}

template <>
TTelaCalibracaoCustomizada* Criar<TTelaCalibracaoCustomizada>() {
    return new TTelaCalibracaoCustomizada(ServicosTelas());
}

template <>
TTelaNovo* Criar<TTelaNovo>() {
    return new TTelaNovo(ServicosTelas());
}

template <>
TTelaDiagnosticos* Criar<TTelaDiagnosticos>() {
    return FabricaTelas().Diagnosticos(ServicosTelas());
}

template <>
TTelaDestinatarios* Criar<TTelaDestinatarios>() {
    return new TTelaDestinatarios(ServicosTelas());
}

template <>
TTelaColeta* Criar<TTelaColeta>() {
    return FabricaTelas().Coleta(
        ServicosTelas(), T_janelas_coleta{[] { return TelaExportacao.Obter(); }, [] { return TelaGrafico.Obter(); },
                                          [] { return TelaTabela.Obter(); }});
}

template <>
TTelaExportacao* Criar<TTelaExportacao>() {
    return FabricaTelas().Exportacao(ServicosTelas());
}

template <>
TTelaGrafico* Criar<TTelaGrafico>() {
    return FabricaTelas().Grafico(ServicosTelas());
}

template <>
TTelaTabela* Criar<TTelaTabela>() {
    return FabricaTelas().Tabela(ServicosTelas());
}

// The whole-configuration transfer's progress display, building the progress window when a transfer
// first shows it. Hiding a window that was never built does nothing.
T_progresso_transferencia ProgressoSobDemanda() {
    const auto janela = [] { return TelaProgress->ObterProgressoTransferencia(); };
    T_progresso_transferencia p;
    p.Mostrar = [janela] { janela().Mostrar(); };
    p.Fechar = [janela] {
        if (TelaProgress.Existente()) janela().Fechar();
    };
    p.DefinirTitulo = [janela](const QString& t) { janela().DefinirTitulo(t); };
    p.DefinirAcao = [janela](const QString& t) { janela().DefinirAcao(t); };
    p.DefinirSecao = [janela](const QString& t) { janela().DefinirSecao(t); };
    p.DefinirContador = [janela](const QString& t) { janela().DefinirContador(t); };
    p.DefinirPosicao = [janela](int v) { janela().DefinirPosicao(v); };
    p.DefinirAvanco = [janela](int v) { janela().DefinirAvanco(v); };
    p.Reter = [janela] { return janela().Reter(); };
    return p;
}
}  // namespace

template <typename T>
T* CJanelaSobDemanda<T>::Obter() {
    if (!m_janela) {
        // The main window comes first: its construction creates the application object, whose managers
        // every other window is built with.
        if constexpr (!std::is_same_v<T, TTelaPrincipal>) TelaPrincipal.Obter();
        m_janela = Criar<T>();
        ++g_Criadas;
    }
    return m_janela;
}

template <typename T>
void CJanelaSobDemanda<T>::Destruir() {
    if (!m_janela) return;
    // Through its base class: a data screen's own type information is in its module, not in the program
    // (the undefined-behaviour sanitizer's check of a destructor call would need it).
    QWidget* janela = m_janela;
    delete janela;
    m_janela = nullptr;
    --g_Criadas;
}

template class CJanelaSobDemanda<TTelaPrincipal>;
template class CJanelaSobDemanda<TTelaConectar>;
template class CJanelaSobDemanda<TTelaConfiguracao>;
template class CJanelaSobDemanda<TTelaPreferencias>;
template class CJanelaSobDemanda<TTelaColeta>;
template class CJanelaSobDemanda<TForm2>;
template class CJanelaSobDemanda<TTelaCalibracaoCustomizada>;
template class CJanelaSobDemanda<TTelaAbrir>;
template class CJanelaSobDemanda<TTelaNovo>;
template class CJanelaSobDemanda<TTelaDiagnosticos>;
template class CJanelaSobDemanda<TTelaDestinatarios>;
template class CJanelaSobDemanda<TTelaProgress>;
template class CJanelaSobDemanda<TForm1>;
template class CJanelaSobDemanda<TTelaTabela>;
template class CJanelaSobDemanda<TTelaGrafico>;
template class CJanelaSobDemanda<TTelaExportacao>;
template class CJanelaSobDemanda<TTelaSplash>;

void CriarJanelas() {
    TelaPrincipal.Obter();
    if (Aplicacao) Aplicacao->GerenciadorConfiguracao->Transferencia().DefinirProgresso(ProgressoSobDemanda());
}

void CriarTodasJanelas() {
    TelaPrincipal.Obter();
    TelaConectar.Obter();
    TelaConfiguracao.Obter();
    TelaPreferencias.Obter();
    TelaColeta.Obter();
    Form2.Obter();
    TelaCalibracaoCustomizada.Obter();
    TelaAbrir.Obter();
    TelaNovo.Obter();
    TelaDiagnosticos.Obter();
    TelaDestinatarios.Obter();
    TelaProgress.Obter();
    Form1.Obter();
    TelaTabela.Obter();
    TelaGrafico.Obter();
    TelaExportacao.Obter();
    TelaSplash.Obter();
}

void DestruirJanelas() {
    TelaSplash.Destruir();
    TelaExportacao.Destruir();
    TelaGrafico.Destruir();
    TelaTabela.Destruir();
    Form1.Destruir();
    if (Aplicacao) Aplicacao->GerenciadorConfiguracao->Transferencia().DefinirProgresso({});
    TelaProgress.Destruir();
    TelaDestinatarios.Destruir();
    TelaDiagnosticos.Destruir();
    TelaNovo.Destruir();
    TelaAbrir.Destruir();
    TelaCalibracaoCustomizada.Destruir();
    Form2.Destruir();
    TelaColeta.Destruir();
    TelaPreferencias.Destruir();
    TelaConfiguracao.Destruir();
    TelaConectar.Destruir();
    TelaPrincipal.Destruir();
}

int ContarJanelasCriadas() { return g_Criadas; }
