/*
 * Checks the configuration manager's current copy, its snapshot and the change tests that compare
 * the two. Campos lists every field with a reader lambda and its default, and padroes runs one
 * data row per field against a new manager, a value-initialized record and the undone snapshot.
 * ConfiguracaoDeEquipamento stands for a device read; Confirmar makes it the snapshot, and later
 * edits are set and measured through the bit mask from Alteracoes. init fixes the clock before
 * every slot because the logging start and end defaults are read from it.
 */
#include "common/Camposconfiguracao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The one value every element of a table holds, or a marker naming the first element that differs.
template <typename Tabela, typename Ler>
QVariant Unico(const Tabela& tabela, Ler ler) {
    // Reads element 0 without a size check, so each table handed in must hold at least one
    // element; every later element is compared with it as a QVariant, and the first index that
    // differs turns the result into a text marker that no default in Campos equals.
    const QVariant primeiro = V(ler(tabela[0]));
    for (decltype(tabela.size()) i = 1; i < tabela.size(); ++i)
        if (V(ler(tabela[i])) != primeiro) return QString("<element %1 differs>").arg(i);
    return primeiro;
}

// One row of the defaults table: nome doubles as the data-row name, ler pulls the value out of a
// whole configuration, and padrao is both the expected default and, through its type, the source
// of the empty value padroes compares against.
struct Campo {
    const char* nome;
    std::function<QVariant(const T_configuracao&)> ler;
    QVariant padrao;
};

// Stringizes section and field into the row name, so CAMPO(Registros, Trigger, 0) is named
// "Registros.Trigger" and reads c.Registros.Trigger.
#define CAMPO(secao, campo, valor)                                                            \
    Campo {                                                                                   \
#secao "." #campo, [](const T_configuracao& c) { return V(c.secao.campo); }, V(valor) \
    }
// One row for a field across every element of a table: the reader goes through Unico, so the row
// passes only when all elements hold the same value and that value equals the default.
#define TABELA(secao, tabela, campo, valor)                                                              \
    Campo {                                                                                              \
#secao "." #tabela "." #campo,                                                                   \
            [](const T_configuracao&                                                                     \
                   c) { return Unico(c.secao.tabela, [](const auto& x) { return x.campo; }); }, V(valor) \
    }
// Flattens the calibration array of every analog channel into one list, so a single float out of
// place anywhere, also past a channel's CalibracaoCount, fails the row against 0.0f.
#define PONTOS(campo)                                                 \
    Campo {                                                           \
        "CanaisAnalogicos.Canais." #campo,                            \
            [](const T_configuracao& c) {                             \
                QVariantList l;                                       \
                for (const auto& canal : c.CanaisAnalogicos.Canais)   \
                    for (float f : canal.campo) l << V(f);            \
                return Unico(l, [](const QVariant& x) { return x; }); \
            },                                                        \
            V(0.0f)                                                   \
    }

// The per-channel logging flags in Registros: every flag of the named table must be false.
#define SINAIS(tabela)                                                                                            \
    Campo {                                                                                                       \
        "Registros." #tabela,                                                                                     \
            [](const T_configuracao& c) { return Unico(c.Registros.tabela, [](bool x) { return x; }); }, V(false) \
    }

// Default of Destinatarios: an empty QStringList rather than QString(), so the empty value built
// in padroes has the list type and compares equal to an empty recipient list.
const QStringList kVazia;

