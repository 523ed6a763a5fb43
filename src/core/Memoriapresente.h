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

// How AmpliarHeap makes the pages it grows the heap by present: not at all, in one pass (the memory map locked
// once for the whole block), or a piece at a time as TornarMemoriaPresente does.
enum class TPresenca { Nenhuma, UmaPassada, EmPedacos };

// Grows the calling thread's heap (the main heap on the main thread, its own on another) by `tamanho` at once
// and gives the block back to that heap, which keeps it: the C library grows a heap by the pages each
// allocation lacks, each growth a change of the process's memory map, during which every other thread mapping or
// unmapping memory waits. The pages are made present as `presenca` says. The heap's rules must let a block of
// this size come from the heap and stay there (M_MMAP_THRESHOLD, M_TRIM_THRESHOLD above it).
void AmpliarHeap(std::size_t tamanho, TPresenca presenca);

// Makes the pages of a block the caller owns present and writes each once (a zero byte at its start): the first
// write to a page can cost several microseconds even once the kernel has it present (a virtual machine's own
// backing comes only then), which the block's later user then no longer pays. Meant for a thread of its own
// while the block waits for its use.
void PrepararBlocoProprio(void* bloco, std::size_t tamanho);
