#pragma once
// What the program hands to its export program "Quenvaro" and its report program "Pellandra": the data
// files in the data folder, the SEC_EXPORT keys of the preferences file and the report settings file
// "Pellandra.rpf". The program writes them, the two programs read them; both sides go through here.
//
// Data files ("FileExport.temp" for a report, "FileExport.temp1", "FileExport.temp2"... for an export):
// every line ends with CR LF; channel names are the download library's bytes (Windows-1252), all else ASCII.
//   line 1   ";TIMESTAMP;" then every channel name followed by ";"        ;TIMESTAMP;T1;T2;
//            (in a name, ";" CR LF and "%" are written "%3B" "%0D" "%0A" "%25": a device tag may hold them)
//   then     ";" time stamp ";" then per channel its value or "NAN", each followed by ";"
//                                                                     ;2012/04/20 10:30:15.000007;12,35;NAN;
// The time stamp is "YYYY/MM/DD HH:MM:SS.mmmNNN": mmm the milliseconds of the sample's date-time, NNN the
// sample's own millisecond count (at least three digits: 26 characters for counts 0 to 999). Values carry
// the chosen decimal places with a decimal comma, no digit grouping, "-" before negative ones. A file of no
// bytes at all is a valid file without channels and rows (a collection without data).

#include "core/Chavespreferencias.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <memory>

class CGravacaoSegura;

// The most channels an export hands over (an unattended CSV or XLS export takes the collection's first 999);
// a data file's header of more is none the program wrote, and is refused before its names are kept.
inline constexpr int CanaisMaximosExportacao = 999;

// Program names (the executables beside the main program).
inline constexpr QLatin1String PROGRAMA_EXPORTACAO{"Quenvaro"};
inline constexpr QLatin1String PROGRAMA_RELATORIO{"Pellandra"};

// Set (to any text) in the environment of a program the main program waits for (the unattended collection):
// the program then shows no window, its outcome going to its exit status and standard error alone. The
// programs take no arguments, so the environment tells them.
inline constexpr char VARIAVEL_SEM_JANELA[] = "VELTRACORDO_SEM_JANELA";

inline constexpr QLatin1String ARQUIVO_DADOS_EXPORTACAO{"FileExport.temp"};
inline constexpr QLatin1String ARQUIVO_CONFIGURACAO_RELATORIO{"Pellandra.rpf"};
// Held by an export or report from before its hand-over is written until its program has read it
// (core/Travaexportacao.h): the hand-over has fixed names, so two exports at once would write over each
// other's.
inline constexpr QLatin1String ARQUIVO_TRAVA_EXPORTACAO{"Exportacao.lock"};

// An export is split into several numbered data files by the running sum of the download library's block
// sizes: a block that brings the sum to this or more starts a new file.
inline constexpr qint64 LIMITE_TAMANHO_ARQUIVO_EXPORTACAO = 10500000;
// A worksheet of the .xls format holds at most 65,536 rows: the heading and 65,535 samples.
inline constexpr int LIMITE_LINHAS_XLS = 65536;

// Format codes (KEY_EXTENSAO) with their destination extensions.
enum FormatoExportacao : int {
    FormatoNenhum = 0,
    FormatoPDF = 1,         // ".pdf"
    FormatoCSV = 2,         // ".csv"
    FormatoRTF = 3,         // ".rtf"
    FormatoXLS = 4,         // ".xls"
    FormatoLumoscape = 5,   // ".dat"
    FormatoGraventide = 6,  // ".hst"
};
// ".pdf" for FormatoPDF and so on; empty for an unknown code.
QString ExtensaoFormato(int formato);
// The format named by the path's last extension (any case); FormatoNenhum when it names none.
int FormatoDaExtensao(const QString& caminho);
// The format an export writes: the destination's extension when it names a format (settings written with
// the same code for PDF and CSV still give a CSV file), else the code when it is known, else FormatoNenhum.
int ResolverFormato(int formato, const QString& destino);

