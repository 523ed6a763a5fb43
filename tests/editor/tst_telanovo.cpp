// The new-configuration dialog beyond its plain path (tests/app/tst_telas.cpp): names that only pasting
// can bring, the defaults becoming what the editor's undo returns to, the balloon at the right edge, the
// folder remembered only by a successful OK. The dialog is built alone, with the program's managers.

#include "common/Bancadatelas.h"
#include "common/Camposconfiguracao.h"
#include "common/Limitetamanho.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Chavespreferencias.h"
#include "core/Gravacaosegura.h"
#include "editor/Formconfiguracao.h"
#include "editor/Formnovo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Imagemclicavel.h"

#include <QGroupBox>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstTelaNovo : public QObject {
    Q_OBJECT

    std::unique_ptr<CBancadaTelas> p;
    std::unique_ptr<TTelaNovo> m_novo;
    std::unique_ptr<QTemporaryDir> pasta;

    TTelaNovo* Novo() { return m_novo.get(); }

    QStringList Arquivos() const {
        return QDir(pasta->path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void init() {
        p = std::make_unique<CBancadaTelas>();
        m_novo = std::make_unique<TTelaNovo>(p->Servicos());
        pasta = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        m_novo.reset();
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
        Novo()->show();
        // Pasted text does not pass the key filter: OK checks the name again.
        Novo()->Edit1->setText(nome);
        Novo()->Edit2->setText(pasta->path());
        Novo()->BitBtnOK->click();
        QCOMPARE(Novo()->isVisible(), !aceito);
        if (aceito) {
            QCOMPARE(Arquivos(), QStringList{nome + ".KVZ"});
            return;
        }
        QVERIFY(Novo()->Image2->isVisible());
        QVERIFY(Novo()->PanelHelp->isVisible());
        QCOMPARE(Novo()->StaticText10->text(), QString("Nome invalido ou inexistente."));
        QVERIFY(Arquivos().isEmpty());
        QVERIFY(QDir(pasta->filePath("..")).entryList({"fora*"}).isEmpty());
        QVERIFY(p->dialogos.mostradas.isEmpty());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        QVERIFY(p->Config().ObterNomeArquivo().isEmpty());
    }

    void balaoNaBorda() {
        Novo()->show();
        Novo()->BitBtnOK->click();
        // Beside the name's sign it would pass the right edge: it ends inside the dialog's edge instead.
        QCOMPARE(Novo()->PanelHelp->pos(), QPoint(539 - 8 - 185, Novo()->GroupBox5->y() + Novo()->Image2->y() + 16));
        // A click on the sign after the balloon closed shows it again.
        Novo()->TimerHelpTimer();
        QTest::mouseClick(Novo()->Image2, Qt::LeftButton);
        QVERIFY(Novo()->PanelHelp->isVisible() && Novo()->TimerHelp->isActive());
    }

    void desfazerVoltaAoPadrao() {
        // A file was open before: its configuration was the snapshot.
        {
            CGerenciadorConfiguracao antiga;
            antiga.ConfiguracaoPadrao();
            T_config_gerais gerais = antiga.ObterConfigGerais();
            gerais.NovoTagEquipamento = "Antiga";
            antiga.DefinirConfigGerais(gerais);
            antiga.DefinirNomeArquivo(pasta->filePath("antiga.KVZ"));
            QVERIFY(antiga.SalvarArquivo(ObterTudo(antiga)));
        }
        p->Config().DefinirNomeArquivo(pasta->filePath("antiga.KVZ"));
        QVERIFY(p->Config().CarregarArquivo());

        Novo()->show();
        Novo()->Edit1->setText("nova");
        Novo()->Edit2->setText(pasta->path());
        Novo()->BitBtnOK->click();
        QVERIFY(!Novo()->isVisible());
        CGerenciadorConfiguracao padrao;
        padrao.ConfiguracaoPadrao();
        const QString tagPadrao = padrao.ObterConfigGerais().NovoTagEquipamento;
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, tagPadrao);
        QVERIFY(!p->Config().ObterLidaDoEquipamento());

        // In the editor, undo of an edited page brings the new configuration's defaults back.
        TTelaConfiguracao editor(p->Servicos());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.findChild<QLineEdit*>("LabeledEdit5")->setText("Editada");
        editor.AplicarPagina();
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        editor.SpeedButtonDesfazerClick();
        QCOMPARE(editor.findChild<QLineEdit*>("LabeledEdit5")->text(), tagPadrao);
        QCOMPARE(p->Config().DesfazerCanaisAnalogicos().ConversorADInterno,
                 padrao.ObterCanaisAnalogicos().ConversorADInterno);
        QCOMPARE(p->Config().DesfazerRegistros().Unidadesde100MS, padrao.ObterRegistros().Unidadesde100MS);
    }

    void pastaLembradaSoComOk() {
        const QString antes = p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO);
        Novo()->show();
        p->dialogos.arquivos.enqueue(pasta->path());
        Novo()->SpeedButton1Click();
        QCOMPARE(Novo()->Edit2->text(), pasta->path());
        QCOMPARE(p->dialogos.pedidosArquivo.last().modo, ModoArquivo::Pasta);
        Novo()->BitBtnCancelar->click();
        QVERIFY(!Novo()->isVisible());
        QCOMPARE(p->Preferencia(SEC_APLICACAO, KEY_DIRETORIO), antes);
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
        // Shown again: clean, the folder from the preference.
        Novo()->show();
        QVERIFY(Novo()->Edit1->text().isEmpty());
        QCOMPARE(Novo()->Edit2->text(), antes);
        QVERIFY(!Novo()->Image2->isVisible() && !Novo()->Image3->isVisible());
    }

    // A folder that takes no file for another reason than permission (here a disk as full as a file-size
    // limit makes it) is told with that reason, not as a missing permission; nothing is left behind.
    void pastaSemEspacoDita() {
        Novo()->show();
        Novo()->Edit1->setText("nova");
        Novo()->Edit2->setText(pasta->path());
        {
            CLimiteTamanhoArquivo cheio(0);
            QVERIFY(cheio.Ativo());
            Novo()->BitBtnOK->click();
        }
        QVERIFY(Novo()->isVisible());
        QCOMPARE(p->dialogos.textos(),
                 QStringList{"Não foi possível salvar o arquivo em " + pasta->path() +
                             ": o arquivo ficaria maior que o sistema de arquivos permite. Por favor, escolha um novo "
                             "local para salvar o arquivo."});
        QVERIFY(Arquivos().isEmpty());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
    }

    // A new file that does not read back (here changed on the disk between its writing and its reading) is
    // not left behind, and the message names the file and says why.
    void arquivoQueNaoVoltaDito() {
        const QString arquivo = pasta->filePath("nova.KVZ");
        CGravacaoSegura::DefinirObservadorSincronia([&](const QString& caminho) {
            if (!caminho.startsWith(CGravacaoSegura::ObterPrefixoParcial(arquivo))) return;
            QFile estragado(caminho);
            QVERIFY(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
            estragado.write("<CONFIGURACAO>\n\x01");
        });
        const auto remover = qScopeGuard([] { CGravacaoSegura::DefinirObservadorSincronia({}); });
        Novo()->show();
        Novo()->Edit1->setText("nova");
        Novo()->Edit2->setText(pasta->path());
        Novo()->BitBtnOK->click();
        QVERIFY(Novo()->isVisible());
        QCOMPARE(p->dialogos.textos(), QStringList{"Não foi possível salvar a configuração no arquivo: " + arquivo +
                                                   " (linha 2, coluna 1): o caractere U+0001 não é permitido em XML"});
        QVERIFY(Arquivos().isEmpty());
        QVERIFY(!p->Config().ObterConfiguracaoAberta());
    }
};

QTEST_MAIN(TstTelaNovo)
#include "tst_telanovo.moc"
