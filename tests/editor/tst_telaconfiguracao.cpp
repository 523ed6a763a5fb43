// The configuration editor as a window: the page machine (order both ways, what each step stores where,
// the tool-bar states, the keys), the undo of a page, the help balloon, and the wiring of the
// general-settings and RS485 pages.

#include "common/Bancadaeditor.h"

#include "core/Espera.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginagerais.h"
#include "editor/Paginaserial.h"
#include "widgets/Imagemclicavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// Registers RespostaCaixa with Qt's meta-type system so it can be a QTest data column, as
// desfazer_data uses it.
Q_DECLARE_METATYPE(RespostaCaixa)

namespace {
// The fixed start of the undo question; each test appends the page's section name and "?", for
// example "Configurações Gerais?" on page 0, "Interface Serial?" on page 1 and "Canais Digitais?"
// on page 5.
const QString kPerguntaDesfazer = "Deseja Retornar as Configurações Originais de ";
}

// The class inherits only QObject and CBancadaEditor, so the members it uses without defining them
// (tela, p, Controle, Seguinte, Voltar, Mostrar) come from CBancadaEditor.
class TstTelaConfiguracao : public QObject, public CBancadaEditor {
    Q_OBJECT

    CPaginaConfigGerais* gerais = nullptr;
    // Both page pointers are looked up again in each init; they point into the editor's own widget
    // tree and are used only while that editor lives.
    CPaginaInterfaceSerial* serial = nullptr;

    // The defaults with a tag, the RS485 port as slave 10 and logging switched off.
    static T_configuracao Padrao() {
        // Starts from the program's defaults and changes only what the tests compare against.
        T_configuracao c = ObterConfiguracaoPadrao();
        // A known tag, so each test can tell whether an edit reached the working copy, the manager
        // or neither.
        c.ConfigGerais.NovoTagEquipamento = "Original";
        // Fields in the order Modo, Endereco, BaudRate, BitsParada, Paridade, as
        // paginaSerialCodigosDesconhecidos reads them back: mode 2 shows as RadioButton15, address
        // 10 fills LabeledEdit8, and baud code 4 selects ComboBox1 index 4.
        c.InterfaceSerial = {2, 10, 4, 0, 2};
        // Logging off: the logging page then lets the wizard through without a channel to log.
        c.Registros.DesabilitarRegistros = true;
        return c;
    }

    // `c` opened from a file (so it is also the snapshot), then the editor shown.
    void Abrir(const T_configuracao& c = Padrao()) {
        // A failing QVERIFY here returns only from Abrir; the calling test keeps running but is
        // already marked failed.
        QVERIFY(AbrirConfiguracao(c, "editor.KVZ"));
        // Shown only after opening, so the first page is filled from the configuration just
        // opened.
        Mostrar();
    }

    // Returns the one visible page panel, or nullptr when none or more than one is visible, so
    // comparing it with the current page's panel proves exactly that page is shown.
    QWidget* PainelVisivel() {
        QWidget* visivel = nullptr;
        // Every page number is tried; page 3 has no panel (see janela), hence the null check
        // before isVisible.
        for (int i = 0; i < NumPaginasEditor; ++i)
            if (tela->ObterPainel(i) && tela->ObterPainel(i)->isVisible()) {
                if (visivel) return nullptr;  // two at once
                visivel = tela->ObterPainel(i);
            }
        return visivel;
    }
    // isVisible is true only when the whole chain of parents is shown as well, unlike the
    // isVisibleTo check in balaoDeAjuda.
    bool Visivel(const char* nome) { return Controle<QWidget>(nome)->isVisible(); }

private slots:
    // Each test gets a fresh editor, so no page position, balloon or working copy carries over
    // between tests.
    void init() {
        IniciarEditor();
        gerais = tela->findChild<CPaginaConfigGerais*>();
        serial = tela->findChild<CPaginaInterfaceSerial*>();
        // A failure here skips the test function, which would otherwise dereference null page
        // pointers.
        QVERIFY(gerais && serial);
    }
    void cleanup() {
        // Clears the clock source that relogio replaces, before the editor goes, so a fixed time
        // cannot leak into the next test.
        CRelogio::DefinirFonte({});
        EncerrarEditor();
    }

