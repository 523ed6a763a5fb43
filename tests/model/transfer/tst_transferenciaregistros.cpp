// The logging settings against the simulated device: the control word, the moments split into
// registers and put together again with their fallbacks, the channel masks, logging off, and failures.
#include "common/Ambienteteste.h"
#include "common/Consultasdispositivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

#include <limits>

// Drives the logging section of a configuration manager against the simulated device over one
// Ethernet link, opened once for the whole case; every slot starts from `init`, so a case's
// injected failures and registers do not carry into the next.
class TstTransferenciaRegistros : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;

    // The fixed clock the tests install, so a moment read with no valid time falls back to a known
    // 09:08:07.
    static const QDateTime Agora() { return QDateTime(QDate(2024, 5, 6), QTime(9, 8, 7)); }

    // Every field away from its default.
    static T_registros Completo() {
        T_registros r;
        r.DesabilitarRegistros = false;
        r.PermitirIniciComModbus = true;
        r.PermitirFimComModbus = true;
        r.Trigger = 2;
        r.ModoRegistro = 3;
        r.TipoMemoria = 1;
        r.Unidadesde100MS = 0;
        // Day fractions as `CDataHora` builds them: `Horario` is a time of day only, the other two
        // carry a date and a time.
        r.Horario = CDataHora::DeHora(QTime(1, 2, 3));
        r.HorarioInicial = CDataHora::Compor(QDate(2012, 4, 20), QTime(13, 5, 9));
        r.HorarioFinal = CDataHora::Compor(QDate(2031, 12, 31), QTime(23, 59, 58));
        // Every second analog, every third remote from index 1, and every fifth virtual channel,
        // plus virtual 127 as the highest bit of the last virtual mask register.
        for (std::size_t i = 0; i < r.CanaisAnalogicos.size(); i += 2) r.CanaisAnalogicos[i] = true;
        r.CanaisDigitais[7] = true;
        for (std::size_t i = 1; i < r.CanaisRemotos.size(); i += 3) r.CanaisRemotos[i] = true;
        for (std::size_t i = 0; i < r.CanaisVirtuais.size(); i += 5) r.CanaisVirtuais[i] = true;
        r.CanaisVirtuais[127] = true;
        return r;
    }

    // The current record set to values no read gives.
    T_registros Sujar() {
        T_registros r;
        // 99 and -3.5 lie outside what any register decodes to, so a field that still holds them
        // after a load was not read.
        r.Trigger = r.ModoRegistro = r.TipoMemoria = r.Unidadesde100MS = 99;
        r.Horario = r.HorarioInicial = r.HorarioFinal = -3.5;
        r.HabilitaCriptografia = true;
        r.ChaveCriptografia = "abc123";
        r.CanaisAnalogicos.fill(true);
        r.CanaisDigitais.fill(true);
        r.CanaisRemotos.fill(true);
        r.CanaisVirtuais.fill(true);
        // Stored in the manager so a later load starts from this record; the returned copy lets a
        // test tell which fields the load overwrote.
        m_b.configuracao.DefinirRegistros(r);
        return r;
    }

