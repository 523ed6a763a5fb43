// The Ethernet interface and network services against the simulated device: what goes where when services
// are off, the flag word, server addresses in both forms, user names split over two register groups, the
// recipient slots, a full round trip, and failures.
#include "common/Ambienteteste.h"
#include "common/Consultasdispositivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "link/Codificacaoregistradores.h"
#include "transfer/Secoesdispositivo.h"

#include <QtTest>

class TstTransferenciaEthernet : public QObject {
    Q_OBJECT
    CAmbienteTeste m_ambiente;
    CBancadaTransferencia m_b;

    // Interface on, IPv4 and DNS automatic, every service off.
    static T_interf_ethernet Base() {
        T_interf_ethernet e;
        e.DesabilitarTodosServicos = false;
        e.ConfigIPAuto = true;
        e.DnsEnable = true;
        e.ConfigDNSAuto = true;
        return e;
    }

    // Every field away from its default, every service on.
    static T_interf_ethernet Completo() {
        T_interf_ethernet e;
        e.DesabilitarTodosServicos = false;
        e.ConfigIPAuto = false;
        e.EnderecoIP = "192.168.10.7";
        e.MascaraSubRede = "255.255.254.0";
        e.Gateway = "192.168.10.1";
        e.DnsEnable = true;
        e.ConfigDNSAuto = false;
        e.ServidorDNS = "8.8.4.4";
        e.AcessoArquivosFTP = true;
        e.UsuarioFTP = "operadorç_ftp1";  // 14 characters, one outside ASCII
        e.SenhaFTP = "s3nh@FTP";
        e.PortaFTP = 2121;
        e.EnvioColetaDiaria = true;
        e.EnderecoIPColetaDiaria = "coleta.exemplo.com.br";
        e.PortaColetaDiaria = 60021;
        e.UsuarioColetaDiaria = QString("u").repeated(50);
        e.SenhaColetaDiaria = "0123456789";
        e.Horario = CDataHora::DeHora(QTime(13, 45));
        e.HabilitarHTTP = true;
        e.PortaHTTP = 50000;
        e.IntervaloAtualizacaoHTTP = 30;
        e.HabilitarModbusTCP = true;
        e.PortaModbusTCP = 1502;
        e.GatewayModbusTCP = true;
        e.HabilitarSMTP = true;
        e.EnderecoIPSMTP = "10.0.0.25";
        e.UsuarioSMTP = "remetente.do.equipamento@exemplo.com.br";  // more than 20 characters
        e.SenhaSMTP = "123456789012";
        e.PortaSMTP = 587;
        e.Remetente = "Veltracordo linha 3";
        e.TituloEMail = "Alarme na linha 3";
        e.Destinatarios = QStringList{"a@exemplo.com", "b@exemplo.com", "c@exemplo.com"};
        e.Mensagem = "Verifique o equipamento.";
        e.HabilitarSNMP = true;
        e.ComunidadePublica = "comunidade123";
        e.PortaLeituraSNMP = 1161;
        e.HabilitarEnvioTraps = true;
        e.EnderecoIPTraps = "10.0.0.162";
        e.PortaTraps = 1162;
        return e;
    }

    // The current record reset to something no read gives, so every field a read stores shows.
    void Sujar() {
        T_interf_ethernet e;
        e.EnderecoIP = e.MascaraSubRede = e.Gateway = e.ServidorDNS = "x";
        e.UsuarioFTP = e.SenhaFTP = e.EnderecoIPColetaDiaria = e.UsuarioColetaDiaria = e.SenhaColetaDiaria = "x";
        e.EnderecoIPSMTP = e.UsuarioSMTP = e.SenhaSMTP = e.Remetente = e.TituloEMail = e.Mensagem = "x";
        e.ComunidadePublica = e.EnderecoIPTraps = "x";
        e.Destinatarios = QStringList{"x"};
        e.PortaFTP = e.PortaColetaDiaria = e.PortaHTTP = e.IntervaloAtualizacaoHTTP = e.PortaModbusTCP = -7;
        e.PortaSMTP = e.PortaLeituraSNMP = e.PortaTraps = -7;
        e.Horario = 0.5;
        m_b.configuracao.DefinirInterfaceEthernet(e);
    }

private slots:
    void initTestCase() { QVERIFY2(m_b.Conectar(false), qPrintable(m_b.dispositivo.UltimoErro())); }
    void init() {
        Recomecar(m_b);
        CRelogio::DefinirFonte({});
    }
    void cleanupTestCase() { CRelogio::DefinirFonte({}); }

