#pragma once
// How a page of the configuration editor plugs into the window's page machine (Formconfiguracao.h), and
// the builders of the pages, one per page file.
//
// The machine itself knows which section each page shows and what the configuration manager does with
// it (getter, check hook, setter, undo); a page adds only what concerns its controls. Every hook is
// optional: a page that sets none is an empty panel that the machine passes through.

#include <functional>

class QWidget;
class TTelaConfiguracao;

struct T_ganchos_pagina {
    // Loader, after the machine has made the page current, brought its panel to the front and copied the
    // page's section from the manager into the working copy: fill the controls from the working copy.
    std::function<void()> Preencher;
    // Forward step: the page's checks in their order, storing into the working copy what the page stores
    // (some checks store as they pass). A refusal shows its warning sign and balloon
    // (TTelaConfiguracao::RecusarCampo) and returns false; the page then stays on screen.
    std::function<bool()> Avancar;
    // Commit (back step, tool-bar save, close question): the controls into the working copy, no check, no
    // message. The machine then hands the section to the manager.
    std::function<void()> Aplicar;
    // The back step leaves this page (after its commit) / has just brought this page to the front again.
    // No loader runs on the way back: the page shows its controls as the user left them.
    std::function<void()> AoVoltarDe;
    std::function<void()> AoVoltarPara;
    // After every forward step that ends with this page on screen, refused or not.
    std::function<void()> AposSeguinte;
    // The editor is loaded for a showing (before the working copy is filled from the manager): reset what
    // the page keeps between showings.
    std::function<void()> Reiniciar;
    // The editor has closed.
    std::function<void()> Encerrar;
};

// Each builder makes its page's controls inside `painel` (670 x 458, the title label already across its
// top, 40 pixels high) and fills `ganchos`. The page's own objects live as children of the panel.
void CriarPaginaConfigGerais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);  // Paginagerais.cpp
void CriarPaginaInterfaceSerial(TTelaConfiguracao& tela, QWidget* painel,
                                T_ganchos_pagina& ganchos);  // Paginaserial.cpp
void CriarPaginaInterfaceEthernet(TTelaConfiguracao& tela, QWidget* painel,
                                  T_ganchos_pagina& ganchos);  // Paginaethernet.cpp
void CriarPaginaCanaisAnalogicos(TTelaConfiguracao& tela, QWidget* painel,
                                 T_ganchos_pagina& ganchos);  // Paginaanalogica.cpp
void CriarPaginaCanaisDigitais(TTelaConfiguracao& tela, QWidget* painel,
                               T_ganchos_pagina& ganchos);  // Paginadigital.cpp
void CriarPaginaCanaisRemotos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);  // Paginaremota.cpp
void CriarPaginaCanaisVirtuais(TTelaConfiguracao& tela, QWidget* painel,
                               T_ganchos_pagina& ganchos);                                       // Paginavirtual.cpp
void CriarPaginaAlarmes(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);    // Paginaalarmes.cpp
void CriarPaginaRegistros(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);  // Paginaregistros.cpp
// Page 10: sending and saving; its file also holds the editor's tool-bar save and close question.
void CriarPaginaEnvio(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos);  // Paginaenvio.cpp
