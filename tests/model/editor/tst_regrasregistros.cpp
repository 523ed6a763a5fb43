// Rules of the logging page without a window: the interval in both units (display, check, storing),
// the start and stop moments, the pickers, the channels that can be logged and the 100-channel cap, the
// ticks and locks of the modes (alarms, Modbus, fast acquisition, logging switched off).

#include "common/Camposconfiguracao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Datahora.h"
#include "editor/Regrasregistros.h"

#include <QtTest>

namespace {

// Builds n names by appending 0 to n-1 to the prefix, so Nomes("C", 3) gives C0, C1, C2. Tests use
// it to set a channel count or fill a pick list; n of zero or less gives an empty list.
QStringList Nomes(const QString& prefixo, int n) {
    QStringList nomes;
    for (int i = 0; i < n; ++i) nomes << prefixo + QString::number(i);
    return nomes;
}

// A form that passes every check: one channel, 10 s, start at once, stop when full.
T_form_registros FormValido() {
    // Every field not set here keeps its default. Each test changes only what its case needs, so a
    // refusal can be traced to that one field.
    T_form_registros form;
    form.trigger = 0;
    form.modoRegistro = 0;
    form.unidade = crUnidadeSegundos;
    form.intervalo = "10";
    form.selecionados = {"AN0"};
    return form;
}

// The associated event is the single bit given, so bit 3 gives 8. The defaults (channel Forno,
// condition 1, reference 25) are what AlarmesDeRegistro renders as "Forno > 25,000".
T_alarme Alarme(int bit, const QString& canal = "Forno", int16_t condicao = 1, float valor = 25.0f) {
    T_alarme a;
    a.NomeCanal = canal;
    a.Condicao = condicao;
    a.ValorReferencia = valor;
    a.EventoAssociado = int16_t(1 << bit);
    return a;
}

// Seventeen significant digits always tell two different doubles apart, so comparing these strings
// is an exact comparison.
QString Exato(double valor) { return QString::number(valor, 'g', 17); }

}  // namespace

// Each private slot is a Qt Test case; one with a _data twin runs once per newRow, and QFETCH
// reads that row's columns.
class TstRegrasRegistros : public QObject {
    Q_OBJECT

private slots:
    // --- Interval ---

    void intervaloExibido_data() {
        // Columns are the stored sub-second units, the stored time-of-day interval (an invalid
        // QTime means none), whether the page shows milliseconds, and the text it shows.
        QTest::addColumn<int>("unidades");
        QTest::addColumn<QTime>("horario");
        QTest::addColumn<bool>("ms");
        QTest::addColumn<QString>("texto");
        // 5000 tenths of a ms is 500 ms, shown in milliseconds; a single tenth shows as "0", not
        // as a second unit.
        QTest::newRow("5000 décimos de ms") << 5000 << QTime(0, 5) << true << "500";
        QTest::newRow("1 décimo") << 1 << QTime() << true << "0";
        // With no sub-second units the stored time shows in seconds: 1 min 30 s is 60 + 30 = 90,
        // and 23:59:59 gives 86399.
        QTest::newRow("00:01:30") << 0 << QTime(0, 1, 30) << false << "90";
        QTest::newRow("23:59:59") << 0 << QTime(23, 59, 59) << false << "86399";
    }
    void intervaloExibido() {
        QFETCH(int, unidades);
        QFETCH(QTime, horario);
        QFETCH(bool, ms);
        QFETCH(QString, texto);
        T_registros r;
        r.Unidadesde100MS = unidades;
        // An invalid QTime stands for no stored time and is written as 0.0, leaving the sub-second
        // field to carry the interval.
        r.Horario = horario.isValid() ? CDataHora::DeHora(horario) : 0.0;
        const T_intervalo_exibido e = IntervaloParaExibir(r);
        QCOMPARE(e.milissegundos, ms);
        QCOMPARE(e.texto, texto);
    }

