// Time per request of the device link against the simulated device, with the real pacing of each
// transport, next to the floor that the fixed pauses and the line set. Run by hand:
//     build/bench/bench_modbus [requests]      (per row; each row is the best of three rounds)
//
// Floors per request:
//   Modbus TCP: the 50 ms pause before each send.
//   Modbus RTU: the 2 ms pause before each attempt, the transmitter hold before RTS drops, and the time
//   the request and its reply take on the wire at the line's rate, a character counted by the line's framing
//   (8 data bits, no parity, one stop bit: 10 bits). The simulated device carries the frames so, as the line
//   would (a pty alone moves them at once).
#include "Pisorequisicao.h"

#include "link/Modbus.h"
#include "link/Modbustcp.h"

#include "simdevice/Dispositivosimulado.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void Relatar(const char* ligacao, const char* operacao, int n, double ms, double pisoMs, int falhas) {
    const double porRequisicao = ms / n;
    std::printf("%-22s %-8s %5d %9.0f ms %9.2f ms %9.2f ms %+8.1f %% %4d\n", ligacao, operacao, n, ms, porRequisicao,
                pisoMs, 100.0 * (porRequisicao - pisoMs) / pisoMs, falhas);
    std::fflush(stdout);
}

// The best of three rounds of n requests, so a moment of other load on the machine weighs less; the
// failures of all rounds are counted.
double Medir(int n, const std::function<bool(int)>& requisicao, int& falhas) {
    falhas = 0;
    double melhor = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < n; ++i)
            if (!requisicao(i)) ++falhas;
        const double ms = relogio.nsecsElapsed() / 1e6;
        if (rodada == 0 || ms < melhor) melhor = ms;
    }
    return melhor;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 40;

    CDispositivoSimulado dispositivo;
    if (!dispositivo.IniciarTcp() || !dispositivo.IniciarRtu(1)) {
        std::fprintf(stderr, "simulated device: %s\n", qPrintable(dispositivo.UltimoErro()));
        return 1;
    }
    for (int r = 0; r < n; ++r) dispositivo.DefinirRegistro(1000 + r, uint16_t(r));

    std::printf("%-22s %-8s %5s %12s %12s %12s %10s %4s\n", "link", "request", "n", "elapsed", "per request", "floor",
                "overhead", "fail");
    int falhas = 0;
    // A request that failed makes the run fail once every row is printed: a row's time is not that of the
    // requests it names.
    int falhasTodas = 0;
    const auto relatar = [&](const char* ligacao, const char* operacao, double ms, double pisoMs) {
        Relatar(ligacao, operacao, n, ms, pisoMs, falhas);
        falhasTodas += falhas;
    };

    CModBusTCP& tcp = CModBusTCP::Instancia();
    if (tcp.Conectar("127.0.0.1", QString::number(dispositivo.PortaTcp()), "1000") != 0) {
        std::fprintf(stderr, "TCP connect failed\n");
        return 1;
    }
    auto tag = [](int registrador, int funcao, int valor) {
        T_tag t;
        t.registrador = registrador;
        t.funcao = funcao;
        t.valor = int16_t(valor);
        return t;
    };
    double ms = Medir(
        n,
        [&](int i) {
            uint16_t v = 0;
            return tcp.Transacao(&v, tag(1000 + i, 3, 0)) == 0;
        },
        falhas);
    relatar("TCP", "read", ms, piso::TcpMs);
    ms = Medir(
        n,
        [&](int i) {
            uint16_t v = uint16_t(i);
            return tcp.Transacao(&v, tag(1000 + i, 6, i)) == 0;
        },
        falhas);
    relatar("TCP", "write", ms, piso::TcpMs);
    tcp.Desconectar();

    CModBus& rtu = CModBus::Instancia();
    struct Linha {
        const char* nome;
        int indiceBaud;
        int timeoutExtra;
    };
    for (const Linha& linha : {Linha{"RTU 256000 (USB page)", 8, 300}, Linha{"RTU 9600", 3, 100}}) {
        if (rtu.AbrirPorta(dispositivo.CaminhoPty(), linha.indiceBaud, linha.timeoutExtra, piso::IndiceBitsParada,
                           piso::IndiceParidade, 3) != 0) {
            std::fprintf(stderr, "pty open failed\n");
            return 1;
        }
        dispositivo.DefinirVelocidadeLinhaRtu(rtu.ObterBaudRate(), piso::BitsLinha);
        ms = Medir(
            n,
            [&](int i) {
                uint16_t v = 0;
                return rtu.Transacao(1, 3, &v, 1, uint32_t(1000 + i)) == 1;
            },
            falhas);
        relatar(linha.nome, "read", ms, piso::RtuMs(rtu.ObterBaudRate(), 7));
        ms = Medir(
            n,
            [&](int i) {
                uint16_t v = uint16_t(i);
                return rtu.Transacao(1, 6, &v, 1, uint32_t(1000 + i)) == 1;
            },
            falhas);
        relatar(linha.nome, "write", ms, piso::RtuMs(rtu.ObterBaudRate(), 8));
        rtu.FecharPorta();
    }
    dispositivo.Parar();
    if (falhasTodas > 0) std::fprintf(stderr, "%d requests failed\n", falhasTodas);
    return falhasTodas > 0 ? 1 : 0;
}
