/*
 * Ends a streaming writer: the data source's error first, else the buffered output flushed out.
 */
#include "Escritores.h"
#include "Saidabuffer.h"

bool ConcluirEscrita(CFonteDados& fonte, int r, CSaidaBuffer& saida, QString& erro) {
    if (r < 0) {
        erro = fonte.ObterErro();
        return false;
    }
    if (!saida.Descarregar()) {
        erro = saida.ObterErro();
        return false;
    }
    return true;
}
