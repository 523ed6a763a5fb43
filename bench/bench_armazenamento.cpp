// The download's cost over the transfer: a download through the library from the in-process simulated
// device over Modbus TCP (127.0.0.1), beside its anchor, a minimal libmodbus loop that reads the same
// record window with the same requests and keeps the words in memory. Run by hand:
// build/bench/bench_armazenamento [records]   (default 125,000 records of 8 channels: 1,000,000 samples)
//
// Rows: the loop; the first download into an empty collection folder; the same download again (every
// sample there already: nothing new is stored); the store's size a sample. Each is the median of its
// rounds, the three taken in turn in every round, so that a busy moment of the machine weighs on one round
// of each rather than on one row.
#include "common/Bancadacoleta.h"

#include "Janelamedicoes.h"
#include "download/Deviceinterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <modbus.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace J = JanelaMedicoes;

namespace {

constexpr int Canais = 8;
constexpr int Rodadas = 5;

// The same requests as the library: open, the header, then the banks in reads of 125 registers, each bank
// checked once read. The words are only kept. Seconds, or a negative number on failure.
double LacoMinimo(quint16 porta, std::size_t& palavrasLidas) {
    modbus_t* c = modbus_new_tcp("127.0.0.1", porta);
    if (!c || modbus_set_slave(c, 255) < 0 || modbus_connect(c) < 0) return -1;
    QElapsedTimer relogio;
    relogio.start();
    uint16_t cab[J::QuantidadeCabecalho] = {};
    bool ok = modbus_write_register(c, J::Comando, J::AbrirFlash) == 1 &&
              modbus_read_registers(c, J::Comando, J::QuantidadeCabecalho, cab) == J::QuantidadeCabecalho;
    const uint32_t tamanho = (uint32_t(cab[4]) << 16) | cab[5];
    const uint32_t porBanco = cab[7];
    std::vector<uint16_t> palavras;
    uint32_t lidas = 0;
    int64_t bancoAtual = cab[6];
    while (ok && lidas < tamanho) {
        const uint32_t banco = lidas / porBanco, deslocamento = lidas % porBanco;
        if (banco != bancoAtual) {
            ok = modbus_write_register(c, J::Banco, uint16_t(banco)) == 1;
            bancoAtual = banco;
        }
        const uint32_t n = std::min({uint32_t(J::MaximoPorRequisicao), porBanco - deslocamento, tamanho - lidas});
        palavras.resize(lidas + n);
        ok = ok && modbus_read_registers(c, J::Dados + int(deslocamento), int(n), palavras.data() + lidas) == int(n);
        lidas += n;
        if (ok && (lidas == tamanho || lidas % porBanco == 0)) {
            uint16_t v[J::QuantidadeVerificacao];
            ok = modbus_read_registers(c, J::Banco, J::QuantidadeVerificacao, v) == J::QuantidadeVerificacao;
        }
    }
    const double s = relogio.nsecsElapsed() / 1e9;
    modbus_close(c);
    modbus_free(c);
    palavrasLidas = palavras.size();
    return ok ? s : -1;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    CBancadaColeta b;
    if (!b.Valida()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(DeviceInterface::ObterCaminhoBiblioteca()));
        return 1;
    }
    QStringList tags;
    for (int c = 1; c <= Canais; ++c) tags << QStringLiteral("Canal %1").arg(c);
    b.Acrescentar(CMemoriaMedicoes::TMemoria::Flash, CBancadaColeta::Canais(tags),
                  QDateTime(QDate(2024, 1, 1), QTime(0, 0)), registros, 1000);
    if (!b.Conectar(false)) {
        std::fprintf(stderr, "cannot connect (TCP)\n");
        return 1;
    }
    const qint64 amostras = qint64(registros) * Canais;
    std::printf("log: %d records of %d channels (%lld samples); median of %d rounds\n", registros, Canais,
                (long long)amostras, Rodadas);

    std::vector<double> lacos, primeiras, repetidas;
    double bytes = 0;
    std::size_t palavras = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        const double s = LacoMinimo(b.dispositivo.PortaTcp(), palavras);
        if (s < 0) {
            std::fprintf(stderr, "the minimal loop's read failed\n");
            return 1;
        }
        lacos.push_back(s);
        QTemporaryDir destino;
        QElapsedTimer relogio;
        relogio.start();
        // A download that fails says its code; the library says why beside it when the reason lies in a file
        // (a device or collection another download holds, a folder that takes no records).
        const auto baixar = [&](const char* qual) {
            const int codigo = b.adaptador->DownloadFlash(CBancadaColeta::Serie, destino.path(), 0);
            if (codigo != 1) std::fprintf(stderr, "the %s download failed with code %d\n", qual, codigo);
            return codigo == 1;
        };
        if (!baixar("first")) return 1;
        primeiras.push_back(relogio.nsecsElapsed() / 1e9);
        relogio.restart();
        if (!baixar("repeated")) return 1;
        repetidas.push_back(relogio.nsecsElapsed() / 1e9);
        bytes = double(QFileInfo(destino.filePath("123456/coleta.db")).size());
    }
    const double laco = Mediana(lacos), primeira = Mediana(primeiras), repetida = Mediana(repetidas);
    std::printf("%-40s %10s %8s\n", "", "s", "x loop");
    std::printf("%-40s %10.3f %8.2f   (%zu words)\n", "minimal libmodbus loop (anchor)", laco, 1.0, palavras);
    std::printf("%-40s %10.3f %8.2f\n", "download, first (into an empty folder)", primeira, primeira / laco);
    std::printf("%-40s %10.3f %8.2f\n", "download, repeated (all there already)", repetida, repetida / laco);
    std::printf("store: %.1f MB, %.1f bytes a sample\n", bytes / 1e6, bytes / double(amostras));
    return 0;
}
