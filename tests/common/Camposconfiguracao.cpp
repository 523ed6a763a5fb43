/*
 * Moves whole configurations in and out of a configuration manager, fills a manager with sample
 * data, and lists the field-by-field differences between two configurations. ObterTudo and
 * DefinirTudo pass the nine sections through the manager's getters and setters. The fill helpers
 * start from defaults and change sections by reading, modifying and writing back, so fields they
 * do not touch keep their defaults. ListarDiferencas walks every section with a macro that builds
 * each field's path. It then falls back to VerificarIgual, so a difference in a field it does not
 * name still shows up.
 */
#include "common/Camposconfiguracao.h"

#include "core/Datahora.h"

#include <QTime>

T_configuracao ObterTudo(const CGerenciadorConfiguracao& g) {
    // The nine values go in the order of T_configuracao's members. A section added to the record
    // needs its getter in the same place here.
    return {g.ObterConfigGerais(),     g.ObterInterfaceSerial(), g.ObterInterfaceEthernet(),
            g.ObterCanaisAnalogicos(), g.ObterCanaisDigitais(),  g.ObterCanaisRemotos(),
            g.ObterCanaisVirtuais(),   g.ObterRegistros(),       g.ObterAlarmes()};
}

T_configuracao ObterConfiguracaoPadrao() {
    // A new manager, so the result depends only on ConfiguracaoPadrao and not on the state of any
    // other manager.
    CGerenciadorConfiguracao g;
    g.ConfiguracaoPadrao();
    return ObterTudo(g);
}

void DefinirTudo(CGerenciadorConfiguracao& g, const T_configuracao& c) {
    g.DefinirConfigGerais(c.ConfigGerais);
    g.DefinirInterfaceSerial(c.InterfaceSerial);
    g.DefinirInterfaceEthernet(c.InterfaceEthernet);
    g.DefinirCanaisAnalogicos(c.CanaisAnalogicos);
    g.DefinirCanaisDigitais(c.CanaisDigitais);
    g.DefinirCanaisRemotos(c.CanaisRemotos);
    g.DefinirCanaisVirtuais(c.CanaisVirtuais);
    g.DefinirRegistros(c.Registros);
    g.DefinirAlarmes(c.Alarmes);
}

