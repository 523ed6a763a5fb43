#pragma once
// A bounded queue between one thread that produces and one that consumes. Either side may give up: the
// other then stops waiting, and what was still queued is dropped.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

template <typename T>
class CFila {
public:
    explicit CFila(std::size_t capacidade) : m_capacidade(capacidade > 0 ? capacidade : 1) {}

    // Waits while the queue is full. False when the consumer gave up (the item is not taken).
    bool Colocar(T&& item) {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_espacoLivre.wait(trava, [&] { return m_abandonada || m_itens.size() < m_capacidade; });
        if (m_abandonada) return false;
        m_itens.push_back(std::move(item));
        m_itemNovo.notify_one();
        return true;
    }

    // Waits for an item. False once the queue is closed and empty, or abandoned.
    bool Retirar(T& item) {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_itemNovo.wait(trava, [&] { return m_abandonada || m_fechada || !m_itens.empty(); });
        if (m_abandonada || m_itens.empty()) return false;
        item = std::move(m_itens.front());
        m_itens.pop_front();
        m_espacoLivre.notify_one();
        return true;
    }

    // No more items will come; those queued are still taken.
    void Fechar() {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_fechada = true;
        m_itemNovo.notify_all();
    }

    // Either side gives up: the items queued are dropped and neither side waits any more.
    void Abandonar() {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_abandonada = true;
        m_itens.clear();
        m_itemNovo.notify_all();
        m_espacoLivre.notify_all();
    }

    bool VerificarAbandonada() const {
        std::lock_guard<std::mutex> trava(m_mutex);
        return m_abandonada;
    }

private:
    const std::size_t m_capacidade;
    mutable std::mutex m_mutex;
    std::condition_variable m_itemNovo, m_espacoLivre;
    std::deque<T> m_itens;
    bool m_fechada = false, m_abandonada = false;
};
