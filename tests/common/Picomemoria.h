#pragma once
// The most resident memory the process held while this lived, above what it held when it was made, in
// kB: the kernel's high-water mark, reset when this is made (memory freed before is first handed back to
// the system, so that it does not count as held).

#include <QByteArray>
#include <QFile>

#include <malloc.h>

class CPicoMemoria {
public:
    // Under AddressSanitizer (as gcc says it, __SANITIZE_ADDRESS__, and as clang does, __has_feature) freed
    // memory is held back and every allocation carries its shadow: the mark then tells nothing of the code's
    // own memory.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool SobAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool SobAddressSanitizer = true;
#else
    static constexpr bool SobAddressSanitizer = false;
#endif
#else
    static constexpr bool SobAddressSanitizer = false;
#endif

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
