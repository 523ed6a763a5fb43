#pragma once
// Taking a memory's log off the device through the record window (Janelamedicoes.h) and turning its words
// into records, and erasing a memory afterwards.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CLigacaoDispositivo;

// Records as they came off the device (or out of a collection): each one a time stamp, the channel set it
// was logged with and one value per channel of that set. A log may name many sets of the same channels, so
// a set holds its channels as indexes into one list of names, never copies of them.
struct TMedicoesLidas {
    struct TMedicao {
        int64_t instante = 0;           // whole seconds since 30 December 1899
        int16_t milissegundos = 0;      // 0..999
        uint32_t conjunto = 0;          // index into `conjuntos`
        std::size_t inicioValores = 0;  // first of its values in `valores`
    };
    std::vector<std::string> nomes;                // every channel name of the sets, once
    std::vector<std::vector<uint32_t>> conjuntos;  // each set's channels as indexes into `nomes`, in logging order
    std::vector<TMedicao> medicoes;
    std::vector<float> valores;

    std::size_t ContarAmostras() const { return valores.size(); }
};

// Progress from 0 to 1 of the part of the work in hand.
using TProgresso = std::function<void(double)>;

enum class TMemoria { Flash, CartaoSD };

// Turns a log's words into records as they come off the device, bank by bank: an entry cut at the end of
// the words given so far waits for the words that follow.
class CDecodificadorLog {
public:
    // Puts into `parte` the records of every entry these words complete, `parte.conjuntos` being every set
    // the log named so far (and `parte.nomes` their names). False as soon as an entry does not fit the layout.
    bool Acrescentar(const uint16_t* palavras, std::size_t quantidade, TMedicoesLidas& parte);
    // True when no cut entry waits for more words: a log may end here.
    bool VerificarInteiro() const { return m_pendentes.empty(); }

private:
    std::vector<uint16_t> m_pendentes;
    std::vector<std::string> m_nomes;
    std::map<std::string, uint32_t> m_indiceNomes;
    std::vector<std::vector<uint32_t>> m_conjuntos;
    std::map<std::vector<uint32_t>, uint32_t> m_indiceConjuntos;
    bool m_temConjunto = false;
    uint32_t m_conjunto = 0;
    std::size_t m_canais = 0;
};

// Takes the records of one bank of the log, once its words are read and checked; false stops the read.
using TReceptor = std::function<bool(TMedicoesLidas& parte)>;

// What LerMemoria gives when its receptor stopped it: no result of the library's own, as only the
// receptor knows why it stopped.
constexpr int LeituraRecusada = 0;

// Reads the whole log of a memory, handing its records to `receptor` bank by bank, in the log's order:
// COLETA_SUCESSO once every record went and the log held exactly the `medicoes` records its header counts;
// else COLETA_MEMORIA_VAZIA, COLETA_MEMORIA_AUSENTE, COLETA_ERRO_COMUNICACAO (also for words that make no
// log, found maybe only after some banks went), COLETA_OUTRA_LEITURA (the window no longer showed this read's
// opening or bank) or LeituraRecusada. A receptor that keeps what it took must drop it unless the read
// succeeds.
int LerMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, const TProgresso& progresso, const TReceptor& receptor,
               uint32_t& medicoes);

// Erases the `quantidade` oldest records of a memory (those the download read and stored); records the
// device logged since stay for the next download. True when the device reports it done.
bool ApagarMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, uint32_t quantidade);

// Keeps the records whose whole second lies in [inicio, fim]; true when it kept them all.
bool FiltrarPeriodo(TMedicoesLidas& medicoes, int64_t inicio, int64_t fim);

// The name a logged channel gets: its tag (at most 16 bytes), or for a channel without one its kind and
// number ("AI1", "DI3", "R12", "V100"). A name already taken in the same set gets "~2", "~3"... at its end.
std::string NomeCanal(const std::string& tag, int tipo, int indice, const std::set<std::string>& jaUsados);
