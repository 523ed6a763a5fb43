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

#include "Colecao.h"

#include "Janelamedicoes.h"

#include <err.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr int IdAplicacao = 0x564E4731;  // "VNG1"
constexpr int VersaoEsquema = 1;
// The time stamps a device gives: seconds since 2000 in 32 bits.
constexpr int64_t InstanteMinimo = JanelaMedicoes::SegundosAte2000;
constexpr int64_t InstanteMaximo = JanelaMedicoes::SegundosAte2000 + int64_t(UINT32_MAX);
constexpr int EsperaBloqueioMs = 10000;  // another program reading the same collection holds it this long at most

const char* const Esquema =
    "CREATE TABLE canais (id INTEGER PRIMARY KEY, nome BLOB NOT NULL UNIQUE);"
    "CREATE TABLE amostras (instante INTEGER NOT NULL, milissegundos INTEGER NOT NULL,"
    " canal INTEGER NOT NULL REFERENCES canais(id), valor REAL,"
    " PRIMARY KEY (instante, milissegundos, canal)) WITHOUT ROWID;"
    "PRAGMA application_id = 1447970609;"
    "PRAGMA user_version = 1;";
static_assert(IdAplicacao == 1447970609);
// The run summary (below), made with the collection, or by the first download into a collection of earlier
// versions: runs, then what this version keeps beside them.
const char* const TabelaTrechos =
    "CREATE TABLE trechos (inicio INTEGER PRIMARY KEY, fim INTEGER NOT NULL, registros INTEGER NOT NULL,"
    " passo INTEGER NOT NULL, canais BLOB NOT NULL, anteriores INTEGER)";
const char* const ColunaAnteriores = "ALTER TABLE trechos ADD COLUMN anteriores INTEGER";
const char* const TabelaSequencias =
    "CREATE INDEX trechos_anteriores ON trechos (anteriores);"
    "CREATE TABLE sequencias (inicio INTEGER PRIMARY KEY, fim INTEGER NOT NULL, menorpasso INTEGER NOT NULL,"
    " maiorpasso INTEGER NOT NULL, canais BLOB NOT NULL);"
    "CREATE TRIGGER trechos_sem_anteriores AFTER INSERT ON trechos WHEN NEW.anteriores IS NULL"
    " BEGIN DELETE FROM sequencias; END";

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
bool VerificarComprimento(const fs::path& arquivo) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs && arquivo.native().size() < std::size_t(vfs->mxPathname);
}

// SQLite opens a store, its rollback journal and its write-ahead log as they are, the journal beside a
// collection on its own: a FIFO in the place of one would hold that open for good, waiting for a writer that
// never comes, and a device would be read as a store. Every connection of the library opens its files through
// this layer over the system's own, which first opens each without waiting and lets it through only when it is
// a regular file (or missing, to be made); anything else fails as a file that cannot be opened does.
sqlite3_vfs* g_vfsSistema = nullptr;

bool VerificarRegularOuAusente(const char* nome) {
    const int fd = open(nome, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno != ENXIO;  // ENXIO: a socket, or a device with nothing behind it
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular;
}

int AbrirSoRegular(sqlite3_vfs*, const char* nome, sqlite3_file* arquivo, int flags, int* saida) {
    if (nome && !VerificarRegularOuAusente(nome)) return SQLITE_CANTOPEN;
    return g_vfsSistema->xOpen(g_vfsSistema, nome, arquivo, flags, saida);
}

// The layer, registered with SQLite while the library is loaded: SQLite outlives an unloaded library, and
// must not keep it in its list.
class CVfsRegular {
public:
    CVfsRegular() {
        g_vfsSistema = sqlite3_vfs_find(nullptr);
        if (!g_vfsSistema) return;
        m_vfs = *g_vfsSistema;
        m_vfs.pNext = nullptr;
        m_vfs.zName = "veltracordo-regular";
        m_vfs.xOpen = AbrirSoRegular;
        m_registrado = sqlite3_vfs_register(&m_vfs, 0) == SQLITE_OK;
    }
    ~CVfsRegular() {
        if (m_registrado) sqlite3_vfs_unregister(&m_vfs);
    }
    CVfsRegular(const CVfsRegular&) = delete;
    CVfsRegular& operator=(const CVfsRegular&) = delete;

    // Its name for sqlite3_open_v2; null when it could not be set up.
    const char* Nome() const { return m_registrado ? m_vfs.zName : nullptr; }

private:
    sqlite3_vfs m_vfs{};
    bool m_registrado = false;
};

const char* VfsRegular() {
    static const CVfsRegular vfs;
    return vfs.Nome();
}

TBanco AbrirCom(const std::string& nome, int flags) {
    const char* vfs = VfsRegular();
    if (!vfs) return {};
    sqlite3* b = nullptr;
    if (sqlite3_open_v2(nome.c_str(), &b, flags | SQLITE_OPEN_NOMUTEX, vfs) != SQLITE_OK) {
        sqlite3_close_v2(b);
        return {};
    }
    sqlite3_busy_timeout(b, EsperaBloqueioMs);
    sqlite3_extended_result_codes(b, 1);
    return TBanco(b);
}

TBanco Abrir(const fs::path& arquivo, bool escrita) {
    if (!VerificarComprimento(arquivo)) return {};
    return AbrirCom(arquivo.native(), escrita ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY);
}

// A collection opened to be read. Read-write where the file allows it (nothing is written): a download
// killed inside its transaction leaves a hot journal that only a connection that may write rolls back, and
// until then a read-only one sees nothing. On a medium that takes no writes, read-only.
TBanco AbrirLeitura(const fs::path& arquivo) {
    if (!VerificarComprimento(arquivo)) return {};
    if (TBanco b = AbrirCom(arquivo.native(), SQLITE_OPEN_READWRITE)) return b;
    return AbrirCom(arquivo.native(), SQLITE_OPEN_READONLY);
}

// The file as an SQLite URI that opens it immutable: nothing at all is written beside it (no -wal, -shm or
// journal), whatever mode its header names.
std::string UriImutavel(const fs::path& arquivo) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : arquivo.native()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(char(c));
        } else {
            uri.push_back('%');
            uri.push_back(Hex[c >> 4]);
            uri.push_back(Hex[c & 15]);
        }
    }
    return uri + "?immutable=1";
}

// A source folder's store (a copy on a stick) is read, never changed, and trusted in nothing until it was
// checked: the size it claims, its journals, its tables, its names, its values and the time its reads take
// are all bounded before use. Whatever keeps it from being read this way makes it "no collection"
// (COLETA_ARGUMENTO_INVALIDO), never a fault of the destination.
//
// Every read of a source ends within a minute plus a second for every MiB its files hold on the disk
// (store and journals): SQLite abandons a statement past that, whatever the file makes it do.
constexpr int64_t PrazoFonteMs = 60000;
constexpr int64_t PrazoFontePorMiBMs = 1000;
// The longest value a source's row may hold: a name is 16 bytes and a sample row a few dozen.
constexpr int TamanhoMaximoValorFonte = 1 << 20;

int VerificarPrazo(void* prazo) {
    return std::chrono::steady_clock::now() > *static_cast<const std::chrono::steady_clock::time_point*>(prazo) ? 1 : 0;
}

// Bytes a file takes on its disk (a sparse file far less than its size).
uint64_t BytesOcupados(const struct stat& st) { return uint64_t(st.st_blocks) * 512u; }

bool EscreverTudo(int fd, const char* dados, std::size_t n, off_t posicao) {
    while (n > 0) {
        const ssize_t escritos = pwrite(fd, dados, n, posicao);
        if (escritos < 0 && errno == EINTR) continue;
        if (escritos <= 0) return false;
        dados += escritos;
        n -= std::size_t(escritos);
        posicao += escritos;
    }
    return true;
}

// The pages an SQLite store's header says it has, in bytes; 0 when the header does not say it (too short, or
// a size that is not valid: its change counter differs from the one it was written with).
uint64_t TamanhoDoCabecalho(int fd) {
    unsigned char c[100];
    if (pread(fd, c, sizeof c, 0) != ssize_t(sizeof c) || std::memcmp(c, "SQLite format 3", 16) != 0) return 0;
    const auto u32 = [&](int k) {
        return uint32_t(c[k]) << 24 | uint32_t(c[k + 1]) << 16 | uint32_t(c[k + 2]) << 8 | c[k + 3];
    };
    const uint32_t pagina = c[16] == 0 && c[17] == 1 ? 65536u : uint32_t(c[16]) << 8 | c[17];
    if (u32(24) != u32(92)) return 0;
    return uint64_t(pagina) * u32(28);
}

