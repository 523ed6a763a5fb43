#include "Janelateste.h"

#include "lang/Controlmultilingua.h"
#include "lang/Multilingua.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {
const QString kTeste = QStringLiteral(VELTRACORDO_TEST_DATA "/languages/TESTE.LNG");
}

class TstTraducao : public QObject {
    Q_OBJECT

    // One window translated from TESTE.LNG for every row of the table below.
    std::unique_ptr<CJanelaTeste> m_janela;
    int m_resultado = -1;

private slots:
    void initTestCase() {
        m_janela = std::make_unique<CJanelaTeste>();
        MapaMensagens mensagens;
        CMultilingua leitor;
        QCOMPARE(int(leitor.CarregarArquivo(kTeste, mensagens)), 0);
        m_resultado = leitor.TraduzirForm(m_janela.get());
    }

    void janelaTraduzida() {
        QCOMPARE(m_resultado, 0);
        // The last child of CAMPOS_FIXOS is the title, with the version filled in.
        QCOMPARE(m_janela->windowTitle(), QString("Título 1.2.2"));
    }

    void textosDosComponentes_data() {
        QTest::addColumn<QString>("componente");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");
        auto linha = [](const char* caso, const char* componente, const char* campo, const char* esperado) {
            QTest::newRow(caso) << QString(componente) << QString(campo) << QString::fromUtf8(esperado);
        };
        // Names of components compare ignoring case; the version is filled in captions and hints.
        linha("label by other case", "LabelVersao", "texto", "Versão 1.2.2");
        linha("label hint", "LabelVersao", "dica", "dica 1.2.2");
        // An empty label caption keeps the design caption; the hint is still set.
        linha("empty label caption kept", "Label2", "texto", "Label2 design");
        linha("empty label caption, hint", "Label2", "dica", "dica do rótulo");
        // The same empty caption on a button blanks it; a "title|text|picture" hint shows its text.
        linha("empty button caption blanks", "Button3", "texto", "");
        linha("hint with title and picture", "Button3", "dica", "Fecha a janela");
        // BITBTNOK and BitBtnOK both name BitBtnOK; BitBtnOK sorts later, so its texts remain.
        linha("same component twice", "BitBtnOK", "texto", "&Aplicar");
        linha("same component twice, hint", "BitBtnOK", "dica", "Aplica");
        linha("later group wins", "Button4", "texto", "último grupo");
        linha("group tag is case-sensitive", "Label3", "texto", "Label3 design");
        // Items are replaced only by ITENS, without the version filled in; the chosen position stays.
        linha("items replaced", "ComboBox1", "itens", "Um VER_NUMBER_INFO|Dois");
        linha("position kept", "ComboBox1", "indice", "1");
        linha("combo hint", "ComboBox1", "dica", "lista");
        linha("no ITENS keeps items", "ComboBox2", "itens", "x|y|z");
        linha("no ITENS, hint", "ComboBox2", "dica", "só dica");
        linha("slider off caption", "AdvSmoothSlider1", "desligado", "Off 1.2.2");
        linha("slider on caption", "AdvSmoothSlider1", "ligado", "On");
        linha("slider hint untouched", "AdvSmoothSlider1", "dica", "");
        linha("smooth panel", "PanelWizard", "texto", "Painel");
        linha("smooth panel hint untouched", "PanelWizard", "dica", "");
        linha("wrong kind skipped", "Button2", "texto", "Button2 design");
        linha("smooth label", "AdvSmoothLabelTitulo", "texto", "Título suave");
        linha("tab page", "AdvSmoothTabPager12", "texto", "  USB  ");
        linha("tab page shown on its tab", "AdvSmoothTabPager1", "abas", "AdvSmoothTabPager11 design|  USB  ");
        linha("static text", "StaticText1", "texto", "Texto estático");
        linha("labelled edit label", "LabeledEdit1", "rotulo", "Endereço IP");
        linha("labelled edit hint", "LabeledEdit1", "dica", "Digite o IP");
        linha("edit text untouched", "Edit1", "texto", "valor");
        linha("edit hint", "Edit1", "dica", "dica do edit");
        // Page titles by index, as they stand; an empty index is -1 and matches no page.
        linha("notebook pages", "PageControl1", "abas", "Geral VER_NUMBER_INFO|p1|p2");
        linha("group box", "GroupBox1", "texto", "Grupo");
        linha("check box in RADIOBUTTON", "CheckBox1", "texto", "Marcar");
        linha("check box that cuts its text", "CheckMail0", "texto", "supervisao.caldeiras@usina-sul.com.br");
        linha("check box that cuts its text, hint", "CheckMail0", "dica", "destinatário");
        linha("menu", "MenuArquivo", "texto", "&Arquivo");
        linha("menu hint", "MenuArquivo", "dica", "menu");
        linha("sub-item", "MenuAbrir", "texto", "&Abrir");
        linha("sub-item of an item without texts", "MenuNeto", "texto", "MenuNeto design");
    }
    void textosDosComponentes() {
        QFETCH(QString, componente);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        QCOMPARE(m_janela->Ler(componente, campo), esperado);
    }

