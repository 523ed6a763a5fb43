#pragma once
// A full disk, as far as one process and its children can tell: while this lives no regular file may grow
// past `bytes` (writes beyond fail with "File too large" instead of raising a signal). Programs started
// meanwhile inherit the limit.

#include <sys/resource.h>
#include <csignal>

class CLimiteTamanhoArquivo {
public:
    explicit CLimiteTamanhoArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_anterior;
        limite.rlim_cur = bytes;
        m_ativo = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~CLimiteTamanhoArquivo() {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    CLimiteTamanhoArquivo(const CLimiteTamanhoArquivo&) = delete;
    CLimiteTamanhoArquivo& operator=(const CLimiteTamanhoArquivo&) = delete;
    bool Ativo() const { return m_ativo; }

private:
    rlimit m_anterior{};
    void (*m_sinal)(int) = SIG_DFL;
    bool m_ativo = false;
};