// Copies a regular file the way it lies on the disk: only its written stretches, its holes left holes, so
// the copy takes the room the original really holds. A store's tail of holes past what its header counts
// is no part of the database (SQLite reads a page it has not got as zeros, as the hole gives) and is not
// copied: a store made to look gigabytes long costs what it holds.
bool CopiarComoEsta(const fs::path& origem, const fs::path& destino, bool banco) {
    const int de = open(origem.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (de < 0) return false;
    struct stat st {};
    const int para = fstat(de, &st) == 0 && S_ISREG(st.st_mode)
                         ? open(destino.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                         : -1;
    bool ok = para >= 0;
    off_t fimDados = 0;
    std::vector<char> buffer(ok ? std::size_t(1) << 20 : 0);
    for (off_t posicao = 0; ok && posicao < st.st_size;) {
        const off_t dados = lseek(de, posicao, SEEK_DATA);
        if (dados < 0) {
            ok = errno == ENXIO;  // nothing but a hole to the end
            break;
        }
        const off_t buraco = lseek(de, dados, SEEK_HOLE);
        ok = buraco > dados;
        for (off_t p = dados; ok && p < buraco;) {
            const ssize_t lidos =
                pread(de, buffer.data(), std::size_t(std::min<off_t>(off_t(buffer.size()), buraco - p)), p);
            if (lidos < 0 && errno == EINTR) continue;
            ok = lidos > 0 && EscreverTudo(para, buffer.data(), std::size_t(lidos), p);
            p += lidos;
        }
        fimDados = buraco;
        posicao = buraco;
    }
    if (ok) {
        const off_t tamanho =
            banco ? std::min<off_t>(st.st_size, std::max<off_t>(fimDados, off_t(TamanhoDoCabecalho(de)))) : st.st_size;
        ok = ftruncate(para, tamanho) == 0;
    }
    if (para >= 0) close(para);
    close(de);
    return ok;
}

class CFonte {
public:
    ~CFonte() {
        std::error_code erro;
        if (!m_copia.empty()) fs::remove_all(m_copia, erro);
    }
    CFonte() = default;
    CFonte(const CFonte&) = delete;
    CFonte& operator=(const CFonte&) = delete;

    // The store, open to be read under the deadline; null when it cannot be read safely. Opened immutable when
    // it is whole on its own; one that comes with a journal or a write-ahead log (copied while a program had
    // it open, or killed inside a transaction) is read through a private copy of its files in the system's
    // temporary folder, where SQLite may roll back or replay them. A journal that is no plain file (a folder,
    // a pipe that would never answer) makes the store unreadable; the copy takes what the files hold on the
    // disk, and only where that much room is free.
    TBanco Abrir(const fs::path& arquivo) {
        if (!VerificarComprimento(arquivo)) return {};
        struct stat st {};
        if (stat(arquivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
        uint64_t ocupados = BytesOcupados(st), diarios = 0;
        std::vector<const char*> sufixos;
        for (const char* sufixo : {"-journal", "-wal"}) {
            struct stat d {};
            if (stat((arquivo.native() + sufixo).c_str(), &d) != 0) {
                if (errno == ENOENT) continue;
                return {};
            }
            if (!S_ISREG(d.st_mode)) return {};
            sufixos.push_back(sufixo);
            if (d.st_size > 0) diarios += BytesOcupados(d) + 1;
        }
        constexpr uint64_t MiB = uint64_t(1) << 20;
        m_prazo = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(PrazoFonteMs +
                                            PrazoFontePorMiBMs * int64_t((ocupados + diarios + MiB - 1) / MiB));
        if (diarios == 0) return Preparar(AbrirCom(UriImutavel(arquivo), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI));

        std::error_code erro;
        const fs::path temporaria = fs::temp_directory_path(erro);
        struct statvfs livre {};
        // The copy, and what rolling a journal back or a log into it may write besides.
        if (erro || statvfs(temporaria.c_str(), &livre) != 0 ||
            uint64_t(livre.f_bavail) * livre.f_frsize < ocupados + 2 * diarios + MiB)
            return {};
        std::string modelo = (temporaria / "veltracordo-fonte-XXXXXX").native();
        if (!mkdtemp(modelo.data())) return {};
        m_copia = modelo;
        const fs::path copia = m_copia / ArquivoColecao;
        if (!CopiarComoEsta(arquivo, copia, true)) return {};
        for (const char* sufixo : sufixos)
            if (!CopiarComoEsta(arquivo.native() + sufixo, copia.native() + sufixo, false)) return {};
        return Preparar(AbrirCom(copia.native(), SQLITE_OPEN_READWRITE));
    }

private:
    TBanco Preparar(TBanco banco) {
        if (!banco) return banco;
        sqlite3_progress_handler(banco.get(), 4096, VerificarPrazo, &m_prazo);
        sqlite3_limit(banco.get(), SQLITE_LIMIT_LENGTH, TamanhoMaximoValorFonte);
        return banco;
    }

    fs::path m_copia;
    std::chrono::steady_clock::time_point m_prazo;
};

bool LerPragma(sqlite3* banco, const char* sql, int& valor) {
    CComando c(banco, sql);
    if (!c.Valido() || c.Passo() != SQLITE_ROW) return false;
    valor = sqlite3_column_int(*c, 0);
    return true;
}

enum class TEsquema { Colecao, Vazio, Outro };

TEsquema VerificarEsquema(sqlite3* banco) {
    int id = 0, versao = 0, objetos = 0;
    if (!LerPragma(banco, "PRAGMA application_id", id) || !LerPragma(banco, "PRAGMA user_version", versao) ||
        !LerPragma(banco, "SELECT count(*) FROM sqlite_schema", objetos))
        return TEsquema::Outro;
    if (id == IdAplicacao && versao == VersaoEsquema) return TEsquema::Colecao;
    if (id == 0 && versao == 0 && objetos == 0) return TEsquema::Vazio;
    return TEsquema::Outro;
}

bool Executar(sqlite3* banco, const char* sql) {
    return sqlite3_exec(banco, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string TextoBlob(sqlite3_stmt* c, int coluna) {
    const void* dados = sqlite3_column_blob(c, coluna);
    const int n = sqlite3_column_bytes(c, coluna);
    return dados ? std::string(static_cast<const char*>(dados), std::size_t(n)) : std::string();
}

// A collection keeps each value as a 32-bit float, rounded to the nearest one. A source's value that would
// become something else (a finite one at or past the midpoint above FLT_MAX, which rounds to infinity, or one
// so near 0 that it becomes 0) is none a device logged: damage in the copy, not a value to make up. Infinity
// and a missing value are kept as they are. Null for a value that fits, else what is wrong with it.
const char* VerificarValorFloat(double valor) {
    static const double Limite = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (std::isfinite(valor) && std::fabs(valor) >= Limite) return "lies beyond a 32-bit float's range";
    if (valor != 0 && !std::isnan(valor) && float(valor) == 0) return "would become 0 as a 32-bit float";
    return nullptr;
}

// "YYYY/MM/DD HH:MM:SS.mmm" of a time stamp of the collection (whole seconds since 30 December 1899).
std::string TextoInstante(int64_t instante, int64_t milissegundos) {
    namespace c = std::chrono;
    constexpr int64_t DiasAte1970 = 25569;
    const int64_t dias = instante / 86400, segundos = instante % 86400;
    const c::year_month_day data{c::sys_days{c::days{dias - DiasAte1970}}};
    char texto[40];
    std::snprintf(texto, sizeof texto, "%04d/%02u/%02u %02d:%02d:%02d.%03d", int(data.year()), unsigned(data.month()),
                  unsigned(data.day()), int(segundos / 3600), int(segundos / 60 % 60), int(segundos % 60),
                  int(milissegundos));
    return texto;
}

// A channel name (Windows-1252 bytes) as plain ASCII for a message: any other byte written "\xHH".
std::string TextoNomeCanal(const std::string& nome) {
    std::string texto;
    for (unsigned char b : nome) {
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            texto.push_back(char(b));
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", b);
            texto += escape;
        }
    }
    return texto;
}

float LerValor(sqlite3_stmt* c, int coluna) {
    if (sqlite3_column_type(c, coluna) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return float(sqlite3_column_double(c, coluna));
}

void LigarValor(sqlite3_stmt* c, int indice, float valor) {
    if (std::isnan(valor))
        sqlite3_bind_null(c, indice);
    else
        sqlite3_bind_double(c, indice, double(valor));
}

bool LerNomesCanais(sqlite3* banco, std::map<int64_t, std::string>& nomes) {
    CComando c(banco, "SELECT id, nome FROM canais");
    if (!c.Valido()) return false;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) nomes[sqlite3_column_int64(*c, 0)] = TextoBlob(*c, 1);
    return rc == SQLITE_DONE;
}

// A source's own tables, as the library creates them: `canais` and `amostras` plain tables (not views, nor
// virtual tables, which run code of their own when read) with exactly these columns, in this order. What the
// import reads goes through nothing else.
struct TColuna {
    const char* nome;
    const char* tipo;
    int naoNulo;
    int chave;  // position in the primary key, 0 for none
};
constexpr TColuna ColunasCanais[] = {{"id", "INTEGER", 0, 1}, {"nome", "BLOB", 1, 0}};
constexpr TColuna ColunasAmostras[] = {{"instante", "INTEGER", 1, 1},
                                       {"milissegundos", "INTEGER", 1, 2},
                                       {"canal", "INTEGER", 1, 3},
                                       {"valor", "REAL", 0, 0}};

bool VerificarTabela(sqlite3* banco, const char* tabela, const TColuna* colunas, std::size_t quantidade) {
    {
        CComando c(banco,
                   "SELECT type, sql FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE AND type IN ('table', 'view')");
        if (!c.Valido()) return false;
        sqlite3_bind_text(*c, 1, tabela, -1, SQLITE_STATIC);
        if (c.Passo() != SQLITE_ROW) return false;
        const auto texto = [&](int coluna) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(*c, coluna));
            return std::string(t ? t : "");
        };
        if (texto(0) != "table" || texto(1).rfind("CREATE TABLE ", 0) != 0 || c.Passo() != SQLITE_DONE) return false;
    }
    CComando c(banco, "SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid");
    if (!c.Valido()) return false;
    sqlite3_bind_text(*c, 1, tabela, -1, SQLITE_STATIC);
    std::size_t i = 0;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const auto* nome = reinterpret_cast<const char*>(sqlite3_column_text(*c, 0));
        const auto* tipo = reinterpret_cast<const char*>(sqlite3_column_text(*c, 1));
        if (i == quantidade || !nome || !tipo || std::strcmp(nome, colunas[i].nome) != 0 ||
            strcasecmp(tipo, colunas[i].tipo) != 0 || sqlite3_column_int(*c, 2) != colunas[i].naoNulo ||
            sqlite3_column_int(*c, 3) != colunas[i].chave || sqlite3_column_int(*c, 4) != 0)
            return false;
        ++i;
    }
    return rc == SQLITE_DONE && i == quantidade;
}

bool VerificarTabelasFonte(sqlite3* banco) {
    return VerificarTabela(banco, "canais", ColunasCanais, std::size(ColunasCanais)) &&
           VerificarTabela(banco, "amostras", ColunasAmostras, std::size(ColunasAmostras));
}

// A source's channel names: each 1 to 16 bytes without a NUL, as a device's tag gives them, and each its own.
// A longer name or one with a NUL would be cut where the channels are listed, and two channels would list
// as one: such a source is no collection of the library's, and is refused whole rather than cut to fit.
bool LerNomesFonte(sqlite3* banco, std::map<int64_t, std::string>& nomes) {
    CComando c(banco, "SELECT id, nome FROM canais");
    if (!c.Valido()) return false;
    std::set<std::string> vistos;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int tipo = sqlite3_column_type(*c, 1);
        if (tipo != SQLITE_BLOB && tipo != SQLITE_TEXT) return false;
        const auto* dados = static_cast<const char*>(sqlite3_column_blob(*c, 1));
        const int n = sqlite3_column_bytes(*c, 1);
        if (!dados || n < 1 || n > VELTRACORDONG_TAMANHO_NOME - 1 || std::memchr(dados, 0, std::size_t(n)))
            return false;
        std::string nome(dados, std::size_t(n));
        if (!vistos.insert(nome).second) return false;
        nomes[sqlite3_column_int64(*c, 0)] = std::move(nome);
    }
    return rc == SQLITE_DONE;
}

}  // namespace

fs::path PastaColecao(const std::string& pasta, int32_t serie) { return fs::path(pasta) / std::to_string(serie); }

namespace {

// ---------------------------------------------------------------------------------------------------------
// Runs: the summary that keeps the channel query's cost per run, not per sample. A run is a stretch of
// records with the same channels and the same step between each two, in milliseconds since day 0:
//
//   trechos   inicio INTEGER PRIMARY KEY      first record
//             fim INTEGER NOT NULL            last record
//             registros INTEGER NOT NULL      records (1 or more)
//             passo INTEGER NOT NULL          step between records (0 for a run of one)
//             canais BLOB NOT NULL            the channel ids, ascending, 8 bytes each (little-endian)
//             anteriores INTEGER              records of the collection before its first (indexed)
//
// A log whose step varies (records 60 s and 61 s apart in turn, a clock set back and forth) has a run every
// two records. Sequences join the runs that the block rule cannot split:
//
//   sequencias  inicio INTEGER PRIMARY KEY    first record of its first run
//               fim INTEGER NOT NULL          last record of its last run
//               menorpasso INTEGER NOT NULL   bounds of every step in it, within its runs and between them:
//               maiorpasso INTEGER NOT NULL   the larger at most twice the smaller (both 0 for one record)
//               canais BLOB NOT NULL          the channel ids of its runs
//
// A block that starts in a sequence takes one of its steps as its interval, and no step of the sequence is
// more than twice that: inside the sequence the block ends only at the block limit, whose record is found
// by its count through `anteriores`. Every run lies in one sequence, each sequence holds whole runs, and its
// bounds may be wider than its steps (what is left of a sequence that a later write cut keeps the bounds of
// the whole).
//
// Every write brings the runs and sequences of the stretch it touched up to date in its own transaction.
// A collection written before runs were kept has no `trechos`, one written before sequences were kept no
// `sequencias`, and a write of such a version into a collection of this one adds runs without `anteriores`,
// on which the trigger made with the sequences empties them. Readers then go through the samples, or the
// runs, with the same answers; the next download builds the summary for the whole collection.

struct TTrecho {
    int64_t inicio = 0, fim = 0, registros = 0, passo = 0;
    std::vector<int64_t> canais;
    int64_t anteriores = 0;
};

struct TSequencia {
    int64_t inicio = 0, fim = 0, menorPasso = 0, maiorPasso = 0;
    std::vector<int64_t> canais;

