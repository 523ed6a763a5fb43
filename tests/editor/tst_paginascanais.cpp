// The analog and digital channels pages of the editor and the calibration dialog, through their
// controls: what each page shows, the interval checks, the unit conversion, type changes, switching a
// channel on and off, refused channel changes, the commit's fall-backs, the field rules for typed and
// pasted text; the digital items' modes, defaults, levels and relays; the calibration grid.

#include "common/Bancadaeditor.h"
#include "common/Camposconfiguracao.h"

#include "config/Gerenciadorxml.h"
#include "core/Formatonumerico.h"
#include "editor/Formcalibracaocustomizada.h"
#include "editor/Paginaanalogica.h"
#include "editor/Paginadigital.h"
#include "widgets/Imagemclicavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

namespace {

// Drives the editor's analog and digital channel pages and the custom calibration dialog the way a
// user would, by clicking their widgets and typing into their fields, then checks both the widgets
// and the records behind them. The fixture inherits CBancadaEditor, whose IniciarEditor and
// EncerrarEditor bracket every test through init and cleanup, and whose tela, p and dialog queue
// are shared by all tests. A test builds a T_configuracao from the helpers here and opens it with
// Abrir, which steps forward page by page. It then reads back the working copy (Analogico,
// Digital), the editor's view (tela->ObterCanaisAnalogicos) or, once a page has been left,
// p->Config(). Answers to message boxes must be queued in p->dialogos.respostas, and dialog
// scripts placed in p->roteiros, before the click that raises them.
T_canal_analogico CanalSensor(const QString& tag) {
    T_canal_analogico c;
    c.CanalHabilitado = true;
    c.Tag = tag;
    c.ValorDeErroAnalog = -1.0f;
    c.Filtro = 3;
    c.Ganho = 1;
    c.TipoEntrada = 0;
    // The page shows these limits for input type 0 in Celsius, fixed and not editable.
    // celsiusEFahrenheit converts them: -200 × 1.8 + 32 = -328 and 850 × 1.8 + 32 = 1562.
    c.LimiteMin = -200.0f;
    c.LimiteMax = 850.0f;
    c.TipoUnidade = 0;
    // analogicaMostraCanais expects this unit to appear as "ºC" in EditUnidade.
    c.Unidade = TextoCelsius;
    c.CasasDecimais = 1;
    return c;
}

// A 4-20 mA level transmitter from 0 to 10 m with two calibration points.
T_canal_analogico CanalLinear(const QString& tag) {
    // Starts from the sensor record, so the tag, error value, filter and decimals are shared with
    // CanalSensor and only the type, limits, unit and points differ.
    T_canal_analogico c = CanalSensor(tag);
    c.TipoEntrada = 16;
    c.LimiteMin = 0.0f;
    c.LimiteMax = 10.0f;
    c.Unidade = "m";
    // Two points make the counter label read "2/10" whenever this channel is shown. trocaDeTipo
    // checks that choosing the same type keeps them and any other type drops them.
    c.CalibracaoCount = 2;
    // The pairs are reference value then instrument reading. Stored in order of the indicated
    // value, they match how the calibration dialog sorts its rows.
    c.PadraoCalib[0] = 1.0f;
    c.InstrumentoCalib[0] = 1.1f;
    c.PadraoCalib[1] = 9.0f;
    c.InstrumentoCalib[1] = 8.9f;
    return c;
}

// An input of the fast converter: its type in Ganho, a linear input whose limits and unit were typed.
T_canal_analogico CanalRapido(const QString& tag, int32_t tipo, float minimo, float maximo, const QString& unidade,
                              int32_t tipoUnidade) {
    // The third argument is passed as 0. The tests read the type back through the fast list's
    // text, where 0 shows "Linear 0 a 5 V" and 2 shows "Linear 0 a 100 mV".
    return CanalAnalogico(tag, tipo, 0, minimo, maximo, unidade, tipoUnidade);
}

// A section of the fast converter, scanned every 0.5 ms: 0 to 5 V and 0 to 100 mV.
T_configuracao ComConversorRapido() {
    T_configuracao c = ObterConfiguracaoPadrao();
    // ConversorADInterno selects the fast converter. That switches the page to
    // RadioButtonProcessosRapidos, ComboBoxTipoEntradaRapidos and the single-unit interval field.
    c.CanaisAnalogicos.ConversorADInterno = true;
    // In units of 100 us, 5 is 0.5 ms. It is shown as "5" with no ms/s choice.
    c.CanaisAnalogicos.IntervaloVarredura = 5;
    // Channels 0 and 2 are used, so the page opens on index 0 and the tests click index 2 to see a
    // second fast input with a negative minimum.
    c.CanaisAnalogicos.Canais[0] = CanalRapido("Tensao", 0, 0.0f, 5.0f, "V", 2);
    c.CanaisAnalogicos.Canais[2] = CanalRapido("Sinal", 2, -12.5f, 100.0f, "mV", 0);
    return c;
}

// Compared character for character with the last message box text. conversorRapidoSaiIgual
// searches the dialog texts for its word "deversão" to prove that no warning was raised.
const QString kAvisoTrocaAplicacao =
    "Ao trocar o tipo de aplicação, todos os pontos de calibração deversão ser "
    "configurados novamente. Deseja continuar?";

}  // namespace

// One fixture for every test. Each slot gets a fresh editor from init, and cleanup restores the
// decimal separator to "," because calibracaoDezPontosEDescartes switches it to ".".
class TstPaginasCanais : public QObject, public CBancadaEditor {
    Q_OBJECT

    CPaginaCanaisAnalogicos* a = nullptr;
    // Both page pointers are looked up in init and belong to the editor.
    // contagemDeCalibracaoForaDaFaixa restarts the editor and must look up a again, or it would
    // point at a destroyed page.
    CPaginaCanaisDigitais* d = nullptr;

    // Analog channel 2 a Pt100 "T1", channel 4 the level "Nivel"; interval 1 s.
    static T_configuracao ComCanais() {
        T_configuracao c = ObterConfiguracaoPadrao();
        // Indices 1 and 3 leave index 0 off, so the page opens on index 1, the first enabled
        // channel. NumeroCanaisAnalogicos is then 2.
        c.CanaisAnalogicos.Canais[1] = CanalSensor("T1");
        c.CanaisAnalogicos.Canais[3] = CanalLinear("Nivel");
        return c;
    }

    // `c` opened from a file (so it is also the snapshot), the editor shown and taken to `pagina`.
    void Abrir(const T_configuracao& c, int pagina) {
        // The file name matters: conversorRapidoSaiIgual reloads pasta->filePath("canais.KVZ") to
        // see what Salvar and Fechar wrote.
        QVERIFY(AbrirConfiguracao(c, "canais.KVZ"));
        Mostrar();
        // Steps forward one page at a time. A page that refuses the step leaves the index
        // unchanged, and QVERIFY2 then stops the loop instead of spinning forever. The failure
        // returns only from Abrir, but the test is already marked as failed.
        while (tela->ObterPaginaAtual() != pagina) {
            const int antes = tela->ObterPaginaAtual();
            Seguinte();
            QVERIFY2(tela->ObterPaginaAtual() != antes, "a page refused the step");
        }
    }
    T_canal_analogico& Analogico(int i) { return tela->CopiaTrabalho().CanaisAnalogicos.Canais[std::size_t(i)]; }
    T_canal_digital& Digital(int i) { return tela->CopiaTrabalho().CanaisDigitais.Canais[std::size_t(i)]; }
    // Looks only inside the current page's panel, by object name. It is false when no such widget
    // exists and otherwise uses visibility relative to the editor window, so it does not depend on
    // the window being exposed.
    bool SinalVisivel(const char* nome) {
        auto* sinal = tela->ObterPainel(tela->ObterPaginaAtual())->findChild<QWidget*>(nome);
        return sinal && sinal->isVisibleTo(tela);
    }
    // The user picks an item of a list.
    static void Escolher(QComboBox* lista, int item) {
        // setCurrentIndex alone never emits activated, which Qt raises only for user choices. It
        // is emitted by hand so that whatever the page connects to activated runs just as for a
        // real pick.
        lista->setCurrentIndex(item);
        emit lista->activated(item);
    }
    // Runs the help timer's handler directly. The balloon shown after a refused step is dismissed
    // before the next action, so the next refusal's help key can be observed.
    void FecharBalao() { tela->TimerHelpTimer(); }

private slots:
    void init() {
        IniciarEditor();
        // The pages are found by type among the editor's children, so there must be exactly one of
        // each; the QVERIFY fails the test early if either is missing.
        a = tela->findChild<CPaginaCanaisAnalogicos*>();
        d = tela->findChild<CPaginaCanaisDigitais*>();
        QVERIFY(a && d);
    }
    void cleanup() {
        // Set before EncerrarEditor so that the next test's editor starts with the comma separator
        // that all the expected texts such as "-200,0" assume.
        CFormatoNumerico::DefinirSeparadorDecimal(",");
        EncerrarEditor();
    }

