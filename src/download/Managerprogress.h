#pragma once
// Progress that moves while the download library downloads. The one download call runs beside the windows
// (ExecutarOperacaoLonga, widgets/Entradabloqueada.h): the window thread meanwhile keeps processing its
// messages (it repaints, takes no user input, and the controls given stay disabled) and every 50 ms reads the
// library's percentage into the progress bar, the one entry the library lets be read while a download runs.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class DeviceInterface;
class QProgressBar;
class QWidget;

class ManagerProgress : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloMs = 50;
    // The code when the download raised an error instead of returning.
    static constexpr int CodigoErro = -6;

    explicit ManagerProgress(QObject* pai = nullptr);

    // Lent, not owned.
    void DefinirBarraProgresso(QProgressBar* barra);
    void DefinirDeviceInterface(DeviceInterface* adaptador);
    // Controls disabled while the download runs and enabled again afterwards (the ones that were enabled).
    void DefinirControlesBloqueados(const QList<QWidget*>& controles);

    // Runs `download` (one call of a download entry through the adapter) beside the windows and returns its
    // code once it is done, the bar showing the last percentage.
    int Executar(const std::function<int(DeviceInterface&)>& download);

    // The step on the window thread: the bar takes the library's percentage.
    void AtualizarProgresso();

private:
    DeviceInterface* m_Adaptador = nullptr;
    QPointer<QProgressBar> m_Barra;
    QList<QPointer<QWidget>> m_Controles;
    bool m_Executando = false;
};
