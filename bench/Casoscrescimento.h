// bench/Casoscrescimento.h
#pragma once
#include <QtGlobal>

#include <functional>
#include <vector>

// An input built for a case: the read to time, and the bytes of input one read takes in (a file's, the
// files' of a folder, the arguments'), which the read's memory is set beside.
struct TLeituraCrescimento {
    std::function<void()> ler;
    qint64 bytes = 0;
};
struct TCasoCrescimento {
    const char* nome;  // the reader and what grows in its input
    int tamanho;       // the smaller input's size, in units of what grows
    // Builds the input of that size, outside the measure, and returns its read.
    std::function<TLeituraCrescimento(int tamanho)> preparar;
};
std::vector<TCasoCrescimento> CasosCrescimentoXml();       // bench/Crescimentoxml.cpp
std::vector<TCasoCrescimento> CasosCrescimentoLeitores();  // bench/Crescimentoleitores.cpp
