// The sections that are little more than their register tables: the general settings, the RS485 port,
// the analog, digital and remote channels and the alarms.
#include "transfer/Secoesdispositivo.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Referenciascanais.h"

#include <iterator>
#include <type_traits>

namespace {

// Every table of the configuration's transfer, handed to `funcao` with the type of the elements its rows go
// over (TSemElementos for a table of a section record's own members) and their number.
template <typename Funcao>
constexpr void PercorrerTabelas(Funcao funcao) {
    namespace C = CamposRegistradores;
    using std::type_identity;
    funcao(C::ConfigGerais, type_identity<TSemElementos>{}, 0);
    funcao(C::InterfaceSerial, type_identity<TSemElementos>{}, 0);
    funcao(C::CanaisAnalogicos, type_identity<T_canal_analogico>{}, NumCanaisAnalogicos);
    funcao(C::CanaisDigitais, type_identity<T_canal_digital>{}, NumCanaisDigitais);
    funcao(C::AjustesCanaisRemotos, type_identity<TSemElementos>{}, 0);
    funcao(C::CanaisRemotos, type_identity<T_canal_remoto>{}, NumCanaisRemotos);
    funcao(C::CanaisVirtuaisAntesDaFormula, type_identity<T_canal_virtual>{}, NumCanaisVirtuais);
    funcao(C::CanaisVirtuaisAposFormula, type_identity<T_canal_virtual>{}, NumCanaisVirtuais);
    funcao(C::Registros, type_identity<TSemElementos>{}, 0);
    funcao(C::Alarmes, type_identity<T_alarme>{}, NumAlarmes);
    funcao(C::InterfaceEthernet, type_identity<TSemElementos>{}, 0);
}

// Every register the configuration's transfer writes: each table's rows over all its elements, and what is
// written by hand beside the tables.
constexpr std::vector<TFaixaRegistradores> RegistradoresDaConfiguracao() {
    namespace C = CamposRegistradores;
    std::vector<TFaixaRegistradores> faixas;
    PercorrerTabelas([&]<typename Elemento>(const auto& linhas, std::type_identity<Elemento>, std::size_t elementos) {
        AcrescentarFaixas<Elemento>(faixas, linhas, elementos);
    });

    faixas.push_back({RegistradorRelogio, RequisicoesRelogio});
    for (const auto& bits : C::BitsDigitais) faixas.push_back({bits.registrador, 1});
    for (std::size_t i = 0; i < NumCanaisVirtuais; ++i)
        faixas.push_back(
            {C::RegistradorFormulas + C::RegistradoresFormula * static_cast<int>(i), C::RegistradoresFormula});
    faixas.push_back({C::RegistradorInterfaceHabilitada, 1});
    faixas.push_back({RegistradoresDispositivo::ControleRegistros, 1});
    faixas.push_back({RegistradoresDispositivo::Indicadores, 1});
    faixas.push_back({RegistradoresDispositivo::ComandoModo, 1});
    faixas.push_back({RegistradoresDispositivo::EstadoModo, 1});
    faixas.push_back({RegistradoresDispositivo::MascaraAlteracoes, 1});
    return faixas;
}
// A value that shares a register with another would come back as the other's: the first register shared.
static_assert(sizeof(TRegistradoresUnicos<RegistradorCompartilhado(RegistradoresDaConfiguracao())>));

// A text whose registers hold more or fewer characters than the file keeps of it: the device would cut what
// the file and the editor let through, or the file would cut what the device could keep. The first register
// of the first such text.
constexpr int TextoForaDoEspacoDaConfiguracao() {
    int registrador = -1;
    PercorrerTabelas([&](const auto& linhas, auto, std::size_t) {
        if (registrador == -1) registrador = TextoForaDoEspaco(linhas, CamposArquivo::Secoes);
    });
    return registrador;
}
static_assert(sizeof(TTextosNoEspaco<TextoForaDoEspacoDaConfiguracao()>));

// The device clock (seconds, minutes, hours, day, month, four-digit year), from one reading.
bool TransferirGerais(CSecaoTransferencia& s, T_config_gerais& registro, const CGerenciadorConfiguracao&) {
    if (s.Escrita()) {
        const QDateTime agora = CRelogio::Agora();
        // The clock is no field of the configuration, and must not keep it from the device: trouble
        // decoding it is passed over and the settings go on; a clock register the device refuses still
        // ends the write.
        try {
            const QDate data = agora.date();
            const QTime hora = agora.time();
            const int valores[RequisicoesRelogio] = {hora.second(), hora.minute(), hora.hour(),
                                                     data.day(),    data.month(),  data.year()};
            for (int k = 0; k < RequisicoesRelogio; ++k)
                if (!s.EscreverInteiro(RegistradorRelogio + k, valores[k])) return false;
        } catch (...) {}
    }
    // On a read, a tag that could not be read is stored as its fallback; the register after it decides
    // whether the link is still there, and the section reports the failure at its end.
    return Percorrer(s, registro, CamposRegistradores::ConfigGerais);
}

bool TransferirSerial(CSecaoTransferencia& s, T_interf_serial& registro, const CGerenciadorConfiguracao&) {
    return Percorrer(s, registro, CamposRegistradores::InterfaceSerial);
}

// On a read the channels are enabled as the device has just said: the flags go before any channel.
bool TransferirAnalogicos(CSecaoTransferencia& s, T_canais_analogicos& registro, const CGerenciadorConfiguracao&) {
    return Percorrer(s, registro, registro.Canais, CamposRegistradores::CanaisAnalogicos);
}

// The three bit registers of the channels and relays, then the table.
bool TransferirDigitais(CSecaoTransferencia& s, T_canais_digitais& registro, const CGerenciadorConfiguracao&) {
    for (const auto& [registrador, canal, rele, inverso] : CamposRegistradores::BitsDigitais) {
        QVector<bool> v;
        for (const T_canal_digital& c : registro.Canais) v.append(c.*canal != inverso);
        if (rele)
            for (const T_rele& r : registro.Reles) v.append(r.*rele);
        if (!s.Bits(registrador, 1, v)) return false;
        if (s.Escrita()) continue;
        qsizetype k = 0;
        for (T_canal_digital& c : registro.Canais) c.*canal = v[k++] != inverso;
        if (rele)
            for (T_rele& r : registro.Reles) r.*rele = v[k++];
    }
    return Percorrer(s, registro, registro.Canais, CamposRegistradores::CanaisDigitais);
}

bool TransferirRemotos(CSecaoTransferencia& s, T_canais_remotos& registro, const CGerenciadorConfiguracao& g) {
    if (!Percorrer(s, registro, CamposRegistradores::AjustesCanaisRemotos)) return false;
    // Only a master port polls: otherwise the device keeps the channel table it has. The editor stores
    // every section before a send, so this is the port mode of the configuration being sent. The table is
    // read whatever the port mode: it is the device's either way. The long write lets the window repaint.
    if (s.Escrita() && g.ObterInterfaceSerial().Modo != ModoSerialMestre) return true;
    return Percorrer(s, registro, registro.Canais, CamposRegistradores::CanaisRemotos, true);
}

// The device has room for 32 alarms, and the register after the 32nd starts the Ethernet settings: a
// write of more is refused before anything is sent, a read of more takes 32 and fails. Entries past the
// count keep what they held.
bool TransferirAlarmes(CSecaoTransferencia& s, T_alarmes& alarmes, const CGerenciadorConfiguracao& g) {
    if (s.Escrita() && alarmes.NoAlarmesConfigurados > static_cast<int32_t>(NumAlarmes)) return false;
    // By the count the record holds at that moment (on a read, the count just read).
    const auto emUso = [&alarmes](const T_alarme&, std::size_t i) { return i < AlarmesEmUso(alarmes); };
    const auto rotulos = [&](TRotulosAlarme, T_alarme& alarme, int i) {
        if (s.Escrita()) return true;
        alarme.Tag = QStringLiteral("Alarm: %1").arg(i + 1);
        alarme.NomeCanal = g.ObterNomeCanal(alarme.Canal);
        alarme.TipoCanal = CReferenciasCanais::ObterTipo(alarme.Canal);
        return true;
    };
    return Percorrer(s, alarmes, alarmes.Alarmes, CamposRegistradores::Alarmes, false, emUso, rotulos) &&
           alarmes.NoAlarmesConfigurados <= static_cast<int32_t>(NumAlarmes);
}

}  // namespace

