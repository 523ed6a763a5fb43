// The Ethernet interface and its network services, registers 5497-6031. Most of the block is
// conditional: a service's settings travel only while its switch is on, and the three servers that may be
// named either way (upload, SMTP, traps) go as an IPv4 address or as a host name, which one being told by
// a bit of the flag word 5507. The flag word is collected while the write goes and sent last, so a write
// that fails part-way leaves the device's flag word as it was.
//
// Passwords and the SNMP community go to the device as they stand (it needs them in the clear); they are
// never written anywhere else.

#include "config/Gerenciadorconfiguracao.h"

#include "core/Datahora.h"
#include "core/Espera.h"
#include "core/Verificaconsistencias.h"
#include "link/Acessoregistros.h"
#include "link/Codificacaoregistros.h"
#include "transfer/Secaotransferencia.h"

namespace {

constexpr int RegInterfaceHabilitada = 5497;
constexpr int RegIPAuto = 5498;
constexpr int RegEnderecoIP = 5499;
constexpr int RegMascara = 5501;
constexpr int RegGateway = 5503;
constexpr int RegServidorDNS = 5505;

constexpr int RegFTP = 5508;
constexpr int RegPortaFTP = 5509;
constexpr int RegUsuarioFTP = 5510;  // characters 1-10
constexpr int RegSenhaFTP = 5515;
constexpr int RegUsuarioFTPResto = 5992;  // characters 11-50

constexpr int RegColeta = 5520;
constexpr int RegUsuarioColeta = 5521;  // characters 1-10
constexpr int RegSenhaColeta = 5526;
constexpr int RegIPColeta = 5531;
constexpr int RegPortaColeta = 5533;
constexpr int RegNomeColeta = 5534;
constexpr int RegHorarioColeta = 5559;
constexpr int RegUsuarioColetaResto = 6012;  // characters 11-50

constexpr int RegSMTP = 5562;
constexpr int RegTitulo = 5563;
constexpr int RegMensagem = 5579;
constexpr int RegIPSMTP = 5611;
constexpr int RegPortaSMTP = 5613;
constexpr int RegNomeSMTP = 5614;
constexpr int RegUsuarioSMTP = 5639;  // characters 1-20
constexpr int RegSenhaSMTP = 5649;
constexpr int RegRemetente = 5655;
constexpr int RegNumDestinatarios = 5680;
constexpr int RegDestinatarios = 5681;     // slot k at 5681 + 25k
constexpr int RegUsuarioSMTPResto = 5977;  // characters 21-50

constexpr int RegSNMP = 5931;
constexpr int RegPortaSNMP = 5932;
constexpr int RegComunidade = 5933;
constexpr int RegTraps = 5941;
constexpr int RegIPTraps = 5942;
constexpr int RegNomeTraps = 5944;
constexpr int RegPortaTraps = 5969;

constexpr int RegHTTP = 5972;
constexpr int RegPortaHTTP = 5973;
constexpr int RegIntervaloHTTP = 5974;
constexpr int RegModbusTCP = 5975;
constexpr int RegPortaModbusTCP = 5976;

// Flag word bits: which servers are host names, and the DNS switches.
constexpr int BitNomeColeta = 0;
constexpr int BitNomeSMTP = 1;
constexpr int BitNomeTraps = 2;
constexpr int BitDNS = 6;
constexpr int BitDNSAuto = 7;

constexpr int RegistrosNome = 25;      // a host name, a sender or a recipient: 50 characters
constexpr int RegistrosSenha = 5;      // FTP and upload passwords: 10 characters
constexpr int RegistrosSenhaSMTP = 6;  // 12 characters
constexpr int RegistrosUsuario = 5;    // first part of the FTP and upload user names
constexpr int RegistrosUsuarioResto = 20;
constexpr int RegistrosUsuarioSMTP = 10;
constexpr int RegistrosUsuarioSMTPResto = 15;
constexpr int RegistrosTitulo = 16;
constexpr int RegistrosMensagem = 32;
constexpr int RegistrosComunidade = 8;

// The device has ten recipient slots; the register after the last one is the SNMP switch.
constexpr std::size_t NumSlotsDestinatarios = 10;

void RodarLacoMensagens() { CSecaoTransferencia::ProcessarMensagens(); }

// A server is sent as an address when it reads as a dotted IPv4 address, else as a name with its flag bit.
bool EscreverServidor(CAcessoRegistros& a, const QString& servidor, int regIP, int regNome, int bit) {
    if (VerificarTextoIP(servidor)) return a.EscreverEnderecoIP(servidor, regIP, 2);
    a.DefinirBitIndicador(bit);
    return a.EscreverTexto(servidor, regNome, RegistrosNome);
}

QString LerServidor(CAcessoRegistros& a, int regIP, int regNome, int bit) {
    return a.LerBitIndicadores(bit) ? a.LerTexto(regNome, RegistrosNome) : a.LerEnderecoIP(regIP, 2);
}

// A user name split over two register groups; the split is by the device's 8-bit characters.
bool EscreverUsuario(CAcessoRegistros& a, const QString& usuario, int reg1, int n1, int reg2, int n2) {
    const QByteArray bytes = CCodificacaoRegistros::TextoParaBytes(usuario);
    return a.EscreverTexto(CCodificacaoRegistros::BytesParaTexto(bytes.left(2 * n1)), reg1, n1) &&
           a.EscreverTexto(CCodificacaoRegistros::BytesParaTexto(bytes.mid(2 * n1)), reg2, n2);
}

QString LerUsuario(CAcessoRegistros& a, int reg1, int n1, int reg2, int n2) {
    const QString primeira = a.LerTexto(reg1, n1);
    return primeira + a.LerTexto(reg2, n2);
}

// The upload time goes as hours and minutes.
bool EscreverHorario(CAcessoRegistros& a, double horario) {
    const QTime hora = CDataHora::ParaHora(horario);
    if (!hora.isValid()) return false;
    return a.EscreverHora(hora.toString(QStringLiteral("HH:mm:ss")), RegHorarioColeta, 1);
}

// A register that holds no time of day gives the computer's time of day.
double LerHorario(CAcessoRegistros& a) {
    const auto campos =
        CCodificacaoRegistros::DividirCampos(a.LerHora(RegHorarioColeta, 1), CCodificacaoRegistros::SeparadorHora);
    if (campos && campos->size() >= 2) {
        const QTime hora(campos->at(0), campos->at(1), campos->size() > 2 ? campos->at(2) : 0);
        if (hora.isValid()) return CDataHora::DeHora(hora);
    }
    return CDataHora::DeHora(CRelogio::Agora().time());
}

bool EscreverEthernet(CSecaoTransferencia& s, const T_interf_ethernet& e) {
    CAcessoRegistros& a = s.Acesso();
    a.LimparIndicadores();
    if (!s.EscreverBooleano(RegInterfaceHabilitada, !e.DesabilitarTodosServicos)) return false;
    RodarLacoMensagens();

    if (e.DesabilitarTodosServicos) {
        // Only the service switches go off; the addresses and the flag word keep what the device holds.
        return s.EscreverBooleano(RegSNMP, false) && s.EscreverInteiro(RegModbusTCP, 0) &&
               s.EscreverBooleano(RegHTTP, false) && s.EscreverBooleano(RegSMTP, false);
    }

    if (!s.EscreverBooleano(RegIPAuto, e.ConfigIPAuto)) return false;
    if (!e.ConfigIPAuto) {
        if (!a.EscreverEnderecoIP(e.EnderecoIP, RegEnderecoIP, 2) ||
            !a.EscreverEnderecoIP(e.MascaraSubRede, RegMascara, 2) || !a.EscreverEnderecoIP(e.Gateway, RegGateway, 2))
            return false;
    }
    if (e.DnsEnable) a.DefinirBitIndicador(BitDNS);
    if (e.ConfigDNSAuto) a.DefinirBitIndicador(BitDNSAuto);
    if (e.DnsEnable && !e.ConfigDNSAuto && !a.EscreverEnderecoIP(e.ServidorDNS, RegServidorDNS, 2)) return false;
    RodarLacoMensagens();

    if (!s.EscreverBooleano(RegFTP, e.AcessoArquivosFTP)) return false;
    if (e.AcessoArquivosFTP) {
        if (!EscreverUsuario(a, e.UsuarioFTP, RegUsuarioFTP, RegistrosUsuario, RegUsuarioFTPResto,
                             RegistrosUsuarioResto) ||
            !a.EscreverTexto(e.SenhaFTP, RegSenhaFTP, RegistrosSenha) || !s.EscreverInteiro(RegPortaFTP, e.PortaFTP))
            return false;
    }

    if (!s.EscreverBooleano(RegColeta, e.EnvioColetaDiaria)) return false;
    if (e.EnvioColetaDiaria) {
        if (!s.EscreverInteiro(RegPortaColeta, e.PortaColetaDiaria) ||
            !EscreverServidor(a, e.EnderecoIPColetaDiaria, RegIPColeta, RegNomeColeta, BitNomeColeta) ||
            !EscreverUsuario(a, e.UsuarioColetaDiaria, RegUsuarioColeta, RegistrosUsuario, RegUsuarioColetaResto,
                             RegistrosUsuarioResto) ||
            !a.EscreverTexto(e.SenhaColetaDiaria, RegSenhaColeta, RegistrosSenha) || !EscreverHorario(a, e.Horario))
            return false;
    }
    RodarLacoMensagens();

    if (!s.EscreverBooleano(RegSMTP, e.HabilitarSMTP)) return false;
    if (e.HabilitarSMTP) {
        if (!EscreverServidor(a, e.EnderecoIPSMTP, RegIPSMTP, RegNomeSMTP, BitNomeSMTP) ||
            !EscreverUsuario(a, e.UsuarioSMTP, RegUsuarioSMTP, RegistrosUsuarioSMTP, RegUsuarioSMTPResto,
                             RegistrosUsuarioSMTPResto) ||
            !a.EscreverTexto(e.SenhaSMTP, RegSenhaSMTP, RegistrosSenhaSMTP) ||
            !s.EscreverInteiro(RegPortaSMTP, e.PortaSMTP) ||
            !a.EscreverTexto(e.Remetente, RegRemetente, RegistrosNome) ||
            !a.EscreverTexto(e.TituloEMail, RegTitulo, RegistrosTitulo) ||
            !s.EscreverInteiro(RegNumDestinatarios, static_cast<int32_t>(e.Destinatarios.size())))
            return false;
        // The caller has made sure that the list fits the device's slots.
        for (qsizetype k = 0; k < e.Destinatarios.size(); ++k)
            if (!a.EscreverTexto(e.Destinatarios[k], RegDestinatarios + RegistrosNome * static_cast<int>(k),
                                 RegistrosNome))
                return false;
        if (!a.EscreverTexto(e.Mensagem, RegMensagem, RegistrosMensagem)) return false;
    }
    RodarLacoMensagens();

    if (!s.EscreverBooleano(RegHTTP, e.HabilitarHTTP)) return false;
    if (e.HabilitarHTTP) {
        if (!s.EscreverInteiro(RegPortaHTTP, e.PortaHTTP) ||
            !s.EscreverInteiro(RegIntervaloHTTP, e.IntervaloAtualizacaoHTTP))
            return false;
    }
    RodarLacoMensagens();

    if (!s.EscreverInteiro(RegModbusTCP, (e.HabilitarModbusTCP ? 1 : 0) | (e.GatewayModbusTCP ? 2 : 0))) return false;
    if (e.HabilitarModbusTCP && !s.EscreverInteiro(RegPortaModbusTCP, e.PortaModbusTCP)) return false;
    RodarLacoMensagens();

    if (!s.EscreverBooleano(RegSNMP, e.HabilitarSNMP)) return false;
    if (e.HabilitarSNMP) {
        // The trap destination goes whenever SNMP is on, traps or not.
        if (!a.EscreverTexto(e.ComunidadePublica, RegComunidade, RegistrosComunidade) ||
            !s.EscreverInteiro(RegPortaSNMP, e.PortaLeituraSNMP) ||
            !s.EscreverBooleano(RegTraps, e.HabilitarEnvioTraps) ||
            !EscreverServidor(a, e.EnderecoIPTraps, RegIPTraps, RegNomeTraps, BitNomeTraps) ||
            !s.EscreverInteiro(RegPortaTraps, e.PortaTraps))
            return false;
    }

    return a.EscreverIndicadores();
}

// Stores every value as it arrives; a service that reads as off keeps its settings as they were.
bool LerEthernet(CSecaoTransferencia& s, T_interf_ethernet& e) {
    CAcessoRegistros& a = s.Acesso();
    bool interfaceHabilitada = false;
    if (!s.LerBooleano(RegInterfaceHabilitada, interfaceHabilitada)) return false;
    e.DesabilitarTodosServicos = !interfaceHabilitada;

    if (!s.LerBooleano(RegIPAuto, e.ConfigIPAuto)) return false;
    if (!e.ConfigIPAuto) {
        e.EnderecoIP = a.LerEnderecoIP(RegEnderecoIP, 2);
        e.MascaraSubRede = a.LerEnderecoIP(RegMascara, 2);
        e.Gateway = a.LerEnderecoIP(RegGateway, 2);
    }
    e.DnsEnable = a.LerBitIndicadores(BitDNS);
    e.ConfigDNSAuto = a.LerBitIndicadores(BitDNSAuto);
    if (e.DnsEnable && !e.ConfigDNSAuto) e.ServidorDNS = a.LerEnderecoIP(RegServidorDNS, 2);

    if (!s.LerBooleano(RegFTP, e.AcessoArquivosFTP)) return false;
    if (e.AcessoArquivosFTP) {
        e.UsuarioFTP = LerUsuario(a, RegUsuarioFTP, RegistrosUsuario, RegUsuarioFTPResto, RegistrosUsuarioResto);
        e.SenhaFTP = a.LerTexto(RegSenhaFTP, RegistrosSenha);
        if (!s.LerInteiroSemSinal(RegPortaFTP, e.PortaFTP)) return false;
    }

    if (!s.LerBooleano(RegColeta, e.EnvioColetaDiaria)) return false;
    if (e.EnvioColetaDiaria) {
        if (!s.LerInteiroSemSinal(RegPortaColeta, e.PortaColetaDiaria)) return false;
        e.EnderecoIPColetaDiaria = LerServidor(a, RegIPColeta, RegNomeColeta, BitNomeColeta);
        e.UsuarioColetaDiaria =
            LerUsuario(a, RegUsuarioColeta, RegistrosUsuario, RegUsuarioColetaResto, RegistrosUsuarioResto);
        e.SenhaColetaDiaria = a.LerTexto(RegSenhaColeta, RegistrosSenha);
        e.Horario = LerHorario(a);
    }

    if (!s.LerBooleano(RegSMTP, e.HabilitarSMTP)) return false;
    if (e.HabilitarSMTP) {
        e.EnderecoIPSMTP = LerServidor(a, RegIPSMTP, RegNomeSMTP, BitNomeSMTP);
        e.UsuarioSMTP =
            LerUsuario(a, RegUsuarioSMTP, RegistrosUsuarioSMTP, RegUsuarioSMTPResto, RegistrosUsuarioSMTPResto);
        e.SenhaSMTP = a.LerTexto(RegSenhaSMTP, RegistrosSenhaSMTP);
        if (!s.LerInteiroSemSinal(RegPortaSMTP, e.PortaSMTP)) return false;
        e.Remetente = a.LerTexto(RegRemetente, RegistrosNome);
        e.TituloEMail = a.LerTexto(RegTitulo, RegistrosTitulo);
        e.Destinatarios.clear();
        int32_t quantidade = 0;
        if (!s.LerInteiro(RegNumDestinatarios, quantidade)) return false;
        // Never past the last slot, whatever count the device gives; a negative count reads none.
        const std::size_t ocupados = LimitarContagem(quantidade, NumSlotsDestinatarios);
        for (std::size_t k = 0; k < ocupados; ++k) {
            const QString destinatario =
                a.LerTexto(RegDestinatarios + RegistrosNome * static_cast<int>(k), RegistrosNome);
            if (!destinatario.isEmpty()) e.Destinatarios.append(destinatario);
        }
        e.Mensagem = a.LerTexto(RegMensagem, RegistrosMensagem);
    }

    if (!s.LerBooleano(RegHTTP, e.HabilitarHTTP)) return false;
    if (e.HabilitarHTTP) {
        if (!s.LerInteiroSemSinal(RegPortaHTTP, e.PortaHTTP) ||
            !s.LerInteiro(RegIntervaloHTTP, e.IntervaloAtualizacaoHTTP))
            return false;
    }

    int32_t modbusTCP = 0;
    if (!s.LerInteiroSemSinal(RegModbusTCP, modbusTCP)) return false;
    e.HabilitarModbusTCP = (modbusTCP & 1) != 0;
    e.GatewayModbusTCP = (modbusTCP & 2) != 0;
    if (e.HabilitarModbusTCP && !s.LerInteiroSemSinal(RegPortaModbusTCP, e.PortaModbusTCP)) return false;

    if (!s.LerBooleano(RegSNMP, e.HabilitarSNMP)) return false;
    if (e.HabilitarSNMP) {
        e.ComunidadePublica = a.LerTexto(RegComunidade, RegistrosComunidade);
        if (!s.LerInteiroSemSinal(RegPortaSNMP, e.PortaLeituraSNMP) || !s.LerBooleano(RegTraps, e.HabilitarEnvioTraps))
            return false;
        e.EnderecoIPTraps = LerServidor(a, RegIPTraps, RegNomeTraps, BitNomeTraps);
        if (!s.LerInteiroSemSinal(RegPortaTraps, e.PortaTraps)) return false;
    }
    return true;
}

}  // namespace

bool CGerenciadorConfiguracao::SaveInterfaceEthernet(T_interf_ethernet ethernet) {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    // Recipient slots end where the SNMP settings begin: a longer list is refused before anything is sent.
    if (!ethernet.DesabilitarTodosServicos && ethernet.HabilitarSMTP &&
        ethernet.Destinatarios.size() > static_cast<qsizetype>(NumSlotsDestinatarios))
        return false;
    return secao.Concluir(EscreverEthernet(secao, ethernet));
}

bool CGerenciadorConfiguracao::LoadInterfaceEthernet() {
    CSecaoTransferencia secao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura);
    if (!secao.VerificarLigacao()) return secao.ResultadoSemLigacao();
    return secao.Concluir(LerEthernet(secao, m_Atual.InterfaceEthernet));
}
