// The alarm table against the simulated device: the count and the alarms in use, the source channel named
// after the current channel tables, counts the table cannot hold, and failures.
#include "common/Ambienteteste.h"
#include "common/Consultasdispositivo.h"

#include "link/Gerenciadorconexoesseriais.h"
#include "link/Modbus.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

// Exercises the alarm table's save and load through the simulated device, checking both the exact
// registers requested and what ends up in the manager's copy.
class TstTransferenciaAlarmes : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    // The bench holds the simulated device and the configuration manager shared by every slot;
    // `init` resets it before each one.
    CBancadaTransferencia m_b;

    // Builds distinct values for each index: for i = 0 the channel is 224 (analog 0 in value
    // form), the set point 1.5, the condition 1, the recipients mask 1 and the hysteresis 0.25,
    // while channels cycle through the eight analog ones.
    static T_alarme Alarme(int i) {
        T_alarme a;
        a.Canal = static_cast<int16_t>(224 + 2 * (i % 8));
        a.ValorReferencia = 1.5f + static_cast<float>(i);
        a.Condicao = static_cast<int16_t>(1 + i % 6);
        a.EventoAssociado = static_cast<int16_t>(EventoRele1 | EventoEmail | EventoSaidaDigital(i % 8));
        a.EmailsDestino = static_cast<int16_t>(1 << (i % 10));
        a.Histerese = 0.25f * static_cast<float>(i + 1);
        return a;
    }

    // Fills every entry whatever the count, so any entry written or read past the count would show
    // in the requests.
    static T_alarmes Tabela(int quantos) {
        T_alarmes t;
        t.NoAlarmesConfigurados = quantos;
        for (int i = 0; i < int(NumAlarmes); ++i) t.Alarmes[i] = Alarme(i);
        return t;
    }

    // Entries the read must not touch show as themselves.
    T_alarmes Sujar() {
        // The odd values (count 99, 77, 7.0, "x", remote kind) are never produced by a read, and
        // the table is stored in the manager and returned so a slot can compare against it.
        T_alarmes t;
        t.NoAlarmesConfigurados = 99;
        for (T_alarme& a : t.Alarmes) {
            a.Tag = a.NomeCanal = "x";
            a.Canal = a.Condicao = a.EventoAssociado = a.EmailsDestino = 77;
            a.TipoCanal = tcRemoto;
            a.ValorReferencia = a.Histerese = 7.0f;
        }
        m_b.configuracao.DefinirAlarmes(t);
        return t;
    }

