/*
 * Keeps the device's flash and SD-card logs as flat arrays of 16-bit words and serves them through
 * the record window's registers. Acrescentar builds records from a caller's value function and
 * appends them under the mutex, writing a channel-set entry first whenever the set changes. Tratar
 * runs on each request: a write to the command register goes to ExecutarComando, which opens or
 * erases a log, and a read of the data window copies words of the opened log, cut at its length
 * when it was opened. The ConfiguracaoLogSimulada functions read the logging setup from the
 * device's registers and feed Acrescentar.
 */
#include "Memoriamedicoes.h"

#include "Janelamedicoes.h"

#include "core/Datahora.h"
#include "core/Registradoresdispositivo.h"
#include "model/config/Dadosconfiguracao.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace J = JanelaMedicoes;

namespace {

// Stores the high word first, at `endereco`, and the low word at `endereco + 1`.
void Escrever32(uint16_t* registradores, int endereco, uint32_t valor) {
    registradores[endereco] = uint16_t(valor >> 16);
    registradores[endereco + 1] = uint16_t(valor & 0xFFFF);
}

// Appends the float's raw IEEE bits, high word first, the same order ValorVivo uses when it reads
// a live value back.
void AcrescentarFloat(std::vector<uint16_t>& p, float valor) {
    uint32_t bits;
    std::memcpy(&bits, &valor, sizeof bits);
    p.push_back(uint16_t(bits >> 16));
    p.push_back(uint16_t(bits & 0xFFFF));
}

// Milliseconds of the device clock since 1 January 2000; -1 before it.
qint64 MsDesde2000(const QDateTime& momento) {
    const qint64 dias = QDate(2000, 1, 1).daysTo(momento.date());
    if (dias < 0 || !momento.time().isValid()) return -1;
    return dias * CDataHora::MsPorDia + momento.time().msecsSinceStartOfDay();
}

}  // namespace

bool CMemoriaMedicoes::Acrescentar(TMemoria memoria, const QList<TCanal>& canais, const QDateTime& inicio,
                                   qint64 intervaloMs, int quantidade, const TValor& valor) {
    const qint64 primeiro = MsDesde2000(inicio);
    // Checked before any work, so a false return leaves both logs untouched.
    if (canais.isEmpty() || canais.size() > 0xFFFF || primeiro < 0 || intervaloMs < 1 || quantidade < 0 || !valor)
        return false;
    // The last record's seconds must fit the 32-bit timestamp. For example, a start 1500 ms after
    // 2000 with 3 records every 1000 ms gives (1500 + 3000) / 1000 = 4 s.
    if ((primeiro + intervaloMs * qint64(quantidade)) / 1000 > qint64(UINT32_MAX)) return false;

    // The values first, outside the lock: the caller's function may take its time.
    std::vector<uint16_t> novas;
    novas.reserve(std::size_t(quantidade) * std::size_t(J::PalavrasCabecalhoMedicao + 2 * canais.size()));
    // Each record has a four-word header (marker, seconds high, seconds low, milliseconds) and
    // then two words per channel. A record at 1500 ms stores seconds 1 and milliseconds 500.
    for (int k = 0; k < quantidade; ++k) {
        const qint64 ms = primeiro + intervaloMs * k;
        const uint32_t segundos = uint32_t(ms / 1000);
        novas.push_back(J::EntradaMedicao);
        novas.push_back(uint16_t(segundos >> 16));
        novas.push_back(uint16_t(segundos & 0xFFFF));
        novas.push_back(uint16_t(ms % 1000));
        for (int c = 0; c < canais.size(); ++c) AcrescentarFloat(novas, valor(c, k));
    }

    std::lock_guard<std::mutex> trava(m_mutex);
    TLog& log = Log(memoria);
    // The channel entry is the marker, the count, and then for each channel one word of kind and
    // number plus PalavrasTag words of tag, NUL-padded or cut. It is written even when
    // `quantidade` is 0.
    if (log.ultimoConjunto != canais) {
        log.palavras.push_back(J::EntradaCanais);
        log.palavras.push_back(uint16_t(canais.size()));
        for (const TCanal& canal : canais) {
            log.palavras.push_back(uint16_t(((canal.tipo & 0xFF) << 8) | (canal.indice & 0xFF)));
            const QByteArray tag = canal.tag.left(2 * J::PalavrasTag).leftJustified(2 * J::PalavrasTag, '\0');
            for (int k = 0; k < J::PalavrasTag; ++k)
                log.palavras.push_back(uint16_t((uint8_t(tag[2 * k]) << 8) | uint8_t(tag[2 * k + 1])));
        }
        log.ultimoConjunto = canais;
    }
    if (quantidade > 0) {
        // All records in one call have the same size. For example, a log of 10 words plus 3
        // records of 8 words puts the last one at 10 + 24 - 8 = 26.
        const std::size_t tamanhoMedicao = novas.size() / std::size_t(quantidade);
        log.inicioUltimo = log.palavras.size() + novas.size() - tamanhoMedicao;
    }
    log.palavras.insert(log.palavras.end(), novas.begin(), novas.end());
    log.medicoes += quantidade;
    log.intervaloMs = intervaloMs;
    return true;
}

