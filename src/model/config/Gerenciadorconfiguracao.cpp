#include "config/Gerenciadorconfiguracao.h"

#include "core/Datahora.h"
#include "core/Espera.h"

#include <utility>

bool CGerenciadorConfiguracao::Reiniciar() {
    m_NomeArquivo.clear();
    m_ConfiguracaoAberta = false;
    m_Origem = 0;
    m_LidaDoEquipamento = false;
    m_ReinicioRegistros = false;
    return ConfiguracaoPadrao();
}

bool CGerenciadorConfiguracao::ConfiguracaoPadrao() {
    m_Atual = ValoresPadrao(CDataHora::DeHora(CRelogio::Agora().time()));
    return true;
}

bool CGerenciadorConfiguracao::VerificarAlteracaoCanaisRemotos() const {
    // The device polls its remote channels only as master of its RS485 port; otherwise they do not
    // count as a change.
    if (m_Atual.InterfaceSerial.Modo != ModoSerialMestre) return false;
    for (std::size_t i = 0; i < NumCanaisRemotos; ++i)
        if (!VerificarIgual(m_Atual.CanaisRemotos.Canais[i], m_Instantaneo.CanaisRemotos.Canais[i])) return true;
    return false;
}

bool CGerenciadorConfiguracao::VerificarAlteracaoInterfaceEthernet() const {
    // The upload time counts as it shows, to the second; every other field compares as stored.
    T_interf_ethernet anterior = m_Instantaneo.InterfaceEthernet;
    if (VerificarHorarioIgual(m_Atual.InterfaceEthernet.Horario, anterior.Horario))
        anterior.Horario = m_Atual.InterfaceEthernet.Horario;
    return !VerificarIgual(m_Atual.InterfaceEthernet, anterior);
}
