// The report program: started by the main program without arguments once it has written
// "FileExport.temp" and "Pellandra.rpf"; writes the report's PDF and ends (on a desktop, once its window is
// closed).
#include "Execucaoprograma.h"

int main(int argc, char** argv) { return ExecutarPrograma(argc, argv, TarefaRelatorio()); }