    // Columns are the unit radio, the box text, how many channels are selected, the fast flag
    // passed to the check, and the refusal suffix.
    void intervaloVerificado_data() {
        QTest::addColumn<int>("unidade");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("canais");
        QTest::addColumn<bool>("rapido");
        QTest::addColumn<QString>("extra");  // "-" accepted
        // In seconds only 1 to 86399 passes; zero, a whole day and an empty box are refused with
        // no range text.
        QTest::newRow("s 0") << int(crUnidadeSegundos) << "0" << 1 << false << "";
        QTest::newRow("s 1") << int(crUnidadeSegundos) << "1" << 1 << false << "-";
        QTest::newRow("s 86399") << int(crUnidadeSegundos) << "86399" << 1 << false << "-";
        QTest::newRow("s 86400, a whole day") << int(crUnidadeSegundos) << "86400" << 1 << false << "";
        QTest::newRow("s vazio") << int(crUnidadeSegundos) << "" << 1 << false << "";
        // In ms the minimum equals the number of selected channels, so with 5 channels 4 is
        // refused and 5 passes. The maximum is 1000, or 50000 when the fast flag is set.
        QTest::newRow("ms 4 com 5 canais") << int(crUnidadeMs) << "4" << 5 << false << " Min: 5 Max: 1000.";
        QTest::newRow("ms 5 com 5 canais") << int(crUnidadeMs) << "5" << 5 << false << "-";
        QTest::newRow("ms 1000 lento") << int(crUnidadeMs) << "1000" << 5 << false << "-";
        QTest::newRow("ms 1001 lento") << int(crUnidadeMs) << "1001" << 5 << false << " Min: 5 Max: 1000.";
        QTest::newRow("ms 50000 rápido") << int(crUnidadeMs) << "50000" << 2 << true << "-";
        QTest::newRow("ms 50001 rápido") << int(crUnidadeMs) << "50001" << 2 << true << " Min: 2 Max: 50000.";
        // An empty ms box is refused with the range for its single channel.
        QTest::newRow("ms vazio") << int(crUnidadeMs) << "" << 1 << false << " Min: 1 Max: 1000.";
        // Unit 0 matches neither radio, and the interval is then not checked at all.
        QTest::newRow("nenhuma unidade") << 0 << "" << 1 << false << "-";
    }
    void intervaloVerificado() {
        QFETCH(int, unidade);
        QFETCH(QString, texto);
        QFETCH(int, canais);
        QFETCH(bool, rapido);
        QFETCH(QString, extra);
        // Starting from FormValido leaves only the interval and channel count able to cause a
        // refusal, so every refusal here must be msgHelp20 at sign Image66.
        T_form_registros form = FormValido();
        form.unidade = unidade;
        form.intervalo = texto;
        form.selecionados = Nomes("C", canais);
        const T_resultado_pagina r = VerificarFormRegistros(form, rapido, QDateTime::currentDateTime());
        QCOMPARE(r.aceito, extra == "-");
        if (!r.aceito) {
            QCOMPARE(r.chave, QString("msgHelp20"));
            QCOMPARE(r.sinal, QString("Image66"));
            QCOMPARE(r.extra, extra);
        }
    }

    void intervaloGuardado_data() {
        QTest::addColumn<int>("unidade");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("unidades");
        QTest::addColumn<QTime>("horario");
        // Stored before: 250 ms.
        QTest::newRow("ms 500") << int(crUnidadeMs) << "500" << 5000 << QTime();
        // Seconds go to the time-of-day field and the sub-second field becomes 0: 90 is stored as
        // 00:01:30.
        QTest::newRow("s 90") << int(crUnidadeSegundos) << "90" << 0 << QTime(0, 1, 30);
        QTest::newRow("s 86399") << int(crUnidadeSegundos) << "86399" << 0 << QTime(23, 59, 59);
        // What is no interval keeps the stored one, never five minutes or zero.
        QTest::newRow("s 86400") << int(crUnidadeSegundos) << "86400" << 2500 << QTime();
        QTest::newRow("s vazio") << int(crUnidadeSegundos) << "" << 2500 << QTime();
        QTest::newRow("s 0") << int(crUnidadeSegundos) << "0" << 2500 << QTime();
        QTest::newRow("ms vazio") << int(crUnidadeMs) << "" << 2500 << QTime();
        // Unit 0 stores nothing, even with a valid number in the box.
        QTest::newRow("nenhuma unidade") << 0 << "7" << 2500 << QTime();
    }
    void intervaloGuardado() {
        QFETCH(int, unidade);
        QFETCH(QString, texto);
        QFETCH(int, unidades);
        QFETCH(QTime, horario);
        T_configuracao c = ObterConfiguracaoPadrao();
        // 2500 tenths (250 ms) with no time is the stored interval that every refused row must get
        // back unchanged.
        c.Registros.Unidadesde100MS = 2500;
        c.Registros.Horario = 0.0;
        T_form_registros form = FormValido();
        form.unidade = unidade;
        form.intervalo = texto;
        // These fields differ from the defaults, so the checks after the interval show they are
        // stored in every row.
        form.trigger = 1;
        form.modbusFim = true;
        form.flash = false;
        form.dataInicio = QDate(2031, 2, 3);
        form.horaInicio = QTime(4, 5, 6);
        ArmazenarRegistros(form, c);
        QCOMPARE(c.Registros.Unidadesde100MS, unidades);
        QCOMPARE(c.Registros.Horario, horario.isValid() ? CDataHora::DeHora(horario) : 0.0);
        // The rest of the page is stored whatever the interval.
        QCOMPARE(c.Registros.Trigger, 1);
        // The start date and time are combined into one stored real by CDataHora::Compor.
        QCOMPARE(c.Registros.HorarioInicial, CDataHora::Compor(QDate(2031, 2, 3), QTime(4, 5, 6)));
        QVERIFY(c.Registros.PermitirFimComModbus);
        // With flash off the stored memory type is 1.
        QCOMPARE(c.Registros.TipoMemoria, 1);
    }

