#pragma once
// The device transfer of each configuration section, one read or one write, over the configuration
// manager's link, with the results the manager's Load*/Save* entry names promise. A section is one
// function for both ways, (CSecaoTransferencia&, record&, manager) -> bool: it walks its register table
// (transfer/Camposregistradores.h) the way the section goes, and carries by hand what does not fit; the
// manager's LoadX and SaveX, defined beside it, run it through LerSecao and EscreverSecao.

#include "config/Gerenciadorconfiguracao.h"
#include "transfer/Secaotransferencia.h"

template <typename R, typename F>
bool TransferirSecao(CGerenciadorComunicacao* comunicacao, QString& tipoConexao, CSecaoTransferencia::TSentido sentido,
                     R& registro, F transferir, const CGerenciadorConfiguracao& g) {
    CSecaoTransferencia s(comunicacao, tipoConexao, sentido);
    if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
    return s.Concluir(transferir(s, registro, g));
}

// A read stores into the current copy's record `secao` as each value arrives.
template <typename R, typename F>
bool CGerenciadorConfiguracao::LerSecao(R T_configuracao::*secao, F transferir) {
    return TransferirSecao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Leitura, m_Atual.*secao,
                           transferir, *this);
}

// A write sends `registro`.
template <typename R, typename F>
bool CGerenciadorConfiguracao::EscreverSecao(R& registro, F transferir) {
    return TransferirSecao(m_Comunicacao, m_TipoConexao, CSecaoTransferencia::TSentido::Escrita, registro, transferir,
                           *this);
}

// The device clock's six registers from RegistradorRelogio, which the general settings' write sets first.
constexpr int RegistradorRelogio = 738;
constexpr int RequisicoesRelogio = 6;

// The requests each section sends one way with every element and every service enabled and each value in
// its longest form: its table's (ContarRequisicoes) and its own code's. The whole transfer's progress
// crosses a section by them.
int RequisicoesConfigGerais(bool escrita);
int RequisicoesInterfaceSerial(bool escrita);
int RequisicoesInterfaceEthernet(bool escrita);
int RequisicoesCanaisAnalogicos(bool escrita);
int RequisicoesCanaisDigitais(bool escrita);
int RequisicoesCanaisRemotos(bool escrita);
int RequisicoesCanaisVirtuais(bool escrita);
int RequisicoesRegistros(bool escrita);
int RequisicoesAlarmes(bool escrita);
