// The download library's folder import: a serial-number folder copied off a device (a USB stick), whose
// coleta.db anything may have written, then the collection browser's queries on what it brought in.
//
// The source's coleta.db is made from the input in one of three ways: its bytes are the file; they are the
// file and a rollback journal beside it; or they are SQL statements run on a store laid out as the
// library's own (the target bounds their work and size, and lets them touch nothing but that file).
//
// Properties:
// - the import takes the source (1), finds it empty (-2) or refuses it as no collection (-8), never blames
//   the destination or fails otherwise; whatever it says, the source's files are as they were and nothing
//   is added beside them; a refused or empty source leaves nothing in the destination;
// - once taken: the first and last time stamps are those of the source's samples (leaving out the ones no
//   device clock gives); the channel list never holds two channels under one name, and names only
//   channels of the source; gathered block by block, the samples are exactly the source's (the same
//   channel name, second, millisecond and value rounded to the nearest 32-bit float, none twice, none
//   missing), each channel's in time order; a source with a value the collection cannot hold (a finite one
//   that would round to infinity, a non-zero one that would round to 0) is never taken;
// - every read of the source ends within its deadline (a minute plus a second per MiB: the run's time-out).

#include "Apoiofuzz.h"
#include "Apoiosql.h"

#include "Janelamedicoes.h"
#include "VeltracordoNG.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int32_t Serie = 123456;
constexpr int64_t InstanteMinimo = JanelaMedicoes::SegundosAte2000;
constexpr int64_t InstanteMaximo = JanelaMedicoes::SegundosAte2000 + int64_t(UINT32_MAX);

struct TBiblioteca {
    T_Init* Init;
    T_DownloadFromFolder* DownloadFromFolder;
    T_GetInterval* GetInterval;
    T_LookForAvailableChannels* LookForAvailableChannels;
    T_GetAmountBlocks* GetAmountBlocks;
    T_GatherData* GatherData;
    T_GetChannelIndex* GetChannelIndex;
    T_GetAmountOfData* GetAmountOfData;
    T_GetValue* GetValue;
    T_SetMaxRecordsPerBlock* SetMaxRecordsPerBlock;
} g;

template <typename T>
void Ligar(void* biblioteca, T*& entrada, const char* nome) {
    entrada = reinterpret_cast<T*>(dlsym(biblioteca, nome));
    if (!entrada) Fuzz::Violada("the library has its entries", nome);
}

// ---------------------------------------------------------------------------------------------------------
// The source