    // --- Analog page ---

    void analogicaSemCanais() {
        // The default configuration has no analog channel enabled, which is why no radio is
        // checked and CanalAnalogicoAtual is -1.
        const T_configuracao c = ObterConfiguracaoPadrao();
        Abrir(c, PaginaCanaisAnalogicos);
        QVERIFY(a->GroupBoxAnalogNone->isVisible());
        QVERIFY(!a->GroupBoxAnalogParam->isVisible());
        QVERIFY(!a->GroupBox19->isVisible());
        QVERIFY(a->GroupBoxEntradaCanaisAnalog->isVisible() && a->RadioButtonProcessosLentos->isChecked());
        for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
            QVERIFY(!a->RadioButtonCanal[i]->isChecked());
            // Only the current channel's box is ever enabled. With no current channel, none are.
            QVERIFY(!a->CheckBoxCanal[i]->isEnabled());
        }
        QCOMPARE(a->CanalAnalogicoAtual, -1);
        // No channel is tested, nothing is changed; the calibration button has no channel to open.
        a->Button2Click();
        QVERIFY(p->telasMostradas.isEmpty());
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        // Leaving the empty page must leave the section exactly as loaded, compared field by field
        // with VerificarIgual.
        QVERIFY(VerificarIgual(tela->ObterCanaisAnalogicos(), c.CanaisAnalogicos));
    }

    void analogicaMostraCanais() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        // Index 1 is the first enabled channel in ComCanais, so it becomes current when the page
        // is shown.
        QCOMPARE(a->CanalAnalogicoAtual, 1);
        QCOMPARE(a->NumeroCanaisAnalogicos, 2);
        QVERIFY(a->RadioButtonCanal[1]->isChecked());
        for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
            QCOMPARE(a->CheckBoxCanal[i]->isChecked(), i == 1 || i == 3);
            // Only the current channel's box can be unticked. The others show their state but are
            // disabled.
            QCOMPARE(a->CheckBoxCanal[i]->isEnabled(), i == 1);
        }
        QVERIFY(a->GroupBoxAnalogParam->isVisible() && !a->GroupBoxAnalogNone->isVisible());
        QVERIFY(a->GroupBox19->isVisible());
        // The default interval of 10000 (in 100 us units) is exactly 1 s, so it is shown as "1"
        // with the seconds radio checked.
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("1"));
        QVERIFY(a->RadioButton1s->isChecked());
        QCOMPARE(a->EditTagCanal->text(), QString("T1"));
        QCOMPARE(a->LabeledEditValorErro->text(), QString("-1"));
        QCOMPARE(a->ComboBoxFiltro->currentIndex(), 3);
        QCOMPARE(a->ComboBoxCasasDecimais->currentIndex(), 1);
        QCOMPARE(a->LabeledEditMin->text(), QString("-200,0"));
        QCOMPARE(a->LabeledEditMax->text(), QString("850,0"));
        // A sensor type fixes its limits, so the min field and GroupBox18 are disabled. Unlike the
        // linear channel, the Celsius radio stays enabled.
        QVERIFY(!a->LabeledEditMin->isEnabled() && !a->GroupBox18->isEnabled());
        QVERIFY(a->RadioButtonUnidadeC->isChecked() && a->RadioButtonUnidadeC->isEnabled());
        QCOMPARE(a->EditUnidade->text(), QString("ºC"));
        QVERIFY(!a->EditUnidade->isEnabled());
        // The counter reads stored points over the table's capacity of ten.
        QCOMPARE(a->Label3->text(), QString("0/10"));

        // The linear channel shows its stored limits and unit text.
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 3);
        QVERIFY(a->CheckBoxCanal[3]->isEnabled() && !a->CheckBoxCanal[1]->isEnabled());
        QCOMPARE(a->ComboBoxTipoEntrada->currentIndex(), 16);
        QCOMPARE(a->LabeledEditMin->text(), QString("0"));
        QCOMPARE(a->LabeledEditMax->text(), QString("10"));
        QVERIFY(a->LabeledEditMin->isEnabled() && a->GroupBox18->isEnabled());
        QCOMPARE(a->EditUnidade->text(), QString("m"));
        QVERIFY(a->EditUnidade->isEnabled());
        // A linear type has a free unit text, so neither temperature radio is checked and both are
        // disabled.
        QVERIFY(!a->RadioButtonUnidadeC->isChecked() && !a->RadioButtonUnidadeF->isChecked());
        QVERIFY(!a->RadioButtonUnidadeC->isEnabled());
        QCOMPARE(a->Label3->text(), QString("2/10"));
        // The channel left was stored as shown.
        QCOMPARE(Analogico(1).Unidade, QString("ºC"));

        // A channel that is off shows the empty group; its box is the one open.
        a->RadioButtonCanal[6]->click();
        QVERIFY(a->GroupBoxAnalogNone->isVisible() && !a->GroupBoxAnalogParam->isVisible());
        QVERIFY(a->CheckBoxCanal[6]->isEnabled() && !a->CheckBoxCanal[6]->isChecked());
    }

    void intervalo_data() {
        QTest::addColumn<bool>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("canalAtual");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("armazenado");
        // With three enabled channels the minimum is 3 ms, so 2 ms is refused; at 3 ms the value
        // is stored as 30 (3 × 10 units of 100 us).
        QTest::newRow("ms abaixo dos três canais") << false << "2" << 0 << "msgHelp20" << 0;
        QTest::newRow("ms igual aos canais") << false << "3" << 0 << "" << 30;
        // 5000 ms is the upper limit of the ms unit and is stored as 50000; 5001 is refused with
        // the same key as too few ms.
        QTest::newRow("ms 5000") << false << "5000" << 0 << "" << 50000;
        QTest::newRow("ms 5001") << false << "5001" << 0 << "msgHelp20" << 0;
        // 5 s is stored as 50000, the same as 5000 ms. 6 s is refused under its own key.
        QTest::newRow("s 5") << true << "5" << 0 << "" << 50000;
        QTest::newRow("s 6") << true << "6" << 0 << "msgHelp55" << 0;
        // Index 7 is off in this data. The interval is still checked when the current channel is
        // off: 0 s is refused and 2 s is stored as 20000.
        QTest::newRow("s 0, canal atual desligado") << true << "0" << 7 << "msgHelp55" << 0;
        QTest::newRow("s 2, canal atual desligado") << true << "2" << 7 << "" << 20000;
        // An empty field is taken as 1 s, which is 10000.
        QTest::newRow("vazio vale 1 s") << true << "" << 0 << "" << 10000;
    }
    void intervalo() {
        QFETCH(bool, segundos);
        QFETCH(QString, texto);
        QFETCH(int, canalAtual);
        QFETCH(QString, chave);
        QFETCH(int, armazenado);
        T_configuracao c = ObterConfiguracaoPadrao();
        // Three sensors at indices 0 to 2 set the ms minimum checked in the rows above to 3.
        for (int i : {0, 1, 2}) c.CanaisAnalogicos.Canais[std::size_t(i)] = CanalSensor(QString("T%1").arg(i));
        // 40000 (4 s) differs from every accepted row, so a refused step that left it unchanged
        // can be told apart from a stored value.
        c.CanaisAnalogicos.IntervaloVarredura = 40000;
        Abrir(c, PaginaCanaisAnalogicos);
        // The channel is chosen before the unit and the text, so changing channel cannot overwrite
        // the interval being tested.
        a->RadioButtonCanal[std::size_t(canalAtual)]->click();
        (segundos ? a->RadioButton1s : a->RadioButton1ms)->click();
        a->EditIntervaloVarredura->setText(texto);
        // The forward step is what runs the interval check; typing alone stores nothing.
        Seguinte();
        if (chave.isEmpty()) {
            QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
            QCOMPARE(tela->ObterCanaisAnalogicos().IntervaloVarredura, armazenado);
            return;
        }
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisAnalogicos));
        QCOMPARE(tela->ObterChaveAjuda(), chave);
        // Image40 is the marker the refused interval shows next to its field on this page.
        QVERIFY(SinalVisivel("Image40"));
        if (chave == "msgHelp20")
            QCOMPARE(
                tela->StaticText10->text(),
                QString("É necessário um intervalo de tempo em segundos, ou em unidades de 1ms. Min: 3 Max: 5000."));
        // A refused step leaves the stored interval untouched.
        QCOMPARE(tela->ObterCanaisAnalogicos().IntervaloVarredura, 40000);
    }

    void intervaloDoConversorRapido() {
        // The fast converter's interval is the stored count of 100 us, checked from 1 to 50000.
        T_configuracao c = ObterConfiguracaoPadrao();
        c.CanaisAnalogicos.ConversorADInterno = true;
        // 15 units of 100 us is 1.5 ms, shown as "15" because the fast converter has no ms/s
        // choice.
        c.CanaisAnalogicos.IntervaloVarredura = 15;
        Abrir(c, PaginaCanaisAnalogicos);
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("15"));
        // (The interval's group itself shows once a channel is on.)
        QVERIFY(!a->Label5->isHidden() && a->RadioButton1ms->isHidden() && a->RadioButton1s->isHidden());
        QVERIFY(a->RadioButtonProcessosRapidos->isChecked());
        // Both bounds are refused with msgHelp53, below 1 and above 50000. The balloon is closed
        // each time so the second value gets its own check.
        for (const char* recusado : {"0", "50001"}) {
            a->EditIntervaloVarredura->setText(recusado);
            Seguinte();
            QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp53"));
            FecharBalao();
        }
        // A channel switched on gets the fast converter's defaults and is stored as one of it.
        a->RadioButtonCanal[0]->click();
        a->CheckBoxCanal[0]->click();
        QVERIFY(a->ComboBoxTipoEntradaRapidos->isVisible() && !a->ComboBoxTipoEntrada->isVisible());
        QCOMPARE(a->LabeledEditMin->text(), QString("0"));
        // A fast channel switched on starts with limits 0 to 1, not the sensor's -200 to 850.
        QCOMPARE(a->LabeledEditMax->text(), QString("1"));
        // Picks item 1 of the fast list through activated, as a user would.
        Escolher(a->ComboBoxTipoEntradaRapidos, 1);
        a->EditTagCanal->setText("Rapido");
        a->EditIntervaloVarredura->setText("5");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        const T_canais_analogicos s = tela->ObterCanaisAnalogicos();
        QVERIFY(s.ConversorADInterno);
        QCOMPARE(s.IntervaloVarredura, 5);
        // The fast list's item 1 comes back in Ganho while TipoEntrada stays 0, the same split
        // CanalRapido sets up.
        QCOMPARE(s.Canais[0].Ganho, 1);
        QCOMPARE(s.Canais[0].TipoEntrada, 0);
        // A channel switched on for the fast converter stores an error value of 1 and filter 0,
        // neither of which it shows.
        QCOMPARE(s.Canais[0].ValorDeErroAnalog, 1.0f);
        QCOMPARE(s.Canais[0].Filtro, 0);
        QCOMPARE(s.Canais[0].LimiteMin, 0.0f);
        QCOMPARE(s.Canais[0].LimiteMax, 1.0f);
    }

    void conversorRapidoMostradoComoE() {
        const T_configuracao c = ComConversorRapido();
        Abrir(c, PaginaCanaisAnalogicos);
        QVERIFY(a->RadioButtonProcessosRapidos->isChecked() && a->GroupBoxEntradaCanaisAnalog->isVisible());
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("5"));
        QVERIFY(a->ComboBoxTipoEntradaRapidos->isVisible() && !a->ComboBoxTipoEntrada->isVisible());
        QCOMPARE(a->ComboBoxTipoEntradaRapidos->currentText(), QString("Linear 0 a 5 V"));
        QCOMPARE(a->LabeledEditMin->text(), QString("0"));
        QCOMPARE(a->LabeledEditMax->text(), QString("5"));
        QVERIFY(a->LabeledEditMin->isEnabled() && a->LabeledEditMax->isEnabled());
        QCOMPARE(a->EditUnidade->text(), QString("V"));
        QVERIFY(a->EditUnidade->isEnabled() && !a->RadioButtonUnidadeC->isEnabled());
        // The fast converter hides the error value and disables the calibration button and the
        // filter.
        QVERIFY(!a->LabeledEditValorErro->isVisible());
        QVERIFY(!a->Button2->isEnabled() && !a->ComboBoxFiltro->isEnabled());
        a->RadioButtonCanal[2]->click();
        QCOMPARE(a->ComboBoxTipoEntradaRapidos->currentText(), QString("Linear 0 a 100 mV"));
        // A typed minimum of -12.5 is shown with the comma separator and only the decimals it
        // needs.
        QCOMPARE(a->LabeledEditMin->text(), QString("-12,5"));
        // Only looking at two fast channels must not rewrite them.
        QVERIFY(VerificarIgual(tela->ObterCanaisAnalogicos(), c.CanaisAnalogicos));
    }

    // Looking at a fast section and leaving the page, by every way out, changes nothing.
    void conversorRapidoSaiIgual_data() {
        QTest::addColumn<QString>("saida");
        QTest::newRow("Seguinte") << "Seguinte";
        QTest::newRow("Voltar") << "Voltar";
        QTest::newRow("Salvar") << "Salvar";
        QTest::newRow("Fechar com Sim") << "Fechar";
    }
    void conversorRapidoSaiIgual() {
        QFETCH(QString, saida);
        const T_configuracao c = ComConversorRapido();
        Abrir(c, PaginaCanaisAnalogicos);
        // Index 2 is made current so that its fields are the ones stored when the page is left.
        a->RadioButtonCanal[2]->click();
        if (saida == "Seguinte") {
            Seguinte();
            QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        } else if (saida == "Voltar") {
            Voltar();
        } else if (saida == "Salvar") {
            tela->SpeedButtonSalvar->click();
        } else {
            // Closing asks a question. Answering Sim lets the editor close, and this test then
            // expects the file on disk to match the loaded section.
            p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
            tela->SpeedButtonFechar->click();
            QVERIFY(!tela->isVisible());
        }
        // No exit path may raise the converter-change warning, whose text alone contains
        // "deversão".
        QVERIFY(p->dialogos.textos().filter("deversão").isEmpty());
        QVERIFY(VerificarIgual(tela->ObterCanaisAnalogicos(), c.CanaisAnalogicos));
        if (saida == "Salvar" || saida == "Fechar") {
            T_configuracao lida;
            // Salvar and Fechar go through the file, so the file is reloaded with CGerenciadorXML
            // and compared.
            QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(pasta->filePath("canais.KVZ"), lida));
            QVERIFY(VerificarIgual(lida.CanaisAnalogicos, c.CanaisAnalogicos));
        } else {
            // Seguinte and Voltar leave the section in p->Config() instead.
            QVERIFY(VerificarIgual(p->Config().ObterCanaisAnalogicos(), c.CanaisAnalogicos));
        }
    }

    void trocaParaConversorLento() {
        // To the slow converter: refused once, then accepted; every enabled input starts again as a Pt100.
        Abrir(ComConversorRapido(), PaginaCanaisAnalogicos);
        // Nao is answered first. The radio must go back to fast and the section must stay exactly
        // as built.
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        a->RadioButtonProcessosLentos->click();
        QCOMPARE(p->dialogos.textos().last(), kAvisoTrocaAplicacao);
        QVERIFY(a->RadioButtonProcessosRapidos->isChecked() && !a->RadioButtonProcessosLentos->isChecked());
        QVERIFY(VerificarIgual(tela->ObterCanaisAnalogicos(), ComConversorRapido().CanaisAnalogicos));

        // Sim is answered next. The converter changes and every enabled input is rebuilt.
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        a->RadioButtonProcessosLentos->click();
        const T_canais_analogicos s = tela->ObterCanaisAnalogicos();
        QVERIFY(!s.ConversorADInterno);
        // 0.5 ms is below what two inputs of the slow converter take: 2 ms.
        QCOMPARE(s.IntervaloVarredura, 20);
        for (int i : {0, 2}) {
            const T_canal_analogico& canal = s.Canais[std::size_t(i)];
            QCOMPARE(canal.TipoEntrada, 0);
            QCOMPARE(canal.Ganho, 1);
            QCOMPARE(canal.LimiteMin, -200.0f);
            QCOMPARE(canal.LimiteMax, 850.0f);
            QCOMPARE(canal.TipoUnidade, 0);
            QCOMPARE(canal.Unidade, QString("ºC"));
        }
        // The tag survives the rebuild; only type, gain, limits and unit are reset.
        QCOMPARE(s.Canais[0].Tag, QString("Tensao"));
        QVERIFY(a->ComboBoxTipoEntrada->isVisible() && !a->ComboBoxTipoEntradaRapidos->isVisible());
        QCOMPARE(a->LabeledEditMin->text(), QString("-200,0"));
        QVERIFY(a->RadioButtonUnidadeC->isChecked());
        QVERIFY(a->LabeledEditValorErro->isVisible() && a->Button2->isEnabled() && a->ComboBoxFiltro->isEnabled());
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("2"));
        // The ms/s radios come back and the fast-only Label5 is hidden.
        QVERIFY(a->RadioButton1ms->isChecked() && a->RadioButton1ms->isVisible() && !a->Label5->isVisible());
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
    }

    void trocaParaConversorRapido() {
        // The calibration points go, the inputs are 0 to 1 of the first fast type.
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        a->EditTagCanal->setText("Digitado");
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        a->RadioButtonProcessosRapidos->click();
        const T_canais_analogicos s = tela->ObterCanaisAnalogicos();
        QCOMPARE(p->dialogos.textos(), QStringList{kAvisoTrocaAplicacao});
        QVERIFY(s.ConversorADInterno);
        // The stored count is not recomputed. 10000 units of 100 us is still 1 s, now shown as
        // "10000" in the fast field.
        QCOMPARE(s.IntervaloVarredura, 10000);
        QCOMPARE(s.Canais[1].Tag, QString("Digitado"));
        const T_canal_analogico& nivel = s.Canais[3];
        // All calibration points are dropped, both the count and the values.
        QCOMPARE(nivel.CalibracaoCount, 0);
        QCOMPARE(nivel.PadraoCalib[0], 0.0f);
        // Ganho 0 is the first fast type, with limits 0 to 1, error value 1 and filter 0.
        QCOMPARE(nivel.Ganho, 0);
        QCOMPARE(nivel.TipoEntrada, 0);
        QCOMPARE(nivel.LimiteMin, 0.0f);
        QCOMPARE(nivel.LimiteMax, 1.0f);
        QCOMPARE(nivel.ValorDeErroAnalog, 1.0f);
        QCOMPARE(nivel.Filtro, 0);
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("10000"));
        QVERIFY(a->Label5->isVisible() && !a->LabeledEditValorErro->isVisible());
        QCOMPARE(a->LabeledEditMax->text(), QString("1"));
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        QVERIFY(tela->ObterCanaisAnalogicos().ConversorADInterno);
    }

    void celsiusEFahrenheit() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        a->RadioButtonUnidadeF->click();
        // Fahrenheit is computed from the Celsius limits: -200 × 1.8 + 32 = -328 and 850 × 1.8 +
        // 32 = 1562. The record's TipoUnidade switches to 1 at once.
        QCOMPARE(a->LabeledEditMin->text(), QString("-328"));
        QCOMPARE(a->LabeledEditMax->text(), QString("1562"));
        QCOMPARE(a->EditUnidade->text(), QString("ºF"));
        QVERIFY(a->FahrenheitAtivo && !a->CelsiusAtivo);
        QCOMPARE(Analogico(1).TipoUnidade, 1);
        a->RadioButtonUnidadeC->click();
        // Converting back gives whole numbers, so "-200" and "850" show without the ",0" of the
        // originally loaded values.
        QCOMPARE(a->LabeledEditMin->text(), QString("-200"));
        QCOMPARE(a->LabeledEditMax->text(), QString("850"));
        QCOMPARE(Analogico(1).TipoUnidade, 0);
        // A sensor chosen while in Fahrenheit shows its Fahrenheit limits.
        a->RadioButtonUnidadeF->click();
        // Type 7 chosen while Fahrenheit is active gives 68,0 and 3214,4, which are 20 and 1768
        // converted with the same ×1.8+32. The Fahrenheit radio stays checked.
        Escolher(a->ComboBoxTipoEntrada, 7);
        QCOMPARE(a->LabeledEditMin->text(), QString("68,0"));
        QCOMPARE(a->LabeledEditMax->text(), QString("3214,4"));
        QVERIFY(a->RadioButtonUnidadeF->isChecked());
        Seguinte();
        QCOMPARE(Analogico(1).TipoEntrada, 7);
        QCOMPARE(Analogico(1).TipoUnidade, 1);
        QCOMPARE(Analogico(1).Unidade, QString("ºF"));
        // The record stores the limit in Fahrenheit, not in Celsius.
        QCOMPARE(Analogico(1).LimiteMax, 3214.4f);
    }

    void trocaDeTipo() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        a->RadioButtonCanal[3]->click();
        // The same type keeps the calibration points.
        Escolher(a->ComboBoxTipoEntrada, 16);
        QCOMPARE(a->Label3->text(), QString("2/10"));
        QCOMPARE(a->LabeledEditMax->text(), QString("10"));
        // Another type discards them, and a linear type chosen by hand starts from 0,0 / 0,0.
        Escolher(a->ComboBoxTipoEntrada, 15);
        QCOMPARE(a->Label3->text(), QString("0/10"));
        QCOMPARE(Analogico(3).CalibracaoCount, 0);
        QCOMPARE(Analogico(3).PadraoCalib[1], 0.0f);
        QCOMPARE(Analogico(3).TipoEntrada, 15);
        QCOMPARE(a->LabeledEditMin->text(), QString("0,0"));
        QCOMPARE(a->LabeledEditMax->text(), QString("0,0"));
        // A linear channel with equal limits is refused at the maximum.
        a->LabeledEditMin->setText("10");
        a->LabeledEditMax->setText("10");
        Seguinte();
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp07"));
        QVERIFY(SinalVisivel("Image43"));
        FecharBalao();
        // Back to a sensor: its fixed limits, never refused.
        Escolher(a->ComboBoxTipoEntrada, 2);
        QCOMPARE(a->LabeledEditMin->text(), QString("-120,0"));
        QVERIFY(!a->LabeledEditMin->isEnabled());
        QVERIFY(a->RadioButtonUnidadeC->isChecked());
        QCOMPARE(a->EditUnidade->text(), QString("ºC"));
        // A sensor's limits are not checked as typed ones, so the step is accepted and the
        // maximum's marker is gone.
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        QVERIFY(!SinalVisivel("Image43"));
    }

    void desmarcarELigarDeNovo() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        a->RadioButtonCanal[3]->click();
        // Unticking resets the record: tag and unit are emptied and the other values go back to
        // those in the list below. LimiteMax 850 is kept in the reset record.
        a->CheckBoxCanal[3]->click();
        const T_canal_analogico& c = Analogico(3);
        QVERIFY(!c.CanalHabilitado);
        QVERIFY(c.Tag.isEmpty() && c.Unidade.isEmpty());
        QCOMPARE((QList<int>{c.TipoEntrada, c.Filtro, c.Ganho, c.TipoUnidade, c.CalibracaoCount}),
                 (QList<int>{0, 3, 1, 0, 0}));
        QCOMPARE(c.LimiteMax, 850.0f);
        QVERIFY(a->GroupBoxAnalogNone->isVisible());
        // The enabled count drops from 2 to 1 at once.
        QCOMPARE(a->NumeroCanaisAnalogicos, 1);
        // Ticked again at once: the editor's defaults, the record stays reset.
        a->CheckBoxCanal[3]->click();
        QVERIFY(Analogico(3).CanalHabilitado);
        QVERIFY(a->GroupBoxAnalogParam->isVisible());
        QVERIFY(a->EditTagCanal->text().isEmpty());
        QCOMPARE(a->LabeledEditValorErro->text(), QString("-1,0"));
        QCOMPARE(a->ComboBoxTipoEntrada->currentIndex(), 0);
        QCOMPARE(a->LabeledEditMin->text(), QString("-200,0"));
        QCOMPARE(a->Label3->text(), QString("0/10"));
        QCOMPARE(a->NumeroCanaisAnalogicos, 2);

        // The last box unticked hides the interval, which becomes 1.
        a->CheckBoxCanal[3]->click();
        a->RadioButtonCanal[1]->click();
        a->CheckBoxCanal[1]->click();
        QVERIFY(!a->GroupBox19->isVisible());
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("1"));
    }

    void trocaDeCanalRecusada() {
        T_configuracao c = ComCanais();
        // Digital channel 0 is enabled with tag "Bomba", so an analog tag of the same name is a
        // duplicate across sections.
        c.CanaisDigitais.Canais[0].CanalHabilitado = true;
        c.CanaisDigitais.Canais[0].Tag = "Bomba";
        Abrir(c, PaginaCanaisAnalogicos);
        // An empty tag blocks the change of channel. Index 1 stays current with its radio and box,
        // and Image41 marks the tag.
        a->EditTagCanal->clear();
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 1);
        QVERIFY(a->RadioButtonCanal[1]->isChecked() && !a->RadioButtonCanal[3]->isChecked());
        QVERIFY(a->CheckBoxCanal[1]->isEnabled() && !a->CheckBoxCanal[3]->isEnabled());
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp04"));
        QVERIFY(SinalVisivel("Image41"));
        FecharBalao();

        // A tag that an enabled digital channel has: the message box, then the balloon.
        a->EditTagCanal->setText("Bomba");
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 1);
        QCOMPARE(p->dialogos.textos().last(), QString("Este Nome já esta em uso por outro Canal."));
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp04"));
        FecharBalao();

        // A valid tag lets the change go through and is stored into the channel that was left.
        a->EditTagCanal->setText("Novo");
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 3);
        QCOMPARE(Analogico(1).Tag, QString("Novo"));
        QVERIFY(!SinalVisivel("Image41"));
    }

    // A tag from a file that the device cannot take is refused for its own reason, at "Seguinte" and at a
    // change of channel alike.
    void tagRecusadaPeloMotivo() {
        T_configuracao c = ComCanais();
        // The ";" in the tag loaded from the file is refused at the step under the separator key.
        c.CanaisAnalogicos.Canais[1].Tag = QString::fromUtf8("Ní;vel");
        c.CanaisAnalogicos.Canais[3].Tag = QString::fromUtf8("Ω 3");
        Abrir(c, PaginaCanaisAnalogicos);
        QCOMPARE(a->EditTagCanal->text(), QString::fromUtf8("Ní;vel"));
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisAnalogicos));
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpTagSeparador"));
        QVERIFY(SinalVisivel("Image41"));
        FecharBalao();

        // "Nivel 1" contains a space and is accepted, so the space alone is not a reason to
        // refuse.
        a->EditTagCanal->setText("Nivel 1");
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 3);
        a->RadioButtonCanal[1]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 3);
        // Leaving index 3 gives msgHelpCaracteres, the other reason, at the same marker.
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpCaracteres"));
        QVERIFY(SinalVisivel("Image41"));
    }

    void aplicarComRecuos() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        // Voltar commits without the checks that Seguinte runs, so each invalid field below is
        // stored with a fall-back instead of being refused.
        a->RadioButton1ms->click();
        a->EditIntervaloVarredura->clear();
        a->LabeledEditValorErro->setText("-");
        a->EditTagCanal->setText("Sem checar");
        Voltar();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaInterfaceEthernet));
        const T_canais_analogicos s = p->Config().ObterCanaisAnalogicos();
        // The empty interval falls back to 1 s = 10000. Because the ms unit is selected, the field
        // then shows 1000.
        QCOMPARE(s.IntervaloVarredura, 10000);
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("1000"));
        // An error value of just "-" is not a number and is stored as 0.
        QCOMPARE(s.Canais[1].ValorDeErroAnalog, 0.0f);
        // The tag is stored as typed, unchecked by this path.
        QCOMPARE(s.Canais[1].Tag, QString("Sem checar"));
        QCOMPARE(s.Canais[1].TipoUnidade, 0);
        QCOMPARE(s.Canais[3].Unidade, QString("m"));
    }

    void camposRecusamOQueAsTeclasRecusam() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        QLineEdit* erro = a->LabeledEditValorErro;
        erro->clear();
        // The key filter drops the second "." and the letter, leaving "-1.25".
        QTest::keyClicks(erro, "-1.2.5x");
        QCOMPARE(erro->text(), QString("-1.25"));
        erro->clear();
        // A paste of invalid text is refused whole rather than filtered.
        erro->insert("abc");  // as a paste
        QVERIFY(erro->text().isEmpty());
        erro->insert("2,5");
        QCOMPARE(erro->text(), QString("2,5"));
        // The field holds at most five characters, so "2,5" plus "123" is refused and the text is
        // left unchanged.
        erro->insert("123");  // past five characters
        QCOMPARE(erro->text(), QString("2,5"));

        QLineEdit* intervalo = a->EditIntervaloVarredura;
        intervalo->clear();
        // The interval takes digits only: ",", " " and "-" are dropped, so "1,5 -2" becomes "152".
        QTest::keyClicks(intervalo, "1,5 -2");
        QCOMPARE(intervalo->text(), QString("152"));
        intervalo->clear();
        intervalo->insert("1.5");
        QVERIFY(intervalo->text().isEmpty());
        intervalo->insert("2");

        a->RadioButtonCanal[3]->click();
        QLineEdit* maximo = a->LabeledEditMax;
        maximo->clear();
        // The limit field also stops at five characters.
        QTest::keyClicks(maximo, "1234567");
        QCOMPARE(maximo->text(), QString("12345"));
        // "." is the decimal separator as much as ",".
        maximo->clear();
        // Both "." and "," are accepted, whether typed or pasted, in the limit fields as in the
        // error field.
        QTest::keyClicks(maximo, "-1.5");
        QCOMPARE(maximo->text(), QString("-1.5"));
        maximo->clear();
        maximo->insert("1.5");
        QCOMPARE(maximo->text(), QString("1.5"));
        QLineEdit* minimo = a->LabeledEditMin;
        minimo->clear();
        QTest::keyClicks(minimo, "-12.5");
        QCOMPARE(minimo->text(), QString("-12.5"));
        maximo->clear();
        // A stored value longer than the field takes is shown whole and stored back whole.
        maximo->insert("100");
        a->RadioButtonCanal[1]->click();
        QCOMPARE(a->CanalAnalogicoAtual, 1);
        // Changed in the record while index 3 is not shown, so that re-entering it loads 0.1f from
        // storage.
        Analogico(3).LimiteMin = 0.1f;
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->LabeledEditMin->text(), QString("0,1"));
        // The value shown as "0,1" must be stored back as the same float, not as a re-parsed one
        // that differs from it.
        Seguinte();
        QCOMPARE(Analogico(3).LimiteMin, 0.1f);
    }

    // A tag ends up in the data files' heading, where ";" and line breaks would split it: the keys are
    // dropped as typed, and a paste (which no key filter sees) is refused by the step.
    void tagSemSeparadores() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        QLineEdit* tag = a->EditTagCanal;
        tag->clear();
        // The ";" key is dropped as typed.
        QTest::keyClicks(tag, "C;D");
        QCOMPARE(tag->text(), QString("CD"));
        tag->clear();
        // insert passes no key filter, so the field accepts the ";"; the step must refuse it, and
        // the record keeps "T1".
        tag->insert("A;B");  // as a paste
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisAnalogicos));
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpTagSeparador"));
        QVERIFY(SinalVisivel("Image41"));
        QCOMPARE(Analogico(1).Tag, QString("T1"));
        FecharBalao();
        tag->setText("AB");
        Seguinte();
        QCOMPARE(Analogico(1).Tag, QString("AB"));
    }

    void calibracaoPeloBotao() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        // The script is registered before the button, and the bench runs it while the dialog is
        // shown.
        p->roteiros["TelaCalibracaoCustomizada"] = [](QDialog* d) {
            auto* c = static_cast<TTelaCalibracaoCustomizada*>(d);
            // Label2 shows the channel index plus one: index 1 is "2".
            QCOMPARE(c->Label2->text(), QString("2"));
            QCOMPARE(c->LabelTagCanal->text(), QString("T1"));
            // The channel has no points, so the dialog opens unticked and the box must be ticked
            // before points can be added.
            c->CheckBoxCanalHabilitado->click();
            // The points are added as 100/99.5 then 0/0.2. They come back ordered by indicated
            // value: PadraoCalib[0] is 0 and InstrumentoCalib[1] is 99.5.
            for (auto [padrao, medido] : {std::pair{"100", "99.5"}, std::pair{"0", "0.2"}}) {
                c->LabeledEditPadrao->setText(padrao);
                c->LabeledEditInstrumento->setText(medido);
                c->SpeedButtonAdd->click();
            }
            c->BitBtnOK->click();
        };
        a->Button2->click();
        QCOMPARE(p->telasMostradas, QStringList{"TelaCalibracaoCustomizada"});
        QCOMPARE(a->Label3->text(), QString("2/10"));
        QCOMPARE(Analogico(1).CalibracaoCount, 2);
        QCOMPARE(Analogico(1).PadraoCalib[0], 0.0f);
        QCOMPARE(Analogico(1).InstrumentoCalib[1], 99.5f);
        // Only the points change; the tag goes to the dialog and comes back unchanged.
        QCOMPARE(Analogico(1).Tag, QString("T1"));

        // Cancelled: the channel keeps its points, even when the dialog discarded them.
        p->roteiros["TelaCalibracaoCustomizada"] = [](QDialog* d) {
            auto* c = static_cast<TTelaCalibracaoCustomizada*>(d);
            c->CheckBoxCanalHabilitado->click();
            c->BitBtnCancel->click();
        };
        a->Button2->click();
        QCOMPARE(Analogico(1).CalibracaoCount, 2);
        QCOMPARE(a->Label3->text(), QString("2/10"));
    }

    // A count of calibration points the device cannot take (a file or a device gave it) is brought to the
    // ten of the table: by the check of the forward step, with the balloon at that channel, and silently by
    // a commit, which has no balloon to show.
    void contagemDeCalibracaoForaDaFaixa_data() {
        QTest::addColumn<int>("contagem");
        QTest::addColumn<int>("corrigida");
        // 12 is brought down to the table's ten and -1 up to zero.
        QTest::newRow("12") << 12 << 10;
        QTest::newRow("-1") << -1 << 0;
    }
    void contagemDeCalibracaoForaDaFaixa() {
        QFETCH(int, contagem);
        QFETCH(int, corrigida);
        T_configuracao c = ComCanais();
        c.CanaisAnalogicos.Canais[3].CalibracaoCount = contagem;
        Abrir(c, PaginaCanaisAnalogicos);
        // The first step is refused. It moves the page to index 3, the offending channel, and
        // corrects the count there.
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisAnalogicos));
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpPontosCalibracao"));
        QVERIFY(SinalVisivel("ImagePontosCalibracao"));
        QCOMPARE(a->CanalAnalogicoAtual, 3);
        QVERIFY(a->RadioButtonCanal[3]->isChecked() && a->CheckBoxCanal[3]->isEnabled());
        QCOMPARE(a->Label3->text(), QString("%1/10").arg(corrigida));
        QCOMPARE(Analogico(3).CalibracaoCount, corrigida);
        FecharBalao();
        // The corrected count passes, so the second step goes forward.
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        QCOMPARE(Analogico(3).CalibracaoCount, corrigida);

        // Back and away by the commit.
        EncerrarEditor();
        IniciarEditor();
        a = tela->findChild<CPaginaCanaisAnalogicos*>();
        Abrir(c, PaginaCanaisAnalogicos);
        // Voltar commits without the balloon and still corrects the count to the same value.
        Voltar();
        QCOMPARE(p->Config().ObterCanaisAnalogicos().Canais[3].CalibracaoCount, corrigida);
    }

    void desfazerVoltaOIntervalo() {
        Abrir(ComCanais(), PaginaCanaisAnalogicos);
        a->EditIntervaloVarredura->setText("3");
        // AplicarPagina commits 3 s as 30000 without leaving the page.
        tela->AplicarPagina();
        QCOMPARE(p->Config().ObterCanaisAnalogicos().IntervaloVarredura, 30000);
        // Undo asks first. Sim goes back to the snapshot taken when the file was opened: 1 s,
        // 10000, shown as "1", with index 1 current again.
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(p->Config().ObterCanaisAnalogicos().IntervaloVarredura, 10000);
        QCOMPARE(a->EditIntervaloVarredura->text(), QString("1"));
        QCOMPARE(a->CanalAnalogicoAtual, 1);
    }

    // --- Digital page ---

    void digitalEntrada() {
        Abrir(ObterConfiguracaoPadrao(), PaginaCanaisDigitais);
        // The digital page starts on channel 0 even though none is enabled; all its labels read
        // "Entrada".
        QCOMPARE(d->CanalDigitalAtual, 0);
        QVERIFY(d->RadioButtonCanalDigi[0]->isChecked());
        QVERIFY(d->RadioButtonEntradaDigital->isChecked() && d->RadioButtonEntradaDigital->isEnabled());
        QVERIFY(d->CheckBoxHabilitaCanalDigi->isVisible() && !d->CheckBoxHabilitaCanalDigi->isChecked());
        QVERIFY(!d->GroupBoxControleEntrada->isVisible() && !d->GroupBoxControleSaida->isVisible());
        for (QLabel* rotulo : d->RotuloCanalDigi) QCOMPARE(rotulo->text(), QString("Entrada"));

        d->RadioButtonCanalDigi[2]->click();
        // Ticking fills the defaults: tag "Digital_" plus the index plus one (index 2 gives
        // "Digital_3"), empty unit, levels 0 and 1.
        d->CheckBoxHabilitaCanalDigi->click();
        QVERIFY(d->GroupBoxControleEntrada->isVisible());
        QVERIFY(Digital(2).CanalHabilitado);
        QCOMPARE(d->LabeledEditTagDigital->text(), QString("Digital_3"));
        QVERIFY(d->EditUnidadeDigital->text().isEmpty());
        QCOMPARE(d->LabeledEditValorNivel0->text(), QString("0"));
        QCOMPARE(d->LabeledEditValorNivel1->text(), QString("1"));
        // A typed tag is lost when the box is unticked. Re-ticking restores the default tag.
        d->LabeledEditTagDigital->setText("Outro");
        d->CheckBoxHabilitaCanalDigi->click();
        QVERIFY(!d->GroupBoxControleEntrada->isVisible() && !Digital(2).CanalHabilitado);
        d->CheckBoxHabilitaCanalDigi->click();
        QCOMPARE(d->LabeledEditTagDigital->text(), QString("Digital_3"));
        Seguinte();
        // The digital page's next page is the remote channels page; the defaults are stored there.
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisRemotos));
        QCOMPARE(tela->ObterCanaisDigitais().Canais[2].Tag, QString("Digital_3"));
        QCOMPARE(tela->ObterCanaisDigitais().Canais[2].ValorNivel1, 1.0f);
    }

    void digitalSaida() {
        T_configuracao c = ObterConfiguracaoPadrao();
        c.CanaisDigitais.Canais[0] = {true, true, true, "Porta", 0.0f, 1.0f, "aberta"};
        Abrir(c, PaginaCanaisDigitais);
        QVERIFY(d->GroupBoxControleEntrada->isVisible());
        QCOMPARE(d->LabeledEditTagDigital->text(), QString("Porta"));
        d->RadioButtonSaidaDigital->click();
        // Clicked: the record changes at once.
        QVERIFY(!Digital(0).CanalHabilitado && !Digital(0).ModoEntrada);
        QCOMPARE(d->RotuloCanalDigi[0]->text(), QString("Saída"));
        QVERIFY(!d->CheckBoxHabilitaCanalDigi->isVisible() && !d->GroupBoxControleEntrada->isVisible());
        QVERIFY(d->GroupBoxControleSaida->isVisible());
        // Back to input, the box is shown ticked while the record still says not enabled. Only the
        // step stores it as enabled.
        d->RadioButtonEntradaDigital->click();
        QVERIFY(d->CheckBoxHabilitaCanalDigi->isChecked() && d->GroupBoxControleEntrada->isVisible());
        QVERIFY(Digital(0).ModoEntrada && !Digital(0).CanalHabilitado);
        Seguinte();
        QVERIFY(tela->ObterCanaisDigitais().Canais[0].CanalHabilitado);

        // An output with the box still ticked underneath is stored as not read.
        Voltar();
        // As an output, the box's ticked state underneath is ignored: the stored channel is
        // neither enabled nor an input.
        d->RadioButtonSaidaDigital->click();
        d->RadioButtonControleExterno->click();
        Seguinte();
        const T_canal_digital saida = tela->ObterCanaisDigitais().Canais[0];
        QVERIFY(!saida.CanalHabilitado && !saida.ModoEntrada && !saida.ControleInterno);
        // Once stored as an output, "Porta" is no longer a known channel tag.
        QVERIFY(!tela->VerificarCanalExiste("Porta"));
    }

    void niveis_data() {
        QTest::addColumn<QString>("nivel0");
        QTest::addColumn<QString>("nivel1");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // clang-format off
        QTest::newRow("1 e 1,0") << "1" << "1,0" << "msgHelp59" << "Image47";
        QTest::newRow("1 e 1.5") << "1" << "1.5" << "" << "";
        // An empty level 0 is marked by Image47, and a non-number in level 1 by Image48, both
        // under msgHelp60.
        QTest::newRow("nível 0 vazio") << "" << "1" << "msgHelp60" << "Image47";
        QTest::newRow("nível 1 não é número") << "0" << "-" << "msgHelp60" << "Image48";
        // clang-format on
    }
    void niveis() {
        QFETCH(QString, nivel0);
        QFETCH(QString, nivel1);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        Abrir(ObterConfiguracaoPadrao(), PaginaCanaisDigitais);
        d->CheckBoxHabilitaCanalDigi->click();
        d->LabeledEditValorNivel0->setText(nivel0);
        d->LabeledEditValorNivel1->setText(nivel1);
        // Changing channel runs the level check. A refusal keeps channel 0 current with its radio
        // checked.
        d->RadioButtonCanalDigi[1]->click();
        QCOMPARE(d->CanalDigitalAtual, chave.isEmpty() ? 1 : 0);
        QCOMPARE(tela->ObterChaveAjuda(), chave);
        if (!chave.isEmpty()) {
            QVERIFY(SinalVisivel(sinal.toLatin1().constData()));
            QVERIFY(d->RadioButtonCanalDigi[0]->isChecked() && !d->RadioButtonCanalDigi[1]->isChecked());
        } else {
            QCOMPARE(Digital(0).ValorNivel1, 1.5f);
        }
    }

    void sairDeUmNivelMarcaOsIguais() {
        Abrir(ObterConfiguracaoPadrao(), PaginaCanaisDigitais);
        d->CheckBoxHabilitaCanalDigi->click();
        // A synthetic FocusOut reaches the field's focus handler without moving real focus.
        const auto sair = [](QWidget* campo) {
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(campo, &saida);
        };
        // Level 1 set to "0" equals the default level 0, so leaving it marks both fields.
        d->LabeledEditValorNivel1->setText("0");
        sair(d->LabeledEditValorNivel1);
        QVERIFY(SinalVisivel("Image47") && SinalVisivel("Image48"));
        d->LabeledEditValorNivel1->setText("2");
        // Leaving the other field re-checks both, and with 0 and 2 both marks go away.
        sair(d->LabeledEditValorNivel0);
        QVERIFY(!SinalVisivel("Image47") && !SinalVisivel("Image48"));
        // "," alone is not a number, so only level 0 is marked.
        d->LabeledEditValorNivel0->setText(",");
        sair(d->LabeledEditValorNivel0);
        QVERIFY(SinalVisivel("Image47") && !SinalVisivel("Image48"));
    }

    void reles() {
        Abrir(ObterConfiguracaoPadrao(), PaginaCanaisDigitais);
        d->RadioButtonRele1->click();
        // A relay is an item of the same radio list, at index ItemRele1.
        QCOMPARE(d->CanalDigitalAtual, int(ItemRele1));
        // A relay cannot be an input, so the input radio is disabled and the output group shows
        // with internal control selected.
        QVERIFY(!d->RadioButtonEntradaDigital->isEnabled());
        QVERIFY(d->RadioButtonSaidaDigital->isChecked());
        QVERIFY(d->GroupBoxControleSaida->isVisible() && !d->CheckBoxHabilitaCanalDigi->isVisible());
        QVERIFY(d->RadioButtonControleInterno->isChecked());
        QCOMPARE(d->StaticText9->text(), QString("A saída será acionada pelos alarmes configurados no equipamento."));
        d->RadioButtonControleExterno->click();
        // The choice of control is stored in the relay's record at once, and StaticText9 changes
        // to describe it.
        QVERIFY(!tela->CopiaTrabalho().CanaisDigitais.Reles[0].ControleInterno);
        QCOMPARE(d->StaticText9->text(), QString("A saída será acionada por comandos Modbus enviados ao equipamento."));
        // Another item and back: the choice is kept, through the forward step and the commit.
        d->RadioButtonRele2->click();
        // Each relay keeps its own control: relay 2 still has the internal default.
        QVERIFY(d->RadioButtonControleInterno->isChecked());
        d->RadioButtonRele1->click();
        QVERIFY(d->RadioButtonControleExterno->isChecked());
        Seguinte();
        QVERIFY(!tela->ObterCanaisDigitais().Reles[0].ControleInterno);
        QVERIFY(tela->ObterCanaisDigitais().Reles[1].ControleInterno);
        // The first Voltar returns from the remote page; the second leaves the digital page and
        // commits it to p->Config().
        Voltar();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        Voltar();
        QVERIFY(!p->Config().ObterCanaisDigitais().Reles[0].ControleInterno);
        // A relay is stored as not an input.
        QVERIFY(!p->Config().ObterCanaisDigitais().Reles[0].ModoEntrada);
        // A channel chosen after a relay is an input again.
        Seguinte();
        d->RadioButtonRele2->click();
        // Leaving a relay for a channel enables the input radio again and shows the channel as an
        // input.
        d->RadioButtonCanalDigi[4]->click();
        QVERIFY(d->RadioButtonEntradaDigital->isEnabled() && d->RadioButtonEntradaDigital->isChecked());
    }

    void commitGuardaTagSoDeEntradaLida() {
        T_configuracao c = ObterConfiguracaoPadrao();
        c.CanaisDigitais.Canais[0] = {true, true, true, "Porta", 0.0f, 1.0f, "aberta"};
        // Channel 1 is an output, so the page shows the output group for it.
        c.CanaisDigitais.Canais[1].ModoEntrada = false;
        Abrir(c, PaginaCanaisDigitais);
        d->RadioButtonCanalDigi[1]->click();
        QVERIFY(d->RadioButtonSaidaDigital->isChecked());
        // The hidden fields still hold channel 1's tag; the output's commit must not take it.
        QCOMPARE(d->LabeledEditTagDigital->text(), QString("Porta"));
        Voltar();
        QCOMPARE(p->Config().ObterCanaisDigitais().Canais[1].Tag, QString());
        QCOMPARE(tela->CodigoDoCanal("Porta", tcDigital, IndiceCanalNovo), 240);
    }

    void tagDigitalEmUso() {
        T_configuracao c = ComCanais();
        Abrir(c, PaginaCanaisDigitais);
        d->CheckBoxHabilitaCanalDigi->click();
        // "T1" is the enabled analog channel's tag, so the digital tag is a duplicate across
        // sections.
        d->LabeledEditTagDigital->setText("T1");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), int(PaginaCanaisDigitais));
        QCOMPARE(p->dialogos.textos().last(), QString("Este Nome já esta em uso por outro Canal."));
        // The duplicate gets the message box and then msgHelp58 with Image46.
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp58"));
        QVERIFY(SinalVisivel("Image46"));
        // The labels are refreshed after a refused step as well.
        Digital(5).ModoEntrada = false;
        Seguinte();
        QCOMPARE(d->RotuloCanalDigi[5]->text(), QString("Saída"));
    }

    // --- Calibration dialog ---

    void calibracaoGrade() {
        // The dialog is the bench's shared instance, used here without the editor's calibration
        // button.
        TTelaCalibracaoCustomizada* c = TelaCalibracaoCustomizada;
        T_canal_analogico canal = CanalSensor("Forno");
        // Index 4 is shown as "5". With no points the box is unticked and the inputs and grid are
        // disabled.
        c->DefinirCanal(4, canal);
        c->show();
        QCOMPARE(c->Label2->text(), QString("5"));
        QVERIFY(!c->CheckBoxCanalHabilitado->isChecked());
        QVERIFY(!c->LabeledEditPadrao->isEnabled() && !c->CustomCalStringGrid->isEnabled());
        QCOMPARE(c->CustomCalStringGrid->horizontalHeaderItem(1)->text(), QString("Medida Padrão"));
        QCOMPARE(c->CustomCalStringGrid->horizontalHeaderItem(2)->text(), QString("Indicação do Instrumento"));
        c->CheckBoxCanalHabilitado->click();
        QVERIFY(c->LabeledEditPadrao->isEnabled() && c->SpeedButtonAdd->isEnabled());
        const auto adicionar = [c](const QString& padrao, const QString& medido) {
            c->LabeledEditPadrao->setText(padrao);
            c->LabeledEditInstrumento->setText(medido);
            c->SpeedButtonAdd->click();
        };
        const auto celula = [c](int linha, int coluna) {
            QTableWidgetItem* item = c->CustomCalStringGrid->item(linha, coluna);
            return item ? item->text() : QString();
        };
        // The points are added out of order; the grid sorts them by indicated value (0.1, 4.9,
        // 9.8) and shows six decimals with the comma separator.
        adicionar("10", "9.8");
        adicionar("0", "0.1");
        adicionar("5", "4.9");
        QCOMPARE((QStringList{celula(0, 2), celula(1, 2), celula(2, 2)}),
                 (QStringList{"0,100000", "4,900000", "9,800000"}));
        // Row numbers are filled only for occupied rows; the fourth row is empty.
        QCOMPARE((QStringList{celula(0, 0), celula(1, 0), celula(2, 0), celula(3, 0)}),
                 (QStringList{"1", "2", "3", ""}));
        QVERIFY(c->LabeledEditPadrao->text().isEmpty());

        // The same reference to six decimals is refused.
        adicionar("5.0000001", "7");
        QCOMPARE(p->dialogos.textos().last(),
                 QString("O valor padrão não pode ser o mesmo de um outro ponto de calibração já existente."));
        QVERIFY(celula(3, 1).isEmpty());
        // 5.00001 differs at the fifth decimal and is added. With indicated 7 it sorts between 4.9
        // and 9.8, so it lands in row 2.
        adicionar("5.00001", "7");
        QCOMPARE(celula(2, 1), QString("5,000010"));
        // Empty fields are marked; nothing is added.
        adicionar("", "");
        QVERIFY(c->Image4->isVisible() && c->Image2->isVisible());
        adicionar("8", "");
        QVERIFY(!c->Image4->isVisible() && c->Image2->isVisible());
        QVERIFY(celula(4, 1).isEmpty());

        // A click on a row copies it; "&Excluir" removes the selected point only.
        c->CustomCalStringGridClick(1);
        QCOMPARE(c->LabeledEditPadrao->text(), QString("5,000000"));
        QCOMPARE(c->LabeledEditInstrumento->text(), QString("4,900000"));
        // With no selection, "&Excluir" removes nothing and four points remain, row 3 numbered
        // "4".
        c->CustomCalStringGrid->clearSelection();
        c->SpeedButtonRem->click();
        QCOMPARE(celula(3, 0), QString("4"));
        // Row 6 holds no point, so removing it changes nothing.
        c->CustomCalStringGrid->selectRow(6);
        c->SpeedButtonRem->click();
        QCOMPARE(celula(3, 0), QString("4"));
        // Removing row 0 shifts the rest up, so 4,900000 becomes the first row and row 3 is
        // emptied.
        c->CustomCalStringGrid->selectRow(0);
        c->SpeedButtonRem->click();
        QCOMPARE(celula(0, 2), QString("4,900000"));
        QCOMPARE(celula(3, 0), QString());

        c->BitBtnOK->click();
        QCOMPARE(c->result(), int(QDialog::Accepted));
        // Three points remain, in grid order: references 5, 5.00001, 10 and readings 4.9, 7, 9.8.
        // PadraoCalib[0] is 5 and InstrumentoCalib[2] is 9.8.
        const T_canal_analogico r = c->ObterCanal();
        QCOMPARE(r.CalibracaoCount, 3);
        QCOMPARE(r.PadraoCalib[0], 5.0f);
        QCOMPARE(r.InstrumentoCalib[2], 9.8f);
        QCOMPARE(r.Tag, QString("Forno"));
    }

    void reaisComoDigitados() {
        // A reopened file shows its 32-bit reals as they were typed, within the fields' widths.
        T_configuracao c = ComCanais();
        c.CanaisAnalogicos.Canais[3].ValorDeErroAnalog = -99.9f;
        c.CanaisAnalogicos.Canais[3].LimiteMin = -12.3f;
        c.CanaisAnalogicos.Canais[3].LimiteMax = 1234.5f;
        Abrir(c, PaginaCanaisAnalogicos);
        a->RadioButtonCanal[3]->click();
        QCOMPARE(a->LabeledEditValorErro->text(), QString("-99,9"));
        QCOMPARE(a->LabeledEditMin->text(), QString("-12,3"));
        QCOMPARE(a->LabeledEditMax->text(), QString("1234,5"));
        Seguinte();
        QVERIFY(VerificarIgual(Analogico(3), c.CanaisAnalogicos.Canais[3]));
    }

    void calibracaoCabecalhoInteiro() {
        // Each column's header text fits its column and the header's height, and the grid stays clear of
        // the buttons below it.
        TTelaCalibracaoCustomizada* c = TelaCalibracaoCustomizada;
        c->DefinirCanal(0, CanalSensor("Forno"));
        c->show();
        QHeaderView* cabecalho = c->CustomCalStringGrid->horizontalHeader();
        // The style's header margin is taken off both sides of each section to get the width
        // available for text.
        const int margem = c->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
        // Word wrap is used in the measurement only if the header's alignment asks for it, so the
        // check follows the header's own settings.
        const int quebra = int(cabecalho->defaultAlignment()) & Qt::TextWordWrap;
        for (int coluna = 0; coluna < 3; ++coluna) {
            const QString texto = c->CustomCalStringGrid->horizontalHeaderItem(coluna)->text();
            const int largura = cabecalho->sectionSize(coluna) - 2 * margem;
            const QRect ocupado =
                cabecalho->fontMetrics().boundingRect(QRect(0, 0, largura, 1000), Qt::AlignCenter | quebra, texto);
            QVERIFY2(ocupado.width() <= largura, qPrintable(texto));
            // The text must fit inside the header with two pixels to spare in height.
            QVERIFY2(ocupado.height() <= cabecalho->height() - 2, qPrintable(texto));
        }
        QVERIFY(c->CustomCalStringGrid->geometry().bottom() < c->BitBtnOK->geometry().top());
        // reject closes the dialog so that the next test can reuse the shared instance.
        c->reject();
    }

    void calibracaoEnterAdiciona() {
        // Enter in a value field adds the point typed there; with both fields empty it applies and closes.
        TTelaCalibracaoCustomizada* c = TelaCalibracaoCustomizada;
        c->DefinirCanal(0, CanalSensor("Forno"));
        c->show();
        c->CheckBoxCanalHabilitado->click();
        const QList<QLineEdit*> campos{c->LabeledEditPadrao, c->LabeledEditInstrumento};
        // Enter in either field adds a point: 10/10.5 from the reference field, then 20/20.5 from
        // the reading field. The dialog stays open and both fields are cleared.
        for (int i = 0; i < campos.size(); ++i) {
            c->LabeledEditPadrao->setText(QString::number(10 * (i + 1)));
            c->LabeledEditInstrumento->setText(QString::number(10 * (i + 1)) + ".5");
            QTest::keyClick(campos[i], Qt::Key_Return);
            QVERIFY(c->isVisible());
            QCOMPARE(c->ObterCanal().CalibracaoCount, i + 1);
            QVERIFY(c->LabeledEditPadrao->text().isEmpty() && c->LabeledEditInstrumento->text().isEmpty());
        }
        // Only one typed: the empty one is marked, nothing closes.
        c->LabeledEditPadrao->setText("30");
        // Key_Enter behaves as Key_Return. With only one field filled, the empty one is marked and
        // the dialog stays open.
        QTest::keyClick(c->LabeledEditPadrao, Qt::Key_Enter);
        QVERIFY(c->isVisible() && c->Image2->isVisible());
        c->LabeledEditPadrao->clear();
        // With both fields empty, Enter accepts and closes the dialog, keeping the two points.
        QTest::keyClick(c->LabeledEditInstrumento, Qt::Key_Return);
        QVERIFY(!c->isVisible());
        QCOMPARE(c->result(), int(QDialog::Accepted));
        QCOMPARE(c->ObterCanal().CalibracaoCount, 2);
        // Sorted by indicated value, 10.5 comes before 20.5.
        QCOMPARE(c->ObterCanal().InstrumentoCalib[0], 10.5f);
    }

    void calibracaoDezPontosEDescartes() {
        TTelaCalibracaoCustomizada* c = TelaCalibracaoCustomizada;
        // Stored out of order, twelve said: ten points, sorted by the indicated value, in the user's notation.
        CFormatoNumerico::DefinirSeparadorDecimal(".");
        T_canal_analogico canal = CanalSensor("Forno");
        // Twelve are said but only ten are shown, the table's size.
        canal.CalibracaoCount = 12;
        for (int i = 0; i < 10; ++i) {
            canal.PadraoCalib[std::size_t(i)] = float(i);
            // The readings run from 9.5 down to 0.5 as the reference rises. Sorting puts reference
            // 9 with reading 0.5 first and reference 0 last, as rows 0 and 9 show.
            canal.InstrumentoCalib[std::size_t(i)] = float(9 - i) + 0.5f;
        }
        c->DefinirCanal(0, canal);
        c->show();
        QVERIFY(c->CheckBoxCanalHabilitado->isChecked());
        QCOMPARE(c->CustomCalStringGrid->item(0, 2)->text(), QString("0.500000"));
        QCOMPARE(c->CustomCalStringGrid->item(9, 1)->text(), QString("0.000000"));
        c->LabeledEditPadrao->setText("50");
        c->LabeledEditInstrumento->setText("50");
        // The table is full: the eleventh point is refused, the row count stays 10 and the typed
        // text is kept.
        c->SpeedButtonAdd->click();
        QCOMPARE(c->CustomCalStringGrid->rowCount(), 10);
        QVERIFY(!c->LabeledEditPadrao->text().isEmpty());
        c->BitBtnOK->click();
        QCOMPARE(c->ObterCanal().CalibracaoCount, 10);
        // After OK the count is 10 and the first point is the one with the lowest reading,
        // reference 9.
        QCOMPARE(c->ObterCanal().PadraoCalib[0], 9.0f);

        // Unticking "Habilitado" discards every point.
        c->DefinirCanal(0, canal);
        c->show();
        // Unticking Habilitado empties the grid and disables adding, and OK then returns no
        // points.
        c->CheckBoxCanalHabilitado->click();
        QVERIFY(c->CustomCalStringGrid->item(0, 1)->text().isEmpty());
        QVERIFY(!c->SpeedButtonAdd->isEnabled());
        c->BitBtnOK->click();
        QCOMPARE(c->ObterCanal().CalibracaoCount, 0);

        // "Excluir tudo", then Cancel: the caller keeps its channel (the dialog's copy is not taken).
        c->DefinirCanal(0, canal);
        c->show();
        // "Excluir tudo" empties the dialog's copy at once, but Cancel returns Rejected, so the
        // caller keeps its own channel.
        c->SpeedButtonRemAll->click();
        QCOMPARE(c->ObterCanal().CalibracaoCount, 0);
        c->BitBtnCancel->click();
        QCOMPARE(c->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstPaginasCanais)
#include "tst_paginascanais.moc"