    // A moment or interval read from a file (fifteen significant digits) comes back from the page as the very
    // value stored when the page shows the same second; another second is stored as shown.
    void momentosGuardados_data() {
        QTest::addColumn<QDateTime>("mostrado");
        QTest::addColumn<bool>("mantido");
        QTest::newRow("mesmo segundo") << QDateTime(QDate(2031, 3, 14), QTime(6, 45, 30)) << true;
        QTest::newRow("segundo seguinte") << QDateTime(QDate(2031, 3, 14), QTime(6, 45, 31)) << false;
        QTest::newRow("outro dia") << QDateTime(QDate(2031, 3, 15), QTime(6, 45, 30)) << false;
    }
    void momentosGuardados() {
        QFETCH(QDateTime, mostrado);
        QFETCH(bool, mantido);
        // What a file gives for 14 March 2031 06:45:30 and for an interval of 10 s.
        const double inicio = 47921.2815972222;
        const double fim = 47921.2815972222;
        const double intervalo = 0.000115740740740741;
        // These checks prove the file's values differ from what Compor and DeHora compute for the
        // same second. The "mesmo segundo" row can therefore only pass if the stored values are
        // kept.
        QVERIFY(inicio != CDataHora::Compor(QDate(2031, 3, 14), QTime(6, 45, 30)));
        QVERIFY(intervalo != CDataHora::DeHora(QTime(0, 0, 10)));
        T_configuracao c = ObterConfiguracaoPadrao();
        c.Registros.HorarioInicial = inicio;
        c.Registros.HorarioFinal = fim;
        // With no sub-second units the time-of-day interval is the one shown, here as 10 s.
        c.Registros.Unidadesde100MS = 0;
        c.Registros.Horario = intervalo;
        T_form_registros form = FormValido();
        form.trigger = 1;
        // Trigger 1 and mode 2 are start and stop by date and time, as momentos shows, so both
        // moments come from the pickers.
        form.modoRegistro = 2;
        form.dataInicio = form.dataFim = mostrado.date();
        form.horaInicio = form.horaFim = mostrado.time();
        // "11" differs from the shown 10 s, so in those rows the interval is stored fresh along
        // with the moments.
        form.intervalo = mantido ? "10" : "11";
        ArmazenarRegistros(form, c);
        // Exactly: QCOMPARE would take reals within a few units of their last digit as equal.
        const double esperado = mantido ? inicio : CDataHora::Compor(mostrado.date(), mostrado.time());
        QCOMPARE(Exato(c.Registros.HorarioInicial), Exato(esperado));
        QCOMPARE(Exato(c.Registros.HorarioFinal), Exato(esperado));
        QCOMPARE(Exato(c.Registros.Horario), Exato(mantido ? intervalo : CDataHora::DeHora(QTime(0, 0, 11))));
        // An interval that was held in sub-second units is taken as shown.
        c.Registros.Unidadesde100MS = 2500;
        c.Registros.Horario = intervalo;
        form.intervalo = "10";
        ArmazenarRegistros(form, c);
        // The sub-second field is cleared and Horario becomes DeHora(10 s) rather than the file's
        // value, though the box reads the same 10.
        QCOMPARE(c.Registros.Unidadesde100MS, 0);
        QCOMPARE(Exato(c.Registros.Horario), Exato(CDataHora::DeHora(QTime(0, 0, 10))));
    }

