// The growth check: every reader of outside input reads an input and ten times that input in one run, and the check
// fails when the larger costs more than 30 times the smaller (three times the ten of a reader that costs in
// proportion to its input; a step that grows with the square of the input gives about a hundred). Beside the time,
// the memory one read of each input adds to the process, set beside that input's bytes.
// CTest runs it as crescimento.leitores; by hand:
//   build/bench/bench_crescimento [part of a case's name]...   # every case, or those whose names hold a part
//
// Reads are timed in processor time: a machine busy with other work stretches a read's wall time by what it does
// meanwhile, its processor time far less. What it does stretch, the load stretches by the processor time that
// passes (the caches and the processor shared with other work, the system's interruptions), so the two inputs of a
// step are compared like with like: each is read over and over in a sample of at least kAmostraMs (one read where
// that is longer), long beside the clock's and the scheduler's grain, so that a short read meets the load's
// interruptions as a long one does, and the two samples of a round follow each other, meeting the same load. A
// read's cost is its sample's processor time over its reads; the check takes the median of the rounds' ratios. The
// ratio is taken on memory the process already holds: the first read of an input, which pays the system for memory
// it takes afresh (page faults, whose cost the load moves the most), is measured for its memory and its page faults
// apart, and only bounds the next.
//
// A tenth of the smaller input is read too, and the smaller held to the same bound against it: cheap reads that
// give the verdict on a step that grows with the square of its input already there, before a larger read that such
// a step would make last minutes. Each case runs in a process of its own, so that a read stopped ends that case
// alone, and the memory measured is the case's. A read, or a sample of reads, that passes 90 times the same reads
// of a tenth of its input is stopped, failing the check; never before a second of processor time (a read shorter
// than that is let end, and judged by its ratio), and always at 5 s. A case whose first read of the larger input
// and first round both stand over twice the bound, or whose rounds stand over it in a majority, has its verdict
// without more rounds. The run is bounded in wall time, so that it ends with a verdict on every case well inside
// CTest's time-out however loaded the machine: the rounds of the cases are shared out over its first 300 s (each
// case has at least one, and more while its rounds over the bound are not outnumbered by those under it), a case is
// stopped after 90 s, and at 500 s the case running is stopped and those after it are named as not measured.
//
// A case's read throws std::runtime_error when its reader does not give what the case expects (a file read that
// should be, or refused for another reason than the case's), and so does a case whose input cannot be built: the
// check fails naming the case and what its read gave, and no time of a failed read is taken for the reader's.
#include "Casoscrescimento.h"

#include "common/Picomemoria.h"

#include <QApplication>
#include <QByteArray>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using TRelogio = std::chrono::steady_clock;

constexpr double kRazaoMaxima = 30;
// A read of an input is stopped at this many times the same reads of a tenth of it: far past what the load does
// to a reader in proportion to its input (some 6 to 17 times), well below a step that grows with its square.
constexpr double kRazaoParada = 3 * kRazaoMaxima;
// From the first read of the larger input and the first round on this far over, the verdict needs no more.
constexpr double kRazaoLonge = 2 * kRazaoMaxima;
// The sanitizers' build reads some twenty times slower: its inputs are half of each case's size, so the
// check takes about as long there as in the Release build (the ratio is the same at any size), and a read is
// let run ten times as long.
#ifdef VELTRACORDO_SANITIZERS
constexpr int kDivisorTamanho = 2;
constexpr double kFatorLeitura = 10;
#else
constexpr int kDivisorTamanho = 1;
constexpr double kFatorLeitura = 1;
#endif
constexpr int kRodadas = 5;
// The least processor time a sample of reads of one input lasts: tens of thousands of times what a reading of the
// clock costs, and several of the slices a loaded machine's scheduler hands out (some milliseconds each), so that
// the sample of a short read meets the load's interruptions as that of a long read does.
constexpr double kAmostraMs = 20;
// Below this a read, or a sample of reads, is never stopped: it is let end, and its ratio judges it. A stop is
// there to bound the run's time, and a stop on a short read would be a stop on the load's noise.
constexpr double kParadaMinimaMs = 1000 * kFatorLeitura;
// The most processor time a read, or a sample of reads, is let take, at any size: some ten times the longest a
// reader in proportion to its input takes at the largest of its case's sizes, here or on a loaded machine. A
// read past it is a reader far out of proportion to its input (the cases are sized for reads of some
// milliseconds), whatever the sizes before it took.
constexpr double kLeituraMaximaMs = 5000 * kFatorLeitura;
// The run's bounds in wall time, from its start (CTest's time-out is 600 s): the rounds of every case are
// shared out over the first; at the second the case being measured is stopped, and those after it are not
// measured. A case is stopped too once it has run for kPrazoCaso, far longer than any takes on a loaded
// machine, so that the others are measured.
constexpr std::chrono::seconds kPrazoRodadas{300};
constexpr std::chrono::seconds kPrazoExecucao{500};
constexpr std::chrono::seconds kPrazoCaso{90};
// A read's peak memory over its input's bytes above which the table marks it.
constexpr double kMemoriaMaxima = 10;

double ProcessadorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The page faults the process has taken so far.
long FaltasPagina() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

// What a case's process tells the run: lines of a word and its values, through a pipe.
void Relatar(int saida, const std::string& linha) {
    const std::string texto = linha + '\n';
    for (std::size_t escrito = 0; escrito < texto.size();) {
        const ssize_t n = ::write(saida, texto.data() + escrito, texto.size() - escrito);
        if (n <= 0) return;
        escrito += std::size_t(n);
    }
}

// Ends the case's process when the read it watches passes its limit of processor time, with the case's line
// and its verdict.
class CVigia {
public:
    explicit CVigia(int saida) : m_saida(saida), m_linha([this] { Vigiar(); }) {}
    ~CVigia() {
        {
            const std::lock_guard trava(m_mutex);
            m_fim = true;
        }
        m_sinal.notify_all();
        m_linha.join();
    }
    CVigia(const CVigia&) = delete;
    CVigia& operator=(const CVigia&) = delete;

    // `linha` is the table's line and `falha` the verdict when the read is stopped.
    void Armar(double limiteMs, std::string linha, std::string falha) {
        const std::lock_guard trava(m_mutex);
        m_armado = true;
        m_limite = limiteMs;
        m_textoLinha = std::move(linha);
        m_falha = std::move(falha);
        m_inicio = ProcessadorMs();
    }
    void Desarmar() {
        const std::lock_guard trava(m_mutex);
        m_armado = false;
    }

private:
    void Vigiar() {
        std::unique_lock trava(m_mutex);
        while (!m_fim) {
            m_sinal.wait_for(trava, std::chrono::milliseconds(50));
            if (m_armado && ProcessadorMs() - m_inicio > m_limite) {
                std::printf("%s\n", m_textoLinha.c_str());
                std::fflush(stdout);
                Relatar(m_saida, "falha " + m_falha);
                std::_Exit(1);
            }
        }
    }

    int m_saida;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    bool m_armado = false;
    double m_limite = 0;
    double m_inicio = 0;
    std::string m_textoLinha, m_falha;
    bool m_fim = false;
    std::thread m_linha;
};

