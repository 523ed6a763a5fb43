#pragma once
// The framework's own texts (the Yes, No and Cancel of every question, the file, folder, colour and
// printer dialogs) in the language the user chose for the program: each language file is matched to the
// framework's translation of the same language. Only a language file the framework has no translation
// for leaves them in the system's language.

#include <QLocale>
#include <QString>

#include <optional>

// The language a language file's name stands for ("PORTUGUESE" Brazilian Portuguese, "ENGLISH" English,
// "SPANISH" Spanish, ...), letter case aside; none for a name the table does not know.
std::optional<QLocale> ObterLocalIdioma(const QString& idioma);

// Puts the framework's texts in the language of `local`, from the framework's translations in `pasta`
// (empty: where the system keeps them, Debian's qt6-translations-l10n). A region without a translation of
// its own takes its language's main one (Portugal's Portuguese that of Brazil); English is the
// framework's own. Replaces what an earlier call loaded; false when there is no translation for that
// language, and then the framework's texts are its built-in English ones.
bool CarregarTraducoesQt(const QLocale& local, const QString& pasta = QString());

// The framework's texts for the language file `idioma`: its own language, else the system's.
bool AplicarTraducoesQt(const QString& idioma, const QString& pasta = QString());