// The defaults of a new configuration, field by field.
const std::vector<Campo>& Campos() {
    // Built once on first call; padroes_data hands out positions in this vector as row data and
    // padroes looks them up again, so the order must not change between the two.
    static const std::vector<Campo> campos = {
        CAMPO(ConfigGerais, NovoTagEquipamento, "New Tag"),
        CAMPO(ConfigGerais, NiveldeAcesso, 0),
        CAMPO(ConfigGerais, HabilitarColetaPenDrive, false),
        CAMPO(ConfigGerais, PrioridadeDeDados, false),
        CAMPO(ConfigGerais, PeriodoColeta, 0),

        CAMPO(InterfaceSerial, Modo, 2),
        CAMPO(InterfaceSerial, Endereco, 1),
        CAMPO(InterfaceSerial, BaudRate, 4),
        CAMPO(InterfaceSerial, BitsParada, 0),
        CAMPO(InterfaceSerial, Paridade, 2),

        CAMPO(InterfaceEthernet, DesabilitarTodosServicos, true),
        CAMPO(InterfaceEthernet, ConfigIPAuto, true),
        CAMPO(InterfaceEthernet, EnderecoIP, QString()),
        CAMPO(InterfaceEthernet, MascaraSubRede, QString()),
        CAMPO(InterfaceEthernet, Gateway, QString()),
        CAMPO(InterfaceEthernet, DnsEnable, true),
        CAMPO(InterfaceEthernet, ConfigDNSAuto, true),
        CAMPO(InterfaceEthernet, ServidorDNS, QString()),
        CAMPO(InterfaceEthernet, AcessoArquivosFTP, false),
        CAMPO(InterfaceEthernet, UsuarioFTP, QString()),
        CAMPO(InterfaceEthernet, SenhaFTP, QString()),
        CAMPO(InterfaceEthernet, PortaFTP, 21),
        CAMPO(InterfaceEthernet, EnvioColetaDiaria, false),
        CAMPO(InterfaceEthernet, EnderecoIPColetaDiaria, QString()),
        CAMPO(InterfaceEthernet, PortaColetaDiaria, 21),
        CAMPO(InterfaceEthernet, UsuarioColetaDiaria, QString()),
        CAMPO(InterfaceEthernet, SenhaColetaDiaria, QString()),
        CAMPO(InterfaceEthernet, Horario, 1.0 / 24.0),
        CAMPO(InterfaceEthernet, HabilitarHTTP, false),
        CAMPO(InterfaceEthernet, PortaHTTP, 80),
        CAMPO(InterfaceEthernet, IntervaloAtualizacaoHTTP, 5),
        CAMPO(InterfaceEthernet, HabilitarModbusTCP, false),
        CAMPO(InterfaceEthernet, PortaModbusTCP, 502),
        CAMPO(InterfaceEthernet, GatewayModbusTCP, false),
        CAMPO(InterfaceEthernet, HabilitarSMTP, false),
        CAMPO(InterfaceEthernet, EnderecoIPSMTP, QString()),
        CAMPO(InterfaceEthernet, UsuarioSMTP, QString()),
        CAMPO(InterfaceEthernet, SenhaSMTP, QString()),
        CAMPO(InterfaceEthernet, PortaSMTP, 25),
        CAMPO(InterfaceEthernet, Remetente, QString()),
        CAMPO(InterfaceEthernet, TituloEMail, QString()),
        CAMPO(InterfaceEthernet, Destinatarios, kVazia),
        CAMPO(InterfaceEthernet, Mensagem, QString()),
        CAMPO(InterfaceEthernet, HabilitarSNMP, false),
        CAMPO(InterfaceEthernet, ComunidadePublica, "vandor"),
        CAMPO(InterfaceEthernet, PortaLeituraSNMP, 161),
        CAMPO(InterfaceEthernet, HabilitarEnvioTraps, false),
        CAMPO(InterfaceEthernet, EnderecoIPTraps, QString()),
        CAMPO(InterfaceEthernet, PortaTraps, 162),

        CAMPO(CanaisAnalogicos, ConversorADInterno, false),
        CAMPO(CanaisAnalogicos, IntervaloVarredura, 10000),
        TABELA(CanaisAnalogicos, Canais, CanalHabilitado, false),
        TABELA(CanaisAnalogicos, Canais, Tag, QString()),
        TABELA(CanaisAnalogicos, Canais, ValorDeErroAnalog, -1.0f),
        TABELA(CanaisAnalogicos, Canais, Filtro, 3),
        TABELA(CanaisAnalogicos, Canais, Ganho, 1),
        TABELA(CanaisAnalogicos, Canais, TipoEntrada, 0),
        TABELA(CanaisAnalogicos, Canais, LimiteMin, -200.0f),
        TABELA(CanaisAnalogicos, Canais, LimiteMax, 850.0f),
        TABELA(CanaisAnalogicos, Canais, TipoUnidade, 0),
        TABELA(CanaisAnalogicos, Canais, Unidade, QString()),
        TABELA(CanaisAnalogicos, Canais, CasasDecimais, 0),
        TABELA(CanaisAnalogicos, Canais, CalibracaoCount, 0),
        PONTOS(PadraoCalib),
        PONTOS(InstrumentoCalib),

        TABELA(CanaisDigitais, Canais, CanalHabilitado, false),
        TABELA(CanaisDigitais, Canais, ModoEntrada, true),
        TABELA(CanaisDigitais, Canais, ControleInterno, true),
        TABELA(CanaisDigitais, Canais, Tag, QString()),
        TABELA(CanaisDigitais, Canais, ValorNivel0, 0.0f),
        TABELA(CanaisDigitais, Canais, ValorNivel1, 1.0f),
        TABELA(CanaisDigitais, Canais, Unidade, QString()),
        TABELA(CanaisDigitais, Reles, ModoEntrada, false),
        TABELA(CanaisDigitais, Reles, ControleInterno, true),

        CAMPO(CanaisRemotos, IntervaloVarredura, 20),
        CAMPO(CanaisRemotos, Retentativas, 3),
        CAMPO(CanaisRemotos, TempoMaxResposta, 500),
        CAMPO(CanaisRemotos, TempoMinEntreComandos, 50),
        TABELA(CanaisRemotos, Canais, CanalHabilitado, false),
        TABELA(CanaisRemotos, Canais, Tag, QString()),
        TABELA(CanaisRemotos, Canais, Endereco, 1),
        TABELA(CanaisRemotos, Canais, ComandoModbus, 2),
        TABELA(CanaisRemotos, Canais, RegistradorInicial, 0),
        TABELA(CanaisRemotos, Canais, NoRegistradores, 1),
        TABELA(CanaisRemotos, Canais, ValorErro, -1.0f),
        TABELA(CanaisRemotos, Canais, Unidade, QString()),

        TABELA(CanaisVirtuais, Canais, CanalHabilitado, false),
        TABELA(CanaisVirtuais, Canais, Tag, QString()),
        TABELA(CanaisVirtuais, Canais, Canal1, QString()),
        TABELA(CanaisVirtuais, Canais, TipoCanal1, 0),
        TABELA(CanaisVirtuais, Canais, EndCanal1, 0),
        TABELA(CanaisVirtuais, Canais, Operador, 0),
        TABELA(CanaisVirtuais, Canais, Canal2, QString()),
        TABELA(CanaisVirtuais, Canais, TipoCanal2, 0),
        TABELA(CanaisVirtuais, Canais, EndCanal2, 0),
        TABELA(CanaisVirtuais, Canais, Unidade, QString()),
        TABELA(CanaisVirtuais, Canais, ValorErro, -1.0f),
        TABELA(CanaisVirtuais, Canais, CasasDecimais, 0),

        CAMPO(Registros, DesabilitarRegistros, false),
        CAMPO(Registros, PermitirIniciComModbus, false),
        CAMPO(Registros, PermitirFimComModbus, false),
        CAMPO(Registros, Trigger, 0),
        CAMPO(Registros, ModoRegistro, 0),
        CAMPO(Registros, TipoMemoria, 0),
        CAMPO(Registros, HabilitaCriptografia, false),
        CAMPO(Registros, ChaveCriptografia, QString()),
        CAMPO(Registros, Unidadesde100MS, 1000),
        CAMPO(Registros, Horario, 0.0),
        // The clock is held at 13:14:15.250 by the test.
        CAMPO(Registros, HorarioInicial, (13 * 3600 + 14 * 60 + 15.25) / 86400.0),
        CAMPO(Registros, HorarioFinal, (13 * 3600 + 14 * 60 + 15.25) / 86400.0),
        SINAIS(CanaisAnalogicos),
        SINAIS(CanaisDigitais),
        SINAIS(CanaisRemotos),
        SINAIS(CanaisVirtuais),

        CAMPO(Alarmes, NoAlarmesConfigurados, 0),
        TABELA(Alarmes, Alarmes, Tag, QString()),
        TABELA(Alarmes, Alarmes, Canal, 0),
        TABELA(Alarmes, Alarmes, NomeCanal, QString()),
        TABELA(Alarmes, Alarmes, TipoCanal, 0),
        TABELA(Alarmes, Alarmes, ValorReferencia, 0.0f),
        TABELA(Alarmes, Alarmes, Condicao, 0),
        TABELA(Alarmes, Alarmes, EmailsDestino, 0),
        TABELA(Alarmes, Alarmes, Histerese, 0.0f),
        TABELA(Alarmes, Alarmes, EventoAssociado, 0),
    };
    return campos;
}