std::string Formatar(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string Formatar(const char* formato, ...) {
    char texto[512];
    va_list argumentos;
    va_start(argumentos, formato);
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    return texto;
}

std::string Inicio(const char* nome, int tamanho) { return Formatar("  %-72s %9d", nome, tamanho); }

// What one read of an input cost: its processor time and its page faults, each the mean over a sample's reads.
struct TAmostra {
    double ms = 0;
    double faltas = 0;
};

// `vezes` reads of `leitura`, watched as a whole: past `limiteMs` of processor time the case ends, with `linha`
// and `falha`.
TAmostra Amostrar(const TLeituraCrescimento& leitura, int vezes, CVigia& vigia, double limiteMs, std::string linha,
                  std::string falha) {
    vigia.Armar(limiteMs, std::move(linha), std::move(falha));
    // Disarmed however the reads end: a read that throws fails the case by what it met, not by a stop.
    struct TDesarmar {
        CVigia& vigia;
        ~TDesarmar() { vigia.Desarmar(); }
    } desarmar{vigia};
    const long faltas = FaltasPagina();
    const double inicio = ProcessadorMs();
    for (int vez = 0; vez < vezes; ++vez) leitura.ler();
    const double ms = ProcessadorMs() - inicio;
    return {ms / vezes, double(FaltasPagina() - faltas) / vezes};
}

// The reads of a sample that lasts `duracaoMs`, at `porLeituraMs` a read.
int Vezes(double duracaoMs, double porLeituraMs) {
    return int(std::clamp(std::ceil(duracaoMs / std::max(porLeituraMs, 1e-4)), 1.0, 1e7));
}

struct TMemoria {
    qint64 bytes = 0;
    qint64 picoKb = -1;  // -1: not measured here
    double faltas = -1;  // the read's page faults; -1: not measured
};

struct TMedida {
    double menor = 0;  // the least a read of each input cost, over its samples
    double maior = 0;
    double faltasMenor = 0;  // the page faults of a read of each, in the samples of the rounds
    double faltasMaior = 0;
    double razao = 0;  // the median of the rounds' own ratios
    int rodadas = 0;
    double razaoDecimo = 0;  // the smaller input's read over that of a tenth of it, the lower of two pairs
    TMemoria memoriaMenor, memoriaMaior;
};

// The inputs built beforehand, a tenth of the smaller besides the two: each step of ten times is held to the
// bound. The tenth is read first (that read pays for what the process sets up once), then each input once with
// the memory freed before handed back, for the memory it takes and its page faults: that read bounds the next
// one of the input ten times larger, like with like, and takes no part in the ratios. The lower step is cheap,
// and taken first, in two pairs of a sample of the tenth and one of the smaller input; when the better pair
// already stands over the bound, the verdict is given there, sparing a larger read that a step growing with the
// square of the input would make take minutes. Then rounds of a sample of the smaller input and one of the
// larger, so that the two of a round meet the same load, and the ratio is the median of the rounds'. More rounds
// are left out once the verdict is settled, or past `prazo` while more rounds pass than fail.
TMedida Medir(const TCasoCrescimento& caso, int tamanho, CVigia& vigia, TRelogio::time_point prazo) {
    const TLeituraCrescimento decimo = caso.preparar(std::max(1, tamanho / 10));
    const TLeituraCrescimento menor = caso.preparar(tamanho);
    const TLeituraCrescimento maior = caso.preparar(10 * tamanho);
    const std::string inicio = Inicio(caso.nome, tamanho);
    // `vezes` reads of `leitura`, the input `qual`, stopped at kRazaoParada times `referenciaMs` a read (what a
    // read of a tenth of it costs), within kParadaMinimaMs and kLeituraMaximaMs, or without one at
    // kLeituraMaximaMs. `colunas` continue the table's line when it is stopped.
    const auto amostrar = [&](const TLeituraCrescimento& leitura, int vezes, const char* qual, double referenciaMs,
                              const std::string& colunas = {}) {
        const double referencia = referenciaMs * vezes;
        const double limite = referenciaMs > 0
                                  ? std::clamp(kRazaoParada * referencia, kParadaMinimaMs, kLeituraMaximaMs)
                                  : kLeituraMaximaMs;
        const std::string porque = referenciaMs > 0
                                       ? Formatar("%.0f times the same reads of a tenth of it", limite / referencia)
                                       : std::string("the most a read is let take");
        const std::string leituras =
            vezes == 1 ? Formatar("a read of %s", qual) : Formatar("%d reads of %s", vezes, qual);
        return Amostrar(leitura, vezes, vigia, limite,
                        inicio + colunas + Formatar("  stopped past %.0f ms, %s", limite, porque.c_str()),
                        Formatar("%s: %s passed %.0f ms of processor time, %s, and was stopped", caso.nome,
                                 leituras.c_str(), limite, porque.c_str()));
    };
    // A read with the memory the process freed before handed back: it pays for what it takes, and `memoria`
    // gets its peak above what the process held before it, and its page faults.
    const auto lerFrio = [&](const TLeituraCrescimento& leitura, const char* qual, double referenciaMs,
                             TMemoria& memoria, const std::string& colunas = {}) {
        CPicoMemoria pico;
        const TAmostra amostra = amostrar(leitura, 1, qual, referenciaMs, colunas);
        memoria.bytes = leitura.bytes;
        if (pico.Valido()) memoria.picoKb = pico.Acima();
        memoria.faltas = amostra.faltas;
        return amostra.ms;
    };
    const char* const qualDecimo = "a tenth of the input";
    const char* const qualMenor = "the input";
    const char* const qualMaior = "ten times the input";

    TMedida medida;
    TMemoria memoriaDecimo;
    amostrar(decimo, 1, qualDecimo, 0);
    const double frioDecimo = lerFrio(decimo, qualDecimo, 0, memoriaDecimo);
    const double frioMenor = lerFrio(menor, qualMenor, frioDecimo, medida.memoriaMenor);
    // Each estimate of a read's cost, the least measured so far: what sets a sample's reads, each sample lasting
    // kAmostraMs, or one read where that is longer.
    const auto vezes = [](double porLeituraMs) { return Vezes(std::max(kAmostraMs, porLeituraMs), porLeituraMs); };
    double porDecimo = frioDecimo, porMenor = frioMenor;
    medida.razaoDecimo = std::numeric_limits<double>::infinity();
    for (int par = 0; par < 2; ++par) {
        const TAmostra d = amostrar(decimo, vezes(porDecimo), qualDecimo, 0);
        const TAmostra m = amostrar(menor, vezes(porMenor), qualMenor, d.ms);
        medida.razaoDecimo = std::min(medida.razaoDecimo, m.ms / d.ms);
        porDecimo = std::min(porDecimo, d.ms);
        porMenor = std::min(porMenor, m.ms);
    }
    medida.menor = porMenor;
    if (medida.razaoDecimo > kRazaoMaxima) return medida;

    const std::string colunas = Formatar(" %9.3f  %10d", porMenor, 10 * tamanho);
    double porMaior = lerFrio(maior, qualMaior, frioMenor, medida.memoriaMaior, colunas);
    std::vector<double> razoes;
    int acima = 0;
    bool longe = porMaior / frioMenor > kRazaoLonge;
    medida.faltasMenor = medida.faltasMaior = std::numeric_limits<double>::infinity();
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // Past its share of the run's time a case takes no more rounds once more of them pass than fail: a reader
        // is failed by a majority of all the rounds, never by one that met a burst of the load.
        if (rodada > 0 && TRelogio::now() > prazo && rodada - acima > acima) break;
        const TAmostra m = amostrar(menor, vezes(porMenor), qualMenor, porDecimo);
        const TAmostra M = amostrar(maior, vezes(porMaior), qualMaior, m.ms, colunas);
        const double razao = M.ms / m.ms;
        razoes.push_back(razao);
        porMenor = std::min(porMenor, m.ms);
        porMaior = std::min(porMaior, M.ms);
        medida.faltasMenor = std::min(medida.faltasMenor, m.faltas);
        medida.faltasMaior = std::min(medida.faltasMaior, M.faltas);
        acima += razao > kRazaoMaxima;
        longe = longe && razao > kRazaoLonge;
        // The median is settled, or the step stands far past the bound from the first reads on.
        if (acima > kRodadas / 2 || longe) break;
    }
    medida.menor = porMenor;
    medida.maior = porMaior;
    std::sort(razoes.begin(), razoes.end());
    medida.rodadas = int(razoes.size());
    const std::size_t meio = razoes.size() / 2;
    medida.razao = razoes.size() % 2 ? razoes[meio] : (razoes[meio - 1] + razoes[meio]) / 2;
    return medida;
}

