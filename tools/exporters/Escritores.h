#pragma once
// The export program's writers, one per format. Each reads the whole table from the data source and writes
// the document to `destino`, a device open for writing (the .xls and .hst writers also seek in it). False,
// with `erro`, when the data cannot be read or the document cannot be written.

#include "Fontedados.h"
#include "Textosdocumento.h"

#include <QIODevice>
#include <QString>

class CSaidaBuffer;

struct T_tabela_exportacao {
    CFonteDados* Fonte = nullptr;
    T_forma_carimbo Forma;
    IdiomaDocumento Idioma = IdiomaDocumento::Portugues;
    QString Titulo;  // shown above the table of a PDF or RTF document
};

bool EscreverCsv(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);
bool EscreverXls(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);
bool EscreverRtf(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);
bool EscreverPdf(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);
bool EscreverLumoscape(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);
bool EscreverGraventide(T_tabela_exportacao& tabela, QIODevice& destino, QString& erro);

// Value texts of the data files in a document: "NAN" (no value) becomes an empty cell.
inline bool EhSemValor(QByteArrayView texto) { return texto == QByteArrayView("NAN"); }

// The end of a streaming writer whose reading loop stopped with `r` (negative: the data source failed):
// the source's error, else the rest of the output written out; false, with `erro`, on either failure.
bool ConcluirEscrita(CFonteDados& fonte, int r, CSaidaBuffer& saida, QString& erro);
