// The Ethernet page's rules over plain data: each sub-page's checks and what they store, the order of the
// checks, "Desabilitar todos", the commit with its defaults, the fixed message, the recipients dialog's
// rule, and how the alarms' e-mail choices follow the recipient list.

#include "common/Camposconfiguracao.h"
#include "core/Datahora.h"
#include "editor/Regrasethernet.h"

#include <QtTest>

namespace {

// Forms are built in master mode, the mode that offers the Modbus TCP gateway. The record defaults
// to EthernetLigada.
T_form_interface_ethernet Form(const T_interf_ethernet& e = EthernetLigada()) {
    return FormInterfaceEthernet(e, ModoSerialMestre);
}

using Edicao = std::function<void(T_form_interface_ethernet&)>;

}  // namespace

// Registering these types lets QTest data columns hold the edit callbacks and whole records.
Q_DECLARE_METATYPE(Edicao)
Q_DECLARE_METATYPE(T_interf_ethernet)

class TstRegrasEthernet : public QObject {
    Q_OBJECT

private slots:
    // A record shown and stored back without a change comes back as it was, in every mode.
    void semAlteracaoVoltaIgual_data() {
        // Each row is a record that the forward step and the commit must both give back unchanged
        // when Form shows it and nothing is edited.
        QTest::addColumn<T_interf_ethernet>("registro");
        QTest::newRow("tudo ligado") << EthernetLigada();
        T_interf_ethernet desligado = EthernetLigada();
        // Switched-off services keep their fields, so a round trip must not clear what the form
        // holds for them.
        desligado.ConfigIPAuto = desligado.ConfigDNSAuto = true;
        desligado.AcessoArquivosFTP = desligado.EnvioColetaDiaria = false;
        desligado.HabilitarSMTP = desligado.HabilitarSNMP = desligado.HabilitarHTTP = desligado.HabilitarModbusTCP =
            false;
        desligado.HabilitarEnvioTraps = false;
        QTest::newRow("tudo desligado, campos guardados") << desligado;
        T_interf_ethernet semDns = EthernetLigada();
        semDns.DnsEnable = false;
        QTest::newRow("sem DNS") << semDns;
        T_interf_ethernet segundos = EthernetLigada();
        // The stored seconds must survive, although the form's time picker works in hours and
        // minutes.
        segundos.Horario = CDataHora::DeHora(QTime(3, 30, 27));
        QTest::newRow("horário com segundos") << segundos;
    }
    void semAlteracaoVoltaIgual() {
        QFETCH(T_interf_ethernet, registro);
        T_interf_ethernet avancado = registro;
        // servico starts at 0, so reading -1 afterwards proves the step wrote it.
        int servico = 0;
        QVERIFY(AvancarInterfaceEthernet(Form(registro), avancado, servico).aceito);
        QCOMPARE(servico, -1);
        QVERIFY(VerificarIgual(avancado, registro));
        T_interf_ethernet aplicado = registro;
        ArmazenarInterfaceEthernet(Form(registro), aplicado);
        QVERIFY(VerificarIgual(aplicado, registro));
    }

