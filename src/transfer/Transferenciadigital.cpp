// The digital channels and the two relays to and from the device. Three bit registers carry the switches
// of all channels and relays, written by hand here: the relays share two of them with the channels, and a
// channel's mode bit is the inverse of its ModoEntrada. The rest goes by the register table, for the
// enabled channels.
#include "transfer/Transferenciasecoes.h"

#include "link/Acessoregistradores.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegHabilitados = 1467;  // bit i: channel i enabled
// Bit i set: channel i is an output (the inverse of ModoEntrada); bit 8 + j: ModoEntrada of relay j as it
// stands.
constexpr int RegModos = 737;
constexpr int RegControles = 1465;  // bit i: channel i, bit 8 + j: relay j, driven by the device's alarms

constexpr int NumCanais = int(NumCanaisDigitais);
constexpr int BitPrimeiroRele = NumCanais;

}  // namespace

bool CTransferenciaSecoes::EscreverCanaisDigitais(T_canais_digitais registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistradores& a = secao.Acesso();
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

    return secao.Concluir(EscreverCampos(secao, registro, canais, CamposRegistradores::CanaisDigitais));
}

bool CTransferenciaSecoes::LerCanaisDigitais() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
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

    return secao.Concluir(LerCampos(secao, m_Atual.CanaisDigitais, canais, CamposRegistradores::CanaisDigitais));
}
