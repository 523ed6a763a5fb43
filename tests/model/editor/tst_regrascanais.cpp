// Rules of the analog and digital channels pages and of the calibration grid, over plain data: the scan
// interval (display, checks, commit), the sensors' limits and the temperature conversion, the checks and
// stores of a channel, the key rule of the limit fields, the calibration points' order and duplicates,
// and the digital items' defaults, level checks and stores.

#include "editor/Regrasanalogica.h"
#include "editor/Regrascalibracao.h"
#include "editor/Regrasdigital.h"
#include "editor/Validadorcampo.h"

#include <QtTest>

namespace {

// A Pt100 channel in Celsius with one channel enabled and the interval in seconds: every check passes.
T_form_canal_analogico FormValido() {
    T_form_canal_analogico f;
    f.tag = "Forno";
    f.valorErro = "-1";
    f.filtro = 3;
    f.tipoEntrada = 0;
    f.minimo = "-200,0";
    f.maximo = "850,0";
    f.unidade = TextoCelsius;
    f.casasDecimais = 1;
    f.intervalo = "1";
    f.segundos = true;
    return f;
}

T_form_canal_digital EntradaLida() {
    T_form_canal_digital f = FormLeituraPadrao(0);
    f.tag = "Porta";
    f.unidade = "abre";
    return f;
}

QStringList Medidos(const CGradeCalibracao& g) {
    QStringList m;
    for (const T_ponto_calibracao& p : g.ObterPontos()) m << p.medido;
    return m;
}
QStringList Padroes(const CGradeCalibracao& g) {
    QStringList m;
    for (const T_ponto_calibracao& p : g.ObterPontos()) m << p.padrao;
    return m;
}

}  // namespace

class TstRegrasCanais : public QObject {
    Q_OBJECT

private slots:
    // --- Scan interval ---

