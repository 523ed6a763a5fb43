#pragma once
// What the export program "Quenvaro" and the report program "Pellandra" do, without their entry points
// (tools/programwindow): read the hand-over (core/Arquivosexportacao.h) from the data folder and write the
// document. Each tells how it ended, with the document or a message for the user.

#include "core/Arquivosexportacao.h"

#include <QString>
#include <QStringList>

// How a run of either program ended.
enum class SituacaoPrograma {
    Gravado,      // the document is written
    Falhou,       // it is not: `Erro` says why
    NadaAGravar,  // nothing was handed over (no settings, or none naming a document): `Erro` says which
};
// The system's reason for a failure that lies in one file (a full disk, a folder that may not be written, one
// that is missing or a file in its way), which the window shows after the name of that file: the file the
// reason is about and the errno. `Codigo` 0 when the reason is no such one (a writer's, a data file's
// contents). Every reason, here and in `Erro`, is worded in the program's language (core/Motivos.h).
struct T_erro_sistema {
    QString Arquivo;
    int Codigo = 0;
};
struct T_resultado_programa {
    SituacaoPrograma Situacao = SituacaoPrograma::Falhou;
    QString Documento;  // the document's path, once the settings named it
    QString Erro;       // why it failed, as standard error gets it
    T_erro_sistema Sistema;
};

// Writes the export that the SEC_EXPORT keys of the preferences file describe, from the numbered data
// files that KEY_NUM_ARQUIVOS counts (numbers beyond it, left by an earlier export, are not read).
T_resultado_programa ExecutarExportacao(const QString& pastaDados);
// The same from the keys as a record and the data files given: the destination is replaced as a whole,
// only once it is complete. `sistema`, when given, gets the system's reason of a failure that has one.
bool Exportar(const T_parametros_exportacao& parametros, const QStringList& arquivos, QString& erro,
              T_erro_sistema* sistema = nullptr);

// Writes the report that "Pellandra.rpf" describes from "FileExport.temp": a PDF beside "Destino", whose
// ".dat" becomes ".pdf".
T_resultado_programa ExecutarRelatorio(const QString& pastaDados);
// The report's file name from "Destino".
QString DestinoRelatorio(const QString& destino);

// The language the hand-over names (KEY_LANGUAGE, "IdiomaAplicacao"); empty when it names none or cannot be
// read. Read before the work, for the words the program shows while it runs.
QString LerIdiomaExportacao(const QString& pastaDados);
QString LerIdiomaRelatorio(const QString& pastaDados);

// One of the two programs, for their entry point.
struct T_tarefa_programa {
    QLatin1String Nome;  // PROGRAMA_EXPORTACAO or PROGRAMA_RELATORIO
    QString (*LerIdioma)(const QString& pastaDados);
    T_resultado_programa (*Executar)(const QString& pastaDados);
};
T_tarefa_programa TarefaExportacao();
T_tarefa_programa TarefaRelatorio();

// One line on standard error, with whatever a path or a name brings that a terminal would act on escaped.
void EscreverErroPrograma(const QString& linha);
