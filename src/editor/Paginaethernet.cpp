// The Ethernet page: addresses and the device's network services.
// So far the page shows its title only; the page machine passes through it.

#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"

void CriarPaginaInterfaceEthernet(TTelaConfiguracao& /*tela*/, QWidget* /*painel*/, T_ganchos_pagina& /*ganchos*/) {}
