#include "link/Modbustcp.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/Codificacaoregistradores.h"
#include "link/platform/Interrupcao.h"

#include <chrono>

namespace {

constexpr int Tentativas = 4;
constexpr int EsperaEntreTentativasMs = 200;
// The device needs a pause between requests.
constexpr int EsperaAntesDeEnviarMs = 50;
// The device answers a change of configuration mode only after it has switched.
constexpr int RegistradorComandoModo = RegistradoresDispositivo::ComandoModo;
constexpr int EsperaComandoModoMs = 2000;
constexpr int TamanhoCabecalho = 6;
// Length field: unit + PDU; a Modbus PDU is at most 253 bytes.
constexpr int ComprimentoMaximo = 254;

using Relogio = std::chrono::steady_clock;

std::optional<int> LerInteiro(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return valor;
}

uint16_t Palavra(const QByteArray& b, int i) {
    return static_cast<uint16_t>((static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]));
}

}  // namespace

CModBusTCP& CModBusTCP::Instancia() {
    static CModBusTCP instancia;
    return instancia;
}

int CModBusTCP::Conectar(const QString& endereco, const QString& porta, const QString& timeout) {
    try {
        m_soquete.Fechar();
        m_recebidos.clear();
        m_descartarAntes = false;
        const auto tempo = LerInteiro(timeout);
        if (!tempo || *tempo <= 0) return -6;
        m_timeout = *tempo;
        const auto numeroPorta = LerInteiro(porta);
        if (!numeroPorta || *numeroPorta < 1 || *numeroPorta > 65535) return -6;
        const auto ip = CCodificacaoRegistradores::LerEnderecoIPv4(endereco);
        if (!ip) return -5;
        switch (m_soquete.Conectar(*ip, static_cast<uint16_t>(*numeroPorta), m_timeout)) {
        case CSoqueteTcp::Resultado::Ok: return 0;
        case CSoqueteTcp::Resultado::SemSocket: return -3;
        case CSoqueteTcp::Resultado::OpcaoRecusada: return -4;
        case CSoqueteTcp::Resultado::Falhou: break;
        }
        m_soquete.Fechar();
        return -5;
    } catch (...) {
        m_soquete.Fechar();
        return -6;
    }
}

int CModBusTCP::Transacao(uint16_t* resultado, T_tag tag) {
    try {
        m_resultado = resultado;
        m_respondeu = false;
        for (int tentativa = 0; tentativa < Tentativas; ++tentativa) {
            if (EnviarRequisicao(tag) == 0) {
                if (tag.registrador == RegistradorComandoModo) CEspera::Dormir(EsperaComandoModoMs);
                if (ReceberResposta(resultado) == 0) return 0;
            }
            m_descartarAntes = true;
            // Told to stop: no further attempt, and no wait for one. A reply still to come carries this
            // attempt's transaction and is dropped by the next request.
            if (CInterrupcao::VerificarSinalizada()) return -1;
            CEspera::Dormir(EsperaEntreTentativasMs);
        }
        return -1;
    } catch (...) {
        // Not known to be silent: the device is not given up for it.
        m_respondeu = true;
        m_descartarAntes = true;
        return -1;
    }
}