int CMemoriaMedicoes::QuantidadeMedicoes(TMemoria memoria) const {
    std::lock_guard<std::mutex> trava(m_mutex);
    return Log(memoria).medicoes;
}

qint64 CMemoriaMedicoes::TamanhoPalavras(TMemoria memoria) const {
    std::lock_guard<std::mutex> trava(m_mutex);
    return qint64(Log(memoria).palavras.size());
}

void CMemoriaMedicoes::Apagar(TMemoria memoria) {
    std::lock_guard<std::mutex> trava(m_mutex);
    // Clears the words, the count, the last channel set and the interval, so the next Acrescentar
    // writes a channel entry again.
    Log(memoria) = TLog{};
}

void CMemoriaMedicoes::DefinirMedicaoDuranteLeitura(int leituras) {
    std::lock_guard<std::mutex> trava(m_mutex);
    m_leiturasPorMedicao = std::max(leituras, 0);
    m_leiturasDesdeMedicao = 0;
}

// Walks the words from the front, jumping over channel entries by their length and over records by
// the size the latest entry gives, until `quantidade` records are passed.
// `inicioConjunto`/`fimConjunto` keep the span of the last entry seen.
void CMemoriaMedicoes::RemoverAntigos(TLog& log, std::size_t quantidade) {
    const std::vector<uint16_t>& p = log.palavras;
    std::size_t i = 0, inicioConjunto = 0, fimConjunto = 0, canais = 0, removidos = 0;
    while (removidos < quantidade && i < p.size()) {
        if (p[i] == J::EntradaCanais) {
            canais = p[i + 1];
            inicioConjunto = i;
            fimConjunto = i + 2 + canais * J::PalavrasPorCanal;
            i = fimConjunto;
        } else {
            i += J::PalavrasCabecalhoMedicao + 2 * canais;
            ++removidos;
        }
    }
    // Nothing is left after the removed records, so the log is emptied, but the interval is kept
    // for RepetirUltimo.
    if (i >= p.size()) {
        const qint64 intervalo = log.intervaloMs;
        log = TLog{};
        log.intervaloMs = intervalo;
        return;
    }
    std::vector<uint16_t> resto;
    // If the rest starts with a record rather than its own channel entry, the entry in force is
    // copied in front. `deslocamento` then shifts `inicioUltimo` by that entry's length.
    if (p[i] != J::EntradaCanais)
        resto.assign(p.begin() + std::ptrdiff_t(inicioConjunto), p.begin() + std::ptrdiff_t(fimConjunto));
    const std::size_t deslocamento = resto.size();
    resto.insert(resto.end(), p.begin() + std::ptrdiff_t(i), p.end());
    log.inicioUltimo = log.inicioUltimo - i + deslocamento;
    log.palavras = std::move(resto);
    log.medicoes -= int(removidos);
}

// Copies the last record and moves its timestamp on by one interval. For example, 100 s 900 ms
// plus 200 ms gives 101100 ms, which is stored as 101 s and 100 ms. Because it is appended after
// the last record, it falls under the same channel entry.
void CMemoriaMedicoes::RepetirUltimo(TLog& log) {
    if (log.medicoes == 0) return;
    std::vector<uint16_t> medicao(log.palavras.begin() + std::ptrdiff_t(log.inicioUltimo), log.palavras.end());
    const qint64 ms = qint64((uint32_t(medicao[1]) << 16) | medicao[2]) * 1000 + medicao[3] + log.intervaloMs;
    if (ms / 1000 > qint64(UINT32_MAX)) return;
    medicao[1] = uint16_t(uint32_t(ms / 1000) >> 16);
    medicao[2] = uint16_t(uint32_t(ms / 1000) & 0xFFFF);
    medicao[3] = uint16_t(ms % 1000);
    log.inicioUltimo = log.palavras.size();
    log.palavras.insert(log.palavras.end(), medicao.begin(), medicao.end());
    ++log.medicoes;
}

