/*
 * Reads and writes device registers one at a time through a supplied requisitor callback, using
 * function code 3 to read and 6 to write. It builds text, IP addresses, 32-bit values, floats,
 * times and bit sets from runs of consecutive registers via CCodificacaoRegistradores.
 * COperacaoLigacao objects count open operations in file-level counters: opening the first one
 * starts a new operation number, and closing the last one clears the interruption signal. Once a
 * failed request is judged unanswered, the access object skips all further requests until a new
 * operation number begins. Every request, even a skipped one, reports its result to the single
 * process-wide observer and then lets pending window work run.
 */
#include "link/Acessoregistradores.h"

#include "core/Espera.h"
#include "link/Codificacaoregistradores.h"
#include "link/platform/Interrupcao.h"

namespace {
// The device needs this long to switch configuration mode before its status register tells.
constexpr int EsperaEstadoModoMs = 2000;

std::function<void(bool)>& ObservadorRequisicoes() {
    // There is one observer for the whole process, and a new one replaces the old. An empty
    // function is never called.
    static std::function<void(bool)> observador;
    return observador;
}
}  // namespace

void CAcessoRegistradores::DefinirObservadorRequisicoes(std::function<void(bool)> observador) {
    ObservadorRequisicoes() = std::move(observador);
}

namespace {
int g_operacoesAbertas = 0;
uint64_t g_operacao = 0;
}  // namespace

COperacaoLigacao::COperacaoLigacao() {
    // Only the outermost of nested operations advances the number, so inner ones share it.
    if (g_operacoesAbertas++ == 0) ++g_operacao;
}

COperacaoLigacao::~COperacaoLigacao() {
    // Clearing happens only when the last operation closes, so an interruption lasts for the whole
    // outer operation.
    if (--g_operacoesAbertas == 0) CInterrupcao::Limpar();
}

uint64_t COperacaoLigacao::ObterOperacao() { return g_operacao; }

void COperacaoLigacao::Interromper() {
    // With no operation open, the call does nothing, so an interruption cannot carry into a later
    // operation.
    if (g_operacoesAbertas > 0) CInterrupcao::Sinalizar();
}

bool COperacaoLigacao::VerificarInterrompida() { return CInterrupcao::VerificarSinalizada(); }

CAcessoRegistradores::CAcessoRegistradores(Requisitor requisitor, VerificadorSemResposta semResposta)
    : m_requisitor(std::move(requisitor)), m_verificadorSemResposta(std::move(semResposta)) {}

bool CAcessoRegistradores::VerificarSemResposta() const {
    // The stored value is the operation number plus one, so 0 means "never muted". For example,
    // muted during operation 5 stores 6. While operation 5 is current, 6 == 5+1 and requests are
    // skipped. Once operation 6 opens, 6 != 7 and requests resume.
    return m_operacaoSemResposta != 0 && m_operacaoSemResposta == COperacaoLigacao::ObterOperacao() + 1;
}

bool CAcessoRegistradores::Requisicao(int funcao, uint16_t* valor, int quantidade, int registrador) {
    bool ok = false;
    try {
        if (!VerificarSemResposta() && !COperacaoLigacao::VerificarInterrompida()) {
            // A missing requisitor or a null buffer counts as a failed request.
            ok = m_requisitor && valor && m_requisitor(funcao, valor, quantidade, registrador);
            if (!ok && m_verificadorSemResposta && m_verificadorSemResposta())
                m_operacaoSemResposta = COperacaoLigacao::ObterOperacao() + 1;
        }
    } catch (...) {
        ok = false;
    }
    // The flag is set on failure but never cleared here. Skipped and interrupted requests also set
    // it.
    if (!ok) m_falha = true;
    if (const std::function<void(bool)>& observador = ObservadorRequisicoes()) observador(ok);
    // Between two requests the windows may paint (only while a long operation has asked for it).
    CEspera::Processar();
    return ok;
}

