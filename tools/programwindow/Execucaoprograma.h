#pragma once
// The entry point of the export and report programs, with their window (Janelaprograma.h says when there is
// one).

#include "Programas.h"

#include "core/Travaexportacao.h"

// Runs `tarefa`. The programs take no argument: any (a "--help" included) gives a usage line on standard
// error and status 2, with nothing read or written. Otherwise status 0 when the document is written and 1
// when it is not, the reason on standard error; with a window, once the user has closed it. The lock of the
// exports, when the main program handed it over with the hand-over, is held until the work has read the
// hand-over and written the document (or failed), not while the window waits to be closed.
int ExecutarPrograma(int argc, char** argv, const T_tarefa_programa& tarefa);

// The window's part, with the application object made: the window in the language of the hand-over, from
// the language files in `pastaIdiomas`; the work on a thread of its own; the exit status once the window
// is closed. `trava`, the lock of the hand-over when it was handed over, is let go as soon as the work ends.
int ExecutarComJanela(const T_tarefa_programa& tarefa, const QString& pastaDados, const QString& pastaIdiomas,
                      CTravaExportacao* trava = nullptr);
