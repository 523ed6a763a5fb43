/*
 * Carries one configuration section over the chosen link's register access. The constructor picks
 * the serial or Ethernet connection manager's access from the link kind and clears its failure
 * mark. Each typed method then sends the field or stores into it, in the direction fixed at
 * construction, and leaves any failure in the access's mark for Concluir.
 */
#include "transfer/Secaotransferencia.h"

#include "link/Acessoregistradores.h"
#include "link/Gerenciadorcomunicacao.h"
#include "link/Gerenciadorconexoesethernet.h"
#include "link/Gerenciadorconexoesseriais.h"

CSecaoTransferencia::CSecaoTransferencia(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, TSentido sentido)
    : m_escrita(sentido == TSentido::Escrita) {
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
        m_resultadoSemLigacao = !m_escrita;
    }
    // Cleared here so that Concluir sees only the failures of this section's own requests.
    if (m_acesso) m_acesso->LimparFalha();
}

bool CSecaoTransferencia::Palavra(int registrador, uint16_t& valor) {
    return m_acesso->Requisicao(m_escrita ? 6 : 3, &valor, 1, registrador);
}

bool CSecaoTransferencia::Float(int registrador, float& campo, bool mantido) {
    if (m_escrita) return m_acesso->EscreverFloat(campo, registrador);
    float lido = 0.0f;
    const bool ok = m_acesso->LerFloat(registrador, lido);
    if (ok || !mantido) campo = lido;
    return ok;
}

bool CSecaoTransferencia::Texto(int registrador, int n, QString& campo) {
    if (m_escrita) return m_acesso->EscreverTexto(campo, registrador, n);
    campo = m_acesso->LerTexto(registrador, n);
    // A failed text read is not reported here: its fallback is stored and Concluir learns of the
    // failure from the access's mark.
    return true;
}

bool CSecaoTransferencia::EnderecoIP(int registrador, int n, QString& campo) {
    if (m_escrita) return m_acesso->EscreverEnderecoIP(campo, registrador, n);
    campo = m_acesso->LerEnderecoIP(registrador, n);
    return true;
}

bool CSecaoTransferencia::Bits(int registrador, int n, QVector<bool>& bits) {
    if (m_escrita) return m_acesso->EscreverBits(bits, registrador, n);
    bits = m_acesso->LerBits(registrador, n);
    // A vector shorter than 16 bits per register counts as failed and is emptied, so no element
    // past its end is taken.
    if (bits.size() >= 16 * n) return true;
    bits.clear();
    return false;
}

bool CSecaoTransferencia::EscreverInteiro(int registrador, int32_t valor) {
    // Only the low 16 bits go out: 65536 is sent as 0, and -1 as 65535.
    auto v = static_cast<uint16_t>(valor);
    return m_acesso->Requisicao(6, &v, 1, registrador);
}
