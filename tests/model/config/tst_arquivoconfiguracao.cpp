/*
 * Tests the reading and writing of the device configuration file. A full configuration from
 * ConfiguracaoCompleta is written, read back and compared section by section through
 * PrimeiraDiferenca. Small XML documents built with Valor, Secao, Canal, Alarme and Documento test
 * the reader's fallbacks, its cuts to the device's room, its warnings and its failures. Some cases
 * call CGerenciadorXML directly; others go through CGerenciadorConfiguracao, whose current copy
 * and snapshot must stay unchanged when a load fails. Each case runs with the clock and decimal
 * separator that init sets, under the locale that initTestCase sets, and writes to fresh paths
 * from NovoCaminho.
 */
#include "common/Ambienteteste.h"
#include "common/Arquivosteste.h"
#include "common/Camposconfiguracao.h"
#include "common/Limitetamanho.h"
#include "common/Localteste.h"
#include "common/Picomemoria.h"
#include "common/Sempoderarquivos.h"
#include "config/Gerenciadorconfiguracao.h"
#include "config/Gerenciadorxml.h"
#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Formatonumerico.h"
#include "core/Gravacaosegura.h"
#include "core/Leitorxml.h"

#include <QDomDocument>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <unistd.h>

namespace {

// The reference file read by arquivoPadraoLidoDeVolta. VELTRACORDO_SOURCE_DIR is pasted in front
// of the literal, so the path points into the source tree.
const QString kReferenciaPadrao =
    QStringLiteral(VELTRACORDO_SOURCE_DIR "/tests/model/config/golden/configuracao_padrao.KVZ");

// The moment every test runs at: 20 April 2012, 10:30 (day 41019.4375).
const QDateTime kAgora(QDate(2012, 4, 20), QTime(10, 30));
// The fixed moment as a day count; the fraction 0.4375 × 24 = 10.5 hours. Fallback rows expect
// this number wherever a date and time takes the moment of reading.
const double kAgoraDias = 41019.4375;

// Text of the element at a path of names, "Nome#i" taking the i-th element child whatever its name.
QString TextoEm(const QString& arquivo, const QString& caminho) {
    QDomDocument d;
    // Returns markers instead of failing, so a QCOMPARE against the expected text prints what went
    // wrong.
    if (!d.setContent(LerArquivo(arquivo))) return QStringLiteral("<not XML>");
    // Starts at the device element under the root. If any of these three elements is missing, e is
    // null and the first step reports itself as missing.
    QDomElement e = d.documentElement()
                        .firstChildElement(QStringLiteral("DISPOSITIVOS"))
                        .firstChildElement(QStringLiteral("Serie_Veltracordo"))
                        .firstChildElement(QStringLiteral("Veltracordo"));
    // For example, "CANAIS_ANALOGICOS/Canais/#0/PadraoCalib/#1" takes the first element of Canais,
    // whatever its name, and then the second entry of PadraoCalib.
    for (const QString& passo : caminho.split(u'/')) {
        if (passo.startsWith(u'#')) {
            e = e.firstChildElement();
            // Skips i siblings, so "#3" gives the fourth element child. The loop stops on null, so
            // an index past the end gives the missing marker.
            for (int i = passo.mid(1).toInt(); i > 0 && !e.isNull(); --i) e = e.nextSiblingElement();
        } else {
            // Only the first child of that name is taken; later elements with the same name are
            // never reached.
            e = e.firstChildElement(passo);
        }
        if (e.isNull()) return QStringLiteral("<missing %1>").arg(passo);
    }
    // text() joins the text of every descendant, so a path should end at a value element.
    return e.text();
}

// Counts elements of that name at any depth in the whole file. The result of setContent is not
// checked, so a file that does not parse leaves the document empty and gives 0.
int ContarElementos(const QString& arquivo, const QString& nome) {
    QDomDocument d;
    d.setContent(LerArquivo(arquivo));
    return d.elementsByTagName(nome).count();
}

// A configuration with every field away from both its default and its fallback value.
T_configuracao ConfiguracaoCompleta() {
    // Starts from a default-constructed record. The assignments below move fields away from both
    // their default and their fallback, so a dropped value or a silent fallback shows up as a
    // difference.
    T_configuracao c;
    // Brace lists fill the members in declaration order. The tag mixes the characters XML must
    // escape with a non-ASCII letter, so every save exercises the writer's escaping.
    c.ConfigGerais = {QStringLiteral("C & <F> \"1\" 'ç'"), 3, true, true, 7};
    c.InterfaceSerial = {1, 247, 7, 1, 1};

    T_interf_ethernet& e = c.InterfaceEthernet;
    e.DesabilitarTodosServicos = false;
    e.ConfigIPAuto = false;
    e.EnderecoIP = QStringLiteral("192.168.10.20");
    e.MascaraSubRede = QStringLiteral("255.255.255.0");
    e.Gateway = QStringLiteral("192.168.10.1");
    e.DnsEnable = false;
    e.ConfigDNSAuto = false;
    e.ServidorDNS = QStringLiteral("8.8.4.4");
    e.AcessoArquivosFTP = true;
    e.UsuarioFTP = QStringLiteral("ftp user");
    // A password made of characters that must be escaped; the round trip cases expect it back
    // unchanged.
    e.SenhaFTP = QStringLiteral("s&<\"'>");
    e.PortaFTP = 2121;
    e.EnvioColetaDiaria = true;
    e.EnderecoIPColetaDiaria = QStringLiteral("ftp.example.com");
    e.PortaColetaDiaria = 2100;
    e.UsuarioColetaDiaria = QStringLiteral("coleta");
    e.SenhaColetaDiaria = QStringLiteral("pw&1");
    // 43207 / 86400 ≈ 0.50008102. Round trips compare it within a bound, not exactly, because the
    // file keeps fifteen digits.
    e.Horario = (12 * 3600 + 7) / 86400.0;  // 12:00:07, a fraction with no short decimal form
    e.HabilitarHTTP = true;
    e.PortaHTTP = 8080;
    e.IntervaloAtualizacaoHTTP = 30;
    e.HabilitarModbusTCP = true;
    e.PortaModbusTCP = 1502;
    e.GatewayModbusTCP = true;
    e.HabilitarSMTP = true;
    e.EnderecoIPSMTP = QStringLiteral("smtp.example.com");
    e.UsuarioSMTP = QStringLiteral("mailer");
    e.SenhaSMTP = QStringLiteral("<secret>");
    e.PortaSMTP = 587;
    e.Remetente = QStringLiteral("device@example.com");
    e.TituloEMail = QStringLiteral("Alarme");
    // A line feed inside a value; the round trip cases expect it back as a line feed.
    e.Mensagem = QStringLiteral("Linha 1\nLinha 2");
    // All ten recipient slots, one of them empty.
    for (int i = 1; i <= 10; ++i) e.Destinatarios << (i == 3 ? QString() : QStringLiteral("r%1@example.com").arg(i));
    e.HabilitarSNMP = true;
    e.ComunidadePublica = QStringLiteral("public&");
    e.PortaLeituraSNMP = 1161;
    e.HabilitarEnvioTraps = true;
    e.EnderecoIPTraps = QStringLiteral("10.0.0.9");
    e.PortaTraps = 1162;

    c.CanaisAnalogicos.ConversorADInterno = true;
    c.CanaisAnalogicos.IntervaloVarredura = 2500;
    // Entry i goes to analog channel i. textosDosValores checks the written text of entries 0, 1,
    // 2, 4 and 6, which include a NaN and the E form at both ends of the float range.
    const float especiais[] = {0.1f,
                               1e-7f,
                               3e38f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::infinity(),
                               -1234567.0f,
                               1.17549435e-38f};
    for (int i = 0; i < 8; ++i) {
        T_canal_analogico& a = c.CanaisAnalogicos.Canais[i];
        a.CanalHabilitado = true;
        a.Tag = QStringLiteral("AI%1").arg(i + 1);
        a.ValorDeErroAnalog = especiais[i];
        a.Filtro = 10 + i;
        a.Ganho = 2;
        a.TipoEntrada = 2 + i;
        a.LimiteMin = -50.25f - i;
        a.LimiteMax = 1200.5f + i;
        a.TipoUnidade = 1;
        a.Unidade = QStringLiteral("°C");
        // 1 + i % 6 keeps the decimal places within 1..6; for example, channel 7 gets 1 + 1 = 2.
        a.CasasDecimais = 1 + i % 6;
        a.CalibracaoCount = 3;
        for (int j = 0; j < 10; ++j) {
            // Channel 0, point 1: 12.5 + 0 + 0.125 = 12.625. Every point here is a multiple of
            // 1/16, exact in binary, so comparisons need no tolerance.
            a.PadraoCalib[j] = 12.5f * j + i + 0.125f;
            a.InstrumentoCalib[j] = -0.25f * j - 0.0625f * i;
        }
    }

    for (int i = 0; i < 8; ++i) {
        T_canal_digital& d = c.CanaisDigitais.Canais[i];
        d.CanalHabilitado = true;
        d.ModoEntrada = false;
        d.ControleInterno = false;
        d.Tag = QStringLiteral("DI%1").arg(i + 1);
        d.ValorNivel0 = -2.5f * (i + 1);
        // 1e6f + i stays exact in a float, whose 24-bit mantissa holds whole numbers up to
        // 16777216.
        d.ValorNivel1 = 1e6f + i;
        d.Unidade = QStringLiteral("on");
    }
    // Every relay gets the same pair; listas checks that a relay missing from the file keeps it.
    for (T_rele& r : c.CanaisDigitais.Reles) r = {true, false};

    c.CanaisRemotos.IntervaloVarredura = 40;
    c.CanaisRemotos.Retentativas = 5;
    c.CanaisRemotos.TempoMaxResposta = 1500;
    c.CanaisRemotos.TempoMinEntreComandos = 75;
    // All 64 remote channels. Endereco runs from 2 to 65, ComandoModbus alternates 3 and 4, and
    // NoRegistradores alternates 2 and 3.
    for (int i = 0; i < 64; ++i) {
        T_canal_remoto& r = c.CanaisRemotos.Canais[i];
        r.CanalHabilitado = true;
        r.Tag = QStringLiteral("R%1").arg(i + 1);
        r.Endereco = 2 + i;
        r.ComandoModbus = 3 + i % 2;
        r.RegistradorInicial = 1000 + i;
        r.NoRegistradores = 2 + i % 2;
        // Gives -0.75, -1.75 and so on down to -63.75, all exact in a float.
        r.ValorErro = -(i + 0.75f);
        r.Unidade = QStringLiteral("kPa");
    }

    // Each virtual channel points at one of the eight analog channels. For example, channel 9 gets
    // AI2 with EndCanal1 224 + 2 × 1 = 226, the same pairing the alarms use.
    for (int i = 0; i < 128; ++i) {
        T_canal_virtual& v = c.CanaisVirtuais.Canais[i];
        v.CanalHabilitado = true;
        v.Tag = QStringLiteral("V%1").arg(i + 1);
        v.Canal1 = QStringLiteral("AI%1").arg(i % 8 + 1);
        v.TipoCanal1 = tcAnalogico;
        v.EndCanal1 = 224 + 2 * (i % 8);
        // Operador cycles through 1..13.
        v.Operador = 1 + i % 13;
        // Canal2 holds text with a comma, next to kind tcNenhum. The round trip cases expect this
        // text back exactly as written.
        v.Canal2 = QStringLiteral("3,14");
        v.TipoCanal2 = tcNenhum;
        // 384 + 2i runs from 384 to 638 over the 128 channels.
        v.EndCanal2 = 384 + 2 * i;
        v.Unidade = QStringLiteral("m³");
        v.ValorErro = 0.5f + i;
        v.CasasDecimais = 1 + i % 6;
    }

    T_registros& g = c.Registros;
    g.DesabilitarRegistros = true;
    g.PermitirIniciComModbus = true;
    g.PermitirFimComModbus = true;
    g.Trigger = 2;
    g.ModoRegistro = 3;
    g.TipoMemoria = 1;
    g.HabilitaCriptografia = true;
    g.ChaveCriptografia = QStringLiteral("k&y<1>");
    g.Unidadesde100MS = 0;
    g.Horario = 0.25;
    // 0.6875 is 11/16, so this value is exact in binary; it is written as "41001,6875" and
    // compared exactly.
    g.HorarioInicial = 41001.6875;
    // Seventeen significant digits, so the file's fifteen lose the tail. A five-digit whole part
    // leaves ten decimals, an error up to 5e-11, which is why the round trips allow 1e-9.
    g.HorarioFinal = 41050.123456789012;
    // A pattern, so entries that land in the wrong place show.
    for (std::size_t i = 0; i < g.CanaisAnalogicos.size(); ++i) g.CanaisAnalogicos[i] = i % 3 != 0;
    for (std::size_t i = 0; i < g.CanaisDigitais.size(); ++i) g.CanaisDigitais[i] = i % 3 != 1;
    for (std::size_t i = 0; i < g.CanaisRemotos.size(); ++i) g.CanaisRemotos[i] = i % 3 != 2;
    for (std::size_t i = 0; i < g.CanaisVirtuais.size(); ++i) g.CanaisVirtuais[i] = i % 2 != 0;

    // Five alarms in use, but all 32 table entries are filled, so a writer that stopped at the
    // count would show a difference in the round trip.
    c.Alarmes.NoAlarmesConfigurados = 5;
    for (int i = 0; i < 32; ++i) {
        T_alarme& a = c.Alarmes.Alarmes[i];
        a.Tag = QStringLiteral("Alarm: %1").arg(i + 1);
        // Canal 224 + 2 × (i % 8) goes with NomeCanal AI(i % 8 + 1), the same pairing as the
        // virtual operands.
        a.Canal = static_cast<int16_t>(224 + 2 * (i % 8));
        a.NomeCanal = QStringLiteral("AI%1").arg(i % 8 + 1);
        a.TipoCanal = tcAnalogico;
        a.ValorReferencia = 10.5f * (i + 1);
        a.Condicao = static_cast<int16_t>(1 + i % 6);
        // 0x3FF sets the low ten bits, 1023.
        a.EmailsDestino = 0x3FF;
        a.Histerese = 0.1f * (i + 1);
        // For alarm 1, 0x8001 is 32769, which the int16_t cast turns into 32769 − 65536 = -32767;
        // textosDosValores_data checks that written text. The others get 0x0400 | i, for example
        // 1029 for alarm 5.
        a.EventoAssociado = static_cast<int16_t>(i == 1 ? 0x8001 : 0x0400 | i);
    }
    return c;
}

using Leitor = std::function<QVariant(const T_configuracao&)>;

// Maps a short name to a reader of one field, so rows in valoresDeReserva_data can name the field
// they check. The hash is a function-local static, built on the first call.
const QHash<QString, Leitor>& Campos() {
// C pairs a name with a lambda that captures nothing and reads c.expr. It is undefined right after
// the table, so the macro does not reach the cases below.
#define C(nome, expr)                                                           \
    {                                                                           \
        QStringLiteral(nome), [](const T_configuracao& c) { return V(c.expr); } \
    }
    // Fields of entry 0 stand for every channel and alarm, because the fallback documents hold a
    // single Canal or Alarme, which fills slot 0.
    static const QHash<QString, Leitor> campos = {
        C("tag", ConfigGerais.NovoTagEquipamento),
        C("acesso", ConfigGerais.NiveldeAcesso),
        C("penDrive", ConfigGerais.HabilitarColetaPenDrive),
        C("periodo", ConfigGerais.PeriodoColeta),
        C("modo", InterfaceSerial.Modo),
        C("endereco", InterfaceSerial.Endereco),
        C("dns", InterfaceEthernet.DnsEnable),
        C("portaFTP", InterfaceEthernet.PortaFTP),
        C("portaColeta", InterfaceEthernet.PortaColetaDiaria),
        C("intervaloHTTP", InterfaceEthernet.IntervaloAtualizacaoHTTP),
        C("horarioColeta", InterfaceEthernet.Horario),
        C("senhaFTP", InterfaceEthernet.SenhaFTP),
        C("destinatarios", InterfaceEthernet.Destinatarios),
        C("erroAnalog", CanaisAnalogicos.Canais[0].ValorDeErroAnalog),
        C("padrao0", CanaisAnalogicos.Canais[0].PadraoCalib[0]),
        C("varreduraRemota", CanaisRemotos.IntervaloVarredura),
        C("retentativas", CanaisRemotos.Retentativas),
        C("tempoMax", CanaisRemotos.TempoMaxResposta),
        C("tempoMin", CanaisRemotos.TempoMinEntreComandos),
        C("noRegistradores", CanaisRemotos.Canais[0].NoRegistradores),
        C("enderecoRemoto", CanaisRemotos.Canais[0].Endereco),
        C("canal1", CanaisVirtuais.Canais[0].Canal1),
        C("tipoCanal2", CanaisVirtuais.Canais[0].TipoCanal2),
        C("horario", Registros.Horario),
        C("horarioInicial", Registros.HorarioInicial),
        C("horarioFinal", Registros.HorarioFinal),
        C("noAlarmes", Alarmes.NoAlarmesConfigurados),
        C("alarmeTag", Alarmes.Alarmes[0].Tag),
        C("alarmeNomeCanal", Alarmes.Alarmes[0].NomeCanal),
        C("alarmeEvento", Alarmes.Alarmes[0].EventoAssociado),
        C("alarmeCanal", Alarmes.Alarmes[0].Canal),
    };
#undef C
    return campos;
}

// The text goes in unescaped, so rows pass entities such as &amp; themselves. The type and size
// attributes are the same for every value; the row "integer read whatever its attributes" shows
// the reader gives a bare element the same result.
QString Valor(const QString& nome, const QString& texto) {
    return QStringLiteral("<%1 type=\"UINT\" size=\"0\">%2</%1>").arg(nome, texto);
}
// Pastes the content raw, so it may hold several elements, comments or blanks.
QString Secao(const QString& nome, const QString& conteudo) {
    return QStringLiteral("<%1>%2</%1>").arg(nome, conteudo);
}
// One Canal inside Canais, so it fills the first channel of that section's list.
QString Canal(const QString& secao, const QString& conteudo) {
    return Secao(secao, Secao(QStringLiteral("Canais"), Secao(QStringLiteral("Canal"), conteudo)));
}
// The ALARMES section with a single Alarme in its table, filling alarm 0.
QString Alarme(const QString& conteudo) {
    return Secao(QStringLiteral("ALARMES"),
                 Secao(QStringLiteral("Alarmes"), Secao(QStringLiteral("Alarme"), conteudo)));
}
// A file with these sections; `versao` is the HEADER's file_version, none when null.
QByteArray Documento(const QString& secoes, const QString& versao = QStringLiteral("9")) {
    // Cases that check warnings pass "1.0.0", the version a written header holds (see
    // arquivoPadraoLidoDeVolta). Loads still succeed with the date attribute "x".
    const QString header = versao.isNull() ? QStringLiteral("<HEADER date=\"x\"/>")
                                           : QStringLiteral("<HEADER file_version=\"%1\" date=\"x\"/>").arg(versao);
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<CONFIGURACAO>") + header +
            QStringLiteral("<DISPOSITIVOS><Serie_Veltracordo><Veltracordo>") + secoes +
            QStringLiteral("</Veltracordo></Serie_Veltracordo></DISPOSITIVOS></CONFIGURACAO>\n"))
        .toUtf8();
}

