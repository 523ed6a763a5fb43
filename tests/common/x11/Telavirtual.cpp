#include "common/x11/Telavirtual.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {
// True once a client can connect to `tela` and a window manager runs on it: an EWMH manager (openbox) names
// its check window on the root window once it has taken the screen.
bool VerificarGerenciador(const QByteArray& tela) {
    xcb_connection_t* conexao = xcb_connect(tela.constData(), nullptr);
    bool ativo = false;
    if (!xcb_connection_has_error(conexao)) {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data->root;
        const char nome[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atomo =
            xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 0, sizeof nome - 1, nome), nullptr);
        if (atomo) {
            xcb_get_property_reply_t* valor = xcb_get_property_reply(
                conexao, xcb_get_property(conexao, 0, raiz, atomo->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            ativo = valor && xcb_get_property_value_length(valor) == 4;
            std::free(valor);
        }
        std::free(atomo);
    }
    xcb_disconnect(conexao);
    return ativo;
}
}  // namespace

CTelaVirtual::CTelaVirtual() {
    const QString servidor = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString gerenciador = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (servidor.isEmpty() || gerenciador.isEmpty()) {
        m_erro = QStringLiteral("Xvfb or openbox is not installed (scripts/install-deps installs them)");
        return;
    }
    // The server picks a free display and writes its number on its standard output.
    m_servidor.start(servidor, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x1024x24")});
    QByteArray numero;
    while (!numero.endsWith('\n') && m_servidor.waitForReadyRead(20000)) numero += m_servidor.readAllStandardOutput();
    if (numero.trimmed().isEmpty()) {
        m_erro = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_servidor.readAllStandardError());
        return;
    }
    const QByteArray nome = ':' + numero.trimmed();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(nome));
    m_gerenciador.setProcessEnvironment(ambiente);
    // On a busy machine openbox now and then ends at once with status 1 and nothing said, several of them
    // starting side by side: it is started again, a few times, before the display is given up.
    QString motivo;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        m_gerenciador.start(gerenciador, {});
        QElapsedTimer relogio;
        relogio.start();
        while (m_gerenciador.state() != QProcess::NotRunning && relogio.elapsed() <= 20000) {
            if (VerificarGerenciador(nome)) {
                m_nome = nome;
                return;
            }
            m_gerenciador.waitForFinished(50);
        }
        motivo = m_gerenciador.state() == QProcess::NotRunning
                     ? QStringLiteral("ended with status %1: %2")
                           .arg(m_gerenciador.exitCode())
                           .arg(QString::fromLocal8Bit(m_gerenciador.readAllStandardError()).trimmed())
                     : QStringLiteral("still running after 20 s");
        if (m_gerenciador.state() != QProcess::NotRunning) break;
    }
    m_erro = QStringLiteral("openbox did not take the display %1 (%2)").arg(QString::fromLatin1(nome), motivo);
}

CTelaVirtual::~CTelaVirtual() {
    for (QProcess* processo : {&m_gerenciador, &m_servidor}) {
        if (processo->state() == QProcess::NotRunning) continue;
        processo->terminate();
        if (!processo->waitForFinished(5000)) {
            processo->kill();
            processo->waitForFinished();
        }
    }
}
