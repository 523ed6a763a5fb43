// An operation stopped while its request waits on the simulated device, over Modbus TCP and RTU: the wait
// ends as soon as the stop is asked for (while the windows paint), no further attempt goes out, and the next
// operation's request is answered at its first attempt with its own reply, not with what was still on its way
// for the request cut short. Each attempt's time-out alone is longer than the bound the stop is held to, so a
// stop that waits one out fails whatever the machine's speed.
#include "common/Ambienteteste.h"
#include "core/Espera.h"
#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"

#include "simdevice/Dispositivosimulado.h"

#include <QElapsedTimer>
#include <QtTest>

using Falha = CDispositivoSimulado::Falha;
Q_DECLARE_METATYPE(CDispositivoSimulado::Falha)

namespace {
// The connection dialog's usual time-out over TCP; over RTU the extra time on top of what the line needs.
constexpr int TimeoutMs = 3000;
// Below one attempt's time-out, far above what the stop takes.
constexpr qint64 LimiteMs = 2000;
constexpr int Cortada = 2000;
constexpr int Seguinte = 2001;
}  // namespace

class TstInterrupcao : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CDispositivoSimulado m_dispositivo;
    CGerenciadorComunicacao m_comunicacao;

    CAcessoRegistradores& Acesso() {
        return m_comunicacao.ObterGerenciadorSerial() ? m_comunicacao.ObterGerenciadorSerial()->ObterAcesso()
                                                      : m_comunicacao.ObterGerenciadorEthernet()->ObterAcesso();
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro()));
        QVERIFY2(m_dispositivo.IniciarRtu(1), qPrintable(m_dispositivo.UltimoErro()));
    }
    void cleanup() {
        CEspera::DefinirProcessador({});
        m_comunicacao.Desconectar();
        m_dispositivo.LimparFalhas();
        m_dispositivo.LimparRequisicoes();
    }

    void paradaDuranteAEspera_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<int>("parametro");
        // The stop comes this long after the request reached the device, at the first paint after.
        QTest::addColumn<int>("depoisMs");
        QTest::newRow("TCP, silent device") << false << Falha::Silencio << 0 << 0;
        QTest::newRow("RTU, silent device") << true << Falha::Silencio << 0 << 0;
        // Part of the reply is in when the stop comes; the rest would follow.
        QTest::newRow("TCP, reply cut short") << false << Falha::Gotejamento << 400 << 100;
        // At 1200 baud: the reply comes after the stop, while the next request may already be on the line.
        QTest::newRow("RTU, late reply") << true << Falha::Atraso << 300 << 0;
    }
    void paradaDuranteAEspera() {
        QFETCH(bool, serial);
        QFETCH(Falha, falha);
        QFETCH(int, parametro);
        QFETCH(int, depoisMs);
        if (serial)
            QVERIFY(m_comunicacao.ConectarSerial(m_dispositivo.CaminhoPty(), 0, 0, 2, TimeoutMs));
        else
            QVERIFY(m_comunicacao.ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()),
                                                   QString::number(TimeoutMs), "0"));
        m_dispositivo.DefinirRegistro(Cortada, 0x1111);
        m_dispositivo.DefinirRegistro(Seguinte, 0x2222);
        m_dispositivo.InjetarFalha(Cortada, falha, -1, parametro);

        QElapsedTimer desdeAParada;
        QElapsedTimer desdeOPedido;
        CEspera::DefinirProcessador([&] {
            if (desdeAParada.isValid() || m_dispositivo.ContarRequisicoes() == 0) return;
            if (!desdeOPedido.isValid()) desdeOPedido.start();
            if (desdeOPedido.elapsed() < depoisMs) return;
            desdeAParada.start();
            COperacaoLigacao::Interromper();
        });
        {
            COperacaoLigacao operacao;
            uint16_t valor = 0;
            QVERIFY(!Acesso().Requisicao(3, &valor, 1, Cortada));
            QVERIFY(desdeAParada.isValid());
            const qint64 ms = desdeAParada.elapsed();
            QVERIFY2(ms < LimiteMs, qPrintable(QString::number(ms)));
            QCOMPARE(m_dispositivo.ContarRequisicoes(), 1);
        }
        CEspera::DefinirProcessador({});
        // The device answers again, the next request a little late: what was still on its way for the
        // request cut short comes first, alone.
        m_dispositivo.LimparFalhas();
        m_dispositivo.InjetarFalha(Seguinte, Falha::Atraso, 1, 100);

        COperacaoLigacao proxima;
        uint16_t valor = 0;
        QVERIFY(Acesso().Requisicao(3, &valor, 1, Seguinte));
        QCOMPARE(valor, uint16_t(0x2222));
        QCOMPARE(m_dispositivo.ContarRequisicoes(), 2);
    }
};

QTEST_GUILESS_MAIN(TstInterrupcao)
#include "tst_interrupcao.moc"
