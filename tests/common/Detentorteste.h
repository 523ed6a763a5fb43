#pragma once
// A process of its own that holds a lock on a file, as another download holds a device's: a child of the
// test, which opens the file, becomes another user when asked (the superuser's test only), takes the lock
// and waits until this ends it.

#include <QString>

#include <sys/types.h>

class CProcessoDetentor {
public:
    enum class Tipo { Flock, Fcntl };
    // `usuario` < 0: the test's own user.
    CProcessoDetentor(const QString& arquivo, Tipo tipo, int usuario = -1);
    ~CProcessoDetentor();
    CProcessoDetentor(const CProcessoDetentor&) = delete;
    CProcessoDetentor& operator=(const CProcessoDetentor&) = delete;

    // True once the child holds the lock.
    bool Travado() const { return m_travado; }
    pid_t Processo() const { return m_processo; }

private:
    pid_t m_processo = -1;
    bool m_travado = false;
};

// True when no process holds a flock on `arquivo`, or there is no such file. Takes the lock for a moment to
// see: none of a test's own locks may be on that file meanwhile.
bool VerificarTravaLivre(const QString& arquivo);
