// The download's progress thread: the progress bar moves while a download through the real library runs on
// its own thread, the window thread goes on with its own timers and takes no click, and a download that
// raises instead of returning reports the error code.

#include "common/Ambienteteste.h"
#include "common/Bancadacoleta.h"

#include "download/Deviceinterface.h"
#include "download/Managerprogress.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using TMemoria = CMemoriaMedicoes::TMemoria;
using Falha = CDispositivoSimulado::Falha;

namespace {
const QDateTime Dia1(QDate(2024, 3, 1), QTime(10, 0));
}  // namespace

class TesteManagerProgress : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;

private slots:
    void progressoSobeAte100() {
        CBancadaColeta b;
        QVERIFY(b.Valida());
        // Enough words for many window reads, each one answered a little late.
        b.Acrescentar(TMemoria::Flash, CBancadaColeta::Canais({"T1", "T2", "T3", "T4"}), Dia1, 600);
        QVERIFY(b.Conectar(false));
        b.dispositivo.InjetarFalha(-1, Falha::Atraso, -1, 8);

        QWidget janela;
        QProgressBar barra(&janela);
        QPushButton botao(&janela);
        QVector<int> valores;
        bool botaoHabilitadoDurante = false;
        connect(&barra, &QProgressBar::valueChanged, [&](int v) {
            valores << v;
            botaoHabilitadoDurante = botaoHabilitadoDurante || (v < 100 && botao.isEnabled());
        });
        int batidas = 0;
        QTimer outro;
        connect(&outro, &QTimer::timeout, [&] { ++batidas; });
        outro.start(10);

        ManagerProgress progresso;
        progresso.DefinirBarraProgresso(&barra);
        progresso.DefinirDeviceInterface(b.adaptador.get());
        progresso.DefinirControlesBloqueados({&botao});
        const int codigo = progresso.Executar(
            [&](DeviceInterface& a) { return a.DownloadFlash(CBancadaColeta::Serie, b.Destino(), 0); });
        QCOMPARE(codigo, 1);
        QCOMPARE(barra.value(), 100);
        QVERIFY(std::is_sorted(valores.begin(), valores.end()));
        int intermediarios = 0;
        for (int v : valores) intermediarios += (v > 0 && v < 100);
        QVERIFY2(intermediarios >= 3, qPrintable(QString("values seen: %1").arg(valores.size())));
        QVERIFY(!botaoHabilitadoDurante);
        QVERIFY(botao.isEnabled());
        QVERIFY(batidas > 5);  // the window thread went on with its own timers
        QCOMPARE(b.LerColecao().ContarAmostras(), 2400);

        // A download that raises instead of returning reports the error code.
        QCOMPARE(progresso.Executar([](DeviceInterface&) -> int { throw 1; }), ManagerProgress::CodigoErro);
    }
};

QTEST_MAIN(TesteManagerProgress)
#include "tst_managerprogress.moc"
