#pragma once
// Register numbers of the device that several parts use: the link (its pause after a mode command), the
// configuration transfer and the simulated device; and the room the device has for the texts it keeps,
// which the editor's fields, the configuration file's reader and the transfer all hold a text to (the
// compiler holds every text row of the register tables to its room in the file: transfer/Transferenciatabelas.cpp).
// Each section's own registers stay beside the code that reads and writes them.

#include <cstdint>

namespace RegistradoresDispositivo {
// Configuration mode: the mode value is written to 860, the device's answer read from 744; the
// changed-sections mask goes to 861 while the device is in configuration mode.
inline constexpr int ComandoModo = 860;
inline constexpr int EstadoModo = 744;
inline constexpr int MascaraAlteracoes = 861;
// The flag word: switches of several sections, one bit each, written with one request.
inline constexpr int Indicadores = 5507;
// The HMI access level; the connection dialog's communication test reads it.
inline constexpr int NivelAcesso = 1510;
// The logging control word: start mode in bits 0-3, stop mode in bits 4-7, and three switches at the top
// (logging may be ended, or started, by Modbus command; logging disabled). The transfer writes it, the
// diagnostics read the switches.
inline constexpr int ControleRegistros = 1404;
inline constexpr uint16_t BitFimComModbus = 1u << 13;
inline constexpr uint16_t BitInicioComModbus = 1u << 14;
inline constexpr uint16_t BitRegistrosDesabilitados = 1u << 15;

// A text goes to the device two 8-bit characters to a register, zero-padded, and what does not fit is cut.
inline constexpr int CaracteresPorRegistrador = 2;
// A tag: the device's own, a channel's, and the name by which a virtual channel or an alarm refers to a
// channel.
inline constexpr int RegistradoresTag = 8;
inline constexpr int CaracteresTag = CaracteresPorRegistrador * RegistradoresTag;
// A channel's unit.
inline constexpr int RegistradoresUnidade = 5;
inline constexpr int CaracteresUnidade = CaracteresPorRegistrador * RegistradoresUnidade;
// A host name, a user name, the e-mail sender or a recipient.
inline constexpr int RegistradoresNome = 25;
inline constexpr int CaracteresNome = CaracteresPorRegistrador * RegistradoresNome;
// The FTP password and the daily upload's.
inline constexpr int RegistradoresSenha = 5;
inline constexpr int CaracteresSenha = CaracteresPorRegistrador * RegistradoresSenha;
inline constexpr int RegistradoresSenhaSMTP = 6;
inline constexpr int CaracteresSenhaSMTP = CaracteresPorRegistrador * RegistradoresSenhaSMTP;
// The e-mails' subject and their fixed message.
inline constexpr int RegistradoresTituloEMail = 16;
inline constexpr int CaracteresTituloEMail = CaracteresPorRegistrador * RegistradoresTituloEMail;
inline constexpr int RegistradoresMensagem = 32;
inline constexpr int CaracteresMensagem = CaracteresPorRegistrador * RegistradoresMensagem;
// The SNMP read community.
inline constexpr int RegistradoresComunidade = 8;
inline constexpr int CaracteresComunidade = CaracteresPorRegistrador * RegistradoresComunidade;
// An IPv4 address the device keeps as its four bytes, in two registers; its dotted text has at most this
// many characters.
inline constexpr int CaracteresIP = 15;
}  // namespace RegistradoresDispositivo
