/*
 * Builds an empty widget named Form1, with no components of its own.
 */
#include "app/Unit1.h"

TForm1::TForm1(QWidget* pai) : QWidget(pai) { setObjectName(QStringLiteral("Form1")); }