    void servicosDesabilitados() {
        m_b.dispositivo.DefinirRegistro(5507, 0x1234);
        m_b.dispositivo.DefinirRegistro(5508, 1);
        T_interf_ethernet e = Completo();
        e.DesabilitarTodosServicos = true;
        e.Destinatarios = QStringList(12, "nao@vai.com");  // not sent, so not refused
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        const QList<QPair<int, uint16_t>> esperado{{5497, 0}, {5931, 0}, {5975, 0}, {5972, 0}, {5562, 0}};
        QCOMPARE(m_b.dispositivo.Escritas(), esperado);
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 5);
        QCOMPARE(m_b.dispositivo.ObterRegistro(5507), uint16_t(0x1234));
        QCOMPARE(m_b.dispositivo.ObterRegistro(5508), uint16_t(1));
    }

    void todosServicosDesligados() {
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(Base()));
        const QList<QPair<int, uint16_t>> esperado{{5497, 1}, {5498, 1}, {5508, 0}, {5520, 0},  {5562, 0},
                                                   {5972, 0}, {5975, 0}, {5931, 0}, {5507, 192}};
        QCOMPARE(m_b.dispositivo.Escritas(), esperado);
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 9);
    }

    // Every service on, every server by name and every recipient slot filled: each way as many requests
    // as the whole transfer's progress counts for the section, the most it sends.
    void requisicoesNoMaximo() {
        T_interf_ethernet e = Completo();
        e.EnderecoIPSMTP = "smtp.exemplo.com";
        e.EnderecoIPTraps = "traps.exemplo.com";
        e.Destinatarios = QStringList(10, "d@exemplo.com");
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesInterfaceEthernet(true));
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesInterfaceEthernet(false));
    }

    // Which servers go as names is told by the flag word; DNS on with a fixed server, SMTP and traps
    // named: bits 1, 2 and 6.
    void palavraIndicadores() {
        T_interf_ethernet e = Completo();
        e.EnvioColetaDiaria = false;
        e.EnderecoIPSMTP = "smtp.exemplo.com";
        e.EnderecoIPTraps = "traps.exemplo.com";
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5507), 70);
        QCOMPARE(RegistrosEscritos(m_b.dispositivo).last(), 5507);
        // A name travels as text, the address registers stay untouched.
        QCOMPARE(m_b.dispositivo.ObterRegistros(5614, 2), (QVector<uint16_t>{0x736D, 0x7470}));
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(5611));
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(5942));
        QVERIFY(RegistrosEscritos(m_b.dispositivo).contains(5944));
    }

    void servidorColeta_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("nome");
        QTest::newRow("address") << "192.168.0.20" << false;
        QTest::newRow("first octet 0") << "0.1.2.3" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("host name") << "ftp.exemplo.com" << true;
    }
    void servidorColeta() {
        QFETCH(QString, servidor);
        QFETCH(bool, nome);
        T_interf_ethernet e = Base();
        e.DnsEnable = e.ConfigDNSAuto = false;
        e.EnvioColetaDiaria = true;
        e.EnderecoIPColetaDiaria = servidor;
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        const QList<int> escritos = RegistrosEscritos(m_b.dispositivo);
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5507), nome ? 1 : 0);
        QCOMPARE(escritos.contains(5531), !nome);
        QCOMPARE(escritos.contains(5534) && escritos.contains(5558), nome);
        if (!nome) QCOMPARE(m_b.dispositivo.ObterRegistros(5531, 2), (QVector<uint16_t>{0xA8C0, 0x1400}));

        Sujar();
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        QCOMPARE(m_b.configuracao.ObterInterfaceEthernet().EnderecoIPColetaDiaria, servidor);
    }

    // The example values of the device's map: a time of day without seconds, a port above 32767, a user
    // name split over two groups, a user name cut at 50 characters.
    void valoresDoMapa() {
        T_interf_ethernet e = Completo();
        e.Horario = CDataHora::DeHora(QTime(13, 45, 30));
        e.UsuarioFTP = "abcdefghijKLMN";
        e.UsuarioSMTP = QString("s").repeated(50) + "0123456789";
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5559), 3373);
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5973), 50000);
        QCOMPARE(m_b.dispositivo.ObterRegistros(5510, 5),
                 CCodificacaoRegistradores::TextoParaRegistros("abcdefghij", 5));
        QCOMPARE(m_b.dispositivo.ObterRegistros(5992, 20), CCodificacaoRegistradores::TextoParaRegistros("KLMN", 20));
        QCOMPARE(m_b.dispositivo.ObterRegistros(5977, 15),
                 CCodificacaoRegistradores::TextoParaRegistros(QString("s").repeated(30), 15));

        Sujar();
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        const T_interf_ethernet lido = m_b.configuracao.ObterInterfaceEthernet();
        QCOMPARE(CDataHora::ParaHora(lido.Horario), QTime(13, 45, 0));
        QCOMPARE(lido.PortaHTTP, 50000);
        QCOMPARE(lido.UsuarioFTP, QString("abcdefghijKLMN"));
        QCOMPARE(lido.UsuarioSMTP, QString("s").repeated(50));
    }

    void idaEVolta() {
        const T_interf_ethernet e = Completo();
        // Each way the most the section sends, less what its two servers by address and its three
        // recipients leave out.
        const int menos = 2 * (RegistradoresNome - 2) + (int(NumDestinatarios) - 3) * RegistradoresNome;
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(m_b.dispositivo.Escritas().size(), RequisicoesInterfaceEthernet(true) - menos);
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesInterfaceEthernet(true) - menos);
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5507), 64 + 1);  // DNS on, upload server named
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5975), 3);
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5680), 3);

        Sujar();
        m_b.dispositivo.LimparRequisicoes();
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        QVERIFY(VerificarIgual(m_b.configuracao.ObterInterfaceEthernet(), e));
        QCOMPARE(m_b.dispositivo.Escritas().size(), 0);
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), RequisicoesInterfaceEthernet(false) - menos);
        // The flag word is read once per bit that decides something: DNS twice, three servers.
        QCOMPARE(RegistrosLidos(m_b.dispositivo).count(5507), 5);
        QVERIFY(!RegistrosLidos(m_b.dispositivo).contains(5756));  // no recipient slot past the count
    }

    // A service that reads as off leaves its settings in the current record as they were.
    void servicosDesligadosNaLeitura() {
        Sujar();
        const T_interf_ethernet antes = m_b.configuracao.ObterInterfaceEthernet();
        m_b.dispositivo.DefinirRegistro(5497, 1);
        m_b.dispositivo.DefinirRegistro(5498, 1);
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        T_interf_ethernet esperado = antes;
        esperado.DesabilitarTodosServicos = false;
        esperado.ConfigIPAuto = true;
        esperado.DnsEnable = esperado.ConfigDNSAuto = false;
        esperado.AcessoArquivosFTP = esperado.EnvioColetaDiaria = esperado.HabilitarSMTP = false;
        esperado.HabilitarHTTP = esperado.HabilitarModbusTCP = esperado.GatewayModbusTCP = false;
        esperado.HabilitarSNMP = false;
        QVERIFY(VerificarIgual(m_b.configuracao.ObterInterfaceEthernet(), esperado));
        QCOMPARE(RegistrosLidos(m_b.dispositivo),
                 (QList<int>{5497, 5498, 5507, 5507, 5508, 5520, 5562, 5972, 5975, 5931}));
    }

    void destinatarios_data() {
        QTest::addColumn<int>("contagem");
        QTest::addColumn<QList<int>>("vazios");
        QTest::addColumn<QStringList>("esperado");
        const auto slot = [](int k) { return QString("d%1@exemplo.com").arg(k); };
        QStringList dez;
        for (int k = 0; k < 10; ++k) dez << slot(k);
        QTest::newRow("three, second empty") << 3 << QList<int>{1} << QStringList{slot(0), slot(2)};
        QTest::newRow("ten") << 10 << QList<int>{} << dez;
        QTest::newRow("count 12 takes ten") << 12 << QList<int>{} << dez;
        QTest::newRow("count 65535 (negative)") << 65535 << QList<int>{} << QStringList{};
        QTest::newRow("zero") << 0 << QList<int>{} << QStringList{};
    }
    void destinatarios() {
        QFETCH(int, contagem);
        QFETCH(QList<int>, vazios);
        QFETCH(QStringList, esperado);
        m_b.dispositivo.DefinirRegistro(5497, 1);
        m_b.dispositivo.DefinirRegistro(5498, 1);
        m_b.dispositivo.DefinirRegistro(5562, 1);
        m_b.dispositivo.DefinirRegistro(5680, static_cast<uint16_t>(contagem));
        for (int k = 0; k < 10; ++k)
            if (!vazios.contains(k))
                m_b.dispositivo.DefinirTexto(5681 + 25 * k, 25, QString("d%1@exemplo.com").arg(k).toLatin1());
        Sujar();
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        QCOMPARE(m_b.configuracao.ObterInterfaceEthernet().Destinatarios, esperado);
        for (int r : RegistrosLidos(m_b.dispositivo))
            QVERIFY2(r < 5931 || r > 5968 || r == 5931, qPrintable(QString::number(r)));
    }

    void maisDeDezDestinatariosRecusados() {
        T_interf_ethernet e = Completo();
        e.Destinatarios = QStringList(11, "x@exemplo.com");
        QVERIFY(!m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);
        // Ten fill the slots exactly; the SNMP switch after them is written as itself.
        e.Destinatarios = QStringList(10, "x@exemplo.com");
        e.HabilitarSNMP = false;
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(m_b.dispositivo.ObterRegistros(5906, 2),
                 CCodificacaoRegistradores::TextoParaRegistros("x@exemplo.com", 2));
        QCOMPARE(ValorEscrito(m_b.dispositivo, 5931), 0);
        // With SMTP off the list is not sent, so its length does not matter.
        e.HabilitarSMTP = false;
        e.Destinatarios = QStringList(11, "x@exemplo.com");
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(e));
    }

    void horarioInvalidoDaHoraAtual() {
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 8, 7)); });
        m_b.dispositivo.DefinirRegistro(5497, 1);
        m_b.dispositivo.DefinirRegistro(5520, 1);
        m_b.dispositivo.DefinirRegistro(5559, 0x1900);  // 25:00
        QVERIFY(m_b.configuracao.LoadInterfaceEthernet());
        QCOMPARE(CDataHora::ParaHora(m_b.configuracao.ObterInterfaceEthernet().Horario), QTime(9, 8, 7));
    }

    void enderecoFixoVazio() {
        T_interf_ethernet e = Base();
        e.ConfigIPAuto = false;
        e.EnderecoIP.clear();
        e.MascaraSubRede = "255.255.255.0";
        e.Gateway = "10.0.0.1";
        QVERIFY(!m_b.configuracao.SaveInterfaceEthernet(e));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo), (QList<int>{5497, 5498}));
    }

    // The first failed switch or number read ends the read; what was stored stays stored.
    void falhaDeLeituraDeNumero() {
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(Completo()));
        Sujar();
        m_b.dispositivo.LimparRequisicoes();
        m_b.dispositivo.InjetarFalha(5520, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.LoadInterfaceEthernet());
        const T_interf_ethernet lido = m_b.configuracao.ObterInterfaceEthernet();
        QCOMPARE(lido.PortaFTP, 2121);
        QCOMPARE(lido.UsuarioFTP, Completo().UsuarioFTP);
        QCOMPARE(lido.EnderecoIPColetaDiaria, QString("x"));
        QCOMPARE(lido.PortaHTTP, -7);
        QCOMPARE(RegistrosLidos(m_b.dispositivo).last(), 5520);
    }

    // A failed text read stores its fallback and the read goes on, but the section reports the failure.
    void falhaDeLeituraDeTexto() {
        QVERIFY(m_b.configuracao.SaveInterfaceEthernet(Completo()));
        Sujar();
        m_b.dispositivo.InjetarFalha(5516, CDispositivoSimulado::Falha::Excecao, -1);  // FTP password, 2nd register
        QVERIFY(!m_b.configuracao.LoadInterfaceEthernet());
        const T_interf_ethernet lido = m_b.configuracao.ObterInterfaceEthernet();
        QCOMPARE(lido.SenhaFTP, QString(" "));
        QCOMPARE(lido.PortaFTP, 2121);
        QCOMPARE(lido.PortaTraps, 1162);  // read to the end
    }

    // A failed write ends the section at once; the flag word, sent last, keeps its old value.
    void falhaDeEscrita() {
        m_b.dispositivo.DefinirRegistro(5507, 0x00C0);
        m_b.dispositivo.InjetarFalha(5680, CDispositivoSimulado::Falha::Excecao, -1);
        QVERIFY(!m_b.configuracao.SaveInterfaceEthernet(Completo()));
        QCOMPARE(RegistrosEscritos(m_b.dispositivo).last(), 5680);
        QCOMPARE(m_b.dispositivo.ObterRegistro(5507), uint16_t(0x00C0));
        QVERIFY(!RegistrosEscritos(m_b.dispositivo).contains(5681));
    }

    void semLigacao() {
        CGerenciadorComunicacao desligado;
        CGerenciadorConfiguracao g;
        g.DefinirComunicacao(&desligado);
        const T_interf_ethernet antes = g.ObterInterfaceEthernet();
        QVERIFY(!g.SaveInterfaceEthernet(Completo()));
        QVERIFY(g.LoadInterfaceEthernet());
        QVERIFY(VerificarIgual(g.ObterInterfaceEthernet(), antes));
        QCOMPARE(m_b.dispositivo.ContarRequisicoes(), 0);
    }
};

QTEST_GUILESS_MAIN(TstTransferenciaEthernet)
#include "tst_transferenciaethernet.moc"
