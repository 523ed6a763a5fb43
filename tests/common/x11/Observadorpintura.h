#pragma once
// Watches an X display from outside a program, as a user sees it: the first frame a process draws in a window
// of its own (the first damage to a window whose _NET_WM_PID is the process's), and asks that window to close
// as a window manager's close button does. A program whose window maps but is never drawn (black, not
// answering) gives no frame.

#include <QByteArray>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

class CObservadorPintura {
public:
    // Connects to `tela` (":1"); Conectado() says whether it could, and the display has the damage extension.
    explicit CObservadorPintura(const QByteArray& tela);
    ~CObservadorPintura();
    CObservadorPintura(const CObservadorPintura&) = delete;
    CObservadorPintura& operator=(const CObservadorPintura&) = delete;

    bool Conectado() const { return m_conexao != nullptr; }

    // Waits up to `prazoMs` for a window of process `pid` to be drawn: the window, or nothing. Windows made
    // before this call are watched only when made after the observer was: make it before the process starts.
    std::optional<std::uint32_t> AguardarPrimeiroQuadro(std::int64_t pid, int prazoMs);

    // Asks the window to close (WM_DELETE_WINDOW), as a window manager does.
    void PedirFechamento(std::uint32_t janela);

private:
    std::uint32_t Atomo(const char* nome);
    std::int64_t PidJanela(std::uint32_t janela);

    xcb_connection_t* m_conexao = nullptr;
    std::uint32_t m_raiz = 0;
    std::uint8_t m_eventoDano = 0;
};