// Calls every section's undo and gathers the results; as desfazerRestauraInstantaneo shows, each
// call also writes the snapshot's section back into the current copy, which is why
// testesDeAlteracao can call it just for that effect.
T_configuracao DesfazerTudo(CGerenciadorConfiguracao& g) {
    T_configuracao c;
    c.ConfigGerais = g.DesfazerConfigGerais();
    c.InterfaceSerial = g.DesfazerInterfaceSerial();
    c.InterfaceEthernet = g.DesfazerInterfaceEthernet();
    c.CanaisAnalogicos = g.DesfazerCanaisAnalogicos();
    c.CanaisDigitais = g.DesfazerCanaisDigitais();
    c.CanaisRemotos = g.DesfazerCanaisRemotos();
    c.CanaisVirtuais = g.DesfazerCanaisVirtuais();
    c.Registros = g.DesfazerRegistros();
    c.Alarmes = g.DesfazerAlarmes();
    return c;
}

// A configuration as a device might hold it: master of its RS485 port, recipients, a NaN error value
// and calibration points in use.
T_configuracao ConfiguracaoDeEquipamento() {
    // Starts from a new manager's defaults, so every field not changed below keeps its default;
    // the fields set here are the baseline the change cases rely on, such as the NaN in analog
    // Canais[0], the LimiteMin of 0 in Canais[1], the count of 2 in Canais[2] and the text "1,5"
    // of virtual Canais[0].
    CGerenciadorConfiguracao g;
    T_configuracao c = ObterTudo(g);
    c.ConfigGerais.NovoTagEquipamento = "Caldeira 3";
    c.InterfaceSerial.Modo = ModoSerialMestre;
    c.InterfaceEthernet.Destinatarios = QStringList{"ana@exemplo.com", "Rui@exemplo.com", "ops@exemplo.com"};
    c.InterfaceEthernet.Horario = 1.0 / 24.0;
    c.CanaisAnalogicos.Canais[0].ValorDeErroAnalog = std::numeric_limits<float>::quiet_NaN();
    c.CanaisAnalogicos.Canais[1].LimiteMin = 0.0f;
    c.CanaisAnalogicos.Canais[2].CalibracaoCount = 2;
    c.CanaisAnalogicos.Canais[2].PadraoCalib = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    c.CanaisVirtuais.Canais[0].Operador = 1;
    c.CanaisVirtuais.Canais[0].Canal2 = "1,5";
    c.Alarmes.NoAlarmesConfigurados = 1;
    c.Alarmes.Alarmes[0].Tag = "Alarm: 1";
    return c;
}

