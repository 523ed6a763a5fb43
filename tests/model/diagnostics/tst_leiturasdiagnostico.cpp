// The diagnostics reads against the simulated device: register contents in, record fields out (serial
// number and MAC texts, firmware, the clock and its fallbacks, memory sizes, alarm bits, every kind of
// live value), the request order, where a failure stops a read, the results without a link, the clock
// setting with configuration mode, and the logging bits and command.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Consultasdispositivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "link/Gerenciadorcomunicacao.h"

#include "simdevice/Diagnosticosimulado.h"

#include <QtTest>

using Falha = CDispositivoSimulado::Falha;
using Registros = QList<QPair<int, uint16_t>>;

Q_DECLARE_METATYPE(Registros)

namespace {

// The identity's requests in order: tag, model, serial halves, firmware, the RS485 port (stop bits before
// parity), the Ethernet switch, the address, the MAC.
QList<int> RequisicoesIdentidade() {
    return CBancadaTransferencia::Faixa(2520, 8) + CBancadaTransferencia::Faixa(5232, 8) +
           QList<int>{0, 1, 2, 1504, 1505, 1506, 1508, 1507, 5497, 648, 649, 10002, 10003};
}

QList<int> RequisicoesStatus(bool comCartao) {
    QList<int> r = CBancadaTransferencia::Faixa(738, 6) +
                   QList<int>{1504, 1505, 1506, 1508, 1507, 648, 649, 769, 754, 763, 764, 765, 766, 745};
    if (comCartao) r += CBancadaTransferencia::Faixa(746, 8);
    return r + QList<int>{768, 771};
}

double DataHora(int ano, int mes, int dia, int h, int m, int s) {
    return CDataHora::Compor(QDate(ano, mes, dia), QTime(h, m, s));
}

}  // namespace

class TstLeiturasDiagnostico : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;

    CGerenciadorConfiguracao& Config() { return m_b.configuracao; }
    CDispositivoSimulado& Disp() { return m_b.dispositivo; }
    void Definir(const Registros& registros) {
        for (const auto& r : registros) Disp().DefinirRegistro(r.first, r.second);
    }
    static void Links() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("RS485") << true;
        QTest::newRow("Ethernet") << false;
    }