// Names the first section that differs, so a failed comparison says where to look.
QString PrimeiraDiferenca(const T_configuracao& a, const T_configuracao& b) {
    // Checks run in file order and return at the first mismatch, so later sections are not
    // compared once one differs.
    if (!VerificarIgual(a.ConfigGerais, b.ConfigGerais)) return QStringLiteral("ConfigGerais");
    if (!VerificarIgual(a.InterfaceSerial, b.InterfaceSerial)) return QStringLiteral("InterfaceSerial");
    if (!VerificarIgual(a.InterfaceEthernet, b.InterfaceEthernet)) return QStringLiteral("InterfaceEthernet");
    // Analog channels are checked one by one before their whole section, so the result names the
    // channel. If every channel matches, the section check still covers the section's other
    // fields.
    for (std::size_t i = 0; i < NumCanaisAnalogicos; ++i)
        if (!VerificarIgual(a.CanaisAnalogicos.Canais[i], b.CanaisAnalogicos.Canais[i]))
            return QStringLiteral("CanaisAnalogicos.Canais[%1]").arg(i);
    if (!VerificarIgual(a.CanaisAnalogicos, b.CanaisAnalogicos)) return QStringLiteral("CanaisAnalogicos");
    if (!VerificarIgual(a.CanaisDigitais, b.CanaisDigitais)) return QStringLiteral("CanaisDigitais");
    if (!VerificarIgual(a.CanaisRemotos, b.CanaisRemotos)) return QStringLiteral("CanaisRemotos");
    if (!VerificarIgual(a.CanaisVirtuais, b.CanaisVirtuais)) return QStringLiteral("CanaisVirtuais");
    if (!VerificarIgual(a.Registros, b.Registros)) return QStringLiteral("Registros");
    if (!VerificarIgual(a.Alarmes, b.Alarmes)) return QStringLiteral("Alarmes");
    // Empty when every section matches. Cases compare against QString(), so a failure prints the
    // section's name.
    return {};
}

}  // namespace

// Each private slot is one Qt Test case, run in declaration order with init before it; a slot
// named <case>_data feeds rows to its case.
class TstArquivoConfiguracao : public QObject {
    Q_OBJECT

    CAmbienteTeste m_ambiente;
    // Optional, so the locale is set in initTestCase and dropped in cleanupTestCase rather than
    // living as long as the object.
    std::optional<CLocalTeste> m_local;
    // Counts the paths handed out, so every NovoCaminho name is new within the run.
    int m_sequencia = 0;

    // Gives m_ambiente's path for "arquivo<n><sufixo>": arquivo1.KVZ, then arquivo2.KVZ. The
    // pre-increment makes the first number 1.
    QString NovoCaminho(const QString& sufixo = QStringLiteral(".KVZ")) {
        return m_ambiente.caminho(QStringLiteral("arquivo%1%2").arg(++m_sequencia).arg(sufixo));
    }

    // Writes the bytes to a fresh path; the loads use the result as the file name.
    QString NovoArquivo(const QByteArray& conteudo) { return EscreverArquivo(NovoCaminho(), conteudo); }

    // The current copy and the snapshot of a manager.
    static T_configuracao Atual(const CGerenciadorConfiguracao& g) { return ObterTudo(g); }
    // Atual copies the manager's current records through ObterTudo; Instantaneo returns its
    // snapshot, which cases expect to equal the current copy after a load.
    static T_configuracao Instantaneo(const CGerenciadorConfiguracao& g) { return g.ObterInstantaneo(); }

    // Loads a document into a configuration that held `antes`.
    T_configuracao Carregar(const QByteArray& documento, const T_configuracao& antes, bool* ok = nullptr) {
        // Copying antes first is what lets a case see which fields the load leaves alone.
        T_configuracao c = antes;
        // A new CGerenciadorXML for each load, so nothing carries over between loads. ok is filled
        // only when the caller passes it.
        const bool lido = CGerenciadorXML().CarregarArquivoConfiguracao(NovoArquivo(documento), c);
        if (ok) *ok = lido;
        return c;
    }

private slots:
    // Runs once before all cases, unlike init. A failed QCOMPARE here stops the run before any
    // date text is parsed under another format.
    void initTestCase() {
        // Day, month and year in this order for the date texts below.
        m_local.emplace(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(CFormatoNumerico::ObterFormatoData(), QStringLiteral("dd/MM/yyyy"));
    }

    // Runs before each case, so changes a case makes are not passed on: momentoDaLeituraVoltaIgual
    // sets another clock, and several cases set "." as the separator.
    void init() {
        // Every reading of the clock gives kAgora, which fallback rows expect as kAgoraDias.
        CRelogio::DefinirFonte([] { return kAgora; });
        CFormatoNumerico::DefinirSeparadorDecimal(QStringLiteral(","));
    }

    void cleanupTestCase() {
        // Clears the fixed clock source set in init. reset then destroys the CLocalTeste created
        // in initTestCase.
        CRelogio::DefinirFonte({});
        m_local.reset();
    }

    // ---------------------------------------------------------------------------------------------
    // Writing

    // A new configuration's defaults, written with no layout of its own between elements; the reference
    // copy of that file (tests/model/config/golden, which tst_arquivosreferencia holds the writer to byte for
    // byte) reads back as the defaults again, empty alarm texts included.
    void arquivoPadraoLidoDeVolta() {
        CGerenciadorConfiguracao gerenciador;  // defaults set at 10:30
        // A fresh name, because SalvarArquivo writes to the manager's file name.
        gerenciador.DefinirNomeArquivo(NovoCaminho());
        // Saves the manager's own current copy, which holds the defaults.
        QVERIFY(gerenciador.SalvarArquivo(Atual(gerenciador)));
        const QByteArray bruto = LerArquivo(gerenciador.ObterNomeArquivo());
        // The header carries version 1.0.0 and the fixed clock's date in the dd/MM/yyyy form the
        // locale gives.
        QVERIFY(bruto.contains("<CONFIGURACAO><HEADER file_version=\"1.0.0\" date=\"20/04/2012\""));
        // No indentation after a line feed and no line feed before the device element: the writer
        // adds no layout.
        QVERIFY(!bruto.contains(">\n <") && !bruto.contains(">\n<Veltracordo"));

        T_configuracao lido;
        // Reads the reference file, not the one written above; the lines before this only check
        // the written file's header and layout.
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(kReferenciaPadrao, lido));
        // 01:00 comes back within its fifteen digits.
        QVERIFY(std::fabs(lido.InterfaceEthernet.Horario - 1.0 / 24.0) < 1e-15);
        // Sets the exact 1/24 ≈ 0.0416667 because the comparison that follows is exact.
        lido.InterfaceEthernet.Horario = 1.0 / 24.0;
        QCOMPARE(PrimeiraDiferenca(lido, Atual(gerenciador)), QString());
    }

