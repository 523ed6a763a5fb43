// The data screens as the program gets them: from the module beside it, through the program's own loader
// (this test is linked as the program is, without the screens). Each screen is built and knows its name;
// a folder without the module fails with the loader's reason, a module of another build is refused without
// being loaded, the main window stays on screen after a screen could not be opened, and a later call loads
// the program's own.
#include "app/Formprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Janelas.h"
#include "common/Ambienteteste.h"
#include "common/Roteirostelas.h"
#include "connection/Telasdados.h"
#include "core/Chavespreferencias.h"
#include "core/Gerenciadorpreferencias.h"
#include "widgets/Caixadialogo.h"

#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

#include <stdexcept>

namespace {
// Writes into `pasta` the program's module but for one character of its stamp: a module of another build.
// Its path, or empty when it could not be written.
QString EscreverModuloDeOutraCompilacao(const QTemporaryDir& pasta) {
    QFile arquivo(QStringLiteral(VELTRACORDO_BINARY_DIR "/") + ARQUIVO_TELAS_DADOS);
    if (!arquivo.open(QIODevice::ReadOnly)) return QString();
    QByteArray conteudo = arquivo.readAll();
    const QByteArray carimbo = ObterCarimboPrograma();
    const qsizetype lugar = conteudo.indexOf(carimbo);
    if (lugar < 0) return QString();
    conteudo[lugar] = carimbo[0] == '0' ? '1' : '0';
    const QString copia = pasta.filePath(ARQUIVO_TELAS_DADOS);
    QFile escrita(copia);
    if (!escrita.open(QIODevice::WriteOnly) || escrita.write(conteudo) != conteudo.size()) return QString();
    return copia;
}
}  // namespace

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
        QTemporaryDir outra;
        const QString copia = EscreverModuloDeOutraCompilacao(outra);
        QVERIFY(!copia.isEmpty());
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

    // A screen that cannot be opened (its module refused, or missing) leaves the main window on screen and
    // answering, whether a command or the start-up action asked for it, and either says why in the program's
    // language, naming the file.
    void principalNaTelaAposRecusa_data() {
        QTest::addColumn<QString>("botao");  // the main window's command; empty: the start-up action
        QTest::addColumn<int>("acao");
        QTest::addColumn<bool>("modulo");  // the folder holds a module of another build; otherwise none
        QTest::newRow("coleta") << "SpeedButton5" << 0 << true;
        QTest::newRow("diagnostico") << "SpeedButton4" << 0 << true;
        QTest::newRow("acao inicial 3") << "" << 3 << true;
        QTest::newRow("acao inicial 4") << "" << 4 << true;
        QTest::newRow("coleta sem modulo") << "SpeedButton5" << 0 << false;
        QTest::newRow("acao inicial 4 sem modulo") << "" << 4 << false;
    }
    void principalNaTelaAposRecusa() {
        QFETCH(QString, botao);
        QFETCH(int, acao);
        QFETCH(bool, modulo);
        QTemporaryDir outra;
        const QString copia = modulo ? EscreverModuloDeOutraCompilacao(outra) : outra.filePath(ARQUIVO_TELAS_DADOS);
        QVERIFY(!copia.isEmpty());
        DefinirPastaTelasDados(outra.path());
        CRoteirosTelas roteiros;  // the shipped language file
        QStringList caixas;
        CCaixaDialogo::DefinirRespondedor([&](const PedidoCaixa& pedido) {
            caixas << pedido.texto;
            return RespostaCaixa::Ok;
        });
        CriarJanelas();
        TelaPrincipal->show();
        TelaPrincipal->TimerPreferencias->stop();
        QVERIFY(QTest::qWaitForWindowActive(TelaPrincipal));

        if (botao.isEmpty()) {
            Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_SPLASH, "0");
            Aplicacao->GerenciadorPreferencias->DefinirPreferencia(SEC_PREFERENCIAS_ACAO, KEY_ACTION,
                                                                   QString::number(acao));
            TelaPrincipal->TimerPreferenciasTimer();
        } else {
            TelaPrincipal->findChild<QPushButton*>(botao)->click();
        }
        const QString esperada =
            modulo ? "O módulo das telas de dados não pôde ser lido ou não pertence a esta compilação do "
                     "programa (instale os dois juntos): " +
                         copia
                   : "Não foi possível carregar o módulo das telas de dados: " + copia + ": não existe";
        QCOMPARE(caixas, QStringList{esperada});
        CCaixaDialogo::DefinirRespondedor({});
        QVERIFY(roteiros.telasMostradas.isEmpty());
        QVERIFY(TelaPrincipal->isVisible());
        QVERIFY(!TelaPrincipal->isMinimized());
        QTRY_VERIFY(TelaPrincipal->isActiveWindow());
        QVERIFY(!QApplication::activeModalWidget());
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
