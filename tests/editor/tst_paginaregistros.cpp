// The logging page in the editor window: what the loader shows, the forward step's refusals with their
// balloons and what it stores, the commit (also with an empty interval), the transfer buttons with their
// cap, the alarm that locks the start mode, the pickers that follow only the user, logging switched off.

#include "common/Bancadaeditor.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaregistros.h"
#include "widgets/Imagemclicavel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>

// Exercises the editor's logging page through the shared editor bench. Each test builds a
// configuration, opens it as if from a file, shows page 8 and then drives that panel's child
// widgets, found by object name. It checks what the page displays, what the forward step refuses
// or stores in the working copy, and what the commit writes into the project. init starts the
// editor and installs a clock source that returns the constant `agora`, so every date the page
// derives from now is predictable; cleanup clears that source before the editor is shut down.
// After a refusal, tests call tela->TimerHelpTimer() before the next step.
class TstPaginaRegistros : public QObject, public CBancadaEditor {
    Q_OBJECT

    CPaginaRegistros* pagina = nullptr;
    // Fixed instant that the clock source returns. The stop date expected in mostra and
    // datasPorUsuario, 2030-06-02, is this date plus one day.
    const QDateTime agora{QDate(2030, 6, 1), QTime(12, 0, 0)};

    // Defaults with analog channels 0..2 enabled ("AN0".."AN2"), AN1 logged every 2 s.
    static T_configuracao Padrao() {
        // The default configuration is the base; only three analog channels and the logging block
        // are changed, so every other page keeps its defaults.
        T_configuracao c = ObterConfiguracaoPadrao();
        for (int i = 0; i < 3; ++i) {
            c.CanaisAnalogicos.Canais[i].CanalHabilitado = true;
            c.CanaisAnalogicos.Canais[i].Tag = QString("AN%1").arg(i);
        }
        c.Registros.CanaisAnalogicos[1] = true;
        // A zero count of 100 ms units, with Horario at 2 s, makes the page open in seconds and
        // show "2". In mostra a nonzero count of 5000 selects units mode and shows 500 instead.
        c.Registros.Unidadesde100MS = 0;
        c.Registros.Horario = CDataHora::DeHora(QTime(0, 0, 2));
        return c;
    }

    // `c` opened from a file (so it is the snapshot too), the editor shown on the logging page.
    void Abrir(const T_configuracao& c = Padrao()) {
        // On failure, QVERIFY and QCOMPARE return only from this helper. The failure is still
        // recorded, but the calling test keeps running.
        QVERIFY(AbrirConfiguracao(c, "registros.KVZ"));
        Mostrar();
        tela->MostrarRegistros();
        // Every Controle lookup and most page assertions assume the logging page is index 8.
        QCOMPARE(tela->ObterPaginaAtual(), 8);
    }

    template <typename T>
    T* Controle(const char* nome) {
        // The search covers only panel 8's children, so a widget with the same name on another
        // page is never returned.
        T* controle = tela->ObterPainel(8)->findChild<T*>(QString::fromLatin1(nome));
        // qFatal aborts the whole run, so a wrong name never hands a null pointer to the caller.
        if (!controle) qFatal("no control %s", nome);
        return controle;
    }
    QStringList Itens(const char* lista) {
        QStringList itens;
        auto* l = Controle<QListWidget>(lista);
        // Texts are collected in display order, so comparisons check both contents and order.
        for (int i = 0; i < l->count(); ++i) itens << l->item(i)->text();
        return itens;
    }

private slots:
    void init() {
        IniciarEditor();
        pagina = tela->findChild<CPaginaRegistros*>();
        QVERIFY(pagina);
        // Until cleanup clears it, every clock reading during the test returns agora.
        CRelogio::DefinirFonte([this] { return agora; });
    }
    void cleanup() {
        // Cleared before EncerrarEditor, so the fixed clock does not carry over into the next
        // test.
        CRelogio::DefinirFonte({});
        EncerrarEditor();
    }

