// The download library's link to a device over Modbus TCP (Ligacao.cpp, through libmodbus) and its read of a
// memory's log (LerMemoria, Descarga.cpp): the header, the banks and the check of each bank, whatever the
// device shows.
//
// The target is the device: it listens on 127.0.0.1 and serves the record window (Janelamedicoes.h) from the
// input, a header and a log of words (zeros past its end, and no registers a little further on), and along the
// way does what a line and a shared device do: a reply lost with its connection, an exception, a reply to
// another transaction or a register short, another reader turning the bank, a reset that opens the log anew
// with other words under the same registers: words that make no log, or another valid log (the same entries
// with other values).
//
// Properties, the log read by its layout (Apoiolog.h), apart from the library's decoder:
// - the records handed out are, in order, the first records of the log the device showed when the read opened
//   it: never a record of words another opening or another bank put under the registers;
// - a read that succeeds handed out exactly that log's records, as many as its header counts;
// - from a device that answers every request by the link's last attempt and is left alone, the read gives what
//   the header and the log call for: the memory absent, empty, the whole log when it holds exactly the records
//   the header counts in a bank size the window can show, a failure otherwise. Only where the device answered
//   each request well within the link's time-out: a busy machine may hold the device's thread longer, and the
//   link then rightly gives up;
// - a read ends saying that another read the device only when another reader turned the bank or a reset opened
//   the log anew;
// - a receptor that stops the read ends it there, and nothing more is handed to it;
// - the progress goes from 0 towards 1 and never back.
//
// Input, from the front (bytes past its end read 0): the header and the link's attempts, the events along the
// way (each at a request the device receives), then the log's words, high byte first.

#include "Apoiofuzz.h"
#include "Apoiolog.h"
#include "Apoioregistros.h"
#include "Apoiotcp.h"

#include "Descarga.h"
#include "Janelamedicoes.h"
#include "Ligacao.h"
#include "VeltracordoNG.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace J = JanelaMedicoes;

namespace {

using Fuzz::CEntrada;

enum TEvento : uint8_t {
    Excecao,         // the request answered with an exception
    OutraTransacao,  // the reply of another transaction (other words in it)
    Curta,           // a read answered a register short
    Queda,           // the connection dropped without a reply (a write done all the same)
    OutroLeitor,     // another reader turns the bank
    Reinicio,        // the device reset: the log opened anew, other words under the registers (with 0x80 in
                     // its argument, another valid log)
    QuantosEventos
};

// The words past the log's end a device shows (as zeros).
constexpr uint64_t AlemDoLog = 64;

struct TCabecalho {
    uint16_t estado = J::EstadoPronto, porBanco = 0, banco = 0, abertura = 0;
    uint32_t quantidade = 0, tamanho = 0;
};

// The device on its own thread.
class CDispositivo {
public:
    void Iniciar() {
        m_tcp.Iniciar([this](const std::vector<uint8_t>& q, std::vector<uint8_t>& r) { return Responder(q, r); });
    }
    int Porta() const { return m_tcp.Porta(); }

    void Preparar(const TCabecalho& cabecalho, std::vector<uint16_t> palavras,
                  std::multimap<int, std::pair<TEvento, uint16_t>> eventos) {
        std::lock_guard trava(m_mutex);
        m_cabecalho = cabecalho;
        m_palavras = std::move(palavras);
        m_eventos = std::move(eventos);
        m_quadros = 0;
        m_falhasSeguidas = m_maisFalhasSeguidas = 0;
        m_perturbado = false;
        m_aberto.reset();
        m_marco = std::chrono::steady_clock::now();
        m_maiorEspera = {};
    }

