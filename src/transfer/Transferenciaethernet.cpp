// The Ethernet interface and its network services, registers 5497-6031, by the register table
// (transfer/Camposregistradores.h) after the enable word. Most of the block is conditional: a service's
// settings travel only while its switch is on, and the three servers that may be named either way
// (upload, SMTP, traps) go as an IPv4 address or as a host name, which one being told by a bit of the flag
// word 5507. The rows of kinds of its own are carried here.
//
// Passwords and the SNMP community go to the device as they stand (it needs them in the clear); they are
// never written anywhere else.

#include "transfer/Transferenciasecoes.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Verificaconsistencias.h"
#include "link/Acessoregistradores.h"
#include "link/Codificacaoregistradores.h"
#include "transfer/Camposregistradores.h"
#include "transfer/Secaotransferencia.h"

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

// A server is sent as an address when it reads as a dotted IPv4 address, else as a name with its flag bit.
bool EscreverServidor(CAcessoRegistradores& a, const QString& servidor, int regIP, int regNome, int bit) {
    if (VerificarTextoIP(servidor)) return a.EscreverEnderecoIP(servidor, regIP, 2);
    a.DefinirBitIndicador(bit);
    return a.EscreverTexto(servidor, regNome, RegistradoresNome);
}

QString LerServidor(CAcessoRegistradores& a, int regIP, int regNome, int bit) {
    return a.LerBitIndicadores(bit) ? a.LerTexto(regNome, RegistradoresNome) : a.LerEnderecoIP(regIP, 2);
}

// A user name split over two register groups; the split is by the device's 8-bit characters.
bool EscreverUsuario(CAcessoRegistradores& a, const QString& usuario, int reg1, int n1, int reg2, int n2) {
    const QByteArray bytes = CCodificacaoRegistradores::TextoParaBytes(usuario);
    return a.EscreverTexto(CCodificacaoRegistradores::BytesParaTexto(bytes.left(2 * n1)), reg1, n1) &&
           a.EscreverTexto(CCodificacaoRegistradores::BytesParaTexto(bytes.mid(2 * n1)), reg2, n2);
}

QString LerUsuario(CAcessoRegistradores& a, int reg1, int n1, int reg2, int n2) {
    const QString primeira = a.LerTexto(reg1, n1);
    return primeira + a.LerTexto(reg2, n2);
}

// The upload time goes as hours and minutes.
bool EscreverHorario(CAcessoRegistradores& a, double horario, int registrador) {
    const QTime hora = CDataHora::ParaHora(horario);
    if (!hora.isValid()) return false;
    return a.EscreverHora(hora.toString(QStringLiteral("HH:mm:ss")), registrador, 1);
}

// A register that holds no time of day gives the computer's time of day.
double LerHorario(CAcessoRegistradores& a, int registrador) {
    const auto campos =
        CCodificacaoRegistradores::DividirCampos(a.LerHora(registrador, 1), CCodificacaoRegistradores::SeparadorHora);
    if (campos && campos->size() >= 2) {
        const QTime hora(campos->at(0), campos->at(1), campos->size() > 2 ? campos->at(2) : 0);
        if (hora.isValid()) return CDataHora::DeHora(hora);
    }
    return CDataHora::DeHora(CRelogio::Agora().time());
}

