// The data screens' module's entry: the factory the program finds by name (app/Telasdados.h).
#include "app/Telasdados.h"

#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

// extern "C" keeps the symbol name unmangled so the program can look it up by this name.
extern "C" const T_fabrica_telas_dados* VeltracordoTelasDados() {
    // Built once, on the first call. Each entry allocates a new screen with new from the services
    // (and, for collection, the windows) it is given.
    static const T_fabrica_telas_dados fabrica{
        [](const T_servicos_telas& s, const T_janelas_coleta& j) { return new TTelaColeta(s, j); },
        [](const T_servicos_telas& s) { return new TTelaExportacao(s); },
        [](const T_servicos_telas& s) { return new TTelaGrafico(s); },
        [](const T_servicos_telas& s) { return new TTelaTabela(s); },
        [](const T_servicos_telas& s) { return new TTelaDiagnosticos(s); },
    };
    // The table is static, so the pointer stays valid after return, and every call gets the same
    // one.
    return &fabrica;
}
