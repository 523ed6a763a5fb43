// The alarm table by its register table (transfer/Camposregistradores.h): the number of alarms in use in
// register 5240, then eight registers per alarm in use from 5241. The device has room for 32 alarms;
// register 5497, right after the 32nd, starts the Ethernet settings, so no count above 32 is ever
// followed. The alarm's label, its source channel's tag and kind are not kept on the device: a read labels
// the alarms by number and derives the rest from the source channel's reference, here.

#include "transfer/Transferenciasecoes.h"

#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

namespace {

// The alarms in use, by the count the record holds at that moment (on a read, the count just read).
auto EmUso(const T_alarmes& alarmes) {
    return [&alarmes](const T_alarme&, std::size_t i) { return i < AlarmesEmUso(alarmes); };
}

}  // namespace

bool CTransferenciaSecoes::EscreverAlarmes(T_alarmes alarmes) {
    CSecaoTransferencia s(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
    // More alarms than the device has room for would overwrite the Ethernet settings: refused before
    // anything is sent.
    if (alarmes.NoAlarmesConfigurados > static_cast<int32_t>(NumAlarmes)) return false;
    const auto semRotulos = [](TRotulosAlarme, const T_alarme&, int) { return true; };
    return s.Concluir(EscreverCampos(s, alarmes, alarmes.Alarmes, CamposRegistradores::Alarmes, EmUso(alarmes),
                                     NadaEntreElementos, semRotulos));
}

// Stores every value as it arrives; entries past the count keep what they held, and a float whose read
// fails keeps its earlier value, as every field not reached does.
bool CTransferenciaSecoes::LerAlarmes() {
    CSecaoTransferencia s(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
    T_alarmes& alarmes = m_Atual.Alarmes;
    const auto rotulos = [this](TRotulosAlarme, T_alarme& al, int i) {
        al.Tag = QStringLiteral("Alarm: %1").arg(i + 1);
        al.NomeCanal = ObterNomeCanal(al.Canal);
        al.TipoCanal = static_cast<TiposCanais>(ObterTipoCanal(al.Canal));
        return true;
    };
    if (!LerCampos(s, alarmes, alarmes.Alarmes, CamposRegistradores::Alarmes, EmUso(alarmes), rotulos))
        return s.Concluir(false);
    // A count the table cannot hold: the alarms it has room for are read, the rest cannot be.
    return s.Concluir(alarmes.NoAlarmesConfigurados <= static_cast<int32_t>(NumAlarmes));
}
