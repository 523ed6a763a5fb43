/*
 * Tests the text conversions of the core library: decimal separators, splitting on a character,
 * UTF-8 checks, escaping of hidden characters, and date-time text both written and read. Each
 * `foo_data` slot fills a table with named columns and one row per case. QtTest then runs `foo`
 * once per row, and `foo` reads the columns with QFETCH by the same names and types. A row fails
 * if any QCOMPARE or QVERIFY in it fails.
 */
#include "core/Datahora.h"
#include "core/Stringutils.h"
#include "core/Utils.h"

#include <QtTest>

// Q_OBJECT lets moc register the private slots, which QtTest runs as test functions, calling each
// `_data` slot before the slot of the same name.
class TstConversoes : public QObject {
    Q_OBJECT
private slots:
    void separadores_data() {
        QTest::addColumn<QString>("funcao");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("saida");
        // clang-format off
        QTest::newRow("point to comma, first only") << "PontoParaVirgula" << "1.2.3" << "1,2.3";
        QTest::newRow("point to comma, none") << "PontoParaVirgula" << "12,5" << "12,5";
        QTest::newRow("point to comma, empty") << "PontoParaVirgula" << "" << "";
        QTest::newRow("comma to point, first only") << "VirgulaParaPonto" << "1,2,3" << "1.2,3";
        QTest::newRow("comma to point, none") << "VirgulaParaPonto" << "1.5" << "1.5";
        // As with PontoParaVirgula, only the first point changes: "0.0416.6" is expected as
        // "0,0416.6".
        QTest::newRow("point to process separator") << "PontoParaSeparadorDecimal" << "0.0416.6" << "0,0416.6";
        // clang-format on
    }
    void separadores() {
        QFETCH(QString, funcao);
        QFETCH(QString, entrada);
        QFETCH(QString, saida);
        QString obtido;
        // Any function name other than the two compared here runs PontoParaSeparadorDecimal, so a
        // misspelled name in a row tests that function.
        if (funcao == "PontoParaVirgula")
            obtido = PontoParaVirgula(entrada);
        else if (funcao == "VirgulaParaPonto")
            obtido = VirgulaParaPonto(entrada);
        else
            obtido = PontoParaSeparadorDecimal(entrada);
        QCOMPARE(obtido, saida);
    }

