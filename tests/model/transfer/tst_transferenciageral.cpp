// General settings with the device clock, and the device's RS485 port settings, against the simulated
// device over both links: the request sequences, round trips, and where a failure stops a section.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Consultasdispositivo.h"

#include "core/Espera.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

using Falha = CDispositivoSimulado::Falha;
using Escrita = CBancadaTransferencia::Escrita;

namespace {

// The general settings' registers as their register table has them, up to a failure.
QList<int> SequenciaGeral(TFalha falha = {}) {
    return RegistradoresTabela(CamposRegistradores::ConfigGerais, {}, falha);
}

// A write's: the device clock first.
QList<int> SequenciaGeralEscrita(TFalha falha = {}) {
    falha.escrita = true;
    return RegistradoresTabela(CamposRegistradores::ConfigGerais, {}, falha,
                               CBancadaTransferencia::Faixa(RegistradorRelogio, RequisicoesRelogio));
}

QList<int> SequenciaSerial(TFalha falha = {}) {
    return RegistradoresTabela(CamposRegistradores::InterfaceSerial, {}, falha);
}

}  // namespace

class TstTransferenciaGeral : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_bancada;
    const QDateTime m_relogio{QDate(2012, 4, 20), QTime(13, 5, 9)};

    CGerenciadorConfiguracao& Config() { return m_bancada.configuracao; }
    CDispositivoSimulado& Dispositivo() { return m_bancada.dispositivo; }
    static void Links() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("RS485") << true;
        QTest::newRow("Ethernet") << false;
    }

