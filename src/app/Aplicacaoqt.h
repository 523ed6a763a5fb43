#pragma once
// The program's application object of the user-interface framework. An exception that escapes an event
// handler is shown in an error box with its message and the program goes on running.
//
// The framework's own texts (the Yes, No and Cancel of every question, the file and folder choosers)
// follow the language the user chose for the program (lang/Traducoesqt.h); until it is loaded, the
// system's.

#include <QApplication>
#include <QLocale>
#include <QString>

class CAplicacaoQt : public QApplication {
    Q_OBJECT
public:
    // Loads the framework's translations for the system language.
    CAplicacaoQt(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // The framework's texts in the language of `local` (lang/Traducoesqt.h).
    static bool CarregarTraducoesQt(const QLocale& local, const QString& pasta = QString());
};