    // One field at a time made wrong: the check that refuses it, its message and sign. A switched-off
    // service never refuses.
    void verificacoes_data() {
        // Each row holds an edit applied to a form of EthernetLigada, the service expected to
        // refuse it (-1 for acceptance), and the expected message key and sign.
        QTest::addColumn<Edicao>("edicao");
        QTest::addColumn<int>("servico");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("sinal");
        // Accepted rows pass only the service -1 and let the key and sign default to empty.
        const auto linha = [](const char* caso, Edicao e, int servico, const char* chave = "", const char* sinal = "") {
            QTest::newRow(caso) << e << servico << QString(chave) << QString(sinal);
        };
        // TCP/IP: dotted IPv4 addresses in manual mode only.
        linha(
            "ip primeiro 0", [](auto& f) { f.enderecoIP = "0.1.2.3"; }, ServicoTCPIP, "msgHelp41", "Image10");
        // A first field of 0, a field above 255, three fields or an empty address are each
        // refused.
        linha(
            "ip 256", [](auto& f) { f.enderecoIP = "192.168.0.256"; }, ServicoTCPIP, "msgHelp41", "Image10");
        linha(
            "ip três campos", [](auto& f) { f.enderecoIP = "192.168.1"; }, ServicoTCPIP, "msgHelp41", "Image10");
        linha(
            "ip vazio", [](auto& f) { f.enderecoIP.clear(); }, ServicoTCPIP, "msgHelp41", "Image10");
        linha(
            "máscara", [](auto& f) { f.mascara = "255.255.255.300"; }, ServicoTCPIP, "msgHelp42", "Image11");
        linha(
            "gateway", [](auto& f) { f.gateway = "x"; }, ServicoTCPIP, "msgHelp43", "Image12");
        // With IP automatic the address fields are not read, so "x" passes.
        linha(
            "ip automático não olha os campos",
            [](auto& f) {
                f.ipAuto = f.dnsAuto = true;
                f.enderecoIP = "x";
            },
            -1);
        // In manual DNS mode a host name is refused.
        linha(
            "dns manual", [](auto& f) { f.servidorDNS = "dns.exemplo.com"; }, ServicoTCPIP, "msgHelp44", "Image13");
        linha(
            "sem dns não olha o servidor",
            [](auto& f) {
                f.naoUtilizarDNS = true;
                f.servidorDNS = "x";
            },
            -1);
        // FTP: present; the ports only need to be whole numbers.
        linha(
            "ftp usuário", [](auto& f) { f.usuarioFTP.clear(); }, ServicoFTP, "msgHelp45", "Image14");
        linha(
            "ftp senha", [](auto& f) { f.senhaFTP.clear(); }, ServicoFTP, "msgHelp46", "Image15");
        linha(
            "ftp porta", [](auto& f) { f.portaFTP.clear(); }, ServicoFTP, "msgHelp47", "Image16");
        linha(
            "ftp porta não numérica", [](auto& f) { f.portaFTP = "2,5"; }, ServicoFTP, "msgHelp47", "Image16");
        // 99999 is accepted: unlike the SNMP, HTTP and Modbus TCP ports, the FTP port has no range
        // check.
        linha(
            "ftp porta fora de faixa aceita", [](auto& f) { f.portaFTP = "99999"; }, -1);
        linha(
            "coleta endereço", [](auto& f) { f.enderecoColeta.clear(); }, ServicoFTP, "msgHelp48", "Image17");
        linha(
            "coleta porta", [](auto& f) { f.portaColeta.clear(); }, ServicoFTP, "msgHelp49", "Image72");
        linha(
            "coleta usuário", [](auto& f) { f.usuarioColeta.clear(); }, ServicoFTP, "msgHelp50", "Image18");
        linha(
            "coleta senha", [](auto& f) { f.senhaColeta.clear(); }, ServicoFTP, "msgHelp51", "Image20");
        // With FTP access off, its user and port are not checked.
        linha(
            "ftp desligado",
            [](auto& f) {
                f.acessoFTP = false;
                f.usuarioFTP.clear();
                f.portaFTP.clear();
            },
            -1);
        linha(
            "coleta desligada",
            [](auto& f) {
                f.envioColeta = false;
                f.portaColeta = "abc";
            },
            -1);
        // SMTP, in the order of its checks.
        linha(
            "smtp servidor", [](auto& f) { f.servidorSMTP.clear(); }, ServicoSMTP, "msgHelp26", "Image28");
        linha(
            "smtp porta", [](auto& f) { f.portaSMTP.clear(); }, ServicoSMTP, "msgHelp27", "Image22");
        linha(
            "remetente sem @", [](auto& f) { f.remetente = "logger.exemplo.com"; }, ServicoSMTP, "msgHelp30",
            "Image26");
        // The sender needs a dot somewhere after the @; "a.b@exemplo" fails although it has a dot
        // before the @.
        linha(
            "remetente sem ponto depois do @", [](auto& f) { f.remetente = "a.b@exemplo"; }, ServicoSMTP, "msgHelp30",
            "Image26");
        linha(
            "remetente vazio", [](auto& f) { f.remetente.clear(); }, ServicoSMTP, "msgHelp30", "Image26");
        linha(
            "título", [](auto& f) { f.titulo.clear(); }, ServicoSMTP, "msgHelp31", "Image70");
        linha(
            "mensagem", [](auto& f) { f.mensagem.clear(); }, ServicoSMTP, "msgHelp32", "Image24");
        // A message made only of line breaks counts as empty.
        linha(
            "mensagem só de quebras", [](auto& f) { f.mensagem = "\n\n"; }, ServicoSMTP, "msgHelp32", "Image24");
        // The SMTP user and password may both be empty.
        linha(
            "usuário e senha smtp vazios",
            [](auto& f) {
                f.usuarioSMTP.clear();
                f.senhaSMTP.clear();
            },
            -1);
        linha(
            "smtp desligado",
            [](auto& f) {
                f.smtp = false;
                f.servidorSMTP.clear();
                f.portaSMTP = "x";
            },
            -1);
        // SNMP: ports 1..65535; the trap fields only with traps on.
        linha(
            "comunidade", [](auto& f) { f.comunidade.clear(); }, ServicoSNMP, "msgHelp34", "Image35");
        // Ports 0 and 65536 are refused; 1 and 65535 are accepted.
        linha(
            "snmp porta 0", [](auto& f) { f.portaSNMP = "0"; }, ServicoSNMP, "msgHelp35", "Image34");
        linha(
            "snmp porta 65536", [](auto& f) { f.portaSNMP = "65536"; }, ServicoSNMP, "msgHelp35", "Image34");
        linha(
            "snmp porta 1", [](auto& f) { f.portaSNMP = "1"; }, -1);
        linha(
            "snmp porta 65535", [](auto& f) { f.portaSNMP = "65535"; }, -1);
        linha(
            "traps endereço", [](auto& f) { f.enderecoTraps.clear(); }, ServicoSNMP, "msgHelp36", "Image38");
        // 70000 is refused for the trap port, which has the same limit of 65535.
        linha(
            "traps porta", [](auto& f) { f.portaTraps = "70000"; }, ServicoSNMP, "msgHelp37", "Image37");
        linha(
            "traps desligadas",
            [](auto& f) {
                f.traps = false;
                f.enderecoTraps.clear();
                f.portaTraps.clear();
            },
            -1);
        linha(
            "snmp desligado",
            [](auto& f) {
                f.snmp = false;
                f.comunidade.clear();
                f.portaSNMP.clear();
            },
            -1);
        // HTTP: port 1..65535, refresh 1..30 whole seconds.
        linha(
            "http porta 0", [](auto& f) { f.portaHTTP = "0"; }, ServicoHTTP, "msgHelp39", "Image36");
        // The interval must be a whole number from 1 to 30; "2,5" and "2.5" are both refused,
        // whichever decimal mark is used.
        linha(
            "http intervalo 0", [](auto& f) { f.intervaloHTTP = "0"; }, ServicoHTTP, "msgHelp40", "Image23");
        linha(
            "http intervalo 31", [](auto& f) { f.intervaloHTTP = "31"; }, ServicoHTTP, "msgHelp40", "Image23");
        linha(
            "http intervalo 1", [](auto& f) { f.intervaloHTTP = "1"; }, -1);
        linha(
            "http intervalo 30", [](auto& f) { f.intervaloHTTP = "30"; }, -1);
        linha(
            "http intervalo com vírgula", [](auto& f) { f.intervaloHTTP = "2,5"; }, ServicoHTTP, "msgHelp40",
            "Image23");
        linha(
            "http intervalo com ponto", [](auto& f) { f.intervaloHTTP = "2.5"; }, ServicoHTTP, "msgHelp40", "Image23");
        // With HTTP off, even an unreadable interval passes.
        linha(
            "http desligado",
            [](auto& f) {
                f.http = false;
                f.intervaloHTTP = "2,5";
            },
            -1);
        // Modbus TCP.
        linha(
            "modbus porta vazia", [](auto& f) { f.portaModbusTCP.clear(); }, ServicoModbusTCP, "msgHelp38", "Image39");
        linha(
            "modbus porta 65536", [](auto& f) { f.portaModbusTCP = "65536"; }, ServicoModbusTCP, "msgHelp38",
            "Image39");
        linha(
            "modbus desligado",
            [](auto& f) {
                f.modbusTCP = false;
                f.portaModbusTCP.clear();
            },
            -1);
    }
    void verificacoes() {
        QFETCH(Edicao, edicao);
        QFETCH(int, servico);
        QFETCH(QString, chave);
        QFETCH(QString, sinal);
        T_form_interface_ethernet form = Form();
        edicao(form);
        T_interf_ethernet registro = EthernetLigada();
        // refusado starts at 99, a value no row expects, so every row proves the step wrote the
        // service.
        int refusado = 99;
        const T_resultado_pagina resultado = AvancarInterfaceEthernet(form, registro, refusado);
        QCOMPARE(refusado, servico);
        // A row is accepted exactly when its service is -1.
        QCOMPARE(resultado.aceito, servico < 0);
        QCOMPARE(resultado.chave, chave);
        QCOMPARE(resultado.sinal, sinal);
    }

