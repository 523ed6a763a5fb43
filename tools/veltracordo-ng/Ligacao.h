#pragma once
// The library's link to the device: Modbus RTU over a serial port or Modbus TCP, through libmodbus. Each
// request is tried as many times as the caller asked; between attempts a TCP link is opened anew and an RTU
// line is left silent for a reply time and flushed, so that a late reply to the failed attempt is never
// taken for the next one. An attempt fails when its whole reply is not in within the reply time (over TCP
// one second; over a serial line the caller's time-out plus the time the frames take on the line), however
// its bytes come.

#include <chrono>
#include <cstdint>
#include <string>

struct _modbus;

class CLigacaoDispositivo {
public:
    CLigacaoDispositivo() = default;
    ~CLigacaoDispositivo();
    CLigacaoDispositivo(const CLigacaoDispositivo&) = delete;
    CLigacaoDispositivo& operator=(const CLigacaoDispositivo&) = delete;

    // The device's USB port: a fixed line whatever the caller says.
    static constexpr int BaudUsb = 256000;
    static constexpr int BaudMinimo = 1200;  // below it the caller means the USB port

    // True when the port is open and set up. `paridade` 0 none, 1 odd, 2 even.
    bool ConectarSerial(const std::string& porta, int baud, int paridade, int bitsParada, int endereco, int timeoutMs,
                        int tentativas);
    // True when the socket is connected (the caller then asks the device something).
    bool ConectarEthernet(const std::string& endereco, int porta, int intervaloReconexaoMs, int tentativas);
    void Desconectar();
    bool VerificarConectada() const { return m_contexto != nullptr; }

    // Function 3, 1..125 registers; function 6, one register. False when every attempt failed.
    bool Ler(int registrador, int quantidade, uint16_t* destino);
    bool Escrever(int registrador, uint16_t valor);

private:
    template <typename Funcao>
    bool Tentar(Funcao&& requisicao);
    bool ReabrirTcp();
    void DefinirTimeout(int ms);
    // The time the next request's reply of `bytesResposta` bytes (on a serial line) may take, whole.
    void DefinirPrazoResposta(int bytesResposta);

    _modbus* m_contexto = nullptr;
    bool m_serial = false;
    int m_baud = 0;
    int m_tentativas = 1;
    int m_timeoutMs = 1000;
    int m_intervaloReconexaoMs = 0;
    std::chrono::steady_clock::time_point m_ultimaAtividade{};
};