    // The header and the words the last header read that went through showed: the log the read opened.
    struct TAberto {
        TCabecalho cabecalho;
        std::vector<uint16_t> palavras;
    };
    std::optional<TAberto> Aberto() {
        std::lock_guard trava(m_mutex);
        return m_aberto;
    }
    // Whether the device was left alone, and the most requests in a row it did not answer as asked.
    bool Perturbado() {
        std::lock_guard trava(m_mutex);
        return m_perturbado;
    }
    int MaisFalhasSeguidas() {
        std::lock_guard trava(m_mutex);
        return m_maisFalhasSeguidas;
    }
    // Whether every reply went well within the link's time-out over TCP (one second), asked once the read is
    // over. The link sends a request only once it has the reply before it, so a reply that came late by the
    // link's clock came at least that long after the one before it (or after the read began), and one the link
    // gave up on before it came leaves the last reply at least that long ago: the longest such wait bounds
    // every request's.
    bool RespondeuNoPrazo() {
        std::lock_guard trava(m_mutex);
        const auto espera = std::max(m_maiorEspera, std::chrono::steady_clock::now() - m_marco);
        return espera < std::chrono::milliseconds(900);
    }

private:
    // A register's value; false for one the window does not have.
    bool Registrador(int endereco, uint16_t& valor) const {
        const TCabecalho& c = m_cabecalho;
        switch (endereco) {
        case J::Comando: valor = m_comando; return true;
        case J::Estado: valor = c.estado; return true;
        case J::QuantidadeMedicoes: valor = uint16_t(c.quantidade >> 16); return true;
        case J::QuantidadeMedicoes + 1: valor = uint16_t(c.quantidade); return true;
        case J::TamanhoPalavras: valor = uint16_t(c.tamanho >> 16); return true;
        case J::TamanhoPalavras + 1: valor = uint16_t(c.tamanho); return true;
        case J::Banco: valor = c.banco; return true;
        case J::PalavrasPorBanco: valor = c.porBanco; return true;
        case J::QuantidadeApagar:
        case J::QuantidadeApagar + 1: valor = 0; return true;
        case J::NumeroAbertura: valor = c.abertura; return true;
        default: break;
        }
        if (endereco < J::Dados || endereco >= J::Dados + c.porBanco) return false;
        // Zeros past the log's end; a little further the device has no more to show.
        const uint64_t k = uint64_t(c.banco) * c.porBanco + uint64_t(endereco - J::Dados);
        valor = k < m_palavras.size() ? m_palavras[std::size_t(k)] : 0;
        return k < m_palavras.size() + AlemDoLog;
    }

    // The reply to one request; false to drop the connection instead.
    bool Responder(const std::vector<uint8_t>& q, std::vector<uint8_t>& r) {
        std::lock_guard trava(m_mutex);
        const int funcao = q[7];
        const int endereco = q[8] << 8 | q[9];
        const uint16_t valor = uint16_t(q[10] << 8 | q[11]);
        std::optional<TEvento> falha;
        const auto [de, ate] = m_eventos.equal_range(m_quadros++);
        for (auto e = de; e != ate; ++e) {
            const auto [evento, argumento] = e->second;
            if (evento == OutroLeitor) {
                m_cabecalho.banco = argumento;
                m_perturbado = true;
            } else if (evento == Reinicio) {
                m_cabecalho.abertura = uint16_t(m_cabecalho.abertura + 1 + argumento % 7);
                m_cabecalho.banco = 0;
                if (argumento & 0x80) {
                    // The records logged since the reset: the same entries, each value other (its low word).
                    const Fuzz::TLogLido log = Fuzz::LerLog(m_palavras);
                    for (std::size_t r = 0; r < log.inicios.size(); ++r)
                        for (std::size_t c = 0; c < log.registros[r].bits.size(); ++c)
                            m_palavras[log.inicios[r] + 5 + 2 * c] ^= uint16_t(argumento | 1);
                } else {
                    for (uint16_t& p : m_palavras) p ^= uint16_t(argumento | 1);
                }
                m_perturbado = true;
            } else if (!falha) {
                falha = evento;
            }
        }
        m_falhasSeguidas = falha ? m_falhasSeguidas + 1 : 0;
        m_maisFalhasSeguidas = std::max(m_maisFalhasSeguidas, m_falhasSeguidas);
        const auto agora = std::chrono::steady_clock::now();
        m_maiorEspera = std::max(m_maiorEspera, agora - m_marco);
        m_marco = agora;

        r.assign(q.begin(), q.begin() + 8);
        const auto excecao = [&](uint8_t codigo) {
            r[7] = uint8_t(funcao | 0x80);
            r.push_back(codigo);
        };
        std::vector<uint16_t> lidas;
        if (funcao == 3) {
            for (int k = 0; k < valor && k < 125; ++k) {
                uint16_t v;
                if (!Registrador(endereco + k, v)) break;
                lidas.push_back(v);
            }
            if (valor < 1 || valor > 125 || int(lidas.size()) != valor) {
                excecao(2);
                falha.reset();
            } else if (falha == Curta && lidas.size() > 1) {
                lidas.pop_back();
            } else if (falha == OutraTransacao) {
                for (uint16_t& v : lidas) v = uint16_t(~v);
            }
            if (r[7] == 3) {
                r.push_back(uint8_t(2 * lidas.size()));
                for (uint16_t v : lidas) r.insert(r.end(), {uint8_t(v >> 8), uint8_t(v & 0xFF)});
            }
        } else if (funcao == 6 && (endereco == J::Comando || endereco == J::Banco)) {
            // A write is done before its reply goes, lost or not.
            if (endereco == J::Banco) m_cabecalho.banco = valor;
            if (endereco == J::Comando) {
                m_comando = valor;
                if (valor == J::AbrirFlash || valor == J::AbrirCartaoSD)
                    m_cabecalho.abertura = uint16_t(m_cabecalho.abertura + 1);
            }
            r.insert(r.end(), q.begin() + 8, q.end());
        } else {
            excecao(1);
            falha.reset();
        }
        if (falha == Queda) return false;
        if (falha == Excecao || (falha == Curta && funcao != 3)) {
            r.resize(8);
            excecao(4);
        }
        if (falha == OutraTransacao) r[1] = uint8_t(r[1] + 1);
        r[4] = uint8_t((r.size() - 6) >> 8);
        r[5] = uint8_t(r.size() - 6);
        // The header read that goes through is the log the read opens.
        if (!falha && funcao == 3 && endereco == J::Comando && valor == J::QuantidadeCabecalho)
            m_aberto = TAberto{m_cabecalho, m_palavras};
        return true;
    }

