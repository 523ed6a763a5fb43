// The digital channels page: the eight channels and the two relays.
// So far the page shows its title only; the page machine passes through it.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

void CriarPaginaCanaisDigitais(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}
