// The analog-channel table against the simulated device: the register sequence for a set of enabled
// channels, encodings, a full round trip, and where failures stop each direction.
#include "common/Ambienteteste.h"
#include "common/Bancadatransferencia.h"
#include "common/Consultasdispositivo.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

using Falha = CDispositivoSimulado::Falha;
using Escrita = CBancadaTransferencia::Escrita;

namespace {

// The section's registers in request order for these enabled channels, as its register table has them:
// item by item, each item over the enabled channels in index order; the four table registers always.
QList<int> SequenciaAnalogica(const QList<int>& habilitados) {
    return RegistradoresTabela<T_canal_analogico>(CamposRegistradores::CanaisAnalogicos, habilitados);
}

// Every field of every channel away from the defaults of a new configuration.
T_canais_analogicos TabelaCompleta() {
    T_canais_analogicos t;
    t.ConversorADInterno = true;
    t.IntervaloVarredura = 50000;
    for (int i = 0; i < 8; ++i) {
        T_canal_analogico& c = t.Canais[std::size_t(i)];
        c.CanalHabilitado = true;
        c.Tag = QString::fromUtf8("Forno câmara %1").arg(i, 3, 10, QChar('0'));  // exactly 16
        c.ValorDeErroAnalog = -9999.5f + float(i);
        c.Filtro = 20 - i;
        c.Ganho = 5 + i;
        c.TipoEntrada = 9 + i;
        c.LimiteMin = -50.25f * float(i + 1);
        c.LimiteMax = 1200.75f + float(i);
        c.TipoUnidade = i % 2;
        c.Unidade = QString("unidade %1").arg(i, 2, 10, QChar('0'));  // exactly 10
        c.CasasDecimais = 6 - (i % 6);
        c.CalibracaoCount = i + 2;
        for (int j = 0; j < 10; ++j) {
            c.InstrumentoCalib[std::size_t(j)] = 0.5f * float(j) + float(i);
            c.PadraoCalib[std::size_t(j)] = -1.0f - float(j) - 100.0f * float(i);
        }
    }
    t.Canais[0].TipoUnidade = 1;
    return t;
}

}  // namespace

class TstTransferenciaAnalogica : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_bancada;

    CGerenciadorConfiguracao& Config() { return m_bancada.configuracao; }
    CDispositivoSimulado& Dispositivo() { return m_bancada.dispositivo; }