void PreencherConfiguracaoCompleta(CGerenciadorConfiguracao& c) {
    // Starting from the default, every field not set below keeps its default value.
    c.ConfiguracaoPadrao();
    // Each section is read, changed and written back whole, so each setter receives a complete
    // section.
    T_config_gerais g = c.ObterConfigGerais();
    g.NovoTagEquipamento = "Caldeira 3";
    g.HabilitarColetaPenDrive = true;
    g.PeriodoColeta = 7;
    c.DefinirConfigGerais(g);
    // Master: the device polls its remote channels, so their table travels too.
    c.DefinirInterfaceSerial({ModoSerialMestre, 1, 3, 0, 2});

    T_interf_ethernet e = c.ObterInterfaceEthernet();
    e.EnderecoIP = "192.168.10.20";
    e.MascaraSubRede = "255.255.255.0";
    e.Gateway = "192.168.10.1";
    e.DnsEnable = true;
    e.ServidorDNS = "192.168.10.2";
    e.AcessoArquivosFTP = true;
    e.UsuarioFTP = "operador";
    e.SenhaFTP = "segredo";
    e.PortaFTP = 21;
    e.EnvioColetaDiaria = true;
    e.EnderecoIPColetaDiaria = "coleta.exemplo.net";
    e.PortaColetaDiaria = 21;
    e.UsuarioColetaDiaria = "coletor";
    e.SenhaColetaDiaria = "segredo";
    e.HabilitarHTTP = true;
    e.PortaHTTP = 80;
    e.IntervaloAtualizacaoHTTP = 5;
    e.HabilitarModbusTCP = true;
    e.PortaModbusTCP = 502;
    e.HabilitarSMTP = true;
    e.EnderecoIPSMTP = "smtp.exemplo.net";
    e.UsuarioSMTP = "alarmes";
    e.SenhaSMTP = "segredo";
    e.PortaSMTP = 587;
    e.Remetente = "caldeira3@exemplo.net";
    e.TituloEMail = "Alarme";
    e.Mensagem = "Alarme na caldeira 3";
    e.Destinatarios.clear();
    for (int k = 0; k < 10; ++k) e.Destinatarios << QString("turno%1@exemplo.net").arg(k + 1);
    e.HabilitarSNMP = true;
    e.ComunidadePublica = "public";
    e.PortaLeituraSNMP = 161;
    e.HabilitarEnvioTraps = true;
    e.EnderecoIPTraps = "192.168.10.3";
    e.PortaTraps = 162;
    c.DefinirInterfaceEthernet(e);

    T_canais_analogicos a = c.ObterCanaisAnalogicos();
    for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
        T_canal_analogico& canal = a.Canais[i];
        canal.CanalHabilitado = true;
        canal.Tag = QString("Temp %1").arg(i + 1);
        canal.Unidade = "C";
        canal.CasasDecimais = 1;
        canal.CalibracaoCount = 2;
        // Two calibration points, matching CalibracaoCount: standard 0 pairs with reading 0.5, and
        // standard 100 with reading 99.5.
        canal.PadraoCalib = {0.0f, 100.0f};
        canal.InstrumentoCalib = {0.5f, 99.5f};
    }
    c.DefinirCanaisAnalogicos(a);

    T_canais_digitais d = c.ObterCanaisDigitais();
    for (std::size_t i = 0; i < NumCanaisDigitais; ++i) {
        d.Canais[i].CanalHabilitado = true;
        d.Canais[i].Tag = QString("Porta %1").arg(i + 1);
        d.Canais[i].Unidade = "on";
    }
    c.DefinirCanaisDigitais(d);

    T_canais_remotos r = c.ObterCanaisRemotos();
    for (std::size_t i = 0; i < NumCanaisRemotos; ++i) {
        T_canal_remoto& canal = r.Canais[i];
        canal.CanalHabilitado = true;
        canal.Tag = QString("Remoto %1").arg(i + 1);
        // Eight channels share each address. Channels 0–7 use address 2 and 8–15 use address 3;
        // with 64 channels, the last is at address 9.
        canal.Endereco = int32_t(2 + i / 8);
        canal.ComandoModbus = 3;
        // Within an address, each channel takes two registers from 100. For example, i=11 gives
        // i%8=3, which starts at 106.
        canal.RegistradorInicial = int32_t(100 + 2 * (i % 8));
        canal.NoRegistradores = 2;
        canal.ValorErro = -1.0f;
        canal.Unidade = "kPa";
    }
    c.DefinirCanaisRemotos(r);

    T_canais_virtuais v = c.ObterCanaisVirtuais();
    for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) {
        T_canal_virtual& canal = v.Canais[i];
        canal.CanalHabilitado = true;
        canal.Tag = QString("Virtual %1").arg(i + 1);
        canal.Unidade = "u";
        canal.CasasDecimais = 2;
        // Channels 0, 4, 8 and so on use operator 1 with the text 12.5 as their second operand.
        // The rest use operator 2 with two addresses.
        if (i % 4 == 0) {
            canal.Operador = 1;
            canal.Canal2 = "12.5";
        } else {
            canal.Operador = 2;
            // EndCanal1 cycles through 224..238 in steps of 2, and EndCanal2 through 256..382. For
            // example, i=5 gives 234 and 266.
            canal.EndCanal1 = int32_t(224 + 2 * (i % 8));
            canal.EndCanal2 = int32_t(256 + 2 * (i % 64));
        }
    }
    c.DefinirCanaisVirtuais(v);

    T_alarmes al = c.ObterAlarmes();
    al.NoAlarmesConfigurados = int32_t(NumAlarmes);
    for (std::size_t i = 0; i < NumAlarmes; ++i) {
        T_alarme& alarme = al.Alarmes[i];
        // Alarm channels cycle through the same eight addresses 224..238 as the virtual channels'
        // first operand.
        alarme.Canal = int16_t(224 + 2 * (i % 8));
        alarme.Condicao = 1;
        alarme.ValorReferencia = 80.0f;
        alarme.Histerese = 1.0f;
        alarme.EventoAssociado = EventoRele1;
    }
    c.DefinirAlarmes(al);

    T_registros reg = c.ObterRegistros();
    reg.DesabilitarRegistros = false;
    // Every channel of every kind is marked for logging.
    reg.CanaisAnalogicos.fill(true);
    reg.CanaisDigitais.fill(true);
    reg.CanaisRemotos.fill(true);
    reg.CanaisVirtuais.fill(true);
    c.DefinirRegistros(reg);
}

