// The digital channels and relays against the simulated device: the three bit registers, the per-channel
// blocks of enabled channels, a full round trip, and where failures stop each direction.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Consultasdispositivo.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

using Falha = CDispositivoSimulado::Falha;
using Escrita = CBancadaTransferencia::Escrita;
using F = CBancadaTransferencia;

namespace {

// The three bit registers, then the register table over the enabled channels, up to a failure.
QList<int> SequenciaDigital(const QList<int>& habilitados, TFalha falha = {}) {
    QList<int> bits;
    for (const auto& b : CamposRegistradores::BitsDigitais) bits << b.registrador;
    return RegistradoresTabela<T_canal_digital>(CamposRegistradores::CanaisDigitais, habilitados, falha, bits);
}

T_canais_digitais TabelaCompleta() {
    T_canais_digitais t;
    for (int i = 0; i < 8; ++i) {
        T_canal_digital& c = t.Canais[std::size_t(i)];
        c.CanalHabilitado = true;
        c.ModoEntrada = i % 2 == 0;
        c.ControleInterno = i % 3 == 0;
        c.Tag = QString("Porta %1 aberta").arg(i);
        c.ValorNivel0 = -12.5f * float(i + 1);
        c.ValorNivel1 = 3.0e6f + float(i);
        c.Unidade = QString("estado %1").arg(i);
    }
    t.Reles[0] = {true, false};
    t.Reles[1] = {false, false};
    return t;
}

}  // namespace

class TstTransferenciaDigital : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_bancada;

    CGerenciadorConfiguracao& Config() { return m_bancada.configuracao; }
    CDispositivoSimulado& Dispositivo() { return m_bancada.dispositivo; }

