#pragma once
// The collection database, one per device serial number:
//
//   canais    id INTEGER PRIMARY KEY          the order in which the collection first received the channel
//             nome BLOB NOT NULL UNIQUE       its name, 1 to 16 bytes of Windows-1252
//   amostras  instante INTEGER NOT NULL       whole seconds since 30 December 1899, device clock
//             milissegundos INTEGER NOT NULL  0..999
//             canal INTEGER NOT NULL          canais.id
//             valor REAL                      NULL for a value that is not a number (SQLite keeps no NaN)
//             PRIMARY KEY (instante, milissegundos, canal), WITHOUT ROWID
//
// PRAGMA application_id marks the file as a collection and user_version gives the schema's version (1);
// the library opens no other database. The rows are kept in time order by their key, which is the order
// every read wants, and the key is what makes a merge keep a sample once.
//
// What the collection's parts (the write, the import from a folder, the queries) share of the store: its
// statements, its connections and its plain reads.

#include "Janelamedicoes.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

constexpr int IdAplicacao = 0x564E4731;  // "VNG1"
constexpr int VersaoEsquema = 1;
// The time stamps a device gives: seconds since 2000 in 32 bits.
constexpr int64_t InstanteMinimo = JanelaMedicoes::SegundosAte2000;
constexpr int64_t InstanteMaximo = JanelaMedicoes::SegundosAte2000 + int64_t(UINT32_MAX);

const char* const Esquema =
    "CREATE TABLE canais (id INTEGER PRIMARY KEY, nome BLOB NOT NULL UNIQUE);"
    "CREATE TABLE amostras (instante INTEGER NOT NULL, milissegundos INTEGER NOT NULL,"
    " canal INTEGER NOT NULL REFERENCES canais(id), valor REAL,"
    " PRIMARY KEY (instante, milissegundos, canal)) WITHOUT ROWID;"
    "PRAGMA application_id = 1447970609;"
    "PRAGMA user_version = 1;";
static_assert(IdAplicacao == 1447970609);

// One statement; finalised when it goes out of scope.
class CComando {
public:
    CComando(sqlite3* banco, const char* sql) {
        if (sqlite3_prepare_v2(banco, sql, -1, &m_comando, nullptr) != SQLITE_OK) m_comando = nullptr;
    }
    ~CComando() { sqlite3_finalize(m_comando); }
    CComando(const CComando&) = delete;
    CComando& operator=(const CComando&) = delete;

    bool Valido() const { return m_comando != nullptr; }
    sqlite3_stmt* operator*() const { return m_comando; }
    int Passo() { return sqlite3_step(m_comando); }
    bool Reiniciar() { return sqlite3_reset(m_comando) == SQLITE_OK; }

private:
    sqlite3_stmt* m_comando = nullptr;
};

struct FecharBanco {
    void operator()(sqlite3* b) const { sqlite3_close_v2(b); }
};
using TBanco = std::unique_ptr<sqlite3, FecharBanco>;

// SQLite refuses a file name longer than its file system layer takes; such a path is refused here,
// before anything is written, instead of half-way.
bool VerificarComprimento(const std::filesystem::path& arquivo);

// A connection through the library's file layer, which opens regular files only (or a missing one, to be
// made); null when it cannot be opened.
TBanco AbrirCom(const std::string& nome, int flags);
TBanco Abrir(const std::filesystem::path& arquivo, bool escrita);
// A collection opened to be read. Read-write where the file allows it (nothing is written): a download
// killed inside its transaction leaves a hot journal that only a connection that may write rolls back, and
// until then a read-only one sees nothing. On a medium that takes no writes, read-only.
TBanco AbrirLeitura(const std::filesystem::path& arquivo);

bool LerPragma(sqlite3* banco, const char* sql, int& valor);

enum class TEsquema { Colecao, Vazio, Outro };

// What the store is: a collection, an empty database (a store about to be made, or one a killed download of an
// older version left), or something else; for something else `motivo`, when given, gets "<file>: <reason>".
TEsquema VerificarEsquema(sqlite3* banco, std::string* motivo = nullptr);
// Why the last step on `banco`, the store `arquivo` (null: it did not open), failed, as "<file>: <reason>": the
// file the library's layer turned away when that was the cause, else the store and SQLite's reason.
std::string DescreverFalha(sqlite3* banco, const std::filesystem::path& arquivo);
bool Executar(sqlite3* banco, const char* sql);
std::string TextoBlob(sqlite3_stmt* c, int coluna);
float LerValor(sqlite3_stmt* c, int coluna);
void LigarValor(sqlite3_stmt* c, int indice, float valor);
bool LerNomesCanais(sqlite3* banco, std::map<int64_t, std::string>& nomes);
