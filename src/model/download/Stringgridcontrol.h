#pragma once
// The rules of the record table, over plain data: which rows a page of a block holds and what its cells
// say, and where each navigation button leads across the blocks of a collection. The window only shows
// the page these functions build.
//
// The table holds one block at a time. Its rows follow the reference channel of the block (the last
// selected channel, in list order, that has samples in it); every selected channel's value is looked up by
// the row's instant in that channel's own list.

#include "download/Deviceinterface.h"
#include "download/Formatoamostras.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

inline constexpr int LinhasPorPagina = 20;
inline constexpr int PaginasPorSalto = 100;  // the "-100" and "+100" buttons

// Pages of a block with `amostras` reference samples: at least one, also for an empty block.
int ContarPaginas(int amostras);
// The last page of such a block (0-based).
int UltimaPagina(int amostras);

// The sample of `lista` at `instante`, by binary search (the library hands each channel's samples sorted by
// time); -1 when the list has none there.
int BuscarAmostra(const TListaAmostras& lista, const T_INSTANTE_AMOSTRA& instante);

// One page as the grid shows it.
struct T_PAGINA_TABELA {
    // Column headings: "" over the row numbers, "TimeStamp", then one column per element of the channel
    // list: the selected channels in list order first, then empty ones for the rest.
    QStringList cabecalho;
    // Each row: its number within the block (from 1), its time stamp "YYYY/MM/DD HH:MM:SS.mmmNNN", then one
    // text per channel column ("" where the channel has no sample at that instant).
    QVector<QStringList> linhas;
    int pagina = 0;   // 0-based
    int paginas = 1;  // of the current block
    int bloco = 0;    // current block, 1..N (0 before any)
    int blocos = 0;   // N
};

// Page `pagina` of the block held in `estado`: up to 20 rows from reference sample 20 * pagina on.
// `separador` is the user's decimal separator.
T_PAGINA_TABELA MontarPaginaTabela(const T_ESTADO_BLOCO& estado, int pagina, int casas, const QString& separador);

enum class TComandoTabela { Primeira, Voltar100, Anterior, Proxima, Avancar100, Ultima };

// Carries out one navigation button on the page and the block state. `carregarBloco` loads the block that
// `estado.blocoAtual` names into the lists (setting the reference sample count of that block); it runs only
// when the block changes. Nothing moves while the collection has no block.
void NavegarTabela(TComandoTabela comando, int& pagina, T_ESTADO_BLOCO& estado,
                   const std::function<void()>& carregarBloco);
