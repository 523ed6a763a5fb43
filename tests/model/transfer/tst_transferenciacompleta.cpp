// The whole configuration against the simulated device over both links: the order in which a write
// reaches the device, the data-loss question with the configuration-mode value and the changed-sections
// mask it leads to, a read followed by an unchanged write, the progress shown, failures part-way, a device
// that will not leave configuration mode, and the link kept from everything else while a transfer runs.
#include "common/Ambienteteste.h"
#include "common/Camposconfiguracao.h"
#include "common/Consultasdispositivo.h"
#include "common/Dialogosteste.h"

#include "core/Espera.h"
#include "lang/Gerenciadoridioma.h"
#include "transfer/Transferenciacompleta.h"

#include <QWidget>
#include <QtTest>

using Falha = CDispositivoSimulado::Falha;

namespace {

// A request as the device saw it.
struct Pedido {
    int funcao;
    int registro;
    uint16_t valor;
    bool operator==(const Pedido&) const = default;
};

char* toString(const Pedido& p) {
    return qstrdup(qPrintable(QString("%1:%2=%3").arg(p.funcao).arg(p.registro).arg(p.valor)));
}

QList<Pedido> Pedidos(const CDispositivoSimulado& d) {
    QList<Pedido> lista;
    for (const auto& r : d.Requisicoes()) lista.append({r.funcao, r.endereco, r.valor});
    return lista;
}

// A configuration with something in every section, for the device to hold.
void PreencherConfiguracao(CGerenciadorConfiguracao& c) {
    c.ConfiguracaoPadrao();
    T_config_gerais g = c.ObterConfigGerais();
    g.NovoTagEquipamento = "Caldeira 3";
    c.DefinirConfigGerais(g);
    c.DefinirInterfaceSerial({ModoSerialMestre, 7, 3, 0, 1});
    T_interf_ethernet e = c.ObterInterfaceEthernet();
    e.EnderecoIP = "192.168.0.50";
    c.DefinirInterfaceEthernet(e);
    T_canais_analogicos a = c.ObterCanaisAnalogicos();
    for (int i : {0, 5}) {
        a.Canais[i].CanalHabilitado = true;
        a.Canais[i].Tag = QString("AN%1").arg(i);
        a.Canais[i].Unidade = "bar";
    }
    c.DefinirCanaisAnalogicos(a);
    T_canais_digitais d = c.ObterCanaisDigitais();
    d.Canais[2].CanalHabilitado = true;
    d.Canais[2].Tag = "Porta";
    c.DefinirCanaisDigitais(d);
    T_canais_remotos r = c.ObterCanaisRemotos();
    r.Canais[1].CanalHabilitado = true;
    r.Canais[1].Tag = "Vazao";
    r.Canais[1].Endereco = 4;
    r.Canais[1].ComandoModbus = 3;
    r.Canais[1].NoRegistradores = 2;
    c.DefinirCanaisRemotos(r);
    T_canais_virtuais v = c.ObterCanaisVirtuais();
    v.Canais[3].CanalHabilitado = true;
    v.Canais[3].Tag = "Soma";
    v.Canais[3].EndCanal1 = 224;
    v.Canais[3].Operador = 2;
    v.Canais[3].EndCanal2 = 234;
    c.DefinirCanaisVirtuais(v);
    T_alarmes al = c.ObterAlarmes();
    al.NoAlarmesConfigurados = 1;
    al.Alarmes[0].Canal = 224;
    al.Alarmes[0].Condicao = 1;
    al.Alarmes[0].ValorReferencia = 80.0f;
    c.DefinirAlarmes(al);
    T_registros reg = c.ObterRegistros();
    reg.DesabilitarRegistros = false;
    reg.CanaisAnalogicos[0] = true;
    c.DefinirRegistros(reg);
}

// The snapshot, seen through the undo of every section; the current copy is put back.
T_configuracao Instantaneo(CGerenciadorConfiguracao& c) {
    const T_configuracao atual = ObterTudo(c);
    const T_configuracao instantaneo{
        c.DesfazerConfigGerais(),     c.DesfazerInterfaceSerial(), c.DesfazerInterfaceEthernet(),
        c.DesfazerCanaisAnalogicos(), c.DesfazerCanaisDigitais(),  c.DesfazerCanaisRemotos(),
        c.DesfazerCanaisVirtuais(),   c.DesfazerRegistros(),       c.DesfazerAlarmes()};
    DefinirTudo(c, atual);
    return instantaneo;
}

}  // namespace

