#include "app/Aplicacaoqt.h"

#include "widgets/Caixadialogo.h"
#include "widgets/Janelasuave.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

CAplicacaoQt::CAplicacaoQt(int& argc, char** argv) : QApplication(argc, argv) {
    CarregarTraducoesQt(QLocale::system());
}

bool CAplicacaoQt::CarregarTraducoesQt(const QLocale& local, const QString& pasta) {
    static QPointer<QTranslator> carregada;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    if (carregada) {
        QCoreApplication::removeTranslator(carregada);
        delete carregada;
    }
    const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
    auto* traducao = new QTranslator(app);
    // qtbase holds the texts of every module the program uses (widgets, dialogs, printing).
    if (traducao->load(local, QStringLiteral("qtbase"), QStringLiteral("_"), onde) ||
        traducao->load(QLocale(local.language()), QStringLiteral("qtbase"), QStringLiteral("_"), onde)) {
        QCoreApplication::installTranslator(traducao);
        carregada = traducao;
        return true;
    }
    delete traducao;
    return false;
}

bool CAplicacaoQt::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        CCaixaDialogo::Erro(nullptr, MensagemExcecao(std::current_exception()));
        return false;
    }
}