int CModBusTCP::EnviarRequisicao(const T_tag& tag) {
    try {
        CEspera::Dormir(EsperaAntesDeEnviarMs);
        // Told to stop, before or while the windows painted in that wait: nothing goes out.
        if (CInterrupcao::VerificarSinalizada()) return -1;
        // Runs for the whole program and wraps; the wire carries its low 16 bits.
        m_contadorTransacoes = static_cast<int32_t>(static_cast<uint32_t>(m_contadorTransacoes) + 1);
        m_tagAtual = tag;
        m_transacaoAtual = static_cast<uint16_t>(m_contadorTransacoes & 0xFFFF);
        const auto valor = static_cast<uint16_t>(tag.funcao == 3 ? 1 : tag.valor);
        const uint8_t quadro[12] = {
            static_cast<uint8_t>(m_transacaoAtual >> 8),
            static_cast<uint8_t>(m_transacaoAtual & 0xFF),
            0,
            0,  // protocol identifier
            0,
            6,  // length
            static_cast<uint8_t>(tag.unidade),
            static_cast<uint8_t>(tag.funcao),
            static_cast<uint8_t>((tag.registrador >> 8) & 0xFF),
            static_cast<uint8_t>(tag.registrador & 0xFF),
            static_cast<uint8_t>(valor >> 8),
            static_cast<uint8_t>(valor & 0xFF),
        };
        if (!m_soquete.VerificarConectado()) return -1;
        if (m_descartarAntes) {
            // After an attempt that failed, what waits on the line answers none of what is sent now: a late
            // reply, or the start of one the device gave up on, which would put every frame after it out of
            // step.
            m_recebidos.clear();
            m_soquete.Descartar();
            m_descartarAntes = false;
            if (!m_soquete.VerificarConectado()) return -1;
        }
        return m_soquete.Enviar(quadro, sizeof quadro, m_timeout) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

int CModBusTCP::ReceberResposta(uint16_t* resultado) {
    try {
        m_resultado = resultado;
        const auto limite = Relogio::now() + std::chrono::milliseconds(m_timeout);
        auto restante = [&] {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
            return ms > 0 ? static_cast<int>(ms) : 0;
        };
        for (;;) {
            if (!m_soquete.VerificarConectado()) return -1;
            const qsizetype antes = m_recebidos.size();
            const bool recebido = m_soquete.Receber(m_recebidos, TamanhoCabecalho, restante());
            // Bytes came back, whether or not they make a frame: the device is there.
            if (m_recebidos.size() > antes) m_respondeu = true;
            if (!recebido) return -1;
            if (m_recebidos.size() < TamanhoCabecalho) return -1;  // time-out
            const uint16_t transacao = Palavra(m_recebidos, 0);
            const uint16_t protocolo = Palavra(m_recebidos, 2);
            const int comprimento = Palavra(m_recebidos, 4);
            m_respondeu = true;
            if (protocolo != 0 || comprimento < 2 || comprimento > ComprimentoMaximo) {
                // Not a Modbus TCP frame: nothing after it can be trusted to start a frame.
                m_recebidos.clear();
                m_soquete.Descartar();
                return -1;
            }
            const int total = TamanhoCabecalho + comprimento;
            if (!m_soquete.Receber(m_recebidos, total, restante())) return -1;
            if (m_recebidos.size() < total) return -1;  // time-out; the rest completes it later
            const QByteArray corpo = m_recebidos.mid(TamanhoCabecalho, comprimento);
            m_recebidos.remove(0, total);
            // A late reply to an earlier attempt or request: not ours, wait on for ours.
            if (transacao != m_transacaoAtual) continue;
            const auto unidade = static_cast<unsigned char>(corpo[0]);
            const auto funcao = static_cast<unsigned char>(corpo[1]);
            if (unidade != static_cast<uint8_t>(m_tagAtual.unidade)) return -1;
            if (funcao != static_cast<uint8_t>(m_tagAtual.funcao)) return -1;  // also an exception reply
            if (m_tagAtual.funcao == 3) {
                if (comprimento != 5 || static_cast<unsigned char>(corpo[2]) != 2) return -1;
                if (resultado) *resultado = Palavra(corpo, 3);
                return 0;
            }
            if (m_tagAtual.funcao == 6) {
                // The reply echoes register and value.
                if (comprimento != 6 || Palavra(corpo, 2) != static_cast<uint16_t>(m_tagAtual.registrador) ||
                    Palavra(corpo, 4) != static_cast<uint16_t>(m_tagAtual.valor))
                    return -1;
                return 0;
            }
            return -1;
        }
    } catch (...) {
        return -1;
    }
}

int CModBusTCP::Desconectar() {
    try {
        m_recebidos.clear();
        return m_soquete.Fechar() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
