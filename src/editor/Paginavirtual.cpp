// The virtual channels page: channels computed from other channels.
// So far the page shows its title only; the page machine passes through it.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

void CriarPaginaCanaisVirtuais(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}