class TstTransferenciaCompleta : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;
    CGerenciadorIdioma m_idioma;
    // What the progress showed, in order ("mostrar", "fechar", "secao:...", "contador:...", ...).
    QStringList m_progresso;
    std::function<void(const QString&)> m_aoContar;  // runs at every counter change

    CGerenciadorConfiguracao& Config() { return m_b.configuracao; }
    CDispositivoSimulado& Dispositivo() { return m_b.dispositivo; }
    static void Links() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("RS485") << true;
        QTest::newRow("Ethernet") << false;
    }
    QStringList Progresso(const QString& tipo) const {
        QStringList r;
        for (const QString& s : m_progresso)
            if (s.startsWith(tipo + ":")) r << s.mid(tipo.size() + 1);
        return r;
    }
    bool ProgressoAberto() const {
        const int m = m_progresso.lastIndexOf("mostrar");
        return m >= 0 && m_progresso.lastIndexOf("fechar") < m;
    }
    // Opens the link of that kind, closing whichever is open.
    void Religar(bool serial) {
        if (m_b.comunicacao.VerificarConexao()) QVERIFY(m_b.Desconectar());
        QVERIFY(m_b.Conectar(serial));
    }
    // Reads the device into the manager: the configuration then counts as read from the device. The
    // link stays open; the record and the progress are cleared.
    void LerDoDispositivo(bool serial) {
        Religar(serial);
        QVERIFY(Config().LoadConfiguracao());
        QVERIFY(Config().ObterLidaDoEquipamento());
        m_b.Limpar();
        m_progresso.clear();
    }
    // The device takes what the manager holds now (over Modbus TCP, the quicker link) and the manager
    // reads it back.
    void GravarNoDispositivo() {
        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        Religar(false);
        QCOMPARE(Config().SaveConfiguracao(), 1);
        LerDoDispositivo(false);
    }

