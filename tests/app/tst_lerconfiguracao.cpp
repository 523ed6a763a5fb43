// Reading the configuration from a device, end to end from the main window: the connection dialog opens
// the link to the simulated device, the progress window follows the read, and the editor opens on what
// the device holds; start-up action 1 does the same. A read that fails closes the link and says so; one
// from a device that stopped answering leaves the windows painting while it waits.

#include "common/Parsilencioso.h"
#include "common/Programateste.h"
#include "common/Retencaoobservada.h"

#include "app/Formprogress.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Controlessuaves.h"

#include "simdevice/Dispositivosimulado.h"
#include "transfer/Transferenciacompleta.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
const QString kErroLeitura = "Não foi possível carregar a configuração do equipamento";

}  // namespace

class TstLerConfiguracao : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    CDispositivoSimulado m_dispositivo;
    QString m_tagNoEditor;                 // the device tag the editor showed
    QStringList m_progressoAoAbrirEditor;  // the progress window's state when the editor came up

    // The user connects over Ethernet to the simulated device.
    void RoteiroConectar() {
        p->roteiros["TelaConectar"] = [this](QDialog* tela) {
            CBancadaTelas::ConectarEthernet(tela, m_dispositivo.PortaTcp());
        };
        p->roteiros["TelaConfiguracao"] = [this](QDialog* tela) {
            m_tagNoEditor = tela->findChild<QLineEdit*>("LabeledEdit5")->text();
            m_progressoAoAbrirEditor = {TelaProgress->isVisible() ? "visible" : "hidden", TelaProgress->Label1->text(),
                                        TelaProgress->Label2->text(), TelaProgress->Label3->text(),
                                        QString::number(TelaProgress->ProgressBar1->value())};
        };
    }

