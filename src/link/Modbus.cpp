#include "link/Modbus.h"

#include "core/Espera.h"
#include "core/Registradoresdispositivo.h"
#include "link/platform/Interrupcao.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int TabelaBaud[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 256000};
constexpr int TentativasPorRequisicao = 3;
// The device answers a change of configuration mode only after it has switched.
constexpr uint32_t RegistradorComandoModo = RegistradoresDispositivo::ComandoModo;
constexpr int EsperaComandoModoMs = 2000;
constexpr int EsperaAberturaMs = 1000;
// Rest of the port between a close and the next open.
constexpr int RepousoAposFechamentoMs = 1000;
constexpr int EsperaAntesDaTentativaMs = 2;
// A line that keeps talking (another master) is not waited for longer than this before sending.
constexpr int LimiteSilencioMs = 1000;
// Bytes of a request of functions 1 to 6 without its CRC, and with it.
constexpr int TamanhoRequisicao = 6;
constexpr int TamanhoQuadroRequisicao = TamanhoRequisicao + 2;

bool VerificarFuncaoLeitura(uint32_t funcao) { return funcao >= 1 && funcao <= 4; }

}  // namespace

CModBus& CModBus::Instancia() {
    static CModBus instancia;
    return instancia;
}

int CModBus::BaudPorIndice(int indice) {
    if (indice < 0 || indice >= static_cast<int>(std::size(TabelaBaud))) return 9600;
    return TabelaBaud[indice];
}

int CModBus::IntervaloLeitura() const {
    switch (m_baudRate) {
    case 1200: return 640;
    case 2400: return 320;
    case 4800: return 160;
    case 9600: return 80;
    case 19200: return 40;
    default: return 1;
    }
}

int CModBus::MultiplicadorLeitura() const {
    switch (m_baudRate) {
    case 1200: return 32;
    case 2400: return 16;
    case 4800: return 8;
    case 9600: return 4;
    case 19200: return 3;
    default: return 2;
    }
}

int CModBus::ConstanteLeitura() const {
    int base = 2;
    switch (m_baudRate) {
    case 1200: base = 48; break;
    case 2400: base = 24; break;
    case 4800: base = 12; break;
    case 9600: base = 6; break;
    case 19200: base = 3; break;
    default: break;
    }
    return base + m_timeoutExtra;
}

