#pragma once
// Modbus RTU master over one serial port (an RS485 converter or the device's USB virtual COM port).
// One program-wide instance: at most one serial port is open at a time. Every request is synchronous.

#include "link/platform/Portaserial.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>

class CModBus {
public:
    // Error code of the last reply.
    enum CodigoErro : uint8_t {
        ErroNenhum = 0,
        ErroCurta = 1,          // reply too short (or nothing), or function not supported
        ErroCrc = 2,            // CRC mismatch
        ErroOutraResposta = 3,  // a valid frame that does not answer this request
        ErroExcecao = 4,        // the device answered with a Modbus exception
    };

    static CModBus& Instancia();

    // 0 open and set up; -1 opening failed (missing, busy or not a terminal); -2 its state could not be
    // read; -3 the new state was refused. Failure paths close what they opened.
    int AbrirPorta(const QString& porta, int indiceBaud, int timeoutExtra, int indiceBitsParada, int indiceParidade,
                   int codigoBitsDados);
    // Nonzero when an open port was closed; 0 when no port was open. A closed port rests a second before it
    // is opened again. The close does not wait for it, so that whatever closes the link (a screen, a
    // window) is not held up: the next open waits what is left of it (AguardarRepouso).
    int FecharPorta();
    // Waits what is left of the rest since the last close, if anything: AbrirPorta does, and so must
    // whoever opens a port the link closed by other means (the download library).
    void AguardarRepouso();
    // Up to 3 attempts, fewer once the link is told to stop (CInterrupcao); 1 on success, 0 on failure.
    // Function 3: dados receives quantidade words. Function 6: dados[0] is the value to write. Only
    // functions 1 to 6 are known.
    int Transacao(uint16_t escravo, uint32_t funcao, uint16_t* dados, uint32_t quantidade, uint32_t registrador);

    bool VerificarPortaAberta() const { return m_porta.VerificarAberta(); }
    int ObterBaudRate() const { return m_baudRate; }
    uint8_t ObterCodigoErro() const { return m_codigoErro; }
    // True once this port has returned a request's own bytes ahead of a reply (two-wire echo).
    bool VerificarEcoDetectado() const { return m_eco == EcoLinha::Presente; }

    // Read time-outs for the current rate (ms): gap between bytes, per requested byte, constant part.
    int IntervaloLeitura() const;
    int MultiplicadorLeitura() const;
    int ConstanteLeitura() const;

    static int BaudPorIndice(int indice);
    static uint16_t CalcularCrc(const uint8_t* dados, int tamanho);

    // USB serial adapters deliver bytes in packets up to ~16 ms apart: a shorter gap never ends a reply.
    static constexpr int IntervaloMinimoMs = 20;
    // Silence the line needs between frames: 3.5 characters (11 bits each), at least 1.75 ms above
    // 19200 baud.
    static std::chrono::microseconds SilencioEntreQuadros(int baud);

private:
    CModBus() = default;
    CModBus(const CModBus&) = delete;
    CModBus& operator=(const CModBus&) = delete;

    void LigarRts();
    void DesligarRts();
    void Aguardar(int ms);
    void AtualizarCrc(uint8_t byte);
    bool VerificarCrcResposta();
    bool EnviarRequisicao(int tamanho);
    bool ReceberResposta();
    bool ValidarResposta(const uint8_t* resposta) const;
    bool VerificarExcecao(const uint8_t* quadro) const;
    bool VerificarEco(int lidos) const;
    CPortaSerial::Leitura AvaliarLeitura(int lidos) const;
    std::chrono::microseconds SilencioAntesDeEnviar() const;

    // Whether this line returns each request's own bytes ahead of the reply (a two-wire converter).
    enum class EcoLinha { Desconhecido, Presente, Ausente };

    uint32_t m_escravo = 0;
    uint32_t m_funcao = 0;
    uint32_t m_registrador = 0;
    uint32_t m_quantidade = 0;
    int32_t m_timeoutExtra = 0;
    uint16_t* m_dados = nullptr;
    std::array<uint8_t, 255> m_requisicao{};
    std::array<uint8_t, 1024> m_resposta{};
    uint16_t m_crc = 0xFFFF;
    int m_tamanhoEsperado = 0;
    uint8_t m_codigoErro = ErroNenhum;
    int m_baudRate = 9600;
    CPortaSerial m_porta;
    EcoLinha m_eco = EcoLinha::Desconhecido;
    // Set until a request is answered at its first attempt: a reply to an earlier attempt may still come.
    bool m_respostaPendente = false;
    // When the port was last closed, until the rest after it has been waited for; invalid otherwise.
    QDateTime m_fechamento;
};
