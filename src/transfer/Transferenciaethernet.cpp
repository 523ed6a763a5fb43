// The Ethernet interface and its network services, registers 5497-6031, by the register table
// (transfer/Camposregistradores.h) after the enable word. Most of the block is conditional: a service's
// settings travel only while its switch is on, and the three servers that may be named either way
// (upload, SMTP, traps) go as an IPv4 address or as a host name, which one being told by a bit of the flag
// word 5507. The rows of kinds of its own are carried here, each kind both ways.
//
// Passwords and the SNMP community go to the device as they stand (it needs them in the clear); they are
// never written anywhere else.

#include "transfer/Transferenciasecoes.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Verificaconsistencias.h"
#include "link/Codificacaoregistradores.h"
#include "transfer/Camposregistradores.h"

namespace {

constexpr int RegInterfaceHabilitada = 5497;
// The service switches, which alone go when every service is off.
constexpr int RegSNMP = 5931;
constexpr int RegHTTP = 5972;
constexpr int RegModbusTCP = 5975;
constexpr int RegSMTP = 5562;

constexpr int RegistradoresNome = 25;  // a host name, a sender or a recipient: 50 characters

// The device has ten recipient slots; the register after the last one is the SNMP switch.
constexpr std::size_t NumSlotsDestinatarios = 10;

using E = T_interf_ethernet;

bool EnderecoIP(CSecaoTransferencia& s, int registrador, QString& endereco) {
    if (s.Escrita()) return s.Acesso().EscreverEnderecoIP(endereco, registrador, 2);
    endereco = s.Acesso().LerEnderecoIP(registrador, 2);
    return true;
}

// A server is sent as an address when it reads as a dotted IPv4 address, else as a name with its flag bit.
bool Servidor(CSecaoTransferencia& s, const TServidor<E>& l, QString& servidor) {
    CAcessoRegistradores& a = s.Acesso();
    if (s.Escrita() ? VerificarTextoIP(servidor) : !a.LerBitIndicadores(l.bit))
        return EnderecoIP(s, l.registradorIP, servidor);
    if (s.Escrita()) a.DefinirBitIndicador(l.bit);
    return s.Texto(l.registradorNome, RegistradoresNome, servidor);
}

// A user name split over two register groups; the split is by the device's 8-bit characters.
bool Usuario(CSecaoTransferencia& s, const TUsuario<E>& l, QString& usuario) {
    const QByteArray bytes = CCodificacaoRegistradores::TextoParaBytes(usuario);
    QString primeira = CCodificacaoRegistradores::BytesParaTexto(bytes.left(2 * l.tamanho));
    QString resto = CCodificacaoRegistradores::BytesParaTexto(bytes.mid(2 * l.tamanho));
    if (!s.Texto(l.registrador, l.tamanho, primeira) || !s.Texto(l.registradorResto, l.tamanhoResto, resto))
        return false;
    if (!s.Escrita()) usuario = primeira + resto;
    return true;
}

// The upload time goes as hours and minutes; a register that holds no time of day reads as the
// computer's time of day.
bool Horario(CSecaoTransferencia& s, int registrador, double& horario) {
    CAcessoRegistradores& a = s.Acesso();
    if (s.Escrita()) {
        const QTime hora = CDataHora::ParaHora(horario);
        return hora.isValid() && a.EscreverHora(hora.toString(QStringLiteral("HH:mm:ss")), registrador, 1);
    }
    const auto campos =
        CCodificacaoRegistradores::DividirCampos(a.LerHora(registrador, 1), CCodificacaoRegistradores::SeparadorHora);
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
bool Destinatarios(CSecaoTransferencia& s, const TDestinatarios& l, QStringList& lista) {
    int32_t quantidade = static_cast<int32_t>(lista.size());
    if (!s.Escrita()) lista.clear();
    if (!s.Inteiro(l.registradorQuantidade, quantidade)) return false;
    for (std::size_t k = 0; k < LimitarContagem(quantidade, NumSlotsDestinatarios); ++k) {
        QString nome = s.Escrita() ? lista[qsizetype(k)] : QString();
        if (!s.Texto(l.registrador + RegistradoresNome * static_cast<int>(k), RegistradoresNome, nome)) return false;
        if (!s.Escrita() && !nome.isEmpty()) lista.append(nome);
    }
    return true;
}

}  // namespace

// The enable word first. A read stores every value as it arrives, and a service that reads as off keeps
// its settings as they were. A write collects the flag word while it goes and sends it last, so a write
// that fails part-way leaves the device's flag word as it was.
bool CTransferenciaSecoes::Transferir(CSecaoTransferencia& s, E& e) {
    CAcessoRegistradores& a = s.Acesso();
    const bool escrita = s.Escrita();
    if (escrita) {
        // Recipient slots end where the SNMP settings begin: a longer list is refused before anything is
        // sent.
        if (!e.DesabilitarTodosServicos && e.HabilitarSMTP &&
            e.Destinatarios.size() > static_cast<qsizetype>(NumSlotsDestinatarios))
            return false;
        a.LimparIndicadores();
    }
    bool habilitada = !e.DesabilitarTodosServicos;
    if (!s.Inteiro(RegInterfaceHabilitada, habilitada)) return false;
    e.DesabilitarTodosServicos = !habilitada;
    if (escrita) {
        CSecaoTransferencia::ProcessarMensagens();
        // Only the service switches go off; the addresses and the flag word keep what the device holds.
        if (e.DesabilitarTodosServicos)
            return s.EscreverInteiro(RegSNMP, 0) && s.EscreverInteiro(RegModbusTCP, 0) &&
                   s.EscreverInteiro(RegHTTP, 0) && s.EscreverInteiro(RegSMTP, 0);
    }

    const TProprios proprios{
        [&](const TEnderecoIP<E>& l, E& r) { return EnderecoIP(s, l.registrador, r.*l.membro); },
        [&](const TServidor<E>& l, E& r) { return Servidor(s, l, r.*l.membro); },
        [&](const TUsuario<E>& l, E& r) { return Usuario(s, l, r.*l.membro); },
        [&](const THorario<E>& l, E& r) { return Horario(s, l.registrador, r.*l.membro); },
        [&](const TDestinatarios& l, E& r) { return Destinatarios(s, l, r.Destinatarios); },
        [&](const TBitIndicador<E>& l, E& r) {
            if (!escrita)
                r.*l.membro = a.LerBitIndicadores(l.bit);
            else if (r.*l.membro)
                a.DefinirBitIndicador(l.bit);
            return true;
        },
        [&](const TModbusTCP& l, E& r) {
            int32_t palavra = (r.HabilitarModbusTCP ? 1 : 0) | (r.GatewayModbusTCP ? 2 : 0);
            if (!s.Inteiro(l.registrador, palavra, true)) return false;
            r.HabilitarModbusTCP = (palavra & 1) != 0;
            r.GatewayModbusTCP = (palavra & 2) != 0;
            return true;
        },
        [escrita](TPausa, E&) {
            if (escrita) CSecaoTransferencia::ProcessarMensagens();
            return true;
        },
    };
    return Percorrer(s, e, CamposRegistradores::InterfaceEthernet, proprios) && (!escrita || a.EscreverIndicadores());
}
