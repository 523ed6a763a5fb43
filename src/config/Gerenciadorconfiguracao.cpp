#include "config/Gerenciadorconfiguracao.h"

#include "core/Espera.h"

#include <utility>

namespace {

constexpr double MsPorDia = 86400000.0;

// The defaults of a new configuration. The start and stop moments of logging take the time of day at
// which the defaults are set, with no date.
T_configuracao ValoresPadrao(double horaDoDia) {
    T_configuracao c;

    c.ConfigGerais.NovoTagEquipamento = QStringLiteral("New Tag");

    c.InterfaceSerial.Modo = 2;
    c.InterfaceSerial.Endereco = 1;
    c.InterfaceSerial.BaudRate = 4;  // 19200 bit/s
    c.InterfaceSerial.Paridade = 2;  // none

    T_interf_ethernet& e = c.InterfaceEthernet;
    e.DesabilitarTodosServicos = true;
    e.ConfigIPAuto = true;
    e.DnsEnable = true;
    e.ConfigDNSAuto = true;
    e.PortaFTP = 21;
    e.PortaColetaDiaria = 21;
    e.Horario = 1.0 / 24.0;  // 01:00
    e.PortaHTTP = 80;
    e.IntervaloAtualizacaoHTTP = 5;
    e.PortaModbusTCP = 502;
    e.PortaSMTP = 25;
    e.ComunidadePublica = QStringLiteral("vandor");
    e.PortaLeituraSNMP = 161;
    e.PortaTraps = 162;

    c.CanaisAnalogicos.IntervaloVarredura = 10000;  // 1 s
    for (T_canal_analogico& a : c.CanaisAnalogicos.Canais) {
        a.ValorDeErroAnalog = -1.0f;
        a.Filtro = 3;
        a.Ganho = 1;
        a.LimiteMin = -200.0f;
        a.LimiteMax = 850.0f;
    }

    for (T_canal_digital& d : c.CanaisDigitais.Canais) {
        d.ModoEntrada = true;
        d.ControleInterno = true;
        d.ValorNivel1 = 1.0f;
    }
    for (T_rele& r : c.CanaisDigitais.Reles) r.ControleInterno = true;

    c.CanaisRemotos.IntervaloVarredura = 20;  // 2 s
    c.CanaisRemotos.Retentativas = 3;
    c.CanaisRemotos.TempoMaxResposta = 500;
    c.CanaisRemotos.TempoMinEntreComandos = 50;
    for (T_canal_remoto& r : c.CanaisRemotos.Canais) {
        r.Endereco = 1;
        r.ComandoModbus = 2;
        r.NoRegistradores = 1;
        r.ValorErro = -1.0f;
    }

    for (T_canal_virtual& v : c.CanaisVirtuais.Canais) v.ValorErro = -1.0f;

    T_registros& g = c.Registros;
    g.Unidadesde100MS = 1000;  // 100 ms
    g.HorarioInicial = horaDoDia;
    g.HorarioFinal = horaDoDia;
    return c;
}

}  // namespace

bool CGerenciadorConfiguracao::Reiniciar() {
    m_NomeArquivo.clear();
    m_ConfiguracaoAberta = false;
    m_Origem = 0;
    m_LidaDoEquipamento = false;
    m_ReinicioRegistros = false;
    return ConfiguracaoPadrao();
}

bool CGerenciadorConfiguracao::ConfiguracaoPadrao() {
    m_Atual = ValoresPadrao(CRelogio::Agora().time().msecsSinceStartOfDay() / MsPorDia);
    return true;
}

bool CGerenciadorConfiguracao::VerificarAlteracaoCanaisRemotos() const {
    // The device polls its remote channels only as master of its RS485 port; otherwise they do not
    // count as a change.
    if (m_Atual.InterfaceSerial.Modo != ModoSerialMestre) return false;
    for (std::size_t i = 0; i < NumCanaisRemotos; ++i)
        if (!VerificarIgual(m_Atual.CanaisRemotos.Canais[i], m_Instantaneo.CanaisRemotos.Canais[i])) return true;
    return false;
}

bool CGerenciadorConfiguracao::VerificarAlteracaoInterfaceEthernet() const {
    // The upload time counts as it shows, to the second; every other field compares as stored.
    T_interf_ethernet anterior = m_Instantaneo.InterfaceEthernet;
    if (VerificarHorarioIgual(m_Atual.InterfaceEthernet.Horario, anterior.Horario))
        anterior.Horario = m_Atual.InterfaceEthernet.Horario;
    return !VerificarIgual(m_Atual.InterfaceEthernet, anterior);
}
