#pragma once
// The program's application object of the user-interface framework. An exception that escapes an event
// handler is shown in an error box with its message and the program goes on running.
//
// The framework's own texts (the Yes, No and Cancel of every question, the file and folder choosers)
// follow the user's system language, as the system's dialogs do; the program's own texts come from its
// language files.

#include <QApplication>
#include <QLocale>
#include <QString>

class CAplicacaoQt : public QApplication {
    Q_OBJECT
public:
    // Loads the framework's translations for the system language.
    CAplicacaoQt(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // Puts the framework's texts in the language of `local`, taken from the framework's translations
    // (`pasta`: where the system keeps them, Debian's qt6-translations-l10n). A region without a
    // translation of its own takes its language's main one (Portugal's Portuguese that of Brazil). Replaces
    // what an earlier call loaded; false when there is none for that language (English, say), and then the
    // framework's texts stay as they are built in.
    static bool CarregarTraducoesQt(const QLocale& local, const QString& pasta = QString());
};
