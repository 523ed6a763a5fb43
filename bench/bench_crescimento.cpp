// The growth check: every reader of outside input reads an input and ten times that input in one run, and the
// check fails when the larger costs more than 30 times the smaller (three times the ten of a reader that
// costs in proportion to its input; a step that grows with the square of the input gives about a hundred).
// Beside the time, the memory one read of each input adds to the process, set beside that input's bytes.
// CTest runs it as crescimento.leitores; by hand:
//   build/bench/bench_crescimento [part of a case's name]...   # every case, or those whose names hold a part
//
// Reads are timed in processor time: a machine busy with other work stretches a read's wall time by what it
// does meanwhile, its processor time far less. Each round reads the smaller input and then the larger, so that
// both meet the same load, and the check takes the median of the rounds' ratios.
//
// A tenth of the smaller input is read too, before the others, and the smaller held to the same bound against
// it: cheap reads that give the verdict on a step that grows with the square of its input already there, before
// a larger read that such a step would make last minutes. Each case runs in a process of its own, so that a
// read stopped ends that case alone, and the memory measured is the case's. A read that passes 90 times the
// one of a tenth of its input, or 5 s of processor time, is stopped, failing the check. A case whose first read
// of the larger input and first round both stand over twice the bound, or whose rounds stand over it in a
// majority, has its verdict without more rounds. The run is bounded in wall time, so that it ends with a verdict
// on every case well inside CTest's time-out however loaded the machine: the rounds of the cases are shared out
// over its first 300 s (each case has at least one), a case is stopped after 90 s, and at 500 s the case running
// is stopped and those after it are named as not measured.
//
// A case's read throws std::runtime_error when its reader does not give what the case expects (a file read
// that should be, or refused for another reason than the case's): the check fails naming it, and no time of
// a failed read is taken for the reader's.
#include "Casoscrescimento.h"

#include "common/Picomemoria.h"

#include <QApplication>
#include <QByteArray>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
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
// A read of the larger input is stopped at this many times the smaller: far past what the load does to a
// reader in proportion to its input (some 6 to 17 times), well below a step that grows with its square.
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
// A smaller read under this is too short to measure well, and is taken as this long: a case that refuses its
// input at once takes so little at any size.
constexpr double kMenorMinimoMs = 5;
// The most processor time a read is let take, at any size: some ten times the longest a reader in proportion to
// its input takes at the largest of its case's sizes, here or on a loaded machine. A read past it is a reader
// far out of proportion to its input (the cases are sized for reads of some milliseconds), whatever the sizes
// before it took.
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

// The time of one read, watched: past `limiteMs` the case ends, with `linha` and `falha`.
double Cronometrar(const std::function<void()>& ler, CVigia& vigia, double limiteMs, std::string linha,
                   std::string falha) {
    vigia.Armar(limiteMs, std::move(linha), std::move(falha));
    const double inicio = ProcessadorMs();
    ler();
    const double ms = ProcessadorMs() - inicio;
    vigia.Desarmar();
    return ms;
}

struct TMemoria {
    qint64 bytes = 0;
    qint64 picoKb = -1;  // -1: not measured here
};

struct TMedida {
    double menor = 0;  // the best read of each input
    double maior = 0;
    double razao = 0;  // the median of the rounds' own ratios
    int rodadas = 0;
    double razaoDecimo = 0;  // the smaller input's read over that of a tenth of it, the lower of two pairs
    TMemoria memoriaMenor, memoriaMaior;
};