bool CAcessoRegistradores::Ler(int registrador, uint16_t& valor) { return Requisicao(3, &valor, 1, registrador); }

bool CAcessoRegistradores::Escrever(int registrador, uint16_t valor) { return Requisicao(6, &valor, 1, registrador); }

QString CAcessoRegistradores::LerTexto(int registrador, int n) {
    QVector<uint16_t> lidos;
    for (int k = 0; k < n; ++k) {
        uint16_t v = 0;
        // A failure on the first register gives an empty string; a failure later gives a single
        // space. Either way, registers already read are discarded.
        if (!Ler(registrador + k, v)) return k == 0 ? QString() : QStringLiteral(" ");
        lidos.append(v);
    }
    return CCodificacaoRegistradores::RegistrosParaTexto(lidos);
}

bool CAcessoRegistradores::EscreverTexto(const QString& texto, int registrador, int n) {
    const QVector<uint16_t> valores = CCodificacaoRegistradores::TextoParaRegistros(texto, n);
    for (int k = 0; k < valores.size(); ++k)
        if (!Escrever(registrador + k, valores[k])) return false;
    return true;
}

QString CAcessoRegistradores::LerEnderecoIP(int registrador, int n) {
    QVector<uint16_t> lidos;
    for (int k = 0; k < n; ++k) {
        uint16_t v = 0;
        // Any failed read discards the whole address and gives an empty string.
        if (!Ler(registrador + k, v)) return {};
        lidos.append(v);
    }
    return CCodificacaoRegistradores::RegistrosParaEnderecoIP(lidos);
}

bool CAcessoRegistradores::EscreverEnderecoIP(const QString& texto, int registrador, int n) {
    const auto valores = CCodificacaoRegistradores::EnderecoIPParaRegistros(texto, n);
    // Text the encoder rejects fails before any register is written.
    if (!valores) return false;
    for (int k = 0; k < valores->size(); ++k)
        if (!Escrever(registrador + k, valores->at(k))) return false;
    return true;
}

bool CAcessoRegistradores::LerValor32(int registrador, int /*n: always 2*/, int32_t& valor) {
    uint16_t alta = 0;
    uint16_t baixa = 0;
    // The high word is read from the first register and the low word from the next. A failed read
    // of either zeroes the result.
    if (!Ler(registrador, alta) || !Ler(registrador + 1, baixa)) {
        valor = 0;
        return false;
    }
    valor = static_cast<int32_t>(CCodificacaoRegistradores::JuntarPalavras(alta, baixa));
    return true;
}

bool CAcessoRegistradores::EscreverValor32(int32_t valor, int registrador) {
    const auto bits = static_cast<uint32_t>(valor);
    // The high word is written first. If the low write fails, the high register has already
    // changed.
    return Escrever(registrador, CCodificacaoRegistradores::PalavraAlta(bits)) &&
           Escrever(registrador + 1, CCodificacaoRegistradores::PalavraBaixa(bits));
}

bool CAcessoRegistradores::LerFloat(int registrador, float& valor) {
    int32_t bits = 0;
    const bool ok = LerValor32(registrador, 2, bits);
    // The conversion runs even on failure, so valor is whatever Valor32ParaFloat makes of zero
    // bits.
    valor = CCodificacaoRegistradores::Valor32ParaFloat(static_cast<uint32_t>(bits));
    return ok;
}

bool CAcessoRegistradores::EscreverFloat(float valor, int registrador) {
    return EscreverValor32(static_cast<int32_t>(CCodificacaoRegistradores::FloatParaValor32(valor)), registrador);
}

