// veltracordo-sim: the simulated Veltracordo device, standalone, so the program can be tried without one.

#include "Diagnosticosimulado.h"
#include "Dispositivosimulado.h"
#include "Memoriamedicoes.h"

#include "core/Datahora.h"
#include "core/Stringutils.h"

#include <QDateTime>

#include <QString>
#include <QStringList>

#include <pthread.h>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

void Uso(FILE* saida) {
    std::fprintf(
        saida,
        "usage: veltracordo-sim [--tcp [PORT]] [--rtu [PATH]] [--slave N] [--preset FILE] [--blank]\n"
        "                       [--no-records] [--keep-logging [N]] [--real-rate [BAUD]]\n"
        "                       [--verbose]\n"
        "\n"
        "  --tcp [PORT]    Modbus TCP server on 127.0.0.1 (default port 1502; 0 lets the system choose)\n"
        "  --rtu [PATH]    Modbus RTU slave on a socat pty pair; the program opens PATH as its serial\n"
        "                  port (default: a path in a temporary folder, printed at start)\n"
        "  --slave N       RTU slave address, 1 to 247 (default 1)\n"
        "  --preset FILE   register values to start with: lines \"register value [value ...]\"\n"
        "  --blank         without the identity and the small configuration it starts with (the clock\n"
        "                  still ticks; a preset is applied over either)\n"
        "  --no-records    start with empty logging memories (default: a day of records in the flash\n"
        "                  memory and two days before it on the SD card, logged with the start\n"
        "                  values' logging configuration, or a default one when they flag no channel)\n"
        "  --keep-logging [N]  go on logging while the records are read: one record more (the last one\n"
        "                  again, one interval later) after every N reads of the record window (default 50)\n"
        "  --real-rate [BAUD]  carry the RTU frames at a line's real rate, 11 bits a character, as a\n"
        "                  real line does (default 256000, the device's USB port; a pty alone moves them at once)\n"
        "  --verbose       print every request\n"
        "With neither --tcp nor --rtu both run. Stops on Ctrl+C (SIGINT) or SIGTERM.\n");
}

