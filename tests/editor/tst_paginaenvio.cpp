// The editor's last page and its ways out, against the simulated device over Modbus TCP: entering the
// page (the logging restart box), "Enviar" (sent, refused, failed, without a link, with the restart),
// saving on the page (new file, current file, chosen now, refused), the tool-bar save, the question on
// closing (Yes, No, Cancel, a failed write), and the main window's read, edit and send end to end.

#include "common/Bancadaeditor.h"
#include "common/Bancadatransferencia.h"
#include "common/Dialogosteste.h"
#include "common/Limitetamanho.h"

#include "app/Formprincipal.h"
#include "connection/Formconectar.h"
#include "core/Chavespreferencias.h"
#include "core/Datahora.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaenvio.h"
#include "link/Gerenciadorcomunicacao.h"
#include "simdevice/Dispositivosimulado.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Imagemclicavel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

Q_DECLARE_METATYPE(RespostaCaixa)

namespace {
const QString kEnviada = "A Configuração foi Enviada com Sucesso para o Equipamento";
const QString kFalhaEnvio = "Não foi possível salvar as configurações no equipamento";
const QString kFalhaArquivo = "Não foi possível salvar o arquivo de configuração";
const QString kPergunta = "Deseja salvar as configurações em arquivo?";
}  // namespace

class TstPaginaEnvio : public QObject, public CBancadaEditor {
    Q_OBJECT

    CDispositivoSimulado m_dispositivo;
    CPaginaEnvio* envio = nullptr;

    // Defaults with the tag "Caldeira" and analog channel 0 enabled and logged every 10 s.
    static T_configuracao Padrao() {
        T_configuracao c = ObterConfiguracaoPadrao();
        c.ConfigGerais.NovoTagEquipamento = "Caldeira";
        c.CanaisAnalogicos.Canais[0].CanalHabilitado = true;
        c.CanaisAnalogicos.Canais[0].Tag = "AN0";
        c.Registros.CanaisAnalogicos[0] = true;
        c.Registros.Unidadesde100MS = 0;
        c.Registros.Horario = CDataHora::DeHora(QTime(0, 0, 10));
        return c;
    }

    CGerenciadorComunicacao& Comunicacao() { return *Aplicacao->GerenciadorComunicacao; }
    bool Conectar() {
        return Comunicacao().ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "1000", "0");
    }
    // The device holds `c` (written by the program itself, which leaves the link closed).
    void Gravar(const T_configuracao& c) {
        QVERIFY(Conectar());
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&Comunicacao());
        g.Transferencia().DefinirProgresso(ProgressoComPerguntas());
        DefinirTudo(g, c);
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);  // the data-loss question
        QCOMPARE(g.SaveConfiguracao(), 1);
        p->dialogos.mostradas.clear();
        m_dispositivo.LimparRequisicoes();
    }
    // What the device holds now.
    T_configuracao LerDispositivo() {
        const bool aberta = Comunicacao().VerificarConexao();
        if (!aberta) Conectar();
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&Comunicacao());
        g.LoadConfiguracao();
        if (!aberta) Comunicacao().Desconectar();
        return ObterTudo(g);
    }
    // Read from the device, as the main window does, and the editor shown; the link stays open.
    void LerEAbrir(const T_configuracao& c = Padrao()) {
        Gravar(c);
        QVERIFY(Conectar());
        QVERIFY(p->Config().LoadConfiguracao());
        p->Config().DefinirConfiguracaoAberta(true);
        m_dispositivo.LimparRequisicoes();
        Mostrar();
    }
    // Opened from a file (also the snapshot); `arquivo` empty: a configuration without a file yet.
    void AbrirArquivo(const T_configuracao& c = Padrao(), const QString& arquivo = "config.KVZ") {
        if (arquivo.isEmpty()) {
            DefinirTudo(p->Config(), c);
            p->Config().DefinirConfiguracaoAberta(true);
        } else {
            QVERIFY(AbrirConfiguracao(c, arquivo));
        }
        Mostrar();
    }
    // From the logging page, forward to page 10.
    void IrParaEnvio() {
        tela->MostrarRegistros();
        tela->SpeedButtonSeguinte->click();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
    }
    QCheckBox* Reinicio() { return envio->ChckReiniciaRegistros; }
    bool Escreveu(int registro, uint16_t valor) const {
        return m_dispositivo.Escritas().contains(qMakePair(registro, valor));
    }

