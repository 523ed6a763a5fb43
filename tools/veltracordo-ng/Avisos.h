#pragma once
// What the library has to say beyond a result code: which file a failure lies in, and why. A code cannot name
// them, and whoever ran the call (a scheduler's mail, a journal, a terminal) reads standard error, where the
// program's own messages go too.

#include <filesystem>
#include <string>

// `texto` with what a terminal, a mail or a journal would act on or hide written as an escape: bytes that are
// no UTF-8 and the controls as \xNN, the line and paragraph separators and the invisible format characters
// (the bidirectional overrides among them) as \uNNNN.
std::string TextoVisivel(const std::string& texto);

// "a FIFO", "a folder"...: what a file of that st_mode is.
const char* TipoArquivo(unsigned modo);
// "alice (uid 1001)": the user of that number, by name where the machine knows it ("? (uid 1001)" where not).
std::string NomeUsuario(unsigned uid);
// "<arquivo>: not a regular file but a FIFO"...: what is in the place of a file that should be a regular one.
std::string FalhaNaoRegular(const std::filesystem::path& arquivo);

// One line on standard error: the program's name, what could not be done, the file and why ("the collection
// cannot be read: /c/123456/coleta.db: file is not a database"). `falha` is "<file>: <reason>".
void Avisar(const std::string& efeito, const std::string& falha);
