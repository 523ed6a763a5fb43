#include "editor/Formconfiguracao.h"

#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "core/Arquivokvz.h"
#include "widgets/Janelaprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "config/Gerenciadorconfiguracao.h"
#include "lang/Gerenciadoridioma.h"
#include "link/Gerenciadorcomunicacao.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TTelaConfiguracao::TTelaConfiguracao(QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaConfiguracao"), QSize(560, 260), pai) {
    setWindowTitle(QStringLiteral("Configuração"));
    AdvSmoothLabelConfiguracao =
        CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelConfiguracao"), QStringLiteral("Configuração"));

    GroupBoxArquivo = new QGroupBox(QStringLiteral("Configuração aberta"), this);
    GroupBoxArquivo->setObjectName(QStringLiteral("GroupBoxArquivo"));
    GroupBoxArquivo->setGeometry(16, 54, 528, 140);
    QLabel** rotulos[] = {&LabelArquivo, &LabelOrigem, &LabelTag};
    const char* nomes[] = {"LabelArquivo", "LabelOrigem", "LabelTag"};
    for (int i = 0; i < 3; ++i) {
        auto* rotulo = new QLabel(GroupBoxArquivo);
        rotulo->setObjectName(QString::fromLatin1(nomes[i]));
        rotulo->setGeometry(14, 28 + 34 * i, 500, 26);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        *rotulos[i] = rotulo;
    }

    SpeedButtonSalvar = CriarBotao(this, QStringLiteral("SpeedButtonSalvar"), QStringLiteral("Salvar"), QStringLiteral("Ok"));
    SpeedButtonSalvar->setGeometry(334, 214, 100, 30);
    DefinirDica(SpeedButtonSalvar, QStringLiteral("Salvar configuração"));
    SpeedButtonFechar =
        CriarBotao(this, QStringLiteral("SpeedButtonFechar"), QStringLiteral("Fechar"), QStringLiteral("Cancelar"));
    SpeedButtonFechar->setGeometry(444, 214, 100, 30);
    connect(SpeedButtonSalvar, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButtonSalvarClick(); }); });
    connect(SpeedButtonFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TTelaConfiguracao::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    if (!evento->spontaneous()) FormShow();
}

void TTelaConfiguracao::FormShow() {
    Aplicacao->GerenciadorIdioma->AplicarIdioma(this);
    m_Mensagens = Aplicacao->GerenciadorIdioma->ObterMensagens();
    CarregarDoGerenciador();
    AtualizarTextos();
}

void TTelaConfiguracao::CarregarDoGerenciador() {
    const CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    m_Configuracao.ConfigGerais = config->ObterConfigGerais();
    m_Configuracao.InterfaceSerial = config->ObterInterfaceSerial();
    m_Configuracao.InterfaceEthernet = config->ObterInterfaceEthernet();
    m_Configuracao.CanaisAnalogicos = config->ObterCanaisAnalogicos();
    m_Configuracao.CanaisDigitais = config->ObterCanaisDigitais();
    m_Configuracao.CanaisRemotos = config->ObterCanaisRemotos();
    m_Configuracao.CanaisVirtuais = config->ObterCanaisVirtuais();
    m_Configuracao.Registros = config->ObterRegistros();
    m_Configuracao.Alarmes = config->ObterAlarmes();
}

void TTelaConfiguracao::AtualizarTextos() {
    const CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    const QString arquivo = config->ObterNomeArquivo();
    LabelArquivo->setText(QStringLiteral("Arquivo: %1").arg(arquivo.isEmpty() ? QStringLiteral("—") : arquivo));
    LabelOrigem->setText(config->ObterLidaDoEquipamento() ? QStringLiteral("Origem: lida do equipamento")
                                                         : QStringLiteral("Origem: arquivo"));
    LabelTag->setText(QStringLiteral("Tag: %1").arg(m_Configuracao.ConfigGerais.NovoTagEquipamento));
    setWindowTitle(arquivo.isEmpty() ? QStringLiteral("Configuração") : QFileInfo(arquivo).fileName());
}

bool TTelaConfiguracao::SalvarCopia() {
    return Aplicacao->GerenciadorConfiguracao->SalvarArquivo(
        m_Configuracao.ConfigGerais, m_Configuracao.InterfaceSerial, m_Configuracao.InterfaceEthernet,
        m_Configuracao.CanaisAnalogicos, m_Configuracao.CanaisDigitais, m_Configuracao.CanaisRemotos,
        m_Configuracao.CanaisVirtuais, m_Configuracao.Registros, m_Configuracao.Alarmes);
}

void TTelaConfiguracao::SpeedButtonSalvarClick() {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    if (config->ObterNomeArquivo().isEmpty()) {
        PedidoArquivo pedido;
        pedido.modo = ModoArquivo::Salvar;
        pedido.filtro = QString::fromLatin1(FILTRO_SALVAR_KVZ);
        const QString nome = CCaixaDialogo::EscolherArquivo(this, pedido);
        if (nome.isEmpty()) return;
        config->DefinirNomeArquivo(AcrescentarExtensaoKvz(nome));
    }
    if (!SalvarCopia()) CCaixaDialogo::Mensagem(this, m_Mensagens[QStringLiteral("msgInfoConfg_Err_Salvar")]);
    AtualizarTextos();
}

bool TTelaConfiguracao::FormCloseQuery() {
    CGerenciadorConfiguracao* config = Aplicacao->GerenciadorConfiguracao;
    if (!config->ObterConfiguracaoAberta()) return true;
    const RespostaCaixa resposta =
        CCaixaDialogo::PerguntarSimNaoCancelar(this, m_Mensagens[QStringLiteral("msgInfoPrincipal_Des_Salvar")]);
    if (resposta == RespostaCaixa::Cancelar) return false;
    if (resposta == RespostaCaixa::Sim) {
        if (config->ObterNomeArquivo().isEmpty()) {
            PedidoArquivo pedido;
            pedido.modo = ModoArquivo::Salvar;
            pedido.filtro = QString::fromLatin1(FILTRO_SALVAR_KVZ);
            const QString nome = CCaixaDialogo::EscolherArquivo(this, pedido);
            // No file chosen: the configuration stays open, so the main window offers to save it later.
            if (nome.isEmpty()) return true;
            config->DefinirNomeArquivo(AcrescentarExtensaoKvz(nome));
        }
        // A failed save keeps the editor open with the configuration, so nothing is lost.
        if (!SalvarCopia()) {
            CCaixaDialogo::Mensagem(this, m_Mensagens[QStringLiteral("msgInfoPrincipal_Err_Salvar")] +
                                              config->ObterNomeArquivo());
            return false;
        }
    } else if (resposta == RespostaCaixa::Nao) {
        CGerenciadorComunicacao* comunicacao = Aplicacao->GerenciadorComunicacao;
        if (comunicacao->VerificarConexao()) comunicacao->Desconectar();
    }
    config->DefinirConfiguracaoAberta(false);
    config->DefinirNomeArquivo(QString());
    return true;
}

void TTelaConfiguracao::FormClose() {
    CJanelaPrincipal::Restaurar();
}

void TTelaConfiguracao::reject() { close(); }

void TTelaConfiguracao::closeEvent(QCloseEvent* evento) {
    // An error while asking keeps the window open: nothing is lost by staying.
    bool fechar = false;
    ExecutarProtegido(this, [&] { fechar = FormCloseQuery(); });
    if (!fechar) {
        evento->ignore();
        return;
    }
    evento->accept();
    setResult(QDialog::Rejected);
    FormClose();
}