    void janelaProcuradaPeloNomeExato() {
        // Only a window element whose name equals the window's exactly applies; the first one wins.
        MapaMensagens mensagens;
        CMultilingua leitor;
        leitor.CarregarArquivo(kTeste, mensagens);
        CJanelaTeste outra;
        outra.setObjectName("telaTeste");
        QCOMPARE(int(leitor.TraduzirForm(&outra)), 1);
        QCOMPARE(outra.Ler("Label2", "texto"), QString("Label2 design"));
        QCOMPARE(outra.windowTitle(), QString("design"));

        CMultilingua naoCarregado;
        QCOMPARE(int(naoCarregado.TraduzirForm(m_janela.get())), 1);
    }

    // A box that cuts its text to fit takes the language file's caption whole, as any box does, draws it cut
    // in its middle, and shows it whole on hover, with the file's hint after it.
    void abreviadaTraduzida() {
        auto* caixa = m_janela->Componente<CCaixaMarcacaoAbreviada>("CheckMail0");
        const QString legenda = "supervisao.caldeiras@usina-sul.com.br";
        m_janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
        const QString mostrado = caixa->ObterTextoMostrado();
        QVERIFY2(mostrado.contains(u'…') && legenda.endsWith(mostrado.section(u'…', 1)), qPrintable(mostrado));
        QHelpEvent pairar(QEvent::ToolTip, QPoint(5, 5), caixa->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(caixa, &pairar);
        QCOMPARE(QToolTip::text(), legenda + QString::fromUtf8("\ndestinatário"));
        QToolTip::hideText();
        m_janela->hide();
    }

    void comboSemSinalDeMudanca() {
        CJanelaTeste janela;
        auto* combo = janela.Componente<QComboBox>("ComboBox1");
        combo->setCurrentIndex(4);  // beyond the two translated items
        QSignalSpy mudou(combo, &QComboBox::currentIndexChanged);
        MapaTextos textos{{"ComboBox1", {QString(), QString(), QStringList{"um", "dois"}}}};
        CMultilinguaForm().AplicarTextos(&janela, TiposComponentes::COMBOBOXES, textos);
        QCOMPARE(janela.Ler("ComboBox1", "itens"), QString("um|dois"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(mudou.count(), 0);
    }

    void deslizadorSoAvisaOUsuario() {
        CDeslizadorSuave deslizador;
        QSignalSpy mudou(&deslizador, &CDeslizadorSuave::EstadoMudou);
        deslizador.DefinirCaptionDesligado("Start");
        deslizador.DefinirCaptionLigado("Stop");
        deslizador.DefinirLigado(true);
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(deslizador.ObterCaptionAtual(), QString("Stop"));
        QTest::mouseClick(&deslizador, Qt::LeftButton);
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(mudou.at(0).at(0).toBool(), false);
        QCOMPARE(deslizador.ObterCaptionAtual(), QString("Start"));
        QTest::keyClick(&deslizador, Qt::Key_Space);
        QCOMPARE(mudou.count(), 2);
        QVERIFY(deslizador.ObterLigado());
    }

    void rotuloAcompanhaOEdit() {
        QWidget janela;
        auto* edit = new CEditRotulado("Porta", &janela);
        edit->setGeometry(10, 40, 100, 20);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QLabel* rotulo = edit->ObterRotulo();
        QCOMPARE(rotulo->parentWidget(), &janela);
        QVERIFY(rotulo->geometry().bottom() < edit->geometry().top());
        QCOMPARE(rotulo->x(), 10);
        QVERIFY(rotulo->isVisible());
        edit->move(30, 80);
        QCOMPARE(rotulo->x(), 30);
        edit->setEnabled(false);
        QVERIFY(!rotulo->isEnabled());
        edit->hide();
        QVERIFY(rotulo->isHidden());
        delete edit;
        QVERIFY(janela.findChildren<QLabel*>().isEmpty());
    }
};

QTEST_MAIN(TstTraducao)
#include "tst_traducao.moc"