    // A file that logs more channels than the device can: the page shows them all and its check refuses
    // them with the balloon.
    void maisDeCemCanaisDeArquivo() {
        T_configuracao c = Padrao();
        c.InterfaceSerial.Modo = ModoSerialMestre;
        for (std::size_t i = 0; i < NumCanaisRemotos; ++i) {
            // Each remote channel is enabled with its own tag R0, R1, and so on; master serial
            // mode is set on the line above.
            c.CanaisRemotos.Canais[i] = {true, QString("R%1").arg(i), 1, 3, int32_t(i), 1, -1.0f, ""};
            c.Registros.CanaisRemotos[i] = true;
        }
        for (std::size_t i = 0; i < 40; ++i) {
            c.CanaisVirtuais.Canais[i].CanalHabilitado = true;
            c.CanaisVirtuais.Canais[i].Tag = QString("V%1").arg(i);
            c.CanaisVirtuais.Canais[i].Operador = 1;
            c.CanaisVirtuais.Canais[i].Canal2 = "1";
            c.Registros.CanaisVirtuais[i] = true;
        }
        Abrir(c);
        // 105 is all the remote channels, the 40 virtual ones and AN1, which is above the 100 the
        // page allows.
        QCOMPARE(Itens("ListBoxCanaisSelecionados").size(), 105);
        Seguinte();
        // The refused step leaves the editor on page 8.
        QCOMPARE(tela->ObterPaginaAtual(), 8);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelpMaximoCanais"));
        QVERIFY(Controle<QWidget>("Image67")->isVisible());
    }

    void mostra() {
        T_configuracao c = Padrao();
        // Trigger 1 selects the date-and-time start; HorarioInicial fills start pickers 2 and 3.
        c.Registros.Trigger = 1;
        c.Registros.HorarioInicial = CDataHora::Compor(QDate(2031, 3, 4), QTime(5, 6, 7));
        // Mode 1 checks the circular radio and memory type 1 checks the SD card radio.
        c.Registros.ModoRegistro = 1;
        c.Registros.TipoMemoria = 1;
        c.Registros.PermitirIniciComModbus = true;
        // 5000 units are shown as "500", and a commit of "250" in seguinteRecusaEGuarda stores
        // 2500, so the stored count is ten times the shown value.
        c.Registros.Unidadesde100MS = 5000;
        // The encryption flag and key are set here to show they survive the commit while their
        // controls stay hidden.
        c.Registros.HabilitaCriptografia = true;
        c.Registros.ChaveCriptografia = "segredo";
        Abrir(c);
        QVERIFY(Controle<QRadioButton>("RadioButtonDataHorario")->isChecked());
        QCOMPARE(Controle<QDateEdit>("DateTimePicker2")->date(), QDate(2031, 3, 4));
        QCOMPARE(Controle<QTimeEdit>("DateTimePicker3")->time(), QTime(5, 6, 7));
        // The stop pickers start from now, the date a day later.
        QCOMPARE(Controle<QDateEdit>("DateTimePicker4")->date(), QDate(2030, 6, 2));
        QCOMPARE(Controle<QTimeEdit>("DateTimePicker5")->time(), QTime(12, 0, 0));
        QVERIFY(Controle<QRadioButton>("RadioButtonCircularReg")->isChecked());
        QVERIFY(Controle<QRadioButton>("RadioButtonSDCardReg")->isChecked());
        QVERIFY(Controle<QCheckBox>("CheckBox12")->isChecked());
        QVERIFY(Controle<QRadioButton>("RadioButtonUnidades100")->isChecked());
        QCOMPARE(Controle<QLineEdit>("EditValorReg")->text(), QString("500"));
        QCOMPARE(Itens("ListBoxCanaisDisponiveis"), (QStringList{"AN0", "AN2"}));
        QCOMPARE(Itens("ListBoxCanaisSelecionados"), QStringList{"AN1"});
        QCOMPARE(Controle<QLabel>("LabelNumCanais")->text(), QString("1/100"));
        QVERIFY(Controle<QWidget>("DateTimePicker2")->isEnabled());
        // With mode 1 the stop pickers are disabled; datasPorUsuario uses them after choosing
        // RadioButton3, and stores mode 2.
        QVERIFY(!Controle<QWidget>("DateTimePicker4")->isEnabled());
        // Label42 only shows when an alarm starts logging; see alarmeIniciaRegistros.
        QVERIFY(!Controle<QLabel>("Label42")->isVisible());
        QVERIFY(!Controle<QWidget>("GroupBox37")->isVisible() && !Controle<QWidget>("CheckBoxHabCripto")->isVisible());
        // Loading this configuration raises no dialog.
        QVERIFY(p->dialogos.mostradas.isEmpty());

        // Stored back unchanged by the commit; the encryption fields pass through.
        tela->AplicarPagina();
        const T_registros r = p->Config().ObterRegistros();
        // The committed count equals the loaded 5000, so the round trip through the shown "500"
        // loses nothing.
        QCOMPARE(r.Unidadesde100MS, 5000);
        QCOMPARE(r.Trigger, 1);
        QCOMPARE(r.HorarioInicial, c.Registros.HorarioInicial);
        QCOMPARE(r.ModoRegistro, 1);
        QCOMPARE(r.TipoMemoria, 1);
        QCOMPARE(r.ChaveCriptografia, QString("segredo"));
        QVERIFY(r.HabilitaCriptografia && r.CanaisAnalogicos[1] && !r.CanaisAnalogicos[0]);
    }

