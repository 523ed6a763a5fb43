// bench/Casoscrescimento.h
#pragma once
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