private slots:
    void init() {
        QVERIFY(m_bancada.Conectar(false));
        Config().ConfiguracaoPadrao();
    }
    void cleanup() { m_bancada.Desconectar(); }

    void padrao() {
        QVERIFY(Config().SaveCanaisAnalogicos(Config().ObterCanaisAnalogicos()));
        // No channel enabled: the section's own values and the bit registers; the fast converter off, a scan
        // interval of 1 s, every unit Celsius.
        const QList<int> sequencia = SequenciaAnalogica({});
        QCOMPARE(m_bancada.Registros(), sequencia);
        QCOMPARE(m_bancada.Requisicoes(), int(sequencia.size()));
        for (const Escrita& e : QList<Escrita>{{1402, 0}, {1403, 10000}, {1466, 0}, {1401, 0}})
            QVERIFY2(m_bancada.Escritas().contains(e), qPrintable(QString::number(e.first)));

        // A device with no channel enabled: the same registers read, and only the table values, the enable
        // flags and the unit bits change.
        m_bancada.Limpar();
        Dispositivo().DefinirRegistros(1401, {0x00A0, 1, 40000});
        T_canais_analogicos antes = Config().ObterCanaisAnalogicos();
        antes.Canais[6].Tag = "fica";
        antes.Canais[6].CanalHabilitado = true;
        Config().DefinirCanaisAnalogicos(antes);
        QVERIFY(Config().LoadCanaisAnalogicos());
        QCOMPARE(m_bancada.Registros(), sequencia);
        T_canais_analogicos esperado = antes;
        esperado.ConversorADInterno = true;
        esperado.IntervaloVarredura = 40000;  // unsigned
        esperado.Canais[6].CanalHabilitado = false;
        esperado.Canais[5].TipoUnidade = esperado.Canais[7].TipoUnidade = 1;
        QVERIFY(VerificarIgual(Config().ObterCanaisAnalogicos(), esperado));
    }

    // Only the third channel: its own registers, none of the others', and both directions alike.
    void umCanal() {
        T_canais_analogicos t = Config().ObterCanaisAnalogicos();
        t.Canais[2].CanalHabilitado = true;
        t.Canais[2].Tag = "T3";
        t.Canais[2].CalibracaoCount = 3;  // all ten points still go
        t.Canais[2].TipoUnidade = 2;      // any non-zero unit is Fahrenheit
        QVERIFY(Config().SaveCanaisAnalogicos(t));
        const QList<int> sequencia = SequenciaAnalogica({2});
        QCOMPARE(m_bancada.Registros(), sequencia);
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(6));
        const QList<Escrita> escritas = m_bancada.Escritas();
        QVERIFY(escritas.contains(Escrita{1466, 4}));
        QVERIFY(escritas.contains(Escrita{1401, 4}));
        // -1.0 error value, -200 and 850 limits, as their IEEE halves.
        for (const auto& e : {Escrita{1037, 49024}, Escrita{1038, 0}, Escrita{1377, 49992}, Escrita{1378, 0},
                              Escrita{1379, 17492}, Escrita{1380, 32768}})
            QVERIFY2(escritas.contains(e), qPrintable(QString::number(e.first)));

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        T_canais_analogicos antes = lida.ObterCanaisAnalogicos();
        antes.Canais[0].Tag = "de um arquivo";
        antes.Canais[0].LimiteMax = 77.0f;
        lida.DefinirCanaisAnalogicos(antes);
        m_bancada.Limpar();
        QVERIFY(lida.LoadCanaisAnalogicos());
        QCOMPARE(m_bancada.Registros(), sequencia);
        QVERIFY(m_bancada.VerificarUmRegistroPorRequisicao(3));
        T_canais_analogicos esperado = t;
        esperado.Canais[2].TipoUnidade = 1;
        esperado.Canais[0] = antes.Canais[0];  // disabled on the device: kept as it was
        QVERIFY(VerificarIgual(lida.ObterCanaisAnalogicos(), esperado));
    }

    void tabelaCompletaIdaEVolta() {
        const T_canais_analogicos t = TabelaCompleta();
        QVERIFY(Config().SaveCanaisAnalogicos(t));
        // Every channel enabled: as many requests as the whole transfer's progress counts for the section.
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisAnalogicos(true));
        QCOMPARE(m_bancada.Registros(), SequenciaAnalogica({0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(Dispositivo().ObterRegistro(1403), uint16_t(50000));

        CGerenciadorConfiguracao lida;
        lida.DefinirComunicacao(&m_bancada.comunicacao);
        m_bancada.Limpar();
        QVERIFY(lida.LoadCanaisAnalogicos());
        QCOMPARE(m_bancada.Requisicoes(), RequisicoesCanaisAnalogicos(false));
        QVERIFY(VerificarIgual(lida.ObterCanaisAnalogicos(), t));
    }

    void larguras() {
        T_canais_analogicos t = Config().ObterCanaisAnalogicos();
        t.IntervaloVarredura = 70000;
        t.Canais[1].CanalHabilitado = true;
        t.Canais[1].Tag = "vinte caracteres ok";
        t.Canais[1].Unidade = "doze letras!";
        QVERIFY(Config().SaveCanaisAnalogicos(t));
        QCOMPARE(Dispositivo().ObterRegistro(1403), uint16_t(4464));
        Dispositivo().DefinirRegistro(1018, 65535);
        QVERIFY(Config().LoadCanaisAnalogicos());
        const T_canal_analogico c = Config().ObterCanaisAnalogicos().Canais[1];
        QCOMPARE(c.Filtro, -1);
        QCOMPARE(c.Tag, QString("vinte caracteres"));
        QCOMPARE(c.Unidade, QString("doze letra"));
    }

    // A write stops at the first failed request, inside a text as anywhere else.
    void escritaQueFalha() {
        T_canais_analogicos t = TabelaCompleta();
        Dispositivo().InjetarFalha(2547, Falha::Excecao, -1);  // inside the third channel's tag
        QVERIFY(!Config().SaveCanaisAnalogicos(t));
        const QList<int> sequencia = SequenciaAnalogica({0, 1, 2, 3, 4, 5, 6, 7});
        QCOMPARE(m_bancada.Registros(), sequencia.mid(0, sequencia.indexOf(2547) + 1));
    }

    // The second half of channel 1's error value fails: its error value becomes 0.0, every enabled tag is
    // already in, nothing after it is read.
    void leituraQueFalhaNoFloat() {
        QVERIFY(Config().SaveCanaisAnalogicos(TabelaCompleta()));
        m_bancada.Limpar();
        Config().ConfiguracaoPadrao();
        Dispositivo().InjetarFalha(1036, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisAnalogicos());
        const T_canais_analogicos lida = Config().ObterCanaisAnalogicos();
        const T_canais_analogicos t = TabelaCompleta();
        for (int i = 0; i < 8; ++i) QCOMPARE(lida.Canais[std::size_t(i)].Tag, t.Canais[std::size_t(i)].Tag);
        QCOMPARE(lida.Canais[0].ValorDeErroAnalog, t.Canais[0].ValorDeErroAnalog);
        QCOMPARE(lida.Canais[1].ValorDeErroAnalog, 0.0f);
        QCOMPARE(lida.Canais[2].ValorDeErroAnalog, -1.0f);  // not reached: the default stays
        QCOMPARE(lida.Canais[0].Filtro, 3);
        QCOMPARE(m_bancada.Registros().last(), 1036);
    }

    // A failed enable-bit read: only the values before it are stored. The device starts from a new
    // configuration's values, so only the two changed below show.
    void leituraQueFalhaNosBits() {
        QVERIFY(Config().SaveCanaisAnalogicos(Config().ObterCanaisAnalogicos()));
        m_bancada.Limpar();
        Dispositivo().DefinirRegistros(1402, {1, 123});
        Dispositivo().DefinirRegistro(1466, 0xFF);
        Dispositivo().InjetarFalha(1466, Falha::Excecao, -1);
        QVERIFY(!Config().LoadCanaisAnalogicos());
        T_canais_analogicos esperado;
        CGerenciadorConfiguracao padrao;
        esperado = padrao.ObterCanaisAnalogicos();
        esperado.ConversorADInterno = true;
        esperado.IntervaloVarredura = 123;
        QVERIFY(VerificarIgual(Config().ObterCanaisAnalogicos(), esperado));
        QCOMPARE(m_bancada.Registros(),
                 RegistradoresTabela<T_canal_analogico>(CamposRegistradores::CanaisAnalogicos, {}, TFalha{1466}));
    }

    // A text that fails is stored as its fallback and the read goes on to the end, with the very same
    // requests; the section then reports the failure.
    void leituraComTextoQueFalha() {
        QVERIFY(Config().SaveCanaisAnalogicos(TabelaCompleta()));
        m_bancada.Limpar();
        Dispositivo().InjetarFalha(4198, Falha::Excecao, -1);  // second register of channel 1's unit
        QVERIFY(!Config().LoadCanaisAnalogicos());
        T_canais_analogicos esperado = TabelaCompleta();
        esperado.Canais[1].Unidade = " ";
        QVERIFY(VerificarIgual(Config().ObterCanaisAnalogicos(), esperado));
        QList<int> sequencia = SequenciaAnalogica({0, 1, 2, 3, 4, 5, 6, 7});
        sequencia.removeOne(4199);
        sequencia.removeOne(4200);
        sequencia.removeOne(4201);
        QCOMPARE(m_bancada.Registros(), sequencia);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaAnalogica)
#include "tst_transferenciaanalogica.moc"
