#pragma once
// What the connection dialog needs of the download library in download mode: drop the library's own
// link, connect it over a serial port or over Ethernet, and ask the device's serial number. The download
// screen fills these with calls into its library adapter (Disconnect, ConnectSerial, ConnectEthernet,
// GetDeviceSerialNumber) and hands them to the dialog, which owns nothing behind them.
//
// Every value travels whole. The library's own entry points take 32-bit slots; cutting a time-out or the
// reconnection interval to 16 bits on the way would hand the device a different time (2 minutes would
// become 54,464 ms).

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// A serial connection of the library. The RS485 page sends its line settings; the USB page sends the
// library's fixed USB values (7, 2, 0, 1, 300), whose meaning is the library's.
struct T_conexao_serial_coleta {
    int numeroPorta = -1;  // "COMn)" in the port item gives n; -1 on systems whose ports are paths
    QString caminhoPorta;  // the device path between the item's parentheses, or the path typed
    int baudRate = 0;      // e.g. 19200
    int paridade = 0;      // 0 none, 1 odd, 2 even
    int bitsParada = 1;    // 1 or 2
    int enderecoModbus = 1;
    int timeout = 300;  // ms
    int tentativas = 3;
};

// An Ethernet connection of the library.
struct T_conexao_ethernet_coleta {
    std::array<int, 4> octetos{};  // dotted address, first octet first
    int porta = 502;
    int intervaloReconexao = 60000;  // ms
    int tentativas = 3;
};

struct CConectorColeta {
    std::function<void()> Desconectar;
    // The library's answer; the dialog judges a serial connection by the serial number instead.
    std::function<int(const T_conexao_serial_coleta&)> ConectarSerial;
    // Nonzero: connected.
    std::function<int(const T_conexao_ethernet_coleta&)> ConectarEthernet;
    // 0: no device answered.
    std::function<uint32_t()> ObterNumeroSerie;

    bool VerificarCompleto() const { return Desconectar && ConectarSerial && ConectarEthernet && ObterNumeroSerie; }
};
