/*
 * On the device's thread, an observer counts each request under a mutex shared with the window
 * thread, rearms the device's one-shot silence after each answered request, queues a record of it
 * to m_contexto and posts a press and release on the button set last.
 */
#include "common/Requisicoesobservadas.h"

#include "widgets/Entradabloqueada.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

#include <mutex>

// What the device's thread shares with the window thread.
struct CRequisicoesObservadas::TEstado {
    std::mutex mutex;
    bool ativo = true;
    int recebidas = 0;
    QAbstractButton* botao = nullptr;
    QPointF local, global;
    // Taken on the window thread: asked for on another, Qt would make it there.
    const QPointingDevice* mouse = nullptr;
};

CRequisicoesObservadas::CRequisicoesObservadas(CDispositivoSimulado& dispositivo)
    : m_dispositivo(dispositivo), m_estado(std::make_shared<TEstado>()) {
    dispositivo.LimparRequisicoes();
    // The first request gets no reply; each later silence is armed by the observer.
    dispositivo.InjetarFalha(-1, CDispositivoSimulado::Falha::Silencio, 1);
    // On the device's thread, before it replies (or does not).
    dispositivo.DefinirObservador([this, estado = m_estado](const CDispositivoSimulado::Requisicao&) {
        const std::lock_guard<std::mutex> trava(estado->mutex);
        if (!estado->ativo) return;
        const int indice = estado->recebidas++;
        // Indices 0, 2, 4 go silent; 1, 3, 5 are answered.
        const bool silenciosa = indice % 2 == 0;
        // The second attempt is answered, and the read after it loses its first again.
        if (!silenciosa) m_dispositivo.InjetarFalha(-1, CDispositivoSimulado::Falha::Silencio, 1);
        // Queued on m_contexto, so it runs on the thread that owns m_contexto when that thread's
        // event loop serves it, and the request count is read only then.
        QMetaObject::invokeMethod(
            &m_contexto,
            [this, indice, silenciosa] {
                // seguintes counts the requests taken after this one: with 5 taken by then and
                // indice 2, it is 5 - 3 = 2.
                servidas << TServida{silenciosa, CEntradaBloqueada::Ativo(),
                                     m_dispositivo.ContarRequisicoes() - (indice + 1)};
            },
            Qt::QueuedConnection);
        if (QAbstractButton* botao = estado->botao) {
            QCoreApplication::postEvent(
                botao, new QMouseEvent(QEvent::MouseButtonPress, estado->local, estado->global, Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier, estado->mouse));
            QCoreApplication::postEvent(
                botao, new QMouseEvent(QEvent::MouseButtonRelease, estado->local, estado->global, Qt::LeftButton,
                                       Qt::NoButton, Qt::NoModifier, estado->mouse));
        }
    });
}

CRequisicoesObservadas::~CRequisicoesObservadas() {
    {
        const std::lock_guard<std::mutex> trava(m_estado->mutex);
        // Cleared under the lock, so an observer call already running finishes first and any later
        // one returns at once.
        m_estado->ativo = false;
    }
    m_dispositivo.DefinirObservador({});
    m_dispositivo.LimparFalhas();
}

void CRequisicoesObservadas::DefinirBotao(QAbstractButton* botao) {
    // Connected with m_contexto as context, so the connection ends when this object does.
    if (botao) QObject::connect(botao, &QAbstractButton::clicked, &m_contexto, [this] { ++cliques; });
    const std::lock_guard<std::mutex> trava(m_estado->mutex);
    m_estado->botao = botao;
    if (botao) {
        m_estado->local = QRectF(botao->rect()).center();
        m_estado->global = botao->mapToGlobal(m_estado->local);
        m_estado->mouse = QPointingDevice::primaryPointingDevice();
    }
}
