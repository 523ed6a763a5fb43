// A whole configuration with every channel enabled, written to and read from the simulated device with
// the link's real pacing, next to the floor that the fixed pauses alone set. Run by hand:
//     build/bench/bench_transferencia [tcp|rtu]     (default: both links; a run takes several minutes)
//
// Floors:
//   per request: Modbus TCP the 50 ms pause before each send; Modbus RTU (the USB page, 256000 baud; the
//   simulated device carries the frames at that rate) the 2 ms pause before each attempt, the 1 ms
//   transmitter hold and the request and its reply on the wire (11 bits a character);
//   a write adds configuration mode: 2 s after the request to 860 and 2 s before reading 744, on the way
//   in and on the way out, and 2 s after entering before the first section; closing the serial port
//   waits 1 s more.
#include "Pisorequisicao.h"

#include "common/Dialogosteste.h"

#include "config/Gerenciadorconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "link/Modbus.h"

#include "simdevice/Dispositivosimulado.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void PreencherConfiguracaoCompleta(CGerenciadorConfiguracao& c) {
    c.ConfiguracaoPadrao();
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
        canal.Endereco = int32_t(2 + i / 8);
        canal.ComandoModbus = 3;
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
        if (i % 4 == 0) {
            canal.Operador = 1;
            canal.Canal2 = "12.5";
        } else {
            canal.Operador = 2;
            canal.EndCanal1 = int32_t(224 + 2 * (i % 8));
            canal.EndCanal2 = int32_t(256 + 2 * (i % 64));
        }
    }
    c.DefinirCanaisVirtuais(v);

    T_alarmes al = c.ObterAlarmes();
    al.NoAlarmesConfigurados = int32_t(NumAlarmes);
    for (std::size_t i = 0; i < NumAlarmes; ++i) {
        T_alarme& alarme = al.Alarmes[i];
        alarme.Canal = int16_t(224 + 2 * (i % 8));
        alarme.Condicao = 1;
        alarme.ValorReferencia = 80.0f;
        alarme.Histerese = 1.0f;
        alarme.EventoAssociado = EventoRele1;
    }
    c.DefinirAlarmes(al);

    T_registros reg = c.ObterRegistros();
    reg.DesabilitarRegistros = false;
    reg.CanaisAnalogicos.fill(true);
    reg.CanaisDigitais.fill(true);
    reg.CanaisRemotos.fill(true);
    reg.CanaisVirtuais.fill(true);
    c.DefinirRegistros(reg);
}

// The floor of the requests the device received.
double PisoRequisicoes(const CDispositivoSimulado& dispositivo, bool serial, int baud) {
    double ms = 0;
    for (const auto& r : dispositivo.Requisicoes()) ms += serial ? piso::RtuMs(baud, r) : piso::TcpMs;
    return ms;
}

void Relatar(const char* ligacao, const char* operacao, bool ok, int requisicoes, qint64 ms, double pisoMs) {
    std::printf("%-9s %-6s %-4s %6d %10.1f s %10.1f s %+8.1f %%\n", ligacao, operacao, ok ? "ok" : "FAIL",
                requisicoes, ms / 1000.0, pisoMs / 1000.0, 100.0 * (ms - pisoMs) / pisoMs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString escolha = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool tcp = escolha.isEmpty() || escolha == "tcp";
    const bool rtu = escolha.isEmpty() || escolha == "rtu";

    CDispositivoSimulado dispositivo;
    if ((tcp && !dispositivo.IniciarTcp()) || (rtu && !dispositivo.IniciarRtu(1))) {
        std::fprintf(stderr, "simulated device: %s\n", qPrintable(dispositivo.UltimoErro()));
        return 1;
    }
    CGerenciadorComunicacao comunicacao;
    CGerenciadorConfiguracao configuracao;
    configuracao.DefinirComunicacao(&comunicacao);
    CDialogosTeste dialogos;  // the data-loss question is answered Yes
    dialogos.respostaPadrao = RespostaCaixa::Sim;

    std::printf("%-9s %-6s %-4s %6s %12s %12s %10s\n", "link", "whole", "", "req", "elapsed", "floor", "overhead");
    struct Ligacao {
        const char* nome;
        bool serial;
        double pisoFechamentoMs;
    };
    for (const Ligacao& l : {Ligacao{"TCP", false, 0.0}, Ligacao{"RTU", true, 1000.0}}) {
        if ((l.serial && !rtu) || (!l.serial && !tcp)) continue;
        auto conectar = [&] {
            if (l.serial) {
                if (!comunicacao.ConectarSerial(dispositivo.CaminhoPty(), 8, 0, 2, 300)) return false;
                comunicacao.ObterGerenciadorSerial()->DefinirEnderecoModbus(1);
                return true;
            }
            return comunicacao.ConectarEthernet("127.0.0.1", QString::number(dispositivo.PortaTcp()), "1000", "0");
        };

        // A new configuration, never read from the device: the question, mode 2, mask 63.
        PreencherConfiguracaoCompleta(configuracao);
        if (!conectar()) {
            std::fprintf(stderr, "%s: connect failed\n", l.nome);
            return 1;
        }
        const int baud = CModBus::Instancia().ObterBaudRate();
        if (l.serial) dispositivo.DefinirVelocidadeLinhaRtu(baud);
        dispositivo.LimparRequisicoes();
        QElapsedTimer relogio;
        relogio.start();
        const bool escrita = configuracao.SaveConfiguracao() == 1;
        qint64 ms = relogio.elapsed();
        int n = dispositivo.ContarRequisicoes();
        Relatar(l.nome, "write", escrita, n, ms,
                PisoRequisicoes(dispositivo, l.serial, baud) + 5 * 2000.0 + l.pisoFechamentoMs);

        configuracao.ConfiguracaoPadrao();
        if (!conectar()) {
            std::fprintf(stderr, "%s: connect failed\n", l.nome);
            return 1;
        }
        dispositivo.LimparRequisicoes();
        relogio.restart();
        const bool leitura = configuracao.LoadConfiguracao();
        ms = relogio.elapsed();
        n = dispositivo.ContarRequisicoes();
        Relatar(l.nome, "read", leitura, n, ms, PisoRequisicoes(dispositivo, l.serial, baud));
        comunicacao.Desconectar();
    }
    dispositivo.Parar();
    return 0;
}
