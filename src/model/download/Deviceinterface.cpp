/*
 * Loads the device library with dlopen from a settable folder, or else the program's folder, and
 * resolves every entry point it uses. Each call is forwarded with QString paths turned into 8-bit
 * file system names, and each forwarder returns a fixed fallback while no module is loaded. The
 * constructor loads the library and calls Init, and throws CErroBiblioteca if loading fails;
 * CreateDeviceInterface turns any such failure into a null pointer. CriarConectorColeta wraps an
 * adapter in connection callbacks. CListasAmostras keeps one optional sample list per channel
 * element, and ReunirBloco and CarregarBloco fetch one block from the library and fill those lists
 * with sample pointers.
 */
#include "download/Deviceinterface.h"

#include "link/Codificacaoregistradores.h"
#include "link/Gerenciadorconexoesseriais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace {

// A function-local static shared by every instance; when it is empty, ObterPastaBiblioteca falls
// back to the program's folder.
QString& PastaDefinida() {
    static QString pasta;
    return pasta;
}

// The folder of the running program, from the system rather than from argv[0] or the current folder.
QString PastaPrograma() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // This path is used when no QCoreApplication exists yet. The symlink /proc/self/exe is
    // resolved to the real file, and its folder is taken.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

// A folder text as the file system's 8-bit name, whole (no buffer of a fixed size cuts it).
QByteArray Caminho8Bits(const QString& pasta) { return QFile::encodeName(pasta); }

template <typename T>
bool Resolver(void* modulo, const char* nome, T*& entrada) {
    // dlsym gives an untyped address, which is cast to the entry's function pointer type; a
    // missing name yields null.
    entrada = reinterpret_cast<T*>(dlsym(modulo, nome));
    return entrada != nullptr;
}

}  // namespace

QString DeviceInterface::ObterPastaBiblioteca() {
    return PastaDefinida().isEmpty() ? PastaPrograma() : PastaDefinida();
}

bool DeviceInterface::DefinirPastaBiblioteca(const QString& pastaAbsoluta) {
    // An empty text is accepted and restores the program folder. A relative path is refused, and
    // the folder set before stays.
    if (!pastaAbsoluta.isEmpty() && !QDir::isAbsolutePath(pastaAbsoluta)) return false;
    PastaDefinida() = pastaAbsoluta;
    return true;
}

QString DeviceInterface::ObterCaminhoBiblioteca() {
    const QString pasta = ObterPastaBiblioteca();
    // Only an absolute path: dlopen takes a name without a folder from the search path.
    if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta)) return {};
    return QDir(pasta).absoluteFilePath(QStringLiteral(VELTRACORDONG_ARQUIVO));
}

QString DeviceInterface::ObterArquivoTravaDispositivo(int serie) {
    // The environment variable, when it is set and not empty, replaces the default lock folder.
    // The file name is the prefix, the serial number in decimal, then the suffix.
    const QByteArray pasta = qgetenv(VELTRACORDONG_VARIAVEL_PASTA_TRAVAS);
    return QDir(pasta.isEmpty() ? QStringLiteral(VELTRACORDONG_PASTA_TRAVAS_PADRAO) : QFile::decodeName(pasta))
        .filePath(QStringLiteral(VELTRACORDONG_PREFIXO_TRAVA "%1" VELTRACORDONG_SUFIXO_TRAVA).arg(serie));
}

DeviceInterface::DeviceInterface() {
    // Init runs only after every entry resolved. Because the constructor throws, the destructor
    // does not run for a failed object.
    if (!CarregarBiblioteca()) throw CErroBiblioteca();
    m_Init();
}

DeviceInterface::~DeviceInterface() {
    // Destroy is called while the module is still mapped, since m_Destroy points into it.
    if (!m_Modulo) return;
    m_Destroy();
    Descarregar();
}

void DeviceInterface::Descarregar() {
    if (m_Modulo) dlclose(m_Modulo);
    m_Modulo = nullptr;
}

