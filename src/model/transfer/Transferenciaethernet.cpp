// The Ethernet interface: its enable word, then its register table (transfer/Camposregistradores.h),
// whose rows of kinds of its own are carried here, each kind both ways. Passwords and the SNMP community
// go to the device as they stand (it needs them in the clear); they are never written anywhere else.

#include "transfer/Secoesdispositivo.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Verificaconsistencias.h"
#include "link/Codificacaoregistradores.h"
#include "transfer/Camposregistradores.h"

#include <algorithm>
#include <iterator>

namespace {

// The service switches (SNMP, Modbus TCP, HTTP, SMTP), which alone go when every service is off.
constexpr int RegServicos[] = {5931, 5975, 5972, 5562};

using E = T_interf_ethernet;

// A server is sent as an address when it reads as a dotted IPv4 address, else as a name with its flag bit.
bool Linha(CSecaoTransferencia& s, const TServidor& l, E& e) {
    QString& servidor = e.*l.membro;
    if (s.Escrita() ? VerificarTextoIP(servidor) : !s.Acesso().LerBitIndicadores(l.bit))
        return s.EnderecoIP(l.registradorIP, 2, servidor);
    if (s.Escrita()) s.Acesso().DefinirBitIndicador(l.bit);
    return s.Texto(l.registradorNome, RegistradoresNome, servidor);
}

// The split is by the device's 8-bit characters.
bool Linha(CSecaoTransferencia& s, const TUsuario& l, E& e) {
    const QByteArray bytes = CCodificacaoRegistradores::TextoParaBytes(e.*l.membro);
    QString primeira = CCodificacaoRegistradores::BytesParaTexto(bytes.left(2 * l.tamanho));
    QString resto = CCodificacaoRegistradores::BytesParaTexto(bytes.mid(2 * l.tamanho));
    if (!s.Texto(l.registrador, l.tamanho, primeira) || !s.Texto(l.registradorResto, l.tamanhoResto, resto))
        return false;
    if (!s.Escrita()) e.*l.membro = primeira + resto;
    return true;
}

// The upload time goes as hours and minutes; a register that holds no time of day reads as the
// computer's time of day.
bool Linha(CSecaoTransferencia& s, const THorario& l, E& e) {
    double& horario = e.*l.membro;
    if (s.Escrita()) {
        const QTime hora = CDataHora::ParaHora(horario);
        return hora.isValid() && s.Acesso().EscreverHora(hora.toString(QStringLiteral("HH:mm:ss")), l.registrador, 1);
    }
    const auto campos = CCodificacaoRegistradores::DividirCampos(s.Acesso().LerHora(l.registrador, 1),
                                                                 CCodificacaoRegistradores::SeparadorHora);
    if (campos && campos->size() >= 2) {
        const QTime hora(campos->at(0), campos->at(1), campos->size() > 2 ? campos->at(2) : 0);
        if (hora.isValid()) {
            horario = CDataHora::DeHora(hora);
            return true;
        }
    }
    horario = CDataHora::DeHora(CRelogio::Agora().time());
    return true;
}

// Their count, then a name to a slot. A write sends the list as it stands (the section has made sure that
// it fits); a read never goes past the last slot, whatever count the device gives (a negative count reads
// none), and leaves the empty slots out.
bool Linha(CSecaoTransferencia& s, const TDestinatarios& l, E& e) {
    int32_t quantidade = static_cast<int32_t>(e.Destinatarios.size());
    if (!s.Escrita()) e.Destinatarios.clear();
    if (!s.Inteiro(l.registrador, quantidade)) return false;
    for (std::size_t k = 0; k < LimitarContagem(quantidade, NumDestinatarios); ++k) {
        QString nome = s.Escrita() ? e.Destinatarios[qsizetype(k)] : QString();
        if (!s.Texto(l.registrador + 1 + RegistradoresNome * static_cast<int>(k), RegistradoresNome, nome))
            return false;
        if (!s.Escrita() && !nome.isEmpty()) e.Destinatarios.append(nome);
    }
    return true;
}

bool Linha(CSecaoTransferencia& s, const TBitIndicador& l, E& e) {
    if (!s.Escrita())
        e.*l.membro = s.Acesso().LerBitIndicadores(l.bit);
    else if (e.*l.membro)
        s.Acesso().DefinirBitIndicador(l.bit);
    return true;
}

bool Linha(CSecaoTransferencia& s, const TModbusTCP& l, E& e) {
    int32_t palavra = (e.HabilitarModbusTCP ? 1 : 0) | (e.GatewayModbusTCP ? 2 : 0);
    if (!s.Inteiro(l.registrador, palavra, true)) return false;
    e.HabilitarModbusTCP = (palavra & 1) != 0;
    e.GatewayModbusTCP = (palavra & 2) != 0;
    return true;
}

// A read stores every value as it arrives, and a service that reads as off keeps its settings as they were.
bool TransferirEthernet(CSecaoTransferencia& s, E& e, const CGerenciadorConfiguracao&) {
    // Recipient slots end where the SNMP settings begin: a longer list is refused before anything is sent.
    if (s.Escrita() && !e.DesabilitarTodosServicos && e.HabilitarSMTP &&
        e.Destinatarios.size() > static_cast<qsizetype>(NumDestinatarios))
        return false;
    if (s.Escrita()) s.Acesso().LimparIndicadores();
    bool habilitada = !e.DesabilitarTodosServicos;
    if (!s.Inteiro(CamposRegistradores::RegistradorInterfaceHabilitada, habilitada)) return false;
    e.DesabilitarTodosServicos = !habilitada;
    if (s.Escrita()) {
        ProcessarMensagensAdiandoEntrada();
        // Only the service switches go off; the addresses and the flag word keep what the device holds.
        if (e.DesabilitarTodosServicos)
            return std::all_of(std::begin(RegServicos), std::end(RegServicos),
                               [&s](int registrador) { return s.EscreverInteiro(registrador, 0); });
    }
    const auto proprio = [&s](const auto& linha, E& r) { return Linha(s, linha, r); };
    return Percorrer(s, e, CamposRegistradores::InterfaceEthernet, proprio) &&
           (!s.Escrita() || s.Acesso().EscreverIndicadores());
}

}  // namespace

// The enable word, the rows, and on a write the flag word.
int RequisicoesInterfaceEthernet(bool escrita) {
    return 1 + ContarRequisicoes(CamposRegistradores::InterfaceEthernet, escrita) + (escrita ? 1 : 0);
}

bool CGerenciadorConfiguracao::LoadInterfaceEthernet() {
    return LerSecao(&T_configuracao::InterfaceEthernet, TransferirEthernet);
}
bool CGerenciadorConfiguracao::SaveInterfaceEthernet(T_interf_ethernet registro) {
    return EscreverSecao(registro, TransferirEthernet);
}