// One bit per change test that Alteracoes polls, so masks combine: Ana | Eth is 4 | 32 = 36.
enum Teste { Reg = 1, Rem = 2, Ana = 4, Dig = 8, Vir = 16, Eth = 32 };

// Polls six change tests only; general settings, the serial interface and the alarms are not
// polled, which is why the cases that edit only those expect 0.
int Alteracoes(const CGerenciadorConfiguracao& g) {
    return (g.VerificarAlteracaoRegistros() ? Reg : 0) | (g.VerificarAlteracaoCanaisRemotos() ? Rem : 0) |
           (g.VerificarAlteracaoCanaisAnalogicos() ? Ana : 0) | (g.VerificarAlteracaoCanaisDigitais() ? Dig : 0) |
           (g.VerificarAlteracaoCanaisVirtuais() ? Vir : 0) | (g.VerificarAlteracaoInterfaceEthernet() ? Eth : 0);
}

// One change case: alterar edits a copy of ConfiguracaoDeEquipamento, and esperado is the Teste
// mask Alteracoes must then return.
struct CasoAlteracao {
    const char* nome;
    std::function<void(T_configuracao&)> alterar;
    int esperado;
};

// Sets the lowest mantissa bit of a quiet NaN: the result is still NaN but has a different bit
// pattern, which the case "analog NaN to another NaN" expects to count as a change.
float NaNComOutrosBits() {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN()) | 1u);
}

