// The collection store as the download library finds it on disk (Colecao.cpp): written by earlier downloads,
// of this version or of an earlier one whose summary of runs is older or missing, or damaged since; then read as
// the collection browser reads it: its interval, its channels in a period, the period's blocks and their samples.
//
// Properties, for a store the library wrote, read as it is or through its runs alone or its samples alone (as
// earlier versions left it):
// - the interval is the first and last second of the samples written;
// - the channels listed are those with samples in the period, each once, in the order the collection first
//   received them;
// - the blocks hold each sample of the period once, with the value first written for its channel and time stamp
//   (a later download keeps what the collection holds); in a block every channel has the same time stamps, in
//   time order, no more of them than a block holds, and each block comes after the one before;
// - the blocks are those the browser's rule makes of the period's records (the samples written with one time
//   stamp): a block takes records in time order, and the next record starts a new one when its channels are
//   other, when it comes more than twice the block's interval (the step between its first two records) after
//   the block's last, or when the block holds its limit of records;
// and for a store damaged since (statements run on it, or other bytes in its place): every name listed is one of
// its channels', never twice; every sample gathered is one it holds under that name, each block's in time order;
// and every read ends.
//
// Input, from the front (bytes past its end read 0): how the store is read (the period, how many records a block
// holds, how the summary is left for the read), the names of four channels, then up to eight steps, each one of:
// a download (its sets of channels, its records, and whether they come in one write or in parts), the summary
// left as an earlier version leaves it, statements run on the store, other bytes in its place.

#include "Apoiofuzz.h"
#include "Apoiosql.h"

#include "Colecao.h"
#include "Janelamedicoes.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int32_t Serie = 4321;
constexpr int64_t InstanteMinimo = JanelaMedicoes::SegundosAte2000;
constexpr int64_t InstanteMaximo = JanelaMedicoes::SegundosAte2000 + int64_t(UINT32_MAX);

using Fuzz::CEntrada;

// A sample as the collection hands it out: channel, date-time (its bits), milliseconds, value (its bits).
using TAmostra = std::tuple<std::string, uint64_t, int16_t, uint32_t>;
using TChave = std::tuple<int64_t, int, std::string>;  // second, millisecond, channel

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t BitsDataHora(int64_t segundos) { return std::bit_cast<uint64_t>(double(segundos) / 86400.0); }
int64_t Segundos(const TAmostra& a) {
    return int64_t(std::floor(std::bit_cast<double>(std::get<1>(a)) * 86400.0 + 1e-3));
}

std::string Descrever(const TAmostra& a) {
    return Fuzz::Mostrar(std::get<0>(a), 20) + " " + std::to_string(Segundos(a)) + "." +
           std::to_string(std::get<2>(a)) + " = " + std::to_string(std::get<3>(a));
}

// What the downloads wrote: each sample's first value, and the channels in the order the collection met them.
struct TEscrito {
    std::map<TChave, uint32_t> amostras;
    std::vector<std::string> ordem;
};

struct TBloco {
    int64_t tamanho = 0;
    std::map<std::string, std::vector<TAmostra>> canais;
};

struct TLeitura {
    bool consultada = false;
    std::vector<std::string> nomes;
    std::vector<TBloco> blocos;
};

