// The manager's entry names for the section transfers, over CTransferenciaSecoes.
#include "transfer/Transferenciasecoes.h"

// Each entry point builds a short-lived CTransferenciaSecoes over this manager for a single
// transfer and returns its result.
bool CGerenciadorConfiguracao::LoadInterfaceSerial() { return CTransferenciaSecoes(*this).LerInterfaceSerial(); }
// The five serial settings are gathered into a T_interf_serial in the order it takes them.
bool CGerenciadorConfiguracao::SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada,
                                                   int32_t paridade) {
    return CTransferenciaSecoes(*this).EscreverInterfaceSerial({modo, endereco, baudRate, bitsParada, paridade});
}

// Defines a Load and Save pair for each section: Load calls Ler##Nome, and Save moves its by-value
// record into Escrever##Nome.
#define SECAO_TRANSFERENCIA(Tipo, Nome)                                                             \
    bool CGerenciadorConfiguracao::Load##Nome() { return CTransferenciaSecoes(*this).Ler##Nome(); } \
    bool CGerenciadorConfiguracao::Save##Nome(Tipo registro) {                                      \
        return CTransferenciaSecoes(*this).Escrever##Nome(std::move(registro));                     \
    }

// Each name here needs matching Ler and Escrever methods on CTransferenciaSecoes; the macro is
// undefined right after the list.
SECAO_TRANSFERENCIA(T_config_gerais, ConfigGerais)
SECAO_TRANSFERENCIA(T_interf_ethernet, InterfaceEthernet)
SECAO_TRANSFERENCIA(T_canais_analogicos, CanaisAnalogicos)
SECAO_TRANSFERENCIA(T_canais_digitais, CanaisDigitais)
SECAO_TRANSFERENCIA(T_canais_remotos, CanaisRemotos)
SECAO_TRANSFERENCIA(T_canais_virtuais, CanaisVirtuais)
SECAO_TRANSFERENCIA(T_registros, Registros)
SECAO_TRANSFERENCIA(T_alarmes, Alarmes)

#undef SECAO_TRANSFERENCIA
