// General settings (with the device clock) and the device's RS485 port, to and from the device.
#include "config/Gerenciadorconfiguracao.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

// Device clock: seconds, minutes, hours, day, month, year (four digits), one register each.
constexpr int RegSegundos = 738;
constexpr int RegTagEquipamento = 2520;
constexpr int RegistrosTag = 8;
constexpr int RegNivelAcesso = RegistradoresDispositivo::NivelAcesso;
// 1511 belongs to no field of this section and is left alone.
constexpr int RegColetaPenDrive = 1512;
constexpr int RegPrioridadeDados = 1513;
constexpr int RegPeriodoColeta = 1514;

constexpr int RegModoSerial = 1504;
constexpr int RegEnderecoSerial = 1505;
constexpr int RegBaudRate = 1506;
constexpr int RegParidade = 1507;
constexpr int RegBitsParada = 1508;

}  // namespace

bool CGerenciadorConfiguracao::SaveConfigGerais(T_config_gerais registro) {
    // One reading of the PC clock, taken before anything else, for all six clock registers.
    const QDateTime agora = CRelogio::Agora();
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();

    // The clock must not keep the configuration from the device: trouble decoding it is passed over and
    // the settings go on; a clock register the device refuses still ends the write.
    bool relogioOk = true;
    try {
        const QDate data = agora.date();
        const QTime hora = agora.time();
        const int valores[] = {hora.second(), hora.minute(), hora.hour(), data.day(), data.month(), data.year()};
        for (int k = 0; k < 6 && relogioOk; ++k) relogioOk = secao.EscreverInteiro(RegSegundos + k, valores[k]);
    } catch (...) {}
    if (!relogioOk) return false;

    const bool ok = secao.Acesso().EscreverTexto(registro.NovoTagEquipamento, RegTagEquipamento, RegistrosTag) &&
                    secao.EscreverInteiro(RegNivelAcesso, registro.NiveldeAcesso) &&
                    secao.EscreverBooleano(RegColetaPenDrive, registro.HabilitarColetaPenDrive) &&
                    secao.EscreverBooleano(RegPrioridadeDados, registro.PrioridadeDeDados) &&
                    secao.EscreverInteiro(RegPeriodoColeta, registro.PeriodoColeta);
    return secao.Concluir(ok);
}

bool CGerenciadorConfiguracao::LoadConfigGerais() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    T_config_gerais& g = m_Atual.ConfigGerais;
    // A tag that could not be read is stored as its fallback; the register after it decides whether the
    // link is still there, and the section reports the failure at its end.
    g.NovoTagEquipamento = secao.Acesso().LerTexto(RegTagEquipamento, RegistrosTag);
    const bool ok = secao.LerInteiro(RegNivelAcesso, g.NiveldeAcesso) &&
                    secao.LerBooleano(RegColetaPenDrive, g.HabilitarColetaPenDrive) &&
                    secao.LerBooleano(RegPrioridadeDados, g.PrioridadeDeDados) &&
                    secao.LerInteiro(RegPeriodoColeta, g.PeriodoColeta);
    return secao.Concluir(ok);
}

bool CGerenciadorConfiguracao::SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada,
                                                   int32_t paridade) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    // The device takes stop bits before parity.
    const bool ok = secao.EscreverInteiro(RegModoSerial, modo) && secao.EscreverInteiro(RegEnderecoSerial, endereco) &&
                    secao.EscreverInteiro(RegBaudRate, baudRate) && secao.EscreverInteiro(RegBitsParada, bitsParada) &&
                    secao.EscreverInteiro(RegParidade, paridade);
    return secao.Concluir(ok);
}

bool CGerenciadorConfiguracao::LoadInterfaceSerial() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    T_interf_serial& s = m_Atual.InterfaceSerial;
    const bool ok = secao.LerInteiro(RegModoSerial, s.Modo) && secao.LerInteiro(RegEnderecoSerial, s.Endereco) &&
                    secao.LerInteiro(RegBaudRate, s.BaudRate) && secao.LerInteiro(RegBitsParada, s.BitsParada) &&
                    secao.LerInteiro(RegParidade, s.Paridade);
    return secao.Concluir(ok);
}
