#pragma once
// The entry point of the export and report programs, with their window (Janelaprograma.h says when there is
// one).

#include "Programas.h"

// Runs `tarefa`. The programs take no argument: any (a "--help" included) gives a usage line on standard
// error and status 2, with nothing read or written. Otherwise status 0 when the document is written and 1
// when it is not, the reason on standard error; with a window, once the user has closed it.
int ExecutarPrograma(int argc, char** argv, const T_tarefa_programa& tarefa);

// The window's part, with the application object made: the window in the language of the hand-over, from
// the language files in `pastaIdiomas`; the work on a thread of its own; the exit status once the window
// is closed.
int ExecutarComJanela(const T_tarefa_programa& tarefa, const QString& pastaDados, const QString& pastaIdiomas);
