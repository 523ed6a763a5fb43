#pragma once
// The program's windows. Each is built when first needed, with what it works with, and lives until the
// program ends; the shell reaches a window through its holder here. The screens below the shell reach
// none of them: they are handed the managers and the sibling windows they use when they are built.

#include "connection/Servicostelas.h"

#include <stdexcept>

template <typename T>
class CJanelaSobDemanda {
public:
    // The window, built on the first call (after the main window, whose construction creates the
    // application object the others are built with).
    T* Obter();
    // The window when it has been built; null before, so asking does not build it.
    T* Existente() const { return m_janela; }
    T* operator->() { return Obter(); }
    operator T*() { return Obter(); }
    // Deletes the window if it was built; a later Obter builds a new one.
    void Destruir();

private:
    T* m_janela = nullptr;
};

// A data screen that could not be built because its module could not be loaded; the message, in the program's
// language, names the module's file and why (msgModuloTelasRecusado, msgModuloTelasFalhou).
class CErroTelasDados : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

extern CJanelaSobDemanda<TTelaPrincipal> TelaPrincipal;
extern CJanelaSobDemanda<TTelaConectar> TelaConectar;
extern CJanelaSobDemanda<TTelaConfiguracao> TelaConfiguracao;
extern CJanelaSobDemanda<TTelaPreferencias> TelaPreferencias;
extern CJanelaSobDemanda<TTelaColeta> TelaColeta;
extern CJanelaSobDemanda<TForm2> Form2;
extern CJanelaSobDemanda<TTelaCalibracaoCustomizada> TelaCalibracaoCustomizada;
extern CJanelaSobDemanda<TTelaAbrir> TelaAbrir;
extern CJanelaSobDemanda<TTelaNovo> TelaNovo;
extern CJanelaSobDemanda<TTelaDiagnosticos> TelaDiagnosticos;
extern CJanelaSobDemanda<TTelaDestinatarios> TelaDestinatarios;
extern CJanelaSobDemanda<TTelaProgress> TelaProgress;
extern CJanelaSobDemanda<TForm1> Form1;
extern CJanelaSobDemanda<TTelaTabela> TelaTabela;
extern CJanelaSobDemanda<TTelaGrafico> TelaGrafico;
extern CJanelaSobDemanda<TTelaExportacao> TelaExportacao;
extern CJanelaSobDemanda<TTelaSplash> TelaSplash;

// The managers of the application object and the shared connection dialog, as the screens are built with
// them (empty managers before the main window exists).
T_servicos_telas ServicosTelas();

// Builds the main window only (and with it the application object); every other window waits until it is
// first asked for. The whole-configuration transfer is handed a progress display that builds the progress
// window when a transfer first shows it.
void CriarJanelas();
// Builds every window not built yet, in the program's order: for whatever must see all of them at once
// (every window's components, as the language files name them).
void CriarTodasJanelas();
// Destroys the windows that were built, in the reverse of the program's order, so the main window, and
// with it the application object, goes last.
void DestruirJanelas();
// The number of windows built so far (the start-up test and benchmark look at it).
int ContarJanelasCriadas();
