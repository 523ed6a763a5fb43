#include "app/Inicioadiantado.h"

#include "app/Gerenciadoraplicacao.h"
#include "core/Memoriapresente.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <cstdlib>
#include <system_error>

namespace {
// Memory that has never been written costs its first write dearly. A page of fresh memory is a page fault the
// first time it is written, several microseconds each in a virtual machine; and on this virtual machine a page
// the kernel has made present still costs about 5 microseconds at its first write (measured: 1.7 ms for a
// first pass over 1.4 MB made present, 0.02 ms for the next), the machine beneath backing it only then. The
// main window is built and first painted in some 2 MB of the main heap, its window image alone 1.4 MB.
//
// So the start takes two pieces of heap. The first, for the application object, is made present on the main
// thread a piece at a time, without a fault a page. The second, for the main window, is held meanwhile by the
// program, and a thread makes it present and writes each page once; it is given back to the heap just before
// the window is built, which then finds it (the heap's free blocks are used before its top).
constexpr std::size_t MemoriaAplicacao = std::size_t(1) << 20;
constexpr std::size_t MemoriaJanela = std::size_t(2) << 20;
// Blocks up to the first size come from the heap rather than being mapped and faulted in one by one, and a
// free top of the heap is given back to the system past the second: what the C library's own rule settles on
// once a block of the first size has been freed, taken from the start so that the heap grown here stays.
constexpr int LimiteMapeamento = 8 << 20;
constexpr int LimiteDevolucao = 16 << 20;

CInicioAdiantado* g_InicioAtual = nullptr;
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
            AmpliarHeap(std::size_t(1) << 20, TPresenca::Nenhuma);
            FcInit();
        });
    } catch (const std::system_error&) {}  // no thread to be had: loaded where it is first needed
    AdiantarIdiomaGuardado();
    // Taken before the application object's piece, so that the heap's top stays where that piece is.
    m_memoriaJanela = std::malloc(MemoriaJanela);
    if (m_memoriaJanela) {
        try {
            m_memoriaEscrita = std::thread([bloco = m_memoriaJanela] { PrepararBlocoProprio(bloco, MemoriaJanela); });
        } catch (const std::system_error&) {}  // no thread to be had: its pages come in as they are written
    }
    // On the main thread, while those threads start; made present on a thread of its own, the pages held up
    // the main thread's work more than the pass costs here.
    AmpliarHeap(MemoriaAplicacao, TPresenca::EmPedacos);
}

CInicioAdiantado::~CInicioAdiantado() {
    LiberarMemoriaJanela();
    AguardarFontes();
    if (g_InicioAtual == this) g_InicioAtual = nullptr;
}

void CInicioAdiantado::AguardarFontes() {
    if (m_fontes.joinable()) m_fontes.join();
}

void AguardarFontesIniciais() {
    if (g_InicioAtual) g_InicioAtual->AguardarFontes();
}

void CInicioAdiantado::LiberarMemoriaJanela() {
    if (m_memoriaEscrita.joinable()) m_memoriaEscrita.join();
    std::free(m_memoriaJanela);
    m_memoriaJanela = nullptr;
}
