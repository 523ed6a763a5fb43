// The data screens as the program gets them: from the module beside it, through the program's own loader
// (this test is linked as the program is, without the screens). Each screen is built and knows its name;
// a folder without the module fails with the loader's reason, and a later call loads it.
#include "app/Janelas.h"
#include "app/Telasdados.h"
#include "common/Ambienteteste.h"

#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

class TstModuloTelas : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;

private slots:
    void cleanup() { DestruirJanelas(); }

    // First, before anything loads it.
    void pastaSemModulo() {
        QTemporaryDir vazia;
        DefinirPastaTelasDados(vazia.path());
        try {
            FabricaTelasDados();
            QFAIL("loaded a module from an empty folder");
        } catch (const std::runtime_error& erro) {
            QVERIFY2(QByteArray(erro.what()).contains("libveltracordo-telasdados.so"), erro.what());
        }
    }

    void telasDoModulo() {
        DefinirPastaTelasDados(QStringLiteral(VELTRACORDO_BINARY_DIR));
        CriarJanelas();
        const QList<QWidget*> telas{TelaColeta, TelaExportacao, TelaGrafico, TelaTabela, TelaDiagnosticos};
        const QStringList nomes{"TelaColeta", "TelaExportacao", "TelaGrafico", "TelaTabela", "TelaDiagnosticos"};
        for (int i = 0; i < telas.size(); ++i) {
            QVERIFY(telas[i]);
            QCOMPARE(telas[i]->objectName(), nomes[i]);
        }
        QCOMPARE(ContarJanelasCriadas(), 1 + int(telas.size()));
    }
};

QTEST_MAIN(TstModuloTelas)
#include "tst_modulotelas.moc"
