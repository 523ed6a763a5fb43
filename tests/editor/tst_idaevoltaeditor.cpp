// A configuration goes through the whole editor unchanged: opened from a file, walked page by page with
// "Seguinte", sent to the simulated device over Modbus TCP and saved on closing. Looking at a page and moving
// on changes nothing, so the file then holds every field that was opened, and the device gives back every
// field that was sent.

#include "common/Bancadaeditor.h"
#include "common/Camposconfiguracao.h"

#include "config/Gerenciadorxml.h"
#include "core/Datahora.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaenvio.h"
#include "link/Gerenciadorcomunicacao.h"
#include "simdevice/Dispositivosimulado.h"

#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

const QString kEnviada = "A Configuração foi Enviada com Sucesso para o Equipamento";
const QString kPergunta = "Deseja salvar as configurações em arquivo?";

enum class Tipo { Lento, Rapido, Completa };

// Two inputs logged every 10 s. The slow converter's device has every network service on and logs from one
// moment to another; the fast converter's one is reached by Modbus TCP alone (addresses from DHCP), logs to
// the flash memory at once and is stoppable by Modbus.
T_configuracao ConfiguracaoAnalogica(bool rapido) {
    T_configuracao c = ObterConfiguracaoPadrao();
    c.ConfigGerais.NovoTagEquipamento = "Bancada";
    if (rapido) {
        c.InterfaceEthernet.DesabilitarTodosServicos = false;
        c.InterfaceEthernet.HabilitarModbusTCP = true;
    } else {
        // The gateway to the RS485 port needs the port as master.
        c.InterfaceSerial.Modo = ModoSerialMestre;
        c.InterfaceEthernet = EthernetLigada();
        c.Registros.Trigger = 1;
        c.Registros.HorarioInicial = CDataHora::Compor(QDate(2031, 3, 14), QTime(6, 45, 30));
        c.Registros.ModoRegistro = 2;
        c.Registros.HorarioFinal = CDataHora::Compor(QDate(2031, 3, 15), QTime(18, 5, 0));
    }
    T_canais_analogicos& s = c.CanaisAnalogicos;
    s.ConversorADInterno = rapido;
    if (rapido) {
        s.IntervaloVarredura = 5;
        s.Canais[0] = CanalAnalogico("Tensao", 0, 0, 0.0f, 5.0f, "V", 0);
        s.Canais[5] = CanalAnalogico("Sinal", 2, 0, -12.5f, 100.0f, "mV", 1);
    } else {
        s.IntervaloVarredura = 20;
        s.Canais[0] = CanalAnalogico("Forno", 1, 3, -130.0f, 1372.0f, QString::fromUtf8("ºF"), 1);
        s.Canais[0].LimiteMin = -202.0f;
        s.Canais[0].LimiteMax = 2501.6f;
        s.Canais[0].Filtro = 3;
        s.Canais[0].ValorDeErroAnalog = -1.0f;
        s.Canais[0].CalibracaoCount = 2;
        s.Canais[0].PadraoCalib[0] = 100.0f;
        s.Canais[0].InstrumentoCalib[0] = 101.5f;
        s.Canais[0].PadraoCalib[1] = 500.0f;
        s.Canais[0].InstrumentoCalib[1] = 498.25f;
        s.Canais[5] = CanalAnalogico("Vazao", 1, 16, 0.0f, 250.0f, "m3/h", 0);
        s.Canais[5].ValorDeErroAnalog = -1.0f;
    }
    c.Registros.CanaisAnalogicos[0] = true;
    c.Registros.CanaisAnalogicos[5] = true;
    c.Registros.PermitirFimComModbus = rapido;
    c.Registros.Unidadesde100MS = 0;
    c.Registros.Horario = CDataHora::DeHora(QTime(0, 0, 10));
    return c;
}