    // The checks run in their order; the first refusal ends the step with what earlier checks stored.
    void ordemDasVerificacoes() {
        T_form_interface_ethernet form = Form();
        form.enderecoIP = "10.0.0.7";
        form.usuarioFTP = "outro";
        form.comunidade.clear();    // SNMP refuses
        form.intervaloHTTP = "99";  // HTTP would too, later
        form.portaModbusTCP = "1502";
        T_interf_ethernet registro = EthernetLigada();
        int servico = -1;
        QCOMPARE(AvancarInterfaceEthernet(form, registro, servico).chave, QString("msgHelp34"));
        QCOMPARE(servico, int(ServicoSNMP));
        // TCP/IP and FTP, checked before SNMP, have stored the new address and user. Modbus TCP,
        // checked after, still holds 502 rather than 1502, and the disable flag stays off.
        QCOMPARE(registro.EnderecoIP, QString("10.0.0.7"));
        QCOMPARE(registro.UsuarioFTP, QString("outro"));
        QCOMPARE(registro.PortaModbusTCP, 502);
        QCOMPARE(registro.DesabilitarTodosServicos, false);
        // An earlier failure wins over a later one.
        form.gateway = "1.2.3";
        // The same form, now also wrong in its gateway, is refused by TCP/IP with msgHelp43 before
        // SNMP is reached. registro still holds what the first call stored.
        QCOMPARE(AvancarInterfaceEthernet(form, registro, servico).chave, QString("msgHelp43"));
        QCOMPARE(servico, int(ServicoTCPIP));
    }

