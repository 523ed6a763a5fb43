/*
 * Tests the field checks and key filters declared in Verificacampos.h. The checks cover numeric
 * text against a range and against emptiness, the text of line edits, combo boxes and plain-text
 * edits, IPv4 addresses, e-mail, Windows-1252 text and tags. The key filters are tested both
 * called directly on single keys and installed on live fields. Each `_data` table feeds the slot
 * of the same name, and its expected column records which inputs are accepted, so any loosening or
 * tightening of a check shows up as a failing row.
 */
#include "widgets/Verificacampos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TstVerificaConsistencias : public QObject {
    Q_OBJECT
private slots:
    void campoNumerico_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        // `faixa` asks for the numeric and range check and `vazio` for the emptiness check. As the
        // rows show, an empty text fails under either one, and letters pass when only the
        // emptiness check is on.
        QTest::addColumn<bool>("faixa");
        QTest::addColumn<bool>("vazio");
        QTest::addColumn<bool>("ok");
        // Range 1 to 5000 throughout.
        QTest::newRow("upper bound") << 1 << "5000" << true << true << true;
        // Both bounds are inclusive: 1 and 5000 pass, while 0.99 and 5000.5 fail.
        QTest::newRow("lower bound") << 1 << "1" << true << true << true;
        QTest::newRow("above, point") << 1 << "5000.5" << true << true << false;
        QTest::newRow("above, comma") << 1 << "5000,5" << true << true << false;
        QTest::newRow("below") << 1 << "0.99" << true << true << false;
        // Kind 0 is expected to accept a decimal point and kind 2 a decimal comma for a value
        // inside the range.
        QTest::newRow("inside, point") << 0 << "2500.5" << true << false << true;
        QTest::newRow("inside, comma") << 2 << "2500,5" << true << false << true;
        QTest::newRow("letters") << 1 << "abc" << true << true << false;
        QTest::newRow("two points") << 1 << "1.2.3" << true << true << false;
        QTest::newRow("empty, empty check") << 1 << "" << false << true << false;
        QTest::newRow("empty, range check") << 1 << "" << true << false << false;
        QTest::newRow("empty, no check") << 1 << "" << false << false << true;
        QTest::newRow("letters, no range check") << 1 << "abc" << false << true << true;
        // A single blank counts as not empty, so the emptiness check alone lets it through.
        QTest::newRow("blank is not empty") << 1 << " " << false << true << true;
        // Kind 4 (the plain-text edit's kind in textoDosControles) only looks at emptiness:
        // letters pass even with the range check asked for.
        QTest::newRow("memo empty") << 4 << "" << true << true << false;
        QTest::newRow("memo letters") << 4 << "abc" << true << true << true;
        // Kinds 3 and 5 pass whatever the text, empty included, with both checks asked for.
        QTest::newRow("kind 3") << 3 << "abc" << true << true << true;
        QTest::newRow("kind 5") << 5 << "" << true << true << true;
    }
    void campoNumerico() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, faixa);
        QFETCH(bool, vazio);
        QFETCH(bool, ok);
        // The bounds 1.0 and 5000.0 are the same for every row, which the row names rely on.
        QCOMPARE(VerificarTextoNumerico(texto, tipo, 1.0f, 5000.0f, faixa, vazio), ok);
    }

    void textoDosControles() {
        QLineEdit edit("12");
        QComboBox combo;
        combo.addItems({"9600", "19200"});
        combo.setCurrentIndex(1);
        QPlainTextEdit memo;
        QVERIFY(VerificarCampoNumerico(&edit, 1, 1, 100, true, 0, true));
        // The combo's current item "19200" fails against an upper bound of 9600 and passes against
        // 19200, so the item checked is the current one, not the first.
        QVERIFY(!VerificarCampoNumerico(&combo, 2, 1, 9600, true, 0, true));
        QVERIFY(VerificarCampoNumerico(&combo, 2, 1, 19200, true, 0, true));
        // An empty plain-text edit fails under kind 4, and the same edit passes once it holds "x".
        QVERIFY(!VerificarCampoNumerico(&memo, 4, 0, 0, false, 0, true));
        memo.setPlainText("x");
        QVERIFY(VerificarCampoNumerico(&memo, 4, 0, 0, false, 0, true));
        // A null control is expected to give false.
        QVERIFY(!VerificarCampoNumerico(nullptr, 1, 0, 0, false, 0, true));
    }

    void ip_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "192.168.0.1" << true;
        // Only the first four fields matter: trailing text, a fifth field and blanks before a
        // field are all accepted.
        QTest::newRow("trailing text") << "10.0.0.1 a" << true;
        QTest::newRow("more fields ignored") << "1.2.3.4.5" << true;
        QTest::newRow("blanks before fields") << " 1. 2. 3. 4" << true;
        QTest::newRow("all 255") << "255.255.255.255" << true;
        // Each field must lie from 0 to 255, and the first field may not be 0.
        QTest::newRow("first zero") << "0.1.2.3" << false;
        QTest::newRow("256") << "256.1.1.1" << false;
        QTest::newRow("last 256") << "1.2.3.256" << false;
        QTest::newRow("three fields") << "1.2.3" << false;
        QTest::newRow("four digits") << "1234.1.1.1" << false;
        QTest::newRow("negative") << "-1.2.3.4" << false;
        QTest::newRow("host name") << "ftp.example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void ip() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QCOMPARE(VerificarTextoIP(texto), ok);
        QLineEdit edit(texto);
        // With 1 or 0 as the second argument the field check agrees with the text check, and with
        // 2 it is expected to fail for every row, valid addresses included.
        QCOMPARE(VerificarCampoIP(&edit, 1), ok);
        QCOMPARE(VerificarCampoIP(&edit, 0), ok);
        QVERIFY(!VerificarCampoIP(&edit, 2));
    }

    void email_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::newRow("address") << "tecnico@empresa.com.br" << true;
        // The rows expect only an "@" followed later by a point: "@." passes, and a point that
        // comes only before the "@" fails.
        QTest::newRow("point only before") << "joao.silva@empresa" << false;
        QTest::newRow("no at sign") << "empresa.com" << false;
        QTest::newRow("nothing else looked at") << "@." << true;
        QTest::newRow("empty") << "" << false;
    }
    void email() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QCOMPARE(VerificarEmail(texto), ok);
    }

    // What the device's 8-bit code holds: the Latin letters with their accents, "€" and the typographic marks
    // of Windows-1252; not other scripts, not characters outside the Basic Multilingual Plane.
    void textoWindows1252_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::newRow("vazio") << "" << true;
        QTest::newRow("acentos e euro") << "Forno€ção ºC “x” – ÿ" << true;
        QTest::newRow("ideograma") << "Forno€ção温1" << false;
        QTest::newRow("grego") << "Ω" << false;
        // These four UTF-8 bytes form one character outside the Basic Multilingual Plane.
        QTest::newRow("fora do plano básico") << QString::fromUtf8("\xF0\x9F\x94\xA5") << false;
        // A literal question mark is accepted, so a text is not rejected just for containing one.
        QTest::newRow("interrogação") << "?" << true;
    }
    void textoWindows1252() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QCOMPARE(VerificarTextoWindows1252(texto), ok);
    }

    // A tag is one name of the data files' heading, which separates the names by ";" on one line, and
    // the device keeps it in its 8-bit code.
    void textoTag_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "Caldeira 1" << true;
        QTest::newRow("other signs") << QString::fromUtf8("Pressão %,.:-_/") << true;
        // A blank-only tag is accepted, while an empty one is refused.
        QTest::newRow("blank only") << " " << true;
        QTest::newRow("empty") << "" << false;
        // A ";" or a line break anywhere would split the heading's names or its line, so each one
        // fails the tag.
        QTest::newRow("semicolon") << "A;B" << false;
        QTest::newRow("semicolon only") << ";" << false;
        QTest::newRow("CR") << "A\rB" << false;
        QTest::newRow("LF at the end") << "AB\n" << false;
        QTest::newRow("CR LF") << "A\r\nB" << false;
        QTest::newRow("outside the device's code") << QString::fromUtf8("Ω 1") << false;
        QTest::newRow("accents and euro") << QString::fromUtf8("Nível € 1") << true;
    }
    void textoTag() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QCOMPARE(VerificarTextoTag(texto), ok);
    }

    // Each row: the filter, the keys typed (one by one, on the given current text) and what is left of them
    // ("0" marks a dropped key in `saida`).
    void filtros_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("textoAtual");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("saida");
        // Four control and blank codes that the numeric, decimal, comma and tag filters are all
        // expected to pass unchanged.
        const QString controles = QString(QChar(3)) + QChar(8) + QChar(22) + QChar(32);
        using T = CFiltroTecla::Tipo;
        // clang-format off
        QTest::newRow("file name drops nine") << int(T::NomeArquivo) << "" << "\"*/:<>?\\|" << "000000000";
        QTest::newRow("file name keeps the rest")
            << int(T::NomeArquivo) << "" << "aZ9 ._-(;" + QString(QChar(1)) << "aZ9 ._-(;" + QString(QChar(1));
        QTest::newRow("numeric keeps") << int(T::Numerica) << "" << "0123456789." + controles
                                       << "0123456789." + controles;
        QTest::newRow("numeric drops") << int(T::Numerica) << "" << ",-aE+" + QString(QChar(24)) << "000000";
        QTest::newRow("decimal keeps") << int(T::Decimal) << "12" << "09-" + controles << "09-" + controles;
        // `textoAtual` never grows with the kept keys, so each of "." and "," here is judged
        // against "12" alone, and both pass.
        QTest::newRow("decimal first separator") << int(T::Decimal) << "12" << ".," << ".,";
        // Once the current text holds either separator, both a further point and a further comma
        // are dropped.
        QTest::newRow("decimal after comma") << int(T::Decimal) << "1,2" << ".," << "00";
        QTest::newRow("decimal after point") << int(T::Decimal) << "1.2" << ".," << "00";
        QTest::newRow("decimal drops") << int(T::Decimal) << "" << "aE+" << "000";
        QTest::newRow("comma keeps") << int(T::DecimalVirgula) << "" << "09,-" + controles << "09,-" + controles;
        // The comma filter turns a point into a comma even when the text already has one; it is
        // given no current text at all.
        QTest::newRow("comma turns point") << int(T::DecimalVirgula) << "1,5" << "." << ",";
        QTest::newRow("comma drops") << int(T::DecimalVirgula) << "" << "aE+" << "000";
        QTest::newRow("tag drops separators") << int(T::Tag) << "A" << ";\r\n" << "000";
        // A tab passes the tag filter, unlike CR and LF.
        QTest::newRow("tag keeps the rest") << int(T::Tag) << "" << "aZ9 %,.:\t" + controles << "aZ9 %,.:\t" + controles;
        // clang-format on
    }
    void filtros() {
        QFETCH(int, tipo);
        QFETCH(QString, textoAtual);
        QFETCH(QString, teclas);
        QFETCH(QString, saida);
        // Keys and outcomes are paired by index, so the two strings must be the same length.
        QCOMPARE(teclas.size(), saida.size());
        for (qsizetype i = 0; i < teclas.size(); ++i) {
            QChar tecla = teclas[i];
            switch (CFiltroTecla::Tipo(tipo)) {
            case CFiltroTecla::Tipo::NomeArquivo: FiltrarTeclaNomeArquivo(tecla); break;
            case CFiltroTecla::Tipo::Numerica: FiltrarTeclaNumerica(tecla); break;
            // Only the decimal filter receives the current text.
            case CFiltroTecla::Tipo::Decimal: FiltrarTeclaDecimal(tecla, textoAtual); break;
            case CFiltroTecla::Tipo::DecimalVirgula: FiltrarTeclaDecimalVirgula(tecla); break;
            case CFiltroTecla::Tipo::Tag: FiltrarTeclaTag(tecla); break;
            }
            // A "0" in `saida` means the key was set to QChar(0), unless the key itself was the
            // digit "0". For example, the "numeric keeps" row has "0" in both strings, so that
            // digit must pass unchanged.
            const QChar esperado = saida[i] == u'0' && teclas[i] != u'0' ? QChar(0) : saida[i];
            QVERIFY2(tecla == esperado, qPrintable(QString("key %1").arg(int(teclas[i].unicode()))));
        }
    }

    // Typing into real fields: the filter sits between the keyboard and the field.
    void filtroNoCampo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("resultado");
        using T = CFiltroTecla::Tipo;
        // clang-format off
        QTest::newRow("numeric") << int(T::Numerica) << "1a9.2-x" << "19.2";
        // In a live field the text grows as keys are kept: after the first comma of "-1,2.3,4",
        // the later point and comma are dropped, leaving "-1,234".
        QTest::newRow("decimal") << int(T::Decimal) << "-1,2.3,4" << "-1,234";
        QTest::newRow("point becomes comma") << int(T::DecimalVirgula) << "3.14" << "3,14";
        QTest::newRow("file name") << int(T::NomeArquivo) << "a/b:c?d" << "abcd";
        QTest::newRow("tag") << int(T::Tag) << "T;1" << "T1";
        // clang-format on
    }
    void filtroNoCampo() {
        QFETCH(int, tipo);
        QFETCH(QString, digitado);
        QFETCH(QString, resultado);
        QLineEdit edit;
        // The filter is installed before typing, so each key that keyClicks sends passes through
        // it.
        CFiltroTecla::Instalar(&edit, CFiltroTecla::Tipo(tipo));
        QTest::keyClicks(&edit, digitado);
        QCOMPARE(edit.text(), resultado);
    }

    // Ctrl+A selects the whole text in every filtered field, so that what is typed next replaces it.
    void selecionarTudoPassa_data() {
        QTest::addColumn<int>("tipo");
        using T = CFiltroTecla::Tipo;
        // Tag is not among the four kinds checked for Ctrl+A.
        for (T tipo : {T::Numerica, T::Decimal, T::DecimalVirgula, T::NomeArquivo})
            QTest::newRow(qPrintable(QString::number(int(tipo)))) << int(tipo);
    }
    void selecionarTudoPassa() {
        QFETCH(int, tipo);
        QLineEdit edit;
        CFiltroTecla::Instalar(&edit, CFiltroTecla::Tipo(tipo));
        QTest::keyClicks(&edit, "12");
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit.selectedText(), QString("12"));
        // Ctrl+A must reach the field, so the "7" replaces the selected "12" instead of being
        // appended.
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), QString("7"));
    }

    void teclasDeEdicaoPassam() {
        QLineEdit edit;
        CFiltroTecla::Instalar(&edit, CFiltroTecla::Tipo::Numerica);
        QTest::keyClicks(&edit, "1234");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Left);
        QTest::keyClicks(&edit, "5");
        // Traced: "1234", then Backspace gives "123", Home and Delete give "23", End and Left put
        // the cursor between 2 and 3, and "5" gives "253".
        QCOMPARE(edit.text(), QString("253"));
    }

    void comboEditavelEFiltroProprio() {
        QComboBox combo;
        combo.setEditable(true);
        // Installed on an editable combo box, the filter acts on what is typed into its line edit:
        // "2.5x" becomes "2,5".
        CFiltroTecla::Instalar(&combo, CFiltroTecla::Tipo::DecimalVirgula);
        QTest::keyClicks(combo.lineEdit(), "2.5x");
        QCOMPARE(combo.currentText(), QString("2,5"));

        // A window's own rule: no blank at the start, never a point.
        QLineEdit nome;
        // A custom filter gets the key by reference along with the current text, and setting the
        // key to QChar(0) drops it. Here the file-name filter then runs as well, so " a b.c*"
        // loses its leading blank, its point and its "*", leaving "a bc".
        CFiltroTecla::Instalar(&nome, [](QChar& t, const QString& atual) {
            if ((t == u' ' && atual.isEmpty()) || t == u'.') t = QChar(0);
            FiltrarTeclaNomeArquivo(t);
        });
        QTest::keyClicks(&nome, " a b.c*");
        QCOMPARE(nome.text(), QString("a bc"));
    }
};

QTEST_MAIN(TstVerificaConsistencias)
#include "tst_verificacampos.moc"
