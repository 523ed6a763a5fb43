#pragma once
// Memory made present ahead of its first writes. Each page of fresh memory is a page fault the first time it is
// written, several microseconds each in a virtual machine; the kernel can make a whole range present in one pass
// instead.

#include <cstddef>
#include <cstdint>

// Makes the pages wholly inside [inicio, inicio + tamanho) present and writable, a piece at a time: the process's
// memory map stays locked for one piece only, so other threads mapping files or growing their memory meanwhile
// wait that long at most. The contents are not touched (fresh pages read as zero, as they would). Nothing happens
// on a kernel without the advice, and the pages then come in as they are first written.
// An address, not a pointer: the range may be free memory of the heap, not any live object.
void TornarMemoriaPresente(std::uintptr_t inicio, std::size_t tamanho);
