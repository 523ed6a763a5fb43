#include "app/Aplicacaoqt.h"
#include "widgets/Caixadialogo.h"
#include "app/Formprincipal.h"
#include "app/Janelas.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"

#include <QIcon>

int main(int argc, char** argv) {
    CAplicacaoQt aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltracordo Config"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltracordo Config"));
    QApplication::setWindowIcon(QIcon(ObterImagem(QStringLiteral("IconeConfiguracao"))));
    // The program ends when its main window closes, not when its last visible window does (an
    // unattended run never shows one).
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        CriarJanelas();
        QObject::connect(TelaPrincipal, &TTelaPrincipal::Fechada, &aplicacao, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        TelaPrincipal->show();
        QApplication::exec();
    } catch (...) {
        CCaixaDialogo::Erro(nullptr, MensagemExcecao(std::current_exception()));
    }
    DestruirJanelas();
    return 0;
}
