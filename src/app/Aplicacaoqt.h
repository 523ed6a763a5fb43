#pragma once
// The program's application object of the user-interface framework. An exception that escapes an event
// handler is shown in an error box with its message and the program goes on running.

#include <QApplication>

class CAplicacaoQt : public QApplication {
    Q_OBJECT
public:
    CAplicacaoQt(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
