// The data screens' module's entry: the factory the program finds by name (connection/Telasdados.h).
#include "connection/Telasdados.h"

#include "Carimbocompilacao.h"

#include "diagnostics/Formdiagnosticos.h"
#include "download/Formcoleta.h"
#include "download/Formexportacao.h"
#include "download/Formgrafico.h"
#include "download/Formtabela.h"

// The build this module comes from, in a section of its own that the program reads from the file before it
// loads the module.
[[gnu::section(".veltracordo_carimbo"), gnu::used]] static const char CarimboModulo[] = VELTRACORDO_CARIMBO;

extern "C" const T_fabrica_telas_dados* VeltracordoTelasDados() {
    static const T_fabrica_telas_dados fabrica{
        [](const T_servicos_telas& s, const T_janelas_coleta& j) { return new TTelaColeta(s, j); },
        [](const T_servicos_telas& s) { return new TTelaExportacao(s); },
        [](const T_servicos_telas& s) { return new TTelaGrafico(s); },
        [](const T_servicos_telas& s) { return new TTelaTabela(s); },
        [](const T_servicos_telas& s) { return new TTelaDiagnosticos(s); },
    };
    return &fabrica;
}
