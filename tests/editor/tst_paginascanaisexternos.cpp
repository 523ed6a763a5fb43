// The remote channels, virtual channels and alarms pages in the editor window: what the controls show,
// the list actions through the buttons, what reaches the working copy and the manager, the balloons and
// message boxes, and the references that follow the channels a removal moves.

#include "common/Bancadaeditor.h"

#include "editor/Formconfiguracao.h"
#include "editor/Paginaalarmes.h"
#include "editor/Paginaremota.h"
#include "editor/Paginavirtual.h"
#include "widgets/Controlessuaves.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

// A Qt Test class that opens a configuration in the editor window, drives the three pages through
// their controls, and checks what the working copy and the manager hold. The controls are found by
// object name through the bench's Controle<T>. Each test function builds its configuration from
// Padrao plus the Remoto and Virtual helpers, opens it with Abrir, and shows a page on tela. It
// then checks three things: the controls, the working copy (tela->CopiaTrabalho and the
// tela->Obter… getters), and the manager (p->Config()). It also checks the help key and balloon
// icons and the message-box texts recorded in p->dialogos. QtTest calls init before each function
// and cleanup after it, so every function starts from a fresh editor and fresh page pointers.
class TstPaginasCanais : public QObject, public CBancadaEditor {
    Q_OBJECT

    CPaginaCanaisRemotos* remotos = nullptr;
    // Found in init; the tests read the virtual page's row count and row-to-slot map, and the
    // alarms page's tab widgets, straight from them.
    CPaginaCanaisVirtuais* virtuais = nullptr;
    CPaginaAlarmes* alarmes = nullptr;

    // Overwrites the whole slot with an enabled channel; the -1.0f member is the error value that
    // remotoValorDeErroDoArquivoNoSeguinte reads back unchanged for slot 0.
    static void Remoto(T_configuracao& c, int slot, const QString& tag) {
        T_canal_remoto& r = c.CanaisRemotos.Canais[std::size_t(slot)];
        r = {true, tag, 1, 3, 0, 1, -1.0f, ""};
    }
    // Sets only the listed fields, so TipoCanal1/2 and CasasDecimais keep what c had; callers that
    // need them set them afterwards. The reference codes used across the tests are 224 for A0, 240
    // for D0, 256 + 2 × slot for a remote channel and 384 + 2 × slot for a virtual one, e.g.
    // remote slot 2 is 260 and virtual slot 3 is 390.
    static void Virtual(T_configuracao& c, int slot, const QString& tag, int32_t operador, const QString& a,
                        const QString& b, int32_t endA = 0, int32_t endB = 0) {
        T_canal_virtual& v = c.CanaisVirtuais.Canais[std::size_t(slot)];
        v.CanalHabilitado = true;
        v.Tag = tag;
        v.Operador = operador;
        v.Canal1 = a;
        v.Canal2 = b;
        v.EndCanal1 = endA;
        v.EndCanal2 = endB;
        v.ValorErro = -1;
    }

    // The defaults, RS485 master, analog 0 "A0" and digital 0 "D0" (an output driven by alarms) on.
    static T_configuracao Padrao() {
        T_configuracao c = ObterConfiguracaoPadrao();
        c.ConfigGerais.NovoTagEquipamento = "Original";
        // Kept as the master setting of the existing comment; remotosSemMestre and
        // virtuaisComLacunasEOperandosInexistentes override only Modo to 2.
        c.InterfaceSerial = {1, 10, 4, 0, 2};
        c.CanaisAnalogicos.Canais[0].CanalHabilitado = true;
        c.CanaisAnalogicos.Canais[0].Tag = "A0";
        c.CanaisDigitais.Canais[0].CanalHabilitado = true;
        c.CanaisDigitais.Canais[0].Tag = "D0";
        c.CanaisDigitais.Canais[0].ModoEntrada = false;
        c.CanaisDigitais.Canais[0].ControleInterno = true;
        // These four timing values are what remotosSemMestre expects to find unchanged in the
        // manager, as 15, 2, 300 and 20.
        c.CanaisRemotos.IntervaloVarredura = 15;
        c.CanaisRemotos.Retentativas = 2;
        c.CanaisRemotos.TempoMaxResposta = 300;
        c.CanaisRemotos.TempoMinEntreComandos = 20;
        return c;
    }

    // QVERIFY returns only from this helper on failure, so a failed open is recorded but the
    // calling test goes on; Mostrar is needed because isVisible checks require the window itself
    // to be shown.
    void Abrir(const T_configuracao& c) {
        QVERIFY(AbrirConfiguracao(c, "canais.KVZ"));
        Mostrar();
    }

    // setText is not filtered by the field's validator and emits textChanged but not textEdited;
    // the tests that need the validator type with QTest::keyClicks or insert instead.
    void Texto(const char* edit, const QString& texto) { Controle<QLineEdit>(edit)->setText(texto); }
    // click() runs the button's clicked handlers synchronously, so the page has reacted by the
    // time the next line checks anything.
    void Clicar(const char* botao) { Controle<QPushButton>(botao)->click(); }
    // isVisible is false whenever any ancestor is hidden, so it also tells which page or tab a
    // widget sits on.
    bool Visivel(const char* nome) { return Controle<QWidget>(nome)->isVisible(); }
    // A choice in a drop-down list, as the user makes it.
    void Escolher(const char* lista, const QString& texto) {
        // setCurrentIndex emits currentIndexChanged but never activated, which only user input
        // raises; activated is emitted by hand so handlers bound to a user's choice run too.
        auto* combo = Controle<QComboBox>(lista);
        const int indice = combo->findText(texto);
        // A missing entry fails with the wanted text as message; the calling test continues,
        // because QVERIFY2 returns only from this helper.
        QVERIFY2(indice >= 0, qPrintable(texto));
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }
    QStringList ItensArvore() {
        QStringList itens;
        auto* arvore = Controle<QTreeWidget>("TreeViewCanaisRemotos");
        // Only top-level items and column 0: the remote channel tree is read as a flat list of
        // tags.
        for (int i = 0; i < arvore->topLevelItemCount(); ++i) itens << arvore->topLevelItem(i)->text(0);
        return itens;
    }
    QStringList ItensLista(const char* nome) {
        QStringList itens;
        auto* lista = Controle<QListWidget>(nome);
        for (int i = 0; i < lista->count(); ++i) itens << lista->item(i)->text();
        return itens;
    }
    QStringList LinhaGrade(int linha) {
        auto* grade = Controle<QTableWidget>("StringGridVirtuais");
        QStringList textos;
        // Three columns, tag, "=" and expression; a cell without an item reads as an empty string,
        // so an emptied row compares as {"", "", ""}.
        for (int c = 0; c < 3; ++c) textos << (grade->item(linha, c) ? grade->item(linha, c)->text() : QString());
        return textos;
    }
    void ClicarGrade(int linha) {
        auto* grade = Controle<QTableWidget>("StringGridVirtuais");
        // setCurrentCell does not emit cellClicked, so the click is emitted by hand so that the
        // page loads that row into its editor.
        grade->setCurrentCell(linha, 0);
        emit grade->cellClicked(linha, 0);
    }
    // Only the tag and address are filled in; every other field keeps whatever earlier steps left
    // in it, which remotosAdicionarModificarRemover uses for the start register.
    void AdicionarRemoto(const QString& tag, const QString& endereco = "1") {
        Texto("LabeledEditTagRemoto", tag);
        Texto("LabeledEditEnderecoModbus", endereco);
        Clicar("SpeedButtonAddCanalRemoto");
    }

private slots:
    void init() {
        IniciarEditor();
        // findChild returns the first match in the window's object tree; the QVERIFY below fails
        // the test at once if any page is absent.
        remotos = tela->findChild<CPaginaCanaisRemotos*>();
        virtuais = tela->findChild<CPaginaCanaisVirtuais*>();
        alarmes = tela->findChild<CPaginaAlarmes*>();
        QVERIFY(remotos && virtuais && alarmes);
    }
    // Runs after every test function, even a failed one, so no editor state passes from one
    // function to the next.
    void cleanup() { EncerrarEditor(); }

