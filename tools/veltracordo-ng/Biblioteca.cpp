// The library's entry points. Each one turns every error into its failure result: nothing thrown inside
// ever reaches the caller, who may not be C++ at all.

#define VELTRACORDONG_BIBLIOTECA
#include "VeltracordoNG.h"

#include "Colecao.h"
#include "Descarga.h"
#include "Fila.h"
#include "Janelamedicoes.h"
#include "Ligacao.h"
#include "Travadispositivo.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int32_t VersaoBiblioteca = 100;  // 1.00

// Identity registers of the device.
constexpr int RegSerie = 0;     // two halves, four decimal digits each
constexpr int RegFirmware = 2;  // version in hundredths, signed
constexpr int RegTag = 2520;    // 8 registers of text
constexpr int RegistrosTag = 8;
constexpr int RegCartaoSD = 745;  // nonzero: a card is in

struct TEstado {
    std::mutex ocupada;  // one call at a time; GetProgressPercentage never takes it
    int inicializacoes = 0;
    CLigacaoDispositivo ligacao;
    CLeituraColecao leitura;
    int registrosPorBloco = CLeituraColecao::RegistrosPorBlocoPadrao;
};

TEstado& Estado() {
    static TEstado estado;
    return estado;
}

std::atomic<int32_t> g_progresso{0};
std::atomic<int32_t*> g_destinoProgresso{nullptr};

void DefinirProgresso(int32_t p) {
    g_progresso.store(p, std::memory_order_relaxed);
    if (int32_t* destino = g_destinoProgresso.load()) *destino = p;
}

// Runs `corpo` holding the library: `ocupada` when another call holds it, `semMemoria` when memory ran out,
// `falha` when anything else is thrown.
template <typename R, typename F>
R Proteger(R falha, R ocupada, R semMemoria, F&& corpo) {
    try {
        std::unique_lock<std::mutex> trava(Estado().ocupada, std::try_to_lock);
        if (!trava.owns_lock()) return ocupada;
        return corpo(Estado());
    } catch (const std::bad_alloc&) {
        return semMemoria;
    } catch (...) {
        return falha;
    }
}

template <typename R, typename F>
R Proteger(R falha, R ocupada, F&& corpo) {
    return Proteger(falha, ocupada, falha, std::forward<F>(corpo));
}

template <typename R, typename F>
R Proteger(R falha, F&& corpo) {
    return Proteger(falha, falha, std::forward<F>(corpo));
}

bool TextoValido(const char* texto) { return texto && *texto; }

// A date-time as whole seconds since day 0; values that were meant as whole seconds but carry the
// double's rounding still land on their second.
bool ParaSegundos(double dataHora, int64_t& segundos) {
    if (!std::isfinite(dataHora) || std::fabs(dataHora) > 3.0e6) return false;
    segundos = int64_t(std::floor(dataHora * 86400.0 + 1e-3));
    return true;
}

double ParaDataHora(int64_t segundos) { return double(segundos) / 86400.0; }

uint32_t LerSerie(CLigacaoDispositivo& ligacao) {
    uint16_t r[2] = {};
    if (!ligacao.VerificarConectada() || !ligacao.Ler(RegSerie, 2, r)) return 0;
    return uint32_t(r[0] % 10000) * 10000 + uint32_t(r[1] % 10000);
}

