/*
 * Checks how CDataHora maps between a double and Qt's date and time types, in both directions and
 * through a field-by-field form. The double counts days from 30 December 1899 and carries the time
 * of day as its fraction. The rows pin rounding to the nearest millisecond and the rule for values
 * before the base day. They also pin that values no date can hold are refused and leave the
 * outputs untouched. Agora reads a clock that CRelogio can fix.
 */
#include "core/Datahora.h"
#include "core/Espera.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TstDataHora : public QObject {
    Q_OBJECT
private slots:
    void decompor_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QTime>("hora");
        QTest::newRow("base") << 0.0 << QDate(1899, 12, 30) << QTime(0, 0);
        QTest::newRow("1900") << 2.0 << QDate(1900, 1, 1) << QTime(0, 0);
        QTest::newRow("noon 2012") << 40940.5 << QDate(2012, 2, 1) << QTime(12, 0);
        QTest::newRow("time only") << 0.75 << QDate(1899, 12, 30) << QTime(18, 0);
        QTest::newRow("one hour") << 1.0 / 24 << QDate(1899, 12, 30) << QTime(1, 0);
        // Before the base day, the whole part still picks the day and the fraction's size the
        // time. -1.25 is day -1, 29 December, plus 0.25 of a day, 06:00. Flooring would instead
        // give 18:00 on 28 December.
        QTest::newRow("negative") << -1.25 << QDate(1899, 12, 29) << QTime(6, 0);
        QTest::newRow("negative fraction") << -0.5 << QDate(1899, 12, 30) << QTime(12, 0);
        QTest::newRow("far back") << -36522.0 << QDate(1800, 1, 1) << QTime(0, 0);
        // The value is less than a microsecond short of 40941. Rounding to the nearest millisecond
        // therefore carries it into 2 February at midnight, not 23:59:59.999.
        QTest::newRow("rounds up to midnight") << 40940.99999999999 << QDate(2012, 2, 2) << QTime(0, 0);
        // 1.6/86400000 of a day is 1.6 ms past midnight and rounds up to 2 ms. The next row's 1.4
        // ms rounds down to 1.
        QTest::newRow("nearest ms") << 40940.0 + 1.6 / 86400000 << QDate(2012, 2, 1) << QTime(0, 0, 0, 2);
        QTest::newRow("nearest ms down") << 40940.0 + 1.4 / 86400000 << QDate(2012, 2, 1) << QTime(0, 0, 0, 1);
        QTest::newRow("last ms") << 40940.0 + 86399999.0 / 86400000 << QDate(2012, 2, 1) << QTime(23, 59, 59, 999);
    }
    void decompor() {
        QFETCH(double, valor);
        QFETCH(QDate, data);
        QFETCH(QTime, hora);
        QDate d;
        QTime t;
        QVERIFY(CDataHora::Decompor(valor, d, t));
        QCOMPARE(d, data);
        QCOMPARE(t, hora);
        QCOMPARE(CDataHora::ParaQDateTime(valor), QDateTime(data, hora));
    }

    void comporIdaEVolta_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<double>("esperado");  // NaN: only the round trip is checked
        QTest::newRow("2012 noon") << QDate(2012, 2, 1) << QTime(12, 0) << 40940.5;
        QTest::newRow("before base") << QDate(1899, 12, 29) << QTime(6, 0) << -1.25;
        QTest::newRow("base midnight") << QDate(1899, 12, 30) << QTime(0, 0) << 0.0;
        QTest::newRow("ms before base") << QDate(1899, 12, 1) << QTime(23, 59, 59, 999) << qQNaN();
        QTest::newRow("ms today") << QDate(2024, 3, 10) << QTime(13, 14, 15, 678) << qQNaN();
        QTest::newRow("year 9999") << QDate(9999, 12, 31) << QTime(23, 59, 59, 999) << qQNaN();
    }
    void comporIdaEVolta() {
        QFETCH(QDate, data);
        QFETCH(QTime, hora);
        QFETCH(double, esperado);
        const double v = CDataHora::Compor(data, hora);
        if (!std::isnan(esperado)) QCOMPARE(v, esperado);
        QCOMPARE(CDataHora::ParaData(v), data);
        QCOMPARE(CDataHora::ParaHora(v), hora);
        // DeQDateTime must give exactly the double that Compor gives for the separate date and
        // time.
        QCOMPARE(CDataHora::DeQDateTime(QDateTime(data, hora)), v);
    }

    // Every millisecond of a second survives the trip through the double.
    void cadaMilissegundo() {
        // Some 50000 days from the base, the double has fewer bits left for the fraction. Even so,
        // each of the 1000 milliseconds must come back exactly, with the date and through DeHora
        // alone.
        for (int ms = 0; ms < 1000; ++ms) {
            const QTime t(23, 59, 58, ms);
            const double v = CDataHora::Compor(QDate(2038, 1, 19), t);
            QCOMPARE(CDataHora::ParaHora(v), t);
            QCOMPARE(CDataHora::ParaHora(CDataHora::DeHora(t)), t);
        }
    }

    // The field forms agree with the QDate-based ones over centuries, on both sides of the base day.
    void campos() {
        // The range spans roughly the years 1680 to 2228. The step is not whole, so the time of
        // day differs from sample to sample.
        for (double v = -80000.0; v < 120000.0; v += 37.123456789) {
            QDate d;
            QTime t;
            QVERIFY(CDataHora::Decompor(v, d, t));
            int ano = 0, mes = 0, dia = 0, ms = 0;
            QVERIFY(CDataHora::DecomporCampos(v, ano, mes, dia, ms));
            QCOMPARE(QDate(ano, mes, dia), d);
            QCOMPARE(ms, t.msecsSinceStartOfDay());
            QCOMPARE(CDataHora::ComporCampos(ano, mes, dia, ms), CDataHora::Compor(d, t));
        }
        int a, m, d, ms;
        // Like Decompor, the field form refuses NaN and a value too large for any date.
        QVERIFY(!CDataHora::DecomporCampos(qQNaN(), a, m, d, ms));
        QVERIFY(!CDataHora::DecomporCampos(1e300, a, m, d, ms));
    }

    void valoresInvalidos() {
        QDate d(2000, 1, 1);
        QTime t(1, 2, 3);
        for (double v : {qQNaN(), qInf(), -qInf(), 1e300}) {
            QVERIFY(!CDataHora::Decompor(v, d, t));
            QCOMPARE(d, QDate(2000, 1, 1));
            QCOMPARE(t, QTime(1, 2, 3));
            QVERIFY(!CDataHora::ParaQDateTime(v).isValid());
        }
        // An invalid QDateTime or QTime gives 0.0, the base instant, instead of failing.
        QCOMPARE(CDataHora::DeQDateTime(QDateTime()), 0.0);
        QCOMPARE(CDataHora::DeHora(QTime()), 0.0);
    }

    void agoraSegueORelogio() {
        // 18:00 is 0.75 of a day, so the fixed instant must read as 40940.75. The empty source set
        // afterwards keeps it out of later tests.
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2012, 2, 1), QTime(18, 0)); });
        QCOMPARE(CDataHora::Agora(), 40940.75);
        CRelogio::DefinirFonte({});
    }
};

QTEST_GUILESS_MAIN(TstDataHora)
#include "tst_datahora.moc"
