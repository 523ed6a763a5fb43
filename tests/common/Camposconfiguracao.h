#pragma once
// Helpers for tests that look at a whole configuration field by field.

#include "config/Gerenciadorconfiguracao.h"

#include <QVariant>

#include <type_traits>

// Field values in one comparable form: switches stay bool, whole numbers become qlonglong, reals double.
template <typename T>
QVariant V(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(v);
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return QVariant(static_cast<qlonglong>(v));
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(static_cast<double>(v));
    else
        return QVariant(v);
}

// The manager's current copy, section by section through its getters.
T_configuracao ObterTudo(const CGerenciadorConfiguracao& g);

// The configuration a new file starts from.
T_configuracao ObterConfiguracaoPadrao();

// Hands every section of `c` to the manager, as the editor's pages do one by one.
void DefinirTudo(CGerenciadorConfiguracao& g, const T_configuracao& c);

// A whole configuration with every channel enabled and something in every field the transfer sends: 8 analog
// channels with calibration, 8 digital, 64 remote with the RS485 port as master, 128 virtual, 32 alarms,
// logging of every channel, every network service with ten e-mail recipients. What it takes longest to
// move to and from the device.
void PreencherConfiguracaoCompleta(CGerenciadorConfiguracao& c);

// The Ethernet interface with every service on and every field valid for the editor's checks: fixed IPv4
// and DNS, FTP, the daily upload at 03:30, HTTP, Modbus TCP as a gateway, e-mail to two recipients with a
// two-line message, SNMP with traps; the ports the device's defaults use where a service has one.
T_interf_ethernet EthernetLigada();

// An enabled analog input: its gain (the fast converter's input type), its input type, limits, unit text and
// unit kind; error value 1, no filter, two decimals.
T_canal_analogico CanalAnalogico(const QString& tag, int32_t ganho, int32_t tipo, float minimo, float maximo,
                                 const QString& unidade, int32_t tipoUnidade);

// Every field in which `a` and `b` differ, each as "Section.Field" (a table element with its index) followed
// by the two values; empty when the records are equal by VerificarIgual. A failed comparison then says which
// fields to look at.
QStringList ListarDiferencas(const T_configuracao& a, const T_configuracao& b);