    void janela() {
        // Fixed window size; balaoNaBordaDireita's limits are derived from this 670 by 524 area.
        QCOMPARE(tela->size(), QSize(670, 524));
        QVERIFY(tela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(tela->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Indexed by page number; entry 3 is a placeholder, because page 3 has neither a panel nor
        // a checked title.
        const QStringList titulos{"Configurações Gerais",
                                  "Interface RS485",
                                  "Interface Ethernet",
                                  "",
                                  "Canais Analógicos",
                                  "Canais Digitais",
                                  "Canais Remotos",
                                  "Canais Virtuais",
                                  "Registros",
                                  "Alarmes",
                                  "Enviar Configurações para o Equipamento"};
        for (int i = 0; i < NumPaginasEditor; ++i) {
            // Page 3 is the only page without a panel.
            QCOMPARE(tela->ObterPainel(i) == nullptr, i == 3);
            if (i != 3) QCOMPARE(tela->ObterTitulo(i)->text(), titulos[i]);
        }
        QCOMPARE(tela->ObterPainel(10)->size(), QSize(673, 461));
    }

    void paginasAdianteEAtras() {
        Abrir();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QVERIFY(!tela->SpeedButtonVoltar->isEnabled());
        QList<int> adiante;
        // Pages 0 to 10, less the missing page 3, make ten pages, so nine steps from page 0 reach
        // the last page.
        for (int i = 0; i < 9; ++i) {
            Seguinte();
            adiante << tela->ObterPaginaAtual();
            QCOMPARE(PainelVisivel(), tela->ObterPainel(tela->ObterPaginaAtual()));
            QVERIFY(tela->SpeedButtonVoltar->isEnabled());
        }
        // Forward order skips page 3 and visits page 9 before page 8.
        QCOMPARE(adiante, (QList<int>{1, 2, 4, 5, 6, 7, 9, 8, 10}));
        // On the last page the forward, undo and save buttons are off, while connect and close
        // stay on.
        QVERIFY(!tela->SpeedButtonSeguinte->isEnabled());
        QVERIFY(!tela->SpeedButtonDesfazer->isEnabled());
        QVERIFY(!tela->SpeedButtonSalvar->isEnabled());
        QVERIFY(tela->SpeedButtonConectarDesconectar->isEnabled() && tela->SpeedButtonFechar->isEnabled());
        // "Seguinte" does nothing on the last page, even when called.
        tela->SpeedButtonSeguinteClick();
        QCOMPARE(tela->ObterPaginaAtual(), 10);

        QList<int> atras;
        for (int i = 0; i < 9; ++i) {
            Voltar();
            atras << tela->ObterPaginaAtual();
            QCOMPARE(PainelVisivel(), tela->ObterPainel(tela->ObterPaginaAtual()));
            // Checked only after the first step back, to show that leaving page 10 turns the three
            // buttons back on at once.
            if (i == 0)
                QVERIFY(tela->SpeedButtonSeguinte->isEnabled() && tela->SpeedButtonDesfazer->isEnabled() &&
                        tela->SpeedButtonSalvar->isEnabled());
        }
        // Exactly the forward order reversed, ending on page 0.
        QCOMPARE(atras, (QList<int>{8, 9, 7, 6, 5, 4, 2, 1, 0}));
        QVERIFY(!tela->SpeedButtonVoltar->isEnabled());
        QCOMPARE(tela->ObterTitulo(4)->text(), QString("Canais Analógicos"));
    }

    void ondeCadaPassoGuarda() {
        Abrir();
        // LabeledEdit5 is the tag field of page 0, filled with "Original" by Padrao.
        Controle<QLineEdit>("LabeledEdit5")->setText("Novo");
        Seguinte();
        // Forward: into the working copy only.
        QCOMPARE(tela->ObterConfigGerais().NovoTagEquipamento, QString("Novo"));
        // The manager still holds the tag from the opened file.
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Original"));

        // Back: page 1 is committed, page 0 comes back as the user left it (no loader).
        Controle<QRadioButton>("RadioButton12")->click();
        Voltar();
        // Going back from page 1 commits that page to the manager.
        QCOMPARE(p->Config().ObterInterfaceSerial().Modo, 1);
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        // Page 0 is not reloaded on the way back, so the unsaved text is still in the field.
        QCOMPARE(Controle<QLineEdit>("LabeledEdit5")->text(), QString("Novo"));
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Original"));
        // "Voltar" on page 0 commits page 0 and stays.
        tela->SpeedButtonVoltarClick();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Novo"));

        // The Ethernet section reaches the manager with "Seguinte" from its page.
        Seguinte();
        // Two steps from page 0 reach page 2, the Ethernet page.
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 2);
        // Written straight into the working copy with no control involved, so only the next step
        // can carry it to the manager.
        tela->CopiaTrabalho().InterfaceEthernet.EnderecoIP = "10.1.2.3";
        Seguinte();
        // Unlike page 0, leaving the Ethernet page forward commits its section to the manager.
        QCOMPARE(p->Config().ObterInterfaceEthernet().EnderecoIP, QString("10.1.2.3"));
    }

    void salvarDaJanelaPrincipalLevaACopiaDeTrabalho() {
        Abrir();
        Controle<QLineEdit>("LabeledEdit5")->setText("So adiante");
        Seguinte();
        // Hiding the editor does not commit the working copy, as the next check shows.
        tela->hide();
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Original"));
        // The main window's save question before it leaves the configuration.
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        QVERIFY(TelaPrincipal->PerguntarSalvarConfiguracao());
        // Reading the tag back from the saved file shows that the save took the working copy, not
        // the manager's section checked just before.
        QCOMPARE(CProgramaTeste::LerTag(p->Config().ObterNomeArquivo()), QString("So adiante"));
    }

    void mostrarDeNovoComecaNaPaginaZero() {
        Abrir();
        // Four steps: 0, 1, 2, 4, 5.
        for (int i = 0; i < 4; ++i) Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 5);
        // A change made only to the working copy, which showing the editor again must throw away.
        tela->CopiaTrabalho().ConfigGerais.NovoTagEquipamento = "Perdido";
        tela->hide();
        // Turned off by hand, to show that Mostrar turns it on again.
        tela->SpeedButtonSeguinte->setEnabled(false);
        Mostrar();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QCOMPARE(PainelVisivel(), tela->ObterPainel(0));
        QVERIFY(tela->SpeedButtonSeguinte->isEnabled());
        // The other buttons keep their state from the last showing.
        QVERIFY(tela->SpeedButtonVoltar->isEnabled());
        // The working copy is rebuilt from the manager, so "Perdido" is gone.
        QCOMPARE(tela->ObterConfigGerais().NovoTagEquipamento, QString("Original"));
    }

