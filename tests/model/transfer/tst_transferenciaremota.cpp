// The remote-channel table against the simulated device: the polling settings, the channel table that
// goes only to a master port, encodings (the error value as a 16-bit integer), a full round trip and where
// failures stop each direction.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Consultasdispositivo.h"
#include "transfer/Secoesdispositivo.h"

#include <QTimer>
#include <QtTest>

#include <limits>

using Falha = CDispositivoSimulado::Falha;
using Escrita = CBancadaTransferencia::Escrita;
using F = CBancadaTransferencia;

namespace {

// The polling settings, then the channel table over the enabled channels, as the register tables have them.
QList<int> SequenciaRemota(const QList<int>& habilitados) {
    // The list of registers a transfer touches, in order: the four polling settings, then the
    // channel table for the given indexes. Tests compare the registers read or written, and
    // cut-off prefixes of them, against it.
    return RegistradoresTabela(CamposRegistradores::AjustesCanaisRemotos) +
           RegistradoresTabela<T_canal_remoto>(CamposRegistradores::CanaisRemotos, habilitados);
}

// Faixa(start, count): here the 64 channel indexes 0 to 63.
QList<int> Todos() { return F::Faixa(0, 64); }

// Each channel's values depend on its index, so a register landing at the wrong channel shows up.
// Tags are cut to 16 characters, and the error values are whole numbers (-100 to -163), so the
// integer the device holds reads back equal.
T_canais_remotos TabelaCompleta() {
    T_canais_remotos t;
    t.IntervaloVarredura = 600;
    t.Retentativas = 7;
    t.TempoMaxResposta = 2500;
    t.TempoMinEntreComandos = 300;
    for (int i = 0; i < 64; ++i) {
        T_canal_remoto& c = t.Canais[std::size_t(i)];
        c.CanalHabilitado = true;
        // For i = 3 this gives "Medidor 03 linha A", and left(16) leaves "Medidor 03 linha".
        c.Tag = QString("Medidor %1 linha A").arg(i, 2, 10, QChar('0')).left(16);
        c.Endereco = 2 + i;
        // The Modbus command cycles 1 to 4 and the register count 2 to 4, while the start reaches
        // 40000 + 6300 = 46300 at channel 63.
        c.ComandoModbus = 1 + i % 4;
        c.RegistradorInicial = 40000 + 100 * i;  // unsigned on the device
        c.NoRegistradores = 2 + i % 3;
        c.ValorErro = float(-100 - i);
        c.Unidade = QString("m3/h %1").arg(i);
    }
    return t;
}

}  // namespace

// Each case starts connected, with the default configuration and a master port; m_bancada records
// every register read and written.
class TstTransferenciaRemota : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_bancada;

    CGerenciadorConfiguracao& Config() { return m_bancada.configuracao; }
    CDispositivoSimulado& Dispositivo() { return m_bancada.dispositivo; }
    // Reads the whole serial interface, changes only Modo and writes it back, so the other serial
    // fields keep their values. It works on any manager, including a second reader.
    void DefinirModo(CGerenciadorConfiguracao& g, int32_t modo) {
        T_interf_serial s = g.ObterInterfaceSerial();
        s.Modo = modo;
        g.DefinirInterfaceSerial(s);
    }

