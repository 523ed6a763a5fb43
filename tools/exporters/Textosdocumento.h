#pragma once
// The fixed texts of the exported documents and reports, in the language the hand-over names. Language
// names are those of the program's language files ("PORTUGUESE" by default); the export dialog of older
// versions also wrote the numbers "0" (Portuguese), "1" (Spanish) and "2" (English).

#include <QString>

enum class IdiomaDocumento { Portugues, Ingles, Espanhol };

// Any name not known as English or Spanish gives Portuguese, the program's own language.
IdiomaDocumento IdiomaPorNome(const QString& nome);

struct T_textos_documento {
    QString DataHora;          // heading of the time-stamp column
    QString Milissegundos;     // heading of the milliseconds column, when they have their own
    QString Planilha;          // worksheet name
    QString Pagina;            // "%1": the page number
    QString TituloExportacao;  // title of an exported PDF or RTF document
    QString Autor;
    QString Empresa;
    QString GeradoEm;
    QString Relatorio;  // title of a report that has none of its own
};

const T_textos_documento& TextosDocumento(IdiomaDocumento idioma);
