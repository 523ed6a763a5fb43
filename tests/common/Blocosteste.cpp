/*
 * Builds a channel list from names and serves hand-made blocks through callbacks the export
 * writers call. The list points into the element vector, which must not be resized afterwards.
 * Estado makes new sample lists from that list, and the Fonte callbacks fill them from `blocos` on
 * each load, counting loads in `carregados`.
 */
#include "common/Blocosteste.h"

#include "core/Datahora.h"

#include <cstring>

CBlocosTeste::CBlocosTeste(const QList<QByteArray>& nomes) {
    m_elementos.resize(std::size_t(nomes.size()));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        T_ELEMENTO_CANAL& e = m_elementos[std::size_t(i)];
        std::memset(&e, 0, sizeof e);
        // Names longer than 16 bytes are cut; shorter ones stay zero-padded by the memset.
        std::memcpy(e.nome, nomes[i].constData(), std::size_t(std::min<qsizetype>(nomes[i].size(), 16)));
        e.selecionado = 1;
    }
    m_lista.quantidade = int(m_elementos.size());
    m_lista.elementos = m_elementos.data();
}

T_AMOSTRA CBlocosTeste::Amostra(const QDateTime& momento, int16_t milissegundos, float valor, int msDataHora) {
    T_AMOSTRA a{};
    a.dataHora = CDataHora::DeQDateTime(momento.addMSecs(msDataHora));
    a.milissegundos = milissegundos;
    a.valor = valor;
    return a;
}

T_ESTADO_BLOCO& CBlocosTeste::Estado() {
    m_listas = std::make_unique<CListasAmostras>(m_lista);
    m_estado = T_ESTADO_BLOCO{};
    m_estado.canais = &m_lista;
    m_estado.listas = m_listas.get();
    return m_estado;
}

T_FONTE_BLOCOS CBlocosTeste::Fonte(T_ESTADO_BLOCO& estado) {
    T_FONTE_BLOCOS fonte;
    fonte.QuantidadeBlocos = [this] { return int(blocos.size()); };
    // Blocks are numbered from 1; a number outside 1..size gives size 0.
    fonte.TamanhoBloco = [this](int b) { return b >= 1 && b <= blocos.size() ? blocos[b - 1].tamanho : 0; };
    fonte.CarregarBloco = [this, &estado](int b) {
        ++carregados;
        estado.amostrasReferencia = 0;
        if (!estado.canais || !estado.listas || b < 1 || b > blocos.size()) return;
        const TBloco& bloco = blocos[b - 1];
        for (int i = 0; i < estado.canais->quantidade; ++i) {
            TListaAmostras* lista = estado.listas->Lista(i);
            if (!estado.canais->elementos[i].selecionado || !lista) continue;
            lista->clear();
            const auto canal = bloco.canais.constFind(i);
            if (canal == bloco.canais.cend()) continue;
            // The reference ends up as the last selected channel that has samples. A block with
            // none leaves amostrasReferencia at 0 and canalReferencia unchanged.
            if (!canal->isEmpty()) {
                estado.amostrasReferencia = int(canal->size());
                estado.canalReferencia = i;
            }
            // The lists hold pointers into `blocos`, which must stay unchanged while they are in
            // use.
            for (const T_AMOSTRA& a : *canal) lista->append(&a);
        }
        estado.blocoAtual = b;
    };
    return fonte;
}