private slots:
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        m_dispositivo.LimparFalhas();
        m_dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        m_dispositivo.LimparRequisicoes();
        IniciarEditor();
        envio = tela->findChild<CPaginaEnvio*>();
        QVERIFY(envio);
    }
    void cleanup() {
        if (Aplicacao) Comunicacao().Desconectar();
        EncerrarEditor();
    }

    // --- Entering page 10 ---

    void caixaDeReinicio_data() {
        QTest::addColumn<bool>("lida");
        QTest::addColumn<int>("modoDispositivo");
        QTest::addColumn<int>("modoEditado");
        QTest::addColumn<bool>("canalMudou");
        QTest::addColumn<bool>("oferecida");
        QTest::newRow("lida, nada mudou") << true << 2 << 2 << false << true;
        QTest::newRow("aberta de arquivo") << false << 2 << 2 << false << false;
        QTest::newRow("lida, mestre lá e escravo aqui") << true << 1 << 2 << false << false;
        QTest::newRow("lida, escravo lá e mestre aqui") << true << 2 << 1 << false << true;
        QTest::newRow("lida, canal analógico mudou") << true << 2 << 2 << true << false;
    }
    void caixaDeReinicio() {
        QFETCH(bool, lida);
        QFETCH(int, modoDispositivo);
        QFETCH(int, modoEditado);
        QFETCH(bool, canalMudou);
        QFETCH(bool, oferecida);
        T_configuracao c = Padrao();
        c.InterfaceSerial.Modo = modoDispositivo;
        if (lida)
            LerEAbrir(c);
        else
            AbrirArquivo(c);
        tela->CopiaTrabalho().InterfaceSerial.Modo = modoEditado;
        if (canalMudou) tela->CopiaTrabalho().CanaisAnalogicos.Canais[0].Unidade = "bar";
        IrParaEnvio();
        QCOMPARE(Reinicio()->isVisible(), oferecida);
        QCOMPARE(Reinicio()->isEnabled(), oferecida);
        QVERIFY(!Reinicio()->isChecked());
        // The edited sections reach the manager on entry; the manager keeps the edited serial port.
        QCOMPARE(p->Config().ObterInterfaceSerial().Modo, modoEditado);
        QCOMPARE(p->Config().ObterCanaisAnalogicos().Canais[0].Unidade,
                 tela->ObterCanaisAnalogicos().Canais[0].Unidade);
        QCOMPARE(envio->LabeledEdit2->text(), p->Config().ObterNomeArquivo());
        QVERIFY(!tela->SpeedButtonSeguinte->isEnabled() && !tela->SpeedButtonSalvar->isEnabled() &&
                !tela->SpeedButtonDesfazer->isEnabled());
    }

    void registrosDesligadosNaoGuardamNada() {
        T_configuracao c = Padrao();
        c.Registros.DesabilitarRegistros = true;
        LerEAbrir(c);
        tela->CopiaTrabalho().InterfaceSerial.Modo = 1;
        IrParaEnvio();
        QVERIFY(!Reinicio()->isVisible());
        QCOMPARE(p->Config().ObterInterfaceSerial().Modo, 2);
    }

    // --- "Enviar" ---

    void enviar() {
        LerEAbrir();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Nova";
        IrParaEnvio();
        p->dialogos.respostas << RespostaCaixa::Ok << RespostaCaixa::Nao;
        envio->SpeedButton3->click();
        // Nothing that costs records changed: no data-loss question; then the closing question, Yes/No only.
        QCOMPARE(p->dialogos.textos(), (QStringList{kEnviada, kPergunta}));
        const PedidoCaixa pergunta = p->dialogos.mostradas.last();
        QCOMPARE(pergunta.botoes, BotoesCaixa::SimNao);
        QCOMPARE(pergunta.titulo, QString("Atenção."));
        QVERIFY(!tela->isVisible());
        QVERIFY(!tela->ConfiguracaoEnviada);
        QVERIFY(!Comunicacao().VerificarConexao());
        QVERIFY(!m_dispositivo.EmModoConfiguracao());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QCOMPARE(LerDispositivo().ConfigGerais.NovoTagEquipamento, QString("Nova"));
        QVERIFY(Escreveu(CDispositivoSimulado::RegistradorMascaraAlteracoes, 0));
        // The send made the sent configuration the snapshot.
        QCOMPARE(p->Config().DesfazerConfigGerais().NovoTagEquipamento, QString("Nova"));
    }

    void enviarComReinicio() {
        LerEAbrir();
        IrParaEnvio();
        QVERIFY(Reinicio()->isVisible());
        Reinicio()->click();
        // A forced restart costs the records: the data-loss question comes first, asked in the middle of the
        // send, with the normal pointer as every box.
        p->dialogos.respostas << RespostaCaixa::Sim << RespostaCaixa::Ok << RespostaCaixa::Nao;
        QList<bool> ponteiroNormal;
        p->dialogos.aoMostrar = [&ponteiroNormal](const PedidoCaixa&) {
            ponteiroNormal << (QGuiApplication::overrideCursor() == nullptr);
        };
        envio->SpeedButton3->click();
        QCOMPARE(ponteiroNormal, QList<bool>(3, true));
        QCOMPARE(p->dialogos.mostradas.first().titulo, QString("Atenção."));
        QCOMPARE(p->dialogos.textos().mid(1), (QStringList{kEnviada, kPergunta}));
        QVERIFY(Escreveu(CDispositivoSimulado::RegistradorMascaraAlteracoes, 2));
        // The editor closed and the box is unticked for the next time.
        QVERIFY(!tela->isVisible());
        QVERIFY(!Reinicio()->isChecked());
    }

    void enviarFalha() {
        LerEAbrir();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Nova";
        IrParaEnvio();
        m_dispositivo.InjetarFalha(2520, CDispositivoSimulado::Falha::Excecao, -1);
        envio->SpeedButton3->click();
        QCOMPARE(p->dialogos.textos(), QStringList{kFalhaEnvio});
        // The editor stays on page 10; configuration mode left, link closed; the snapshot is the device's.
        QVERIFY(tela->isVisible());
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        QVERIFY(!Comunicacao().VerificarConexao());
        QVERIFY(!m_dispositivo.EmModoConfiguracao());
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Nova"));
        QCOMPARE(p->Config().DesfazerConfigGerais().NovoTagEquipamento, QString("Caldeira"));
    }

    // A send that stops after the device took part of the configuration says what the device holds.
    void enviarInterrompido() {
        LerEAbrir();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Nova";
        IrParaEnvio();
        m_dispositivo.InjetarFalha(1505, CDispositivoSimulado::Falha::Excecao, -1);
        envio->SpeedButton3->click();
        QCOMPARE(p->dialogos.textos(),
                 QStringList{kFalhaEnvio + QString::fromUtf8("\n\nO envio foi interrompido. Seções já gravadas no "
                                                             "equipamento: Configurações Gerais. Gravada em parte: "
                                                             "Interface Serial. O equipamento fica com uma "
                                                             "configuração mista (parte nova, parte anterior) até o "
                                                             "próximo envio completo.")});
        QVERIFY(!Comunicacao().VerificarConexao());
    }

    void enviarRecusadoOuSemConexao() {
        // From a file: the data-loss question; not accepted, nothing goes and nothing is shown.
        AbrirArquivo();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Nova";
        IrParaEnvio();
        QVERIFY(!Reinicio()->isVisible());
        QVERIFY(Conectar());
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        envio->SpeedButton3->click();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QCOMPARE(p->dialogos.mostradas.first().botoes, BotoesCaixa::SimNaoCancelar);
        QVERIFY(Comunicacao().VerificarConexao());
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        QVERIFY(tela->isVisible());
        QCOMPARE(m_dispositivo.Escritas().size(), 0);
        // Stored all the same.
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Nova"));

        // Without a link: the connection dialog, closed without connecting; nothing stored, nothing shown.
        Comunicacao().Desconectar();
        p->dialogos.mostradas.clear();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Outra";
        envio->SpeedButton3->click();
        QCOMPARE(p->telasMostradas, QStringList{"TelaConectar"});
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Nova"));
        QVERIFY(tela->isVisible());
    }

    // --- Saving on page 10 ---

    void salvarEmNovoArquivo() {
        AbrirArquivo();
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "No novo";
        IrParaEnvio();
        const QString escolhido = pasta->filePath("outro");
        p->dialogos.arquivos.enqueue(escolhido);
        envio->SpeedButton4->click();
        const QString novo = escolhido + ".KVZ";
        QCOMPARE(envio->LabeledEdit4->text(), novo);
        QCOMPARE(p->dialogos.pedidosArquivo.last().filtro, QString("Veltracordo Config *.KVZ|*.KVZ"));
        QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), pasta->path() + "/");
        QCOMPARE(ObterArquivoRecenteMaisNovo(p->Preferencias()), novo);
        QVERIFY(!QFileInfo::exists(novo));  // chosen, not written
        QCOMPARE(p->Config().ObterNomeArquivo(), pasta->filePath("config.KVZ"));

        envio->SpeedButton5->click();
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QCOMPARE(CProgramaTeste::LerTag(novo), QString("No novo"));
        QCOMPARE(p->Config().ObterNomeArquivo(), novo);
        QCOMPARE(envio->LabeledEdit2->text(), novo);
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("config.KVZ")), QString("Caldeira"));
        // The manager's configuration is not what a file save changes.
        QVERIFY(!tela->SalvoEmNovoArquivo);

        // Shown again for the next configuration, the new file is gone from the page.
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        tela->close();
        AbrirArquivo(Padrao(), "segundo.KVZ");
        IrParaEnvio();
        QVERIFY(envio->LabeledEdit4->text().isEmpty());
        envio->SpeedButton5->click();
        QCOMPARE(CProgramaTeste::LerTag(novo), QString("No novo"));
        QVERIFY(QFileInfo::exists(pasta->filePath("segundo.KVZ")));
    }

    void salvarSemArquivoEscolhendo() {
        QVERIFY(Conectar());
        AbrirArquivo(Padrao(), QString());
        IrParaEnvio();
        // Cancelled: warning sign, balloon, message; nothing written.
        envio->SpeedButton5->click();
        QVERIFY(envio->Image95->isVisible());
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp25"));
        QCOMPARE(p->dialogos.textos(), QStringList{kFalhaArquivo});
        QVERIFY(!tela->SalvoEmNovoArquivo);
        tela->TimerHelpTimer();

        // Chosen: written, and the closing question is not asked.
        p->dialogos.arquivos.enqueue(pasta->filePath("escolhido.kvz"));
        envio->SpeedButton5->click();
        const QString arquivo = pasta->filePath("escolhido.kvz.KVZ");  // the extension test minds the case
        QVERIFY(!envio->Image95->isVisible());
        QCOMPARE(CProgramaTeste::LerTag(arquivo), QString("Caldeira"));
        QVERIFY(tela->SalvoEmNovoArquivo);
        p->dialogos.mostradas.clear();
        tela->close();
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(!tela->isVisible());
        QVERIFY(!Comunicacao().VerificarConexao());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(p->Config().ObterNomeArquivo().isEmpty());

        // "Voltar" after such a save brings the question back.
        AbrirArquivo(Padrao(), QString());
        IrParaEnvio();
        p->dialogos.arquivos.enqueue(pasta->filePath("outro"));
        envio->SpeedButton5->click();
        QVERIFY(tela->SalvoEmNovoArquivo);
        tela->SpeedButtonVoltarClick();
        QVERIFY(!tela->SalvoEmNovoArquivo);
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        tela->close();
        QCOMPARE(p->dialogos.textos(), QStringList{kPergunta});
        QVERIFY(!tela->isVisible());
    }

    void salvarRecusado() {
        AbrirArquivo();
        IrParaEnvio();
        // A name that gets the extension and names an existing file: asked; No keeps nothing.
        QVERIFY(CProgramaTeste::EscreverConfiguracao(pasta->filePath("existe.KVZ"), "Antiga"));
        p->dialogos.arquivos.enqueue(pasta->filePath("existe"));
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        envio->SpeedButton4->click();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QVERIFY(p->dialogos.mostradas.first().texto.endsWith(pasta->filePath("existe.KVZ")));
        QVERIFY(envio->LabeledEdit4->text().isEmpty());

        // A file that cannot be written: message (the file and why), then the sign and balloon.
        p->dialogos.mostradas.clear();
        p->dialogos.arquivos.enqueue(pasta->filePath("nao/existe/pasta"));
        envio->SpeedButton4->click();
        envio->SpeedButton5->click();
        QCOMPARE(p->dialogos.textos(), QStringList{kFalhaArquivo + "\n" + pasta->filePath("nao/existe/pasta.KVZ: ") +
                                                   QString::fromUtf8("não existe")});
        QVERIFY(envio->Image95->isVisible());
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp25"));
        // The failed name stays the configuration's.
        QCOMPARE(p->Config().ObterNomeArquivo(), pasta->filePath("nao/existe/pasta.KVZ"));
        QVERIFY(!QFileInfo::exists(pasta->filePath("nao")));
    }

    // --- Tool-bar save ---

    void salvarPelaBarra() {
        AbrirArquivo();
        tela->findChild<QLineEdit*>("LabeledEdit5")->setText("Da barra");
        tela->SpeedButtonSalvar->click();
        // The page on screen is committed and the working copy written; no dialog, no message.
        QVERIFY(p->dialogos.mostradas.isEmpty() && p->dialogos.pedidosArquivo.isEmpty());
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("config.KVZ")), QString("Da barra"));
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Da barra"));

        // A full disk: the box says which file and the system's reason; the file keeps what it held.
        tela->findChild<QLineEdit*>("LabeledEdit5")->setText("Disco cheio");
        {
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(cheio.Ativo());
            tela->SpeedButtonSalvar->click();
        }
        QCOMPARE(p->dialogos.textos(),
                 QStringList{kFalhaArquivo + "\n" + pasta->filePath("config.KVZ") +
                             QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite")});
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("config.KVZ")), QString("Da barra"));
        p->dialogos.mostradas.clear();
        tela->findChild<QLineEdit*>("LabeledEdit5")->setText("Da barra");

        // Without a file name: the save dialog.
        p->Config().DefinirNomeArquivo(QString());
        p->dialogos.arquivos.enqueue(pasta->filePath("barra"));
        tela->SpeedButtonSalvar->click();
        QCOMPARE(p->dialogos.pedidosArquivo.last().filtro, QString("Veltracordo Config|*.KVZ"));
        QCOMPARE(p->Config().ObterNomeArquivo(), pasta->filePath("barra.KVZ"));
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("barra.KVZ")), QString("Da barra"));
        // Cancelled: nothing.
        p->Config().DefinirNomeArquivo(QString());
        tela->SpeedButtonSalvar->click();
        QVERIFY(p->Config().ObterNomeArquivo().isEmpty());
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    // The tool-bar save and the close question's "Sim" run the checks of "Seguinte" on the page on screen:
    // a text pasted past the key filter, or a field left empty, is refused with its balloon and nothing
    // reaches the file, the manager or the working copy; the editor stays open.
    void saidasVerificamAPagina_data() {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        QTest::addColumn<bool>("fechando");
        for (bool fechando : {false, true}) {
            const QString como = fechando ? "fechar com Sim" : "barra";
            QTest::newRow(qPrintable(como + ": valor de erro analógico")) << 4 << "LabeledEditValorErro"
                                                                          << "abc"
                                                                          << "msgHelp05"
                                                                          << "Image42" << fechando;
            QTest::newRow(qPrintable(como + ": intervalo dos remotos")) << 6 << "LabeledEditIntervaloVarreduraRemoto"
                                                                        << "abc"
                                                                        << "msgHelp09"
                                                                        << "Image57" << fechando;
            QTest::newRow(qPrintable(como + ": tag vazio")) << 0 << "LabeledEdit5"
                                                            << ""
                                                            << "msgHelp01"
                                                            << "Image4" << fechando;
        }
    }
    void saidasVerificamAPagina() {
        QFETCH(int, pagina);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        QFETCH(bool, fechando);
        T_configuracao c = Padrao();
        c.CanaisAnalogicos.Canais[0].ValorDeErroAnalog = -7.0f;
        c.InterfaceSerial.Modo = ModoSerialMestre;
        c.CanaisRemotos.Canais[0] = {true, "R0", 1, 3, 0, 1, -1.0f, ""};
        c.CanaisRemotos.IntervaloVarredura = 15;
        AbrirArquivo(c);
        tela->MostrarPagina(pagina);
        QFile arquivo(pasta->filePath("config.KVZ"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray antes = arquivo.readAll();
        arquivo.close();

        tela->findChild<QLineEdit*>(campo)->setText(texto);
        if (fechando) {
            p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
            tela->close();
        } else {
            tela->SpeedButtonSalvar->click();
        }
        QCOMPARE(tela->ObterChaveAjuda(), chave);
        QVERIFY(tela->findChild<QWidget*>(sinal)->isVisible());
        QVERIFY(tela->isVisible());
        QVERIFY(p->Config().ObterConfiguracaoAberta());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), antes);
        for (const T_configuracao& cfg : {ObterTudo(p->Config()), tela->CopiaTrabalho()}) {
            QCOMPARE(cfg.CanaisAnalogicos.Canais[0].ValorDeErroAnalog, -7.0f);
            QCOMPARE(cfg.CanaisRemotos.IntervaloVarredura, 15);
            QCOMPARE(cfg.ConfigGerais.NovoTagEquipamento, QString("Caldeira"));
        }
    }

    // --- Closing ---

    void fechar_data() {
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::addColumn<bool>("comArquivo");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("sim, com arquivo") << RespostaCaixa::Sim << true << true;
        QTest::newRow("sim, sem arquivo, diálogo cancelado") << RespostaCaixa::Sim << false << false;
        QTest::newRow("não") << RespostaCaixa::Nao << true << true;
        QTest::newRow("cancelar") << RespostaCaixa::Cancelar << true << false;
    }
    void fechar() {
        QFETCH(RespostaCaixa, resposta);
        QFETCH(bool, comArquivo);
        QFETCH(bool, fecha);
        QVERIFY(Conectar());
        AbrirArquivo(Padrao(), comArquivo ? "config.KVZ" : QString());
        tela->findChild<QLineEdit*>("LabeledEdit5")->setText("Ao fechar");
        p->dialogos.respostas.enqueue(resposta);
        tela->SpeedButtonFechar->click();
        const PedidoCaixa pergunta = p->dialogos.mostradas.first();
        QCOMPARE(pergunta.texto, kPergunta);
        QCOMPARE(pergunta.botoes, BotoesCaixa::SimNaoCancelar);
        QCOMPARE(tela->isVisible(), !fecha);
        QCOMPARE(p->Config().ObterConfiguracaoAberta(), !fecha);
        QCOMPARE(Comunicacao().VerificarConexao(), !fecha);
        if (comArquivo)
            QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("config.KVZ")),
                     resposta == RespostaCaixa::Sim ? QString("Ao fechar") : QString("Caldeira"));
        if (fecha) QVERIFY(p->Config().ObterNomeArquivo().isEmpty());
    }

    void fecharComFalhaDeEscrita() {
        AbrirArquivo();
        // The file's folder is gone: the write fails and the editor stays with the configuration.
        p->Config().DefinirNomeArquivo(pasta->filePath("sumiu/config.KVZ"));
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        tela->close();
        QVERIFY(tela->isVisible());
        QVERIFY(p->Config().ObterConfiguracaoAberta());
        QCOMPARE(p->dialogos.textos().last(),
                 "Não foi possível salvar a configuração no arquivo: " + pasta->filePath("sumiu/config.KVZ: ") +
                     QString::fromUtf8("não existe"));
        // Yes again: where to save is asked now.
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        p->dialogos.arquivos.enqueue(pasta->filePath("aqui"));
        tela->close();
        QVERIFY(!tela->isVisible());
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("aqui.KVZ")), QString("Caldeira"));
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
    }

    // --- The main window: read, edit, send ---

    void lerEditarEnviar() {
        Gravar(Padrao());
        p->roteiros["TelaConectar"] = [this](QDialog* conectar) {
            CBancadaTelas::ConectarEthernet(conectar, m_dispositivo.PortaTcp());
        };
        QStringList paginas;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            QCOMPARE(tela->ObterPaginaAtual(), 0);
            tela->findChild<QLineEdit*>("LabeledEdit5")->setText("Linha 2");
            for (int i = 0; i < 12 && tela->ObterPaginaAtual() != 8; ++i) {
                tela->SpeedButtonSeguinte->click();
                paginas << QString::number(tela->ObterPaginaAtual());
            }
            QCOMPARE(tela->ObterPaginaAtual(), 8);
            tela->ObterPainel(8)->findChild<QLineEdit*>("EditValorReg")->setText("30");
            tela->SpeedButtonSeguinte->click();
            QCOMPARE(tela->ObterPaginaAtual(), 10);
            // The interval changed: the data-loss question; then the success and the closing question.
            p->dialogos.respostas << RespostaCaixa::Sim << RespostaCaixa::Ok << RespostaCaixa::Nao;
            QTest::mouseClick(envio->SpeedButton3, Qt::LeftButton);
        };
        TelaPrincipal->ComandoLerConfiguracao();

        QCOMPARE(p->telasMostradas, (QStringList{"TelaConectar", "TelaConfiguracao"}));
        QCOMPARE(paginas, (QStringList{"1", "2", "4", "5", "6", "7", "9", "8"}));
        QCOMPARE(p->dialogos.textos().mid(1), (QStringList{kEnviada, kPergunta}));
        QVERIFY(!tela->isVisible());
        QVERIFY(!TelaPrincipal->isMinimized());
        QVERIFY(!Comunicacao().VerificarConexao());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        const T_configuracao noDispositivo = LerDispositivo();
        QCOMPARE(noDispositivo.ConfigGerais.NovoTagEquipamento, QString("Linha 2"));
        QCOMPARE(CDataHora::ParaHora(noDispositivo.Registros.Horario), QTime(0, 0, 30));
        QVERIFY(noDispositivo.Registros.CanaisAnalogicos[0]);
    }
};

QTEST_MAIN(TstPaginaEnvio)
#include "tst_paginaenvio.moc"
