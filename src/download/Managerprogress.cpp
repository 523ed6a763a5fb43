/*
 * Runs one download call while input is blocked, and keeps a progress bar fed from the adapter.
 * Executar disables the enabled controls and starts a timer that calls AtualizarProgresso. It runs
 * the call through ExecutarOperacaoLonga, then stops the timer and takes a last reading. Finally
 * it enables the same controls again.
 */
#include "download/Managerprogress.h"

#include "download/Deviceinterface.h"
#include "widgets/Entradabloqueada.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

ManagerProgress::ManagerProgress(QObject* pai) : QObject(pai) {}

void ManagerProgress::DefinirBarraProgresso(QProgressBar* barra) { m_Barra = barra; }

void ManagerProgress::DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }

void ManagerProgress::DefinirControlesBloqueados(const QList<QWidget*>& controles) {
    m_Controles.clear();
    for (QWidget* c : controles) m_Controles.append(c);
}

void ManagerProgress::AtualizarProgresso() {
    if (m_Barra && m_Adaptador) m_Barra->setValue(m_Adaptador->GetProgressPercentage());
}

int ManagerProgress::Executar(const std::function<int(DeviceInterface&)>& download) {
    // No adapter, or a call already running, gives CodigoErro without running anything.
    if (!m_Adaptador || m_Executando) return CodigoErro;
    m_Executando = true;
    // Clears the flag on every way out, exceptions included.
    const auto fim = qScopeGuard([this] { m_Executando = false; });

    QList<QPointer<QWidget>> bloqueados;
    // Only controls enabled now are disabled and remembered, so one disabled beforehand stays
    // disabled.
    for (const QPointer<QWidget>& c : m_Controles) {
        if (c && c->isEnabled()) {
            c->setEnabled(false);
            bloqueados.append(c);
        }
    }
    AtualizarProgresso();

    QTimer relogio;
    relogio.setInterval(IntervaloMs);
    connect(&relogio, &QTimer::timeout, this, &ManagerProgress::AtualizarProgresso);
    relogio.start();
    // The library works with the adapter until the call returns: no key, click or close may reach a window
    // meanwhile (one could release the library under the download).
    DeviceInterface& adaptador = *m_Adaptador;
    int codigo = CodigoErro;
    try {
        ExecutarOperacaoLonga([&] { codigo = download(adaptador); });
    } catch (...) {
        codigo = CodigoErro;
    }
    relogio.stop();
    // A last reading, so the bar shows where the download ended.
    AtualizarProgresso();

    // QPointer skips any control deleted while the download ran.
    for (const QPointer<QWidget>& c : bloqueados)
        if (c) c->setEnabled(true);
    return codigo;
}
