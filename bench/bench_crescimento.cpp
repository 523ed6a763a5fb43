// The growth check: every reader of outside input reads an input and ten times that input in one run, and the
// check fails when the larger costs more than 30 times the smaller (three times the ten of a reader that
// costs in proportion to its input; a step that grows with the square of the input gives about a hundred).
// CTest runs it as crescimento.leitores; by hand:
//   build/bench/bench_crescimento [part of a case's name]...   # every case, or those whose names hold a part
//
// Reads are timed in processor time of the process (its threads included; one read runs at a time): a
// machine busy with other work stretches a read's wall time by what it does meanwhile, its processor time
// far less. Each round reads the smaller input and then the larger, so that both meet the same load, and the
// check takes the median of the rounds' ratios. A read that passes ten seconds, and three times the bound of
// the smaller input's time, is stopped there, failing the check: the step behind it would take minutes to
// finish.
//
// A case's read throws std::runtime_error when its reader does not give what the case expects (a file read
// that should be, or refused for another reason than the case's): the check fails naming it, and no time of
// a failed read is taken for the reader's.
#include "Casoscrescimento.h"

#include <QApplication>
#include <QByteArray>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kRazaoMaxima = 30;
// The sanitizers' build reads some twenty times slower: its inputs are half of each case's size, so the
// check takes about as long there as in the Release build (the ratio is the same at any size).
#ifdef VELTRACORDO_SANITIZERS
constexpr int kDivisorTamanho = 2;
#else
constexpr int kDivisorTamanho = 1;
#endif
constexpr int kRodadas = 5;
// A smaller read under this is too short to measure well, and is taken as this long: a case that refuses its
// input at once takes so little at any size.
constexpr double kMenorMinimoMs = 5;
constexpr double kLeituraMaximaMs = 10000;

double ProcessadorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Ends the run when the read it watches passes its limit of processor time.
class CVigia {
public:
    CVigia() : m_linha([this] { Vigiar(); }) {}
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

    void Armar(const char* caso, double limiteMs) {
        const std::lock_guard trava(m_mutex);
        m_caso = caso;
        m_limite = limiteMs;
        m_inicio = ProcessadorMs();
    }
    void Desarmar() {
        const std::lock_guard trava(m_mutex);
        m_caso = nullptr;
    }

private:
    void Vigiar() {
        std::unique_lock trava(m_mutex);
        while (!m_fim) {
            m_sinal.wait_for(trava, std::chrono::milliseconds(50));
            if (m_caso && ProcessadorMs() - m_inicio > m_limite) {
                std::fflush(stdout);
                std::fprintf(stderr, "crescimento: %s: a read passed %.0f ms of processor time, and was stopped\n",
                             m_caso, m_limite);
                std::_Exit(1);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_sinal;
    const char* m_caso = nullptr;
    double m_limite = 0;
    double m_inicio = 0;
    bool m_fim = false;
    std::thread m_linha;
};

// The time of one read, watched: past `limiteMs` the run ends.
double Cronometrar(const std::function<void()>& ler, const char* caso, CVigia& vigia, double limiteMs) {
    vigia.Armar(caso, limiteMs);
    const double inicio = ProcessadorMs();
    ler();
    const double ms = ProcessadorMs() - inicio;
    vigia.Desarmar();
    return ms;
}

struct TMedida {
    double menor = 0;  // the best read of each input
    double maior = 0;
    double razao = 0;  // the median of the rounds' own ratios
};

// Both inputs built beforehand and each read once unmeasured (the first read of an input pays for the memory
// the process takes anew); then rounds of a read of the smaller input and one of the larger, so that the two
// of a round meet the same load, and the ratio is the median of the rounds'.
TMedida Medir(const TCasoCrescimento& caso, int tamanho, CVigia& vigia) {
    const std::function<void()> lerMenor = caso.preparar(tamanho);
    const std::function<void()> lerMaior = caso.preparar(10 * tamanho);
    const auto limiteMaior = [](double menor) {
        return std::max(kLeituraMaximaMs, 3 * kRazaoMaxima * std::max(menor, kMenorMinimoMs));
    };
    const double primeiro = Cronometrar(lerMenor, caso.nome, vigia, kLeituraMaximaMs);
    Cronometrar(lerMaior, caso.nome, vigia, limiteMaior(primeiro));
    TMedida medida;
    std::vector<double> razoes;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        const double menor = Cronometrar(lerMenor, caso.nome, vigia, kLeituraMaximaMs);
        const double maior = Cronometrar(lerMaior, caso.nome, vigia, limiteMaior(menor));
        razoes.push_back(maior / std::max(menor, kMenorMinimoMs));
        medida.menor = rodada == 0 ? menor : std::min(medida.menor, menor);
        medida.maior = rodada == 0 ? maior : std::min(medida.maior, maior);
    }
    std::sort(razoes.begin(), razoes.end());
    medida.razao = razoes[razoes.size() / 2];
    return medida;
}

bool Escolhido(const char* nome, int argc, char** argv) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::string(nome).find(argv[i]) != std::string::npos) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The language cases translate a window, which needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Memory a read frees stays with the process for the next read: each read of one input then costs the
    // same, rather than the first paying the system for fresh memory, a cost that in a virtual machine
    // under load varies far more than the read's own.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    std::vector<TCasoCrescimento> casos = CasosCrescimentoXml();
    for (TCasoCrescimento& caso : CasosCrescimentoLeitores()) casos.push_back(std::move(caso));

    std::printf(
        "each input and ten times it, in %d rounds: the best read of each in processor ms, and the median of "
        "the rounds' ratios; the check fails above %.0fx\n",
        kRodadas, kRazaoMaxima);
    std::printf("  %-72s %9s %9s %10s %9s %7s\n", "case", "size", "ms", "10x size", "ms", "ratio");
    CVigia vigia;
    std::vector<std::string> falhas;
    bool curtas = false;
    int medidos = 0;
    for (const TCasoCrescimento& caso : casos) {
        if (!Escolhido(caso.nome, argc, argv)) continue;
        ++medidos;
        try {
            const int tamanho = std::max(1, caso.tamanho / kDivisorTamanho);
            const TMedida medida = Medir(caso, tamanho, vigia);
            const bool curta = medida.menor < kMenorMinimoMs;
            curtas = curtas || curta;
            std::printf("  %-72s %9d %8.2f%s %10d %9.2f %6.1fx\n", caso.nome, tamanho, medida.menor, curta ? "*" : " ",
                        10 * tamanho, medida.maior, medida.razao);
            if (medida.razao > kRazaoMaxima)
                falhas.push_back(std::string(caso.nome) + ": ten times the input took " +
                                 std::to_string(int(medida.razao)) + " times as long");
        } catch (const std::exception& e) {
            std::printf("  %-72s %s\n", caso.nome, "failed");
            falhas.push_back(std::string(caso.nome) + ": " + e.what());
            std::fprintf(stderr, "crescimento: %s\n", falhas.back().c_str());
        }
        std::fflush(stdout);
    }
    if (curtas)
        std::printf("  * under %.0f ms, too little to measure well: the ratio takes it as %.0f ms\n", kMenorMinimoMs,
                    kMenorMinimoMs);
    if (medidos == 0) {
        std::fprintf(stderr, "crescimento: no case's name holds what was given\n");
        return 2;
    }
    for (const std::string& falha : falhas) std::fprintf(stderr, "crescimento: failed: %s\n", falha.c_str());
    return falhas.empty() ? 0 : 1;
}