T_configuracao Configuracao(Tipo tipo) {
    switch (tipo) {
    case Tipo::Lento: return ConfiguracaoAnalogica(false);
    case Tipo::Rapido: return ConfiguracaoAnalogica(true);
    case Tipo::Completa: {
        // As the editor accepts it: the interface on (every service), the first 100 channels of the list
        // logged, every 10 s.
        CGerenciadorConfiguracao g;
        PreencherConfiguracaoCompleta(g);
        T_configuracao c = ObterTudo(g);
        c.InterfaceEthernet = EthernetLigada();
        // Its inputs are sensors, whose unit text is the scale they are shown in.
        for (T_canal_analogico& canal : c.CanaisAnalogicos.Canais) canal.Unidade = QString::fromUtf8("ºC");
        // The operands named as the device's references name them, the constants written as a read
        // writes them.
        for (T_canal_virtual& v : c.CanaisVirtuais.Canais) {
            if (v.Operador == 1) {
                v.Canal2 = "12,50";
                continue;
            }
            v.Canal1 = g.ObterNomeCanal(v.EndCanal1);
            v.TipoCanal1 = TiposCanais(g.ObterTipoCanal(v.EndCanal1));
            v.Canal2 = g.ObterNomeCanal(v.EndCanal2);
            v.TipoCanal2 = TiposCanais(g.ObterTipoCanal(v.EndCanal2));
        }
        // Reals whose shortest decimal text is long, or that no decimal text holds exactly (the remote
        // channels' error value is a whole number on the device).
        for (std::size_t i = 0; i < NumCanaisDigitais; ++i) {
            c.CanaisDigitais.Canais[i].ValorNivel0 = 0.1f * float(i);
            c.CanaisDigitais.Canais[i].ValorNivel1 = 1.0f / 3.0f + float(i);
        }
        for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) c.CanaisVirtuais.Canais[i].ValorErro = -2.5f;
        for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) c.CanaisAnalogicos.Canais[i].ValorDeErroAnalog = 1.1f;
        // The alarms named as a read names them: the device keeps no alarm tags.
        for (std::size_t i = 0; i < NumAlarmes; ++i) {
            T_alarme& a = c.Alarmes.Alarmes[i];
            a.Tag = QString("Alarm: %1").arg(i + 1);
            a.NomeCanal = g.ObterNomeCanal(a.Canal);
            a.TipoCanal = TiposCanais(g.ObterTipoCanal(a.Canal));
        }
        T_registros& r = c.Registros;
        r.CanaisVirtuais.fill(false);
        r.CanaisRemotos.fill(false);
        std::fill_n(r.CanaisRemotos.begin(), 100 - NumCanaisAnalogicos - NumCanaisDigitais, true);
        r.Unidadesde100MS = 0;
        r.Horario = CDataHora::DeHora(QTime(0, 0, 10));
        return c;
    }
    }
    return {};
}

// The device holds a moment as its seconds, minutes, hours, day, month and year, the file as a real number
// of fifteen significant digits: the same second may come back from the device as a real that differs in its
// last bits, or without the milliseconds. A moment read back is taken as the one sent when it names the same
// second.
int64_t Segundo(double dataHora) { return std::llround(dataHora * 86400000.0) / 1000; }
void ComoEnviado(double enviado, double& lido) {
    if (Segundo(enviado) == Segundo(lido)) lido = enviado;
}
T_configuracao ComoEnviada(const T_configuracao& enviada, T_configuracao lida) {
    ComoEnviado(enviada.InterfaceEthernet.Horario, lida.InterfaceEthernet.Horario);
    ComoEnviado(enviada.Registros.Horario, lida.Registros.Horario);
    ComoEnviado(enviada.Registros.HorarioInicial, lida.Registros.HorarioInicial);
    ComoEnviado(enviada.Registros.HorarioFinal, lida.Registros.HorarioFinal);
    return lida;
}

}  // namespace

Q_DECLARE_METATYPE(Tipo)

class TstIdaEVoltaEditor : public QObject, public CBancadaEditor {
    Q_OBJECT

    CDispositivoSimulado m_dispositivo;

    CGerenciadorComunicacao& Comunicacao() { return *Aplicacao->GerenciadorComunicacao; }
    bool Conectar() {
        return Comunicacao().ConectarEthernet("127.0.0.1", QString::number(m_dispositivo.PortaTcp()), "1000", "0");
    }

private slots:
    void initTestCase() { QVERIFY2(m_dispositivo.IniciarTcp(), qPrintable(m_dispositivo.UltimoErro())); }
    void init() {
        m_dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        IniciarEditor();
    }
    void cleanup() {
        if (Aplicacao) Comunicacao().Desconectar();
        EncerrarEditor();
    }