// The channels, blocks and samples of [inicio, fim], as the browser reads them; `inteira` when every read is
// due to succeed.
TLeitura Ler(const fs::path& pastaSerie, int64_t inicio, int64_t fim, int limite, bool inteira) {
    TLeitura leitura;
    CLeituraColecao colecao;
    leitura.consultada = colecao.Consultar(pastaSerie, inicio, fim, limite);
    FUZZ_EXIGIR(leitura.consultada || !inteira, "a collection the library wrote can be read", "");
    T_LISTA_CANAIS lista = colecao.Lista();
    std::vector<T_ELEMENTO_CANAL> elementos(lista.elementos, lista.elementos + lista.quantidade);
    for (T_ELEMENTO_CANAL& e : elementos) {
        FUZZ_EXIGIR(std::memchr(e.nome, 0, sizeof e.nome), "a listed name ends within its element", "");
        FUZZ_EXIGIR(std::find(leitura.nomes.begin(), leitura.nomes.end(), e.nome) == leitura.nomes.end(),
                    "a name is listed once", Fuzz::Mostrar(e.nome));
        leitura.nomes.push_back(e.nome);
        e.selecionado = 1;
    }
    for (int b = 1; b <= colecao.QuantidadeBlocos(); ++b) {
        TBloco bloco;
        bloco.tamanho = colecao.TamanhoBloco(b);
        const bool reunido = colecao.Reunir(int32_t(elementos.size()), elementos.data(), b);
        FUZZ_EXIGIR(reunido || !inteira, "every block of a collection the library wrote is gathered",
                    std::to_string(b));
        for (const T_ELEMENTO_CANAL& e : elementos) {
            const int indice = colecao.IndiceCanal(&e);
            if (indice < 0) continue;
            std::vector<TAmostra>& amostras = bloco.canais[e.nome];
            for (int i = 0; i < colecao.QuantidadeAmostras(indice); ++i) {
                const T_AMOSTRA* a = colecao.Amostra(indice, i);
                FUZZ_EXIGIR(a, "every sample counted is there", "");
                amostras.push_back({e.nome, std::bit_cast<uint64_t>(a->dataHora), a->milissegundos, Bits(a->valor)});
                // Time order, by the date-time's second and the milliseconds.
                if (i > 0) {
                    const TAmostra& x = amostras[amostras.size() - 2];
                    const TAmostra& y = amostras.back();
                    FUZZ_EXIGIR(
                        std::make_pair(Segundos(x), std::get<2>(x)) < std::make_pair(Segundos(y), std::get<2>(y)),
                        "a channel's samples come in time order", Descrever(x) + " then " + Descrever(y));
                }
            }
        }
        leitura.blocos.push_back(std::move(bloco));
    }
    return leitura;
}