bool EscreverEthernet(CSecaoTransferencia& s, const E& e) {
    CAcessoRegistradores& a = s.Acesso();
    a.LimparIndicadores();
    if (!s.EscreverBooleano(RegInterfaceHabilitada, !e.DesabilitarTodosServicos)) return false;
    CSecaoTransferencia::ProcessarMensagens();

    if (e.DesabilitarTodosServicos) {
        // Only the service switches go off; the addresses and the flag word keep what the device holds.
        return s.EscreverBooleano(RegSNMP, false) && s.EscreverInteiro(RegModbusTCP, 0) &&
               s.EscreverBooleano(RegHTTP, false) && s.EscreverBooleano(RegSMTP, false);
    }

    const TProprios proprios{
        [&a](const TEnderecoIP<E>& l, const E& r) { return a.EscreverEnderecoIP(r.*l.membro, l.registrador, 2); },
        [&a](const TServidor<E>& l, const E& r) {
            return EscreverServidor(a, r.*l.membro, l.registradorIP, l.registradorNome, l.bit);
        },
        [&a](const TUsuario<E>& l, const E& r) {
            return EscreverUsuario(a, r.*l.membro, l.registrador, l.tamanho, l.registradorResto, l.tamanhoResto);
        },
        [&a](const THorario<E>& l, const E& r) { return EscreverHorario(a, r.*l.membro, l.registrador); },
        [&a](const TBitIndicador<E>& l, const E& r) {
            if (r.*l.membro) a.DefinirBitIndicador(l.bit);
            return true;
        },
        [&s, &a](const TDestinatarios& l, const E& r) {
            if (!s.EscreverInteiro(l.registradorQuantidade, static_cast<int32_t>(r.Destinatarios.size()))) return false;
            // The caller has made sure that the list fits the device's slots.
            for (qsizetype k = 0; k < r.Destinatarios.size(); ++k)
                if (!a.EscreverTexto(r.Destinatarios[k], l.registrador + RegistradoresNome * static_cast<int>(k),
                                     RegistradoresNome))
                    return false;
            return true;
        },
        [&s](const TModbusTCP& l, const E& r) {
            return s.EscreverInteiro(l.registrador, (r.HabilitarModbusTCP ? 1 : 0) | (r.GatewayModbusTCP ? 2 : 0));
        },
        [](TPausa, const E&) {
            CSecaoTransferencia::ProcessarMensagens();
            return true;
        },
    };
    return EscreverCampos(s, e, CamposRegistradores::InterfaceEthernet, proprios) && a.EscreverIndicadores();
}

// Stores every value as it arrives; a service that reads as off keeps its settings as they were.
bool LerEthernet(CSecaoTransferencia& s, E& e) {
    CAcessoRegistradores& a = s.Acesso();
    bool interfaceHabilitada = false;
    if (!s.LerBooleano(RegInterfaceHabilitada, interfaceHabilitada)) return false;
    e.DesabilitarTodosServicos = !interfaceHabilitada;

    // The reads that cannot fail store their value and go on.
    const auto guardar = [](auto& membro, auto valor) {
        membro = std::move(valor);
        return true;
    };
    const TProprios proprios{
        [&](const TEnderecoIP<E>& l, E& r) { return guardar(r.*l.membro, a.LerEnderecoIP(l.registrador, 2)); },
        [&](const TServidor<E>& l, E& r) {
            return guardar(r.*l.membro, LerServidor(a, l.registradorIP, l.registradorNome, l.bit));
        },
        [&](const TUsuario<E>& l, E& r) {
            return guardar(r.*l.membro, LerUsuario(a, l.registrador, l.tamanho, l.registradorResto, l.tamanhoResto));
        },
        [&](const THorario<E>& l, E& r) { return guardar(r.*l.membro, LerHorario(a, l.registrador)); },
        [&](const TBitIndicador<E>& l, E& r) { return guardar(r.*l.membro, a.LerBitIndicadores(l.bit)); },
        [&s, &a](const TDestinatarios& l, E& r) {
            r.Destinatarios.clear();
            int32_t quantidade = 0;
            if (!s.LerInteiro(l.registradorQuantidade, quantidade)) return false;
            // Never past the last slot, whatever count the device gives; a negative count reads none.
            const std::size_t ocupados = LimitarContagem(quantidade, NumSlotsDestinatarios);
            for (std::size_t k = 0; k < ocupados; ++k) {
                const QString destinatario =
                    a.LerTexto(l.registrador + RegistradoresNome * static_cast<int>(k), RegistradoresNome);
                if (!destinatario.isEmpty()) r.Destinatarios.append(destinatario);
            }
            return true;
        },
        [&s](const TModbusTCP& l, E& r) {
            int32_t modbusTCP = 0;
            if (!s.LerInteiroSemSinal(l.registrador, modbusTCP)) return false;
            r.HabilitarModbusTCP = (modbusTCP & 1) != 0;
            r.GatewayModbusTCP = (modbusTCP & 2) != 0;
            return true;
        },
        [](TPausa, E&) { return true; },
    };
    return LerCampos(s, e, CamposRegistradores::InterfaceEthernet, proprios);
}

}  // namespace

bool CTransferenciaSecoes::EscreverInterfaceEthernet(T_interf_ethernet ethernet) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    // Recipient slots end where the SNMP settings begin: a longer list is refused before anything is sent.
    if (!ethernet.DesabilitarTodosServicos && ethernet.HabilitarSMTP &&
        ethernet.Destinatarios.size() > static_cast<qsizetype>(NumSlotsDestinatarios))
        return false;
    return secao.Concluir(EscreverEthernet(secao, ethernet));
}

bool CTransferenciaSecoes::LerInterfaceEthernet() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(LerEthernet(secao, m_Atual.InterfaceEthernet));
}
