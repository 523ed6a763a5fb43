// The remote channels page: the polling settings and the channels polled over RS485.
// So far the page shows its title only; the page machine passes through it.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

void CriarPaginaCanaisRemotos(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}
