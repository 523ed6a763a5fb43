#pragma once
// A pair of linked pseudo-terminals made by socat: what is written to one end is read from the other, as on
// a serial cable. The simulated device opens one end; the program opens the other as its serial port.

#include <QString>

#include <sys/types.h>
#include <memory>

class QTemporaryDir;

class CParPty {
public:
    CParPty();
    ~CParPty();  // Encerrar
    CParPty(const CParPty&) = delete;
    CParPty& operator=(const CParPty&) = delete;

    // Starts socat and waits until both ends exist and data flows. `caminhoCliente` is where the program's
    // end is linked (empty: inside a private temporary folder). socat is told to end with the calling
    // thread, so a crashed test leaves no socat behind: call this on a thread that outlives the pair.
    bool Criar(const QString& caminhoCliente, QString* erro);
    void Encerrar();

    QString CaminhoCliente() const { return m_cliente; }          // the program opens this one
    QString CaminhoDispositivo() const { return m_dispositivo; }  // the device opens this one
    bool Ativo() const;                                           // socat is still running

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_cliente;
    QString m_dispositivo;
    bool m_clienteProprio = false;  // the program's end lives outside our temporary folder
    mutable pid_t m_pid = -1;       // forgotten once socat is seen to have ended
};