private slots:
    void initTestCase() {
        QVERIFY2(Disp().IniciarTcp(), qPrintable(Disp().UltimoErro()));
        QVERIFY2(Disp().IniciarRtu(1), qPrintable(Disp().UltimoErro()));
    }
    void init() {
        m_b.Desconectar();
        Recomecar(m_b);
        QVERIFY(m_b.Conectar(false));
    }
    void cleanup() { CRelogio::DefinirFonte({}); }

    // The whole identity over both links, in the device's order, one register per request.
    void identidade_data() { Links(); }
    void identidade() {
        QFETCH(bool, serial);
        m_b.Desconectar();
        QVERIFY(m_b.Conectar(serial));
        CDiagnosticoSimulado::DefinirIdentidade(Disp());
        QVERIFY(Config().LoadDiagInfoGeral());
        const T_TDIAGINFOGERAL d = Config().ObterDiagInfoGeral();
        QCOMPARE(d.TagEquipamento, QString("Simulador"));
        QCOMPARE(d.Modelo, QString("Veltracordo 8A"));
        QCOMPARE(d.NumeroSerie, QString("00123456"));
        QCOMPARE(d.VersaoFirmware, 2.15);
        QCOMPARE(d.ModoSerial, 2);
        QCOMPARE(d.EnderecoSerial, 1);
        QCOMPARE(d.BaudRateSerial, 4);
        QCOMPARE(d.ParidadeSerial, 2);
        QCOMPARE(d.BitsParadaSerial, 0);
        QCOMPARE(d.EthernetHabilitada, 1);
        QCOMPARE(d.IPEquipamento, QString("127.0.0.1"));
        QCOMPARE(d.EnderecoMAC, QString("02:5C:3E:12:34:56"));
        QCOMPARE(m_b.Registros(), RequisicoesIdentidade());
        QVERIFY(m_b.VerificarUmRegistroPorRequisicao(3));
    }

    // The texts that the identity builds from numbers.
    void identidadeTextos_data() {
        QTest::addColumn<Registros>("registros");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<double>("firmware");
        QTest::addColumn<QString>("mac");
        QTest::newRow("short halves padded") << Registros{{0, 7}, {1, 12345}, {2, 123}, {10002, 0x12}, {10003, 0x3456}}
                                             << "00072345" << 1.23 << "02:5C:3E:12:34:56";
        QTest::newRow("long half cut") << Registros{{0, 12345}, {1, 6}, {2, 100}, {10002, 0}, {10003, 0x00FF}}
                                       << "23450006" << 1.0 << "02:5C:3E:00:00:FF";
        // The serial halves are unsigned, as the download library reads them (65535 and 52768 make the
        // collection folder 55352768); the firmware is signed.
        QTest::newRow("registers above 0x7FFF")
            << Registros{{0, 65535}, {1, 52768}, {2, 65535}, {10002, 0x1AB}, {10003, 0xA0B}} << "55352768" << -0.01
            << "02:5C:3E:1AB:0A:0B";
        QTest::newRow("halves of 0") << Registros{{0, 0}, {1, 0}, {2, 0}, {10002, 0}, {10003, 0}} << "00000000" << 0.0
                                     << "02:5C:3E:00:00:00";
        QTest::newRow("MAC octet above 0x7FFF") << Registros{{0, 1}, {1, 2}, {2, 0}, {10002, 0x8000}, {10003, 0xFFFF}}
                                                << "00010002" << 0.0 << "02:5C:3E:FFFF8000:FF:FF";
    }
    void identidadeTextos() {
        QFETCH(Registros, registros);
        QFETCH(QString, serie);
        QFETCH(double, firmware);
        QFETCH(QString, mac);
        Definir(registros);
        QVERIFY(Config().LoadDiagInfoGeral());
        const T_TDIAGINFOGERAL d = Config().ObterDiagInfoGeral();
        QCOMPARE(d.NumeroSerie, serie);
        QCOMPARE(d.VersaoFirmware, firmware);
        QCOMPARE(d.EnderecoMAC, mac);
    }

    // A failed request ends the read; the fields before it keep their new values. A failing text or
    // address gives its fallback and does not end it.
    void identidadeFalhas_data() {
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("mac");
        // clang-format off
        QTest::newRow("tag, a later register") << 2523 << true << " " << "00990001" << "02:5C:3E:AB:CD:EF";
        QTest::newRow("address") << 648 << true << "Novo" << "00990001" << "02:5C:3E:AB:CD:EF";
        QTest::newRow("serial number") << 1 << false << "Novo" << "00123456" << "02:5C:3E:12:34:56";
        QTest::newRow("MAC end") << 10003 << false << "Novo" << "00990001" << "02:5C:3E:AB";
        // clang-format on
    }
    void identidadeFalhas() {
        QFETCH(int, registro);
        QFETCH(bool, resultado);
        QFETCH(QString, tag);
        QFETCH(QString, serie);
        QFETCH(QString, mac);
        CDiagnosticoSimulado::DefinirIdentidade(Disp());
        QVERIFY(Config().LoadDiagInfoGeral());
        Disp().DefinirTexto(2520, 8, "Novo");
        Disp().DefinirRegistros(0, {99, 1});
        Disp().DefinirRegistros(10002, {0xAB, 0xCDEF});
        Disp().InjetarFalha(registro, Falha::Excecao, -1);
        QCOMPARE(Config().LoadDiagInfoGeral(), resultado);
        const T_TDIAGINFOGERAL d = Config().ObterDiagInfoGeral();
        QCOMPARE(d.TagEquipamento, tag);
        QCOMPARE(d.NumeroSerie, serie);
        QCOMPARE(d.EnderecoMAC, mac);
        QCOMPARE(d.IPEquipamento, QString(registro == 648 ? "" : "127.0.0.1"));
    }

    // The device clock: registers 738-743 (seconds to year); a date or time that does not exist falls back
    // on its own.
    void relogio_data() {
        QTest::addColumn<QList<int>>("campos");
        QTest::addColumn<double>("esperado");
        QTest::newRow("valid") << QList<int>{9, 5, 13, 20, 4, 2012} << DataHora(2012, 4, 20, 13, 5, 9);
        QTest::newRow("31 February") << QList<int>{31, 59, 23, 31, 2, 2012} << DataHora(2009, 12, 30, 23, 59, 31);
        QTest::newRow("hour 24") << QList<int>{0, 0, 24, 24, 12, 2012} << DataHora(2012, 12, 24, 0, 0, 0);
        QTest::newRow("both wrong") << QList<int>{60, 0, 0, 0, 13, 2012} << DataHora(2009, 12, 30, 0, 0, 0);
        QTest::newRow("29 February of a leap year")
            << QList<int>{1, 2, 3, 29, 2, 2024} << DataHora(2024, 2, 29, 3, 2, 1);
    }
    void relogio() {
        QFETCH(QList<int>, campos);
        QFETCH(double, esperado);
        for (int k = 0; k < 6; ++k) Disp().DefinirRegistro(738 + k, uint16_t(campos[k]));
        QVERIFY(Config().LoadDiagValrGeral());
        QCOMPARE(Config().ObterDiagValrGeral().Relogio, esperado);
    }

    // Sizes are unsigned words, most significant first: a low word of 0x8000 or more must not set the high
    // bits. Without a card nothing of 746-753 is read and the last card's sizes stay.
    void tamanhos_data() {
        QTest::addColumn<Registros>("registros");
        QTest::addColumn<uint>("capacidadeFlash");
        QTest::addColumn<uint>("livreFlash");
        QTest::addColumn<quint64>("capacidadeSD");
        QTest::addColumn<quint64>("livreSD");
        QTest::newRow("small") << Registros{{763, 0}, {764, 1000}, {765, 0}, {766, 10}, {745, 1}, {749, 3}, {753, 4}}
                               << 1000u << 10u << quint64(3) << quint64(4);
        QTest::newRow("low words above 0x7FFF")
            << Registros{{763, 0x0001}, {764, 0x8000}, {765, 0x0000}, {766, 0xFFFF}, {745, 1}, {746, 0},     {747, 0},
                         {748, 0x0001}, {749, 0x8000}, {750, 0},      {751, 0},      {752, 0}, {753, 0x9000}}
            << 0x18000u << 0xFFFFu << quint64(0x18000) << quint64(0x9000);
        QTest::newRow("every word high") << Registros{{763, 0xFFFF}, {764, 0xFFFF}, {765, 0x8000}, {766, 0x8000},
                                                      {745, 0xFFFF}, {746, 0xFFFF}, {747, 0x8000}, {748, 0x8000},
                                                      {749, 0x8000}, {750, 0x8001}, {751, 2},      {752, 3},
                                                      {753, 4}}
                                         << 0xFFFFFFFFu << 0x80008000u << quint64(0xFFFF800080008000ull)
                                         << quint64(0x8001000200030004ull);
    }
    void tamanhos() {
        QFETCH(Registros, registros);
        QFETCH(uint, capacidadeFlash);
        QFETCH(uint, livreFlash);
        QFETCH(quint64, capacidadeSD);
        QFETCH(quint64, livreSD);
        Definir(registros);
        QVERIFY(Config().LoadDiagValrGeral());
        T_TDIAGVALRGERAL d = Config().ObterDiagValrGeral();
        QCOMPARE(d.CapacidadeFlash, uint32_t(capacidadeFlash));
        QCOMPARE(d.LivreFlash, uint32_t(livreFlash));
        QCOMPARE(d.CapacidadeCartaoSD, uint64_t(capacidadeSD));
        QCOMPARE(d.LivreCartaoSD, uint64_t(livreSD));
        QCOMPARE(m_b.Registros(), RequisicoesStatus(true));

        // The card taken out: its sizes stay, and the registers behind 745 are not read.
        Disp().DefinirRegistro(745, 0);
        Disp().DefinirRegistros(746, QVector<uint16_t>(8, 0x1111));
        m_b.Limpar();
        QVERIFY(Config().LoadDiagValrGeral());
        d = Config().ObterDiagValrGeral();
        QCOMPARE(d.CartaoSDPresente, 0);
        QCOMPARE(d.CapacidadeCartaoSD, uint64_t(capacidadeSD));
        QCOMPARE(d.LivreCartaoSD, uint64_t(livreSD));
        QCOMPARE(m_b.Registros(), RequisicoesStatus(false));
        QCOMPARE(m_b.Requisicoes(), 22);
    }

    void status_data() { Links(); }
    void status() {
        QFETCH(bool, serial);
        m_b.Desconectar();
        QVERIFY(m_b.Conectar(serial));
        CDiagnosticoSimulado::DefinirIdentidade(Disp());
        Disp().DefinirRegistros(738, {31, 59, 23, 24, 12, 2012});
        Disp().DefinirRegistro(771, 0);
        QVERIFY(Config().LoadDiagValrGeral());
        const T_TDIAGVALRGERAL d = Config().ObterDiagValrGeral();
        QCOMPARE(d.Relogio, DataHora(2012, 12, 24, 23, 59, 31));
        QCOMPARE(QList<int>({d.ModoSerial, d.EnderecoSerial, d.BaudRateSerial, d.ParidadeSerial, d.BitsParadaSerial}),
                 QList<int>({2, 1, 4, 2, 0}));
        QCOMPARE(d.IPEquipamento, QString("127.0.0.1"));
        QCOMPARE(d.StatusIHM, 1);
        QCOMPARE(d.StatusPenDrive, 0);
        QCOMPARE(d.CapacidadeFlash, uint32_t(16777216));
        QCOMPARE(d.LivreFlash, uint32_t(10719232));
        QCOMPARE(d.CartaoSDPresente, 1);
        QCOMPARE(d.CapacidadeCartaoSD, uint64_t(3965059072ull));
        QCOMPARE(d.LivreCartaoSD, uint64_t(2147516416ull));
        QCOMPARE(d.StatusAquisicao, 1);
        QCOMPARE(d.StatusEthernet, 0);
        QCOMPARE(m_b.Requisicoes(), 30);
        QVERIFY(m_b.VerificarUmRegistroPorRequisicao(3));
    }

    // A failed request ends the status read; the clock stays as it was when one of its registers fails,
    // and the flash sizes when either of their words does.
    void statusFalhas() {
        Disp().DefinirRegistros(738, {1, 2, 3, 4, 5, 2006});
        Disp().DefinirRegistros(763, {0, 50, 0, 40});
        QVERIFY(Config().LoadDiagValrGeral());
        Disp().DefinirRegistros(738, {9, 9, 9, 9, 9, 2009});
        Disp().DefinirRegistros(763, {0, 70, 0, 60});
        Disp().DefinirRegistro(1505, 33);

        Disp().InjetarFalha(743, Falha::Excecao, -1);
        QVERIFY(!Config().LoadDiagValrGeral());
        QCOMPARE(Config().ObterDiagValrGeral().Relogio, DataHora(2006, 5, 4, 3, 2, 1));
        QCOMPARE(Config().ObterDiagValrGeral().EnderecoSerial, 0);

        m_b.Limpar();
        Disp().InjetarFalha(764, Falha::Excecao, -1);
        QVERIFY(!Config().LoadDiagValrGeral());
        const T_TDIAGVALRGERAL d = Config().ObterDiagValrGeral();
        QCOMPARE(d.Relogio, DataHora(2009, 9, 9, 9, 9, 9));
        QCOMPARE(d.EnderecoSerial, 33);
        QCOMPARE(d.CapacidadeFlash, uint32_t(50));
        QCOMPARE(d.LivreFlash, uint32_t(40));
    }

    // Flag k of 0-15 is bit k of 736, flag 16 + k bit k of 735; a failure at 735 leaves 0-15 renewed.
    void estadosAlarmes() {
        Disp().DefinirRegistro(736, 0x8005);
        Disp().DefinirRegistro(735, 0x4002);
        QVERIFY(Config().LoadDiagStatusAlarmes());
        T_status_alarmes esperado{};
        esperado[0] = esperado[2] = esperado[15] = esperado[17] = esperado[30] = 1;
        QCOMPARE(Config().ObterDiagStatusAlarmes(), esperado);
        QCOMPARE(m_b.Registros(), (QList<int>{736, 735}));

        Disp().DefinirRegistro(736, 0x0002);
        Disp().InjetarFalha(735, Falha::Excecao, -1);
        QVERIFY(!Config().LoadDiagStatusAlarmes());
        esperado[0] = esperado[2] = esperado[15] = 0;
        esperado[1] = 1;
        QCOMPARE(Config().ObterDiagStatusAlarmes(), esperado);
    }

    // Live values of every kind from the registers the device serves them in, looked up by tag among the
    // channels of the kind asked for, enabled or not.
    void valores_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<Registros>("registros");
        QTest::addColumn<QList<int>>("lidos");
        QTest::addColumn<QVariant>("valor");  // invalid: no entry
        // 23.5 is 0x41BC0000; -1.0 is 0xBF800000.
        QTest::newRow("analog 3") << int(tcAnalogico) << "A3" << Registros{{230, 0x41BC}, {231, 0}}
                                  << QList<int>{230, 231} << QVariant(23.5f);
        QTest::newRow("digital 7") << int(tcDigital) << "D7" << Registros{{254, 0x3F80}, {255, 0}}
                                   << QList<int>{254, 255} << QVariant(1.0f);
        QTest::newRow("remote 63, signed")
            << int(tcRemoto) << "R63" << Registros{{95, 0xFFFB}} << QList<int>{95} << QVariant(-5.0f);
        QTest::newRow("virtual 127") << int(tcVirtual) << "V127" << Registros{{638, 0xBF80}, {639, 0}}
                                     << QList<int>{638, 639} << QVariant(-1.0f);
        QTest::newRow("disabled channel") << int(tcAnalogico) << "A0" << Registros{{224, 0x4120}, {225, 0}}
                                          << QList<int>{224, 225} << QVariant(10.0f);
        QTest::newRow("tag of another kind") << int(tcDigital) << "A3" << Registros{} << QList<int>{} << QVariant();
        QTest::newRow("case differs") << int(tcVirtual) << "v127" << Registros{} << QList<int>{} << QVariant();
    }
    void valores() {
        QFETCH(int, tipo);
        QFETCH(QString, tag);
        QFETCH(Registros, registros);
        QFETCH(QList<int>, lidos);
        QFETCH(QVariant, valor);
        DefinirTagsCanais();
        m_b.Limpar();
        Definir(registros);
        QVERIFY(Config().LoadDiagValores({{tag, TiposCanais(tipo)}}));
        const T_mapa_valores v = Config().ObterDiagValores();
        if (valor.isValid())
            QCOMPARE(v, (T_mapa_valores{{tag, valor.toFloat()}}));
        else
            QVERIFY(v.isEmpty());
        QCOMPARE(RegistrosLidos(Disp()), lidos);
    }

    // The map is emptied first; an empty request sends nothing; an unknown kind or a failed read ends the
    // read with false, the values read before it staying.
    void valoresFalhas() {
        DefinirTagsCanais();
        Disp().DefinirFloat(226, 1.5f);
        Disp().DefinirFloat(384, 2.5f);
        QVERIFY(Config().LoadDiagValores({{"A1", tcAnalogico}}));
        m_b.Limpar();
        QVERIFY(Config().LoadDiagValores({}));
        QVERIFY(Config().ObterDiagValores().isEmpty());
        QCOMPARE(m_b.Requisicoes(), 0);

        // Key order: "A1" before "R0" before "V0".
        Disp().InjetarFalha(32, Falha::Excecao, -1);
        QVERIFY(!Config().LoadDiagValores({{"V0", tcVirtual}, {"A1", tcAnalogico}, {"R0", tcRemoto}}));
        QCOMPARE(Config().ObterDiagValores(), (T_mapa_valores{{"A1", 1.5f}}));
        QCOMPARE(RegistrosLidos(Disp()).first(), 226);
        m_b.Limpar();
        QVERIFY(!Config().LoadDiagValores({{"A1", tcAnalogico}, {"B", TiposCanais(7)}, {"V0", tcVirtual}}));
        QCOMPARE(Config().ObterDiagValores(), (T_mapa_valores{{"A1", 1.5f}}));
        QCOMPARE(RegistrosLidos(Disp()), (QList<int>{226, 227}));
    }

    // The channel and alarm tables come through the section reads: the records and the current copy
    // both become the device's.
    void canaisEAlarmes() {
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(Disp());
        QVERIFY(Config().LoadDiagCanais());
        const T_TDIAGINFOCANAL c = Config().ObterDiagInfoCanal();
        QCOMPARE(c.ModoSerial, 1);
        QCOMPARE(c.SecaoAnalogica.Canais[3].Tag, QString("Exaustao"));
        QCOMPARE(c.SecaoAnalogica.Canais[3].CasasDecimais, 1);
        QCOMPARE(c.SecaoAnalogica.Canais[0].Unidade, QString::fromUtf8("ºC"));
        QVERIFY(!c.SecaoAnalogica.Canais[4].CanalHabilitado);
        QCOMPARE(c.SecaoDigital.Canais[1].Tag, QString("Porta"));
        QCOMPARE(c.SecaoRemota.Canais[1].Tag, QString("Vazao"));
        QCOMPARE(c.SecaoRemota.Canais[0].ValorErro, -1.0f);
        QCOMPARE(c.SecaoVirtual.Canais[0].Tag, QString("Soma"));
        QCOMPARE(Config().ObterCanaisAnalogicos().Canais[3].Tag, QString("Exaustao"));
        QCOMPARE(Config().ObterInterfaceSerial().Modo, 1);

        QVERIFY(Config().LoadDiagAlarmes());
        const T_TDIAGINFOALARM a = Config().ObterDiagInfoAlarme();
        QCOMPARE(a.NumeroAlarmes, 3);
        QCOMPARE(a.TabelaAlarmes[0].NomeCanal, QString("Caldeira"));
        QCOMPARE(a.TabelaAlarmes[2].NomeCanal, QString("Pressao"));
        QCOMPARE(a.TabelaAlarmes[2].ValorReferencia, 110.0f);
        QCOMPARE(a.TabelaAlarmes[1].Condicao, int16_t(5));

        // A section that fails ends the channel read; the sections before it were copied.
        Disp().DefinirTexto(2592, 8, "Motor");
        Disp().DefinirTexto(2528, 8, "Fornalha");
        Disp().InjetarFalha(1468, Falha::Excecao, -1);
        QVERIFY(!Config().LoadDiagCanais());
        QCOMPARE(Config().ObterDiagInfoCanal().SecaoAnalogica.Canais[0].Tag, QString("Fornalha"));
        QCOMPARE(Config().ObterDiagInfoCanal().SecaoDigital.Canais[0].Tag, QString("Motor"));
        QCOMPARE(Config().ObterDiagInfoCanal().SecaoRemota.Canais[0].Tag, QString("Pressao"));
    }

    // Without a link nothing is sent; each operation gives its own answer.
    void semLigacao() {
        m_b.Desconectar();
        m_b.Limpar();
        Config().LoadDiagValores({});  // takes the link kind of a closed link
        QCOMPARE(Config().ObterTipoConexao(), CGerenciadorComunicacao::TipoDesconectado);
        QVERIFY(!Config().LoadDiagInfoGeral());
        QVERIFY(!Config().LoadDiagValrGeral());
        QVERIFY(!Config().LoadDiagValores({{"A", tcAnalogico}}));
        QVERIFY(!Config().VerificarComunicacao());
        QVERIFY(!Config().LerControleRegistrosBit14());
        QVERIFY(!Config().LerControleRegistrosBit13());
        QVERIFY(Config().LoadDiagStatusAlarmes());
        QVERIFY(Config().SincronizarRelogio());
        QVERIFY(Config().EscreverComando(1));
        QVERIFY(Config().LoadDiagCanais());
        QVERIFY(Config().LoadDiagAlarmes());
        QCOMPARE(m_b.Requisicoes(), 0);
    }

    // The PC clock is read once configuration mode is entered, right before the six writes; the device
    // leaves configuration mode afterwards, also when a write failed.
    void sincronizarRelogio_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("falha");
        QTest::newRow("RS485") << true << -1;
        QTest::newRow("Ethernet") << false << -1;
        QTest::newRow("day refused") << false << 741;
    }
    void sincronizarRelogio() {
        QFETCH(bool, serial);
        QFETCH(int, falha);
        m_b.Desconectar();
        QVERIFY(m_b.Conectar(serial));
        const QDateTime antes(QDate(2020, 1, 1), QTime(0, 0, 0));
        const QDateTime dentro(QDate(2021, 6, 15), QTime(8, 30, 45));
        CDispositivoSimulado* d = &Disp();
        CRelogio::DefinirFonte([=] { return d->EmModoConfiguracao() ? dentro : antes; });
        if (falha >= 0) Disp().InjetarFalha(falha, Falha::Excecao, -1);

        QCOMPARE(Config().SincronizarRelogio(), falha < 0);
        QList<CBancadaTransferencia::Escrita> esperado{{860, 2}, {738, 45}, {739, 30}, {740, 8}};
        if (falha < 0)
            esperado << CBancadaTransferencia::Escrita{741, 15} << CBancadaTransferencia::Escrita{742, 6}
                     << CBancadaTransferencia::Escrita{743, 2021};
        else
            esperado << CBancadaTransferencia::Escrita{741, 15};
        esperado << CBancadaTransferencia::Escrita{860, 0};
        QCOMPARE(m_b.Escritas(), esperado);
        QVERIFY(!Disp().EmModoConfiguracao());
    }

    // Configuration mode refused: nothing is written, the result is false.
    void sincronizarRelogioModoRecusado() {
        Disp().DefinirRecusaModoConfiguracao(true, false);
        QVERIFY(!Config().SincronizarRelogio());
        Disp().DefinirRecusaModoConfiguracao(false, false);
        QCOMPARE(m_b.Escritas(), (QList<CBancadaTransferencia::Escrita>{{860, 2}}));
    }

    // Register 1404: bit 15 (logging off) hides both commands; else bit 14 allows the start, bit 13 the end.
    void bitsControle_data() {
        QTest::addColumn<int>("palavra");
        QTest::addColumn<bool>("inicio");
        QTest::addColumn<bool>("fim");
        QTest::newRow("none") << 0x0000 << false << false;
        QTest::newRow("14") << 0x4000 << true << false;
        QTest::newRow("13 with modes") << 0x20FF << false << true;
        QTest::newRow("15 and 14") << 0xC000 << false << false;
        QTest::newRow("15, 14 and 13") << 0xE000 << false << false;
        QTest::newRow("failed read") << -1 << false << false;
    }
    void bitsControle() {
        QFETCH(int, palavra);
        QFETCH(bool, inicio);
        QFETCH(bool, fim);
        if (palavra < 0)
            Disp().InjetarFalha(1404, Falha::Excecao, -1);
        else
            Disp().DefinirRegistro(1404, uint16_t(palavra));
        QCOMPARE(Config().LerControleRegistrosBit14(), inicio);
        QCOMPARE(Config().LerControleRegistrosBit13(), fim);
        // One request each (the link's own attempts aside).
        QCOMPARE(RegistrosLidos(Disp()), QList<int>(palavra < 0 ? 8 : 2, 1404));
    }

    void comandoETeste() {
        QVERIFY(Config().EscreverComando(2));
        QVERIFY(Config().VerificarComunicacao());
        QCOMPARE(m_b.Escritas(), (QList<CBancadaTransferencia::Escrita>{{990, 2}}));
        QCOMPARE(RegistrosLidos(Disp()), (QList<int>{1510}));
        Disp().InjetarFalha(990, Falha::Excecao, -1);
        Disp().InjetarFalha(1510, Falha::Silencio, -1);
        QVERIFY(!Config().EscreverComando(1));
        QVERIFY(!Config().VerificarComunicacao());
    }

