#pragma once
// Rules of the configuration editor that every page shares, over plain data and without widgets: the
// page indices and their order, the result of a page check, and how channels are named across the four
// channel kinds (the reference number that alarms and virtual channels store, tag uniqueness, and whether
// a tag still names a channel).

#include "config/Dadosconfiguracao.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// The editor's pages by index. Index 3 is not used: the Ethernet page is followed by the analog page.
// The alarms page (9) comes before the logging page (8), since logging may name alarm actions.
enum PaginasEditor : int {
    PaginaConfigGerais = 0,
    PaginaInterfaceSerial = 1,
    PaginaInterfaceEthernet = 2,
    PaginaCanaisAnalogicos = 4,
    PaginaCanaisDigitais = 5,
    PaginaCanaisRemotos = 6,
    PaginaCanaisVirtuais = 7,
    PaginaRegistros = 8,
    PaginaAlarmes = 9,
    PaginaEnvio = 10,
};
constexpr int NumPaginasEditor = 11;  // indices 0..10; 3 stays empty

// The page after `pagina` (0, 1, 2, 4, 5, 6, 7, 9, 8, 10); 10 stays on 10. Any other index gives itself.
int PaginaSeguinte(int pagina);
// The page before `pagina` (the same order backwards); 0 stays on 0. Any other index gives itself.
int PaginaAnterior(int pagina);
// True for the ten indices of real pages.
bool VerificarPaginaValida(int pagina);

// What a page check says about the page. A refusal names the message of the balloon (by key), the
// warning sign beside the refused field (by component name), and text that follows the message (for
// example " Min: 1 Max: 247").
struct T_resultado_pagina {
    bool aceito = true;
    QString chave;
    QString sinal;
    QString extra;

    static T_resultado_pagina Aceito() { return {}; }
    static T_resultado_pagina Recusado(const QString& chave, const QString& sinal, const QString& extra = {}) {
        return {false, chave, sinal, extra};
    }
};

// The help balloon's place in its window for the control whose top-left corner is at `controle`: 16
// pixels below it, pulled back from the right edge and raised above the control at the bottom edge of
// `area` (the window, within the screen), so that it stays whole inside the area, 8 pixels from its edges.
QPoint PosicionarAjuda(QPoint controle, QSize balao, const QRect& area);

// The check of a channel's tag, at its sign: an empty tag gets the page's own message (`chaveVazia`), a
// ";", CR or LF msgHelpTagSeparador, a character the device cannot hold msgHelpCaracteres.
T_resultado_pagina VerificarTagCanal(const QString& tag, const QString& chaveVazia, const QString& sinal);

// Section names by which a channel's kind is told in the tag-uniqueness test (the channel sections of the
// configuration file).
inline constexpr char SecaoCanaisAnalogicos[] = "CANAIS_ANALOGICOS";
inline constexpr char SecaoCanaisDigitais[] = "CANAIS_DIGITAIS";
inline constexpr char SecaoCanaisRemotos[] = "CANAIS_REMOTOS";
inline constexpr char SecaoCanaisVirtuais[] = "CANAIS_VIRTUAIS";
// The index of a channel that is being added and has none yet.
constexpr int IndiceCanalNovo = 999;

// Tags compare as the user's language compares texts: case counts.
bool VerificarTagsIguais(const QString& a, const QString& b);

// True for the conversion operators (9 "FloatToFloat", 10 "Int32ToFloat"): the device takes their operands
// by index, not by value register.
bool VerificarOperandosPorIndice(int32_t operador);

// The reference number of the first channel of kind `tipo` (enabled or not) whose tag is `tag`; 0 when
// none has it or the kind is none of the four. `indiceVirtual` is the virtual channel being built (0..127)
// or IndiceCanalNovo: when it names a virtual channel whose operator is a conversion
// (VerificarOperandosPorIndice), the channel's index form is given instead of its value-register form.
int32_t CodigoDoCanal(const T_configuracao& configuracao, const QString& tag, int tipo, int indiceVirtual);

// True when an enabled channel other than the one under test (`secao`, `indice`) has the tag. The scan
// goes analog, digital, remote (whatever the RS485 mode), virtual; disabled channels never conflict.
bool VerificarTagEmUso(const T_configuracao& configuracao, const QString& tag, const QString& secao, int indice);

// True when an enabled channel has the tag: analog, digital, remote only while the RS485 port is master
// (it polls them only then), virtual. An empty tag names no channel.
bool VerificarCanalExiste(const T_configuracao& configuracao, const QString& tag);