int RequisicoesConfigGerais(bool escrita) {
    return (escrita ? RequisicoesRelogio : 0) + ContarRequisicoes(CamposRegistradores::ConfigGerais, escrita);
}
int RequisicoesInterfaceSerial(bool escrita) {
    return ContarRequisicoes(CamposRegistradores::InterfaceSerial, escrita);
}
int RequisicoesCanaisAnalogicos(bool escrita) {
    return ContarRequisicoes<T_canal_analogico>(CamposRegistradores::CanaisAnalogicos, escrita, NumCanaisAnalogicos);
}
int RequisicoesCanaisDigitais(bool escrita) {
    return static_cast<int>(std::size(CamposRegistradores::BitsDigitais)) +
           ContarRequisicoes<T_canal_digital>(CamposRegistradores::CanaisDigitais, escrita, NumCanaisDigitais);
}
int RequisicoesCanaisRemotos(bool escrita) {
    return ContarRequisicoes(CamposRegistradores::AjustesCanaisRemotos, escrita) +
           ContarRequisicoes<T_canal_remoto>(CamposRegistradores::CanaisRemotos, escrita, NumCanaisRemotos);
}
int RequisicoesAlarmes(bool escrita) {
    return ContarRequisicoes<T_alarme>(CamposRegistradores::Alarmes, escrita, NumAlarmes);
}