void CMemoriaMedicoes::DefinirRecusaApagar(bool recusar) {
    std::lock_guard<std::mutex> trava(m_mutex);
    m_recusarApagar = recusar;
}

int CMemoriaMedicoes::ContarApagamentos() const {
    std::lock_guard<std::mutex> trava(m_mutex);
    return m_apagamentos;
}

// Called with the mutex already held by Tratar. Only the two SD-card commands choose the card, and
// every other command chooses the flash.
void CMemoriaMedicoes::ExecutarComando(uint16_t comando, uint16_t* registradores) {
    const bool cartao = comando == J::AbrirCartaoSD || comando == J::ApagarCartaoSD;
    const TMemoria memoria = cartao ? TMemoria::CartaoSD : TMemoria::Flash;
    uint16_t& estado = registradores[J::Estado];
    if (comando != J::AbrirFlash && comando != J::AbrirCartaoSD && comando != J::ApagarFlash &&
        comando != J::ApagarCartaoSD) {
        estado = J::EstadoFalhou;
        return;
    }
    if (cartao && registradores[745] == 0) {  // no SD card in the device
        estado = J::EstadoMemoriaAusente;
        return;
    }
    if (comando == J::ApagarFlash || comando == J::ApagarCartaoSD) {
        // The erase count is two registers, high word first, and both are cleared whether the
        // erase succeeds or fails.
        const uint32_t quantidade =
            (uint32_t(registradores[J::QuantidadeApagar]) << 16) | registradores[J::QuantidadeApagar + 1];
        registradores[J::QuantidadeApagar] = registradores[J::QuantidadeApagar + 1] = 0;
        TLog& log = Log(memoria);
        // Asking for more records than are stored fails as a whole rather than erasing what is
        // there.
        if (m_recusarApagar || quantidade > uint32_t(log.medicoes)) {
            estado = J::EstadoFalhou;
            return;
        }
        RemoverAntigos(log, quantidade);
        // What an open log showed has moved: it is opened again before it is read again.
        if (memoria == m_memoriaAberta) m_aberta = false;
        ++m_apagamentos;
        estado = J::EstadoPronto;
        return;
    }
    const TLog& log = Log(memoria);
    // The open records the current length, so records appended later stay out of what is read
    // until the next open. It also resets the bank to 0 and increments the opening number on each
    // open.
    m_aberta = true;
    m_memoriaAberta = memoria;
    m_tamanhoAberto = log.palavras.size();
    Escrever32(registradores, J::QuantidadeMedicoes, uint32_t(log.medicoes));
    Escrever32(registradores, J::TamanhoPalavras, uint32_t(m_tamanhoAberto));
    registradores[J::Banco] = 0;
    ++registradores[J::NumeroAbertura];
    estado = J::EstadoPronto;
}

void CMemoriaMedicoes::Tratar(const CDispositivoSimulado::Requisicao& r, uint16_t* registradores) {
    std::lock_guard<std::mutex> trava(m_mutex);
    // PalavrasPorBanco is rewritten on every request, so a reader always finds the bank size.
    registradores[J::PalavrasPorBanco] = J::PalavrasBanco;
    if (r.funcao == 6 && r.endereco == J::Comando) {
        ExecutarComando(r.valor, registradores);
        return;
    }
    // Apart from the command write, only reads (function 3) that overlap the data window go
    // further. The range is clipped to the window.
    if (r.funcao != 3) return;
    const int inicio = std::max(r.endereco, J::Dados);
    const int fim = std::min(r.endereco + r.quantidade, J::Dados + J::PalavrasBanco);
    if (inicio >= fim) return;
    TLog& log = Log(m_memoriaAberta);
    // A memory that was never opened, or was closed by an erase, gets no extra record.
    if (m_aberta && m_leiturasPorMedicao > 0 && ++m_leiturasDesdeMedicao >= m_leiturasPorMedicao) {
        m_leiturasDesdeMedicao = 0;
        RepetirUltimo(log);
    }
    const std::size_t limite = m_aberta ? std::min(m_tamanhoAberto, log.palavras.size()) : 0;
    // The bank register picks the offset. With bank 2, the window's first register shows word 2 ×
    // PalavrasBanco of the log. Words at or past the length at opening read as 0.
    const std::size_t base = std::size_t(registradores[J::Banco]) * J::PalavrasBanco;
    for (int e = inicio; e < fim; ++e) {
        const std::size_t i = base + std::size_t(e - J::Dados);
        registradores[e] = i < limite ? log.palavras[i] : 0;
    }
}