private slots:
    void init() {
        QVERIFY(m_bancada.Conectar(false));
        Config().ConfiguracaoPadrao();
    }
    void cleanup() { m_bancada.Desconectar(); }

    void padrao() {
        QVERIFY(Config().SaveCanaisDigitais(Config().ObterCanaisDigitais()));
        // No channel enabled: the bit registers alone; every channel and relay an input under the alarms'
        // control.
        const QList<int> sequencia = SequenciaDigital({});
        QCOMPARE(m_bancada.Registros(), sequencia);
        QCOMPARE(m_bancada.Requisicoes(), int(sequencia.size()));
        for (const Escrita& e : QList<Escrita>{{1467, 0}, {737, 0}, {1465, 1023}})
            QVERIFY2(m_bancada.Escritas().contains(e), qPrintable(QString::number(e.first)));
        m_bancada.Limpar();
        QVERIFY(Config().LoadCanaisDigitais());
        QCOMPARE(m_bancada.Registros(), sequencia);
        QVERIFY(VerificarIgual(Config().ObterCanaisDigitais(), CGerenciadorConfiguracao().ObterCanaisDigitais()));
    }

    // The third channel alone, an output driven by Modbus commands.
    void umCanalSaida() {
        T_canais_digitais t = Config().ObterCanaisDigitais();
        t.Canais[2].CanalHabilitado = true;
        t.Canais[2].ModoEntrada = false;
        t.Canais[2].ControleInterno = false;
        t.Canais[2].Tag = "Sirene";
        t.Canais[2].Unidade = "on/off";
        QVERIFY(Config().SaveCanaisDigitais(t));
        QCOMPARE(m_bancada.Registros(), SequenciaDigital({2}));
        QCOMPARE(m_bancada.Requisicoes(), int(SequenciaDigital({2}).size()));
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(6));
        QList<Escrita> esperado{{1467, 4}, {737, 4}, {1465, 1019}};
        esperado << F::EscritasTexto(2608, 8, "Sirene") << F::EscritasFloat(2235, 0.0f) << F::EscritasFloat(2237, 1.0f)
                 << F::EscritasTexto(4242, 5, "on/off");
        const QList<Escrita> escritas = m_bancada.Escritas();
        for (const Escrita& e : esperado) QVERIFY2(escritas.contains(e), qPrintable(QString::number(e.first)));
    }

    // Channel bits of 737 are inverted, relay bits are not.
    void bitsDeModo_data() {
        QTest::addColumn<int>("registro737");
        QTest::addColumn<QVector<bool>>("entradas");  // channels 0-7 ModoEntrada, then relays 0-1
        QTest::newRow("257") << 257 << QVector<bool>{false, true, true, true, true, true, true, true, true, false};
        QTest::newRow("0") << 0 << QVector<bool>{true, true, true, true, true, true, true, true, false, false};
        QTest::newRow("0x0280") << 0x0280
                                << QVector<bool>{true, true, true, true, true, true, true, false, false, true};
    }
    void bitsDeModo() {
        QFETCH(int, registro737);
        QFETCH(QVector<bool>, entradas);
        Dispositivo().DefinirRegistros(1465, {0x0155, 0, 0});
        Dispositivo().DefinirRegistro(737, uint16_t(registro737));
        QVERIFY(Config().LoadCanaisDigitais());
        const T_canais_digitais t = Config().ObterCanaisDigitais();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(t.Canais[std::size_t(i)].ModoEntrada, entradas[i]);
            QCOMPARE(t.Canais[std::size_t(i)].ControleInterno, i % 2 == 0);
        }
        QCOMPARE(t.Reles[0].ModoEntrada, entradas[8]);
        QCOMPARE(t.Reles[1].ModoEntrada, entradas[9]);
        QCOMPARE(t.Reles[0].ControleInterno, true);
        QCOMPARE(t.Reles[1].ControleInterno, false);
        // Written back, the same register.
        m_bancada.Limpar();
        QVERIFY(Config().SaveCanaisDigitais(t));
        QCOMPARE(Dispositivo().ObterRegistro(737), uint16_t(registro737));
        QCOMPARE(Dispositivo().ObterRegistro(1465), uint16_t(0x0155));
    }

    void tabelaCompletaIdaEVolta() {
        const T_canais_digitais t = TabelaCompleta();
        QVERIFY(Config().SaveCanaisDigitais(t));
        // Every channel enabled: as many requests as the whole transfer's progress counts for the section.
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisDigitais(true));
        QCOMPARE(m_bancada.Registros(), SequenciaDigital({0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(Dispositivo().ObterRegistros(2257, 2), (QVector<uint16_t>{18999, 6940}));  // 3000007.0

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        m_bancada.Limpar();
        QVERIFY(lida.LoadCanaisDigitais());
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisDigitais(false));
        QCOMPARE(m_bancada.Registros(), SequenciaDigital({0, 1, 2, 3, 4, 5, 6, 7}));
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(3));
        QVERIFY(VerificarIgual(lida.ObterCanaisDigitais(), t));
    }

    // Channels 0 and 2 enabled, 1 disabled: the addresses of indexes 0 and 2, and a channel disabled on the
    // device keeps its texts and levels while its bits are updated.
    void canaisSalteados() {
        T_canais_digitais t = TabelaCompleta();
        for (int i : {1, 3, 4, 5, 6, 7}) t.Canais[std::size_t(i)].CanalHabilitado = false;
        Dispositivo().DefinirRegistros(2257, {7, 7});
        QVERIFY(Config().SaveCanaisDigitais(t));
        QCOMPARE(m_bancada.Registros(), SequenciaDigital({0, 2}));
        QCOMPARE(Dispositivo().ObterRegistros(2257, 2), (QVector<uint16_t>{7, 7}));  // channel 7 not sent

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        T_canais_digitais antes = lida.ObterCanaisDigitais();
        antes.Canais[1].Tag = "mantida";
        antes.Canais[1].ValorNivel0 = 5.0f;
        lida.DefinirCanaisDigitais(antes);
        QVERIFY(lida.LoadCanaisDigitais());
        const T_canais_digitais r = lida.ObterCanaisDigitais();
        QCOMPARE(r.Canais[1].Tag, QString("mantida"));
        QCOMPARE(r.Canais[1].ValorNivel0, 5.0f);
        QCOMPARE(r.Canais[1].ModoEntrada, t.Canais[1].ModoEntrada);
        QCOMPARE(r.Canais[1].ControleInterno, t.Canais[1].ControleInterno);
        QVERIFY(VerificarIgual(r.Canais[2], t.Canais[2]));
    }

    void escritaQueFalha() {
        Dispositivo().InjetarFalha(2236, Falha::Excecao, -1);  // low half of channel 2's level 0
        QVERIFY(!Config().SaveCanaisDigitais(TabelaCompleta()));
        const QList<int> sequencia = SequenciaDigital({0, 1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(m_bancada.Registros(), sequencia.mid(0, sequencia.indexOf(2236) + 1));
    }

    // The second half of channel 0's level 1 fails: every enabled tag and channel 0's level 0 are in, its
    // level 1 is 0.0, no unit is read.
    void leituraQueFalhaNoNivel() {
        QVERIFY(Config().SaveCanaisDigitais(TabelaCompleta()));
        Config().ConfiguracaoPadrao();
        m_bancada.Limpar();
        Dispositivo().InjetarFalha(2230, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisDigitais());
        const T_canais_digitais r = Config().ObterCanaisDigitais();
        const T_canais_digitais t = TabelaCompleta();
        for (int i = 0; i < 8; ++i) QCOMPARE(r.Canais[std::size_t(i)].Tag, t.Canais[std::size_t(i)].Tag);
        QCOMPARE(r.Canais[0].ValorNivel0, t.Canais[0].ValorNivel0);
        QCOMPARE(r.Canais[0].ValorNivel1, 0.0f);
        QCOMPARE(r.Canais[0].Unidade, QString());
        QCOMPARE(m_bancada.Registros().last(), 2230);
    }

    // A failed bit register: the members of the registers read before it stay, none of its own change.
    void leituraQueFalhaNosBits() {
        QVERIFY(Config().SaveCanaisDigitais(TabelaCompleta()));
        Config().ConfiguracaoPadrao();
        m_bancada.Limpar();
        Dispositivo().InjetarFalha(1465, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisDigitais());
        const T_canais_digitais r = Config().ObterCanaisDigitais();
        const T_canais_digitais t = TabelaCompleta();
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(r.Canais[std::size_t(i)].CanalHabilitado, true);
            QCOMPARE(r.Canais[std::size_t(i)].ModoEntrada, t.Canais[std::size_t(i)].ModoEntrada);
            QCOMPARE(r.Canais[std::size_t(i)].ControleInterno, true);  // the default, unchanged
        }
        QCOMPARE(r.Reles[0].ModoEntrada, true);
        QCOMPARE(m_bancada.Registros(), SequenciaDigital({0, 1, 2, 3, 4, 5, 6, 7}, TFalha{1465}));
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaDigital)
#include "tst_transferenciadigital.moc"
