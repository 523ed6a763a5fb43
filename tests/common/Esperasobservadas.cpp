#include "common/Esperasobservadas.h"

#include "core/Espera.h"
#include "widgets/Entradabloqueada.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {
// Shorter waits stay exact and never paint (CEspera::Dormir).
constexpr int EsperaMinimaPintura = 50;

void PostarClique(QAbstractButton* botao, QPointF local, QPointF global, const QPointingDevice* mouse) {
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier, mouse));
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier, mouse));
}
}  // namespace

CEsperasObservadas::CEsperasObservadas(QAbstractButton* botao) {
    QPointF local, global;
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
    if (botao) {
        QObject::connect(botao, &QAbstractButton::clicked, &m_contexto, [this] { ++cliques; });
        local = QRectF(botao->rect()).center();
        global = botao->mapToGlobal(local);
    }
    // A wait may come on another thread than the windows' (a library call run beside them): the click is
    // posted, which any thread may do, with what it needs of the windows taken here.
    CEspera::DefinirDormidor([this, botao, local, global, mouse](int ms) {
        if (ms < EsperaMinimaPintura) return;
        esperas << ms;
        QMetaObject::invokeMethod(
            &m_contexto, [this] { servidas << CEntradaBloqueada::Ativo(); }, Qt::QueuedConnection);
        if (botao) PostarClique(botao, local, global, mouse);
    });
}

CEsperasObservadas::~CEsperasObservadas() {
    CEspera::DefinirDormidor([](int) {});
}