bool CGerenciadorConfiguracao::LoadInterfaceSerial() {
    return LerSecao(&T_configuracao::InterfaceSerial, TransferirSerial);
}
bool CGerenciadorConfiguracao::SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada,
                                                   int32_t paridade) {
    T_interf_serial registro{modo, endereco, baudRate, bitsParada, paridade};
    return EscreverSecao(registro, TransferirSerial);
}
bool CGerenciadorConfiguracao::LoadConfigGerais() { return LerSecao(&T_configuracao::ConfigGerais, TransferirGerais); }
bool CGerenciadorConfiguracao::SaveConfigGerais(T_config_gerais registro) {
    return EscreverSecao(registro, TransferirGerais);
}
bool CGerenciadorConfiguracao::LoadCanaisAnalogicos() {
    return LerSecao(&T_configuracao::CanaisAnalogicos, TransferirAnalogicos);
}
bool CGerenciadorConfiguracao::SaveCanaisAnalogicos(T_canais_analogicos registro) {
    return EscreverSecao(registro, TransferirAnalogicos);
}
bool CGerenciadorConfiguracao::LoadCanaisDigitais() {
    return LerSecao(&T_configuracao::CanaisDigitais, TransferirDigitais);
}
bool CGerenciadorConfiguracao::SaveCanaisDigitais(T_canais_digitais registro) {
    return EscreverSecao(registro, TransferirDigitais);
}
bool CGerenciadorConfiguracao::LoadCanaisRemotos() {
    return LerSecao(&T_configuracao::CanaisRemotos, TransferirRemotos);
}
bool CGerenciadorConfiguracao::SaveCanaisRemotos(T_canais_remotos registro) {
    return EscreverSecao(registro, TransferirRemotos);
}
bool CGerenciadorConfiguracao::LoadAlarmes() { return LerSecao(&T_configuracao::Alarmes, TransferirAlarmes); }
bool CGerenciadorConfiguracao::SaveAlarmes(T_alarmes registro) { return EscreverSecao(registro, TransferirAlarmes); }
