// Downloading a large log through the download library from the in-process simulated device, over Modbus
// TCP and over a pty as the device's USB port (256000 baud, 8N1), then reading the collection back block by
// block. Run by hand: build/bench/bench_coleta [records]   (default 125000 records of 8 channels: 1,000,000
// samples)
//
// Floors. The wire alone sets how fast records can come:
//   Modbus RTU: every byte of every request and reply at 256000 baud, counted by the line's framing (the USB
//   port's: 8 data bits, no parity, one stop bit; Pisorequisicao.h), plus the 3.5-character silence that ends
//   each frame (1.75 ms above 19200 baud). A pty carries bytes without any line timing, so
//   over it the measured rate may pass that floor: the floor is what a real USB line caps it at.
//   Modbus TCP: the same bytes with TCP/IP and Ethernet framing (78 bytes a segment) on a 100 Mbit/s link.
#include "Pisorequisicao.h"

#include "common/Bancadacoleta.h"

#include "download/Deviceinterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr double BaudUsb = 256000;
constexpr double SilencioRtuS = 0.00175;
constexpr double EthernetBitsS = 100e6;
constexpr int EnquadramentoEthernet = 78;  // Ethernet header, FCS, preamble, gap, IPv4 and TCP headers

struct TFio {
    qint64 bytes = 0;
    qint64 quadros = 0;
};

// Bytes and frames the recorded requests and their replies put on the wire.
TFio ContarFio(const CDispositivoSimulado& d, bool tcp) {
    TFio fio;
    for (const auto& r : d.Requisicoes()) {
        const int pedido = tcp ? 12 : 8;
        const int resposta = r.funcao == 3 ? (tcp ? 9 : 5) + 2 * r.quantidade : pedido;
        fio.bytes += pedido + resposta;
        fio.quadros += 2;
    }
    return fio;
}

double PisoS(const TFio& fio, bool tcp) {
    if (tcp) return double(fio.bytes + fio.quadros * EnquadramentoEthernet) * 8 / EthernetBitsS;
    return double(fio.bytes) * piso::BitsLinha / BaudUsb + double(fio.quadros) * SilencioRtuS;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    constexpr int Canais = 8;

    CBancadaColeta b;
    if (!b.Valida()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(DeviceInterface::ObterCaminhoBiblioteca()));
        return 1;
    }
    QStringList tags;
    for (int c = 1; c <= Canais; ++c) tags << QStringLiteral("Canal %1").arg(c);
    b.Acrescentar(CMemoriaMedicoes::TMemoria::Flash, CBancadaColeta::Canais(tags),
                  QDateTime(QDate(2024, 1, 1), QTime(0, 0)), registros, 1000);
    const qint64 amostras = qint64(registros) * Canais;
    std::printf(
        "log: %d records of %d channels (%lld samples), %lld words\n", registros, Canais,
        static_cast<long long>(amostras),
        static_cast<long long>(b.dispositivo.MemoriaMedicoes().TamanhoPalavras(CMemoriaMedicoes::TMemoria::Flash)));
    std::printf("%-24s %9s %10s %12s %12s %12s %8s\n", "link", "requests", "wire", "elapsed", "records/s",
                "floor rec/s", "x floor");
    // A download that failed, or samples missing from the read-back, make the run fail once it is done: its
    // figures are not those of the work they name.
    bool falhou = false;

    for (const bool serial : {false, true}) {
        if (!b.Conectar(serial)) {
            std::fprintf(stderr, "cannot connect (%s)\n", serial ? "RTU" : "TCP");
            return 1;
        }
        b.dispositivo.LimparRequisicoes();
        QTemporaryDir destino;
        QElapsedTimer relogio;
        relogio.start();
        const int codigo = b.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 0);
        const double s = relogio.nsecsElapsed() / 1e9;
        const TFio fio = ContarFio(b.dispositivo, !serial);
        const double piso = PisoS(fio, !serial);
        if (codigo != 1) std::fprintf(stderr, "the download failed with code %d\n", codigo);
        falhou = falhou || codigo != 1;
        std::printf("%-24s %9lld %8.1f MB %10.2f s %12.0f %12.0f %8.2f%s\n",
                    serial ? "RTU pty, 256000 baud" : "TCP 127.0.0.1", static_cast<long long>(fio.quadros / 2),
                    fio.bytes / 1e6, s, registros / s, registros / piso, piso / s, codigo == 1 ? "" : "  FAILED");
        if (serial) break;

        // Reading the collection back: the channels of the whole period, then every block, every channel.
        for (const int limite : {10000, 1000}) {
            CBancadaColeta::DefinirRegistrosPorBloco(limite);
            relogio.restart();
            T_LISTA_CANAIS lista =
                b.adaptador->LookForAvailableChannels(destino.path(), CBancadaColeta::Serie, -1e6, 1e6);
            const double consulta = relogio.nsecsElapsed() / 1e9;
            for (int i = 0; i < lista.quantidade; ++i) lista.elementos[i].selecionado = 1;
            CListasAmostras listas(lista);
            T_ESTADO_BLOCO estado;
            estado.adaptador = b.adaptador.get();
            estado.canais = &lista;
            estado.listas = &listas;
            estado.quantidadeBlocos = b.adaptador->GetAmountBlocks();
            qint64 lidas = 0;
            relogio.restart();
            for (int bloco = 1; bloco <= estado.quantidadeBlocos; ++bloco) {
                CarregarBloco(estado, bloco);
                for (int i = 0; i < listas.Quantidade(); ++i)
                    if (const TListaAmostras* l = listas.Lista(i)) lidas += l->size();
            }
            const double blocos = relogio.nsecsElapsed() / 1e9;
            std::printf(
                "read back, %5d rec/block: channel query %.2f s, %d blocks %.2f s, %lld samples (%.0f samples/s)%s\n",
                limite, consulta, estado.quantidadeBlocos, blocos, static_cast<long long>(lidas), lidas / blocos,
                lidas == amostras ? "" : "  MISSING SAMPLES");
            falhou = falhou || lidas != amostras;
        }
        CBancadaColeta::DefinirRegistrosPorBloco(0);
        std::printf("collection database: %.1f MB\n", QFileInfo(destino.filePath("123456/coleta.db")).size() / 1e6);
    }
    return falhou ? 1 : 0;
}