private slots:
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        m_dispositivo.DefinirTexto(2520, 8, "Caldeira 3");
        m_tagNoEditor.clear();
        m_progressoAoAbrirEditor.clear();
        p = std::make_unique<CProgramaTeste>();
        p->Iniciar();
        RoteiroConectar();
    }
    void cleanup() {
        if (Aplicacao) Aplicacao->GerenciadorComunicacao->Desconectar();
        p.reset();
    }

    // The read command and start-up action 1 alike: connect, read with progress, open the editor on the
    // device's configuration with the main window minimised; the link stays open.
    void lerEAbrirEditor_data() {
        QTest::addColumn<bool>("acaoInicial");
        QTest::newRow("read command") << false;
        QTest::newRow("start-up action 1") << true;
    }
    void lerEAbrirEditor() {
        QFETCH(bool, acaoInicial);
        if (acaoInicial) {
            p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "0");
            p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, "1");
            TelaPrincipal->DefinirArgumentos({});
            TelaPrincipal->TimerPreferenciasTimer();
        } else {
            TelaPrincipal->ComandoLerConfiguracao();
        }
        QCOMPARE(p->telasMostradas, (QStringList{"TelaConectar", "TelaConfiguracao"}));
        QVERIFY(p->principalMinimizada["TelaConfiguracao"]);
        QVERIFY(m_tagNoEditor.contains("Caldeira 3"));
        QVERIFY(p->Config().ObterLidaDoEquipamento());
        QVERIFY(Aplicacao->GerenciadorComunicacao->VerificarConexao());
        QVERIFY(!p->dialogos.textos().contains(kErroLeitura));
        // The progress window was closed before the editor came up, at the end of the read's steps.
        QCOMPARE(m_progressoAoAbrirEditor, (QStringList{"hidden", "Leitura Completa!", "Carregando", "9 / 9", "100"}));
        // Nothing of the read was written, and only single-register reads went out.
        for (const auto& r : m_dispositivo.Requisicoes()) QVERIFY(r.funcao == 3 && r.quantidade == 1);
    }

    // A read that fails: the link is closed, the progress window, left at the section that failed, closed
    // and the message shown; no editor, no configuration open.
    void leituraFalha() {
        m_dispositivo.InjetarFalha(2260, CDispositivoSimulado::Falha::Excecao, -1);  // remote channels
        // The progress window stays on top of every window: still up, it would cover the message.
        bool progressoNaMensagem = true;
        p->dialogos.aoMostrar = [&](const PedidoCaixa&) { progressoNaMensagem = TelaProgress->isVisible(); };
        auto esquecer = qScopeGuard([this] { p->dialogos.aoMostrar = nullptr; });
        TelaPrincipal->ComandoLerConfiguracao();
        QVERIFY(!progressoNaMensagem);
        QCOMPARE(p->telasMostradas, QStringList{"TelaConectar"});
        QCOMPARE(p->dialogos.textos(), QStringList{kErroLeitura});
        QVERIFY(!Aplicacao->GerenciadorComunicacao->VerificarConexao());
        QVERIFY(!TelaProgress->isVisible());
        QCOMPARE(TelaProgress->Label3->text(), QString("5 / 9"));
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(!p->Config().ObterLidaDoEquipamento());
        QVERIFY(!TelaPrincipal->isMinimized());
    }

    // A full configuration (FTP and SMTP logins, ten recipients, 128 virtual channels, 32 alarms) open
    // before, a device with FTP, SMTP and most channels off read after: whatever the read leaves unread is a
    // new configuration's, exactly as a read into a fresh program gives it, and the saved file holds nothing
    // of the configuration open before.
    void leituraNaoHerdaConfiguracaoAnterior() {
        PreencherConfiguracaoCompleta(p->Config());
        p->Config().DefinirConfiguracaoAberta(true);
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);  // not saved
        TelaPrincipal->ComandoLerConfiguracao();
        QCOMPARE(p->telasMostradas, (QStringList{"TelaConectar", "TelaConfiguracao"}));
        const T_configuracao lida = ObterTudo(p->Config());

        CGerenciadorConfiguracao nova;
        nova.DefinirComunicacao(Aplicacao->GerenciadorComunicacao);
        QVERIFY(nova.LoadConfiguracao());
        T_configuracao esperada = ObterTudo(nova);
        // The logging start and stop of a new configuration are the time of day of its making.
        esperada.Registros.HorarioInicial = lida.Registros.HorarioInicial;
        esperada.Registros.HorarioFinal = lida.Registros.HorarioFinal;
        QVERIFY(VerificarIgual(lida, esperada));

        const T_interf_ethernet& e = lida.InterfaceEthernet;
        QVERIFY(!e.AcessoArquivosFTP && !e.HabilitarSMTP);
        for (const QString& texto :
             {e.UsuarioFTP, e.SenhaFTP, e.EnderecoIPSMTP, e.UsuarioSMTP, e.SenhaSMTP, e.Remetente, e.Mensagem,
              lida.CanaisVirtuais.Canais[100].Tag, lida.Alarmes.Alarmes[20].Tag})
            QVERIFY2(texto.isEmpty(), qPrintable(texto));
        QVERIFY(e.Destinatarios.isEmpty());

        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("lida.KVZ");
        p->Config().DefinirNomeArquivo(arquivo);
        QVERIFY(p->Config().SalvarArquivo(lida));
        QFile arquivoSalvo(arquivo);
        QVERIFY(arquivoSalvo.open(QIODevice::ReadOnly));
        const QByteArray conteudo = arquivoSalvo.readAll();
        QVERIFY(!conteudo.isEmpty());
        T_configuracao completa;
        {
            CGerenciadorConfiguracao g;
            PreencherConfiguracaoCompleta(g);
            completa = ObterTudo(g);
        }
        for (const QString& antigo : {completa.InterfaceEthernet.UsuarioFTP, completa.InterfaceEthernet.SenhaSMTP,
                                      completa.InterfaceEthernet.Destinatarios.value(9)})
            QVERIFY2(!conteudo.contains(antigo.toUtf8()), qPrintable(antigo));
    }

    // While the read runs no window closes: the main window asked to close mid-read stays, and the read
    // goes on to the editor.
    void janelaNaoFechaDuranteLeitura() {
        bool fechou = true;
        T_progresso_transferencia progresso = TelaProgress->ObterProgressoTransferencia();
        auto contador = progresso.DefinirContador;
        progresso.DefinirContador = [&, contador](const QString& t) {
            contador(t);
            if (t == "3 / 9") fechou = TelaPrincipal->close();
        };
        p->Config().Transferencia().DefinirProgresso(progresso);
        TelaPrincipal->ComandoLerConfiguracao();
        QVERIFY(!fechou);
        QCOMPARE(p->telasMostradas, (QStringList{"TelaConectar", "TelaConfiguracao"}));
        QVERIFY(!p->dialogos.textos().contains(kErroLeitura));
    }

    // A device that stopped answering (a peer on 127.0.0.1 that takes the connection and never replies):
    // the request waits through its attempts and the read fails, but meanwhile the windows' timers run
    // (and the windows repaint) with no input taken; the message comes once input is back.
    void dispositivoSilenciosoNaoCongela() {
        CParSilencioso par;
        QVERIFY(
            Aplicacao->GerenciadorComunicacao->ConectarEthernet("127.0.0.1", QString::number(par.Porta()), "300", "0"));
        CRetencaoObservada retencao(p->dialogos);
        TelaPrincipal->ComandoLerConfiguracao();
        retencao.Parar();
        // Four attempts of 300 ms each: a tick every 20 ms would give about 60.
        QVERIFY2(retencao.tiques >= 10, qPrintable(QString::number(retencao.tiques)));
        QCOMPARE(p->dialogos.textos(), QStringList{kErroLeitura});
        QVERIFY(!retencao.bloqueadaNaMensagem);
        QVERIFY(!Aplicacao->GerenciadorComunicacao->VerificarConexao());
    }
};

QTEST_MAIN(TstLerConfiguracao)
#include "tst_lerconfiguracao.moc"
