// The logging page: when, where and which channels the device logs.
// So far the page shows its title only; the page machine passes through it.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

void CriarPaginaRegistros(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}
