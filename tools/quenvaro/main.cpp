// The export program: started by the main program without arguments once it has written the data files
// and the SEC_EXPORT keys; writes the export and ends (on a desktop, once its window is closed).
#include "Execucaoprograma.h"

int main(int argc, char** argv) { return ExecutarPrograma(argc, argv, TarefaExportacao()); }
