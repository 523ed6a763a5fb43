#pragma once
// Collections: the records of one device kept in `<collection folder>/<serial>/coleta.db`, an SQLite
// database of the library's own (schema in Bancocolecao.h, Trechoscolecao.h and the README). Writing merges:
// a sample the collection holds already (same channel, second and millisecond) is kept once. Every write is
// one transaction, so a failed download leaves the collection as it was; a collection the write itself
// created is removed again. The store in Bancocolecao.cpp, the write (and merge) in Gravacaocolecao.cpp, the
// import from a folder in Importacaocolecao.cpp, the queries in Consultacolecao.cpp, and the runs that keep
// the queries' cost per run in Trechoscolecao.cpp.

#include "Descarga.h"
#include "Travacolecao.h"
#include "VeltracordoNG.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

constexpr const char* ArquivoColecao = "coleta.db";

// `<pasta>/<serie>`.
std::filesystem::path PastaColecao(const std::string& pasta, int32_t serie);

// One write into the collection of a serial-number folder, its records given in parts as they come (a
// download's banks), all of it one transaction that only Concluir commits. A write left unfinished (the
// object destroyed before, or any step failed) changes nothing: the transaction is rolled back, and a first
// store, built aside, goes with its folder. A first store that finds at its end a collection put meanwhile
// under its name (copied in from outside) merges into it. The collection's write lock (Travacolecao.h) is
// held from Abrir until the object goes: another writer of the same collection is turned away at once
// (COLETA_COLECAO_OCUPADA), as is a write into a store whose SQLite lock stays another's for as long as a
// commit takes.
class CGravacaoColecao {
public:
    CGravacaoColecao();
    ~CGravacaoColecao();
    CGravacaoColecao(const CGravacaoColecao&) = delete;
    CGravacaoColecao& operator=(const CGravacaoColecao&) = delete;

    // Takes the collection's write lock and opens the collection for the write, creating the folder (not
    // its parent) and the database when missing. COLETA_SUCESSO, or COLETA_COLECAO_OCUPADA or
    // COLETA_ERRO_PASTA with nothing changed.
    int Abrir(const std::filesystem::path& pastaSerie);
    // Stores the records after those of the earlier parts; false when the write failed (and is lost).
    bool Acrescentar(const TMedicoesLidas& parte, const TProgresso& progresso = {});
    // Commits the write. COLETA_SUCESSO, or COLETA_COLECAO_OCUPADA or COLETA_ERRO_PASTA with nothing changed. `guardadosDoInicio`
    // gets how many records, from the first, the collection now holds as they were read: only these may go
    // from the device.
    int Concluir(std::size_t& guardadosDoInicio);

private:
    struct TSessao;
    CTravaColecao m_trava;
    std::unique_ptr<TSessao> m_sessao;
};

// The whole write at once: Abrir, one part, Concluir.
int ArmazenarRegistros(const std::filesystem::path& pastaSerie, const TMedicoesLidas& registros,
                       const TProgresso& progresso, std::size_t* guardadosDoInicio = nullptr);

// Reads every record of a collection from outside (a copy on a stick), read-only (the folder and its files
// are never changed). COLETA_SUCESSO, COLETA_MEMORIA_VAZIA (no sample), or COLETA_ARGUMENTO_INVALIDO: no
// collection there, or one that cannot be read safely (not the library's own tables, a channel name that is
// not one, a damaged value (a text, or a number no 32-bit float holds: said on standard error with its channel
// and time stamp), journals that are no files, no room for the private copy, reads past their deadline).
int LerColecao(const std::filesystem::path& pastaSerie, TMedicoesLidas& saida, const TProgresso& progresso);

// First and last whole second of a collection; false when it holds no sample or cannot be read.
bool ObterIntervalo(const std::filesystem::path& pastaSerie, int64_t& primeiro, int64_t& ultimo);

// The reading side: the channels and blocks of a period, and the samples of one block at a time.
class CLeituraColecao {
public:
    static constexpr int RegistrosPorBlocoPadrao = 10000;

    CLeituraColecao();
    ~CLeituraColecao();
    CLeituraColecao(const CLeituraColecao&) = delete;
    CLeituraColecao& operator=(const CLeituraColecao&) = delete;

    // Lists the channels with samples in [inicio, fim] (whole seconds) and splits the period into blocks.
    // False, with nothing listed, when the collection cannot be read.
    bool Consultar(const std::filesystem::path& pastaSerie, int64_t inicio, int64_t fim, int registrosPorBloco);
    void Liberar();           // forgets the query and the gathered block
    void EsquecerConsulta();  // forgets the query; the gathered block's samples stay until the next gathering

    T_LISTA_CANAIS Lista();
    int QuantidadeBlocos() const { return int(m_blocos.size()); }
    int64_t TamanhoBloco(int bloco) const;  // bytes as samples

    // Gathers block `bloco` (1..N) for the selected elements. The earlier block's samples go first, so a
    // failure leaves none.
    bool Reunir(int32_t quantidade, const T_ELEMENTO_CANAL* elementos, int32_t bloco);
    int IndiceCanal(const T_ELEMENTO_CANAL* elemento) const;
    int QuantidadeAmostras(int indice) const;
    const T_AMOSTRA* Amostra(int indice, int amostra) const;

private:
    struct TInstante {
        int64_t segundos = 0;
        int milissegundos = 0;
    };
    struct TBloco {
        TInstante primeiro, ultimo;
        int64_t registros = 0;
        int64_t intervaloMs = 0;      // the step between its first two records
        std::vector<int64_t> canais;  // channel ids, ascending
    };
    class CMontagemBlocos;  // splits a period into blocks
    struct TCanalReunido {
        std::string nome;
        std::vector<T_AMOSTRA> amostras;
    };

    sqlite3* m_banco = nullptr;
    std::vector<T_ELEMENTO_CANAL> m_elementos;
    std::map<std::string, int64_t> m_idPorNome;
    std::vector<TBloco> m_blocos;
    std::vector<TCanalReunido> m_reunidos;
    std::map<std::string, int> m_indicePorNome;  // of m_reunidos: a caller asks once for every channel
};
