/*
 * Rules of the Ethernet interface page: the record shown as a form, per-service checks that store
 * as they go, a plain store for the commit, and helpers for the SMTP message text and the
 * recipient list. AvancarInterfaceEthernet runs six service checks in a fixed order and stops at
 * the first refusal, naming its index in servico; each check stores a group of fields once that
 * group passes, so services checked before a refusal are already stored. Port and interval texts
 * go through ArmazenarNumero, where an empty text resets to the default configuration's value.
 * OrigensPorEndereco and ComporOrigens build origin lists (new position to old position, or -1)
 * that RemapearEmailsAlarmes applies to the alarms' recipient bit masks.
 */
#include "editor/Regrasethernet.h"

#include "core/Datahora.h"
#include "core/Verificaconsistencias.h"

#include <cstdint>

namespace {

using R = T_resultado_pagina;

bool LerInteiro(const QString& texto, int32_t& valor) {
    // The text is trimmed and read in base 10, so decimals such as "2,5" do not read.
    bool ok = false;
    const int lido = texto.trimmed().toInt(&ok, 10);
    // On failure valor is left untouched, which is what lets ArmazenarNumero keep the stored value
    // for a text that does not read.
    if (ok) valor = lido;
    return ok;
}

// A field that must not be empty (a text, or a number the device takes in any range).
bool VerificarPreenchido(const QString& texto) { return VerificarTextoNumerico(texto, 1, 0.0f, 0.0f, false, true); }

// A number field that must be present and read as a whole number; no range.
bool VerificarNumeroPreenchido(const QString& texto) {
    int32_t valor = 0;
    return VerificarPreenchido(texto) && LerInteiro(texto, valor);
}

// A number field within a range. The range check reads decimals as well ("2,5"), but the device takes
// whole numbers only.
bool VerificarNumeroNaFaixa(const QString& texto, int minimo, int maximo) {
    int32_t valor = 0;
    // Both tests must pass: a decimal within the bounds passes the range check but fails
    // LerInteiro, and a whole number past maximo reads but fails the bounds.
    return VerificarTextoNumerico(texto, 1, float(minimo), float(maximo), true, true) && LerInteiro(texto, valor) &&
           valor >= minimo && valor <= maximo;
}

// A number field of a service that may be off: an empty text is the member's default (a new
// configuration's), a text that is no whole number keeps what the record held.
void ArmazenarNumero(const QString& texto, int32_t T_interf_ethernet::*membro, T_interf_ethernet& r) {
    if (texto.isEmpty()) {
        // The member pointer picks the same field in the defaults, so clearing a port field
        // restores the default port instead of storing 0.
        r.*membro = ValoresPadrao().InterfaceEthernet.*membro;
        return;
    }
    // The result is ignored: a text that does not read leaves r.*membro as it was.
    LerInteiro(texto, r.*membro);
}

void ArmazenarTCPIP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.ConfigIPAuto = f.ipAuto;
    // The addresses are stored even when ipAuto is on, exactly as the form holds them.
    r.EnderecoIP = f.enderecoIP;
    r.MascaraSubRede = f.mascara;
    r.Gateway = f.gateway;
}

void ArmazenarDNS(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.DnsEnable = !f.naoUtilizarDNS;
    r.ConfigDNSAuto = f.dnsAuto;
    r.ServidorDNS = f.servidorDNS;
}

void ArmazenarAcessoFTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.AcessoArquivosFTP = f.acessoFTP;
    r.UsuarioFTP = f.usuarioFTP;
    r.SenhaFTP = f.senhaFTP;
    ArmazenarNumero(f.portaFTP, &T_interf_ethernet::PortaFTP, r);
}

void ArmazenarColetaDiaria(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.EnvioColetaDiaria = f.envioColeta;
    r.EnderecoIPColetaDiaria = f.enderecoColeta;
    ArmazenarNumero(f.portaColeta, &T_interf_ethernet::PortaColetaDiaria, r);
    r.UsuarioColetaDiaria = f.usuarioColeta;
    r.SenhaColetaDiaria = f.senhaColeta;
    // The picker's time replaces the stored one only when hour or minute differ; an invalid picker
    // keeps the stored time.
    r.Horario = HorarioColetaArmazenado(f.horario, r.Horario);
}

void ArmazenarSMTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.HabilitarSMTP = f.smtp;
    r.EnderecoIPSMTP = f.servidorSMTP;
    r.UsuarioSMTP = f.usuarioSMTP;
    r.SenhaSMTP = f.senhaSMTP;
    ArmazenarNumero(f.portaSMTP, &T_interf_ethernet::PortaSMTP, r);
    r.Remetente = f.remetente;
    r.TituloEMail = f.titulo;
    // Stored in the device's form: trailing breaks dropped, every break as CR LF.
    r.Mensagem = MemoParaMensagem(f.mensagem);
}

void ArmazenarSNMP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.HabilitarSNMP = f.snmp;
    r.ComunidadePublica = f.comunidade;
    ArmazenarNumero(f.portaSNMP, &T_interf_ethernet::PortaLeituraSNMP, r);
    r.HabilitarEnvioTraps = f.traps;
    r.EnderecoIPTraps = f.enderecoTraps;
    ArmazenarNumero(f.portaTraps, &T_interf_ethernet::PortaTraps, r);
}

void ArmazenarHTTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.HabilitarHTTP = f.http;
    ArmazenarNumero(f.portaHTTP, &T_interf_ethernet::PortaHTTP, r);
    ArmazenarNumero(f.intervaloHTTP, &T_interf_ethernet::IntervaloAtualizacaoHTTP, r);
}

void ArmazenarModbusTCP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    r.HabilitarModbusTCP = f.modbusTCP;
    ArmazenarNumero(f.portaModbusTCP, &T_interf_ethernet::PortaModbusTCP, r);
    r.GatewayModbusTCP = f.gatewayModbus;
}

}  // namespace

QTime HorarioColetaPadrao() { return CDataHora::ParaHora(ValoresPadrao().InterfaceEthernet.Horario); }

T_form_interface_ethernet FormInterfaceEthernet(const T_interf_ethernet& r, int32_t modoSerial) {
    T_form_interface_ethernet f;
    f.desabilitarTodos = r.DesabilitarTodosServicos;

    f.ipAuto = r.ConfigIPAuto;
    f.enderecoIP = r.EnderecoIP;
    f.mascara = r.MascaraSubRede;
    f.gateway = r.Gateway;
    f.naoUtilizarDNS = !r.DnsEnable;
    f.dnsAuto = r.ConfigIPAuto;
    f.servidorDNS = r.ServidorDNS;

    f.acessoFTP = r.AcessoArquivosFTP;
    f.usuarioFTP = r.UsuarioFTP;
    f.senhaFTP = r.SenhaFTP;
    // Numbers are shown in plain decimal, so the form reads back what ArmazenarNumero would store.
    f.portaFTP = QString::number(r.PortaFTP);
    f.envioColeta = r.EnvioColetaDiaria;
    f.enderecoColeta = r.EnderecoIPColetaDiaria;
    f.portaColeta = QString::number(r.PortaColetaDiaria);
    f.usuarioColeta = r.UsuarioColetaDiaria;
    f.senhaColeta = r.SenhaColetaDiaria;
    f.horario = CDataHora::ParaHora(r.Horario);

    f.smtp = r.HabilitarSMTP;
    f.servidorSMTP = r.EnderecoIPSMTP;
    f.portaSMTP = QString::number(r.PortaSMTP);
    f.usuarioSMTP = r.UsuarioSMTP;
    f.senhaSMTP = r.SenhaSMTP;
    f.remetente = r.Remetente;
    f.titulo = r.TituloEMail;
    f.mensagem = MensagemParaMemo(r.Mensagem);

    f.snmp = r.HabilitarSNMP;
    f.comunidade = r.ComunidadePublica;
    f.portaSNMP = QString::number(r.PortaLeituraSNMP);
    f.traps = r.HabilitarEnvioTraps;
    f.enderecoTraps = r.EnderecoIPTraps;
    f.portaTraps = QString::number(r.PortaTraps);

    f.http = r.HabilitarHTTP;
    f.portaHTTP = QString::number(r.PortaHTTP);
    f.intervaloHTTP = QString::number(r.IntervaloAtualizacaoHTTP);

    f.modbusTCP = r.HabilitarModbusTCP;
    f.portaModbusTCP = QString::number(r.PortaModbusTCP);
    // The gateway box shows ticked only while the serial port is master, whatever the record
    // holds; storing that form then writes false back.
    f.gatewayModbus = modoSerial == ModoSerialMestre && r.GatewayModbusTCP;
    return f;
}