    // --- Moments, channels, order of the checks ---

    void momentos_data() {
        // Columns are the start and stop modes, the start and stop offsets in seconds from agora,
        // and the expected refusal key.
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("inicioSegundos");  // from now
        QTest::addColumn<int>("fimSegundos");
        QTest::addColumn<QString>("chave");  // empty: accepted
        // Trigger 1 checks the start moment: a minute before now is refused with msgHelp17, and a
        // minute ahead passes.
        QTest::newRow("início um minuto atrás") << 1 << 0 << -60 << 0 << "msgHelp17";
        QTest::newRow("início adiante") << 1 << 0 << 60 << 0 << "";
        // Mode 2 checks the stop moment: before now is refused with msgHelp18, a stop equal to the
        // start is refused too, and one second later passes.
        QTest::newRow("fim atrás") << 0 << 2 << 0 << -1 << "msgHelp18";
        QTest::newRow("fim igual ao início") << 1 << 2 << 60 << 60 << "msgHelp18";
        QTest::newRow("fim depois do início") << 1 << 2 << 60 << 61 << "";
        // With trigger 0 and mode 0 neither moment is checked, so past dates pass.
        QTest::newRow("datas passadas sem modo por data") << 0 << 0 << -600 << -600 << "";
    }
    void momentos() {
        QFETCH(int, trigger);
        QFETCH(int, modo);
        QFETCH(int, inicioSegundos);
        QFETCH(int, fimSegundos);
        QFETCH(QString, chave);
        // A fixed now, rather than the clock, keeps each row's offsets exact and repeatable.
        const QDateTime agora(QDate(2030, 6, 1), QTime(12, 0, 0, 500));
        T_form_registros form = FormValido();
        form.trigger = trigger;
        form.modoRegistro = modo;
        const QDateTime inicio = agora.addSecs(inicioSegundos), fim = agora.addSecs(fimSegundos);
        form.dataInicio = inicio.date();
        form.horaInicio = inicio.time();
        form.dataFim = fim.date();
        form.horaFim = fim.time();
        const T_resultado_pagina r = VerificarFormRegistros(form, false, agora);
        QCOMPARE(r.chave, chave);
        // Each key has its own sign: the start moment Image101, the stop moment Image102, none
        // when accepted.
        QCOMPARE(r.sinal, chave.isEmpty()        ? QString()
                          : chave == "msgHelp17" ? QString("Image101")
                                                 : QString("Image102"));
    }

    void ordemEDesligado() {
        // Everything wrong: the start moment is told first, then the channels, then the interval.
        T_form_registros form = FormValido();
        form.trigger = 1;
        // A date long past with trigger 1 refuses the start, although the channels and interval
        // are also wrong.
        form.dataInicio = QDate(2000, 1, 1);
        form.selecionados.clear();
        form.intervalo.clear();
        const QDateTime agora = QDateTime::currentDateTime();
        QCOMPARE(VerificarFormRegistros(form, false, agora).chave, QString("msgHelp17"));
        // With the start no longer checked, the empty channel list is reported next.
        form.trigger = 0;
        const T_resultado_pagina canais = VerificarFormRegistros(form, false, agora);
        QCOMPARE(canais.chave, QString("msgHelp16"));
        QCOMPARE(canais.sinal, QString("Image67"));
        // More channels than the device logs (a file's): refused at the same sign; its limit passes.
        for (int i = 0; i < 101; ++i) form.selecionados << QString("C%1").arg(i);
        const T_resultado_pagina demais = VerificarFormRegistros(form, false, agora);
        QCOMPARE(demais.chave, QString("msgHelpMaximoCanais"));
        QCOMPARE(demais.sinal, QString("Image67"));
        // At exactly 100 the channels pass and the empty interval is refused.
        form.selecionados.removeLast();
        QCOMPARE(VerificarFormRegistros(form, false, agora).chave, QString("msgHelp20"));
        // A single channel also passes and still reaches the interval check.
        form.selecionados = {"A"};
        QCOMPARE(VerificarFormRegistros(form, false, agora).chave, QString("msgHelp20"));
        // Logging switched off: nothing is checked.
        form.desabilitar = true;
        form.trigger = 1;
        form.selecionados.clear();
        // Trigger 1 with a past date, no channels and an empty interval are all accepted.
        QVERIFY(VerificarFormRegistros(form, false, agora).aceito);
    }