// The number format text of a count of decimal places: 0 "0", 1 "0.0" up to 6 "0.000000"; any other count
// "0.0". The "." stands for the decimal separator (a comma in the files).
QString FormatoDecimal(int casas);
// The decimal places of such a format text; -1 when the text is not one.
int CasasDoFormato(const QString& formato);
// A value as a data file carries it: fixed with `casas` places (as FormatoDecimal takes them), decimal comma,
// no "-" before a zero; "NAN" for a value that is no finite number.
QByteArray FormatarValorExportacao(double valor, int casas);

// Paths in the data folder (which ends with "/").
QString CaminhoPreferencias(const QString& pastaDados);
// numero 0: the report's "FileExport.temp"; 1 and up: the export's numbered files.
QString CaminhoArquivoDados(const QString& pastaDados, int numero);
QString CaminhoConfiguracaoRelatorio(const QString& pastaDados);

// The SEC_EXPORT keys as one record.
struct T_parametros_exportacao {
    QString Destino;                       // KEY_NOMEDESTINO
    int Formato = FormatoNenhum;           // KEY_EXTENSAO
    bool IncluirMilissegundos = false;     // KEY_INCLUIMILI
    bool ColunaSeparada = false;           // KEY_SEPARACOLUNA
    QString SeparadorMilissegundos = ".";  // KEY_NOMESEPARATOR, one character
    QString Idioma;                        // KEY_LANGUAGE
    int NumeroArquivos = 0;                // KEY_NUM_ARQUIVOS
};

// Writes the seven keys in the order above, all in one replacement of the file. The milliseconds key keeps
// the value the export dialog has always stored: "1" when the milliseconds are left out, "0" when they are
// wanted. False, with the file left as it was, for an empty separator or when the file cannot be read or
// written (`erro`, when given, then gets the path and the reason: the system's, a file too large to read, or
// one the keys would make so).
bool GravarParametrosExportacao(const QString& caminhoPreferencias, const T_parametros_exportacao& p,
                                QString* erro = nullptr);
// Reads the keys; a missing or bad value takes the field's default (an empty separator becomes ".", a count
// that is no number 0). False when the file cannot be read or has no SEC_EXPORT section; `erro` (when given)
// then says which, the path first.
bool LerParametrosExportacao(const QString& caminhoPreferencias, T_parametros_exportacao& p, QString* erro = nullptr);

// The keys of "Pellandra.rpf", section "Relatorio".
struct T_parametros_relatorio {
    QString Idioma;         // IdiomaAplicacao
    QString Destino;        // Destino: the path the report's name is made from (it ends in ".dat")
    QString Responsavel;    // Responsavel: the author
    QString Titulo;         // Titulo
    QString Empresa;        // Empresa
    QString CasasDecimais;  // CasasDecimais: the number format text ("0", "0.0"... "0.000000")
    QString ArquivoLogo;    // ArquivoLogo: full path of the logo picture; may be empty
};
// The report's document from its "Destino": ".dat" replaced by ".pdf" (any other name gets ".pdf" added).
QString DestinoDocumentoRelatorio(const QString& destino);
// Writes the six keys of a report (all but the logo) in the order above, each at once; stops at the first
// that cannot be written and returns false (`erro` as above), the keys written so far staying.
bool GravarParametrosRelatorio(const QString& caminho, const T_parametros_relatorio& p, QString* erro = nullptr);
// Writes the logo key alone (when the user picks a logo).
bool GravarLogoRelatorio(const QString& caminho, const QString& arquivoLogo);
// False when the file cannot be read or has no "Relatorio" section (`erro`, when given, says which, the path
// first); missing keys read as empty texts.
bool LerParametrosRelatorio(const QString& caminho, T_parametros_relatorio& p, QString* erro = nullptr);

// One line of samples: the reference sample's date-time and millisecond count, and one value per channel
// in header order (NaN where the channel has no value: "NAN" in the file).
struct T_linha_exportacao {
    double DataHora = 0;
    int16_t Milissegundos = 0;
    QVector<double> Valores;
};

