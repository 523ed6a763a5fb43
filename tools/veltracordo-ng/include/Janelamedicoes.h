#pragma once
// The record window: how the download library takes the logged records off the device. The device shows
// one of its memories (flash or SD card) as a stream of 16-bit words through holding registers of a range
// the configuration does not use (20000-28999), clear of the configuration registers and of the command
// register 990. Function 6 writes one register, function 3 reads up to 125 registers a request; no fixed
// pause applies between requests.
//
//   20000  command (write): AbrirFlash / AbrirCartaoSD open that memory's log, ApagarFlash / ApagarCartaoSD
//          erase from it the number of records in 20008. Opening takes a snapshot: the count and length
//          below stay as they were at that moment.
//   20001  state (read) after the last command: Pronto, MemoriaAusente (no SD card), Falhou.
//   20002  records in the opened log, 32 bits, high word first (20002-20003)
//   20004  length of the opened log in words, 32 bits, high word first (20004-20005)
//   20006  bank (read and write): which slice of PalavrasBanco words the data window shows
//   20007  PalavrasBanco (read)
//   20008  records to erase, 32 bits, high word first (20008-20009, read and write): the erase command removes
//          exactly that many records from the oldest and leaves the ones logged after them (a device goes on
//          logging while it is read). More than the memory holds is refused with nothing erased. The device
//          sets it back to 0 after each erase command, so a stray erase removes nothing.
//   20010  opening number (read): counts the open commands the device carried out since it started. With
//          the bank register it tells a reader that the window still shows its own opening: a device that
//          was reset, or another reader that opened the log or turned the bank, changes one of them.
//   21000  data window, PalavrasBanco registers: register 21000 + k holds word bank * PalavrasBanco + k of
//          the log (0 past its end). A read is answered from the registers alone, so a repeated request
//          (after a lost reply) gets the same words again.
//
// The log is a sequence of entries, each starting with its kind:
//   EntradaCanais:   kind, n, then n channels of 9 words: the channel reference (kind << 8 | index, the
//                    kinds 0 digital, 1 analog, 2 remote, 3 virtual) and its tag in 8 registers (two
//                    Windows-1252 characters a register, first in the high byte, zero-padded). Every record
//                    after it carries these channels in this order, until the next such entry.
//   EntradaMedicao: kind, seconds since 1 January 2000 00:00:00 of the device's clock (32 bits, high word
//                    first), milliseconds 0..999, then one IEEE float a channel (two words, high first).

#include <cstdint>

namespace JanelaMedicoes {

constexpr int Comando = 20000;
constexpr int Estado = 20001;
constexpr int QuantidadeMedicoes = 20002;
constexpr int TamanhoPalavras = 20004;
constexpr int Banco = 20006;
constexpr int PalavrasPorBanco = 20007;
constexpr int QuantidadeCabecalho = 11;  // 20000-20010, read in one request
constexpr int QuantidadeApagar = 20008;
constexpr int NumeroAbertura = 20010;
constexpr int QuantidadeVerificacao = NumeroAbertura - Banco + 1;  // 20006-20010, read in one request
constexpr int Dados = 21000;
constexpr int PalavrasBanco = 8000;
constexpr int MaximoPorRequisicao = 125;  // Modbus limit for function 3

// Command values: unlike small numbers, a stray write is unlikely to hold one of them.
constexpr uint16_t AbrirFlash = 0x0101;
constexpr uint16_t AbrirCartaoSD = 0x0102;
constexpr uint16_t ApagarFlash = 0x0E01;
constexpr uint16_t ApagarCartaoSD = 0x0E02;

constexpr uint16_t EstadoNenhum = 0;
constexpr uint16_t EstadoPronto = 1;
constexpr uint16_t EstadoMemoriaAusente = 2;
constexpr uint16_t EstadoFalhou = 3;

constexpr uint16_t EntradaCanais = 1;
constexpr uint16_t EntradaMedicao = 2;
constexpr int PalavrasTag = 8;
constexpr int PalavrasPorCanal = 1 + PalavrasTag;
constexpr int PalavrasCabecalhoMedicao = 4;  // kind, seconds (2), milliseconds

// Seconds from 30 December 1899 (day 0 of the date-times) to 1 January 2000.
constexpr int64_t SegundosAte2000 = int64_t(36526) * 86400;

}  // namespace JanelaMedicoes
