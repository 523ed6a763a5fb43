#pragma once
// The typed register view of a Modbus TCP link, through the program's one Modbus TCP client.

#include "link/Acessoregistros.h"

#include <QString>

class CGerenciadorConexoesEthernet {
public:
    // Address (dotted IPv4), port, time-out in ms, and the reconnection interval in minutes (kept only:
    // this link does not reconnect by itself).
    CGerenciadorConexoesEthernet(const QString& endereco, const QString& porta, const QString& timeout,
                                 const QString& intervaloReconexao);
    CGerenciadorConexoesEthernet(const CGerenciadorConexoesEthernet&) = delete;
    CGerenciadorConexoesEthernet& operator=(const CGerenciadorConexoesEthernet&) = delete;

    bool Conectar();
    // Closes the program's Modbus TCP connection; false when none was open.
    static bool Desconectar();

    // Configuration mode over TCP: only the expected status counts.
    bool EntrarModoConfiguracao(int estadoEsperado, int valorModo) {
        return m_acesso.EntrarModoConfiguracao(estadoEsperado, valorModo, false);
    }
    bool SairModoConfiguracao() { return m_acesso.SairModoConfiguracao(); }

    QString ObterIntervaloReconexao() const { return m_intervaloReconexao; }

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
    QString m_endereco;
    QString m_porta;
    QString m_intervaloReconexao;
    QString m_timeout;
    CAcessoRegistros m_acesso;
};
