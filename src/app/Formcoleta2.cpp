/*
 * Sets the name and title of a plain window that has no content.
 */
#include "app/Formcoleta2.h"

TForm2::TForm2(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Coleta"));
}
