#include "Casoscrescimento.h"

// The readers outside the XML layer: the preferences, the export hand-over's data files, a collection folder.
std::vector<TCasoCrescimento> CasosCrescimentoLeitores() { return {}; }