// ---------------------------------------------------------------------------------------------------------

namespace ConfiguracaoLogSimulada {

namespace {

// A local alias for the control register. BitRegistrosDesabilitados in it switches logging off in
// CanaisRegistrados.
constexpr int RegControle = RegistradoresDispositivo::ControleRegistros;
using RegistradoresDispositivo::BitRegistrosDesabilitados;
using RegistradoresDispositivo::RegistradoresTag;
constexpr int RegUnidades100MS = 1426;
constexpr int RegIntervalo = 1427;  // seconds, minutes, hours
constexpr int RegMascaras = 1484;   // analog 1484, digital 1485, remote 1486-1489, virtual 1490-1497

// Describes where one channel kind keeps its registers. The values for channel i are at `valor +
// 2i` when `float32` is set, and at `valor + i` otherwise.
struct TTipo {
    int tipo;
    int quantidade;
    int mascara;   // first mask register
    int tag;       // first tag register, RegistradoresTag per channel
    int valor;     // first live-value register
    bool float32;  // two registers a value; otherwise one signed register
};
// Logging order: analog, digital, remote, virtual.
constexpr TTipo Tipos[] = {
    {1, int(NumCanaisAnalogicos), RegMascaras, 2528, 224, true},
    {0, int(NumCanaisDigitais), RegMascaras + 1, 2592, 240, true},
    {2, int(NumCanaisRemotos), RegMascaras + 2, 2656, 32, false},
    {3, int(NumCanaisVirtuais), RegMascaras + 6, 3168, 384, true},
};

// Each register holds two characters, high byte first. The tag ends at the first NUL or after
// RegistradoresTag registers.
QByteArray LerTag(const CDispositivoSimulado& d, int registrador) {
    QByteArray tag;
    for (uint16_t r : d.ObterRegistros(registrador, RegistradoresTag)) {
        for (char c : {char(r >> 8), char(r & 0xFF)}) {
            if (c == '\0') return tag;
            tag.append(c);
        }
    }
    return tag;
}

float ValorVivo(const CDispositivoSimulado& d, const CMemoriaMedicoes::TCanal& canal) {
    for (const TTipo& t : Tipos) {
        if (t.tipo != canal.tipo) continue;
        // Remote channels hold one signed 16-bit value, which is turned into a float as it is.
        if (!t.float32) return float(int16_t(d.ObterRegistro(t.valor + canal.indice)));
        const QVector<uint16_t> r = d.ObterRegistros(t.valor + 2 * canal.indice, 2);
        const uint32_t bits = (uint32_t(r[0]) << 16) | r[1];
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A kind not listed in Tipos gives 0.
    return 0;
}

}  // namespace

QList<CMemoriaMedicoes::TCanal> CanaisRegistrados(const CDispositivoSimulado& d) {
    QList<CMemoriaMedicoes::TCanal> canais;
    if (d.ObterRegistro(RegControle) & BitRegistrosDesabilitados) return canais;
    for (const TTipo& t : Tipos) {
        for (int i = 0; i < t.quantidade; ++i) {
            // Channel i's flag is bit i % 16 of register `mascara + i / 16`. For example, channel
            // 17 is bit 1 of the second mask register.
            if (!(d.ObterRegistro(t.mascara + i / 16) & (1u << (i % 16)))) continue;
            canais.append({t.tipo, i, LerTag(d, t.tag + RegistradoresTag * i)});
        }
    }
    return canais;
}

qint64 IntervaloMs(const CDispositivoSimulado& d) {
    const int unidades = int16_t(d.ObterRegistro(RegUnidades100MS));
    // A positive value here wins, divided by 10 and floored to 1 ms. Otherwise, the default {0, 1,
    // 0} gives 0 + 60 × 1 + 0 = 60 s, which is 60000 ms.
    if (unidades > 0) return std::max<qint64>(1, unidades / 10);
    const QVector<uint16_t> hms = d.ObterRegistros(RegIntervalo, 3);
    const qint64 segundos = qint64(hms[0]) + 60 * qint64(hms[1]) + 3600 * qint64(hms[2]);
    return segundos > 0 ? segundos * 1000 : 1000;
}

int GerarMedicoes(CDispositivoSimulado& d, CMemoriaMedicoes::TMemoria memoria, int quantidade,
                  const QDateTime& inicio) {
    const QList<CMemoriaMedicoes::TCanal> canais = CanaisRegistrados(d);
    if (canais.isEmpty() || quantidade <= 0) return 0;
    QVector<float> vivos;
    for (const auto& c : canais) vivos.append(ValorVivo(d, c));
    // Analog, remote and virtual values wander around their live value; digital ones switch now and then.
    const auto valor = [&](int c, int k) -> float {
        // Digital values flip every 30 records. For example, with a live value of 1, records 0 to
        // 29 log 1 and records 30 to 59 log 0.
        if (canais[c].tipo == 0) return float(((k / 30) + int(vivos[c])) % 2);
        // The sine keeps values within ±1 of the live value, and adding `c` shifts each channel's
        // phase.
        return vivos[c] + float(std::sin(0.05 * k + c));
    };
    return d.MemoriaMedicoes().Acrescentar(memoria, canais, inicio, IntervaloMs(d), quantidade, valor) ? quantidade : 0;
}

void DefinirConfiguracaoPadrao(CDispositivoSimulado& d) {
    // Identity registers are set only when registers 0 and 1 are both 0. Everything below is
    // always overwritten.
    if (d.ObterRegistro(0) == 0 && d.ObterRegistro(1) == 0) {
        d.DefinirRegistros(0, {12, 3456, 123});  // serial number 00123456, firmware 1.23
        d.DefinirTexto(2520, RegistradoresTag, "VELTRA-SIM");
    }
    d.DefinirRegistro(745, 1);  // SD card present
    d.DefinirRegistro(RegControle, 0);
    d.DefinirRegistro(1419, 0);  // logging memory: flash
    d.DefinirRegistro(RegUnidades100MS, 0);
    d.DefinirRegistros(RegIntervalo, {0, 1, 0});  // every minute
    // The mask 0x00FF flags analog channels 0 to 7 and 0x0003 flags digital channels 0 and 1. All
    // other mask registers are cleared.
    d.DefinirRegistros(RegMascaras, {0x00FF, 0x0003, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 8; ++i) {
        d.DefinirTexto(2528 + RegistradoresTag * i, RegistradoresTag,
                       QByteArray("Temperatura ") + QByteArray::number(i + 1));
        d.DefinirFloat(224 + 2 * i, 20.0f + float(i));
    }
    for (int i = 0; i < 2; ++i) {
        d.DefinirTexto(2592 + RegistradoresTag * i, RegistradoresTag, QByteArray("Porta ") + QByteArray::number(i + 1));
        d.DefinirFloat(240 + 2 * i, float(i));
    }
}

void AplicarPredefinicao(CDispositivoSimulado& d, const QDateTime& agora) {
    using M = CMemoriaMedicoes::TMemoria;
    DefinirConfiguracaoPadrao(d);
    const qint64 intervalo = IntervaloMs(d);
    // With the default interval this is 86400000 / 60000 = 1440 records.
    const int porDia = int(CDataHora::MsPorDia / intervalo);
    // Whole minutes, as a device that started logging on the minute.
    QDateTime fim = agora;
    fim.setTime(QTime(agora.time().hour(), agora.time().minute()));
    // The SD card gets two days of records from three days before `fim`. The flash gets one day
    // from one day before, so its last record is one interval before `fim`.
    GerarMedicoes(d, M::CartaoSD, 2 * porDia, fim.addDays(-3));
    GerarMedicoes(d, M::Flash, porDia, fim.addDays(-1));
}

}  // namespace ConfiguracaoLogSimulada
