#pragma once
// The typed register view of a serial link (Modbus RTU over an RS485 converter or the device's USB
// virtual COM port), through the program's one Modbus RTU master.

#include "link/Acessoregistros.h"

#include <QString>

class CGerenciadorConexoesSeriais {
public:
    // Settings of the link; the slave address starts at 1.
    CGerenciadorConexoesSeriais(const QString& porta, int indiceBaud, int timeoutExtra, int indiceBitsParada,
                                int indiceParidade);
    CGerenciadorConexoesSeriais(const CGerenciadorConexoesSeriais&) = delete;
    CGerenciadorConexoesSeriais& operator=(const CGerenciadorConexoesSeriais&) = delete;

    // Opens the program's serial port with these settings.
    bool Conectar();
    // Closes the program's serial port; false when none was open.
    static bool Desconectar();
    // Slave address of every later request (low 8 bits on the wire).
    void DefinirEnderecoModbus(int endereco) { m_enderecoModbus = endereco; }
    int ObterEnderecoModbus() const { return m_enderecoModbus; }

    // Configuration mode: status 1 expected when entering; the device's serial side may also answer 2.
    bool EntrarModoConfiguracao(int estadoEsperado, int valorModo) {
        return m_acesso.EntrarModoConfiguracao(estadoEsperado, valorModo, true);
    }
    bool SairModoConfiguracao() { return m_acesso.SairModoConfiguracao(); }

    // Typed register operations (see CAcessoRegistros for the encodings and how failure is reported).
    bool Requisicao(int funcao, uint16_t* valor, int quantidade, int registrador) {
        return m_acesso.Requisicao(funcao, valor, quantidade, registrador);
    }
    QString LerTexto(int registrador, int n) { return m_acesso.LerTexto(registrador, n); }
    bool EscreverTexto(const QString& texto, int registrador, int n) {
        return m_acesso.EscreverTexto(texto, registrador, n);
    }
    QString LerEnderecoIP(int registrador, int n) { return m_acesso.LerEnderecoIP(registrador, n); }
    bool EscreverEnderecoIP(const QString& texto, int registrador, int n) {
        return m_acesso.EscreverEnderecoIP(texto, registrador, n);
    }
    bool LerValor32(int registrador, int n, int32_t& valor) { return m_acesso.LerValor32(registrador, n, valor); }
    bool EscreverValor32(int32_t valor, int registrador) { return m_acesso.EscreverValor32(valor, registrador); }
    bool LerFloat(int registrador, float& valor) { return m_acesso.LerFloat(registrador, valor); }
    bool EscreverFloat(float valor, int registrador) { return m_acesso.EscreverFloat(valor, registrador); }
    QString LerHora(int registrador, int n) { return m_acesso.LerHora(registrador, n); }
    bool EscreverHora(const QString& texto, int registrador, int modo) {
        return m_acesso.EscreverHora(texto, registrador, modo);
    }
    QVector<bool> LerBits(int registrador, int n) { return m_acesso.LerBits(registrador, n); }
    bool EscreverBits(QVector<bool> bits, int registrador, int n) {
        return m_acesso.EscreverBits(std::move(bits), registrador, n);
    }
    void LimparIndicadores() { m_acesso.LimparIndicadores(); }
    void DefinirBitIndicador(int n) { m_acesso.DefinirBitIndicador(n); }
    bool EscreverIndicadores() { return m_acesso.EscreverIndicadores(); }
    bool LerBitIndicadores(int n) { return m_acesso.LerBitIndicadores(n); }
    void LimparFalha() { m_acesso.LimparFalha(); }
    bool VerificarFalha() const { return m_acesso.VerificarFalha(); }
    // The same operations, for code written once for both links.
    CAcessoRegistros& ObterAcesso() { return m_acesso; }

private:
    QString m_porta;
    int m_indiceBaud;
    int m_codigoBitsDados = 3;  // 8 data bits
    int m_indiceParidade;
    int m_indiceBitsParada;
    int m_timeoutExtra;
    int m_enderecoModbus = 1;
    CAcessoRegistros m_acesso;
};
