#pragma once
// Checks of input texts and key filters for edit fields. They return true or false, or change the key;
// none shows anything. The same checks on a window's controls live in widgets/Verificacampos.h.

#include <QChar>
#include <QString>

// Kinds of field for the numeric check: 0 edit, 1 labelled edit, 2 combo box, 4 memo.
// Kinds 0-2: with `verificarVazio` an empty text fails; with `verificarFaixa` the text (first "." taken
// as ",") must read as a number with the decimal comma and lie within minimo..maximo, both included.
// Kind 4: only the empty check. Any other kind passes.
bool VerificarTextoNumerico(const QString& texto, int tipo, float minimo, float maximo, bool verificarFaixa,
                            bool verificarVazio);

// Dotted IPv4 address: four fields of up to three digits separated by "." (blanks before a field skipped,
// anything after the fourth ignored), each at most 255, the first not 0. An empty text fails.
bool VerificarTextoIP(const QString& texto);
// True when every character of the text has a place in the device's 8-bit code (Windows-1252): a text
// that fails would reach the device with "?" in place of those characters.
bool VerificarTextoWindows1252(const QString& texto);
// True when the number the text reads as (first "." taken as ",") needs no more than `casas` decimals:
// "12,50" needs one, "12,5" with no decimals would be rounded by the device. A text that does not read
// as a number passes (the range checks refuse it).
bool VerificarCasasDecimais(const QString& texto, int casas);
// True when the text holds an "@" and a "." somewhere from the first "@" on.
bool VerificarEmail(const QString& texto);
// Why a channel's tag cannot be taken, the first reason found: empty; a ";", CR or LF (the data files'
// heading lists the tags separated by ";" on one line); a character outside the device's 8-bit code.
enum class TFalhaTag { Nenhuma, Vazia, Separador, ForaDoCodigo };
TFalhaTag ClassificarTextoTag(const QString& texto);
// True when ClassificarTextoTag finds nothing against the tag.
bool VerificarTextoTag(const QString& texto);

// Key filters: the key is left alone or set to 0 (dropped). Control keys let through where listed:
// 3 Ctrl+C, 8 backspace, 22 Ctrl+V, 32 blank.
// Drops " * / : < > ? \ | and lets every other key through.
void FiltrarTeclaNomeArquivo(QChar& tecla);
// Digits, ".", 3, 8, 22, 32.
void FiltrarTeclaNumerica(QChar& tecla);
// Digits, ",", "-", ".", 3, 8, 22, 32; a "," or "." is dropped when the text already holds either.
void FiltrarTeclaDecimal(QChar& tecla, const QString& textoAtual);
// Digits, ",", "-", 3, 8, 22, 32; a "." becomes ",".
void FiltrarTeclaDecimalVirgula(QChar& tecla);
// Drops ";", CR and LF, which a tag must not hold, and lets every other key through.
void FiltrarTeclaTag(QChar& tecla);
