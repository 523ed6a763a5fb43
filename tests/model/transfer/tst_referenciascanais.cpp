// Channel references in both forms, the tag and kind lookups of the configuration manager, the one
// real-to-integer conversion, and what a section sees without a link.
#include "common/Ambienteteste.h"
#include "config/Gerenciadorconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"
#include "transfer/Referenciascanais.h"
#include "transfer/Secaotransferencia.h"

#include <QtTest>

#include <limits>
#include <utility>

// Checks the two numeric forms of a channel reference, the configuration manager's name and kind
// lookups, the saturating real-to-integer conversion, and how a transfer section behaves with no
// link; `m_ambiente` lives as long as the test object, so it covers every slot.
class TstReferenciasCanais : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;

    // Every channel tagged after its kind and index, so a lookup shows which channel it found.
    static void Etiquetar(CGerenciadorConfiguracao& g) {
        // Each table is fetched into a local value and stored back through the matching `Definir…`
        // call, so a tag changed here reaches the manager only through that call.
        T_canais_analogicos a = g.ObterCanaisAnalogicos();
        for (std::size_t i = 0; i < a.Canais.size(); ++i) a.Canais[i].Tag = QString("A%1").arg(i);
        g.DefinirCanaisAnalogicos(a);
        T_canais_digitais d = g.ObterCanaisDigitais();
        for (std::size_t i = 0; i < d.Canais.size(); ++i) d.Canais[i].Tag = QString("D%1").arg(i);
        g.DefinirCanaisDigitais(d);
        T_canais_remotos r = g.ObterCanaisRemotos();
        for (std::size_t i = 0; i < r.Canais.size(); ++i) r.Canais[i].Tag = QString("R%1").arg(i);
        g.DefinirCanaisRemotos(r);
        T_canais_virtuais v = g.ObterCanaisVirtuais();
        for (std::size_t i = 0; i < v.Canais.size(); ++i) v.Canais[i].Tag = QString("V%1").arg(i);
        g.DefinirCanaisVirtuais(v);
    }

