#pragma once
// The diagnostics screen's own pictures, drawn by the program:
//   "Check" (a green tick) and "Uncheck" (an orange octagon with a white cross), 24 x 24: a state is on or
//   off; "IHM", "PenDrive", "Flash", "CartaoSD", 24 x 24: the section pictures of the status page;
//   "IniciarRegistro" (green triangle), "FinalizarRegistro" (red square), "Relogio", 20 x 20: buttons.
// An unknown name gives an empty picture.

#include <QPixmap>
#include <QString>

QPixmap ObterImagemDiagnostico(const QString& nome);
