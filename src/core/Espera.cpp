#include "core/Espera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace {
CEspera::Dormidor& dormidor() {
    static CEspera::Dormidor d;
    return d;
}
CRelogio::Fonte& fonte() {
    static CRelogio::Fonte f;
    return f;
}

CEspera::Processador& processador() {
    static CEspera::Processador p;
    return p;
}

// A wait that lets the windows paint does so in slices this long: a repaint or a clock tick is never
// held back longer than that.
constexpr int FatiaMs = 50;

// Only the windows' own thread paints. A wait on another thread (a call run beside the windows while they
// paint on their own, ExecutarOperacaoLonga) only sleeps.
bool VerificarLinhaJanelas() {
    const QCoreApplication* aplicacao = QCoreApplication::instance();
    return aplicacao && QThread::currentThread() == aplicacao->thread();
}
}  // namespace

void CEspera::Dormir(int ms) {
    if (ms <= 0) return;
    // The short waits of a serial line's timing (the transmitter hold, the gap before a frame) stay exact:
    // a repaint inside them could cost the device's reply.
    const bool pintar = ms >= FatiaMs && VerificarLinhaJanelas() && processador();
    if (dormidor()) {
        dormidor()(ms);
        if (pintar) Processar();
        return;
    }
    if (!pintar) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // The device's pacing counts from the start of the wait, whatever the painting took.
    const QDeadlineTimer limite(ms, Qt::PreciseTimer);
    for (;;) {
        const qint64 restante = limite.remainingTime();
        if (restante <= 0) return;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(restante, FatiaMs)));
        Processar();
    }
}

void CEspera::DefinirDormidor(Dormidor d) { dormidor() = std::move(d); }

CEspera::Processador CEspera::DefinirProcessador(Processador p) {
    Processador anterior = std::move(processador());
    processador() = std::move(p);
    return anterior;
}

void CEspera::Processar() {
    if (VerificarLinhaJanelas() && processador()) processador()();
}

QDateTime CRelogio::Agora() { return fonte() ? fonte()() : QDateTime::currentDateTime(); }

void CRelogio::DefinirFonte(Fonte f) { fonte() = std::move(f); }

void ProcessarMensagensAdiandoEntrada() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
