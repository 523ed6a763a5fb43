#pragma once
// A window of the program that is created at start and never shown.

#include <QWidget>

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* pai = nullptr);
};
