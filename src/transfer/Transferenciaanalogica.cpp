// The analog-channel table to and from the device. The device keeps each item of all eight channels in
// its own block of registers, so both directions go item by item over the channels, touching only the
// enabled ones; the two bit registers and the two table settings always travel.
#include "config/Gerenciadorconfiguracao.h"

#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegTipoUnidade = 1401;  // bit i: channel i in Fahrenheit
constexpr int RegConversorAD = 1402;
constexpr int RegIntervaloVarredura = 1403;
constexpr int RegHabilitados = 1466;  // bit i: channel i enabled

int RegTag(int i) { return 2528 + 8 * i; }
constexpr int RegistrosTag = 8;
int RegValorErro(int i) { return 1033 + 2 * i; }
int RegFiltro(int i) { return 1017 + i; }
int RegGanho(int i) { return 1009 + i; }
int RegTipoEntrada(int i) { return 1001 + i; }
int RegLimiteMin(int i) { return 1369 + 4 * i; }
int RegLimiteMax(int i) { return 1371 + 4 * i; }
int RegUnidade(int i) { return 4192 + 5 * i; }
constexpr int RegistrosUnidade = 5;
int RegCalibracaoCount(int i) { return 1515 + i; }
int RegCasasDecimais(int i) { return 1025 + i; }
int RegInstrumento(int i, int j) { return 1523 + 20 * i + 2 * j; }
int RegPadrao(int i, int j) { return 1683 + 20 * i + 2 * j; }

constexpr int NumCanais = int(NumCanaisAnalogicos);
constexpr int NumPontos = int(NumPontosCalibracao);

}  // namespace

bool CGerenciadorConfiguracao::SaveCanaisAnalogicos(T_canais_analogicos registro) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    const auto& canais = registro.Canais;
    auto habilitado = [&](int i) { return canais[std::size_t(i)].CanalHabilitado; };
    auto canal = [&](int i) -> const T_canal_analogico& { return canais[std::size_t(i)]; };

    if (!secao.EscreverBooleano(RegConversorAD, registro.ConversorADInterno)) return false;
    if (!secao.EscreverInteiro(RegIntervaloVarredura, registro.IntervaloVarredura)) return false;
    QVector<bool> bits(NumCanais);
    for (int i = 0; i < NumCanais; ++i) bits[i] = habilitado(i);
    if (!a.EscreverBits(bits, RegHabilitados, 1)) return false;

    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !a.EscreverTexto(canal(i).Tag, RegTag(i), RegistrosTag)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverFloat(RegValorErro(i), canal(i).ValorDeErroAnalog)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverInteiro(RegFiltro(i), canal(i).Filtro)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverInteiro(RegGanho(i), canal(i).Ganho)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverInteiro(RegTipoEntrada(i), canal(i).TipoEntrada)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !(secao.EscreverFloat(RegLimiteMin(i), canal(i).LimiteMin) &&
                               secao.EscreverFloat(RegLimiteMax(i), canal(i).LimiteMax)))
            return false;

    // Unit bits of all eight channels, disabled ones included.
    for (int i = 0; i < NumCanais; ++i) bits[i] = canal(i).TipoUnidade != 0;
    if (!a.EscreverBits(bits, RegTipoUnidade, 1)) return false;

    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !a.EscreverTexto(canal(i).Unidade, RegUnidade(i), RegistrosUnidade)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverInteiro(RegCalibracaoCount(i), canal(i).CalibracaoCount)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.EscreverInteiro(RegCasasDecimais(i), canal(i).CasasDecimais)) return false;
    // All ten points of each enabled channel, whatever its count says: the device keeps the table whole.
    for (int i = 0; i < NumCanais; ++i)
        for (int j = 0; habilitado(i) && j < NumPontos; ++j)
            if (!secao.EscreverFloat(RegInstrumento(i, j), canal(i).InstrumentoCalib[std::size_t(j)])) return false;
    for (int i = 0; i < NumCanais; ++i)
        for (int j = 0; habilitado(i) && j < NumPontos; ++j)
            if (!secao.EscreverFloat(RegPadrao(i, j), canal(i).PadraoCalib[std::size_t(j)])) return false;
    return secao.Concluir(true);
}

bool CGerenciadorConfiguracao::LoadCanaisAnalogicos() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    CAcessoRegistros& a = secao.Acesso();
    T_canais_analogicos& t = m_Atual.CanaisAnalogicos;
    auto canal = [&](int i) -> T_canal_analogico& { return t.Canais[std::size_t(i)]; };
    // Enabled as the device has just said (the flags are stored before any channel is read).
    auto habilitado = [&](int i) { return canal(i).CanalHabilitado; };

    if (!secao.LerBooleano(RegConversorAD, t.ConversorADInterno)) return false;
    // The scan interval goes up to 65535 (6.5 s): unsigned.
    if (!secao.LerInteiroSemSinal(RegIntervaloVarredura, t.IntervaloVarredura)) return false;
    QVector<bool> bits;
    if (!secao.LerBits(RegHabilitados, 1, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canal(i).CanalHabilitado = bits[i];

    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canal(i).Tag = a.LerTexto(RegTag(i), RegistrosTag);
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerFloat(RegValorErro(i), canal(i).ValorDeErroAnalog)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerInteiro(RegFiltro(i), canal(i).Filtro)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerInteiro(RegGanho(i), canal(i).Ganho)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerInteiro(RegTipoEntrada(i), canal(i).TipoEntrada)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !(secao.LerFloat(RegLimiteMin(i), canal(i).LimiteMin) &&
                               secao.LerFloat(RegLimiteMax(i), canal(i).LimiteMax)))
            return false;

    if (!secao.LerBits(RegTipoUnidade, 1, bits)) return false;
    for (int i = 0; i < NumCanais; ++i) canal(i).TipoUnidade = bits[i] ? 1 : 0;

    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i)) canal(i).Unidade = a.LerTexto(RegUnidade(i), RegistrosUnidade);
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerInteiro(RegCalibracaoCount(i), canal(i).CalibracaoCount)) return false;
    for (int i = 0; i < NumCanais; ++i)
        if (habilitado(i) && !secao.LerInteiro(RegCasasDecimais(i), canal(i).CasasDecimais)) return false;
    for (int i = 0; i < NumCanais; ++i)
        for (int j = 0; habilitado(i) && j < NumPontos; ++j)
            if (!secao.LerFloat(RegInstrumento(i, j), canal(i).InstrumentoCalib[std::size_t(j)])) return false;
    for (int i = 0; i < NumCanais; ++i)
        for (int j = 0; habilitado(i) && j < NumPontos; ++j)
            if (!secao.LerFloat(RegPadrao(i, j), canal(i).PadraoCalib[std::size_t(j)])) return false;
    return secao.Concluir(true);
}