T_resultado_pagina AvancarTCPIP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    // With automatic IP the three addresses go unchecked and are still stored from the form.
    if (!f.ipAuto) {
        if (!VerificarTextoIP(f.enderecoIP)) return R::Recusado(QStringLiteral("msgHelp41"), QStringLiteral("Image10"));
        if (!VerificarTextoIP(f.mascara)) return R::Recusado(QStringLiteral("msgHelp42"), QStringLiteral("Image11"));
        if (!VerificarTextoIP(f.gateway)) return R::Recusado(QStringLiteral("msgHelp43"), QStringLiteral("Image12"));
    }
    // TCP/IP is stored before the DNS check, so a DNS refusal still keeps the addresses just
    // entered.
    ArmazenarTCPIP(f, r);
    // The DNS server must be an address only when DNS is used and not set automatically.
    if (!f.naoUtilizarDNS && !f.dnsAuto && !VerificarTextoIP(f.servidorDNS))
        return R::Recusado(QStringLiteral("msgHelp44"), QStringLiteral("Image13"));
    ArmazenarDNS(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarFTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    if (f.acessoFTP) {
        if (!VerificarPreenchido(f.usuarioFTP))
            return R::Recusado(QStringLiteral("msgHelp45"), QStringLiteral("Image14"));
        if (!VerificarPreenchido(f.senhaFTP))
            return R::Recusado(QStringLiteral("msgHelp46"), QStringLiteral("Image15"));
        if (!VerificarNumeroPreenchido(f.portaFTP))
            return R::Recusado(QStringLiteral("msgHelp47"), QStringLiteral("Image16"));
    }
    // FTP access is stored before the daily collection is checked, so a collection refusal keeps
    // it.
    ArmazenarAcessoFTP(f, r);
    if (f.envioColeta) {
        if (!VerificarPreenchido(f.enderecoColeta))
            return R::Recusado(QStringLiteral("msgHelp48"), QStringLiteral("Image17"));
        if (!VerificarNumeroPreenchido(f.portaColeta))
            return R::Recusado(QStringLiteral("msgHelp49"), QStringLiteral("Image72"));
        if (!VerificarPreenchido(f.usuarioColeta))
            return R::Recusado(QStringLiteral("msgHelp50"), QStringLiteral("Image18"));
        if (!VerificarPreenchido(f.senhaColeta))
            return R::Recusado(QStringLiteral("msgHelp51"), QStringLiteral("Image20"));
    }
    ArmazenarColetaDiaria(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarSMTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    // Switched off, the service's settings stay as they were.
    if (!f.smtp) {
        // Only the enable flag is cleared; server, port, sender, title and message keep what the
        // record held.
        r.HabilitarSMTP = false;
        return R::Aceito();
    }
    if (!VerificarPreenchido(f.servidorSMTP))
        return R::Recusado(QStringLiteral("msgHelp26"), QStringLiteral("Image28"));
    if (!VerificarNumeroPreenchido(f.portaSMTP))
        return R::Recusado(QStringLiteral("msgHelp27"), QStringLiteral("Image22"));
    if (!VerificarPreenchido(f.remetente) || !VerificarEmail(f.remetente))
        return R::Recusado(QStringLiteral("msgHelp30"), QStringLiteral("Image26"));
    if (!VerificarPreenchido(f.titulo)) return R::Recusado(QStringLiteral("msgHelp31"), QStringLiteral("Image70"));
    // The message as the device gets it: line breaks alone are no message.
    if (MemoParaMensagem(f.mensagem).isEmpty())
        return R::Recusado(QStringLiteral("msgHelp32"), QStringLiteral("Image24"));
    // The recipients come from the record, not from the form: an empty list refuses the page even
    // with every field filled.
    if (r.Destinatarios.isEmpty()) return R::Recusado(QStringLiteral("msgHelp33"), QStringLiteral("Image96"));
    ArmazenarSMTP(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarSNMP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    if (!f.snmp) {
        // As with SMTP, only the enable flag is cleared; the traps flag is not touched here.
        r.HabilitarSNMP = false;
        return R::Aceito();
    }
    if (!VerificarPreenchido(f.comunidade)) return R::Recusado(QStringLiteral("msgHelp34"), QStringLiteral("Image35"));
    if (!VerificarNumeroNaFaixa(f.portaSNMP, PortaMinima, PortaMaxima))
        return R::Recusado(QStringLiteral("msgHelp35"), QStringLiteral("Image34"));
    // The traps fields are checked only while SNMP is on.
    if (f.traps) {
        if (!VerificarPreenchido(f.enderecoTraps))
            return R::Recusado(QStringLiteral("msgHelp36"), QStringLiteral("Image38"));
        if (!VerificarNumeroNaFaixa(f.portaTraps, PortaMinima, PortaMaxima))
            return R::Recusado(QStringLiteral("msgHelp37"), QStringLiteral("Image37"));
    }
    ArmazenarSNMP(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarHTTP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    // Unlike SMTP and SNMP, the enable flag is written before the checks, so a refused HTTP page
    // already has HTTP marked on in the record.
    r.HabilitarHTTP = f.http;
    if (!f.http) return R::Aceito();
    if (!VerificarNumeroNaFaixa(f.portaHTTP, PortaMinima, PortaMaxima))
        return R::Recusado(QStringLiteral("msgHelp39"), QStringLiteral("Image36"));
    if (!VerificarNumeroNaFaixa(f.intervaloHTTP, IntervaloHTTPMinimo, IntervaloHTTPMaximo))
        return R::Recusado(QStringLiteral("msgHelp40"), QStringLiteral("Image23"));
    ArmazenarHTTP(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarModbusTCP(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    // Same as HTTP: the flag is stored even when the port is then refused.
    r.HabilitarModbusTCP = f.modbusTCP;
    if (!f.modbusTCP) return R::Aceito();
    if (!VerificarNumeroNaFaixa(f.portaModbusTCP, PortaMinima, PortaMaxima))
        return R::Recusado(QStringLiteral("msgHelp38"), QStringLiteral("Image39"));
    ArmazenarModbusTCP(f, r);
    return R::Aceito();
}

T_resultado_pagina AvancarInterfaceEthernet(const T_form_interface_ethernet& f, T_interf_ethernet& r, int& servico) {
    // -1 unless a service refuses.
    servico = -1;
    if (f.desabilitarTodos) {
        // The device switches every service off; the FTP switches keep their values for when the
        // interface comes back.
        r.DesabilitarTodosServicos = true;
        r.HabilitarSMTP = false;
        r.HabilitarHTTP = false;
        r.HabilitarModbusTCP = false;
        r.HabilitarSNMP = false;
        r.HabilitarEnvioTraps = false;
        return R::Aceito();
    }
    // Cleared before the checks run, so even a refused page leaves the services enabled.
    r.DesabilitarTodosServicos = false;
    using Verificacao = T_resultado_pagina (*)(const T_form_interface_ethernet&, T_interf_ethernet&);
    // The array's order gives the index reported in servico: 0 TCP/IP, 1 FTP, 2 SMTP, 3 SNMP, 4
    // HTTP, 5 Modbus TCP.
    static constexpr Verificacao verificacoes[NumServicosEthernet] = {AvancarTCPIP, AvancarFTP,  AvancarSMTP,
                                                                      AvancarSNMP,  AvancarHTTP, AvancarModbusTCP};
    for (int i = 0; i < NumServicosEthernet; ++i) {
        const T_resultado_pagina resultado = verificacoes[i](f, r);
        if (!resultado.aceito) {
            servico = i;
            return resultado;
        }
    }
    return R::Aceito();
}

void ArmazenarInterfaceEthernet(const T_form_interface_ethernet& f, T_interf_ethernet& r) {
    // The commit path stores every group without checks; unlike AvancarInterfaceEthernet,
    // switching everything off here only sets the flag and leaves each service's own enable flag
    // as it was.
    r.DesabilitarTodosServicos = f.desabilitarTodos;
    if (f.desabilitarTodos) return;
    ArmazenarTCPIP(f, r);
    ArmazenarDNS(f, r);
    ArmazenarAcessoFTP(f, r);
    ArmazenarColetaDiaria(f, r);
    ArmazenarSMTP(f, r);
    ArmazenarSNMP(f, r);
    ArmazenarHTTP(f, r);
    ArmazenarModbusTCP(f, r);
}

double HorarioColetaArmazenado(const QTime& picker, double armazenado) {
    // An invalid picker time keeps what was stored.
    if (!picker.isValid()) return armazenado;
    const QTime atual = CDataHora::ParaHora(armazenado);
    // Same hour and minute returns the stored value unchanged, so an untouched picker never
    // rewrites it.
    if (atual.isValid() && atual.hour() == picker.hour() && atual.minute() == picker.minute()) return armazenado;
    // Seconds are dropped: only the hour and minute are encoded.
    return CDataHora::DeHora(QTime(picker.hour(), picker.minute()));
}

QString MensagemParaMemo(const QString& mensagem) {
    QString memo = mensagem;
    // CR LF is replaced first and lone CR afterwards, so "a\r\nb" gives one break, not two.
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo.replace(u'\r', u'\n');
    return memo;
}

QString MemoParaMensagem(const QString& memo) {
    QString mensagem = MensagemParaMemo(memo);
    while (mensagem.endsWith(u'\n')) mensagem.chop(1);
    mensagem.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return mensagem;
}

int ComprimentoMensagem(const QString& memo) {
    const QString normal = MensagemParaMemo(memo);
    // Each break counts twice, since the device gets it as CR LF: "ab\ncd" is 5 characters in the
    // memo and 6 for the device.
    return int(normal.size() + normal.count(u'\n'));
}

int CaracteresQueCabem(const QString& memo, int posicao, int inserido, int limite) {
    // Nothing inserted, or a negative count, keeps nothing.
    if (inserido <= 0) return 0;
    const int comprimento = ComprimentoMensagem(memo);
    // The whole insertion fits, so all of it stays.
    if (comprimento <= limite) return inserido;
    int excesso = comprimento - limite;
    int manter = inserido;
    // Inserted characters are dropped from the end of the insertion back, a break freeing 2 and
    // any other character 1, until the excess is covered. Example: limit 10, length 12 after
    // inserting "a\nb": excess 2; dropping "b" leaves 1, dropping the break leaves -1, so 1
    // character stays.
    while (manter > 0 && excesso > 0) {
        const qsizetype i = qsizetype(posicao) + manter - 1;
        // The index is into memo as passed; a position outside it counts as an ordinary character.
        excesso -= (i >= 0 && i < memo.size() && memo.at(i) == u'\n') ? 2 : 1;
        --manter;
    }
    return manter;
}

QString TextoContagemDestinatarios(qsizetype quantidade) {
    // The count over NumDestinatarios, as "count/maximum".
    return QStringLiteral("%1/%2").arg(quantidade).arg(qsizetype(NumDestinatarios));
}

T_habilitacao_ethernet HabilitacaoEthernet(const T_form_interface_ethernet& f, int32_t modoSerial) {
    T_habilitacao_ethernet h;
    h.enderecosIP = !f.ipAuto;
    // The enable states follow the form's boxes only; no record value is read.
    h.servidorDNS = !f.dnsAuto;
    h.opcoesDNS = !f.naoUtilizarDNS;
    h.acessoFTP = f.acessoFTP;
    h.coletaDiaria = f.envioColeta;
    h.smtp = f.smtp;
    h.snmp = f.snmp;
    h.traps = f.traps;
    h.http = f.http;
    h.modbusTCP = f.modbusTCP;
    // The Modbus gateway option is usable only with Modbus TCP on and the serial port as master,
    // the same rule FormInterfaceEthernet applies to its value.
    h.gateway = f.modbusTCP && modoSerial == ModoSerialMestre;
    return h;
}

bool VerificarServicoLigado(const T_form_interface_ethernet& f, int servico) {
    switch (servico) {
    // FTP counts as on when either FTP access or the daily collection is.
    case ServicoFTP: return f.acessoFTP || f.envioColeta;
    case ServicoSMTP: return f.smtp;
    case ServicoSNMP: return f.snmp;
    case ServicoHTTP: return f.http;
    case ServicoModbusTCP: return f.modbusTCP;
    default: return false;
    }
}

T_adicao_destinatario VerificarAdicaoDestinatario(const QString& endereco, qsizetype quantidade) {
    // An invalid address is reported before a full list.
    if (!VerificarEmail(endereco)) return T_adicao_destinatario::EnderecoInvalido;
    if (quantidade >= qsizetype(NumDestinatarios)) return T_adicao_destinatario::ListaCheia;
    return T_adicao_destinatario::Aceita;
}

bool VerificarOrigensIdenticas(const QList<int>& origens, qsizetype tamanhoAntigo) {
    // True only when the new list is the old one unchanged: same length and every item from its
    // own position, e.g. {0,1,2} for three; {0,2,1} or any -1 gives false.
    if (origens.size() != tamanhoAntigo) return false;
    for (qsizetype i = 0; i < origens.size(); ++i)
        if (origens[i] != i) return false;
    return true;
}

QList<int> OrigensPorEndereco(const QStringList& antiga, const QStringList& nova) {
    QList<bool> usada(antiga.size(), false);
    QList<int> origens;
    origens.reserve(nova.size());
    // Each new address takes the first unused old address equal to it, so duplicates pair off in
    // order: old {a,b,a} and new {a,a} give {0,2}; an address with no unused match gets -1.
    for (const QString& endereco : nova) {
        int origem = -1;
        for (qsizetype i = 0; i < antiga.size(); ++i) {
            if (!usada[i] && antiga[i] == endereco) {
                usada[i] = true;
                origem = int(i);
                break;
            }
        }
        origens << origem;
    }
    return origens;
}

QList<int> ComporOrigens(const QList<int>& primeira, const QList<int>& segunda) {
    QList<int> origens;
    origens.reserve(segunda.size());
    // Chains two edits: segunda maps the newest positions to the middle list, primeira maps the
    // middle to the oldest; a -1 or out-of-range entry at either step gives -1. E.g. primeira
    // {1,-1} and segunda {1,0} give {-1,1}.
    for (int meio : segunda) origens << (meio >= 0 && meio < primeira.size() ? primeira[meio] : -1);
    return origens;
}

void RemapearEmailsAlarmes(T_alarmes& alarmes, const QList<int>& origens) {
    // Only the device's ten slots are bits of the mask.
    const qsizetype posicoes = qMin<qsizetype>(origens.size(), qsizetype(NumDestinatarios));
    for (T_alarme& alarme : alarmes.Alarmes) {
        const auto antiga = static_cast<uint16_t>(alarme.EmailsDestino);
        // An alarm that sends to no one is skipped; its event bits stay as they are.
        if (antiga == 0) continue;
        uint16_t nova = 0;
        for (qsizetype j = 0; j < posicoes; ++j) {
            const int origem = origens[j];
            // Bit j of the new mask is set when the recipient now at j came from an old slot whose
            // bit was set; a new recipient (-1) gets no bit. E.g. origens {2,0} and old mask 0b101
            // give 0b11.
            if (origem >= 0 && origem < qsizetype(NumDestinatarios) && (antiga & (1u << origem)) != 0)
                nova = static_cast<uint16_t>(nova | (1u << j));
        }
        alarme.EmailsDestino = static_cast<int16_t>(nova);
        // With no recipient left, the e-mail bit is cleared from the alarm's associated events.
        if (nova == 0) alarme.EventoAssociado = static_cast<int16_t>(alarme.EventoAssociado & ~EventoEmail);
    }
}
