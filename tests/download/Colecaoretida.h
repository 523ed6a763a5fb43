#pragma once
// Another program writing a collection: from its construction it holds the store's lock, on a thread of its
// own, until Liberar (or 5 s, for a window that never gets that far). A screen that gathers from the
// collection meanwhile waits in the library for the store.

#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class CColecaoRetida {
public:
    explicit CColecaoRetida(const QString& arquivo);
    ~CColecaoRetida();
    CColecaoRetida(const CColecaoRetida&) = delete;
    CColecaoRetida& operator=(const CColecaoRetida&) = delete;

    bool Tomada() const { return m_tomada; }
    // Lets the collection go; whether it was still held.
    bool Liberar();
    // Queues for the event loop a call that lets the collection go when it is served with input held: a wait
    // in the library that keeps the windows painting serves it, and the wait then ends. VerificarServida
    // says whether it was served so.
    void LiberarPeloLaco();
    bool VerificarServida() const { return m_servida; }

private:
    QObject m_contexto;  // the queued call goes with the hold
    bool m_servida = false;
    std::mutex m_mutex;
    std::condition_variable m_liberada;
    bool m_retida = true;
    bool m_tomada = false;
    std::thread m_linha;
};
