#include "app/Inicioadiantado.h"

#include "app/Gerenciadoraplicacao.h"
#include "core/Memoriapresente.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace {
// The main window is built and first painted in some 3 MB of the main heap (its window image alone is 1.4 MB).
// Each page of it would be a page fault the first time it is written, several microseconds each in a virtual
// machine: some 5 ms of the first showing. The heap is grown once to take that, and the kernel makes its pages
// present in one pass, without a fault each.
constexpr std::size_t MemoriaInicio = std::size_t(3) << 20;
// Blocks up to the first size come from the heap rather than being mapped and faulted in one by one, and a
// free top of the heap is given back to the system past the second: what the C library's own rule settles on
// once a block of the first size has been freed, taken from the start so that the heap grown here stays.
constexpr int LimiteMapeamento = 8 << 20;
constexpr int LimiteDevolucao = 16 << 20;

CInicioAdiantado* g_InicioAtual = nullptr;

// Grows the heap by MemoriaInicio; the address it grew from, 0 when it could not grow.
std::uintptr_t AmpliarHeap() {
    // Freed at once, the block joins the top of the heap, which keeps it.
    void* bloco = std::malloc(MemoriaInicio);
    if (!bloco) return 0;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bloco);
    std::free(bloco);
    return inicio;
}
}  // namespace

CInicioAdiantado::CInicioAdiantado() {
    // First, so that the threads below find the heap's rules set.
    mallopt(M_MMAP_THRESHOLD, LimiteMapeamento);
    mallopt(M_TRIM_THRESHOLD, LimiteDevolucao);
    g_InicioAtual = this;
    try {
        // Loading the configuration (its files and its cache of the installed fonts) is most of what the first
        // text measured costs; the library keeps it for the whole program.
        m_fontes = std::thread([] {
            AmpliarHeapDaThread(std::size_t(1) << 20, false);
            FcInit();
        });
    } catch (const std::system_error&) {}  // no thread to be had: loaded where it is first needed
    AdiantarIdiomaGuardado();
    // Here, while those threads start; made present on a thread of its own, the pages held up the main
    // thread's work more than the pass costs here.
    if (const std::uintptr_t heap = AmpliarHeap()) TornarMemoriaPresente(heap, MemoriaInicio);
}

CInicioAdiantado::~CInicioAdiantado() {
    AguardarFontes();
    if (g_InicioAtual == this) g_InicioAtual = nullptr;
}

void CInicioAdiantado::AguardarFontes() {
    if (m_fontes.joinable()) m_fontes.join();
}

void AguardarFontesIniciais() {
    if (g_InicioAtual) g_InicioAtual->AguardarFontes();
}