// The inputs built beforehand, a tenth of the smaller besides the two: each step of ten times is held to the
// bound. The lower step is cheap, and taken first: the tenth read twice (the first read pays for what the
// process sets up once), then the smaller twice, the first for its memory; when the better of the two already
// stands over the bound against the tenth, the verdict is given there, sparing a larger read that a step
// growing with the square of the input would make take minutes. Then the larger read once for its memory (its
// first read pays for memory the process takes anew, and its time stands for the verdict alone); then rounds of
// a read of the smaller input and one of the larger, so that the two of a round meet the same load, and the
// ratio is the median of the rounds'. More rounds are left out past `prazo`, or once the verdict is settled.
TMedida Medir(const TCasoCrescimento& caso, int tamanho, CVigia& vigia, TRelogio::time_point prazo) {
    const TLeituraCrescimento decimo = caso.preparar(std::max(1, tamanho / 10));
    const TLeituraCrescimento menor = caso.preparar(tamanho);
    const TLeituraCrescimento maior = caso.preparar(10 * tamanho);
    const std::string inicio = Inicio(caso.nome, tamanho);
    // A read, watched, and with `memoria` its peak memory above what the process held before it (freed memory
    // handed back first).
    const auto ler = [&](const TLeituraCrescimento& leitura, double limiteMs, std::string linha, std::string falha,
                         TMemoria* memoria = nullptr) {
        std::optional<CPicoMemoria> pico;
        if (memoria) pico.emplace();
        const double ms = Cronometrar(leitura.ler, vigia, limiteMs, std::move(linha), std::move(falha));
        if (memoria) {
            memoria->bytes = leitura.bytes;
            if (pico->Valido()) memoria->picoKb = pico->Acima();
        }
        return ms;
    };
    const auto lerDecimo = [&] {
        return ler(decimo, kLeituraMaximaMs,
                   inicio + Formatar("  stopped: a read of a tenth of the input passed %.0f ms", kLeituraMaximaMs),
                   Formatar("%s: a read of a tenth of the input passed %.0f ms of processor time, and was stopped",
                            caso.nome, kLeituraMaximaMs));
    };
    // A read stopped at kRazaoParada times `referenciaMs`, that of a tenth of its input, or at kLeituraMaximaMs.
    const auto lerAte = [&](const TLeituraCrescimento& leitura, double referenciaMs, const char* qual,
                            const std::string& colunas, TMemoria* memoria) {
        const double limite = std::min(kRazaoParada * std::max(referenciaMs, kMenorMinimoMs), kLeituraMaximaMs);
        const double vezes = limite / std::max(referenciaMs, kMenorMinimoMs);
        return ler(
            leitura, limite,
            inicio + colunas + Formatar("  stopped past %.0f ms, %.0f times the read of a tenth of it", limite, vezes),
            Formatar("%s: a read of %s passed %.0f ms of processor time, %.0f times that of a tenth of it, "
                     "and was stopped",
                     caso.nome, qual, limite, vezes),
            memoria);
    };
    const auto lerMenor = [&](double decimoMs, TMemoria* memoria = nullptr) {
        return lerAte(menor, decimoMs, "the input", "", memoria);
    };
    const auto lerMaior = [&](double menorMs, TMemoria* memoria = nullptr) {
        return lerAte(maior, menorMs, "ten times the input", Formatar(" %8.2f  %10d", menorMs, 10 * tamanho), memoria);
    };

    lerDecimo();
    TMedida medida;
    medida.menor = medida.razaoDecimo = std::numeric_limits<double>::infinity();
    double decimoMelhor = std::numeric_limits<double>::infinity();
    for (int par = 0; par < 2; ++par) {
        const double decimoMs = lerDecimo();
        decimoMelhor = std::min(decimoMelhor, decimoMs);
        const double menorMs = lerMenor(decimoMs, par == 0 ? &medida.memoriaMenor : nullptr);
        medida.menor = std::min(medida.menor, menorMs);
        medida.razaoDecimo = std::min(medida.razaoDecimo, menorMs / std::max(decimoMs, kMenorMinimoMs));
    }
    if (medida.razaoDecimo > kRazaoMaxima) return medida;
    const double primeiraRazao = lerMaior(medida.menor, &medida.memoriaMaior) / std::max(medida.menor, kMenorMinimoMs);
    std::vector<double> razoes;
    int acima = 0;
    bool longe = primeiraRazao > kRazaoLonge;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        if (rodada > 0 && TRelogio::now() > prazo) break;
        const double menorMs = lerMenor(decimoMelhor);
        const double maiorMs = lerMaior(std::min(medida.menor, menorMs));
        const double razao = maiorMs / std::max(menorMs, kMenorMinimoMs);
        razoes.push_back(razao);
        medida.menor = std::min(medida.menor, menorMs);
        medida.maior = rodada == 0 ? maiorMs : std::min(medida.maior, maiorMs);
        acima += razao > kRazaoMaxima;
        longe = longe && razao > kRazaoLonge;
        // The median is settled, or the step stands far past the bound from the first reads on.
        if (acima > kRodadas / 2 || longe) break;
    }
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
        Relatar(saida, Formatar("memoria %lld %lld %lld %lld", static_cast<long long>(medida.memoriaMenor.bytes),
                                static_cast<long long>(medida.memoriaMenor.picoKb),
                                static_cast<long long>(medida.memoriaMaior.bytes),
                                static_cast<long long>(medida.memoriaMaior.picoKb)));
        if (medida.razaoDecimo > kRazaoMaxima) {
            std::printf("%s %8.2f   the input took %.0f times a tenth of it\n", Inicio(caso.nome, tamanho).c_str(),
                        medida.menor, medida.razaoDecimo);
            Relatar(saida, Formatar("falha %s: the input took %.0f times as long as a tenth of it", caso.nome,
                                    medida.razaoDecimo));
            return 1;
        }
        const bool curta = medida.menor < kMenorMinimoMs;
        std::printf("%s %8.2f%s %10d %9.2f %6.1fx%s\n", Inicio(caso.nome, tamanho).c_str(), medida.menor,
                    curta ? "*" : " ", 10 * tamanho, medida.maior, medida.razao,
                    medida.rodadas < kRodadas ? Formatar("  (%d of %d rounds)", medida.rodadas, kRodadas).c_str() : "");
        if (curta) Relatar(saida, "curta");
        if (medida.razao > kRazaoMaxima) {
            Relatar(saida, Formatar("falha %s: ten times the input took %.0f times as long", caso.nome, medida.razao));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::printf("  %-72s %s\n", caso.nome, "failed");
        Relatar(saida, Formatar("falha %s: %s", caso.nome, e.what()));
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
    bool curta = false;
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
            if (linha == "curta") resultado.curta = true;
            long long bytesMenor = 0, picoMenor = 0, bytesMaior = 0, picoMaior = 0;
            if (std::sscanf(linha.c_str(), "memoria %lld %lld %lld %lld", &bytesMenor, &picoMenor, &bytesMaior,
                            &picoMaior) == 4)
                resultado.memoria = std::make_pair(TMemoria{bytesMenor, picoMenor}, TMemoria{bytesMaior, picoMaior});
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
    if (m.bytes == 0 && m.picoKb < 0) return Formatar("%10s %9s %8s", "-", "-", "");
    if (m.picoKb < 0) return Formatar("%10.0f %9s %8s", m.bytes / 1024.0, "-", "");
    const double vezes = m.bytes > 0 ? double(m.picoKb) * 1024 / double(m.bytes) : 0;
    return Formatar("%10.0f %9lld %7.1fx", m.bytes / 1024.0, static_cast<long long>(m.picoKb), vezes);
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
        "each input and ten times it, in %d rounds, after a tenth of it: the best read of each in processor ms, and "
        "the median of the rounds' ratios; the check fails above %.0fx at either step\n",
        kRodadas, kRazaoMaxima);
    std::printf("  %-72s %9s %9s %10s %9s %7s\n", "case", "size", "ms", "10x size", "ms", "ratio");
    std::fflush(stdout);
    std::vector<std::string> falhas;
    std::vector<std::pair<const char*, std::pair<TMemoria, TMemoria>>> memorias;
    bool curtas = false;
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
        curtas = curtas || resultado.curta;
    }
    std::error_code erro;
    std::filesystem::remove_all(pastaExecucao, erro);
    if (curtas)
        std::printf("  * under %.0f ms, too little to measure well: the ratio takes it as %.0f ms\n", kMenorMinimoMs,
                    kMenorMinimoMs);

    std::printf(
        "\nthe memory one read adds to the process: its input in kB, and the most it held above what it "
        "held before the read (resident, the kernel's high-water mark) in kB and in times the input\n");
    std::printf("  %-72s %10s %9s %8s %10s %9s %8s\n", "case", "input kB", "peak kB", "x input", "10x in kB", "peak kB",
                "x input");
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

    for (const std::string& falha : falhas) std::fprintf(stderr, "crescimento: failed: %s\n", falha.c_str());
    return falhas.empty() ? 0 : 1;
}
