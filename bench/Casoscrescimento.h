#pragma once
// The growth check's cases (bench_crescimento): each reader of outside input, read at one size and at ten
// times that size in one run. A reader that costs in proportion to its input takes about ten times as long
// on the larger one; one with a step that grows with the square of some part of it takes about a hundred.
//
// A case's read throws std::runtime_error when the reader does not give what the case expects of it (a file
// read that should be, or refused for another reason than the case's), so that no time of a failed read is
// taken for the reader's.
#include <functional>
#include <vector>
struct TCasoCrescimento {
    const char* nome;  // the reader and what grows in its input
    int tamanho;       // the smaller input's size, in units of what grows
    // Builds the input of that size, outside the measure, and returns the read to time.
    std::function<std::function<void()>(int tamanho)> preparar;
};
std::vector<TCasoCrescimento> CasosCrescimentoXml();       // bench/Crescimentoxml.cpp
std::vector<TCasoCrescimento> CasosCrescimentoLeitores();  // bench/Crescimentoleitores.cpp
