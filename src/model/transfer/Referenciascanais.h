#pragma once
// Channel references: the number by which alarm sources and virtual-channel operands name a channel,
// carried in one holding register. Every channel has one number in each of two forms (i counts the
// channels of a kind from 0):
//
//   kind           value-register form            index form
//   analog   (8)   224 + 2i   (224 .. 238)        3 + i   (3 .. 10)
//   digital  (8)   240 + 2i   (240 .. 254)        14 + i  (14 .. 21)
//   remote  (64)   256 + 2i   (256 .. 382)        32 + i  (32 .. 95)
//   virtual (128)  384 + 2i   (384 .. 638)        96 + i  (96 .. 223)
//
// The value-register form is the first of the two registers that hold the channel's live value; the
// editor stores it for alarm sources and virtual-channel operands. The index form is what it stores for
// the operands of the conversion operators (9 "FloatToFloat" and 10 "Int32ToFloat"). The device takes and
// gives the number unchanged: nothing in the transfer converts one form into the other.

#include "config/Dadosconfiguracao.h"

#include <cstdint>
#include <optional>

class CReferenciasCanais {
public:
    // One channel: its kind and its index within that kind.
    struct TCanal {
        TiposCanais tipo = tcNenhum;
        int indice = 0;
        bool operator==(const TCanal&) const = default;
    };

    // The reference of channel `indice` of kind `tipo` in each form; -1 when the kind or the index names no
    // channel.
    static int32_t ReferenciaValor(TiposCanais tipo, int indice);
    static int32_t ReferenciaIndice(TiposCanais tipo, int indice);

    // Kind of the range the reference falls in; odd numbers inside a value-register range still give that
    // range's kind. tcNenhum for every number outside the eight ranges.
    static TiposCanais ObterTipo(int32_t referencia);
    // The channel a reference names, in either form. Nothing for numbers outside the ranges and for odd
    // numbers inside a value-register range.
    static std::optional<TCanal> ObterCanal(int32_t referencia);
};