std::chrono::microseconds CModBus::SilencioEntreQuadros(int baud) {
    // Modbus RTU separates frames by 3.5 character times (11 bits each); above 19200 baud the serial
    // line rule fixes the gap at 1.75 ms, which slaves at those rates rely on.
    const int64_t tresCaracteresEMeio = (int64_t{35} * 11 * 100'000 + baud - 1) / std::max(baud, 1);
    return std::chrono::microseconds(baud > 19200 ? std::max<int64_t>(tresCaracteresEMeio, 1750) : tresCaracteresEMeio);
}

std::chrono::microseconds CModBus::SilencioAntesDeEnviar() const {
    const auto entreQuadros = SilencioEntreQuadros(m_baudRate);
    if (!m_respostaPendente) return entreQuadros;
    // An attempt went unanswered and the device may still be answering it: wait as long as the gap
    // inside a reply may last, so that reply is seen and dropped before the next request goes out.
    const std::chrono::microseconds gap = std::chrono::milliseconds(std::max(IntervaloLeitura(), IntervaloMinimoMs));
    return std::max(entreQuadros, gap);
}

uint16_t CModBus::CalcularCrc(const uint8_t* dados, int tamanho) {
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < tamanho; ++i) {
        crc ^= dados[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

void CModBus::AtualizarCrc(uint8_t byte) {
    m_crc ^= byte;
    for (int b = 0; b < 8; ++b) m_crc = (m_crc & 1) ? static_cast<uint16_t>((m_crc >> 1) ^ 0xA001) : m_crc >> 1;
}

void CModBus::LigarRts() { m_porta.DefinirRts(true); }
void CModBus::DesligarRts() { m_porta.DefinirRts(false); }
void CModBus::Aguardar(int ms) { CEspera::Dormir(ms); }

int CModBus::AbrirPorta(const QString& porta, int indiceBaud, int timeoutExtra, int indiceBitsParada,
                        int indiceParidade, int codigoBitsDados) {
    try {
        AguardarRepouso();
        // The dialog allows up to 99,999 ms; a negative value would shorten the device's own time.
        m_timeoutExtra = std::clamp(timeoutExtra, 0, 10'000'000);
        if (m_porta.VerificarAberta()) m_porta.Fechar();
        m_eco = EcoLinha::Desconhecido;
        m_respostaPendente = false;
        if (!m_porta.Abrir(porta)) return -1;
        if (!m_porta.LerEstado()) {
            m_porta.Fechar();
            return -2;
        }
        m_baudRate = BaudPorIndice(indiceBaud);
        CPortaSerial::Paridade paridade = CPortaSerial::Paridade::Espaco;
        switch (indiceParidade) {
        case 0: paridade = CPortaSerial::Paridade::Par; break;
        case 1: paridade = CPortaSerial::Paridade::Impar; break;
        case 2: paridade = CPortaSerial::Paridade::Nenhuma; break;
        case 3: paridade = CPortaSerial::Paridade::Marca; break;
        default: break;
        }
        const int bitsDados = codigoBitsDados + 5;
        if (bitsDados < 5 || bitsDados > 8 ||
            !m_porta.Configurar(m_baudRate, bitsDados, paridade, indiceBitsParada == 0 ? 1 : 2)) {
            m_porta.Fechar();
            return -3;
        }
        DesligarRts();
        m_porta.Purgar();
        CEspera::Dormir(EsperaAberturaMs);
        return 0;
    } catch (...) {
        m_porta.Fechar();
        return -1;
    }
}

int CModBus::FecharPorta() {
    try {
        if (!m_porta.VerificarAberta()) return m_porta.Fechar() ? 1 : 0;  // a lost line still counts as open
        DesligarRts();
        m_porta.Purgar();
        const bool fechada = m_porta.Fechar();
        m_fechamento = CRelogio::Agora();
        return fechada ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void CModBus::AguardarRepouso() {
    if (!m_fechamento.isValid()) return;
    const qint64 passado = m_fechamento.msecsTo(CRelogio::Agora());
    m_fechamento = QDateTime();
    // A clock set back since the close tells nothing of the time gone by: the whole rest is waited.
    const qint64 resto = passado < 0 ? RepousoAposFechamentoMs : RepousoAposFechamentoMs - passado;
    if (resto > 0) CEspera::Dormir(int(resto));
}

int CModBus::Transacao(uint16_t escravo, uint32_t funcao, uint16_t* dados, uint32_t quantidade, uint32_t registrador) {
    try {
        m_codigoErro = ErroCurta;
        if (funcao < 1 || funcao > 6 || dados == nullptr) return 0;
        // The reply must fit one RTU frame (256 bytes).
        if ((funcao == 3 || funcao == 4) && (quantidade < 1 || quantidade > 125)) return 0;
        if ((funcao == 1 || funcao == 2) && (quantidade < 1 || quantidade > 2000)) return 0;
        m_escravo = escravo;
        m_funcao = funcao;
        m_registrador = registrador;
        m_quantidade = quantidade;
        m_dados = dados;
        for (int tentativa = 0; tentativa < TentativasPorRequisicao; ++tentativa) {
            // Told to stop: nothing more goes out. An attempt cut short leaves its reply to come late, and
            // the next request waits for it and drops it (m_respostaPendente).
            if (!m_porta.VerificarAberta() || CInterrupcao::VerificarSinalizada()) return 0;
            CEspera::Dormir(EsperaAntesDaTentativaMs);
            m_crc = 0xFFFF;
            // A late reply to an earlier request must not be taken for this one.
            m_porta.Purgar();
            m_porta.AguardarSilencio(SilencioAntesDeEnviar(), LimiteSilencioMs);
            int i = 0;
            auto colocar = [&](uint8_t byte) {
                m_requisicao[i++] = byte;
                AtualizarCrc(byte);
            };
            colocar(static_cast<uint8_t>(m_escravo & 0xFF));
            colocar(static_cast<uint8_t>(m_funcao));
            colocar(static_cast<uint8_t>((m_registrador >> 8) & 0xFF));
            colocar(static_cast<uint8_t>(m_registrador & 0xFF));
            const uint16_t palavra =
                VerificarFuncaoLeitura(m_funcao) ? static_cast<uint16_t>(m_quantidade) : m_dados[0];
            colocar(static_cast<uint8_t>(palavra >> 8));
            colocar(static_cast<uint8_t>(palavra & 0xFF));
            if (!EnviarRequisicao(TamanhoRequisicao)) continue;
            if (m_registrador == RegistradorComandoModo) CEspera::Dormir(EsperaComandoModoMs);
            const bool respondida = ReceberResposta();
            // The reply taken may answer an earlier attempt, whose own reply is then still to come.
            m_respostaPendente = !respondida || tentativa > 0;
            if (respondida) return 1;
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

bool CModBus::EnviarRequisicao(int tamanho) {
    m_requisicao[tamanho] = static_cast<uint8_t>(m_crc & 0xFF);
    m_requisicao[tamanho + 1] = static_cast<uint8_t>(m_crc >> 8);
    const int total = tamanho + 2;
    LigarRts();
    // Transmission time of the frame (11 bits a character) plus a generous margin.
    const int prazo = total * 11 * 1000 / m_baudRate + 1000;
    const bool enviado = m_porta.Escrever(m_requisicao.data(), total, prazo);
    // Keep the transmitter on until the last stop bit has left the converter.
    switch (m_baudRate) {
    case 1200: Aguardar(8); break;
    case 2400: Aguardar(3); break;
    case 4800: Aguardar(2); break;
    default: Aguardar(1); break;
    }
    DesligarRts();
    return enviado;
}

bool CModBus::VerificarCrcResposta() {
    m_crc = 0xFFFF;
    for (int i = 0; i < m_tamanhoEsperado - 2; ++i) AtualizarCrc(m_resposta[i]);
    return m_resposta[m_tamanhoEsperado - 2] == (m_crc & 0xFF) && m_resposta[m_tamanhoEsperado - 1] == (m_crc >> 8);
}

bool CModBus::ValidarResposta(const uint8_t* r) const {
    if (r[0] != (m_escravo & 0xFF) || r[1] != m_funcao) return false;
    switch (m_funcao) {
    case 1:
    case 2: return r[2] == (m_quantidade + 7) / 8;
    case 3:
    case 4: return r[2] == 2 * m_quantidade;
    default: return std::memcmp(r + 2, m_requisicao.data() + 2, 4) == 0;  // 5, 6: register and value echoed
    }
}

// An exception reply is 5 bytes: slave, function + 0x80, exception code, CRC.
bool CModBus::VerificarExcecao(const uint8_t* e) const {
    return e[0] == (m_escravo & 0xFF) && e[1] == (m_funcao | 0x80) && CalcularCrc(e, 3) == (e[3] | (e[4] << 8));
}

// The first bytes read repeat the request.
bool CModBus::VerificarEco(int lidos) const {
    return lidos >= TamanhoQuadroRequisicao &&
           std::memcmp(m_resposta.data(), m_requisicao.data(), TamanhoQuadroRequisicao) == 0;
}

// Decides, while bytes come in, whether the reply is complete. A complete reply ends the read at once;
// only a reply still incomplete waits for the silent gap, so a reply split into packets is never cut.
CPortaSerial::Leitura CModBus::AvaliarLeitura(int lidos) const {
    using Leitura = CPortaSerial::Leitura;
    // After an unanswered attempt, a late reply to it may come just ahead of this one and look the same:
    // until a request is answered at its first attempt, the gap ends the read and the last frame counts.
    const Leitura completa = m_respostaPendente ? Leitura::Incompleta : Leitura::Completa;
    const int esperado = m_tamanhoEsperado;
    int inicio = 0;
    if (VerificarEco(lidos)) {
        // A write's reply repeats the request byte for byte: alone, those 8 bytes are the reply on a line
        // known not to echo and the echo on a line known to; on a line not yet known, the gap tells.
        const bool podeSerResposta = lidos == TamanhoQuadroRequisicao && esperado == TamanhoQuadroRequisicao;
        if (podeSerResposta && m_eco == EcoLinha::Ausente) return completa;
        if (podeSerResposta && m_eco == EcoLinha::Desconhecido) return Leitura::Incompleta;
        inicio = TamanhoQuadroRequisicao;
        // The echo is in; the device answers only once the request has left the line.
        if (lidos == inicio) return Leitura::AguardandoInicio;
    }
    const int disponivel = lidos - inicio;
    if (disponivel >= esperado) {
        const uint8_t* r = m_resposta.data() + lidos - esperado;
        if (CalcularCrc(r, esperado - 2) == (r[esperado - 2] | (r[esperado - 1] << 8)) && ValidarResposta(r)) {
            // A write's reply after something that is not the echo may be the echo itself: as above.
            const bool igualAoPedido = esperado == TamanhoQuadroRequisicao &&
                                       std::memcmp(r, m_requisicao.data(), TamanhoQuadroRequisicao) == 0;
            if (!igualAoPedido || inicio > 0 || m_eco == EcoLinha::Ausente) return completa;
        }
    }
    if (disponivel >= 5 && VerificarExcecao(m_resposta.data() + lidos - 5)) return completa;
    return Leitura::Incompleta;
}

bool CModBus::ReceberResposta() {
    m_codigoErro = ErroNenhum;
    int esperado = 0;
    switch (m_funcao) {
    case 1:
    case 2: esperado = 5 + static_cast<int>((m_quantidade + 7) / 8); break;
    case 3:
    case 4: esperado = 5 + 2 * static_cast<int>(m_quantidade); break;
    case 5:
    case 6: esperado = 8; break;
    default: m_codigoErro = ErroCurta; return false;
    }
    m_tamanhoEsperado = esperado;
    m_resposta.fill(0);
    // Room for the reply plus one request's length: a two-wire converter that echoes returns the
    // request's own 8 bytes ahead of the reply. The read ends as soon as a complete reply is in.
    const int pedido = esperado + TamanhoQuadroRequisicao;
    const int64_t totalMs = int64_t{MultiplicadorLeitura()} * pedido + ConstanteLeitura();
    const int total = static_cast<int>(std::min<int64_t>(totalMs, 100'000'000));
    const int intervalo = std::max(IntervaloLeitura(), IntervaloMinimoMs);
    const int lidos =
        m_porta.Ler(m_resposta.data(), pedido, intervalo, total, [this](int n) { return AvaliarLeitura(n); });
    if (lidos < 0) {
        m_codigoErro = ErroCurta;
        return false;
    }
    int inicio = 0;
    if (VerificarEco(lidos)) {
        // 8 bytes alone after the gap are a write's reply, unless this line is known to echo.
        const bool podeSerResposta =
            lidos == TamanhoQuadroRequisicao && !VerificarFuncaoLeitura(m_funcao) && m_eco != EcoLinha::Presente;
        if (!podeSerResposta) {
            m_eco = EcoLinha::Presente;
            inicio = TamanhoQuadroRequisicao;
        }
    }
    const int disponivel = lidos - inicio;
    // The reply is the last bytes read: anything before it (echo, noise) is not part of it.
    if (disponivel >= esperado) {
        std::memmove(m_resposta.data(), m_resposta.data() + lidos - esperado, esperado);
        if (VerificarCrcResposta()) {
            if (!ValidarResposta(m_resposta.data())) {
                m_codigoErro = ErroOutraResposta;
                return false;
            }
            // A read's reply cannot be mistaken for its request: alone, it shows the line does not echo.
            if (VerificarFuncaoLeitura(m_funcao) && lidos == esperado && m_eco == EcoLinha::Desconhecido)
                m_eco = EcoLinha::Ausente;
            if (m_funcao == 3 || m_funcao == 4) {
                for (uint32_t i = 0; i < m_quantidade; ++i)
                    m_dados[i] = static_cast<uint16_t>(256 * m_resposta[3 + 2 * i] + m_resposta[4 + 2 * i]);
            }
            return true;
        }
        m_codigoErro = ErroCrc;
    } else {
        m_codigoErro = ErroCurta;
    }
    if (disponivel >= 5 && VerificarExcecao(m_resposta.data() + (m_codigoErro == ErroCrc ? esperado : lidos) - 5))
        m_codigoErro = ErroExcecao;
    return false;
}
