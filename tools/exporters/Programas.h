#pragma once
// What the export program "Quenvaro" and the report program "Pellandra" do, without their entry points:
// read the hand-over (core/Arquivosexportacao.h) from the data folder and write the document. Each returns
// true on success and otherwise false with a message for the user.

#include "core/Arquivosexportacao.h"

#include <QString>
#include <QStringList>

// Writes the export that the SEC_EXPORT keys of the preferences file describe, from the numbered data
// files that KEY_NUM_ARQUIVOS counts (numbers beyond it, left by an earlier export, are not read).
bool ExecutarExportacao(const QString& pastaDados, QString& erro);
// The same from the keys as a record and the data files given: the destination is replaced as a whole,
// only once it is complete.
bool Exportar(const T_parametros_exportacao& parametros, const QStringList& arquivos, QString& erro);

// Writes the report that "Pellandra.rpf" describes from "FileExport.temp": a PDF beside "Destino", whose
// ".dat" becomes ".pdf".
bool ExecutarRelatorio(const QString& pastaDados, QString& erro);
// The report's file name from "Destino".
QString DestinoRelatorio(const QString& destino);

// The entry point of both programs: no window, the data folder of the main program, exit status 0 only on
// success and the message on standard error otherwise (1). They take no argument: any gives a usage line on
// standard error and status 2, with nothing read or written.
int ExecutarPrograma(int argc, char** argv, const QString& nome, bool (*tarefa)(const QString&, QString&));