    void desabilitarTodos() {
        T_form_interface_ethernet form = Form();
        form.desabilitarTodos = true;
        form.enderecoIP = "invalido";  // nothing else is read
        T_interf_ethernet registro = EthernetLigada();
        int servico = 0;
        QVERIFY(AvancarInterfaceEthernet(form, registro, servico).aceito);
        QCOMPARE(servico, -1);
        T_interf_ethernet esperado = EthernetLigada();
        // Besides the flag, only these five switches change; FTP access and daily collection stay
        // on, as the next check shows.
        esperado.DesabilitarTodosServicos = true;
        esperado.HabilitarSMTP = esperado.HabilitarHTTP = esperado.HabilitarModbusTCP = false;
        esperado.HabilitarSNMP = esperado.HabilitarEnvioTraps = false;
        QVERIFY(VerificarIgual(registro, esperado));
        QVERIFY(registro.AcessoArquivosFTP && registro.EnvioColetaDiaria);

        // The commit stores the flag alone and leaves every service switch as it was.
        registro = EthernetLigada();
        // Unlike the forward step, the commit turns no switch off, so the two paths leave
        // different records for the same form.
        ArmazenarInterfaceEthernet(form, registro);
        esperado = EthernetLigada();
        esperado.DesabilitarTodosServicos = true;
        QVERIFY(VerificarIgual(registro, esperado));
    }

