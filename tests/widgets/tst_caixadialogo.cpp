#include "widgets/Caixadialogo.h"
#include "common/Dialogosteste.h"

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
};

QTEST_MAIN(TstCaixaDialogo)
#include "tst_caixadialogo.moc"
