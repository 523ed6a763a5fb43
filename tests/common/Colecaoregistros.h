#pragma once
// Collections for the record table and the record chart.
//
// CColecaoRegistros downloads, through the real library from the simulated device, a log with several
// blocks, a pause and a channel absent from a block, one record a second, value of channel c in the k-th
// record of its run: k + c / 10:
//
//   block 1  08:00:00 - 08:00:29   A B      30 records
//   block 2  08:00:30 - 08:00:49   A B C    20 records (the channels changed: a new block, no pause)
//   block 3  08:02:50 - 08:03:14   A B      25 records (after a pause of two minutes; C absent)
//
// CBlocoFicticio builds one block by hand, for the rules that need instants the device cannot log.

#include "common/Bancadacoleta.h"

#include "download/Deviceinterface.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class CColecaoRegistros {
public:
    static const QDateTime Inicio;  // 10 May 2024 08:00:00, device clock
    static constexpr int PausaSegundos = 120;
    static QDateTime InicioBloco3() { return Inicio.addSecs(50 + PausaSegundos); }

    CColecaoRegistros();  // downloads the log; Valida() tells whether it worked
    bool Valida() const { return m_valida; }

    // Asks the library for the channels of the whole collection (A, B, C) and selects those named, as the
    // collection browser does: the lists get one list per selected channel.
    bool Consultar(const QStringList& selecionados);
    // The same for a period without records: no channel, no block.
    bool ConsultarVazio();

    DeviceInterface* Adaptador() const { return m_bancada->adaptador.get(); }
    // The collection's store, which another program writing it would hold.
    QString ArquivoColecao() const;
    T_LISTA_CANAIS canais{};
    std::unique_ptr<CListasAmostras> listas;

private:
    std::unique_ptr<CBancadaColeta> m_bancada;
    bool m_valida = false;
};

// One block held by hand: channel elements, their samples and the lists and block state over them.
class CBlocoFicticio {
public:
    // `nomes` the channel list; `selecionados` their flags.
    CBlocoFicticio(const QStringList& nomes, const QVector<int>& selecionados);
    // Appends a sample to channel `elemento` (kept by the block) and to its list.
    void Acrescentar(int elemento, double dataHora, int16_t milissegundos, float valor);
    // Sets the reference to the channel and its sample count, as the block loading would.
    void DefinirReferencia(int elemento);

    T_LISTA_CANAIS canais{};
    std::unique_ptr<CListasAmostras> listas;
    T_ESTADO_BLOCO estado;

private:
    std::vector<T_ELEMENTO_CANAL> m_elementos;
    std::vector<std::unique_ptr<T_AMOSTRA>> m_amostras;
};