    // The commit: empty number fields take their defaults, a number that does not read keeps the stored
    // value; the forward step of a switched-off service does the same.
    void padroesDosNumeros_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("esperado");
        // FTP, upload, SMTP, SNMP, traps, HTTP port, HTTP interval, Modbus TCP
        QTest::newRow("vazios") << "" << QList<int>{21, 21, 25, 161, 162, 80, 5, 502};
        QTest::newRow("ilegíveis") << "2,5" << QList<int>{2121, 21, 587, 161, 162, 8080, 10, 502};
        QTest::newRow("números") << "7" << QList<int>{7, 7, 7, 7, 7, 7, 7, 7};
    }
    void padroesDosNumeros() {
        QFETCH(QString, texto);
        QFETCH(QList<int>, esperado);
        T_form_interface_ethernet form = Form();
        // The same text goes into all eight number fields, listed in the order of the expected
        // values.
        for (QString* campo : {&form.portaFTP, &form.portaColeta, &form.portaSMTP, &form.portaSNMP, &form.portaTraps,
                               &form.portaHTTP, &form.intervaloHTTP, &form.portaModbusTCP})
            *campo = texto;
        const auto numeros = [](const T_interf_ethernet& r) {
            return QList<int>{
                r.PortaFTP,  r.PortaColetaDiaria,        r.PortaSMTP,     r.PortaLeituraSNMP, r.PortaTraps,
                r.PortaHTTP, r.IntervaloAtualizacaoHTTP, r.PortaModbusTCP};
        };
        T_interf_ethernet registro = EthernetLigada();
        ArmazenarInterfaceEthernet(form, registro);
        QCOMPARE(numeros(registro), esperado);

        // Forward with the services off: FTP and the traps (SNMP on) store their fields, never refusing.
        form.acessoFTP = form.envioColeta = form.traps = false;
        form.smtp = form.http = form.modbusTCP = false;
        form.portaSNMP = "161";
        registro = EthernetLigada();
        int servico = 0;
        QVERIFY(AvancarInterfaceEthernet(form, registro, servico).aceito);
        QCOMPARE(registro.PortaFTP, esperado[0]);
        QCOMPARE(registro.PortaColetaDiaria, esperado[1]);
        QCOMPARE(registro.PortaTraps, esperado[4]);
        // The services that are off store their switch alone.
        QCOMPARE(registro.PortaSMTP, 587);
        // SMTP, HTTP and Modbus TCP keep 587, 8080 and 502 in every row, even when the text is
        // "7".
        QCOMPARE(registro.PortaHTTP, 8080);
        QCOMPARE(registro.PortaModbusTCP, 502);
        QVERIFY(!registro.HabilitarSMTP && !registro.HabilitarHTTP && !registro.HabilitarModbusTCP);
    }

    void smtpDesligadoGuardaSoAChave() {
        T_form_interface_ethernet form = Form();
        form.smtp = false;
        form.titulo = "Outro";
        form.mensagem = "Outra";
        T_interf_ethernet registro = EthernetLigada();
        // AvancarSMTP checks and stores the SMTP sub-page alone. With its switch off, the new
        // title and message are dropped and EthernetLigada's "Alarme" and two-line message stay.
        QVERIFY(AvancarSMTP(form, registro).aceito);
        QVERIFY(!registro.HabilitarSMTP);
        QCOMPARE(registro.TituloEMail, QString("Alarme"));
        QCOMPARE(registro.Mensagem, QString("Linha 1\r\nLinha 2"));
    }

    void smtpSemDestinatarios() {
        T_interf_ethernet registro = EthernetLigada();
        registro.Destinatarios.clear();
        // A form built from the same record is otherwise complete, so the empty recipient list
        // alone is refused, with msgHelp33 and Image96.
        const T_resultado_pagina resultado = AvancarSMTP(Form(registro), registro);
        QCOMPARE(resultado.chave, QString("msgHelp33"));
        QCOMPARE(resultado.sinal, QString("Image96"));
    }

    void gatewaySoNoMestre_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("gateway");
        QTest::newRow("mestre") << 1 << true;
        QTest::newRow("escravo") << 2 << false;
        QTest::newRow("desabilitado") << 0 << false;
    }
    // The Modbus TCP gateway exists only in mode 1 (master). The form's flag, its enable state and
    // the value AvancarModbusTCP stores all follow the mode.
    void gatewaySoNoMestre() {
        QFETCH(int, modo);
        QFETCH(bool, gateway);
        const T_form_interface_ethernet form = FormInterfaceEthernet(EthernetLigada(), modo);
        QCOMPARE(form.gatewayModbus, gateway);
        QCOMPARE(HabilitacaoEthernet(form, modo).gateway, gateway);
        T_interf_ethernet registro = EthernetLigada();
        QVERIFY(AvancarModbusTCP(form, registro).aceito);
        QCOMPARE(registro.GatewayModbusTCP, gateway);
    }

    void dnsSegueOModoDeIP() {
        T_interf_ethernet registro = EthernetLigada();
        registro.ConfigIPAuto = true;
        registro.ConfigDNSAuto = false;
        const T_form_interface_ethernet form = Form(registro);
        // With IP automatic, the form shows DNS automatic too, although the record says manual.
        QVERIFY(form.dnsAuto);
        // The address fields are shown all the same, so that storing them loses nothing.
        QCOMPARE(form.enderecoIP, QString("192.168.0.20"));
        const T_habilitacao_ethernet h = HabilitacaoEthernet(form, ModoSerialMestre);
        // The address and DNS server fields are disabled, while the DNS options stay enabled.
        QVERIFY(!h.enderecosIP && !h.servidorDNS && h.opcoesDNS);
    }

    void horarioDaColeta_data() {
        QTest::addColumn<QTime>("picker");
        QTest::addColumn<QTime>("armazenado");
        QTest::addColumn<QTime>("esperado");
        // The picker gives whole minutes. When it matches the stored hour and minute, the stored
        // seconds are kept; once it differs, the picker's time is stored.
        QTest::newRow("igual") << QTime(3, 30) << QTime(3, 30) << QTime(3, 30);
        QTest::newRow("segundos guardados") << QTime(3, 30) << QTime(3, 30, 27) << QTime(3, 30, 27);
        QTest::newRow("mudado") << QTime(4, 15) << QTime(3, 30, 27) << QTime(4, 15);
    }
    void horarioDaColeta() {
        QFETCH(QTime, picker);
        QFETCH(QTime, armazenado);
        QFETCH(QTime, esperado);
        QCOMPARE(CDataHora::ParaHora(HorarioColetaArmazenado(picker, CDataHora::DeHora(armazenado))), esperado);
        // The default collection time is 01:00.
        QCOMPARE(HorarioColetaPadrao(), QTime(1, 0));
    }

    void mensagem_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("armazenada");
        // clang-format off
        QTest::newRow("uma linha") << "Alarme ativo" << "Alarme ativo";
        QTest::newRow("linha e Enter") << "Alarme ativo\n" << "Alarme ativo";
        QTest::newRow("vários Enter") << "Alarme\n\n" << "Alarme";
        // clang-format on
        // A real last character stays (not cut as if a line break were before it).
        // clang-format off
        QTest::newRow("última letra após quebra") << "Alarme\nX" << "Alarme\r\nX";
        QTest::newRow("duas linhas") << "Linha 1\nLinha 2" << "Linha 1\r\nLinha 2";
        // A memo that already holds CR LF is not doubled, and its trailing pair is dropped.
        QTest::newRow("CR LF vindo de arquivo") << "Linha 1\r\nLinha 2\r\n" << "Linha 1\r\nLinha 2";
        QTest::newRow("vazia") << "" << "";
        // clang-format on
    }
    void mensagem() {
        QFETCH(QString, memo);
        QFETCH(QString, armazenada);
        QCOMPARE(MemoParaMensagem(memo), armazenada);
        // Converting back to the memo and again to the message gives the stored text unchanged.
        QCOMPARE(MemoParaMensagem(MensagemParaMemo(armazenada)), armazenada);
    }

    void limiteDaMensagem() {
        // A line break counts two, as stored.
        QCOMPARE(ComprimentoMensagem("ab\ncd"), 6);
        const QString cheia(64, u'x');
        QCOMPARE(ComprimentoMensagem(cheia), 64);
        // Typing one more character into a full message keeps none of it.
        QCOMPARE(CaracteresQueCabem(cheia + "y", 64, 1, 64), 0);
        // A paste of five characters into 62 keeps two; a line break in it costs two.
        const QString quase(62, u'x');
        // 62 characters plus five inserted at position 10 would make 67, so only 64 - 62 = 2 of
        // the five fit.
        QCOMPARE(CaracteresQueCabem(quase.left(10) + "abcde" + quase.mid(10), 10, 5, 64), 2);
        // Here the first inserted character is the break, which costs two, so 62 + 2 = 64 leaves
        // room for that one character only.
        QCOMPARE(CaracteresQueCabem(quase.left(10) + "\nbcde" + quase.mid(10), 10, 5, 64), 1);
        // Five characters inserted at position 0 into a five-character text all fit.
        QCOMPARE(CaracteresQueCabem("curta", 0, 5, 64), 5);
        // The count is shown against the limit of 10 recipients.
        QCOMPARE(TextoContagemDestinatarios(3), QString("3/10"));
    }

    void adicionarDestinatario_data() {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("resultado");
        // quantidade is the number of recipients already listed: at 9 the tenth is accepted, and
        // at 10 the list is full.
        QTest::newRow("válido") << "ana@exemplo.com" << 0 << int(T_adicao_destinatario::Aceita);
        QTest::newRow("nono") << "ana@exemplo.com" << 9 << int(T_adicao_destinatario::Aceita);
        QTest::newRow("décimo primeiro") << "ana@exemplo.com" << 10 << int(T_adicao_destinatario::ListaCheia);
        QTest::newRow("sem ponto depois do @") << "ana.b@exemplo" << 0 << int(T_adicao_destinatario::EnderecoInvalido);
        QTest::newRow("sem @") << "exemplo.com" << 0 << int(T_adicao_destinatario::EnderecoInvalido);
        // The address is checked before the count, so an invalid address in a full list reports
        // EnderecoInvalido.
        QTest::newRow("inválido e cheia") << "x" << 10 << int(T_adicao_destinatario::EnderecoInvalido);
    }
    void adicionarDestinatario() {
        QFETCH(QString, endereco);
        QFETCH(int, quantidade);
        QFETCH(int, resultado);
        QCOMPARE(int(VerificarAdicaoDestinatario(endereco, quantidade)), resultado);
    }

    void origens() {
        const QStringList antiga{"a@x.com", "b@x.com", "a@x.com", "c@x.com"};
        QCOMPARE(OrigensPorEndereco(antiga, {"c@x.com", "a@x.com", "a@x.com", "d@x.com"}), (QList<int>{3, 0, 2, -1}));
        QVERIFY(VerificarOrigensIdenticas(OrigensPorEndereco(antiga, antiga), antiga.size()));
        // Origins are identical only when they read 0 to n-1 for a list of n: {0,1,2} against 4
        // has lost the last entry, while two empty lists count as identical.
        QVERIFY(!VerificarOrigensIdenticas({0, 1, 2}, 4));
        QVERIFY(VerificarOrigensIdenticas({}, 0));
        // A -> B drops A's first entry; B -> C swaps and adds.
        QCOMPARE(ComporOrigens({1, 2, 3}, {1, 0, -1}), (QList<int>{2, 1, -1}));
    }

    void alarmesSeguemOsDestinatarios_data() {
        QTest::addColumn<QList<int>>("origens");
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("esperada");
        QTest::addColumn<bool>("email");
        // Old list a b c d; the alarm mails b and d (bits 1 and 3).
        QTest::newRow("a removido") << QList<int>{1, 2, 3} << 0b1010 << 0b101 << true;
        QTest::newRow("d removido") << QList<int>{0, 1, 2} << 0b1010 << 0b010 << true;
        // When no bit remains, the alarm's e-mail event is cleared while its other events, such as
        // relay 1, stay.
        QTest::newRow("b e d removidos") << QList<int>{0, 2} << 0b1010 << 0 << false;
        // A new recipient at the start moves b and d up to bits 2 and 4, giving 0b10100.
        QTest::newRow("novo no início") << QList<int>{-1, 0, 1, 2, 3} << 0b1010 << 0b10100 << true;
        QTest::newRow("invertida") << QList<int>{3, 2, 1, 0} << 0b1010 << 0b0101 << true;
        // Bit 9 (0x200), the tenth recipient, moves to bit 0.
        QTest::newRow("décimo destinatário") << QList<int>{9} << 0x200 << 1 << true;
    }
    void alarmesSeguemOsDestinatarios() {
        QFETCH(QList<int>, origens);
        QFETCH(int, mascara);
        QFETCH(int, esperada);
        QFETCH(bool, email);
        T_alarmes alarmes;
        alarmes.NoAlarmesConfigurados = 2;
        alarmes.Alarmes[0].EmailsDestino = int16_t(mascara);
        alarmes.Alarmes[0].EventoAssociado = int16_t(EventoEmail | EventoRele1);
        // An entry past the alarms in use is followed too; an alarm that mails nobody is left alone.
        alarmes.Alarmes[31].EmailsDestino = int16_t(mascara);
        alarmes.Alarmes[31].EventoAssociado = EventoEmail;
        alarmes.Alarmes[1].EventoAssociado = EventoTrapSNMP;
        RemapearEmailsAlarmes(alarmes, origens);
        // Alarms 0 and 31 start with the same mask, so both must end with the same remapped mask.
        QCOMPARE(int(alarmes.Alarmes[0].EmailsDestino), esperada);
        QCOMPARE(int(alarmes.Alarmes[31].EmailsDestino), esperada);
        QCOMPARE((alarmes.Alarmes[0].EventoAssociado & EventoEmail) != 0, email);
        QVERIFY((alarmes.Alarmes[0].EventoAssociado & EventoRele1) != 0);
        QCOMPARE(int(alarmes.Alarmes[1].EmailsDestino), 0);
        QCOMPARE(int(alarmes.Alarmes[1].EventoAssociado), int(EventoTrapSNMP));
    }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstRegrasEthernet)
#include "tst_regrasethernet.moc"