private:
    // The last channel read found analog channels 1-7, digital channel 7, remote channels 0 and 63 and
    // virtual channels 0 and 127 enabled, tagged by kind letter and number; analog channel 0 is disabled
    // but keeps the tag "A0" that the current copy held.
    void DefinirTagsCanais() {
        T_canais_analogicos a = Config().ObterCanaisAnalogicos();
        a.Canais[0].Tag = "A0";
        Config().DefinirCanaisAnalogicos(a);
        Disp().DefinirRegistro(1504, ModoSerialMestre);
        Disp().DefinirRegistro(1466, 0x00FE);
        for (int i = 1; i < 8; ++i) Disp().DefinirTexto(2528 + 8 * i, 8, "A" + QByteArray::number(i));
        Disp().DefinirRegistro(1467, 0x0080);
        Disp().DefinirTexto(2592 + 8 * 7, 8, "D7");
        Disp().DefinirRegistros(1468, {0x0001, 0, 0, 0x8000});
        Disp().DefinirTexto(2656, 8, "R0");
        Disp().DefinirTexto(2656 + 8 * 63, 8, "R63");
        Disp().DefinirRegistros(1472, {0x0001, 0, 0, 0, 0, 0, 0, 0x8000});
        Disp().DefinirTexto(3168, 8, "V0");
        Disp().DefinirTexto(3168 + 8 * 127, 8, "V127");
        QVERIFY(Config().LoadDiagCanais());
        QCOMPARE(Config().ObterDiagInfoCanal().SecaoAnalogica.Canais[0].Tag, QString("A0"));
    }
};

QTEST_GUILESS_MAIN(TstLeiturasDiagnostico)
#include "tst_leiturasdiagnostico.moc"
