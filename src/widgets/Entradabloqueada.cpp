#include "widgets/Entradabloqueada.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool EventoDeEntrada(QEvent::Type tipo) {
    switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

class CFiltroEntrada : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::ShortcutOverride) {
            // Accepted here, the key is "wanted" by the focus widget, so no shortcut or mnemonic fires;
            // the key press that follows is then thrown away below.
            evento->accept();
            return true;
        }
        if (tipo == QEvent::Close) {
            // Only a close asked for by the user (the close picture, Alt+F4) is refused; the program's own
            // close() calls are not spontaneous.
            if (evento->spontaneous() && objeto->isWidgetType()) {
                evento->ignore();
                return true;
            }
            return false;
        }
        return EventoDeEntrada(tipo);
    }
};

int g_guardas = 0;
CFiltroEntrada* g_filtro = nullptr;

}  // namespace

CEntradaBloqueada::CEntradaBloqueada() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (g_guardas++ == 0) {
        g_filtro = new CFiltroEntrada;
        QCoreApplication::instance()->installEventFilter(g_filtro);
    }
}

CEntradaBloqueada::~CEntradaBloqueada() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (--g_guardas == 0) {
        // Input already queued by the window system arrives while the filter still holds it back.
        QCoreApplication::processEvents();
        delete g_filtro;
        g_filtro = nullptr;
    }
}

bool CEntradaBloqueada::Ativo() { return g_guardas > 0; }

COperacaoDispositivo::COperacaoDispositivo()
    : m_anterior(CEspera::DefinirProcessador([] { ProcessarMensagensDescartandoEntrada(); })) {}

COperacaoDispositivo::~COperacaoDispositivo() { CEspera::DefinirProcessador(std::move(m_anterior)); }

void ProcessarMensagensDescartandoEntrada() {
    if (g_guardas > 0) {
        // The filter throws input away, so the events may be taken from the queue.
        QCoreApplication::processEvents();
    } else {
        ProcessarMensagensAdiandoEntrada();
    }
}