// The case measured in this process, its line printed and its verdict and memory told through `saida`:
// 0 when it passed.
int ExecutarCaso(const TCasoCrescimento& caso, int argc, char** argv, TRelogio::time_point prazo, int saida) {
    QApplication app(argc, argv);
    // Memory a read frees stays with the process for the next read: each read of one input then costs the
    // same, rather than the first paying the system for fresh memory, a cost that in a virtual machine
    // under load varies far more than the read's own. Blocks of any size come from the heap (the allocator maps
    // none past 32 MiB of its own, and a read of a few tens of megabytes would map and unmap them again at each
    // repetition). The reads measured for their memory hand it back first.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    CVigia vigia(saida);
    const int tamanho = std::max(1, caso.tamanho / kDivisorTamanho);
    try {
        const TMedida medida = Medir(caso, tamanho, vigia, prazo);
        Relatar(saida,
                Formatar("memoria %lld %lld %.0f %lld %lld %.0f", static_cast<long long>(medida.memoriaMenor.bytes),
                         static_cast<long long>(medida.memoriaMenor.picoKb), medida.memoriaMenor.faltas,
                         static_cast<long long>(medida.memoriaMaior.bytes),
                         static_cast<long long>(medida.memoriaMaior.picoKb), medida.memoriaMaior.faltas));
        if (medida.razaoDecimo > kRazaoMaxima) {
            std::printf("%s %9.3f   the input took %.0f times a tenth of it\n", Inicio(caso.nome, tamanho).c_str(),
                        medida.menor, medida.razaoDecimo);
            Relatar(saida, Formatar("falha %s: the input took %.0f times as long as a tenth of it", caso.nome,
                                    medida.razaoDecimo));
            return 1;
        }
        std::printf("%s %9.3f  %10d %9.3f %6.1fx %7.0f %7.0f%s\n", Inicio(caso.nome, tamanho).c_str(), medida.menor,
                    10 * tamanho, medida.maior, medida.razao, medida.faltasMenor, medida.faltasMaior,
                    medida.rodadas < kRodadas ? Formatar("  (%d of %d rounds)", medida.rodadas, kRodadas).c_str() : "");
        if (medida.razao > kRazaoMaxima) {
            Relatar(saida, Formatar("falha %s: ten times the input took %.0f times as long", caso.nome, medida.razao));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // One line through the pipe, however long what the case met.
        std::string motivo = e.what();
        std::replace(motivo.begin(), motivo.end(), '\n', ' ');
        std::printf("  %-72s failed: %s\n", caso.nome, motivo.c_str());
        Relatar(saida, "falha " + std::string(caso.nome) + ": " + motivo);
        return 1;
    }
}

bool Escolhido(const char* nome, int argc, char** argv) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::string(nome).find(argv[i]) != std::string::npos) return true;
    return false;
}

