#include "app/Aplicacaoqt.h"

#include "widgets/Caixadialogo.h"
#include "widgets/Janelasuave.h"

CAplicacaoQt::CAplicacaoQt(int& argc, char** argv) : QApplication(argc, argv) {}

bool CAplicacaoQt::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        CCaixaDialogo::Erro(nullptr, MensagemExcecao(std::current_exception()));
        return false;
    }
}
