// The small screens: open-configuration, preferences, splash, new-configuration and progress.

#include "common/Programateste.h"

#include "app/Formabrir.h"
#include "app/Formpreferencias.h"
#include "app/Formprogress.h"
#include "app/Formsplash.h"
#include "common/Limitetamanho.h"
#include "core/Chavespreferencias.h"
#include "editor/Formnovo.h"
#include "widgets/Imagemclicavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TstTelas : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    std::unique_ptr<QTemporaryDir> pasta;

    QString Arquivo(const QString& nome, const QString& tag = "Tag") {
        const QString caminho = pasta->filePath(nome);
        if (!CProgramaTeste::EscreverConfiguracao(caminho, tag)) return QString();
        return caminho;
    }
    QStringList ItensLista() const {
        QStringList itens;
        for (int i = 0; i < TelaAbrir->ListBox1->count(); ++i) itens << TelaAbrir->ListBox1->item(i)->text();
        return itens;
    }

private slots:
    void init() {
        p = std::make_unique<CProgramaTeste>();
        pasta = std::make_unique<QTemporaryDir>();
        p->Iniciar();
    }
    void cleanup() {
        TelaAbrir->hide();
        TelaNovo->hide();
        p.reset();
        pasta.reset();
    }

    // --- Open-configuration screen ---

    void abrirListaAsVagasNaOrdem() {
        p->Preferencias().DefinirPreferencia(SEC_RECENTES, ChaveRecente(4), "/quarta.KVZ");
        p->Preferencias().DefinirPreferencia(SEC_RECENTES, ChaveRecente(2), "/segunda.KVZ");
        TelaAbrir->show();
        QCOMPARE(ItensLista(), QStringList({"/segunda.KVZ", "/quarta.KVZ"}));
        // A click on an entry takes it into the field and its hints.
        TelaAbrir->ListBox1->item(1)->setSelected(true);
        TelaAbrir->ListBox1Click();
        QCOMPARE(TelaAbrir->Edit1->text(), QString("/quarta.KVZ"));
        QCOMPARE(TelaAbrir->Edit1->toolTip(), QString("/quarta.KVZ"));
        QVERIFY(TelaAbrir->ListBox1->selectedItems().isEmpty());
        // "Limpar" empties the list and all five slots at once.
        TelaAbrir->SpeedButton1->click();
        QCOMPARE(TelaAbrir->ListBox1->count(), 0);
        QCOMPARE(ObterArquivosRecentes(p->Preferencias()), QStringList(5, QString()));
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    void abrirOk_data() {
        QTest::addColumn<QString>("procurado");  // chosen by browsing; empty: none
        QTest::addColumn<QString>("digitado");   // typed into the field afterwards
        QTest::addColumn<QString>("carregado");  // the file loaded; empty: the screen stays open
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QString>("mensagem");
        const QString erro = "Não foi possível carregar o arquivo de configuração.";
        // clang-format off
        QTest::newRow("procurado") << "a.KVZ" << "" << "a.KVZ" << false << "";
        QTest::newRow("digitado vence o procurado") << "a.KVZ" << "b.KVZ" << "b.KVZ" << false << "";
        QTest::newRow("nada escolhido") << "" << "" << "" << true << "";
        QTest::newRow("digitado inexistente") << "a.KVZ" << "nada.KVZ" << "" << true << "";
        // The message says which file and why.
        QTest::newRow("nao e configuracao")
            << "" << "texto.KVZ" << "" << false << erro + QString::fromUtf8("\n@/texto.KVZ: falta o elemento CONFIGURACAO no início do documento");
        QTest::newRow("byte que nao e UTF-8") << "" << "latin1.KVZ" << "" << false
                                              << erro + "\n@/latin1.KVZ (linha 2, coluna 15): bytes que não são UTF-8 válido";
        // clang-format on
    }
    void abrirOk() {
        QFETCH(QString, procurado);
        QFETCH(QString, digitado);
        QFETCH(QString, carregado);
        QFETCH(bool, aviso);
        QFETCH(QString, mensagem);
        QVERIFY(!Arquivo("a.KVZ", "a.KVZ").isEmpty());
        QVERIFY(!Arquivo("b.KVZ", "b.KVZ").isEmpty());
        QFile texto(pasta->filePath("texto.KVZ"));
        QVERIFY(texto.open(QIODevice::WriteOnly) && texto.write("<IDIOMA/>") > 0);
        texto.close();
        QFile latin1(pasta->filePath("latin1.KVZ"));
        QVERIFY(latin1.open(QIODevice::WriteOnly) && latin1.write("<CONFIGURACAO>\n<HEADER date=\"\xe9\"/>") > 0);
        latin1.close();
        mensagem.replace("@", pasta->path());

        TelaAbrir->show();
        if (!procurado.isEmpty()) {
            p->dialogos.arquivos << pasta->filePath(procurado);
            TelaAbrir->SpeedButton3Click();
            QCOMPARE(p->dialogos.pedidosArquivo.last().filtro, QString("Veltracordo Config *.KVZ|*.KVZ"));
            QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), pasta->path() + "/");
        }
        // The field is cleared after browsing; what the user types afterwards wins.
        TelaAbrir->Edit1->setText(digitado.isEmpty() ? QString() : pasta->filePath(digitado));
        TelaAbrir->BitBtn1->click();

        QCOMPARE(TelaAbrir->isVisible(), carregado.isEmpty());
        QCOMPARE(TelaAbrir->Image3->isVisible(), aviso);
        QCOMPARE(p->dialogos.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(p->Config().ObterConfiguracaoAberta(), !carregado.isEmpty());
        if (carregado.isEmpty()) {
            QCOMPARE(p->Config().ObterNomeArquivo(), QString());
            // Only OK with a file, or Cancel, may close the screen.
            TelaAbrir->close();
            QVERIFY(TelaAbrir->isVisible());
            return;
        }
        QCOMPARE(TelaAbrir->result(), int(QDialog::Accepted));
        QCOMPARE(p->Config().ObterNomeArquivo(), pasta->filePath(carregado));
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, carregado);
        QCOMPARE(ObterArquivosRecentes(p->Preferencias())[0], pasta->filePath(carregado));
        // Opening it again does not list it twice.
        TelaAbrir->show();
        TelaAbrir->Edit1->setText(pasta->filePath(carregado));
        TelaAbrir->BitBtn1->click();
        QCOMPARE(ObterArquivosRecentes(p->Preferencias())[1], QString());
    }

    // A recent file that is gone, or is a folder now, brings the warning beside the field, and the warning
    // tells why on hover, in the program's language; no box.
    void abrirRecenteInacessivel_data() {
        QTest::addColumn<bool>("ehPasta");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sumiu") << false << "não existe";
        QTest::newRow("agora uma pasta") << true << "não é um arquivo comum";
    }
    void abrirRecenteInacessivel() {
        QFETCH(bool, ehPasta);
        QFETCH(QString, motivo);
        const QString caminho = pasta->filePath("recente.KVZ");
        if (ehPasta) QVERIFY(QDir().mkdir(caminho));
        p->Preferencias().DefinirPreferencia(SEC_RECENTES, ChaveRecente(1), caminho);
        TelaAbrir->show();
        TelaAbrir->ListBox1->item(0)->setSelected(true);
        TelaAbrir->ListBox1Click();
        TelaAbrir->BitBtn1->click();
        QVERIFY(TelaAbrir->isVisible());
        QVERIFY(TelaAbrir->Image3->isVisible());
        QCOMPARE(TelaAbrir->Image3->toolTip(), caminho + ": " + motivo);
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }

    void abrirProcuraArquivoQueSumiu() {
        TelaAbrir->show();
        p->dialogos.arquivos << pasta->filePath("sumiu.KVZ");
        TelaAbrir->SpeedButton3Click();
        QCOMPARE(p->dialogos.textos(), QStringList{"Não foi possível abrir arquivo"});
        QCOMPARE(TelaAbrir->Edit1->text(), QString());
    }

    void abrirEscapeCancela() {
        TelaAbrir->show();
        TelaAbrir->Edit1->setText(Arquivo("a.KVZ"));
        QTest::keyClick(TelaAbrir, Qt::Key_Escape);
        QVERIFY(!TelaAbrir->isVisible());
        QCOMPARE(TelaAbrir->result(), int(QDialog::Rejected));
        QCOMPARE(TelaAbrir->ObterArquivo(), QString());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
    }

    // --- Preferences ---

    void preferencias_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("marcado");
        QTest::addColumn<QString>("gravado");
        // clang-format off
        QTest::newRow("vazio") << "" << "RadioButton1" << "0";
        QTest::newRow("ler") << "1" << "RadioButton2" << "1";
        QTest::newRow("diagnostico") << "4" << "RadioButton5" << "4";
        QTest::newRow("sete") << "7" << "RadioButton1" << "0";
        QTest::newRow("texto") << "x" << "RadioButton1" << "0";
        // clang-format on
    }
    void preferencias() {
        QFETCH(QString, acao);
        QFETCH(QString, marcado);
        QFETCH(QString, gravado);
        p->Preferencias().DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION, acao);
        TelaPreferencias->show();
        QVERIFY(TelaPreferencias->findChild<QRadioButton*>(marcado)->isChecked());
        QCOMPARE(TelaPreferencias->ComboBox1->currentText(), QString("PORTUGUESE"));
        TelaPreferencias->BitBtnOK->click();
        QCOMPARE(TelaPreferencias->result(), int(QDialog::Accepted));
        QCOMPARE(p->Preferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION), gravado);
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("PORTUGUESE"));
    }

    void preferenciasCanceladasNaoGravam() {
        TelaPreferencias->show();
        TelaPreferencias->RadioButton4->setChecked(true);
        TelaPreferencias->BitBtnCancelar->click();
        QCOMPARE(TelaPreferencias->result(), int(QDialog::Rejected));
        QCOMPARE(p->Preferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION), QString());
    }

    void preferenciasIdiomaForaDaLista() {
        TelaPreferencias->ComboBox1->clear();
        TelaPreferencias->ComboBox1->addItem("OUTRO");
        TelaPreferencias->show();
        QCOMPARE(TelaPreferencias->ComboBox1->currentText(), QString());
        // OK then makes the empty name current and stores it; the next start falls back to Portuguese.
        TelaPreferencias->BitBtnOK->click();
        QCOMPARE(Aplicacao->GerenciadorIdioma->ObterIdioma(), QString());
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString());
    }

    // A save of the preferences that fails (a full disk here) is told once, over the dialog, with the file
    // and why, though both of its keys failed; the dialog still closes with OK.
    void preferenciasQueNaoSeSalvam() {
        p->Preferencias().DefinirPreferencia(SEC_IDIOMA, KEY_IDIOMA, "OUTRO");
        TelaPreferencias->show();
        TelaPreferencias->RadioButton3->setChecked(true);
        {
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(cheio.Ativo());
            TelaPreferencias->BitBtnOK->click();
        }
        QCOMPARE(TelaPreferencias->result(), int(QDialog::Accepted));
        QCOMPARE(p->dialogos.textos(),
                 QStringList{"As preferências não puderam ser salvas e a alteração foi perdida: " +
                             p->Preferencias().ObterCaminhoArquivo() +
                             QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite")});
        QCOMPARE(p->Preferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION), QString());
        QCOMPARE(p->Preferencia(SEC_IDIOMA, KEY_IDIOMA), QString("OUTRO"));
    }

    // --- Splash ---

    void splash_data() {
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("ok") << false << true << "1";
        QTest::newRow("ok, nao mostrar") << true << true << "0";
        QTest::newRow("escape") << true << false << "";
    }
    void splash() {
        QFETCH(bool, marcado);
        QFETCH(bool, ok);
        QFETCH(QString, gravado);
        TelaSplash->show();
        TelaSplash->CheckBox1->setChecked(marcado);
        if (ok)
            TelaSplash->Button1->click();
        else
            QTest::keyClick(TelaSplash, Qt::Key_Escape);
        QVERIFY(!TelaSplash->isVisible());
        QCOMPARE(p->Preferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH), gravado);
    }

    void splashAbreOEndereco() {
        QList<QUrl> abertos;
        TTelaSplash::DefinirAbridor([&](const QUrl& url) { abertos << url; });
        TelaSplash->show();
        QTest::mouseClick(TelaSplash->Label2, Qt::LeftButton);
        TTelaSplash::DefinirAbridor({});
        TelaSplash->hide();
        QCOMPARE(abertos, QList<QUrl>{TTelaSplash::ObterPaginaAtualizacoes()});
        QCOMPARE(TelaSplash->Label2->text(), TTelaSplash::ObterEnderecoExibido().toString());
    }

    // --- New configuration ---

    void novoCriaOArquivo() {
        TelaNovo->show();
        QTest::keyClicks(TelaNovo->Edit1, " a.b/c d");
        // No blank at the start, no "." and nothing a file name cannot hold.
        QCOMPARE(TelaNovo->Edit1->text(), QString("abc d"));
        TelaNovo->Edit2->setText(pasta->path());
        TelaNovo->BitBtnOK->click();

        const QString arquivo = pasta->filePath("abc d.KVZ");
        QCOMPARE(TelaNovo->result(), int(QDialog::Accepted));
        QVERIFY(!TelaNovo->isVisible());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(QFileInfo(arquivo).isFile());
        QCOMPARE(p->Config().ObterNomeArquivo(), arquivo);
        QVERIFY(p->Config().ObterConfiguracaoAberta());
        QVERIFY(!p->Config().ObterLidaDoEquipamento());
        QCOMPARE(ObterArquivoRecenteMaisNovo(p->Preferencias()), arquivo);
        QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), pasta->path());
        // Nothing but the configuration document is left in the folder.
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"abc d.KVZ"});
        CGerenciadorConfiguracao padrao;
        padrao.ConfiguracaoPadrao();
        QCOMPARE(CProgramaTeste::LerTag(arquivo), padrao.ObterConfigGerais().NovoTagEquipamento);

        // The same name again: the file exists.
        TelaNovo->show();
        TelaNovo->Edit1->setText("abc d");
        TelaNovo->Edit2->setText(pasta->path());
        TelaNovo->BitBtnOK->click();
        QVERIFY(TelaNovo->isVisible());
        QCOMPARE(p->dialogos.textos(), QStringList{"Arquivo já existente. Digite outro nome para o arquivo."});
        QVERIFY(TelaNovo->Image2->isVisible());
        QCOMPARE(TelaNovo->ObterNomeArquivo(), QString());
    }

    void novoRecusas() {
        TelaNovo->show();
        TelaNovo->Edit2->clear();
        // Name and folder empty: only the name's balloon.
        TelaNovo->BitBtnOK->click();
        QVERIFY(TelaNovo->isVisible());
        QVERIFY(TelaNovo->Image2->isVisible());
        QVERIFY(!TelaNovo->Image3->isVisible());
        QVERIFY(TelaNovo->PanelHelp->isVisible());
        QCOMPARE(TelaNovo->StaticText10->text(), QString("Nome invalido ou inexistente."));
        TelaNovo->TimerHelpTimer();
        QVERIFY(!TelaNovo->PanelHelp->isVisible());

        TelaNovo->Edit1->setText("x");
        TelaNovo->BitBtnOK->click();
        QVERIFY(TelaNovo->Image3->isVisible());
        QCOMPARE(TelaNovo->StaticText10->text(), QString("Diretório invalido ou inexistente."));

        // A folder that does not exist: the warning alone.
        TelaNovo->TimerHelpTimer();
        TelaNovo->Edit2->setText(pasta->filePath("nao-existe"));
        TelaNovo->BitBtnOK->click();
        QVERIFY(TelaNovo->isVisible());
        QVERIFY(TelaNovo->Image3->isVisible());
        QVERIFY(!TelaNovo->PanelHelp->isVisible());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());

        // Only OK or Cancel close it.
        TelaNovo->close();
        QVERIFY(TelaNovo->isVisible());
        TelaNovo->BitBtnCancelar->click();
        QVERIFY(!TelaNovo->isVisible());
        QCOMPARE(TelaNovo->result(), int(QDialog::Rejected));
    }

    // --- Progress window ---

    // Inside a step the message loop does not run: the bar's move inside a step is painted at once, not
    // when the loop next runs.
    void progressoPintaOAvancoNaHora() {
        struct CContadorPinturas : QObject {
            int pinturas = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++pinturas;
                return false;
            }
        } contador;
        TelaProgress->show();
        QVERIFY(QTest::qWaitForWindowExposed(TelaProgress));
        TelaProgress->ProgressBar1->installEventFilter(&contador);
        const T_progresso_transferencia p = TelaProgress->ObterProgressoTransferencia();
        p.DefinirPosicao(66);
        p.DefinirAvanco(70);
        QCOMPARE(TelaProgress->ProgressBar1->value(), 70);
        QVERIFY(contador.pinturas >= 1);
        TelaProgress->hide();
    }

    void novoNomeDoArquivo() {
        QCOMPARE(TTelaNovo::MontarNomeArquivo("/home/u/", "abc"), QString("/home/u/abc.KVZ"));
        QCOMPARE(TTelaNovo::MontarNomeArquivo("/dados", "abc"), QString("/dados/abc.KVZ"));
    }
};

QTEST_MAIN(TstTelas)
#include "tst_telas.moc"
