/*
 * Builds the Modbus TCP connection manager. Its request function packs each register operation
 * into a tag for the program's one Modbus TCP client and counts a transaction that returns 0 as
 * success. The no-reply check asks that same client. Conectar and Desconectar only pass the kept
 * settings on to that client.
 */
#include "link/Gerenciadorconexoesethernet.h"

#include "link/Modbustcp.h"

namespace {
// Modbus TCP unit identifier the device answers to.
constexpr int UnidadeDispositivo = 255;
}  // namespace

CGerenciadorConexoesEthernet::CGerenciadorConexoesEthernet(const QString& endereco, const QString& porta,
                                                           const QString& timeout, const QString& intervaloReconexao)
    : CGerenciadorConexoes(
          [](int funcao, uint16_t* valor, int /*quantidade: always 1 on TCP*/, int registrador) {
              T_tag tag;
              tag.registrador = registrador;
              tag.funcao = funcao;
              tag.unidade = UnidadeDispositivo;
              // The word goes as a signed 16-bit value. For a read it is whatever the caller's
              // buffer held.
              tag.valor = static_cast<int16_t>(*valor);
              return CModBusTCP::Instancia().Transacao(valor, tag) == 0;
          },
          [] { return CModBusTCP::Instancia().VerificarSemResposta(); }),
      m_endereco(endereco),
      m_porta(porta),
      m_intervaloReconexao(intervaloReconexao),
      m_timeout(timeout) {}

bool CGerenciadorConexoesEthernet::Conectar() {
    return CModBusTCP::Instancia().Conectar(m_endereco, m_porta, m_timeout) == 0;
}

bool CGerenciadorConexoesEthernet::Desconectar() { return CModBusTCP::Instancia().Desconectar() == 0; }
