#pragma once
// The device transfer of each configuration section, one read or one write, over the configuration
// manager's link, with the results the manager's Load*/Save* entry names promise. A section is one
// function for both ways, (CSecaoTransferencia&, record&, manager) -> bool: it walks its register table
// (transfer/Camposregistradores.h) the way the section goes, and carries by hand what does not fit; the
// manager's LoadX and SaveX, defined beside it, run it through Ler and Escrever.

#include "config/Gerenciadorconfiguracao.h"
#include "transfer/Secaotransferencia.h"

class CSecoesDispositivo {
public:
    // A read stores into the current copy's record `secao` as each value arrives.
    template <typename R, typename F>
    static bool Ler(CGerenciadorConfiguracao& g, R T_configuracao::*secao, F transferir) {
        return Executar(g, CSecaoTransferencia::TSentido::Leitura, g.m_Atual.*secao, transferir);
    }
    // A write sends `registro`.
    template <typename R, typename F>
    static bool Escrever(CGerenciadorConfiguracao& g, R& registro, F transferir) {
        return Executar(g, CSecaoTransferencia::TSentido::Escrita, registro, transferir);
    }

private:
    template <typename R, typename F>
    static bool Executar(CGerenciadorConfiguracao& g, CSecaoTransferencia::TSentido sentido, R& registro,
                         F transferir) {
        CSecaoTransferencia s(g.m_Comunicacao, g.m_TipoConexao, sentido);
        if (!s.VerificarLigacao()) return s.ResultadoSemLigacao();
        return s.Concluir(transferir(s, registro, g));
    }
};

// The device clock's six registers, which the general settings' write sets first.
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