T_interf_ethernet EthernetLigada() {
    // A default-constructed section rather than the manager's default, so fields not set here keep
    // the struct's own initial values.
    T_interf_ethernet e;
    e.ConfigIPAuto = false;
    e.EnderecoIP = "192.168.0.20";
    e.MascaraSubRede = "255.255.255.0";
    e.Gateway = "192.168.0.1";
    e.DnsEnable = true;
    e.ConfigDNSAuto = false;
    e.ServidorDNS = "192.168.0.2";
    e.AcessoArquivosFTP = true;
    e.UsuarioFTP = "operador";
    e.SenhaFTP = "s3nha";
    e.PortaFTP = 2121;
    e.EnvioColetaDiaria = true;
    e.EnderecoIPColetaDiaria = "ftp.exemplo.com";
    e.PortaColetaDiaria = 21;
    e.UsuarioColetaDiaria = "coleta";
    e.SenhaColetaDiaria = "c0leta";
    // The daily upload time, 03:30, converted to CDataHora's form.
    e.Horario = CDataHora::DeHora(QTime(3, 30));
    e.HabilitarHTTP = true;
    e.PortaHTTP = 8080;
    e.IntervaloAtualizacaoHTTP = 10;
    e.HabilitarModbusTCP = true;
    e.PortaModbusTCP = 502;
    e.GatewayModbusTCP = true;
    e.HabilitarSMTP = true;
    e.EnderecoIPSMTP = "smtp.exemplo.com";
    e.UsuarioSMTP = "alarmes";
    e.SenhaSMTP = "m4il";
    e.PortaSMTP = 587;
    e.Remetente = "logger@exemplo.com";
    e.TituloEMail = "Alarme";
    e.Destinatarios = {"ana@exemplo.com", "rui@exemplo.com"};
    // The lines are separated by CR LF, so the message holds two lines.
    e.Mensagem = "Linha 1\r\nLinha 2";
    e.HabilitarSNMP = true;
    e.ComunidadePublica = "vandor";
    e.PortaLeituraSNMP = 161;
    e.HabilitarEnvioTraps = true;
    e.EnderecoIPTraps = "10.0.0.9";
    e.PortaTraps = 162;
    return e;
}

namespace {

QString Texto(const QVariant& v) {
    // Reals print with 17 significant digits, enough to tell any two doubles apart, so a reported
    // difference never shows two equal-looking numbers.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 17);
    // Lists print in brackets with items joined by ", ". Anything else prints quoted, whole
    // numbers and switches included, such as "5" or "true".
    if (v.typeId() == QMetaType::QStringList) return '[' + v.toStringList().join(", ") + ']';
    return '"' + v.toString() + '"';
}

// Collects the fields that differ; reals compare as the records' own comparison does them.
class CDiferencas {
public:
    QStringList lista;