// What a case's process told, and how it ended.
struct TResultado {
    std::vector<std::string> falhas;
    std::optional<std::pair<TMemoria, TMemoria>> memoria;
    bool parado = false;  // stopped at the run's bound
};

// Runs the case in a child process with a temporary folder of its own (removed after it, however it ended),
// reading what it tells until it ends or `limite` passes.
TResultado Executar(const TCasoCrescimento& caso, int argc, char** argv, const std::filesystem::path& pasta,
                    TRelogio::time_point prazo, TRelogio::time_point limite) {
    TResultado resultado;
    const TRelogio::time_point comeco = TRelogio::now();
    std::filesystem::create_directory(pasta);
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0) {
        resultado.falhas.push_back(std::string(caso.nome) + ": no pipe to its process");
        return resultado;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        ::setenv("TMPDIR", pasta.c_str(), 1);
        const int codigo = ExecutarCaso(caso, argc, argv, prazo, canal[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(codigo);
    }
    ::close(canal[1]);
    std::string recebido;
    if (filho < 0) {
        resultado.falhas.push_back(std::string(caso.nome) + ": its process could not be started");
    } else {
        for (;;) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - TRelogio::now()).count();
            pollfd espera{canal[0], POLLIN, 0};
            const int pronto = resta > 0 ? ::poll(&espera, 1, int(std::min<long long>(resta, 1000))) : 0;
            if (pronto < 0 && errno == EINTR) continue;
            if (pronto == 0 && TRelogio::now() >= limite) {
                ::kill(filho, SIGKILL);
                resultado.parado = true;
                break;
            }
            if (pronto <= 0) continue;
            char bloco[4096];
            const ssize_t n = ::read(canal[0], bloco, sizeof bloco);
            if (n <= 0) break;
            recebido.append(bloco, std::size_t(n));
        }
        int estado = 0;
        while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {}
        std::istringstream linhas(recebido);
        for (std::string linha; std::getline(linhas, linha);) {
            if (linha.rfind("falha ", 0) == 0) resultado.falhas.push_back(linha.substr(6));
            long long bytesMenor = 0, picoMenor = 0, bytesMaior = 0, picoMaior = 0;
            double faltasMenor = 0, faltasMaior = 0;
            if (std::sscanf(linha.c_str(), "memoria %lld %lld %lf %lld %lld %lf", &bytesMenor, &picoMenor, &faltasMenor,
                            &bytesMaior, &picoMaior, &faltasMaior) == 6)
                resultado.memoria = std::make_pair(TMemoria{bytesMenor, picoMenor, faltasMenor},
                                                   TMemoria{bytesMaior, picoMaior, faltasMaior});
        }
        if (resultado.parado) {
            const long segundos =
                long(std::chrono::duration_cast<std::chrono::seconds>(TRelogio::now() - comeco).count());
            std::printf("  %-72s stopped after %ld s\n", caso.nome, segundos);
            resultado.falhas.push_back(std::string(caso.nome) + ": still measuring after " + std::to_string(segundos) +
                                       " s, and stopped (a case is let run " + std::to_string(kPrazoCaso.count()) +
                                       " s, and the run " + std::to_string(kPrazoExecucao.count()) + " s)");
        } else if (resultado.falhas.empty() && !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)) {
            std::printf("  %-72s ended without a verdict\n", caso.nome);
            resultado.falhas.push_back(std::string(caso.nome) + ": its process ended without a verdict (" +
                                       (WIFSIGNALED(estado) ? "signal " + std::to_string(WTERMSIG(estado))
                                                            : "exit code " + std::to_string(WEXITSTATUS(estado))) +
                                       ")");
        }
    }
    ::close(canal[0]);
    std::error_code erro;
    std::filesystem::remove_all(pasta, erro);
    std::fflush(stdout);
    return resultado;
}

