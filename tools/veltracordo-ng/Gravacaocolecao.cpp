#include "Avisos.h"
#include "Bancocolecao.h"
#include "Colecao.h"
#include "Trechoscolecao.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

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

// A write that cannot go on says so with the file and why, on standard error: its code (-7) cannot.
constexpr const char* EfeitoEscrita = "the collection cannot be written";

// What a store already under the final name is. One left half-made by a first download that was killed
// (a file of no bytes, perhaps with its journal, from before first stores were built aside) holds nothing
// once its journal is rolled back: it counts as absent, and goes. One that another writer holds is busy.
// For another thing, `motivo` gets "<file>: <reason>".
TExistente ExaminarExistente(const fs::path& arquivo, std::string& motivo) {
    std::error_code erro;
    const fs::file_status estado = fs::status(arquivo, erro);
    if (estado.type() == fs::file_type::not_found) return TExistente::Ausente;
    if (!fs::is_regular_file(estado)) {
        motivo = erro ? arquivo.native() + ": " + erro.message() : FalhaNaoRegular(arquivo);
        return TExistente::Outro;
    }
    TEsquema esquema = TEsquema::Outro;
    {
        TBanco banco = Abrir(arquivo, true);
        // The write lock rolls a hot journal back before the schema is looked at.
        if (!banco) {
            motivo = DescreverFalha(nullptr, arquivo);
            return TExistente::Outro;
        }
        if (!Executar(banco.get(), "BEGIN IMMEDIATE")) {
            if (VerificarOcupado(banco.get())) return TExistente::Ocupada;
            motivo = DescreverFalha(banco.get(), arquivo);
            return TExistente::Outro;
        }
        esquema = VerificarEsquema(banco.get(), &motivo);
        Executar(banco.get(), "ROLLBACK");
    }
    if (esquema == TEsquema::Colecao) return TExistente::Colecao;
    if (esquema == TEsquema::Outro) return TExistente::Outro;
    fs::remove(arquivo, erro);
    RemoverDiarios(arquivo);
    if (!erro) return TExistente::Ausente;
    motivo = arquivo.native() + ": an empty store that cannot be removed: " + erro.message();
    return TExistente::Outro;
}

}  // namespace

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
    // COLETA_SUCESSO, COLETA_COLECAO_OCUPADA or COLETA_ERRO_PASTA (said with the file and why).
    int Preparar(const fs::path& arquivo, bool criarEsquema) {
        banco = ::Abrir(arquivo, true);
        if (!banco) {
            Avisar(EfeitoEscrita, DescreverFalha(nullptr, arquivo));
            return COLETA_ERRO_PASTA;
        }
        sqlite3* b = banco.get();
        const auto falhar = [&] {
            Avisar(EfeitoEscrita, DescreverFalha(b, arquivo));
            return COLETA_ERRO_PASTA;
        };
        Executar(b, "PRAGMA cache_size = -65536");
        // A first store is built aside and thrown away whole on any failure: it needs no journal to roll back.
        // Its pages are written as they fill rather than all at the commit, which the download waits for:
        // its rows mostly come in key order, so the few pages the inserts still touch fit a small cache.
        if (criarEsquema) Executar(b, "PRAGMA journal_mode = OFF; PRAGMA page_size = 16384; PRAGMA cache_size = -4096");
        if (!Executar(b, "BEGIN IMMEDIATE")) return VerificarOcupado(b) ? COLETA_COLECAO_OCUPADA : falhar();
        std::string motivo;
        const TEsquema esquema = VerificarEsquema(b, &motivo);
        if (esquema != (criarEsquema ? TEsquema::Vazio : TEsquema::Colecao)) {
            // A store that changed between its examination and this write: another program's.
            Avisar(EfeitoEscrita, motivo.empty() ? arquivo.native() + ": not the store that was examined" : motivo);
            return COLETA_ERRO_PASTA;
        }
        if (criarEsquema && !(Executar(b, Esquema) && Executar(b, TabelaTrechos) && Executar(b, TabelaSequencias)))
            return falhar();
        std::string sql = "INSERT OR IGNORE INTO amostras (instante, milissegundos, canal, valor) VALUES (?,?,?,?)";
        for (int k = 1; k < LinhasPorComando; ++k) sql += ",(?,?,?,?)";
        procurar = std::make_unique<CComando>(b, "SELECT id FROM canais WHERE nome = ?1");
        criar = std::make_unique<CComando>(b, "INSERT INTO canais (nome) VALUES (?1)");
        inserirGrupo = std::make_unique<CComando>(b, sql.c_str());
        inserir = std::make_unique<CComando>(
            b, "INSERT OR IGNORE INTO amostras (instante, milissegundos, canal, valor) VALUES (?1, ?2, ?3, ?4)");
        existente = std::make_unique<CComando>(
            b, "SELECT valor FROM amostras WHERE instante = ?1 AND milissegundos = ?2 AND canal = ?3");
        // The group's stretch by its seconds alone: a repeated download runs this for every group, and a bound
        // on one column is checked far more cheaply on each row than one on (second, millisecond); the few rows
        // of those seconds outside the group are passed over while reading.
        trecho = std::make_unique<CComando>(b,
                                            "SELECT instante, milissegundos, canal, valor FROM amostras"
                                            " WHERE instante >= ?1 AND instante <= ?2"
                                            " ORDER BY instante, milissegundos, canal");
        grupo.reserve(LinhasPorComando);
        for (auto* c : {&procurar, &criar, &inserirGrupo, &inserir, &existente, &trecho})
            if (!(*c)->Valido()) return falhar();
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

    // Compares the group with the rows the collection holds under its keys, in one pass over the group's
    // stretch of the key, which holds them in the same order once sorted. `todas`: every key was there;
    // only then are the values taken into account.
    bool Conferir(bool& todas) {
        const auto menor = [](const TLinha& x, const TLinha& y) {
            return std::tie(x.instante, x.ms, x.canal) < std::tie(y.instante, y.ms, y.canal);
        };
        ordenadas = grupo;
        if (!std::is_sorted(ordenadas.begin(), ordenadas.end(), menor))
            std::sort(ordenadas.begin(), ordenadas.end(), menor);
        sqlite3_bind_int64(**trecho, 1, ordenadas.front().instante);
        sqlite3_bind_int64(**trecho, 2, ordenadas.back().instante);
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
            std::string motivo;
            switch (ExaminarExistente(arquivo, motivo)) {
            case TExistente::Colecao: return JuntarNaColecao(arquivo);
            case TExistente::Ocupada: return COLETA_COLECAO_OCUPADA;
            case TExistente::Outro: Avisar(EfeitoEscrita, motivo); return COLETA_ERRO_PASTA;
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
    const auto falhar = [](const fs::path& arquivo, const std::string& motivo) {
        Avisar(EfeitoEscrita, arquivo.native() + ": " + motivo);
        return COLETA_ERRO_PASTA;
    };
    const fs::path destino = pastaSerie.parent_path();
    if (!fs::is_directory(destino, erro)) return falhar(destino, erro ? erro.message() : "not a folder");
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    if (!VerificarComprimento(arquivo)) return falhar(arquivo, "a path longer than SQLite opens");
    const int travada = m_trava.Tomar(pastaSerie);
    if (travada != COLETA_SUCESSO) return travada;
    LimparSobras(destino);

    if (fs::exists(pastaSerie, erro) && !fs::is_directory(pastaSerie, erro)) return falhar(pastaSerie, "not a folder");
    auto sessao = std::make_unique<TSessao>();
    sessao->pastaSerie = pastaSerie;
    fs::path alvo = arquivo;
    std::string motivo;
    switch (ExaminarExistente(arquivo, motivo)) {
    case TExistente::Colecao: break;
    case TExistente::Outro: Avisar(EfeitoEscrita, motivo); return COLETA_ERRO_PASTA;
    case TExistente::Ocupada: return COLETA_COLECAO_OCUPADA;
    case TExistente::Ausente:
        // A first store is built aside and takes its final name only after its first transaction
        // committed: whoever looks at the collection folder (the browser, a reader, a copy to a stick, a
        // download killed half-way) finds a whole collection there or none.
        sessao->nova = PastaNova(pastaSerie);
        fs::remove_all(sessao->nova, erro);
        alvo = sessao->nova / ArquivoColecao;
        if (!VerificarComprimento(alvo)) return falhar(alvo, "a path longer than SQLite opens");
        if (!fs::create_directory(sessao->nova, erro)) return falhar(sessao->nova, erro.message());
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
