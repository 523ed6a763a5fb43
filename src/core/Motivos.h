#pragma once
// Why something failed, in the words of the program's language: the system's common reasons (a full disk, a
// read-only folder, no permission, a file missing...) by their errno, and the readers' own (a file too large
// or no regular file, a fault in an XML document, the line and column where it stands).
//
// One table holds each reason's message key and its built-in Portuguese text. The built-in message table of the
// program and the texts of the export and report programs take their rows from it, and PORTUGUESE.LNG carries
// the same keys (MENSAGENS), so a language file translates them as it translates any message.
//
// The words in use are the process's: whoever loads a language (the language manager, an export program once
// it has read the hand-over's language) hands its message table to DefinirTextosMotivos, and every reason told
// after that speaks that language; a key the table lacks or leaves empty keeps its built-in text. A reason is
// worded where the failure is met, on whatever thread meets it, so the texts are kept under a lock.

#include <QMap>
#include <QString>

#include <cstdint>
#include <span>

// One reason: its message key and its built-in Portuguese text (UTF-8; "%1", "%2" where its values go).
struct T_linha_motivo {
    const char* Chave;
    const char* Padrao;
};

// The readers' own reasons.
enum class Motivo : uint8_t {
    NaoRegular,          // a path that is no regular file (a folder, a FIFO, a device)
    MaiorQue,            // %1: the most bytes the reader takes
    FicariaMaiorQue,     // a file that would grow past %1 bytes if written
    Ilegivel,            // a file that cannot be read, with no reason given
    CaractereProibido,   // %1: the character's code, "U+0000"
    BytesInvalidos,      // %1: the encoding ("UTF-8")
    TipoDocumento,       // a document type declaration, which no file of the program carries
    AtributosDemais,     // %1: the most attributes an element may carry
    ProfundidadeDemais,  // %1: the most levels elements may nest
    ElementoFaltaTopo,   // %1: the element the document begins without
    ElementoFaltaEm,     // %1: the element missing, %2: the one it belongs in
    TextoNaoUtf8,        // %1: "[section] key", a preference whose value is not UTF-8 text
    ElementoNaoSozinho,  // %1: the element a document holds alone at its top, beside something else
    ElementoVazio,       // %1: an element that holds nothing where something is needed
    SecaoFalta,          // %1: a section an INI file lacks
    ChaveFalta,          // %1: a key an INI file lacks
    QuebraLinhaValor,    // a value an INI file cannot hold: it has a line break
    NomeInvalidoIni,     // a section or key name an INI file cannot hold
    LigacoesFisicas,     // %1: the number of names a file has that should have one (hard links)
    // The hand-over's data files (core/Arquivosexportacao.h)
    CabecalhoInvalido,  // %1: what the header begins with
    CanaisDemais,       // %1: the most channels an export hands over
    NomeCanalSemFim,    // %1: the character that ends a channel name
    NomeCanalEscape,    // %1: the escape character, without two hex digits after it
    LinhaSemCrLf,       // a line not ended by CR LF
    UltimaLinhaSemFim,  // the last line, with no line end
    LinhaLonga,         // %1: the most bytes a line may have
    LinhaSemInicio,     // %1: what a line begins with
    CarimboFalta,       // %1: the form of the time stamp
    ValoresPoucos,      // %1 values for %2 channels
    ValorInvalido,      // %1: a text that is no value
    ValoresDemais,      // %1: the channels, fewer than the values
    CanaisDiferentes,   // %1: the data file whose channels the others must have
    // The export and report programs
    DestinoFalta,           // no document named
    FormatoDesconhecido,    // %1: the format code
    ArquivosDadosFalta,     // %1: the key that counts the data files
    LogoIlegivel,           // the report's logo picture, which cannot be read
    DadosMudaram,           // the data files changed while a writer read them again
    CanaisDemaisFormato,    // %1: the format (".hst")
    AmostrasDemaisFormato,  // %1: the format
    GrandeDemaisFormato,    // %1: the format (".xls")
    NomeIdiomaInvalido,     // a language name that could name a file elsewhere
    FalhaInesperada,        // a failure nothing foresaw
    // Last, the places
    Linha,        // %1: where a fault stands, as its line
    LinhaColuna,  // %1 and %2: where a fault stands, as its line and column
};

// The system's common reasons, each with its errno.
struct T_motivo_sistema {
    int Codigo;
    T_linha_motivo Linha;
};
std::span<const T_motivo_sistema> LinhasMotivosSistema();
// Every reason's row, the system's first (one row for each key), then the readers' in the order of Motivo.
std::span<const T_linha_motivo> LinhasMotivos();

// The texts every reason is worded with from now on, by key (a language's message table); an empty table
// restores the built-in ones.
void DefinirTextosMotivos(const QMap<QString, QString>& mensagens);

// The words of a reader's reason, with its values put in.
QString TextoMotivo(Motivo motivo);
QString TextoMotivo(Motivo motivo, const QString& valor);
QString TextoMotivo(Motivo motivo, const QString& valor1, const QString& valor2);
// The words for errno `codigo`: the language's for a common reason, the system's own text for any other; empty
// for 0.
QString TextoErroSistema(int codigo);
// `motivo` about `arquivo`, as every failure is told: the file, where in it when known (`linha` from 1;
// `coluna` too when 0 or more), then the reason: "/tmp/x.KVZ (linha 4, coluna 7): ...". No file: the place
// and the reason alone.
QString DescreverFalha(const QString& arquivo, const QString& motivo, qint64 linha = 0, qint64 coluna = -1);
