#include "core/Espera.h"

#include <QThread>

namespace {
CEspera::Dormidor& dormidor() {
    static CEspera::Dormidor d;
    return d;
}
CRelogio::Fonte& fonte() {
    static CRelogio::Fonte f;
    return f;
}
}  // namespace

void CEspera::Dormir(int ms) {
    if (ms <= 0) return;
    if (dormidor()) {
        dormidor()(ms);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

void CEspera::DefinirDormidor(Dormidor d) { dormidor() = std::move(d); }

QDateTime CRelogio::Agora() { return fonte() ? fonte()() : QDateTime::currentDateTime(); }

void CRelogio::DefinirFonte(Fonte f) { fonte() = std::move(f); }
