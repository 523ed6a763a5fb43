// The requests of a whole write and a whole read of a configuration with something in every field, one
// line each as the simulated device recorded them, against the copy kept in tests/model/transfer/golden: a
// change to any section transfer that adds, drops, reorders or alters one request shows here.
// VELTRACORDO_GRAVAR_REFERENCIAS=1 writes the copy anew instead of comparing (for a deliberate change).
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Camposconfiguracao.h"

#include "core/Espera.h"
#include "transfer/Transferenciacompleta.h"

#include <QFile>
#include <QtTest>

namespace {

const QString kReferencia = QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/transfer/golden/requisicoes.txt");

// "function register value" for a write, "function register count" for a read.
QByteArray Linhas(const CDispositivoSimulado& d) {
    QByteArray texto;
    for (const auto& r : d.Requisicoes())
        texto += QByteArray::number(r.funcao) + ' ' + QByteArray::number(r.endereco) + ' ' +
                 QByteArray::number(r.funcao == 6 ? int(r.valor) : r.quantidade) + '\n';
    return texto;
}

}  // namespace

class TstRequisicoesReferencia : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;

private slots:
    void initTestCase() {
        // The data-loss question is answered Yes.
        T_progresso_transferencia progresso;
        progresso.Perguntar = [](const QString&, const QString&) { return true; };
        m_b.configuracao.Transferencia().DefinirProgresso(progresso);
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2013, 6, 2), QTime(8, 30, 15)); });
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }

    void escritaELeituraIguaisAReferencia() {
        QVERIFY(m_b.Conectar(false));
        PreencherConfiguracaoCompleta(m_b.configuracao);
        QCOMPARE(m_b.configuracao.SaveConfiguracao(), 1);
        QByteArray texto = "# write\n" + Linhas(m_b.dispositivo);

        QVERIFY(m_b.Conectar(false));
        m_b.configuracao.ConfiguracaoPadrao();
        QVERIFY(m_b.configuracao.LoadConfiguracao());
        texto += "# read\n" + Linhas(m_b.dispositivo);

        if (qEnvironmentVariableIsSet("VELTRACORDO_GRAVAR_REFERENCIAS")) {
            QFile f(kReferencia);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto);
            return;
        }
        const QList<QByteArray> esperado = LerArquivo(kReferencia).split('\n');
        const QList<QByteArray> enviado = texto.split('\n');
        for (qsizetype i = 0; i < std::min(esperado.size(), enviado.size()); ++i)
            if (enviado[i] != esperado[i])
                QFAIL(qPrintable(QStringLiteral("request line %1: sent \"%2\", expected \"%3\"")
                                     .arg(i + 1)
                                     .arg(QString::fromLatin1(enviado[i]), QString::fromLatin1(esperado[i]))));
        QCOMPARE(enviado.size(), esperado.size());
    }
};

QTEST_MAIN(TstRequisicoesReferencia)
#include "tst_requisicoesreferencia.moc"
