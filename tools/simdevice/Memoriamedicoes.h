#pragma once
// The device's two logging memories (internal flash and SD card) and the record window through which the
// download library reads and erases them (Janelamedicoes.h). The records are generated from the device's
// logging configuration in its registers: the channels whose logging flag is set, with their tags, at the
// logging interval, with values around the channels' live values.
//
// The window's registers are served from the device's request handler (with the device's registers
// locked); the functions below may be called from any thread.

#include "Dispositivosimulado.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class CMemoriaMedicoes {
public:
    enum class TMemoria { Flash = 0, CartaoSD = 1 };

    // A logged channel: its kind (0 digital, 1 analog, 2 remote, 3 virtual), its number from 0 and its tag.
    struct TCanal {
        int tipo = 1;
        int indice = 0;
        QByteArray tag;
        bool operator==(const TCanal&) const = default;
    };
    // Value of channel `canal` (its position in the set) in record `medicao` (counted in this call).
    using TValor = std::function<float(int canal, int medicao)>;

    // Appends `quantidade` records logged with these channels: the first at `inicio` (the device clock),
    // then one every `intervaloMs`. A set that differs from the memory's last one is logged first.
    // False (nothing appended) for an empty set, a start before 2000 or records beyond 2136.
    bool Acrescentar(TMemoria memoria, const QList<TCanal>& canais, const QDateTime& inicio, qint64 intervaloMs,
                     int quantidade, const TValor& valor);
    int QuantidadeMedicoes(TMemoria memoria) const;
    qint64 TamanhoPalavras(TMemoria memoria) const;
    void Apagar(TMemoria memoria);
    // Keeps logging while the record window is read, as a running device does: after every `leituras`
    // reads of the data window the opened memory gets one more record (its last one again, one logging
    // interval later). 0 (the default): the memories change only through the calls above.
    void DefinirMedicaoDuranteLeitura(int leituras);
    // The erase command fails (the device reports it and keeps its records).
    void DefinirRecusaApagar(bool recusar);
    // How many erase commands the window carried out since the start.
    int ContarApagamentos() const;

    // The record window's part of a request, with the device's registers locked: a write to the command or
    // bank register takes effect, a read of the data window gets its words first.
    void Tratar(const CDispositivoSimulado::Requisicao& r, uint16_t* registradores);

private:
    struct TLog {
        std::vector<uint16_t> palavras;
        int medicoes = 0;
        QList<TCanal> ultimoConjunto;
        std::size_t inicioUltimo = 0;  // where the last record starts in `palavras`
        qint64 intervaloMs = 1000;     // of the last records appended
    };
    // Removes the `quantidade` oldest records; the channel entry in force after them stays in front of the
    // rest, so what is left reads as a log of its own.
    static void RemoverAntigos(TLog& log, std::size_t quantidade);
    static void RepetirUltimo(TLog& log);
    TLog& Log(TMemoria m) { return m == TMemoria::Flash ? m_flash : m_cartao; }
    const TLog& Log(TMemoria m) const { return m == TMemoria::Flash ? m_flash : m_cartao; }
    void ExecutarComando(uint16_t comando, uint16_t* registradores);

    mutable std::mutex m_mutex;
    TLog m_flash, m_cartao;
    bool m_recusarApagar = false;
    int m_leiturasPorMedicao = 0;
    int m_leiturasDesdeMedicao = 0;
    int m_apagamentos = 0;
    // The log the last open command chose, and its length then: later records do not move what is read.
    bool m_aberta = false;
    TMemoria m_memoriaAberta = TMemoria::Flash;
    std::size_t m_tamanhoAberto = 0;
};

// The logging configuration in the device's registers.
namespace ConfiguracaoLogSimulada {

// The channels whose logging flag is set, in the order analog, digital, remote, virtual, with their tags.
// Empty when logging is switched off.
QList<CMemoriaMedicoes::TCanal> CanaisRegistrados(const CDispositivoSimulado& dispositivo);
// The logging interval: register 1426 in tenths of a millisecond when not 0, else 1427-1429 (seconds,
// minutes, hours); 1 s when both say nothing.
qint64 IntervaloMs(const CDispositivoSimulado& dispositivo);
// Appends `quantidade` records as the device logs them from its configuration, values around the channels'
// live values. Returns how many were appended (0 with logging off or no channel flagged).
int GerarMedicoes(CDispositivoSimulado& dispositivo, CMemoriaMedicoes::TMemoria memoria, int quantidade,
                  const QDateTime& inicio);
// A device that logs: serial number, firmware, tag and SD card when it has none yet; logging switched on
// every 60 s for the 8 analog channels and the first two digital ones, with tags and live values.
void DefinirConfiguracaoPadrao(CDispositivoSimulado& dispositivo);
// The configuration above with a day of records in the flash memory up to `agora` and the two days before
// on the SD card.
void AplicarPredefinicao(CDispositivoSimulado& dispositivo, const QDateTime& agora);

}  // namespace ConfiguracaoLogSimulada
