#pragma once
// Decimal-separator conversions of number texts, the data folder, the recent-file list, the write test
// for the place of a file and the leftovers of its saves.

#include <QString>

class CGerenciadorPreferencias;

// The first "." becomes ","; a text without "." comes back unchanged.
QString PontoParaVirgula(const QString& texto);
// The first "," becomes "."; a text without "," comes back unchanged.
QString VirgulaParaPonto(const QString& texto);
// The first "." becomes the process decimal separator (a comma).
QString PontoParaSeparadorDecimal(const QString& texto);
// Every "," becomes the first character of `separador` (in practice the user's decimal separator,
// CFormatoNumerico::ObterSeparadorDecimal); an empty separator leaves the text unchanged.
QString VirgulaParaSeparador(const QString& texto, const QString& separador);

// The user's local application data folder: $XDG_DATA_HOME when it names an absolute folder, else
// ~/.local/share. No trailing "/".
QString ObterPastaDadosLocal();
// Creates <base>/Kolvanta (with any missing parents) and then its subfolder Log; failures are ignored.
void CriarPastasAplicacao(const QString& base);
// The program's data folder, <local data folder>/Kolvanta/, always ending with "/" so a file name is
// appended directly. When the folder does not exist yet it is created together with its Log subfolder.
QString PrepararPastaDados();

// Puts a configuration file path into the recent-file slots of the preferences. The slots stay compact
// and ordered by age: a new path goes to the first empty slot, and with all five taken the oldest (slot 1)
// is dropped, the rest move down and the new path goes to slot 5, so the highest filled slot is always the
// newest. A path already in a slot (exact comparison), an empty path and one the file cannot hold as it is
// (a line break, blanks at either end) change nothing.
void AdicionarArquivoRecente(CGerenciadorPreferencias& preferencias, const QString& caminho);
// The five recent-file slots, slot 1 first; free slots are empty texts.
QStringList ObterArquivosRecentes(CGerenciadorPreferencias& preferencias);
// The most recently added file: the highest filled slot; empty when all five are free.
QString ObterArquivoRecenteMaisNovo(CGerenciadorPreferencias& preferencias);

// True when a file can be created beside `caminho` (the future file itself, or a name inside the folder to
// be used): a uniquely named temporary file is written in that folder and removed again. An empty path
// tests the current folder. Never touches an existing file. False otherwise, with `erro` (when given) the
// system's reason (errno): ENOENT a folder that is not there, ENOTDIR a file in its place or its way, EACCES
// no permission, EROFS a read-only file system, ENOSPC a full disk...; 0 when it can.
bool VerificarPastaGravavel(const QString& caminho, int* erro = nullptr);
// Why `pasta` is no folder, as the system says it (errno): 0 for a folder (or a link to one), ENOTDIR for
// anything else under the name or a file in its way, ENOENT, EACCES... when it cannot be looked at.
int ObterErroPasta(const QString& pasta);
