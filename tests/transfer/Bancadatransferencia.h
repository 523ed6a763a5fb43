#pragma once
// A configuration manager wired to a communication manager with a Modbus TCP link to the simulated device
// on 127.0.0.1, for the section transfer tests.

#include "config/Gerenciadorconfiguracao.h"
#include "link/Gerenciadorcomunicacao.h"

#include "simdevice/Dispositivosimulado.h"

#include <QList>
#include <QPair>
#include <QVector>

class CBancadaTransferencia {
public:
    CDispositivoSimulado dispositivo;
    CGerenciadorComunicacao comunicacao;
    CGerenciadorConfiguracao configuracao;

    bool Iniciar() {
        configuracao.DefinirComunicacao(&comunicacao);
        return dispositivo.IniciarTcp() &&
               comunicacao.ConectarEthernet(QStringLiteral("127.0.0.1"), QString::number(dispositivo.PortaTcp()),
                                            QStringLiteral("1000"), QStringLiteral("0"));
    }

    // Before each case: no fault left, no request recorded, every register 0, a new configuration.
    void Limpar() {
        dispositivo.LimparFalhas();
        dispositivo.DefinirRegistros(0, QVector<uint16_t>(CDispositivoSimulado::QuantidadeRegistros, 0));
        dispositivo.LimparRequisicoes();
        configuracao.ConfiguracaoPadrao();
    }

    // Registers written (function 6), in order.
    QList<int> RegistrosEscritos() const {
        QList<int> r;
        for (const auto& e : dispositivo.Escritas()) r.append(e.first);
        return r;
    }
    // Registers read (function 3), in order.
    QList<int> RegistrosLidos() const {
        QList<int> r;
        for (const auto& q : dispositivo.Requisicoes())
            if (q.funcao == 3) r.append(q.endereco);
        return r;
    }
    // The value last written to a register, or -1 when none was.
    int ValorEscrito(int registrador) const {
        int valor = -1;
        for (const auto& e : dispositivo.Escritas())
            if (e.first == registrador) valor = e.second;
        return valor;
    }
};

// Consecutive registers first .. first+n-1.
inline QList<int> Faixa(int primeiro, int n) {
    QList<int> r;
    for (int k = 0; k < n; ++k) r.append(primeiro + k);
    return r;
}