    // The page's five warning signs are built alike, each in its group, and an accepted step hides them all.
    void sinaisDaPagina() {
        Abrir();
        const std::pair<const char*, const char*> sinais[] = {{"Image101", "GroupBox36"},
                                                              {"Image102", "GroupBox35"},
                                                              {"Image67", "GroupBox38"},
                                                              {"Image66", "GroupBox34"},
                                                              {"Image65", "GroupBox33"}};
        QWidget* painel = tela->ObterPainel(8);
        // The first sign's pixmap is the reference image that the other four must match.
        const QImage aviso = Controle<QLabel>("Image101")->pixmap().toImage();
        for (const auto& [nome, grupo] : sinais) {
            auto* sinal = painel->findChild<CImagemClicavel*>(QString::fromLatin1(nome));
            QVERIFY2(sinal, nome);
            QCOMPARE(sinal->parentWidget()->objectName(), QString::fromLatin1(grupo));
            QCOMPARE(sinal->size(), QSize(18, 18));
            QCOMPARE(sinal->pixmap().toImage(), aviso);
            // Each sign starts hidden and is then shown by hand, so the later accepted step is
            // what must hide them.
            QVERIFY2(!sinal->isVisibleTo(painel), nome);
            sinal->show();
        }
        Seguinte();
        // The default configuration passes every check, so the step moves on to page 10.
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        for (const auto& [nome, grupo] : sinais) QVERIFY2(!Controle<QWidget>(nome)->isVisibleTo(painel), nome);
    }

    void seguinteRecusaEGuarda() {
        Abrir();
        auto* intervalo = Controle<QLineEdit>("EditValorReg");
        QCOMPARE(intervalo->text(), QString("2"));
        // 86400 in seconds mode is refused; in seconds mode the balloon text carries no Min/Max
        // suffix.
        intervalo->setText("86400");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 8);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp20"));
        QVERIFY(Controle<QWidget>("Image66")->isVisible());
        QVERIFY(tela->PanelHelp->isVisible());
        QCOMPARE(tela->StaticText10->text(),
                 QString("É necessário um intervalo de tempo em segundos, ou em unidades de 1ms."));
        // Calls the balloon timer's handler directly rather than waiting for it.
        tela->TimerHelpTimer();

        // Milliseconds: the minimum is the number of logged channels.
        Controle<QRadioButton>("RadioButtonUnidades100")->click();
        // Moving AN0 and AN2 next to AN1 gives three logged channels. That is why the message says
        // Min: 3, and why "2" is refused.
        Controle<QListWidget>("ListBoxCanaisDisponiveis")->selectAll();
        Controle<QPushButton>("SpeedButton14")->click();
        intervalo->setText("2");
        Seguinte();
        QCOMPARE(tela->StaticText10->text(),
                 QString("É necessário um intervalo de tempo em segundos, ou em unidades de 1ms. Min: 3 Max: 1000."));
        tela->TimerHelpTimer();

        // No channel: its own balloon; the interval's sign stays until its check passes.
        Controle<QPushButton>("SpeedButton13")->click();
        Seguinte();
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp16"));
        QVERIFY(Controle<QWidget>("Image67")->isVisible());
        tela->TimerHelpTimer();
        // Refused steps wrote nothing; the project still holds the loaded 0.
        QCOMPARE(p->Config().ObterRegistros().Unidadesde100MS, 0);