bool Executar(const fs::path& arquivo, const char* sql) {
    sqlite3* banco = nullptr;
    const bool ok = sqlite3_open_v2(arquivo.c_str(), &banco, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(banco, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(banco);
    return ok;
}

// The summary as an earlier version leaves it: 0 runs kept without their sequences (a write of a version that
// kept runs alone), 1 runs as that version made them (no count of the records before each), 2 none at all.
void Envelhecer(const fs::path& arquivo, int versao) {
    static const char* const Comandos[] = {
        "DELETE FROM sequencias",
        ("DROP TRIGGER IF EXISTS trechos_sem_anteriores; DROP INDEX IF EXISTS trechos_anteriores;"
         " DROP TABLE IF EXISTS sequencias; ALTER TABLE trechos DROP COLUMN anteriores"),
        "DROP TABLE IF EXISTS trechos; DROP TABLE IF EXISTS sequencias",
    };
    Executar(arquivo, Comandos[versao]);
}

// Every sample a store holds, as plain SQLite reads it; false when it cannot be read.
bool LerAmostras(const fs::path& arquivo, std::set<TAmostra>& amostras) {
    sqlite3* banco = nullptr;
    bool ok = sqlite3_open_v2(arquivo.c_str(), &banco, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    int restante = 20000;
    sqlite3_progress_handler(banco, 1000, Fuzz::GastarOrcamento, &restante);
    sqlite3_stmt* c = nullptr;
    ok = ok && sqlite3_prepare_v2(banco,
                                  "SELECT c.nome, a.instante, a.milissegundos, a.valor FROM amostras a"
                                  " JOIN canais c ON c.id = a.canal",
                                  -1, &c, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(c)) == SQLITE_ROW) {
        const auto* nome = static_cast<const char*>(sqlite3_column_blob(c, 0));
        const float valor = sqlite3_column_type(c, 3) == SQLITE_NULL ? NAN : float(sqlite3_column_double(c, 3));
        amostras.insert({std::string(nome ? nome : "", std::size_t(sqlite3_column_bytes(c, 0))),
                         BitsDataHora(sqlite3_column_int64(c, 1)), int16_t(sqlite3_column_int(c, 2)), Bits(valor)});
    }
    sqlite3_finalize(c);
    sqlite3_close(banco);
    return ok && rc == SQLITE_DONE;
}

// A download: its sets of channels (of the four names) and its records, written at once or in parts as banks
// come. The samples written go into `escrito`; false when the write failed.
bool Baixar(CEntrada& entrada, const fs::path& pastaSerie, const std::vector<std::string>& nomes, TEscrito& escrito) {
    const uint8_t opcoes = entrada.Byte();
    TMedicoesLidas registros;
    registros.nomes = nomes;
    for (int k = 1 + entrada.Byte() % 3; k > 0; --k) {
        // A set: the names its mask takes (one at least), in turn from one of them on.
        const uint8_t b = entrada.Byte();
        const int mascara = b & 0xF ? b & 0xF : 1;
        std::vector<uint32_t> conjunto;
        for (uint32_t i = 0; i < 4; ++i)
            if (const uint32_t nome = (i + (b >> 4)) % 4; mascara >> nome & 1) conjunto.push_back(nome);
        registros.conjuntos.push_back(conjunto);
    }
    int64_t instante = (InstanteMinimo + entrada.Duplo()) * 1000 + entrada.Palavra() % 1000;
    const int64_t passo = int64_t(1 + entrada.Palavra()) * (opcoes & 4 ? 1000 : 1);
    for (int n = entrada.Byte(); n > 0 && !entrada.Fim(); --n) {
        // Each record: its set, how its time stamp moves on, its values.
        const uint8_t c = entrada.Byte();
        // Steps at twice the interval and just past it, a long pause, a repeated time stamp, the clock set back.
        static const int64_t Passos[] = {1, 1, 1, 2, 3, 7, 0, -3};
        instante =
            std::clamp(instante + Passos[c >> 2 & 7] * passo, InstanteMinimo * 1000, InstanteMaximo * 1000 + 999);
        TMedicoesLidas::TMedicao m;
        m.instante = instante / 1000;
        m.milissegundos = int16_t(instante % 1000);
        m.conjunto = uint32_t(c % registros.conjuntos.size());
        m.inicioValores = registros.valores.size();
        for (std::size_t i = 0; i < registros.conjuntos[m.conjunto].size(); ++i)
            registros.valores.push_back(c >> 5 == 7 ? NAN : float(c >> 5) + float(registros.medicoes.size()) * 0.5f);
        registros.medicoes.push_back(m);
    }

    // In one write, or in up to three parts.
    const std::size_t partes = 1 + opcoes % 3;
    CGravacaoColecao gravacao;
    bool ok = gravacao.Abrir(pastaSerie) == COLETA_SUCESSO;
    for (std::size_t p = 0; ok && p < partes; ++p) {
        TMedicoesLidas parte;
        parte.nomes = registros.nomes;
        parte.conjuntos = registros.conjuntos;
        const std::size_t de = registros.medicoes.size() * p / partes,
                          ate = registros.medicoes.size() * (p + 1) / partes;
        for (std::size_t i = de; i < ate; ++i) {
            TMedicoesLidas::TMedicao m = registros.medicoes[i];
            const std::size_t canais = registros.conjuntos[m.conjunto].size();
            parte.valores.insert(parte.valores.end(), registros.valores.begin() + std::ptrdiff_t(m.inicioValores),
                                 registros.valores.begin() + std::ptrdiff_t(m.inicioValores + canais));
            m.inicioValores = parte.valores.size() - canais;
            parte.medicoes.push_back(m);
        }
        ok = gravacao.Acrescentar(parte);
    }
    std::size_t guardados = 0;
    ok = ok && gravacao.Concluir(guardados) == COLETA_SUCESSO;
    if (!ok) return false;
    for (const auto& conjunto : registros.conjuntos)
        for (uint32_t i : conjunto)
            if (std::find(escrito.ordem.begin(), escrito.ordem.end(), nomes[i]) == escrito.ordem.end())
                escrito.ordem.push_back(nomes[i]);
    for (const auto& m : registros.medicoes) {
        const auto& conjunto = registros.conjuntos[m.conjunto];
        for (std::size_t c = 0; c < conjunto.size(); ++c)
            escrito.amostras.emplace(TChave{m.instante, m.milissegundos, nomes[conjunto[c]]},
                                     Bits(registros.valores[m.inicioValores + c]));
    }
    return true;
}

// The blocks the browser's rule makes of a period's records (each a time stamp with the channels that have a
// sample at it), in time order.
struct TBlocoEsperado {
    std::set<std::string> canais;
    std::vector<std::pair<int64_t, int>> instantes;
};
std::vector<TBlocoEsperado> Blocos(const std::map<std::pair<int64_t, int>, std::set<std::string>>& registros,
                                   int limite) {
    std::vector<TBlocoEsperado> blocos;
    int64_t intervalo = 0;
    for (const auto& [instante, canais] : registros) {
        const int64_t ms = instante.first * 1000 + instante.second;
        bool novo =
            blocos.empty() || blocos.back().canais != canais || blocos.back().instantes.size() >= std::size_t(limite);
        if (!novo) {
            const auto& [segundo, milissegundo] = blocos.back().instantes.back();
            const int64_t passo = ms - (segundo * 1000 + milissegundo);
            if (blocos.back().instantes.size() == 1)
                intervalo = passo;
            else
                novo = passo > 2 * intervalo;
        }
        if (novo) blocos.push_back({canais, {}});
        blocos.back().instantes.push_back(instante);
    }
    return blocos;
}

// The buffer SQLite's page cache takes its pages from: room for pages of 16 KiB, the largest the collection
// uses.
constexpr int TamanhoPaginas = 16384;
alignas(16) char g_paginas[32 << 20];

}  // namespace

// Set before SQLite starts: its page cache takes its pages from the buffer above, and no connection keeps a
// lookaside of its own. Each input opens many connections, and each would otherwise make the sanitizer's
// allocator map and unmap large blocks it never looks inside, whereas without the lookaside it checks each of
// SQLite's small allocations on its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int cabecalho = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &cabecalho) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, g_paginas, TamanhoPaginas + cabecalho,
                       int(sizeof g_paginas / std::size_t(TamanhoPaginas + cabecalho))) != SQLITE_OK ||
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0) != SQLITE_OK)
        Fuzz::Violada("SQLite takes the target's settings before it starts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    CEntrada entrada(dados, tamanho);
    const fs::path base = Fuzz::Pasta() / "colecoes";
    const fs::path pastaSerie = PastaColecao(base.native(), Serie);
    const fs::path arquivo = pastaSerie / ArquivoColecao;
    std::error_code erro;
    fs::remove_all(base, erro);
    fs::create_directories(base);

    // How the store is read: the period (the whole interval, or a stretch of it), how many records a block
    // holds (0: the library's own bound), and how the summary is left for the read (as this version or an
    // earlier one left it).
    const uint8_t opcoes = entrada.Byte();
    const uint8_t porBloco = entrada.Byte();
    const int limite = porBloco == 0 ? CLeituraColecao::RegistrosPorBlocoPadrao : 1 + (porBloco - 1) % 64;
    const int versao = opcoes >> 1 & 3;
    const uint16_t desde = opcoes & 1 ? entrada.Palavra() % 64 : 0;
    const uint16_t duracao = opcoes & 1 ? entrada.Palavra() : 0;

    // Four names, each of one to sixteen bytes (never a NUL), all different.
    std::vector<std::string> nomes;
    for (int i = 0; i < 4; ++i) {
        std::string nome = entrada.Texto().substr(0, VELTRACORDONG_TAMANHO_NOME - 1);
        if (nome.empty()) nome = "AI" + std::to_string(i + 1);
        while (std::find(nomes.begin(), nomes.end(), nome) != nomes.end())
            nome.back() = nome.back() == char(0xFF) ? char(1) : char(nome.back() + 1);
        nomes.push_back(nome);
    }

    TEscrito escrito;
    bool danificada = false;
    for (int passos = 0; passos < 8 && !entrada.Fim(); ++passos) {
        const uint8_t passo = entrada.Byte();
        if (passo < 0xA0) {
            const bool baixado = Baixar(entrada, pastaSerie, nomes, escrito);
            FUZZ_EXIGIR(baixado || danificada, "a download into a collection the library wrote is stored", "");
        } else if (passo < 0xE0) {
            if (fs::exists(arquivo)) Envelhecer(arquivo, passo % 3);
        } else if (passo < 0xF8) {
            // Statements on the store (made empty by the library where there was none).
            if (!fs::exists(arquivo)) Baixar(entrada, pastaSerie, nomes, escrito);
            sqlite3* banco = nullptr;
            if (sqlite3_open_v2(arquivo.c_str(), &banco, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                Fuzz::ExecutarSqlLimitado(banco, entrada.Texto());
            sqlite3_close(banco);
            danificada = true;
        } else {
            fs::create_directories(pastaSerie);
            Fuzz::Gravar(arquivo, entrada.Texto());
            fs::remove(arquivo.native() + "-journal", erro);
            danificada = true;
        }
    }

    // The read goes through the summary that version leaves.
    if (!danificada && versao > 0 && fs::exists(arquivo)) Envelhecer(arquivo, versao - 1);
    int64_t primeiro = 0, ultimo = 0;
    const bool temIntervalo = ObterIntervalo(pastaSerie, primeiro, ultimo);
    int64_t inicio = InstanteMinimo, fim = InstanteMaximo;
    if (opcoes & 1 && temIntervalo) {
        inicio = primeiro + desde;
        fim = inicio + duracao;
    }
    const TLeitura lida = Ler(pastaSerie, inicio, fim, limite, !danificada && !escrito.amostras.empty());

    if (danificada) {
        std::set<TAmostra> daColecao;
        if (!lida.consultada || !LerAmostras(arquivo, daColecao)) return 0;
        std::set<std::string> nomesDaColecao;
        for (const TAmostra& a : daColecao) nomesDaColecao.insert(std::get<0>(a));
        for (const TBloco& b : lida.blocos)
            for (const auto& [nome, amostras] : b.canais)
                for (const TAmostra& a : amostras)
                    FUZZ_EXIGIR(daColecao.count(a), "every sample gathered is one the collection holds under that name",
                                Descrever(a));
        return 0;
    }

    // The samples of the period, as written.
    FUZZ_EXIGIR(temIntervalo == !escrito.amostras.empty(), "a collection has an interval when it holds samples", "");
    if (temIntervalo)
        FUZZ_EXIGIR(primeiro == std::get<0>(escrito.amostras.begin()->first) &&
                        ultimo == std::get<0>(escrito.amostras.rbegin()->first),
                    "the interval is the first and last second of the samples written",
                    std::to_string(primeiro) + " .. " + std::to_string(ultimo));
    std::set<TAmostra> esperadas;
    std::set<std::string> presentes;
    std::map<std::pair<int64_t, int>, std::set<std::string>> registros;  // each time stamp's channels
    for (const auto& [chave, valor] : escrito.amostras) {
        const auto& [segundo, ms, nome] = chave;
        if (segundo < inicio || segundo > fim) continue;
        esperadas.insert({nome, BitsDataHora(segundo), int16_t(ms), valor});
        presentes.insert(nome);
        registros[{segundo, ms}].insert(nome);
    }
    std::vector<std::string> listados;
    for (const std::string& nome : escrito.ordem)
        if (presentes.count(nome)) listados.push_back(nome);
    std::string lista;
    for (const std::string& n : lida.nomes) lista += " " + Fuzz::Mostrar(n, 20);
    FUZZ_EXIGIR(lida.nomes == listados,
                "the channels listed are those with samples in the period, in the order the collection received them",
                lista);

    const char* const como = versao == 0   ? "read as it was written"
                             : versao == 3 ? "read through its samples alone"
                                           : "read through its runs alone";
    std::set<TAmostra> reunidas;
    std::vector<TBlocoEsperado> lidos;
    std::pair<int64_t, int> anterior{INT64_MIN, 0};
    for (std::size_t b = 0; b < lida.blocos.size(); ++b) {
        const TBloco& bloco = lida.blocos[b];
        const std::string onde = "block " + std::to_string(b + 1);
        std::vector<std::pair<int64_t, int>> instantes;
        for (const auto& [nome, amostras] : bloco.canais) {
            std::vector<std::pair<int64_t, int>> deste;
            for (const TAmostra& a : amostras) {
                FUZZ_EXIGIR(reunidas.insert(a).second, "no sample is gathered twice", onde + ": " + Descrever(a));
                deste.push_back({Segundos(a), std::get<2>(a)});
            }
            if (instantes.empty()) instantes = deste;
            FUZZ_EXIGIR(deste == instantes, "in a block every channel has the same time stamps", onde);
        }
        FUZZ_EXIGIR(!instantes.empty() && instantes.size() <= std::size_t(limite),
                    "a block holds 1 to its limit of records", onde + ": " + std::to_string(instantes.size()));
        FUZZ_EXIGIR(bloco.tamanho == int64_t(instantes.size() * bloco.canais.size() * sizeof(T_AMOSTRA)),
                    "a block's size is its samples'", onde);
        const auto mostrar = [](const std::pair<int64_t, int>& t) {
            return std::to_string(t.first) + "." + std::to_string(t.second);
        };
        FUZZ_EXIGIR(
            anterior < instantes.front(), "each block comes after the one before",
            onde + " starts at " + mostrar(instantes.front()) + ", the one before ends at " + mostrar(anterior));
        anterior = instantes.back();
        TBlocoEsperado lido{{}, instantes};
        for (const auto& canal : bloco.canais) lido.canais.insert(canal.first);
        lidos.push_back(std::move(lido));
    }
    const std::vector<TBlocoEsperado> blocos = Blocos(registros, limite);
    for (std::size_t b = 0; b < std::max(lidos.size(), blocos.size()); ++b) {
        const auto descrever = [](const std::vector<TBlocoEsperado>& v, std::size_t i) -> std::string {
            if (i >= v.size()) return "none";
            std::string texto = std::to_string(v[i].instantes.size()) + " records from " +
                                std::to_string(v[i].instantes.front().first) + "." +
                                std::to_string(v[i].instantes.front().second) + " to " +
                                std::to_string(v[i].instantes.back().first) + "." +
                                std::to_string(v[i].instantes.back().second) + " of";
            for (const std::string& c : v[i].canais) texto += " " + Fuzz::Mostrar(c, 20);
            return texto;
        };
        FUZZ_EXIGIR(b < lidos.size() && b < blocos.size() && lidos[b].canais == blocos[b].canais &&
                        lidos[b].instantes == blocos[b].instantes,
                    "the blocks end where the channels change, at a pause and at the block's limit",
                    std::string(como) + ", " + std::to_string(limite) + " records a block; block " +
                        std::to_string(b + 1) + ": " + descrever(lidos, b) + " against " + descrever(blocos, b));
    }
    for (const TAmostra& a : esperadas)
        FUZZ_EXIGIR(reunidas.count(a), "every sample of the period is gathered, with the value first written",
                    Descrever(a));
    FUZZ_EXIGIR(reunidas.size() == esperadas.size(), "only the period's samples are gathered",
                std::to_string(reunidas.size()) + " against " + std::to_string(esperadas.size()));
    return 0;
}
