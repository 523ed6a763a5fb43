/*
 * Holds an exclusive SQLite transaction on the given file from a worker thread, so other
 * connections wait for it. The constructor blocks until the transaction is taken or has failed,
 * and records which in m_tomada. The hold then lasts until Liberar wakes the thread or 5 s pass,
 * whichever comes first.
 */
#include "Colecaoretida.h"

#include "widgets/Entradabloqueada.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <future>

CColecaoRetida::CColecaoRetida(const QString& arquivo) {
    std::promise<bool> tomada;
    std::future<bool> resultado = tomada.get_future();
    m_linha = std::thread([this, nome = QFile::encodeName(arquivo), tomada = std::move(tomada)]() mutable {
        sqlite3* banco = nullptr;
        const bool ok = sqlite3_open(nome.constData(), &banco) == SQLITE_OK &&
                        sqlite3_exec(banco, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Reported before waiting, so the constructor's get() returns as soon as the lock is held.
        tomada.set_value(ok);
        std::unique_lock<std::mutex> trava(m_mutex);
        m_liberada.wait_for(trava, std::chrono::seconds(5), [this] { return !m_retida; });
        m_retida = false;
        trava.unlock();
        sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(banco);
    });
    m_tomada = resultado.get();
}

CColecaoRetida::~CColecaoRetida() {
    Liberar();
    // Liberar comes first, or join would wait out the full 5 s.
    m_linha.join();
}

bool CColecaoRetida::Liberar() {
    const std::lock_guard<std::mutex> trava(m_mutex);
    const bool retida = m_retida;
    m_retida = false;
    m_liberada.notify_all();
    return retida;
}

void CColecaoRetida::LiberarPeloLaco() {
    QMetaObject::invokeMethod(
        &m_contexto, [this] { m_servida = CEntradaBloqueada::Ativo() && Liberar(); }, Qt::QueuedConnection);
}
