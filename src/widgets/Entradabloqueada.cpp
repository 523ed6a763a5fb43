#include "widgets/Entradabloqueada.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <exception>
#include <memory>
#include <utility>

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

const char* const PropriedadeAdiar = "veltracordoAdiarCliques";

// What a control that can wait asks for as soon as a click on it is kept (AdiarCliques).
class CAoGuardarClique : public QObject {
public:
    CAoGuardarClique(QWidget* controle, std::function<void()> acao) : QObject(controle), m_acao(std::move(acao)) {}
    void Executar() const {
        if (m_acao) m_acao();
    }

private:
    std::function<void()> m_acao;
};

CAoGuardarClique* ObterAoGuardar(const QWidget* controle) {
    for (QObject* filho : controle->children())
        if (auto* aoGuardar = dynamic_cast<CAoGuardarClique*>(filho)) return aoGuardar;
    return nullptr;
}

// The click kept for the end of the hold: the control under the pointer, where, which button, and whether
// the button was let go over it.
struct T_clique_adiado {
    QPointer<QWidget> controle;
    QPointF global;
    Qt::MouseButton botao = Qt::NoButton;
    Qt::KeyboardModifiers modificadores;
    bool solto = false;
};
T_clique_adiado g_clique;

// The control a mouse event is for: the widget itself, or for the window system's event, which reaches the
// window first, the widget under the pointer.
QWidget* ControleDoEvento(QObject* objeto, const QMouseEvent* evento) {
    if (auto* controle = qobject_cast<QWidget*>(objeto)) return controle;
    if (objeto->isWindowType()) return QApplication::widgetAt(evento->globalPosition().toPoint());
    return nullptr;
}

// The control marked as able to wait that `controle` is or lies in, within its window; null when none.
QWidget* ControleQuePodeEsperar(QWidget* controle) {
    for (; controle; controle = controle->parentWidget()) {
        if (controle->property(PropriedadeAdiar).toBool()) return controle;
        if (controle->isWindow()) break;
    }
    return nullptr;
}

// The last press decides: one on a control that can wait is kept, any other drops what was kept.
void GuardarClique(QObject* objeto, QEvent::Type tipo, const QMouseEvent* evento) {
    QWidget* controle = ControleDoEvento(objeto, evento);
    if (tipo == QEvent::MouseButtonRelease) {
        if (!g_clique.controle || evento->button() != g_clique.botao) return;
        // Let go away from the control, as a button takes it: no click.
        if (controle != g_clique.controle) {
            g_clique = {};
            return;
        }
        g_clique.solto = true;
        if (QWidget* marcado = ControleQuePodeEsperar(controle))
            if (const CAoGuardarClique* aoGuardar = ObterAoGuardar(marcado)) aoGuardar->Executar();
        return;
    }
    if (controle && ControleQuePodeEsperar(controle))
        g_clique = {controle, evento->globalPosition(), evento->button(), evento->modifiers(), false};
    else
        g_clique = {};
}

// Runs from the event loop once the hold is over. A control gone, hidden, disabled or under a box opened
// since then takes nothing; a hold begun again keeps the click for its own end.
void EntregarClique(T_clique_adiado clique) {
    QWidget* controle = clique.controle;
    if (!controle || !controle->isVisible() || !controle->isEnabled()) return;
    if (CEntradaBloqueada::Ativo()) {
        g_clique = std::move(clique);
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != controle->window()) return;
    const QPointF local = controle->mapFromGlobal(clique.global);
    QMouseEvent pressionar(QEvent::MouseButtonPress, local, clique.global, clique.botao, clique.botao,
                           clique.modificadores);
    QCoreApplication::sendEvent(controle, &pressionar);
    if (!clique.solto || !clique.controle) return;
    QMouseEvent soltar(QEvent::MouseButtonRelease, local, clique.global, clique.botao, Qt::NoButton,
                       clique.modificadores);
    QCoreApplication::sendEvent(clique.controle, &soltar);
}

class CFiltroEntrada : public QObject {
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick ||
            tipo == QEvent::MouseButtonRelease) {
            GuardarClique(objeto, tipo, static_cast<const QMouseEvent*>(evento));
            return true;
        }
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
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

CEntradaBloqueada::~CEntradaBloqueada() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (--g_guardas == 0) {
        // Input already queued by the window system arrives while the filter still holds it back.
        QCoreApplication::processEvents();
        delete g_filtro;
        g_filtro = nullptr;
        QGuiApplication::restoreOverrideCursor();
        // Not here, inside the code that ends the operation, but from the event loop, as a click comes.
        if (g_clique.controle)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [clique = std::exchange(g_clique, {})] { EntregarClique(clique); },
                Qt::QueuedConnection);
        g_clique = {};
    }
}

bool CEntradaBloqueada::Ativo() { return g_guardas > 0; }

void CEntradaBloqueada::AdiarCliques(QWidget* controle) {
    if (controle) controle->setProperty(PropriedadeAdiar, true);
}

void CEntradaBloqueada::AdiarCliques(QWidget* controle, std::function<void()> aoGuardar) {
    if (!controle) return;
    AdiarCliques(controle);
    delete ObterAoGuardar(controle);
    new CAoGuardarClique(controle, std::move(aoGuardar));
}

namespace {
int g_operacoesDispositivo = 0;
}  // namespace

COperacaoDispositivo::COperacaoDispositivo()
    : m_anterior(CEspera::DefinirProcessador([] { ProcessarMensagensDescartandoEntrada(); })) {
    ++g_operacoesDispositivo;
}

COperacaoDispositivo::~COperacaoDispositivo() {
    --g_operacoesDispositivo;
    CEspera::DefinirProcessador(std::move(m_anterior));
}

bool COperacaoDispositivo::VerificarEmCurso() { return g_operacoesDispositivo > 0; }

void ProcessarMensagensDescartandoEntrada() {
    if (g_guardas > 0) {
        // The filter throws input away, so the events may be taken from the queue.
        QCoreApplication::processEvents();
    } else {
        ProcessarMensagensAdiandoEntrada();
    }
}

void ExecutarOperacaoLonga(const std::function<void()>& trabalho) {
    if (!QCoreApplication::instance()) {
        trabalho();
        return;
    }
    CEntradaBloqueada bloqueio;
    std::exception_ptr erro;
    const std::unique_ptr<QThread> linha(QThread::create([&trabalho, &erro] {
        try {
            trabalho();
        } catch (...) {
            erro = std::current_exception();
        }
    }));
    QEventLoop laco;
    QObject::connect(linha.get(), &QThread::finished, &laco, &QEventLoop::quit);
    linha->start();
    // Work done before the loop starts leaves its end in the queue until then.
    laco.exec();
    linha->wait();
    if (erro) std::rethrow_exception(erro);
}
