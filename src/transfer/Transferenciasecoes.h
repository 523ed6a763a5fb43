#pragma once
// The device transfer of each configuration section, one read or one write, over the configuration
// manager's link, with the results the manager's Load*/Save* entry names (thin wrappers) promise. Each
// section walks its register table (transfer/Camposregistradores.h) and carries by hand what does not fit.

#include "config/Gerenciadorconfiguracao.h"

class CTransferenciaSecoes {
public:
    explicit CTransferenciaSecoes(CGerenciadorConfiguracao& gerenciador)
        : m_Comunicacao(gerenciador.m_Comunicacao),
          m_TipoConexao(gerenciador.m_TipoConexao),
          m_Atual(gerenciador.m_Atual),
          m_gerenciador(gerenciador) {}

#define SECAO_TRANSFERENCIA(Tipo, Nome) \
    bool Ler##Nome();                   \
    bool Escrever##Nome(Tipo registro);
    SECAO_TRANSFERENCIA(T_config_gerais, ConfigGerais)
    SECAO_TRANSFERENCIA(const T_interf_serial&, InterfaceSerial)
    SECAO_TRANSFERENCIA(T_interf_ethernet, InterfaceEthernet)
    SECAO_TRANSFERENCIA(T_canais_analogicos, CanaisAnalogicos)
    SECAO_TRANSFERENCIA(T_canais_digitais, CanaisDigitais)
    SECAO_TRANSFERENCIA(T_canais_remotos, CanaisRemotos)
    SECAO_TRANSFERENCIA(T_canais_virtuais, CanaisVirtuais)
    SECAO_TRANSFERENCIA(T_registros, Registros)
    SECAO_TRANSFERENCIA(T_alarmes, Alarmes)
#undef SECAO_TRANSFERENCIA

private:
    // The operands and the alarms' source channels are named after the current copy's channel tables.
    QString ObterNomeCanal(int referencia) const { return m_gerenciador.ObterNomeCanal(referencia); }
    int ObterTipoCanal(int referencia) const { return m_gerenciador.ObterTipoCanal(referencia); }

    CGerenciadorComunicacao* m_Comunicacao;
    QString& m_TipoConexao;
    T_configuracao& m_Atual;
    const CGerenciadorConfiguracao& m_gerenciador;
};