QString CAcessoRegistradores::LerHora(int registrador, int n) {
    const QString agora = CRelogio::Agora().time().toString(QStringLiteral("hh:mm:ss"));
    if (n == 1) {
        uint16_t v = 0;
        // A failed read returns the current time of day, not an empty string.
        if (!Ler(registrador, v)) return agora;
        return CCodificacaoRegistradores::RegistroParaHora(v);
    }
    // Several registers: each one a signed number, joined by the time separator.
    QStringList partes;
    for (int k = 0; k < n; ++k) {
        uint16_t v = 0;
        if (!Ler(registrador + k, v)) return agora;
        // Each register is read as signed, so 0xFFFF shows as "-1".
        partes << QString::number(static_cast<int16_t>(v));
    }
    return partes.join(CCodificacaoRegistradores::SeparadorHora);
}

bool CAcessoRegistradores::EscreverHora(const QString& texto, int registrador, int modo) {
    if (modo == 1) {
        const auto valor = CCodificacaoRegistradores::HoraParaRegistro(texto);
        return valor && Escrever(registrador, *valor);
    }
    // Otherwise hours, minutes and seconds go to three registers.
    const auto campos = CCodificacaoRegistradores::DividirCampos(texto, CCodificacaoRegistradores::SeparadorHora);
    // At least three fields are required, and only the first three are written.
    if (!campos || campos->size() < 3) return false;
    for (int k = 0; k < 3; ++k)
        if (!Escrever(registrador + k, static_cast<uint16_t>(campos->at(k)))) return false;
    return true;
}

QVector<bool> CAcessoRegistradores::LerBits(int registrador, int n) {
    QVector<uint16_t> lidos;
    for (int k = 0; k < n; ++k) {
        uint16_t v = 0;
        // Any failed read gives an empty vector.
        if (!Ler(registrador + k, v)) return {};
        lidos.append(v);
    }
    return CCodificacaoRegistradores::RegistrosParaBits(lidos);
}

bool CAcessoRegistradores::EscreverBits(QVector<bool> bits, int registrador, int n) {
    const QVector<uint16_t> valores = CCodificacaoRegistradores::BitsParaRegistros(bits, n);
    for (int k = 0; k < valores.size(); ++k)
        if (!Escrever(registrador + k, valores[k])) return false;
    return true;
}

void CAcessoRegistradores::DefinirBitIndicador(int n) {
    // Bits accumulate until written, and an index outside 0..15 is ignored. For example, setting 3
    // and then 0 gives 0x0009.
    if (n >= 0 && n < 16) m_indicadores = static_cast<uint16_t>(m_indicadores | (1u << n));
}

bool CAcessoRegistradores::EscreverIndicadores() {
    if (!Escrever(RegistradorIndicadores, m_indicadores)) return false;
    // Bits are cleared only after a successful write, so after a failure they stay pending for the
    // next attempt.
    m_indicadores = 0;
    return true;
}

bool CAcessoRegistradores::LerBitIndicadores(int n) {
    uint16_t v = 0;
    if (n < 0 || n > 15 || !Ler(RegistradorIndicadores, v)) return false;
    // A failed read and a clear bit both return false.
    return ((v >> n) & 1) != 0;
}

bool CAcessoRegistradores::EntrarModoConfiguracao(int estadoEsperado, int valorModo, bool aceitarEstadoDois) {
    if (!Escrever(RegistradorComandoModo, static_cast<uint16_t>(valorModo))) return false;
    CEspera::Dormir(EsperaEstadoModoMs);
    uint16_t estado = 0;
    if (!Ler(RegistradorEstadoModo, estado)) return false;
    const int baixo = estado & 0xFF;
    // Only the low byte of the status is compared. For example, status 0x0102 has low byte 2,
    // which is accepted when aceitarEstadoDois is set, even if the expected value is 1.
    return baixo == estadoEsperado || (aceitarEstadoDois && baixo == 2);
}

bool CAcessoRegistradores::SairModoConfiguracao() {
    if (!Escrever(RegistradorComandoModo, 0)) return false;
    CEspera::Dormir(EsperaEstadoModoMs);
    uint16_t estado = 0;
    if (!Ler(RegistradorEstadoModo, estado)) return false;
    // Leaving the mode requires the whole status word to be zero, not just its low byte.
    return estado == 0;
}
