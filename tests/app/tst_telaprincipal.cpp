// The main window's commands: the save question before a configuration is left, closing the window,
// the new, open, last-file, download, diagnostics and preferences commands, the language list and the
// configuration sub-menu.

#include "common/Programateste.h"

#include "common/Temaescuro.h"

#include "app/Formabrir.h"
#include "app/Formpreferencias.h"
#include "core/Chavespreferencias.h"
#include "diagnostics/Formdiagnosticos.h"
#include "editor/Formnovo.h"
#include "link/Gerenciadorcomunicacao.h"
#include "widgets/Imagemclicavel.h"

#include "simdevice/Diagnosticosimulado.h"
#include "simdevice/Dispositivosimulado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Registers the answer type with Qt's meta-type system, which QTest::addColumn and QFETCH need
// before RespostaCaixa can be a column in the data-driven tests below.
Q_DECLARE_METATYPE(RespostaCaixa)

namespace {
// The question a command asks before it leaves an open configuration. perguntaSalvar expects it as
// the first box shown, before any error message.
const QString kPerguntaSalvar = "Existe uma configuração ativa. Deseja salvar em arquivo?";
// Closing the window asks a different question from the commands; fecharJanela checks the first
// box for this text.
const QString kPerguntaFechar = "Deseja salvar as configurações em arquivo?";
// Only the start of the failed-save message: the tests append the path, ": " and the system's
// reason, for example "…arquivo: /tmp/x/nao/existe.KVZ: não existe".
const QString kErroSalvar = "Não foi possível salvar a configuração no arquivo: ";
}  // namespace

// Each test gets a new CProgramaTeste and an empty temporary folder from init. The scripts in
// p->roteiros run when the named screen is shown. The answers queued in p->dialogos are consumed
// in order by the message boxes and file dialogs.
class TstTelaPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    // Recreated for every test, so counting the files in it shows only what the current test
    // wrote. In the data rows, "@" stands for its path.
    std::unique_ptr<QTemporaryDir> pasta;

    // A configuration open in the editor, as after opening a file: the editor's working copy holds the
    // tag "Do editor", while the manager's current copy has moved on to another tag since.
    void AbrirConfiguracao(const QString& nomeArquivo) {
        // Starts from the manager's current general settings, so only the tag differs from a fresh
        // configuration.
        T_config_gerais gerais = p->Config().ObterConfigGerais();
        gerais.NovoTagEquipamento = "Do editor";
        p->Config().DefinirConfigGerais(gerais);
        // The open flag is what makes commands and closing ask the save question; the tests
        // without it expect no question at all.
        p->Config().DefinirConfiguracaoAberta(true);
        // An empty name, as comandosQueParamNoDialogoCancelado passes, sends a "Sim" answer
        // through the save dialog instead of straight to a file.
        p->Config().DefinirNomeArquivo(nomeArquivo);
        // The editor is shown while the manager still holds "Do editor". The tag changes only
        // after this call, so a saved file that reads "Do editor" shows which of the two copies
        // was written.
        TelaConfiguracao->FormShow();
        gerais.NovoTagEquipamento = "Do gerenciador";
        p->Config().DefinirConfigGerais(gerais);
    }

