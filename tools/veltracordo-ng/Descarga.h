#pragma once
// Taking a memory's log off the device through the record window (Janelaregistros.h) and turning its words
// into records, and erasing a memory afterwards.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class CLigacaoDispositivo;

// Records as they came off the device (or out of a collection): each one a time stamp, the channel set it
// was logged with and one value per channel of that set.
struct TRegistrosLidos {
    struct TRegistro {
        int64_t instante = 0;           // whole seconds since 30 December 1899
        int16_t milissegundos = 0;      // 0..999
        uint32_t conjunto = 0;          // index into `conjuntos`
        std::size_t inicioValores = 0;  // first of its values in `valores`
    };
    std::vector<std::vector<std::string>> conjuntos;  // channel names of each set, in logging order
    std::vector<TRegistro> registros;
    std::vector<float> valores;

    std::size_t ContarAmostras() const { return valores.size(); }
};

// Progress from 0 to 1 of the part of the work in hand.
using TProgresso = std::function<void(double)>;

enum class TMemoria { Flash, CartaoSD };

// Reads the whole log of a memory: COLETA_SUCESSO, COLETA_MEMORIA_VAZIA, COLETA_MEMORIA_AUSENTE or
// COLETA_ERRO_COMUNICACAO (also for words that make no log).
int LerMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, const TProgresso& progresso, TRegistrosLidos& saida);

// Erases the `quantidade` oldest records of a memory (those the download read and stored); records the
// device logged since stay for the next download. True when the device reports it done.
bool ApagarMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, uint32_t quantidade);

// Keeps the records whose whole second lies in [inicio, fim]; true when it kept them all.
bool FiltrarPeriodo(TRegistrosLidos& registros, int64_t inicio, int64_t fim);

// The name a logged channel gets: its tag (at most 16 bytes), or for a channel without one its kind and
// number ("AI1", "DI3", "R12", "V100"). A name already taken in the same set gets "~2", "~3"... at its end.
std::string NomeCanal(const std::string& tag, int tipo, int indice, const std::set<std::string>& jaUsados);
