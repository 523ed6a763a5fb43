#pragma once
// A window of the program that is created at start and never shown.

#include <QWidget>

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* pai = nullptr);
};
