#include "common/Camposconfiguracao.h"

T_configuracao ObterTudo(const CGerenciadorConfiguracao& g) {
    return {g.ObterConfigGerais(),     g.ObterInterfaceSerial(), g.ObterInterfaceEthernet(),
            g.ObterCanaisAnalogicos(), g.ObterCanaisDigitais(),  g.ObterCanaisRemotos(),
            g.ObterCanaisVirtuais(),   g.ObterRegistros(),       g.ObterAlarmes()};
}

void DefinirTudo(CGerenciadorConfiguracao& g, const T_configuracao& c) {
    g.DefinirConfigGerais(c.ConfigGerais);
    g.DefinirInterfaceSerial(c.InterfaceSerial);
    g.DefinirInterfaceEthernet(c.InterfaceEthernet);
    g.DefinirCanaisAnalogicos(c.CanaisAnalogicos);
    g.DefinirCanaisDigitais(c.CanaisDigitais);
    g.DefinirCanaisRemotos(c.CanaisRemotos);
    g.DefinirCanaisVirtuais(c.CanaisVirtuais);
    g.DefinirRegistros(c.Registros);
    g.DefinirAlarmes(c.Alarmes);
}
