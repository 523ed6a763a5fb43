// The tests link the data screens in (the veltracordo-telasdados-estatica library), so the shell builds them
// directly, not from the program's module (connection/Telasdados.h).
#include "connection/Telasdados.h"

const T_fabrica_telas_dados& FabricaTelasDados() { return *VeltracordoTelasDados(); }

void DefinirPastaTelasDados(const QString&) {}
