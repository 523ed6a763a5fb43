// The remote-channel table to and from the device, by its register tables (transfer/Camposregistradores.h):
// the polling settings, then the 64 channels the device polls from other slaves when its RS485 port is
// master, item by item over the enabled channels.
#include "transfer/Transferenciasecoes.h"

#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

bool CTransferenciaSecoes::EscreverCanaisRemotos(T_canais_remotos registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    if (!EscreverCampos(secao, registro, CamposRegistradores::AjustesCanaisRemotos)) return false;
    // Only a master port polls: otherwise the device keeps the channel table it has. The editor stores
    // every section before a send, so this is the port mode of the configuration being sent.
    if (m_Atual.InterfaceSerial.Modo != ModoSerialMestre) return secao.Concluir(true);
    // The long passes let the window repaint between channels.
    return secao.Concluir(EscreverCampos(secao, registro, registro.Canais, CamposRegistradores::CanaisRemotos,
                                         SoHabilitados, &CSecaoTransferencia::ProcessarMensagens));
}

bool CTransferenciaSecoes::LerCanaisRemotos() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    T_canais_remotos& t = m_Atual.CanaisRemotos;
    // The channel table is read whatever the port mode: it is the device's either way.
    return secao.Concluir(LerCampos(secao, t, CamposRegistradores::AjustesCanaisRemotos) &&
                          LerCampos(secao, t, t.Canais, CamposRegistradores::CanaisRemotos));
}
