// The configuration files the program writes, byte for byte: a new configuration's defaults, every fixture
// read and written again, and a configuration with something in every field, under both decimal
// separators, against the copies kept in tests/model/config/golden. A change to the writer or the reader that
// moves one byte shows here. VELTRACORDO_GRAVAR_REFERENCIAS=1 writes the copies anew instead of comparing
// (for a deliberate change); with tests/model/transfer/golden they are every reference the tests keep.
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Camposconfiguracao.h"
#include "common/Localteste.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>

namespace {

const QString kDados = QStringLiteral(VELTRACORDO_TEST_DATA);
const QString kReferencias = QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/config/golden/");

}  // namespace

class TstArquivosReferencia : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    std::optional<CLocalTeste> m_local;

private slots:
    void initTestCase() {
        m_local.emplace(QLocale(QLocale::Portuguese, QLocale::Brazil));
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2012, 4, 20), QTime(10, 30)); });
    }
    void cleanupTestCase() {
        CRelogio::DefinirFonte({});
        m_local.reset();
    }

    // Source ("defaults" a new configuration at 10:30, "full" the full configuration, else a fixture under
    // tests/data), separator, reference file.
    void igualAReferencia_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("defaults") << "defaults"
                                  << ","
                                  << "configuracao_padrao.KVZ";
        QTest::newRow("minimal fixture") << "xml/configuracao_minima.KVZ"
                                         << ","
                                         << "configuracao_minima.KVZ";
        QTest::newRow("full, comma") << "full"
                                     << ","
                                     << "completa_virgula.KVZ";
        QTest::newRow("full, point") << "full"
                                     << "."
                                     << "completa_ponto.KVZ";
    }
    void igualAReferencia() {
        QFETCH(QString, origem);
        QFETCH(QString, separador);
        QFETCH(QString, referencia);
        CFormatoNumerico::DefinirSeparadorDecimal(separador);

        CGerenciadorConfiguracao g;
        if (origem == "full") {
            PreencherConfiguracaoCompleta(g);
        } else if (origem != "defaults") {
            g.DefinirNomeArquivo(kDados + "/" + origem);
            QVERIFY(g.CarregarArquivo());
        }
        g.DefinirNomeArquivo(m_ambiente.caminho(referencia));
        QVERIFY(g.SalvarArquivo(ObterTudo(g)));
        const QByteArray escrito = LerArquivo(g.ObterNomeArquivo());

        if (qEnvironmentVariableIsSet("VELTRACORDO_GRAVAR_REFERENCIAS")) {
            QFile f(kReferencias + referencia);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(escrito);
            return;
        }
        const QByteArray esperado = LerArquivo(kReferencias + referencia);
        QVERIFY(!esperado.isEmpty());
        if (escrito != esperado) {
            qsizetype i = 0;
            while (i < escrito.size() && i < esperado.size() && escrito[i] == esperado[i]) ++i;
            QFAIL(qPrintable(QStringLiteral("differs at byte %1: wrote ...%2, expected ...%3")
                                 .arg(i)
                                 .arg(QString::fromUtf8(escrito.mid(std::max<qsizetype>(0, i - 60), 120)),
                                      QString::fromUtf8(esperado.mid(std::max<qsizetype>(0, i - 60), 120)))));
        }
    }
};

QTEST_MAIN(TstArquivosReferencia)
#include "tst_arquivosreferencia.moc"
