#pragma once
// Progress that moves while the download library downloads. The one download call runs on this thread;
// the window thread meanwhile keeps processing its messages (it repaints, takes no user input, and its
// controls stay disabled) and every 50 ms reads the library's percentage into the progress bar. Every other
// library call stays on the window thread: the library lets its percentage alone be read while a download
// runs.

#include <QList>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>

class DeviceInterface;
class QProgressBar;
class QWidget;

class ManagerProgress : public QThread {
    Q_OBJECT
public:
    static constexpr int IntervaloMs = 50;
    // The code when the download raised an error instead of returning.
    static constexpr int CodigoErro = -6;

    explicit ManagerProgress(QObject* pai = nullptr);
    ~ManagerProgress() override;

    // Lent, not owned.
    void DefinirBarraProgresso(QProgressBar* barra);
    void DefinirDeviceInterface(DeviceInterface* adaptador);
    // Controls disabled while the download runs and enabled again afterwards (the ones that were enabled).
    void DefinirControlesBloqueados(const QList<QWidget*>& controles);

    // Runs `download` (one call of a download entry through the adapter) on this thread and returns its
    // code; the calling thread returns only when it is done, the bar showing the last percentage.
    int Executar(const std::function<int(DeviceInterface&)>& download);

    // The step on the window thread: the bar takes the library's percentage.
    void AtualizarProgresso();

protected:
    void run() override;  // Execute

private:
    void Execute();  // the thread body: the download call

    DeviceInterface* m_Adaptador = nullptr;
    QPointer<QProgressBar> m_Barra;
    QList<QPointer<QWidget>> m_Controles;
    std::function<int(DeviceInterface&)> m_Download;
    std::atomic<int> m_Codigo{CodigoErro};
};