private slots:
    // `false` picks the Ethernet link, as in the general settings test's `Links` rows.
    void initTestCase() { QVERIFY2(m_b.Conectar(false), qPrintable(m_b.dispositivo.UltimoErro())); }
    void init() {
        Recomecar(m_b);
        // Set again before each case so a load that falls back to the current time always sees
        // `Agora()`.
        CRelogio::DefinirFonte([] { return Agora(); });
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }

    void palavraControle_data() {
        QTest::addColumn<bool>("desabilitar");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<bool>("fim");
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("palavra");
        // Logging off is bit 15, trigger the low nibble and mode bits 4 to 7: 0x8000 | (2 << 4) |
        // 1 = 0x8021; a Modbus start is bit 14 and a Modbus stop bit 13.
        QTest::newRow("off, start at a moment, stop at a moment") << true << false << false << 1 << 2 << 0x8021;
        QTest::newRow("Modbus start, circular") << false << true << false << 3 << 1 << 0x4013;
        QTest::newRow("Modbus stop") << false << false << true << 0 << 0 << 0x2000;
        // 17 is written unmasked as 0x0011, so the read gives back trigger 1 and mode 1.
        QTest::newRow("trigger 17 sent whole") << false << false << false << 17 << 0 << 17;
        QTest::newRow("15 and 15") << false << false << false << 15 << 15 << 0xFF;
    }
    void palavraControle() {
        QFETCH(bool, desabilitar);
        QFETCH(bool, inicio);
        QFETCH(bool, fim);
        QFETCH(int, trigger);
        QFETCH(int, modo);
        QFETCH(int, palavra);
        T_registros r = Completo();
        r.DesabilitarRegistros = desabilitar;
        r.PermitirIniciComModbus = inicio;
        r.PermitirFimComModbus = fim;
        r.Trigger = trigger;
        r.ModoRegistro = modo;
        QVERIFY(m_b.configuracao.SaveRegistros(r));
        QCOMPARE(m_b.dispositivo.Escritas().first(), (QPair<int, uint16_t>(1404, uint16_t(palavra))));
        // Logging off sends the control word alone.
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), desabilitar ? 1 : RequisicoesRegistros(true));

        // Dirtied only after the save, so the device already holds the written word when the load
        // runs.
        const T_registros antes = Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadRegistros());
        const T_registros lido = m_b.configuracao.ObterRegistros();
        QCOMPARE(lido.DesabilitarRegistros, desabilitar);
        QCOMPARE(lido.PermitirIniciComModbus, inicio);
        QCOMPARE(lido.PermitirFimComModbus, fim);
        // Both nibbles are taken from the expected word, not from the fields written, which is
        // what makes the trigger 17 row pass.
        QCOMPARE(lido.Trigger, palavra & 0xF);
        QCOMPARE(lido.ModoRegistro, (palavra >> 4) & 0xF);
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), desabilitar ? 1 : RequisicoesRegistros(false));
        // With logging off the load stops after the control word, so no other field is touched.
        if (desabilitar) {
            // Everything but the control word keeps what it held.
            T_registros esperado = antes;
            esperado.DesabilitarRegistros = desabilitar;
            esperado.PermitirIniciComModbus = inicio;
            esperado.PermitirFimComModbus = fim;
            esperado.Trigger = lido.Trigger;
            esperado.ModoRegistro = lido.ModoRegistro;
            QVERIFY(VerificarIgual(lido, esperado));
        }
    }

    void escritaCompleta() {
        T_registros r = Completo();
        // The 750 ms is dropped: only whole seconds reach 1407.
        r.HorarioInicial = CDataHora::Compor(QDate(2012, 4, 20), QTime(13, 5, 9, 750));
        // A zero date part goes out as 30 December 1899, as 1416 to 1418 show.
        r.HorarioFinal = CDataHora::DeHora(QTime(7, 6, 5));  // a time of day with no date part
        r.Horario = CDataHora::DeHora(QTime(0, 5, 0));
        // Truncated to 16 bits: 70000 − 65536 = 4464 in 1426.
        r.Unidadesde100MS = 70000;
        r.CanaisAnalogicos.fill(true);
        r.CanaisDigitais.fill(false);
        r.CanaisDigitais[0] = true;
        r.CanaisRemotos.fill(false);
        r.CanaisRemotos[16] = true;
        r.CanaisVirtuais.fill(false);
        r.CanaisVirtuais[127] = true;
        QVERIFY(m_b.configuracao.SaveRegistros(r));
        // 1404 is 0x6032: Modbus start and stop bits, mode 3, trigger 2. Each mask register holds
        // 16 channels: remote 16 is bit 0 of the second remote register 1487, and virtual 127 is
        // bit 15 of the eighth virtual register 1497.
        const QList<QPair<int, uint16_t>> esperado{
            {1404, 0x6032}, {1419, 1},                                                    //
            {1407, 9},      {1408, 5}, {1409, 13}, {1410, 20}, {1411, 4},  {1412, 2012},  //
            {1413, 5},      {1414, 6}, {1415, 7},  {1416, 30}, {1417, 12}, {1418, 1899},  //
            {1426, 4464},   {1427, 0}, {1428, 5},  {1429, 0},                             //
            {1484, 0x00FF}, {1485, 1}, {1486, 0},  {1487, 1},  {1488, 0},  {1489, 0},     //
            {1490, 0},      {1491, 0}, {1492, 0},  {1493, 0},  {1494, 0},  {1495, 0},    {1496, 0}, {1497, 0x8000}};
        // The control word, then the register table; each value as above.
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), QList<int>{RegistradoresDispositivo::ControleRegistros} +
                                                         RegistradoresTabela(CamposRegistradores::Registros));
        // Checked by containment, since the order is already checked as the register list.
        const auto escritas = m_b.dispositivo.Escritas();
        for (const auto& e : esperado) QVERIFY2(escritas.contains(e), qPrintable(QString::number(e.first)));
    }

    void idaEVolta() {
        const T_registros r = Completo();
        QVERIFY(m_b.configuracao.SaveRegistros(r));
        const T_registros antes = Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadRegistros());
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesRegistros(false));
        T_registros esperado = r;
        // The encryption switch and key belong to the file only.
        esperado.HabilitaCriptografia = antes.HabilitaCriptografia;
        esperado.ChaveCriptografia = antes.ChaveCriptografia;
        QVERIFY(VerificarIgual(m_b.configuracao.ObterRegistros(), esperado));
        // Compared exactly as well, so whole-second moments survive the split and rejoin without
        // drift.
        QCOMPARE(m_b.configuracao.ObterRegistros().HorarioInicial, r.HorarioInicial);
        QCOMPARE(m_b.configuracao.ObterRegistros().HorarioFinal, r.HorarioFinal);
    }

    // A moment that cannot be split leaves its group out and the write goes on.
    void momentoSemCalendario_data() {
        QTest::addColumn<double>("valor");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        // Finite but past what the year register can take, so only the final moment's group is
        // dropped.
        QTest::newRow("year 10000") << CDataHora::DeData(QDate(10000, 1, 1));
    }
    void momentoSemCalendario() {
        QFETCH(double, valor);
        T_registros r = Completo();
        r.HorarioFinal = valor;
        r.Horario = valor;
        QVERIFY(m_b.configuracao.SaveRegistros(r));
        const QList<int> escritos = RegistrosEscritos(m_b.dispositivo);
        // The whole final moment group is left out, not just the bad part.
        for (int reg = 1413; reg <= 1418; ++reg) QVERIFY(!escritos.contains(reg));
        // The interval's seconds go out for year 10000, because its time of day still splits; NaN
        // and infinity have none.
        QCOMPARE(escritos.contains(1427), std::isfinite(valor));  // the year plays no part in the interval
        QVERIFY(escritos.contains(1412));
        QCOMPARE(escritos.last(), 1497);
    }

    void leituraDeMomentos_data() {
        QTest::addColumn<QVector<uint16_t>>("inicial");    // 1407-1412
        QTest::addColumn<QVector<uint16_t>>("final");      // 1413-1418
        QTest::addColumn<QVector<uint16_t>>("intervalo");  // 1427-1429
        QTest::addColumn<QDateTime>("esperadoInicial");
        QTest::addColumn<QDateTime>("esperadoFinal");
        QTest::addColumn<QTime>("esperadoIntervalo");
        // Registers run seconds, minutes, hours, day, month, year, so this reads as 4 May 2020
        // 03:02:01.
        const QVector<uint16_t> valido{1, 2, 3, 4, 5, 2020};
        const QDateTime momentoValido(QDate(2020, 5, 4), QTime(3, 2, 1));
        QTest::newRow("valid") << valido << QVector<uint16_t>{0, 30, 8, 29, 2, 2024} << QVector<uint16_t>{59, 59, 23}
                               << momentoValido << QDateTime(QDate(2024, 2, 29), QTime(8, 30)) << QTime(23, 59, 59);
        // 31 February keeps the time read, 08:30, on the date fallback 30 December 2009.
        QTest::newRow("no such date") << valido << QVector<uint16_t>{0, 30, 8, 31, 2, 2012}
                                      << QVector<uint16_t>{0, 0, 0} << momentoValido
                                      << QDateTime(QDate(2009, 12, 30), QTime(8, 30)) << QTime(0, 0);
        QTest::newRow("29 February not leap")
            << valido << QVector<uint16_t>{0, 0, 1, 29, 2, 2023} << QVector<uint16_t>{0, 0, 0} << momentoValido
            << QDateTime(QDate(2009, 12, 30), QTime(1, 0)) << QTime(0, 0);
        // Hour 24 keeps the valid date and falls back to 00:00.
        QTest::newRow("hour 24") << QVector<uint16_t>{0, 0, 24, 4, 5, 2020} << valido << QVector<uint16_t>{0, 0, 0}
                                 << QDateTime(QDate(2020, 5, 4), QTime(0, 0)) << momentoValido << QTime(0, 0);
        // A bad date and a bad time both fall back, giving 30 December 2009 00:00, while hour 25
        // in the interval falls back to the clock's time of day.
        QTest::newRow("nothing valid") << QVector<uint16_t>{60, 0, 0, 0, 0, 0} << QVector<uint16_t>{0, 0, 0, 1, 1, 0}
                                       << QVector<uint16_t>{0, 0, 25} << QDateTime(QDate(2009, 12, 30), QTime(0, 0))
                                       << QDateTime(QDate(2009, 12, 30), QTime(0, 0)) << Agora().time();
        QTest::newRow("interval minute 60")
            << valido << valido << QVector<uint16_t>{0, 60, 0} << momentoValido << momentoValido << Agora().time();
    }
    void leituraDeMomentos() {
        QFETCH(QVector<uint16_t>, inicial);
        QFETCH(QVector<uint16_t>, final);
        QFETCH(QVector<uint16_t>, intervalo);
        QFETCH(QDateTime, esperadoInicial);
        QFETCH(QDateTime, esperadoFinal);
        QFETCH(QTime, esperadoIntervalo);
        m_b.dispositivo.DefinirRegistros(1407, inicial);
        m_b.dispositivo.DefinirRegistros(1413, final);
        m_b.dispositivo.DefinirRegistros(1427, intervalo);
        QVERIFY(m_b.configuracao.LoadRegistros());
        const T_registros lido = m_b.configuracao.ObterRegistros();
        QCOMPARE(CDataHora::ParaQDateTime(lido.HorarioInicial), esperadoInicial);
        QCOMPARE(CDataHora::ParaQDateTime(lido.HorarioFinal), esperadoFinal);
        QCOMPARE(CDataHora::ParaHora(lido.Horario), esperadoIntervalo);
        // Whatever the registers hold, the interval is always read with the base date.
        QCOMPARE(CDataHora::ParaData(lido.Horario), CDataHora::DataBase());
    }

    void numerosComSinal() {
        // Both are read as signed 16-bit values: 65535 gives −1 and 65534 gives −2.
        m_b.dispositivo.DefinirRegistro(1426, 65535);
        m_b.dispositivo.DefinirRegistro(1419, 65534);
        QVERIFY(m_b.configuracao.LoadRegistros());
        QCOMPARE(m_b.configuracao.ObterRegistros().Unidadesde100MS, -1);
        QCOMPARE(m_b.configuracao.ObterRegistros().TipoMemoria, -2);
    }

    // A failed number ends the read; what was stored before stays.
    void falhaEmNumero() {
        // Saved first, so fields read before 1426, such as memory type 1 and the final moment,
        // hold values that differ from the dirtied record.
        QVERIFY(m_b.configuracao.SaveRegistros(Completo()));
        const T_registros antes = Sujar();
        m_b.dispositivo.InjetarFalha(1426, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadRegistros());
        const T_registros lido = m_b.configuracao.ObterRegistros();
        QCOMPARE(lido.TipoMemoria, 1);
        QCOMPARE(lido.HorarioFinal, Completo().HorarioFinal);
        QCOMPARE(lido.Unidadesde100MS, antes.Unidadesde100MS);
        QCOMPARE(lido.Horario, antes.Horario);
        QVERIFY(lido.CanaisAnalogicos == antes.CanaisAnalogicos);
    }

    // A failed request inside a moment keeps the part the group before read, goes on, and the section
    // reports the failure at its end.
    void falhaEmMomento() {
        // The final group's year at 1418 will fail, so its day, month and time join with 2020, the
        // year read just before from 1412.
        m_b.dispositivo.DefinirRegistros(1407, {1, 2, 3, 4, 5, 2020});
        m_b.dispositivo.DefinirRegistros(1413, {6, 7, 8, 9, 10, 2021});
        m_b.dispositivo.DefinirRegistro(1490, 0x0001);
        m_b.dispositivo.InjetarFalha(1418, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadRegistros());
        const T_registros lido = m_b.configuracao.ObterRegistros();
        QCOMPARE(CDataHora::ParaQDateTime(lido.HorarioFinal), QDateTime(QDate(2020, 10, 9), QTime(8, 7, 6)));
        // Set through 1490 bit 0, the first virtual register, which is read only if the load went
        // on past the moment.
        QVERIFY(lido.CanaisVirtuais[0]);  // read to the end
    }

    void falhaEmMascara() {
        // Unlike a moment, a failed mask ends the read: the register at 1488 holds remote channels
        // 32 to 47, so the virtual masks from 1490 are never asked for.
        m_b.dispositivo.DefinirRegistro(1484, 0x00FF);
        m_b.dispositivo.InjetarFalha(1488, CDispositivoSimulado::Falha::Excecao, -1);
        const T_registros antes = Sujar();
        QVERIFY(!m_b.configuracao.LoadRegistros());
        const T_registros lido = m_b.configuracao.ObterRegistros();
        QVERIFY(lido.CanaisDigitais == decltype(lido.CanaisDigitais){});  // read: all 0
        QVERIFY(lido.CanaisRemotos == antes.CanaisRemotos);               // failed: as they were
        QVERIFY(lido.CanaisVirtuais == antes.CanaisVirtuais);             // not reached
        QVERIFY(!RegistrosLidos(m_b.dispositivo).contains(1490));
    }

    void falhaDeEscrita() {
        // The memory type is the write's second register, so only the control word gets through
        // before the failure.
        m_b.dispositivo.InjetarFalha(1419, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.SaveRegistros(Completo()));
        QCOMPARE(m_b.dispositivo.ObterRegistro(1404), uint16_t(0x6032));
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(1407));
    }

    void semLigacao() {
        // A communication manager never connected: loads succeed with nothing changed, saves fail,
        // and the bench's device sees no request.
        CGerenciadorComunicacao desligado;
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&desligado);
        const T_registros antes = g.ObterRegistros();
        QVERIFY(!g.SaveRegistros(Completo()));
        QVERIFY(g.LoadRegistros());
        QVERIFY(VerificarIgual(g.ObterRegistros(), antes));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaRegistros)
#include "tst_transferenciaregistros.moc"
