#pragma once
// The program's only door to the download library (VeltracordoNG.h): it loads the library, keeps its 24
// entry points and offers one operation per entry. The library is loaded by absolute path from the
// program's own folder, never by bare name, never from the current folder or a search path, so no other
// file of that name can take its place.
//
// Also here: the sample lists that the table, chart and export views fill block by block, their block
// state, and the block-loading procedure the three share.

#include "VeltracordoNG.h"

#include "link/Conectorcoleta.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The adapter could not be made: the library or one of its entries is missing.
class CErroBiblioteca : public std::runtime_error {
public:
    CErroBiblioteca() : std::runtime_error("DLL Load Error") {}
};

class DeviceInterface {
public:
    // Loads and initialises the library; throws CErroBiblioteca ("DLL Load Error") when it cannot.
    DeviceInterface();
    // Destroys the library's state and unloads it. Owners call Disconnect first.
    ~DeviceInterface();
    DeviceInterface(const DeviceInterface&) = delete;
    DeviceInterface& operator=(const DeviceInterface&) = delete;

    // The folder the library is loaded from: the program's own. Tests may name another absolute folder
    // (an empty text restores the program's); a relative one is refused.
    static QString ObterPastaBiblioteca();
    static bool DefinirPastaBiblioteca(const QString& pastaAbsoluta);
    static QString ObterCaminhoBiblioteca();
    // The lock file the library holds while it downloads device `serie` (VeltracordoNG.h, Devices), where the
    // kernel's table of locks tells which process holds the device.
    static QString ObterArquivoTravaDispositivo(int serie);

    // Loads the library and looks its 24 entries up in their fixed order; the first one missing refuses
    // the whole library, which is unloaded again. True when all were found.
    bool CarregarBiblioteca();

    // One operation per entry: arguments passed unchanged, 8-bit results sign-extended. Folder texts go
    // whole, as the file system's 8-bit names.
    int ConnectSerial(const QString& porta, int baud, int paridade, int bitsParada, int enderecoModbus, int timeoutMs,
                      int tentativas);
    int ConnectEthernet(int octeto1, int octeto2, int octeto3, int octeto4, int porta, int intervaloReconexaoMs,
                        int tentativas);
    int Disconnect();
    // The device's tag; "0" when the library could not read it (callers take "0" as no tag).
    QString GetDeviceTag();
    int GetDeviceSerialNumber();
    int GetDeviceFirmwareVersion();
    int IsSDCardAvailable();
    int DownloadFlash(int serie, const QString& destino, uint8_t apagar);
    int DownloadWholeSD(int serie, const QString& destino, uint8_t apagar);
    int DownloadSD(double inicio, double fim, int serie, const QString& destino, uint8_t apagar);
    int DownloadFromFolder(const QString& origem, int reservado, const QString& destino, uint8_t apagar);
    int GetProgressPercentage();
    T_LISTA_CANAIS LookForAvailableChannels(const QString& pasta, int serie, double inicio, double fim);
    int GatherData(int quantidade, T_ELEMENTO_CANAL* elementos, int bloco);
    int GetAmountBlocks();
    int GetBlockSize(int bloco);
    int GetChannelIndex(const T_ELEMENTO_CANAL* elemento);
    int GetAmountOfData(int indice);
    const T_AMOSTRA* GetValue(int indice, int amostra);
    int GetInterval(const QString& pasta, int serie, double* primeiro, double* ultimo);

private:
    void Descarregar();

