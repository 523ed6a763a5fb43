/*
 * Builds one page of the record table from the loaded block, and moves the page and block on a
 * navigation command. MontarPaginaTabela takes its rows from the reference channel's sample list.
 * It finds every other selected channel's value by binary search on the row's instant, so each
 * channel's list must be sorted by time. NavegarTabela changes estado.blocoAtual and has the
 * caller's loader refill the lists and the reference count before it reads the last page. The page
 * to show is therefore built after navigating, from the state NavegarTabela leaves.
 */
#include "download/Stringgridcontrol.h"

#include "core/Stringutils.h"

#include <algorithm>

// Rounds up: 41 samples give (41 + 19) / 20 = 3 pages. Zero or a negative count still gives one
// page, so UltimaPagina never goes below 0.
int ContarPaginas(int amostras) {
    if (amostras <= 0) return 1;
    return (amostras + LinhasPorPagina - 1) / LinhasPorPagina;
}

int UltimaPagina(int amostras) { return ContarPaginas(amostras) - 1; }

// Needs `lista` sorted ascending by instant and compares with < only. An empty list leaves alto at
// -1 and returns -1 at once; with several equal instants any one of them may be returned.
int BuscarAmostra(const TListaAmostras& lista, const T_INSTANTE_AMOSTRA& instante) {
    int baixo = 0;
    int alto = int(lista.size()) - 1;
    while (baixo <= alto) {
        const int meio = baixo + (alto - baixo) / 2;
        const T_INSTANTE_AMOSTRA aqui = InstanteAmostra(*lista[meio]);
        if (aqui < instante)
            baixo = meio + 1;
        else if (instante < aqui)
            alto = meio - 1;
        else
            return meio;
    }
    return -1;
}

T_PAGINA_TABELA MontarPaginaTabela(const T_ESTADO_BLOCO& estado, int pagina, int casas, const QString& separador) {
    T_PAGINA_TABELA p;
    // Only the lower end is clamped: a page past the block's end keeps its number and gets no
    // rows.
    p.pagina = std::max(0, pagina);
    p.paginas = ContarPaginas(estado.amostrasReferencia);
    p.bloco = estado.blocoAtual;
    p.blocos = estado.quantidadeBlocos;

    const T_LISTA_CANAIS* canais = estado.canais;
    const int elementos = canais && canais->elementos ? std::max(0, canais->quantidade) : 0;
    // The channels of the columns: every element whose flag says selected, in list order.
    QVector<int> colunas;
    // Two fixed headings, then one per selected channel. The headings are padded to one column per
    // list element plus two, as every row is, so the grid's column count does not depend on the
    // selection.
    p.cabecalho << QString() << QStringLiteral("TimeStamp");
    for (int i = 0; i < elementos; ++i) {
        if (canais->elementos[i].selecionado != 1) continue;
        colunas << i;
        p.cabecalho << NomeElemento(canais->elementos[i]);
    }
    while (p.cabecalho.size() < elementos + 2) p.cabecalho << QString();

    const TListaAmostras* referencia = estado.listas ? estado.listas->Lista(estado.canalReferencia) : nullptr;
    // Without a reference list or samples the page has headings only. A null `listas` also ends
    // here, which the cell lookups below rely on.
    if (!referencia || estado.amostrasReferencia <= 0) return p;
    const int amostras = std::min(estado.amostrasReferencia, int(referencia->size()));
    for (int r = 0; r < LinhasPorPagina; ++r) {
        // Page 2 covers reference samples 40 to 59, shown with row numbers 41 to 60; rows stop
        // early at the shorter of the stated count and the list.
        const int indice = p.pagina * LinhasPorPagina + r;
        if (indice >= amostras) break;
        const T_AMOSTRA& amostra = *referencia->at(indice);
        const T_INSTANTE_AMOSTRA instante = InstanteAmostra(amostra);
        QStringList linha;
        linha.reserve(elementos + 2);
        linha << QString::number(indice + 1) << DataHoraParaTexto(amostra.dataHora, amostra.milissegundos);
        for (int elemento : colunas) {
            const TListaAmostras* lista = estado.listas->Lista(elemento);
            const int j = lista ? BuscarAmostra(*lista, instante) : -1;
            linha << (j < 0 ? QString() : FormatarValorAmostra(lista->at(j)->valor, casas, separador));
        }
        while (linha.size() < elementos + 2) linha << QString();
        p.linhas << linha;
    }
    return p;
}

void NavegarTabela(TComandoTabela comando, int& pagina, T_ESTADO_BLOCO& estado,
                   const std::function<void()>& carregarBloco) {
    const int blocos = estado.quantidadeBlocos;
    if (blocos <= 0) {
        pagina = 0;
        return;
    }
    const auto irPara = [&](int bloco) {
        estado.blocoAtual = bloco;
        if (carregarBloco) carregarBloco();
    };
    const auto ultima = [&] { return UltimaPagina(estado.amostrasReferencia); };
    // Taken before the switch, from the block current on entry.
    const bool primeiroBloco = estado.blocoAtual <= 1;
    const bool ultimoBloco = estado.blocoAtual >= blocos;

    switch (comando) {
    case TComandoTabela::Primeira:
        pagina = 0;
        if (estado.blocoAtual != 1) irPara(1);
        break;
    case TComandoTabela::Voltar100:
        if (pagina >= PaginasPorSalto) {
            pagina -= PaginasPorSalto;
        } else if (primeiroBloco) {
            pagina = 0;
        } else {
            irPara(estado.blocoAtual - 1);
            // Must run after irPara, because the loader sets the new block's amostrasReferencia
            // that ultima() reads. From page 30 of block 3 this lands on the last page of block 2,
            // not 70 pages before it.
            pagina = ultima();
        }
        break;
    case TComandoTabela::Anterior:
        if (pagina > 0) {
            --pagina;
        } else if (!primeiroBloco) {
            irPara(estado.blocoAtual - 1);
            pagina = ultima();
        }
        break;
    case TComandoTabela::Proxima:
        ++pagina;
        // With 45 samples on page 2 (rows 40 to 44), the step gives page 3 and 60 >= 45. The last
        // block then stays on page 2; any other block moves to page 0 of the next.
        if (pagina * LinhasPorPagina >= estado.amostrasReferencia) {
            if (ultimoBloco) {
                pagina = std::max(0, pagina - 1);
            } else {
                irPara(estado.blocoAtual + 1);
                pagina = 0;
            }
        }
        break;
    case TComandoTabela::Avancar100:
        pagina += PaginasPorSalto;
        if (pagina * LinhasPorPagina >= estado.amostrasReferencia) {
            if (ultimoBloco) {
                // Past the end of the last block the jump lands on its last page rather than
                // stopping short.
                pagina = ultima();
            } else {
                irPara(estado.blocoAtual + 1);
                pagina = 0;
            }
        }
        break;
    case TComandoTabela::Ultima:
        if (estado.blocoAtual != blocos) irPara(blocos);
        pagina = ultima();
        break;
    }
}