bool DeviceInterface::CarregarBiblioteca() {
    // Loading again first tears down and unloads the module held before.
    if (m_Modulo) {
        m_Destroy();
        Descarregar();
    }
    const QString caminho = ObterCaminhoBiblioteca();
    if (caminho.isEmpty()) return false;
    // RTLD_NOW resolves all of the library's symbols at load, so a missing dependency fails here
    // rather than at a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
    void* modulo = dlopen(Caminho8Bits(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) return false;
    // The && chain stops at the first missing name. Entries resolved before it keep addresses into
    // a module that is then closed, but m_Modulo stays null, and every forwarder tests m_Modulo
    // before calling.
    const bool completa =
        Resolver(modulo, "ConnectSerial", m_ConnectSerial) && Resolver(modulo, "ConnectEthernet", m_ConnectEthernet) &&
        Resolver(modulo, "Disconnect", m_Disconnect) && Resolver(modulo, "GetDeviceTag", m_GetDeviceTag) &&
        Resolver(modulo, "GetDeviceSerialNumber", m_GetDeviceSerialNumber) &&
        Resolver(modulo, "GetDeviceFirmwareVersion", m_GetDeviceFirmwareVersion) &&
        Resolver(modulo, "IsSDCardAvailable", m_IsSDCardAvailable) &&
        Resolver(modulo, "DownloadFlash", m_DownloadFlash) && Resolver(modulo, "DownloadWholeSD", m_DownloadWholeSD) &&
        Resolver(modulo, "DownloadSD", m_DownloadSD) && Resolver(modulo, "DownloadFromFolder", m_DownloadFromFolder) &&
        Resolver(modulo, "Init", m_Init) && Resolver(modulo, "Destroy", m_Destroy) &&
        Resolver(modulo, "LookForAvailableChannels", m_LookForAvailableChannels) &&
        Resolver(modulo, "GatherData", m_GatherData) && Resolver(modulo, "GetChannelIndex", m_GetChannelIndex) &&
        Resolver(modulo, "GetAmountOfData", m_GetAmountOfData) && Resolver(modulo, "GetValue", m_GetValue) &&
        Resolver(modulo, "GetInterval", m_GetInterval) &&
        Resolver(modulo, "GetProgressPercentage", m_GetProgressPercentage) &&
        Resolver(modulo, "SetPointerPercentage", m_SetPointerPercentage) &&
        Resolver(modulo, "GetDllVersion", m_GetDllVersion) && Resolver(modulo, "GetAmountBlocks", m_GetAmountBlocks) &&
        Resolver(modulo, "GetBlockSize", m_GetBlockSize);
    if (!completa) {
        // A library without every entry is not used at all, and does not stay loaded.
        dlclose(modulo);
        return false;
    }
    m_Modulo = modulo;
    return true;
}

int DeviceInterface::ConnectSerial(const QString& porta, int baud, int paridade, int bitsParada, int enderecoModbus,
                                   int timeoutMs, int tentativas) {
    if (!m_Modulo) return 0;
    // The port may be the one the configuration link has just closed, which does not wait for its rest.
    CGerenciadorConexoesSeriais::AguardarRepouso();
    return m_ConnectSerial(Caminho8Bits(porta).constData(), baud, paridade, bitsParada, enderecoModbus, timeoutMs,
                           tentativas);
}

int DeviceInterface::ConnectEthernet(int octeto1, int octeto2, int octeto3, int octeto4, int porta,
                                     int intervaloReconexaoMs, int tentativas) {
    if (!m_Modulo) return 0;
    return m_ConnectEthernet(octeto1, octeto2, octeto3, octeto4, porta, intervaloReconexaoMs, tentativas);
}

int DeviceInterface::Disconnect() { return m_Modulo ? m_Disconnect() : 0; }

QString DeviceInterface::GetDeviceTag() {
    // The buffer starts zeroed, and strnlen stops at its size even when the library fills it with
    // no terminator. The fallback "0" is returned when nothing is loaded or the call answers 0.
    char etiqueta[VELTRACORDONG_TAMANHO_ETIQUETA] = {};
    if (!m_Modulo || !m_GetDeviceTag(etiqueta)) return QStringLiteral("0");
    const std::size_t tamanho = strnlen(etiqueta, sizeof etiqueta);
    return CCodificacaoRegistradores::BytesParaTexto(QByteArray(etiqueta, qsizetype(tamanho)));
}

int DeviceInterface::GetDeviceSerialNumber() { return m_Modulo ? m_GetDeviceSerialNumber() : 0; }

int DeviceInterface::GetDeviceFirmwareVersion() { return m_Modulo ? m_GetDeviceFirmwareVersion() : 0; }

// The fallback here is -1, unlike the 0 of the other integer forwarders.
int DeviceInterface::IsSDCardAvailable() { return m_Modulo ? m_IsSDCardAvailable() : -1; }

int DeviceInterface::DownloadFlash(int serie, const QString& destino, uint8_t apagar) {
    if (!m_Modulo) return 0;
    return m_DownloadFlash(serie, Caminho8Bits(destino).constData(), apagar);
}

int DeviceInterface::DownloadWholeSD(int serie, const QString& destino, uint8_t apagar) {
    if (!m_Modulo) return 0;
    return m_DownloadWholeSD(serie, Caminho8Bits(destino).constData(), apagar);
}

int DeviceInterface::DownloadSD(double inicio, double fim, int serie, const QString& destino, uint8_t apagar) {
    if (!m_Modulo) return 0;
    return m_DownloadSD(inicio, fim, serie, Caminho8Bits(destino).constData(), apagar);
}

int DeviceInterface::DownloadFromFolder(const QString& origem, int reservado, const QString& destino, uint8_t apagar) {
    if (!m_Modulo) return 0;
    return m_DownloadFromFolder(Caminho8Bits(origem).constData(), reservado, Caminho8Bits(destino).constData(), apagar);
}

int DeviceInterface::GetProgressPercentage() { return m_Modulo ? m_GetProgressPercentage() : 0; }

T_LISTA_CANAIS DeviceInterface::LookForAvailableChannels(const QString& pasta, int serie, double inicio, double fim) {
    // Value-initialised, so with no module loaded the caller gets an empty list.
    T_LISTA_CANAIS lista{};
    if (m_Modulo) m_LookForAvailableChannels(&lista, Caminho8Bits(pasta).constData(), serie, inicio, fim);
    return lista;
}

int DeviceInterface::GatherData(int quantidade, T_ELEMENTO_CANAL* elementos, int bloco) {
    return m_Modulo ? m_GatherData(quantidade, elementos, bloco) : 0;
}

int DeviceInterface::GetAmountBlocks() { return m_Modulo ? m_GetAmountBlocks() : 0; }

int DeviceInterface::GetBlockSize(int bloco) { return m_Modulo ? m_GetBlockSize(bloco) : 0; }

int DeviceInterface::GetChannelIndex(const T_ELEMENTO_CANAL* elemento) {
    // The fallback -1 is what ReunirBloco takes as a channel absent from the block.
    return m_Modulo ? m_GetChannelIndex(elemento) : -1;
}

int DeviceInterface::GetAmountOfData(int indice) { return m_Modulo ? m_GetAmountOfData(indice) : 0; }

const T_AMOSTRA* DeviceInterface::GetValue(int indice, int amostra) {
    return m_Modulo ? m_GetValue(indice, amostra) : nullptr;
}

int DeviceInterface::GetInterval(const QString& pasta, int serie, double* primeiro, double* ultimo) {
    if (!m_Modulo) return 0;
    return m_GetInterval(Caminho8Bits(pasta).constData(), serie, primeiro, ultimo);
}

DeviceInterface* CreateDeviceInterface() {
    // Any exception from construction gives a null result. The caller owns the returned object.
    try {
        return new DeviceInterface;
    } catch (...) {
        return nullptr;
    }
}

QString NomeElemento(const T_ELEMENTO_CANAL& elemento) {
    const std::size_t tamanho = strnlen(elemento.nome, sizeof elemento.nome);
    return CCodificacaoRegistradores::BytesParaTexto(QByteArray(elemento.nome, qsizetype(tamanho)));
}

// Each callback holds the raw pointer, so the adapter must outlive the connector. A null adapter
// gives a connector whose callbacks are all empty.
CConectorColeta CriarConectorColeta(DeviceInterface* adaptador) {
    CConectorColeta conector;
    if (!adaptador) return conector;
    conector.Desconectar = [adaptador] { adaptador->Disconnect(); };
    conector.ConectarSerial = [adaptador](const T_conexao_serial_coleta& c) {
        // On this system a port is its device path; the number of a "COMn" name means nothing here.
        return adaptador->ConnectSerial(c.caminhoPorta, c.baudRate, c.paridade, c.bitsParada, c.enderecoModbus,
                                        c.timeout, c.tentativas);
    };
    conector.ConectarEthernet = [adaptador](const T_conexao_ethernet_coleta& c) {
        return adaptador->ConnectEthernet(c.octetos[0], c.octetos[1], c.octetos[2], c.octetos[3], c.porta,
                                          c.intervaloReconexao, c.tentativas);
    };
    conector.ObterNumeroSerie = [adaptador] { return uint32_t(adaptador->GetDeviceSerialNumber()); };
    return conector;
}

// ---------------------------------------------------------------------------------------------------------

CListasAmostras::CListasAmostras(const T_LISTA_CANAIS& canais) {
    // A null element array counts as no elements. Slot i always matches element i, and it holds a
    // list only for a selected element.
    const int quantidade = canais.elementos ? canais.quantidade : 0;
    for (int i = 0; i < quantidade; ++i) {
        if (canais.elementos[i].selecionado)
            m_listas.emplace_back(TListaAmostras{});
        else
            m_listas.emplace_back(std::nullopt);
    }
}

TListaAmostras* CListasAmostras::Lista(int elemento) {
    // Null for an index out of range or an unselected element.
    if (elemento < 0 || elemento >= int(m_listas.size()) || !m_listas[std::size_t(elemento)]) return nullptr;
    return &*m_listas[std::size_t(elemento)];
}

const TListaAmostras* CListasAmostras::Lista(int elemento) const {
    if (elemento < 0 || elemento >= int(m_listas.size()) || !m_listas[std::size_t(elemento)]) return nullptr;
    return &*m_listas[std::size_t(elemento)];
}

bool ReunirBloco(T_ESTADO_BLOCO& estado, int bloco, std::vector<T_AMOSTRAS_BLOCO>& presentes) {
    // These are reset before any check, so a failure leaves the reference count at 0 and presentes
    // empty.
    estado.amostrasReferencia = 0;
    presentes.clear();
    if (!estado.adaptador || !estado.canais || !estado.listas) return false;
    T_LISTA_CANAIS& canais = *estado.canais;
    const int quantidade = canais.elementos ? canais.quantidade : 0;
    // Whatever happens below, no list keeps the addresses of the block before: the library frees
    // those samples as soon as it is asked for another block.
    for (int i = 0; i < quantidade; ++i)
        if (TListaAmostras* lista = estado.listas->Lista(i)) lista->clear();
    DeviceInterface& adaptador = *estado.adaptador;
    int reunido = 0;
    // The lambda captures everything it needs, so chamarBiblioteca can wrap the library call
    // however the caller requires.
    const auto reunir = [&adaptador, &reunido, quantidade, elementos = canais.elementos, bloco] {
        reunido = adaptador.GatherData(quantidade, elementos, bloco);
    };
    if (estado.chamarBiblioteca)
        estado.chamarBiblioteca(reunir);
    else
        reunir();
    // Only the low byte of the library's answer decides success: 0x100 counts as a failure.
    if ((reunido & 0xFF) == 0) return false;
    estado.blocoAtual = bloco;
    // One entry per element; entries the loop skips keep their default value.
    presentes.resize(std::size_t(quantidade));
    for (int i = 0; i < quantidade; ++i) {
        if (!canais.elementos[i].selecionado || !estado.listas->Lista(i)) continue;
        const int indice = estado.adaptador->GetChannelIndex(&canais.elementos[i]);
        if (indice == -1) continue;
        const int n = estado.adaptador->GetAmountOfData(indice);
        // A negative count from the library is stored as 0.
        presentes[std::size_t(i)] = {indice, std::max(0, n)};
        // The reference ends up as the last channel, in element order, whose count is not zero.
        if (n != 0) {
            estado.amostrasReferencia = n;
            estado.canalReferencia = i;
        }
    }
    return true;
}

bool CarregarBloco(T_ESTADO_BLOCO& estado, int bloco, const std::function<void()>& processarMensagens) {
    try {
        std::vector<T_AMOSTRAS_BLOCO> presentes;
        if (!ReunirBloco(estado, bloco, presentes)) return false;
        for (std::size_t i = 0; i < presentes.size(); ++i) {
            const T_AMOSTRAS_BLOCO& p = presentes[i];
            if (p.indice == -1) continue;
            // The entries ReunirBloco filled belong to selected channels that have a list.
            TListaAmostras* lista = estado.listas->Lista(int(i));
            lista->reserve(p.quantidade);
            for (int j = 0; j < p.quantidade; ++j)
                if (const T_AMOSTRA* amostra = estado.adaptador->GetValue(p.indice, j)) lista->append(amostra);
            // Called after each channel, which lets the caller process pending messages during a
            // long block.
            if (processarMensagens) processarMensagens();
        }
        return true;
    } catch (...) {
        return false;
    }
}