        // Accepted: stored into the working copy, hidden signs, page 10.
        Controle<QListWidget>("ListBoxCanaisDisponiveis")->item(2)->setSelected(true);
        Controle<QPushButton>("SpeedButton14")->click();
        // With one channel, 250 lies within the limits and is stored as 2500 units, with Horario
        // reset to 0.
        intervalo->setText("250");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        QVERIFY(!Controle<QWidget>("Image66")->isVisibleTo(tela->ObterPainel(8)));
        QVERIFY(!Controle<QWidget>("Image67")->isVisibleTo(tela->ObterPainel(8)));
        // tela->ObterRegistros reads what the step stored, not the project in p->Config().
        const T_registros r = tela->ObterRegistros();
        QCOMPARE(r.Unidadesde100MS, 2500);
        QCOMPARE(r.Horario, 0.0);
        QVERIFY(r.CanaisAnalogicos[2] && !r.CanaisAnalogicos[1]);
    }

    void datasPorUsuario() {
        Abrir();
        // The loader's settings run no rule; the user's changes do.
        Controle<QRadioButton>("RadioButtonDataHorario")->click();
        Controle<QRadioButton>("RadioButton3")->click();
        auto* dataInicio = Controle<QDateEdit>("DateTimePicker2");
        auto* dataFim = Controle<QDateEdit>("DateTimePicker4");
        // The loader set the stop date to a day after now without moving anything else.
        QCOMPARE(dataFim->date(), QDate(2030, 6, 2));
        dataInicio->setDate(QDate(2030, 6, 10));
        // Changing the start date pushes the stop date to one day after it.
        QCOMPARE(dataFim->date(), QDate(2030, 6, 11));
        Controle<QTimeEdit>("DateTimePicker3")->setTime(QTime(13, 0));
        dataFim->setDate(QDate(2030, 6, 10));
        // Moving the stop date onto the start date leaves the stop time at 12:00, even though the
        // start time is 13:00.
        QCOMPARE(Controle<QTimeEdit>("DateTimePicker5")->time(), QTime(12, 0));
        Controle<QTimeEdit>("DateTimePicker5")->setTime(QTime(11, 0));
        // A stop time earlier than the start on the same day pulls the start time down to it, so
        // start and stop become equal.
        QCOMPARE(Controle<QTimeEdit>("DateTimePicker3")->time(), QTime(11, 0));

        // Start at the stop moment: refused at the stop group.
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 8);
        QCOMPARE(tela->ObterChaveAjuda(), QString("msgHelp18"));
        // Image102 sits in GroupBox35, the stop group.
        QVERIFY(Controle<QWidget>("Image102")->isVisible());
        tela->TimerHelpTimer();
        // Half an hour past the start is accepted; the stored stop is that date and time composed,
        // with mode 2.
        Controle<QTimeEdit>("DateTimePicker5")->setTime(QTime(11, 30));
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        QCOMPARE(tela->ObterRegistros().HorarioFinal, CDataHora::Compor(QDate(2030, 6, 10), QTime(11, 30)));
        QCOMPARE(tela->ObterRegistros().ModoRegistro, 2);
    }

    void commitComIntervaloVazio() {
        Abrir();
        // With the Modbus command start, CheckBox12 is forced on and locked; the commit stores
        // Trigger 3.
        Controle<QRadioButton>("RadioButtonComandoModbus")->click();
        QVERIFY(Controle<QCheckBox>("CheckBox12")->isChecked());
        QVERIFY(!Controle<QCheckBox>("CheckBox12")->isEnabled());
        Controle<QRadioButton>("RadioButtonSDCardReg")->click();
        Controle<QListWidget>("ListBoxCanaisDisponiveis")->selectAll();
        Controle<QPushButton>("SpeedButton14")->click();
        Controle<QLineEdit>("EditValorReg")->clear();
        // Back commits without checks: the interval stays as stored, the rest of the page is kept.
        tela->SpeedButtonVoltarClick();
        // Back leads to page 9 even though the interval is empty.
        QCOMPARE(tela->ObterPaginaAtual(), 9);
        const T_registros r = p->Config().ObterRegistros();
        QCOMPARE(r.Trigger, 3);
        QVERIFY(r.PermitirIniciComModbus);
        QCOMPARE(r.TipoMemoria, 1);
        // The empty edit leaves the stored 2 s untouched while the channels, memory and trigger
        // are taken from the page.
        QCOMPARE(r.Horario, CDataHora::DeHora(QTime(0, 0, 2)));
        QVERIFY(r.CanaisAnalogicos[0] && r.CanaisAnalogicos[1] && r.CanaisAnalogicos[2]);
        // The working copy also carries the SD card choice.
        QCOMPARE(tela->ObterRegistros().TipoMemoria, 1);
    }

    void limiteNosBotoes() {
        T_configuracao c = Padrao();
        c.InterfaceSerial.Modo = ModoSerialMestre;
        for (int i = 0; i < 64; ++i) {
            c.CanaisRemotos.Canais[i].CanalHabilitado = true;
            c.CanaisRemotos.Canais[i].Tag = QString("R%1").arg(i);
            c.Registros.CanaisRemotos[i] = true;
        }
        for (int i = 0; i < 40; ++i) {
            c.CanaisVirtuais.Canais[i].CanalHabilitado = true;
            c.CanaisVirtuais.Canais[i].Tag = QString("V%1").arg(i);
            // Only V0..V33 are logged: 64 remote, plus 34 virtual, plus AN1 gives the 99 on the
            // label.
            c.Registros.CanaisVirtuais[i] = i < 34;
        }
        Abrir(c);
        QCOMPARE(Controle<QLabel>("LabelNumCanais")->text(), QString("99/100"));
        auto* disponiveis = Controle<QListWidget>("ListBoxCanaisDisponiveis");
        QCOMPARE(disponiveis->count(), 8);  // AN0, AN2, V34..V39
        for (int i = 0; i < disponiveis->count(); ++i) disponiveis->item(i)->setSelected(true);
        // Of the eight selected items, only the first fits under the cap of 100, so just AN0 moves
        // across.
        Controle<QPushButton>("SpeedButton14")->click();
        QCOMPARE(Controle<QLabel>("LabelNumCanais")->text(), QString("100/100"));
        QCOMPARE(pagina->ObterNumeroCanaisRegistro(), 100);
        QCOMPARE(Itens("ListBoxCanaisSelecionados").last(), QString("AN0"));
        // At the cap SpeedButton15 moves nothing, and the available list keeps its seven items.
        Controle<QPushButton>("SpeedButton15")->click();
        QCOMPARE(disponiveis->count(), 7);
        Controle<QListWidget>("ListBoxCanaisSelecionados")->item(0)->setSelected(true);
        // The removed item, AN1, is appended to the end of the available list.
        Controle<QPushButton>("SpeedButton12")->click();
        QCOMPARE(Controle<QLabel>("LabelNumCanais")->text(), QString("99/100"));
        QCOMPARE(Itens("ListBoxCanaisDisponiveis").last(), QString("AN1"));
        Controle<QPushButton>("SpeedButton13")->click();
        QCOMPARE(Controle<QLabel>("LabelNumCanais")->text(), QString("0/100"));
        // 107 is 3 analog, 64 remote and 40 virtual channels.
        QCOMPARE(disponiveis->count(), 107);
    }

    void alarmeIniciaRegistros() {
        T_configuracao c = Padrao();
        c.Registros.DesabilitarRegistros = true;
        c.Alarmes.NoAlarmesConfigurados = 1;
        c.Alarmes.Alarmes[0].NomeCanal = "AN0";
        c.Alarmes.Alarmes[0].Condicao = 3;
        c.Alarmes.Alarmes[0].ValorReferencia = 25.0f;
        // The alarm's event carries the start-logging bit, which overrides the loaded disable
        // flag.
        c.Alarmes.Alarmes[0].EventoAssociado = int16_t(1 << BitIniciaRegistro);
        Abrir(c);
        auto* desabilitar = Controle<QCheckBox>("CheckBoxDesabilitarRegistross");
        // The disable switch is shown off and locked, although the configuration had it on.
        QVERIFY(!desabilitar->isChecked() && !desabilitar->isEnabled());
        QVERIFY(Controle<QRadioButton>("RadioButtonAlarmeReg")->isChecked());
        QVERIFY(!Controle<QWidget>("GroupBox36")->isEnabled());
        QVERIFY(Controle<QLabel>("Label42")->isVisible());
        // With condition 3 and reference 25 the label reads "AN0 < 25,000", with a comma as the
        // decimal sign.
        QCOMPARE(Controle<QLabel>("Label42")->text(), QString("AN0 < 25,000"));
        QVERIFY(!Controle<QLabel>("Label45")->isVisible());
        // The start group is locked to the alarm and the circular mode is unavailable, but the
        // stop group stays usable.
        QVERIFY(!Controle<QRadioButton>("RadioButtonCircularReg")->isEnabled());
        QVERIFY(Controle<QWidget>("GroupBox35")->isEnabled());
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        // The step stores Trigger 2 and clears the disable flag.
        QCOMPARE(tela->ObterRegistros().Trigger, 2);
        QVERIFY(!tela->ObterRegistros().DesabilitarRegistros);
    }

    void registrosDesligados() {
        T_configuracao c = Padrao();
        c.Registros.DesabilitarRegistros = true;
        c.Registros.CanaisAnalogicos[1] = false;
        Abrir(c);
        QVERIFY(!Controle<QWidget>("ListBoxCanaisSelecionados")->isEnabled());
        // Logging being off disables the channel lists and the interval.
        QVERIFY(!Controle<QWidget>("EditValorReg")->isEnabled());
        // Nothing is checked and only the switch is stored.
        Controle<QLineEdit>("EditValorReg")->setText("0");
        Seguinte();
        QCOMPARE(tela->ObterPaginaAtual(), 10);
        // Only the switch is written: Horario keeps the loaded 2 s.
        QCOMPARE(tela->ObterRegistros().Horario, CDataHora::DeHora(QTime(0, 0, 2)));
        // Switched on again, the page opens.
        tela->SpeedButtonVoltarClick();
        Controle<QCheckBox>("CheckBoxDesabilitarRegistross")->click();
        QVERIFY(Controle<QWidget>("ListBoxCanaisSelecionados")->isEnabled());
        QVERIFY(Controle<QWidget>("EditValorReg")->isEnabled());
    }

    void sinaisSomemAoMostrarDeNovo() {
        T_configuracao c = Padrao();
        c.Registros.CanaisAnalogicos[1] = false;
        Abrir(c);
        Seguinte();
        // No logged channel, so the refusal shows the channel sign.
        QVERIFY(Controle<QWidget>("Image67")->isVisible());
        tela->hide();
        Abrir();
        // Hiding the editor and opening again leaves the sign hidden.
        QVERIFY(!Controle<QWidget>("Image67")->isVisible());
    }

    void canalSemTagAvisado() {
        T_configuracao c = Padrao();
        c.CanaisAnalogicos.Canais[1].Tag.clear();
        Abrir(c);
        // AN1 is still logged but its tag is empty, so the warning lists a blank name before the
        // semicolon.
        QCOMPARE(p->dialogos.textos(), QStringList{"Os Seguintes canais em uso pelos Registros, não existem mais:  ;"});
        // The logged list keeps the channel as an item with empty text.
        QCOMPARE(Itens("ListBoxCanaisSelecionados"), QStringList{""});
    }

    void desfazerVoltaAoInstantaneo() {
        Abrir();
        Controle<QRadioButton>("RadioButtonSDCardReg")->click();
        // AplicarPagina writes the SD card choice into the project before undo is tried.
        tela->AplicarPagina();
        QCOMPARE(p->Config().ObterRegistros().TipoMemoria, 1);
        // The queued Yes answers the confirmation that the undo raises.
        p->dialogos.respostas.enqueue(RespostaCaixa::Sim);
        tela->SpeedButtonDesfazerClick();
        QCOMPARE(p->dialogos.mostradas.last().texto,
                 QString("Deseja Retornar as Configurações Originais de Registros?"));
        QVERIFY(Controle<QRadioButton>("RadioButtonFlashReg")->isChecked());
        // Undo restores the snapshot taken when the file was opened, so the page and project
        // return to flash memory, type 0.
        QCOMPARE(p->Config().ObterRegistros().TipoMemoria, 0);
    }
};

QTEST_MAIN(TstPaginaRegistros)
#include "tst_paginaregistros.moc"