private slots:
    // Both forms share one table: the value form uses even numbers from each kind's base (analog
    // 224, digital 240, remote 256, virtual 384), so 238 = 224 + 2·7 is A7, and the odd number
    // between keeps the kind but has no name; the index form counts up from 3, 14, 32 and 96, so
    // 10 = 3 + 7 is also A7. Kinds are 0 digital, 1 analog, 2 remote, 3 virtual, and -1 with an
    // empty name outside every range.
    void referencias_data() {
        QTest::addColumn<int>("referencia");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::newRow("224") << 224 << "A0" << 1;
        QTest::newRow("3") << 3 << "A0" << 1;
        QTest::newRow("225 odd") << 225 << "" << 1;
        QTest::newRow("238") << 238 << "A7" << 1;
        QTest::newRow("239 odd") << 239 << "" << 1;
        QTest::newRow("10") << 10 << "A7" << 1;
        QTest::newRow("240") << 240 << "D0" << 0;
        QTest::newRow("254") << 254 << "D7" << 0;
        QTest::newRow("255 odd") << 255 << "" << 0;
        QTest::newRow("14") << 14 << "D0" << 0;
        QTest::newRow("21") << 21 << "D7" << 0;
        QTest::newRow("256") << 256 << "R0" << 2;
        QTest::newRow("382") << 382 << "R63" << 2;
        QTest::newRow("383 odd") << 383 << "" << 2;
        QTest::newRow("32") << 32 << "R0" << 2;
        QTest::newRow("95") << 95 << "R63" << 2;
        QTest::newRow("384") << 384 << "V0" << 3;
        QTest::newRow("638") << 638 << "V127" << 3;
        QTest::newRow("639 odd") << 639 << "" << 3;
        QTest::newRow("96") << 96 << "V0" << 3;
        QTest::newRow("223") << 223 << "V127" << 3;
        for (int n : {0, 1, 2, 11, 12, 13, 22, 31, 640, 641, 1000, -1, -224, 65535})
            QTest::newRow(qPrintable(QString("none %1").arg(n))) << n << "" << -1;
    }
    // The tags from `Etiquetar` make a wrong lookup visible, and the static `ObterTipo` must agree
    // with the manager's own kind lookup.
    void referencias() {
        QFETCH(int, referencia);
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        CGerenciadorConfiguracao g;
        Etiquetar(g);
        QCOMPARE(g.ObterNomeCanal(referencia), nome);
        QCOMPARE(g.ObterTipoCanal(referencia), tipo);
        QCOMPARE(int(CReferenciasCanais::ObterTipo(referencia)), tipo);
    }

    // Each channel's two numbers lead back to it, and no two channels share a number.
    void formasIdaEVolta() {
        // `vistos` collects both forms of every channel of every kind, so a number reused across
        // forms or kinds fails here.
        QSet<int32_t> vistos;
        for (const auto& [tipo, n] :
             {std::pair{tcAnalogico, 8}, std::pair{tcDigital, 8}, std::pair{tcRemoto, 64}, std::pair{tcVirtual, 128}}) {
            for (int i = 0; i < n; ++i) {
                for (int32_t ref :
                     {CReferenciasCanais::ReferenciaValor(tipo, i), CReferenciasCanais::ReferenciaIndice(tipo, i)}) {
                    const auto canal = CReferenciasCanais::ObterCanal(ref);
                    QVERIFY(canal);
                    QCOMPARE(*canal, (CReferenciasCanais::TCanal{tipo, i}));
                    QVERIFY(!vistos.contains(ref));
                    vistos.insert(ref);
                }
            }
            // `n` is one past the last index and -1 lies below the first; both must yield -1
            // rather than spill into the next kind's range.
            QCOMPARE(CReferenciasCanais::ReferenciaValor(tipo, n), -1);
            QCOMPARE(CReferenciasCanais::ReferenciaIndice(tipo, -1), -1);
        }
        // 8 + 8 + 64 + 128 = 208 channels, each with two distinct numbers, gives 416.
        QCOMPARE(vistos.size(), 2 * (8 + 8 + 64 + 128));
        QCOMPARE(CReferenciasCanais::ReferenciaValor(tcNenhum, 0), -1);
        // Remote 17 in value form is 256 + 2·17 = 290, and virtual 5 in index form is 96 + 5 =
        // 101.
        QCOMPARE(CReferenciasCanais::ReferenciaValor(tcRemoto, 17), 290);
        QCOMPARE(CReferenciasCanais::ReferenciaIndice(tcVirtual, 5), 101);
    }

    // The tag is looked up at the moment of the call, whether the channel is enabled or not.
    void nomeDaConfiguracaoAtual() {
        // Remote channel 5 is 256 + 2·5 = 266 in value form and 32 + 5 = 37 in index form, so the
        // two lookups reach the same channel by different forms; being disabled does not hide its
        // tag.
        CGerenciadorConfiguracao g;
        T_canais_remotos r = g.ObterCanaisRemotos();
        r.Canais[5].CanalHabilitado = false;
        r.Canais[5].Tag = "Vazao";
        g.DefinirCanaisRemotos(r);
        QCOMPARE(g.ObterNomeCanal(266), QString("Vazao"));
        // Changing the tag after the first lookup shows that the second lookup reads the table
        // again.
        r.Canais[5].Tag = "Pressao";
        g.DefinirCanaisRemotos(r);
        QCOMPARE(g.ObterNomeCanal(37), QString("Pressao"));
    }

    // Truncation goes toward zero (-0.9 gives 0), while `MaisProximo` rounds halves away from zero
    // (2.5 gives 3, -2.5 gives -3). Out-of-range values and infinities clamp to the target type's
    // limits, so 40000 clamps for `int16_t` but not for `int32_t`, and NaN gives 0.
    void conversaoParaInteiro_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("truncado16");
        QTest::addColumn<int>("arredondado16");
        QTest::addColumn<qint64>("truncado32");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("-1") << -1.0 << -1 << -1 << qint64(-1);
        QTest::newRow("2.75") << 2.75 << 2 << 3 << qint64(2);
        QTest::newRow("-2.75") << -2.75 << -2 << -3 << qint64(-2);
        QTest::newRow("2.5") << 2.5 << 2 << 3 << qint64(2);
        QTest::newRow("-2.5") << -2.5 << -2 << -3 << qint64(-2);
        QTest::newRow("12.9") << 12.9 << 12 << 13 << qint64(12);
        QTest::newRow("-0.9") << -0.9 << 0 << -1 << qint64(0);
        QTest::newRow("32767.9") << 32767.9 << 32767 << 32767 << qint64(32767);
        QTest::newRow("40000") << 40000.0 << 32767 << 32767 << qint64(40000);
        QTest::newRow("-40000") << -40000.0 << -32768 << -32768 << qint64(-40000);
        QTest::newRow("3e9") << 3e9 << 32767 << 32767 << qint64(std::numeric_limits<int32_t>::max());
        QTest::newRow("-3e9") << -3e9 << -32768 << -32768 << qint64(std::numeric_limits<int32_t>::min());
        QTest::newRow("inf") << inf << 32767 << 32767 << qint64(std::numeric_limits<int32_t>::max());
        QTest::newRow("-inf") << -inf << -32768 << -32768 << qint64(std::numeric_limits<int32_t>::min());
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0 << 0 << qint64(0);
    }
    void conversaoParaInteiro() {
        QFETCH(double, valor);
        QFETCH(int, truncado16);
        QFETCH(int, arredondado16);
        QFETCH(qint64, truncado32);
        // The results are widened to `int` and `qint64` so that `QCOMPARE` sees the same types as
        // the data columns.
        QCOMPARE(int(ConverterParaInteiro<int16_t>(valor)), truncado16);
        QCOMPARE(int(ConverterParaInteiro<int16_t>(valor, TArredondamento::MaisProximo)), arredondado16);
        QCOMPARE(qint64(ConverterParaInteiro<int32_t>(valor)), truncado32);
    }

    // Without a link kind that names a link, reads succeed and writes fail; the kind is compared exactly.
    void semLigacao_data() {
        // One case passes a null manager, the other a manager that was never connected; both must
        // count as having no link.
        QTest::addColumn<bool>("comGerenciador");
        QTest::newRow("no communication manager") << false;
        QTest::newRow("never connected") << true;
    }
    void semLigacao() {
        QFETCH(bool, comGerenciador);
        CGerenciadorComunicacao com;
        // `tipo` starts non-empty, so the check that follows shows the constructor overwrote it
        // with an empty kind.
        QString tipo = "antes";
        CSecaoTransferencia leitura(comGerenciador ? &com : nullptr, tipo, CSecaoTransferencia::TSentido::Leitura);
        QCOMPARE(tipo, QString());
        // Neither section sees a link, but only the read direction reports success when there is
        // none.
        QVERIFY(!leitura.VerificarLigacao());
        QVERIFY(leitura.ResultadoSemLigacao());
        CSecaoTransferencia escrita(comGerenciador ? &com : nullptr, tipo, CSecaoTransferencia::TSentido::Escrita);
        QVERIFY(!escrita.VerificarLigacao());
        QVERIFY(!escrita.ResultadoSemLigacao());

        // Every section of the manager alike: reads true with the current copy untouched, writes false.
        CGerenciadorConfiguracao g;
        // Only the second case hands the manager a communication manager; the first keeps none.
        if (comGerenciador) g.DefinirComunicacao(&com);
        T_canais_analogicos a = g.ObterCanaisAnalogicos();
        // The tag moves the analog table away from its default, so comparing after the loads can
        // show whether a load reset it.
        a.Canais[0].Tag = "antes";
        g.DefinirCanaisAnalogicos(a);
        const T_config_gerais geral = g.ObterConfigGerais();
        const T_interf_serial serial = g.ObterInterfaceSerial();
        const T_canais_digitais d = g.ObterCanaisDigitais();
        const T_canais_remotos r = g.ObterCanaisRemotos();
        // Every load returns true without a link and, as the comparisons below check, leaves its
        // copy as it was.
        QVERIFY(g.LoadConfigGerais() && g.LoadInterfaceSerial() && g.LoadCanaisAnalogicos() && g.LoadCanaisDigitais() &&
                g.LoadCanaisRemotos());
        QVERIFY(VerificarIgual(g.ObterConfigGerais(), geral));
        QVERIFY(VerificarIgual(g.ObterInterfaceSerial(), serial));
        QVERIFY(VerificarIgual(g.ObterCanaisAnalogicos(), a));
        QVERIFY(VerificarIgual(g.ObterCanaisDigitais(), d));
        QVERIFY(VerificarIgual(g.ObterCanaisRemotos(), r));
        // Every save returns false, and no link kind is reported.
        QVERIFY(!g.SaveConfigGerais(geral));
        QVERIFY(!g.SaveInterfaceSerial(1, 2, 3, 4, 5));
        QVERIFY(!g.SaveCanaisAnalogicos(a));
        QVERIFY(!g.SaveCanaisDigitais(d));
        QVERIFY(!g.SaveCanaisRemotos(r));
        QCOMPARE(g.ObterTipoConexao(), QString());
    }
};

// The tests need no GUI, so the runner uses a core application.
QTEST_GUILESS_MAIN(TstReferenciasCanais)
#include "tst_referenciascanais.moc"
