#pragma once
// Blocks of samples made by hand, handed to the export writers in place of the download library: a channel
// list, the samples of every block by channel (a channel may be missing from a block, or hold fewer samples
// than another) and every block's size. Loading a block fills the sample lists as the library's load does.

#include "download/Deviceinterface.h"
#include "export/Gravacaoexportacao.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVector>

#include <memory>
#include <vector>

class CBlocosTeste {
public:
    struct TBloco {
        int tamanho = 0;
        QMap<int, QVector<T_AMOSTRA>> canais;  // element index -> its samples; missing: not in the block
    };

    // The channel list with these names, all selected.
    explicit CBlocosTeste(const QList<QByteArray>& nomes);

    // The sample at a moment (whole seconds plus `msDataHora` inside the date-time) with its own count.
    static T_AMOSTRA Amostra(const QDateTime& momento, int16_t milissegundos, float valor, int msDataHora = 0);

    void Selecionar(int elemento, bool selecionado) { m_elementos[std::size_t(elemento)].selecionado = selecionado; }
    // Call after the flags are set: the lists and the block state the writers fill.
    T_ESTADO_BLOCO& Estado();
    T_FONTE_BLOCOS Fonte(T_ESTADO_BLOCO& estado);
    T_LISTA_CANAIS* Lista() { return &m_lista; }
    CListasAmostras* Listas() { return m_listas.get(); }

    QVector<TBloco> blocos;
    int carregados = 0;  // blocks loaded so far

private:
    std::vector<T_ELEMENTO_CANAL> m_elementos;
    T_LISTA_CANAIS m_lista{};
    std::unique_ptr<CListasAmostras> m_listas;
    T_ESTADO_BLOCO m_estado;
};