// Read together, the expected masks fix the comparison rules: NaN against the same NaN is no
// change but against another NaN bit pattern it is, 0 against -0 is no change, texts and the
// recipient list compare exactly, in case and in order, the Ethernet upload time compares only the
// time of day to the second while the logging times compare whole values, and remote channel edits
// count under the serial mode of ConfiguracaoDeEquipamento but not under mode 0 or 2.
const std::vector<CasoAlteracao>& CasosAlteracao() {
    static const std::vector<CasoAlteracao> casos = {
        {"nothing changed (NaN included)", [](T_configuracao&) {}, 0},
        {"device tag only", [](T_configuracao& c) { c.ConfigGerais.NovoTagEquipamento = "Outra"; }, 0},
        {"alarm only", [](T_configuracao& c) { c.Alarmes.Alarmes[5].ValorReferencia = 3.5f; }, 0},
        {"serial mode alone", [](T_configuracao& c) { c.InterfaceSerial.Modo = 2; }, 0},

        {"remote unit, master", [](T_configuracao& c) { c.CanaisRemotos.Canais[63].Unidade = "bar"; }, Rem},
        {"remote disabled channel tag", [](T_configuracao& c) { c.CanaisRemotos.Canais[10].Tag = "R11"; }, Rem},
        {"remote every channel, mode 0",
         [](T_configuracao& c) {
             // Even with the address of every remote channel changed, switching the serial mode to
             // 0 leaves every polled test false.
             c.InterfaceSerial.Modo = 0;
             for (auto& r : c.CanaisRemotos.Canais) r.Endereco = 7;
         },
         0},
        {"remote every channel, mode 2",
         [](T_configuracao& c) {
             // The same holds for mode 2 with every remote channel enabled.
             c.InterfaceSerial.Modo = 2;
             for (auto& r : c.CanaisRemotos.Canais) r.CanalHabilitado = true;
         },
         0},
        {"remote polling interval alone", [](T_configuracao& c) { c.CanaisRemotos.IntervaloVarredura = 99; }, 0},
        {"remote polling settings alone",
         [](T_configuracao& c) {
             // The remote polling timings are reported by none of the polled tests, unlike the
             // analog IntervaloVarredura, which sets Ana.
             c.CanaisRemotos.Retentativas = 1;
             c.CanaisRemotos.TempoMaxResposta = 1;
             c.CanaisRemotos.TempoMinEntreComandos = 1;
         },
         0},

        {"analog scan interval alone", [](T_configuracao& c) { c.CanaisAnalogicos.IntervaloVarredura = 5000; }, Ana},
        {"analog converter", [](T_configuracao& c) { c.CanaisAnalogicos.ConversorADInterno = true; }, Ana},
        {"analog unit of channel 8", [](T_configuracao& c) { c.CanaisAnalogicos.Canais[7].Unidade = "°C"; }, Ana},
        {"analog calibration point past the count",
         [](T_configuracao& c) { c.CanaisAnalogicos.Canais[2].InstrumentoCalib[9] = 0.5f; }, Ana},
        {"analog NaN to a number", [](T_configuracao& c) { c.CanaisAnalogicos.Canais[0].ValorDeErroAnalog = -1.0f; },
         Ana},
        {"analog NaN to another NaN",
         [](T_configuracao& c) { c.CanaisAnalogicos.Canais[0].ValorDeErroAnalog = NaNComOutrosBits(); }, Ana},
        {"analog 0 to -0", [](T_configuracao& c) { c.CanaisAnalogicos.Canais[1].LimiteMin = -0.0f; }, 0},

        {"digital level 1", [](T_configuracao& c) { c.CanaisDigitais.Canais[3].ValorNivel1 = 5.0f; }, Dig},
        {"digital tag case", [](T_configuracao& c) { c.CanaisDigitais.Canais[0].Tag = "a"; }, Dig},
        {"relay 2 control", [](T_configuracao& c) { c.CanaisDigitais.Reles[1].ControleInterno = false; }, Dig},

        {"virtual disabled channel tag", [](T_configuracao& c) { c.CanaisVirtuais.Canais[127].Tag = "V128"; }, Vir},
        {"virtual constant text", [](T_configuracao& c) { c.CanaisVirtuais.Canais[0].Canal2 = "1,50"; }, Vir},
        {"virtual operand kind", [](T_configuracao& c) { c.CanaisVirtuais.Canais[4].TipoCanal2 = tcVirtual; }, Vir},

        {"logging key", [](T_configuracao& c) { c.Registros.ChaveCriptografia = "k"; }, Reg},
        {"logging start moment 1 ms later", [](T_configuracao& c) { c.Registros.HorarioInicial += 1.0 / 86400000.0; },
         Reg},
        {"logging interval date part", [](T_configuracao& c) { c.Registros.Horario += 1.0; }, Reg},
        {"logging flag of virtual 128", [](T_configuracao& c) { c.Registros.CanaisVirtuais[127] = true; }, Reg},

        {"recipient removed", [](T_configuracao& c) { c.InterfaceEthernet.Destinatarios.removeLast(); }, Eth},
        {"recipient added", [](T_configuracao& c) { c.InterfaceEthernet.Destinatarios << "novo@exemplo.com"; }, Eth},
        {"recipient case", [](T_configuracao& c) { c.InterfaceEthernet.Destinatarios[1] = "rui@exemplo.com"; }, Eth},
        {"recipients reordered", [](T_configuracao& c) { c.InterfaceEthernet.Destinatarios.swapItemsAt(0, 2); }, Eth},
        {"upload time date part", [](T_configuracao& c) { c.InterfaceEthernet.Horario += 3.0; }, 0},
        {"upload time negative date", [](T_configuracao& c) { c.InterfaceEthernet.Horario = -2.0 - 1.0 / 24.0; }, 0},
        {"upload time milliseconds", [](T_configuracao& c) { c.InterfaceEthernet.Horario += 0.4 / 86400.0; }, 0},
        {"upload time 01:00:01", [](T_configuracao& c) { c.InterfaceEthernet.Horario += 1.0 / 86400.0; }, Eth},
        {"SMTP password", [](T_configuracao& c) { c.InterfaceEthernet.SenhaSMTP = "x"; }, Eth},
        {"trap port", [](T_configuracao& c) { c.InterfaceEthernet.PortaTraps = 1162; }, Eth},

        {"analog and Ethernet",
         [](T_configuracao& c) {
             // Edits in two sections set two independent bits; neither test hides the other.
             c.CanaisAnalogicos.Canais[4].Filtro = 9;
             c.InterfaceEthernet.HabilitarSNMP = true;
         },
         Ana | Eth},
    };
    return casos;
}

}  // namespace

