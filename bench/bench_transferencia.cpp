// A whole configuration with every channel enabled, written to and read from the simulated device with
// the link's real pacing, next to the floor that the fixed pauses alone set. Run by hand:
//     build/bench/bench_transferencia [tcp|rtu]     (default: both links; a run takes several minutes)
//
// Floors:
//   per request: Modbus TCP the 50 ms pause before each send; Modbus RTU (the USB page, 256000 baud; the
//   simulated device carries the frames at that rate) the 2 ms pause before each attempt, the 1 ms
//   transmitter hold and the request and its reply on the wire (Pisorequisicao.h: the line's framing);
//   a write adds configuration mode: 2 s after the request to 860 and 2 s before reading 744, on the way
//   in and on the way out, and 2 s after entering before the first section; closing the serial port
//   waits 1 s more.
#include "Pisorequisicao.h"

#include "common/Camposconfiguracao.h"
#include "common/Dialogosteste.h"

#include "config/Gerenciadorconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "link/Modbus.h"

#include "simdevice/Dispositivosimulado.h"
#include "transfer/Transferenciacompleta.h"
#include "widgets/Perguntaespera.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// The floor of the requests the device received.
double PisoRequisicoes(const CDispositivoSimulado& dispositivo, bool serial, int baud) {
    double ms = 0;
    for (const auto& r : dispositivo.Requisicoes()) ms += serial ? piso::RtuMs(baud, r) : piso::TcpMs;
    return ms;
}

void Relatar(const char* ligacao, const char* operacao, bool ok, int requisicoes, qint64 ms, double pisoMs) {
    std::printf("%-9s %-6s %-4s %6d %10.1f s %10.1f s %+8.1f %%\n", ligacao, operacao, ok ? "ok" : "FAIL", requisicoes,
                ms / 1000.0, pisoMs / 1000.0, 100.0 * (ms - pisoMs) / pisoMs);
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
    T_progresso_transferencia perguntas;
    perguntas.Perguntar = PerguntarAvisoSimNaoCancelar;
    configuracao.Transferencia().DefinirProgresso(perguntas);
    configuracao.DefinirComunicacao(&comunicacao);
    CDialogosTeste dialogos;  // the data-loss question is answered Yes
    dialogos.respostaPadrao = RespostaCaixa::Sim;

    std::printf("%-9s %-6s %-4s %6s %12s %12s %10s\n", "link", "whole", "", "req", "elapsed", "floor", "overhead");
    // A transfer that failed makes the run fail once every row is printed.
    bool falhou = false;
    struct Ligacao {
        const char* nome;
        bool serial;
    };
    for (const Ligacao& l : {Ligacao{"TCP", false}, Ligacao{"RTU", true}}) {
        if ((l.serial && !rtu) || (!l.serial && !tcp)) continue;
        auto conectar = [&] {
            if (l.serial) {
                if (!comunicacao.ConectarSerial(dispositivo.CaminhoPty(), 8, piso::IndiceBitsParada,
                                                piso::IndiceParidade, 300))
                    return false;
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
        if (l.serial) dispositivo.DefinirVelocidadeLinhaRtu(baud, piso::BitsLinha);
        dispositivo.LimparRequisicoes();
        QElapsedTimer relogio;
        relogio.start();
        const bool escrita = configuracao.SaveConfiguracao() == 1;
        qint64 ms = relogio.elapsed();
        int n = dispositivo.ContarRequisicoes();
        Relatar(l.nome, "write", escrita, n, ms, PisoRequisicoes(dispositivo, l.serial, baud) + 5 * 2000.0);
        falhou = falhou || !escrita;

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
        falhou = falhou || !leitura;
        comunicacao.Desconectar();
    }
    dispositivo.Parar();
    return falhou ? 1 : 0;
}
