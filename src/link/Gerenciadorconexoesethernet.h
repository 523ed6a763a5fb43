#pragma once
// The typed register view of a Modbus TCP link, through the program's one Modbus TCP client.

#include "link/Gerenciadorconexoes.h"

#include <QString>

class CGerenciadorConexoesEthernet : public CGerenciadorConexoes {
public:
    // Address (dotted IPv4), port, time-out in ms, and the reconnection interval in minutes (kept only:
    // this link does not reconnect by itself).
    CGerenciadorConexoesEthernet(const QString& endereco, const QString& porta, const QString& timeout,
                                 const QString& intervaloReconexao);

    bool Conectar();
    // Closes the program's Modbus TCP connection; false when none was open.
    static bool Desconectar();

    // Configuration mode over TCP: only the expected status counts.
    bool EntrarModoConfiguracao(int estadoEsperado, int valorModo) {
        return ObterAcesso().EntrarModoConfiguracao(estadoEsperado, valorModo, false);
    }

private:
    QString m_endereco;
    QString m_porta;
    QString m_intervaloReconexao;
    QString m_timeout;
};
