#include "app/Aplicacaoqt.h"
#include "app/Formprincipal.h"
#include "app/Gerenciadoraplicacao.h"
#include "app/Iniciaraplicacao.h"
#include "app/Janelas.h"
#include "core/Stringutils.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Exibicaomodal.h"
#include "widgets/Janelasuave.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <cstdlib>

namespace {
// Unattended, only failures reach standard error: Qt's notes about the session (no runtime folder, font
// substitutions) say nothing about the collection.
void FiltrarMensagensQt(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) EscreverLinhaErro(mensagem);
}

// Started from a shell without a display (a scheduler, a remote session) with fewer than four arguments, the
// program would open its window and Qt would abort. One line says what the two ways of starting it need.
const char* const TextoSemTela =
    "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set, or cannot be reached); the "
    "unattended collection, which needs none, takes four argument groups: OPERATION CONNECTION DOWNLOAD EXPORT";

// True when the window system Qt would pick has no display to connect to. A platform chosen by hand other
// than X11 or Wayland (offscreen, vnc, eglfs) is left to Qt.
bool VerificarSemTela() {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty() && !plataforma.startsWith("xcb") && !plataforma.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The first four arguments (by index, from 0) whose bytes are not UTF-8 text. Qt's list of arguments holds
// them with U+FFFD in place of those bytes: a name or a folder other than the one given.
QList<int> ArgumentosIlegiveis(int argc, char** argv) {
    QList<int> indices;
    for (int i = 1; i < argc && i <= 4; ++i)
        if (!VerificarUtf8(argv[i])) indices << i - 1;
    return indices;
}

// While the application object is made, Qt's notes wait here: a display named but unreachable ends in a
// fatal message, which becomes the one line above and status 2; otherwise the notes go out as usual.
QList<QPair<QtMsgType, QString>> g_NotasInicio;
void ReterMensagensInicio(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem) {
    if (tipo == QtFatalMsg) {
        EscreverLinhaErro(QString::fromLatin1(TextoSemTela));
        std::_Exit(2);
    }
    g_NotasInicio.append({tipo, mensagem});
}
}  // namespace

int main(int argc, char** argv) {
    // Four or more arguments: the unattended collection. A scheduler (cron, a systemd timer) has no display,
    // and nobody would look at one: the windows are made off screen and never shown.
    const bool automatica = argc - 1 >= 4;
    if (automatica) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(FiltrarMensagensQt);
    } else {
        if (VerificarSemTela()) {
            EscreverLinhaErro(QString::fromLatin1(TextoSemTela));
            return 2;
        }
        qInstallMessageHandler(ReterMensagensInicio);
    }
    CAplicacaoQt aplicacao(argc, argv);
    if (!automatica) {
        qInstallMessageHandler(nullptr);
        for (const auto& [tipo, mensagem] : std::as_const(g_NotasInicio))
            qt_message_output(tipo, QMessageLogContext(), mensagem);
        g_NotasInicio.clear();
    }
    DefinirAplicacao();
    if (automatica) {
        // A box or a screen would wait for a user who is not there: a box's text goes to standard error
        // with the answer that changes nothing, and no screen opens.
        CCaixaDialogo::DefinirRespondedor([](const PedidoCaixa& pedido) {
            EscreverLinhaErro(pedido.texto);
            switch (pedido.botoes) {
            case BotoesCaixa::SimNao: return RespostaCaixa::Nao;
            case BotoesCaixa::SimNaoCancelar: return RespostaCaixa::Cancelar;
            default: return RespostaCaixa::Ok;
            }
        });
        CCaixaDialogo::DefinirRespondedorArquivo([](const PedidoArquivo&) { return QString(); });
        CCaixaDialogo::DefinirRespondedorCor([](const QColor&) { return QColor(); });
        CExibicaoModal::DefinirExecutor([](QDialog*) { return int(QDialog::Rejected); });
    }
    int codigo = 0;
    try {
        CriarTelaPrincipal();
        // Qt may have taken its own options out of argv: what is left matches its list of arguments.
        if (automatica) TelaPrincipal->DefinirArgumentosIlegiveis(ArgumentosIlegiveis(argc, argv));
        QObject::connect(TelaPrincipal, &TTelaPrincipal::Fechada, &aplicacao, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        if (automatica) {
            TelaPrincipal->FormShow();  // the language and the start-up tick, the window staying hidden
        } else {
            MostrarTelaPrincipal();
        }
        QApplication::exec();
        codigo = TelaPrincipal->ObterCodigoSaida();
    } catch (...) {
        CCaixaDialogo::Erro(nullptr, MensagemExcecao(std::current_exception()));
        if (automatica) codigo = 1;
    }
    DestruirJanelas();
    return codigo;
}
