// The trend's rules without a window: pen colours from the preferences, the channels offered, how a
// channel is drawn, and a tick (rounding, the error mark, the label, the axis growth, the 119-point cap);
// and the texts the status page shows.
#include "diagnostics/Regrasdiagnostico.h"
#include "diagnostics/Tendencia.h"

#include "core/Datahora.h"

#include <QtTest>

using namespace Tendencia;

namespace {

// Builds the channel table every test reads. Analog 0 and 2 and virtual 9 carry their own error
// values and decimals. Analog 1 is disabled and so must not be offered. The tag "Dup" sits on both
// analog 2 and digital 3. The serial mode is master, so remote channel 5 is listed too.
T_TDIAGINFOCANAL Canais() {
    T_TDIAGINFOCANAL info;
    info.ModoSerial = ModoSerialMestre;
    auto& a = info.SecaoAnalogica.Canais;
    a[0].CanalHabilitado = true;
    a[0].Tag = "T1";
    a[0].ValorDeErroAnalog = -1.0f;
    a[0].CasasDecimais = 2;
    a[0].Unidade = QString::fromUtf8("ºC");
    a[1].CanalHabilitado = false;
    a[1].Tag = "T2";
    a[2].CanalHabilitado = true;
    a[2].Tag = "Dup";
    a[2].ValorDeErroAnalog = 0.0f;
    a[2].Unidade = "A";
    auto& d = info.SecaoDigital.Canais;
    // Digital channels 0 and 3 are set up alike; only their tags and units differ below.
    for (std::size_t i : {0, 3}) {
        d[i].CanalHabilitado = true;
        d[i].ModoEntrada = true;
        d[i].ControleInterno = false;
    }
    d[0].Tag = "Bomba";
    d[0].Unidade = "on";
    d[3].Tag = "Dup";
    auto& r = info.SecaoRemota.Canais;
    // Fills the remote record in its member order; dadoCanal expects from it zero decimals, the
    // error value -1 and the unit kPa.
    r[5] = {true, "P1", 1, 3, 0, 1, -1.0f, "kPa"};
    auto& v = info.SecaoVirtual.Canais;
    v[9].CanalHabilitado = true;
    v[9].Tag = "Soma";
    v[9].CasasDecimais = 1;
    // -999.9 has no exact single-precision form; the valor rows check that the error is still
    // recognised.
    v[9].ValorErro = -999.9f;
    v[9].Unidade = "u";
    return info;
}

}  // namespace

