#pragma once
// What the serial and the Ethernet connection managers share: the typed register view over their link's
// request function. Each manager hands that function over and keeps its own connecting, closing and
// configuration-mode handshake.

#include "link/Acessoregistradores.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <utility>

class CGerenciadorConexoes {
public:
    CGerenciadorConexoes(const CGerenciadorConexoes&) = delete;
    CGerenciadorConexoes& operator=(const CGerenciadorConexoes&) = delete;

    bool SairModoConfiguracao() { return m_acesso.SairModoConfiguracao(); }

    // Typed register operations (see CAcessoRegistradores for the encodings and how failure is reported).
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
    CAcessoRegistradores& ObterAcesso() { return m_acesso; }

protected:
    explicit CGerenciadorConexoes(CAcessoRegistradores::Requisitor requisitor,
                                  CAcessoRegistradores::VerificadorSemResposta semResposta = {})
        : m_acesso(std::move(requisitor), std::move(semResposta)) {}
    ~CGerenciadorConexoes() = default;

private:
    CAcessoRegistradores m_acesso;
};
