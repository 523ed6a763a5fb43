#pragma once
// Questions the section tests ask of the simulated device's request record, every request counted as it
// came (the same register read twice in a row counts twice), and a fresh start for each case.

#include "common/Bancadatransferencia.h"

#include <QList>
#include <QVector>

// Registers read (function 3), in order.
inline QList<int> RegistrosLidos(const CDispositivoSimulado& d) {
    QList<int> r;
    for (const auto& q : d.Requisicoes())
        if (q.funcao == 3) r.append(q.endereco);
    return r;
}

// Registers written (function 6), in order.
inline QList<int> RegistrosEscritos(const CDispositivoSimulado& d) {
    QList<int> r;
    for (const auto& e : d.Escritas()) r.append(e.first);
    return r;
}

// The value last written to a register, or -1 when none was.
inline int ValorEscrito(const CDispositivoSimulado& d, int registrador) {
    int valor = -1;
    for (const auto& e : d.Escritas())
        if (e.first == registrador) valor = e.second;
    return valor;
}

// No fault, no request recorded, every register 0, and a new configuration in the manager.
inline void Recomecar(CBancadaTransferencia& b) {
    b.Limpar();
    b.dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
    b.configuracao.ConfiguracaoPadrao();
}
