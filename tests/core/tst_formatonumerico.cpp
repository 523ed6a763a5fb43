/*
 * Checks how CFormatoNumerico writes and reads reals and date-times. Doubles are written in the
 * program's own form with a decimal comma and up to 15 significant digits; singles get the fewest
 * digits that read back. The user's locale supplies its own separator, a grouped number form and
 * the order of day, month and year. CLocalTeste sets that locale for a test. CRelogio fixes the
 * clock from which a left-out or two-digit year is completed.
 */
#include "common/Localteste.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"

#include <QtTest>

#include <bit>

#include <cmath>
#include <limits>

class TstFormatoNumerico : public QObject {
    Q_OBJECT
private slots:
    // Qt calls cleanup after every test function, so a clock fixed in one test does not reach the
    // next.
    void cleanup() { CRelogio::DefinirFonte({}); }

    // The user's separator is handed out as taken; the program's own texts always use the comma.
    void separadorDoUsuario_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QString>("separador");
        QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
        QTest::newRow("comma") << QLocale(QLocale::Portuguese, QLocale::Brazil) << ",";
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << ",";
    }
    void separadorDoUsuario() {
        QFETCH(QLocale, local);
        QFETCH(QString, separador);
        const CLocalTeste localDoTeste(local);
        // The separator follows the locale, yet FormatarReal writes 1,5 under all three, the point
        // locale included.
        QCOMPARE(CFormatoNumerico::ObterSeparadorDecimal(), separador);
        QCOMPARE(CFormatoNumerico::FormatarReal(1.5), QString("1,5"));
        // Taken once: a later start-up call does not replace it.
        CFormatoNumerico::Inicializar();
        QCOMPARE(CFormatoNumerico::ObterSeparadorDecimal(), separador);
    }

    void formatarReal_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("one and a half") << 1.5 << "1,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -2.25 << "-2,25";
        QTest::newRow("integer") << 100.0 << "100";
        // At 15 significant digits a third ends in 3, while 1/24, 0.0416666..., rounds its last
        // kept digit up to 7.
        QTest::newRow("third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("hour of a day") << 1.0 / 24 << "0,0416666666666667";
        QTest::newRow("date-time") << 40940.5 << "40940,5";
        // The single 0.1 widened to a double shows its error at 15 digits. Compare
        // formatarRealCurto, where the same single is written 0,1.
        QTest::newRow("single widened") << double(0.1f) << "0,100000001490116";
        QTest::newRow("15 digits") << 999999999999999.0 << "999999999999999";
        // Exponent form starts at 16 integer digits: 999999999999999 stays fixed, 1e15 becomes
        // 1E15. The E is capital, with no plus sign and no leading zeros.
        QTest::newRow("16 digits") << 1e15 << "1E15";
        QTest::newRow("big") << 1.5e20 << "1,5E20";
        // At the small end, 0.00001 is still written out, while 0.000001 becomes 1E-6.
        QTest::newRow("smallest fixed") << 0.00001 << "0,00001";
        QTest::newRow("small") << 0.000001 << "1E-6";
        QTest::newRow("small negative") << -1.25e-7 << "-1,25E-7";
        // 0.1 + 0.2 is 0.30000000000000004. At 15 digits that is 0.300000000000000, and the
        // trailing zeros are dropped.
        QTest::newRow("rounds to 15 digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("carry into next digit") << 9.9999999999999999 << "10";
    }
    void formatarReal() {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(CFormatoNumerico::FormatarReal(valor), texto);
        double lido = 0;
        QVERIFY(CFormatoNumerico::LerReal(texto, lido));
        // The text read back is compared with the value rounded to 15 digits through the C locale,
        // not with the value itself. For example, 1/3 reads back as 0.333333333333333.
        QCOMPARE(lido, QLocale::c().toDouble(QString::number(valor, 'g', 15)));
    }

    // A 32-bit real shows as the number it was typed as: the fewest digits that read back to it.
    void formatarRealCurto_data() {
        QTest::addColumn<float>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("-99.9") << -99.9f << "-99,9";
        QTest::newRow("0.1") << 0.1f << "0,1";
        QTest::newRow("-1") << -1.0f << "-1";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("2501.6") << 2501.6f << "2501,6";
        // A third needs 8 digits, because 0,3333333 is about 4e-8 away and so reads back as a
        // different single.
        QTest::newRow("a third") << 1.0f / 3 << "0,33333334";
        QTest::newRow("2^24") << 16777216.0f << "16777216";
        QTest::newRow("2^24 + 2") << 16777218.0f << "16777218";
        QTest::newRow("next after 0.1") << std::nextafter(0.1f, 1.0f) << "0,10000001";
        QTest::newRow("big") << 1e20f << "1E20";
        QTest::newRow("small") << 1.5e-7f << "1,5E-7";
        // The largest single needs 8 digits, and infinity is written as INF; only finite values
        // are read back below.
        QTest::newRow("largest") << std::numeric_limits<float>::max() << "3,4028235E38";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "INF";
    }
    void formatarRealCurto() {
        QFETCH(float, valor);
        QFETCH(QString, texto);
        QCOMPARE(CFormatoNumerico::FormatarRealCurto(valor), texto);
        double lido = 0;
        if (std::isfinite(valor)) {
            QVERIFY(CFormatoNumerico::LerReal(texto, lido));
            QCOMPARE(float(lido), valor);
        }
    }

    // Every single written the short way reads back to itself, across the range.
    void realCurtoSeLe() {
        // Finite singles of both signs, an odd step through their bit patterns apart.
        for (uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
            // Patterns below 0x7f800000, the pattern of positive infinity, are all finite.
            // Stepping by 0x12345 visits about 28700 of them, subnormals included. Each is tried
            // with both signs, so pattern 0 also gives -0.
            for (float valor : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
                double lido = 0;
                const QString texto = CFormatoNumerico::FormatarRealCurto(valor);
                QVERIFY2(CFormatoNumerico::LerReal(texto, lido) && float(lido) == valor, qPrintable(texto));
            }
        }
    }

    // Whatever the writer writes reads back, to the writer's fifteen digits, the ends of the range included.
    void oQueSeEscreveSeLe_data() {
        QTest::addColumn<double>("valor");
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("lowest") << std::numeric_limits<double>::lowest();
        QTest::newRow("next below the largest") << std::nextafter(std::numeric_limits<double>::max(), 0.0);
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("negative subnormal") << -std::numeric_limits<double>::denorm_min();
        QTest::newRow("largest single") << double(std::numeric_limits<float>::max());
        QTest::newRow("1E300") << 1e300;
        QTest::newRow("third") << 1.0 / 3;
    }
    void oQueSeEscreveSeLe() {
        QFETCH(double, valor);
        const QString texto = CFormatoNumerico::FormatarReal(valor);
        double lido = 0;
        QVERIFY2(CFormatoNumerico::LerReal(texto, lido), qPrintable(texto));
        // Rounding to 15 digits moves a value by at most half a unit in the fifteenth digit, which
        // is 5e-15 of its size.
        QVERIFY2(std::fabs(lido - valor) <= std::fabs(valor) * 5e-15, qPrintable(texto));
        // Here the text 1,79769313486232E308 lies just above the largest double. It must still
        // read back as exactly that double.
        if (std::fabs(valor) == std::numeric_limits<double>::max()) QCOMPARE(lido, valor);
    }

    void formatarFixo_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("two") << 1.5 << 2 << "1,50";
        QTest::newRow("six") << 1234.5678 << 6 << "1234,567800";
        QTest::newRow("none") << 2.0 << 0 << "2";
        // -0.001 rounds to zero at two places and must be written without a minus sign.
        QTest::newRow("no negative zero") << -0.001 << 2 << "0,00";
        QTest::newRow("negative") << -3.14159 << 3 << "-3,142";
    }
    void formatarFixo() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, texto);
        QCOMPARE(CFormatoNumerico::FormatarFixo(valor, casas), texto);
    }

    void lerReal_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("valor");
        QTest::newRow("comma") << "1,5" << true << 1.5;
        QTest::newRow("blanks and sign") << " -2,25 " << true << -2.25;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("small exponent") << "1e-6" << true << 0.000001;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing comma") << "5," << true << 5.0;
        // Only the comma separates decimals here. A point, digit grouping or a non-ASCII digit
        // makes the read fail.
        QTest::newRow("point") << "1.5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("comma alone") << "," << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("grouping") << "1 000" << false << 0.0;
        QTest::newRow("overflow") << "1E400" << false << 0.0;
        // The writer's rounded text for the largest double is taken as that double. One unit more
        // in the last digit is refused as overflow.
        QTest::newRow("largest double, as written")
            << "1,79769313486232E308" << true << std::numeric_limits<double>::max();
        QTest::newRow("lowest double, as written")
            << "-1,79769313486232E308" << true << -std::numeric_limits<double>::max();
        QTest::newRow("beyond what is written") << "1,79769313486233E308" << false << 0.0;
        // 1E-400 is too small for any nonzero double and fails rather than reading as 0.
        QTest::newRow("underflow") << "1E-400" << false << 0.0;
        QTest::newRow("non-ascii digit") << QString::fromUtf8("\u0661") << false << 0.0;
    }
    void lerReal() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(double, valor);
        // A failed read must leave this preset value in place.
        double lido = -99;
        QCOMPARE(CFormatoNumerico::LerReal(texto, lido), ok);
        QCOMPARE(lido, ok ? valor : -99.0);
    }

    void lerRealUsuario() {
        double v = 0;
        const CLocalTeste localDoTeste(QLocale(QLocale::German, QLocale::Germany));
        // In the German form a point groups thousands and the comma marks decimals. After
        // DefinirLocalUsuario switches to the US form, the roles swap, and an ungrouped fraction
        // still reads.
        QVERIFY(CFormatoNumerico::LerRealUsuario("1.234,5", v));
        QCOMPARE(v, 1234.5);
        CFormatoNumerico::DefinirLocalUsuario(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(CFormatoNumerico::LerRealUsuario("1,234.5", v));
        QCOMPARE(v, 1234.5);
        QVERIFY(CFormatoNumerico::LerRealUsuario("0.0416666666666667", v));
        QVERIFY(!CFormatoNumerico::LerRealUsuario("abc", v));
    }

    // Dates follow the user's order of day, month and year, always with "/"; times always with ":".
    void datas_data() {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::newRow("brazil") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "dd/MM/yyyy"
                                << "01/02/2012 12:30:05";
        QTest::newRow("germany") << QLocale(QLocale::German, QLocale::Germany) << "dd/MM/yy"
                                 << "01/02/12 12:30:05";
        QTest::newRow("usa") << QLocale(QLocale::English, QLocale::UnitedStates) << "M/d/yy"
                             << "2/1/12 12:30:05";
        QTest::newRow("japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "yyyy/MM/dd"
                               << "2012/02/01 12:30:05";
    }
    void datas() {
        QFETCH(QLocale, local);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        const CLocalTeste localDoTeste(local);
        // Fixing the clock keeps the reading of a two-digit year such as 12 independent of the day
        // the test runs.
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2025, 6, 1), QTime(8, 0)); });
        // The format keeps the locale's order and padding but always uses /. The written text must
        // read back to the same double.
        QCOMPARE(CFormatoNumerico::ObterFormatoData(), formato);
        const double valor = CDataHora::Compor(QDate(2012, 2, 1), QTime(12, 30, 5));
        QCOMPARE(CFormatoNumerico::FormatarDataHora(valor), texto);
        double lido = 0;
        QVERIFY(CFormatoNumerico::LerDataHora(texto, lido));
        QCOMPARE(lido, valor);
    }

    void lerDataHora_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("valor");
        // In Brazil's day/month/year order, 01/02/2012 is 1 February 2012, day 40940. A time alone
        // gives only the fraction, 01:00 being 1/24. Milliseconds follow a point.
        QTest::newRow("time of day") << "01:00:00" << true << 1.0 / 24;
        QTest::newRow("hours and minutes") << "01:00" << true << 1.0 / 24;
        QTest::newRow("milliseconds") << "00:00:00.5" << true << 0.5 / 86400;
        QTest::newRow("date alone") << "01/02/2012" << true << 40940.0;
        QTest::newRow("date and time") << " 1/2/2012  18:00 " << true << 40940.75;
        // With the clock at 1 June 2025, a left-out year reads as 2025. Two-digit year 75 reads as
        // 1975, while 74 reads as 2074.
        QTest::newRow("no year") << "01/02" << true << CDataHora::DeData(QDate(2025, 2, 1));
        QTest::newRow("year 75") << "01/02/75" << true << CDataHora::DeData(QDate(1975, 2, 1));
        QTest::newRow("year 74") << "01/02/74" << true << CDataHora::DeData(QDate(2074, 2, 1));
        // An impossible day, hour 24, a plain number, empty text and a separator other than / all
        // fail.
        QTest::newRow("bad day") << "31/02/2012" << false << 0.0;
        QTest::newRow("bad hour") << "24:00:00" << false << 0.0;
        QTest::newRow("number") << "1,5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("other separator") << "01.02.2012" << false << 0.0;
    }
    void lerDataHora() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(double, valor);
        const CLocalTeste localDoTeste(QLocale(QLocale::Portuguese, QLocale::Brazil));
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2025, 6, 1), QTime(8, 0)); });
        double lido = -1;
        QCOMPARE(CFormatoNumerico::LerDataHora(texto, lido), ok);
        if (ok)
            QCOMPARE(lido, valor);
        else
            QCOMPARE(lido, -1.0);
    }
};

QTEST_GUILESS_MAIN(TstFormatoNumerico)
#include "tst_formatonumerico.moc"
