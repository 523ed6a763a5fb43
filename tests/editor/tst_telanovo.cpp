// The new-configuration dialog beyond its plain path (tests/app/tst_telas.cpp): names that only pasting
// can bring, the defaults becoming what the editor's undo returns to, the balloon at the right edge, the
// folder remembered only by a successful OK, and the main window's new command opening the editor.

#include "app/Programateste.h"

#include "core/Chavespreferencias.h"
#include "editor/Formnovo.h"
#include "widgets/Imagemclicavel.h"

#include <QGroupBox>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstTelaNovo : public QObject {
    Q_OBJECT

    std::unique_ptr<CProgramaTeste> p;
    std::unique_ptr<QTemporaryDir> pasta;

    QStringList Arquivos() const {
        return QDir(pasta->path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        p = std::make_unique<CProgramaTeste>();
        pasta = std::make_unique<QTemporaryDir>();
        p->Iniciar();
    }
    void cleanup() {
        TelaNovo->hide();
        TelaConfiguracao->hide();
        p.reset();
        pasta.reset();
    }

    void nomeColado_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("pasta acima") << "../fora" << false;
        QTest::newRow("subpasta") << "sub/x" << false;
        QTest::newRow("barra invertida") << "a\\b" << false;
        QTest::newRow("ponto") << "a.b" << false;
        QTest::newRow("só pontos") << ".." << false;
        QTest::newRow("branco no início") << " a" << false;
        QTest::newRow("dois pontos") << "a:b" << false;
        QTest::newRow("tabulação") << "a\tb" << false;
        QTest::newRow("aspas") << "a\"b" << false;
        QTest::newRow("com branco no meio") << "Linha 2" << true;
        QTest::newRow("acentos") << "Caldeira-ç_1" << true;
    }
    void nomeColado() {
        QFETCH(QString, nome);
        QFETCH(bool, aceito);
        QCOMPARE(TTelaNovo::VerificarNomeArquivo(nome), aceito);
        TelaNovo->show();
        // Pasted text does not pass the key filter: OK checks the name again.
        TelaNovo->Edit1->setText(nome);
        TelaNovo->Edit2->setText(pasta->path());
        TelaNovo->BitBtnOK->click();
        QCOMPARE(TelaNovo->isVisible(), !aceito);
        if (aceito) {
            QCOMPARE(Arquivos(), QStringList{nome + ".KVZ"});
            return;
        }
        QVERIFY(TelaNovo->Image2->isVisible());
        QVERIFY(TelaNovo->PanelHelp->isVisible());
        QCOMPARE(TelaNovo->StaticText10->text(), QString("Nome invalido ou inexistente."));
        QVERIFY(Arquivos().isEmpty());
        QVERIFY(QDir(pasta->filePath("..")).entryList({"fora*"}).isEmpty());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(p->Config().ObterNomeArquivo().isEmpty());
    }

    void balaoNaBorda() {
        TelaNovo->show();
        TelaNovo->BitBtnOK->click();
        // Beside the name's sign it would pass the right edge: it ends at the dialog's edge instead.
        QCOMPARE(TelaNovo->PanelHelp->pos(), QPoint(539 - 185, TelaNovo->GroupBox5->y() + TelaNovo->Image2->y() + 16));
        // A click on the sign after the balloon closed shows it again.
        TelaNovo->TimerHelpTimer();
        QTest::mouseClick(TelaNovo->Image2, Qt::LeftButton);
        QVERIFY(TelaNovo->PanelHelp->isVisible() && TelaNovo->TimerHelp->isActive());
    }

    void desfazerVoltaAoPadrao() {
        // A file was open before: its configuration was the snapshot.
        QVERIFY(CProgramaTeste::EscreverConfiguracao(pasta->filePath("antiga.KVZ"), "Antiga"));
        p->Config().DefinirNomeArquivo(pasta->filePath("antiga.KVZ"));
        QVERIFY(p->Config().CarregarArquivo());

        TelaNovo->show();
        TelaNovo->Edit1->setText("nova");
        TelaNovo->Edit2->setText(pasta->path());
        TelaNovo->BitBtnOK->click();
        QVERIFY(!TelaNovo->isVisible());
        CGerenciadorConfiguracao padrao;
        padrao.ConfiguracaoPadrao();
        const QString tagPadrao = padrao.ObterConfigGerais().NovoTagEquipamento;
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, tagPadrao);
        QVERIFY(!p->Config().ObterLidaDoEquipamento());

        // In the editor, undo of an edited page brings the new configuration's defaults back.
        TelaConfiguracao->show();
        QVERIFY(QTest::qWaitForWindowExposed(TelaConfiguracao));
        TelaConfiguracao->findChild<QLineEdit*>("LabeledEdit5")->setText("Editada");
        TelaConfiguracao->AplicarPagina();
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        TelaConfiguracao->SpeedButtonDesfazerClick();
        QCOMPARE(TelaConfiguracao->findChild<QLineEdit*>("LabeledEdit5")->text(), tagPadrao);
        QCOMPARE(p->Config().DesfazerCanaisAnalogicos().ConversorADInterno,
                 padrao.ObterCanaisAnalogicos().ConversorADInterno);
        QCOMPARE(p->Config().DesfazerRegistros().Unidadesde100MS, padrao.ObterRegistros().Unidadesde100MS);
    }

    void pastaLembradaSoComOk() {
        const QString antes = p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO);
        TelaNovo->show();
        p->dialogos.arquivos.enqueue(pasta->path());
        TelaNovo->SpeedButton1Click();
        QCOMPARE(TelaNovo->Edit2->text(), pasta->path());
        QCOMPARE(p->dialogos.pedidosArquivo.last().modo, ModoArquivo::Pasta);
        TelaNovo->BitBtnCancelar->click();
        QVERIFY(!TelaNovo->isVisible());
        QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), antes);
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        // Shown again: clean, the folder from the preference.
        TelaNovo->show();
        QVERIFY(TelaNovo->Edit1->text().isEmpty());
        QCOMPARE(TelaNovo->Edit2->text(), antes);
        QVERIFY(!TelaNovo->Image2->isVisible() && !TelaNovo->Image3->isVisible());
    }

    void comandoNovoAbreOEditor() {
        p->roteiros["TelaNovo"] = [this](QDialog*) {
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
        QCOMPARE(tagNoEditor, padrao.ObterConfigGerais().NovoTagEquipamento);
        QCOMPARE(CProgramaTeste::LerTag(pasta->filePath("Criada.KVZ")), QString("Criada e editada"));
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(!TelaPrincipal->isMinimized());
    }
};

QTEST_MAIN(TstTelaNovo)
#include "tst_telanovo.moc"