    Fuzz::CDispositivoTcp m_tcp;
    std::mutex m_mutex;
    TCabecalho m_cabecalho;
    uint16_t m_comando = 0;
    std::vector<uint16_t> m_palavras;
    std::multimap<int, std::pair<TEvento, uint16_t>> m_eventos;
    int m_quadros = 0, m_falhasSeguidas = 0, m_maisFalhasSeguidas = 0;
    bool m_perturbado = false;
    std::chrono::steady_clock::time_point m_marco;  // the last reply, or the read's start
    std::chrono::steady_clock::duration m_maiorEspera{};
    std::optional<TAberto> m_aberto;
};

CDispositivo g_dispositivo;

using Fuzz::TRegistro;

// The log the window shows, read by its layout: its first `tamanho` words, zeros past the device's log, up to
// where the words make no log. Whether they make one whole log.
bool LerJanela(const std::vector<uint16_t>& palavras, uint32_t tamanho, std::vector<TRegistro>& registros) {
    // No read goes past what the device shows.
    std::vector<uint16_t> janela(std::min(uint64_t(tamanho), palavras.size() + AlemDoLog), 0);
    std::copy_n(palavras.begin(), std::min(janela.size(), palavras.size()), janela.begin());
    Fuzz::TLogLido log = Fuzz::LerLog(janela);
    registros = std::move(log.registros);
    return janela.size() == tamanho && log.fim == Fuzz::TLogLido::Inteiro;
}

// How many records, and the first where they part from `outros` (the first record when they do not).
std::string Descrever(const std::vector<TRegistro>& registros, const std::vector<TRegistro>& outros = {}) {
    std::size_t i = 0;
    while (i < registros.size() && i < outros.size() && registros[i] == outros[i]) ++i;
    std::string texto = std::to_string(registros.size()) + " records";
    if (i < registros.size()) texto += ", record " + std::to_string(i) + " " + Fuzz::Descrever(registros[i]);
    return texto;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dispositivo.Iniciar();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    CEntrada entrada(dados, tamanho);
    const uint8_t opcoes = entrada.Byte();
    const int tentativas = 1 + entrada.Byte() % 3;
    const uint8_t estado = entrada.Byte();
    TCabecalho cabecalho;
    cabecalho.estado = estado < 0xE0 ? J::EstadoPronto : uint16_t(estado & 3);
    const uint16_t porBanco = entrada.Palavra();
    cabecalho.porBanco = opcoes & 4 ? porBanco : uint16_t(1 + porBanco % 300);
    cabecalho.banco = entrada.Palavra();
    cabecalho.abertura = entrada.Palavra();
    cabecalho.quantidade = entrada.Duplo();
    cabecalho.tamanho = entrada.Duplo();
    const int parar = entrada.Byte();  // the receptor stops at this part (0: never)
    std::multimap<int, std::pair<TEvento, uint16_t>> eventos;
    for (int n = entrada.Byte() % 16; n > 0; --n) {
        const int quadro = entrada.Byte();
        const auto evento = TEvento(entrada.Byte() % QuantosEventos);
        eventos.insert({quadro, {evento, entrada.Palavra()}});
    }
    const std::vector<uint16_t> palavras = entrada.Palavras();
    if (opcoes & 1) {
        // A header that counts what the log holds.
        std::vector<TRegistro> registros;
        LerJanela(palavras, uint32_t(palavras.size()), registros);
        cabecalho.quantidade = uint32_t(registros.size());
        cabecalho.tamanho = uint32_t(palavras.size());
    }
    g_dispositivo.Preparar(cabecalho, palavras, eventos);

    CLigacaoDispositivo ligacao;
    if (!ligacao.ConectarEthernet("127.0.0.1", g_dispositivo.Porta(), 0, tentativas))
        Fuzz::Violada("the link connects to the device", "");
    std::vector<TRegistro> entregues;
    int partes = 0;
    double progresso = 0;
    uint32_t medicoes = 12345;
    const int resultado = LerMemoria(
        ligacao, opcoes & 2 ? TMemoria::CartaoSD : TMemoria::Flash,
        [&](double p) {
            FUZZ_EXIGIR(p >= progresso && p <= 1, "the progress goes from 0 towards 1, never back",
                        std::to_string(progresso) + " then " + std::to_string(p));
            progresso = p;
        },
        [&](TMedicoesLidas& parte) {
            FUZZ_EXIGIR(parar == 0 || partes < parar, "nothing is handed to a receptor that stopped the read", "");
            Fuzz::AcrescentarRegistros(parte, entregues);
            return ++partes != parar;
        },
        medicoes);
    ligacao.Desconectar();

    const std::string detalhe = "result " + std::to_string(resultado) + ", handed " + Descrever(entregues);
    FUZZ_EXIGIR(resultado == COLETA_SUCESSO || resultado == COLETA_MEMORIA_VAZIA ||
                    resultado == COLETA_MEMORIA_AUSENTE || resultado == COLETA_ERRO_COMUNICACAO ||
                    resultado == COLETA_OUTRA_LEITURA || resultado == LeituraRecusada,
                "a read of a memory ends in one of its results", detalhe);
    FUZZ_EXIGIR(resultado != COLETA_OUTRA_LEITURA || g_dispositivo.Perturbado(),
                "a read says the device was read by another only when another reader or a reset moved the window",
                detalhe);
    FUZZ_EXIGIR((resultado == COLETA_SUCESSO) == (medicoes != 0) && (resultado != COLETA_SUCESSO || medicoes != 12345),
                "a read gives its count of records when it succeeds, and only then", detalhe);
    FUZZ_EXIGIR((parar != 0 && partes == parar) == (resultado == LeituraRecusada),
                "a receptor that stops the read ends it there", detalhe);

    const std::optional<CDispositivo::TAberto> aberto = g_dispositivo.Aberto();
    if (!aberto) {
        FUZZ_EXIGIR(entregues.empty() && resultado == COLETA_ERRO_COMUNICACAO,
                    "a read whose header did not come is a failure that hands out nothing", detalhe);
        return 0;
    }
    const TCabecalho& c = aberto->cabecalho;
    std::vector<TRegistro> doLog;
    const bool inteiro = LerJanela(aberto->palavras, c.tamanho, doLog);
    FUZZ_EXIGIR(entregues.size() <= doLog.size() && std::equal(entregues.begin(), entregues.end(), doLog.begin()),
                "the records handed out are the first records of the log the read opened",
                "result " + std::to_string(resultado) + ", handed " + Descrever(entregues, doLog) + "; the log's " +
                    Descrever(doLog, entregues));
    if (resultado == COLETA_SUCESSO)
        FUZZ_EXIGIR(inteiro && entregues == doLog && medicoes == c.quantidade && doLog.size() == c.quantidade,
                    "a read that succeeds handed out the whole log, as many records as its header counts",
                    detalhe + "; the log's " + Descrever(doLog) + (inteiro ? "" : " (not whole)") + ", the header's " +
                        std::to_string(c.quantidade));

    if (g_dispositivo.Perturbado() || g_dispositivo.MaisFalhasSeguidas() >= tentativas ||
        !g_dispositivo.RespondeuNoPrazo())
        return 0;
    // Left alone, and heard: the header and the log decide.
    const bool consistente =
        c.porBanco >= 1 && c.porBanco <= 65536 - J::Dados && inteiro && doLog.size() == c.quantidade;
    int esperado = c.estado == J::EstadoMemoriaAusente ? COLETA_MEMORIA_AUSENTE
                   : c.estado != J::EstadoPronto       ? COLETA_ERRO_COMUNICACAO
                   : c.quantidade == 0                 ? COLETA_MEMORIA_VAZIA
                   : consistente                       ? COLETA_SUCESSO
                                                       : COLETA_ERRO_COMUNICACAO;
    if (resultado == LeituraRecusada && esperado != COLETA_MEMORIA_AUSENTE && esperado != COLETA_MEMORIA_VAZIA)
        esperado = LeituraRecusada;  // stopped before the end
    FUZZ_EXIGIR(resultado == esperado, "a device left alone is read as its header and log call for",
                detalhe + "; expected " + std::to_string(esperado) + " (state " + std::to_string(c.estado) + ", " +
                    std::to_string(c.quantidade) + " records in " + std::to_string(c.tamanho) + " words, " +
                    std::to_string(c.porBanco) + " a bank; the log's " + Descrever(doLog) + ")");
    return 0;
}