    // A device text with a character the device's code lacks is refused beside its field, on "Seguinte" and
    // on the tool-bar save alike; the same text without it passes.
    void textoForaDoCodigoDoEquipamento() {
        Abrir();
        // The same text as at the end of the test plus one character; since that removal is enough
        // to pass, that character alone causes the refusal.
        Controle<QLineEdit>("LabeledEdit5")->setText("Forno€ção温1");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpCaracteres"));
        QVERIFY(tela->PanelHelp->isVisible());
        // Ticking the timer by hand hides the balloon, so the next refusal shows a balloon of its
        // own.
        tela->TimerHelpTimer();
        tela->SpeedButtonSalvar->click();
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpCaracteres"));
        // The refused save leaves the manager untouched.
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Original"));
        tela->TimerHelpTimer();
        Controle<QLineEdit>("LabeledEdit5")->setText("Forno€ção1");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // The accepted text reaches the working copy unchanged, accented characters and the euro
        // sign included.
        QCOMPARE(tela->ObterConfigGerais().NovoTagEquipamento, QString("Forno€ção1"));
    }

    // The information texts of the remote channels page and the Ethernet services hint come from the
    // message table, so a language file translates them.
    void textosInformacao() {
        Abrir();
        for (const auto& [controle, chave] :
             {std::pair{"StaticText6", "msgInfoConfg_15"}, {"StaticText7", "msgInfoConfg_12"}}) {
            auto* texto = tela->findChild<CTextoEstatico*>(controle);
            QVERIFY2(texto, controle);
            // Requiring a non-empty message keeps an empty text from matching an empty lookup.
            QVERIFY(!tela->Mensagem(chave).isEmpty());
            QCOMPARE(texto->text(), tela->Mensagem(chave));
        }
        // Each text sits on its own page's panel, not elsewhere in the window.
        QVERIFY(tela->ObterPainel(PaginaCanaisRemotos)->isAncestorOf(tela->findChild<QWidget*>("StaticText6")));
        QVERIFY(tela->ObterPainel(PaginaInterfaceEthernet)->isAncestorOf(tela->findChild<QWidget*>("StaticText7")));
    }

