// The program's own language file against the windows it translates: every form it holds names one of the
// program's windows, and every component it gives a text names a component of that window. A component
// missing from its window keeps its built-in text in every language, which no other test would notice.

#include "common/Programateste.h"

#include <QDomDocument>
#include <QtTest>

class TstArquivoIdioma : public QObject {
    Q_OBJECT

private slots:
    void componentesExistemNasJanelas() {
        CProgramaTeste programa;
        programa.Criar();
        // The windows are built when first needed: every one of them is wanted here.
        CriarTodasJanelas();

        QFile arquivo(QStringLiteral(VELTRACORDO_SOURCE_DIR "/src/lang/PORTUGUESE.LNG"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QDomDocument documento;
        QVERIFY(documento.setContent(&arquivo));

        QMap<QString, QWidget*> janelas;
        for (QWidget* janela : QApplication::topLevelWidgets()) janelas.insert(janela->objectName(), janela);

        QStringList faltando;
        const QDomNodeList forms = documento.elementsByTagName(QStringLiteral("FORM"));
        QVERIFY(forms.count() > 0);
        for (int i = 0; i < forms.count(); ++i) {
            const QDomElement form = forms.item(i).toElement();
            const QString nomeForm = form.attribute(QStringLiteral("name"));
            QWidget* janela = janelas.value(nomeForm);
            if (!janela) {
                faltando << QStringLiteral("form %1").arg(nomeForm);
                continue;
            }
            const QDomNodeList componentes = form.elementsByTagName(QStringLiteral("COMPONENTE"));
            for (int j = 0; j < componentes.count(); ++j) {
                const QString nome = componentes.item(j).toElement().attribute(QStringLiteral("name"));
                if (nome != janela->objectName() && !janela->findChild<QObject*>(nome))
                    faltando << QStringLiteral("%1.%2").arg(nomeForm, nome);
            }
        }
        if (!faltando.isEmpty()) qWarning().noquote() << faltando.join(u'\n');
        QVERIFY2(faltando.isEmpty(), qPrintable(QStringLiteral("%1 names with no component").arg(faltando.size())));
    }

    // The connection dialog's close button is translated like the rest of the dialog.
    void botaoFecharDaConexaoEmPortugues() {
        CProgramaTeste programa;
        programa.Iniciar();
        TelaConectar->show();
        QCOMPARE(TelaConectar->findChild<QPushButton*>("BitBtnFechar")->text(), QString("&Fechar"));
        TelaConectar->hide();
    }
};

QTEST_MAIN(TstArquivoIdioma)
#include "tst_arquivoidioma.moc"
