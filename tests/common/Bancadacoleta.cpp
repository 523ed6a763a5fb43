/*
 * Sets up the lock folder, loads the adapter from the build folder and seeds the simulated device.
 * Conectar starts that device's server lazily. LerColecao lists a collection's channels, selects
 * them all and gathers each block, collecting samples per channel. The destructor undoes this in
 * reverse.
 */
#include "common/Bancadacoleta.h"

#include "common/Ambienteteste.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

CBancadaColeta::CBancadaColeta() {
    // An environment that already names a lock folder is kept, so the programs a test starts share
    // it. Otherwise the bench owns one and later unsets the variable.
    if (qEnvironmentVariableIsEmpty(VariavelPastaTravas)) {
        m_pastaTravas = std::make_unique<QTemporaryDir>();
        qputenv(VariavelPastaTravas, QFile::encodeName(m_pastaTravas->path()));
    }
    DeviceInterface::DefinirPastaBiblioteca(PastaBiblioteca());
    adaptador.reset(CreateDeviceInterface());
    dispositivo.DefinirRegistros(0, {12, 3456, 123});
    dispositivo.DefinirTexto(2520, 8, "LINHA 3");
    dispositivo.DefinirRegistro(745, 1);
}

CBancadaColeta::~CBancadaColeta() {
    if (adaptador) adaptador->Disconnect();
    // This must run before the adapter is reset, because the lookup below only finds the library
    // while it is still loaded.
    DefinirRegistrosPorBloco(0);
    adaptador.reset();
    DeviceInterface::DefinirPastaBiblioteca({});
    if (m_pastaTravas) qunsetenv(VariavelPastaTravas);
}

QString CBancadaColeta::PastaBiblioteca() { return QStringLiteral(VELTRACORDO_BINARY_DIR); }

void CBancadaColeta::DefinirRegistrosPorBloco(int registros) {
    const QByteArray caminho = QFile::encodeName(QDir(PastaBiblioteca()).filePath(VELTRACORDONG_ARQUIVO));
    // RTLD_NOLOAD never loads the file and gives null when it is absent; dlclose drops the
    // reference this call added.
    void* modulo = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!modulo) return;
    if (auto* definir = reinterpret_cast<T_SetMaxRecordsPerBlock*>(dlsym(modulo, "SetMaxRecordsPerBlock")))
        definir(registros);
    dlclose(modulo);
}

bool CBancadaColeta::Conectar(bool serial, int tentativas) {
    if (!adaptador) return false;
    adaptador->Disconnect();
    if (serial) {
        // An empty pty path means the RTU server has not started yet, so it starts only once.
        if (dispositivo.CaminhoPty().isEmpty() && !dispositivo.IniciarRtu(1)) return false;
        adaptador->ConnectSerial(dispositivo.CaminhoPty(), 7, 2, 0, 1, 300, tentativas);
        return adaptador->GetDeviceSerialNumber() != 0;
    }
    if (dispositivo.PortaTcp() == 0 && !dispositivo.IniciarTcp()) return false;
    return adaptador->ConnectEthernet(127, 0, 0, 1, dispositivo.PortaTcp(), 60000, tentativas) != 0;
}

void CBancadaColeta::Acrescentar(TMemoria memoria, const QList<TCanal>& canais, const QDateTime& inicio, int quantidade,
                                 qint64 intervaloMs) {
    // The interval comes before the count here. Channel 2 of record 5 holds 5.2.
    dispositivo.MemoriaMedicoes().Acrescentar(memoria, canais, inicio, intervaloMs, quantidade,
                                              [](int c, int k) { return float(k) + float(c) / 10.0f; });
}

QList<CBancadaColeta::TCanal> CBancadaColeta::Canais(const QStringList& tags) {
    QList<TCanal> canais;
    for (int i = 0; i < tags.size(); ++i) canais.append({1, i, tags[i].toLatin1()});
    return canais;
}

QString CBancadaColeta::PastaSerie(int serie) const { return QDir(Destino()).filePath(QString::number(serie)); }

int CBancadaColeta::TLeitura::ContarAmostras() const {
    int n = 0;
    for (const auto& v : amostras) n += int(v.size());
    return n;
}

CBancadaColeta::TLeitura CBancadaColeta::LerColecao(double inicio, double fim, int serie) {
    TLeitura leitura;
    T_LISTA_CANAIS lista = adaptador->LookForAvailableChannels(Destino(), serie, inicio, fim);
    for (int i = 0; i < lista.quantidade; ++i) {
        lista.elementos[i].selecionado = 1;
        leitura.canais << NomeElemento(lista.elementos[i]);
    }
    leitura.blocos = adaptador->GetAmountBlocks();
    // Blocks are numbered from 1. A failed gather stops the loop, leaving registrosPorBloco
    // shorter than blocos.
    for (int b = 1; b <= leitura.blocos; ++b) {
        if (!adaptador->GatherData(lista.quantidade, lista.elementos, b)) break;
        int registros = 0;
        for (int i = 0; i < lista.quantidade; ++i) {
            const int indice = adaptador->GetChannelIndex(&lista.elementos[i]);
            if (indice < 0) continue;
            const int n = adaptador->GetAmountOfData(indice);
            // A block's record count is the most any channel returned, so channels with 3 and 5
            // samples give 5.
            registros = qMax(registros, n);
            for (int j = 0; j < n; ++j) leitura.amostras[leitura.canais[i]].append(*adaptador->GetValue(indice, j));
        }
        leitura.registrosPorBloco << registros;
    }
    return leitura;
}
