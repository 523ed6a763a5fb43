#include "download/Managerprogress.h"

#include "download/Deviceinterface.h"
#include "widgets/Entradabloqueada.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

ManagerProgress::ManagerProgress(QObject* pai) : QThread(pai) {}

ManagerProgress::~ManagerProgress() { wait(); }

void ManagerProgress::DefinirBarraProgresso(QProgressBar* barra) { m_Barra = barra; }

void ManagerProgress::DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }

void ManagerProgress::DefinirControlesBloqueados(const QList<QWidget*>& controles) {
    m_Controles.clear();
    for (QWidget* c : controles) m_Controles.append(c);
}

void ManagerProgress::AtualizarProgresso() {
    if (m_Barra && m_Adaptador) m_Barra->setValue(m_Adaptador->GetProgressPercentage());
}

void ManagerProgress::run() { Execute(); }

void ManagerProgress::Execute() {
    try {
        m_Codigo = m_Download && m_Adaptador ? m_Download(*m_Adaptador) : CodigoErro;
    } catch (...) {
        m_Codigo = CodigoErro;
    }
}

int ManagerProgress::Executar(const std::function<int(DeviceInterface&)>& download) {
    if (!m_Adaptador || isRunning()) return CodigoErro;
    m_Download = download;
    m_Codigo = CodigoErro;
    // The library works with the adapter until the call returns: no key, click or close may reach a window
    // meanwhile (one could release the library under the download). What the user does is thrown away.
    CEntradaBloqueada bloqueio;

    QList<QPointer<QWidget>> bloqueados;
    for (const QPointer<QWidget>& c : m_Controles) {
        if (c && c->isEnabled()) {
            c->setEnabled(false);
            bloqueados.append(c);
        }
    }
    AtualizarProgresso();

    QEventLoop laco;
    QTimer relogio;
    relogio.setInterval(IntervaloMs);
    connect(&relogio, &QTimer::timeout, this, &ManagerProgress::AtualizarProgresso);
    connect(this, &QThread::finished, &laco, &QEventLoop::quit);
    start();
    relogio.start();
    // The thread may be done before the loop starts: its finished signal waits in the queue until then.
    laco.exec();
    relogio.stop();
    wait();
    AtualizarProgresso();

    for (const QPointer<QWidget>& c : bloqueados)
        if (c) c->setEnabled(true);
    m_Download = nullptr;
    return m_Codigo;
}