    template <typename T>
    void Campo(const QString& nome, const T& a, const T& b) {
        bool igual;
        if constexpr (std::is_floating_point_v<T>)
            igual = VerificarValorIgual(a, b);
        else
            igual = a == b;
        // Each entry reads name: left / right; for example, a whole-number field prints as Name:
        // "1" / "2".
        if (!igual) lista << QString("%1: %2 / %3").arg(nome, Texto(V(a)), Texto(V(b)));
    }
    template <typename T, std::size_t N>
    void Campo(const QString& nome, const std::array<T, N>& a, const std::array<T, N>& b) {
        // A std::array field named X gives one entry per element, X[0], X[1] and so on, each
        // compared alone. Float elements thus also go through the tolerance above.
        for (std::size_t i = 0; i < N; ++i) Campo(QString("%1[%2]").arg(nome).arg(i), a[i], b[i]);
    }
};

}  // namespace

// Compares one member of `a` and `b`, named by `prefixo` followed by the member's spelling, so
// every block below must declare those three names. Calls joined by commas form one expression and
// run left to right, which keeps the list in field order.
#define D(campo) d.Campo(prefixo + QStringLiteral(#campo), a.campo, b.campo)

QStringList ListarDiferencas(const T_configuracao& x, const T_configuracao& y) {
    CDiferencas d;
    {
        const auto& a = x.ConfigGerais;
        const auto& b = y.ConfigGerais;
        const QString prefixo = "ConfigGerais.";
        D(NovoTagEquipamento), D(NiveldeAcesso), D(HabilitarColetaPenDrive), D(PrioridadeDeDados), D(PeriodoColeta);
    }
    {
        const auto& a = x.InterfaceSerial;
        const auto& b = y.InterfaceSerial;
        const QString prefixo = "InterfaceSerial.";
        D(Modo), D(Endereco), D(BaudRate), D(BitsParada), D(Paridade);
    }
    {
        const auto& a = x.InterfaceEthernet;
        const auto& b = y.InterfaceEthernet;
        const QString prefixo = "InterfaceEthernet.";
        D(DesabilitarTodosServicos), D(ConfigIPAuto), D(EnderecoIP), D(MascaraSubRede), D(Gateway), D(DnsEnable);
        D(ConfigDNSAuto), D(ServidorDNS), D(AcessoArquivosFTP), D(UsuarioFTP), D(SenhaFTP), D(PortaFTP);
        D(EnvioColetaDiaria), D(EnderecoIPColetaDiaria), D(PortaColetaDiaria), D(UsuarioColetaDiaria);
        D(SenhaColetaDiaria), D(Horario), D(HabilitarHTTP), D(PortaHTTP), D(IntervaloAtualizacaoHTTP);
        D(HabilitarModbusTCP), D(PortaModbusTCP), D(GatewayModbusTCP), D(HabilitarSMTP), D(EnderecoIPSMTP);
        D(UsuarioSMTP), D(SenhaSMTP), D(PortaSMTP), D(Remetente), D(TituloEMail), D(Destinatarios), D(Mensagem);
        D(HabilitarSNMP), D(ComunidadePublica), D(PortaLeituraSNMP), D(HabilitarEnvioTraps), D(EnderecoIPTraps);
        D(PortaTraps);
    }
    {
        const auto& a = x.CanaisAnalogicos;
        const auto& b = y.CanaisAnalogicos;
        const QString prefixo = "CanaisAnalogicos.";
        D(ConversorADInterno), D(IntervaloVarredura);
    }
    // Per-channel prefixes carry the index, as in CanaisAnalogicos.Canais[3].Tag.
    for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i) {
        const auto& a = x.CanaisAnalogicos.Canais[i];
        const auto& b = y.CanaisAnalogicos.Canais[i];
        const QString prefixo = QString("CanaisAnalogicos.Canais[%1].").arg(i);
        D(CanalHabilitado), D(Tag), D(ValorDeErroAnalog), D(Filtro), D(Ganho), D(TipoEntrada), D(LimiteMin);
        D(LimiteMax), D(TipoUnidade), D(Unidade), D(CasasDecimais), D(CalibracaoCount), D(PadraoCalib);
        D(InstrumentoCalib);
    }
    for (std::size_t i = 0; i < NumCanaisDigitais; ++i) {
        const auto& a = x.CanaisDigitais.Canais[i];
        const auto& b = y.CanaisDigitais.Canais[i];
        const QString prefixo = QString("CanaisDigitais.Canais[%1].").arg(i);
        D(CanalHabilitado), D(ModoEntrada), D(ControleInterno), D(Tag), D(ValorNivel0), D(ValorNivel1), D(Unidade);
    }
    // Relays are compared on these two fields only.
    for (std::size_t i = 0; i < NumReles; ++i) {
        const auto& a = x.CanaisDigitais.Reles[i];
        const auto& b = y.CanaisDigitais.Reles[i];
        const QString prefixo = QString("CanaisDigitais.Reles[%1].").arg(i);
        D(ModoEntrada), D(ControleInterno);
    }
    {
        const auto& a = x.CanaisRemotos;
        const auto& b = y.CanaisRemotos;
        const QString prefixo = "CanaisRemotos.";
        D(IntervaloVarredura), D(Retentativas), D(TempoMaxResposta), D(TempoMinEntreComandos);
    }
    for (std::size_t i = 0; i < NumCanaisRemotos; ++i) {
        const auto& a = x.CanaisRemotos.Canais[i];
        const auto& b = y.CanaisRemotos.Canais[i];
        const QString prefixo = QString("CanaisRemotos.Canais[%1].").arg(i);
        D(CanalHabilitado), D(Tag), D(Endereco), D(ComandoModbus), D(RegistradorInicial), D(NoRegistradores);
        D(ValorErro), D(Unidade);
    }
    for (std::size_t i = 0; i < NumCanaisVirtuais; ++i) {
        const auto& a = x.CanaisVirtuais.Canais[i];
        const auto& b = y.CanaisVirtuais.Canais[i];
        const QString prefixo = QString("CanaisVirtuais.Canais[%1].").arg(i);
        D(CanalHabilitado), D(Tag), D(Canal1), D(TipoCanal1), D(EndCanal1), D(Operador), D(Canal2), D(TipoCanal2);
        D(EndCanal2), D(Unidade), D(ValorErro), D(CasasDecimais);
    }
    {
        const auto& a = x.Registros;
        const auto& b = y.Registros;
        const QString prefixo = "Registros.";
        D(DesabilitarRegistros), D(PermitirIniciComModbus), D(PermitirFimComModbus), D(Trigger), D(ModoRegistro);
        D(TipoMemoria), D(HabilitaCriptografia), D(ChaveCriptografia), D(Unidadesde100MS), D(Horario);
        D(HorarioInicial), D(HorarioFinal), D(CanaisAnalogicos), D(CanaisDigitais), D(CanaisRemotos);
        D(CanaisVirtuais);
    }
    {
        const auto& a = x.Alarmes;
        const auto& b = y.Alarmes;
        const QString prefixo = "Alarmes.";
        D(NoAlarmesConfigurados);
    }
    // The table is walked to NumAlarmes whatever NoAlarmesConfigurados says, so unused entries are
    // compared too.
    for (std::size_t i = 0; i < NumAlarmes; ++i) {
        const auto& a = x.Alarmes.Alarmes[i];
        const auto& b = y.Alarmes.Alarmes[i];
        const QString prefixo = QString("Alarmes.Alarmes[%1].").arg(i);
        D(Tag), D(Canal), D(NomeCanal), D(TipoCanal), D(ValorReferencia), D(Condicao), D(EmailsDestino);
        D(Histerese), D(EventoAssociado);
    }
    // When every named field matches but VerificarIgual still finds the records unequal, one
    // generic entry keeps the list non-empty. A test that checks for an empty list therefore
    // cannot pass on unequal records.
    if (d.lista.isEmpty() && !VerificarIgual(x, y)) d.lista << "a field this list does not name";
    return d.lista;
}

#undef D

T_canal_analogico CanalAnalogico(const QString& tag, int32_t ganho, int32_t tipo, float minimo, float maximo,
                                 const QString& unidade, int32_t tipoUnidade) {
    // Fields not set below keep T_canal_analogico's own initial values.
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