private slots:
    void initTestCase() {
        const QDateTime relogio = m_relogio;
        CRelogio::DefinirFonte([relogio] { return relogio; });
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }
    void cleanup() { m_bancada.Desconectar(); }

    void geralPadrao_data() { Links(); }
    void geralPadrao() {
        QFETCH(bool, serial);
        QVERIFY(m_bancada.Conectar(serial));
        QVERIFY(Config().SaveConfigGerais(Config().ObterConfigGerais()));
        QCOMPARE(Config().ObterTipoConexao(), QString(serial ? "RS485" : "Ethernet"));
        // The clock of that one reading goes first, then the tag and the settings; 1511 is not touched.
        QList<Escrita> esperado{{738, 9}, {739, 5}, {740, 13}, {741, 20}, {742, 4}, {743, 2012}};
        esperado << CBancadaTransferencia::EscritasTexto(2520, 8, "New Tag");
        esperado << Escrita{1510, 0} << Escrita{1512, 0} << Escrita{1513, 0} << Escrita{1514, 0};
        QCOMPARE(m_bancada.Registros(), SequenciaGeralEscrita());
        const QList<Escrita> escritas = m_bancada.Escritas();
        for (const Escrita& e : esperado) QVERIFY2(escritas.contains(e), qPrintable(QString::number(e.first)));
        QCOMPARE(escritas.mid(0, 6), esperado.mid(0, 6));
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesConfigGerais(true));
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(6));
    }

    void geralIdaEVolta_data() { Links(); }
    void geralIdaEVolta() {
        QFETCH(bool, serial);
        QVERIFY(m_bancada.Conectar(serial));
        const T_config_gerais g{QString::fromUtf8("Câmara fria nº 12 extra"), -3, true, true, 30};
        QVERIFY(Config().SaveConfigGerais(g));
        QCOMPARE(Dispositivo().ObterRegistros(1510, 5), (QVector<uint16_t>{65533, 0, 1, 1, 30}));

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        m_bancada.Limpar();
        QVERIFY(lida.LoadConfigGerais());
        T_config_gerais esperado = g;
        esperado.NovoTagEquipamento = esperado.NovoTagEquipamento.left(16);  // the device keeps 16
        QVERIFY(VerificarIgual(lida.ObterConfigGerais(), esperado));
        QCOMPARE(m_bancada.Registros(), SequenciaGeral());
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesConfigGerais(false));
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(3));
    }

    void geralLarguras() {
        QVERIFY(m_bancada.Conectar(false));
        T_config_gerais g = Config().ObterConfigGerais();
        g.NiveldeAcesso = 70000;
        g.PeriodoColeta = -1;
        QVERIFY(Config().SaveConfigGerais(g));
        QCOMPARE(Dispositivo().ObterRegistro(1510), uint16_t(4464));
        QCOMPARE(Dispositivo().ObterRegistro(1514), uint16_t(65535));
        Dispositivo().DefinirRegistro(1512, 7);  // any value but 0 is true
        QVERIFY(Config().LoadConfigGerais());
        QCOMPARE(Config().ObterConfigGerais().NiveldeAcesso, 4464);
        QCOMPARE(Config().ObterConfigGerais().PeriodoColeta, -1);
        QCOMPARE(Config().ObterConfigGerais().HabilitarColetaPenDrive, true);
    }

    // A clock register the device refuses ends the write: the seconds, minutes and hours are set, nothing
    // after them is sent.
    void geralFalhaNoRelogio() {
        QVERIFY(m_bancada.Conectar(false));
        Dispositivo().InjetarFalha(741, Falha::Excecao, -1);
        QVERIFY(!Config().SaveConfigGerais(Config().ObterConfigGerais()));
        QCOMPARE(m_bancada.Registros(), SequenciaGeralEscrita(TFalha{741}));
    }

    // A tag that fails part-way is stored as its fallback and the read goes on; the section is then
    // reported failed although every later register came.
    void geralTextoQueFalha_data() {
        QTest::addColumn<int>("registro");
        QTest::addColumn<QString>("tag");
        QTest::newRow("first register") << 2520 << "";
        QTest::newRow("later register") << 2523 << " ";
    }
    void geralTextoQueFalha() {
        QFETCH(int, registro);
        QFETCH(QString, tag);
        QVERIFY(m_bancada.Conectar(false));
        Dispositivo().DefinirTexto(2520, 8, "Caldeira 3");
        Dispositivo().DefinirRegistros(1510, {2, 0, 1, 0, 15});
        Dispositivo().InjetarFalha(registro, Falha::Excecao, -1);
        QVERIFY(!Config().LoadConfigGerais());
        const T_config_gerais g = Config().ObterConfigGerais();
        QCOMPARE(g.NovoTagEquipamento, tag);
        QCOMPARE(g.NiveldeAcesso, 2);
        QCOMPARE(g.HabilitarColetaPenDrive, true);
        QCOMPARE(g.PeriodoColeta, 15);
        // The tag's registers after the failed one are not asked for.
        QCOMPARE(m_bancada.Registros(), SequenciaGeral(TFalha{registro}));
        // The next read, on a sound link, is good again.
        m_bancada.Limpar();
        QVERIFY(Config().LoadConfigGerais());
        QCOMPARE(Config().ObterConfigGerais().NovoTagEquipamento, QString("Caldeira 3"));
    }

    // A link that has just broken: an empty tag, and the read ends at the register after it.
    void geralLinkQuebrado() {
        QVERIFY(m_bancada.Conectar(false));
        Dispositivo().InjetarFalha(-1, Falha::Excecao, -1);
        T_config_gerais antes = Config().ObterConfigGerais();
        QVERIFY(!Config().LoadConfigGerais());
        QCOMPARE(Config().ObterConfigGerais().NovoTagEquipamento, QString());
        QCOMPARE(Config().ObterConfigGerais().NiveldeAcesso, antes.NiveldeAcesso);
        QCOMPARE(m_bancada.Registros(), SequenciaGeral(TFalha{TFalha::Todos}));
    }

    void serialIdaEVolta_data() { Links(); }
    void serialIdaEVolta() {
        QFETCH(bool, serial);
        QVERIFY(m_bancada.Conectar(serial));
        QVERIFY(Config().SaveInterfaceSerial(1, 247, 6, 1, 70000));
        QCOMPARE(m_bancada.Registros(), SequenciaSerial());
        for (const Escrita& e : QList<Escrita>{{1504, 1}, {1505, 247}, {1506, 6}, {1508, 1}, {1507, 4464}})
            QVERIFY2(m_bancada.Escritas().contains(e), qPrintable(QString::number(e.first)));
        m_bancada.Limpar();
        Dispositivo().DefinirRegistro(1505, 65535);
        QVERIFY(Config().LoadInterfaceSerial());
        QCOMPARE(m_bancada.Registros(), SequenciaSerial());
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(3));
        QVERIFY(VerificarIgual(Config().ObterInterfaceSerial(), (T_interf_serial{1, -1, 6, 1, 4464})));
    }

    void serialFalha() {
        QVERIFY(m_bancada.Conectar(false));
        Dispositivo().InjetarFalha(1508, Falha::Excecao, -1);
        QVERIFY(!Config().SaveInterfaceSerial(1, 2, 3, 4, 5));
        QCOMPARE(m_bancada.Registros(), SequenciaSerial(TFalha{1508, true}));  // parity not sent

        m_bancada.Limpar();
        Dispositivo().DefinirRegistros(1504, {0, 9, 8, 0, 7});
        Dispositivo().InjetarFalha(1506, Falha::Excecao, -1);
        Config().DefinirInterfaceSerial({5, 5, 5, 5, 5});
        QVERIFY(!Config().LoadInterfaceSerial());
        // Fields before the failing register hold the device's values, the rest what they held.
        QVERIFY(VerificarIgual(Config().ObterInterfaceSerial(), (T_interf_serial{0, 9, 5, 5, 5})));
        QCOMPARE(m_bancada.Registros(), SequenciaSerial(TFalha{1506}));
    }

    // After a disconnect the kind is "Protocolo": reads succeed untouched, writes fail, nothing is sent.
    void semLigacaoAposDesconectar() {
        QVERIFY(m_bancada.Conectar(false));
        QVERIFY(m_bancada.Desconectar());
        m_bancada.Limpar();
        const T_config_gerais g = Config().ObterConfigGerais();
        QVERIFY(Config().LoadConfigGerais());
        QVERIFY(Config().LoadInterfaceSerial());
        QVERIFY(!Config().SaveConfigGerais(g));
        QVERIFY(!Config().SaveInterfaceSerial(1, 1, 1, 1, 1));
        QCOMPARE(Config().ObterTipoConexao(), QString("Protocolo"));
        QVERIFY(VerificarIgual(Config().ObterConfigGerais(), g));
        QCOMPARE(m_bancada.Requisicoes(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaGeral)
#include "tst_transferenciageral.moc"
