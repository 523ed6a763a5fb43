#pragma once
// The program's windows. Each is created once at start, in a fixed order, and lives until the program
// ends; every part of the program reaches a window through its pointer here.

class TTelaPrincipal;
class TTelaConectar;
class TTelaConfiguracao;
class TTelaPreferencias;
class TTelaColeta;
class TForm2;
class TTelaCalibracaoCustomizada;
class TTelaAbrir;
class TTelaNovo;
class TTelaDiagnosticos;
class TTelaDestinatarios;
class TTelaProgress;
class TForm1;
class TTelaTabela;
class TTelaGrafico;
class TTelaExportacao;
class TTelaSplash;

extern TTelaPrincipal* TelaPrincipal;
extern TTelaConectar* TelaConectar;
extern TTelaConfiguracao* TelaConfiguracao;
extern TTelaPreferencias* TelaPreferencias;
extern TTelaColeta* TelaColeta;
extern TForm2* Form2;
extern TTelaCalibracaoCustomizada* TelaCalibracaoCustomizada;
extern TTelaAbrir* TelaAbrir;
extern TTelaNovo* TelaNovo;
extern TTelaDiagnosticos* TelaDiagnosticos;
extern TTelaDestinatarios* TelaDestinatarios;
extern TTelaProgress* TelaProgress;
extern TForm1* Form1;
extern TTelaTabela* TelaTabela;
extern TTelaGrafico* TelaGrafico;
extern TTelaExportacao* TelaExportacao;
extern TTelaSplash* TelaSplash;

// Creates the 17 windows in the program's order. The main window comes first: its construction creates
// the application object, whose preferences the constructors of later windows already read.
void CriarJanelas();
// Destroys them in the reverse order, so the main window, and with it the application object, goes last.
void DestruirJanelas();
