// The analog-channel table to and from the device, by its register table (transfer/Camposregistradores.h).
#include "transfer/Transferenciasecoes.h"

#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

bool CTransferenciaSecoes::EscreverCanaisAnalogicos(T_canais_analogicos registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(EscreverCampos(secao, registro, registro.Canais, CamposRegistradores::CanaisAnalogicos));
}

bool CTransferenciaSecoes::LerCanaisAnalogicos() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    // Enabled as the device has just said: the flags are stored before any channel is read.
    T_canais_analogicos& t = m_Atual.CanaisAnalogicos;
    return secao.Concluir(LerCampos(secao, t, t.Canais, CamposRegistradores::CanaisAnalogicos));
}
