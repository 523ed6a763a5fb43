#pragma once
// The most resident memory the process held while this lived, above what it held when it was made, in
// kB: the kernel's high-water mark, reset when this is made (memory freed before is first handed back to
// the system, so that it does not count as held).

#include <QByteArray>
#include <QFile>

#include <malloc.h>

class CPicoMemoria {
public:
    CPicoMemoria() {
        malloc_trim(0);
        QFile limpar(QStringLiteral("/proc/self/clear_refs"));
        m_valido = limpar.open(QIODevice::WriteOnly) && limpar.write("5") == 1;
        limpar.close();
        m_inicio = Ler("VmRSS:");
    }
    // False where the kernel would not reset the mark; Acima() then means nothing.
    bool Valido() const { return m_valido && m_inicio > 0; }
    qint64 Acima() const { return Ler("VmHWM:") - m_inicio; }
    qint64 Inicio() const { return m_inicio; }

    // A field of /proc/self/status in kB, 0 when it cannot be read.
    static qint64 Ler(const char* campo) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith(campo))
                return linha.mid(qsizetype(qstrlen(campo))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

private:
    bool m_valido = false;
    qint64 m_inicio = 0;
};
