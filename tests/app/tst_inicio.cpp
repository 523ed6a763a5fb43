// Start-up: the application object and its data folder, the stored language, the language list, the
// start-up tick (splash and start-up action), the command line, errors escaping event handlers, and the
// framework's own texts in the system language.

#include "common/Programateste.h"

#include "common/Fifoteste.h"
#include "common/Picomemoria.h"

#include "app/Aplicacaoqt.h"
#include "app/Formabrir.h"
#include "app/Formpreferencias.h"
#include "core/Chavespreferencias.h"
#include "link/Gerenciadorcomunicacao.h"
#include "unattended/Coletaautomatizada.h"
#include "widgets/Janelasuave.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {
// An object whose event handler fails.
class CObjetoFalho : public QObject {
public:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::User) throw std::runtime_error("falha no tratador");
        return QObject::event(evento);
    }
};
}  // namespace

class TstInicio : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    QString m_pastaAtual;

private slots:
    void init() {
        m_pastaAtual = QDir::currentPath();
        p = std::make_unique<CProgramaTeste>();
    }
    void cleanup() {
        p.reset();
        QDir::setCurrent(m_pastaAtual);
    }

    void primeiraExecucao() {
        const QString pasta = p->PastaDados();
        QVERIFY(!QFileInfo::exists(pasta));
        p->Criar();
        QVERIFY(QFileInfo(pasta).isDir());
        QVERIFY(QFileInfo(pasta + "/Log").isDir());
        QVERIFY(QFileInfo(pasta + "/Kolvanta2.pref").isFile());
        QCOMPARE(Aplicacao->ObterPastaDados(), pasta + "/");
        QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), pasta + "/");
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString());
        // Only the main window is built at start; the others wait until they are first needed.
        QCOMPARE(ContarJanelasCriadas(), 1);
        QVERIFY(TelaPrincipal.Existente() && !TelaConectar.Existente() && !TelaSplash.Existente());

        TelaPrincipal->show();
        // The stored language was empty: Portuguese is loaded, stored, and the window speaks it.
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("PORTUGUESE"));
        QCOMPARE(Aplicacao->GerenciadorIdioma->ObterIdioma(), QString("PORTUGUESE"));
        QCOMPARE(TelaPrincipal->ComboLinguas->currentText(), QString("PORTUGUESE"));
        QCOMPARE(TelaPrincipal->StaticText1->text(),
                 QString("Crie e edite configurações para seus novos equipamentos Veltracordo."));
        QCOMPARE(TelaPrincipal->LabelVersao->text(), QString("Versão 1.2.2"));
        QVERIFY(TelaPrincipal->TimerPreferencias->isActive());
        QCOMPARE(TelaPrincipal->TimerPreferencias->interval(), 500);
        QVERIFY(p->dialogos.mostradas.isEmpty());

        p->Destruir();
        QVERIFY(Aplicacao == nullptr);
    }

    // Each window is built when a command first needs it, and only that one.
    void janelasSobDemanda_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("criadas");
        QTest::newRow("start-up tick, splash") << "tick" << QStringList{"TelaSplash"};
        QTest::newRow("preferences") << "preferencias" << QStringList{"TelaPreferencias"};
        QTest::newRow("read, no link") << "ler" << QStringList{"TelaConectar"};
        QTest::newRow("open") << "abrir" << QStringList{"TelaAbrir"};
    }
    void janelasSobDemanda() {
        QFETCH(QString, comando);
        QFETCH(QStringList, criadas);
        p->Iniciar();
        QCOMPARE(ContarJanelasCriadas(), 1);
        if (comando == "tick") {
            TelaPrincipal->DefinirArgumentos({});
            p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, "0");
            TelaPrincipal->TimerPreferenciasTimer();
        } else if (comando == "preferencias") {
            TelaPrincipal->ComandoPreferencias();
        } else if (comando == "ler") {
            TelaPrincipal->ComandoLerConfiguracao();
        } else if (comando == "abrir") {
            TelaPrincipal->ComandoAbrirConfiguracao();
        }
        QCOMPARE(p->telasMostradas, criadas);
        QCOMPARE(ContarJanelasCriadas(), 1 + criadas.size());
    }

    // A window built after the user changed the language speaks the new one from its first showing; the
    // preferences screen lists the languages the main window found.
    void janelaNovaNoIdiomaEscolhido() {
        QFile portugues(p->PastaIdiomas() + "/PORTUGUESE.LNG");
        QVERIFY(portugues.open(QIODevice::ReadOnly));
        QByteArray texto = portugues.readAll();
        portugues.close();
        const QByteArray antes = "<COMPONENTE name=\"GroupBox5\"><CAPTION>Arquivo</CAPTION>";
        QVERIFY(texto.contains(antes));
        texto.replace(antes, "<COMPONENTE name=\"GroupBox5\"><CAPTION>Ficheiro</CAPTION>");
        QFile outro(p->PastaIdiomas() + "/OUTRO.LNG");
        QVERIFY(outro.open(QIODevice::WriteOnly) && outro.write(texto) == texto.size());
        outro.close();

        p->Iniciar();
        TelaPrincipal->ComboLinguas->setCurrentIndex(TelaPrincipal->ComboLinguas->findText("OUTRO"));
        TelaPrincipal->ComboLinguasClick();
        QVERIFY(!TelaAbrir.Existente());
        QString caixa;
        p->roteiros["TelaAbrir"] = [&](QDialog* tela) { caixa = tela->findChild<QGroupBox*>("GroupBox5")->title(); };
        TelaPrincipal->ComandoAbrirConfiguracao();
        QCOMPARE(caixa, QString("Ficheiro"));

        QStringList itens;
        for (int i = 0; i < TelaPreferencias->ComboBox1->count(); ++i)
            itens << TelaPreferencias->ComboBox1->itemText(i);
        QCOMPARE(itens, QStringList({"OUTRO", "PORTUGUESE"}));
    }

    // The reason a configuration file does not load speaks the language chosen, as the box's heading does: a
    // language file whose reasons are its own words.
    void motivoNoIdiomaEscolhido() {
        QFile portugues(p->PastaIdiomas() + "/PORTUGUESE.LNG");
        QVERIFY(portugues.open(QIODevice::ReadOnly));
        QByteArray texto = portugues.readAll();
        portugues.close();
        const QByteArray antes =
            QString::fromUtf8("<CAPTION>falta o elemento %1 no início do documento</CAPTION>").toUtf8();
        QCOMPARE(texto.count(antes), 1);
        texto.replace(antes, "<CAPTION>the document does not begin with %1</CAPTION>");
        QFile outro(p->PastaIdiomas() + "/OUTRO.LNG");
        QVERIFY(outro.open(QIODevice::WriteOnly) && outro.write(texto) == texto.size());
        outro.close();
        QTemporaryDir pasta;
        QFile kvz(pasta.filePath("texto.KVZ"));
        QVERIFY(kvz.open(QIODevice::WriteOnly) && kvz.write("<IDIOMA/>") > 0);
        kvz.close();

        p->Iniciar();
        TelaPrincipal->ComboLinguas->setCurrentIndex(TelaPrincipal->ComboLinguas->findText("OUTRO"));
        TelaPrincipal->ComboLinguasClick();
        p->roteiros["TelaAbrir"] = [&](QDialog*) {
            TelaAbrir->Edit1->setText(kvz.fileName());
            TelaAbrir->BitBtn1->click();
        };
        TelaPrincipal->ComandoAbrirConfiguracao();
        QCOMPARE(p->dialogos.textos(),
                 QStringList{QString::fromUtf8("Não foi possível carregar o arquivo de configuração.\n") +
                             kvz.fileName() + ": the document does not begin with CONFIGURACAO"});
    }

    void pastaExistenteSemLogFicaAssim() {
        QVERIFY(QDir().mkpath(p->PastaDados()));
        p->Criar();
        QVERIFY(!QFileInfo::exists(p->PastaDados() + "/Log"));
        QVERIFY(QFileInfo(p->PastaDados() + "/Kolvanta2.pref").isFile());
    }

    // A FIFO in the preferences' place (nobody writes it) holds neither the start nor the window: every
    // preference reads empty, nothing is written over it, and the main window shows in the default language.
    void preferenciasFifo() {
        QVERIFY(QDir().mkpath(p->PastaDados()));
        const QString preferencias = p->PastaDados() + "/Kolvanta2.pref";
        CFifoSemEscritor fifo(preferencias);
        QVERIFY(fifo.Criado());
        p->Criar();
        TelaPrincipal->show();
        QVERIFY(TelaPrincipal->isVisible());
        QCOMPARE(Aplicacao->GerenciadorIdioma->ObterIdioma(), QString("PORTUGUESE"));
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString());
        QVERIFY(!fifo.VerificarLeitorPreso());
        QVERIFY(QFileInfo::exists(preferencias) && !QFileInfo(preferencias).isFile());
        p->Destruir();
    }

    void idiomaGuardadoRecusado() {
        p->Criar();
        p->Preferencias().DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "../PORTUGUESE");
        TelaPrincipal->show();
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("../PORTUGUESE"));
        // Start-up goes on.
        QVERIFY(TelaPrincipal->TimerPreferencias->isActive());
    }

    void listaDeIdiomas() {
        QTemporaryDir pasta;
        for (const char* nome : {"beta.LNG", "ALFA.LNG", "Alfa.LNG", "gama.lng", "leia.txt", "LNG"}) {
            QFile arquivo(pasta.filePath(nome));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(pasta.path()).mkdir("DELTA.LNG"));

        QStringList lista;
        QVERIFY(TTelaPrincipal::ListarArquivosIdioma(pasta.path(), lista));
        // Sorted ignoring case, the lower-case extension left out, a folder taken like a file, and of
        // two names that differ only in case the first one met.
        QCOMPARE(lista, QStringList({"ALFA", "beta", "DELTA"}));
        QVERIFY(TTelaPrincipal::ListarArquivosIdioma(pasta.path() + "/nao-existe", lista));
        QVERIFY(lista.isEmpty());

        p->Criar();
        CGerenciadorIdioma::DefinirPastaIdiomas(pasta.path());
        const QString atual = QDir::currentPath();
        TelaPrincipal->PreencherListaIdiomas();
        QCOMPARE(QDir::currentPath(), atual);
        for (QComboBox* combo : {TelaPrincipal->ComboLinguas, TelaPreferencias->ComboBox1}) {
            QStringList itens;
            for (int i = 0; i < combo->count(); ++i) itens << combo->itemText(i);
            QCOMPARE(itens, QStringList({"ALFA", "beta", "DELTA"}));
        }
    }

    // A folder of many files costs their names, not a record of every entry's file held at once: about what the
    // system hands over for them.
    void listaDeMuitosIdiomas() {
        QTemporaryDir pasta;
        QStringList nomes;
        for (int i = 0; i < 5000; ++i) {
            nomes << QStringLiteral("Idioma%1.LNG").arg(i, 5, 10, QLatin1Char('0'));
            QFile arquivo(pasta.filePath(nomes.last()));
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        QStringList lista;
        const CPicoMemoria pico;
        QVERIFY(TTelaPrincipal::ListarArquivosIdioma(pasta.path(), lista));
        const qint64 acimaKb = pico.Acima();
        QCOMPARE(lista.size(), nomes.size());
        QCOMPARE(lista.last(), QStringLiteral("Idioma04999"));
        VERIFICAR_MEMORIA(pico, acimaKb, CPicoMemoria::BytesEntradas(nomes), 10);
    }

    void tickInicial_data() {
        QTest::addColumn<QString>("splash");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("telas");
        QTest::addColumn<QStringList>("mensagens");
        const QString erroArquivo = "Não foi possível carregar o arquivo de configuração.";
        // clang-format off
        QTest::newRow("primeira vez") << "" << "" << QStringList{"TelaSplash"} << QStringList{};
        QTest::newRow("splash e coleta") << "1" << "3" << QStringList{"TelaSplash", "TelaColeta"} << QStringList{};
        QTest::newRow("sem splash, diagnostico") << "0" << "4" << QStringList{"TelaDiagnosticos"} << QStringList{};
        QTest::newRow("splash 2 nao mostra") << "2" << "3" << QStringList{"TelaColeta"} << QStringList{};
        QTest::newRow("splash invalido para tudo") << "x" << "3" << QStringList{} << QStringList{};
        QTest::newRow("acao 5") << "1" << "5" << QStringList{"TelaSplash"} << QStringList{};
        QTest::newRow("acao invalida") << "1" << "abc" << QStringList{"TelaSplash"} << QStringList{};
        QTest::newRow("ler sem conexao") << "0" << "1" << QStringList{"TelaConectar"} << QStringList{};
        QTest::newRow("ultima sem recentes") << "0" << "2" << QStringList{} << QStringList{erroArquivo};
        // clang-format on
    }
    void tickInicial() {
        QFETCH(QString, splash);
        QFETCH(QString, acao);
        QFETCH(QStringList, telas);
        QFETCH(QStringList, mensagens);
        p->Iniciar();
        TelaPrincipal->DefinirArgumentos({});
        if (!splash.isEmpty()) p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, splash);
        if (!acao.isEmpty()) p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, acao);
        TelaPrincipal->TimerPreferencias->start();
        TelaPrincipal->TimerPreferenciasTimer();
        QVERIFY(!TelaPrincipal->TimerPreferencias->isActive());
        QCOMPARE(p->telasMostradas, telas);
        QCOMPARE(p->dialogos.textos(), mensagens);
    }

    void arquivoNaLinhaDeComando_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("motivo");  // after the file's path, when it does not open
        QTest::newRow("relativo") << QStringList{"sub/config.KVZ"} << "";
        QTest::newRow("absoluto, tres argumentos") << QStringList{"@/sub/config.KVZ", "b", "c"} << "";
        QTest::newRow("inexistente") << QStringList{"sub/nada.KVZ"} << ": não existe";
        QTest::newRow("pasta") << QStringList{"sub"} << ": não é um arquivo comum";
        QTest::newRow("nao e configuracao")
            << QStringList{"sub/texto.KVZ"} << " (linha 1, coluna 8): bytes que não são UTF-8 válido";
    }
    void arquivoNaLinhaDeComando() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, motivo);
        const bool abre = motivo.isEmpty();
        QTemporaryDir inicio;
        QVERIFY(QDir(inicio.path()).mkdir("sub"));
        const QString arquivo = inicio.filePath("sub/config.KVZ");
        QVERIFY(CProgramaTeste::EscreverConfiguracao(arquivo, "Linha de comando"));
        QFile texto(inicio.filePath("sub/texto.KVZ"));
        QVERIFY(texto.open(QIODevice::WriteOnly) && texto.write("<texto>\xe9 XML em Latin-1</texto>") > 0);
        texto.close();
        argumentos[0].replace("@", inicio.path());

        // The program is started from `inicio`.
        QVERIFY(QDir::setCurrent(inicio.path()));
        p->Iniciar();
        TelaPrincipal->DefinirArgumentos(argumentos);
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "0");
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, "3");
        QString tagNoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            tagNoEditor = TelaConfiguracao->ObterConfigGerais().NovoTagEquipamento;
        };
        TelaPrincipal->TimerPreferenciasTimer();

        if (abre) {
            // The editor opens on the file over the main window; the start-up action does not run.
            QCOMPARE(p->telasMostradas, QStringList{"TelaConfiguracao"});
            QCOMPARE(tagNoEditor, QString("Linha de comando"));
            QVERIFY(!p->principalMinimizada["TelaConfiguracao"]);
            // Only the editor's own question when it closes.
            QCOMPARE(p->dialogos.textos(), QStringList{"Deseja salvar as configurações em arquivo?"});
            // Nor does a file named on the command line enter the recent-file list.
            QCOMPARE(ObterArquivoRecenteMaisNovo(p->Preferencias()), QString());
        } else {
            // The message names the file, as the program took it, and why it does not open.
            QVERIFY(p->telasMostradas.isEmpty());
            QCOMPARE(p->dialogos.textos(), QStringList{"Não foi possível carregar o arquivo de configuração.\n" +
                                                       inicio.filePath(argumentos[0]) + motivo});
            QVERIFY(!p->Config().ObterConfiguracaoAberta());
            QCOMPARE(p->Config().ObterNomeArquivo(), QString());
        }
    }

    void arquivoNaLinhaDeComandoAbreNoGerenciador() {
        QTemporaryDir inicio;
        QVERIFY(CProgramaTeste::EscreverConfiguracao(inicio.filePath("c.KVZ")));
        QVERIFY(QDir::setCurrent(inicio.path()));
        p->Iniciar();
        TelaPrincipal->DefinirArgumentos({"c.KVZ"});
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "0");
        bool abertaNoEditor = false;
        QString nomeNoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            abertaNoEditor = p->Config().ObterConfiguracaoAberta();
            nomeNoEditor = p->Config().ObterNomeArquivo();
        };
        TelaPrincipal->TimerPreferenciasTimer();
        QVERIFY(abertaNoEditor);
        QCOMPARE(nomeNoEditor, inicio.filePath("c.KVZ"));
    }

    // A file with more than the device takes, from a newer program: it opens cut to the device's room,
    // with one message saying both, before the editor shows it.
    void arquivoMaiorQueOEquipamentoAvisaUmaVez() {
        QTemporaryDir inicio;
        const QString arquivo = inicio.filePath("grande.KVZ");
        {
            CGerenciadorConfiguracao config;
            config.ConfiguracaoPadrao();
            T_interf_ethernet e = config.ObterInterfaceEthernet();
            for (int i = 1; i <= 12; ++i) e.Destinatarios << QString("r%1@x.com").arg(i);
            e.Mensagem = QString(100, u'm');
            config.DefinirInterfaceEthernet(e);
            T_alarmes a = config.ObterAlarmes();
            a.NoAlarmesConfigurados = 40;
            config.DefinirAlarmes(a);
            config.DefinirNomeArquivo(arquivo);
            QVERIFY(config.SalvarArquivo(ObterTudo(config)));
        }
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray conteudo = f.readAll();
        f.close();
        QVERIFY(conteudo.contains("file_version=\"1.0.0\""));
        conteudo.replace("file_version=\"1.0.0\"", "file_version=\"1.1.0\"");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size());
        f.close();

        QVERIFY(QDir::setCurrent(inicio.path()));
        p->Iniciar();
        TelaPrincipal->DefinirArgumentos({"grande.KVZ"});
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "0");
        T_interf_ethernet noEditor;
        int alarmesNoEditor = -1;
        QStringList antesDoEditor;
        p->roteiros["TelaConfiguracao"] = [&](QDialog*) {
            antesDoEditor = p->dialogos.textos();
            noEditor = p->Config().ObterInterfaceEthernet();
            alarmesNoEditor = p->Config().ObterAlarmes().NoAlarmesConfigurados;
        };
        TelaPrincipal->TimerPreferenciasTimer();

        QCOMPARE(antesDoEditor,
                 QStringList{QString::fromUtf8("O arquivo foi gravado por uma versão mais nova do configurador; alguns "
                                               "ajustes podem não ter sido lidos.\nO arquivo tem mais do que o "
                                               "equipamento comporta (destinatários, alarmes, canais ou textos longos "
                                               "demais); o excesso foi descartado.")});
        QCOMPARE(noEditor.Destinatarios.size(), 10);
        QCOMPARE(noEditor.Destinatarios.last(), QString("r10@x.com"));
        QCOMPARE(noEditor.Mensagem, QString(64, u'm'));
        QCOMPARE(alarmesNoEditor, 32);
    }

    void coletaAutomatizada() {
        // A program folder without the download library.
        QTemporaryDir semBiblioteca;
        DeviceInterface::DefinirPastaBiblioteca(semBiblioteca.path());
        p->Iniciar();
        QSignalSpy fechada(TelaPrincipal, &TTelaPrincipal::Fechada);
        TelaPrincipal->DefinirArgumentos({"1;a", "b", "c", "d", "ignorado"});
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "1");
        TelaPrincipal->TimerPreferenciasTimer();
        // No splash, no screen, no box: the collection reports its failure on standard error, and the
        // program ends with the collection's status.
        QVERIFY(p->telasMostradas.isEmpty());
        QVERIFY(p->dialogos.textos().isEmpty());
        QCOMPARE(TelaPrincipal->ObterCodigoSaida(), int(SaidaArgumentos));
        QCOMPARE(fechada.count(), 1);
        QVERIFY(!TelaPrincipal->isVisible());
    }

    // The buttons of every question and the file and folder choosers in the system language (the
    // framework's translations as the system keeps them); the program's own texts are not touched.
    void textosDoQtNoIdiomaDoSistema_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QStringList>("textos");  // Yes, No, Cancel, and the file chooser's "Look in:"
        QTest::newRow("Brazil") << "pt_BR"
                                << QStringList{"&Sim", QString::fromUtf8("&Não"), "Cancelar", "Procurar em:"};
        QTest::newRow("Portugal") << "pt_PT"
                                  << QStringList{"&Sim", QString::fromUtf8("&Não"), "Cancelar", "Procurar em:"};
        QTest::newRow("Germany") << "de_DE" << QStringList{"&Ja", "&Nein", "Abbrechen", "Suchen in:"};
        QTest::newRow("English") << "en_US" << QStringList{"&Yes", "&No", "Cancel", "Look in:"};
    }
    void textosDoQtNoIdiomaDoSistema() {
        QFETCH(QString, local);
        QFETCH(QStringList, textos);
        const bool carregada = CAplicacaoQt::CarregarTraducoesQt(QLocale(local));
        if (!local.startsWith("en")) QVERIFY(carregada);
        QMessageBox pergunta;
        pergunta.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE((QStringList{pergunta.button(QMessageBox::Yes)->text(), pergunta.button(QMessageBox::No)->text(),
                              pergunta.button(QMessageBox::Cancel)->text(),
                              QCoreApplication::translate("QFileDialog", "Look in:")}),
                 textos);
        // Loading another language replaces the first.
        CAplicacaoQt::CarregarTraducoesQt(QLocale::c());
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
    }

    void erroEmTratadorEMostradoEOProgramaSegue() {
        CObjetoFalho objeto;
        QEvent evento(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&objeto, &evento));
        QCOMPARE(p->dialogos.mostradas.size(), 1);
        QCOMPARE(p->dialogos.mostradas[0].tipo, TipoCaixa::Erro);
        QCOMPARE(p->dialogos.mostradas[0].texto, QString("falha no tratador"));
        // The same for a handler run through the windows' own guard.
        ExecutarProtegido(nullptr, [] { throw 7; });
        QCOMPARE(p->dialogos.mostradas.size(), 2);
        QCOMPARE(p->dialogos.mostradas[1].texto, QString());
        QEvent outro(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&objeto, &outro);
        QCOMPARE(p->dialogos.mostradas.size(), 2);
    }
};

// The program's own application class, so errors escaping event handlers take the program's road.
int main(int argc, char** argv) {
    CAplicacaoQt aplicacao(argc, argv);
    TstInicio teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_inicio.moc"