// Reads one data file line by line, checking every byte of the layout.
class CLeitorArquivoDados {
public:
    CLeitorArquivoDados();
    ~CLeitorArquivoDados();
    CLeitorArquivoDados(const CLeitorArquivoDados&) = delete;
    CLeitorArquivoDados& operator=(const CLeitorArquivoDados&) = delete;

    // Opens the file and reads its header. False (ObterErro says why) when it cannot be read, is no regular
    // file (a FIFO, a device: never waited on), the header is not one or names more than
    // CanaisMaximosExportacao channels; an empty file opens with no channels.
    bool Abrir(const QString& caminho);
    // The channel names as the file has them, and as text.
    const QList<QByteArray>& ObterCanais() const { return m_canais; }
    QStringList ObterNomesCanais() const;

    // The next line: 1 when `linha` holds it, 0 at the end of the file, -1 on a line that breaks the layout
    // or a read error (ObterErro names the file and the line). `textos`, when given, receives the value
    // texts as written ("NAN" included), valid until the next call.
    int LerLinha(T_linha_exportacao& linha, QList<QByteArrayView>* textos = nullptr);

    const QString& ObterErro() const { return m_erro; }

private:
    int proximaLinha(QByteArrayView& linha);  // 1 a line without its CR LF, 0 end, -1 error
    bool falhar(const QString& motivo);       // false, with the file and line in the error
    int falharLinha(const QString& motivo);   // the same, as -1

    QString m_caminho;
    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_inicio = 0;
    qsizetype m_fim = 0;
    bool m_fimArquivo = false;
    qint64 m_numeroLinha = 0;
    QList<QByteArray> m_canais;
    QString m_erro;
};

// Reads a time stamp of the data files: "YYYY/MM/DD HH:MM:SS.mmm" and the count ("-" and digits, at least
// three). False, outputs untouched, when the text is not one.
bool LerCarimboTempo(QByteArrayView texto, double& dataHora, int16_t& milissegundos);
// Reads a value of the data files (optional "-", digits, optionally "," and digits); false for "NAN" and
// for any other text.
bool LerValorExportacao(QByteArrayView texto, double& valor);

// Writes one data file from plain lines, whole or not at all (core/Gravacaosegura.h): the lines go to a file
// of its own beside the data file, which takes the data file's place only once complete and on the disk, so a
// program reading the data file never finds it cut short.
class CEscritorArquivoDados {
public:
    // `casas`: the decimal places of the values (as FormatoDecimal takes them).
    explicit CEscritorArquivoDados(int casas);
    ~CEscritorArquivoDados();  // a file not closed is dropped
    CEscritorArquivoDados(const CEscritorArquivoDados&) = delete;
    CEscritorArquivoDados& operator=(const CEscritorArquivoDados&) = delete;

    // Starts the file anew and writes the header; `caminho` keeps what it holds until Fechar. False when it
    // cannot (ObterErro names `caminho` and the reason).
    bool Abrir(const QString& caminho, const QList<QByteArray>& canais);
    // One line; false when its value count differs from the channel count or the write fails (the line
    // is then not counted).
    bool EscreverLinha(const T_linha_exportacao& linha);
    // Writes what is buffered and puts the file in the place of `caminho`; false when any write since Abrir
    // or the replacement failed, and `caminho` then holds what it held before (ObterErro names it and gives
    // the system's reason).
    bool Fechar();

    // Lines written so far, the header included.
    qint64 ObterNumeroLinhas() const { return m_linhas; }
    const QString& ObterErro() const { return m_erro; }

private:
    bool falhar(int sistema);  // false, with `m_caminho` and the reason in the error unless one is there

    QString m_caminho;
    std::unique_ptr<CGravacaoSegura> m_arquivo;
    int m_casas;
    qsizetype m_numeroCanais = 0;
    qint64 m_linhas = 0;
    bool m_falhou = false;
    QByteArray m_linha;
    QString m_erro;
};