class TstTendencia : public QObject {
    Q_OBJECT

private slots:
    // A colour number from the preferences: empty or not a number gives the pen's default.
    void coresPenas_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pena");
        QTest::addColumn<int>("cor");
        // Pens are counted from 0 in the column and from 1 in the row names. With empty text, pen
        // 0 gives 0, pen 2 gives 32768 and pen 5 gives 8421504.
        QTest::newRow("empty, pen 1") << "" << 0 << 0;
        QTest::newRow("empty, pen 3") << "" << 2 << 32768;
        QTest::newRow("empty, pen 6") << "" << 5 << 8421504;
        QTest::newRow("red") << "255" << 0 << 255;
        // A comma or a dot may mark the fraction, and it is cut toward zero: "-7.9" gives -7, not
        // -8.
        QTest::newRow("fraction cut") << "65280,9" << 1 << 65280;
        QTest::newRow("negative fraction cut") << "-7.9" << 1 << -7;
        // Text that is not wholly a number falls back to the pen's default, even when it starts
        // with digits as "12abc" does.
        QTest::newRow("not a number") << "azul" << 3 << 16711680;
        QTest::newRow("number and text") << "12abc" << 4 << 16711935;
    }
    void coresPenas() {
        QFETCH(QString, texto);
        QFETCH(int, pena);
        QFETCH(int, cor);
        QCOMPARE(LerCorPena(texto, pena), cor);
    }

    void numerosDeCor() {
        // A colour number reads as 0xBBGGRR, so 255 is red, 16711680 (0xFF0000) is blue, and RGB
        // 12,34,56 hex packs back to 0x563412.
        QCOMPARE(CorParaQColor(255), QColor(Qt::red));
        QCOMPARE(CorParaQColor(16711680), QColor(Qt::blue));
        QCOMPARE(QColorParaCor(QColor(0x12, 0x34, 0x56)), 0x563412);
    }

    // Enabled channels by kind and number; remote ones only with a master port; a tag borne twice listed
    // twice with the later kind.
    void canaisOferecidos() {
        T_TDIAGINFOCANAL info = Canais();
        T_mapa_canais mapa;
        // The list runs analog, digital, remote, then virtual, keeping "Dup" twice. The map keeps
        // one entry per tag, and the later digital kind has replaced the analog one.
        QCOMPARE(ListarCanais(info, mapa), (QStringList{"T1", "Dup", "Bomba", "Dup", "P1", "Soma"}));
        QCOMPARE(
            mapa,
            (T_mapa_canais{
                {"T1", tcAnalogico}, {"Dup", tcDigital}, {"Bomba", tcDigital}, {"P1", tcRemoto}, {"Soma", tcVirtual}}));
        // Any mode other than master drops the remote "P1" from the list.
        info.ModoSerial = 2;
        mapa.clear();
        QCOMPARE(ListarCanais(info, mapa), (QStringList{"T1", "Dup", "Bomba", "Dup", "Soma"}));
    }

    void dadoCanal() {
        const T_TDIAGINFOCANAL info = Canais();
        T_mapa_canais mapa;
        ListarCanais(info, mapa);
        T_DADO_CANAL d = ObterDadoCanal("T1", mapa, info);
        QCOMPARE(d.UnidadePena, QString::fromUtf8("ºC"));
        QCOMPARE(d.CasasDecimaisPena, 2);
        QCOMPARE(d.ValorErroPena, -1.0f);
        QCOMPARE(d.TipoPena, int(tcAnalogico));
        d = ObterDadoCanal("Bomba", mapa, info);
        // The digital channel reports one decimal and error value 0, although Canais set neither.
        QCOMPARE(d.CasasDecimaisPena, 1);
        QCOMPARE(d.ValorErroPena, 0.0f);
        QCOMPARE(d.UnidadePena, QString("on"));
        d = ObterDadoCanal("P1", mapa, info);
        QCOMPARE(d.CasasDecimaisPena, 0);
        QCOMPARE(d.ValorErroPena, -1.0f);
        QCOMPARE(d.UnidadePena, QString("kPa"));
        // "Dup" is digital in the map: the digital channel 3 answers, not the analog one.
        d = ObterDadoCanal("Dup", mapa, info);
        QCOMPARE(d.TipoPena, int(tcDigital));
        QCOMPARE(d.UnidadePena, QString());
        // A text that names no channel: entered as digital, empty.
        d = ObterDadoCanal("nada", mapa, info);
        // The lookup writes an unknown tag into the map as digital, so the map passed in is
        // changed.
        QCOMPARE(mapa.value("nada"), tcDigital);
        QCOMPARE(d.UnidadePena, QString());
        QCOMPARE(d.CasasDecimaisPena, 0);
    }

    // One value through a tick: rounding, error mark and label.
    void valor_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<float>("valor");
        QTest::addColumn<double>("desenhado");
        QTest::addColumn<bool>("erro");
        QTest::addColumn<QString>("rotulo");
        // The label rounds to the channel's decimals, writes a comma and appends the unit: 12.346
        // with 2 decimals gives "12,35ºC".
        QTest::newRow("two decimals") << "T1" << 12.346f << 12.35 << false << QString::fromUtf8("12,35ºC");
        QTest::newRow("analog error value") << "T1" << -1.0f << -1.0 << true << "error";
        // Digital channels have error value 0, yet a digital 0 is drawn as a value and not marked
        // as an error.
        QTest::newRow("digital 0 is no error") << "Bomba" << 0.0f << 0.0 << false << "0on";
        QTest::newRow("remote rounded to whole") << "P1" << 101.6f << 102.0 << false << "102kPa";
        QTest::newRow("remote error") << "P1" << -1.0f << -1.0 << true << "error";
        QTest::newRow("virtual error not exact in a single") << "Soma" << -999.9f << -999.9 << true << "error";
        QTest::newRow("virtual near the error value") << "Soma" << -999.8f << -999.8 << false << "-999,8u";
        // 123456789 becomes 123456792 as a float. Its label takes the exponent form with seven
        // significant digits and a three-digit exponent.
        QTest::newRow("large") << "Soma" << 123456789.0f << 123456792.0 << false << "1,234568E008u";
        QTest::newRow("seven digits") << "Soma" << 1234567.0f << 1234567.0 << false << "1234567u";
    }
    void valor() {
        QFETCH(QString, tag);
        QFETCH(float, valor);
        QFETCH(double, desenhado);
        QFETCH(bool, erro);
        QFETCH(QString, rotulo);
        const T_TDIAGINFOCANAL info = Canais();
        T_mapa_canais mapa;
        ListarCanais(info, mapa);
        // Only pen 3 names the tag; the extra value "sem pena" matches no pen and must yield no
        // point.
        std::array<T_pena_tendencia, NumPenas> penas{};
        penas[3].Titulo = tag;
        // The limits are wide enough that none of the rows may move them, which is why
        // EixoAlterado must stay false.
        float minimo = -2000.0f, maximo = 2e9f;
        // The lambda lets CalcularTick resolve each tag through the same map and table as
        // ListarCanais filled.
        const T_tick_tendencia tick = CalcularTick(
            penas, {{tag, valor}, {"sem pena", 1.0f}}, [&](const QString& t) { return ObterDadoCanal(t, mapa, info); },
            minimo, maximo);
        QCOMPARE(tick.Pontos.size(), 1);
        QCOMPARE(tick.Pontos[0].Pena, 3);
        QCOMPARE(tick.Pontos[0].Valor, desenhado);
        QCOMPARE(tick.Pontos[0].Erro, erro);
        QCOMPARE(tick.Pontos[0].Texto, rotulo);
        QVERIFY(!tick.EixoAlterado);
    }

    // The general number format of the labels.
    void formatoValor_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // Labels keep at most seven significant digits, drop trailing zeros and use a comma for
        // the fraction.
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("no trailing zeros") << 23.5 << "23,5";
        QTest::newRow("seven digits") << 3.14159265 << "3,141593";
        QTest::newRow("small fixed") << 0.00001 << "0,00001";
        // Below 0.00001 in magnitude the exponent form is used. 9999999.6 rounds to eight digits
        // and so also goes to the exponent form, "1E007".
        QTest::newRow("below 0.00001") << -0.0000015 << "-1,5E-006";
        QTest::newRow("rounds up to eight digits") << 9999999.6 << "1E007";
        QTest::newRow("negative") << -42.0 << "-42";
    }
    void formatoValor() {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(FormatarValor(valor), texto);
    }

    // The axis only widens: 5 past a value at or beyond the maximum, 5 below one at or below the minimum.
    void eixo_data() {
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<float>("minimo");
        QTest::addColumn<float>("maximo");
        // The rows show the initial limits are 0 and 30. A first value of 50 reaches past 30, so
        // the maximum becomes 55; 0 touches the minimum, so it becomes -5.
        QTest::newRow("first value 50") << QList<double>{50} << 0.0f << 55.0f;
        QTest::newRow("first value 0") << QList<double>{0} << -5.0f << 30.0f;
        QTest::newRow("exactly the maximum") << QList<double>{30} << 0.0f << 35.0f;
        QTest::newRow("inside") << QList<double>{0.5, 29.9} << 0.0f << 30.0f;
        // 100 lifts the maximum to 105 and -20 drops the minimum to -25; 10 and 0 then fall inside
        // and change nothing.
        QTest::newRow("never narrows") << QList<double>{100, 10, -20, 0} << -25.0f << 105.0f;
        // A value that is no finite number leaves the limits where they were, and the next values still
        // move them.
        QTest::newRow("+inf, then 50") << QList<double>{qInf(), 50} << 0.0f << 55.0f;
        QTest::newRow("-inf, then 0") << QList<double>{-qInf(), 0} << -5.0f << 30.0f;
        QTest::newRow("NaN") << QList<double>{qQNaN(), 10} << 0.0f << 30.0f;
    }
    void eixo() {
        QFETCH(QList<double>, valores);
        QFETCH(float, minimo);
        QFETCH(float, maximo);
        float min = MinimoEixoInicial, max = MaximoEixoInicial;
        // Each value is applied in turn to the same pair, so earlier widenings carry into later
        // calls.
        for (double v : valores) AjustarEixo(v, min, max);
        QCOMPARE(min, minimo);
        QCOMPARE(max, maximo);
    }

    // The value axis's grid: about five lines on a step of 1, 2, 2,5 or 5 times a power of ten, the first
    // at a multiple of the step, with the decimals the step needs.
    void escalaEixo_data() {
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("passo");
        QTest::addColumn<double>("ancora");
        QTest::addColumn<int>("casas");
        // In each row the step is the smallest of the allowed steps at or above a fifth of the
        // range. For example, -5 to 63,3 spans 68,3, a fifth is 13,66, and the step is 20.
        // Likewise 10034 spans to a fifth of 2006,8 and gives 2500.
        QTest::newRow("start 0 to 30") << 0.0 << 30.0 << 10.0 << 0.0 << 0;
        QTest::newRow("-5 to 63,3") << -5.0 << 63.3 << 20.0 << 0.0 << 0;
        QTest::newRow("2,5") << 0.0 << 12.5 << 2.5 << 0.0 << 1;
        // The anchor is the first multiple of the step at or above the minimum: -10000 for -10004.
        QTest::newRow("25 hundreds") << -10004.0 << 30.0 << 2500.0 << -10000.0 << 0;
        QTest::newRow("hundredths") << 0.1 << 0.35 << 0.05 << 0.1 << 2;
        QTest::newRow("below zero") << -3.7 << -1.2 << 0.5 << -3.5 << 1;
        QTest::newRow("first line at zero") << -0.4 << 1.6 << 0.5 << 0.0 << 1;
        // An empty or infinite range gives an all-zero scale rather than a step.
        QTest::newRow("empty range") << 5.0 << 5.0 << 0.0 << 0.0 << 0;
        QTest::newRow("infinite range") << 0.0 << qInf() << 0.0 << 0.0 << 0;
    }
    void escalaEixo() {
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        QFETCH(double, passo);
        QFETCH(double, ancora);
        QFETCH(int, casas);
        const T_escala_eixo escala = CalcularEscalaEixo(minimo, maximo);
        QCOMPARE(escala.Passo, passo);
        QCOMPARE(escala.Ancora, ancora);
        // The anchor must not be negative zero when zero is expected, as in the -0,4 to 1,6 row.
        QVERIFY(!std::signbit(escala.Ancora) || ancora < 0);
        QCOMPARE(escala.Casas, casas);
    }

    // The 120th point of a pen takes its first away: a pen holds at most 119 after a tick. The same tag on
    // two pens feeds only the first.
    void janelaDePontos() {
        const T_TDIAGINFOCANAL info = Canais();
        T_mapa_canais mapa;
        ListarCanais(info, mapa);
        std::array<T_pena_tendencia, NumPenas> penas{};
        // Pens 1 and 4 share "T1"; only pen 1, the first, may receive its points.
        penas[1].Titulo = penas[4].Titulo = "T1";
        penas[2].Titulo = "Soma";
        float minimo = MinimoEixoInicial, maximo = MaximoEixoInicial;
        auto dado = [&](const QString& t) { return ObterDadoCanal(t, mapa, info); };
        int removidos = 0;
        // The same two values are fed 125 times, with the axis limits carried from tick to tick.
        for (int k = 1; k <= 125; ++k) {
            const T_tick_tendencia tick = CalcularTick(penas, {{"T1", 1.0f}, {"Soma", 2.0f}}, dado, minimo, maximo);
            // In tag order: "Soma" before "T1".
            QCOMPARE(tick.Pontos.size(), 2);
            // Points come out in tag order, "Soma" before "T1", so pen 2 comes first and then pen
            // 1.
            QCOMPARE(tick.Pontos[0].Pena, 2);
            QCOMPARE(tick.Pontos[1].Pena, 1);
            // Ticks 120 to 125 each drop the oldest point, which makes 125 - 119 = 6 removals and
            // keeps the count at 119.
            QCOMPARE(tick.Pontos[1].RemoverMaisAntigo, k >= 120);
            removidos += tick.Pontos[1].RemoverMaisAntigo;
            QCOMPARE(penas[1].Pontos, std::min(k, 119));
        }
        QCOMPARE(removidos, 6);
        // Pen 4 stays empty for all 125 ticks, because pen 1 takes every "T1" value.
        QCOMPARE(penas[4].Pontos, 0);
        QCOMPARE(penas[2].Pontos, 119);
    }

    // The status page's texts.
    void textosStatus() {
        using namespace RegrasDiagnostico;
        // Texts come from the message map by key: mode 1 maps to the master message, and mode 3
        // gives no text at all.
        const MapaMensagens m{{"msgTelaDiagMestre", "Mestre"}, {"msgTelaDiagNenhum", "Nenhum"}};
        QCOMPARE(TextoModoSerial(1, m), std::optional<QString>("Mestre"));
        QCOMPARE(TextoModoSerial(3, m), std::nullopt);
        // An out-of-range baud or parity code gives a single space rather than an empty text.
        QCOMPARE(TextoBaudRate(7), QString("115200"));
        QCOMPARE(TextoBaudRate(8), QString(" "));
        QCOMPARE(TextoParidade(2, m), QString("Nenhum"));
        QCOMPARE(TextoParidade(-1, m), QString(" "));
        QCOMPARE(TextoBitsParada(1), QString("2"));
        // Firmware is written with a dot, unlike the comma the labels and alarms use.
        QCOMPARE(TextoFirmware(1.23), QString("1.23"));
        // The serial number is left-padded with zeros to eight digits.
        QCOMPARE(TextoNumeroSerie("123"), QString("00000123"));
        QCOMPARE(TextoRelogio(CDataHora::Compor(QDate(2012, 12, 24), QTime(7, 5, 3))), QString("24/12/2012 07:05:03"));
        T_alarme a;
        a.NomeCanal = "T1";
        a.Condicao = 1;
        a.ValorReferencia = 25.0f;
        // Condition 1 writes ">" and the reference with three decimals. An unknown condition
        // leaves nothing between the two spaces.
        QCOMPARE(TextoAlarme(a), QString("T1 > 25,000"));
        a.Condicao = 9;
        QCOMPARE(TextoAlarme(a), QString("T1  25,000"));
        // At most 32 alarms are shown and a negative count shows none, while the count text keeps
        // 40 and writes -1 as 0.
        QCOMPARE(AlarmesVisiveis(40), 32);
        QCOMPARE(AlarmesVisiveis(-3), 0);
        QCOMPARE(TextoNumeroAlarmes(5), QString("5"));
        QCOMPARE(TextoNumeroAlarmes(40), QString("40"));
        QCOMPARE(TextoNumeroAlarmes(-1), QString("0"));
        T_status_alarmes estados{};
        estados.fill(1);
        // Every state is 1, so only the count passed limits how many are counted.
        QCOMPARE(ContarAlarmesAtivos(estados, 0), 0);
        QCOMPARE(ContarAlarmesAtivos(estados, 5), 5);
    }
};

QTEST_GUILESS_MAIN(TstTendencia)
#include "tst_tendencia.moc"