private slots:
    void initTestCase() {
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2013, 6, 2), QTime(8, 30, 15)); });
        // The shipped language file: every caption but the title and the read's action text.
        CGerenciadorIdioma::DefinirPastaIdiomas(VELTRACORDO_BINARY_DIR);
        QVERIFY(m_idioma.DefinirIdioma("PORTUGUESE", nullptr));
        Config().Transferencia().DefinirFonteMensagens([this] { return m_idioma.ObterMensagens(); });
        T_progresso_transferencia p;
        p.Mostrar = [this] { m_progresso << "mostrar"; };
        p.Fechar = [this] { m_progresso << "fechar"; };
        p.DefinirTitulo = [this](const QString& t) { m_progresso << "titulo:" + t; };
        p.DefinirAcao = [this](const QString& t) { m_progresso << "acao:" + t; };
        p.DefinirSecao = [this](const QString& t) { m_progresso << "secao:" + t; };
        p.DefinirContador = [this](const QString& t) {
            m_progresso << "contador:" + t;
            if (m_aoContar) m_aoContar(t);
        };
        p.DefinirPosicao = [this](int v) { m_progresso << QString("posicao:%1").arg(v); };
        p.DefinirAvanco = [this](int v) { m_progresso << QString("avanco:%1").arg(v); };
        Config().Transferencia().DefinirProgresso(ProgressoComPerguntas(p));
    }
    void cleanupTestCase() {
        CRelogio::DefinirFonte({});
        CGerenciadorIdioma::DefinirPastaIdiomas({});
    }
    void init() {
        m_b.Desconectar();
        Recomecar(m_b);
        Dispositivo().DefinirRecusaModoConfiguracao(false, false);
        m_progresso.clear();
        m_aoContar = nullptr;
        // A configuration as opened from a file: not read from the device.
        PreencherConfiguracao(Config());
        Config().DefinirNomeArquivo(m_ambiente.caminho("c.KVZ"));
        QVERIFY(Config().SalvarArquivo(ObterTudo(Config())));
        QVERIFY(Config().CarregarArquivo());
        QVERIFY(!Config().ObterLidaDoEquipamento());
    }

    // Configuration mode with the value the answer gave, the mask, the clock and the nine sections in the
    // editor's order (alarms before logging), each as its own write sends it, then out of configuration
    // mode; the link is closed and the snapshot is what was sent. The progress counts 0 to 9.
    void ordemDaEscrita_data() { Links(); }
    void ordemDaEscrita() {
        QFETCH(bool, serial);
        // Each section on its own, for the reference; both links send the same requests.
        Religar(false);
        const T_configuracao c = ObterTudo(Config());
        const std::function<bool()> secoes[] = {
            [&] { return Config().SaveConfigGerais(c.ConfigGerais); },
            [&] {
                const T_interf_serial& s = c.InterfaceSerial;
                return Config().SaveInterfaceSerial(s.Modo, s.Endereco, s.BaudRate, s.BitsParada, s.Paridade);
            },
            [&] { return Config().SaveInterfaceEthernet(c.InterfaceEthernet); },
            [&] { return Config().SaveCanaisAnalogicos(c.CanaisAnalogicos); },
            [&] { return Config().SaveCanaisDigitais(c.CanaisDigitais); },
            [&] { return Config().SaveCanaisRemotos(c.CanaisRemotos); },
            [&] { return Config().SaveCanaisVirtuais(c.CanaisVirtuais); },
            [&] { return Config().SaveAlarmes(c.Alarmes); },
            [&] { return Config().SaveRegistros(c.Registros); },
        };
        QList<Pedido> esperado{{6, 860, 2}, {3, 744, 0}, {6, 861, 63}};
        for (const auto& secao : secoes) {
            m_b.Limpar();
            QVERIFY(secao());
            esperado << Pedidos(Dispositivo());
        }
        esperado << Pedido{6, 860, 0} << Pedido{3, 744, 0};
        QCOMPARE(esperado.mid(3, 6),
                 (QList<Pedido>{{6, 738, 15}, {6, 739, 30}, {6, 740, 8}, {6, 741, 2}, {6, 742, 6}, {6, 743, 2013}}));
        Religar(serial);

        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(Config().SaveConfiguracao(), 1);
        QCOMPARE(Pedidos(Dispositivo()), esperado);
        QVERIFY(!Dispositivo().EmModoConfiguracao());
        QVERIFY(!m_b.comunicacao.VerificarConexao());
        QCOMPARE(m_b.comunicacao.ObterTipoConexao(), QString("Protocolo"));
        QVERIFY(VerificarIgual(Instantaneo(Config()), c));
        QVERIFY(!Config().ObterLidaDoEquipamento());  // a write never marks it read

        // The question: its text and title from the language file, Yes, No and Cancel.
        QCOMPARE(dialogos.mostradas.size(), 1);
        QCOMPARE(dialogos.mostradas[0].botoes, BotoesCaixa::SimNaoCancelar);
        QCOMPARE(dialogos.mostradas[0].titulo, QString::fromUtf8("Atenção."));
        QVERIFY(dialogos.mostradas[0].texto.startsWith(QString::fromUtf8("Ao Aplicar a configuração")));

        // The progress: shown once, closed once, counting "0 / 9" to "9 / 9" with the write's captions.
        QCOMPARE(m_progresso.count("mostrar"), 1);
        QCOMPARE(m_progresso.last(), QString("fechar"));
        QCOMPARE(Progresso("titulo"), QStringList{QString::fromUtf8("Transferência da configuração")});
        QCOMPARE(Progresso("acao"), QStringList{"Salvando"});
        QStringList contadores;
        for (int k = 0; k <= 9; ++k) contadores << QString("%1 / 9").arg(k);
        QCOMPARE(Progresso("contador"), contadores);
        QCOMPARE(Progresso("posicao"), (QStringList{"0", "11", "22", "33", "44", "55", "66", "77", "88", "100"}));
        QCOMPARE(Progresso("secao"),
                 QString::fromUtf8("Salvando Configurações Gerais...|Salvando Interface Serial...|"
                                   "Salvando Interface Ethernet...|Salvando Canais Analógicos...|"
                                   "Salvando Canais Digitais...|Salvando Canais Remotos...|"
                                   "Salvando Canais Virtuais...|Salvando Alarmes...|Salvando Registros...|"
                                   "Gravação Completa!")
                     .split('|'));
    }

    // The read: the nine sections in the file's order (logging before the alarms), the progress with the
    // read's captions, closed at the end; the snapshot and the flag follow, the link stays open.
    void leitura_data() { Links(); }
    void leitura() {
        QFETCH(bool, serial);
        GravarNoDispositivo();
        const T_configuracao lida = Instantaneo(Config());
        QVERIFY(Config().CarregarArquivo());  // back to the file's configuration, flag clear
        Religar(serial);
        m_progresso.clear();

        QVERIFY(Config().LoadConfiguracao());
        QVERIFY(Config().ObterLidaDoEquipamento());
        QVERIFY(m_b.comunicacao.VerificarConexao());
        QVERIFY(VerificarIgual(Instantaneo(Config()), lida));
        QCOMPARE(Config().ObterConfigGerais().NovoTagEquipamento, QString("Caldeira 3"));
        QVERIFY(m_b.VerificarUmRegistroPorRequisicao(3));
        // Logging (1404) before the alarms (5240), both after the virtual channels.
        const QList<int> lidos = RegistrosLidos(Dispositivo());
        QVERIFY(lidos.indexOf(1404) > 0 && lidos.indexOf(1404) < lidos.indexOf(5240));
        QCOMPARE(lidos.last(), 5240 + 8);  // alarm 1's last register

        QCOMPARE(m_progresso.first(), QString("posicao:0"));
        QCOMPARE(m_progresso.last(), QString("fechar"));
        QCOMPARE(Progresso("acao"), QStringList{"Carregando"});
        QCOMPARE(Progresso("contador").last(), QString("9 / 9"));
        QCOMPARE(Progresso("secao"),
                 QString::fromUtf8("Carregando Configurações Gerais...|Carregando Interface Serial...|"
                                   "Carregando Interface Ethernet...|Carregando Canais Analógicos...|"
                                   "Carregando Canais Digitais...|Carregando Canais Remotos...|"
                                   "Carregando Canais Virtuais...|Carregando Registros...|"
                                   "Carregando Alarmes...|Leitura Completa!")
                     .split('|'));
    }

    // A long step shows that it is working: inside each step the bar moves on as the step's requests go,
    // only forward and short of the next step's position, while the counter and the captions stay as they
    // are. A whole configuration with every channel enabled, written and read back.
    void progressoDentroDosPassos() {
        const auto verificar = [this](const char* operacao) {
            int passo = -1;
            int ultima = -1;
            QMap<int, int> avancos;  // step -> moves inside it
            for (const QString& s : std::as_const(m_progresso)) {
                if (s.startsWith("contador:")) passo = s.mid(9).section(' ', 0, 0).toInt();
                const bool avanco = s.startsWith("avanco:");
                if (!avanco && !s.startsWith("posicao:")) continue;
                const int v = s.section(':', 1).toInt();
                QVERIFY2(v >= ultima, qPrintable(QString("%1: %2 after %3").arg(operacao, s).arg(ultima)));
                ultima = v;
                if (!avanco) continue;
                QVERIFY2(passo >= 0 && passo < 9 && v > 11 * passo && v < 11 * passo + 11,
                         qPrintable(QString("%1: %2 in step %3").arg(operacao, s).arg(passo)));
                ++avancos[passo];
            }
            // The virtual channels: the longest step, about two minutes over Ethernet.
            QVERIFY2(avancos.value(6) >= 9, qPrintable(QString("%1: %2 moves").arg(operacao).arg(avancos.value(6))));
            for (int k : {3, 5}) QVERIFY(avancos.value(k) >= 5);
            QStringList contadores;
            for (int k = 0; k <= 9; ++k) contadores << QString("%1 / 9").arg(k);
            QCOMPARE(Progresso("contador"), contadores);
            QCOMPARE(Progresso("posicao").mid(Progresso("posicao").size() - 9),
                     (QStringList{"11", "22", "33", "44", "55", "66", "77", "88", "100"}));
            QCOMPARE(Progresso("secao").size(), 10);
        };

        PreencherConfiguracaoCompleta(Config());
        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        Religar(false);
        m_progresso.clear();
        QCOMPARE(Config().SaveConfiguracao(), 1);
        verificar("write");
        if (QTest::currentTestFailed()) return;

        Config().ConfiguracaoPadrao();
        Religar(false);
        m_progresso.clear();
        QVERIFY(Config().LoadConfiguracao());
        QCOMPARE(Config().ObterCanaisVirtuais().Canais[127].Tag, QString("Virtual 128"));
        verificar("read");
    }

    // The question, the configuration-mode value and the mask, from what differs from the snapshot.
    void mascara_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("mascara");
        QTest::newRow("opened from a file") << "arquivo" << true << 2 << 63;
        QTest::newRow("read and sent unchanged") << "" << false << 1 << 0;
        QTest::newRow("forced logging restart") << "reinicio" << true << 2 << 2;
        QTest::newRow("device tag") << "tag" << false << 1 << 0;
        QTest::newRow("virtual channel") << "virtual" << true << 2 << 0;
        QTest::newRow("remote polling interval") << "varredura" << true << 2 << 0;
        QTest::newRow("serial master to slave") << "escravo" << true << 2 << 1;
        QTest::newRow("remote channel, master") << "remoto" << true << 2 << 1;
        QTest::newRow("analog channel") << "analogico" << true << 2 << 8;
        QTest::newRow("digital relay") << "rele" << true << 2 << 4;
        QTest::newRow("logging") << "registros" << true << 2 << 2;
        QTest::newRow("unused alarm entry") << "alarme" << false << 1 << 16;
        QTest::newRow("Ethernet") << "ethernet" << false << 1 << 32;
    }
    void mascara() {
        QFETCH(QString, caso);
        QFETCH(bool, pergunta);
        QFETCH(int, modo);
        QFETCH(int, mascara);
        if (caso == "arquivo")
            Religar(false);
        else
            GravarNoDispositivo();
        CGerenciadorConfiguracao& c = Config();
        if (caso == "reinicio") c.DefinirReinicioRegistros(true);
        if (caso == "tag") {
            T_config_gerais g = c.ObterConfigGerais();
            g.NovoTagEquipamento = "Outro";
            c.DefinirConfigGerais(g);
        }
        if (caso == "virtual") {
            T_canais_virtuais v = c.ObterCanaisVirtuais();
            v.Canais[3].Tag = "Total";
            c.DefinirCanaisVirtuais(v);
        }
        if (caso == "varredura") {
            T_canais_remotos r = c.ObterCanaisRemotos();
            r.IntervaloVarredura += 5;
            c.DefinirCanaisRemotos(r);
        }
        if (caso == "escravo") c.DefinirInterfaceSerial({2, 7, 3, 0, 1});
        if (caso == "remoto") {
            T_canais_remotos r = c.ObterCanaisRemotos();
            r.Canais[1].Endereco = 9;
            c.DefinirCanaisRemotos(r);
        }
        if (caso == "analogico") {
            T_canais_analogicos a = c.ObterCanaisAnalogicos();
            a.Canais[5].Filtro = 9;
            c.DefinirCanaisAnalogicos(a);
        }
        if (caso == "rele") {
            T_canais_digitais d = c.ObterCanaisDigitais();
            d.Reles[1].ControleInterno = !d.Reles[1].ControleInterno;
            c.DefinirCanaisDigitais(d);
        }
        if (caso == "registros") {
            T_registros r = c.ObterRegistros();
            r.CanaisDigitais[2] = true;
            c.DefinirRegistros(r);
        }
        if (caso == "alarme") {
            T_alarmes a = c.ObterAlarmes();
            a.Alarmes[20].Histerese = 1.0f;
            c.DefinirAlarmes(a);
        }
        if (caso == "ethernet") {
            T_interf_ethernet e = c.ObterInterfaceEthernet();
            e.PortaHTTP = 8080;
            c.DefinirInterfaceEthernet(e);
        }
        QCOMPARE(c.VerificarPerdaRegistros(), pergunta);

        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(c.SaveConfiguracao(), 1);
        QCOMPARE(dialogos.mostradas.size(), pergunta ? 1 : 0);
        QCOMPARE(m_b.comunicacao.ObterModoConfiguracao(), modo);
        QCOMPARE(Dispositivo().Escritas().first(), (QPair<int, uint16_t>(860, uint16_t(modo))));
        QCOMPARE(ValorEscrito(Dispositivo(), 860), 0);
        QCOMPARE(ValorEscrito(Dispositivo(), 861), mascara);
        QCOMPARE(Dispositivo().Escritas().count({861, uint16_t(mascara)}), 1);
        // The restart is asked once; the next send goes by the changes again (none now).
        if (caso == "reinicio" || caso == "arquivo") {
            Religar(false);
            QCOMPARE(c.SaveConfiguracao(), 1);
            QCOMPARE(ValorEscrito(Dispositivo(), 861), caso == "arquivo" ? 63 : 0);
            QCOMPARE(dialogos.mostradas.size(), caso == "arquivo" ? 2 : 1);
        }
    }

    // Any answer but Yes: -1, nothing sent, nothing shown, and a forced restart is still wanted.
    void naoOuCancelar_data() {
        QTest::addColumn<RespostaCaixa>("resposta");
        QTest::newRow("No") << RespostaCaixa::Nao;
        QTest::newRow("Cancel") << RespostaCaixa::Cancelar;
    }
    void naoOuCancelar() {
        QFETCH(RespostaCaixa, resposta);
        GravarNoDispositivo();
        Config().DefinirReinicioRegistros(true);
        const T_configuracao antes = Instantaneo(Config());
        {
            CDialogosTeste dialogos;
            dialogos.respostaPadrao = resposta;
            QCOMPARE(Config().SaveConfiguracao(), -1);
            QCOMPARE(dialogos.mostradas.size(), 1);
        }
        QCOMPARE(m_b.Requisicoes(), 0);
        QVERIFY(m_progresso.isEmpty());
        QVERIFY(m_b.comunicacao.VerificarConexao());
        QVERIFY(VerificarIgual(Instantaneo(Config()), antes));

        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(Config().SaveConfiguracao(), 1);
        QCOMPARE(ValorEscrito(Dispositivo(), 861), 2);
    }

    // The question and the wait are the caller's: the transfer shows no box of its own, asks through the
    // progress members it was given, and without a question member it sends nothing.
    void perguntaPeloChamador() {
        QStringList pedidos;
        const auto restaurar = qScopeGuard([this, antes = Config().Transferencia().ObterProgresso()] {
            Config().Transferencia().DefinirProgresso(antes);
        });
        Religar(false);
        T_progresso_transferencia p;
        p.Perguntar = [&](const QString& titulo, const QString& texto) {
            pedidos << "pergunta:" + titulo + "|" + texto;
            return true;
        };
        p.Aguardar = [&]() -> std::shared_ptr<void> {
            pedidos << "espera";
            return std::shared_ptr<void>(nullptr, [&](void*) { pedidos << "fim da espera"; });
        };
        Config().Transferencia().DefinirProgresso(p);
        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Nao;
        const int resultado = Config().SaveConfiguracao();
        QCOMPARE(resultado, 1);
        QVERIFY(dialogos.mostradas.isEmpty());
        const MapaMensagens m = m_idioma.ObterMensagens();
        QCOMPARE(pedidos, (QStringList{"pergunta:" + m["msgAtencao"] + "|" + m["msgPerdaRegistros"], "espera",
                                       "fim da espera"}));

        Config().Transferencia().DefinirProgresso({});
        Religar(false);
        Config().DefinirReinicioRegistros(true);
        QCOMPARE(Config().SaveConfiguracao(), -1);
        QCOMPARE(m_b.Requisicoes(), 0);
        QVERIFY(dialogos.mostradas.isEmpty());
    }

    // A section that fails part-way through a write: the sections after it are not sent, the progress is
    // closed at the counter it reached, the device is left in configuration mode on an open link, and the
    // snapshot is as it was. A failed mask write ends the write as well, and the restart request is spent.
    void falhaNaEscrita_data() {
        QTest::addColumn<int>("registro");
        QTest::addColumn<QString>("contador");
        QTest::newRow("alarms") << 5240 << "7 / 9";
        QTest::newRow("remote channels") << 2260 << "5 / 9";
        QTest::newRow("mask") << 861 << "0 / 9";
    }
    void falhaNaEscrita() {
        QFETCH(int, registro);
        QFETCH(QString, contador);
        GravarNoDispositivo();
        Config().DefinirReinicioRegistros(true);
        T_canais_analogicos a = Config().ObterCanaisAnalogicos();
        a.Canais[0].Tag = "Mudou";
        Config().DefinirCanaisAnalogicos(a);
        const T_configuracao antes = Instantaneo(Config());
        Dispositivo().InjetarFalha(registro, Falha::Excecao, -1);
        {
            CDialogosTeste dialogos;
            dialogos.respostaPadrao = RespostaCaixa::Sim;
            QCOMPARE(Config().SaveConfiguracao(), 0);
        }
        const QList<int> escritos = RegistrosEscritos(Dispositivo());
        QCOMPARE(escritos.last(), registro);  // nothing after it: after the alarms, no logging settings
        QCOMPARE(escritos.count(860), 1);
        QVERIFY(Dispositivo().EmModoConfiguracao());
        QVERIFY(m_b.comunicacao.VerificarConexao());
        QCOMPARE(Progresso("contador").last(), contador);
        QVERIFY(!ProgressoAberto());
        // Refused at the mask, the device took nothing of the configuration; later, part of it.
        QCOMPARE(Config().Transferencia().ObterAvisoEnvioInterrompido().isEmpty(), registro == 861);
        QVERIFY(VerificarIgual(Instantaneo(Config()), antes));
        QVERIFY(Config().ObterLidaDoEquipamento());

        // The caller leaves and closes; the next write goes by the changes (the analog tag: 8).
        QVERIFY(m_b.comunicacao.SairModoConfiguracaoEDesconectar());
        QVERIFY(!Dispositivo().EmModoConfiguracao());
        Dispositivo().LimparFalhas();
        Religar(false);
        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(Config().SaveConfiguracao(), 1);
        QCOMPARE(ValorEscrito(Dispositivo(), 861), 8);
    }

    // A read that fails at the remote channels: the sections before hold the device's values, the rest
    // what they held; the snapshot and the flag are as they were, the progress stays for the caller.
    void falhaNaLeitura_data() {
        QTest::addColumn<bool>("lidaAntes");
        QTest::newRow("after a file") << false;
        QTest::newRow("after a read") << true;
    }
    void falhaNaLeitura() {
        QFETCH(bool, lidaAntes);
        GravarNoDispositivo();
        if (!lidaAntes) QVERIFY(Config().CarregarArquivo());
        Dispositivo().DefinirTexto(2520, 8, "No aparelho");
        T_canais_virtuais v = Config().ObterCanaisVirtuais();
        v.Canais[3].Tag = "Local";
        Config().DefinirCanaisVirtuais(v);
        const T_configuracao antes = Instantaneo(Config());
        Dispositivo().InjetarFalha(2260, Falha::Excecao, -1);
        m_progresso.clear();

        QVERIFY(!Config().LoadConfiguracao());
        QCOMPARE(Config().ObterConfigGerais().NovoTagEquipamento, QString("No aparelho"));
        QCOMPARE(Config().ObterCanaisVirtuais().Canais[3].Tag, QString("Local"));
        QCOMPARE(RegistrosLidos(Dispositivo()).last(), 2260);
        QVERIFY(VerificarIgual(Instantaneo(Config()), antes));
        QCOMPARE(Config().ObterLidaDoEquipamento(), lidaAntes);
        QVERIFY(ProgressoAberto());
        QCOMPARE(Progresso("contador").last(), QString("5 / 9"));
        QVERIFY(m_b.comunicacao.VerificarConexao());
    }

    // Without a link the read sends nothing and changes nothing, and says so; the write cannot enter
    // configuration mode.
    void semLigacao() {
        const T_configuracao antes = Instantaneo(Config());
        T_config_gerais g = Config().ObterConfigGerais();
        g.NovoTagEquipamento = "Editado";
        Config().DefinirConfigGerais(g);
        QVERIFY(!Config().LoadConfiguracao());
        QVERIFY(!Config().ObterLidaDoEquipamento());
        QVERIFY(VerificarIgual(Instantaneo(Config()), antes));
        QCOMPARE(Config().ObterConfigGerais().NovoTagEquipamento, QString("Editado"));
        QVERIFY(m_progresso.isEmpty());

        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(Config().SaveConfiguracao(), 0);
        QVERIFY(m_progresso.isEmpty());
        QCOMPARE(m_b.Requisicoes(), 0);
    }

    // Configuration mode refused on the way in: nothing but the handshake is sent, no progress; on the
    // way out: everything was sent and the link closed, but the device did not confirm, so the write
    // failed and the snapshot stays.
    // The device stops (the link is lost) part-way through a send: the send fails as before, and the
    // manager tells what the device now holds: the sections written in full, the one written in part, and
    // that its configuration is mixed until the next complete send.
    void envioInterrompido_data() {
        QTest::addColumn<QString>("contador");
        QTest::addColumn<int>("requisicoes");  // of that step before the device stops; 0: before it starts
        QTest::addColumn<QString>("aviso");
        const QString inicio = QString::fromUtf8("O envio foi interrompido. Seções já gravadas no equipamento: ");
        const QString misto = QString::fromUtf8(
            ". O equipamento fica com uma configuração mista (parte nova, parte anterior) até o próximo envio "
            "completo.");
        QTest::newRow("during the Ethernet section")
            << "2 / 9" << 2
            << inicio +
                   QString::fromUtf8("Configurações Gerais, Interface Serial. Gravada em parte: Interface Ethernet") +
                   misto;
        QTest::newRow("between the Ethernet and the analog sections")
            << "3 / 9" << 0
            << inicio + QString::fromUtf8("Configurações Gerais, Interface Serial, Interface Ethernet") + misto;
        // The step's first requests, the mask and the device clock, change nothing of the configuration.
        QTest::newRow("during the general settings")
            << "0 / 9" << 9 << inicio + QString::fromUtf8("nenhuma. Gravada em parte: Configurações Gerais") + misto;
        QTest::newRow("after the clock") << "0 / 9" << 7 << QString();
        QTest::newRow("at the mask") << "0 / 9" << 0 << QString();
    }
    void envioInterrompido() {
        QFETCH(QString, contador);
        QFETCH(int, requisicoes);
        QFETCH(QString, aviso);
        Religar(false);
        bool contando = false;
        int antes = 0;
        m_aoContar = [&](const QString& c) {
            if (c != contador) return;
            if (requisicoes == 0) {
                Dispositivo().Parar();
                return;
            }
            contando = true;
            antes = Dispositivo().ContarRequisicoes();
        };
        // Runs between the requests of the send (and inside its longer waits).
        CEspera::DefinirProcessador([&] {
            if (contando && Dispositivo().ContarRequisicoes() - antes >= requisicoes) {
                contando = false;
                Dispositivo().Parar();
            }
        });
        int resultado = -2;
        {
            CDialogosTeste dialogos;
            dialogos.respostaPadrao = RespostaCaixa::Sim;
            resultado = Config().SaveConfiguracao();
        }
        CEspera::DefinirProcessador({});
        QCOMPARE(resultado, 0);
        QCOMPARE(Progresso("contador").last(), contador);
        QCOMPARE(Config().Transferencia().ObterAvisoEnvioInterrompido(), aviso);
        // The caller leaves configuration mode and closes the link: the device is gone, so at once.
        QVERIFY(m_b.comunicacao.SairModoConfiguracaoEDesconectar());
        QVERIFY(!m_b.comunicacao.VerificarConexao());
    }

    void modoConfiguracaoRecusado_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("entrada");
        QTest::newRow("entry, RS485") << true << true;
        QTest::newRow("entry, Ethernet") << false << true;
        QTest::newRow("exit, Ethernet") << false << false;
    }
    void modoConfiguracaoRecusado() {
        QFETCH(bool, serial);
        QFETCH(bool, entrada);
        Religar(serial);
        const T_configuracao antes = Instantaneo(Config());
        T_config_gerais g = Config().ObterConfigGerais();
        g.NovoTagEquipamento = "Editado";
        Config().DefinirConfigGerais(g);
        Dispositivo().DefinirRecusaModoConfiguracao(entrada, !entrada);

        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        QCOMPARE(Config().SaveConfiguracao(), 0);
        QVERIFY(VerificarIgual(Instantaneo(Config()), antes));
        if (entrada) {
            QCOMPARE(m_b.Registros(), (QList<int>{860, 744}));
            QVERIFY(m_progresso.isEmpty());
            QVERIFY(m_b.comunicacao.VerificarConexao());
        } else {
            QCOMPARE(m_b.Registros().mid(m_b.Registros().size() - 2), (QList<int>{860, 744}));
            QCOMPARE(ValorEscrito(Dispositivo(), 860), 0);
            QVERIFY(Dispositivo().EmModoConfiguracao());
            QVERIFY(!m_b.comunicacao.VerificarConexao());
            QVERIFY(!ProgressoAberto());
        }
    }

    // A read followed by an unchanged write: no question, mode 1, mask 0, and the device ends with the
    // registers it had (the mask register aside).
    void idaEVolta() {
        GravarNoDispositivo();
        QVector<uint16_t> antes = Dispositivo().ObterRegistros(0, CDispositivoSimulado::QuantidadeRegistros);
        CDialogosTeste dialogos;
        QCOMPARE(Config().SaveConfiguracao(), 1);
        QVERIFY(dialogos.mostradas.isEmpty());
        QCOMPARE(m_b.comunicacao.ObterModoConfiguracao(), 1);
        QCOMPARE(ValorEscrito(Dispositivo(), 861), 0);
        QVector<uint16_t> depois = Dispositivo().ObterRegistros(0, CDispositivoSimulado::QuantidadeRegistros);
        antes[861] = depois[861] = 0;
        for (int r = 0; r < antes.size(); ++r)
            QVERIFY2(antes[r] == depois[r],
                     qPrintable(QString("register %1: %2 then %3").arg(r).arg(antes[r]).arg(depois[r])));
        // And it reads back as the same configuration.
        const T_configuracao enviada = Instantaneo(Config());
        LerDoDispositivo(false);
        QVERIFY(VerificarIgual(Instantaneo(Config()), enviada));
    }

    // While a transfer runs, nothing else reaches the link: connecting, disconnecting, configuration mode,
    // a second read or write and closing a window are all refused, and the transfer ends well. Afterwards
    // the link is free again.
    void ligacaoProtegida_data() {
        QTest::addColumn<bool>("escrita");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }
    void ligacaoProtegida() {
        QFETCH(bool, escrita);
        Religar(false);
        QWidget janela;
        janela.show();
        QStringList aceitos;
        m_aoContar = [&](const QString& contador) {
            if (contador != "4 / 9") return;
            QVERIFY(Config().Transferencia().VerificarEmCurso());
            if (m_b.comunicacao.Desconectar()) aceitos << "Desconectar";
            if (m_b.comunicacao.DesconectarEthernet()) aceitos << "DesconectarEthernet";
            if (m_b.comunicacao.ConectarSerial("/dev/null", 8, 0, 2, 300)) aceitos << "ConectarSerial";
            if (m_b.comunicacao.EntrarModoConfiguracao()) aceitos << "EntrarModoConfiguracao";
            if (m_b.comunicacao.SairModoConfiguracaoEDesconectar()) aceitos << "SairModoConfiguracaoEDesconectar";
            if (Config().LoadConfiguracao()) aceitos << "LoadConfiguracao";
            if (Config().SaveConfiguracao() != 0) aceitos << "SaveConfiguracao";
            if (janela.close()) aceitos << "close";
        };
        CDialogosTeste dialogos;
        dialogos.respostaPadrao = RespostaCaixa::Sim;
        if (escrita)
            QCOMPARE(Config().SaveConfiguracao(), 1);
        else
            QVERIFY(Config().LoadConfiguracao());
        QCOMPARE(aceitos, QStringList());
        QVERIFY(janela.isVisible());
        QCOMPARE(dialogos.mostradas.size(), escrita ? 1 : 0);
        QVERIFY(!Config().Transferencia().VerificarEmCurso());
        QVERIFY(!m_b.comunicacao.VerificarTransferenciaEmCurso());
        QVERIFY(janela.close());
        if (!escrita) QVERIFY(m_b.comunicacao.Desconectar());
    }
};

QTEST_MAIN(TstTransferenciaCompleta)
#include "tst_transferenciacompleta.moc"
