#include "app/Aplicacaoqt.h"

#include "lang/Traducoesqt.h"

#include "widgets/Caixadialogo.h"
#include "widgets/Janelasuave.h"

CAplicacaoQt::CAplicacaoQt(int& argc, char** argv) : QApplication(argc, argv) {
    // Until the stored language is loaded (when the main window first shows), the system's.
    CarregarTraducoesQt(QLocale::system());
}

bool CAplicacaoQt::CarregarTraducoesQt(const QLocale& local, const QString& pasta) {
    return ::CarregarTraducoesQt(local, pasta);
}

bool CAplicacaoQt::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        CCaixaDialogo::Erro(nullptr, MensagemExcecao(std::current_exception()));
        return false;
    }
}
