#pragma once
// A FIFO that nobody writes, put where a reader takes a file by its path. A reader that opens it to read
// waits for a writer for good: after a few seconds this one opens it for writing itself and closes it at once,
// so that such a reader reads an empty file and its test goes on (and fails) instead of hanging.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CFifoSemEscritor {
public:
    explicit CFifoSemEscritor(const QString& caminho);
    // Lets a reader still waiting go, then removes the FIFO.
    ~CFifoSemEscritor();
    CFifoSemEscritor(const CFifoSemEscritor&) = delete;
    CFifoSemEscritor& operator=(const CFifoSemEscritor&) = delete;

    bool Criado() const { return m_criado; }
    // True when a reader was found waiting on it and had to be let go.
    bool VerificarLeitorPreso() const { return m_preso; }

private:
    void Vigiar();

    QString m_caminho;
    bool m_criado = false;
    std::atomic<bool> m_preso{false};
    std::mutex m_trava;
    std::condition_variable m_parar;
    bool m_fim = false;
    std::thread m_vigia;
};
