#include "transfer/Secaotransferencia.h"

#include "link/Acessoregistradores.h"
#include "link/Codificacaoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"

#include <QCoreApplication>
#include <QEventLoop>

CSecaoTransferencia::CSecaoTransferencia(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, TSentido sentido) {
    tipoConexao = comunicacao ? comunicacao->ObterTipoConexao() : QString();
    if (tipoConexao == CGerenciadorComunicacao::TipoSerial) {
        if (CGerenciadorConexoesSeriais* serial = comunicacao->ObterGerenciadorSerial())
            m_acesso = &serial->ObterAcesso();
    } else if (tipoConexao == CGerenciadorComunicacao::TipoEthernet) {
        if (CGerenciadorConexoesEthernet* ethernet = comunicacao->ObterGerenciadorEthernet())
            m_acesso = &ethernet->ObterAcesso();
    } else {
        // No link ("" before the first connection, "Protocolo" after a disconnect): there is nothing to
        // read, which is not an error; a write that cannot be sent is.
        m_resultadoSemLigacao = sentido == TSentido::Leitura;
    }
    if (m_acesso) m_acesso->LimparFalha();
}

bool CSecaoTransferencia::ResultadoSemLigacao() const { return m_resultadoSemLigacao; }

bool CSecaoTransferencia::Concluir(bool ok) const { return ok && m_acesso && !m_acesso->VerificarFalha(); }

namespace {

// One register into `campo` as `converter` gives it; the field keeps its value when the request fails.
template <typename T, typename F>
bool LerRegistro(CAcessoRegistradores& a, int registrador, T& campo, F converter) {
    uint16_t v = 0;
    if (!a.Requisicao(3, &v, 1, registrador)) return false;
    campo = converter(v);
    return true;
}

const auto ComSinal = [](uint16_t v) { return static_cast<int16_t>(v); };

}  // namespace

bool CSecaoTransferencia::LerInteiro(int registrador, int32_t& campo) {
    return LerRegistro(*m_acesso, registrador, campo, ComSinal);
}
bool CSecaoTransferencia::LerInteiro(int registrador, int16_t& campo) {
    return LerRegistro(*m_acesso, registrador, campo, ComSinal);
}
bool CSecaoTransferencia::LerInteiroSemSinal(int registrador, int32_t& campo) {
    return LerRegistro(*m_acesso, registrador, campo, [](uint16_t v) { return v; });
}
bool CSecaoTransferencia::LerBooleano(int registrador, bool& campo) {
    return LerRegistro(*m_acesso, registrador, campo, [](uint16_t v) { return v != 0; });
}

bool CSecaoTransferencia::LerFloat(int registrador, float& campo) { return m_acesso->LerFloat(registrador, campo); }

bool CSecaoTransferencia::LerBits(int registrador, int n, QVector<bool>& bits) {
    bits = m_acesso->LerBits(registrador, n);
    if (bits.size() >= 16 * n) return true;
    bits.clear();
    return false;
}

bool CSecaoTransferencia::EscreverInteiro(int registrador, int32_t valor) {
    auto v = static_cast<uint16_t>(static_cast<uint32_t>(valor) & 0xFFFF);
    return m_acesso->Requisicao(6, &v, 1, registrador);
}

bool CSecaoTransferencia::EscreverBooleano(int registrador, bool valor) {
    uint16_t v = valor ? 1 : 0;
    return m_acesso->Requisicao(6, &v, 1, registrador);
}

bool CSecaoTransferencia::EscreverFloat(int registrador, float valor) {
    return m_acesso->EscreverFloat(valor, registrador);
}

void CSecaoTransferencia::ProcessarMensagens() {
    // Repaints and timers only: a click or a key press here could start something on the link that the
    // transfer is using. The input waits until the transfer is over.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
