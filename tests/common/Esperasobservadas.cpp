#include "common/Esperasobservadas.h"

#include "core/Espera.h"
#include "widgets/Entradabloqueada.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {
// Shorter waits stay exact and never paint (CEspera::Dormir).
constexpr int EsperaMinimaPintura = 50;

void PostarClique(QAbstractButton* botao) {
    const QPointF local = QRectF(botao->rect()).center();
    const QPointF global = botao->mapToGlobal(local);
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(botao, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                       Qt::NoButton, Qt::NoModifier));
}
}  // namespace

CEsperasObservadas::CEsperasObservadas(QAbstractButton* botao) : m_botao(botao) {
    if (botao) QObject::connect(botao, &QAbstractButton::clicked, &m_contexto, [this] { ++cliques; });
    CEspera::DefinirDormidor([this](int ms) {
        if (ms < EsperaMinimaPintura) return;
        esperas << ms;
        QMetaObject::invokeMethod(
            &m_contexto, [this] { servidas << CEntradaBloqueada::Ativo(); }, Qt::QueuedConnection);
        if (m_botao) PostarClique(m_botao);
    });
}

CEsperasObservadas::~CEsperasObservadas() {
    CEspera::DefinirDormidor([](int) {});
}
