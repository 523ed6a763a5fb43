// The remote-channel table to and from the device: the polling settings, then the 64 channels the device
// polls from other slaves when its RS485 port is master, item by item over the enabled channels.
#include "config/Gerenciadorconfiguracao.h"

#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegIntervaloVarredura = 2260;
constexpr int RegRetentativas = 2261;
constexpr int RegTempoMaxResposta = 2262;
constexpr int RegTempoMinEntreComandos = 2263;
constexpr int RegHabilitados = 1468;  // channel i in bit i mod 16 of 1468 + i div 16
constexpr int RegistrosHabilitados = 4;

int RegTag(int i) { return 2656 + 8 * i; }
constexpr int RegistrosTag = 8;
int RegEndereco(int i) { return 2264 + 4 * i; }
int RegComando(int i) { return 2265 + 4 * i; }
int RegRegistradorInicial(int i) { return 2266 + 4 * i; }
int RegNoRegistradores(int i) { return 2267 + 4 * i; }
int RegUnidade(int i) { return 4272 + 5 * i; }
constexpr int RegistrosUnidade = 5;
int RegValorErro(int i) { return 1049 + i; }

constexpr int NumCanais = int(NumCanaisRemotos);

}  // namespace

bool CGerenciadorConfiguracao::SaveCanaisRemotos(T_canais_remotos registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    const auto& canais = registro.Canais;
    auto canal = [&](int i) -> const T_canal_remoto& { return canais[std::size_t(i)]; };

    if (!(secao.EscreverInteiro(RegIntervaloVarredura, registro.IntervaloVarredura) &&
          secao.EscreverInteiro(RegRetentativas, registro.Retentativas) &&
          secao.EscreverInteiro(RegTempoMaxResposta, registro.TempoMaxResposta) &&
          secao.EscreverInteiro(RegTempoMinEntreComandos, registro.TempoMinEntreComandos)))
        return false;
    // Only a master port polls: otherwise the device keeps the channel table it has. The editor stores
    // every section before a send, so this is the port mode of the configuration being sent.
    if (m_Atual.InterfaceSerial.Modo != ModoSerialMestre) return secao.Concluir(true);

    QVector<bool> habilitados(NumCanais);
    for (int i = 0; i < NumCanais; ++i) habilitados[i] = canal(i).CanalHabilitado;
    if (!a.EscreverBits(habilitados, RegHabilitados, RegistrosHabilitados)) return false;

    for (int i = 0; i < NumCanais; ++i)
        if (habilitados[i] && !a.EscreverTexto(canal(i).Tag, RegTag(i), RegistrosTag)) return false;
    // The long passes let the window repaint between channels.
    for (int i = 0; i < NumCanais; ++i) {
        if (habilitados[i] && !(secao.EscreverInteiro(RegEndereco(i), canal(i).Endereco) &&
                                secao.EscreverInteiro(RegComando(i), canal(i).ComandoModbus) &&
                                secao.EscreverInteiro(RegRegistradorInicial(i), canal(i).RegistradorInicial) &&
                                secao.EscreverInteiro(RegNoRegistradores(i), canal(i).NoRegistradores)))
            return false;
        CSecaoTransferencia::ProcessarMensagens();
    }
    for (int i = 0; i < NumCanais; ++i) {
        if (habilitados[i] && !a.EscreverTexto(canal(i).Unidade, RegUnidade(i), RegistrosUnidade)) return false;
        CSecaoTransferencia::ProcessarMensagens();
    }
    // The device holds the error value as a signed 16-bit integer: the fraction is dropped and a value
    // beyond that range stops at its nearest end rather than wrapping round.
    for (int i = 0; i < NumCanais; ++i) {
        if (habilitados[i] &&
            !secao.EscreverInteiro(RegValorErro(i), ConverterParaInteiro<int16_t>(canal(i).ValorErro)))
            return false;
        CSecaoTransferencia::ProcessarMensagens();
    }
    return secao.Concluir(true);
}

bool CGerenciadorConfiguracao::LoadCanaisRemotos() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    T_canais_remotos& t = m_Atual.CanaisRemotos;
    auto canal = [&](int i) -> T_canal_remoto& { return t.Canais[std::size_t(i)]; };
    auto habilitado = [&](int i) { return canal(i).CanalHabilitado; };

    if (!(secao.LerInteiro(RegIntervaloVarredura, t.IntervaloVarredura) &&
          secao.LerInteiro(RegRetentativas, t.Retentativas) &&
          secao.LerInteiro(RegTempoMaxResposta, t.TempoMaxResposta) &&
          secao.LerInteiro(RegTempoMinEntreComandos, t.TempoMinEntreComandos)))
        return false;
    // Read whatever the port mode: the table is the device's either way.
    QVector<bool> bits;
    if (!secao.LerBits(RegHabilitados, RegistrosHabilitados, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canal(i).CanalHabilitado = bits[i];

    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canal(i).Tag = a.LerTexto(RegTag(i), RegistrosTag);
    for (int i = 0; i < NumCanais; ++i)
        // A slave's register numbers run to 65535: the first register is unsigned.
        if (habilitado(i) && !(secao.LerInteiro(RegEndereco(i), canal(i).Endereco) &&
                               secao.LerInteiro(RegComando(i), canal(i).ComandoModbus) &&
                               secao.LerInteiroSemSinal(RegRegistradorInicial(i), canal(i).RegistradorInicial) &&
                               secao.LerInteiro(RegNoRegistradores(i), canal(i).NoRegistradores)))
            return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canal(i).Unidade = a.LerTexto(RegUnidade(i), RegistrosUnidade);
    for (int i = 0; i < NumCanais; ++i) {
        int32_t valor = 0;
        if (!habilitado(i)) continue;
        if (!secao.LerInteiro(RegValorErro(i), valor)) return false;
        canal(i).ValorErro = static_cast<float>(valor);
    }
    return secao.Concluir(true);
}
