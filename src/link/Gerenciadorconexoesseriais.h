#pragma once
// The typed register view of a serial link (Modbus RTU over an RS485 converter or the device's USB
// virtual COM port), through the program's one Modbus RTU master.

#include "link/Gerenciadorconexoes.h"

#include <QString>

class CGerenciadorConexoesSeriais : public CGerenciadorConexoes {
public:
    // Settings of the link; the slave address starts at 1.
    CGerenciadorConexoesSeriais(const QString& porta, int indiceBaud, int timeoutExtra, int indiceBitsParada,
                                int indiceParidade);

    // Opens the program's serial port with these settings.
    bool Conectar();
    // Closes the program's serial port; false when none was open. It returns at once: the port's rest
    // after the close is waited for by whatever opens a port next.
    static bool Desconectar();
    // Waits what is left of the rest of the port closed last: for a program that opens a serial port on
    // its own (the download library) or ends, so that the port never opens within its rest.
    static void AguardarRepouso();
    // Slave address of every later request (low 8 bits on the wire).
    void DefinirEnderecoModbus(int endereco) { m_enderecoModbus = endereco; }
    int ObterEnderecoModbus() const { return m_enderecoModbus; }

    // Configuration mode: status 1 expected when entering; the device's serial side may also answer 2.
    bool EntrarModoConfiguracao(int estadoEsperado, int valorModo) {
        return ObterAcesso().EntrarModoConfiguracao(estadoEsperado, valorModo, true);
    }

private:
    QString m_porta;
    int m_indiceBaud;
    int m_codigoBitsDados = 3;  // 8 data bits
    int m_indiceParidade;
    int m_indiceBitsParada;
    int m_timeoutExtra;
    int m_enderecoModbus = 1;
};