    void todasAsPaginasEnviarESalvar_data() {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("conversor lento") << Tipo::Lento;
        QTest::newRow("conversor rápido") << Tipo::Rapido;
        QTest::newRow("configuração completa") << Tipo::Completa;
    }
    void todasAsPaginasEnviarESalvar() {
        QFETCH(Tipo, tipo);
        QVERIFY(Conectar());
        QVERIFY(AbrirConfiguracao(Configuracao(tipo), "ida.KVZ"));
        // What opening the file gave: the reference for the file and for the device.
        const T_configuracao c = ObterTudo(p->Config());
        Mostrar();
        while (tela->ObterPaginaAtual() != PaginaEnvio) {
            const int antes = tela->ObterPaginaAtual();
            Seguinte();
            QVERIFY2(tela->ObterPaginaAtual() != antes,
                     qPrintable(QString("page %1 refused the step: %2").arg(antes).arg(tela->ObterChaveAjuda())));
        }
        QVERIFY(p->dialogos.mostradas.isEmpty());
        const QStringList vistas = ListarDiferencas(ObterTudo(p->Config()), c);
        for (const QString& d : vistas) qWarning("after every page / opened: %s", qPrintable(d));
        QVERIFY(vistas.isEmpty());
        // The device held something else: the data-loss question, the success, then saving on closing.
        p->dialogos.respostas << RespostaCaixa::Sim << RespostaCaixa::Ok << RespostaCaixa::Sim;
        tela->findChild<CPaginaEnvio*>()->SpeedButton3->click();
        QCOMPARE(p->dialogos.textos().mid(1), (QStringList{kEnviada, kPergunta}));
        QVERIFY(!tela->isVisible());

        T_configuracao arquivo;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(pasta->filePath("ida.KVZ"), arquivo));
        const QStringList noArquivo = ListarDiferencas(arquivo, c);
        for (const QString& d : noArquivo) qWarning("saved / opened: %s", qPrintable(d));
        QVERIFY(noArquivo.isEmpty());

        QVERIFY(Conectar());
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&Comunicacao());
        QVERIFY(g.LoadConfiguracao());
        Comunicacao().Desconectar();
        const QStringList noDispositivo = ListarDiferencas(ComoEnviada(c, ObterTudo(g)), c);
        for (const QString& d : noDispositivo) qWarning("read back / opened: %s", qPrintable(d));
        QVERIFY(noDispositivo.isEmpty());
    }

    // The other ways out of a page commit it without a check: the tool-bar save on every page, forward and
    // then back with "Voltar". Each save writes what was opened.
    void cadaPaginaSalvaPelaBarra_data() { todasAsPaginasEnviarESalvar_data(); }
    void cadaPaginaSalvaPelaBarra() {
        QFETCH(Tipo, tipo);
        QVERIFY(AbrirConfiguracao(Configuracao(tipo), "barra.KVZ"));
        const T_configuracao c = ObterTudo(p->Config());
        Mostrar();
        const auto salvarEComparar = [&](const char* caminho) {
            tela->SpeedButtonSalvar->click();
            T_configuracao arquivo;
            if (!CGerenciadorXML().CarregarArquivoConfiguracao(pasta->filePath("barra.KVZ"), arquivo)) return false;
            const QStringList diferencas = ListarDiferencas(arquivo, c);
            for (const QString& d : diferencas)
                qWarning("%s, page %d: %s", caminho, tela->ObterPaginaAtual(), qPrintable(d));
            return diferencas.isEmpty();
        };
        while (tela->ObterPaginaAtual() != PaginaEnvio) {
            QVERIFY(salvarEComparar("forward"));
            Seguinte();
        }
        while (tela->ObterPaginaAtual() != PaginaConfigGerais) {
            Voltar();
            QVERIFY(salvarEComparar("back"));
        }
        QVERIFY(p->dialogos.mostradas.isEmpty());
    }
};

QTEST_MAIN(TstIdaEVoltaEditor)
#include "tst_idaevoltaeditor.moc"