    void canaisRegistraveis() {
        T_configuracao c = ObterConfiguracaoPadrao();
        // Channel 0 is value-initialised first, so only the fields set below differ from zero.
        c.CanaisAnalogicos.Canais[0] = {};
        for (int i : {0, 3}) {
            c.CanaisAnalogicos.Canais[i].CanalHabilitado = true;
            c.CanaisAnalogicos.Canais[i].Tag = QString("AN%1").arg(i);
        }
        c.CanaisDigitais.Canais[1].CanalHabilitado = true;
        c.CanaisDigitais.Canais[1].ModoEntrada = true;
        c.CanaisDigitais.Canais[1].Tag = "Entrada";
        c.CanaisDigitais.Canais[2].CanalHabilitado = true;
        c.CanaisDigitais.Canais[2].ModoEntrada = false;
        c.CanaisDigitais.Canais[2].Tag = "Saida";
        c.CanaisRemotos.Canais[5].CanalHabilitado = true;
        c.CanaisRemotos.Canais[5].Tag = "Remoto";
        c.CanaisVirtuais.Canais[7].CanalHabilitado = true;
        c.CanaisVirtuais.Canais[7].Tag = "Soma";
        // A virtual channel that has a tag but is not enabled appears in neither list.
        c.CanaisVirtuais.Canais[8].Tag = "Desligado";
        // A set flag puts a channel in the selected list instead of the available one.
        c.Registros.CanaisAnalogicos[3] = true;
        c.Registros.CanaisDigitais[2] = true;  // an output: dropped
        c.Registros.CanaisVirtuais[7] = true;

        c.InterfaceSerial.Modo = 2;  // slave: the remote channels are not polled
        T_listas_canais l = ListasCanaisRegistro(c);
        // Enabled unlogged analog channels and digital inputs are available, analog first. The
        // output Saida appears in neither list, and Remoto is missing while in slave mode.
        QCOMPARE(l.disponiveis, (QStringList{"AN0", "Entrada"}));
        QCOMPARE(l.selecionados, (QStringList{"AN3", "Soma"}));

        // In master mode the remote channel joins the available list.
        c.InterfaceSerial.Modo = ModoSerialMestre;
        c.CanaisAnalogicos.ConversorADInterno = true;  // fast: no virtual channels
        l = ListasCanaisRegistro(c);
        QCOMPARE(l.disponiveis, (QStringList{"AN0", "Entrada", "Remoto"}));
        // Soma drops from the selected list with the fast converter, though its flag is still set.
        QCOMPARE(l.selecionados, QStringList{"AN3"});

        // Storing: all flags cleared, then those of the selected tags; the output's flag is gone.
        T_form_registros form = FormValido();
        form.selecionados = {"AN3", "Remoto"};
        ArmazenarRegistros(form, c);
        QVERIFY(c.Registros.CanaisAnalogicos[3] && c.Registros.CanaisRemotos[5]);
        QVERIFY(!c.Registros.CanaisDigitais[2] && !c.Registros.CanaisVirtuais[7]);
        int marcados = 0;
        for (bool b : c.Registros.CanaisAnalogicos) marcados += b;
        for (bool b : c.Registros.CanaisRemotos) marcados += b;
        // Only two flags remain set across the analog and remote arrays.
        QCOMPARE(marcados, 2);

        // A selected tag that names no channel any more is reported once, in order.
        QCOMPARE(CanaisInexistentesRegistro({"Zeta", "AN3", "", "Zeta", "Alfa"}, c), (QStringList{"", "Alfa", "Zeta"}));
    }

