#pragma once
// While this lives, the thread that made it is held to files' permissions, even as the superuser (the
// tests run as root in the build containers): the two capabilities that pass over them, CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH, leave the thread's effective set, and come back when this ends. So a file of mode 000
// is one the code under test cannot read.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class CSemPoderSobreArquivos {
public:
    CSemPoderSobreArquivos() {
        if (::syscall(SYS_capget, &m_cabecalho, m_antes) != 0) return;
        __user_cap_data_struct sem[2] = {m_antes[0], m_antes[1]};
        sem[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ativo = ::syscall(SYS_capset, &m_cabecalho, sem) == 0;
    }
    ~CSemPoderSobreArquivos() {
        if (m_ativo) ::syscall(SYS_capset, &m_cabecalho, m_antes);
    }
    CSemPoderSobreArquivos(const CSemPoderSobreArquivos&) = delete;
    CSemPoderSobreArquivos& operator=(const CSemPoderSobreArquivos&) = delete;

    // False where the capabilities could not be changed; permissions then hold only for other users.
    bool Ativo() const { return m_ativo; }

private:
    __user_cap_header_struct m_cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_antes[2]{};
    bool m_ativo = false;
};
