#include "editor/Paginaenvio.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Arquivokvz.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "core/Utils.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Cursorespera.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Perguntaespera.h"
#include "widgets/Recursosimagens.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace CriacaoControles;

namespace {

constexpr char FiltroNovoArquivo[] = "Veltracordo Config *.KVZ|*.KVZ";

QPushButton* CriarBotaoPagina(QWidget* pai, const char* nome, const QString& texto, const QString& imagem,
                              QRect geometria) {
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setGeometry(geometria);
    botao->setAutoDefault(false);
    if (!imagem.isEmpty()) botao->setIcon(QIcon(ObterImagem(imagem, QSize(24, 24))));
    botao->setIconSize(QSize(24, 24));
    return botao;
}

CEditRotulado* CriarEditArquivo(QWidget* pai, const char* nome, const QString& rotulo, QRect geometria) {
    auto* edit = new CEditRotulado(rotulo, pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setGeometry(geometria);
    edit->setReadOnly(true);
    return edit;
}

CPaginaEnvio* ObterPaginaEnvio(const TTelaConfiguracao& tela) { return tela.findChild<CPaginaEnvio*>(); }

}  // namespace

QString CompletarNomeKvz(const QString& nome) {
    // The test is on the exact case: "x.kvz" becomes "x.kvz.KVZ", as configuration files always had it.
    return nome.contains(QStringLiteral(".KVZ")) ? nome : nome + QStringLiteral(".KVZ");
}

QString PastaDoArquivo(const QString& nome) {
    const qsizetype barra = nome.lastIndexOf(u'/');
    return barra < 0 ? QString() : nome.left(barra + 1);
}

void CriarPaginaEnvio(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaEnvio(tela, painel, ganchos);
}

CPaginaEnvio::CPaginaEnvio(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaEnvio"));

    GroupBox46 = CriarGrupo(painel, "GroupBox46", QString::fromUtf8("Ações"), QRect(16, 56, 638, 110));
    SpeedButton3 = CriarBotaoPagina(GroupBox46, "SpeedButton3", QStringLiteral("Enviar"), QStringLiteral("Seguinte"),
                                    QRect(14, 28, 150, 40));
    ChckReiniciaRegistros = new QCheckBox(QString::fromUtf8("Forçar reinicio dos registros."), GroupBox46);
    ChckReiniciaRegistros->setObjectName(QStringLiteral("ChckReiniciaRegistros"));
    ChckReiniciaRegistros->setGeometry(14, 76, 400, 22);
    ChckReiniciaRegistros->hide();
    ChckReiniciaRegistros->setEnabled(false);

    Arquivo = CriarGrupo(painel, "Arquivo", QStringLiteral("Arquivo"), QRect(16, 178, 638, 140));
    LabeledEdit2 = CriarEditArquivo(Arquivo, "LabeledEdit2", QString::fromUtf8("Arquivo Atual de Configuração"),
                                    QRect(14, 46, 560, 24));
    LabeledEdit4 =
        CriarEditArquivo(Arquivo, "LabeledEdit4", QStringLiteral("Salvar em Novo Arquivo"), QRect(14, 100, 560, 24));
    SpeedButton4 =
        CriarBotaoPagina(Arquivo, "SpeedButton4", QString(), QStringLiteral("Pasta"), QRect(580, 98, 30, 28));
    Image95 = tela.CriarSinalAviso(Arquivo, QStringLiteral("Image95"), 614, 103);

    GroupBox47 = CriarGrupo(painel, "GroupBox47", QString::fromUtf8("Ações"), QRect(16, 330, 638, 84));
    SpeedButton5 = CriarBotaoPagina(GroupBox47, "SpeedButton5", QStringLiteral("Salvar"), QStringLiteral("Salvar"),
                                    QRect(14, 28, 150, 40));

    const auto ligar = [this](QPushButton* botao, void (CPaginaEnvio::*tratador)()) {
        connect(botao, &QPushButton::clicked, this,
                [this, tratador] { ExecutarProtegido(&m_Tela, [this, tratador] { (this->*tratador)(); }); });
    };
    ligar(SpeedButton3, &CPaginaEnvio::SpeedButton3Click);
    ligar(SpeedButton4, &CPaginaEnvio::SpeedButton4Click);
    ligar(SpeedButton5, &CPaginaEnvio::SpeedButton5Click);

    ganchos.Preencher = [this] { Preencher(); };
    // Each showing is another configuration: a new file chosen for the last one must not receive this one.
    ganchos.Reiniciar = [this] {
        LabeledEdit4->clear();
        Image95->hide();
        falhaAoFechar = false;
    };
    ganchos.Encerrar = [this] { ChckReiniciaRegistros->setChecked(false); };
}

void CPaginaEnvio::Preencher() {
    CGerenciadorConfiguracao& config = m_Tela.Gerenciador();
    const T_configuracao& copia = m_Tela.CopiaTrabalho();
    ChckReiniciaRegistros->hide();
    ChckReiniciaRegistros->setChecked(false);
    ChckReiniciaRegistros->setEnabled(false);

    if (!copia.Registros.DesabilitarRegistros) {
        config.DefinirInterfaceSerial(copia.InterfaceSerial);
        config.DefinirCanaisAnalogicos(copia.CanaisAnalogicos);
        config.DefinirCanaisDigitais(copia.CanaisDigitais);
        config.DefinirCanaisRemotos(copia.CanaisRemotos);
        config.DefinirCanaisVirtuais(copia.CanaisVirtuais);
        config.DefinirRegistros(copia.Registros);
        // The restart of logging is offered only when the send would not restart it anyway: the
        // configuration came from the device and nothing that costs the records has changed.
        if (config.ObterLidaDoEquipamento()) {
            // The snapshot's serial port is reached through its undo; the edited one goes back at once.
            const int32_t modoDispositivo = config.DesfazerInterfaceSerial().Modo;
            config.DefinirInterfaceSerial(copia.InterfaceSerial);
            const bool alterado = config.VerificarAlteracaoCanaisRemotos() ||
                                  config.VerificarAlteracaoCanaisAnalogicos() ||
                                  config.VerificarAlteracaoCanaisDigitais() ||
                                  config.VerificarAlteracaoCanaisVirtuais() || config.VerificarAlteracaoRegistros();
            const bool deixaMestre =
                modoDispositivo == ModoSerialMestre && copia.InterfaceSerial.Modo != ModoSerialMestre;
            if (!alterado && !deixaMestre) {
                ChckReiniciaRegistros->show();
                ChckReiniciaRegistros->setChecked(false);
                ChckReiniciaRegistros->setEnabled(true);
            }
        }
    }
    LabeledEdit2->setText(config.ObterNomeArquivo());
}

void CPaginaEnvio::SpeedButton3Click() {
    CGerenciadorConfiguracao& config = m_Tela.Gerenciador();
    CGerenciadorComunicacao& comunicacao = *m_Tela.Servicos().Comunicacao;
    // Without a link the connection dialog comes first; closed without connecting, nothing happens.
    if (!comunicacao.VerificarConexao()) m_Tela.SpeedButtonConectarDesconectarClick();
    if (!comunicacao.VerificarConexao()) return;

    bool enviado = false;
    {
        CCursorEspera cursor;
        const T_configuracao& copia = m_Tela.CopiaTrabalho();
        config.DefinirConfigGerais(copia.ConfigGerais);
        config.DefinirInterfaceSerial(copia.InterfaceSerial);
        config.DefinirInterfaceEthernet(copia.InterfaceEthernet);
        config.DefinirCanaisAnalogicos(copia.CanaisAnalogicos);
        config.DefinirCanaisDigitais(copia.CanaisDigitais);
        config.DefinirCanaisRemotos(copia.CanaisRemotos);
        config.DefinirCanaisVirtuais(copia.CanaisVirtuais);
        config.DefinirAlarmes(copia.Alarmes);
        config.DefinirRegistros(copia.Registros);
        // Unticked whenever it is hidden.
        config.DefinirReinicioRegistros(ChckReiniciaRegistros->isChecked());
        // The send asks its data-loss question and shows its wait through the page's dialogs.
        T_progresso_transferencia progresso = config.Transferencia().ObterProgresso();
        progresso.Perguntar = PerguntarAvisoSimNaoCancelar;
        progresso.Aguardar = MostrarCursorEspera;
        config.Transferencia().DefinirProgresso(std::move(progresso));

        const int resultado = config.SaveConfiguracao();
        if (resultado == 0) {
            // The device may still be in configuration mode: it is told to leave before the link closes.
            config.SairModoConfiguracaoEDesconectar();
        }
        m_Tela.AtualizarBotaoConexao();
        cursor.Restaurar();
        if (resultado == 1) {
            CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoConfigEnvioSucess")));
            enviado = true;
        } else if (resultado == 0) {
            // A send cut off midway leaves the device with part of the new configuration: say which part.
            QString texto = m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Err_Salvar_Equip"));
            const QString aviso = config.Transferencia().ObterAvisoEnvioInterrompido();
            if (!aviso.isEmpty()) texto += QStringLiteral("\n\n") + aviso;
            CCaixaDialogo::Mensagem(&m_Tela, texto);
        }
    }
    if (enviado) {
        m_Tela.ConfiguracaoEnviada = true;
        m_Tela.close();
    }
}

void CPaginaEnvio::SpeedButton4Click() { EscolherArquivo(); }

bool CPaginaEnvio::ConfirmarSubstituicao(const QString& escolhido, const QString& completo) {
    // The save dialog itself asks about the name it shows; the name with the extension added is another
    // file, which it never saw.
    if (completo == escolhido || !QFileInfo::exists(completo)) return true;
    return CCaixaDialogo::PerguntarSimNao(
               &m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Substituir")) + completo) == RespostaCaixa::Sim;
}

bool CPaginaEnvio::EscolherArquivo() {
    CGerenciadorPreferencias& preferencias = *m_Tela.Servicos().Preferencias;
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Salvar;
    pedido.filtro = QString::fromLatin1(FiltroNovoArquivo);
    pedido.descricaoTipo = m_Tela.Mensagem(QStringLiteral("msgTipoArquivoConfiguracao"));
    pedido.pasta = preferencias.ObterPreferencia(SEC_APLICACAO, KEY_DIRETORIO);
    const QString escolhido = CCaixaDialogo::EscolherArquivo(&m_Tela, pedido);
    if (escolhido.isEmpty()) return false;
    const QString nome = CompletarNomeKvz(escolhido);
    if (!ConfirmarSubstituicao(escolhido, nome)) return false;
    LabeledEdit4->setText(nome);
    preferencias.DefinirPreferencia(SEC_APLICACAO, KEY_DIRETORIO, PastaDoArquivo(escolhido));
    // The file joins the recent files when it is chosen.
    AdicionarArquivoRecente(preferencias, LabeledEdit4->text());
    return true;
}

QString CPaginaEnvio::EscolherArquivoSalvar() {
    PedidoArquivo pedido;
    pedido.modo = ModoArquivo::Salvar;
    pedido.filtro = QString::fromLatin1(FILTRO_SALVAR_KVZ);
    pedido.descricaoTipo = m_Tela.Mensagem(QStringLiteral("msgTipoArquivoConfiguracao"));
    const QString escolhido = CCaixaDialogo::EscolherArquivo(&m_Tela, pedido);
    if (escolhido.isEmpty()) return QString();
    const QString nome = CompletarNomeKvz(escolhido);
    return ConfirmarSubstituicao(escolhido, nome) ? nome : QString();
}

bool CPaginaEnvio::SalvarCopiaTrabalho() {
    // Files are always written from the working copy; the manager's configuration stays as it is.
    const bool salvo = m_Tela.Gerenciador().SalvarArquivo(m_Tela.CopiaTrabalho());
    if (salvo) falhaAoFechar = false;
    return salvo;
}

QString CPaginaEnvio::TextoFalhaSalvar() const {
    return m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Err_Salvar")) + u'\n' + m_Tela.Gerenciador().ObterErroArquivo();
}

void CPaginaEnvio::AvisarCaminho() {
    m_Tela.RecusarCampo(T_resultado_pagina::Recusado(QStringLiteral("msgHelp25"), QStringLiteral("Image95")));
}

void CPaginaEnvio::SpeedButton5Click() {
    CGerenciadorConfiguracao& config = m_Tela.Gerenciador();
    Image95->hide();
    bool salvo = false;
    if (!LabeledEdit4->text().isEmpty()) {
        config.DefinirNomeArquivo(LabeledEdit4->text());
        LabeledEdit2->setText(LabeledEdit4->text());
        salvo = SalvarCopiaTrabalho();
    } else if (!LabeledEdit2->text().isEmpty()) {
        salvo = SalvarCopiaTrabalho();
    } else if (EscolherArquivo()) {
        config.DefinirNomeArquivo(LabeledEdit4->text());
        LabeledEdit2->setText(LabeledEdit4->text());
        salvo = SalvarCopiaTrabalho();
        if (salvo) m_Tela.SalvoEmNovoArquivo = true;
    } else {
        AvisarCaminho();
        CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Err_Salvar")));
        return;
    }
    if (salvo) return;
    CCaixaDialogo::Mensagem(&m_Tela, TextoFalhaSalvar());
    AvisarCaminho();
}

// ---------------------------------------------------------------------------------------------------
// The editor's tool-bar save and its close question

void TTelaConfiguracao::SpeedButtonSalvarClick() {
    CPaginaEnvio* envio = ObterPaginaEnvio(*this);
    CGerenciadorConfiguracao& config = Gerenciador();
    // What the page shows is saved only as "Seguinte" would take it.
    if (!VerificarPagina()) return;
    if (config.ObterNomeArquivo().isEmpty()) {
        const QString nome = envio->EscolherArquivoSalvar();
        if (nome.isEmpty()) return;
        config.DefinirNomeArquivo(nome);
    }
    if (config.ObterNomeArquivo().isEmpty()) {
        CCaixaDialogo::Mensagem(this, Mensagem(QStringLiteral("msgInfoConfg_Err_Salvar")));
        return;
    }
    AplicarPagina();
    if (!envio->SalvarCopiaTrabalho()) CCaixaDialogo::Mensagem(this, envio->TextoFalhaSalvar());
}

bool TTelaConfiguracao::FormCloseQuery() {
    CGerenciadorConfiguracao& config = Gerenciador();
    if (!config.ObterConfiguracaoAberta()) return true;
    CPaginaEnvio* envio = ObterPaginaEnvio(*this);

    RespostaCaixa resposta = RespostaCaixa::Nao;
    // Just saved to a file chosen on the last page: nothing to ask.
    if (!SalvoEmNovoArquivo) {
        PedidoCaixa pergunta;
        pergunta.tipo = TipoCaixa::Pergunta;
        // After a send there is no going back to the editor.
        pergunta.botoes = ConfiguracaoEnviada ? BotoesCaixa::SimNao : BotoesCaixa::SimNaoCancelar;
        pergunta.titulo = Mensagem(QStringLiteral("msgAtencao")).left(PedidoCaixa::MaximoTitulo);
        pergunta.texto = Mensagem(QStringLiteral("msgInfoPrincipal_Des_Salvar")).left(PedidoCaixa::MaximoTexto);
        resposta = CCaixaDialogo::Mostrar(this, pergunta);
        if (resposta == RespostaCaixa::Cancelar && pergunta.botoes != BotoesCaixa::SimNaoCancelar)
            resposta = RespostaCaixa::Ok;  // the box closed without an answer
    }
    ConfiguracaoEnviada = false;
    if (resposta == RespostaCaixa::Cancelar) return false;

    if (resposta == RespostaCaixa::Sim) {
        // A page the forward step would refuse keeps the editor open, its balloon showing.
        if (!VerificarPagina()) return false;
        // Where to save: asked when there is no file yet, or when the last write to it failed.
        if (config.ObterNomeArquivo().isEmpty() || envio->falhaAoFechar) {
            const QString nome = envio->EscolherArquivoSalvar();
            // No file chosen: as if the user had cancelled the close.
            if (nome.isEmpty()) return false;
            config.DefinirNomeArquivo(nome);
        }
        AplicarPagina();
        if (!envio->SalvarCopiaTrabalho()) {
            // The editor stays open with the configuration: the user can save elsewhere or answer No.
            envio->falhaAoFechar = true;
            CCaixaDialogo::Mensagem(
                this, Mensagem(QStringLiteral("msgInfoPrincipal_Err_Salvar")) + config.ObterErroArquivo());
            return false;
        }
    }
    if (resposta == RespostaCaixa::Sim || resposta == RespostaCaixa::Nao) {
        CGerenciadorComunicacao* comunicacao = m_Servicos.Comunicacao;
        if (comunicacao->VerificarConexao()) {
            config.SairModoConfiguracaoEDesconectar();
            comunicacao->DesconectarSerial();
            comunicacao->DesconectarEthernet();
        }
        SpeedButtonSalvar->setEnabled(true);
        SpeedButtonSeguinte->setEnabled(true);
        SpeedButtonDesfazer->setEnabled(true);
    }
    config.DefinirConfiguracaoAberta(false);
    config.DefinirNomeArquivo(QString());
    return true;
}
