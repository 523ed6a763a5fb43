// The data screens as the program gets them: from the module beside it, through the program's own loader
// (this test is linked as the program is, without the screens). Each screen is built and knows its name;
// a folder without the module fails with the loader's reason, a module of another build is refused without
// being loaded, and a later call loads the program's own.
#include "app/Janelas.h"
#include "common/Ambienteteste.h"
#include "connection/Telasdados.h"

#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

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

    // A module whose stamp is another build's: the same file but for one character of its stamp.
    void moduloDeOutraCompilacao() {
        const QString proprio = QStringLiteral(VELTRACORDO_BINARY_DIR "/") + ARQUIVO_TELAS_DADOS;
        QCOMPARE(LerCarimboModulo(proprio), ObterCarimboPrograma());
        QFile arquivo(proprio);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QByteArray conteudo = arquivo.readAll();
        const QByteArray carimbo = ObterCarimboPrograma();
        const qsizetype lugar = conteudo.indexOf(carimbo);
        QVERIFY(lugar >= 0);
        conteudo[lugar] = carimbo[0] == '0' ? '1' : '0';
        QTemporaryDir outra;
        const QString copia = outra.filePath(ARQUIVO_TELAS_DADOS);
        QFile escrita(copia);
        QVERIFY(escrita.open(QIODevice::WriteOnly));
        QCOMPARE(escrita.write(conteudo), conteudo.size());
        escrita.close();
        QVERIFY(LerCarimboModulo(copia) != ObterCarimboPrograma());

        DefinirPastaTelasDados(outra.path());
        try {
            FabricaTelasDados();
            QFAIL("loaded a module of another build");
        } catch (const std::runtime_error& erro) {
            QVERIFY2(QByteArray(erro.what()).contains("not of this build"), erro.what());
        }
        QVERIFY(!dlopen(QFile::encodeName(copia).constData(), RTLD_NOW | RTLD_NOLOAD));
        // Not a module file at all.
        QCOMPARE(LerCarimboModulo(QStringLiteral(VELTRACORDO_BINARY_DIR "/PORTUGUESE.LNG")), QByteArray());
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
