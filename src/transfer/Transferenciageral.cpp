// General settings (with the device clock) and the device's RS485 port, to and from the device.
#include "transfer/Transferenciasecoes.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistradores.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

namespace {

// Device clock: seconds, minutes, hours, day, month, year (four digits), one register each.
constexpr int RegSegundos = 738;

}  // namespace

bool CTransferenciaSecoes::EscreverConfigGerais(T_config_gerais registro) {
    // One reading of the PC clock, taken before anything else, for all six clock registers.
    const QDateTime agora = CRelogio::Agora();
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();

    // The clock is no field of the configuration, and must not keep it from the device: trouble decoding
    // it is passed over and the settings go on; a clock register the device refuses still ends the write.
    bool relogioOk = true;
    try {
        const QDate data = agora.date();
        const QTime hora = agora.time();
        const int valores[] = {hora.second(), hora.minute(), hora.hour(), data.day(), data.month(), data.year()};
        for (int k = 0; k < 6 && relogioOk; ++k) relogioOk = secao.EscreverInteiro(RegSegundos + k, valores[k]);
    } catch (...) {}
    if (!relogioOk) return false;
    return secao.Concluir(EscreverCampos(secao, registro, CamposRegistradores::ConfigGerais));
}

bool CTransferenciaSecoes::LerConfigGerais() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    // A tag that could not be read is stored as its fallback; the register after it decides whether the
    // link is still there, and the section reports the failure at its end.
    return secao.Concluir(LerCampos(secao, m_Atual.ConfigGerais, CamposRegistradores::ConfigGerais));
}

bool CTransferenciaSecoes::EscreverInterfaceSerial(const T_interf_serial& registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(EscreverCampos(secao, registro, CamposRegistradores::InterfaceSerial));
}

bool CTransferenciaSecoes::LerInterfaceSerial() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(LerCampos(secao, m_Atual.InterfaceSerial, CamposRegistradores::InterfaceSerial));
}
