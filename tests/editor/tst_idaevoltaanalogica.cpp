// A configuration of either analog converter goes through the whole editor unchanged: opened from a file,
// walked page by page with "Seguinte", sent to the simulated device over Modbus TCP and saved on closing.
// The file then holds the analog section that was opened, and the device gives back what was sent.

#include "common/Bancadaeditor.h"

#include "config/Gerenciadorxml.h"
#include "core/Datahora.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaenvio.h"
#include "link/Gerenciadorcomunicacao.h"
#include "simdevice/Dispositivosimulado.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The box text expected after a successful send, compared against the second box the editor shows.
const QString kEnviada = "A Configuração foi Enviada com Sucesso para o Equipamento";
const QString kPergunta = "Deseja salvar as configurações em arquivo?";

// Builds an enabled channel with error value 1.0, no filter and two decimals; callers override
// fields afterwards when a case needs other values.
T_canal_analogico Canal(const QString& tag, int32_t ganho, int32_t tipo, float minimo, float maximo,
                        const QString& unidade, int32_t tipoUnidade) {
    T_canal_analogico c;
    c.CanalHabilitado = true;
    c.Tag = tag;
    c.ValorDeErroAnalog = 1.0f;
    c.Filtro = 0;
    c.Ganho = ganho;
    c.TipoEntrada = tipo;
    c.LimiteMin = minimo;
    c.LimiteMax = maximo;
    c.TipoUnidade = tipoUnidade;
    c.Unidade = unidade;
    c.CasasDecimais = 2;
    return c;
}

// Two inputs logged every 10 s; the fast converter logs to the flash memory, stoppable by Modbus.
T_configuracao Configuracao(bool rapido) {
    // Starts from the program's defaults, so the analog section and the logging choices are the
    // only parts set here.
    T_configuracao c = ObterConfiguracaoPadrao();
    c.ConfigGerais.NovoTagEquipamento = "Bancada";
    T_canais_analogicos& s = c.CanaisAnalogicos;
    // True gives the fast case: a scan interval of 5 and channels 0 and 5 in volts and millivolts.
    s.ConversorADInterno = rapido;
    if (rapido) {
        s.IntervaloVarredura = 5;
        s.Canais[0] = Canal("Tensao", 0, 0, 0.0f, 5.0f, "V", 0);
        s.Canais[5] = Canal("Sinal", 2, 0, -12.5f, 100.0f, "mV", 1);
    } else {
        s.IntervaloVarredura = 20;
        s.Canais[0] = Canal("Forno", 1, 3, -130.0f, 1372.0f, QString::fromUtf8("ºF"), 1);
        // The range given to Canal is replaced by the same range in Fahrenheit: -130*1.8+32 = -202
        // and 1372*1.8+32 = 2501.6.
        s.Canais[0].LimiteMin = -202.0f;
        s.Canais[0].LimiteMax = 2501.6f;
        s.Canais[0].Filtro = 3;
        s.Canais[0].ValorDeErroAnalog = -1.0f;
        // Two calibration points, with the instrument reading 1.5 high at 100 and 1.75 low at 500.
        s.Canais[0].CalibracaoCount = 2;
        s.Canais[0].PadraoCalib[0] = 100.0f;
        s.Canais[0].InstrumentoCalib[0] = 101.5f;
        s.Canais[0].PadraoCalib[1] = 500.0f;
        s.Canais[0].InstrumentoCalib[1] = 498.25f;
        s.Canais[5] = Canal("Vazao", 1, 16, 0.0f, 250.0f, "m3/h", 0);
        s.Canais[5].ValorDeErroAnalog = -1.0f;
    }
    // Only channels 0 and 5 are logged, the same two channels that are enabled.
    c.Registros.CanaisAnalogicos[0] = true;
    c.Registros.CanaisAnalogicos[5] = true;
    c.Registros.PermitirFimComModbus = rapido;
    c.Registros.Unidadesde100MS = 0;
    // With no 100 ms units, the interval is a time of day of 10 s.
    c.Registros.Horario = CDataHora::DeHora(QTime(0, 0, 10));
    return c;
}

}  // namespace

class TstIdaEVoltaAnalogica : public QObject, public CBancadaEditor {
    Q_OBJECT

    CDispositivoSimulado m_dispositivo;

    // Valid only between IniciarEditor and EncerrarEditor, because it dereferences the
    // application's manager.
    CGerenciadorComunicacao& Comunicacao() { return *Aplicacao->GerenciadorComunicacao; }
    bool Conectar() {
        return Comunicacao().ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "1000", "0");
    }

private slots:
    // The device starts once and serves every data row.
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        // Every register is zeroed for each row, so the device holds a different configuration and
        // the send asks the data-loss question.
        m_dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        IniciarEditor();
    }
    void cleanup() {
        // Aplicacao may already be gone if a row failed early, so the link is closed only when it
        // exists.
        if (Aplicacao) Comunicacao().Desconectar();
        EncerrarEditor();
    }

    void todasAsPaginasEnviarESalvar_data() {
        QTest::addColumn<bool>("rapido");
        QTest::newRow("conversor lento") << false;
        QTest::newRow("conversor rápido") << true;
    }
    void todasAsPaginasEnviarESalvar() {
        QFETCH(bool, rapido);
        const T_configuracao c = Configuracao(rapido);
        QVERIFY(Conectar());
        QVERIFY(AbrirConfiguracao(c, "ida.KVZ"));
        Mostrar();
        while (tela->ObterPaginaAtual() != PaginaEnvio) {
            const int antes = tela->ObterPaginaAtual();
            Seguinte();
            // A page that keeps the editor where it was would make the loop spin forever, so the
            // row fails here instead.
            QVERIFY2(tela->ObterPaginaAtual() != antes, qPrintable(QString("page %1 refused the step").arg(antes)));
        }
        // Walking the pages must raise no box at all.
        QVERIFY(p->dialogos.mostradas.isEmpty());
        // The device held something else: the data-loss question, the success, then saving on closing.
        p->dialogos.respostas << RespostaCaixa::Sim << RespostaCaixa::Ok << RespostaCaixa::Sim;
        tela->findChild<CPaginaEnvio*>()->SpeedButton3->click();
        // mid(1) skips the data-loss question, whose text is not compared.
        QCOMPARE(p->dialogos.textos().mid(1), (QStringList{kEnviada, kPergunta}));
        QVERIFY(!tela->isVisible());

        T_configuracao arquivo;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(pasta->filePath("ida.KVZ"), arquivo));
        // Only the analog section and the logging flags are compared; other sections are not
        // checked.
        QVERIFY(VerificarIgual(arquivo.CanaisAnalogicos, c.CanaisAnalogicos));
        QVERIFY(arquivo.Registros.CanaisAnalogicos == c.Registros.CanaisAnalogicos);
        QCOMPARE(arquivo.Registros.PermitirFimComModbus, c.Registros.PermitirFimComModbus);

        // The send and the close leave the link down, so a new connection is needed to read back.
        QVERIFY(Conectar());
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&Comunicacao());
        QVERIFY(g.LoadConfiguracao());
        // The link is released before comparing, so a failed check does not leave it open.
        Comunicacao().Desconectar();
        QVERIFY(VerificarIgual(g.ObterCanaisAnalogicos(), c.CanaisAnalogicos));
        QVERIFY(g.ObterRegistros().CanaisAnalogicos == c.Registros.CanaisAnalogicos);
    }
};

QTEST_MAIN(TstIdaEVoltaAnalogica)
#include "tst_idaevoltaanalogica.moc"
