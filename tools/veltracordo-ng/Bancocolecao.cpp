#include "Bancocolecao.h"

#include "Avisos.h"
#include "Colecao.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace fs = std::filesystem;

namespace {

constexpr int EsperaBloqueioMs = 10000;  // another program reading the same collection holds it this long at most

// SQLite opens a store, its rollback journal and its write-ahead log as they are, the journal beside a
// collection on its own: a FIFO in the place of one would hold that open for good, waiting for a writer that
// never comes, and a device would be read as a store. Every connection of the library opens its files through
// this layer over the system's own, which first opens each without waiting and lets it through only when it is
// a regular file (or missing, to be made); anything else fails as a file that cannot be opened does.
sqlite3_vfs* g_vfsSistema = nullptr;

// The file this layer last turned away on this thread, and what it was: SQLite itself says only that a file
// could not be opened, not which (a store's journal is opened on its own, well after the store). A plain
// buffer: a thread-local object with a destructor would keep the library loaded past its unloading.
thread_local char g_recusado[PATH_MAX + 64] = "";

void Recusar(const std::string& falha) { std::snprintf(g_recusado, sizeof g_recusado, "%s", falha.c_str()); }

bool VerificarRegularOuAusente(const char* nome) {
    const int fd = open(nome, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENXIO) return true;
        Recusar(FalhaNaoRegular(nome));  // ENXIO: a socket, or a device with nothing behind it
        return false;
    }
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!regular) Recusar(std::string(nome) + ": not a regular file but " + TipoArquivo(st.st_mode));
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

}  // namespace

bool VerificarComprimento(const fs::path& arquivo) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs && arquivo.native().size() < std::size_t(vfs->mxPathname);
}

TBanco AbrirCom(const std::string& nome, int flags) {
    const char* vfs = VfsRegular();
    if (!vfs) return {};
    g_recusado[0] = '\0';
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

TBanco AbrirLeitura(const fs::path& arquivo) {
    if (!VerificarComprimento(arquivo)) return {};
    if (TBanco b = AbrirCom(arquivo.native(), SQLITE_OPEN_READWRITE)) return b;
    return AbrirCom(arquivo.native(), SQLITE_OPEN_READONLY);
}

bool LerPragma(sqlite3* banco, const char* sql, int& valor) {
    CComando c(banco, sql);
    if (!c.Valido() || c.Passo() != SQLITE_ROW) return false;
    valor = sqlite3_column_int(*c, 0);
    return true;
}

std::string DescreverFalha(sqlite3* banco, const fs::path& arquivo) {
    const int rc = banco ? sqlite3_errcode(banco) & 0xFF : SQLITE_CANTOPEN;
    if (rc == SQLITE_CANTOPEN && g_recusado[0] != '\0') return g_recusado;
    if (!VerificarComprimento(arquivo)) return arquivo.native() + ": a path longer than SQLite opens";
    return arquivo.native() + ": " + (banco ? sqlite3_errmsg(banco) : "cannot be opened");
}

TEsquema VerificarEsquema(sqlite3* banco, std::string* motivo) {
    int id = 0, versao = 0, objetos = 0;
    if (!LerPragma(banco, "PRAGMA application_id", id) || !LerPragma(banco, "PRAGMA user_version", versao) ||
        !LerPragma(banco, "SELECT count(*) FROM sqlite_schema", objetos)) {
        if (motivo) *motivo = DescreverFalha(banco, sqlite3_db_filename(banco, "main"));
        return TEsquema::Outro;
    }
    if (id == IdAplicacao && versao == VersaoEsquema) return TEsquema::Colecao;
    if (id == 0 && versao == 0 && objetos == 0) return TEsquema::Vazio;
    if (motivo) {
        char marca[96];
        std::snprintf(marca, sizeof marca, "application_id 0x%08X, user_version %d", unsigned(id), versao);
        *motivo = std::string(sqlite3_db_filename(banco, "main")) +
                  ": an SQLite database of another program, not a collection (" + marca + ")";
    }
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

fs::path PastaColecao(const std::string& pasta, int32_t serie) { return fs::path(pasta) / std::to_string(serie); }
