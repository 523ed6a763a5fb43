#pragma once
// The rules of the export and report dialog and of the unattended collection that need no window: the six
// formats with their codes, extensions and channel limits, the export file name and its destination, the
// choice of channels and the period of an unattended export.

#include "VeltracordoNG.h"
#include "messages/Errosalvar.h"

#include <QMap>
#include <QString>

#include <functional>

// The dialog's formats in the order of their radio buttons (ObterFormatoMarcado gives 1 to 6).
enum IndiceFormatoDialogo : int {
    IndicePDF = 1,
    IndiceCSV = 2,
    IndiceRTF = 3,
    IndiceXLS = 4,
    IndiceLumoscape = 5,
    IndiceGraventide = 6,
};

// The format code (KEY_EXTENSAO, core/Arquivosexportacao.h) of a radio index; FormatoNenhum for another.
int CodigoFormatoDialogo(int indice);
// The radio index that an unattended export type checks: 1 PDF, 3 RTF, 4 XLS, 5 Lumoscape, 6 Graventide;
// any other type CSV.
int IndiceFormatoDoTipo(int tipo);

// The most channels OK accepts for a format code: 8 for PDF and RTF, 16 for Lumoscape and Graventide (and so
// for every report, which checks Lumoscape), 0 for no limit.
int LimiteCanaisFormato(int formato);
// The message key when `selecionados` channels are too many for the format; empty when they may go.
QString ChaveLimiteCanais(int formato, int selecionados);
// The channels an unattended export of `tipo` (1 to 7, 7 the report) selects: the first 8, 999 or 16.
int LimiteCanaisTipo(int tipo);

// Channels of the list whose selected flag is set.
int ContarCanaisSelecionados(const T_LISTA_CANAIS& canais);
// Selects the first `limite` elements and unselects every other one.
void SelecionarPrimeirosCanais(T_LISTA_CANAIS& canais, int limite);

// What OK of the export dialog finds before anything is handed over: the first refusal in the order it
// checks, or the choices accepted.
enum class VerificacaoExportacao {
    Aceita,
    LimiteCanais,      // more channels than the format takes
    NomeVazio,         // nothing said: the name is the user's to type
    NomeInvalido,      // msgExpNomeInvalido
    SeparadorVazio,    // the milliseconds asked for without their separator (an export's only)
    PastaAusente,      // the folder is gone since it was chosen; nothing said
    PastaNaoGravavel,  // no permission msgErrSalvarGeral, any other reason msgErrSalvarMotivo
};
struct T_verificacao_exportacao {
    VerificacaoExportacao resultado = VerificacaoExportacao::Aceita;
    QString chave;  // the message's key; empty when nothing is said
    // Accepted over a document that is there already: the user is asked first (msgAtencao, msgExpSobre).
    bool sobrescrever = false;
    // PastaNaoGravavel: the folder and the system's reason (errno) it was refused with.
    QString pasta;
    int erroSistema = 0;
};
// The choices OK checks, as plain values.
struct T_escolhas_exportacao {
    int formato = 0;         // the format code (CodigoFormatoDialogo)
    int selecionados = 0;    // channels selected
    QString nomeArquivo;     // as typed
    bool relatorio = false;  // a report, which has no milliseconds
    bool separadorFaltando = false;
};
// What OK asks of the destination, each only once every check before it has passed: the writable test
// leaves a file behind for a moment, and no folder is touched for choices that are refused anyway.
struct T_destino_exportacao {
    // The document's path, taken as the hand-over's; empty when the folder is gone.
    std::function<QString()> Preparar;
    // 0 when its folder takes a file; else the system's reason (errno), which the user is told: a full disk,
    // a read-only file system or a missing folder is no missing permission.
    std::function<int(const QString& destino)> ObterErroGravacao;
    std::function<bool(const QString& destino)> VerificarExiste;
};
// In this order: the channels for the format (the limit's key), the name (empty, then not a valid one), the
// separator of an export, the folder still there, the folder writable, and whether the document is there.
T_verificacao_exportacao ValidarExportacao(const T_escolhas_exportacao& escolhas, const T_destino_exportacao& destino);

// The file name typed for an export (without folder or extension): not empty, no path separator, no "..",
// no character that the file-name key filter drops (" * / : < > ? \ |), no control character (C0, DEL,
// C1), no line or paragraph separator, no format character (the bidirectional overrides, embeddings,
// isolates and marks among them) and no half of a surrogate pair; it neither starts nor ends with a blank
// or a dot. The name is joined to the chosen folder, so anything that could lead the file out of that
// folder, hide the file or show it under another name is refused.
bool VerificarNomeArquivoExportacao(const QString& nome);
// The destination of an export: the folder joined with the name and the format's extension by the
// platform's rules. Empty when the folder does not exist, the name is not a valid one or the format is
// unknown.
QString MontarDestinoExportacao(const QString& pasta, const QString& nome, int formato);

// The period of an unattended export. With `dias` 0 it is the collection's whole interval [primeiro,
// ultimo]; otherwise the last `dias` days up to `agora`, cut to the interval. False, the outputs untouched,
// when the collection holds no data (`temIntervalo` false) or no data lies in that period.
bool CalcularPeriodoExportacao(bool temIntervalo, double primeiro, double ultimo, int dias, double agora,
                               double& inicio, double& fim);

// The dialog's heading (and window title) in the language `idioma` (a language file's name such as
// "PORTUGUESE", "SPANISH", "ENGLISH", or its number "0", "1", "2"; anything else: Portuguese): the report's
// heading in report mode, the export's otherwise.
QString TituloDialogoExportacao(const QString& idioma, bool relatorio);

// The text of a message key of the export dialog or of the unattended collection: the language's text, or
// the Portuguese one when the language file does not have the key (these keys are newer than some files).
QString TextoMensagemExportacao(const QMap<QString, QString>& mensagens, const QString& chave);
