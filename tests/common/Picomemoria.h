#pragma once
// The most resident memory the process held while this lived, above what it held when it was made, in
// kB: the kernel's high-water mark, reset when this is made (memory freed before is first handed back to
// the system, so that it does not count as held).

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <malloc.h>

// AddressSanitizer, as gcc says it (__SANITIZE_ADDRESS__) and as clang does (__has_feature): it holds freed
// memory back, so the process's memory tells nothing of a reader's there.
#if defined(__SANITIZE_ADDRESS__)
#define SOB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOB_ADDRESS_SANITIZER 1
#endif
#endif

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

    // The bytes a folder of these entries hands over when it is listed: the system's record of each (its inode,
    // place, length and type in 19 bytes, then the name and its end, to a multiple of 8 bytes), the input of a
    // reader of the folder.
    static qint64 BytesEntradas(const QStringList& nomes) {
        qint64 bytes = 0;
        for (const QString& nome : nomes) bytes += (19 + QFile::encodeName(nome).size() + 1 + 7) / 8 * 8;
        return bytes;
    }

#if defined(SOB_ADDRESS_SANITIZER)
    static constexpr bool SobAddressSanitizer = true;
#else
    static constexpr bool SobAddressSanitizer = false;
#endif

private:
    bool m_valido = false;
    qint64 m_inicio = 0;
};

// In a test function, `acimaKb` taken from `pico` right after the read it measures: skips the test where the
// measure tells nothing of a reader, and fails it when the read held more than `vezes` times `bytes`.
#define VERIFICAR_MEMORIA(pico, acimaKb, bytes, vezes)                                                                \
    do {                                                                                                              \
        if (CPicoMemoria::SobAddressSanitizer)                                                                        \
            QSKIP("AddressSanitizer holds freed memory back, so the process's memory tells nothing of the reader's"); \
        if (!(pico).Valido()) QSKIP("the kernel keeps no high-water mark this process can reset");                    \
        QVERIFY2((acimaKb)*1024 <= (vezes) * (bytes),                                                                 \
                 qPrintable(QStringLiteral("%1 kB for %2 kB of input").arg(acimaKb).arg((bytes) / 1024)));            \
    } while (false)
