#include "common/Dialogosteste.h"
#include "widgets/Caixadialogo.h"

#include <QDialog>
#include <QMessageBox>
#include <QtTest>

class TstCaixaDialogo : public QObject {
    Q_OBJECT
private slots:
    void respostasRoteirizadas() {
        CDialogosTeste dialogos;
        dialogos.respostas << RespostaCaixa::Nao << RespostaCaixa::Cancelar;
        QCOMPARE(CCaixaDialogo::PerguntarSimNao(nullptr, "a"), RespostaCaixa::Nao);
        QCOMPARE(CCaixaDialogo::PerguntarSimNaoCancelar(nullptr, "b"), RespostaCaixa::Cancelar);
        CCaixaDialogo::Mensagem(nullptr, "c");
        QCOMPARE(dialogos.textos(), QStringList({"a", "b", "c"}));
        QCOMPARE(dialogos.mostradas[1].botoes, BotoesCaixa::SimNaoCancelar);
        QCOMPARE(CCaixaDialogo::EscolherArquivo(nullptr, {}), QString());
        dialogos.arquivos << "/tmp/x.KVZ";
        QCOMPARE(CCaixaDialogo::EscolherArquivo(nullptr, {}), QString("/tmp/x.KVZ"));
    }

    // A box asked for without a window (the device transfer's data-loss question) belongs to the modal
    // window in front: a stay-on-top screen such as the editor would otherwise cover it, and the user
    // would face a program that no longer answers.
    void caixaSemDonoFicaSobreAJanelaModal() {
        QDialog tela;
        tela.setWindowFlag(Qt::WindowStaysOnTopHint);
        QWidget* dono = nullptr;
        QTimer::singleShot(0, &tela, [&] {
            QTimer::singleShot(0, &tela, [&] {
                auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                dono = caixa ? caixa->parentWidget() : nullptr;
                if (caixa) caixa->done(QMessageBox::No);
            });
            CCaixaDialogo::Mostrar(nullptr, {TipoCaixa::Aviso, BotoesCaixa::SimNao, {}, "perda"});
            tela.accept();
        });
        tela.exec();
        QCOMPARE(dono, static_cast<QWidget*>(&tela));
    }
};

QTEST_MAIN(TstCaixaDialogo)
#include "tst_caixadialogo.moc"
