#include "app/Inicioadiantado.h"

#include "app/Gerenciadoraplicacao.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace {
// The main window is built and first painted in some 3 MB of the main heap (its window image alone is 1.4 MB).
// Each page of it would be a page fault the first time it is written, several microseconds each in a virtual
// machine: some 5 ms of the first showing. The heap is grown once to take that, and the kernel makes its pages
// present in one pass, without a fault each.
constexpr std::size_t MemoriaInicio = std::size_t(4) << 20;
// Blocks up to the first size come from the heap rather than being mapped and faulted in one by one, and a
// free top of the heap is given back to the system past the second: what the C library's own rule settles on
// once a block of the first size has been freed, taken from the start so that the heap grown here stays.
constexpr int LimiteMapeamento = 8 << 20;
constexpr int LimiteDevolucao = 16 << 20;

void PrepararMemoria() {
    mallopt(M_MMAP_THRESHOLD, LimiteMapeamento);
    mallopt(M_TRIM_THRESHOLD, LimiteDevolucao);
    // Freed at once, the block joins the top of the heap, which keeps it.
    void* bloco = std::malloc(MemoriaInicio);
    if (!bloco) return;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bloco);
    std::free(bloco);
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t Pagina = 4096;
    const std::uintptr_t comeco = (inicio + Pagina - 1) & ~(Pagina - 1);
    const std::uintptr_t fim = (inicio + MemoriaInicio) & ~(Pagina - 1);
    // The pages' contents are not touched. A kernel without the advice refuses it, and the pages come in as
    // they are first written, as they would have.
    ::madvise(reinterpret_cast<void*>(comeco), fim - comeco, MADV_POPULATE_WRITE);
#else
    (void)inicio;
#endif
}
}  // namespace

CInicioAdiantado::CInicioAdiantado() {
    try {
        // Loading the configuration (its files and its cache of the installed fonts) is most of what the first
        // text measured costs; the library keeps it for the whole program.
        m_fontes = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {}  // no thread to be had: loaded where it is first needed
    AdiantarIdiomaGuardado();
    PrepararMemoria();
}

CInicioAdiantado::~CInicioAdiantado() { AguardarFontes(); }

void CInicioAdiantado::AguardarFontes() {
    if (m_fontes.joinable()) m_fontes.join();
}
