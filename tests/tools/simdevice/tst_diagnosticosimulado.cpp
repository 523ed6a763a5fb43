// The simulated device as a running logger, seen through the program's diagnostics reads: its clock
// ticks and takes a new setting, the live values of its enabled channels move (and only those), a remote
// value reads the same in both of its places, the alarm states follow the values, and the logging
// commands act as the control word allows. Also the standalone program's start values.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "editor/Regrasanalogica.h"
#include "editor/Regrasethernet.h"
#include "editor/Regrasremotas.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"

#include "simdevice/Diagnosticosimulado.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <cstring>

class TstDiagnosticoSimulado : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;
    // The host clock the device runs on, moved by the tests.
    const QDateTime m_inicio{QDate(2023, 3, 10), QTime(14, 0, 0)};
    std::atomic<qint64> m_passadoMs{0};

    CGerenciadorConfiguracao& Config() { return m_b.configuracao; }
    CDispositivoSimulado& Disp() { return m_b.dispositivo; }
    double Segundos() const { return m_passadoMs / 1000.0; }
    void Avancar(double segundos) { m_passadoMs += qint64(segundos * 1000); }

    float FloatNoRegistro(int registrador) {
        const QVector<uint16_t> r = Disp().ObterRegistros(registrador, 2);
        const uint32_t bits = (uint32_t(r[0]) << 16) | r[1];
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private slots:
    void initTestCase() {
        CDiagnosticoSimulado::Instalar(Disp(), [this] { return m_inicio.addMSecs(m_passadoMs); });
        CDiagnosticoSimulado::DefinirIdentidade(Disp());
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(Disp());
        QVERIFY2(m_b.Conectar(false), qPrintable(Disp().UltimoErro()));
        QVERIFY(Config().LoadDiagCanais());
    }
    void cleanup() { CRelogio::DefinirFonte({}); }

    // The configuration the device starts with is one the editor accepts as read: a technician who reads
    // it and steps through the pages to send it back is not stopped by a value the device never had.
    void configuracaoDemonstracaoAceitaPeloEditor() {
        QVERIFY(Config().LoadInterfaceSerial());
        QVERIFY(Config().LoadInterfaceEthernet());
        QVERIFY(Config().LoadCanaisAnalogicos());
        QVERIFY(Config().LoadCanaisRemotos());

        T_interf_ethernet ethernet = Config().ObterInterfaceEthernet();
        int servico = -1;
        const T_resultado_pagina rede = AvancarInterfaceEthernet(
            FormInterfaceEthernet(ethernet, Config().ObterInterfaceSerial().Modo), ethernet, servico);
        QVERIFY2(rede.aceito, qPrintable(rede.chave));

        const T_canais_analogicos analogicos = Config().ObterCanaisAnalogicos();
        const T_intervalo_texto intervalo = TextoIntervalo(analogicos.IntervaloVarredura);
        const T_resultado_pagina varredura =
            VerificarIntervaloAvanco(intervalo.texto, intervalo.segundos, 4, analogicos.ConversorADInterno);
        QVERIFY2(varredura.aceito, qPrintable(varredura.chave));

        T_canais_remotos remotos = Config().ObterCanaisRemotos();
        const T_resultado_pagina remota = AvancarCanaisRemotos(FormConfigRemotos(remotos), false, false, remotos);
        QVERIFY2(remota.aceito, qPrintable(remota.chave));
    }

    void relogio() {
        QVERIFY(Config().LoadDiagValrGeral());
        const double t0 = Config().ObterDiagValrGeral().Relogio;
        Avancar(61);
        QVERIFY(Config().LoadDiagValrGeral());
        QCOMPARE(CDataHora::ParaQDateTime(Config().ObterDiagValrGeral().Relogio),
                 CDataHora::ParaQDateTime(t0).addSecs(61));

        // The PC's time set into the device; from then on the device runs from there.
        const QDateTime pc(QDate(2030, 1, 31), QTime(23, 59, 58));
        CRelogio::DefinirFonte([pc] { return pc; });
        QVERIFY(Config().SincronizarRelogio());
        Avancar(3);
        QVERIFY(Config().LoadDiagValrGeral());
        QCOMPARE(CDataHora::ParaQDateTime(Config().ObterDiagValrGeral().Relogio), pc.addSecs(3));
    }

    // Every enabled channel's value follows its curve; the values of disabled channels are not touched.
    void valores() {
        const T_mapa_canais canais{{"Caldeira", tcAnalogico}, {"Exaustao", tcAnalogico}, {"Bomba", tcDigital},
                                   {"Porta", tcDigital},      {"Vazao", tcRemoto},       {"Soma", tcVirtual}};
        T_mapa_valores anterior;
        for (int passo = 0; passo < 2; ++passo) {
            Avancar(7.5);
            QVERIFY(Config().LoadDiagValores(canais));
            const T_mapa_valores v = Config().ObterDiagValores();
            const double t = Segundos();
            QCOMPARE(v.value("Caldeira"), CDiagnosticoSimulado::ValorAnalogico(0, t));
            QCOMPARE(v.value("Exaustao"), CDiagnosticoSimulado::ValorAnalogico(3, t));
            QCOMPARE(v.value("Bomba"), CDiagnosticoSimulado::NivelDigital(0, t) ? 1.0f : 0.0f);
            QCOMPARE(v.value("Porta"), CDiagnosticoSimulado::NivelDigital(1, t) ? 1.0f : 0.0f);
            QCOMPARE(v.value("Vazao"), float(CDiagnosticoSimulado::ValorRemoto(1, t)));
            // The same remote value as a single with the other live values.
            QCOMPARE(FloatNoRegistro(256 + 2), v.value("Vazao"));
            QCOMPARE(v.value("Soma"),
                     CDiagnosticoSimulado::ValorAnalogico(0, t) + CDiagnosticoSimulado::ValorAnalogico(1, t));
            QVERIFY(v != anterior);
            anterior = v;
        }
        QCOMPARE(Disp().ObterRegistros(224 + 2 * 4, 8), QVector<uint16_t>(8, 0));  // analog 4-7 disabled
        QCOMPARE(Disp().ObterRegistro(32 + 2), uint16_t(0));
    }

    // The demonstration alarms: "Caldeira" > 22, "Bomba" == 1, "Pressao" > 110.
    void estadosAlarmes() {
        for (int passo = 0; passo < 12; ++passo) {
            Avancar(5);
            QVERIFY(Config().LoadDiagStatusAlarmes());
            const double t = Segundos();
            T_status_alarmes esperado{};
            esperado[0] = CDiagnosticoSimulado::ValorAnalogico(0, t) > 22.0f;
            esperado[1] = CDiagnosticoSimulado::NivelDigital(0, t);
            esperado[2] = CDiagnosticoSimulado::ValorRemoto(0, t) > 110;
            QCOMPARE(Config().ObterDiagStatusAlarmes(), esperado);
        }
    }

    // 990: 1 starts logging, 2 ends it, each only when register 1404 allows it and logging is not off.
    void comandos_data() {
        QTest::addColumn<int>("controle");
        QTest::addColumn<int>("estadoAposFim");
        QTest::addColumn<int>("estadoAposInicio");
        QTest::newRow("both allowed") << 0x6000 << 0 << 1;
        QTest::newRow("only the start") << 0x4000 << 1 << 1;
        QTest::newRow("only the end") << 0x2000 << 0 << 0;
        QTest::newRow("logging off") << 0xE000 << 1 << 1;
    }
    void comandos() {
        QFETCH(int, controle);
        QFETCH(int, estadoAposFim);
        QFETCH(int, estadoAposInicio);
        Disp().DefinirRegistro(1404, uint16_t(controle));
        Disp().DefinirRegistro(768, 1);
        QVERIFY(Config().EscreverComando(2));
        QVERIFY(Config().LoadDiagValrGeral());
        QCOMPARE(Config().ObterDiagValrGeral().StatusAquisicao, estadoAposFim);
        QVERIFY(Config().EscreverComando(1));
        QVERIFY(Config().LoadDiagValrGeral());
        QCOMPARE(Config().ObterDiagValrGeral().StatusAquisicao, estadoAposInicio);
    }

    // Switching logging off in the control word stops it.
    void registrosDesligados() {
        Disp().DefinirRegistro(768, 1);
        uint16_t palavra = 0x8000;
        QVERIFY(m_b.comunicacao.ObterGerenciadorEthernet()->Requisicao(6, &palavra, 1, 1404));
        QCOMPARE(Disp().ObterRegistro(768), uint16_t(0));
    }

    // The standalone program starts as a running logger; with --blank and --no-records every register
    // starts at 0 (the clock still ticks).
    void programaAutonomo_data() {
        QTest::addColumn<bool>("vazio");
        QTest::newRow("default") << false;
        QTest::newRow("blank") << true;
    }
    void programaAutonomo() {
        QFETCH(bool, vazio);
        QProcess sim;
        QStringList args{"--tcp", "0"};
        if (vazio)
            args << "--blank"
                 << "--no-records";
        sim.start(VELTRACORDO_SIMULADOR, args);
        QVERIFY(sim.waitForStarted());
        QByteArray saida;
        while (!saida.contains("Modbus TCP") && sim.waitForReadyRead(5000)) saida += sim.readAllStandardOutput();
        const auto m = QRegularExpression("port (\\d+)").match(QString::fromLocal8Bit(saida));
        QVERIFY2(m.hasMatch(), saida.constData());

        CGerenciadorComunicacao comunicacao;
        CGerenciadorConfiguracao config;
        config.DefinirComunicacao(&comunicacao);
        QVERIFY(comunicacao.ConectarEthernet("127.0.0.1", m.captured(1), "1000", "0"));
        QVERIFY(config.LoadDiagInfoGeral());
        QVERIFY(config.LoadDiagValrGeral());
        QVERIFY(config.LoadDiagCanais());
        comunicacao.Desconectar();
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));

        QCOMPARE(config.ObterDiagInfoGeral().NumeroSerie, QString(vazio ? "00000000" : "00123456"));
        QCOMPARE(config.ObterDiagInfoCanal().SecaoAnalogica.Canais[0].CanalHabilitado, !vazio);
        const QDateTime relogio = CDataHora::ParaQDateTime(config.ObterDiagValrGeral().Relogio);
        QVERIFY(qAbs(relogio.secsTo(QDateTime::currentDateTime())) < 60);
    }
};

QTEST_GUILESS_MAIN(TstDiagnosticoSimulado)
#include "tst_diagnosticosimulado.moc"