// Each slot builds its own managers, so no state carries over between slots apart from the clock
// source that init and cleanup set and clear.
class TstGerenciadorConfiguracao : public QObject {
    Q_OBJECT

    // As a device read leaves it: the current copy is the snapshot, read from the device.
    static void Confirmar(CGerenciadorConfiguracao& g) { g.ConfirmarInstantaneo(true); }

private slots:
    // Fixed at 13:14:15.250 before every slot so the logging start and end defaults are
    // predictable; cleanup removes the source again with an empty function.
    void init() {
        CRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 5, 6), QTime(13, 14, 15, 250)); });
    }
    void cleanup() { CRelogio::DefinirFonte({}); }

    // Every field of a new configuration holds its default; the snapshot of a new manager and a freshly
    // built record hold zero, false and empty texts in the same fields.
    void padroes_data() {
        QTest::addColumn<int>("campo");
        // Each row carries only the index into Campos and is named after the field, so a failing
        // default shows its section and field in the test output.
        for (std::size_t i = 0; i < Campos().size(); ++i) QTest::newRow(Campos()[i].nome) << int(i);
    }
    void padroes() {
        QFETCH(int, campo);
        const Campo& c = Campos()[campo];
        // A default-constructed QVariant of the default's type: 0 for numbers, false for flags, an
        // empty text or list; for example the -1.0f of ValorDeErroAnalog gives 0.0f here.
        const QVariant vazio(c.padrao.metaType());

        CGerenciadorConfiguracao g;
        // A new manager's current copy holds the defaults, while a value-initialized record, the
        // new manager's snapshot returned by undo, and the current copy after that undo all hold
        // the empty value.
        QCOMPARE(c.ler(ObterTudo(g)), c.padrao);
        QCOMPARE(c.ler(T_configuracao{}), vazio);
        QCOMPARE(c.ler(DesfazerTudo(g)), vazio);
        QCOMPARE(c.ler(ObterTudo(g)), vazio);

        // Canais[3] keeps a CalibracaoCount of 0, so its point 9 lies past the count;
        // ConfiguracaoPadrao must reset it as well for the PONTOS rows to pass.
        T_configuracao alterada = ConfiguracaoDeEquipamento();
        alterada.CanaisAnalogicos.Canais[3].PadraoCalib[9] = 7.0f;
        DefinirTudo(g, alterada);
        QVERIFY(g.ConfiguracaoPadrao());
        QCOMPARE(c.ler(ObterTudo(g)), c.padrao);
    }

    void padroesDeHorario() {
        CGerenciadorConfiguracao g;
        // Plain == rather than QCOMPARE, which compares doubles fuzzily, so the day fractions must
        // match bit for bit; 1/24 of a day is 01:00:00.
        QVERIFY(g.ObterInterfaceEthernet().Horario == 1.0 / 24.0);
        const T_registros r = g.ObterRegistros();
        // 13:14:15.250 is 47655.25 seconds, and 47655.25 / 86400 is about 0.5516; the floor of 0
        // below shows that no date part is stored with it.
        QVERIFY(r.HorarioInicial == (13 * 3600 + 14 * 60 + 15.25) / 86400.0);
        QVERIFY(r.HorarioFinal == r.HorarioInicial);
        QCOMPARE(std::floor(r.HorarioInicial), 0.0);
    }

    void estadoInicial() {
        CGerenciadorConfiguracao g;
        QCOMPARE(g.ObterNomeArquivo(), QString());
        QVERIFY(!g.ObterConfiguracaoAberta());
        QVERIFY(!g.ObterLidaDoEquipamento());
        QVERIFY(VerificarIgual(g.ObterDiagInfoCanal().SecaoVirtual, T_canais_virtuais{}));
        QVERIFY(g.ObterDiagValores().isEmpty());
        QCOMPARE(g.ObterDiagStatusAlarmes(), T_status_alarmes{});
    }

    // Records are values: the recipient list of a copy is its own, and the manager keeps its own copies.
    void copiasIndependentes() {
        // A plain record first: the copy is shrunk, edited and grown and the original is cleared,
        // and each keeps its own list throughout.
        T_interf_ethernet origem;
        origem.Destinatarios = QStringList{"a@x.com", "b@x.com"};
        T_interf_ethernet copia = origem;
        copia.Destinatarios.removeLast();
        copia.Destinatarios[0] = "z@x.com";
        copia.Destinatarios << "c@x.com"
                            << "d@x.com";
        QCOMPARE(origem.Destinatarios, QStringList({"a@x.com", "b@x.com"}));
        origem.Destinatarios.clear();
        QCOMPARE(copia.Destinatarios, QStringList({"z@x.com", "c@x.com", "d@x.com"}));

        CGerenciadorConfiguracao g;
        T_interf_ethernet dado;
        dado.Destinatarios = QStringList{"a@x.com"};
        // The manager keeps what it was given at the time of the call: later edits to dado, and to
        // a copy returned by ObterInterfaceEthernet, leave its copy alone.
        g.DefinirInterfaceEthernet(dado);
        dado.Destinatarios[0] = "mudou@x.com";
        dado.Destinatarios << "b@x.com";
        QCOMPARE(g.ObterInterfaceEthernet().Destinatarios, QStringList({"a@x.com"}));
        T_interf_ethernet obtido = g.ObterInterfaceEthernet();
        obtido.Destinatarios.clear();
        QCOMPARE(g.ObterInterfaceEthernet().Destinatarios, QStringList({"a@x.com"}));

        // Snapshot and current copy share nothing either.
        Confirmar(g);
        // After the confirmation the snapshot holds the one recipient; resetting to defaults
        // empties only the current copy, and undo returns the recipient.
        QVERIFY(g.ConfiguracaoPadrao());
        QVERIFY(g.ObterInterfaceEthernet().Destinatarios.isEmpty());
        QCOMPARE(g.DesfazerInterfaceEthernet().Destinatarios, QStringList({"a@x.com"}));

        // All 32 alarms travel, also those past the count in use.
        T_alarmes alarmes;
        // Index 31 is the last alarm, far past the NoAlarmesConfigurados of 0 in a new record, yet
        // it must be stored and returned unchanged.
        alarmes.Alarmes[31].Tag = "Alarm: 32";
        alarmes.Alarmes[31].EventoAssociado = EventoRele2 | EventoSaidaDigital(7);
        g.DefinirAlarmes(alarmes);
        QCOMPARE(g.ObterAlarmes().Alarmes[31].Tag, QString("Alarm: 32"));
        // EventoAssociado is an int16_t, so the expected value is built with that type for
        // QCOMPARE.
        QCOMPARE(g.ObterAlarmes().Alarmes[31].EventoAssociado, int16_t(0x0280));
    }

    // Undo brings back the snapshot's section, also after a new configuration, and only that section.
    void desfazerRestauraInstantaneo() {
        CGerenciadorConfiguracao g;
        const T_configuracao lida = ConfiguracaoDeEquipamento();
        // Set, then confirm, so lida is both the current copy and the snapshot, as after a device
        // read.
        DefinirTudo(g, lida);
        Confirmar(g);

        // Defaults in the current copy plus one edited field leave the current copy differing from
        // the snapshot, which still holds lida.
        QVERIFY(g.ConfiguracaoPadrao());
        T_configuracao editada = ObterTudo(g);
        editada.InterfaceSerial.Endereco = 200;
        g.DefinirInterfaceSerial(editada.InterfaceSerial);

        // Undoing the serial section both returns it and restores it: the edited address 200 is
        // gone from the current copy too.
        QCOMPARE(g.DesfazerInterfaceSerial().Modo, ModoSerialMestre);
        QCOMPARE(g.ObterInterfaceSerial().Endereco, lida.InterfaceSerial.Endereco);
        // Undoing one section leaves the others alone: after the analog undo, the general settings
        // and Ethernet still hold the defaults.
        QVERIFY(VerificarIgual(g.DesfazerCanaisAnalogicos(), lida.CanaisAnalogicos));
        QVERIFY(VerificarIgual(g.ObterCanaisAnalogicos(), lida.CanaisAnalogicos));
        QCOMPARE(g.ObterConfigGerais().NovoTagEquipamento, QString("New Tag"));
        QCOMPARE(g.ObterInterfaceEthernet().Destinatarios, QStringList());

        // Sections still at their defaults differ from lida, so at least one polled test stays
        // true until every section is undone.
        QVERIFY(Alteracoes(g) != 0);
        const T_configuracao desfeita = DesfazerTudo(g);
        QVERIFY(VerificarIgual(desfeita, lida));
        QVERIFY(VerificarIgual(ObterTudo(g), lida));
        QCOMPARE(Alteracoes(g), 0);

        // Reiniciar returns the current copy to defaults but keeps the snapshot, so undo still
        // yields the device's tag.
        QVERIFY(g.Reiniciar());
        QCOMPARE(g.ObterConfigGerais().NovoTagEquipamento, QString("New Tag"));
        QCOMPARE(g.DesfazerConfigGerais().NovoTagEquipamento, QString("Caldeira 3"));
    }

    void reiniciarLimpaEstado() {
        CGerenciadorConfiguracao g;
        // Every piece of state that Reiniciar should clear is set first, and the copy is confirmed
        // before the restart.
        g.DefinirNomeArquivo("/tmp/a.KVZ");
        g.DefinirConfiguracaoAberta(true);
        g.DefinirReinicioRegistros(true);
        g.DefinirOrigem(2);
        Confirmar(g);
        QVERIFY(g.Reiniciar());
        QCOMPARE(g.ObterNomeArquivo(), QString());
        QVERIFY(!g.ObterConfiguracaoAberta());
        QVERIFY(!g.ObterLidaDoEquipamento());
        // Unchanged since a device read, a send now risks no record: the restart flag is gone.
        Confirmar(g);
        QVERIFY(!g.VerificarPerdaRegistros());
    }

    // Which change tests answer true for one change against a configuration read from the device.
    void testesDeAlteracao_data() {
        QTest::addColumn<int>("caso");
        for (std::size_t i = 0; i < CasosAlteracao().size(); ++i) QTest::newRow(CasosAlteracao()[i].nome) << int(i);
    }
    void testesDeAlteracao() {
        QFETCH(int, caso);
        const CasoAlteracao& c = CasosAlteracao()[caso];

        // Each case starts from the device configuration made the snapshot, and this baseline must
        // report no change before the edit.
        CGerenciadorConfiguracao g;
        const T_configuracao lida = ConfiguracaoDeEquipamento();
        DefinirTudo(g, lida);
        Confirmar(g);
        QCOMPARE(Alteracoes(g), 0);

        T_configuracao editada = lida;
        c.alterar(editada);
        // The whole edited configuration is set, so only the one edited field differs from the
        // snapshot.
        DefinirTudo(g, editada);
        QCOMPARE(Alteracoes(g), c.esperado);

        // The returned configuration is dropped; the call matters because it restores the current
        // copy, after which no polled test may stay true.
        DesfazerTudo(g);
        QCOMPARE(Alteracoes(g), 0);
    }

    void limitarContagem_data() {
        QTest::addColumn<int>("contagem");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("esperado");
        // LimitarContagem clamps a signed count into 0 to tamanho: negatives, down to the most
        // negative int32, give 0, and counts past the size give the size, so 11 with a size of 10
        // gives 10.
        QTest::newRow("negative") << -1 << 10 << 0;
        QTest::newRow("most negative") << std::numeric_limits<int32_t>::min() << 32 << 0;
        QTest::newRow("zero") << 0 << 10 << 0;
        QTest::newRow("inside") << 3 << 10 << 3;
        QTest::newRow("full") << 10 << 10 << 10;
        QTest::newRow("one past") << 11 << 10 << 10;
        QTest::newRow("largest") << std::numeric_limits<int32_t>::max() << 32 << 32;
    }
    void limitarContagem() {
        QFETCH(int, contagem);
        QFETCH(int, tamanho);
        QFETCH(int, esperado);
        // The size goes in as std::size_t and the result is unsigned, so the expected value is
        // cast to match.
        QCOMPARE(LimitarContagem(contagem, std::size_t(tamanho)), std::size_t(esperado));
    }
};

QTEST_MAIN(TstGerenciadorConfiguracao)
#include "tst_gerenciadorconfiguracao.moc"
