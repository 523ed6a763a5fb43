// The digital channels and the two relays to and from the device. Three bit registers carry the switches
// of all channels and relays; the texts and level values go only for enabled channels.
#include "config/Gerenciadorconfiguracao.h"

#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegHabilitados = 1467;  // bit i: channel i enabled
// Bit i set: channel i is an output (the inverse of ModoEntrada); bit 8 + j: ModoEntrada of relay j as it
// stands.
constexpr int RegModos = 737;
constexpr int RegControles = 1465;  // bit i: channel i, bit 8 + j: relay j, driven by the device's alarms

int RegTag(int i) { return 2592 + 8 * i; }
constexpr int RegistrosTag = 8;
int RegNivel0(int i) { return 2227 + 4 * i; }
int RegNivel1(int i) { return 2229 + 4 * i; }
int RegUnidade(int i) { return 4232 + 5 * i; }
constexpr int RegistrosUnidade = 5;

constexpr int NumCanais = int(NumCanaisDigitais);
constexpr int BitPrimeiroRele = NumCanais;

}  // namespace

bool CGerenciadorConfiguracao::SaveCanaisDigitais(T_canais_digitais registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    const auto& canais = registro.Canais;
    const auto& reles = registro.Reles;

    QVector<bool> habilitados(NumCanais), modos(NumCanais + int(NumReles)), controles(NumCanais + int(NumReles));
    for (int i = 0; i < NumCanais; ++i) {
        const T_canal_digital& c = canais[std::size_t(i)];
        habilitados[i] = c.CanalHabilitado;
        modos[i] = !c.ModoEntrada;
        controles[i] = c.ControleInterno;
    }
    for (int j = 0; j < int(NumReles); ++j) {
        modos[BitPrimeiroRele + j] = reles[std::size_t(j)].ModoEntrada;
        controles[BitPrimeiroRele + j] = reles[std::size_t(j)].ControleInterno;
    }
    if (!a.EscreverBits(habilitados, RegHabilitados, 1) || !a.EscreverBits(modos, RegModos, 1) ||
        !a.EscreverBits(controles, RegControles, 1))
        return false;

    for (int i = 0; i < NumCanais; ++i)
        if (habilitados[i] && !a.EscreverTexto(canais[std::size_t(i)].Tag, RegTag(i), RegistrosTag)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitados[i] && !(secao.EscreverFloat(RegNivel0(i), canais[std::size_t(i)].ValorNivel0) &&
                                secao.EscreverFloat(RegNivel1(i), canais[std::size_t(i)].ValorNivel1)))
            return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitados[i] && !a.EscreverTexto(canais[std::size_t(i)].Unidade, RegUnidade(i), RegistrosUnidade))
            return false;
    return secao.Concluir(true);
}

bool CGerenciadorConfiguracao::LoadCanaisDigitais() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    auto& canais = m_Atual.CanaisDigitais.Canais;
    auto& reles = m_Atual.CanaisDigitais.Reles;

    QVector<bool> bits;
    if (!secao.LerBits(RegHabilitados, 1, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canais[std::size_t(i)].CanalHabilitado = bits[i];
    if (!secao.LerBits(RegModos, 1, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canais[std::size_t(i)].ModoEntrada = !bits[i];
    for (int j = 0; j < int(NumReles); ++j) reles[std::size_t(j)].ModoEntrada = bits[BitPrimeiroRele + j];
    if (!secao.LerBits(RegControles, 1, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canais[std::size_t(i)].ControleInterno = bits[i];
    for (int j = 0; j < int(NumReles); ++j) reles[std::size_t(j)].ControleInterno = bits[BitPrimeiroRele + j];

    auto habilitado = [&](int i) { return canais[std::size_t(i)].CanalHabilitado; };
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canais[std::size_t(i)].Tag = a.LerTexto(RegTag(i), RegistrosTag);
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !(secao.LerFloat(RegNivel0(i), canais[std::size_t(i)].ValorNivel0) &&
                               secao.LerFloat(RegNivel1(i), canais[std::size_t(i)].ValorNivel1)))
            return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canais[std::size_t(i)].Unidade = a.LerTexto(RegUnidade(i), RegistrosUnidade);
    return secao.Concluir(true);
}
