/*
 * Builds the serial connection manager. Its request function passes each register operation to the
 * program's one Modbus RTU master and counts a result of 1 as success. Conectar opens that
 * master's port with the kept settings and 8 data bits.
 */
#include "link/Gerenciadorconexoesseriais.h"

#include "link/Modbus.h"

CGerenciadorConexoesSeriais::CGerenciadorConexoesSeriais(const QString& porta, int indiceBaud, int timeoutExtra,
                                                         int indiceBitsParada, int indiceParidade)
    : CGerenciadorConexoes([this](int funcao, uint16_t* valor, int quantidade, int registrador) {
          // The slave address is read at each call through the captured this, so
          // DefinirEnderecoModbus affects every later request.
          return CModBus::Instancia().Transacao(static_cast<uint16_t>(m_enderecoModbus), static_cast<uint32_t>(funcao),
                                                valor, static_cast<uint32_t>(quantidade),
                                                static_cast<uint32_t>(registrador)) == 1;
      }),
      m_porta(porta),
      m_indiceBaud(indiceBaud),
      m_indiceParidade(indiceParidade),
      m_indiceBitsParada(indiceBitsParada),
      m_timeoutExtra(timeoutExtra) {}

bool CGerenciadorConexoesSeriais::Conectar() {
    return CModBus::Instancia().AbrirPorta(m_porta, m_indiceBaud, m_timeoutExtra, m_indiceBitsParada, m_indiceParidade,
                                           m_codigoBitsDados) == 0;
}

// FecharPorta returns nonzero when it closed an open port, so here success is != 0, unlike the ==
// 0 of AbrirPorta.
bool CGerenciadorConexoesSeriais::Desconectar() { return CModBus::Instancia().FecharPorta() != 0; }

void CGerenciadorConexoesSeriais::AguardarRepouso() { CModBus::Instancia().AguardarRepouso(); }