    void virgulaParaSeparador_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("saida");
        // ",123456789" is 10 characters, so four of them make 40, and "12345,789" adds 9 for 49,
        // with commas at 0, 10, 20, 30 and 44. The QCOMPARE checks that length before any row is
        // added.
        const QString longo49 = QString(",123456789").repeated(4) + QString("12345,789");
        QCOMPARE(longo49.size(), 49);
        // Every comma becomes the separator here, unlike VirgulaParaPonto, which changes only the
        // first.
        QTest::newRow("49 characters") << longo49 << "." << QString(longo49).replace(',', '.');
        // Forty copies of "1," make 80 characters holding 40 commas, all of which are expected to
        // change.
        const QString longo80 = QString("1,").repeated(40);
        // clang-format off
        QTest::newRow("whole text") << longo80 << "." << QString("1.").repeated(40);
        QTest::newRow("comma stays comma") << "2,5" << "," << "2,5";
        // Only the separator's first character is used, so ".;" turns "2,5" into "2.5". An empty
        // separator leaves the text as it is.
        QTest::newRow("first character of separator") << "2,5" << ".;" << "2.5";
        QTest::newRow("empty separator") << "2,5" << "" << "2,5";
        // clang-format on
    }
    void virgulaParaSeparador() {
        QFETCH(QString, entrada);
        QFETCH(QString, separador);
        QFETCH(QString, saida);
        QCOMPARE(VirgulaParaSeparador(entrada, separador), saida);
    }

    void dividirTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QStringList>("pecas");
        // clang-format off
        QTest::newRow("edges and doubled") << ";12;;34;" << ";" << QStringList{"12", "34"};
        QTest::newRow("empty") << "" << ";" << QStringList{};
        QTest::newRow("no separator") << "abc" << ";" << QStringList{"abc"};
        QTest::newRow("address") << "192.168.0.1" << "." << QStringList{"192", "168", "0", "1"};
        QTest::newRow("only separators") << ";;;" << ";" << QStringList{};
        // clang-format on
    }
    void dividirTexto() {
        QFETCH(QString, texto);
        QFETCH(QString, separador);
        QFETCH(QStringList, pecas);
        // Only the separator's first character is passed, and every row gives a one-character
        // separator.
        QCOMPARE(DividirTexto(texto, separador[0]), pecas);
    }

    void utf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("texto");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ASCII") << QByteArray("dados;2;1") << true;
        // "ç" takes two bytes, "€" three, and the emoji four.
        QTest::newRow("two, three and four bytes") << QByteArray("\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80") << true;
        QTest::newRow("Latin-1 byte") << QByteArray("cora\xE7\xE3o") << false;
        QTest::newRow("stray continuation") << QByteArray("a\x80") << false;
        QTest::newRow("cut short at the end") << QByteArray("a\xE2\x82") << false;
        QTest::newRow("cut short inside") << QByteArray("\xE2\x82z") << false;
        // C0 AF spells U+002F in two bytes where one suffices, so the sequence is overlong and
        // must be rejected.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not encode.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        // F4 90 80 80 would decode to U+110000, one past the last code point.
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("0xFF") << QByteArray("\xFF") << false;
    }
    void utf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, texto);
        QCOMPARE(VerificarUtf8(bytes), texto);
    }

    // What a message carries to a terminal: the controls, the line separators and the invisible format
    // characters escaped, everything else (accents, an emoji, a backslash) as it is.
    void caracteresOcultos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escapado");
        // clang-format off
        QTest::newRow("plain text") << QString::fromUtf8("Coração 😀 C:\\dados") << QString::fromUtf8("Coração 😀 C:\\dados");
        // The literal is split after \x07 so that "b" is not read as a further hex digit of that
        // escape. Controls are written as \x with two uppercase hex digits, while printable
        // characters between them stay.
        QTest::newRow("ESC sequence") << "a\x1B]2;x\x07" "b" << "a\\x1B]2;x\\x07b";
        QTest::newRow("line break, tab, DEL") << "a\nb\tc\x7F" << "a\\x0Ab\\x09c\\x7F";
        // U+009B is below 0x100 and so takes the two-digit \x form, like the C0 controls.
        QTest::newRow("C1 control") << QString::fromUtf16(u"a\u009Bb") << "a\\x9Bb";
        QTest::newRow("bidirectional override") << QString::fromUtf16(u"abc\u202Etxt.exe") << "abc\\u202Etxt.exe";
        QTest::newRow("isolate, zero width") << QString::fromUtf16(u"\u2066x\u200B") << "\\u2066x\\u200B";
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b") << "a\\u2028b";
        // A character outside the BMP is two UTF-16 units in QString, yet it is escaped as one
        // code point with \U and eight hex digits.
        QTest::newRow("tag character") << QString::fromUcs4(U"a\U000E0041") << "a\\U000E0041";
        // A high surrogate with no low one after it is escaped by itself, and the "x" after it
        // stays.
        QTest::newRow("half a surrogate pair") << QString(QChar(0xD800)) + "x" << "\\uD800x";
        // clang-format on
    }
    void caracteresOcultos() {
        QFETCH(QString, texto);
        QFETCH(QString, escapado);
        QCOMPARE(EscaparCaracteresOcultos(texto), escapado);
    }

    void dataHoraParaTexto_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QTime>("hora");
        QTest::addColumn<int>("contagem");
        QTest::addColumn<QString>("texto");
        // The text is the date, the time with three millisecond digits, and then the count in
        // three digits: 0 ms and count 7 give ".000007".
        QTest::newRow("noon") << QDate(2012, 2, 1) << QTime(12, 0) << 7 << "2012/02/01 12:00:00.000007";
        QTest::newRow("sample") << QDate(2012, 4, 20) << QTime(10, 30, 15) << 7 << "2012/04/20 10:30:15.000007";
        // Year 999 is padded to "0999"; 6 ms and count 123 give ".006123".
        QTest::newRow("year below 1000") << QDate(999, 1, 2) << QTime(3, 4, 5, 6) << 123
                                         << "0999/01/02 03:04:05.006123";
        QTest::newRow("own milliseconds")
            << QDate(2024, 12, 31) << QTime(23, 59, 59, 999) << 999 << "2024/12/31 23:59:59.999999";
        QTest::newRow("before base") << QDate(1899, 12, 29) << QTime(6, 0) << 0 << "1899/12/29 06:00:00.000000";
    }
    void dataHoraParaTexto() {
        QFETCH(QDate, data);
        QFETCH(QTime, hora);
        QFETCH(int, contagem);
        QFETCH(QString, texto);
        // Each row composes a value, formats it and parses the text back, so both directions are
        // checked against the same text.
        const double valor = CDataHora::Compor(data, hora);
        QCOMPARE(DataHoraParaTexto(valor, int16_t(contagem)), texto);
        // 10 date characters, a blank, 8 time characters, a point and 6 digits make 26.
        QCOMPARE(texto.size(), 26);

        double lido = 0;
        // -1 is a count no row expects, so a parse that never writes `lida` fails the compare.
        int16_t lida = -1;
        QVERIFY(TextoParaDataHora(texto, lido, lida));
        QCOMPARE(CDataHora::ParaQDateTime(lido), QDateTime(data, hora));
        QCOMPARE(lida, int16_t(contagem));
    }

    void textoParaDataHora_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDateTime>("dataHora");
        QTest::addColumn<int>("contagem");
        // The seconds may be left out. The six digits after the point still split into 250 ms and
        // count 7.
        QTest::newRow("hours and minutes")
            << "2012/02/01 12:30.250007" << true << QDateTime(QDate(2012, 2, 1), QTime(12, 30, 0, 250)) << 7;
        // The characters at separator positions are not checked, so dashes pass where slashes are
        // written.
        QTest::newRow("separators not looked at")
            << "2012-02-01 12:00:00.000001" << true << QDateTime(QDate(2012, 2, 1), QTime(12, 0)) << 1;
        QTest::newRow("empty") << "" << false << QDateTime() << 0;
        QTest::newRow("no blank") << "2012/02/01" << false << QDateTime() << 0;
        QTest::newRow("no point") << "2012/02/01 12:00:00" << false << QDateTime() << 0;
        // February 30 is no valid date, so the whole text is rejected.
        QTest::newRow("bad date") << "2012/02/30 12:00:00.000007" << false << QDateTime() << 0;
        QTest::newRow("bad hour") << "2012/02/01 24:00:00.000007" << false << QDateTime() << 0;
        QTest::newRow("letters in year") << "20x2/02/01 12:00:00.000007" << false << QDateTime() << 0;
        QTest::newRow("letters in milliseconds") << "2012/02/01 12:00:00.0a0007" << false << QDateTime() << 0;
        QTest::newRow("count not a number") << "2012/02/01 12:00:00.000abc" << false << QDateTime() << 0;
    }
    void textoParaDataHora() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(QDateTime, dataHora);
        QFETCH(int, contagem);
        // Sentinel values that no success case produces, so the failure branch can tell the
        // outputs were left alone.
        double lido = -5;
        int16_t lida = -5;
        QCOMPARE(TextoParaDataHora(texto, lido, lida), ok);
        if (ok) {
            QCOMPARE(CDataHora::ParaQDateTime(lido), dataHora);
            QCOMPARE(lida, int16_t(contagem));
        } else {
            // A failed read leaves both outputs as they were.
            QCOMPARE(lido, -5.0);
            QCOMPARE(lida, int16_t(-5));
        }
    }
};

// QTEST_GUILESS_MAIN builds a main on a QCoreApplication with no GUI. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstConversoes)
#include "tst_conversoes.moc"
