#pragma once
// The device transfer of each configuration section, one read or one write, over the configuration
// manager's link. A read stores each value into the manager's current copy as it arrives and returns
// false when any of its requests failed (also those whose fallback it stored and went on with); with no
// link it returns true and changes nothing. A write sends the record given and returns false at the first
// failed request, and without a link. Each section walks its register table (transfer/Camposregistradores.h)
// and carries by hand what does not fit a row.
//
// The manager keeps its entry names (LoadCanaisAnalogicos, SaveCanaisAnalogicos and the like) as thin
// wrappers over these.

#include "config/Gerenciadorconfiguracao.h"

class CTransferenciaSecoes {
public:
    explicit CTransferenciaSecoes(CGerenciadorConfiguracao& gerenciador)
        : m_Comunicacao(gerenciador.m_Comunicacao),
          m_TipoConexao(gerenciador.m_TipoConexao),
          m_Atual(gerenciador.m_Atual),
          m_gerenciador(gerenciador) {}

    bool LerConfigGerais();
    bool EscreverConfigGerais(T_config_gerais registro);
    bool LerInterfaceSerial();
    bool EscreverInterfaceSerial(const T_interf_serial& registro);
    bool LerInterfaceEthernet();
    bool EscreverInterfaceEthernet(T_interf_ethernet registro);
    bool LerCanaisAnalogicos();
    bool EscreverCanaisAnalogicos(T_canais_analogicos registro);
    bool LerCanaisDigitais();
    bool EscreverCanaisDigitais(T_canais_digitais registro);
    bool LerCanaisRemotos();
    bool EscreverCanaisRemotos(T_canais_remotos registro);
    bool LerCanaisVirtuais();
    bool EscreverCanaisVirtuais(T_canais_virtuais registro);
    bool LerRegistros();
    bool EscreverRegistros(T_registros registro);
    bool LerAlarmes();
    bool EscreverAlarmes(T_alarmes registro);

private:
    // The operands and the alarms' source channels are named after the current copy's channel tables.
    QString ObterNomeCanal(int referencia) const { return m_gerenciador.ObterNomeCanal(referencia); }
    int ObterTipoCanal(int referencia) const { return m_gerenciador.ObterTipoCanal(referencia); }

    CGerenciadorComunicacao* m_Comunicacao;
    QString& m_TipoConexao;
    T_configuracao& m_Atual;
    const CGerenciadorConfiguracao& m_gerenciador;
};