// The library's store, then the input's statements on it.
void CriarPorSql(const fs::path& arquivo, const std::string& sql) {
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(arquivo.c_str(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        Fuzz::Violada("the source's store can be made", arquivo.native());
    const char* esquema =
        "PRAGMA page_size = 1024;"
        "CREATE TABLE canais (id INTEGER PRIMARY KEY, nome BLOB NOT NULL UNIQUE);"
        "CREATE TABLE amostras (instante INTEGER NOT NULL, milissegundos INTEGER NOT NULL,"
        " canal INTEGER NOT NULL REFERENCES canais(id), valor REAL,"
        " PRIMARY KEY (instante, milissegundos, canal)) WITHOUT ROWID;"
        "CREATE TABLE trechos (inicio INTEGER PRIMARY KEY, fim INTEGER NOT NULL, registros INTEGER NOT NULL,"
        " passo INTEGER NOT NULL, canais BLOB NOT NULL);"
        "PRAGMA application_id = 1447970609; PRAGMA user_version = 1;";
    if (sqlite3_exec(banco, esquema, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fuzz::Violada("the source's store can be made", sqlite3_errmsg(banco));
    Fuzz::ExecutarSqlLimitado(banco, sql);
    sqlite3_close(banco);
}

// One sample as the library hands it out: channel name, second, millisecond, value bits (NaN for none).
using TAmostra = std::tuple<std::string, int64_t, int, uint32_t>;

uint32_t Bits(float v) {
    if (std::isnan(v)) return 0x7FC00000u;
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string Descrever(const TAmostra& a) {
    return Fuzz::Mostrar(std::get<0>(a), 40) + " " + std::to_string(std::get<1>(a)) + "." +
           std::to_string(std::get<2>(a)) + " = " + std::to_string(std::get<3>(a));
}

// A value that no 32-bit float holds: finite, but at or past the midpoint above the largest float, 2^128 - 2^103
// (which rounds to infinity), or not 0 but rounding to 0.
bool VerificarForaDoFloat(double valor) {
    if (!std::isfinite(valor)) return false;
    return std::fabs(valor) >= std::ldexp(2.0 - std::ldexp(1.0, -24), 127) || (valor != 0 && float(valor) == 0);
}

// The source as plain SQLite reads it (a copy of its files, so a journal in it is rolled back as the
// library's private copy rolls it back): its channel names and the samples a device clock can give, and
// whether any of those holds a value no 32-bit float holds. False when it cannot be read within the target's
// own budget.
bool LerFonte(const fs::path& pasta, std::set<std::string>& nomes, std::set<TAmostra>& amostras,
              std::string& foraDoFloat) {
    const fs::path copia = Fuzz::Pasta() / "oraculo";
    std::error_code erro;
    fs::remove_all(copia, erro);
    fs::create_directories(copia);
    for (const char* nome : {"coleta.db", "coleta.db-journal", "coleta.db-wal"})
        if (fs::exists(pasta / nome)) fs::copy_file(pasta / nome, copia / nome);
    sqlite3* banco = nullptr;
    bool ok = sqlite3_open_v2((copia / "coleta.db").c_str(), &banco, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    int restante = 20000;
    sqlite3_progress_handler(banco, 1000, Fuzz::GastarOrcamento, &restante);
    sqlite3_stmt* c = nullptr;
    ok = ok && sqlite3_prepare_v2(banco, "SELECT nome FROM canais", -1, &c, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(c)) == SQLITE_ROW)
        nomes.insert(
            std::string(static_cast<const char*>(sqlite3_column_blob(c, 0)), std::size_t(sqlite3_column_bytes(c, 0))));
    sqlite3_finalize(c);
    ok = ok && rc == SQLITE_DONE &&
         sqlite3_prepare_v2(banco,
                            "SELECT c.nome, a.instante, a.milissegundos, a.valor FROM amostras a"
                            " JOIN canais c ON c.id = a.canal",
                            -1, &c, nullptr) == SQLITE_OK;
    while (ok && (rc = sqlite3_step(c)) == SQLITE_ROW) {
        const int64_t instante = sqlite3_column_int64(c, 1);
        if (instante < InstanteMinimo || instante > InstanteMaximo) continue;
        const bool nulo = sqlite3_column_type(c, 3) == SQLITE_NULL;
        if (!nulo && VerificarForaDoFloat(sqlite3_column_double(c, 3)))
            foraDoFloat = std::to_string(instante) + ": " + std::to_string(sqlite3_column_double(c, 3));
        const float valor = nulo ? NAN : float(sqlite3_column_double(c, 3));
        amostras.insert(
            {std::string(static_cast<const char*>(sqlite3_column_blob(c, 0)), std::size_t(sqlite3_column_bytes(c, 0))),
             instante, sqlite3_column_int(c, 2), Bits(valor)});
    }
    sqlite3_finalize(c);
    ok = ok && rc == SQLITE_DONE;
    sqlite3_close(banco);
    return ok;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Arquivos(const fs::path& pasta) {
    std::map<std::string, std::string> arquivos;
    std::error_code erro;
    for (const auto& e : fs::recursive_directory_iterator(pasta, erro)) {
        std::ifstream f(e.path(), std::ios::binary);
        std::ostringstream conteudo;
        conteudo << f.rdbuf();
        arquivos[fs::relative(e.path(), pasta).native()] = conteudo.str();
    }
    return arquivos;
}

int64_t Segundos(double dataHora) { return int64_t(std::floor(dataHora * 86400.0 + 1e-3)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    void* biblioteca = dlopen(VELTRACORDO_BIBLIOTECA_NG, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) Fuzz::Violada("the download library loads", dlerror());
    Ligar(biblioteca, g.Init, "Init");
    Ligar(biblioteca, g.DownloadFromFolder, "DownloadFromFolder");
    Ligar(biblioteca, g.GetInterval, "GetInterval");
    Ligar(biblioteca, g.LookForAvailableChannels, "LookForAvailableChannels");
    Ligar(biblioteca, g.GetAmountBlocks, "GetAmountBlocks");
    Ligar(biblioteca, g.GatherData, "GatherData");
    Ligar(biblioteca, g.GetChannelIndex, "GetChannelIndex");
    Ligar(biblioteca, g.GetAmountOfData, "GetAmountOfData");
    Ligar(biblioteca, g.GetValue, "GetValue");
    Ligar(biblioteca, g.SetMaxRecordsPerBlock, "SetMaxRecordsPerBlock");
    g.Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const int modo = entrada.ConsumeIntegralInRange(0, 2);
    const int registrosPorBloco = entrada.ConsumeIntegralInRange(1, 64);

    const fs::path base = Fuzz::Pasta() / "importacao";
    const fs::path origem = base / "origem" / std::to_string(Serie);
    const fs::path destino = base / "destino";
    std::error_code erro;
    fs::remove_all(base, erro);
    fs::create_directories(origem);
    fs::create_directories(destino);
    const fs::path arquivo = origem / "coleta.db";
    if (modo == 2) {
        const std::string banco = entrada.ConsumeBytesAsString(entrada.ConsumeIntegralInRange<size_t>(0, tamanho));
        Fuzz::Gravar(arquivo, banco);
        Fuzz::Gravar(origem / "coleta.db-journal", entrada.ConsumeRemainingBytesAsString());
    } else if (modo == 1) {
        CriarPorSql(arquivo, entrada.ConsumeRemainingBytesAsString());
    } else {
        Fuzz::Gravar(arquivo, entrada.ConsumeRemainingBytesAsString());
    }
    const auto fonteAntes = Arquivos(origem);

    const int resultado = g.DownloadFromFolder(origem.c_str(), 0, destino.c_str(), 0);
    FUZZ_EXIGIR(
        resultado == COLETA_SUCESSO || resultado == COLETA_MEMORIA_VAZIA || resultado == COLETA_ARGUMENTO_INVALIDO,
        "a source is taken, found empty or refused as no collection", std::to_string(resultado));
    FUZZ_EXIGIR(Arquivos(origem) == fonteAntes, "the source's files stay as they were, with nothing beside them", "");
    if (resultado != COLETA_SUCESSO) {
        FUZZ_EXIGIR(fs::is_empty(destino), "a source refused or empty leaves nothing in the destination", "");
        return 0;
    }

    std::set<std::string> nomesFonte;
    std::set<TAmostra> amostrasFonte;
    std::string foraDoFloat;
    if (!LerFonte(origem, nomesFonte, amostrasFonte, foraDoFloat)) return 0;  // more than this target's own budget
    FUZZ_EXIGIR(foraDoFloat.empty(), "a source with a value no 32-bit float holds is never taken", foraDoFloat);
    g.SetMaxRecordsPerBlock(amostrasFonte.size() > 5000 ? 0 : registrosPorBloco);

    double primeiro = 0, ultimo = 0;
    if (!g.GetInterval(destino.c_str(), Serie, &primeiro, &ultimo)) {
        FUZZ_EXIGIR(amostrasFonte.empty(), "a collection that took samples has its first and last", "");
        return 0;
    }
    int64_t menor = InstanteMaximo, maior = InstanteMinimo;
    for (const auto& a : amostrasFonte) {
        menor = std::min(menor, std::get<1>(a));
        maior = std::max(maior, std::get<1>(a));
    }
    FUZZ_EXIGIR(Segundos(primeiro) == menor && Segundos(ultimo) == maior,
                "the first and last time stamps are the source's",
                std::to_string(Segundos(primeiro)) + " .. " + std::to_string(Segundos(ultimo)) + " against " +
                    std::to_string(menor) + " .. " + std::to_string(maior));

    T_LISTA_CANAIS lista{};
    FUZZ_EXIGIR(g.LookForAvailableChannels(&lista, destino.c_str(), Serie, primeiro, ultimo) == 1,
                "the channels of the whole period are listed", "");
    std::vector<T_ELEMENTO_CANAL> elementos(lista.elementos, lista.elementos + lista.quantidade);
    std::set<std::string> nomes;
    for (const T_ELEMENTO_CANAL& e : elementos) {
        FUZZ_EXIGIR(std::memchr(e.nome, 0, sizeof e.nome) != nullptr, "a listed name ends within its element", "");
        const std::string nome = e.nome;
        FUZZ_EXIGIR(nomes.insert(nome).second, "the list never holds two channels under one name", Fuzz::Mostrar(nome));
        FUZZ_EXIGIR(nomesFonte.count(nome), "the list names only channels of the source", Fuzz::Mostrar(nome));
    }

    std::set<TAmostra> reunidas;
    const int blocos = g.GetAmountBlocks();
    for (T_ELEMENTO_CANAL& e : elementos) e.selecionado = 1;
    for (int bloco = 1; bloco <= blocos; ++bloco) {
        FUZZ_EXIGIR(g.GatherData(int32_t(elementos.size()), elementos.data(), bloco) == 1, "every block is gathered",
                    std::to_string(bloco) + " of " + std::to_string(blocos));
        for (const T_ELEMENTO_CANAL& e : elementos) {
            const int indice = g.GetChannelIndex(&e);
            if (indice < 0) continue;
            int64_t anterior = INT64_MIN;
            for (int i = 0; i < g.GetAmountOfData(indice); ++i) {
                const T_AMOSTRA* s = g.GetValue(indice, i);
                FUZZ_EXIGIR(s != nullptr, "every sample counted is there", "");
                const TAmostra amostra{e.nome, Segundos(s->dataHora), s->milissegundos, Bits(s->valor)};
                FUZZ_EXIGIR(amostrasFonte.count(amostra), "never a value not in the source", Descrever(amostra));
                FUZZ_EXIGIR(reunidas.insert(amostra).second, "no sample is gathered twice", Descrever(amostra));
                const int64_t instante = std::get<1>(amostra) * 1000 + std::get<2>(amostra);
                FUZZ_EXIGIR(instante > anterior, "a channel's samples come in time order", Descrever(amostra));
                anterior = instante;
            }
        }
    }
    if (reunidas.size() != amostrasFonte.size()) {
        for (const auto& a : amostrasFonte)
            FUZZ_EXIGIR(reunidas.count(a), "every sample of the source is gathered", Descrever(a));
    }
    return 0;
}
