// A sample's value as the views show it: reduced to the decimal places before the chart draws it, exactly
// the number the table's text stands for, to the bit as it was drawn before; and the table's text of it in
// the user's separator.

#include "core/Formatonumerico.h"
#include "download/Formatoamostras.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

// Tests how a sample value is rounded before the chart draws it and how the table writes it.
// ArredondarValorAmostra takes a value and a count of places. It returns false for values that
// cannot be drawn and otherwise writes the rounded number to its output. FormatarValorAmostra
// gives the table's text with the separator it is handed. The tests check listed rounding cases,
// then check that the drawn value equals what CFormatoNumerico::LerReal reads back from
// FormatarFixo's text. They also check, bit for bit, against a floor- and fma-based reference
// built inside the test, calling the rounding with a float and with a double, which must agree.
class TesteFormatoAmostras : public QObject {
    Q_OBJECT

private slots:
    // Values reduced to the decimal places before they are drawn; what cannot be read is not drawn.
    void valoresNasCasasDecimais_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<bool>("desenhado");
        QTest::addColumn<double>("esperado");
        // The float 21.34567f widened to double rounds to 21.346 at 3 places, because the fourth
        // decimal is 6.
        QTest::newRow("3 places") << double(21.34567f) << 3 << true << 21.346;
        // Ties round away from zero: 7.5 with no places becomes 8, and −7.25 scaled to −72.5
        // becomes −73, so −7.3.
        QTest::newRow("0 places") << 7.5 << 0 << true << 8.0;
        QTest::newRow("other count: 1 place") << 7.24 << 12 << true << 7.2;
        QTest::newRow("a tie away from zero") << -7.25 << 1 << true << -7.3;
        // 0.125 is exact in binary, so 12.5 is a true tie and becomes 13, giving 0.13.
        QTest::newRow("a tie of an exact binary value") << 0.125 << 2 << true << 0.13;
        // The double nearest 2.675 lies just below it, so the scaled value is under the tie and
        // rounds to 2.67.
        QTest::newRow("just under a tie in binary") << 2.675 << 2 << true << 2.67;
        QTest::newRow("6 places") << double(-0.1234565f) << 6 << true << -0.123457;
        // Scaled by 10^6 this value passes 2^52, where rounding goes through fixed text, and it
        // comes back unchanged.
        QTest::newRow("beyond 2^52 after scaling") << 1e12 + 0.5 << 6 << true << 1e12 + 0.5;
        // NaN and infinity are reported as not drawn; their output is then not compared.
        QTest::newRow("not a number") << double(NAN) << 2 << false << 0.0;
        QTest::newRow("infinite") << double(INFINITY) << 2 << false << 0.0;
    }

    void valoresNasCasasDecimais() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(bool, desenhado);
        QFETCH(double, esperado);
        double v = 0;
        QCOMPARE(ArredondarValorAmostra(valor, casas, v), desenhado);
        if (desenhado) QCOMPARE(v, esperado);
    }

    // The value drawn is exactly the number the table's text stands for, over many device values and the
    // halves between two texts, where a product rounded in arithmetic lands on the wrong side; a sample's
    // own value, a float, the same through its own path.
    void valorDesenhadoEOTextoDaTabela() {
        // Checks one value: its rounding as a double, its rounding as a float when the value
        // survives a float round trip, and the number read back from the fixed text must all be
        // equal. On a mismatch it prints 17 significant digits so differing bits show.
        const auto comparar = [](double valor, int casas) {
            double desenhado = 0, lido = 0;
            QVERIFY(ArredondarValorAmostra(valor, casas, desenhado));
            // Only values a float holds exactly go through the float path, so both paths round the
            // same number.
            if (double(float(valor)) == valor) {
                double daAmostra = 0;
                QVERIFY(ArredondarValorAmostra(float(valor), casas, daAmostra));
                QCOMPARE(daAmostra, desenhado);
            }
            QVERIFY(CFormatoNumerico::LerReal(CFormatoNumerico::FormatarFixo(valor, casas), lido));
            if (desenhado != lido)
                QFAIL(qPrintable(QStringLiteral("%1 with %2 places: %3, the text %4")
                                     .arg(valor, 0, 'g', 17)
                                     .arg(casas)
                                     .arg(desenhado, 0, 'g', 17)
                                     .arg(lido, 0, 'g', 17)));
        };
        // potencia tracks 10^casas, so (k + 0.5) / potencia is a half between two texts at that
        // many places; casas 2 and k 3 give 0.035.
        double potencia = 1;
        for (int casas = 0; casas <= 6; ++casas, potencia *= 10) {
            for (int k = -20000; k <= 20000; k += 7) {
                const double meio = (k + 0.5) / potencia;
                comparar(meio, casas);
                // One ulp above and below the half, first in double and then in float, is where a
                // rounded product can land on the wrong side of the tie.
                comparar(std::nextafter(meio, 1e9), casas);
                comparar(std::nextafter(meio, -1e9), casas);
                comparar(double(float(meio)), casas);
                comparar(double(std::nextafter(float(meio), 1e9f)), casas);
                comparar(double(std::nextafter(float(meio), -1e9f)), casas);
                // k · 0.37f spreads ordinary float sample values over the range.
                comparar(double(float(k * 0.37f)), casas);
                // Stops at the first failure instead of running the remaining thousands of cases.
                if (QTest::currentTestFailed()) return;
            }
            comparar(double(1.5e12f), casas);  // past 2^52 once scaled
            // A large negative float, also far past 2^52 once scaled.
            comparar(double(-3.0e37f), casas);
        }
    }

    // A sample's value, a float, is drawn as the rounding with floor() and the product's error drew it, to
    // the bit (the sign of a zero too), through either path, at the edges of a float and of the places.
    void amostraArredondadaComoAntes() {
        // Reference rounding: scale |valor| by 10^n and take the floor. It rounds up when the
        // fraction is over a half, or exactly a half with a non-negative fma error. Then it
        // divides back and restores the sign.
        const auto antes = [](double valor, int casas, double& saida) {
            static constexpr double Potencias[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
            if (!std::isfinite(valor)) return false;
            // Counts outside 0..6, such as −1 and 7 below, use one place.
            const int n = casas >= 0 && casas <= 6 ? casas : 1;
            const double escala = Potencias[n], modulo = std::fabs(valor), produto = modulo * escala;
            if (valor == 0.0) {
                saida = 0.0;
                return true;
            }
            // At or past 2^52 the product has no fraction left, so the value is written with n
            // places and read back; a non-finite result is not drawn.
            if (!(produto < 4503599627370496.0)) {
                bool ok = false;
                saida = QByteArray::number(valor, 'f', n).toDouble(&ok);
                return ok && std::isfinite(saida);
            }
            // fma gives the exact error of the rounded product. When the computed product is
            // exactly x.5 but the true one was slightly below, erro is negative and the fraction
            // is not rounded up.
            const double erro = std::fma(modulo, escala, -produto), inteiro = std::floor(produto);
            const double fracao = produto - inteiro;
            const double v = (inteiro + (fracao > 0.5 || (fracao == 0.5 && erro >= 0.0) ? 1.0 : 0.0)) / escala;
            saida = std::signbit(valor) ? -v : v;
            return true;
        };
        // Compares bit patterns so +0.0 and −0.0 are told apart, which == would not do.
        const auto bits = [](double v) {
            quint64 b = 0;
            std::memcpy(&b, &v, sizeof b);
            return b;
        };
        // Edge floats: both zeros, the smallest subnormal and normal, the largest of either sign,
        // ties, large whole floats and non-finite values.
        QList<float> valores = {0.0f,
                                -0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max(),
                                0.5f,
                                -0.5f,
                                1.5f,
                                2.5f,
                                -2.5f,
                                0.05f,
                                0.005f,
                                0.125f,
                                -7.25f,
                                2.675f,
                                0.1f,
                                0.3f,
                                1e-7f,
                                -1e-30f,
                                9.9999995e-7f,
                                123456.789f,
                                8388607.5f,
                                16777215.0f,
                                16777216.0f,
                                1e10f,
                                -3.0e37f,
                                float(NAN),
                                float(INFINITY),
                                -float(INFINITY)};
        // Around the product's 2^52, where each path goes over to the text, and around the halves.
        for (double escala = 1; escala <= 1e6; escala *= 10) {
            // limite is the float near 2^52 / escala, whose product sits where both paths switch
            // to text; its float neighbours fall on either side.
            const float limite = float(4503599627370496.0 / escala);
            valores << limite << std::nextafter(limite, 0.0f) << std::nextafter(limite, 1e38f) << -limite;
            // Halves of several sizes at each scale, both signs, each with its float neighbours.
            for (int k : {1, 3, 7, 25, 999, 4097})
                for (float meio : {float((k + 0.5) / escala), -float((k + 0.5) / escala)})
                    valores << meio << std::nextafter(meio, 1e38f) << std::nextafter(meio, -1e38f);
        }
        for (const float valor : valores)
            for (int casas : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
                double esperado = 0, daAmostra = 0, doReal = 0;
                // The reference decides whether the value is drawn at all. Both calls must agree
                // on that before their outputs are compared bit for bit.
                const bool desenhado = antes(double(valor), casas, esperado);
                const QByteArray caso =
                    QByteArray::number(double(valor), 'g', 9) + " with " + QByteArray::number(casas) + " places";
                QVERIFY2(ArredondarValorAmostra(valor, casas, daAmostra) == desenhado, caso);
                QVERIFY2(ArredondarValorAmostra(double(valor), casas, doReal) == desenhado, caso);
                if (!desenhado) continue;
                QVERIFY2(bits(daAmostra) == bits(esperado), caso);
                QVERIFY2(bits(doReal) == bits(esperado), caso);
            }
    }

    void formatoDosValores_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("esperado");
        // clang-format off
        QTest::newRow("comma") << double(12.35f) << 2 << "," << "12,35";
        QTest::newRow("point") << double(12.35f) << 2 << "." << "12.35";
        QTest::newRow("three places rounded") << double(21.34567f) << 3 << "," << "21,346";
        // 12.6 with no places rounds to 13 and shows no separator.
        QTest::newRow("no places") << 12.6 << 0 << "," << "13";
        QTest::newRow("six places") << -1.5 << 6 << "," << "-1,500000";
        QTest::newRow("other count: one place") << 12.34 << 9 << "," << "12,3";
        // A negative count falls back to one place, as in the rounding.
        QTest::newRow("negative count: one place") << 12.34 << -1 << "," << "12,3";
        // −0.001 rounds to zero at two places and is written without a minus sign.
        QTest::newRow("no negative zero") << -0.001 << 2 << "," << "0,00";
        // Values that cannot be drawn give empty text.
        QTest::newRow("not a number") << double(NAN) << 2 << "," << "";
        QTest::newRow("infinite") << double(INFINITY) << 2 << "," << "";
        // Thousands are not grouped.
        QTest::newRow("no grouping") << 1234567.0 << 1 << "," << "1234567,0";
        // clang-format on
    }

    void formatoDosValores() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        QFETCH(QString, separador);
        QFETCH(QString, esperado);
        QCOMPARE(FormatarValorAmostra(valor, casas, separador), esperado);
    }
};

QTEST_GUILESS_MAIN(TesteFormatoAmostras)
#include "tst_formatoamostras.moc"