private slots:
    // Master mode is set after the defaults, so the channel table is writable when the case
    // starts.
    void init() {
        QVERIFY(m_bancada.Conectar(false));
        Config().ConfiguracaoPadrao();
        DefinirModo(Config(), ModoSerialMestre);
    }
    void cleanup() { m_bancada.Desconectar(); }

    // A port that is not master: the four settings alone, and the window is not given a turn.
    void portaNaoMestre_data() {
        QTest::addColumn<int>("modo");
        QTest::newRow("disabled") << 0;
        QTest::newRow("slave") << 2;
    }
    void portaNaoMestre() {
        QFETCH(int, modo);
        DefinirModo(Config(), modo);
        bool mensagens = false;
        // The timer fires only if the event loop turns during the save. The processEvents at the
        // end drains it, so it cannot fire into a later case and touch a local that is gone.
        QTimer::singleShot(0, this, [&] { mensagens = true; });
        QVERIFY(Config().SaveCanaisRemotos(TabelaCompleta()));
        // The four settings of TabelaCompleta in 2260 to 2263: no enable bits and no channel
        // registers.
        QCOMPARE(m_bancada.Escritas(), (QList<Escrita>{{2260, 600}, {2261, 7}, {2262, 2500}, {2263, 300}}));
        QVERIFY(!mensagens);
        QCoreApplication::processEvents();
    }

    void mestreSemCanais() {
        // The four enable-bit registers are preset to all ones, so the zero writes below show that
        // every bit was cleared.
        Dispositivo().DefinirRegistros(1468, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
        QVERIFY(Config().SaveCanaisRemotos(Config().ObterCanaisRemotos()));
        QCOMPARE(m_bancada.Escritas(),
                 (QList<Escrita>{
                     {2260, 20}, {2261, 3}, {2262, 500}, {2263, 50}, {1468, 0}, {1469, 0}, {1470, 0}, {1471, 0}}));
        m_bancada.Limpar();
        // The settings on the device differ from the defaults, so the read shows they were taken
        // in.
        Dispositivo().DefinirRegistros(2260, {1, 2, 3, 4});
        T_canais_remotos antes = Config().ObterCanaisRemotos();
        // Channel 9 is enabled only in memory. The read clears its flag from the device's bits but
        // does not read its tag, so "fica" stays.
        antes.Canais[9].CanalHabilitado = true;
        antes.Canais[9].Tag = "fica";
        Config().DefinirCanaisRemotos(antes);
        QVERIFY(Config().LoadCanaisRemotos());
        // With no bit set on the device, the read asks only for the settings and the four bit
        // registers.
        QCOMPARE(m_bancada.Registros(), SequenciaRemota({}));
        T_canais_remotos esperado = antes;
        esperado.IntervaloVarredura = 1;
        esperado.Retentativas = 2;
        esperado.TempoMaxResposta = 3;
        esperado.TempoMinEntreComandos = 4;
        esperado.Canais[9].CanalHabilitado = false;
        QVERIFY(VerificarIgual(Config().ObterCanaisRemotos(), esperado));
    }

    // Channel 17 alone: bit 1 of 1469 and its own registers in each pass.
    void umCanal() {
        T_canais_remotos t = Config().ObterCanaisRemotos();
        T_canal_remoto& c = t.Canais[17];
        c = {true, "Vazao", 5, 3, 40000, 2, 12.9f, "m3/h"};
        QVERIFY(Config().SaveCanaisRemotos(t));
        // Bits sit 16 channels to a register from 1468, so channel 17 is bit 17 % 16 = 1 of 1469,
        // value 2. Its other registers follow from bases at 17 channels in: four numbers at 2264 +
        // 4 * 17, eight tag registers, five unit registers, and the error value at 1049 + 17,
        // where 12.9 is stored as 12.
        QList<Escrita> esperado{{2260, 20}, {2261, 3}, {2262, 500}, {2263, 50},
                                {1468, 0},  {1469, 2}, {1470, 0},   {1471, 0}};
        esperado << F::EscritasTexto(2792, 8, "Vazao");
        esperado << Escrita{2332, 5} << Escrita{2333, 3} << Escrita{2334, 40000} << Escrita{2335, 2};
        esperado << F::EscritasTexto(4357, 5, "m3/h") << Escrita{1066, 12};
        QCOMPARE(m_bancada.Registros(), SequenciaRemota({17}));
        // One request per register in the sequence.
        QCOMPARE(m_bancada.Requisicoes(), int(SequenciaRemota({17}).size()));
        const QList<Escrita> escritas = m_bancada.Escritas();
        // Membership, not order, is checked, and a failure names the missing register.
        for (const Escrita& e : esperado) QVERIFY2(escritas.contains(e), qPrintable(QString::number(e.first)));

        // A second manager on the same communication: what it loads can only have come from the
        // device.
        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        DefinirModo(lida, 0);  // the read does not look at the port mode
        m_bancada.Limpar();
        QVERIFY(lida.LoadCanaisRemotos());
        QCOMPARE(m_bancada.Registros(), SequenciaRemota({17}));
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(3));
        T_canal_remoto r = c;
        // The device holds the error value as an integer, so 12.9 comes back as 12.
        r.ValorErro = 12.0f;
        QVERIFY(VerificarIgual(lida.ObterCanaisRemotos().Canais[17], r));
    }

    void tabelaCompletaIdaEVolta() {
        const T_canais_remotos t = TabelaCompleta();
        int turnos = 0;
        QTimer relogio;
        relogio.setInterval(0);
        // An interval-0 timer counts the turns the event loop is given while the save runs.
        connect(&relogio, &QTimer::timeout, this, [&] { ++turnos; });
        relogio.start();
        QVERIFY(Config().SaveCanaisRemotos(t));
        relogio.stop();
        QVERIFY(turnos > 0);  // the window was given turns during the long write
        // Every channel enabled: as many requests as the whole transfer's progress counts for the section.
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisRemotos(true));
        QCOMPARE(m_bancada.Registros(), SequenciaRemota(Todos()));

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        m_bancada.Limpar();
        QVERIFY(lida.LoadCanaisRemotos());
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisRemotos(false));
        // TabelaCompleta's values all survive the device's widths, so the full table comes back
        // equal.
        QVERIFY(VerificarIgual(lida.ObterCanaisRemotos(), t));
    }

    // The device holds the error value as a signed 16-bit integer: truncated toward zero, and a value it
    // cannot hold stops at the nearest end instead of wrapping round.
    void valorDeErro_data() {
        QTest::addColumn<float>("valor");
        QTest::addColumn<int>("registro");
        QTest::addColumn<float>("lido");
        const float inf = std::numeric_limits<float>::infinity();
        // The register column is the 16-bit pattern. -2.75 truncates to -2, stored as 65536 - 2 =
        // 65534. 40000 stops at 32767, and -40000 stops at -32768, pattern 32768. NaN becomes 0.
        QTest::newRow("-1.0") << -1.0f << 65535 << -1.0f;
        QTest::newRow("12.9") << 12.9f << 12 << 12.0f;
        QTest::newRow("2.75") << 2.75f << 2 << 2.0f;
        QTest::newRow("-2.75") << -2.75f << 65534 << -2.0f;
        QTest::newRow("32767") << 32767.0f << 32767 << 32767.0f;
        QTest::newRow("40000") << 40000.0f << 32767 << 32767.0f;
        QTest::newRow("-40000") << -40000.0f << 32768 << -32768.0f;
        QTest::newRow("inf") << inf << 32767 << 32767.0f;
        QTest::newRow("-inf") << -inf << 32768 << -32768.0f;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0 << 0.0f;
    }
    void valorDeErro() {
        QFETCH(float, valor);
        QFETCH(int, registro);
        QFETCH(float, lido);
        T_canais_remotos t = Config().ObterCanaisRemotos();
        t.Canais[0].CanalHabilitado = true;
        t.Canais[0].ValorErro = valor;
        QVERIFY(Config().SaveCanaisRemotos(t));
        // With only channel 0 enabled, its error value register 1049 is the last write.
        QCOMPARE(m_bancada.Escritas().last(), (Escrita{1049, uint16_t(registro)}));
        QVERIFY(Config().LoadCanaisRemotos());
        QCOMPARE(Config().ObterCanaisRemotos().Canais[0].ValorErro, lido);
    }

    void larguras() {
        T_canais_remotos t = Config().ObterCanaisRemotos();
        t.IntervaloVarredura = 70000;
        QVERIFY(Config().SaveCanaisRemotos(t));
        // 70000 keeps only its low 16 bits: 70000 - 65536 = 4464, with no clamp as the error value
        // has.
        QCOMPARE(Dispositivo().ObterRegistro(2260), uint16_t(4464));
        Dispositivo().DefinirRegistro(1468, 1);
        // Channel 0's four number registers (2264 to 2267), with its bit set in 1468. Address,
        // command and count read as signed, so 40000 gives -25536 and 65535 gives -1, while the
        // start register reads as unsigned and stays 40000.
        Dispositivo().DefinirRegistros(2264, {40000, 65535, 40000, 65535});
        QVERIFY(Config().LoadCanaisRemotos());
        const T_canal_remoto c = Config().ObterCanaisRemotos().Canais[0];
        QCOMPARE(c.Endereco, -25536);
        QCOMPARE(c.ComandoModbus, -1);
        QCOMPARE(c.RegistradorInicial, 40000);
        QCOMPARE(c.NoRegistradores, -1);
        QCOMPARE(Config().ObterCanaisRemotos().IntervaloVarredura, 4464);
    }

    void escritaQueFalha() {
        // Every channel is enabled, so the write runs in sequence order up to 4300.
        Dispositivo().InjetarFalha(4300, Falha::Excecao, -1);  // in channel 5's unit
        QVERIFY(!Config().SaveCanaisRemotos(TabelaCompleta()));
        const QList<int> sequencia = SequenciaRemota(Todos());
        // Everything up to and including the failing register, and nothing after.
        QCOMPARE(m_bancada.Registros(), sequencia.mid(0, sequencia.indexOf(4300) + 1));
    }

    // A failure at channel 3's first register: its address and function are in, the rest stays.
    void leituraQueFalhaNumNumero() {
        QVERIFY(Config().SaveCanaisRemotos(TabelaCompleta()));
        // Back to defaults in memory, so values that were not read stay recognizably default.
        Config().ConfiguracaoPadrao();
        m_bancada.Limpar();
        // 2266 + 12 = 2278 is the third of channel 3's number registers (2276 to 2279), so its
        // address and command are already in. Its tag comes earlier in the sequence and its unit
        // later.
        Dispositivo().InjetarFalha(2266 + 4 * 3, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisRemotos());
        const T_canal_remoto c = Config().ObterCanaisRemotos().Canais[3];
        const T_canal_remoto t = TabelaCompleta().Canais[3];
        QCOMPARE(c.Tag, t.Tag);
        QCOMPARE(c.Endereco, t.Endereco);
        QCOMPARE(c.ComandoModbus, t.ComandoModbus);
        QCOMPARE(c.RegistradorInicial, 0);  // the default, unchanged
        QCOMPARE(c.Unidade, QString());
        const QList<int> sequencia = SequenciaRemota(Todos());
        QCOMPARE(m_bancada.Registros(), sequencia.mid(0, sequencia.indexOf(2266 + 4 * 3) + 1));
    }

    // A failed enable-bit read: the four settings are in, no channel member changes.
    void leituraQueFalhaNosBits() {
        QVERIFY(Config().SaveCanaisRemotos(TabelaCompleta()));
        Config().ConfiguracaoPadrao();
        m_bancada.Limpar();
        // 1470 is the third of the four enable-bit registers.
        Dispositivo().InjetarFalha(1470, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisRemotos());
        // A fresh manager's table serves as the untouched baseline.
        T_canais_remotos esperado = CGerenciadorConfiguracao().ObterCanaisRemotos();
        esperado.IntervaloVarredura = 600;
        esperado.Retentativas = 7;
        esperado.TempoMaxResposta = 2500;
        esperado.TempoMinEntreComandos = 300;
        // Even though 1468 and 1469 were read, no channel flag changed: the bits are stored only
        // once all four are in.
        QVERIFY(VerificarIgual(Config().ObterCanaisRemotos(), esperado));
        QCOMPARE(m_bancada.Registros(), (F::Faixa(2260, 4) + F::Faixa(1468, 3)));
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaRemota)
#include "tst_transferenciaremota.moc"