// One message on standard error, what an argument or a path brings that a terminal would act on escaped.
void EscreverErro(const QString& mensagem) {
    const QByteArray linha = QStringLiteral("veltracordo-sim: %1\n").arg(EscaparCaracteresOcultos(mensagem)).toUtf8();
    std::fwrite(linha.constData(), 1, std::size_t(linha.size()), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults apply when no option changes them: no verbose output, the identity and
    // demonstration configuration loaded, records generated, no logging during reads, frames at
    // pty speed, TCP port 1502 and slave 1.
    bool tcp = false, rtu = false, detalhado = false, vazio = false, registros = true;
    int leiturasPorMedicao = 0;
    int baudLinha = 0;
    quint16 porta = 1502;
    int escravo = 1;
    QString caminhoPty, preset;

    const QStringList args = [&] {
        QStringList l;
        // Arguments are decoded with the locale's encoding, so a path given in it reaches the
        // device as typed.
        for (int i = 1; i < argc; ++i) l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    // A following argument counts as the option's value only when it does not start with '-'. So
    // "--tcp --rtu" keeps port 1502 and enables both, and a negative number is never taken as a
    // value.
    auto temValor = [&](qsizetype i) { return i + 1 < args.size() && !args[i + 1].startsWith(u'-'); };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        bool ok = true;
        if (a == QLatin1String("--tcp")) {
            tcp = true;
            if (temValor(i)) {
                // A non-number or a port above 65535 clears ok. The value is stored anyway, but
                // the bad argument ends the run below.
                const uint p = args[++i].toUInt(&ok);
                ok = ok && p <= 65535;
                porta = quint16(p);
            }
        } else if (a == QLatin1String("--rtu")) {
            rtu = true;
            if (temValor(i)) caminhoPty = args[++i];
        } else if (a == QLatin1String("--slave") && i + 1 < args.size()) {
            escravo = args[++i].toInt(&ok);
            ok = ok && escravo >= 1 && escravo <= 247;
        } else if (a == QLatin1String("--preset") && i + 1 < args.size()) {
            preset = args[++i];
        } else if (a == QLatin1String("--blank")) {
            vazio = true;
        } else if (a == QLatin1String("--no-records")) {
            registros = false;
        } else if (a == QLatin1String("--keep-logging")) {
            // Given bare, the option means 50 reads per extra record. A given value must be at
            // least 1.
            leiturasPorMedicao = 50;
            if (temValor(i)) {
                leiturasPorMedicao = args[++i].toInt(&ok);
                ok = ok && leiturasPorMedicao >= 1;
            }
        } else if (a == QLatin1String("--real-rate")) {
            // Given bare, the rate is 256000. A given value must lie between 300 and 4000000.
            baudLinha = 256000;
            if (temValor(i)) {
                baudLinha = args[++i].toInt(&ok);
                ok = ok && baudLinha >= 300 && baudLinha <= 4000000;
            }
        } else if (a == QLatin1String("--verbose") || a == QLatin1String("-v")) {
            detalhado = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            Uso(stdout);
            return 0;
        } else {
            ok = false;
        }
        // Any bad argument stops at once with exit code 2, before any signal is blocked or device
        // is made.
        if (!ok) {
            EscreverErro(QStringLiteral("bad argument \"%1\"").arg(a));
            Uso(stderr);
            return 2;
        }
    }
    // Naming neither transport runs both, as the usage text says.
    if (!tcp && !rtu) tcp = rtu = true;

    // SIGINT and SIGTERM are taken by sigwait below; block them before any thread starts so none of the
    // server threads is interrupted instead.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    CDispositivoSimulado dispositivo;
    // A running logger: its clock ticks, the enabled channels' values move, the logging commands act.
    CDiagnosticoSimulado::Instalar(dispositivo);
    // Instalar runs even with --blank, so the clock and logging behaviour are always present. Only
    // the starting identity and configuration are skipped.
    if (!vazio) {
        CDiagnosticoSimulado::DefinirIdentidade(dispositivo);
        CDiagnosticoSimulado::DefinirConfiguracaoDemonstracao(dispositivo);
    }
    // The preset is applied after the identity and configuration, so its values override them. A
    // file that fails to load ends the run with exit code 1.
    if (!preset.isEmpty()) {
        QString erro;
        if (!dispositivo.CarregarArquivoRegistros(preset, &erro)) {
            EscreverErro(erro);
            return 1;
        }
    }
    if (registros) {
        namespace C = ConfiguracaoLogSimulada;
        using M = CMemoriaMedicoes::TMemoria;
        const QDateTime agora = QDateTime::currentDateTime();
        // With no channel flagged for logging in the start values, the default logging setup is
        // applied as of now instead of generating records from the current configuration.
        if (C::CanaisRegistrados(dispositivo).isEmpty()) {
            C::AplicarPredefinicao(dispositivo, agora);
        } else {
            // Records per day are the day in milliseconds over the logging interval. If that gives
            // 1440, the SD card gets 2880 records starting three days ago and the flash gets 1440
            // starting one day ago, so the card's span ends where the flash's begins. The caps of
            // 200000 and 100000 bound very short intervals.
            const int porDia = int(CDataHora::MsPorDia / C::IntervaloMs(dispositivo));
            C::GerarMedicoes(dispositivo, M::CartaoSD, std::min(2 * porDia, 200000), agora.addDays(-3));
            C::GerarMedicoes(dispositivo, M::Flash, std::min(porDia, 100000), agora.addDays(-1));
        }
    }
    // The value is 0 when --keep-logging was not given.
    dispositivo.MemoriaMedicoes().DefinirMedicaoDuranteLeitura(leiturasPorMedicao);
    // The value is 0 when --real-rate was not given, which leaves the pty moving frames at once.
    dispositivo.DefinirVelocidadeLinhaRtu(baudLinha);
    if (detalhado) {
        // The observer gets every request. Functions other than 3 and 6 are reported as
        // unsupported.
        dispositivo.DefinirObservador([](const CDispositivoSimulado::Requisicao& r) {
            const char* via = r.tcp ? "TCP unit" : "RTU slave";
            if (r.funcao == 3)
                std::printf("%s %d: read %d, %d register(s)\n", via, r.unidade, r.endereco, r.quantidade);
            else if (r.funcao == 6)
                std::printf("%s %d: write %d := %u\n", via, r.unidade, r.endereco, unsigned(r.valor));
            else
                std::printf("%s %d: function %d (not supported)\n", via, r.unidade, r.funcao);
            // Flushed per request so the lines appear at once even when stdout is a pipe or a file
            // and therefore fully buffered.
            std::fflush(stdout);
        });
    }
    // TCP starts before RTU. Either failing prints the device's last error and exits with 1.
    if (tcp && !dispositivo.IniciarTcp(porta)) {
        EscreverErro(dispositivo.UltimoErro());
        return 1;
    }
    if (rtu && !dispositivo.IniciarRtu(escravo, caminhoPty)) {
        EscreverErro(dispositivo.UltimoErro());
        return 1;
    }

    std::printf("Simulated Veltracordo device running; stop it with Ctrl+C.\n");
    // The counts are read after generation, so they show what --no-records, the preset and the
    // logging configuration produced.
    std::printf("  Logged records: %d in the flash memory, %d on the SD card\n",
                dispositivo.MemoriaMedicoes().QuantidadeMedicoes(CMemoriaMedicoes::TMemoria::Flash),
                dispositivo.MemoriaMedicoes().QuantidadeMedicoes(CMemoriaMedicoes::TMemoria::CartaoSD));
    if (tcp)
        std::printf("  Modbus TCP: address 127.0.0.1 port %u (any unit identifier)\n",
                    unsigned(dispositivo.PortaTcp()));
    if (rtu)
        std::printf("  Modbus RTU: slave %d on serial port %s (any baud rate, parity and stop bits)\n",
                    dispositivo.EscravoRtu(), qPrintable(dispositivo.CaminhoPty()));
    if (rtu && baudLinha > 0) std::printf("  RTU frames carried at %d baud\n", baudLinha);
    std::fflush(stdout);

    int sinal = 0;
    // Blocks until SIGINT or SIGTERM arrives. Both are blocked everywhere, so they are taken here
    // rather than ending the process, and Parar runs before exit.
    sigwait(&sinais, &sinal);
    dispositivo.Parar();
    std::printf("Stopped.\n");
    return 0;
}
