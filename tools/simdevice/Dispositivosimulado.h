#pragma once
// A Veltracordo device stand-in: a Modbus server (libmodbus) holding the device's 65,536 holding registers,
// reachable over Modbus TCP on 127.0.0.1 and as a Modbus RTU slave on one end of a socat pty pair.
// It answers functions 3 and 6, keeps the configuration-mode status register as the device does, records
// every request, and misbehaves on purpose at chosen registers so the program's link can be checked against
// every reply a real line may give.
//
// Both transports may run at once and share the registers. The servers run on their own threads, so a test
// drives the device from its own thread while its client blocks on the wire: the register, record, fault and
// configuration-mode functions may be called from any thread at any time; start and stop it from one thread
// (never from the observer).

#include "core/Registradoresdispositivo.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>

class CMemoriaMedicoes;

class CDispositivoSimulado {
public:
    // Configuration mode: the program writes a mode value to 860 and then reads the status in 744;
    // it writes the changed-sections mask to 861 while the device is in configuration mode.
    static constexpr int RegistradorComandoModo = RegistradoresDispositivo::ComandoModo;
    static constexpr int RegistradorEstadoModo = RegistradoresDispositivo::EstadoModo;
    static constexpr int RegistradorMascaraAlteracoes = RegistradoresDispositivo::MascaraAlteracoes;
    static constexpr int QuantidadeRegistros = 65536;

    CDispositivoSimulado();
    ~CDispositivoSimulado();  // stops both servers and the pty pair
    CDispositivoSimulado(const CDispositivoSimulado&) = delete;
    CDispositivoSimulado& operator=(const CDispositivoSimulado&) = delete;

    // Modbus TCP server on 127.0.0.1; port 0 lets the system choose. Answers any unit identifier.
    bool IniciarTcp(quint16 porta = 0);
    quint16 PortaTcp() const;  // 0 while the TCP server is not running

    // Modbus RTU slave `escravo` on one end of a new socat pty pair; the program opens CaminhoPty().
    // `caminhoPty` chooses where that end is linked (default: a private temporary folder); the path may not
    // hold blanks or the characters , : ! " ' \ (socat's address syntax).
    bool IniciarRtu(int escravo = 1, const QString& caminhoPty = QString());
    QString CaminhoPty() const;  // empty while the RTU server is not running
    int EscravoRtu() const;

    void Parar();                // stops both servers (a running delay ends without its reply)
    QString UltimoErro() const;  // why the last IniciarTcp or IniciarRtu failed

    // Registers (0 .. 65535). Values outside are ignored on write and read as 0.
    void DefinirRegistro(int endereco, uint16_t valor);
    uint16_t ObterRegistro(int endereco) const;
    void DefinirRegistros(int inicio, const QVector<uint16_t>& valores);
    QVector<uint16_t> ObterRegistros(int inicio, int quantidade) const;
    // The device's encodings: text two 8-bit characters per register (first in the high byte, zero-padded
    // and cut at 2N characters); 32-bit integers and floats high word first.
    void DefinirTexto(int inicio, int quantidade, const QByteArray& texto);
    void DefinirValor32(int inicio, uint32_t valor);
    void DefinirFloat(int inicio, float valor);
    // Lines "register value [value ...]" (consecutive registers; decimal or 0x hex; # starts a comment).
    bool CarregarArquivoRegistros(const QString& caminho, QString* erro = nullptr);

    // Every request received, in order (requests to other RTU slaves are not taken, as on a real bus).
    struct Requisicao {
        int funcao;         // Modbus function code
        int endereco;       // first register
        uint16_t valor;     // function 6: the value written; otherwise 0
        int quantidade;     // function 3: registers asked for; function 6: 1
        int unidade;        // RTU slave address or TCP unit identifier
        bool tcp;           // transport
        QByteArray quadro;  // the request as received (MBAP header or CRC included)
        qint64 instanteMs;  // monotonic clock, ms, when it was received
    };
    QList<Requisicao> Requisicoes() const;
    void LimparRequisicoes();
    QList<QPair<int, uint16_t>> Escritas() const;  // (register, value) of every function-6 request, in order
    int ContarRequisicoes() const;
    // Called on the server's thread after each request is recorded (the standalone program prints them).
    void DefinirObservador(std::function<void(const Requisicao&)> observador);

    // What a running device does beyond keeping registers (a ticking clock, live values, commands):
    // called on the server's thread with the registers locked, for every request the device takes (a
    // write after it was applied, a write refused with an exception not at all), before the reply is
    // built. It may change any of the 65,536 registers and must not call back into the device. Several
    // may be added; they run in the order they were added.
    using Comportamento = std::function<void(uint16_t* registros, const Requisicao& requisicao)>;
    void AdicionarComportamento(Comportamento comportamento);

    // Faults, at a register (a read covering it matches; endereco < 0: any register) for `vezes` matching
    // requests (< 0: always). Faults are taken in the order they were injected; one that does not apply to
    // the transport is skipped and keeps its count.
    enum class Falha {
        Excecao,         // exception reply, code `parametro` (0: 4, server failure); a write is not applied
        CrcErrado,       // RTU: the right reply with both CRC bytes inverted
        OutroEscravo,    // the right reply from slave/unit `parametro` (0: 1, or 2 when the request's is 1)
        Silencio,        // no reply (a write is applied: the reply was lost, not the request)
        Atraso,          // the right reply `parametro` ms late
        TcpDividido,     // TCP: the reply in three writes (2 bytes, rest of header, PDU), `parametro` ms apart (0: 20)
        OutraTransacao,  // TCP: first a stale reply (transaction id - 1, data bits inverted), then the right one
        Eco,             // RTU: the request's bytes, a pause of `parametro` ms (0: 2), then the reply
        RtuDividido,     // RTU: the reply in two writes `parametro` ms apart (0: 16, a USB adapter's packet gap)
        Gotejamento,     // the right reply a byte at a time, `parametro` ms apart (0: 100); whatever the master
                         // sends meanwhile (its next attempt), or its closing the connection, ends it unfinished
        Cortado,         // the first `parametro` bytes of the right reply (0: 4) and nothing more, the connection
                         // kept: a reply given up on half-way, as a gateway that restarts does
    };
    void InjetarFalha(int endereco, Falha falha, int vezes = 1, int parametro = 0);
    void DefinirEcoRtu(bool eco);  // echo every RTU request (any slave), as a two-wire converter does
    // RTU: carry the frames at this rate, each character taking `bitsPorCaractere` bits (the line's framing:
    // start bit, data bits, parity bit if any, stop bits; 11 is 8 data bits with parity or with two stop bits),
    // as a real line does: a request is taken once its last character would be in, and the echo and normal
    // replies leave a character at a time. 0 (the default): as fast as the pty moves them.
    void DefinirVelocidadeLinhaRtu(int baud, int bitsPorCaractere = 11);
    void LimparFalhas();  // also ends the echo

    // Configuration mode. A non-zero write to 860 sets 744 to the status of the link it came over (RTU 1,
    // TCP 5, as the program expects); a write of 0 clears 744. A refusing device leaves 744 as it was.
    void DefinirEstadoModoConfiguracao(bool tcp, uint16_t estado);
    void DefinirRecusaModoConfiguracao(bool recusarEntrada, bool recusarSaida);
    bool EmModoConfiguracao() const;  // 744 is not 0

    // The logging memories and the record window (Memoriamedicoes.h).
    CMemoriaMedicoes& MemoriaMedicoes();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