    // Each row names a written value by its path below the device element (see TextoEm) and gives
    // its exact text.
    void textosDosValores_data() {
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("texto");
        // Adds the same rows once per separator. Row names start with the separator, so the two
        // sets stay distinct.
        const auto linhas = [](const QString& s) {
            const QString p = s;  // the user's decimal separator
            // clang-format off
            QTest::addRow("%s error value 0.1f", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#0/ValorDeErroAnalog" << "0" + p + "100000001490116";
            // 1e-7f, widened to double and written with fifteen significant digits, comes out in E
            // form.
            QTest::addRow("%s small value in E form", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#1/ValorDeErroAnalog" << "1" + p + "0000000116861E-7";
            QTest::addRow("%s large value in E form", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#2/ValorDeErroAnalog" << "3" + p + "00000000549776E38";
            // NaN is written as the word NAN, with no separator in it.
            QTest::addRow("%s not a number", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#4/ValorDeErroAnalog" << "NAN";
            // A whole number is written with no decimals and no separator.
            QTest::addRow("%s whole real", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#6/ValorDeErroAnalog" << "-1234567";
            // Calibration points are written with six decimals and a comma under either separator:
            // 12.5 × 1 + 0 + 0.125 = 12.625 for channel 0, point 1.
            QTest::addRow("%s calibration point keeps the comma", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#0/PadraoCalib/#1" << "12,625000";
            // -0.25 × 1 − 0.0625 × 0 = -0.25, also with a comma under either separator.
            QTest::addRow("%s negative calibration point", qPrintable(s))
                << s << "CANAIS_ANALOGICOS/Canais/#0/InstrumentoCalib/#1" << "-0,250000";
            // Unlike calibration points, date-times follow the user's separator.
            QTest::addRow("%s date-time", qPrintable(s))
                << s << "REGISTROS/HorarioInicial" << "41001" + p + "6875";
            // 0x8001 stored in an int16_t is written as its signed value.
            QTest::addRow("%s 16-bit value with its top bit", qPrintable(s))
                << s << "ALARMES/Alarmes/#1/EventoAssociado" << "-32767";
            // The path #11 reaches the twelfth Destinatario, which exists only because
            // textosDosValores appends two more.
            QTest::addRow("%s twelfth recipient", qPrintable(s))
                << s << "INTERFACE_ETHERNET/Destinatarios/#11" << "r12@example.com";
            // The fourth element child of virtual channel 0 holds 224 + 2 × 0, its EndCanal1,
            // ahead of the operand's kind.
            QTest::addRow("%s operand reference before its kind", qPrintable(s))
                << s << "CANAIS_VIRTUAIS/Canais/#0/#3" << "224";
            // clang-format on
        };
        // Comma rows first, then point rows.
        linhas(QStringLiteral(","));
        linhas(QStringLiteral("."));
    }

    void textosDosValores() {
        QFETCH(QString, separador);
        QFETCH(QString, caminho);
        QFETCH(QString, texto);
        // Set before saving; init puts "," back for the next case.
        CFormatoNumerico::DefinirSeparadorDecimal(separador);
        const QString arquivo = NovoCaminho();
        // The writer writes every recipient the list holds, also past the device's ten slots.
        T_configuracao completa = ConfiguracaoCompleta();
        // Index 2 stays empty, so there are twelve entries, one of them empty, and ContarElementos
        // expects twelve elements, the empty one included.
        completa.InterfaceEthernet.Destinatarios << QStringLiteral("r11@example.com")
                                                 << QStringLiteral("r12@example.com");
        // Saved straight through CGerenciadorXML, with no manager involved.
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, completa));
        // A path that is not found compares as "<missing step>", naming the failing step.
        QCOMPARE(TextoEm(arquivo, caminho), texto);
        QCOMPARE(ContarElementos(arquivo, "Destinatario"), 12);
    }

    // ---------------------------------------------------------------------------------------------
    // Round trip

    // Texts come back exactly as they were saved, however little they hold.
    void textosVoltamComoForam_data() {
        QTest::addColumn<QString>("texto");
        // Blanks and line ends only: the kind of text that trimming or line-end normalization
        // would change.
        QTest::newRow("blanks") << "   ";
        QTest::newRow("one blank (a device text read that failed part-way)") << " ";
        QTest::newRow("CR LF") << "a\r\nb";
        QTest::newRow("CR alone") << "\r";
        QTest::newRow("line feed alone") << "\n";
        QTest::newRow("tab and blanks") << " \t ";
    }
    // Puts one text into fields of several sections, including the last channel or alarm of each
    // table, and expects each back. PrimeiraDiferenca then covers the rest.
    void textosVoltamComoForam() {
        QFETCH(QString, texto);
        T_configuracao original = ConfiguracaoCompleta();
        original.ConfigGerais.NovoTagEquipamento = texto;
        original.InterfaceEthernet.Mensagem = texto;
        original.InterfaceEthernet.Destinatarios[0] = texto;
        original.CanaisAnalogicos.Canais[7].Tag = texto;
        // Not compared by itself below; the PrimeiraDiferenca check covers it.
        original.CanaisAnalogicos.Canais[7].Unidade = texto;
        // Canal2 holds text, not a number, so the blanks must survive there too.
        original.CanaisVirtuais.Canais[127].Canal2 = texto;
        original.Alarmes.Alarmes[31].Tag = texto;
        const QString arquivo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, original));

        // A default record, so a value can match original only if the file carries it.
        T_configuracao lido;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido));
        QCOMPARE(lido.ConfigGerais.NovoTagEquipamento, texto);
        QCOMPARE(lido.InterfaceEthernet.Mensagem, texto);
        QCOMPARE(lido.InterfaceEthernet.Destinatarios[0], texto);
        QCOMPARE(lido.CanaisAnalogicos.Canais[7].Tag, texto);
        QCOMPARE(lido.CanaisVirtuais.Canais[127].Canal2, texto);
        QCOMPARE(lido.Alarmes.Alarmes[31].Tag, texto);
        // Everything else as well, the date-times within the precision of their fifteen digits.
        lido.InterfaceEthernet.Horario = original.InterfaceEthernet.Horario;
        lido.Registros.HorarioFinal = original.Registros.HorarioFinal;
        QCOMPARE(PrimeiraDiferenca(lido, original), QString());
    }

