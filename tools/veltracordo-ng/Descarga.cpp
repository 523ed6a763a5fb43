#include "Descarga.h"

#include "Janelamedicoes.h"
#include "Ligacao.h"
#include "VeltracordoNG.h"

#include <algorithm>
#include <cstring>

namespace J = JanelaMedicoes;

namespace {

constexpr std::size_t TamanhoNome = VELTRACORDONG_TAMANHO_NOME - 1;

uint32_t Juntar(uint16_t alta, uint16_t baixa) { return (uint32_t(alta) << 16) | baixa; }

std::string Cortar(std::string texto, std::size_t maximo) {
    if (texto.size() > maximo) texto.resize(maximo);
    return texto;
}

// A tag in registers: two characters a register, the first in the high byte, ending at the first zero.
std::string TagDosRegistros(const uint16_t* r, int quantidade) {
    std::string tag;
    for (int k = 0; k < quantidade; ++k) {
        const char bytes[2] = {char(r[k] >> 8), char(r[k] & 0xFF)};
        for (char b : bytes) {
            if (b == '\0') return tag;
            tag.push_back(b);
        }
    }
    return tag;
}

}  // namespace

std::string NomeCanal(const std::string& tag, int tipo, int indice, const std::set<std::string>& jaUsados) {
    std::string base = tag;
    if (base.empty()) {
        static const char* const Prefixos[] = {"DI", "AI", "R", "V"};
        const char* prefixo = (tipo >= 0 && tipo <= 3) ? Prefixos[tipo] : "C";
        base = std::string(prefixo) + std::to_string(indice + 1);
    }
    base = Cortar(base, TamanhoNome);
    std::string nome = base;
    for (int n = 2; jaUsados.count(nome); ++n) {
        std::string sufixo(1, '~');
        sufixo += std::to_string(n);
        nome = Cortar(base, TamanhoNome - sufixo.size()) + sufixo;
    }
    return nome;
}

bool CDecodificadorLog::Acrescentar(const uint16_t* palavras, std::size_t quantidade, TMedicoesLidas& parte) {
    parte = {};
    std::vector<uint16_t>& p = m_pendentes;
    p.insert(p.end(), palavras, palavras + quantidade);
    std::size_t i = 0;
    bool ok = true;
    while (i < p.size()) {
        const uint16_t tipo = p[i];
        if (tipo == J::EntradaCanais) {
            if (i + 2 > p.size()) break;
            const std::size_t n = p[i + 1];
            if (n == 0) {
                ok = false;
                break;
            }
            if (i + 2 + n * J::PalavrasPorCanal > p.size()) break;
            std::vector<uint32_t> conjunto;
            std::set<std::string> usados;
            for (std::size_t c = 0; c < n; ++c) {
                const uint16_t* canal = p.data() + i + 2 + c * J::PalavrasPorCanal;
                std::string nome =
                    NomeCanal(TagDosRegistros(canal + 1, J::PalavrasTag), canal[0] >> 8, canal[0] & 0xFF, usados);
                usados.insert(nome);
                const auto [indice, novoNome] = m_indiceNomes.try_emplace(nome, uint32_t(m_nomes.size()));
                if (novoNome) m_nomes.push_back(std::move(nome));
                conjunto.push_back(indice->second);
            }
            // A set the log names again is the same set: one entry serves every record logged with it. A log
            // may name many sets, so they are looked up, not searched one by one.
            const auto [existente, novo] = m_indiceConjuntos.try_emplace(conjunto, uint32_t(m_conjuntos.size()));
            if (novo) m_conjuntos.push_back(std::move(conjunto));
            m_conjunto = existente->second;
            m_temConjunto = true;
            m_canais = n;
            i += 2 + n * J::PalavrasPorCanal;
        } else if (tipo == J::EntradaMedicao) {
            if (!m_temConjunto) {
                ok = false;
                break;
            }
            if (i + J::PalavrasCabecalhoMedicao + 2 * m_canais > p.size()) break;
            const uint16_t ms = p[i + 3];
            if (ms > 999) {
                ok = false;
                break;
            }
            TMedicoesLidas::TMedicao r;
            r.instante = J::SegundosAte2000 + int64_t(Juntar(p[i + 1], p[i + 2]));
            r.milissegundos = int16_t(ms);
            r.conjunto = m_conjunto;
            r.inicioValores = parte.valores.size();
            for (std::size_t c = 0; c < m_canais; ++c) {
                const uint32_t bits = Juntar(p[i + 4 + 2 * c], p[i + 5 + 2 * c]);
                float v;
                std::memcpy(&v, &bits, sizeof v);
                parte.valores.push_back(v);
            }
            parte.medicoes.push_back(r);
            i += J::PalavrasCabecalhoMedicao + 2 * m_canais;
        } else {
            ok = false;
            break;
        }
    }
    p.erase(p.begin(), p.begin() + std::ptrdiff_t(i));
    if (!ok) {
        parte = {};
        return false;
    }
    parte.nomes = m_nomes;
    parte.conjuntos = m_conjuntos;
    return true;
}

int LerMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, const TProgresso& progresso, const TReceptor& receptor,
               uint32_t& medicoes) {
    medicoes = 0;
    if (!ligacao.VerificarConectada()) return COLETA_ERRO_COMUNICACAO;
    const uint16_t abrir = memoria == TMemoria::Flash ? J::AbrirFlash : J::AbrirCartaoSD;
    uint16_t cabecalho[J::QuantidadeCabecalho] = {};
    if (!ligacao.Escrever(J::Comando, abrir) || !ligacao.Ler(J::Comando, J::QuantidadeCabecalho, cabecalho))
        return COLETA_ERRO_COMUNICACAO;
    const uint16_t estado = cabecalho[J::Estado - J::Comando];
    if (estado == J::EstadoMemoriaAusente) return COLETA_MEMORIA_AUSENTE;
    if (estado != J::EstadoPronto) return COLETA_ERRO_COMUNICACAO;
    const uint32_t quantidade =
        Juntar(cabecalho[J::QuantidadeMedicoes - J::Comando], cabecalho[J::QuantidadeMedicoes - J::Comando + 1]);
    const uint32_t tamanho =
        Juntar(cabecalho[J::TamanhoPalavras - J::Comando], cabecalho[J::TamanhoPalavras - J::Comando + 1]);
    const uint32_t porBanco = cabecalho[J::PalavrasPorBanco - J::Comando];
    if (quantidade == 0) return COLETA_MEMORIA_VAZIA;
    if (porBanco == 0 || porBanco > 65536 - J::Dados) return COLETA_ERRO_COMUNICACAO;
    // The bank register has 16 bits: a longer log cannot be reached, so the header is garbled. So is one
    // whose count needs more words than its length: each record takes at least its header and one value,
    // and a channel entry comes before the first.
    if (uint64_t(tamanho) > uint64_t(porBanco) * 65536) return COLETA_ERRO_COMUNICACAO;
    if (uint64_t(quantidade) * (J::PalavrasCabecalhoMedicao + 2) + 2 + J::PalavrasPorCanal > tamanho)
        return COLETA_ERRO_COMUNICACAO;
    const uint16_t abertura = cabecalho[J::NumeroAbertura - J::Comando];

    // One bank's words at a time, never allocated from the header alone: a garbled header that promises
    // gigabytes costs nothing until the device really sends them.
    std::vector<uint16_t> palavras;
    palavras.reserve(std::min(tamanho, porBanco));
    CDecodificadorLog decodificador;
    TMedicoesLidas parte;
    uint64_t entregues = 0;
    int64_t bancoAtual = cabecalho[J::Banco - J::Comando];
    uint32_t lidas = 0;
    while (lidas < tamanho) {
        const uint32_t banco = lidas / porBanco;
        const uint32_t deslocamento = lidas % porBanco;
        if (banco > 0xFFFF) return COLETA_ERRO_COMUNICACAO;
        if (banco != bancoAtual) {
            if (!ligacao.Escrever(J::Banco, uint16_t(banco))) return COLETA_ERRO_COMUNICACAO;
            bancoAtual = banco;
        }
        const uint32_t n = std::min({uint32_t(J::MaximoPorRequisicao), porBanco - deslocamento, tamanho - lidas});
        palavras.resize(deslocamento + n);
        if (!ligacao.Ler(J::Dados + int(deslocamento), int(n), palavras.data() + deslocamento))
            return COLETA_ERRO_COMUNICACAO;
        lidas += n;
        // Every bank is checked once read: the words are ours only when the window still shows our opening
        // and our bank (a device reset, or another reader that opened the log or turned the bank meanwhile,
        // shows other words under the same registers, and a reconnect may hide it). Only then do its
        // records go. A window that answers but shows another's is no fault of the link: the device is being
        // read by someone else.
        if (lidas == tamanho || lidas % porBanco == 0) {
            uint16_t v[J::QuantidadeVerificacao] = {};
            if (!ligacao.Ler(J::Banco, J::QuantidadeVerificacao, v)) return COLETA_ERRO_COMUNICACAO;
            if (v[0] != banco || v[J::NumeroAbertura - J::Banco] != abertura) return COLETA_OUTRA_LEITURA;
            if (!decodificador.Acrescentar(palavras.data(), palavras.size(), parte)) return COLETA_ERRO_COMUNICACAO;
            entregues += parte.medicoes.size();
            if (entregues > quantidade) return COLETA_ERRO_COMUNICACAO;
            if (lidas == tamanho && (entregues != quantidade || !decodificador.VerificarInteiro()))
                return COLETA_ERRO_COMUNICACAO;
            palavras.clear();
            if (!receptor(parte)) return LeituraRecusada;
        }
        if (progresso) progresso(double(lidas) / tamanho);
    }
    medicoes = quantidade;
    return COLETA_SUCESSO;
}

bool ApagarMemoria(CLigacaoDispositivo& ligacao, TMemoria memoria, uint32_t quantidade) {
    const uint16_t apagar = memoria == TMemoria::Flash ? J::ApagarFlash : J::ApagarCartaoSD;
    uint16_t estado = J::EstadoNenhum;
    return ligacao.Escrever(J::QuantidadeApagar, uint16_t(quantidade >> 16)) &&
           ligacao.Escrever(J::QuantidadeApagar + 1, uint16_t(quantidade & 0xFFFF)) &&
           ligacao.Escrever(J::Comando, apagar) && ligacao.Ler(J::Estado, 1, &estado) && estado == J::EstadoPronto;
}

bool FiltrarPeriodo(TMedicoesLidas& dados, int64_t inicio, int64_t fim) {
    TMedicoesLidas filtrados;
    filtrados.nomes = dados.nomes;
    filtrados.conjuntos = dados.conjuntos;
    for (const auto& r : dados.medicoes) {
        if (r.instante < inicio || r.instante > fim) continue;
        const std::size_t canais = dados.conjuntos[r.conjunto].size();
        TMedicoesLidas::TMedicao novo = r;
        novo.inicioValores = filtrados.valores.size();
        filtrados.valores.insert(filtrados.valores.end(), dados.valores.begin() + std::ptrdiff_t(r.inicioValores),
                                 dados.valores.begin() + std::ptrdiff_t(r.inicioValores + canais));
        filtrados.medicoes.push_back(novo);
    }
    const bool todos = filtrados.medicoes.size() == dados.medicoes.size();
    dados = std::move(filtrados);
    return todos;
}