int8_t Baixar(TEstado& e, TMemoria memoria, bool periodo, double inicio, double fim, int32_t serie, const char* destino,
              uint8_t apagar) {
    if (!TextoValido(destino) || serie <= 0) return COLETA_ARGUMENTO_INVALIDO;
    int64_t segundosInicio = 0, segundosFim = 0;
    if (periodo && (!ParaSegundos(inicio, segundosInicio) || !ParaSegundos(fim, segundosFim)))
        return COLETA_ARGUMENTO_INVALIDO;
    // The device (on this machine, whatever folder the download goes to) and then the collection are taken
    // before the device hears anything: opening its log changes the device (its opening number, which every
    // bank's check reads), so another download of the same device must give up before that, or it would
    // spoil this one's read, and be spoilt by it. Both stay taken until the erase is done. The reason a store
    // does not open (another download writing the collection, a destination that cannot take the records) is
    // the download's; a write given up changes nothing in the folder.
    CTravaDispositivo dispositivo;
    const int tomado = dispositivo.Tomar(serie);
    if (tomado != COLETA_SUCESSO) return int8_t(tomado);
    CGravacaoColecao gravacao;
    const int aberta = gravacao.Abrir(PastaColecao(destino, serie));
    if (aberta != COLETA_SUCESSO) return int8_t(aberta);
    DefinirProgresso(0);

    // The banks are stored on a thread of their own while the next ones come off the device: the link
    // waits for the store only when it is CapacidadeFila banks behind. The write commits only once the
    // whole log was read and checked; a read that fails anywhere (or finds the memory empty or absent)
    // drops it whole.
    constexpr std::size_t CapacidadeFila = 16;
    struct TGravador {
        CFila<TMedicoesLidas> fila{CapacidadeFila};
        int resultado = COLETA_ERRO_PASTA;
        std::size_t guardados = 0;
        std::exception_ptr erro;  // thrown while storing: the caller's, as if the store had run on its thread
        std::thread linha;
        ~TGravador() {
            fila.Abandonar();
            if (linha.joinable()) linha.join();
        }
    } gravador;
    gravador.linha = std::thread([&gravador, &gravacao] {
        try {
            TMedicoesLidas parte;
            for (;;) {
                if (!gravador.fila.Retirar(parte)) {
                    // Closed after the last bank, the reader waiting for the commit; abandoned, the write
                    // is dropped.
                    if (!gravador.fila.VerificarAbandonada())
                        gravador.resultado = gravacao.Concluir(gravador.guardados);
                    break;
                }
                if (!gravacao.Acrescentar(parte)) break;
            }
        } catch (...) {
            gravador.erro = std::current_exception();
        }
        gravador.fila.Abandonar();
    });

    // The records the memory held when it was opened, oldest first: exactly these may be erased.
    uint32_t lidos = 0;
    bool todos = true;
    std::size_t mantidos = 0;
    const int lido = LerMemoria(
        e.ligacao, memoria, [](double f) { DefinirProgresso(int32_t(f * 90)); },
        [&](TMedicoesLidas& parte) {
            if (periodo) todos = FiltrarPeriodo(parte, segundosInicio, segundosFim) && todos;
            mantidos += parte.medicoes.size();
            return parte.medicoes.empty() || gravador.fila.Colocar(std::move(parte));
        },
        lidos);
    if (lido != COLETA_SUCESSO || mantidos == 0) {
        gravador.fila.Abandonar();
        gravador.linha.join();
        if (lido == LeituraRecusada && gravador.erro) std::rethrow_exception(gravador.erro);
        if (lido == LeituraRecusada) return int8_t(gravador.resultado);
        return int8_t(lido != COLETA_SUCESSO ? lido : COLETA_SEM_REGISTROS_PERIODO);
    }
    gravador.fila.Fechar();
    gravador.linha.join();
    if (gravador.erro) std::rethrow_exception(gravador.erro);
    if (gravador.resultado != COLETA_SUCESSO) return int8_t(gravador.resultado);
    const std::size_t guardados = gravador.guardados;
    // Only records safe in the collection go: erasing after a period would lose the records outside it,
    // and a record the collection could not keep (its time stamp taken by another value) stays on the
    // device, with every record after it, since the device erases from the oldest.
    int8_t resultado = COLETA_SUCESSO;
    if (apagar && !todos) {
        resultado = COLETA_MEMORIA_MANTIDA;
    } else if (apagar) {
        const uint32_t apagaveis = uint32_t(guardados);
        if (apagaveis > 0 && !ApagarMemoria(e.ligacao, memoria, apagaveis))
            resultado = COLETA_ERRO_APAGAR;
        else if (apagaveis < lidos)
            resultado = COLETA_ERRO_APAGAR;
    }
    DefinirProgresso(100);
    return resultado;
}

// The serial number a serial-number folder is named after; 0 when its name is not one.
int32_t SerieDaPasta(const fs::path& pasta) {
    fs::path p = pasta;
    if (!p.has_filename()) p = p.parent_path();  // "…/1234/"
    const std::string nome = p.filename().native();
    if (nome.empty() || nome.size() > 10) return 0;
    int64_t serie = 0;
    for (char c : nome) {
        if (c < '0' || c > '9') return 0;
        serie = serie * 10 + (c - '0');
    }
    return serie > 0 && serie <= std::numeric_limits<int32_t>::max() ? int32_t(serie) : 0;
}

}  // namespace