    // --- Remote channels ---

    void remotosSemMestre() {
        T_configuracao c = Padrao();
        // Modo 2 makes the page show GroupBoxSemRemotos instead of the remote editor.
        c.InterfaceSerial.Modo = 2;
        Remoto(c, 0, "R0");
        Abrir(c);
        // The edits left from an earlier showing in master mode must not reach the section.
        Texto("LabeledEditIntervaloVarreduraRemoto", "999");
        tela->MostrarCanaisRemotos();
        QVERIFY(Visivel("GroupBoxSemRemotos"));
        // An empty retry count would be rejected in master mode; here AplicarPagina must neither
        // complain nor write it.
        Texto("LabeledEditTentativas", "");
        tela->AplicarPagina();
        const T_canais_remotos r = p->Config().ObterCanaisRemotos();
        // Every timing value is still the one from Padrao and slot 0 is still enabled: the commit
        // left the remote section untouched.
        QCOMPARE((QList<int>{r.IntervaloVarredura, r.Retentativas, r.TempoMaxResposta, r.TempoMinEntreComandos}),
                 (QList<int>{15, 2, 300, 20}));
        QVERIFY(r.Canais[0].CanalHabilitado);
        // No field check runs without a master, so the forward step goes straight to page 7 with
        // no help key set.
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterPaginaAtual(), 7);
        QVERIFY(tela->ObterChaveAjuda().isEmpty());
    }

    void remotoValorDeErroDecimal() {
        // "." and "," both separate the decimals of the error value, typed or pasted; the device keeps a
        // signed 16-bit whole number, so a fraction or a value beyond it is refused at the field.
        Abrir(Padrao());
        tela->MostrarCanaisRemotos();
        auto* erro = Controle<QLineEdit>("LabeledEditValorErroRemoto");
        erro->clear();
        // The validator drops the "x", and "-1.5" is accepted by the field, so the fraction can
        // only be refused when the channel is added.
        QTest::keyClicks(erro, "-1.5x");
        QCOMPARE(erro->text(), QString("-1.5"));
        // Refused on add: help key msgHelpValorErroRemoto, icon Image54, and nothing enters the
        // tree.
        AdicionarRemoto("R0");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpValorErroRemoto"));
        QVERIFY(Visivel("Image54"));
        QVERIFY(ItensArvore().isEmpty());
        // Called after each balloon so that the next attempt starts without one shown.
        tela->TimerHelpTimer();
        erro->clear();
        // "-2.0" has a decimal part of zero, so it is stored as -2.
        QTest::keyClicks(erro, "-2.0");
        AdicionarRemoto("R0");
        QVERIFY(!Visivel("Image54"));
        QCOMPARE(tela->ObterCanaisRemotos().Canais[0].ValorErro, -2.0f);
        // insert goes through the validator, so the field's text equal to the input shows the
        // field accepts both. Then "-2,5" is refused as a fraction and "40000" as beyond 32767,
        // and the stored -2 stays.
        for (const char* texto : {"-2,5", "40000"}) {
            erro->clear();
            erro->insert(texto);
            QCOMPARE(erro->text(), QString(texto));
            AdicionarRemoto("R0");
            QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpValorErroRemoto"));
            QVERIFY(Visivel("Image54"));
            QCOMPARE(tela->ObterCanaisRemotos().Canais[0].ValorErro, -2.0f);
            tela->TimerHelpTimer();
        }
        erro->clear();
        // insert drops the whole string when the validator rejects it, so the field stays empty.
        erro->insert("1a");
        QVERIFY(erro->text().isEmpty());
    }

    void remotoValorDeErroDoArquivoNoSeguinte() {
        // A file brings error values the device cannot hold: the forward step shows the first such
        // channel with the field's balloon and stays; once it is mended the step goes on.
        T_configuracao c = Padrao();
        Remoto(c, 0, "R0");
        Remoto(c, 1, "R1");
        Remoto(c, 2, "R2");
        // Slot 1 has a fraction and slot 2 is out of range; slot 0 keeps the -1 from Remoto.
        c.CanaisRemotos.Canais[1].ValorErro = 0.5f;
        c.CanaisRemotos.Canais[2].ValorErro = 40000.0f;
        Abrir(c);
        tela->MostrarCanaisRemotos();
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagRemoto")->text(), QString("R0"));
        // The step stops at the first bad slot, R1, loading it into the editor and selecting it in
        // the tree while staying on page 6.
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterPaginaAtual(), 6);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpValorErroRemoto"));
        QVERIFY(Visivel("Image54"));
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagRemoto")->text(), QString("R1"));
        QCOMPARE(Controle<QTreeWidget>("TreeViewCanaisRemotos")->currentItem()->text(0), QString("R1"));
        tela->TimerHelpTimer();
        // R1's tag is still in the tag edit, so this add modifies R1 instead of creating a
        // channel.
        Texto("LabeledEditValorErroRemoto", "1");
        Clicar("SpeedButtonAddCanalRemoto");
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterPaginaAtual(), 6);
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagRemoto")->text(), QString("R2"));
        QCOMPARE(Controle<QLineEdit>("LabeledEditValorErroRemoto")->text(), QString("40000"));
        tela->TimerHelpTimer();
        // 32767, the top of the signed 16-bit range, is accepted, so the next forward step reaches
        // page 7 and no balloon is left.
        Texto("LabeledEditValorErroRemoto", "32767");
        Clicar("SpeedButtonAddCanalRemoto");
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterPaginaAtual(), 7);
        QVERIFY(!Visivel("PanelHelp"));
        const T_canais_remotos r = tela->ObterCanaisRemotos();
        QCOMPARE((QList<float>{r.Canais[0].ValorErro, r.Canais[1].ValorErro, r.Canais[2].ValorErro}),
                 (QList<float>{-1.0f, 1.0f, 32767.0f}));
    }

    void remotosAdicionarModificarRemover() {
        T_configuracao c = Padrao();
        // An analog channel's tag, used below to show that tags clash across kinds of channel.
        c.CanaisAnalogicos.Canais[1].CanalHabilitado = true;
        c.CanaisAnalogicos.Canais[1].Tag = "Usado";
        Abrir(c);
        tela->MostrarCanaisRemotos();
        QVERIFY(!Visivel("GroupBoxSemRemotos"));
        // Label8 reads as used/64 capacity, updated on every add and remove.
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("0/64"));
        QCOMPARE(Controle<QLineEdit>("LabeledEditIntervaloVarreduraRemoto")->text(), QString("15"));
        QCOMPARE(Controle<QComboBox>("ComboBoxComandoModbus")->currentText(), QString("03 - Read Holding Registers"));
        for (const char* tag : {"R1", "R2", "R3"}) AdicionarRemoto(tag, "5");
        QCOMPARE(ItensArvore(), (QStringList{"R1", "R2", "R3"}));
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("3/64"));

        // The same tag again modifies the channel.
        Texto("LabeledEditRegInicial", "65535");
        AdicionarRemoto("R1", "7");
        QCOMPARE(ItensArvore().size(), 3);
        QCOMPARE(tela->ObterCanaisRemotos().Canais[0].Endereco, 7);
        QCOMPARE(tela->ObterCanaisRemotos().Canais[0].RegistradorInicial, 65535);
        // Out of range: the sign and the balloon; nothing stored.
        AdicionarRemoto("R4", "248");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp02"));
        QVERIFY(Visivel("Image53"));
        QCOMPARE(ItensArvore().size(), 3);
        tela->TimerHelpTimer();
        // A tag of another kind of channel is refused with the message box.
        AdicionarRemoto("Usado");
        QCOMPARE(p->dialogos.textos().last(), QString("Este Nome já esta em uso por outro Canal."));
        QCOMPARE(ItensArvore().size(), 3);
        // The message-box refusal also clears the earlier range balloon's icon.
        QVERIFY(!Visivel("Image53"));

        // Removing the second: the first and third in slots 0 and 1.
        auto* arvore = Controle<QTreeWidget>("TreeViewCanaisRemotos");
        arvore->setCurrentItem(arvore->topLevelItem(1));
        // setCurrentItem does not emit itemClicked, so it is emitted by hand to load R2 into the
        // editor.
        emit arvore->itemClicked(arvore->topLevelItem(1), 0);
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagRemoto")->text(), QString("R2"));
        // The removal compacts the slots, so R3 moves from slot 2 to 1. The editor is cleared, and
        // its start register goes back to "1".
        Clicar("SpeedButtonRemCanalRemoto");
        QCOMPARE(ItensArvore(), (QStringList{"R1", "R3"}));
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("2/64"));
        QCOMPARE(tela->ObterCanaisRemotos().Canais[1].Tag, QString("R3"));
        QCOMPARE(Controle<QLineEdit>("LabeledEditRegInicial")->text(), QString("1"));
        QVERIFY(Controle<QLineEdit>("LabeledEditTagRemoto")->text().isEmpty());
        // Nothing selected: the tag edit names the channel.
        arvore->clearSelection();
        Texto("LabeledEditTagRemoto", "R1");
        Clicar("SpeedButtonRemCanalRemoto");
        QCOMPARE(ItensArvore(), (QStringList{"R3"}));
        Clicar("SpeedButtonRemoverTodosChRemotos");
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("0/64"));
        // The channels reach the manager with the commit.
        tela->AplicarPagina();
        QVERIFY(!p->Config().ObterCanaisRemotos().Canais[0].CanalHabilitado);
        tela->MostrarCanaisRemotos();
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("0/64"));
    }

    void remotosReferenciasSeguem() {
        T_configuracao c = Padrao();
        for (int s = 0; s < 3; ++s) Remoto(c, s, QString("R%1").arg(s));
        // V uses R2 (260) and R0 (256); R0 cannot move when slot 1 is removed, R2 can.
        Virtual(c, 0, "V", 2, "R2", "R0", 260, 256);
        c.Alarmes.NoAlarmesConfigurados = 1;
        c.Alarmes.Alarmes[0] = {"Alarm: 1", 260, "R2", tcRemoto, 1.0f, 1, 0, 0.0f, 0};
        c.Registros.CanaisRemotos[2] = true;
        Abrir(c);
        tela->MostrarCanaisRemotos();
        auto* arvore = Controle<QTreeWidget>("TreeViewCanaisRemotos");
        // Only the current item is set, with no itemClicked; the remove button goes by the tree's
        // current item.
        arvore->setCurrentItem(arvore->topLevelItem(1));
        Clicar("SpeedButtonRemCanalRemoto");
        // R2 now sits in slot 1: whoever named it names slot 1, here and in the manager.
        for (const T_configuracao& cfg : {tela->CopiaTrabalho(), ObterTudo(p->Config())}) {
            QCOMPARE(cfg.CanaisVirtuais.Canais[0].EndCanal1, 258);
            QCOMPARE(cfg.CanaisVirtuais.Canais[0].EndCanal2, 256);
            QCOMPARE(cfg.Alarmes.Alarmes[0].Canal, int16_t(258));
            QVERIFY(cfg.Registros.CanaisRemotos[1] && !cfg.Registros.CanaisRemotos[2]);
        }
    }

    // Remote R0, R1, R2 and virtual X = R2 + A0, Y = R1 + A0, Z = R0 + A0; R2 and Z logged; alarms on R2, Z,
    // R1 and Y. One channel is removed (R1 or Y), then pages are undone in the given order; after each
    // sequence every reference and logging flag names the channel it named, in the working copy and in the
    // manager, and when the removed channel's page was undone everything is back as it was opened.
    void desfazerReferenciasSeguem_data() {
        // Pages are numbered 6 remote, 7 virtual, 8 logging and 9 alarms.
        QTest::addColumn<int>("paginaRemocao");
        QTest::addColumn<QList<int>>("desfazer");
        QTest::addColumn<bool>("comoAberto");
        // For each removal page, the rows undo that page, or alarms, or logging, alone or in
        // either order with the page. comoAberto is set exactly when the removal page itself is
        // undone.
        for (int pagina : {6, 7}) {
            const QString nome = pagina == 6 ? "remoto" : "virtual";
            QTest::newRow(qPrintable(nome + ": a própria página")) << pagina << QList<int>{pagina} << true;
            QTest::newRow(qPrintable(nome + ": alarmes")) << pagina << QList<int>{9} << false;
            QTest::newRow(qPrintable(nome + ": registros")) << pagina << QList<int>{8} << false;
            QTest::newRow(qPrintable(nome + ": a própria, depois alarmes")) << pagina << QList<int>{pagina, 9} << true;
            QTest::newRow(qPrintable(nome + ": alarmes, depois a própria")) << pagina << QList<int>{9, pagina} << true;
            QTest::newRow(qPrintable(nome + ": registros, depois a própria"))
                << pagina << QList<int>{8, pagina} << true;
        }
        // Only a remote removal touches the virtual page's references, so undoing page 7 is tried
        // for the remote case alone.
        QTest::newRow("remoto: virtuais") << 6 << QList<int>{7} << false;
        QTest::newRow("remoto: virtuais, depois a própria") << 6 << QList<int>{7, 6} << true;
        QTest::newRow("remoto: a própria, depois virtuais") << 6 << QList<int>{6, 7} << true;
    }
    void desfazerReferenciasSeguem() {
        QFETCH(int, paginaRemocao);
        QFETCH(QList<int>, desfazer);
        QFETCH(bool, comoAberto);
        T_configuracao c = Padrao();
        for (int s = 0; s < 3; ++s) Remoto(c, s, QString("R%1").arg(s));
        // X, Y and Z use R2, R1 and R0 (260, 258, 256) and A0 (224); Y and Z sit in slots 1 and 2,
        // codes 386 and 388.
        Virtual(c, 0, "X", 2, "R2", "A0", 260, 224);
        Virtual(c, 1, "Y", 2, "R1", "A0", 258, 224);
        Virtual(c, 2, "Z", 2, "R0", "A0", 256, 224);
        for (std::size_t i = 0; i < 3; ++i) {
            c.CanaisVirtuais.Canais[i].TipoCanal1 = tcRemoto;
            c.CanaisVirtuais.Canais[i].TipoCanal2 = tcAnalogico;
        }
        c.Registros.CanaisRemotos[2] = true;
        c.Registros.CanaisVirtuais[2] = true;
        c.Alarmes.NoAlarmesConfigurados = 4;
        c.Alarmes.Alarmes[0] = {"Alarm: 1", 260, "R2", tcRemoto, 1.0f, 1, 0, 0.0f, 0};
        c.Alarmes.Alarmes[1] = {"Alarm: 2", 388, "Z", tcVirtual, 1.0f, 1, 0, 0.0f, 0};
        c.Alarmes.Alarmes[2] = {"Alarm: 3", 258, "R1", tcRemoto, 1.0f, 1, 0, 0.0f, 0};
        c.Alarmes.Alarmes[3] = {"Alarm: 4", 386, "Y", tcVirtual, 1.0f, 1, 0, 0.0f, 0};
        Abrir(c);
        // The logging flag each channel's tag should carry wherever that channel ends up.
        const QMap<QString, bool> registrado{{"R0", false}, {"R1", false}, {"R2", true},
                                             {"X", false},  {"Y", false},  {"Z", true}};

        if (paginaRemocao == 6) {
            tela->MostrarCanaisRemotos();
            auto* arvore = Controle<QTreeWidget>("TreeViewCanaisRemotos");
            arvore->setCurrentItem(arvore->topLevelItem(1));
            Clicar("SpeedButtonRemCanalRemoto");
            // Removing R1 moves R2 to slot 1; Y and alarm 3 lose their operand.
            QCOMPARE(ItensArvore(), (QStringList{"R0", "R2"}));
        } else {
            tela->MostrarCanaisVirtuais();
            ClicarGrade(1);
            Clicar("SpeedButtonRemVirtual");
            // Removing Y compacts Z into row 1, so its alarm code must go from 388 to 386.
            QCOMPARE(LinhaGrade(1)[0], QString("Z"));
        }
        for (int pagina : desfazer) {
            // Leaving a page commits it, as the back step does; the next page is loaded from the manager.
            if (tela->ObterPaginaAtual() != pagina) {
                tela->AplicarPagina();
                tela->MostrarPagina(pagina);
            }
            // The undo button asks for confirmation, so the Sim answer is queued before the click.
            p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
            tela->SpeedButtonDesfazerClick();
        }

        // What was opened, as the file gave it back.
        const T_configuracao aberta = p->Config().ObterInstantaneo();
        // The remote list from the working copy, with the manager's virtual, logging and alarm
        // sections, so the manager's references are checked against the channel list they must
        // follow.
        T_configuracao doGerenciador = tela->CopiaTrabalho();
        const T_configuracao g = ObterTudo(p->Config());
        doGerenciador.CanaisVirtuais = g.CanaisVirtuais;
        doGerenciador.Registros = g.Registros;
        doGerenciador.Alarmes = g.Alarmes;
        for (const T_configuracao& cfg : {tela->CopiaTrabalho(), doGerenciador}) {
            // A reference is expected to equal the code of the channel named now, or 0 once that
            // name no longer exists.
            const auto referenciaEsperada = [&](const QString& nome, TiposCanais tipo) {
                return VerificarCanalExiste(cfg, nome) ? CodigoDoCanal(cfg, nome, tipo, IndiceCanalNovo) : 0;
            };
            for (std::size_t i = 0; i < 3; ++i) {
                const T_canal_virtual& v = cfg.CanaisVirtuais.Canais[i];
                if (!v.CanalHabilitado) continue;
                QCOMPARE(v.EndCanal1, referenciaEsperada(v.Canal1, tcRemoto));
                // A0 never moves, so operand B stays 224 in every case.
                QCOMPARE(v.EndCanal2, 224);
                QCOMPARE(cfg.Registros.CanaisVirtuais[i], registrado.value(v.Tag));
            }
            // All four alarms are checked, including those whose channel was removed; their code
            // must then be 0.
            for (std::size_t i = 0; i < 4; ++i) {
                const T_alarme& a = cfg.Alarmes.Alarmes[i];
                QCOMPARE(int(a.Canal), referenciaEsperada(a.NomeCanal, a.TipoCanal));
            }
            for (std::size_t i = 0; i < 3; ++i) {
                const T_canal_remoto& r = cfg.CanaisRemotos.Canais[i];
                if (r.CanalHabilitado) QCOMPARE(cfg.Registros.CanaisRemotos[i], registrado.value(r.Tag));
            }
            if (comoAberto) {
                // Besides matching names, a full undo of the removal page must give back every
                // section exactly as opened.
                QVERIFY(VerificarIgual(cfg.CanaisRemotos, aberta.CanaisRemotos));
                QVERIFY(VerificarIgual(cfg.CanaisVirtuais, aberta.CanaisVirtuais));
                QVERIFY(VerificarIgual(cfg.Alarmes, aberta.Alarmes));
                QVERIFY(VerificarIgual(cfg.Registros, aberta.Registros));
            }
        }
    }

    // A tag the device's code cannot hold is refused at "Adicionar", before it reaches the list.
    void remotoComTextoForaDoCodigo() {
        Abrir(Padrao());
        tela->MostrarCanaisRemotos();
        // The ideograph is refused with msgHelpCaracteres and nothing is added, while the euro
        // sign in the next tag is accepted, so the check goes by character, not by being
        // non-ASCII.
        AdicionarRemoto("Bomba温");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpCaracteres"));
        QVERIFY(ItensArvore().isEmpty());
        tela->TimerHelpTimer();
        AdicionarRemoto("Bomba€");
        QCOMPARE(ItensArvore(), QStringList{"Bomba€"});
    }

    void remotosCheios() {
        T_configuracao c = Padrao();
        for (int s = 0; s < 64; ++s) Remoto(c, s, QString("R%1").arg(s));
        Abrir(c);
        tela->MostrarCanaisRemotos();
        // All 64 slots are full, so a new tag gets the message box.
        QCOMPARE(Controle<QLabel>("Label8")->text(), QString("64/64"));
        AdicionarRemoto("Novo");
        QCOMPARE(p->dialogos.textos().last(),
                 QString("Já existem 64 canais remotos configurados. Remova um já existente para adicionar um novo."));
        // The capacity check applies only to new tags: an existing tag still modifies its channel,
        // here slot 63.
        AdicionarRemoto("R63", "9");
        QCOMPARE(tela->ObterCanaisRemotos().Canais[63].Endereco, 9);
    }

    void remotosSeguinte_data() {
        QTest::addColumn<bool>("canal");
        QTest::addColumn<bool>("gateway");
        QTest::addColumn<QString>("intervalo");
        QTest::addColumn<QString>("chave");
        // clang-format off
        QTest::newRow("sem canal e sem gateway") << false << false << "10" << "msgHelp08";
        QTest::newRow("gateway sem canal") << false << true << "0" << "";
        QTest::newRow("intervalo 0") << true << false << "0" << "msgHelp09";
        QTest::newRow("com canal") << true << false << "18000" << "";
        // clang-format on
    }
    void remotosSeguinte() {
        QFETCH(bool, canal);
        QFETCH(bool, gateway);
        QFETCH(QString, intervalo);
        QFETCH(QString, chave);
        T_configuracao c = Padrao();
        if (canal) Remoto(c, 0, "R0");
        c.InterfaceEthernet.HabilitarModbusTCP = true;
        c.InterfaceEthernet.GatewayModbusTCP = gateway;
        Abrir(c);
        tela->MostrarCanaisRemotos();
        Texto("LabeledEditIntervaloVarreduraRemoto", intervalo);
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterChaveAjuda(), chave);
        // An empty key means the step moved to page 7; any key means it stayed on page 6.
        QCOMPARE(tela->ObterPaginaAtual(), chave.isEmpty() ? 7 : 6);
        // Only an accepted step with channels checks that the typed interval reached the working
        // copy.
        if (canal && chave.isEmpty()) QCOMPARE(tela->ObterCanaisRemotos().IntervaloVarredura, 18000);
    }

    // --- Virtual channels ---

    void virtuaisAdicionar() {
        Abrir(Padrao());
        tela->MostrarCanaisVirtuais();
        QCOMPARE(tela->ObterPaginaAtual(), 7);
        auto* canal1 = Controle<QComboBox>("ComboBoxCanal1Virtual");
        // Only the enabled channels A0 and D0 are offered, plus the constant last at index 2.
        QCOMPARE(canal1->count(), 3);  // A0, D0 and the constant
        QCOMPARE(canal1->itemText(2), QString("Valor Constante"));

        Texto("LabeledEditTagVirtual", "Soma");
        Escolher("ComboBoxCanal1Virtual", "A0");
        Escolher("ComboBoxOperadorVirtual", "+");
        Escolher("ComboBoxCanal2Virtual", "D0");
        Clicar("SpeedButtonAddCanalVirtual");
        QCOMPARE(LinhaGrade(0), (QStringList{"Soma", "=", "A0 + D0"}));
        const T_canal_virtual v = p->Config().ObterCanaisVirtuais().Canais[0];
        // Operator 2 shows as "+"; A0 gives 224 and D0 gives 240, and the digital type is recorded
        // for operand B.
        QCOMPARE((QList<int>{v.Operador, v.EndCanal1, v.EndCanal2, v.TipoCanal2}),
                 (QList<int>{2, 224, 240, tcDigital}));
        QCOMPARE(virtuais->NumeroLinhasVirtuais, 1);

        // The constant: the operator follows operand A, the value edit takes operand B's place.
        Texto("LabeledEditTagVirtual", "K");
        // Choosing the constant resets the operator to index 0 and disables it, and shows
        // LabeledEdit10 where operand B was.
        Escolher("ComboBoxCanal1Virtual", "Valor Constante");
        QCOMPARE(Controle<QComboBox>("ComboBoxOperadorVirtual")->currentIndex(), 0);
        QVERIFY(!Controle<QComboBox>("ComboBoxOperadorVirtual")->isEnabled());
        QVERIFY(Visivel("LabeledEdit10") && !Visivel("ComboBoxCanal2Virtual"));
        // 100000 is refused with msgHelp05 and Image76; -99999 is accepted below.
        Texto("LabeledEdit10", "100000");
        Clicar("SpeedButtonAddCanalVirtual");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp05"));
        QVERIFY(Visivel("Image76"));
        tela->TimerHelpTimer();
        Texto("LabeledEdit10", "-99999");
        // An error value that does not read as a number has the field's balloon.
        Texto("LabeledEditErroVirtual", "-");
        Clicar("SpeedButtonAddCanalVirtual");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp05"));
        QVERIFY(Visivel("Image81"));
        QVERIFY(!Visivel("Image76"));
        tela->TimerHelpTimer();
        Texto("LabeledEditErroVirtual", "2.5");
        Clicar("SpeedButtonAddCanalVirtual");
        // The constant's row shows the value alone as its expression, and the new row becomes
        // current.
        QCOMPARE(LinhaGrade(1), (QStringList{"K", "=", "-99999"}));
        QCOMPARE(p->Config().ObterCanaisVirtuais().Canais[1].ValorErro, 2.5f);
        QCOMPARE(Controle<QTableWidget>("StringGridVirtuais")->currentRow(), 1);

        // A tag already used is refused by the tag check before any field is looked at.
        Texto("LabeledEditTagVirtual", "A0");
        Clicar("SpeedButtonAddCanalVirtual");
        QCOMPARE(p->dialogos.textos().last(), QString("Este Nome já esta em uso por outro Canal."));

        // Counting offers only the digital channels and hides operand B.
        Escolher("ComboBoxCanal1Virtual", "A0");
        Escolher("ComboBoxOperadorVirtual", "Contagem");
        QCOMPARE(canal1->count(), 1);
        QVERIFY(!Visivel("ComboBoxCanal2Virtual") && !Visivel("LabeledEdit10"));
        // Square root keeps operand B on screen, disabled.
        Escolher("ComboBoxOperadorVirtual", "Raiz Quadrada");
        QVERIFY(!Controle<QComboBox>("ComboBoxCanal2Virtual")->isEnabled());
    }

    // A constant shows with the decimal comma in the list and in the editor, whichever separator the
    // file holds; the configuration keeps the file's text.
    void virtualConstanteComVirgula() {
        T_configuracao c = Padrao();
        // Both hold the constant as text in Canal2, one with a point and one with a comma.
        Virtual(c, 0, "W", 1, "Valor Constante", "12.5");
        c.CanaisVirtuais.Canais[0].CasasDecimais = 1;
        Virtual(c, 1, "Z", 1, "Valor Constante", "12,5");
        c.CanaisVirtuais.Canais[1].CasasDecimais = 1;
        Abrir(c);
        tela->MostrarCanaisVirtuais();
        QCOMPARE(LinhaGrade(0), (QStringList{"W", "=", "12,5"}));
        QCOMPARE(LinhaGrade(1), (QStringList{"Z", "=", "12,5"}));
        QCOMPARE(Controle<QLineEdit>("LabeledEdit10")->text(), QString("12,5"));
        QCOMPARE(tela->CopiaTrabalho().CanaisVirtuais.Canais[0].Canal2, QString("12.5"));
    }

    void virtuaisRemover() {
        T_configuracao c = Padrao();
        // K = 1; S = K + A0; L = 2 (logged); M = S x A0 (logged), watched by an alarm.
        Virtual(c, 0, "K", 1, "Valor Constante", "1");
        // S uses K (384) and M uses S (386); alarm 1 watches M at 390.
        Virtual(c, 1, "S", 2, "K", "A0", 384, 224);
        Virtual(c, 2, "L", 1, "Valor Constante", "2");
        Virtual(c, 3, "M", 4, "S", "A0", 386, 224);
        c.Registros.CanaisVirtuais[2] = c.Registros.CanaisVirtuais[3] = true;
        c.Alarmes.NoAlarmesConfigurados = 1;
        c.Alarmes.Alarmes[0] = {"Alarm: 1", 390, "M", tcVirtual, 1.0f, 1, 0, 0.0f, 0};
        Abrir(c);
        tela->MostrarCanaisVirtuais();
        QCOMPARE(LinhaGrade(3), (QStringList{"M", "=", "S x A0"}));
        // The first channel is in the editor.
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagVirtual")->text(), QString("K"));
        QVERIFY(Visivel("LabeledEdit10"));

        // Used by another virtual channel: refused.
        ClicarGrade(0);
        Clicar("SpeedButtonRemVirtual");
        QCOMPARE(p->dialogos.textos().last(),
                 QString("Não foi possível remover. Este canal virtual está sendo utilizado por outro canal virtual."));
        QCOMPARE(virtuais->NumeroLinhasVirtuais, 4);

        ClicarGrade(2);
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagVirtual")->text(), QString("L"));
        Clicar("SpeedButtonRemVirtual");
        // Removing L pulls M from row 3 to 2: its alarm code goes from 390 to 388. M's own operand
        // S did not move, so 386 stays, and L's logging flag is dropped while M's moves to slot 2.
        QCOMPARE(LinhaGrade(2), (QStringList{"M", "=", "S x A0"}));
        QCOMPARE(LinhaGrade(3), (QStringList{"", "", ""}));
        QCOMPARE(Controle<QTableWidget>("StringGridVirtuais")->currentRow(), 2);
        // M moved to slot 2 with its flag; the alarm follows it, here and in the manager.
        for (const T_configuracao& cfg : {tela->CopiaTrabalho(), ObterTudo(p->Config())}) {
            QCOMPARE(cfg.CanaisVirtuais.Canais[2].Tag, QString("M"));
            QCOMPARE(cfg.CanaisVirtuais.Canais[2].EndCanal1, 386);
            QCOMPARE(cfg.Alarmes.Alarmes[0].Canal, int16_t(388));
            QVERIFY(cfg.Registros.CanaisVirtuais[2] && !cfg.Registros.CanaisVirtuais[3]);
        }

        // A row without a channel does nothing.
        ClicarGrade(2);
        // Clicking the emptied row 3 leaves M in the editor, and the remove that follows leaves
        // the count at 3.
        ClicarGrade(3);
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagVirtual")->text(), QString("M"));
        Clicar("SpeedButtonRemVirtual");
        QCOMPARE(virtuais->NumeroLinhasVirtuais, 3);

        // The last row: the current row becomes the new last one.
        ClicarGrade(2);
        // Removing the last channel in use moves the current row back to 1 and sets the alarm
        // watching M to 0.
        Clicar("SpeedButtonRemVirtual");
        QCOMPARE(Controle<QTableWidget>("StringGridVirtuais")->currentRow(), 1);
        QCOMPARE(p->Config().ObterAlarmes().Alarmes[0].Canal, int16_t(0));

        Clicar("BitBtnRemoverTudoVirtual");
        QCOMPARE(virtuais->NumeroLinhasVirtuais, 0);
        QCOMPARE(LinhaGrade(0), (QStringList{"", "", ""}));
        QVERIFY(!p->Config().ObterCanaisVirtuais().Canais[0].CanalHabilitado);
    }

    void virtuaisComLacunasEOperandosInexistentes() {
        T_configuracao c = Padrao();
        // A file with gaps between the channels, one using a remote channel while the port is slave,
        // another with an operator no list knows.
        c.InterfaceSerial.Modo = 2;
        Remoto(c, 0, "R0");
        Virtual(c, 3, "G", 2, "A0", "R0");
        Virtual(c, 9, "H", 14, "A0", "D0");
        Abrir(c);
        tela->MostrarCanaisVirtuais();
        QCOMPARE(p->dialogos.textos().last(),
                 QString("Os Seguintes canais em uso pelos canais Virtuais, não existem mais: R0 ;"));
        QCOMPARE(LinhaGrade(0)[0], QString("G"));
        QCOMPARE(LinhaGrade(1)[0], QString("H"));
        const std::vector<int> linhas = virtuais->ObterLinhas();
        // ObterLinhas maps grid rows to slots, so row 0 is slot 3 and row 1 is slot 9; the gaps
        // are not closed on showing.
        QCOMPARE(QList<int>(linhas.begin(), linhas.end()), (QList<int>{3, 9}));
        ClicarGrade(1);
        QCOMPARE(Controle<QLineEdit>("LabeledEditTagVirtual")->text(), QString("H"));
        // An operator with no entry in the list leaves the combo at index -1.
        QCOMPARE(Controle<QComboBox>("ComboBoxOperadorVirtual")->currentIndex(), -1);
        // Nothing was compacted.
        tela->AplicarPagina();
        QVERIFY(p->Config().ObterCanaisVirtuais().Canais[9].CanalHabilitado);
    }

    // --- Alarms ---

    void alarmesAbas() {
        T_configuracao c = Padrao();
        c.CanaisDigitais.Canais[1] = {true, true, true, "Entrada", 0, 1, ""};
        c.CanaisDigitais.Reles[0].ControleInterno = false;  // driven by Modbus commands
        c.CanaisDigitais.Reles[1].ControleInterno = true;
        Abrir(c);
        // Set in the manager after opening: showing the alarms page loads the Ethernet settings
        // from there into the working copy.
        T_interf_ethernet e = p->Config().ObterInterfaceEthernet();
        e.DesabilitarTodosServicos = false;
        e.HabilitarSMTP = true;
        e.Destinatarios = {"a@b.c", "d@e.f", "g@h.i"};
        p->Config().DefinirInterfaceEthernet(e);
        tela->MostrarAlarmes();
        QCOMPARE(tela->ObterInterfaceEthernet().Destinatarios.size(), 3);
        // Tab 2 shows with SMTP on and tab 3 stays hidden; after the change below, it is the other
        // way round.
        QVERIFY(alarmes->VerificarAbaVisivel(alarmes->AdvSmoothTabPage2));
        QVERIFY(!alarmes->VerificarAbaVisivel(alarmes->AdvSmoothTabPage3));
        alarmes->AdvSmoothTabPager1->setCurrentWidget(alarmes->AdvSmoothTabPage2);
        QCOMPARE(Controle<QCheckBox>("Checkmail2")->text(), QString("g@h.i"));
        // One check box per recipient; the fourth box is hidden since only three recipients exist.
        QVERIFY(Visivel("CheckMail0") && Visivel("Checkmail2") && !Visivel("CheckMail3"));
        QVERIFY(Controle<QWidget>("CheckDigital1")->isEnabled() && !Controle<QWidget>("CheckDigital2")->isEnabled());
        // These enabled states follow the relays' ControleInterno flags set above.
        QVERIFY(!Controle<QWidget>("CheckBox7")->isEnabled() && Controle<QWidget>("CheckBox8")->isEnabled());
        QCOMPARE(Controle<QLabel>("Label17")->text(), QString("0/32"));
        QCOMPARE(Controle<QLineEdit>("LabeledEditValorReferencia")->text(), QString("0"));

        // SMTP off: the tab goes, new alarms notify nobody.
        e.HabilitarSMTP = false;
        // SMTP off with SNMP traps on: the mail tab is hidden and tab 3 is shown.
        e.HabilitarSNMP = e.HabilitarEnvioTraps = true;
        p->Config().DefinirInterfaceEthernet(e);
        tela->MostrarAlarmes();
        QVERIFY(!alarmes->VerificarAbaVisivel(alarmes->AdvSmoothTabPage2));
        QVERIFY(alarmes->VerificarAbaVisivel(alarmes->AdvSmoothTabPage3));
        Escolher("ComboBoxCanalAlarme", "A0");
        Clicar("SpeedButtonAddAlarme");
        // A new alarm gets no recipients and no email event bit.
        QCOMPARE(p->Config().ObterAlarmes().Alarmes[0].EmailsDestino, int16_t(0));
        QCOMPARE(p->Config().ObterAlarmes().Alarmes[0].EventoAssociado & EventoEmail, 0);
    }

    void alarmesAdicionarModificarRemover() {
        Abrir(Padrao());
        tela->MostrarAlarmes();
        // Condition index 3 is what the page selects when first shown.
        QCOMPARE(Controle<QComboBox>("ComboBoxCondicao")->currentIndex(), 3);
        const QStringList valores{"1", "2,5", "3.75"};
        for (int i = 0; i < 3; ++i) {
            Escolher("ComboBoxCanalAlarme", "A0");
            Texto("LabeledEditValorReferencia", valores[i]);
            // Only the third alarm gets CheckBox8, which shows later as EventoRele2.
            Controle<QCheckBox>("CheckBox8")->setChecked(i == 2);
            Clicar("SpeedButtonAddAlarme");
        }
        QCOMPARE(ItensLista("ListBoxAlarmes"), (QStringList{"Alarm: 1", "Alarm: 2", "Alarm: 3"}));
        QCOMPARE(Controle<QLabel>("Label17")->text(), QString("3/32"));
        QCOMPARE(Controle<QListWidget>("ListBoxAlarmes")->currentRow(), 2);
        // The editor shows the last alarm added, with the comma and three decimals.
        QCOMPARE(Controle<QLineEdit>("LabeledEditValorReferencia")->text(), QString("3,750"));
        QCOMPARE(p->Config().ObterAlarmes().NoAlarmesConfigurados, 3);
        QCOMPARE(p->Config().ObterAlarmes().Alarmes[2].Canal, int16_t(224));

        // The same condition again is refused.
        Texto("LabeledEditValorReferencia", "2.5");
        Clicar("SpeedButtonAddAlarme");
        QCOMPARE(p->dialogos.textos().last(),
                 QString("Já existe um alarme configurado com esta condição de ativação."));
        QCOMPARE(ItensLista("ListBoxAlarmes").size(), 3);
        // A set point that does not read as a number: the field's balloon.
        Texto("LabeledEditValorReferencia", "-");
        Clicar("SpeedButtonAddAlarme");
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp23"));
        QVERIFY(Visivel("Image68"));
        tela->TimerHelpTimer();

        // Modifying an alarm without changing it is accepted.
        auto* lista = Controle<QListWidget>("ListBoxAlarmes");
        lista->setCurrentRow(1);
        emit lista->itemClicked(lista->item(1));
        // setCurrentRow alone does not load the alarm; the emitted itemClicked does, showing
        // 2,500.
        QCOMPARE(Controle<QLineEdit>("LabeledEditValorReferencia")->text(), QString("2,500"));
        const int caixas = p->dialogos.mostradas.size();
        Clicar("SpeedButton2");
        // Modifying an alarm unchanged must not be taken as a duplicate of itself, so no message
        // box appears.
        QCOMPARE(p->dialogos.mostradas.size(), caixas);
        Texto("LabeledEditValorReferencia", "9");
        Clicar("SpeedButton2");
        QCOMPARE(p->Config().ObterAlarmes().Alarmes[1].ValorReferencia, 9.0f);

        // Removing the second: the labels stay 1 and 2, the second holds the former third.
        Clicar("SpeedButtonRemAlarme");
        QCOMPARE(ItensLista("ListBoxAlarmes"), (QStringList{"Alarm: 1", "Alarm: 2"}));
        QCOMPARE(Controle<QLabel>("Label17")->text(), QString("2/32"));
        const T_alarmes a = p->Config().ObterAlarmes();
        QCOMPARE(a.Alarmes[1].Tag, QString("Alarm: 2"));
        QCOMPARE(a.Alarmes[1].ValorReferencia, 3.75f);
        QCOMPARE(a.Alarmes[1].EventoAssociado, int16_t(EventoRele2));

        // Nothing selected: modify and remove do nothing.
        lista->clearSelection();
        Clicar("SpeedButtonRemAlarme");
        QCOMPARE(ItensLista("ListBoxAlarmes").size(), 2);

        // Clears every alarm, in the list and in the manager.
        Clicar("SpeedButton1");
        QVERIFY(ItensLista("ListBoxAlarmes").isEmpty());
        QCOMPARE(Controle<QLabel>("Label17")->text(), QString("0/32"));
        QCOMPARE(p->Config().ObterAlarmes().NoAlarmesConfigurados, 0);
    }

    void alarmesCaixasDeRegistro() {
        Abrir(Padrao());
        tela->MostrarAlarmes();
        auto* inicio = Controle<QCheckBox>("CheckInicioRegistros");
        auto* fim = Controle<QCheckBox>("CheckFimRegistros");
        auto* enquanto = Controle<QCheckBox>("CheckInicioFimRegistros");
        inicio->click();
        fim->click();
        // The "while active" box is enabled by hand before clicking it; checking it clears and
        // disables start and end.
        enquanto->setEnabled(true);
        enquanto->click();
        QVERIFY(!inicio->isChecked() && !fim->isChecked());
        QVERIFY(!inicio->isEnabled() && !fim->isEnabled());
        enquanto->click();
        QVERIFY(inicio->isEnabled() && fim->isEnabled());
        // Start and end exclude each other, and either one disables "while active".
        inicio->click();
        fim->click();
        QVERIFY(!inicio->isChecked() && fim->isChecked() && !enquanto->isEnabled());
        fim->click();
        inicio->click();

        // Alarm 1 starts logging: a second start, or logging while active, is refused.
        Escolher("ComboBoxCanalAlarme", "A0");
        Clicar("SpeedButtonAddAlarme");
        // Adding keeps the logging boxes as set, so the next alarm would also start logging.
        QVERIFY(inicio->isChecked() && inicio->isEnabled());
        Texto("LabeledEditValorReferencia", "5");
        Clicar("SpeedButtonAddAlarme");
        // A second alarm that starts logging is refused with msgAlarmesAvisoReg, and the page
        // switches to tab 1 to show Image62.
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgAlarmesAvisoReg"));
        QVERIFY(Visivel("Image62"));
        QCOMPARE(alarmes->AdvSmoothTabPager1->currentWidget(), alarmes->AdvSmoothTabPage1);
        tela->TimerHelpTimer();
        inicio->click();
        enquanto->setEnabled(true);
        enquanto->click();
        Clicar("SpeedButtonAddAlarme");
        // Logging while active is refused too, with Image79, so the list keeps only alarm 1.
        QVERIFY(Visivel("Image79"));
        QCOMPARE(ItensLista("ListBoxAlarmes").size(), 1);
    }

    void alarmesCanalDigital() {
        T_configuracao c = Padrao();
        c.Alarmes.NoAlarmesConfigurados = 1;
        c.Alarmes.Alarmes[0] = {"Alarm: 1", 240, "D0", tcDigital, 1.0f, 5, 0, 0.0f, 0};
        Abrir(c);
        tela->MostrarAlarmes();
        auto* histerese = Controle<QLineEdit>("LabeledEditHisterese");
        // The alarm loaded on showing watches D0, so hysteresis starts disabled.
        QVERIFY(!histerese->isEnabled());
        Escolher("ComboBoxCanalAlarme", "A0");
        QVERIFY(histerese->isEnabled());
        Texto("LabeledEditHisterese", "2");
        Escolher("ComboBoxCanalAlarme", "D0");
        QVERIFY(!histerese->isEnabled());
        // Going back to a digital channel disables the field and resets its typed 2 to "0".
        QCOMPARE(histerese->text(), QString("0"));
    }

    void alarmesContagensDeArquivo() {
        T_configuracao c = Padrao();
        // 40 from a file: 32 shown, the table is never read past its end; the watched channel is gone.
        c.Alarmes.NoAlarmesConfigurados = 40;
        for (int i = 0; i < 32; ++i)
            c.Alarmes.Alarmes[std::size_t(i)] = {
                QString("Alarm: %1").arg(i + 1), 224, i == 5 ? "Sumiu" : "A0", tcAnalogico, float(i), 1, 0, 0.0f, 0};
        Abrir(c);
        tela->MostrarAlarmes();
        QCOMPARE(p->dialogos.textos().last(),
                 QString("Os Seguintes canais em uso pelos Alarmes, não existem mais: Sumiu ;"));
        QCOMPARE(ItensLista("ListBoxAlarmes").size(), 32);
        QCOMPARE(Controle<QLabel>("Label17")->text(), QString("32/32"));
        const int caixas = p->dialogos.mostradas.size();
        Escolher("ComboBoxCanalAlarme", "A0");
        Texto("LabeledEditValorReferencia", "100");
        // With 32 alarms shown, adding does nothing: the list stays at 32, no message box appears
        // and no help key is set.
        Clicar("SpeedButtonAddAlarme");
        QCOMPARE(ItensLista("ListBoxAlarmes").size(), 32);
        QCOMPARE(p->dialogos.mostradas.size(), caixas);
        QVERIFY(tela->ObterChaveAjuda().isEmpty());
    }
};

// Creates the application object and runs every private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(TstPaginasCanais)
#include "tst_paginascanaisexternos.moc"