    static TSequencia DoTrecho(const TTrecho& t) {
        const int64_t passo = t.registros > 1 ? t.passo : 0;
        return {t.inicio, t.fim, passo, passo, t.canais};
    }

    // Takes in the run that follows it, when the sequence stays one that the block rule cannot split.
    bool Continuar(const TTrecho& t) {
        if (t.canais != canais || t.inicio <= fim) return false;
        int64_t menor = menorPasso, maior = maiorPasso;
        const auto incluir = [&](int64_t passo) {
            menor = maior == 0 ? passo : std::min(menor, passo);
            maior = std::max(maior, passo);
        };
        incluir(t.inicio - fim);
        if (t.registros > 1) incluir(t.passo);
        if (maior > 2 * menor) return false;
        fim = t.fim;
        menorPasso = menor;
        maiorPasso = maior;
        return true;
    }
};

std::string BlobCanais(const std::vector<int64_t>& canais) {
    std::string blob;
    for (int64_t id : canais)
        for (int k = 0; k < 8; ++k) blob.push_back(char(uint64_t(id) >> (8 * k)));
    return blob;
}

std::vector<int64_t> CanaisBlob(const std::string& blob) {
    std::vector<int64_t> canais(blob.size() / 8);
    for (std::size_t i = 0; i < canais.size(); ++i) {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k) v |= uint64_t(uint8_t(blob[8 * i + std::size_t(k)])) << (8 * k);
        canais[i] = int64_t(v);
    }
    return canais;
}

bool TemTabela(sqlite3* banco, const char* nome) {
    CComando c(banco, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!c.Valido()) return false;
    sqlite3_bind_text(*c, 1, nome, -1, SQLITE_STATIC);
    return c.Passo() == SQLITE_ROW && sqlite3_column_int(*c, 0) == 1;
}

// What summary a collection holds: none (written before runs were kept), runs alone (before sequences were
// kept, or written since by such a version), or the whole.
enum class TResumo { Nenhum, Trechos, Completo };

TResumo ObterResumo(sqlite3* banco) {
    if (!TemTabela(banco, "trechos")) return TResumo::Nenhum;
    int vazia = 0;
    if (!TemTabela(banco, "sequencias") ||
        !LerPragma(banco, "SELECT EXISTS (SELECT 1 FROM trechos) AND NOT EXISTS (SELECT 1 FROM sequencias)", vazia) ||
        vazia)
        return TResumo::Trechos;
    return TResumo::Completo;
}

// One record more at the end of a list of runs.
void AcrescentarRegistro(std::vector<TTrecho>& trechos, int64_t instanteMs, const std::vector<int64_t>& canais) {
    if (!trechos.empty()) {
        TTrecho& t = trechos.back();
        const int64_t passo = instanteMs - t.fim;
        if (t.canais == canais && passo > 0 && (t.registros == 1 || passo == t.passo)) {
            t.passo = passo;
            t.fim = instanteMs;
            ++t.registros;
            return;
        }
    }
    trechos.push_back({instanteMs, instanteMs, 1, 0, canais});
}

// The samples' records in [a, b] (milliseconds), as runs.
bool LerTrechosDasAmostras(sqlite3* banco, int64_t a, int64_t b, std::vector<TTrecho>& saida) {
    CComando c(banco,
               "SELECT instante, milissegundos, canal FROM amostras"
               " WHERE (instante, milissegundos) >= (?1, ?2) AND (instante, milissegundos) <= (?3, ?4)"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) return false;
    const auto divisao = [](int64_t ms, int64_t& segundos, int& resto) {
        segundos = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
        resto = int(ms - segundos * 1000);
    };
    int64_t sa, sb;
    int ma, mb;
    divisao(a, sa, ma);
    divisao(b, sb, mb);
    sqlite3_bind_int64(*c, 1, sa);
    sqlite3_bind_int(*c, 2, ma);
    sqlite3_bind_int64(*c, 3, sb);
    sqlite3_bind_int(*c, 4, mb);
    std::vector<int64_t> canais;
    int64_t atual = 0;
    bool tem = false;
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int64_t ms = sqlite3_column_int64(*c, 0) * 1000 + sqlite3_column_int(*c, 1);
        if (tem && ms != atual) AcrescentarRegistro(saida, atual, canais), canais.clear();
        atual = ms;
        tem = true;
        canais.push_back(sqlite3_column_int64(*c, 2));
    }
    if (rc != SQLITE_DONE) return false;
    if (tem) AcrescentarRegistro(saida, atual, canais);
    return true;
}

// Joins neighbouring runs that continue one another (sorted, none overlapping).
std::vector<TTrecho> Juntar(std::vector<TTrecho> trechos) {
    std::vector<TTrecho> saida;
    for (TTrecho& y : trechos) {
        if (!saida.empty()) {
            TTrecho& x = saida.back();
            const int64_t passo = y.inicio - x.fim;
            if (x.canais == y.canais && passo > 0 && (x.registros == 1 || x.passo == passo) &&
                (y.registros == 1 || y.passo == passo)) {
                x.fim = y.fim;
                x.registros += y.registros;
                x.passo = passo;
                continue;
            }
        }
        saida.push_back(std::move(y));
    }
    return saida;
}

int64_t DividirParaCima(int64_t n, int64_t d) { return n / d + (n % d > 0 ? 1 : 0); }

// The records of a run within [a, b]: the index of the first and of the last; false when none.
bool RecortarTrecho(const TTrecho& t, int64_t a, int64_t b, int64_t& primeiro, int64_t& ultimo) {
    if (t.fim < a || t.inicio > b) return false;
    if (t.registros == 1) {
        primeiro = ultimo = 0;
        return true;
    }
    primeiro = t.inicio >= a ? 0 : DividirParaCima(a - t.inicio, t.passo);
    ultimo = t.fim <= b ? t.registros - 1 : (b - t.inicio) / t.passo;
    return primeiro <= ultimo;
}

TTrecho Parte(const TTrecho& t, int64_t primeiro, int64_t ultimo) {
    TTrecho p = t;
    p.inicio = t.inicio + primeiro * t.passo;
    p.fim = t.inicio + ultimo * t.passo;
    p.registros = ultimo - primeiro + 1;
    if (p.registros == 1) p.passo = 0;
    return p;
}

// A run as the statement gives it: inicio, fim, registros, passo, canais, and anteriores when asked for.
bool LerTrecho(sqlite3_stmt* c, TTrecho& t) {
    t.inicio = sqlite3_column_int64(c, 0);
    t.fim = sqlite3_column_int64(c, 1);
    t.registros = sqlite3_column_int64(c, 2);
    t.passo = sqlite3_column_int64(c, 3);
    t.canais = CanaisBlob(TextoBlob(c, 4));
    t.anteriores = sqlite3_column_count(c) > 5 ? sqlite3_column_int64(c, 5) : 0;
    return t.registros >= 1 && t.fim >= t.inicio && (t.registros == 1 || t.passo > 0) && !t.canais.empty() &&
           t.anteriores >= 0;
}

bool LerSequencia(sqlite3_stmt* c, TSequencia& s) {
    s.inicio = sqlite3_column_int64(c, 0);
    s.fim = sqlite3_column_int64(c, 1);
    s.menorPasso = sqlite3_column_int64(c, 2);
    s.maiorPasso = sqlite3_column_int64(c, 3);
    s.canais = CanaisBlob(TextoBlob(c, 4));
    const bool limites =
        s.menorPasso > 0 && s.maiorPasso >= s.menorPasso && s.maiorPasso - s.menorPasso <= s.menorPasso;
    // One record has no step of its own, but what is left of a cut sequence keeps the bounds of the whole.
    const bool passos = s.fim == s.inicio ? s.maiorPasso == 0 || limites : limites;
    return s.fim >= s.inicio && passos && !s.canais.empty();
}

constexpr const char* ColunasTrecho = "SELECT inicio, fim, registros, passo, canais, anteriores FROM trechos ";
constexpr const char* ColunasSequencia = "SELECT inicio, fim, menorpasso, maiorpasso, canais FROM sequencias ";

// The one run or sequence `condicao` (one parameter, an instant) picks: SQLITE_ROW, SQLITE_DONE for none, or
// an error (also for a row that is no run or sequence).
template <typename T, bool (*Ler)(sqlite3_stmt*, T&)>
int LerUm(sqlite3* banco, const char* colunas, const char* condicao, int64_t valor, T& saida) {
    CComando c(banco, (std::string(colunas) + condicao).c_str());
    if (!c.Valido()) return SQLITE_ERROR;
    sqlite3_bind_int64(*c, 1, valor);
    const int rc = c.Passo();
    if (rc == SQLITE_ROW && !Ler(*c, saida)) return SQLITE_CORRUPT;
    return rc;
}

int LerUmTrecho(sqlite3* banco, const char* condicao, int64_t valor, TTrecho& t) {
    return LerUm<TTrecho, LerTrecho>(banco, ColunasTrecho, condicao, valor, t);
}

int LerUmaSequencia(sqlite3* banco, const char* condicao, int64_t valor, TSequencia& s) {
    return LerUm<TSequencia, LerSequencia>(banco, ColunasSequencia, condicao, valor, s);
}

// What the runs need to know of a write: the stretch of time its records cover and, while each record
// came later than the one before, the records themselves (their time and their set's ids, ascending).
struct TEscrita {
    int64_t a = std::numeric_limits<int64_t>::max(), b = std::numeric_limits<int64_t>::min();
    bool crescente = true;
    std::vector<std::pair<int64_t, const std::vector<int64_t>*>> registros;

    void Acrescentar(int64_t instanteMs, const std::vector<int64_t>& canais) {
        crescente = crescente && instanteMs > b;
        a = std::min(a, instanteMs);
        b = std::max(b, instanteMs);
        if (crescente)
            registros.emplace_back(instanteMs, &canais);
        else
            std::vector<std::pair<int64_t, const std::vector<int64_t>*>>().swap(registros);
    }
};

