// The framework's own texts follow the language the user chose for the program, not the system's.

#include "Janelateste.h"

#include "lang/Gerenciadoridioma.h"
#include "lang/Traducoesqt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// What a question's Yes button and the file chooser say now.
QStringList TextosQt() {
    QMessageBox pergunta;
    pergunta.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return {pergunta.button(QMessageBox::Yes)->text(), QCoreApplication::translate("QFileDialog", "Look in:"),
            QCoreApplication::translate("QFileDialog", "Find Directory"),
            QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms")};
}
}  // namespace

class TstTraducoesQt : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CarregarTraducoesQt(QLocale::c()); }

    void localDeCadaArquivoDeIdioma_data() {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("local");  // empty: none known
        QTest::newRow("PORTUGUESE") << "PORTUGUESE"
                                    << "pt_BR";
        QTest::newRow("letter case") << "Portuguese"
                                     << "pt_BR";
        QTest::newRow("ENGLISH") << "ENGLISH"
                                 << "en_US";
        QTest::newRow("SPANISH") << "SPANISH"
                                 << "es_ES";
        QTest::newRow("ESPANHOL") << "ESPANHOL"
                                  << "es_ES";
        QTest::newRow("GERMAN") << "GERMAN"
                                << "de_DE";
        QTest::newRow("CHINESE") << "CHINESE"
                                 << "zh_CN";
        QTest::newRow("unknown") << "KLINGON"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void localDeCadaArquivoDeIdioma() {
        QFETCH(QString, idioma);
        QFETCH(QString, local);
        const std::optional<QLocale> obtido = ObterLocalIdioma(idioma);
        QCOMPARE(obtido.has_value(), !local.isEmpty());
        if (obtido) QCOMPARE(obtido->name(), local);
    }

    // Choosing a language translates the framework's dialogs at once; English, which the framework speaks
    // by itself, undoes an earlier language.
    void dialogosDoQtNoIdiomaEscolhido() {
        CGerenciadorIdioma::DefinirPastaIdiomas(QStringLiteral(VELTRACORDO_TEST_DATA "/languages"));
        CGerenciadorIdioma idioma;
        CJanelaTeste janela;
        const QStringList ingles{"&Yes", "Look in:", "Find Directory", "Folder"};
        QVERIFY(idioma.DefinirIdioma("PORTUGUESE", &janela));
        QCOMPARE(TextosQt(), (QStringList{"&Sim", "Procurar em:", "Localizar a pasta", "Pasta"}));
        QVERIFY(idioma.TrocarIdioma("ENGLISH", &janela));
        QCOMPARE(TextosQt(), ingles);
        QVERIFY(idioma.TrocarIdioma("SPANISH", &janela));
        QCOMPARE(TextosQt()[1], QString("Ver en:"));
        QCOMPARE(TextosQt()[3], QString("Folder"));  // Portuguese's fill-in texts went with it
        // A language file the framework has no translation for: the system's language.
        QVERIFY(idioma.TrocarIdioma("KLINGON", &janela));
        const QStringList klingon = TextosQt();
        CarregarTraducoesQt(QLocale::system());
        QCOMPARE(klingon, TextosQt());
        CGerenciadorIdioma::DefinirPastaIdiomas(QString());
    }
};

QTEST_MAIN(TstTraducoesQt)
#include "tst_traducoesqt.moc"
