// Texts from the data in less room than they take: two that differ stay apart on the screen, cut in their
// middle, with the whole text on hover, and the control's own text stays whole.

#include "widgets/Textoabreviado.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace {

// Hovers `controle` as the user would, and gives the tooltip that came up.
QString Dica(QWidget* controle) {
    QToolTip::hideText();
    QHelpEvent pairar(QEvent::ToolTip, QPoint(5, 5), controle->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(controle, &pairar);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Two controls of the kind named, side by side in a window shown, with the room `largura` and the two texts.
struct TPar {
    QWidget janela;
    QWidget* controles[2] = {};
    QString (*mostrado)(QWidget*) = nullptr;
};

void Criar(TPar& par, const QString& tipo, int largura, const QString& a, const QString& b) {
    par.janela.resize(2 * largura + 40, 80);
    const QString textos[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        QWidget* controle = nullptr;
        if (tipo == "marca") {
            controle = new CCaixaMarcacaoAbreviada(textos[i], &par.janela);
        } else {
            auto* lista = new QComboBox(&par.janela);
            lista->setLineEdit(new CEditAbreviado(lista));
            lista->addItems({QString(), textos[i]});
            lista->setCurrentIndex(1);
            controle = lista;
        }
        controle->setGeometry(10 + i * (largura + 10), 10, largura, 26);
        par.controles[i] = controle;
    }
    par.mostrado =
        tipo == "marca"
            ? +[](QWidget* w) { return static_cast<CCaixaMarcacaoAbreviada*>(w)->ObterTextoMostrado(); }
            : +[](QWidget* w) {
                  return static_cast<CEditAbreviado*>(static_cast<QComboBox*>(w)->lineEdit())->ObterTextoMostrado();
              };
    par.janela.show();
}

}  // namespace

class TstTextoAbreviado : public QObject {
    Q_OBJECT
private slots:
    // An e-mail recipient in the alarms' 190 pixels, a channel's tag in the trend's 82: two that share their
    // beginning differ on the screen, each cut in its middle, whole in its tooltip and in its text.
    void doisDiferentesSeDistinguem_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("recipients") << "marca" << 190 << "supervisao.caldeiras@usina-norte.com.br"
                                    << "supervisao.caldeiras@usina-sul.com.br";
        QTest::newRow("tags") << "lista" << 82 << "pCaldeiraNorte01"
                              << "pCaldeiraSul0002";
    }
    void doisDiferentesSeDistinguem() {
        QFETCH(QString, tipo);
        QFETCH(int, largura);
        QFETCH(QString, a);
        QFETCH(QString, b);
        TPar par;
        Criar(par, tipo, largura, a, b);
        const QString mostradoA = par.mostrado(par.controles[0]);
        const QString mostradoB = par.mostrado(par.controles[1]);
        QVERIFY2(mostradoA != mostradoB, qPrintable(mostradoA + " / " + mostradoB));
        for (const QString& mostrado : {mostradoA, mostradoB}) QVERIFY2(mostrado.contains(u'…'), qPrintable(mostrado));
        // Its end shows, where the two differ.
        QVERIFY(a.endsWith(mostradoA.section(u'…', 1)));
        QVERIFY(b.endsWith(mostradoB.section(u'…', 1)));
        QCOMPARE(Dica(par.controles[0]), a);
        QCOMPARE(Dica(par.controles[1]), b);
        if (tipo == "marca") QCOMPARE(static_cast<QCheckBox*>(par.controles[0])->text(), a);
        if (tipo == "lista") {
            auto* lista = static_cast<QComboBox*>(par.controles[0]);
            QCOMPARE(lista->currentText(), a);
            // Over its field as over its button.
            QCOMPARE(Dica(lista->lineEdit()), a);
        }
    }

    // What it shows follows its text and its width as they change; a text that fits is shown whole with no
    // tooltip of its own, and a tooltip the control was given comes after the whole text.
    void acompanhaTextoELargura_data() {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("check box") << "marca";
        QTest::newRow("list") << "lista";
    }
    void acompanhaTextoELargura() {
        QFETCH(QString, tipo);
        const QString longo = "supervisao.caldeiras@usina-norte.com.br";
        TPar par;
        Criar(par, tipo, 120, longo, "curto");
        QWidget* controle = par.controles[0];
        const auto definir = [&](const QString& texto) {
            if (auto* caixa = qobject_cast<QCheckBox*>(controle))
                caixa->setText(texto);
            else
                static_cast<QComboBox*>(controle)->setEditText(texto);
        };
        QVERIFY(par.mostrado(controle).contains(u'…'));
        QCOMPARE(par.mostrado(par.controles[1]), QString("curto"));
        QCOMPARE(Dica(par.controles[1]), QString());

        controle->resize(600, controle->height());
        QCOMPARE(par.mostrado(controle), longo);
        controle->resize(120, controle->height());
        QVERIFY(par.mostrado(controle).contains(u'…'));
        definir("outro");
        QCOMPARE(par.mostrado(controle), QString("outro"));
        definir(longo);
        controle->setToolTip("dica");
        QCOMPARE(Dica(controle), longo + "\ndica");
    }
};

QTEST_MAIN(TstTextoAbreviado)
#include "tst_textoabreviado.moc"