std::string Memoria(const TMemoria& m) {
    const std::string faltas = m.faltas < 0 ? Formatar("%8s", "-") : Formatar("%8.0f", m.faltas);
    if (m.bytes == 0 && m.picoKb < 0) return Formatar("%10s %9s %8s", "-", "-", "") + faltas;
    if (m.picoKb < 0) return Formatar("%10.0f %9s %8s", m.bytes / 1024.0, "-", "") + faltas;
    const double vezes = m.bytes > 0 ? double(m.picoKb) * 1024 / double(m.bytes) : 0;
    return Formatar("%10.0f %9lld %7.1fx", m.bytes / 1024.0, static_cast<long long>(m.picoKb), vezes) + faltas;
}

}  // namespace

int main(int argc, char** argv) {
    const TRelogio::time_point inicio = TRelogio::now();
    // The language cases translate a window, which needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<TCasoCrescimento> casos;
    for (TCasoCrescimento& caso : CasosCrescimentoXml())
        if (Escolhido(caso.nome, argc, argv)) casos.push_back(std::move(caso));
    for (TCasoCrescimento& caso : CasosCrescimentoLeitores())
        if (Escolhido(caso.nome, argc, argv)) casos.push_back(std::move(caso));
    if (casos.empty()) {
        std::fprintf(stderr, "crescimento: no case's name holds what was given\n");
        return 2;
    }
    // The cases' temporary folders, and the run's own in place of a runtime folder where none is set (Qt asks
    // for one as each case's application starts).
    std::string modelo = (std::filesystem::temp_directory_path() / "crescimento-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) {
        std::fprintf(stderr, "crescimento: no temporary folder\n");
        return 2;
    }
    const std::filesystem::path pastaExecucao = modelo;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", QByteArray(modelo.c_str()));

    std::printf(
        "each input and ten times it, in %d rounds, after a tenth of it: a read of each in processor ms (the least "
        "over samples of reads of %.0f ms at least), the median of the rounds' ratios, and a read's page faults "
        "there; the check fails above %.0fx at either step\n",
        kRodadas, kAmostraMs, kRazaoMaxima);
    std::printf("  %-72s %9s %9s  %10s %9s %7s %7s %7s\n", "case", "size", "ms", "10x size", "ms", "ratio", "faults",
                "10x");
    std::fflush(stdout);
    std::vector<std::string> falhas;
    std::vector<std::pair<const char*, std::pair<TMemoria, TMemoria>>> memorias;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const TRelogio::time_point agora = TRelogio::now();
        if (agora >= inicio + kPrazoExecucao) {
            falhas.push_back(std::string(casos[i].nome) + ": not measured, the run passed its bound of " +
                             std::to_string(kPrazoExecucao.count()) + " s");
            continue;
        }
        const auto restante = std::max(TRelogio::duration::zero(), inicio + kPrazoRodadas - agora);
        const TRelogio::time_point prazo = agora + restante / long(casos.size() - i);
        const TResultado resultado = Executar(casos[i], argc, argv, pastaExecucao / std::to_string(i), prazo,
                                              std::min(inicio + kPrazoExecucao, agora + kPrazoCaso));
        for (const std::string& falha : resultado.falhas) falhas.push_back(falha);
        if (resultado.memoria) memorias.emplace_back(casos[i].nome, *resultado.memoria);
    }
    std::error_code erro;
    std::filesystem::remove_all(pastaExecucao, erro);

    std::printf(
        "\nthe memory the first read of each input adds to the process (the memory freed before handed back): its "
        "input in kB, the most it held above what it held before the read (resident, the kernel's high-water mark) "
        "in kB and in times the input, and the read's page faults\n");
    std::printf("  %-72s %10s %9s %8s%8s %10s %9s %8s%8s\n", "case", "input kB", "peak kB", "x input", "faults",
                "10x in kB", "peak kB", "x input", "faults");
    bool acimaMemoria = false;
    for (const auto& [nome, memoria] : memorias) {
        const TMemoria& maior = memoria.second;
        const bool acima =
            maior.picoKb >= 0 && maior.bytes > 0 && double(maior.picoKb) * 1024 > kMemoriaMaxima * double(maior.bytes);
        acimaMemoria = acimaMemoria || acima;
        std::printf("  %-72s %s %s%s\n", nome, Memoria(memoria.first).c_str(), Memoria(maior).c_str(),
                    acima ? " !" : "");
    }
    if (acimaMemoria) std::printf("  ! the larger input's read held more than %.0f times its bytes\n", kMemoriaMaxima);
    std::printf("run: %.0f s\n", std::chrono::duration<double>(TRelogio::now() - inicio).count());
    // The tables whole before the verdicts, where both streams go to one file.
    std::fflush(stdout);

    for (const std::string& falha : falhas) std::fprintf(stderr, "crescimento: failed: %s\n", falha.c_str());
    return falhas.empty() ? 0 : 1;
}