    // The date-times are doubles: the ends of their range come back from the file as they went in.
    void reaisExtremosVoltam_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("separador");
        // Each end of the double range. The separator affects the mantissa of the E form.
        QTest::newRow("largest, comma") << std::numeric_limits<double>::max() << ",";
        QTest::newRow("largest, point") << std::numeric_limits<double>::max() << ".";
        QTest::newRow("lowest") << std::numeric_limits<double>::lowest() << ",";
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << ",";
    }
    void reaisExtremosVoltam() {
        QFETCH(double, valor);
        QFETCH(QString, separador);
        CFormatoNumerico::DefinirSeparadorDecimal(separador);
        T_configuracao original = ConfiguracaoCompleta();
        // Both date-time fields carry the extreme, one of them negated: max also tests -max,
        // lowest also tests +max, and denorm_min also tests -denorm_min.
        original.Registros.HorarioFinal = valor;
        original.InterfaceEthernet.Horario = -valor;
        const QString arquivo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, original));
        T_configuracao lido;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido));
        // Compared exactly: at these ends the fifteen-digit text reads back as the same double
        // (conversoes_data reads 1,79769313486232E308 as the largest double).
        QCOMPARE(lido.Registros.HorarioFinal, valor);
        QCOMPARE(lido.InterfaceEthernet.Horario, -valor);
    }

    void idaEVolta_data() {
        QTest::addColumn<QString>("separadorEscrita");
        QTest::addColumn<QString>("separadorLeitura");
        // clang-format off
        QTest::newRow("comma") << "," << ",";
        QTest::newRow("point") << "." << ".";
        // A file written under one separator must read under the other; the reader accepts either
        // as the decimal separator.
        QTest::newRow("written with point, read under comma") << "." << ",";
        QTest::newRow("written with comma, read under point") << "," << ".";
        // clang-format on
    }

    // Saves through the manager's nine-record SalvarArquivo, loads through the manager, then reads
    // again through the nine-record reader, and compares the copies.
    void idaEVolta() {
        QFETCH(QString, separadorEscrita);
        QFETCH(QString, separadorLeitura);
        const T_configuracao original = ConfiguracaoCompleta();

        CGerenciadorConfiguracao gerenciador;
        gerenciador.DefinirNomeArquivo(NovoCaminho());
        // Only the separator at save time affects the text; the reading separator is set just
        // before the load.
        CFormatoNumerico::DefinirSeparadorDecimal(separadorEscrita);
        QVERIFY(gerenciador.SalvarArquivo(original.ConfigGerais, original.InterfaceSerial, original.InterfaceEthernet,
                                          original.CanaisAnalogicos, original.CanaisDigitais, original.CanaisRemotos,
                                          original.CanaisVirtuais, original.Registros, original.Alarmes));
        // Saving writes the records given, not the current copy, and changes neither copy.
        QCOMPARE(Atual(gerenciador).ConfigGerais.NovoTagEquipamento, QStringLiteral("New Tag"));

        gerenciador.ConfirmarInstantaneo(true);  // as after a device read
        CFormatoNumerico::DefinirSeparadorDecimal(separadorLeitura);
        // The load clears the from-device flag that ConfirmarInstantaneo(true) set.
        QVERIFY(gerenciador.CarregarArquivo());
        QVERIFY(!gerenciador.ObterLidaDoEquipamento());

        T_configuracao lido = Atual(gerenciador);
        // After a load, the snapshot equals the current copy.
        QCOMPARE(PrimeiraDiferenca(Instantaneo(gerenciador), lido), QString());
        // Read into nine records, the file gives the same.
        T_configuracao n;
        // The overload with nine outputs fills each record from the same file.
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(
            gerenciador.ObterNomeArquivo(), n.ConfigGerais, n.InterfaceSerial, n.InterfaceEthernet, n.CanaisAnalogicos,
            n.CanaisDigitais, n.CanaisRemotos, n.CanaisVirtuais, n.Registros, n.Alarmes));
        QCOMPARE(PrimeiraDiferenca(n, lido), QString());
        // Date-times come back within the precision of their fifteen digits.
        QVERIFY(std::fabs(lido.InterfaceEthernet.Horario - original.InterfaceEthernet.Horario) < 1e-12);
        // HorarioFinal ≈ 41050 keeps ten decimals, an error up to 5e-11, hence the bound of 1e-9.
        QVERIFY(std::fabs(lido.Registros.HorarioFinal - original.Registros.HorarioFinal) < 1e-9);
        lido.InterfaceEthernet.Horario = original.InterfaceEthernet.Horario;
        lido.Registros.HorarioFinal = original.Registros.HorarioFinal;
        QCOMPARE(PrimeiraDiferenca(lido, original), QString());
    }

    // The writers and readers of one section at a time carry every section as the whole file does.
    void secaoASecao() {
        const T_configuracao original = ConfiguracaoCompleta();
        // Const: every section writer and reader below is called on a const object.
        const CGerenciadorXML x;
        // The device element's name, used to create, find and fill the device node.
        const QString nome = CGerenciadorXML::NomeDispositivo;
        CXML documento;
        QDomNodeList nos;
        // Fills nos with the new document's top-level nodes, the CONFIGURACAO root among them.
        documento.CriarRaizConfiguracao(nos);
        // Adds DISPOSITIVOS under the root, which is found by name in nos.
        documento.AdicionarFilhoEm(nos, QStringLiteral("CONFIGURACAO"), QStringLiteral("DISPOSITIVOS"));
        QDomNode raiz, dispositivos, dispositivo;
        // Each lookup needs the node list of the level above, so the root's children are listed
        // before DISPOSITIVOS can be found.
        documento.LocalizarFilho(nos, QStringLiteral("CONFIGURACAO"), raiz);
        documento.ObterFilhos(raiz, nos);
        documento.LocalizarFilho(nos, QStringLiteral("DISPOSITIVOS"), dispositivos);
        // Creates the family and device elements under DISPOSITIVOS and returns the family's
        // children, which every section writer takes.
        const QDomNodeList familia = x.CriarNoDispositivo(documento, dispositivos, nome);
        // The sections must exist before the writers fill them.
        QVERIFY(x.CriarSecoes(documento, familia, nome));
        const T_configuracao& o = original;
        // && stops at the first writer that fails, so the QVERIFY fails without running the rest.
        QVERIFY(x.SalvarSecaoConfigGerais(documento, familia, nome, o.ConfigGerais) &&
                x.SalvarSecaoInterfaceSerial(documento, familia, nome, o.InterfaceSerial) &&
                x.SalvarSecaoInterfaceEthernet(documento, familia, nome, o.InterfaceEthernet) &&
                x.SalvarSecaoCanaisAnalogicos(documento, familia, nome, o.CanaisAnalogicos) &&
                x.SalvarSecaoCanaisDigitais(documento, familia, nome, o.CanaisDigitais) &&
                x.SalvarSecaoCanaisRemotos(documento, familia, nome, o.CanaisRemotos) &&
                x.SalvarSecaoCanaisVirtuais(documento, familia, nome, o.CanaisVirtuais) &&
                x.SalvarSecaoRegistros(documento, familia, nome, o.Registros) &&
                x.SalvarSecaoAlarmes(documento, familia, nome, o.Alarmes));

        // The readers take the device's children, and the device is found by name in the family
        // list.
        documento.LocalizarFilho(familia, nome, dispositivo);
        QDomNodeList secoes;
        documento.ObterFilhos(dispositivo, secoes);
        T_configuracao l;
        // Only the readers after the first two take this flag. ConfiguracaoCompleta fits the
        // device's room, so the case expects it to stay false.
        bool cortado = false;
        QVERIFY(x.CarregarSecaoConfigGerais(documento, secoes, l.ConfigGerais) &&
                x.CarregarSecaoInterfaceSerial(documento, secoes, l.InterfaceSerial) &&
                x.CarregarSecaoInterfaceEthernet(documento, secoes, l.InterfaceEthernet, &cortado) &&
                x.CarregarSecaoCanaisAnalogicos(documento, secoes, l.CanaisAnalogicos, &cortado) &&
                x.CarregarSecaoCanaisDigitais(documento, secoes, l.CanaisDigitais, &cortado) &&
                x.CarregarSecaoCanaisRemotos(documento, secoes, l.CanaisRemotos, &cortado) &&
                x.CarregarSecaoCanaisVirtuais(documento, secoes, l.CanaisVirtuais, &cortado) &&
                x.CarregarSecaoRegistros(documento, secoes, l.Registros, &cortado) &&
                x.CarregarSecaoAlarmes(documento, secoes, l.Alarmes, &cortado));
        QVERIFY(!cortado);
        QVERIFY(std::fabs(l.InterfaceEthernet.Horario - o.InterfaceEthernet.Horario) < 1e-12);
        QVERIFY(std::fabs(l.Registros.HorarioFinal - o.Registros.HorarioFinal) < 1e-9);
        l.InterfaceEthernet.Horario = o.InterfaceEthernet.Horario;
        l.Registros.HorarioFinal = o.Registros.HorarioFinal;
        QCOMPARE(PrimeiraDiferenca(l, original), QString());
    }

    // ---------------------------------------------------------------------------------------------
    // Reading values

    void conversoes_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("valor");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // clang-format off
        QTest::newRow("int plain") << "int" << "42" << true << 42.0;
        // Blanks around the number and a plus sign are accepted.
        QTest::newRow("int blanks and sign") << "int" << " +42 " << true << 42.0;
        // Leading zeros do not count toward the size; the row with 26 digits below still reads 42.
        QTest::newRow("int leading zeros") << "int" << "-000000000007" << true << -7.0;
        // INT32_MIN itself is accepted; one past INT32_MAX fails.
        QTest::newRow("int lowest") << "int" << "-2147483648" << true << -2147483648.0;
        QTest::newRow("int beyond 32 bits") << "int" << "2147483648" << false << 0.0;
        // A value beyond 64 bits fails as well.
        QTest::newRow("int beyond 64 bits") << "int" << "-99999999999999999999" << false << 0.0;
        QTest::newRow("int more zeros than digits") << "int" << "+00000000000000000000000042" << true << 42.0;
        // Integers take no decimals, no grouping and no hex prefix.
        QTest::newRow("int with decimals") << "int" << "1.5" << false << 0.0;
        QTest::newRow("int grouped") << "int" << "1,000" << false << 0.0;
        QTest::newRow("int hex") << "int" << "0x10" << false << 0.0;
        // Empty text is no integer.
        QTest::newRow("int empty") << "int" << "" << false << 0.0;
        // The 16-bit range is -32768..32767, so 40000 fails.
        QTest::newRow("int16 top bit") << "int16" << "-32767" << true << -32767.0;
        QTest::newRow("int16 highest") << "int16" << "32767" << true << 32767.0;
        QTest::newRow("int16 beyond") << "int16" << "40000" << false << 0.0;
        QTest::newRow("bool one") << "bool" << "1" << true << 1.0;
        QTest::newRow("bool zero") << "bool" << "0" << true << 0.0;
        // Any nonzero integer reads as true.
        QTest::newRow("bool other number") << "bool" << "-2" << true << 1.0;
        // The word True is accepted; "yes" below is not.
        QTest::newRow("bool word") << "bool" << "True" << true << 1.0;
        QTest::newRow("bool letters") << "bool" << "yes" << false << 0.0;
        // Reals take either point or comma as the decimal separator.
        QTest::newRow("real point") << "real" << "1.5" << true << 1.5;
        QTest::newRow("real comma") << "real" << "-1,5" << true << -1.5;
        // With a single separator, the digits after it are decimals: 1.000 is 1, not 1000.
        QTest::newRow("real point is never grouping") << "real" << "1.000" << true << 1.0;
        QTest::newRow("real comma is never grouping") << "real" << "1,000" << true << 1.0;
        // Both separators in one text make it fail.
        QTest::newRow("real two separators") << "real" << "1.000,5" << false << 0.0;
        // The mantissa may use either separator: 1,5E3 = 1.5 × 10³ = 1500.
        QTest::newRow("real E form") << "real" << "1,5E3" << true << 1500.0;
        QTest::newRow("real e form with sign and zeros") << "real" << "1.5e+003" << true << 1500.0;
        QTest::newRow("real negative exponent") << "real" << "-2E-3" << true << -0.002;
        // A fraction with no whole part.
        QTest::newRow("real bare fraction") << "real" << ",25" << true << 0.25;
        QTest::newRow("real letters") << "real" << "abc" << false << 0.0;
        // An exponent needs digits.
        QTest::newRow("real exponent without digits") << "real" << "1E" << false << 0.0;
        // Overflow to infinity fails, though the word INF below is accepted.
        QTest::newRow("real overflow") << "real" << "1E999" << false << 0.0;
        // The fifteen-digit text of the largest double is slightly above it and still reads as the
        // largest double; one more in the last digit fails.
        QTest::newRow("real largest double as written") << "real" << "1,79769313486232E308" << true
                                                        << std::numeric_limits<double>::max();
        QTest::newRow("real lowest double as written") << "real" << "-1.79769313486232E308" << true
                                                       << std::numeric_limits<double>::lowest();
        QTest::newRow("real beyond what is written") << "real" << "1,79769313486233E308" << false << 0.0;
        // NAN, -INF and +Infinity are accepted as reals; the misspelt INFINIT is not.
        QTest::newRow("real not a number") << "real" << "NAN" << true << nan;
        QTest::newRow("real minus infinity") << "real" << "-INF" << true << -inf;
        QTest::newRow("real infinity in full") << "real" << "+Infinity" << true << inf;
        QTest::newRow("real infinity misspelt") << "real" << "INFINIT" << false << 0.0;
        // Single precision: 1E39 is beyond the largest float and fails. The largest float's
        // fifteen-digit text, slightly above it, reads as the largest float.
        QTest::newRow("float beyond single") << "float" << "1E39" << false << 0.0;
        QTest::newRow("float largest, rounded") << "float" << "3,40282346638529E38" << true
                                                << double(std::numeric_limits<float>::max());
        // The fifteen-digit text of 0.1f reads back as exactly 0.1f.
        QTest::newRow("float nearest") << "float" << "0,100000001490116" << true << double(0.1f);
        // Date-times take a day count, a time of day (01:00:00 → 1/24 ≈ 0.0416667), or a date and
        // time in the locale's dd/MM/yyyy order.
        QTest::newRow("date-time with point") << "data" << "40000.5" << true << 40000.5;
        QTest::newRow("date-time with comma") << "data" << "40000,5" << true << 40000.5;
        QTest::newRow("date-time as time of day") << "data" << "01:00:00" << true << 1.0 / 24.0;
        QTest::newRow("date-time as date and time") << "data" << "20/04/2012 10:30" << true << kAgoraDias;
        QTest::newRow("date-time largest double") << "data" << "1,79769313486232E308" << true
                                                  << std::numeric_limits<double>::max();
        // Unlike reals, date-times reject NAN.
        QTest::newRow("date-time not a number") << "data" << "NAN" << false << 0.0;
        QTest::newRow("date-time letters") << "data" << "abc" << false << 0.0;
        // clang-format on
    }

    // Sends each row to one static converter by type and widens the result to double, so one
    // column holds the expected value for every type.
    void conversoes() {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(double, valor);
        // The -99 starting values are never checked, because a failed row returns before the value
        // comparison.
        double lido = -99.0;
        bool convertido = false;
        if (tipo == "int") {
            int32_t v = -99;
            convertido = CGerenciadorXML::ConverterInteiro(texto, v);
            lido = v;
        } else if (tipo == "int16") {
            int16_t v = -99;
            convertido = CGerenciadorXML::ConverterInteiro16(texto, v);
            lido = v;
        } else if (tipo == "bool") {
            bool v = false;
            convertido = CGerenciadorXML::ConverterBooleano(texto, v);
            lido = v ? 1.0 : 0.0;
        } else if (tipo == "real") {
            convertido = CGerenciadorXML::ConverterReal(texto, lido);
        } else if (tipo == "float") {
            float v = -99.0f;
            convertido = CGerenciadorXML::ConverterRealSimples(texto, v);
            lido = v;
        } else {
            convertido = CGerenciadorXML::ConverterDataHora(texto, lido);
        }
        QCOMPARE(convertido, ok);
        // The output of a failed conversion is not checked.
        if (!ok) return;
        // NaN never equals itself, so it is checked with isnan.
        if (std::isnan(valor))
            QVERIFY(std::isnan(lido));
        else
            QCOMPARE(lido, valor);
    }

    // Values missing, empty or bad inside a section that exists: each takes its own fallback, never the
    // value it held before (every field held something else before the load).
    void valoresDeReserva_data() {
        QTest::addColumn<QString>("secoes");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");
        const QString gerais = QStringLiteral("CONFIGURACOES_GERAIS");
        const QString eth = QStringLiteral("INTERFACE_ETHERNET");
        const QString reg = QStringLiteral("REGISTROS");
        // A present section with a bad or missing value gives the field its fallback, 0 here.
        QTest::newRow("integer letters") << Secao(gerais, Valor("NiveldeAcesso", "abc")) << "acesso" << V(0);
        QTest::newRow("integer with decimals") << Secao(gerais, Valor("PeriodoColeta", "1.5")) << "periodo" << V(0);
        QTest::newRow("integer missing") << Secao("INTERFACE_SERIAL", Valor("Modo", "1")) << "endereco" << V(0);
        // The reader ignores the attributes Valor adds.
        QTest::newRow("integer read whatever its attributes")
            << Secao("INTERFACE_SERIAL", "<Endereco>17</Endereco>") << "endereco" << V(17);
        // Blanks and line feeds around the digits are layout.
        QTest::newRow("integer in a layout")
            << Secao("INTERFACE_SERIAL", "\n  <Endereco>\n    18\n  </Endereco>\n") << "endereco" << V(18);
        // Of two elements with the same name, the first counts.
        QTest::newRow("integer twice: the first counts")
            << Secao("INTERFACE_SERIAL", Valor("Endereco", "17") + Valor("Endereco", "18")) << "endereco" << V(17);
        // Values are found by name, whatever their order.
        QTest::newRow("values in another order")
            << Secao("INTERFACE_SERIAL", Valor("Paridade", "1") + Valor("Endereco", "19") + Valor("Modo", "1"))
            << "endereco" << V(19);
        // A comment splits the text, and blanks in either piece are layout, so 20 is read.
        QTest::newRow("integer beside a comment")
            << Secao("INTERFACE_SERIAL", "<Endereco> 20<!-- c -->\n</Endereco>") << "endereco" << V(20);
        // The fallback for text is empty.
        QTest::newRow("text missing") << Secao(gerais, "") << "tag" << V(QString());
        QTest::newRow("text empty") << Secao(gerais, "<NovoTagEquipamento/>") << "tag" << V(QString());
        // A child element makes the text empty, not "ac".
        QTest::newRow("text holding an element")
            << Secao(gerais, "<NovoTagEquipamento>a<b>c</b></NovoTagEquipamento>") << "tag" << V(QString());
        QTest::newRow("text beside a comment: blanks are layout")
            << Secao(gerais, "<NovoTagEquipamento>a<!-- c -->  </NovoTagEquipamento>") << "tag"
            << V(QStringLiteral("a"));
        // Entities are decoded on reading.
        QTest::newRow("text escaped") << Secao(eth, Valor("SenhaFTP", "a &amp; &lt;b&gt; &quot;")) << "senhaFTP"
                                      << V(QStringLiteral("a & <b> \""));
        QTest::newRow("switch zero") << Secao(gerais, Valor("HabilitarColetaPenDrive", "0")) << "penDrive" << V(false);
        // A switch that is not a number falls back to false.
        QTest::newRow("switch letters") << Secao(gerais, Valor("HabilitarColetaPenDrive", "x")) << "penDrive"
                                        << V(false);
        // DnsEnable's fallback is true, whether the element is missing or empty.
        QTest::newRow("switch missing, true fallback") << Secao(eth, "") << "dns" << V(true);
        QTest::newRow("switch empty, true fallback") << Secao(eth, "<DnsEnable/>") << "dns" << V(true);
        // Fallbacks differ per field: FTP port 0, upload port 21, HTTP refresh 1.
        QTest::newRow("FTP port missing") << Secao(eth, "") << "portaFTP" << V(0);
        QTest::newRow("upload port missing") << Secao(eth, "") << "portaColeta" << V(21);
        QTest::newRow("HTTP refresh missing") << Secao(eth, "") << "intervaloHTTP" << V(1);
        // The upload time falls back to the moment of reading, kAgoraDias, when missing or bad.
        QTest::newRow("upload time missing") << Secao(eth, "") << "horarioColeta" << V(kAgoraDias);
        QTest::newRow("upload time letters") << Secao(eth, Valor("Horario", "abc")) << "horarioColeta" << V(kAgoraDias);
        QTest::newRow("upload time as time text")
            << Secao(eth, Valor("Horario", "01:00:00")) << "horarioColeta" << V(1.0 / 24.0);
        QTest::newRow("recipients missing") << Secao(eth, "") << "destinatarios" << V(QStringList());
        // Only the first Destinatarios list is read.
        QTest::newRow("recipients twice: the first list")
            << Secao(eth,
                     "<Destinatarios><Destinatario>a</Destinatario></Destinatarios>"
                     "<Destinatarios><Destinatario>b</Destinatario></Destinatarios>")
            << "destinatarios" << V(QStringList{"a"});
        // Every child element is an entry whatever its name, and an empty one stays as an empty
        // entry in its place.
        QTest::newRow("recipient without text") << Secao(eth,
                                                         "<Destinatarios><Destinatario>a</Destinatario><Destinatario/>"
                                                         "<X>c</X></Destinatarios>")
                                                << "destinatarios" << V(QStringList{"a", "", "c"});
        // Reals fall back to 0; point and comma are both decimal separators, but not both in one
        // text.
        QTest::newRow("real letters") << Canal("CANAIS_ANALOGICOS", Valor("ValorDeErroAnalog", "abc")) << "erroAnalog"
                                      << V(0.0f);
        QTest::newRow("real with point") << Canal("CANAIS_ANALOGICOS", Valor("ValorDeErroAnalog", "1.5"))
                                         << "erroAnalog" << V(1.5f);
        QTest::newRow("real two separators")
            << Canal("CANAIS_ANALOGICOS", Valor("ValorDeErroAnalog", "1.000,5")) << "erroAnalog" << V(0.0f);
        // PadraoCalib entries are taken by position; here the entry is named padrao.
        QTest::newRow("calibration point with comma")
            << Canal("CANAIS_ANALOGICOS", "<PadraoCalib><padrao>12,500000</padrao></PadraoCalib>") << "padrao0"
            << V(12.5f);
        QTest::newRow("calibration point with point")
            << Canal("CANAIS_ANALOGICOS", "<PadraoCalib><padrao>1.5</padrao></PadraoCalib>") << "padrao0" << V(1.5f);
        QTest::newRow("calibration point letters")
            << Canal("CANAIS_ANALOGICOS", "<PadraoCalib><padrao>x</padrao></PadraoCalib>") << "padrao0" << V(0.0f);
        // Missing remote settings give interval 20, retries 0, time-out 1 and gap 1.
        QTest::newRow("remote settings missing: interval") << Secao("CANAIS_REMOTOS", "") << "varreduraRemota" << V(20);
        QTest::newRow("remote settings missing: retries") << Secao("CANAIS_REMOTOS", "") << "retentativas" << V(0);
        QTest::newRow("remote settings missing: time-out") << Secao("CANAIS_REMOTOS", "") << "tempoMax" << V(1);
        QTest::newRow("remote settings missing: gap") << Secao("CANAIS_REMOTOS", "") << "tempoMin" << V(1);
        // A present channel without NoRegistradores gets 1; without Endereco it gets 0.
        QTest::newRow("remote register count missing") << Canal("CANAIS_REMOTOS", "") << "noRegistradores" << V(1);
        QTest::newRow("remote address missing") << Canal("CANAIS_REMOTOS", "") << "enderecoRemoto" << V(0);
        // A virtual channel without its operand gets an empty name and kind 0.
        QTest::newRow("virtual operand missing") << Canal("CANAIS_VIRTUAIS", "") << "canal1" << V(QString());
        QTest::newRow("virtual kind missing") << Canal("CANAIS_VIRTUAIS", "") << "tipoCanal2" << V(0);
        // The logging interval falls back to 0, unlike the start and stop moments, which take the
        // moment of reading.
        QTest::newRow("logging interval missing") << Secao(reg, "") << "horario" << V(0.0);
        QTest::newRow("logging interval with point")
            << Secao(reg, Valor("Horario", "40000.5")) << "horario" << V(40000.5);
        QTest::newRow("logging interval with comma")
            << Secao(reg, Valor("Horario", "40000,5")) << "horario" << V(40000.5);
        QTest::newRow("start moment missing") << Secao(reg, "") << "horarioInicial" << V(kAgoraDias);
        QTest::newRow("stop moment letters")
            << Secao(reg, Valor("HorarioFinal", "abc")) << "horarioFinal" << V(kAgoraDias);
        // One day after kAgora's day, at 06:00: 41019 + 1 + 6/24 = 41020.25.
        QTest::newRow("stop moment as date text")
            << Secao(reg, Valor("HorarioFinal", "21/04/2012 06:00")) << "horarioFinal" << V(41020.25);
        // A count above the 32-entry table is cut to 32.
        QTest::newRow("alarm count cut to the table")
            << Secao("ALARMES", Valor("NoAlarmesConfigurados", "50")) << "noAlarmes" << V(32);
        // An alarm with no label or channel name element gets the text "0", while an empty element
        // gives empty text.
        QTest::newRow("alarm label missing") << Alarme("") << "alarmeTag" << V(QStringLiteral("0"));
        QTest::newRow("alarm channel name missing") << Alarme("") << "alarmeNomeCanal" << V(QStringLiteral("0"));
        QTest::newRow("alarm label empty")
            << Alarme("<Tag type=\"AnsiString\" size=\"0\"/>") << "alarmeTag" << V(QString());
        // A negative 16-bit value is accepted; a value beyond 16 bits falls back to 0.
        QTest::newRow("alarm actions with top bit")
            << Alarme(Valor("EventoAssociado", "-32767")) << "alarmeEvento" << V(int16_t(-32767));
        QTest::newRow("alarm actions beyond 16 bits")
            << Alarme(Valor("EventoAssociado", "40000")) << "alarmeEvento" << V(0);
        // The alarm channel takes whole numbers only.
        QTest::newRow("alarm channel with decimals") << Alarme(Valor("Canal", "224.0")) << "alarmeCanal" << V(0);
    }

    // Loads the row's document over a full configuration and reads one field through Campos().
    void valoresDeReserva() {
        QFETCH(QString, secoes);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        // A name missing from Campos() would give an empty std::function, whose call throws; this
        // check fails first and prints the name.
        QVERIFY2(Campos().contains(campo), qPrintable(campo));
        const T_configuracao antes = ConfiguracaoCompleta();
        QVERIFY2(Campos()[campo](antes) != esperado, "the field must hold something else before the load");
        bool ok = false;
        const T_configuracao lido = Carregar(Documento(secoes), antes, &ok);
        // Bad values never make the whole load fail.
        QVERIFY(ok);
        QCOMPARE(Campos()[campo](lido), esperado);
    }

    // Lists are taken by position, only element children count, missing lists keep their entries,
    // short lists fill the first ones and surplus entries are ignored.
    void listas() {
        // Twelve entries, "0,5" through "11,5": two more than the ten calibration points.
        QString instrumento;
        for (int j = 0; j < 12; ++j) instrumento += QStringLiteral("<Instrumento>%1,5</Instrumento>").arg(j);
        QString analogicos;
        // Five channels, with line feeds and comments between them. The third is named Outro and
        // still fills slot 2.
        for (int i = 0; i < 5; ++i)
            analogicos += QStringLiteral("\n <%1>%2%3\n</%1>\n <!-- between entries -->")
                              .arg(i == 2 ? QStringLiteral("Outro") : QStringLiteral("Canal"),
                                   Valor("Tag", QStringLiteral("F%1").arg(i)), Secao("InstrumentoCalib", instrumento));
        QString remotos, alarmes, virtuais;
        // 70, 40 and 130 entries, each beyond its table of 64, 32 and 128.
        for (int i = 0; i < 70; ++i) remotos += Secao("Canal", Valor("Tag", QStringLiteral("F%1").arg(i)));
        for (int i = 0; i < 40; ++i) alarmes += Secao("Alarme", Valor("Tag", QStringLiteral("F%1").arg(i)));
        for (int i = 0; i < 130; ++i) virtuais += Secao("Canal", Valor("Tag", QStringLiteral("F%1").arg(i)));

        // A single Rele holding only ModoEntrada. The REGISTROS list of remote switches has one
        // entry of letters and a comment between its entries.
        const QByteArray documento = Documento(
            Secao("CANAIS_ANALOGICOS", Secao("Canais", analogicos)) +
            Secao("CANAIS_DIGITAIS", Secao("Reles", Secao("Rele", Valor("ModoEntrada", "0")))) +
            Secao("CANAIS_REMOTOS", Secao("Canais", remotos)) + Secao("CANAIS_VIRTUAIS", Secao("Canais", virtuais)) +
            Secao("REGISTROS", Secao("CanaisRemotos", "<a>0</a> <b>x</b> <!-- c --> <c>1</c>")) +
            Secao("ALARMES", Secao("Alarmes", alarmes)));
        const T_configuracao antes = ConfiguracaoCompleta();
        bool ok = false;
        const T_configuracao lido = Carregar(documento, antes, &ok);
        QVERIFY(ok);

        // The five channels in the file fill slots 0..4; slots 5..7 keep what they held.
        for (int i = 0; i < 8; ++i) {
            const T_canal_analogico& a = lido.CanaisAnalogicos.Canais[i];
            const T_canal_analogico& b = antes.CanaisAnalogicos.Canais[i];
            if (i < 5) {
                QCOMPARE(a.Tag, QStringLiteral("F%1").arg(i));
                QCOMPARE(a.Filtro, 0);                   // present channel, missing value: its fallback
                QCOMPARE(a.PadraoCalib, b.PadraoCalib);  // missing list: kept
                // Entry j is "j,5", so point j reads j + 0.5; entries 10 and 11 are dropped.
                for (int j = 0; j < 10; ++j) QCOMPARE(a.InstrumentoCalib[j], j + 0.5f);
            } else {
                QVERIFY(VerificarIgual(a, b));
            }
        }
        // The digital channels are absent from the file and stay as before.
        QVERIFY(VerificarIgual(lido.CanaisDigitais.Canais[0], antes.CanaisDigitais.Canais[0]));
        // Relay 0 reads false for both fields; relay 1, absent from the file, keeps its values.
        QCOMPARE(lido.CanaisDigitais.Reles[0].ModoEntrada, false);
        QCOMPARE(lido.CanaisDigitais.Reles[0].ControleInterno, false);
        QVERIFY(VerificarIgual(lido.CanaisDigitais.Reles[1], antes.CanaisDigitais.Reles[1]));
        // The last slot of each table gets its entry from the file; the surplus is ignored.
        QCOMPARE(lido.CanaisRemotos.Canais[63].Tag, QStringLiteral("F63"));
        QCOMPARE(lido.CanaisVirtuais.Canais[127].Tag, QStringLiteral("F127"));
        QCOMPARE(lido.Alarmes.Alarmes[31].Tag, QStringLiteral("F31"));
        // Entries 0..2 were true, true, false before. The file's 0, x and 1 make them false,
        // false, true, with the letters reading as false.
        QCOMPARE(lido.Registros.CanaisRemotos[0], false);
        QCOMPARE(lido.Registros.CanaisRemotos[1], false);
        QCOMPARE(lido.Registros.CanaisRemotos[2], true);
        // Entries past the file's three keep their values.
        for (std::size_t i = 3; i < NumCanaisRemotos; ++i)
            QCOMPARE(lido.Registros.CanaisRemotos[i], antes.Registros.CanaisRemotos[i]);
        // A list absent from REGISTROS stays as before.
        QCOMPARE(lido.Registros.CanaisAnalogicos, antes.Registros.CanaisAnalogicos);
    }

    // ---------------------------------------------------------------------------------------------
    // Whole files through the manager

    void secoesAusentesFicamComoEstavam() {
        CGerenciadorConfiguracao gerenciador;
        const T_configuracao antes = ConfiguracaoCompleta();
        // Sets every record, then marks the state as read from the device, so the load must clear
        // that flag.
        DefinirTudo(gerenciador, antes);
        gerenciador.ConfirmarInstantaneo(true);  // as after a device read
        gerenciador.DefinirNomeArquivo(
            NovoArquivo(Documento("<!-- only the alarms -->" + Secao("ALARMES", Valor("NoAlarmesConfigurados", "2")))));
        QVERIFY(gerenciador.CarregarArquivo());

        // Only the alarm count changes, from 5 to 2; the alarm entries are absent from the file
        // and stay.
        T_configuracao esperado = antes;
        esperado.Alarmes.NoAlarmesConfigurados = 2;
        QCOMPARE(PrimeiraDiferenca(Atual(gerenciador), esperado), QString());
        // The snapshot follows the load as well.
        QCOMPARE(PrimeiraDiferenca(Instantaneo(gerenciador), esperado), QString());
        QVERIFY(!gerenciador.ObterLidaDoEquipamento());
    }

    // A file holds no more than the device takes: what is beyond its room is left out (never an entry
    // made up in its place) and the load says so once.
    void arquivoMaiorQueOEquipamento_data() {
        QTest::addColumn<QString>("secoes");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");
        QTest::addColumn<bool>("cortado");
        // Builds n entries numbered from 1.
        const auto repetir = [](int n, const std::function<QString(int)>& entrada) {
            QString texto;
            for (int i = 1; i <= n; ++i) texto += entrada(i);
            return texto;
        };
        const auto destinatarios = [&](int n) {
            return Secao("INTERFACE_ETHERNET", Secao("Destinatarios", repetir(n, [](int i) {
                                                         return Secao("Destinatario",
                                                                      QStringLiteral("r%1@x.com").arg(i));
                                                     })));
        };
        // emUso is the count the file states; n is the number of entries it holds.
        const auto alarmes = [&](int emUso, int n) {
            return Secao("ALARMES", Valor("NoAlarmesConfigurados", QString::number(emUso)) +
                                        Secao("Alarmes", repetir(n, [](int i) {
                                                  return Secao("Alarme",
                                                               Valor("Tag", QStringLiteral("Alarm: %1").arg(i)));
                                              })));
        };
        const auto remotos = [&](int n) {
            return Secao("CANAIS_REMOTOS", Secao("Canais", repetir(n, [](int i) {
                                                     return Secao("Canal", Valor("Tag", QStringLiteral("R%1").arg(i)));
                                                 })));
        };
        const QString ethernet = QStringLiteral("INTERFACE_ETHERNET");
        // clang-format off
        QTest::newRow("12 recipients: the first ten") << destinatarios(12) << "destinatarios"
            << V(QStringList{"r1@x.com", "r2@x.com", "r3@x.com", "r4@x.com", "r5@x.com", "r6@x.com", "r7@x.com",
                             "r8@x.com", "r9@x.com", "r10@x.com"}) << true;
        // Exactly ten fit, so there is no warning.
        QTest::newRow("10 recipients fit") << destinatarios(10) << "numDestinatarios" << V(10) << false;
        // The rooms are 64 characters for the message, 32 for the title, 16 for the device tag and
        // 10 for an analog unit; each cut sets Cortado.
        QTest::newRow("100-character message") << Secao(ethernet, Valor("Mensagem", QString(100, u'm')))
            << "mensagem" << V(QString(64, u'm')) << true;
        QTest::newRow("64-character message fits") << Secao(ethernet, Valor("Mensagem", QString(64, u'm')))
            << "mensagem" << V(QString(64, u'm')) << false;
        QTest::newRow("40-character title") << Secao(ethernet, Valor("TituloEMail", QString(40, u't')))
            << "titulo" << V(QString(32, u't')) << true;
        QTest::newRow("20-character device tag") << Secao("CONFIGURACOES_GERAIS", Valor("NovoTagEquipamento", QString(20, u'g')))
            << "tag" << V(QString(16, u'g')) << true;
        QTest::newRow("12-character analog unit") << Canal("CANAIS_ANALOGICOS", Valor("Unidade", "abcdefghijkl"))
            << "unidadeAnalogica" << V(QStringLiteral("abcdefghij")) << true;
        // The stated count is cut to 32, and slot 31 holds the file's 32nd alarm.
        QTest::newRow("40 alarms: 32 in use") << alarmes(40, 40) << "noAlarmes" << V(32) << true;
        QTest::newRow("40 alarms: the 32nd is the file's") << alarmes(40, 40) << "alarme32Tag"
            << V(QStringLiteral("Alarm: 32")) << true;
        // The stated 5 is more than the 3 entries present, so the count drops to 3 and the load
        // warns.
        QTest::newRow("5 in use, 3 in the file: none made up") << alarmes(5, 3) << "noAlarmes" << V(3) << true;
        QTest::newRow("32 alarms fit") << alarmes(32, 32) << "noAlarmes" << V(32) << false;
        // Slot 63 holds the file's R64 whether 64 or 70 channels are present; only 70 warns.
        QTest::newRow("70 remote channels") << remotos(70) << "remoto64Tag" << V(QStringLiteral("R64")) << true;
        QTest::newRow("64 remote channels fit") << remotos(64) << "remoto64Tag" << V(QStringLiteral("R64")) << false;
        // clang-format on
    }

    // Uses its own field table, with fields that Campos() lacks.
    void arquivoMaiorQueOEquipamento() {
        QFETCH(QString, secoes);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        QFETCH(bool, cortado);
        // Built once; the lambdas capture nothing.
        static const QHash<QString, Leitor> campos = {
            {"destinatarios", [](const T_configuracao& c) { return V(c.InterfaceEthernet.Destinatarios); }},
            {"numDestinatarios",
             [](const T_configuracao& c) { return V(int(c.InterfaceEthernet.Destinatarios.size())); }},
            {"mensagem", [](const T_configuracao& c) { return V(c.InterfaceEthernet.Mensagem); }},
            {"titulo", [](const T_configuracao& c) { return V(c.InterfaceEthernet.TituloEMail); }},
            {"tag", [](const T_configuracao& c) { return V(c.ConfigGerais.NovoTagEquipamento); }},
            {"unidadeAnalogica", [](const T_configuracao& c) { return V(c.CanaisAnalogicos.Canais[0].Unidade); }},
            {"noAlarmes", [](const T_configuracao& c) { return V(c.Alarmes.NoAlarmesConfigurados); }},
            {"alarme32Tag", [](const T_configuracao& c) { return V(c.Alarmes.Alarmes[31].Tag); }},
            {"remoto64Tag", [](const T_configuracao& c) { return V(c.CanaisRemotos.Canais[63].Tag); }},
        };
        QVERIFY2(campos.contains(campo), qPrintable(campo));
        T_configuracao lido;
        T_avisos_arquivo avisos;
        // Loaded into a default record with the version this program writes, so VersaoMaisNova
        // must stay false.
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(NovoArquivo(Documento(secoes, "1.0.0")), lido, &avisos));
        QCOMPARE(campos[campo](lido), esperado);
        QCOMPARE(avisos.Cortado, cortado);
        QVERIFY(!avisos.VersaoMaisNova);
    }

    // A file far bigger than the device's room (100,000 recipients, about 7 MB, and eight alarms beyond the
    // table) reads what the device holds, says that the rest was left out, and costs the memory of what it
    // read, not that of the whole document: what lies beyond the room is never collected.
    void arquivoGrandeLidoAteOEspacoDoEquipamento() {
        T_configuracao escrito = ConfiguracaoCompleta();
        // Grows the list from its ten entries to 100000.
        for (int i = escrito.InterfaceEthernet.Destinatarios.size(); i < 100000; ++i)
            escrito.InterfaceEthernet.Destinatarios << QStringLiteral("r%1@a.com").arg(i);
        const QString arquivo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, escrito));
        QByteArray conteudo = LerArquivo(arquivo);
        // Takes the first alarm with its tags included; 9 is the length of "</Alarme>".
        const QByteArray alarme = conteudo.mid(conteudo.indexOf("<Alarme>"),
                                               conteudo.indexOf("</Alarme>") + 9 - conteudo.indexOf("<Alarme>"));
        // Eight copies inserted before the table's end make 40 alarms, eight beyond the 32-entry
        // table.
        conteudo.replace("</Alarmes>", alarme.repeated(8) + "</Alarmes>");
        EscreverArquivo(arquivo, conteudo);
        QVERIFY(conteudo.size() > 7000000);
        // Freed before the measurement starts, so neither the 7 MB text nor the large record
        // counts.
        conteudo.clear();
        escrito = {};

        T_configuracao lido;
        T_avisos_arquivo avisos;
        // The high-water mark starts here; Acima() gives the growth in kB since then.
        const CPicoMemoria pico;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido, &avisos));
        const qint64 acimaKb = pico.Acima();
        QVERIFY(avisos.Cortado);
        // The first ten recipients and the first 32 alarms are ConfiguracaoCompleta's own, so only
        // the two date-times need copying.
        T_configuracao esperado = ConfiguracaoCompleta();
        lido.InterfaceEthernet.Horario = esperado.InterfaceEthernet.Horario;
        lido.Registros.HorarioFinal = esperado.Registros.HorarioFinal;
        QCOMPARE(PrimeiraDiferenca(lido, esperado), QString());
        QCOMPARE(lido.InterfaceEthernet.Destinatarios.size(), 10);

        // The bound leaves room for the file's text and what was read, not for a document of the whole file.
        if (CPicoMemoria::SobAddressSanitizer)
            QSKIP("AddressSanitizer holds freed memory back, so the process's memory tells nothing of the reader's");
        if (!pico.Valido()) QSKIP("the kernel keeps no high-water mark this process can reset");
        // At most 64 × 1024 kB = 64 MB of growth.
        QVERIFY2(acimaKb < 64 * 1024, qPrintable(QStringLiteral("%1 kB above the start").arg(acimaKb)));
    }

    // A value the file holds that is no value of its field, or one the device cannot hold, takes its
    // fallback and is listed for the message after opening, with where it stands; a missing or empty one
    // takes its fallback without a word.
    void valoresSubstituidosListados_data() {
        QTest::addColumn<QString>("secoes");
        QTest::addColumn<QStringList>("esperado");
        const QString analogicos = QStringLiteral("CANAIS_ANALOGICOS");
        // Each entry reads "path: text → fallback". A number after a name is the element's
        // position among all of its parent's element children, shown only when a sibling has the
        // same name.
        const QString seta = QString::fromUtf8(" → ");
        // clang-format off
        QTest::newRow("1e40 beyond a 32-bit real") << Canal(analogicos, Valor("LimiteMin", "1e40"))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal > LimiteMin: 1e40" + seta + "0"};
        // Two Canal elements, so the second is Canal 2.
        QTest::newRow("second channel's error value") << Secao(analogicos, Secao("Canais",
                Secao("Canal", Valor("ValorDeErroAnalog", "-1")) + Secao("Canal", Valor("ValorDeErroAnalog", "-1E+40"))))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal 2 > ValorDeErroAnalog: -1E+40" + seta + "0"};
        QTest::newRow("calibration point") << Canal(analogicos, Secao("PadraoCalib",
                Valor("padrao", "0,5") + Valor("padrao", "1e39")))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal > PadraoCalib > padrao 2: 1e39" + seta + "0"};
        QTest::newRow("a word for a number") << Secao("CONFIGURACOES_GERAIS", Valor("PeriodoColeta", "sete"))
            << QStringList{"CONFIGURACOES_GERAIS > PeriodoColeta: sete" + seta + "0"};
        // 2^32 + 1 does not fit in 32 bits.
        QTest::newRow("beyond 32 bits") << Secao("INTERFACE_SERIAL", Valor("Endereco", "4294967297"))
            << QStringList{"INTERFACE_SERIAL > Endereco: 4294967297" + seta + "0"};
        // Entries follow file order.
        QTest::newRow("two in file order") << Secao("INTERFACE_SERIAL", Valor("Modo", "x") + Valor("Paridade", "1,5"))
            << QStringList{"INTERFACE_SERIAL > Modo: x" + seta + "0", "INTERFACE_SERIAL > Paridade: 1,5" + seta + "0"};
        // Whether an element has a sibling of its name may show only after it.
        QTest::newRow("first of two channels") << Secao(analogicos, Secao("Canais",
                Secao("Canal", Valor("LimiteMin", "1e40")) + Secao("Canal", "")))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal 1 > LimiteMin: 1e40" + seta + "0"};
        // Filtro is the first child, so the bad LimiteMin, the second child, is LimiteMin 2.
        // Filtro has no namesake and gets no number.
        QTest::newRow("a value's element again after it") << Canal(analogicos,
                Valor("Filtro", "x") + Valor("LimiteMin", "1e40") + Valor("LimiteMin", "5"))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal > Filtro: x" + seta + "0",
                           "CANAIS_ANALOGICOS > Canais > Canal > LimiteMin 2: 1e40" + seta + "0"};
        // p is PadraoCalib's first child and has a namesake, so it is p 1; q has none and gets no
        // number. Entries are listed whatever their name.
        QTest::newRow("entries of other names") << Canal(analogicos, Secao("PadraoCalib",
                Valor("p", "1e39") + Valor("q", "z") + Valor("p", "2")))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal > PadraoCalib > p 1: 1e39" + seta + "0",
                           "CANAIS_ANALOGICOS > Canais > Canal > PadraoCalib > q: z" + seta + "0"};
        // The section repeated after it makes the first CANAIS_ANALOGICOS number 1 among the
        // device's children.
        QTest::newRow("a section again after it") << Canal(analogicos, Valor("LimiteMin", "1e40")) + Secao(analogicos, "")
            << QStringList{"CANAIS_ANALOGICOS 1 > Canais > Canal > LimiteMin: 1e40" + seta + "0"};
        // 3.4028235e38 rounds to the largest float, so nothing is listed.
        QTest::newRow("the largest 32-bit real") << Canal(analogicos, Valor("LimiteMax", "3.4028235e38"))
            << QStringList{};
        QTest::newRow("either separator") << Canal(analogicos, Valor("LimiteMin", "-200.5") + Valor("LimiteMax", "850,5"))
            << QStringList{};
        // An empty value falls back without an entry.
        QTest::newRow("empty and missing") << Canal(analogicos, Valor("LimiteMin", "")) << QStringList{};
        // Blanks alone are no value either: a date and time of blanks is the moment of reading.
        const QString agora = QStringLiteral("20/04/2012 10:30:00");
        // Blank texts are quoted so the blanks show. The three moments take the fixed clock's
        // time, formatted; the logging interval takes 0, formatted as day zero.
        QTest::newRow("blank times") << Secao("INTERFACE_ETHERNET", Valor("Horario", " "))
                                        + Secao("REGISTROS", Valor("Horario", "\t") + Valor("HorarioInicial", "  ")
                                                                  + Valor("HorarioFinal", "\n \n"))
            << QStringList{"INTERFACE_ETHERNET > Horario: \" \"" + seta + agora,
                           "REGISTROS > Horario: \"\t\"" + seta + "30/12/1899 00:00:00",
                           "REGISTROS > HorarioInicial: \"  \"" + seta + agora,
                           "REGISTROS > HorarioFinal: \"\n \n\"" + seta + agora};
        // Blank numbers are listed and quoted as well.
        QTest::newRow("a blank number") << Canal(analogicos, Valor("LimiteMin", "   "))
            << QStringList{"CANAIS_ANALOGICOS > Canais > Canal > LimiteMin: \"   \"" + seta + "0"};
        // clang-format on
    }
    // Every document uses version 1.0.0 and cuts nothing, so only the list of replaced values
    // varies.
    void valoresSubstituidosListados() {
        QFETCH(QString, secoes);
        QFETCH(QStringList, esperado);
        T_configuracao lido;
        T_avisos_arquivo avisos;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(NovoArquivo(Documento(secoes, "1.0.0")), lido, &avisos));
        // Compared as a whole list, so order and count both matter.
        QCOMPARE(avisos.ValoresSubstituidos, esperado);
        QVERIFY(!avisos.Cortado);
    }

    // A date and time that takes the moment of reading keeps the digits the file keeps, whatever the clock's
    // milliseconds: saved and read again, the configuration is the one first read.
    void momentoDaLeituraVoltaIgual() {
        // A clock with 389 ms; init puts the fixed clock back for the next case.
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2026, 12, 15), QTime(13, 47, 21, 389)); });
        T_configuracao lido;
        // A blank HorarioInicial takes the moment of reading.
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(
            NovoArquivo(Documento(Secao("REGISTROS", Valor("HorarioInicial", " ")), "1.0.0")), lido));
        const QString salvo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(salvo, lido));
        T_configuracao relido;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(salvo, relido));
        // Equal after saving and reading again, so the value first read holds nothing that the
        // file's digits lose.
        QCOMPARE(PrimeiraDiferenca(relido, lido), QString());
        // Formatted to the second, with no milliseconds.
        QCOMPARE(CFormatoNumerico::FormatarDataHora(lido.Registros.HorarioInicial), QString("15/12/2026 13:47:21"));
    }

    // The message after opening names the first ten values replaced and counts the others.
    void mensagemDosValoresSubstituidos() {
        // Message texts by key, so the expected output does not depend on a language file.
        const MapaMensagens mensagens = {{"msgInfoArquivoCortado", "Cortado."},
                                         {"msgInfoArquivoValores", "Substituídos:"},
                                         {"msgInfoArquivoValoresOutros", "Outros: "}};
        T_avisos_arquivo avisos;
        avisos.Cortado = true;
        // Twelve replaced values, two more than the message names.
        for (int i = 1; i <= 12; ++i) avisos.ValoresSubstituidos << QStringLiteral("v%1").arg(i);
        // The cut line, the header, ten values and then the count of the other 12 − 10 = 2, joined
        // by line feeds.
        QCOMPARE(CGerenciadorConfiguracao::TextoAvisosArquivo(avisos, mensagens),
                 QString("Cortado.\nSubstituídos:\nv1\nv2\nv3\nv4\nv5\nv6\nv7\nv8\nv9\nv10\nOutros: 2"));
        // One value and no cut give only the header and the value.
        avisos.ValoresSubstituidos = avisos.ValoresSubstituidos.mid(0, 1);
        avisos.Cortado = false;
        QCOMPARE(CGerenciadorConfiguracao::TextoAvisosArquivo(avisos, mensagens), QString("Substituídos:\nv1"));
    }

    // Every text the device keeps comes back from a file cut to the device's room for it; the texts it
    // does not keep come back whole.
    void textosCortadosAoEspacoDoEquipamento() {
        using Texto = std::function<QString&(T_configuracao&)>;
        // One field under test: a name for the failure message, a function giving a reference to
        // that field in any record, and the room the case expects.
        struct Caso {
            const char* nome;
            Texto texto;
            qsizetype espaco;  // 0: kept whole
        };
        // clang-format off
        const Caso casos[] = {
            {"device tag", [](T_configuracao& c) -> QString& { return c.ConfigGerais.NovoTagEquipamento; }, 16},
            {"IP", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.EnderecoIP; }, 15},
            {"mask", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.MascaraSubRede; }, 15},
            {"gateway", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.Gateway; }, 15},
            {"DNS", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.ServidorDNS; }, 15},
            {"FTP user", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.UsuarioFTP; }, 50},
            {"FTP password", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.SenhaFTP; }, 10},
            {"upload server", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.EnderecoIPColetaDiaria; }, 50},
            {"upload user", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.UsuarioColetaDiaria; }, 50},
            {"upload password", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.SenhaColetaDiaria; }, 10},
            {"SMTP server", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.EnderecoIPSMTP; }, 50},
            {"SMTP user", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.UsuarioSMTP; }, 50},
            {"SMTP password", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.SenhaSMTP; }, 12},
            {"sender", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.Remetente; }, 50},
            {"title", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.TituloEMail; }, 32},
            {"message", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.Mensagem; }, 64},
            {"recipient", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.Destinatarios[9]; }, 50},
            {"community", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.ComunidadePublica; }, 16},
            {"trap server", [](T_configuracao& c) -> QString& { return c.InterfaceEthernet.EnderecoIPTraps; }, 50},
            {"analog tag", [](T_configuracao& c) -> QString& { return c.CanaisAnalogicos.Canais[7].Tag; }, 16},
            {"analog unit", [](T_configuracao& c) -> QString& { return c.CanaisAnalogicos.Canais[7].Unidade; }, 10},
            {"digital tag", [](T_configuracao& c) -> QString& { return c.CanaisDigitais.Canais[7].Tag; }, 16},
            {"digital unit", [](T_configuracao& c) -> QString& { return c.CanaisDigitais.Canais[7].Unidade; }, 10},
            {"remote tag", [](T_configuracao& c) -> QString& { return c.CanaisRemotos.Canais[63].Tag; }, 16},
            {"remote unit", [](T_configuracao& c) -> QString& { return c.CanaisRemotos.Canais[63].Unidade; }, 10},
            {"virtual tag", [](T_configuracao& c) -> QString& { return c.CanaisVirtuais.Canais[127].Tag; }, 16},
            {"virtual unit", [](T_configuracao& c) -> QString& { return c.CanaisVirtuais.Canais[127].Unidade; }, 10},
            {"operand 1", [](T_configuracao& c) -> QString& { return c.CanaisVirtuais.Canais[0].Canal1; }, 16},
            {"operand 2", [](T_configuracao& c) -> QString& { return c.CanaisVirtuais.Canais[0].Canal2; }, 16},
            {"constant", [](T_configuracao& c) -> QString& { return c.CanaisVirtuais.Canais[1].Canal2; }, 0},
            {"alarm channel", [](T_configuracao& c) -> QString& { return c.Alarmes.Alarmes[31].NomeCanal; }, 16},
            {"alarm label", [](T_configuracao& c) -> QString& { return c.Alarmes.Alarmes[31].Tag; }, 0},
            {"encryption key", [](T_configuracao& c) -> QString& { return c.Registros.ChaveCriptografia; }, 0},
        };
        // clang-format on
        const QString longo(70, u'x');
        // A default record, so only the fields set below differ from their defaults.
        T_configuracao escrito;
        // Ten empty recipients, so Destinatarios[9] exists before it is written through.
        escrito.InterfaceEthernet.Destinatarios = QStringList(10, QString());
        // Channels 0 and 1 differ by Operador, 0 and 1. The cases expect channel 0's Canal2 cut to
        // 16 and channel 1's kept whole.
        escrito.CanaisVirtuais.Canais[0].Operador = 0;
        escrito.CanaisVirtuais.Canais[1].Operador = 1;
        // The same 70-character text goes into every field.
        for (const Caso& caso : casos) caso.texto(escrito) = longo;
        const QString arquivo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(arquivo, escrito));

        T_configuracao lido;
        T_avisos_arquivo avisos;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido, &avisos));
        QVERIFY(avisos.Cortado);
        // Expects left() of the room, or all 70 characters when the room is 0.
        for (const Caso& caso : casos)
            QVERIFY2(caso.texto(lido) == longo.left(caso.espaco ? caso.espaco : longo.size()), caso.nome);
    }

    // The device's room for a text counts characters, one byte each in its code: a character outside the Basic
    // Multilingual Plane (two UTF-16 units) counts one and is never split by the cut. What the file gives
    // saves and loads again unchanged, and the file the program saved warns of no cut.
    void caracteresForaDoPlanoBasico_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("cortado");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
        const QString a15(15, u'A');
        // 15 + 1 = 16 characters fit the tag's room of 16, although the emoji takes two UTF-16
        // units, 17 units in all.
        QTest::newRow("15 letters and an emoji fit") << a15 + emoji << a15 + emoji << false;
        // 17 characters: the emoji is dropped whole, never half of it.
        QTest::newRow("16 letters and an emoji") << a15 + u'A' + emoji << a15 + u'A' << true;
        QTest::newRow("15 letters and two emoji") << a15 + emoji + emoji << a15 + emoji << true;
        // 16 characters in 32 UTF-16 units fit.
        QTest::newRow("16 emoji fit") << emoji.repeated(16) << emoji.repeated(16) << false;
    }
    void caracteresForaDoPlanoBasico() {
        QFETCH(QString, tag);
        QFETCH(QString, esperado);
        QFETCH(bool, cortado);
        const QString arquivo =
            NovoArquivo(Documento(Secao("CONFIGURACOES_GERAIS", Valor("NovoTagEquipamento", tag)), "1.0.0"));
        T_configuracao lido;
        T_avisos_arquivo avisos;
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido, &avisos));
        QCOMPARE(lido.ConfigGerais.NovoTagEquipamento, esperado);
        QCOMPARE(avisos.Cortado, cortado);

        const QString salvo = NovoCaminho();
        QVERIFY(CGerenciadorXML().SalvarArquivoConfiguracao(salvo, lido));
        T_configuracao relido;
        // avisos is reused, and the case expects this load to clear a Cortado that the first load
        // set.
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(salvo, relido, &avisos));
        QCOMPARE(PrimeiraDiferenca(lido, relido), QString());
        QVERIFY(!avisos.Cortado);
    }

    // A file from a newer program opens, with a warning; the version this program writes, an older one or
    // none at all open without one.
    void versaoDoArquivo_data() {
        QTest::addColumn<QString>("versao");  // "-": no file_version at all
        QTest::addColumn<bool>("maisNova");
        QTest::newRow("this program's") << "1.0.0" << false;
        QTest::newRow("older") << "0.9" << false;
        QTest::newRow("same, short") << "1" << false;
        // A higher patch or major number warns. A short "1" counts as equal to 1.0.0, and text
        // that is no version gives no warning.
        QTest::newRow("newer patch") << "1.0.1" << true;
        QTest::newRow("newer major") << "2.0.0" << true;
        QTest::newRow("none") << "-" << false;
        QTest::newRow("not a version") << "abc" << false;
    }
    void versaoDoArquivo() {
        QFETCH(QString, versao);
        QFETCH(bool, maisNova);
        T_configuracao lido;
        T_avisos_arquivo avisos;
        // "-" becomes a null QString, for which Documento writes no file_version.
        const QString arquivo = NovoArquivo(Documento(Secao("ALARMES", ""), versao == "-" ? QString() : versao));
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(arquivo, lido, &avisos));
        QCOMPARE(avisos.VersaoMaisNova, maisNova);
        QVERIFY(!avisos.Cortado);

        // The manager keeps what its last load had to tell, and a later load of a plain file clears it.
        CGerenciadorConfiguracao gerenciador;
        gerenciador.DefinirNomeArquivo(arquivo);
        QVERIFY(gerenciador.CarregarArquivo());
        // The manager keeps the warnings of its last load.
        QCOMPARE(gerenciador.ObterAvisosArquivo().VersaoMaisNova, maisNova);
        gerenciador.DefinirNomeArquivo(NovoArquivo(Documento(Secao("ALARMES", ""), "1.0.0")));
        QVERIFY(gerenciador.CarregarArquivo());
        QVERIFY(!gerenciador.ObterAvisosArquivo().VersaoMaisNova);

        // The HEADER is found wherever it stands among the root's children; only the first counts.
        QByteArray depois = Documento(Secao("ALARMES", ""), QString()).replace("<HEADER date=\"x\"/>", "");
        // Moves the HEADER after DISPOSITIVOS, twice: the first holds the row's version and the
        // second 1.0.0, so only the first may decide.
        depois.replace("</CONFIGURACAO>", "<HEADER file_version=\"" + versao.toUtf8() +
                                              "\"/><HEADER file_version=\"1.0.0\"/></CONFIGURACAO>");
        QVERIFY(CGerenciadorXML().CarregarArquivoConfiguracao(NovoArquivo(depois), lido, &avisos));
        QCOMPARE(avisos.VersaoMaisNova, maisNova);
    }

    // A file that cannot be loaded leaves the configuration as it was and says why, after the file's name: the
    // system's reason, the XML reader's with the line and column, or the element the file lacks.
    void falhasDeCarga_data() {
        QTest::addColumn<QByteArray>("conteudo");  // empty: no file at all
        QTest::addColumn<QString>("forma");        // how the path is made, when not a file of `conteudo`
        QTest::addColumn<QString>("motivo");       // after the path
        // The element's name goes first, then its parent's.
        const QString sem = QString::fromUtf8(": falta o elemento %1 em %2");
        // With no name, the error text is empty.
        QTest::newRow("empty name") << QByteArray() << "no name"
                                    << "";
        QTest::newRow("missing file") << QByteArray() << ""
                                      << ": não existe";
        QTest::newRow("folder") << QByteArray() << "folder"
                                << ": não é um arquivo comum";
        QTest::newRow("maior que the reader takes")
            << QByteArray() << "large" << QStringLiteral(": maior que %1 bytes").arg(CLeitorXML::TamanhoMaximoArquivo);
        QTest::newRow("no permission to read") << Documento(Secao("ALARMES", "")) << "no permission"
                                               << ": permissão negada";
        QTest::newRow("empty file") << QByteArray(" ") << ""
                                    << " (linha 1, coluna 0): Premature end of document.";
        QTest::newRow("not XML") << QByteArray("isto nao e XML") << ""
                                 << " (linha 1, coluna 1): Start tag expected.";
        QTest::newRow("cut inside a tag") << Documento(Secao("ALARMES", "")).left(80) << ""
                                          << " (linha 2, coluna 58): Premature end of document.";
        QTest::newRow("a byte that is no UTF-8, line 3")
            << Documento(Secao("ALARMES", "")).replace("<CONFIGURACAO>", "<CONFIGURACAO>\n\n<!-- \xff -->") << ""
            << " (linha 4, coluna 6): bytes que não são UTF-8 válido";
        // A root other than CONFIGURACAO.
        QTest::newRow("language file") << QByteArray("<IDIOMA><FORMS/></IDIOMA>") << ""
                                       << QString::fromUtf8(": falta o elemento CONFIGURACAO no início do documento");
        QTest::newRow("no DISPOSITIVOS") << QByteArray("<CONFIGURACAO><HEADER/></CONFIGURACAO>") << ""
                                         << sem.arg("DISPOSITIVOS", "CONFIGURACAO");
        // Each missing level names itself and its parent.
        QTest::newRow("no family element")
            << QByteArray("<CONFIGURACAO><DISPOSITIVOS><Veltracordo/></DISPOSITIVOS></CONFIGURACAO>") << ""
            << sem.arg("Serie_Veltracordo", "DISPOSITIVOS");
        QTest::newRow("no device element")
            << QByteArray(
                   "<CONFIGURACAO><DISPOSITIVOS><Serie_Veltracordo><Outro><ALARMES/></Outro>"
                   "</Serie_Veltracordo></DISPOSITIVOS></CONFIGURACAO>")
            << "" << sem.arg("Veltracordo", "Serie_Veltracordo");
        // A processing instruction takes the device's name, but it is no element.
        QTest::newRow("device named by a processing instruction")
            << QByteArray(
                   "<CONFIGURACAO><DISPOSITIVOS><Serie_Veltracordo><?Veltracordo ALARMES?>"
                   "</Serie_Veltracordo></DISPOSITIVOS></CONFIGURACAO>")
            << "" << sem.arg("Veltracordo", "Serie_Veltracordo");
        // The deepest the format goes is a calibration point (9 levels); a nest beyond is no configuration,
        // wherever it sits.
        const QString fundo = QStringLiteral(": elementos aninhados em mais de 9 níveis");
        // CONFIGURACAO, DISPOSITIVOS, the family, the device and CONFIGURACOES_GERAIS take five
        // levels; a through e bring the nesting to ten.
        QTest::newRow("one level deeper than the format")
            << Documento(
                   Secao("CONFIGURACOES_GERAIS", Valor("NiveldeAcesso", "2") + "<a><b><c><d><e/></d></c></b></a>"))
            << "" << fundo;
        // 30,000 levels get the same answer as ten.
        QTest::newRow("30,000 nested elements")
            << Documento(Secao("CONFIGURACOES_GERAIS", Valor("NiveldeAcesso", "2") + QString("<a>").repeated(30000) +
                                                           QString("</a>").repeated(30000)))
            << "" << fundo;
        // An undeclared prefix does not stop the depth check.
        QTest::newRow("one level deeper than the format, after an undeclared prefix")
            << Documento(Secao("CONFIGURACOES_GERAIS",
                               "<x:NiveldeAcesso>2</x:NiveldeAcesso><a><b><c><d><e/></d></c></b></a>"))
            << "" << fundo;
        // The whole file is read, also past the device's element.
        QTest::newRow("nested too deep after the device") << Documento(Secao("ALARMES", ""))
                                                                 .replace("</DISPOSITIVOS>",
                                                                          "</DISPOSITIVOS><a><b><c><d><e><f><g><h><i>"
                                                                          "<j/></i></h></g></f></e></d></c></b></a>")
                                                          << "" << fundo;
        QTest::newRow("content after the root") << Documento(Secao("ALARMES", "")) + "<CONFIGURACAO/>"
                                                << ""
                                                << " (linha 3, coluna 15): Extra content at end of document.";
        // The file's elements carry two attributes; the reader takes a few more, not tens of thousands.
        QString atributos;
        // AtributosMaximos + 1 attributes, with i running from 0 to the limit inclusive.
        for (int i = 0; i <= CLeitorXML::AtributosMaximos; ++i) atributos += QStringLiteral(" a%1=\"\"").arg(i);
        QTest::newRow("a value with more attributes than the reader takes")
            << Documento(Secao("CONFIGURACOES_GERAIS", "<NiveldeAcesso" + atributos + ">2</NiveldeAcesso>")) << ""
            << QStringLiteral(" (linha 2): um elemento tem mais de %1 atributos").arg(CLeitorXML::AtributosMaximos);
        // Inserted right after the declaration's "?>"; the whole document is refused.
        QTest::newRow("document type declaration")
            << Documento(Secao("ALARMES", "")).replace("?>", "?><!DOCTYPE CONFIGURACAO [<!ENTITY e \"x\">]>") << ""
            << ": declarações de tipo de documento não são aceitas";
    }

    // Starts from a manager that loaded a file, was marked as read from the device and was then
    // given every record, so a failed load has a state to keep.
    void falhasDeCarga() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, forma);
        QFETCH(QString, motivo);
        CGerenciadorConfiguracao gerenciador;
        gerenciador.DefinirNomeArquivo(
            NovoArquivo(Documento(Secao("CONFIGURACOES_GERAIS", Valor("NiveldeAcesso", "2")))));
        QVERIFY(gerenciador.CarregarArquivo());
        gerenciador.ConfirmarInstantaneo(true);  // as after a device read, then edited
        DefinirTudo(gerenciador, ConfiguracaoCompleta());
        const T_configuracao atual = Atual(gerenciador);
        const T_configuracao instantaneo = Instantaneo(gerenciador);

        // Every form except "no name" gets a fresh path; for the missing-file row nothing is
        // written there.
        const QString caminho = forma == "no name" ? QString() : NovoCaminho();
        // Empty content writes no file.
        if (!conteudo.isEmpty()) EscreverArquivo(caminho, conteudo);
        if (forma == "folder") QVERIFY(QDir().mkpath(caminho));
        if (forma == "large") {
            // A sparse file: its size is refused before anything is read.
            QFile grande(caminho);
            // One byte past the reader's limit, set by resize without writing any data.
            QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(CLeitorXML::TamanhoMaximoArquivo + 1));
        }
        std::optional<CSemPoderSobreArquivos> semPoder;
        if (forma == "no permission") {
            // No permission bits at all; CSemPoderSobreArquivos must be active before the load.
            QVERIFY(QFile::setPermissions(caminho, {}));
            semPoder.emplace();
            QVERIFY(semPoder->Ativo());
        }
        gerenciador.DefinirNomeArquivo(caminho);
        QVERIFY(!gerenciador.CarregarArquivo());
        // Dropped before the checks below.
        semPoder.reset();
        // The error text is the path followed by the row's reason.
        QCOMPARE(gerenciador.ObterErroArquivo(), caminho + motivo);
        QCOMPARE(PrimeiraDiferenca(Atual(gerenciador), atual), QString());
        QCOMPARE(PrimeiraDiferenca(Instantaneo(gerenciador), instantaneo), QString());
        // The failed load keeps the from-device flag as well.
        QVERIFY(gerenciador.ObterLidaDoEquipamento());

        // A load that goes through says nothing more.
        gerenciador.DefinirNomeArquivo(NovoArquivo(Documento(Secao("ALARMES", ""))));
        QVERIFY(gerenciador.CarregarArquivo());
        QCOMPARE(gerenciador.ObterErroArquivo(), QString());
    }

    // ---------------------------------------------------------------------------------------------
    // Saving where it cannot be done, and the write test

    void salvarOndeNaoDaFalhaSemEstragarOArquivo() {
        CGerenciadorConfiguracao gerenciador;
        const T_configuracao c = ConfiguracaoCompleta();

        // A folder that is a file: nothing can be created there.
        const QString arquivoComum = NovoArquivo("not a folder");
        // A path under a regular file cannot be created.
        gerenciador.DefinirNomeArquivo(arquivoComum + "/config.KVZ");
        QVERIFY(!gerenciador.SalvarArquivo(c));
        QVERIFY(!gerenciador.VerificarArquivoGravavel());
        // An empty name fails both checks too.
        gerenciador.DefinirNomeArquivo(QString());
        QVERIFY(!gerenciador.SalvarArquivo(c));
        QVERIFY(!gerenciador.VerificarArquivoGravavel());

        // A name of the longest length a folder takes: the file exists, but no temporary file can be
        // made beside it, so a save fails before touching it (this holds also for root).
        QDir pasta(m_ambiente.caminho("longo"));
        QVERIFY(pasta.mkpath("."));
        // 251 + 4 = 255 characters.
        const QString longo = pasta.filePath(QString(251, u'c') + ".KVZ");
        EscreverArquivo(longo, "old content");
        gerenciador.DefinirNomeArquivo(longo);
        QVERIFY(!gerenciador.VerificarArquivoGravavel());
        QVERIFY(!gerenciador.SalvarArquivo(c));
        // The old file keeps its content.
        QCOMPARE(LerArquivo(longo), QByteArray("old content"));
        // Only the old file is in the folder, so no temporary file was left.
        QCOMPARE(pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

        // A folder the user may not write into.
        if (::geteuid() == 0) QSKIP("permissions do not hold for root");
        QDir protegida(m_ambiente.caminho("protegida"));
        QVERIFY(protegida.mkpath("."));
        const QString antigo = protegida.filePath("config.KVZ");
        EscreverArquivo(antigo, "old content");
        // The owner may read and enter the folder but not create files in it.
        QFile::setPermissions(protegida.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        gerenciador.DefinirNomeArquivo(antigo);
        // Both results are taken before the permissions are restored and checked only afterwards,
        // so a failed QVERIFY, which returns at once, still leaves the folder writable.
        const bool gravavel = gerenciador.VerificarArquivoGravavel();
        const bool salvo = gerenciador.SalvarArquivo(c);
        QFile::setPermissions(protegida.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!gravavel);
        QVERIFY(!salvo);
        QCOMPARE(LerArquivo(antigo), QByteArray("old content"));
    }

    // A save killed before its end leaves its own file beside the file; the next save removes it, and leaves
    // a copy someone named alone. A save that fails keeps the file and says why: the file and the system's
    // reason.
    void sobrasEMotivoDaGravacao() {
        QDir pasta(m_ambiente.caminho("sobras"));
        QVERIFY(pasta.mkpath("."));
        const QString arquivo = pasta.filePath("planta.KVZ");
        // A file whose name starts with the partial-save prefix for this path.
        EscreverArquivo(CGravacaoSegura::ObterPrefixoParcial(arquivo) + "rccScY", "cut at the rename");
        // A file with another suffix, which the next save must leave alone.
        EscreverArquivo(arquivo + ".antigo", "a copy of the user's");
        CGerenciadorConfiguracao gerenciador;
        gerenciador.DefinirNomeArquivo(arquivo);
        QVERIFY(gerenciador.SalvarArquivo(ConfiguracaoCompleta()));
        // Only the saved file and the user's copy remain.
        QCOMPARE(pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"planta.KVZ", "planta.KVZ.antigo"}));

        const QByteArray antes = LerArquivo(arquivo);
        {
            // A file-size limit of 0 while this block lasts.
            CLimiteTamanhoArquivo cheio{0};
            QVERIFY(cheio.Ativo());
            // The defaults differ from the saved file, so a save that went through would have
            // changed it.
            QVERIFY(!gerenciador.SalvarArquivo(ObterConfiguracaoPadrao()));
        }
        QCOMPARE(gerenciador.ObterErroArquivo(),
                 arquivo + QString::fromUtf8(": o arquivo ficaria maior que o sistema de arquivos permite"));
        QCOMPARE(LerArquivo(arquivo), antes);
    }

    void testeDeGravacaoNaoTocaNoArquivo() {
        QDir pasta(m_ambiente.caminho("teste"));
        QVERIFY(pasta.mkpath("."));
        CGerenciadorConfiguracao gerenciador;

        const QString novo = pasta.filePath("novo.KVZ");
        gerenciador.DefinirNomeArquivo(novo);
        // The check succeeds for a file that does not exist yet, without creating it.
        QVERIFY(gerenciador.VerificarArquivoGravavel());
        QVERIFY(!QFile::exists(novo));

        const QString existente = pasta.filePath("existente.KVZ");
        EscreverArquivo(existente, "user's file");
        // The modification time is taken before the check, to show the check does not write the
        // file.
        const QDateTime quando = QFileInfo(existente).lastModified();
        gerenciador.DefinirNomeArquivo(existente);
        QVERIFY(gerenciador.VerificarArquivoGravavel());
        QCOMPARE(LerArquivo(existente), QByteArray("user's file"));
        QCOMPARE(QFileInfo(existente).lastModified(), quando);
        // No temporary file is left beside it.
        QCOMPARE(pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"existente.KVZ"});

        // A folder of that name cannot become the file.
        QVERIFY(pasta.mkdir("pasta.KVZ"));
        gerenciador.DefinirNomeArquivo(pasta.filePath("pasta.KVZ"));
        QVERIFY(!gerenciador.VerificarArquivoGravavel());
        QVERIFY(!gerenciador.SalvarArquivo(ConfiguracaoCompleta()));

        // A save over an existing file replaces it whole.
        gerenciador.DefinirNomeArquivo(existente);
        QVERIFY(gerenciador.SalvarArquivo(ConfiguracaoCompleta()));
        // The file starts with the XML declaration and root, so no part of the old text remains at
        // its start.
        QVERIFY(LerArquivo(existente).startsWith("<?xml version=\"1.0\"?>\n<CONFIGURACAO>"));
        // One file in the folder; the pasta.KVZ directory does not count under QDir::Files.
        QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

// Supplies main, which creates the application object Qt Test needs and runs every slot of this
// object.
QTEST_MAIN(TstArquivoConfiguracao)
#include "tst_arquivoconfiguracao.moc"
