/*
 * Holds one program-wide stop mark that the link's waits, sends and retries read.
 */
#include "link/platform/Interrupcao.h"

namespace {
// Starts unset, so the link sends until Sinalizar is called.
bool g_sinalizada = false;
}  // namespace

void CInterrupcao::Sinalizar() { g_sinalizada = true; }

void CInterrupcao::Limpar() { g_sinalizada = false; }

bool CInterrupcao::VerificarSinalizada() { return g_sinalizada; }
