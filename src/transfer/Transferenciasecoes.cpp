// The manager's entry names for the section transfers, over CTransferenciaSecoes.
#include "transfer/Transferenciasecoes.h"

bool CGerenciadorConfiguracao::LoadConfigGerais() { return CTransferenciaSecoes(*this).LerConfigGerais(); }
bool CGerenciadorConfiguracao::SaveConfigGerais(T_config_gerais registro) {
    return CTransferenciaSecoes(*this).EscreverConfigGerais(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadInterfaceSerial() { return CTransferenciaSecoes(*this).LerInterfaceSerial(); }
bool CGerenciadorConfiguracao::SaveInterfaceSerial(int32_t modo, int32_t endereco, int32_t baudRate, int32_t bitsParada,
                                                   int32_t paridade) {
    return CTransferenciaSecoes(*this).EscreverInterfaceSerial({modo, endereco, baudRate, bitsParada, paridade});
}
bool CGerenciadorConfiguracao::LoadInterfaceEthernet() { return CTransferenciaSecoes(*this).LerInterfaceEthernet(); }
bool CGerenciadorConfiguracao::SaveInterfaceEthernet(T_interf_ethernet registro) {
    return CTransferenciaSecoes(*this).EscreverInterfaceEthernet(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadCanaisAnalogicos() { return CTransferenciaSecoes(*this).LerCanaisAnalogicos(); }
bool CGerenciadorConfiguracao::SaveCanaisAnalogicos(T_canais_analogicos registro) {
    return CTransferenciaSecoes(*this).EscreverCanaisAnalogicos(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadCanaisDigitais() { return CTransferenciaSecoes(*this).LerCanaisDigitais(); }
bool CGerenciadorConfiguracao::SaveCanaisDigitais(T_canais_digitais registro) {
    return CTransferenciaSecoes(*this).EscreverCanaisDigitais(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadCanaisRemotos() { return CTransferenciaSecoes(*this).LerCanaisRemotos(); }
bool CGerenciadorConfiguracao::SaveCanaisRemotos(T_canais_remotos registro) {
    return CTransferenciaSecoes(*this).EscreverCanaisRemotos(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadCanaisVirtuais() { return CTransferenciaSecoes(*this).LerCanaisVirtuais(); }
bool CGerenciadorConfiguracao::SaveCanaisVirtuais(T_canais_virtuais registro) {
    return CTransferenciaSecoes(*this).EscreverCanaisVirtuais(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadRegistros() { return CTransferenciaSecoes(*this).LerRegistros(); }
bool CGerenciadorConfiguracao::SaveRegistros(T_registros registro) {
    return CTransferenciaSecoes(*this).EscreverRegistros(std::move(registro));
}
bool CGerenciadorConfiguracao::LoadAlarmes() { return CTransferenciaSecoes(*this).LerAlarmes(); }
bool CGerenciadorConfiguracao::SaveAlarmes(T_alarmes registro) {
    return CTransferenciaSecoes(*this).EscreverAlarmes(std::move(registro));
}