    // Entry addresses, in the adapter's order.
    T_ConnectSerial* m_ConnectSerial = nullptr;
    T_ConnectEthernet* m_ConnectEthernet = nullptr;
    T_Disconnect* m_Disconnect = nullptr;
    T_GetDeviceTag* m_GetDeviceTag = nullptr;
    T_GetDeviceSerialNumber* m_GetDeviceSerialNumber = nullptr;
    T_GetDeviceFirmwareVersion* m_GetDeviceFirmwareVersion = nullptr;
    T_IsSDCardAvailable* m_IsSDCardAvailable = nullptr;
    T_DownloadFlash* m_DownloadFlash = nullptr;
    T_DownloadWholeSD* m_DownloadWholeSD = nullptr;
    T_DownloadSD* m_DownloadSD = nullptr;
    T_DownloadFromFolder* m_DownloadFromFolder = nullptr;
    T_Init* m_Init = nullptr;
    T_Destroy* m_Destroy = nullptr;
    T_LookForAvailableChannels* m_LookForAvailableChannels = nullptr;
    T_GatherData* m_GatherData = nullptr;
    T_GetAmountBlocks* m_GetAmountBlocks = nullptr;
    T_GetBlockSize* m_GetBlockSize = nullptr;
    T_GetChannelIndex* m_GetChannelIndex = nullptr;
    T_GetAmountOfData* m_GetAmountOfData = nullptr;
    T_GetValue* m_GetValue = nullptr;
    T_GetInterval* m_GetInterval = nullptr;
    T_GetProgressPercentage* m_GetProgressPercentage = nullptr;
    T_SetPointerPercentage* m_SetPointerPercentage = nullptr;
    T_GetDllVersion* m_GetDllVersion = nullptr;
    void* m_Modulo = nullptr;
};

// A new adapter with the library loaded and initialised, or null when the library or an entry is missing
// (the caller then shows "DLL Load Error").
DeviceInterface* CreateDeviceInterface();

// A channel element's name as text (the library's names are Windows-1252).
QString NomeElemento(const T_ELEMENTO_CANAL& elemento);

// The connection dialog's download-mode connector, calling into the adapter (which it does not own).
CConectorColeta CriarConectorColeta(DeviceInterface* adaptador);

// ---------------------------------------------------------------------------------------------------------
// Sample lists: one entry per channel element, in element order. A selected channel's entry holds the
// addresses of its samples in the block loaded last (addresses into the library, valid until the next
// block is loaded); an unselected channel has no entry.

using TListaAmostras = QVector<const T_AMOSTRA*>;

class CListasAmostras {
public:
    CListasAmostras() = default;
    // One empty list for every element whose selected flag is set, none for the others.
    explicit CListasAmostras(const T_LISTA_CANAIS& canais);

    int Quantidade() const { return int(m_listas.size()); }
    // Null for an unselected channel or an index out of range.
    TListaAmostras* Lista(int elemento);
    const TListaAmostras* Lista(int elemento) const;

private:
    std::vector<std::optional<TListaAmostras>> m_listas;
};

// What a view holds to load its blocks: the adapter, the channel list and the sample lists it was lent, the
// block count (the last GetAmountBlocks), the current block (1..N), and the reference: the sample count and
// the element index of the last selected channel, in list order, that had samples in the block loaded last.
struct T_ESTADO_BLOCO {
    DeviceInterface* adaptador = nullptr;
    T_LISTA_CANAIS* canais = nullptr;
    CListasAmostras* listas = nullptr;
    int quantidadeBlocos = 0;
    int blocoAtual = 0;
    int amostrasReferencia = 0;
    int canalReferencia = 0;
    // Runs the library's gather of a block, which reads the collection and waits, up to the store's 10 s, for
    // another program holding it: empty, the call runs right here; a screen runs it where its windows keep
    // painting meanwhile. Whatever runs it returns only once the call has, so the adapter and the library are
    // touched from one thread at a time; the call touches nothing but them.
    std::function<void(const std::function<void()>& chamada)> chamarBiblioteca;
};

// Loads block `bloco` into the sample lists. Every selected channel's list is emptied first, so a channel
// absent from the block, or a gather that fails, leaves an empty list and never the addresses of an earlier
// block's samples, which the library has freed. The gather runs through the state's chamarBiblioteca;
// `processarMensagens` runs after each channel (the window keeps painting). False when the library did not
// gather the block; errors end the loading silently.
bool CarregarBloco(T_ESTADO_BLOCO& estado, int bloco, const std::function<void()>& processarMensagens = {});

// Where a channel element's samples of the gathered block are in the library: its index there (-1 for none)
// and its sample count.
struct T_AMOSTRAS_BLOCO {
    int indice = -1;
    int quantidade = 0;
};

// Gathers block `bloco` as CarregarBloco does (the lists emptied, the block and the reference set) without
// copying the samples' addresses into the lists: `presentes` gets, for every element, where its samples
// are, for a view that reads each sample once from the library. Only selected elements with a list have
// any. False when the library did not gather the block.
bool ReunirBloco(T_ESTADO_BLOCO& estado, int bloco, std::vector<T_AMOSTRAS_BLOCO>& presentes);
