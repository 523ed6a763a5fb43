#pragma once
// The language manager: the current language, the master message table, and the translation of a
// window from the current language file "<language>.LNG" in the program's folder.
//
// The master table only grows: each load adds or replaces the keys its file names and removes nothing,
// so after a switch the keys the new language lacks keep the earlier texts. Every user takes its own
// copy with ObterMensagens at its own moments; a copy is not refreshed by a later switch.
//
// A missing, refused or broken language file leaves the windows their texts and the messages not yet loaded
// empty; standard error names the file and says why, once for each failure. A language name is used in a path, so a name holding a path
// separator or ".." is refused as a failed switch.

#include "messages/Mapamensagens.h"

#include <QSet>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class CDocumentoXML;
class CMultilingua;
class QWidget;

class CGerenciadorIdioma {
public:
    CGerenciadorIdioma();
    ~CGerenciadorIdioma();
    CGerenciadorIdioma(const CGerenciadorIdioma&) = delete;
    CGerenciadorIdioma& operator=(const CGerenciadorIdioma&) = delete;

    // Makes `idioma` current and translates `janela` from its file, even when it was current already.
    // False only when the name is refused (it then stays as it was) or storing it failed.
    bool DefinirIdioma(const QString& idioma, QWidget* janela);
    // True without doing anything when `idioma` equals the current name exactly; else DefinirIdioma.
    bool TrocarIdioma(const QString& idioma, QWidget* janela);
    QString ObterIdioma() const { return m_idioma; }
    // Loads the current language file into the master table and translates `janela`. True when it ran
    // to its end, whether or not a file was found or loaded; false when an error stopped it.
    bool AplicarIdioma(QWidget* janela);
    MapaMensagens ObterMensagens() const { return m_mensagens; }
    // Starts reading the file of `idioma` on a worker thread, so that the next translation finds it read:
    // start-up overlaps the reading, the slowest step before the main window appears, with building that
    // window. Only the next translation uses the reading, and only when it is of that translation's file,
    // unchanged since it began; any other reads its file as usual.
    void PrepararIdioma(const QString& idioma);
    // Waits until that reading has finished (nothing when none was started).
    void AguardarPreparo() const;

    // The language file of `idioma`: the languages folder, the name and ".LNG".
    static QString ObterCaminhoArquivo(const QString& idioma);
    // False for a name that could leave the languages folder (a path separator or "..").
    static bool VerificarNomeIdioma(const QString& idioma);

    // The folder of the language files: the program's own folder, unless tests point elsewhere.
    static QString ObterPastaIdiomas();
    static void DefinirPastaIdiomas(const QString& pasta);  // an empty text restores the program's folder

private:
    void RelatarFalhaArquivo(const QString& erro);

    QString m_idioma;
    MapaMensagens m_mensagens;
    QSet<QString> m_falhasDitas;
    // A language file read on a worker thread: the file, its size and time when the reading began, and the
    // document (null when the reading failed or the name was refused).
    struct T_leitura {
        QString arquivo;
        QString marca;
        std::unique_ptr<CDocumentoXML> documento;
    };
    static std::future<T_leitura> IniciarLeitura(std::function<QString()> arquivo);
    std::future<T_leitura> m_preparado;
};