    void limiteDeCemCanais() {
        QStringList disponiveis = Nomes("D", 20);
        QStringList selecionados = Nomes("S", 99);
        // Ten highlighted with 99 logged: only the first goes, the cap is 100.
        QCOMPARE(MoverCanais(disponiveis, selecionados, {12, 3, 5, 7, 9, 11, 13, 15, 17, 19}, MaximoCanaisRegistro), 1);
        // 99 + 1 = 100 names now logged.
        QCOMPARE(selecionados.size(), 100);
        QCOMPARE(selecionados.last(), QString("D3"));
        QVERIFY(!disponiveis.contains("D3"));
        // At the cap nothing moves and 0 is returned.
        QCOMPARE(MoverCanais(disponiveis, selecionados, {0}, MaximoCanaisRegistro), 0);
        // 20 - 1 = 19 names left available.
        QCOMPARE(disponiveis.size(), 19);
        // Back: no limit, in list order, highlighted ones only.
        QCOMPARE(MoverCanais(selecionados, disponiveis, {99, 0, 1}), 3);
        QCOMPARE(disponiveis.mid(19), (QStringList{"S0", "S1", "D3"}));
        // 100 - 3 = 97 names left selected.
        QCOMPARE(selecionados.size(), 97);
    }

    void seletores_data() {
        // Columns are the picker that was changed, the four values before, and the four values
        // expected after.
        QTest::addColumn<int>("alterado");
        QTest::addColumn<QDate>("di");
        QTest::addColumn<QTime>("hi");
        QTest::addColumn<QDate>("df");
        QTest::addColumn<QTime>("hf");
        QTest::addColumn<QDate>("diEsperada");
        QTest::addColumn<QTime>("hiEsperada");
        QTest::addColumn<QDate>("dfEsperada");
        QTest::addColumn<QTime>("hfEsperada");
        const QDate d5(2030, 1, 5), d6(2030, 1, 6), d9(2030, 1, 9), d10(2030, 1, 10);
        const QTime h8(8, 0), h9(9, 0);
        // Moving the start date past the stop date sets the stop date to the day after the start:
        // a start of 10 Jan with stop 6 Jan gives stop 11 Jan. The times are unchanged.
        QTest::newRow("data início depois do fim")
            << int(crDataInicio) << d10 << h8 << d6 << h9 << d10 << h8 << QDate(2030, 1, 11) << h9;
        // A start date already before the stop changes nothing.
        QTest::newRow("data início antes do fim") << int(crDataInicio) << d5 << h8 << d6 << h9 << d5 << h8 << d6 << h9;
        // Moving the stop date before the start sets the start date to the day before the stop: 6
        // Jan gives start 5 Jan.
        QTest::newRow("data fim antes do início") << int(crDataFim) << d10 << h8 << d6 << h9 << d5 << h8 << d6 << h9;
        // On the same day, a start hour after the stop hour raises the stop hour to it (9:00). On
        // an earlier day nothing changes.
        QTest::newRow("hora início depois, mesmo dia")
            << int(crHoraInicio) << d6 << h9 << d6 << h8 << d6 << h9 << d6 << h9;
        QTest::newRow("hora início depois, dia anterior")
            << int(crHoraInicio) << d5 << h9 << d6 << h8 << d5 << h9 << d6 << h8;
        // On the same day, a stop hour before the start hour lowers the start hour to it. A later
        // stop hour leaves both.
        QTest::newRow("hora fim antes, mesmo dia") << int(crHoraFim) << d9 << h9 << d9 << h8 << d9 << h8 << d9 << h8;
        QTest::newRow("hora fim depois") << int(crHoraFim) << d9 << h8 << d9 << h9 << d9 << h8 << d9 << h9;
    }
    void seletores() {
        QFETCH(int, alterado);
        QFETCH(QDate, di);
        QFETCH(QTime, hi);
        QFETCH(QDate, df);
        QFETCH(QTime, hf);
        // The aggregate order is start date, start time, stop date, stop time.
        T_datas_registro d{di, hi, df, hf};
        // The int from the row is cast back to the control enum naming the changed picker.
        AplicarRegraSeletor(d, ControleRegistros(alterado));
        QTEST(d.dataInicio, "diEsperada");
        QTEST(d.horaInicio, "hiEsperada");
        QTEST(d.dataFim, "dfEsperada");
        QTEST(d.horaFim, "hfEsperada");
    }

    // --- Ticks and locks ---