private slots:
    // The program is built and started before every test, so screens, preferences and the open
    // configuration never carry over between tests.
    void init() {
        p = std::make_unique<CProgramaTeste>();
        pasta = std::make_unique<QTemporaryDir>();
        p->Iniciar();
    }
    // The program is destroyed first, then the folder with any files the test wrote into it.
    void cleanup() {
        p.reset();
        pasta.reset();
    }

    // No configuration is open, so none of the five commands asks anything, and each opens its own
    // screen in the order called. The read stops at the connection screen because no script
    // connects it.
    void semConfiguracaoNaoHaPergunta() {
        TelaPrincipal->ComandoNovaConfiguracao();
        TelaPrincipal->ComandoAbrirConfiguracao();
        TelaPrincipal->ComandoColeta();
        TelaPrincipal->ComandoDiagnostico();
        TelaPrincipal->ComandoLerConfiguracao();
        // Not even an error box came up.
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(p->telasMostradas,
                 QStringList({"TelaNovo", "TelaAbrir", "TelaColeta", "TelaDiagnosticos", "TelaConectar"}));
        // The download and diagnostics screens hide the main window while shown and bring it back.
        QVERIFY(p->principalMinimizada["TelaColeta"]);
        QVERIFY(p->principalMinimizada["TelaDiagnosticos"]);
        // After the download and diagnostics screens have both closed, the main window is back to
        // normal.
        QVERIFY(!TelaPrincipal->isMinimized());
    }

    // Under a dark desktop theme the main window shows as under a light one: "Informações", its lines and
    // "Versão ..." in dark text on the window's light background, the language list light with dark text.
    void temaEscuro() {
        // The reference image is taken under the default theme, with the window actually on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(TelaPrincipal));
        const QImage clara = TelaPrincipal->grab().toImage();
        // The first program is destroyed before CTemaEscuro is created, so the second one starts,
        // and builds its palette, under the dark theme.
        p.reset();
        CTemaEscuro tema;
        p = std::make_unique<CProgramaTeste>();
        p->Iniciar();
        QVERIFY(QTest::qWaitForWindowExposed(TelaPrincipal));
        // A pixel-for-pixel comparison: any colour the dark theme leaks into the window fails it.
        QCOMPARE(TelaPrincipal->grab().toImage(), clara);
        // Reset while tema is still in scope, so the program is gone before the theme object goes
        // away.
        p.reset();
    }

    // Each row sets the open file's name, the answer to the question and the save dialog's answer,
    // then states the outcome. The outcome covers whether the command may go on, whether the
    // dialog came up, which file was written, whether the configuration is still open, its name
    // afterwards and any message.
    void perguntaSalvar_data() {
        QTest::addColumn<QString>("nomeAtual");  // the configuration's file name; "@" is the test folder
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::addColumn<QString>("escolhido");  // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("segue");         // the command may go on
        QTest::addColumn<bool>("dialogo");       // the save dialog came up
        QTest::addColumn<QString>("gravado");    // the file written; empty: none
        QTest::addColumn<bool>("aberta");        // the configuration is still open
        QTest::addColumn<QString>("nomeDepois");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("sim, sem nome, sem extensao")
            << "" << RespostaCaixa::Sim << "@/novo" << true << true << "@/novo.KVZ" << true << "@/novo.KVZ" << "";
        // An extension typed in lower case is kept as given, with no ".KVZ" added after it. The
        // row above shows that "@/novo" becomes "@/novo.KVZ".
        QTest::newRow("sim, sem nome, extensao em minusculas")
            << "" << RespostaCaixa::Sim << "@/novo.kvz" << true << true << "@/novo.kvz" << true << "@/novo.kvz" << "";
        // A cancelled save dialog stops the command, and the configuration stays open and unnamed.
        QTest::newRow("sim, dialogo cancelado")
            << "" << RespostaCaixa::Sim << "" << false << true << "" << true << "" << "";
        // With a name already set, "Sim" saves there directly and no dialog comes up.
        QTest::newRow("sim, com nome") << "@/atual.KVZ" << RespostaCaixa::Sim << "" << true << false << "@/atual.KVZ"
                                       << true << "@/atual.KVZ" << "";
        // A save into a missing folder fails with the path and the reason. The command stops, and
        // the configuration keeps its name and stays open.
        QTest::newRow("sim, pasta inexistente")
            << "@/nao/existe.KVZ" << RespostaCaixa::Sim << "" << false << false << "" << true << "@/nao/existe.KVZ"
            << kErroSalvar + "@/nao/existe.KVZ: {ENOENT}";
        // "Nao" drops the configuration: it is closed, its name cleared and nothing written.
        QTest::newRow("nao") << "@/atual.KVZ" << RespostaCaixa::Nao << "" << true << false << "" << false << "" << "";
        // Closing the box without answering still lets the command go on, but leaves the
        // configuration open and named.
        QTest::newRow("fechada sem resposta")
            << "@/atual.KVZ" << RespostaCaixa::Cancelar << "" << true << false << "" << true << "@/atual.KVZ" << "";
        // clang-format on
    }
    void perguntaSalvar() {
        QFETCH(QString, nomeAtual);
        QFETCH(RespostaCaixa, resposta);
        QFETCH(QString, escolhido);
        QFETCH(bool, segue);
        QFETCH(bool, dialogo);
        QFETCH(QString, gravado);
        QFETCH(bool, aberta);
        QFETCH(QString, nomeDepois);
        QFETCH(QString, mensagem);
        const QString raiz = pasta->path();
        // Turns every "@" in the path columns, and in the message, into the real temporary folder.
        for (QString* texto : {&nomeAtual, &escolhido, &gravado, &nomeDepois, &mensagem}) texto->replace("@", raiz);
        // The error text carries the system's reason translated, so the placeholder is swapped for
        // the program's wording of "no such file".
        mensagem.replace("{ENOENT}",
                         QString::fromUtf8("não existe"));  // the system's reason, in the program's language

        AbrirConfiguracao(nomeAtual);
        // The question box takes this answer. When no file name is queued, the save dialog counts
        // as cancelled, as the "dialogo cancelado" row shows.
        p->dialogos.respostas << resposta;
        if (!escolhido.isEmpty()) p->dialogos.arquivos << escolhido;
        // The return value tells the calling command whether it may continue.
        QCOMPARE(TelaPrincipal->PerguntarSalvarConfiguracao(), segue);

        QStringList esperadas{kPerguntaSalvar};
        if (!mensagem.isEmpty()) esperadas << mensagem;
        QCOMPARE(p->dialogos.textos(), esperadas);
        // The question offers only yes and no. The Cancelar answer stands for the box being
        // closed.
        QCOMPARE(p->dialogos.mostradas[0].botoes, BotoesCaixa::SimNao);
        QCOMPARE(p->dialogos.pedidosArquivo.size(), dialogo ? 1 : 0);
        if (dialogo) QCOMPARE(p->dialogos.pedidosArquivo[0].filtro, QString("Veltracordo Config|*.KVZ"));
        // The folder starts empty, so there is exactly one file when something was written and
        // none otherwise.
        QCOMPARE(QDir(raiz).entryList(QDir::Files).size(), gravado.isEmpty() ? 0 : 1);
        // What is written is the editor's working copy.
        if (!gravado.isEmpty()) QCOMPARE(CProgramaTeste::LerTag(gravado), QString("Do editor"));
        QCOMPARE(p->Config().ObterConfiguracaoAberta(), aberta);
        QCOMPARE(p->Config().ObterNomeArquivo(), nomeDepois);
    }

    // Each of the three commands gets its own open, unnamed configuration and a "Sim" with no file
    // queued. The save dialog is then cancelled, and the command must stop before its screen.
    void comandosQueParamNoDialogoCancelado() {
        for (auto comando : {&TTelaPrincipal::ComandoNovaConfiguracao, &TTelaPrincipal::ComandoAbrirConfiguracao,
                             &TTelaPrincipal::ComandoLerConfiguracao}) {
            AbrirConfiguracao(QString());
            p->dialogos.respostas << RespostaCaixa::Sim;
            (TelaPrincipal->*comando)();
        }
        // None of the new, open or connection screens appeared.
        QVERIFY(p->telasMostradas.isEmpty());
        QVERIFY(p->Config().ObterConfiguracaoAberta());
    }

    // The download command goes on whatever the answer is; with "Nao" it also closes the
    // configuration.
    void coletaSegueMesmoComNao() {
        AbrirConfiguracao(pasta->filePath("a.KVZ"));
        p->dialogos.respostas << RespostaCaixa::Nao;
        TelaPrincipal->ComandoColeta();
        QCOMPARE(p->telasMostradas, QStringList{"TelaColeta"});
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        // A failed save does not stop it either.
        AbrirConfiguracao(pasta->filePath("nao/existe.KVZ"));
        p->dialogos.respostas << RespostaCaixa::Sim;
        TelaPrincipal->ComandoColeta();
        QCOMPARE(p->telasMostradas, QStringList({"TelaColeta", "TelaColeta"}));
        QCOMPARE(p->dialogos.textos().last(),
                 kErroSalvar + pasta->filePath("nao/existe.KVZ: ") + QString::fromUtf8("não existe"));
    }

    // Diagnostics asks nothing even with a configuration open, and leaves that configuration open.
    void diagnosticoNuncaPergunta() {
        AbrirConfiguracao(pasta->filePath("a.KVZ"));
        TelaPrincipal->ComandoDiagnostico();
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(p->telasMostradas, QStringList{"TelaDiagnosticos"});
        QVERIFY(p->Config().ObterConfiguracaoAberta());
    }

    // The diagnostics screen opens over the minimised main window, connects through the program's
    // connection dialog, reads and shows the device; closing it closes the link and brings the main
    // window back.
    void diagnosticoPeloDispositivo() {
        CDispositivoSimulado dispositivo;
        QVERIFY2(dispositivo.IniciarTcp(), qPrintable(dispositivo.UltimoErro()));
        // The identity and demonstration configuration are set on the simulated device before
        // anything connects to it, so the first read already finds them.
        CDiagnosticoSimulado::DefinirIdentidade(dispositivo);
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(dispositivo);
        // The connection script connects over Ethernet to the simulated device's TCP port. The
        // order of telasMostradas shows the connection dialog comes up after the diagnostics
        // screen, from within it.
        p->roteiros["TelaConectar"] = [&](QDialog* tela) {
            CBancadaTelas::ConectarEthernet(tela, dispositivo.PortaTcp());
        };
        QString tag;
        // Inside the diagnostics screen, the script runs its timer handler, takes the tag label
        // and clicks Image2. After that click the link is expected closed and TimerGeral stopped.
        p->roteiros["TelaDiagnosticos"] = [&](QDialog*) {
            TelaDiagnosticos->TimerFechaTelaTimer();
            tag = TelaDiagnosticos->LabelTag->text();
            TelaDiagnosticos->Image2Click();
        };
        TelaPrincipal->ComandoDiagnostico();
        QCOMPARE(p->telasMostradas, (QStringList{"TelaDiagnosticos", "TelaConectar"}));
        QVERIFY(p->principalMinimizada["TelaDiagnosticos"]);
        // The tag the diagnostics screen showed is the one the simulated device was given.
        QCOMPARE(tag, QString("Simulador"));
        QVERIFY(!Aplicacao->GerenciadorComunicacao->VerificarConexao());
        QVERIFY(!TelaPrincipal->isMinimized());
        QVERIFY(!TelaDiagnosticos->TimerGeral->isActive());
    }

    // The new command: the new-configuration dialog, then the editor on the new file.
    void comandoNovoAbreOEditor() {
        p->roteiros["TelaNovo"] = [this](QDialog*) {
            // Typed key by key, as a user would, so any handler that reacts to typing runs.
            QTest::keyClicks(TelaNovo->Edit1, "Criada");
            TelaNovo->Edit2->setText(pasta->path());
            QTest::mouseClick(TelaNovo->BitBtnOK, Qt::LeftButton);
        };
        QString tagNoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            tagNoEditor = TelaConfiguracao->findChild<QLineEdit*>("LabeledEdit5")->text();
            TelaConfiguracao->findChild<QLineEdit*>("LabeledEdit5")->setText("Criada e editada");
            // Closing: save, to the new file.
            p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
            TelaConfiguracao->SpeedButtonFechar->click();
        };
        TelaPrincipal->ComandoNovaConfiguracao();
        QCOMPARE(p->telasMostradas, (QStringList{"TelaNovo", "TelaConfiguracao"}));
        CGerenciadorConfiguracao padrao;
        padrao.ConfiguracaoPadrao();
        // The editor opens on a default configuration, so its tag matches a manager given
        // ConfiguracaoPadrao.
        QCOMPARE(tagNoEditor, padrao.ObterConfigGerais().NovoTagEquipamento);
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("Criada.KVZ")), QString("Criada e editada"));
        // Closing the editor leaves no configuration open.
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(!TelaPrincipal->isMinimized());
    }

    // The connection dialog comes up over the main window, wherever the user has moved that one.
    void conexaoSobreAJanelaPrincipal() {
        // Moved to the corner so its centre is more than 20 px from the screen's centre. A dialog
        // merely centred on the screen would then fail the check below.
        TelaPrincipal->move(0, 0);
        const QPoint centroPrincipal = TelaPrincipal->frameGeometry().center();
        QVERIFY((centroPrincipal - TelaPrincipal->screen()->availableGeometry().center()).manhattanLength() > 20);
        QPoint centroConexao;
        p->roteiros["TelaConectar"] = [&](QDialog* tela) { centroConexao = tela->frameGeometry().center(); };
        TelaPrincipal->ComandoLerConfiguracao();
        QCOMPARE(p->telasMostradas, QStringList{"TelaConectar"});
        // Two pixels of tolerance cover the rounding of the two frames' centres.
        QVERIFY2((centroConexao - centroPrincipal).manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2 / %3,%4")
                                                                                          .arg(centroConexao.x())
                                                                                          .arg(centroConexao.y())
                                                                                          .arg(centroPrincipal.x())
                                                                                          .arg(centroPrincipal.y())));
    }

    // Unlike perguntaSalvar, there is no "command goes on" column here: whether the window closed
    // is the outcome.
    void fecharJanela_data() {
        QTest::addColumn<QString>("nomeAtual");
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("gravado");
        // "Nao" closes the window and writes nothing.
        QTest::newRow("nao") << "@/a.KVZ" << RespostaCaixa::Nao << "" << true << "";
        // Escape on the question: the user left it, not the program; nothing is dropped.
        QTest::newRow("fechada sem resposta") << "@/a.KVZ" << RespostaCaixa::Cancelar << "" << false << "";
        // Asked to save and then no file given: the window stays, nothing is dropped unsaved.
        QTest::newRow("sim, dialogo cancelado") << "@/a.KVZ" << RespostaCaixa::Sim << "" << false << "";
        // On closing, "Sim" brings up the save dialog even though the configuration has a name.
        // The chosen "@/b" gets ".KVZ" added.
        QTest::newRow("sim, dialogo mesmo com nome") << "@/a.KVZ" << RespostaCaixa::Sim << "@/b" << true << "@/b.KVZ";
        // A save that fails keeps the window, and the configuration, where they are.
        QTest::newRow("sim, falha") << "@/a.KVZ" << RespostaCaixa::Sim << "@/nao/b" << false << "";
    }
    void fecharJanela() {
        QFETCH(QString, nomeAtual);
        QFETCH(RespostaCaixa, resposta);
        QFETCH(QString, escolhido);
        QFETCH(bool, fecha);
        QFETCH(QString, gravado);
        // Same "@" substitution as in perguntaSalvar.
        for (QString* texto : {&nomeAtual, &escolhido, &gravado}) texto->replace("@", pasta->path());
        AbrirConfiguracao(nomeAtual);
        p->dialogos.respostas << resposta;
        if (!escolhido.isEmpty()) p->dialogos.arquivos << escolhido;
        // The Fechada signal counts whether the window really closed; visibility alone would not
        // tell a hidden window from a closed one.
        QSignalSpy fechada(TelaPrincipal, &TTelaPrincipal::Fechada);

        TelaPrincipal->close();
        QCOMPARE(p->dialogos.mostradas[0].texto, kPerguntaFechar);
        // The save dialog comes up only after "Sim".
        QCOMPARE(p->dialogos.pedidosArquivo.size(), resposta == RespostaCaixa::Sim ? 1 : 0);
        QCOMPARE(fechada.count(), fecha ? 1 : 0);
        QCOMPARE(TelaPrincipal->isVisible(), !fecha);
        if (!gravado.isEmpty()) QCOMPARE(CProgramaTeste::LerTag(gravado), QString("Do editor"));
        if (!fecha) QVERIFY(p->Config().ObterConfiguracaoAberta());
        // Only the failing row keeps the window open with a file chosen, so only it expects the
        // save error naming "nao/b.KVZ".
        if (!fecha && !escolhido.isEmpty())
            QCOMPARE(p->dialogos.textos().last(),
                     kErroSalvar + pasta->filePath("nao/b.KVZ: ") + QString::fromUtf8("não existe"));
    }

    // With nothing open, closing emits Fechada once and asks nothing.
    void semConfiguracaoFechaSemPergunta() {
        QSignalSpy fechada(TelaPrincipal, &TTelaPrincipal::Fechada);
        TelaPrincipal->close();
        QCOMPARE(fechada.count(), 1);
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    void novaConfiguracao() {
        p->roteiros["TelaNovo"] = [&](QDialog*) {
            TelaNovo->Edit1->setText("nova");
            TelaNovo->Edit2->setText(pasta->path());
            // A plain click, unlike comandoNovoAbreOEditor's mouse event; either has to confirm
            // the dialog.
            TelaNovo->BitBtnOK->click();
        };
        QString tagNoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            tagNoEditor = TelaConfiguracao->ObterConfigGerais().NovoTagEquipamento;
        };
        TelaPrincipal->ComandoNovaConfiguracao();
        QCOMPARE(p->telasMostradas, QStringList({"TelaNovo", "TelaConfiguracao"}));
        // The editor minimised the main window while shown, and it is restored afterwards.
        QVERIFY(p->principalMinimizada["TelaConfiguracao"]);
        QVERIFY(!TelaPrincipal->isMinimized());
        const QString arquivo = pasta->filePath("nova.KVZ");
        CGerenciadorConfiguracao padrao;
        padrao.ConfiguracaoPadrao();
        QCOMPARE(tagNoEditor, padrao.ObterConfigGerais().NovoTagEquipamento);
        QCOMPARE(CProgramaTeste::LerTag(arquivo), padrao.ObterConfigGerais().NovoTagEquipamento);
        // The new file goes to the top of the recent-files list.
        QCOMPARE(ObterArquivoRecenteMaisNovo(p->Preferencias()), arquivo);
    }

    void abrirConfiguracao() {
        const QString arquivo = pasta->filePath("aberta.KVZ");
        // A file on disk with the tag "Aberta", whose name the open dialog's script types in.
        QVERIFY(CProgramaTeste::EscreverConfiguracao(arquivo, "Aberta"));
        QString tagNoEditor;
        p->roteiros["TelaAbrir"] = [&](QDialog*) {
            TelaAbrir->Edit1->setText(arquivo);
            TelaAbrir->BitBtn1->click();
        };
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            tagNoEditor = TelaConfiguracao->ObterConfigGerais().NovoTagEquipamento;
        };
        TelaPrincipal->ComandoAbrirConfiguracao();
        QCOMPARE(p->telasMostradas, QStringList({"TelaAbrir", "TelaConfiguracao"}));
        QVERIFY(p->principalMinimizada["TelaConfiguracao"]);
        QCOMPARE(tagNoEditor, QString("Aberta"));
    }

    // Whether two or six files were added, the most recently added one is opened.
    void abrirUltima_data() {
        QTest::addColumn<int>("arquivos");
        QTest::addColumn<QString>("aberto");
        QTest::newRow("vagas 1 e 2") << 2 << "c2.KVZ";
        QTest::newRow("sexto arquivo") << 6 << "c6.KVZ";
    }
    void abrirUltima() {
        QFETCH(int, arquivos);
        QFETCH(QString, aberto);
        // Each file gets its own tag, and files are added in order c1, c2 and so on, so the last
        // one added is the newest.
        for (int i = 1; i <= arquivos; ++i) {
            const QString arquivo = pasta->filePath(QString("c%1.KVZ").arg(i));
            QVERIFY(CProgramaTeste::EscreverConfiguracao(arquivo, QString("c%1").arg(i)));
            AdicionarArquivoRecente(p->Preferencias(), arquivo);
        }
        QString nomeNoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) { nomeNoEditor = p->Config().ObterNomeArquivo(); };
        // Returns true in every case here, the failing ones included. The failures are told apart
        // by the screens and messages instead.
        QVERIFY(TelaPrincipal->AbrirUltimaConfiguracao());
        QCOMPARE(nomeNoEditor, pasta->filePath(aberto));
        // Unlike the new and open commands, opening the last file leaves the main window as it is.
        QVERIFY(!p->principalMinimizada["TelaConfiguracao"]);

        // Gone from the disk, or no longer a configuration: the message with the file and why, and nothing open.
        const QString erro = "Não foi possível carregar o arquivo de configuração.\n" + pasta->filePath(aberto);
        // With the newest recent file removed, the next call finds it gone.
        QVERIFY(QFile::remove(pasta->filePath(aberto)));
        p->telasMostradas.clear();
        QVERIFY(TelaPrincipal->AbrirUltimaConfiguracao());
        QVERIFY(p->telasMostradas.isEmpty());
        // The message names the file and the system's reason.
        QCOMPARE(p->dialogos.textos().last(), erro + ": não existe");
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QFile estragado(pasta->filePath(aberto));
        QVERIFY(estragado.open(QIODevice::WriteOnly) &&
                estragado.write(QByteArrayLiteral("<CONFIGURACAO>\n  <HEADER/>\0")) > 0);
        estragado.close();
        QVERIFY(TelaPrincipal->AbrirUltimaConfiguracao());
        QVERIFY(p->telasMostradas.isEmpty());
        QCOMPARE(p->dialogos.textos().last(),
                 erro + " (linha 2, coluna 12): o caractere U+0000 não é permitido em XML");
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        // A failed open also clears the file name, so a later save cannot go to the broken file.
        QCOMPARE(p->Config().ObterNomeArquivo(), QString());
    }

    void idiomas() {
        // A second language whose file gives the main window other texts.
        QFile origem(p->PastaIdiomas() + "/PORTUGUESE.LNG");
        QVERIFY(origem.open(QIODevice::ReadOnly));
        QString conteudo = QString::fromUtf8(origem.readAll());
        conteudo.replace("Crie e edite configurações", "Create and edit configurations");
        conteudo.replace("<CAPTION>COLETA</CAPTION>", "<CAPTION>DOWNLOAD</CAPTION>");
        QFile destino(p->PastaIdiomas() + "/ENGLISH.LNG");
        QVERIFY(destino.open(QIODevice::WriteOnly) && destino.write(conteudo.toUtf8()) > 0);
        destino.close();
        // Refills the list so the file written above appears in it.
        TelaPrincipal->PreencherListaIdiomas();

        // Chosen in the main window's list: translated, stored, information texts from the new table.
        TelaPrincipal->ComboLinguas->setCurrentIndex(TelaPrincipal->ComboLinguas->findText("ENGLISH"));
        // Choosing the entry is not enough: the click handler applies the language and stores it
        // in the preferences.
        TelaPrincipal->ComboLinguasClick();
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("ENGLISH"));
        QCOMPARE(TelaPrincipal->SpeedButton5->text(), QString("DOWNLOAD"));
        QVERIFY(TelaPrincipal->StaticText1->text().startsWith("Create and edit configurations"));

        // Chosen in the preferences: the main window follows when the screen closes with OK.
        p->roteiros["TelaPreferencias"] = [&](QDialog*) {
            TelaPreferencias->ComboBox1->setCurrentIndex(TelaPreferencias->ComboBox1->findText("PORTUGUESE"));
            TelaPreferencias->BitBtnOK->click();
        };
        TelaPrincipal->ComandoPreferencias();
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("PORTUGUESE"));
        QCOMPARE(TelaPrincipal->ComboLinguas->currentText(), QString("PORTUGUESE"));
        QCOMPARE(TelaPrincipal->SpeedButton5->text(), QString("COLETA"));
        QVERIFY(TelaPrincipal->StaticText1->text().startsWith("Crie e edite configurações"));
    }

    // The widgets fall into three groups: those of the start menu, those of the sub-menu, and
    // those that show in both.
    void subMenu() {
        const QList<QWidget*> inicio{TelaPrincipal->SpeedButton1, TelaPrincipal->Image7,
                                     TelaPrincipal->SpeedButton5, TelaPrincipal->SpeedButton4,
                                     TelaPrincipal->SpeedButton6, TelaPrincipal->Image10};
        const QList<QWidget*> sub{TelaPrincipal->SpeedButton10, TelaPrincipal->Image17, TelaPrincipal->SpeedButton3,
                                  TelaPrincipal->SpeedButton2,  TelaPrincipal->Image8,  TelaPrincipal->BitBtn1};
        const QList<QWidget*> sempre{TelaPrincipal->ComboLinguas, TelaPrincipal->GroupBox1, TelaPrincipal->Image18,
                                     TelaPrincipal->Image20, TelaPrincipal->LabelVersao};
        // Every picture shown has its drawing, the sub-menu's too (set when it first shows).
        const QList<QLabel*> imagens{TelaPrincipal->Image12, TelaPrincipal->Image7, TelaPrincipal->Image16,
                                     TelaPrincipal->Image17, TelaPrincipal->Image5, TelaPrincipal->Image9,
                                     TelaPrincipal->Image2,  TelaPrincipal->Image8};
        // Every widget of one menu shows and every widget of the other is hidden. Any picture on
        // screen has a drawing of exactly the label's size.
        auto verificar = [&](bool mostrandoSub) {
            for (QWidget* w : inicio) QCOMPARE(w->isVisible(), !mostrandoSub);
            for (QWidget* w : sub) QCOMPARE(w->isVisible(), mostrandoSub);
            for (QWidget* w : sempre) QVERIFY(w->isVisible());
            for (QLabel* imagem : imagens)
                if (imagem->isVisible())
                    QVERIFY2(!imagem->pixmap().isNull() && imagem->pixmap().size() == imagem->size(),
                             qPrintable(imagem->objectName()));
        };
        verificar(false);
        // SpeedButton1 opens the sub-menu.
        TelaPrincipal->SpeedButton1->click();
        verificar(true);
        // A command of the sub-menu leaves it where it is.
        TelaPrincipal->SpeedButton3->click();
        verificar(true);
        // BitBtn1 leaves the sub-menu and brings the start menu back.
        TelaPrincipal->BitBtn1->click();
        verificar(false);
    }
};

// Creates the application object that the windows need and runs the private slots in the order
// they are declared, with init and cleanup around each.
QTEST_MAIN(TstTelaPrincipal)
#include "tst_telaprincipal.moc"
