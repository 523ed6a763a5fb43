#pragma once
// The device transfer of each configuration section, one read or one write, over the configuration
// manager's link, with the results the manager's Load*/Save* entry names (thin wrappers) promise. Each
// section walks its register table (transfer/Camposregistradores.h) the way it goes, and carries by hand
// what does not fit.

#include "config/Gerenciadorconfiguracao.h"
#include "transfer/Secaotransferencia.h"

class CTransferenciaSecoes {
public:
    explicit CTransferenciaSecoes(CGerenciadorConfiguracao& gerenciador) : m_gerenciador(gerenciador) {}

    // A read stores into the current copy's record as each value arrives; a write sends `registro`.
    template <typename R>
    bool Executar(CSecaoTransferencia::TSentido sentido, R& registro);

private:
    bool Transferir(CSecaoTransferencia& s, T_config_gerais& registro);
    bool Transferir(CSecaoTransferencia& s, T_interf_serial& registro);
    bool Transferir(CSecaoTransferencia& s, T_interf_ethernet& registro);
    bool Transferir(CSecaoTransferencia& s, T_canais_analogicos& registro);
    bool Transferir(CSecaoTransferencia& s, T_canais_digitais& registro);
    bool Transferir(CSecaoTransferencia& s, T_canais_remotos& registro);
    bool Transferir(CSecaoTransferencia& s, T_canais_virtuais& registro);
    bool Transferir(CSecaoTransferencia& s, T_registros& registro);
    bool Transferir(CSecaoTransferencia& s, T_alarmes& registro);
    bool LerFormulas(CSecaoTransferencia& s, T_canais_virtuais& registro);

    CGerenciadorConfiguracao& m_gerenciador;
};
