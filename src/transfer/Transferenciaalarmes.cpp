// The alarm table: the number of alarms in use in register 5240, then eight registers per alarm from
// 5241. The device has room for 32 alarms; register 5497, right after the 32nd, starts the Ethernet
// settings, so no count above 32 is ever followed. The alarm's label, its source channel's tag and kind
// are not kept on the device: a read labels the alarms by number and derives the rest from the source
// channel's reference.

#include "config/Gerenciadorconfiguracao.h"

#include "link/Acessoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegNumAlarmes = 5240;
constexpr int RegAlarmes = 5241;  // alarm i at 5241 + 8i
constexpr int RegistrosAlarme = 8;

// Offsets within one alarm.
constexpr int DeslCanal = 0;
constexpr int DeslValorReferencia = 1;  // two registers
constexpr int DeslCondicao = 3;
constexpr int DeslEvento = 4;
constexpr int DeslEmails = 5;
constexpr int DeslHisterese = 6;  // two registers

int BaseAlarme(std::size_t i) { return RegAlarmes + RegistrosAlarme * static_cast<int>(i); }

bool EscreverAlarmes(CSecaoTransferencia& s, const T_alarmes& alarmes) {
    if (!s.EscreverInteiro(RegNumAlarmes, alarmes.NoAlarmesConfigurados)) return false;
    for (std::size_t i = 0; i < AlarmesEmUso(alarmes); ++i) {
        const T_alarme& al = alarmes.Alarmes[i];
        const int b = BaseAlarme(i);
        if (!s.EscreverInteiro(b + DeslCanal, al.Canal) ||
            !s.EscreverFloat(b + DeslValorReferencia, al.ValorReferencia) ||
            !s.EscreverInteiro(b + DeslCondicao, al.Condicao) ||
            !s.EscreverInteiro(b + DeslEvento, al.EventoAssociado) ||
            !s.EscreverInteiro(b + DeslEmails, al.EmailsDestino) || !s.EscreverFloat(b + DeslHisterese, al.Histerese))
            return false;
    }
    return true;
}

}  // namespace

bool CGerenciadorConfiguracao::SaveAlarmes(T_alarmes alarmes) {
    CSecaoTransferencia s(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
    // More alarms than the device has room for would overwrite the Ethernet settings: refused before
    // anything is sent.
    if (alarmes.NoAlarmesConfigurados > static_cast<int32_t>(NumAlarmes)) return false;
    return s.Concluir(EscreverAlarmes(s, alarmes));
}

// Stores every value as it arrives; entries past the count keep what they held.
bool CGerenciadorConfiguracao::LoadAlarmes() {
    CSecaoTransferencia s(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
    T_alarmes& alarmes = m_Atual.Alarmes;
    if (!s.LerInteiro(RegNumAlarmes, alarmes.NoAlarmesConfigurados)) return s.Concluir(false);

    for (std::size_t i = 0; i < AlarmesEmUso(alarmes); ++i) {
        T_alarme& al = alarmes.Alarmes[i];
        const int b = BaseAlarme(i);
        if (!s.LerInteiro(b + DeslCanal, al.Canal)) return s.Concluir(false);
        al.Tag = QStringLiteral("Alarm: %1").arg(i + 1);
        al.NomeCanal = ObterNomeCanal(al.Canal);
        al.TipoCanal = static_cast<TiposCanais>(ObterTipoCanal(al.Canal));
        // A float whose read fails keeps its earlier value, as every field not reached does.
        float valorReferencia = 0.0f;
        float histerese = 0.0f;
        if (!s.Acesso().LerFloat(b + DeslValorReferencia, valorReferencia)) return s.Concluir(false);
        al.ValorReferencia = valorReferencia;
        if (!s.LerInteiro(b + DeslCondicao, al.Condicao) || !s.LerInteiro(b + DeslEvento, al.EventoAssociado) ||
            !s.LerInteiro(b + DeslEmails, al.EmailsDestino))
            return s.Concluir(false);
        if (!s.Acesso().LerFloat(b + DeslHisterese, histerese)) return s.Concluir(false);
        al.Histerese = histerese;
    }
    // A count the table cannot hold: the alarms it has room for are read, the rest cannot be.
    return s.Concluir(alarmes.NoAlarmesConfigurados <= static_cast<int32_t>(NumAlarmes));
}