extern "C" {

void Init(void) {
    try {
        std::lock_guard<std::mutex> trava(Estado().ocupada);
        ++Estado().inicializacoes;
    } catch (...) {}
}

void Destroy(void) {
    try {
        TEstado& e = Estado();
        std::lock_guard<std::mutex> trava(e.ocupada);  // waits for a download to end
        if (e.inicializacoes > 0 && --e.inicializacoes > 0) return;
        e.ligacao.Desconectar();
        e.leitura.Liberar();
        e.registrosPorBloco = CLeituraColecao::RegistrosPorBlocoPadrao;
        DefinirProgresso(0);
        g_destinoProgresso = nullptr;
    } catch (...) {}
}

int8_t ConnectSerial(const char* porta, int32_t baud, int32_t paridade, int32_t bitsParada, int32_t enderecoModbus,
                     int32_t timeoutMs, int32_t tentativas) {
    return Proteger<int8_t>(0, [&](TEstado& e) -> int8_t {
        if (!TextoValido(porta)) return 0;
        return e.ligacao.ConectarSerial(porta, baud, paridade, bitsParada, enderecoModbus, timeoutMs, tentativas) ? 1
                                                                                                                  : 0;
    });
}

int8_t ConnectEthernet(int32_t o1, int32_t o2, int32_t o3, int32_t o4, int32_t porta, int32_t intervaloReconexaoMs,
                       int32_t tentativas) {
    return Proteger<int8_t>(0, [&](TEstado& e) -> int8_t {
        for (int32_t o : {o1, o2, o3, o4})
            if (o < 0 || o > 255) return 0;
        const std::string endereco =
            std::to_string(o1) + "." + std::to_string(o2) + "." + std::to_string(o3) + "." + std::to_string(o4);
        if (!e.ligacao.ConectarEthernet(endereco, porta, intervaloReconexaoMs, tentativas)) return 0;
        // Connected means a device answered, not only that something took the connection.
        uint16_t r[2];
        if (!e.ligacao.Ler(RegSerie, 2, r)) {
            e.ligacao.Desconectar();
            return 0;
        }
        return 1;
    });
}

int8_t Disconnect(void) {
    return Proteger<int8_t>(0, [](TEstado& e) -> int8_t {
        e.ligacao.Desconectar();
        return 1;
    });
}

uint8_t GetDeviceTag(char* etiqueta) {
    return Proteger<uint8_t>(0, [&](TEstado& e) -> uint8_t {
        uint16_t r[RegistrosTag] = {};
        if (!etiqueta || !e.ligacao.VerificarConectada() || !e.ligacao.Ler(RegTag, RegistrosTag, r)) return 0;
        std::size_t n = 0;
        for (int k = 0; k < RegistrosTag && n + 1 < VELTRACORDONG_TAMANHO_ETIQUETA; ++k) {
            const char bytes[2] = {char(r[k] >> 8), char(r[k] & 0xFF)};
            for (char b : bytes) {
                if (b == '\0' || n + 1 >= VELTRACORDONG_TAMANHO_ETIQUETA) {
                    k = RegistrosTag;
                    break;
                }
                etiqueta[n++] = b;
            }
        }
        etiqueta[n] = '\0';
        return 1;
    });
}

int32_t GetDeviceSerialNumber(void) {
    return Proteger<int32_t>(0, [](TEstado& e) { return int32_t(LerSerie(e.ligacao)); });
}

int32_t GetDeviceFirmwareVersion(void) {
    return Proteger<int32_t>(0, [](TEstado& e) -> int32_t {
        uint16_t r = 0;
        if (!e.ligacao.VerificarConectada() || !e.ligacao.Ler(RegFirmware, 1, &r)) return 0;
        return int32_t(int16_t(r));
    });
}

int8_t IsSDCardAvailable(void) {
    return Proteger<int8_t>(-1, [](TEstado& e) -> int8_t {
        uint16_t r = 0;
        if (!e.ligacao.VerificarConectada() || !e.ligacao.Ler(RegCartaoSD, 1, &r)) return -1;
        return r != 0 ? 1 : 0;
    });
}

// Memory running out while a device is read means the device described a log no device holds: a fault of
// the link's data, not of the folder.
int8_t DownloadFlash(int32_t serie, const char* destino, uint8_t apagar) {
    return Proteger<int8_t>(COLETA_ERRO_PASTA, COLETA_OCUPADA, COLETA_ERRO_COMUNICACAO, [&](TEstado& e) {
        return Baixar(e, TMemoria::Flash, false, 0, 0, serie, destino, apagar);
    });
}

int8_t DownloadWholeSD(int32_t serie, const char* destino, uint8_t apagar) {
    return Proteger<int8_t>(COLETA_ERRO_PASTA, COLETA_OCUPADA, COLETA_ERRO_COMUNICACAO, [&](TEstado& e) {
        return Baixar(e, TMemoria::CartaoSD, false, 0, 0, serie, destino, apagar);
    });
}

int8_t DownloadSD(double inicio, double fim, int32_t serie, const char* destino, uint8_t apagar) {
    return Proteger<int8_t>(COLETA_ERRO_PASTA, COLETA_OCUPADA, COLETA_ERRO_COMUNICACAO, [&](TEstado& e) {
        return Baixar(e, TMemoria::CartaoSD, true, inicio, fim, serie, destino, apagar);
    });
}

int8_t DownloadFromFolder(const char* origem, int32_t, const char* destino, uint8_t) {
    // A folder source is never erased: the erase flag is not even looked at.
    // Memory running out on a source is the source's fault (a copied folder far larger than a device
    // holds), not the destination's.
    return Proteger<int8_t>(COLETA_ERRO_PASTA, COLETA_OCUPADA, COLETA_ARGUMENTO_INVALIDO, [&](TEstado&) -> int8_t {
        if (!TextoValido(origem) || !TextoValido(destino)) return COLETA_ARGUMENTO_INVALIDO;
        const fs::path pastaOrigem(origem);
        const int32_t serie = SerieDaPasta(pastaOrigem);
        if (serie == 0) return COLETA_ARGUMENTO_INVALIDO;
        const fs::path pastaDestino = PastaColecao(destino, serie);
        std::error_code erro;
        if (!fs::is_directory(pastaDestino.parent_path(), erro)) return COLETA_ERRO_PASTA;
        DefinirProgresso(0);
        TMedicoesLidas registros;
        const int lido = LerColecao(pastaOrigem, registros, [](double f) { DefinirProgresso(int32_t(f * 50)); });
        if (lido != COLETA_SUCESSO) return int8_t(lido);
        // The collection itself given as its own source: every record is there already.
        if (!fs::equivalent(pastaOrigem, pastaDestino, erro)) {
            const int gravado =
                ArmazenarRegistros(pastaDestino, registros, [](double f) { DefinirProgresso(50 + int32_t(f * 49)); });
            if (gravado != COLETA_SUCESSO) return int8_t(gravado);
        }
        DefinirProgresso(100);
        return COLETA_SUCESSO;
    });
}

int32_t GetProgressPercentage(void) { return g_progresso.load(std::memory_order_relaxed); }

void SetPointerPercentage(int32_t* destino) { g_destinoProgresso = destino; }

int32_t GetDllVersion(void) { return VersaoBiblioteca; }

int32_t LookForAvailableChannels(T_LISTA_CANAIS* lista, const char* pasta, int32_t serie, double inicio, double fim) {
    if (!lista) return 0;
    *lista = T_LISTA_CANAIS{};
    return Proteger<int32_t>(0, [&](TEstado& e) -> int32_t {
        int64_t segundosInicio = 0, segundosFim = 0;
        if (!TextoValido(pasta) || serie < 0 || !ParaSegundos(inicio, segundosInicio) ||
            !ParaSegundos(fim, segundosFim)) {
            e.leitura.EsquecerConsulta();
            return 0;
        }
        const bool ok =
            e.leitura.Consultar(PastaColecao(pasta, serie), segundosInicio, segundosFim, e.registrosPorBloco);
        *lista = e.leitura.Lista();
        return ok ? 1 : 0;
    });
}

int32_t GetInterval(const char* pasta, int32_t serie, double* primeiro, double* ultimo) {
    return Proteger<int32_t>(0, [&](TEstado&) -> int32_t {
        int64_t p = 0, u = 0;
        if (!TextoValido(pasta) || serie < 0 || !primeiro || !ultimo ||
            !ObterIntervalo(PastaColecao(pasta, serie), p, u))
            return 0;
        *primeiro = ParaDataHora(p);
        *ultimo = ParaDataHora(u);
        return 1;
    });
}

int32_t GetAmountBlocks(void) {
    return Proteger<int32_t>(0, [](TEstado& e) { return e.leitura.QuantidadeBlocos(); });
}

int32_t GetBlockSize(int32_t bloco) {
    return Proteger<int32_t>(0, [&](TEstado& e) {
        const int64_t tamanho = e.leitura.TamanhoBloco(bloco);
        return int32_t(std::min<int64_t>(tamanho, std::numeric_limits<int32_t>::max()));
    });
}

uint8_t GatherData(int32_t quantidade, const T_ELEMENTO_CANAL* elementos, int32_t bloco) {
    return Proteger<uint8_t>(
        0, [&](TEstado& e) -> uint8_t { return e.leitura.Reunir(quantidade, elementos, bloco) ? 1 : 0; });
}

int32_t GetChannelIndex(const T_ELEMENTO_CANAL* elemento) {
    return Proteger<int32_t>(-1, [&](TEstado& e) { return e.leitura.IndiceCanal(elemento); });
}

int32_t GetAmountOfData(int32_t indice) {
    return Proteger<int32_t>(0, [&](TEstado& e) { return e.leitura.QuantidadeAmostras(indice); });
}

const T_AMOSTRA* GetValue(int32_t indice, int32_t amostra) {
    return Proteger<const T_AMOSTRA*>(nullptr, [&](TEstado& e) { return e.leitura.Amostra(indice, amostra); });
}

void SetMaxRecordsPerBlock(int32_t registros) {
    Proteger<int>(0, [&](TEstado& e) {
        e.registrosPorBloco = registros > 0 ? registros : CLeituraColecao::RegistrosPorBlocoPadrao;
        return 0;
    });
}

}  // extern "C"