    void intervaloMostrado_data() {
        // The stored interval counts tenths of a millisecond, so 10000 is one second. A whole
        // number of seconds, 0 included, shows in seconds. Anything else shows milliseconds,
        // truncated: 5000 shows "500", 12345 shows "1234" and 15 shows "1".
        QTest::addColumn<int>("armazenado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("segundos");
        QTest::newRow("1 s") << 10000 << "1" << true;
        QTest::newRow("5 s") << 50000 << "5" << true;
        QTest::newRow("500 ms") << 5000 << "500" << false;
        QTest::newRow("1,5 ms mostra 1") << 15 << "1" << false;
        QTest::newRow("1,2345 s em ms") << 12345 << "1234" << false;
        QTest::newRow("zero") << 0 << "0" << true;
    }
    void intervaloMostrado() {
        QFETCH(int, armazenado);
        QFETCH(QString, texto);
        QFETCH(bool, segundos);
        // TextoIntervalo returns both the text and the unit flag, so each row checks them
        // together.
        const T_intervalo_texto t = TextoIntervalo(armazenado);
        QCOMPARE(t.texto, texto);
        QCOMPARE(t.segundos, segundos);
    }

    void intervaloAvanco_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("segundos");
        QTest::addColumn<int>("canais");
        QTest::addColumn<bool>("rapido");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("extra");
        // clang-format off
        QTest::newRow("ms abaixo dos canais") << "2" << false << 3 << false << "msgHelp20" << " Min: 3 Max: 5000.";
        QTest::newRow("ms igual aos canais") << "3" << false << 3 << false << "" << "";
        QTest::newRow("ms 5000") << "5000" << false << 1 << false << "" << "";
        QTest::newRow("ms 5001") << "5001" << false << 1 << false << "msgHelp20" << " Min: 1 Max: 5000.";
        QTest::newRow("ms sem canais") << "0" << false << 0 << false << "" << "";
        // In seconds only 1 to 5 pass. 6, 0 and empty text all give msgHelp55, with no range in
        // extra.
        QTest::newRow("s 5") << "5" << true << 2 << false << "" << "";
        QTest::newRow("s 6") << "6" << true << 2 << false << "msgHelp55" << "";
        QTest::newRow("s 0 também sem canal testado") << "0" << true << 2 << false << "msgHelp55" << "";
        QTest::newRow("s vazio") << "" << true << 2 << false << "msgHelp55" << "";
        // On the fast converter the text is a count from 1 to 50000. 0 and 50001 give msgHelp53,
        // the 50001 row even with segundos set.
        QTest::newRow("rápido 50000") << "50000" << false << 8 << true << "" << "";
        QTest::newRow("rápido 50001") << "50001" << true << 1 << true << "msgHelp53" << "";
        QTest::newRow("rápido 0") << "0" << false << 0 << true << "msgHelp53" << "";
        // clang-format on
    }
    void intervaloAvanco() {
        QFETCH(QString, texto);
        QFETCH(bool, segundos);
        QFETCH(int, canais);
        QFETCH(bool, rapido);
        QFETCH(QString, chave);
        QFETCH(QString, extra);
        // aceito is tied to an empty key. Each rejected row must also point at the interval
        // field's marker, Image40.
        const T_resultado_pagina r = VerificarIntervaloAvanco(texto, segundos, canais, rapido);
        QCOMPARE(r.aceito, chave.isEmpty());
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.extra, extra);
        if (!r.aceito) QCOMPARE(r.sinal, QString("Image40"));
    }

    // The interval carried over when the user changes the converter: the slow one takes whole
    // milliseconds, at least one per enabled input; the fast one any count from 1 to 50000.
    void intervaloNaTrocaDeConversor_data() {
        QTest::addColumn<bool>("rapido");
        QTest::addColumn<int>("canais");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("depois");
        // Switching to the fast converter keeps the stored interval as it was: 10000 and 50000
        // pass through.
        QTest::newRow("lento 1 s para rápido") << true << 2 << 10000 << 10000;
        QTest::newRow("lento 5 s para rápido") << true << 1 << 50000 << 50000;
        // Switching away from fast, 5 tenths (0.5 ms) with 3 channels rises to 30, which is 3 ms.
        // 15 is cut to 10, which is 1 ms. With no channels, 1 still becomes 10. 40005 is cut to
        // 40000.
        QTest::newRow("rápido 0,5 ms, 3 canais") << false << 3 << 5 << 30;
        QTest::newRow("rápido 1,5 ms") << false << 1 << 15 << 10;
        QTest::newRow("rápido sem canais") << false << 0 << 1 << 10;
        QTest::newRow("rápido 2 s") << false << 1 << 20000 << 20000;
        QTest::newRow("rápido 4,0005 s") << false << 1 << 40005 << 40000;
    }
    void intervaloNaTrocaDeConversor() {
        QFETCH(bool, rapido);
        QFETCH(int, canais);
        QFETCH(int, antes);
        QFETCH(int, depois);
        // The flag starts opposite to the target, so each call flips it. Only the first canais
        // channels are enabled, so the enabled count that TrocarConversor sees is exactly canais.
        T_canais_analogicos s;
        s.ConversorADInterno = !rapido;
        s.IntervaloVarredura = antes;
        for (int i = 0; i < canais; ++i) s.Canais[std::size_t(i)].CanalHabilitado = true;
        TrocarConversor(s, rapido);
        QCOMPARE(s.ConversorADInterno, rapido);
        QCOMPARE(s.IntervaloVarredura, depois);
    }

    // Empty or out-of-range text falls back to one second (10000). It is shown in the field's
    // unit: "1" in seconds, "1000" in ms. Both 6 s and 5001 ms fall back. In ms each unit stores
    // 10, so 1 gives 10 and 5000 gives 50000.
    void intervaloAplicado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("segundos");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("vazio em s") << "" << true << 10000 << "1";
        QTest::newRow("vazio em ms") << "" << false << 10000 << "1000";
        QTest::newRow("2 s") << "2" << true << 20000 << "2";
        QTest::newRow("6 s passa do máximo") << "6" << true << 10000 << "1";
        QTest::newRow("5000 ms") << "5000" << false << 50000 << "5000";
        QTest::newRow("5001 ms") << "5001" << false << 10000 << "1000";
        QTest::newRow("1 ms") << "1" << false << 10 << "1";
    }
    void intervaloAplicado() {
        QFETCH(QString, texto);
        QFETCH(bool, segundos);
        QFETCH(int, intervalo);
        QFETCH(QString, mostrado);
        const T_intervalo_aplicado a = AplicarIntervalo(texto, segundos);
        QCOMPARE(a.intervalo, intervalo);
        QCOMPARE(a.texto, mostrado);
    }

    // --- Sensors, limits, conversion ---

    void limitesDosSensores_data() {
        // Types 0 to 9 are the sensor rows. Limits come back as text with a comma and one decimal.
        // K's 1372 °C gives 2501,6 °F, because 1372 × 9/5 + 32 = 2501.6.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("celsius");
        QTest::addColumn<QStringList>("fahrenheit");
        const auto linha = [](const char* nome, int tipo, QStringList c, QStringList f) {
            QTest::newRow(nome) << tipo << c << f;
        };
        linha("Pt100", 0, {"-200,0", "850,0"}, {"-328,0", "1562,0"});
        linha("Pt1000", 1, {"-200,0", "850,0"}, {"-328,0", "1562,0"});
        linha("J", 2, {"-120,0", "1000,0"}, {"-184,0", "1832,0"});
        linha("K", 3, {"-130,0", "1372,0"}, {"-202,0", "2501,6"});
        linha("T", 4, {"-130,0", "400,0"}, {"-202,0", "752,0"});
        linha("E", 5, {"-130,0", "780,0"}, {"-202,0", "1436,0"});
        linha("N", 6, {"-130,0", "1300,0"}, {"-202,0", "2372,0"});
        linha("R", 7, {"20,0", "1768,0"}, {"68,0", "3214,4"});
        linha("S", 8, {"20,0", "1768,0"}, {"68,0", "3214,4"});
        linha("B", 9, {"100,0", "1820,0"}, {"212,0", "3308,0"});
    }
    void limitesDosSensores() {
        QFETCH(int, tipo);
        QFETCH(QStringList, celsius);
        QFETCH(QStringList, fahrenheit);
        // Every sensor row must pass VerificarTipoSensor before its limits are compared.
        QVERIFY(VerificarTipoSensor(tipo));
        // The bool picks the scale: false gives the Celsius column, true the Fahrenheit one.
        const T_limites_texto c = LimitesSensor(tipo, false), f = LimitesSensor(tipo, true);
        QCOMPARE((QStringList{c.minimo, c.maximo}), celsius);
        QCOMPARE((QStringList{f.minimo, f.maximo}), fahrenheit);
        // The two columns are one table: each Fahrenheit limit is its Celsius limit converted.
        for (int i = 0; i < 2; ++i) {
            // LerNumero reads the comma text back as a double. Converting with the Celsius unit
            // code goes from °C to °F, so -200 must land within 1e-9 of -328.
            double emC = 0, emF = 0;
            QVERIFY(LerNumero(celsius[i], emC) && LerNumero(fahrenheit[i], emF));
            QVERIFY(qAbs(ConverterTemperatura(UnidadeCelsius, emC) - emF) < 1e-9);
        }
    }

    void tiposLineares() {
        // The list of type names has exactly NumTiposEntrada entries. Index 13 is one of the
        // linear ranges.
        QCOMPARE(TextosTiposEntrada().size(), NumTiposEntrada);
        QCOMPARE(TextosTiposEntrada().at(13), QString("Linear -20 a 20 mV"));
        // The linear types 10 and 17 fail the sensor check and get empty limit text. So do -1 and
        // 18.
        for (int tipo : {10, 17, -1, 18}) {
            QVERIFY(!VerificarTipoSensor(tipo));
            QVERIFY(LimitesSensor(tipo, false).minimo.isEmpty());
        }
    }

    // Unit 0 converts °C to °F, unit 1 converts °F to °C, and unit 2 gives 0. For 100 °F: (100 −
    // 32) × 5/9 = 37.777…, which TextoReal prints as "37,77778" after the float cast.
    void conversaoDeTemperatura_data() {
        QTest::addColumn<int>("unidade");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("-200 °C") << 0 << -200.0 << "-328";
        QTest::newRow("850 °C") << 0 << 850.0 << "1562";
        QTest::newRow("-328 °F") << 1 << -328.0 << "-200";
        QTest::newRow("1562 °F") << 1 << 1562.0 << "850";
        QTest::newRow("1372 °C") << 0 << 1372.0 << "2501,6";
        QTest::newRow("100 °F") << 1 << 100.0 << "37,77778";
        QTest::newRow("outra unidade") << 2 << 100.0 << "0";
    }
    void conversaoDeTemperatura() {
        QFETCH(int, unidade);
        QFETCH(double, valor);
        QFETCH(QString, texto);
        // TextoReal uses a comma and drops trailing zeros, so -328.0 prints as "-328".
        QCOMPARE(TextoReal(float(ConverterTemperatura(unidade, valor))), texto);
    }

    void pontosDeCalibracaoMostrados() {
        // The count is clamped to 0 through 10 before it is shown over 10: 12 shows "10/10" and -4
        // shows "0/10".
        QCOMPARE(TextoPontosCalibracao(3), QString("3/10"));
        QCOMPARE(TextoPontosCalibracao(10), QString("10/10"));
        QCOMPARE(TextoPontosCalibracao(12), QString("10/10"));
        QCOMPARE(TextoPontosCalibracao(-4), QString("0/10"));
    }

    // --- Channel checks and stores ---

    void verificarCanal_data() {
        // Each row changes at most one field of FormValido and sets the input type. chave is the
        // expected help message and sinal the marker of the field that failed.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("válido") << "" << "" << 0 << "" << "";
        QTest::newRow("tag vazio") << "tag" << "" << 0 << "msgHelp04" << "Image41";
        QTest::newRow("erro vazio") << "erro" << "" << 0 << "msgHelp05" << "Image42";
        QTest::newRow("erro não é número") << "erro" << "-" << 0 << "msgHelp05" << "Image42";
        // The error value accepts a point as its decimal separator, as well as a comma.
        QTest::newRow("erro com ponto") << "erro" << "-1.5" << 0 << "" << "";
        QTest::newRow("mínimo vazio") << "min" << "" << 10 << "msgHelp06" << "Image44";
        // The other limit stays at FormValido's 850,0, so a minimum of 900 fails. Limits must stay
        // within -99999 to 99999.
        QTest::newRow("mínimo acima do máximo") << "min" << "900" << 10 << "msgHelp06" << "Image44";
        QTest::newRow("mínimo abaixo de -99999") << "min" << "-100000" << 10 << "msgHelp06" << "Image44";
        QTest::newRow("máximo não é número") << "max" << "," << 10 << "msgHelp07" << "Image43";
        QTest::newRow("máximo acima de 99999") << "max" << "100000" << 10 << "msgHelp07" << "Image43";
        // On linear type 10 a maximum equal to the minimum (-200) is refused. On sensor type 0 the
        // same value passes, and linear type 15 with a maximum of 10 passes.
        QTest::newRow("linear mínimo igual ao máximo") << "max" << "-200" << 10 << "msgHelp07" << "Image43";
        QTest::newRow("sensor mínimo igual ao máximo") << "max" << "-200" << 0 << "" << "";
        QTest::newRow("linear com limites") << "max" << "10" << 15 << "" << "";
        QTest::newRow("intervalo 6 s") << "intervalo" << "6" << 0 << "msgHelp55" << "Image40";
        // clang-format on
    }
    void verificarCanal() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(int, tipo);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_canal_analogico f = FormValido();
        f.tipoEntrada = tipo;
        if (campo == "tag") f.tag = valor;
        if (campo == "erro") f.valorErro = valor;
        if (campo == "min") f.minimo = valor;
        if (campo == "max") f.maximo = valor;
        if (campo == "intervalo") f.intervalo = valor;
        // The second argument is the count of enabled channels, used by the millisecond interval
        // rule.
        const T_resultado_pagina r = VerificarCanalAnalogico(f, 1);
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
    }

    void intervaloEmMsNaVerificacaoDoCanal() {
        // In ms, the channel check uses the same minimum as VerificarIntervaloAvanco: with 3
        // channels, 2 fails with the range in extra and 3 passes.
        T_form_canal_analogico f = FormValido();
        f.segundos = false;
        f.intervalo = "2";
        const T_resultado_pagina r = VerificarCanalAnalogico(f, 3);
        QCOMPARE(r.chave, QString("msgHelp20"));
        QCOMPARE(r.extra, QString(" Min: 3 Max: 5000."));
        f.intervalo = "3";
        QVERIFY(VerificarCanalAnalogico(f, 3).aceito);
    }

    void armazenarCanal() {
        T_canais_analogicos s;
        s.ConversorADInterno = true;
        s.IntervaloVarredura = 123;
        // Gain 2 and filter 9 are preset so the test can show that gain is reset to 1 while the
        // filter stays.
        s.Canais[2].Ganho = 2;
        s.Canais[2].Filtro = 9;
        T_form_canal_analogico f = FormValido();
        f.tipoEntrada = 3;
        f.unidade = TextoFahrenheit;
        f.intervalo = "2";
        f.filtro = -1;  // an item the list does not have keeps the record's
        // Storing channel 2 also writes the page-wide fields. The test expects ConversorADInterno
        // cleared and the seconds interval "2" stored as 20000.
        ArmazenarCanalAnalogico(f, s, 2);
        const T_canal_analogico& c = s.Canais[2];
        QVERIFY(!s.ConversorADInterno);
        QCOMPARE(s.IntervaloVarredura, 20000);
        QVERIFY(c.CanalHabilitado);
        QCOMPARE(c.Tag, QString("Forno"));
        QCOMPARE(c.Ganho, 1);
        QCOMPARE(c.Filtro, 9);
        QCOMPARE(c.TipoEntrada, 3);
        // The Fahrenheit text sets both the unit code and the stored unit text. The limit text
        // "-200,0" is read with its comma.
        QCOMPARE(c.TipoUnidade, UnidadeFahrenheit);
        QCOMPARE(c.Unidade, TextoFahrenheit);
        QCOMPARE(c.LimiteMin, -200.0f);
        QCOMPARE(c.CasasDecimais, 1);

        // A linear input keeps its typed unit with unit code 0.
        f.tipoEntrada = 16;
        f.unidade = "bar";
        f.minimo = "0";
        // The point in "10.5" is read as a decimal separator too, giving 10.5f.
        f.maximo = "10.5";
        ArmazenarCanalAnalogico(f, s, 2);
        QCOMPARE(c.TipoUnidade, UnidadeCelsius);
        QCOMPARE(c.Unidade, QString("bar"));
        QCOMPARE(c.LimiteMax, 10.5f);
    }

    // Unreadable text falls back to fixed values: error 0, minimum 0, maximum 100. The unit code
    // is 0 for "ºC", 1 for "ºF" and 2 for other text such as "bar", which is kept as typed.
    void aplicarCanalComRecuos_data() {
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<QString>("maximo");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<float>("valorErro");
        QTest::addColumn<float>("limiteMin");
        QTest::addColumn<float>("limiteMax");
        QTest::addColumn<int>("tipoUnidade");
        // clang-format off
        QTest::newRow("lidos, Celsius") << "-2" << "1" << "2" << "ºC" << -2.0f << 1.0f << 2.0f << 0;
        QTest::newRow("Fahrenheit") << "-2" << "1" << "2" << "ºF" << -2.0f << 1.0f << 2.0f << 1;
        QTest::newRow("ilegíveis, outra unidade") << "-" << "" << "," << "bar" << 0.0f << 0.0f << 100.0f << 2;
        // clang-format on
    }
    void aplicarCanalComRecuos() {
        QFETCH(QString, erro);
        QFETCH(QString, minimo);
        QFETCH(QString, maximo);
        QFETCH(QString, unidade);
        QFETCH(float, valorErro);
        QFETCH(float, limiteMin);
        QFETCH(float, limiteMax);
        QFETCH(int, tipoUnidade);
        T_form_canal_analogico f = FormValido();
        f.valorErro = erro;
        f.minimo = minimo;
        f.maximo = maximo;
        f.unidade = unidade;
        T_canal_analogico c;
        // The record's type is preset to 7 while the form says 0. The commit must leave 7 in
        // place.
        c.TipoEntrada = 7;
        AplicarCanalAnalogico(f, c);
        QCOMPARE(c.ValorDeErroAnalog, valorErro);
        QCOMPARE(c.LimiteMin, limiteMin);
        QCOMPARE(c.LimiteMax, limiteMax);
        QCOMPARE(c.TipoUnidade, tipoUnidade);
        QCOMPARE(c.Unidade, unidade);
        QCOMPARE(c.TipoEntrada, 7);  // the type change's, not the commit's
    }

    // Disabling resets the channel to Pt100 defaults matching FormValido: filter 3, gain 1, type
    // 0, limits -200 and 850, error -1, no tag and no unit. It also zeroes the unit code, the
    // decimals, the calibration count and the calibration entries, so PadraoCalib[3] goes back to
    // 0.
    void canalDesligado() {
        T_canal_analogico c;
        c.CanalHabilitado = true;
        c.Tag = "X";
        c.TipoEntrada = 12;
        c.CalibracaoCount = 4;
        c.PadraoCalib[3] = 5;
        c.Unidade = "bar";
        c.TipoUnidade = 2;
        DesabilitarCanalAnalogico(c);
        QVERIFY(!c.CanalHabilitado);
        QVERIFY(c.Tag.isEmpty() && c.Unidade.isEmpty());
        QCOMPARE(c.ValorDeErroAnalog, -1.0f);
        QCOMPARE((QList<int>{c.Filtro, c.Ganho, c.TipoEntrada, c.TipoUnidade, c.CasasDecimais, c.CalibracaoCount}),
                 (QList<int>{3, 1, 0, 0, 0, 0}));
        QCOMPARE(c.LimiteMin, -200.0f);
        QCOMPARE(c.LimiteMax, 850.0f);
        QCOMPARE(c.PadraoCalib[3], 0.0f);
    }

    // --- Key rule of the limits ---

    void teclaDosLimites_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("passa");
        // clang-format off
        QTest::newRow("dígito") << "12" << "3" << true;
        QTest::newRow("vírgula") << "12" << "," << true;
        QTest::newRow("sinal") << "" << "-" << true;
        QTest::newRow("ponto") << "-12" << "." << true;
        QTest::newRow("vírgula depois de ponto") << "1.2" << "," << false;
        QTest::newRow("ponto depois de vírgula") << "1,2" << "." << false;
        QTest::newRow("sete com sinal e ponto") << "-1234.5" << "6" << true;
        QTest::newRow("letra") << "1" << "a" << false;
        // At five characters without a sign ("12345"), a digit, a comma and ctrl+V are refused,
        // while backspace and ctrl+C (code 3) pass. With a sign, "-12345" refuses a comma and
        // "-1234,56" refuses another digit.
        QTest::newRow("cinco dígitos") << "12345" << "6" << false;
        QTest::newRow("cinco dígitos e vírgula") << "12345" << "," << false;
        QTest::newRow("sinal e cinco dígitos") << "-12345" << "," << false;
        QTest::newRow("sinal e quatro dígitos") << "-1234" << "5" << true;
        QTest::newRow("seis com sinal e vírgula") << "-123,4" << "5" << true;
        QTest::newRow("sete com sinal e vírgula") << "-1234,5" << "6" << true;
        QTest::newRow("oito com sinal e vírgula") << "-1234,56" << "7" << false;
        QTest::newRow("backspace no limite") << "12345" << "\b" << true;
        QTest::newRow("ctrl+c no limite") << "12345" << QString(QChar(3)) << true;
        QTest::newRow("ctrl+v no limite") << "12345" << QString(QChar(22)) << false;
        QTest::newRow("ctrl+v") << "12" << QString(QChar(22)) << true;
        // clang-format on
    }
    void teclaDosLimites() {
        QFETCH(QString, texto);
        QFETCH(QString, tecla);
        QFETCH(bool, passa);
        // Only the first character of the key is used. FiltrarTeclaLimite turns c into a null
        // QChar to refuse it.
        QChar c = tecla.at(0);
        FiltrarTeclaLimite(c, texto);
        QCOMPARE(!c.isNull(), passa);
    }

    void textoDosLimites_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        // The whole-text check accepts empty text and "-99999,5". It refuses six whole digits,
        // letters and a mix of comma and point.
        QTest::newRow("-200,0") << "-200,0" << true;
        QTest::newRow("-99999,5") << "-99999,5" << true;
        QTest::newRow("123456") << "123456" << false;
        QTest::newRow("12345") << "12345" << true;
        QTest::newRow("-12345") << "-12345" << true;
        QTest::newRow("ponto") << "-12.5" << true;
        QTest::newRow("dois separadores") << "1,2.3" << false;
        QTest::newRow("letras") << "abc" << false;
        QTest::newRow("vazio") << "" << true;
    }
    void textoDosLimites() {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QCOMPARE(VerificarTextoLimite(texto), aceito);
    }

    void textosDeNumeros() {
        // VerificarTextoDecimal takes one separator of either kind and no exponent.
        // VerificarTextoInteiro accepts leading zeros but refuses a sign or a trailing space.
        QVERIFY(VerificarTextoDecimal("-12,5"));
        QVERIFY(VerificarTextoDecimal("3.25"));
        QVERIFY(!VerificarTextoDecimal("1,2,3"));
        QVERIFY(!VerificarTextoDecimal("1.2,3"));
        QVERIFY(!VerificarTextoDecimal("1e5"));
        QVERIFY(VerificarTextoInteiro("0123"));
        QVERIFY(!VerificarTextoInteiro("12 "));
        QVERIFY(!VerificarTextoInteiro("-1"));
    }

    // --- Calibration points ---

    void calibracaoOrdenadaPeloMedido() {
        CGradeCalibracao g;
        // Inserir takes the reference value first and the indicated value second. The grid keeps
        // points sorted by the indicated value and prints both with six decimals and a comma,
        // whichever separator was typed.
        QCOMPARE(g.Inserir("10", "9.8"), ResultadoInsercao::Inserido);
        QCOMPARE(g.Inserir("0", "0,1"), ResultadoInsercao::Inserido);
        QCOMPARE(g.Inserir("5", "4.9"), ResultadoInsercao::Inserido);
        QCOMPARE(Medidos(g), (QStringList{"0,100000", "4,900000", "9,800000"}));
        QCOMPARE(Padroes(g), (QStringList{"0,000000", "5,000000", "10,000000"}));
        // Points indicating the same value keep the order in which they were added.
        g.Inserir("7", "4,9");
        g.Inserir("6", "4.9");
        QCOMPARE(Padroes(g), (QStringList{"0,000000", "5,000000", "7,000000", "6,000000", "10,000000"}));
        // A negative indicated value goes first.
        g.Inserir("-1", "-0.5");
        QCOMPARE(g.ObterPontos().first().padrao, QString("-1,000000"));
    }

    void calibracaoPadraoRepetido_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("repetido");
        QTest::newRow("igual") << "5" << true;
        // The reference is compared at six decimals. 5.0000001 matches the stored 5,000000, while
        // 5.00001 differs. "-" and empty text are not reported as repeated.
        QTest::newRow("igual a seis casas") << "5.0000001" << true;
        QTest::newRow("diferente na quinta casa") << "5.00001" << false;
        QTest::newRow("com vírgula") << "5,000000" << true;
        QTest::newRow("não é número") << "-" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void calibracaoPadraoRepetido() {
        QFETCH(QString, padrao);
        QFETCH(bool, repetido);
        CGradeCalibracao g;
        g.Inserir("5", "4");
        QCOMPARE(g.VerificarPadraoRepetido(padrao), repetido);
    }

    void calibracaoLimitesEErros() {
        // The constructor's text is the separator used when printing points, here a point.
        CGradeCalibracao g(".");
        // An unreadable reference gives PadraoInvalido and an empty indicated value gives
        // MedidoInvalido. Ten points fill the grid, an eleventh gives Cheia, and the count stays
        // 10.
        QCOMPARE(g.Inserir("x", "1"), ResultadoInsercao::PadraoInvalido);
        QCOMPARE(g.Inserir("1", ""), ResultadoInsercao::MedidoInvalido);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(g.Inserir(QString::number(i), QString::number(i)), ResultadoInsercao::Inserido);
        QCOMPARE(g.Inserir("11", "11"), ResultadoInsercao::Cheia);
        QCOMPARE(g.Contar(), 10);
        // The user's own decimal separator.
        QCOMPARE(g.ObterPontos().at(2).medido, QString("2.000000"));
        // Remover takes an index into the sorted list and refuses 10 and -1 when there are ten
        // points. Removing index 0 drops indicated 0, so reference 1 comes first.
        QVERIFY(!g.Remover(10));
        QVERIFY(!g.Remover(-1));
        QVERIFY(g.Remover(0));
        QCOMPARE(g.ObterPontos().first().padrao, QString("1.000000"));
    }

    void calibracaoDoCanal() {
        // A count past the table (a file may hold one) loads the ten points, sorted by the indicated value.
        T_canal_analogico c;
        c.CalibracaoCount = 12;
        // Reference i is 100 − i and indicated i is 10 − i, so the table runs in falling indicated
        // order. After sorting, the first point is i = 9: indicated 1, reference 91.
        for (int i = 0; i < 10; ++i) {
            c.PadraoCalib[std::size_t(i)] = float(100 - i);
            c.InstrumentoCalib[std::size_t(i)] = float(10 - i);
        }
        CGradeCalibracao g;
        g.Carregar(c);
        QCOMPARE(g.Contar(), 10);
        QCOMPARE(g.ObterPontos().first().medido, QString("1,000000"));
        QCOMPARE(g.ObterPontos().first().padrao, QString("91,000000"));

        // Storing writes the points in the grid's order and the count; later entries keep their values.
        g.Remover(9);
        g.Remover(8);
        c.PadraoCalib[9] = 77;
        g.Armazenar(c);
        QCOMPARE(c.CalibracaoCount, 8);
        QCOMPARE(c.PadraoCalib[0], 91.0f);
        QCOMPARE(c.InstrumentoCalib[7], 8.0f);
        QCOMPARE(c.PadraoCalib[9], 77.0f);

        // A negative count loads nothing.
        c.CalibracaoCount = -3;
        g.Carregar(c);
        QCOMPARE(g.Contar(), 0);
    }

    // --- Digital items ---

    void leituraPadrao() {
        // The default tag numbers the item from one, so index 2 gives "Digital_3". The levels are
        // "0" and "1", the unit is empty, and the input is read.
        const T_form_canal_digital f = FormLeituraPadrao(2);
        QCOMPARE(f.tag, QString("Digital_3"));
        QVERIFY(f.unidade.isEmpty());
        QCOMPARE(f.nivel0, QString("0"));
        QCOMPARE(f.nivel1, QString("1"));
        QVERIFY(f.entrada && f.habilitado);
    }

    void niveis_data() {
        QTest::addColumn<QString>("nivel0");
        QTest::addColumn<QString>("nivel1");
        QTest::addColumn<int>("estado");
        // clang-format off
        QTest::newRow("1 e 1,0") << "1" << "1,0" << int(EstadoNiveis::Iguais);
        QTest::newRow("1 e 1.5") << "1" << "1.5" << int(EstadoNiveis::Diferentes);
        QTest::newRow("mesmo real de 32 bits") << "0,1" << "0,100000001" << int(EstadoNiveis::Iguais);
        QTest::newRow("nível 0 ilegível") << "-" << "1" << int(EstadoNiveis::Nivel0Invalido);
        QTest::newRow("nível 1 vazio") << "0" << "" << int(EstadoNiveis::Nivel1Invalido);
        // clang-format on
    }
    void niveis() {
        QFETCH(QString, nivel0);
        QFETCH(QString, nivel1);
        QFETCH(int, estado);
        QCOMPARE(int(VerificarNiveis(nivel0, nivel1)), estado);
    }

    void verificarCanalDigital_data() {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("nivel0");
        QTest::addColumn<QString>("nivel1");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("válido") << true << true << "P" << "0" << "1" << "" << "";
        QTest::newRow("saída nunca testada") << false << true << "" << "1" << "1" << "" << "";
        QTest::newRow("entrada não lida") << true << false << "" << "" << "" << "" << "";
        QTest::newRow("tag vazio") << true << true << "" << "0" << "1" << "msgHelp58" << "Image46";
        // A bad level gives msgHelp60 and its own field's marker: Image47 for level 0, Image48 for
        // level 1. Equal levels give msgHelp59 on level 0's marker.
        QTest::newRow("nível 0 vazio") << true << true << "P" << "" << "1" << "msgHelp60" << "Image47";
        QTest::newRow("nível 1 vazio") << true << true << "P" << "0" << "" << "msgHelp60" << "Image48";
        QTest::newRow("nível 0 ilegível") << true << true << "P" << "," << "1" << "msgHelp60" << "Image47";
        QTest::newRow("nível 1 ilegível") << true << true << "P" << "0" << "-" << "msgHelp60" << "Image48";
        QTest::newRow("níveis iguais") << true << true << "P" << "1" << "1,0" << "msgHelp59" << "Image47";
        QTest::newRow("1 e 1.5") << true << true << "P" << "1" << "1.5" << "" << "";
        // clang-format on
    }
    void verificarCanalDigital() {
        QFETCH(bool, entrada);
        QFETCH(bool, habilitado);
        QFETCH(QString, tag);
        QFETCH(QString, nivel0);
        QFETCH(QString, nivel1);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_canal_digital f;
        f.entrada = entrada;
        f.habilitado = habilitado;
        f.tag = tag;
        f.nivel0 = nivel0;
        f.nivel1 = nivel1;
        const T_resultado_pagina r = VerificarCanalDigital(f);
        QCOMPARE(r.chave, chave);
        QCOMPARE(r.sinal, sinal);
    }

    void armazenarCanalDigital() {
        T_canais_digitais s;
        // Channel 4 holds older values so the test can show which ones an output store leaves
        // alone.
        s.Canais[4].Tag = "Antigo";
        s.Canais[4].Unidade = "u";
        s.Canais[4].ValorNivel1 = 7;

        // An input that is read takes everything.
        ArmazenarCanalDigital(EntradaLida(), s, 3);
        QVERIFY(s.Canais[3].CanalHabilitado && s.Canais[3].ModoEntrada);
        QCOMPARE(s.Canais[3].Tag, QString("Porta"));
        QCOMPARE(s.Canais[3].Unidade, QString("abre"));
        QCOMPARE(s.Canais[3].ValorNivel1, 1.0f);

        // An output with the box still ticked is not read, and the fields' tag (another channel's) stays out.
        T_form_canal_digital saida = EntradaLida();
        saida.entrada = false;
        saida.controleInterno = false;
        ArmazenarCanalDigital(saida, s, 4);
        QVERIFY(!s.Canais[4].CanalHabilitado && !s.Canais[4].ModoEntrada && !s.Canais[4].ControleInterno);
        QCOMPARE(s.Canais[4].Tag, QString("Antigo"));
        QCOMPARE(s.Canais[4].Unidade, QString("u"));
        QCOMPARE(s.Canais[4].ValorNivel1, 7.0f);

        // Empty levels store 0; one that does not read keeps the record's.
        T_form_canal_digital vazio = EntradaLida();
        vazio.nivel0 = "";
        vazio.nivel1 = "-";
        // Level 0 is preset to 5 to show that an empty field writes 0. The unreadable "-" leaves
        // level 1 at the 1 stored by the first call.
        s.Canais[3].ValorNivel0 = 5;
        ArmazenarCanalDigital(vazio, s, 3);
        QCOMPARE(s.Canais[3].ValorNivel0, 0.0f);
        QCOMPARE(s.Canais[3].ValorNivel1, 1.0f);

        // A relay is an output whatever the form says, and keeps only its control.
        T_form_canal_digital rele = EntradaLida();
        rele.controleInterno = false;
        // Relay 2 starts as an input with internal control, and the form's controleInterno is
        // false. After the store both flags are cleared, and relay 1 stays at its defaults.
        s.Reles[1].ModoEntrada = true;
        s.Reles[1].ControleInterno = true;
        ArmazenarCanalDigital(rele, s, ItemRele2);
        QVERIFY(!s.Reles[1].ModoEntrada && !s.Reles[1].ControleInterno);
        QVERIFY(!s.Reles[0].ModoEntrada && !s.Reles[0].ControleInterno);
        // An index that is no item changes nothing.
        const T_canais_digitais antes = s;
        ArmazenarCanalDigital(EntradaLida(), s, 8);
        ArmazenarCanalDigital(EntradaLida(), s, -1);
        QVERIFY(VerificarIgual(antes, s));
    }

    void formDoItem() {
        T_canais_digitais s;
        // The level stored as 0.1f must show as "0,1", with a comma and no trailing zeros.
        s.Canais[1] = {true, false, true, "Saida", 0.1f, 2.0f, "x"};
        s.Reles[0].ControleInterno = true;
        // An output never shows as read.
        T_form_canal_digital f = FormCanalDigital(s, 1);
        QVERIFY(!f.entrada && !f.habilitado && f.controleInterno);
        QCOMPARE(f.nivel0, QString("0,1"));
        // ItemRele1 reads Reles[0], whose internal control was set above, and the relay shows as
        // not read.
        f = FormCanalDigital(s, ItemRele1);
        QVERIFY(!f.entrada && f.controleInterno);
    }
};

// QTEST_MAIN builds main() for this test object. Because the Q_OBJECT class lives in this .cpp,
// the generated .moc is included right after it.
QTEST_MAIN(TstRegrasCanais)
#include "tst_regrascanais.moc"
