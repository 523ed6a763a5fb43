#include "core/Memoriapresente.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

void TornarMemoriaPresente(std::uintptr_t inicio, std::size_t tamanho) {
#ifdef MADV_POPULATE_WRITE
    constexpr std::uintptr_t Pagina = 4096;
    constexpr std::uintptr_t Peca = std::uintptr_t(256) << 10;
    const std::uintptr_t comeco = (inicio + Pagina - 1) & ~(Pagina - 1);
    const std::uintptr_t fim = (inicio + tamanho) & ~(Pagina - 1);
    for (std::uintptr_t parte = comeco; parte < fim; parte += Peca)
        // A kernel without the advice refuses the first piece; the rest would be refused alike.
        if (::madvise(reinterpret_cast<void*>(parte), std::min(Peca, fim - parte), MADV_POPULATE_WRITE) != 0) return;
#else
    (void)inicio;
    (void)tamanho;
#endif
}
