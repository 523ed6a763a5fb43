#pragma once
// The program's side of the hand-over to the export program "Quenvaro" and the report program "Pellandra"
// (the layout both sides share is in core/Arquivosexportacao.h): the data files written block by block
// from the download library, the SEC_EXPORT keys and "Pellandra.rpf", and the start of the program. No
// window here: the export dialog shows what these report, the unattended collection prints it.

#include "download/Deviceinterface.h"

#include "core/Arquivosexportacao.h"
#include "core/Travaexportacao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// What the writers need of the download library, as functions: the block count of the last channel query,
// a block's size, and loading a block into the sample lists of the block state (which sets the reference).
struct T_FONTE_BLOCOS {
    std::function<int()> QuantidadeBlocos;
    std::function<int(int bloco)> TamanhoBloco;
    std::function<void(int bloco)> CarregarBloco;
};
// The library behind the state's adapter; `processarMensagens` runs after each channel of a block load.
T_FONTE_BLOCOS FonteBlocosAdaptador(T_ESTADO_BLOCO& estado, const std::function<void()>& processarMensagens = {});

enum class ResultadoGravacao {
    Sucesso,
    FalhaArquivo,  // a data file could not be created or written
};

struct T_RESULTADO_GRAVACAO {
    ResultadoGravacao resultado = ResultadoGravacao::Sucesso;
    int arquivos = 0;  // data files written, the last one included (for a report 1 or 0)
    QString erro;      // FalhaArquivo: the file and the reason
};

class CGravadorExportacao {
public:
    // `estado`: the channel list and sample lists lent by the caller, filled by the source's block loads.
    // `casas`: decimal places of the values (as FormatoDecimal takes them).
    CGravadorExportacao(const QString& pastaDados, T_ESTADO_BLOCO& estado, T_FONTE_BLOCOS fonte, int casas);

    // The bar of the caller: called with 0 and the row count when a block's rows start, then as they go.
    void DefinirProgresso(std::function<void(int valor, int maximo)> progresso) { m_Progresso = std::move(progresso); }

    // "FileExport.temp": every block in one file.
    T_RESULTADO_GRAVACAO GravarArquivoRelatorio();
    // "FileExport.temp1", "FileExport.temp2"...: a block that brings the running sum of the block sizes to
    // LIMITE_TAMANHO_ARQUIVO_EXPORTACAO or more starts the next file (the sum then starts again at 0; a block
    // is never split). Every line is handed over, whatever the format: the export program spreads what one
    // .xls worksheet cannot hold over further worksheets. A file that cannot be written ends the export: the
    // result counts only the files written before it.
    T_RESULTADO_GRAVACAO GravarArquivosExportacao();

    // The size of what a report of the selected channels holds, in the unit of the library's block sizes
    // (a sample's 16 bytes), counted as far as a comparison with `limite` needs: the sum of the sizes of the
    // whole blocks (every channel of each) when that stays within the limit; else the selected channels'
    // samples, block by block, until they pass it. 64 bits: the sum of many blocks does not fit 32.
    qint64 ObterTamanhoDados(qint64 limite = std::numeric_limits<qint64>::max());

    // Lines written into the last data file, its header included.
    qint64 ObterLinhasUltimoArquivo() const { return m_LinhasUltimo; }

private:
    // Writes the rows of the block just loaded; false on a failed write (m_Erro says why).
    bool EscreverBloco(CEscritorArquivoDados& escritor);
    // Opens a data file; with no block at all it stays without bytes (a collection without data).
    bool AbrirArquivo(CEscritorArquivoDados& escritor, const QString& caminho, bool vazio);
    // The selected channels' names and places, and the number of blocks to write, which it returns.
    int PrepararGravacao();
    QList<QByteArray> NomesSelecionados() const;

    QString m_PastaDados;
    T_ESTADO_BLOCO& m_Estado;
    T_FONTE_BLOCOS m_Fonte;
    int m_Casas;
    std::function<void(int, int)> m_Progresso;
    QList<QByteArray> m_Canais;  // the header: names of the selected channels, in list order
    QVector<int> m_Indices;      // their element indices
    T_linha_exportacao m_Linha;
    qint64 m_LinhasUltimo = 0;
    QString m_Erro;
};

// The export and report programs: found only in the program's own folder and started by absolute path,
// without a shell and without arguments (they find their input in the data folder).
class CProgramasExportacao {
public:
    // The folder searched: the program's own. Tests may name another absolute folder (an empty text
    // restores the program's); a relative one is refused.
    static QString ObterPasta();
    static bool DefinirPasta(const QString& pastaAbsoluta);
    // The absolute path of the program `nome` (PROGRAMA_EXPORTACAO or PROGRAMA_RELATORIO) when it is an
    // executable file there; empty otherwise.
    static QString Localizar(const QString& nome);

    // Both hand `trava`, the lock of the hand-over, when given and held, to the program they start (the
    // program lets go once it has read the hand-over, core/Travaexportacao.h): once the program runs, the
    // lock is no longer the caller's. A program that could not be started leaves it the caller's.

    // Starts the program detached (a session of its own; it outlives this process) and returns once it
    // runs; false when it could not be started. With a display at hand the program shows its own window,
    // which tells where the document went or why it failed.
    static bool Iniciar(const QString& caminho, CTravaExportacao* trava = nullptr);
    // Starts the program and waits for its end: its exit status, or -1 when it could not be started or
    // did not end normally. `erros` receives what it wrote on standard error. The program is told to show
    // no window (VARIAVEL_SEM_JANELA), display or not.
    static int Executar(const QString& caminho, QString& erros, CTravaExportacao* trava = nullptr);

    // Tests: replace the detached start (the function gets the absolute path); an empty one restores it.
    // The stand-in is handed no lock: the caller keeps it and lets it go.
    static void DefinirIniciador(std::function<bool(const QString& caminho)> iniciador);
};
