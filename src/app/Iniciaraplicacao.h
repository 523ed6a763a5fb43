#pragma once
// The program's start once its application object exists, as main makes it (and the start-up benchmark after
// it).

// The application's names, and its end when its main window closes rather than when its last visible window
// does (an unattended run never shows one).
void DefinirAplicacao();
// The windows' registry with the main window built, and the program's icon.
void CriarTelaPrincipal();
// Shows the main window. Started while another window has the focus (another copy of the program, the
// terminal), the window manager may map it behind that one: it asks to come to the front as it is shown.
void MostrarTelaPrincipal();