    void alarmesQueRegistram() {
        T_alarmes a;
        // Only the first NoAlarmesConfigurados entries count, so the fourth alarm is ignored here.
        a.NoAlarmesConfigurados = 3;
        // Alarm 0's bit 3 adds to neither text below.
        a.Alarmes[0] = Alarme(3);
        a.Alarmes[1] = Alarme(BitTerminaRegistro, "Nivel", 4, 2.5f);
        a.Alarmes[2] = Alarme(BitIniciaRegistro, "Forno", 1, 25.0f);
        a.Alarmes[3] = Alarme(BitRegistroEnquantoAtivo);  // not in use
        T_alarmes_registro r = AlarmesDeRegistro(a);
        QVERIFY(r.inicio && r.fim);
        // The text is the channel, the condition and the value with three decimals and a decimal
        // comma; condition 1 reads ">" and 4 reads "<=".
        QCOMPARE(r.textoInicio, QString("Forno > 25,000"));
        QCOMPARE(r.textoFim, QString("Nivel <= 2,500"));
        // An alarm that logs while active names both.
        a.NoAlarmesConfigurados = 4;
        r = AlarmesDeRegistro(a);
        QCOMPARE(r.textoInicio, QString("Forno > 25,000"));
        a.Alarmes[3].NomeCanal = "Porta";
        r = AlarmesDeRegistro(a);
        // Once renamed, the while-active alarm's text wins for both start and stop over the other
        // two alarms.
        QCOMPARE(r.textoInicio, QString("Porta > 25,000"));
        QCOMPARE(r.textoFim, QString("Porta > 25,000"));
        a.NoAlarmesConfigurados = 1;
        // Only alarm 0 counts now, and its bit neither starts nor stops logging.
        r = AlarmesDeRegistro(a);
        QVERIFY(!r.inicio && !r.fim);
    }

    void inicioPorAlarmeTrava() {
        CEstadoRegistros e;
        T_registros r;
        r.DesabilitarRegistros = true;
        r.Trigger = 0;
        r.ModoRegistro = 1;
        // The third argument is the fast-converter flag, as conversorRapido shows. With a start
        // alarm present, by-alarm is ticked and Trigger reads 2, though 0 was stored.
        e.Carregar(r, {true, false, "x", ""}, false);
        QVERIFY(e.Marcado(crInicioAlarme));
        QVERIFY(!e.Habilitado(crGrupoInicio));
        QVERIFY(e.Label42Visivel() && !e.Label45Visivel());
        // The alarm keeps logging on.
        QVERIFY(!e.Marcado(crDesabilitar) && !e.Habilitado(crDesabilitar));
        // No circular memory with a start by alarm.
        QVERIFY(e.Marcado(crFimCheia));
        QVERIFY(!e.Habilitado(crFimCircular));
        QVERIFY(!e.Habilitado(crFimDataHorario));
        // The stored mode 1 becomes 0, the when-full stop, while the start is by alarm.
        QCOMPARE(e.Trigger(), 2);
        QCOMPARE(e.ModoRegistro(), 0);
    }

    void modosSemAlarme() {
        // A stored start or stop by alarm without such an alarm: at once / when full.
        CEstadoRegistros e;
        T_registros r;
        r.Trigger = 2;
        r.ModoRegistro = 3;
        // A tick set before Carregar must not survive it.
        e.Marcar(crInicioAlarme);  // left from an earlier configuration
        e.Carregar(r, {}, false);
        // Trigger 2 and mode 3 both fall back to 0, and with no alarms both by-alarm radios stay
        // locked.
        QCOMPARE(e.Trigger(), 0);
        QCOMPARE(e.ModoRegistro(), 0);
        QVERIFY(!e.Habilitado(crInicioAlarme) && !e.Habilitado(crFimAlarme));
        QVERIFY(e.Habilitado(crGrupoInicio) && e.Habilitado(crGrupoFim));
        // An unknown mode leaves the radios as they were.
        r.Trigger = 9;
        r.ModoRegistro = 2;
        e.Carregar(r, {}, false);
        QCOMPARE(e.Trigger(), 0);
        // Mode 2 is kept and opens the stop pickers, while trigger 0 keeps the start pickers
        // closed.
        QCOMPARE(e.ModoRegistro(), 2);
        QVERIFY(e.Habilitado(crDataFim) && !e.Habilitado(crDataInicio));
    }

