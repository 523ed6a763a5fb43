// The import of a collection from a folder (LerColecao): the checks that bound what a source may make the
// library do, and the read itself.

#include "Bancocolecao.h"
#include "Colecao.h"

#include <err.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>

namespace fs = std::filesystem;

namespace {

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
