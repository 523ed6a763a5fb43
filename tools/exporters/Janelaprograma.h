#pragma once
// Whether the export and report programs show a window, and what it says: plain functions over plain data,
// the window itself being tools/programwindow's.
//
// Started by the export dialog (no arguments, a display at hand) a program shows a small window of its own:
// the work under way, then where the document went or why it failed, until the user closes it. Without a
// display, and when the unattended collection starts it (which waits for it and reads its standard error),
// it shows none: the document is drawn off screen and a failure goes to standard error alone.
//
// The window speaks the language the hand-over names, else the main program's current one, else Portuguese.
// Its texts are messages of that language's file beside the program (`<LANGUAGE>.LNG`, the main program's:
// MENSAGENS, MSG elements by the keys of TextosProgramaPadrao), each over its built-in Portuguese text: a file
// that is missing or cannot be read, a key it lacks or leaves empty, keep the built-in one. The same file
// words the reasons a failure is told with (its msgMotivo messages, core/Motivos.h), in the window and on
// standard error alike, with a window or without one.

#include "Programas.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The environment the choice depends on: what tells a program not to show a window (VARIAVEL_SEM_JANELA,
// set by the unattended collection), the window system Qt was told to use, and the displays named.
struct T_ambiente_programa {
    QByteArray SemJanela;
    QByteArray Plataforma;  // QT_QPA_PLATFORM
    QByteArray Display;     // DISPLAY
    QByteArray WaylandDisplay;
};
T_ambiente_programa LerAmbientePrograma();

// The window systems to try for the window, in Qt's order (QT_QPA_PLATFORM), the last one "offscreen": a
// display that is named but cannot be reached then leaves the program as it is without one. Empty when no
// window is to be shown: told so, no display named, or a window system chosen by hand other than X11 or
// Wayland (offscreen included).
QByteArray EscolherPlataformasJanela(const T_ambiente_programa& ambiente);

// The texts of the window.
struct T_textos_programa {
    QString TituloExportacao;
    QString TituloRelatorio;
    QString Exportando;  // while the export is written
    QString Relatando;   // while the report is written
    QString Gravado;     // before the document's path
    QString FalhouExportacao;
    QString FalhouRelatorio;
    QString NadaExportar;  // started with no export handed over
    QString NadaRelatar;
    QString Fechar;  // the button
};
// One text: its key in a language file, its member and its built-in Portuguese.
struct TTextoPrograma {
    const char* Chave;
    QString T_textos_programa::*Membro;
    const char* Padrao;
};
const QList<TTextoPrograma>& LinhasTextosPrograma();
T_textos_programa TextosProgramaPadrao();

// The language the window speaks: `idiomaEntrega` (the hand-over's) when set, else the main program's
// current language in its preferences, else "PORTUGUESE".
QString EscolherIdiomaPrograma(const QString& idiomaEntrega, const QString& pastaDados);
// The language file of `idioma` in `pasta`; empty for a name that could leave that folder.
QString CaminhoIdiomaPrograma(const QString& pasta, const QString& idioma);
// The built-in texts, each replaced by the language file's when it gives one; `mensagens` (when given) gets
// every message of the file, by key. False, with the built-in texts all kept and `erro` saying why (the path
// first), when the file cannot be read or is no language file.
bool CarregarTextosPrograma(const QString& arquivo, T_textos_programa& textos, QString* erro = nullptr,
                            QMap<QString, QString>* mensagens = nullptr);
// The language a run of `programa` speaks (EscolherIdiomaPrograma), from the language files in `pastaIdiomas`:
// the window's texts, and the reasons a failure is told with (core/Motivos.h), which the window, its detail
// and standard error all give in that language from then on. A file that cannot be used leaves the built-in
// texts and reasons, and `erro` (when given) says why, the program's name first.
T_textos_programa AplicarIdiomaPrograma(QLatin1String programa, const QString& idiomaEntrega, const QString& pastaDados,
                                        const QString& pastaIdiomas, QString* erro = nullptr);

// The most characters the window shows of one text. A text costs the window its layout, which grows faster
// than the text: a hand-edited destination of a million characters would hold the window for minutes where
// the whole export takes seconds. A longer text loses its middle, where "…" stands (the end of a path, the
// file and why, stays); standard error gets it whole.
inline constexpr qsizetype TamanhoMaximoTextoJanela = 1024;
// `texto` within TamanhoMaximoTextoJanela characters as above; `cortado` (when given) says whether it was cut.
QString LimitarTextoJanela(const QString& texto, bool* cortado = nullptr);

// What the window shows at one moment, every text within TamanhoMaximoTextoJanela.
struct T_quadro_programa {
    QString Titulo;
    QString Situacao;  // the first line: the work under way, or how it ended
    // The document's path or why it failed (for a reason of the system's, the file it is about and the
    // reason's words), characters a listing would hide escaped.
    QString Detalhe;
    bool DetalheCortado = false;  // Detalhe lost its middle
    bool Concluido = false;       // the work is over: the window may be closed
};
T_quadro_programa DescreverAndamento(QLatin1String programa, const T_textos_programa& textos);
T_quadro_programa DescreverResultado(QLatin1String programa, const T_resultado_programa& resultado,
                                     const T_textos_programa& textos);
// The line a failure leaves on standard error ("Quenvaro: " and the reason); empty for a document written.
QString LinhaErroPrograma(QLatin1String programa, const T_resultado_programa& resultado);
// The line standard error gets with a window that showed `quadro` of `resultado`: a failure's, and the whole
// path of a document written whose path the window cut (after the window's own words for it); empty
// otherwise.
QString LinhaProgramaComJanela(QLatin1String programa, const T_resultado_programa& resultado,
                               const T_quadro_programa& quadro, const T_textos_programa& textos);