    void modbusECircular() {
        CEstadoRegistros e;
        // A default-built record with no alarms and the normal converter is the starting state for
        // every step below.
        e.Carregar(T_registros{}, {}, false);
        // Only by a Modbus command: the start Modbus box is ticked and locked, the stop moment closed.
        e.Marcar(crInicioComandoModbus);
        QVERIFY(e.Marcado(crModbusInicio) && !e.Habilitado(crModbusInicio));
        QVERIFY(!e.Habilitado(crFimDataHorario));
        e.Marcar(crInicioImediato);
        // Leaving the Modbus-only start unlocks the box but keeps its tick.
        QVERIFY(e.Marcado(crModbusInicio) && e.Habilitado(crModbusInicio));

        // The stop "Por Alarme" closes "Somente por comando modbus" and moves the start to "Início imediato".
        e.Marcar(crInicioComandoModbus);
        e.Marcar(crFimAlarme);
        QCOMPARE(e.Trigger(), 0);
        QVERIFY(!e.Habilitado(crInicioComandoModbus));
        e.Marcar(crFimCheia);
        // Leaving the by-alarm stop reopens the Modbus-only start.
        QVERIFY(e.Habilitado(crInicioComandoModbus));

        // A circular memory gives way to "Ao encher a memória" when another start mode is chosen.
        e.Marcar(crFimCircular);
        // The circular stop is mode 1; choosing the start by date resets it to 0.
        QCOMPARE(e.ModoRegistro(), 1);
        e.Marcar(crInicioDataHorario);
        QCOMPARE(e.ModoRegistro(), 0);
        // The start pickers open with the start by date, and the stop pickers only once the stop
        // by date is chosen.
        QVERIFY(e.Habilitado(crDataInicio) && e.Habilitado(crHoraInicio) && !e.Habilitado(crDataFim));
        e.Marcar(crFimDataHorario);
        QVERIFY(e.Habilitado(crDataFim) && e.Habilitado(crHoraFim));
    }

    void conversorRapido() {
        CEstadoRegistros e;
        T_registros r;
        r.TipoMemoria = 1;
        r.ModoRegistro = 1;
        r.PermitirFimComModbus = false;
        // With the fast converter, stop by Modbus is forced on and locked, flash is forced with
        // the SD card locked, and the stored circular mode drops to 0.
        e.Carregar(r, {}, true);
        QVERIFY(e.Marcado(crModbusFim) && !e.Habilitado(crModbusFim));
        QVERIFY(e.Marcado(crFlash) && !e.Habilitado(crSDCard));
        QCOMPARE(e.ModoRegistro(), 0);
        QVERIFY(!e.Habilitado(crFimCircular));
        // The same record with the normal converter gets back the SD card (memory type 1), the
        // circular stop and mode 1.
        e.Carregar(r, {}, false);
        QVERIFY(e.Marcado(crSDCard) && e.Habilitado(crSDCard) && e.Habilitado(crFimCircular));
        QCOMPARE(e.ModoRegistro(), 1);
    }

    void desabilitarRegistros() {
        CEstadoRegistros e;
        T_registros r;
        r.DesabilitarRegistros = true;
        // 100 tenths of a ms ticks the ms unit even while logging is off.
        r.Unidadesde100MS = 100;
        e.Carregar(r, {}, true);
        QVERIFY(e.Marcado(crDesabilitar) && e.Habilitado(crDesabilitar));
        QVERIFY(e.Marcado(crUnidadeMs));
        // Every control from crModbusInicio on, except the two group boxes, is locked. Only the
        // switch itself stays usable.
        for (int c = crModbusInicio; c < NumControlesRegistros; ++c)
            if (c != crGrupoInicio && c != crGrupoFim)
                QVERIFY2(!e.Habilitado(ControleRegistros(c)), qPrintable(QString::number(c)));
        // Switched on again: the page opens with its locks in place.
        e.Marcar(crDesabilitar, false);
        // The fast converter and the absent alarms given to Carregar still apply after switching
        // on.
        QVERIFY(e.Habilitado(crListaSelecionados) && e.Habilitado(crValorIntervalo) && e.Habilitado(crFlash));
        QVERIFY(!e.Habilitado(crSDCard) && !e.Habilitado(crModbusFim) && !e.Habilitado(crInicioAlarme));

        T_form_registros form;
        // PreencherFormRegistros reads the form back from the state, so the forced ticks reach
        // what VerificarFormRegistros and ArmazenarRegistros take.
        PreencherFormRegistros(e, form);
        QVERIFY(!form.desabilitar && form.flash && form.modbusFim);
        QCOMPARE(form.unidade, int(crUnidadeMs));
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRegrasRegistros)
#include "tst_regrasregistros.moc"
