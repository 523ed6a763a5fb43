// One diagnostics cycle against the simulated device with the link's real pacing, next to the floor that
// pacing alone sets. Run by hand:
//     build/bench/bench_diagnostico [tcp|rtu] [cycles]     (default: both links, 3 cycles each)
//
// A cycle is what the diagnostics screen asks of a device: the identity, the status (with an SD card),
// the alarm states, and the live values of a full configuration (8 analog, 8 digital, 64 remote with the
// RS485 port as master, 128 virtual channels): 29 + 30 + 2 + 352 = 413 requests of one register.
//
// Floors per request (Pisorequisicao.h): Modbus TCP the 50 ms pause before each send; Modbus RTU (the USB
// page, 256000 baud, the simulated device carrying the frames at that rate) the 2 ms pause before each
// attempt, the transmitter hold and the request's and the reply's characters on the wire.
#include "Pisorequisicao.h"
#include "config/Gerenciadorconfiguracao.h"
#include "core/Espera.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesseriais.h"
#include "link/Modbus.h"

#include "simdevice/Diagnosticosimulado.h"
#include "simdevice/Dispositivosimulado.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Every channel of every kind enabled and tagged, the RS485 port as master.
void DefinirConfiguracaoCompleta(CDispositivoSimulado& d) {
    CDiagnosticoSimulado::DefinirIdentidade(d);
    d.DefinirRegistro(1504, ModoSerialMestre);
    d.DefinirRegistro(1466, 0x00FF);
    d.DefinirRegistro(1467, 0x00FF);
    d.DefinirRegistros(1468, QVector<uint16_t>(4, 0xFFFF));
    d.DefinirRegistros(1472, QVector<uint16_t>(8, 0xFFFF));
    for (int i = 0; i < 8; ++i) d.DefinirTexto(2528 + 8 * i, 8, "Analog " + QByteArray::number(i + 1));
    for (int i = 0; i < 8; ++i) d.DefinirTexto(2592 + 8 * i, 8, "Digital " + QByteArray::number(i + 1));
    for (int i = 0; i < 64; ++i) d.DefinirTexto(2656 + 8 * i, 8, "Remote " + QByteArray::number(i + 1));
    for (int i = 0; i < 128; ++i) d.DefinirTexto(3168 + 8 * i, 8, "Virtual " + QByteArray::number(i + 1));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString escolha;
    int ciclos = 3;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        bool numero = false;
        const int n = a.toInt(&numero);
        if (numero)
            ciclos = std::max(1, n);
        else
            escolha = a;
    }
    const bool tcp = escolha.isEmpty() || escolha == "tcp";
    const bool rtu = escolha.isEmpty() || escolha == "rtu";

    CDispositivoSimulado dispositivo;
    CDiagnosticoSimulado::Instalar(dispositivo);
    DefinirConfiguracaoCompleta(dispositivo);
    if ((tcp && !dispositivo.IniciarTcp()) || (rtu && !dispositivo.IniciarRtu(1))) {
        std::fprintf(stderr, "simulated device: %s\n", qPrintable(dispositivo.UltimoErro()));
        return 1;
    }
    CGerenciadorComunicacao comunicacao;
    CGerenciadorConfiguracao configuracao;
    configuracao.DefinirComunicacao(&comunicacao);

    std::printf("%-5s %-6s %5s %6s %12s %12s %10s\n", "link", "cycle", "", "req", "elapsed", "floor", "overhead");
    // A cycle that failed makes the run fail once every row is printed.
    bool falhou = false;
    struct Ligacao {
        const char* nome;
        bool serial;
    };
    for (const Ligacao& l : {Ligacao{"TCP", false}, Ligacao{"RTU", true}}) {
        if ((l.serial && !rtu) || (!l.serial && !tcp)) continue;
        const bool conectado =
            l.serial ? comunicacao.ConectarSerial(dispositivo.CaminhoPty(), 8, piso::IndiceBitsParada,
                                                  piso::IndiceParidade, 300)
                     : comunicacao.ConectarEthernet("127.0.0.1", QString::number(dispositivo.PortaTcp()), "1000", "0");
        if (!conectado) {
            std::fprintf(stderr, "%s: connect failed\n", l.nome);
            return 1;
        }
        if (l.serial) {
            comunicacao.ObterGerenciadorSerial()->DefinirEnderecoModbus(1);
            dispositivo.DefinirVelocidadeLinhaRtu(CModBus::Instancia().ObterBaudRate(), piso::BitsLinha);
        }

        // The channel tables the live values are looked up in, read once without the pauses (the screen
        // reads them when it opens; that read is the configuration read's, measured by its own benchmark).
        CEspera::DefinirDormidor([](int) {});
        const bool canais = configuracao.LoadDiagCanais();
        CEspera::DefinirDormidor({});
        if (!canais) {
            std::fprintf(stderr, "%s: channel read failed\n", l.nome);
            return 1;
        }
        T_mapa_canais todos;
        const T_TDIAGINFOCANAL info = configuracao.ObterDiagInfoCanal();
        for (const auto& c : info.SecaoAnalogica.Canais) todos.insert(c.Tag, tcAnalogico);
        for (const auto& c : info.SecaoDigital.Canais) todos.insert(c.Tag, tcDigital);
        for (const auto& c : info.SecaoRemota.Canais) todos.insert(c.Tag, tcRemoto);
        for (const auto& c : info.SecaoVirtual.Canais) todos.insert(c.Tag, tcVirtual);

        for (int k = 1; k <= ciclos; ++k) {
            dispositivo.LimparRequisicoes();
            QElapsedTimer relogio;
            relogio.start();
            const bool ok = configuracao.LoadDiagInfoGeral() && configuracao.LoadDiagValrGeral() &&
                            configuracao.LoadDiagStatusAlarmes() && configuracao.LoadDiagValores(todos) &&
                            configuracao.ObterDiagValores().size() == todos.size();
            const qint64 ms = relogio.elapsed();
            const QList<CDispositivoSimulado::Requisicao> pedidos = dispositivo.Requisicoes();
            const int n = int(pedidos.size());
            double piso = 0;
            for (const auto& r : pedidos)
                piso += l.serial ? piso::RtuMs(CModBus::Instancia().ObterBaudRate(), r) : piso::TcpMs;
            std::printf("%-5s %-6d %-5s %6d %10.2f s %10.2f s %+8.1f %%\n", l.nome, k, ok ? "ok" : "FAIL", n,
                        ms / 1000.0, piso / 1000.0, 100.0 * (ms - piso) / piso);
            std::fflush(stdout);
            falhou = falhou || !ok;
        }
        comunicacao.Desconectar();
    }
    dispositivo.Parar();
    return falhou ? 1 : 0;
}
