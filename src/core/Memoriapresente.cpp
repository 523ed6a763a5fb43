/*
 * Makes memory present with madvise(MADV_POPULATE_WRITE) over the whole pages of a range, in
 * pieces of a given size, and stops at the first refusal; a build without that advice does
 * nothing. AmpliarHeap grows the heap with one malloc and free, and PrepararBlocoProprio also
 * writes each page of a block once.
 */
#include "core/Memoriapresente.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::uintptr_t Pagina = 4096;

void Popular(std::uintptr_t inicio, std::size_t tamanho, std::uintptr_t peca) {
#ifdef MADV_POPULATE_WRITE
    // Start rounded up and end down to page bounds: inicio 0x1010 with tamanho 0x3000 gives 0x2000
    // to 0x4000, two whole pages.
    const std::uintptr_t comeco = (inicio + Pagina - 1) & ~(Pagina - 1);
    const std::uintptr_t fim = (inicio + tamanho) & ~(Pagina - 1);
    for (std::uintptr_t parte = comeco; parte < fim; parte += peca)
        // A kernel without the advice refuses the first piece; the rest would be refused alike.
        if (::madvise(reinterpret_cast<void*>(parte), std::min(peca, fim - parte), MADV_POPULATE_WRITE) != 0) return;
#else
    (void)inicio;
    (void)tamanho;
    (void)peca;
#endif
}
}  // namespace

void TornarMemoriaPresente(std::uintptr_t inicio, std::size_t tamanho) {
    // Pieces of 256 KiB, so the memory map is held for at most that much at a time.
    Popular(inicio, tamanho, std::uintptr_t(256) << 10);
}

void AmpliarHeap(std::size_t tamanho, TPresenca presenca) {
    // Freed again at once, so the heap keeps the grown memory; with Nenhuma nothing but that
    // happens.
    void* bloco = std::malloc(tamanho);
    if (!bloco) return;
    const auto inicio = reinterpret_cast<std::uintptr_t>(bloco);
    // One piece the size of the block: a single madvise call for all of it.
    if (presenca == TPresenca::UmaPassada) Popular(inicio, tamanho, tamanho);
    if (presenca == TPresenca::EmPedacos) TornarMemoriaPresente(inicio, tamanho);
    std::free(bloco);
}

void PrepararBlocoProprio(void* bloco, std::size_t tamanho) {
    const auto inicio = reinterpret_cast<std::uintptr_t>(bloco);
    TornarMemoriaPresente(inicio, tamanho);
    // Volatile, so the zero writes are not dropped as stores nobody reads.
    auto* bytes = static_cast<volatile unsigned char*>(bloco);
    // The first byte of each page the block holds, the block's first byte included.
    for (std::uintptr_t pagina = inicio & ~(Pagina - 1); pagina < inicio + tamanho; pagina += Pagina)
        bytes[pagina < inicio ? 0 : pagina - inicio] = 0;
}