    void desfazer_data() {
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::newRow("não") << RespostaCaixa::Nao;
        QTest::newRow("sim") << RespostaCaixa::Sim;
    }
    void desfazer() {
        QFETCH(RespostaCaixa, resposta);
        Abrir();
        Controle<QLineEdit>("LabeledEdit5")->setText("Mudado");
        // Commits page 0 to the manager, so the undo has a change to revert.
        tela->AplicarPagina();
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, QString("Mudado"));
        p->dialogos.respostas.enqueue(resposta);
        tela->SpeedButtonDesfazer->click();
        QCOMPARE(p->dialogos.mostradas.last().texto, kPerguntaDesfazer + "Configurações Gerais?");
        QCOMPARE(p->dialogos.mostradas.last().botoes, BotoesCaixa::SimNao);
        // "Sim" brings back the snapshot taken when the file was opened; "Nao" leaves the edit in
        // place.
        const QString esperado = resposta == RespostaCaixa::Sim ? "Original" : "Mudado";
        // The field, the manager and the working copy must all agree after the undo.
        QCOMPARE(Controle<QLineEdit>("LabeledEdit5")->text(), esperado);
        QCOMPARE(p->Config().ObterConfigGerais().NovoTagEquipamento, esperado);
        QCOMPARE(tela->ObterConfigGerais().NovoTagEquipamento, esperado);
        QCOMPARE(tela->ObterPaginaAtual(), 0);
    }

    void desfazerSerialEOutrasPaginas() {
        Abrir();
        Seguinte();
        Controle<QRadioButton>("RadioButton12")->click();
        // Index 7 differs from the index 4 that the undo should bring back.
        Controle<QComboBox>("ComboBox1")->setCurrentIndex(7);
        tela->AplicarPagina();
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        // Calling the slot directly skips any button state; the undo of page 1 restores mode 2
        // (RadioButton15) and baud index 4.
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(p->dialogos.mostradas.last().texto, kPerguntaDesfazer + "Interface Serial?");
        QVERIFY(Controle<QRadioButton>("RadioButton15")->isChecked());
        QCOMPARE(Controle<QComboBox>("ComboBox1")->currentIndex(), 4);
        QCOMPARE(p->Config().ObterInterfaceSerial().Modo, 2);
        QCOMPARE(tela->ObterPaginaAtual(), 1);

        // The digital page asks with its own title; the other sections stay as they are.
        for (int i = 0; i < 3; ++i) Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 5);
        p->dialogos.respostas.enqueue(RespostaCaixa::Nao);
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(p->dialogos.mostradas.last().texto, kPerguntaDesfazer + "Canais Digitais?");
        // Page 10 has nothing to undo.
        for (int i = 0; i < 5; ++i) Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        // Counted before the click, so a question shown on page 10 would show as a larger count.
        const int caixas = p->dialogos.mostradas.size();
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(p->dialogos.mostradas.size(), caixas);
        // Page 10 maps to no section name, so there is no question text to build.
        QVERIFY(tela->PaginaParaTexto().isEmpty());
    }

    void balaoDeAjuda() {
        Abrir();
        // Page 1 refuses the slave address: sign and balloon beside it.
        Seguinte();
        // Outside the accepted 1 to 247 range (see paginaSerialEndereco).
        Controle<QLineEdit>("LabeledEdit8")->setText("0");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // Image7 is the warning sign beside the address field.
        QVERIFY(Visivel("Image7"));
        QVERIFY(tela->PanelHelp->isVisible());
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp02"));
        QCOMPARE(tela->StaticText10->text(), QString("É necessário um valor inteiro entre 1 à 247."));
        const QPoint lugar = tela->PanelHelp->pos();
        // The balloon's top-left is the sign's top-left in window coordinates, moved 16 px down.
        QCOMPARE(lugar, Controle<QWidget>("Image7")->mapTo(tela, QPoint(0, 16)));
        QVERIFY(tela->TimerHelp->isActive());
        // The balloon hides itself after 4 seconds.
        QCOMPARE(tela->TimerHelp->interval(), 4000);
        // The mode was stored before the refusal; nothing reached the manager.
        QCOMPARE(tela->ObterInterfaceSerial().Modo, 2);

        // A second refusal while the balloon is shown keeps the first balloon; its own sign shows.
        Voltar();
        // An empty tag is refused; its own key, msgHelp01, shows only once no balloon is up.
        Controle<QLineEdit>("LabeledEdit5")->clear();
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QVERIFY(Visivel("Image4"));
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp02"));
        // Same key and same position: the balloon from page 1 was kept.
        QCOMPARE(tela->PanelHelp->pos(), lugar);

        // A click on a sign while the balloon is shown does not lengthen its time.
        QTest::qWait(30);
        const int restante = tela->TimerHelp->remainingTime();
        QTest::mouseClick(Controle<CImagemClicavel>("Image4"), Qt::LeftButton);
        QVERIFY(tela->TimerHelp->remainingTime() <= restante);

        // The timer's tick hides it; the sign brings back the last balloon shown.
        tela->TimerHelpTimer();
        QVERIFY(!tela->PanelHelp->isVisible() && !tela->TimerHelp->isActive());
        // The sign of page 0 shows the last balloon, the address one, not a balloon of its own.
        QTest::mouseClick(Controle<CImagemClicavel>("Image4"), Qt::LeftButton);
        QVERIFY(tela->PanelHelp->isVisible() && tela->TimerHelp->isActive());
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp02"));
        // A click on its text hides it at once.
        QTest::mouseClick(tela->StaticText10, Qt::LeftButton);
        QVERIFY(!tela->PanelHelp->isVisible() && !tela->TimerHelp->isActive());

        // Now the tag's own balloon; a passing check hides the sign.
        Seguinte();
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp01"));
        tela->TimerHelpTimer();
        Controle<QLineEdit>("LabeledEdit5")->setText("Tag");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // isVisibleTo checks the sign's own hidden state even though page 0's panel is hidden
        // after the step forward.
        QVERIFY(!Controle<QWidget>("Image4")->isVisibleTo(tela));
    }

    // A balloon stays inside the window, its border in sight: pulled back from the right edge, above its
    // control at the bottom edge.
    void balaoNaBordaDireita_data() {
        // controle is the field's top-left in window coordinates; lugar is the expected balloon
        // top-left.
        QTest::addColumn<QPoint>("controle");
        QTest::addColumn<QPoint>("lugar");
        // The balloon goes at the field plus (0, 16). The rows imply a 185 by 88 balloon kept 8 px
        // inside the window: x at most 670 - 8 - 185 = 477, and 413 + 16 + 88 > 516, so that row
        // goes above the field at 413 - 88 = 325.
        QTest::newRow("cabe") << QPoint(470, 120) << QPoint(470, 136);
        QTest::newRow("no limite") << QPoint(477, 120) << QPoint(477, 136);
        QTest::newRow("passaria") << QPoint(478, 120) << QPoint(477, 136);
        QTest::newRow("bem à direita") << QPoint(640, 120) << QPoint(477, 136);
        QTest::newRow("no fundo") << QPoint(100, 412) << QPoint(100, 428);
        QTest::newRow("passaria do fundo") << QPoint(100, 413) << QPoint(100, 325);
        QTest::newRow("canto de baixo à direita") << QPoint(660, 500) << QPoint(477, 412);
        // Both coordinates are pulled in to the 8 px margin.
        QTest::newRow("à esquerda e acima") << QPoint(-20, -30) << QPoint(8, 8);
    }
    void balaoNaBordaDireita() {
        QFETCH(QPoint, controle);
        QFETCH(QPoint, lugar);
        Abrir();
        QWidget grupo(tela);
        // Offsets the group so that the field at (10, 20) inside it lands exactly on controle.
        grupo.move(controle - QPoint(10, 20));
        QWidget campo(&grupo);
        campo.setGeometry(10, 20, 10, 10);
        tela->MostrarAjuda(&grupo, nullptr, &campo, "texto");
        QCOMPARE(tela->PanelHelp->pos(), lugar);
        QCOMPARE(tela->StaticText10->text(), QString("texto"));
        // A balloon shown with a text directly carries no message key.
        QVERIFY(tela->ObterChaveAjuda().isEmpty());
    }

    // Every warning sign of every page shows its balloon inside the window, under or over the sign.
    void balaoDeCadaSinal() {
        Abrir();
        // The area a balloon must stay in: the window less an 8 px margin.
        const QRect dentro = tela->rect().adjusted(8, 8, -8, -8);
        int sinais = 0;
        for (int pagina = 0; pagina < NumPaginasEditor; ++pagina) {
            QWidget* painel = tela->ObterPainel(pagina);
            if (!painel) continue;
            for (CImagemClicavel* sinal : painel->findChildren<CImagemClicavel*>()) {
                // Only 18 by 18 widgets named "Image…" count as warning signs; other clickable
                // images are skipped.
                if (!sinal->objectName().startsWith("Image") || sinal->size() != QSize(18, 18)) continue;
                ++sinais;
                // Any message key will do; only the balloon's place, taken from the sign named in
                // the refusal, is checked.
                tela->RecusarCampo(T_resultado_pagina::Recusado("msgHelp05", sinal->objectName()));
                const QRect balao = tela->PanelHelp->geometry();
                const QRect lugar(sinal->mapTo(tela, QPoint()), sinal->size());
                QVERIFY2(dentro.contains(balao), qPrintable(sinal->objectName()));
                // The balloon overlaps the sign horizontally.
                QVERIFY2(balao.left() <= lugar.right() && balao.right() >= lugar.left(),
                         qPrintable(sinal->objectName()));
                // Either placed 16 px below the sign's top, or wholly above the sign.
                QVERIFY2(balao.top() == lugar.top() + 16 || balao.bottom() < lugar.top(),
                         qPrintable(sinal->objectName()));
                // Hides the balloon before the next sign, so each sign shows a balloon of its own.
                tela->TimerHelpTimer();
                sinal->hide();
            }
        }
        // A lower bound, so a filter that matched nothing cannot pass silently.
        QVERIFY(sinais >= 40);
    }

    void teclas() {
        Abrir();
        QApplication::setActiveWindow(tela);
        // Key clicks reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(tela));
        tela->setFocus();
        // The apostrophe turns forward and the percent sign back; the arrow keys below turn no
        // page.
        QTest::keyClick(tela, '\'');
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        QTest::keyClick(tela, Qt::Key_Right);
        QTest::keyClick(tela, Qt::Key_Left);
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        tela->setFocus();
        QTest::keyClick(tela, '%');
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        // A text field with the focus keeps its keys.
        auto* tag = Controle<QLineEdit>("LabeledEdit5");
        tag->setFocus();
        // The line edit takes the character as text and the page does not change.
        QTest::keyClick(tag, '\'');
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QCOMPARE(tag->text(), QString("Original'"));
        // Restores the tag, so the following page turns leave the configuration as opened.
        tag->setText("Original");
        // Any other control with the focus turns pages, also one that would take the character itself
        // (a list searching its items).
        auto* coleta = Controle<QCheckBox>("CheckBox2");
        coleta->setFocus();
        QTest::keyClick(coleta, '\'');
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // The first combo box on page 1; it is not editable, so without the page keys it would use
        // the character to search its items.
        auto* combo = tela->ObterPainel(1)->findChild<QComboBox*>();
        QVERIFY(combo && !combo->isEditable());
        combo->setFocus();
        QTest::keyClick(combo, '%');
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        auto* niveis = Controle<QComboBox>("ComboBoxNiveisAcesso");
        const int nivel = niveis->currentIndex();
        niveis->setFocus();
        QTest::keyClick(niveis, '\'');
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // The page key did not also change the selected level.
        QCOMPARE(niveis->currentIndex(), nivel);
    }

    // --- General settings page ---

    void paginaGeraisMostra_data() {
        // A period of 0 means collecting everything; the days field then shows 10 instead of the
        // period.
        QTest::addColumn<int>("periodo");
        QTest::addColumn<bool>("coleta");
        QTest::addColumn<bool>("coletarTudo");
        QTest::addColumn<QString>("dias");
        QTest::newRow("coletar tudo") << 0 << true << true << "10";
        QTest::newRow("30 dias") << 30 << true << false << "30";
        QTest::newRow("sem coleta") << 30 << false << false << "30";
    }
    void paginaGeraisMostra() {
        QFETCH(int, periodo);
        QFETCH(bool, coleta);
        QFETCH(bool, coletarTudo);
        QFETCH(QString, dias);
        T_configuracao c = Padrao();
        // Tag, access level, whether to collect, a further flag, and the period.
        c.ConfigGerais = {"Caldeira", 3, coleta, true, periodo};
        Abrir(c);
        QCOMPARE(Controle<QLineEdit>("LabeledEdit5")->text(), QString("Caldeira"));
        QCOMPARE(Controle<QComboBox>("ComboBoxNiveisAcesso")->currentIndex(), 3);
        QCOMPARE(Controle<QLabel>("StaticText4")->text(), QString("Todos os parâmetros poderão ser acessados."));
        QVERIFY(Controle<QRadioButton>("RadioButton2")->isChecked());
        QCOMPARE(Controle<QRadioButton>("RadioButton5")->isChecked(), coletarTudo);
        QCOMPARE(Controle<QRadioButton>("RadioButton6")->isChecked(), !coletarTudo);
        QCOMPARE(Controle<QLineEdit>("CSpinEdit1")->text(), dias);
        // Every collection control follows the collect tick.
        for (const char* nome :
             {"GroupBox43", "GroupBox45", "RadioButton1", "RadioButton2", "RadioButton5", "RadioButton6"})
            QCOMPARE(Controle<QWidget>(nome)->isEnabled(), coleta);
        // The days field is on only when collecting and not collecting everything.
        QCOMPARE(Controle<QWidget>("CSpinEdit1")->isEnabled(), coleta && !coletarTudo);

        // Choosing another level changes the description at once.
        Controle<QComboBox>("ComboBoxNiveisAcesso")->setCurrentIndex(0);
        QCOMPARE(Controle<QLabel>("StaticText4")->text(), QString("Nenhum parâmetro poderá ser acessado."));
        // The enable rules follow the ticks.
        Controle<QCheckBox>("CheckBox2")->setChecked(true);
        Controle<QRadioButton>("RadioButton6")->click();
        QVERIFY(Controle<QWidget>("CSpinEdit1")->isEnabled());
        Controle<QRadioButton>("RadioButton5")->click();
        QVERIFY(!Controle<QWidget>("CSpinEdit1")->isEnabled());
        Controle<QCheckBox>("CheckBox2")->setChecked(false);
        QVERIFY(!Controle<QWidget>("GroupBox45")->isEnabled());
    }

    void paginaGeraisDias() {
        T_configuracao c = Padrao();
        c.ConfigGerais = {"Caldeira", 1, true, false, 30};
        Abrir(c);
        auto* dias = Controle<QLineEdit>("CSpinEdit1");
        dias->clear();
        QTest::keyClicks(dias, "999");
        // Typing is capped at 365 days.
        QCOMPARE(dias->text(), QString("365"));
        dias->clear();
        QTest::keyClicks(dias, "0");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 1);
        // The field keeps "0" while the working copy stores 1.
        QCOMPARE(dias->text(), QString("0"));
        QCOMPARE(tela->ObterConfigGerais().PeriodoColeta, 1);

        // An empty number of days is refused with the field's own balloon.
        Voltar();
        dias->clear();
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 0);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpDiasColeta"));
        QVERIFY(Visivel("ImageDias"));
        QVERIFY(!tela->StaticText10->text().isEmpty());
    }

    // Loaded straight into the manager and marked open, with no file and no AbrirConfiguracao.
    void paginaGeraisNivelDesconhecido() {
        // A level outside the list (a file or a device may hold one) selects nothing and is kept.
        T_configuracao c = Padrao();
        c.ConfigGerais.NiveldeAcesso = 9;
        DefinirTudo(p->Config(), c);
        p->Config().DefinirConfiguracaoAberta(true);
        Mostrar();
        // -1 means nothing is selected in the combo box.
        QCOMPARE(Controle<QComboBox>("ComboBoxNiveisAcesso")->currentIndex(), -1);
        tela->AplicarPagina();
        // The commit keeps the stored level instead of replacing it with what the combo box shows.
        QCOMPARE(p->Config().ObterConfigGerais().NiveldeAcesso, 9);
        Seguinte();
        QCOMPARE(tela->ObterConfigGerais().NiveldeAcesso, 9);
    }

    void relogio() {
        const QDateTime agora(QDate(2024, 5, 6), QTime(7, 8, 9));
        // A fixed time, so the clock field's text is known in advance.
        CRelogio::DefinirFonte([&] { return agora; });
        Abrir();
        auto* timer = tela->findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(Controle<QLineEdit>("LabeledEdit3")->text(), TextoRelogio(agora));
        CRelogio::DefinirFonte([&] { return agora.addSecs(1); });
        // Ticks the page's timer by hand instead of waiting a second.
        gerais->Timer1Timer();
        QCOMPARE(Controle<QLineEdit>("LabeledEdit3")->text(), TextoRelogio(agora.addSecs(1)));
        // Closing the editor stops the clock.
        tela->close();
        QVERIFY(!tela->isVisible());
        QVERIFY(!timer->isActive());
    }

    // --- RS485 page ---

    void paginaSerialHabilitacao() {
        Abrir();
        Seguinte();
        QVERIFY(Controle<QRadioButton>("RadioButton15")->isChecked());
        QCOMPARE(Controle<QLineEdit>("LabeledEdit8")->text(), QString("10"));
        // Enabled states of the address field, the three combo boxes and Label1, in that order.
        const auto estado = [this] {
            return QList<bool>{Controle<QWidget>("LabeledEdit8")->isEnabled(),
                               Controle<QWidget>("ComboBox1")->isEnabled(), Controle<QWidget>("ComboBox7")->isEnabled(),
                               Controle<QWidget>("ComboBox8")->isEnabled(), Controle<QWidget>("Label1")->isEnabled()};
        };
        QCOMPARE(estado(), (QList<bool>{true, true, true, true, true}));
        Controle<QRadioButton>("RadioButton12")->click();
        // RadioButton12 turns off only the address; RadioButton11 turns off every control listed.
        QCOMPARE(estado(), (QList<bool>{false, true, true, true, true}));
        Controle<QRadioButton>("RadioButton11")->click();
        QCOMPARE(estado(), (QList<bool>{false, false, false, false, false}));
    }

    void paginaSerialEndereco_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("aceito");
        // Only 1 to 247 is accepted; 0, 248 and an empty field are refused.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("248") << "248" << false;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("247") << "247" << true;
    }
    void paginaSerialEndereco() {
        QFETCH(QString, endereco);
        QFETCH(bool, aceito);
        Abrir();
        Seguinte();
        Controle<QLineEdit>("LabeledEdit8")->setText(endereco);
        Seguinte();
        // An accepted address moves on to page 2; a refused one stays on page 1.
        QCOMPARE(tela->ObterPaginaAtual(), aceito ? 2 : 1);
        QCOMPARE(tela->ObterChaveAjuda(), aceito ? QString() : QString("msgHelp02"));
        // The address is stored as its integer value.
        if (aceito) QCOMPARE(tela->ObterInterfaceSerial().Endereco, endereco.toInt());
    }

    void paginaSerialMestreGuardaOEndereco() {
        Abrir();
        Seguinte();
        Controle<QRadioButton>("RadioButton12")->click();
        Controle<QLineEdit>("LabeledEdit8")->setText("0");
        Seguinte();
        // In mode 1 the invalid address passes, and the previous address, 10, is kept.
        QCOMPARE(tela->ObterPaginaAtual(), 2);
        QCOMPARE(tela->ObterInterfaceSerial().Modo, 1);
        QCOMPARE(tela->ObterInterfaceSerial().Endereco, 10);
    }

    void paginaSerialCodigosDesconhecidos() {
        T_configuracao c = Padrao();
        // Mode 7 and codes 8, 2 and 5 match no item of the mode buttons or the combo boxes.
        c.InterfaceSerial = {7, 10, 8, 2, 5};
        DefinirTudo(p->Config(), c);
        p->Config().DefinirConfiguracaoAberta(true);
        Mostrar();
        Seguinte();
        QCOMPARE(Controle<QComboBox>("ComboBox1")->currentIndex(), -1);
        QCOMPARE(Controle<QComboBox>("ComboBox7")->currentIndex(), -1);
        QCOMPARE(Controle<QComboBox>("ComboBox8")->currentIndex(), -1);
        // The radio group stays as it was (the design's "Desabilitado"); the commit keeps the stored codes.
        tela->AplicarPagina();
        const T_interf_serial r = p->Config().ObterInterfaceSerial();
        // The commit keeps the codes that no combo box could show.
        QCOMPARE((QList<int>{r.BaudRate, r.BitsParada, r.Paridade}), (QList<int>{8, 2, 5}));
    }

    // --- Channel tags through the window ---

    void tagsDosCanais() {
        T_configuracao c = Padrao();
        c.CanaisDigitais.Canais[3].CanalHabilitado = true;
        c.CanaisDigitais.Canais[3].Tag = "Porta";
        Abrir(c);
        // The code is compared as returned for the enabled digital channel.
        QCOMPARE(tela->CodigoDoCanal("Porta", tcDigital, IndiceCanalNovo), 246);
        QVERIFY(tela->VerificarCanalExiste("Porta"));
        const int caixas = p->dialogos.mostradas.size();
        // Checked against the channel's own section and index, the call returns false and shows no
        // box.
        QVERIFY(!tela->ValidarTagUnico("Porta", SecaoCanaisDigitais, 3));
        QCOMPARE(p->dialogos.mostradas.size(), caixas);
        // From another section the same tag returns true and shows the in-use message.
        QVERIFY(tela->ValidarTagUnico("Porta", SecaoCanaisAnalogicos, 3));
        QCOMPARE(p->dialogos.textos().last(), QString("Este Nome já esta em uso por outro Canal."));
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TstTelaConfiguracao)
#include "tst_telaconfiguracao.moc"