private slots:
    // Connects the bench once and starts the device's serial side with unit 1, which
    // `pelaLinhaSerial` reaches through the device's pty.
    void initTestCase() {
        QVERIFY2(m_b.Conectar(false), qPrintable(m_b.dispositivo.UltimoErro()));
        QVERIFY2(m_b.dispositivo.IniciarRtu(1), qPrintable(m_b.dispositivo.UltimoErro()));
    }
    // Analog tags AN0 to AN7 let a loaded alarm's channel name show which channel was resolved.
    void init() {
        Recomecar(m_b);
        T_canais_analogicos a = m_b.configuracao.ObterCanaisAnalogicos();
        for (std::size_t i = 0; i < a.Canais.size(); ++i) a.Canais[i].Tag = QString("AN%1").arg(i);
        m_b.configuracao.DefinirCanaisAnalogicos(a);
    }

    // With a count of zero, only the count register 5240 is written and read, and every entry
    // keeps its dirty values.
    void contagemZero() {
        QVERIFY(m_b.configuracao.SaveAlarmes(Tabela(0)));
        QCOMPARE(m_b.dispositivo.Escritas(), (QList<QPair<int, uint16_t>>{{5240, 0}}));
        const T_alarmes antes = Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadAlarmes());
        QCOMPARE(RegistrosLidos(m_b.dispositivo), QList<int>{5240});
        T_alarmes esperado = antes;
        esperado.NoAlarmesConfigurados = 0;
        QVERIFY(VerificarIgual(m_b.configuracao.ObterAlarmes(), esperado));
    }

    // Each alarm takes eight registers after the count at 5240: channel, set point in two words
    // with the high word first (1.5f is 0x3FC00000), condition, event, recipients, and hysteresis
    // in two words (0.25f is 0x3E800000). Three alarms give 1 + 3·8 = 25 single-register writes,
    // ending at 5264.
    void escritaDeTres() {
        QVERIFY(m_b.configuracao.SaveAlarmes(Tabela(3)));
        const QList<QPair<int, uint16_t>> esperado{
            {5240, 3},
            // alarm 1: analog channel 0, set point 1.5, ">", relay 1 + e-mail + output 1, recipient 1, 0.25
            {5241, 224},
            {5242, 0x3FC0},
            {5243, 0},
            {5244, 1},
            {5245, 0x0501},
            {5246, 1},
            {5247, 0x3E80},
            {5248, 0},
            {5249, 226},
            {5250, 0x4020},
            {5251, 0},
            {5252, 2},
            {5253, 0x0502},
            {5254, 2},
            {5255, 0x3F00},
            {5256, 0},
            {5257, 228},
            {5258, 0x4060},
            {5259, 0},
            {5260, 3},
            {5261, 0x0504},
            {5262, 4},
            {5263, 0x3F40},
            {5264, 0}};
        QCOMPARE(m_b.dispositivo.Escritas(), esperado);
    }

    // With all 32 alarms in use, 1 + 32·8 = 257 registers are written and read in the table's
    // order.
    void idaEVolta() {
        const T_alarmes t = Tabela(32);
        QVERIFY(m_b.configuracao.SaveAlarmes(t));
        // Every alarm in use: as many requests as the whole transfer's progress counts for the section.
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesAlarmes(true));
        const QList<int> sequencia =
            RegistradoresTabela<T_alarme>(CamposRegistradores::Alarmes, CBancadaTransferencia::Faixa(0, 32));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), sequencia);
        Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadAlarmes());
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesAlarmes(false));
        QCOMPARE(RegistrosLidos(m_b.dispositivo), sequencia);
        const T_alarmes lido = m_b.configuracao.ObterAlarmes();
        QCOMPARE(lido.NoAlarmesConfigurados, 32);
        for (int i = 0; i < int(NumAlarmes); ++i) {
            T_alarme esperado = t.Alarmes[i];
            // The tag, channel name and kind are not among the registers; the read derives them
            // from the alarm number and the manager's analog tags, with i % 8 following `Alarme`'s
            // channel cycle.
            esperado.Tag = QString("Alarm: %1").arg(i + 1);
            esperado.NomeCanal = QString("AN%1").arg(i % 8);
            esperado.TipoCanal = tcAnalogico;
            QVERIFY2(VerificarIgual(lido.Alarmes[i], esperado), qPrintable(QString::number(i)));
        }
    }

    // The source channel is named after the channel tables the manager holds.
    void canalDeOrigem_data() {
        // 226 = 224 + 2 is AN1, index form 5 = 3 + 2 is AN2, odd 227 keeps the analog kind with no
        // name, 700 lies past every range, and 0xFFFF read as a signed 16-bit value is -1.
        QTest::addColumn<int>("registro");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::newRow("second analog") << 226 << 226 << "AN1" << int(tcAnalogico);
        QTest::newRow("analog, index form") << 5 << 5 << "AN2" << int(tcAnalogico);
        QTest::newRow("odd analog register") << 227 << 227 << "" << int(tcAnalogico);
        QTest::newRow("no channel") << 700 << 700 << "" << int(tcNenhum);
        QTest::newRow("negative") << 0xFFFF << -1 << "" << int(tcNenhum);
    }
    void canalDeOrigem() {
        QFETCH(int, registro);
        QFETCH(int, canal);
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        // Sets the device registers directly, so the read works on a count of 1 and the given
        // channel for alarm 1.
        m_b.dispositivo.DefinirRegistro(5240, 1);
        m_b.dispositivo.DefinirRegistro(5241, static_cast<uint16_t>(registro));
        QVERIFY(m_b.configuracao.LoadAlarmes());
        const T_alarme a = m_b.configuracao.ObterAlarmes().Alarmes[0];
        QCOMPARE(a.Canal, int16_t(canal));
        QCOMPARE(a.NomeCanal, nome);
        QCOMPARE(int(a.TipoCanal), tipo);
        QCOMPARE(a.Tag, QString("Alarm: 1"));
    }

    // 65535 is read as a count of -1: the load still succeeds, makes only the count request and
    // leaves the entries alone.
    void contagemNegativa() {
        const T_alarmes antes = Sujar();
        m_b.dispositivo.DefinirRegistro(5240, 65535);
        QVERIFY(m_b.configuracao.LoadAlarmes());
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 1);
        QCOMPARE(m_b.configuracao.ObterAlarmes().NoAlarmesConfigurados, -1);
        QVERIFY(VerificarIgual(m_b.configuracao.ObterAlarmes().Alarmes[0], antes.Alarmes[0]));
    }

    // The registers after the 32nd alarm are the Ethernet settings: a larger count is never followed.
    void contagemAcimaDaTabela() {
        // A count of 33 is refused before any request. A device count of 40 then stops the read
        // after 257 registers, and register 5497, just past alarm 32, is never read even though it
        // holds a value.
        QVERIFY(!m_b.configuracao.SaveAlarmes(Tabela(33)));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);

        QVERIFY(m_b.configuracao.SaveAlarmes(Tabela(32)));
        m_b.dispositivo.DefinirRegistro(5240, 40);
        m_b.dispositivo.DefinirRegistro(5497, 1);
        Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(!m_b.configuracao.LoadAlarmes());
        QCOMPARE(RegistrosLidos(m_b.dispositivo), CBancadaTransferencia::Faixa(5240, 257));
        const T_alarmes lido = m_b.configuracao.ObterAlarmes();
        QCOMPARE(lido.Alarmes[31].Histerese, Alarme(31).Histerese);
        QCOMPARE(lido.Alarmes[31].Tag, QString("Alarm: 32"));
    }

    // The first failed request ends the read; the count and the fields before it are stored, the rest
    // keep what they held.
    void falhaDeLeitura_data() {
        // Alarm 2 starts at 5249, so 5252 is its condition and 5251 the second word of its set
        // point; when that word fails the whole set point keeps its dirty 7.0.
        QTest::addColumn<int>("registro");
        QTest::newRow("condition of alarm 2") << 5252;
        QTest::newRow("low word of set point of alarm 2") << 5251;
    }
    void falhaDeLeitura() {
        QFETCH(int, registro);
        QVERIFY(m_b.configuracao.SaveAlarmes(Tabela(3)));
        const T_alarmes antes = Sujar();
        m_b.dispositivo.InjetarFalha(registro, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadAlarmes());
        const T_alarmes lido = m_b.configuracao.ObterAlarmes();
        QCOMPARE(lido.NoAlarmesConfigurados, 3);
        QCOMPARE(lido.Alarmes[0].Histerese, Alarme(0).Histerese);
        QCOMPARE(lido.Alarmes[1].Canal, Alarme(1).Canal);
        QCOMPARE(lido.Alarmes[1].ValorReferencia, registro == 5252 ? Alarme(1).ValorReferencia : 7.0f);
        QCOMPARE(lido.Alarmes[1].Condicao, antes.Alarmes[1].Condicao);
        QVERIFY(VerificarIgual(lido.Alarmes[2], antes.Alarmes[2]));
    }

    // Alarm 2's event register is 5253; the failed write is the last one recorded, and nothing
    // after it is attempted.
    void falhaDeEscrita() {
        m_b.dispositivo.InjetarFalha(5253, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.SaveAlarmes(Tabela(3)));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo).last(), 5253);
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(5254));
    }

    // The serial link sends the same requests.
    void pelaLinhaSerial() {
        // A one-alarm table takes nine registers (5240 to 5248) each way, and every recorded
        // request must have arrived over the serial side, not TCP.
        CGerenciadorComunicacao serial;
        QVERIFY(serial.ConectarSerial(m_b.dispositivo.CaminhoPty(), 8, 0, 2, 300));
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&serial);
        QVERIFY(g.SaveAlarmes(Tabela(1)));
        QVERIFY(g.LoadAlarmes());
        QVERIFY(serial.Desconectar());
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), CBancadaTransferencia::Faixa(5240, 9));
        QCOMPARE(RegistrosLidos(m_b.dispositivo), CBancadaTransferencia::Faixa(5240, 9));
        QCOMPARE(g.ObterAlarmes().Alarmes[0].ValorReferencia, 1.5f);
        for (const auto& q : m_b.dispositivo.Requisicoes()) QVERIFY(!q.tcp);
    }

    // A manager that never connected makes no request: the save fails, the load succeeds, and the
    // table is unchanged.
    void semLigacao() {
        CGerenciadorComunicacao desligado;
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&desligado);
        const T_alarmes antes = g.ObterAlarmes();
        QVERIFY(!g.SaveAlarmes(Tabela(3)));
        QVERIFY(g.LoadAlarmes());
        QVERIFY(VerificarIgual(g.ObterAlarmes(), antes));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaAlarmes)
#include "tst_transferenciaalarmes.moc"