// After the runs from `desde` to `ate` were written again (`juntos`, with their `anteriores`): the sequences
// there are made again, the one before going on into them, and the one that reached past them keeping its
// rest as a sequence of its own. Without `completa` the runs are the whole collection's.
bool AtualizarSequencias(sqlite3* banco, const std::vector<TTrecho>& juntos, int64_t desde, int64_t ate,
                         bool completa) {
    std::vector<TSequencia> novas;
    int64_t apagarDesde = desde;
    if (!completa) {
        if (!Executar(banco, "DELETE FROM sequencias")) return false;
    } else {
        // The sequence before the stretch, or reaching into it: its runs before the stretch are as they were.
        TSequencia anterior;
        const int rc = LerUmaSequencia(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", desde, anterior);
        if (rc == SQLITE_ROW) {
            TTrecho ultimo;
            if (LerUmTrecho(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", desde, ultimo) != SQLITE_ROW)
                return false;
            anterior.fim = ultimo.fim;
            apagarDesde = anterior.inicio;
            novas.push_back(std::move(anterior));
        } else if (rc != SQLITE_DONE) {
            return false;
        }
    }
    for (const TTrecho& t : juntos)
        if (novas.empty() || !novas.back().Continuar(t)) novas.push_back(TSequencia::DoTrecho(t));
    if (completa) {
        TSequencia posterior;
        const int rc = LerUmaSequencia(banco, "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1", ate, posterior);
        if (rc == SQLITE_ROW && posterior.fim > ate) {
            TTrecho primeiro;
            if (LerUmTrecho(banco, "WHERE inicio > ?1 ORDER BY inicio LIMIT 1", ate, primeiro) != SQLITE_ROW)
                return false;
            posterior.inicio = primeiro.inicio;
            novas.push_back(std::move(posterior));
        } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return false;
        }
        CComando apagar(banco, "DELETE FROM sequencias WHERE inicio >= ?1 AND inicio <= ?2");
        if (!apagar.Valido()) return false;
        sqlite3_bind_int64(*apagar, 1, apagarDesde);
        sqlite3_bind_int64(*apagar, 2, ate);
        if (apagar.Passo() != SQLITE_DONE) return false;
    }
    CComando inserir(
        banco, "INSERT INTO sequencias (inicio, fim, menorpasso, maiorpasso, canais) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!inserir.Valido()) return false;
    for (const TSequencia& q : novas) {
        const std::string blob = BlobCanais(q.canais);
        sqlite3_bind_int64(*inserir, 1, q.inicio);
        sqlite3_bind_int64(*inserir, 2, q.fim);
        sqlite3_bind_int64(*inserir, 3, q.menorPasso);
        sqlite3_bind_int64(*inserir, 4, q.maiorPasso);
        sqlite3_bind_blob(*inserir, 5, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        if (inserir.Passo() != SQLITE_DONE) return false;
        inserir.Reiniciar();
    }
    return true;
}

// After a write whose records lie in [a, b] (milliseconds): the runs there are read again from the
// samples, the runs reaching into it keep their parts outside, and neighbours that continue one another
// are joined; the runs after them count the records the write added, and the sequences follow.
bool AtualizarTrechos(sqlite3* banco, const TEscrita& escrita) {
    int64_t a = escrita.a, b = escrita.b;
    const bool crescente = escrita.crescente;
    const TResumo resumo = ObterResumo(banco);
    const bool completa = resumo == TResumo::Completo;  // the summary covers every sample outside [a, b]
    if (!completa) {
        if (resumo == TResumo::Nenhum) {
            if (!Executar(banco, "DROP TABLE IF EXISTS sequencias") || !Executar(banco, TabelaTrechos) ||
                !Executar(banco, TabelaSequencias))
                return false;
        } else if (!TemTabela(banco, "sequencias") &&
                   !(Executar(banco, ColunaAnteriores) && Executar(banco, TabelaSequencias))) {
            return false;
        }
        // Written before the summary was kept whole: the whole collection, once.
        a = std::numeric_limits<int64_t>::min() / 2;
        b = std::numeric_limits<int64_t>::max() / 2;
    }
    std::vector<TTrecho> lista;
    {
        // The runs that reach into [a, b], latest first, and the one before them.
        CComando c(banco,
                   "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio <= ?1"
                   " ORDER BY inicio DESC");
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, b);
        int rc;
        while ((rc = c.Passo()) == SQLITE_ROW) {
            TTrecho t;
            if (!LerTrecho(*c, t)) return false;
            const bool antes = t.fim < a;
            lista.push_back(std::move(t));
            if (antes) break;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        CComando seguinte(banco,
                          "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio > ?1"
                          " ORDER BY inicio LIMIT 1");
        if (!seguinte.Valido()) return false;
        sqlite3_bind_int64(*seguinte, 1, b);
        rc = seguinte.Passo();
        if (rc == SQLITE_ROW) {
            TTrecho t;
            if (!LerTrecho(*seguinte, t)) return false;
            lista.push_back(std::move(t));
        } else if (rc != SQLITE_DONE) {
            return false;
        }
    }
    CComando apagar(banco, "DELETE FROM trechos WHERE inicio = ?1");
    if (!apagar.Valido()) return false;
    std::vector<TTrecho> novos;
    bool sobreposta = false;
    int64_t desde = std::numeric_limits<int64_t>::max(), ate = std::numeric_limits<int64_t>::min();
    for (const TTrecho& t : lista) sobreposta = sobreposta || (t.fim >= a && t.inicio <= b);
    for (const TTrecho& t : lista) {
        desde = std::min(desde, t.inicio);
        ate = std::max(ate, t.fim);
        sqlite3_bind_int64(*apagar, 1, t.inicio);
        if (apagar.Passo() != SQLITE_DONE) return false;
        apagar.Reiniciar();
        // What lies outside [a, b] stays as it was.
        int64_t p, u;
        if (t.inicio < a && RecortarTrecho(t, t.inicio, a - 1, p, u)) novos.push_back(Parte(t, p, u));
        if (t.fim > b && RecortarTrecho(t, b + 1, t.fim, p, u)) novos.push_back(Parte(t, p, u));
    }
    // The runs of [a, b] are made apart: the parts kept around it are in no order yet, and a record goes on only
    // the run just before it, which Juntar finds once they are sorted.
    std::vector<TTrecho> escritos;
    if (completa && !sobreposta && crescente) {
        // Nothing was there in [a, b] before this write, and its records are in order: they are the runs
        // there, with no need to read them back.
        for (const auto& [instanteMs, canais] : escrita.registros) AcrescentarRegistro(escritos, instanteMs, *canais);
    } else if (!LerTrechosDasAmostras(banco, a, b, escritos)) {
        return false;
    }
    novos.insert(novos.end(), escritos.begin(), escritos.end());
    std::sort(novos.begin(), novos.end(), [](const TTrecho& x, const TTrecho& y) { return x.inicio < y.inicio; });
    std::vector<TTrecho> juntos = Juntar(std::move(novos));
    if (!juntos.empty()) {
        desde = std::min(desde, juntos.front().inicio);
        ate = std::max(ate, juntos.back().fim);
    } else if (lista.empty()) {
        desde = a;
        ate = b;
    }

    // Records before the first run written: those of the runs before it, which the write left as they were.
    int64_t anteriores = 0;
    TTrecho vizinho;
    int rc = juntos.empty()
                 ? SQLITE_DONE
                 : LerUmTrecho(banco, "WHERE inicio < ?1 ORDER BY inicio DESC LIMIT 1", juntos.front().inicio, vizinho);
    if (rc == SQLITE_ROW)
        anteriores = vizinho.anteriores + vizinho.registros;
    else if (rc != SQLITE_DONE)
        return false;
    CComando inserir(banco,
                     "INSERT INTO trechos (inicio, fim, registros, passo, canais, anteriores)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!inserir.Valido()) return false;
    for (TTrecho& t : juntos) {
        t.anteriores = anteriores;
        anteriores += t.registros;
        const std::string blob = BlobCanais(t.canais);
        sqlite3_bind_int64(*inserir, 1, t.inicio);
        sqlite3_bind_int64(*inserir, 2, t.fim);
        sqlite3_bind_int64(*inserir, 3, t.registros);
        sqlite3_bind_int64(*inserir, 4, t.passo);
        sqlite3_bind_blob(*inserir, 5, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(*inserir, 6, t.anteriores);
        if (inserir.Passo() != SQLITE_DONE) return false;
        inserir.Reiniciar();
    }
    // The runs after them count the records the write added before them.
    rc = juntos.empty()
             ? SQLITE_DONE
             : LerUmTrecho(banco, "WHERE inicio > ?1 ORDER BY inicio LIMIT 1", juntos.back().inicio, vizinho);
    if (rc == SQLITE_ROW && vizinho.anteriores != anteriores) {
        CComando deslocar(banco, "UPDATE trechos SET anteriores = anteriores + ?1 WHERE inicio > ?2");
        if (!deslocar.Valido()) return false;
        sqlite3_bind_int64(*deslocar, 1, anteriores - vizinho.anteriores);
        sqlite3_bind_int64(*deslocar, 2, juntos.back().inicio);
        if (deslocar.Passo() != SQLITE_DONE) return false;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return false;
    }
    return AtualizarSequencias(banco, juntos, desde, ate, completa);
}

// Marks the folders a first download builds its store in: "<destination>/.<serial>.nova-<pid>". A name
// that is no serial number, so no one lists it; the process id tells a leftover from a running download.
constexpr const char* MarcaNova = ".nova-";

fs::path PastaNova(const fs::path& pastaSerie) {
    return pastaSerie.parent_path() /
           ("." + pastaSerie.filename().native() + MarcaNova + std::to_string(long(getpid())));
}

// Folders that downloads killed while they built a first store left in the destination: their process is
// gone. A folder of a download still running (another program's) is left alone.
void LimparSobras(const fs::path& destino) {
    std::error_code erro;
    for (fs::directory_iterator it(destino, erro), fim; !erro && it != fim; it.increment(erro)) {
        const std::string nome = it->path().filename().native();
        const std::size_t marca = nome.rfind(MarcaNova);
        if (nome.empty() || nome[0] != '.' || marca == std::string::npos) continue;
        const std::string pid = nome.substr(marca + std::strlen(MarcaNova));
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
        const pid_t processo = pid_t(std::stol(pid));
        if (processo != getpid() && (kill(processo, 0) == 0 || errno != ESRCH)) continue;
        std::error_code ignorado;
        fs::remove_all(it->path(), ignorado);
    }
}

void RemoverDiarios(const fs::path& arquivo) {
    std::error_code erro;
    for (const char* sufixo : {"-journal", "-wal", "-shm"}) fs::remove(fs::path(arquivo.native() + sufixo), erro);
}

// A rename is on the disk once the folder that holds the name is.
void SincronizarPasta(const fs::path& pasta) {
    const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The collection's write lock stayed another writer's (a download or an import of the same device into the
// same collection) for as long as SQLite waits for one, the time a commit takes.
bool VerificarOcupado(sqlite3* banco) { return (sqlite3_extended_errcode(banco) & 0xFF) == SQLITE_BUSY; }

enum class TExistente { Colecao, Ausente, Outro, Ocupada };

// What a store already under the final name is. One left half-made by a first download that was killed
// (a file of no bytes, perhaps with its journal, from before first stores were built aside) holds nothing
// once its journal is rolled back: it counts as absent, and goes. One that another writer holds is busy.
TExistente ExaminarExistente(const fs::path& arquivo) {
    std::error_code erro;
    if (!fs::exists(arquivo, erro)) return TExistente::Ausente;
    if (!fs::is_regular_file(arquivo, erro)) return TExistente::Outro;
    TEsquema esquema = TEsquema::Outro;
    {
        TBanco banco = Abrir(arquivo, true);
        // The write lock rolls a hot journal back before the schema is looked at.
        if (!banco) return TExistente::Outro;
        if (!Executar(banco.get(), "BEGIN IMMEDIATE"))
            return VerificarOcupado(banco.get()) ? TExistente::Ocupada : TExistente::Outro;
        esquema = VerificarEsquema(banco.get());
        Executar(banco.get(), "ROLLBACK");
    }
    if (esquema == TEsquema::Colecao) return TExistente::Colecao;
    if (esquema == TEsquema::Outro) return TExistente::Outro;
    fs::remove(arquivo, erro);
    RemoverDiarios(arquivo);
    return erro ? TExistente::Outro : TExistente::Ausente;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Writing

struct CGravacaoColecao::TSessao {
    // Rows go in groups of LinhasPorComando through one prepared statement: a step per group, not per
    // sample, and the rest (the last group) one by one.
    static constexpr int LinhasPorComando = 64;

    // A pending row, and the record it belongs to, counted from the write's first.
    struct TLinha {
        int64_t instante;
        int ms;
        int64_t canal;
        float valor;
        std::size_t registro;
    };
    // The channel ids of a set: in the set's order (the key), and ascending.
    using TConjuntos = std::map<std::vector<int64_t>, std::vector<int64_t>>;
    using TIds = TConjuntos::value_type;

    fs::path pastaSerie;
    fs::path nova;  // the folder a first store is built in; empty when the collection was there
    TBanco banco;
    std::unique_ptr<CComando> procurar, criar, inserirGrupo, inserir, existente, trecho;
    std::map<std::string, int64_t> idPorNome;  // the channels the write met, by name
    TConjuntos idsPorConjunto;
    std::vector<TLinha> grupo, ordenadas;
    bool repetindo = false;     // the last group's rows were all there already
    std::size_t registros = 0;  // records given so far
    // The first record whose sample the collection holds with another value: records from it on are not
    // the device's as read. A sample the collection had already counts as stored when it is the same value
    // (a repeated download), not when another value holds its time stamp (a clock set back logs two
    // records under one time stamp, and the key keeps only one of them).
    std::size_t primeiroNaoGuardado = std::numeric_limits<std::size_t>::max();
    int64_t inseridas = 0;  // rows the collection did not hold
    TEscrita escrita;
    // A first store's records' time stamps (ms), in the order given: should a collection appear under its
    // name meanwhile, they tell which record a sample that collection holds with another value belongs to.
    std::vector<int64_t> instantes;
    bool falhou = false, concluida = false;

    ~TSessao() {
        FecharBanco();
        std::error_code erro;
        if (!nova.empty()) fs::remove_all(nova, erro);
    }

    void FecharBanco() {
        for (auto* c : {&procurar, &criar, &inserirGrupo, &inserir, &existente, &trecho}) c->reset();
        if (banco && !concluida) Executar(banco.get(), "ROLLBACK");
        banco.reset();
    }

    // Opens `arquivo` and starts the write's transaction; with `criarEsquema`, the schema first.
    // COLETA_SUCESSO, COLETA_COLECAO_OCUPADA or COLETA_ERRO_PASTA.
    int Preparar(const fs::path& arquivo, bool criarEsquema) {
        banco = ::Abrir(arquivo, true);
        if (!banco) return COLETA_ERRO_PASTA;
        sqlite3* b = banco.get();
        Executar(b, "PRAGMA cache_size = -65536");
        // A first store is built aside and thrown away whole on any failure: it needs no journal to roll back.
        // Its pages are written as they fill rather than all at the commit, which the download waits for:
        // its rows mostly come in key order, so the few pages the inserts still touch fit a small cache.
        if (criarEsquema) Executar(b, "PRAGMA journal_mode = OFF; PRAGMA page_size = 16384; PRAGMA cache_size = -4096");
        if (!Executar(b, "BEGIN IMMEDIATE")) return VerificarOcupado(b) ? COLETA_COLECAO_OCUPADA : COLETA_ERRO_PASTA;
        if (VerificarEsquema(b) != (criarEsquema ? TEsquema::Vazio : TEsquema::Colecao)) return COLETA_ERRO_PASTA;
        if (criarEsquema && !(Executar(b, Esquema) && Executar(b, TabelaTrechos) && Executar(b, TabelaSequencias)))
            return COLETA_ERRO_PASTA;
        std::string sql = "INSERT OR IGNORE INTO amostras (instante, milissegundos, canal, valor) VALUES (?,?,?,?)";
        for (int k = 1; k < LinhasPorComando; ++k) sql += ",(?,?,?,?)";
        procurar = std::make_unique<CComando>(b, "SELECT id FROM canais WHERE nome = ?1");
        criar = std::make_unique<CComando>(b, "INSERT INTO canais (nome) VALUES (?1)");
        inserirGrupo = std::make_unique<CComando>(b, sql.c_str());
        inserir = std::make_unique<CComando>(
            b, "INSERT OR IGNORE INTO amostras (instante, milissegundos, canal, valor) VALUES (?1, ?2, ?3, ?4)");
        existente = std::make_unique<CComando>(
            b, "SELECT valor FROM amostras WHERE instante = ?1 AND milissegundos = ?2 AND canal = ?3");
        trecho = std::make_unique<CComando>(b,
                                            "SELECT instante, milissegundos, canal, valor FROM amostras"
                                            " WHERE (instante, milissegundos) >= (?1, ?2)"
                                            " AND (instante, milissegundos) <= (?3, ?4)"
                                            " ORDER BY instante, milissegundos, canal");
        grupo.reserve(LinhasPorComando);
        for (auto* c : {&procurar, &criar, &inserirGrupo, &inserir, &existente, &trecho})
            if (!(*c)->Valido()) return COLETA_ERRO_PASTA;
        return COLETA_SUCESSO;
    }

    // The id of a channel; a channel new to the collection is added. False when it cannot be.
    bool IdCanal(const std::string& nome, int64_t& id) {
        const auto conhecido = idPorNome.find(nome);
        if (conhecido != idPorNome.end()) {
            id = conhecido->second;
            return true;
        }
        if (nome.empty()) return false;
        sqlite3_bind_blob(**procurar, 1, nome.data(), int(nome.size()), SQLITE_TRANSIENT);
        const int rc = procurar->Passo();
        if (rc == SQLITE_ROW) id = sqlite3_column_int64(**procurar, 0);
        procurar->Reiniciar();
        if (rc == SQLITE_DONE) {
            sqlite3_bind_blob(**criar, 1, nome.data(), int(nome.size()), SQLITE_TRANSIENT);
            if (criar->Passo() != SQLITE_DONE) return false;
            criar->Reiniciar();
            id = sqlite3_last_insert_rowid(banco.get());
        } else if (rc != SQLITE_ROW) {
            return false;
        }
        idPorNome.emplace(nome, id);
        return true;
    }

    // The ids of a set of a part; a channel new to the collection is added, in the set's order. `idNome`
    // keeps the ids of the part's names found so far (-1: not yet).
    const TIds* Ids(const TMedicoesLidas& parte, const std::vector<uint32_t>& conjunto, std::vector<int64_t>& idNome) {
        std::vector<int64_t> naOrdem;
        naOrdem.reserve(conjunto.size());
        for (uint32_t indice : conjunto) {
            if (indice >= parte.nomes.size()) return nullptr;
            if (idNome[indice] < 0 && !IdCanal(parte.nomes[indice], idNome[indice])) return nullptr;
            naOrdem.push_back(idNome[indice]);
        }
        const auto conhecido = idsPorConjunto.find(naOrdem);
        if (conhecido != idsPorConjunto.end()) return &*conhecido;
        std::vector<int64_t> ordenados = naOrdem;
        std::sort(ordenados.begin(), ordenados.end());
        return &*idsPorConjunto.emplace(std::move(naOrdem), std::move(ordenados)).first;
    }

    static void Ligar(sqlite3_stmt* c, int base, const TLinha& l) {
        sqlite3_bind_int64(c, base + 1, l.instante);
        sqlite3_bind_int(c, base + 2, l.ms);
        sqlite3_bind_int64(c, base + 3, l.canal);
        LigarValor(c, base + 4, l.valor);
    }

    static bool Iguais(float guardado, float valor) {
        return std::isnan(valor) ? std::isnan(guardado) : guardado == valor;
    }

    // A row the key turned away: the same value there is a sample stored before; another is not.
    bool Verificar(const TLinha& l) {
        if (l.registro >= primeiroNaoGuardado) return true;
        sqlite3_bind_int64(**existente, 1, l.instante);
        sqlite3_bind_int(**existente, 2, l.ms);
        sqlite3_bind_int64(**existente, 3, l.canal);
        if (existente->Passo() != SQLITE_ROW) return false;
        const float guardado = LerValor(**existente, 0);
        existente->Reiniciar();
        if (!Iguais(guardado, l.valor)) primeiroNaoGuardado = l.registro;
        return true;
    }

    bool InserirUmaAUma() {
        for (const TLinha& l : grupo) {
            Ligar(**inserir, 0, l);
            if (inserir->Passo() != SQLITE_DONE) return false;
            inserir->Reiniciar();
            const int nova = sqlite3_changes(banco.get());
            inseridas += nova;
            if (nova == 0 && !Verificar(l)) return false;
        }
        return true;
    }

    // Writes the pending rows.
    // Compares the group with the rows the collection holds under its keys, in one pass over the group's
    // stretch of the key, which holds them in the same order once sorted. `todas`: every key was there;
    // only then are the values taken into account.
    bool Conferir(bool& todas) {
        const auto menor = [](const TLinha& x, const TLinha& y) {
            return std::tie(x.instante, x.ms, x.canal) < std::tie(y.instante, y.ms, y.canal);
        };
        ordenadas = grupo;
        std::sort(ordenadas.begin(), ordenadas.end(), menor);
        sqlite3_bind_int64(**trecho, 1, ordenadas.front().instante);
        sqlite3_bind_int(**trecho, 2, ordenadas.front().ms);
        sqlite3_bind_int64(**trecho, 3, ordenadas.back().instante);
        sqlite3_bind_int(**trecho, 4, ordenadas.back().ms);
        std::size_t primeiro = primeiroNaoGuardado;
        std::size_t i = 0;
        int rc = SQLITE_DONE;
        while (i < ordenadas.size() && (rc = trecho->Passo()) == SQLITE_ROW) {
            const TLinha linha{sqlite3_column_int64(**trecho, 0), sqlite3_column_int(**trecho, 1),
                               sqlite3_column_int64(**trecho, 2), 0, 0};
            if (menor(linha, ordenadas[i])) continue;  // another channel at the same time stamp
            if (menor(ordenadas[i], linha)) break;     // a key the collection does not hold
            const float guardado = LerValor(**trecho, 3);
            // A time stamp the log repeats comes twice in the group, and meets the same row.
            for (; i < ordenadas.size() && !menor(linha, ordenadas[i]); ++i)
                if (!Iguais(guardado, ordenadas[i].valor)) primeiro = std::min(primeiro, ordenadas[i].registro);
        }
        trecho->Reiniciar();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        todas = i == ordenadas.size();
        if (todas) primeiroNaoGuardado = primeiro;
        return true;
    }

    // Writes the pending rows.
    bool Esvaziar() {
        if (grupo.size() != std::size_t(LinhasPorComando)) {
            if (!InserirUmaAUma()) return false;
            grupo.clear();
            return true;
        }
        // A repeated download finds its samples there already: once a group found all of its rows, the
        // next ones are first looked up, and their insert, which would only turn every row away, is left
        // out when all are there.
        if (repetindo && primeiroNaoGuardado > grupo.front().registro) {
            bool todas = false;
            if (!Conferir(todas)) return false;
            if (todas) {
                grupo.clear();
                return true;
            }
        }
        for (int k = 0; k < LinhasPorComando; ++k) Ligar(**inserirGrupo, 4 * k, grupo[std::size_t(k)]);
        if (inserirGrupo->Passo() != SQLITE_DONE) return false;
        inserirGrupo->Reiniciar();
        const int novas = sqlite3_changes(banco.get());
        inseridas += novas;
        repetindo = novas == 0;
        if (novas == LinhasPorComando || primeiroNaoGuardado <= grupo.front().registro) {
            grupo.clear();
            return true;
        }
        if (novas > 0) {
            // Some were there already: which ones is asked row by row (their insert does nothing now).
            if (!InserirUmaAUma()) return false;
            grupo.clear();
            return true;
        }
        // All there already: their values are compared.
        bool todas = false;
        if (!Conferir(todas) || !todas) return false;
        grupo.clear();
        return true;
    }

    // The first store, committed and closed, takes its name. Should the collection have appeared under it
    // meanwhile (copied in from outside while this one built its store aside), the store merges into it
    // instead, as a write into a collection that is there does.
    int Colocar() {
        std::error_code erro;
        const fs::path arquivo = pastaSerie / ArquivoColecao;
        SincronizarPasta(nova);
        if (!fs::exists(pastaSerie, erro) && rename(nova.c_str(), pastaSerie.c_str()) == 0) {
            SincronizarPasta(pastaSerie.parent_path());
            return COLETA_SUCESSO;
        }
        if (!fs::is_directory(pastaSerie, erro)) return COLETA_ERRO_PASTA;
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            switch (ExaminarExistente(arquivo)) {
            case TExistente::Colecao: return JuntarNaColecao(arquivo);
            case TExistente::Ocupada: return COLETA_COLECAO_OCUPADA;
            case TExistente::Outro: return COLETA_ERRO_PASTA;
            case TExistente::Ausente:
                // The serial-number folder is there without a store: the file goes in under its name, never
                // over a store put there meanwhile (that one is merged into at the next turn). A journal left beside it would be taken for the new file's and rolled into it.
                RemoverDiarios(arquivo);
                if (link((nova / ArquivoColecao).c_str(), arquivo.c_str()) == 0) {
                    SincronizarPasta(pastaSerie);
                    return COLETA_SUCESSO;
                }
                if (errno != EEXIST) return COLETA_ERRO_PASTA;
                break;
            }
        }
        return COLETA_ERRO_PASTA;
    }

    // Merges the first store into the collection `arquivo`, in one transaction of the collection's: the
    // channels it lacks (after its own, in the order this write received them), the samples it lacks, and the
    // runs of the stretch written. A sample it holds with another value makes its record, and every record
    // after it, not stored, as for a write straight into the collection.
    int JuntarNaColecao(const fs::path& arquivo) {
        TBanco colecao = ::Abrir(arquivo, true);
        if (!colecao) return COLETA_ERRO_PASTA;
        sqlite3* b = colecao.get();
        Executar(b, "PRAGMA cache_size = -65536");
        {
            CComando anexar(b, "ATTACH ?1 AS nova");
            const std::string caminho = (nova / ArquivoColecao).native();
            if (!anexar.Valido()) return COLETA_ERRO_PASTA;
            sqlite3_bind_text(*anexar, 1, caminho.c_str(), int(caminho.size()), SQLITE_TRANSIENT);
            if (anexar.Passo() != SQLITE_DONE) return COLETA_ERRO_PASTA;
        }
        if (!Executar(b, "BEGIN IMMEDIATE")) return VerificarOcupado(b) ? COLETA_COLECAO_OCUPADA : COLETA_ERRO_PASTA;
        if (VerificarEsquema(b) != TEsquema::Colecao) return COLETA_ERRO_PASTA;
        std::set<int64_t> diferentes;  // time stamps (ms) of samples the collection holds with another value
        {
            CComando c(b,
                       "SELECT a.instante, a.milissegundos FROM nova.amostras a"
                       " JOIN nova.canais na ON na.id = a.canal JOIN main.canais mc ON mc.nome = na.nome"
                       " JOIN main.amostras m ON m.instante = a.instante AND m.milissegundos = a.milissegundos"
                       " AND m.canal = mc.id WHERE m.valor IS NOT a.valor");
            if (!c.Valido()) return COLETA_ERRO_PASTA;
            int rc;
            while ((rc = c.Passo()) == SQLITE_ROW)
                diferentes.insert(sqlite3_column_int64(*c, 0) * 1000 + sqlite3_column_int64(*c, 1));
            if (rc != SQLITE_DONE) return COLETA_ERRO_PASTA;
        }
        if (!Executar(b,
                      "INSERT INTO main.canais (nome) SELECT nome FROM nova.canais"
                      " WHERE nome NOT IN (SELECT nome FROM main.canais) ORDER BY id") ||
            !Executar(b,
                      "INSERT OR IGNORE INTO main.amostras (instante, milissegundos, canal, valor)"
                      " SELECT a.instante, a.milissegundos, mc.id, a.valor FROM nova.amostras a"
                      " JOIN nova.canais na ON na.id = a.canal JOIN main.canais mc ON mc.nome = na.nome"
                      " ORDER BY a.instante, a.milissegundos, mc.id"))
            return COLETA_ERRO_PASTA;
        // The runs of the stretch are read again from the merged samples.
        TEscrita trecho;
        trecho.a = escrita.a;
        trecho.b = escrita.b;
        trecho.crescente = false;
        if ((sqlite3_changes64(b) > 0 || ObterResumo(b) != TResumo::Completo) && !AtualizarTrechos(b, trecho))
            return COLETA_ERRO_PASTA;
        if (!Executar(b, "COMMIT")) return COLETA_ERRO_PASTA;
        if (!diferentes.empty())
            for (std::size_t k = 0; k < instantes.size() && k < primeiroNaoGuardado; ++k)
                if (diferentes.count(instantes[k])) primeiroNaoGuardado = k;
        return COLETA_SUCESSO;
    }
};

CGravacaoColecao::CGravacaoColecao() = default;

CGravacaoColecao::~CGravacaoColecao() = default;

int CGravacaoColecao::Abrir(const fs::path& pastaSerie) {
    m_sessao.reset();
    std::error_code erro;
    const fs::path destino = pastaSerie.parent_path();
    if (!fs::is_directory(destino, erro)) return COLETA_ERRO_PASTA;
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    if (!VerificarComprimento(arquivo)) return COLETA_ERRO_PASTA;
    const int travada = m_trava.Tomar(pastaSerie);
    if (travada != COLETA_SUCESSO) return travada;
    LimparSobras(destino);

    if (fs::exists(pastaSerie, erro) && !fs::is_directory(pastaSerie, erro)) return COLETA_ERRO_PASTA;
    auto sessao = std::make_unique<TSessao>();
    sessao->pastaSerie = pastaSerie;
    fs::path alvo = arquivo;
    switch (ExaminarExistente(arquivo)) {
    case TExistente::Colecao: break;
    case TExistente::Outro: return COLETA_ERRO_PASTA;
    case TExistente::Ocupada: return COLETA_COLECAO_OCUPADA;
    case TExistente::Ausente:
        // A first store is built aside and takes its final name only after its first transaction
        // committed: whoever looks at the collection folder (the browser, a reader, a copy to a stick, a
        // download killed half-way) finds a whole collection there or none.
        sessao->nova = PastaNova(pastaSerie);
        fs::remove_all(sessao->nova, erro);
        alvo = sessao->nova / ArquivoColecao;
        if (!VerificarComprimento(alvo) || !fs::create_directory(sessao->nova, erro)) return COLETA_ERRO_PASTA;
        break;
    }
    const int preparada = sessao->Preparar(alvo, !sessao->nova.empty());
    if (preparada != COLETA_SUCESSO) return preparada;
    m_sessao = std::move(sessao);
    return COLETA_SUCESSO;
}

bool CGravacaoColecao::Acrescentar(const TMedicoesLidas& parte, const TProgresso& progresso) {
    if (!m_sessao || m_sessao->falhou) return false;
    TSessao& s = *m_sessao;
    s.falhou = true;  // until the whole part is in
    std::vector<const TSessao::TIds*> ids(parte.conjuntos.size());
    std::vector<int64_t> idNome(parte.nomes.size(), -1);
    for (std::size_t c = 0; c < ids.size(); ++c)
        if (!(ids[c] = s.Ids(parte, parte.conjuntos[c], idNome))) return false;
    const std::size_t total = parte.medicoes.size();
    for (std::size_t k = 0; k < total; ++k) {
        const auto& r = parte.medicoes[k];
        if (r.conjunto >= ids.size()) return false;
        const auto& [naOrdem, ordenados] = *ids[r.conjunto];
        for (std::size_t c = 0; c < naOrdem.size(); ++c) {
            s.grupo.push_back(
                {r.instante, r.milissegundos, naOrdem[c], parte.valores[r.inicioValores + c], s.registros + k});
            if (s.grupo.size() == std::size_t(TSessao::LinhasPorComando) && !s.Esvaziar()) return false;
        }
        s.escrita.Acrescentar(r.instante * 1000 + r.milissegundos, ordenados);
        if (!s.nova.empty()) s.instantes.push_back(r.instante * 1000 + r.milissegundos);
        if (progresso && (k % 4096 == 0 || k + 1 == total)) progresso(double(k + 1) / double(total));
    }
    s.registros += total;
    s.falhou = false;
    return true;
}

int CGravacaoColecao::Concluir(std::size_t& guardadosDoInicio) {
    guardadosDoInicio = 0;
    std::unique_ptr<TSessao> sessao = std::move(m_sessao);  // gone whatever comes of it
    if (!sessao || sessao->falhou) return COLETA_ERRO_PASTA;
    TSessao& s = *sessao;
    sqlite3* banco = s.banco.get();
    bool ok = s.Esvaziar();
    // A write that added no sample (a repeated download) leaves the runs as they were.
    if (ok && s.registros > 0 && (s.inseridas > 0 || ObterResumo(banco) != TResumo::Completo))
        ok = AtualizarTrechos(banco, s.escrita);
    if (ok) ok = Executar(banco, "COMMIT");
    if (!ok) return COLETA_ERRO_PASTA;
    s.concluida = true;
    s.FecharBanco();
    if (!s.nova.empty()) {
        const int colocada = s.Colocar();
        if (colocada != COLETA_SUCESSO) return colocada;
    }
    guardadosDoInicio = std::min(s.primeiroNaoGuardado, s.registros);
    return COLETA_SUCESSO;
}

int ArmazenarRegistros(const fs::path& pastaSerie, const TMedicoesLidas& registros, const TProgresso& progresso,
                       std::size_t* guardadosDoInicio) {
    if (guardadosDoInicio) *guardadosDoInicio = 0;
    CGravacaoColecao gravacao;
    int resultado = gravacao.Abrir(pastaSerie);
    if (resultado != COLETA_SUCESSO) return resultado;
    if (!gravacao.Acrescentar(registros, progresso)) return COLETA_ERRO_PASTA;
    std::size_t guardados = 0;
    resultado = gravacao.Concluir(guardados);
    if (guardadosDoInicio && resultado == COLETA_SUCESSO) *guardadosDoInicio = guardados;
    return resultado;
}

int LerColecao(const fs::path& pastaSerie, TMedicoesLidas& saida, const TProgresso& progresso) {
    saida = {};
    // Whatever keeps the source from being read is the source's: nothing of the destination is touched yet.
    constexpr int Recusada = COLETA_ARGUMENTO_INVALIDO;
    std::error_code erro;
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    if (!fs::is_regular_file(arquivo, erro)) return Recusada;
    CFonte fonte;
    TBanco banco = fonte.Abrir(arquivo);
    // One read transaction, so the count and the rows agree.
    if (!banco || !Executar(banco.get(), "BEGIN")) return Recusada;
    if (VerificarEsquema(banco.get()) != TEsquema::Colecao || !VerificarTabelasFonte(banco.get())) return Recusada;

    std::map<int64_t, std::string> nomes;
    int64_t total = 0;
    {
        CComando contar(banco.get(), "SELECT count(*) FROM amostras");
        if (!LerNomesFonte(banco.get(), nomes) || !contar.Valido() || contar.Passo() != SQLITE_ROW) return Recusada;
        total = sqlite3_column_int64(*contar, 0);
    }
    if (total == 0) return COLETA_MEMORIA_VAZIA;

    CComando c(banco.get(),
               "SELECT instante, milissegundos, canal, valor FROM amostras"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) return Recusada;
    // Each channel's name goes once into the records' list of names, in the order the records first use
    // them; a set holds indexes into it.
    std::map<int64_t, uint32_t> indicePorCanal;
    std::map<std::vector<uint32_t>, uint32_t> conjuntos;
    std::vector<uint32_t> canaisAtuais;
    std::vector<float> valoresAtuais;
    TMedicoesLidas::TMedicao atual;
    bool temAtual = false;
    auto fecharRegistro = [&] {
        auto [it, novo] = conjuntos.try_emplace(canaisAtuais, uint32_t(saida.conjuntos.size()));
        if (novo) saida.conjuntos.push_back(canaisAtuais);
        atual.conjunto = it->second;
        atual.inicioValores = saida.valores.size();
        saida.valores.insert(saida.valores.end(), valoresAtuais.begin(), valoresAtuais.end());
        saida.medicoes.push_back(atual);
        canaisAtuais.clear();
        valoresAtuais.clear();
    };
    const auto recusar = [&] {
        saida = {};
        return Recusada;
    };
    int rc;
    int64_t linhas = 0;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        // A time stamp or a channel that is no whole number, and a value that is no number at all, are
        // damage: nothing is made up for them.
        for (int coluna = 0; coluna < 3; ++coluna)
            if (sqlite3_column_type(*c, coluna) != SQLITE_INTEGER) return recusar();
        const int tipoValor = sqlite3_column_type(*c, 3);
        if (tipoValor != SQLITE_FLOAT && tipoValor != SQLITE_INTEGER && tipoValor != SQLITE_NULL) return recusar();
        const int64_t instante = sqlite3_column_int64(*c, 0);
        const int64_t ms = sqlite3_column_int64(*c, 1);
        if (ms < 0 || ms > 999) return recusar();
        // A time stamp no device clock can give (it counts 32-bit seconds from 2000) is damage in the copy:
        // taken in, it would stretch every view and export of the collection over millennia.
        if (instante < InstanteMinimo || instante > InstanteMaximo) continue;
        if (temAtual && (instante != atual.instante || ms != atual.milissegundos)) fecharRegistro();
        atual.instante = instante;
        atual.milissegundos = int16_t(ms);
        temAtual = true;
        const int64_t canal = sqlite3_column_int64(*c, 2);
        const auto nome = nomes.find(canal);
        if (nome == nomes.end()) return recusar();
        const double valor = sqlite3_column_double(*c, 3);
        if (const char* motivo = tipoValor == SQLITE_FLOAT ? VerificarValorFloat(valor) : nullptr) {
            // The code alone cannot say which sample is damaged: whoever ran the import (a scheduler's mail,
            // a terminal) reads it on standard error.
            warnx("the source folder's channel \"%s\" at %s holds %.17g, which %s: the folder is refused as damaged",
                  TextoNomeCanal(nome->second).c_str(), TextoInstante(instante, ms).c_str(), valor, motivo);
            return recusar();
        }
        const auto [indice, novo] = indicePorCanal.try_emplace(canal, uint32_t(saida.nomes.size()));
        if (novo) saida.nomes.push_back(nome->second);
        canaisAtuais.push_back(indice->second);
        valoresAtuais.push_back(LerValor(*c, 3));
        if (progresso && (++linhas % 16384 == 0)) progresso(double(linhas) / double(total));
    }
    if (rc != SQLITE_DONE) return recusar();
    if (temAtual) fecharRegistro();
    Executar(banco.get(), "COMMIT");
    if (saida.medicoes.empty()) return COLETA_MEMORIA_VAZIA;
    if (progresso) progresso(1.0);
    return COLETA_SUCESSO;
}

bool ObterIntervalo(const fs::path& pastaSerie, int64_t& primeiro, int64_t& ultimo) {
    std::error_code erro;
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    if (!fs::is_regular_file(arquivo, erro)) return false;
    TBanco banco = AbrirLeitura(arquivo);
    if (!banco || VerificarEsquema(banco.get()) != TEsquema::Colecao) return false;
    // Two lookups at the ends of the key, not min() and max() over one scan: the cost does not grow with
    // the collection.
    CComando c(banco.get(),
               "SELECT (SELECT instante FROM amostras ORDER BY instante LIMIT 1),"
               " (SELECT instante FROM amostras ORDER BY instante DESC LIMIT 1)");
    if (!c.Valido() || c.Passo() != SQLITE_ROW || sqlite3_column_type(*c, 0) == SQLITE_NULL) return false;
    primeiro = sqlite3_column_int64(*c, 0);
    ultimo = sqlite3_column_int64(*c, 1);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Reading side

namespace {

// Records of the runs found by their time or by their place in the collection (counted from its first, 0,
// through `anteriores`): a lookup of a key each, whatever the size of the collection.
class CLocalizarRegistros {
public:
    explicit CLocalizarRegistros(sqlite3* banco)
        : m_ordem(banco,
                  (std::string(ColunasTrecho) + "WHERE anteriores <= ?1 ORDER BY anteriores DESC LIMIT 1").c_str()),
          m_ate(banco, (std::string(ColunasTrecho) + "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1").c_str()),
          m_depois(banco, (std::string(ColunasTrecho) + "WHERE inicio > ?1 ORDER BY inicio LIMIT 1").c_str()) {}

    bool Valido() const { return m_ordem.Valido() && m_ate.Valido() && m_depois.Valido(); }

    // The run that holds record `ordem`.
    bool Trecho(int64_t ordem, TTrecho& t) {
        return Um(m_ordem, ordem, t) == SQLITE_ROW && ordem >= t.anteriores && ordem - t.anteriores < t.registros;
    }

    // The instant of record `ordem`.
    bool Instante(int64_t ordem, int64_t& instante) {
        TTrecho t;
        if (!Trecho(ordem, t)) return false;
        instante = t.inicio + (ordem - t.anteriores) * t.passo;
        return true;
    }

    // The first record at or after `instante`, or the last at or before it: SQLITE_ROW with its place and
    // instant, SQLITE_DONE when there is none, or an error.
    int PrimeiroDesde(int64_t instante, int64_t& ordem, int64_t& em) {
        TTrecho t;
        int rc = Um(m_ate, instante, t);
        int64_t k = 0;
        if (rc == SQLITE_ROW && t.fim >= instante)
            k = t.registros == 1 ? 0 : DividirParaCima(instante - t.inicio, t.passo);
        else if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = Um(m_depois, instante, t);
        if (rc == SQLITE_ROW) {
            ordem = t.anteriores + k;
            em = t.inicio + k * t.passo;
        }
        return rc;
    }
    int UltimoAte(int64_t instante, int64_t& ordem, int64_t& em) {
        TTrecho t;
        const int rc = Um(m_ate, instante, t);
        if (rc == SQLITE_ROW) {
            const int64_t k = t.registros == 1 ? 0 : std::min(t.registros - 1, (instante - t.inicio) / t.passo);
            ordem = t.anteriores + k;
            em = t.inicio + k * t.passo;
        }
        return rc;
    }

private:
    static int Um(CComando& c, int64_t valor, TTrecho& t) {
        sqlite3_bind_int64(*c, 1, valor);
        int rc = c.Passo();
        if (rc == SQLITE_ROW && !LerTrecho(*c, t)) rc = SQLITE_CORRUPT;
        c.Reiniciar();
        return rc;
    }

    CComando m_ordem, m_ate, m_depois;
};

}  // namespace

CLeituraColecao::CLeituraColecao() = default;

CLeituraColecao::~CLeituraColecao() { Liberar(); }

void CLeituraColecao::Liberar() {
    if (m_banco) sqlite3_close_v2(m_banco);
    m_banco = nullptr;
    m_elementos.clear();
    m_idPorNome.clear();
    m_blocos.clear();
    m_reunidos.clear();
}

void CLeituraColecao::EsquecerConsulta() {
    // The samples of the block gathered last stay until the next gathering, as callers may still read them.
    std::vector<TCanalReunido> reunidos = std::move(m_reunidos);
    Liberar();
    m_reunidos = std::move(reunidos);
}

bool CLeituraColecao::Consultar(const fs::path& pastaSerie, int64_t inicio, int64_t fim, int registrosPorBloco) {
    EsquecerConsulta();
    if (registrosPorBloco < 1) registrosPorBloco = RegistrosPorBlocoPadrao;

    std::error_code erro;
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    if (!fs::is_regular_file(arquivo, erro)) return false;
    TBanco banco = AbrirLeitura(arquivo);
    if (!banco || VerificarEsquema(banco.get()) != TEsquema::Colecao) return false;
    std::map<int64_t, std::string> nomes;
    if (!LerNomesCanais(banco.get(), nomes)) return false;

    // Records are the samples of one time stamp; a block is a run of records with the same channels, logged
    // without a pause: a step of more than twice the block's own interval (the step between its first two
    // records) means logging stopped and started again, and starts a new block, so views show the gap.
    // `adicionar` takes `n` records `passo` ms apart from `t`, a whole stretch of them at a time where no
    // block can end inside it.
    std::vector<TBloco> blocos;
    const int64_t limite = registrosPorBloco;
    auto instante = [](int64_t ms) { return TInstante{ms / 1000, int(ms % 1000)}; };
    auto emMs = [](const TInstante& t) { return t.segundos * 1000 + t.milissegundos; };
    auto adicionar = [&](int64_t t, int64_t n, int64_t passo, const std::vector<int64_t>& canais) {
        while (n > 0) {
            bool novo = blocos.empty() || blocos.back().canais != canais || blocos.back().registros >= limite;
            if (!novo) {
                const int64_t p = t - emMs(blocos.back().ultimo);
                if (blocos.back().registros == 1)
                    blocos.back().intervaloMs = p;
                else if (p > 2 * blocos.back().intervaloMs)
                    novo = true;
            }
            if (novo) {
                TBloco b;
                b.primeiro = instante(t);
                b.canais = canais;
                blocos.push_back(std::move(b));
            }
            TBloco& b = blocos.back();
            b.ultimo = instante(t);
            ++b.registros;
            --n;
            if (n == 0) break;
            // The records that follow, `passo` apart, stay in this block until it is full.
            if (b.registros == 1 || passo <= 2 * b.intervaloMs) {
                if (b.registros == 1) b.intervaloMs = passo;
                const int64_t k = std::min(n, limite - b.registros);
                b.registros += k;
                t += k * passo;
                b.ultimo = instante(t);
                n -= k;
            }
            t += passo;
        }
    };

    const int64_t a = inicio * 1000, b = fim * 1000 + 999;
    const TResumo resumo = ObterResumo(banco.get());
    if (resumo == TResumo::Completo) {
        CLocalizarRegistros localizar(banco.get());
        CComando percorrer(banco.get(), (std::string(ColunasTrecho) + "WHERE inicio >= ?1 ORDER BY inicio").c_str());
        if (!localizar.Valido() || !percorrer.Valido()) return false;
        // A block that came into a sequence with an interval that some of its steps are more than twice, and
        // some not, may end at any of them: its runs are walked, from record `g` on, until a block starts
        // inside the sequence (or its record `g2` is in).
        const auto percorrerTrechos = [&](int64_t& g, int64_t g2, const std::vector<int64_t>& canais) {
            TTrecho t;
            if (!localizar.Trecho(g, t)) return false;
            sqlite3_bind_int64(*percorrer, 1, t.inicio);
            const std::size_t antes = blocos.size();
            bool ok = true;
            while (ok && g <= g2 && blocos.size() == antes) {
                ok = percorrer.Passo() == SQLITE_ROW && LerTrecho(*percorrer, t) && g >= t.anteriores &&
                     g - t.anteriores < t.registros;
                if (!ok) break;
                const int64_t p = g - t.anteriores, u = std::min(t.registros - 1, g2 - t.anteriores);
                adicionar(t.inicio + p * t.passo, u - p + 1, t.passo, canais);
                g = t.anteriores + u + 1;
            }
            percorrer.Reiniciar();
            return ok;
        };
        // Records `g` (at `t`) to `g2` (at `t2`) of sequence `s`. A block that starts in the sequence, or came
        // into it with an interval at least half its largest step, ends only at the block limit.
        const auto adicionarSequencia = [&](const TSequencia& s, int64_t g, int64_t t, int64_t g2, int64_t t2) {
            adicionar(t, 1, 0, s.canais);
            for (++g; g <= g2;) {
                TBloco& bloco = blocos.back();
                if (bloco.registros >= limite || (bloco.registros > 1 && s.menorPasso > 2 * bloco.intervaloMs)) {
                    // Full, or every step ahead is a pause for it: the next record starts a block.
                    if (!localizar.Instante(g, t)) return false;
                    adicionar(t, 1, 0, s.canais);
                    ++g;
                    continue;
                }
                if (bloco.registros == 1) {
                    if (!localizar.Instante(g, t)) return false;
                    bloco.intervaloMs = t - emMs(bloco.ultimo);
                } else if (s.maiorPasso > 2 * bloco.intervaloMs) {
                    if (!percorrerTrechos(g, g2, s.canais)) return false;
                    continue;
                }
                const int64_t k = std::min(g2 - g + 1, limite - bloco.registros);
                bloco.registros += k;
                g += k;
                if (g - 1 == g2)
                    t = t2;
                else if (!localizar.Instante(g - 1, t))
                    return false;
                bloco.ultimo = instante(t);
            }
            return true;
        };
        // The sequence that holds or precedes the period's start, and those after it up to its end.
        TSequencia s;
        int rc = LerUmaSequencia(banco.get(), "WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1", a, s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        CComando c(banco.get(),
                   (std::string(ColunasSequencia) + "WHERE inicio >= ?1 AND inicio <= ?2 ORDER BY inicio").c_str());
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, rc == SQLITE_ROW ? s.inicio : a);
        sqlite3_bind_int64(*c, 2, b);
        while ((rc = c.Passo()) == SQLITE_ROW) {
            if (!LerSequencia(*c, s)) return false;
            if (s.fim < a) continue;
            int64_t g1 = 0, t1 = 0, g2 = 0, t2 = 0;
            if (localizar.PrimeiroDesde(std::max(a, s.inicio), g1, t1) != SQLITE_ROW ||
                localizar.UltimoAte(std::min(b, s.fim), g2, t2) != SQLITE_ROW)
                return false;
            if (g1 <= g2 && !adicionarSequencia(s, g1, t1, g2, t2)) return false;
        }
        if (rc != SQLITE_DONE) return false;
    } else if (resumo == TResumo::Trechos) {
        // The run that holds or precedes the period's start, and those after it up to its end.
        int64_t desde = a;
        {
            CComando c(banco.get(), "SELECT inicio FROM trechos WHERE inicio <= ?1 ORDER BY inicio DESC LIMIT 1");
            if (!c.Valido()) return false;
            sqlite3_bind_int64(*c, 1, a);
            const int rc = c.Passo();
            if (rc == SQLITE_ROW)
                desde = sqlite3_column_int64(*c, 0);
            else if (rc != SQLITE_DONE)
                return false;
        }
        CComando c(banco.get(),
                   "SELECT inicio, fim, registros, passo, canais FROM trechos WHERE inicio >= ?1 AND inicio <= ?2"
                   " ORDER BY inicio");
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, desde);
        sqlite3_bind_int64(*c, 2, b);
        int rc;
        while ((rc = c.Passo()) == SQLITE_ROW) {
            TTrecho t;
            if (!LerTrecho(*c, t)) return false;
            int64_t p, u;
            if (RecortarTrecho(t, a, b, p, u)) adicionar(t.inicio + p * t.passo, u - p + 1, t.passo, t.canais);
        }
        if (rc != SQLITE_DONE) return false;
    } else {
        CComando c(banco.get(),
                   "SELECT instante, milissegundos, canal FROM amostras WHERE instante BETWEEN ?1 AND ?2"
                   " ORDER BY instante, milissegundos, canal");
        if (!c.Valido()) return false;
        sqlite3_bind_int64(*c, 1, inicio);
        sqlite3_bind_int64(*c, 2, fim);
        std::vector<int64_t> canais;
        int64_t atual = 0;
        bool temRegistro = false;
        int rc;
        while ((rc = c.Passo()) == SQLITE_ROW) {
            const int64_t ms = sqlite3_column_int64(*c, 0) * 1000 + sqlite3_column_int(*c, 1);
            if (temRegistro && ms != atual) {
                adicionar(atual, 1, 0, canais);
                canais.clear();
            }
            atual = ms;
            temRegistro = true;
            canais.push_back(sqlite3_column_int64(*c, 2));
        }
        if (rc != SQLITE_DONE) return false;
        if (temRegistro) adicionar(atual, 1, 0, canais);
    }

    std::vector<int64_t> presentes;
    for (const TBloco& b : blocos) presentes.insert(presentes.end(), b.canais.begin(), b.canais.end());
    std::sort(presentes.begin(), presentes.end());
    presentes.erase(std::unique(presentes.begin(), presentes.end()), presentes.end());
    for (int64_t id : presentes) {
        const auto nome = nomes.find(id);
        if (nome == nomes.end()) return false;
        T_ELEMENTO_CANAL e{};
        std::memcpy(e.nome, nome->second.data(), std::min(nome->second.size(), sizeof e.nome - 1));
        m_elementos.push_back(e);
        m_idPorNome[std::string(e.nome)] = id;
    }
    m_blocos = std::move(blocos);
    m_banco = banco.release();
    return true;
}

T_LISTA_CANAIS CLeituraColecao::Lista() {
    T_LISTA_CANAIS lista{};
    lista.quantidade = int32_t(m_elementos.size());
    lista.elementos = m_elementos.empty() ? nullptr : m_elementos.data();
    return lista;
}

int64_t CLeituraColecao::TamanhoBloco(int bloco) const {
    if (bloco < 1 || bloco > int(m_blocos.size())) return 0;
    const TBloco& b = m_blocos[std::size_t(bloco - 1)];
    return b.registros * int64_t(b.canais.size()) * int64_t(sizeof(T_AMOSTRA));
}

bool CLeituraColecao::Reunir(int32_t quantidade, const T_ELEMENTO_CANAL* elementos, int32_t bloco) {
    m_reunidos.clear();
    m_reunidos.shrink_to_fit();
    if (!m_banco || bloco < 1 || bloco > int32_t(m_blocos.size()) || quantidade < 0 || (quantidade > 0 && !elementos))
        return false;
    const TBloco& b = m_blocos[std::size_t(bloco - 1)];

    // The selected channels the block holds, in the caller's element order; each row finds its channel's
    // samples by its id, in a short list sorted by id.
    std::vector<std::pair<int64_t, std::size_t>> indicePorId;
    for (int32_t i = 0; i < quantidade; ++i) {
        if (!elementos[i].selecionado) continue;
        const std::string nome(elementos[i].nome, strnlen(elementos[i].nome, sizeof elementos[i].nome));
        const auto id = m_idPorNome.find(nome);
        if (id == m_idPorNome.end() || !std::binary_search(b.canais.begin(), b.canais.end(), id->second)) continue;
        const auto lugar =
            std::lower_bound(indicePorId.begin(), indicePorId.end(), std::make_pair(id->second, std::size_t(0)));
        if (lugar != indicePorId.end() && lugar->first == id->second) continue;
        indicePorId.insert(lugar, {id->second, m_reunidos.size()});
        m_reunidos.push_back({nome, {}});
        m_reunidos.back().amostras.reserve(std::size_t(b.registros));
    }
    if (m_reunidos.empty()) return true;

    CComando c(m_banco,
               "SELECT instante, milissegundos, canal, valor FROM amostras"
               " WHERE (instante, milissegundos) >= (?1, ?2) AND (instante, milissegundos) <= (?3, ?4)"
               " ORDER BY instante, milissegundos, canal");
    if (!c.Valido()) {
        m_reunidos.clear();
        return false;
    }
    sqlite3_bind_int64(*c, 1, b.primeiro.segundos);
    sqlite3_bind_int(*c, 2, b.primeiro.milissegundos);
    sqlite3_bind_int64(*c, 3, b.ultimo.segundos);
    sqlite3_bind_int(*c, 4, b.ultimo.milissegundos);
    int rc;
    while ((rc = c.Passo()) == SQLITE_ROW) {
        const int64_t canal = sqlite3_column_int64(*c, 2);
        const auto destino = std::lower_bound(indicePorId.begin(), indicePorId.end(), canal,
                                              [](const auto& par, int64_t id) { return par.first < id; });
        if (destino == indicePorId.end() || destino->first != canal) continue;
        T_AMOSTRA a{};
        a.dataHora = double(sqlite3_column_int64(*c, 0)) / 86400.0;
        a.milissegundos = int16_t(sqlite3_column_int(*c, 1));
        a.valor = LerValor(*c, 3);
        m_reunidos[destino->second].amostras.push_back(a);
    }
    if (rc != SQLITE_DONE) {
        m_reunidos.clear();
        return false;
    }
    return true;
}

int CLeituraColecao::IndiceCanal(const T_ELEMENTO_CANAL* elemento) const {
    if (!elemento) return -1;
    const std::string nome(elemento->nome, strnlen(elemento->nome, sizeof elemento->nome));
    for (std::size_t i = 0; i < m_reunidos.size(); ++i)
        if (m_reunidos[i].nome == nome) return int(i);
    return -1;
}

int CLeituraColecao::QuantidadeAmostras(int indice) const {
    if (indice < 0 || indice >= int(m_reunidos.size())) return 0;
    return int(m_reunidos[std::size_t(indice)].amostras.size());
}

const T_AMOSTRA* CLeituraColecao::Amostra(int indice, int amostra) const {
    if (indice < 0 || indice >= int(m_reunidos.size())) return nullptr;
    const auto& v = m_reunidos[std::size_t(indice)].amostras;
    if (amostra < 0 || amostra >= int(v.size())) return nullptr;
    return &v[std::size_t(amostra)];
}
