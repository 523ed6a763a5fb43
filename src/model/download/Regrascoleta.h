#pragma once
// The rules of the collection screen that need no window: the answers of the download wizard and of the
// browser wizard, the download wizard's page history, the listing of a collection folder, the destination
// check, the texts of the device information and of a download's result, the clamping of the browser's
// period pickers and the channel limits of the views.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <cstdint>
#include <functional>

// Answers of the download wizard.
struct T_INFO_WIZARD_COLETA {
    int origem = 0;              // 0 the device, 1 a folder (USB stick, SD card in the computer, any folder)
    int memoria = 0;             // 0 flash, 1 SD card, 2 folder
    uint8_t todosRegistros = 1;  // 1 the whole memory, 0 a period
    double inicio = 0;           // period, as the library's date-times
    double fim = 0;
    QString pastaDestino;  // the collection folder the download goes to
    QString pastaOrigem;   // the serial-number folder of a folder source
    uint8_t apagar = 0;    // erase the device memory after the download
};

// Answers of the browser wizard.
struct T_INFO_WIZARD_GERENCIAL {
    int tipoVisualizacao = 0;  // 0 table, 1 chart, 2 export, 3 report
    QString pasta;             // collection folder browsed
    uint8_t todosRegistros = 1;
    double inicio = 0;
    double fim = 0;
    int casasDecimais = 1;  // 0 to 6
};

// Pages of the download wizard (page 1 does not exist: the device connects between pages 0 and 2).
enum PaginaColeta {
    PaginaOrigem = 0,        // where the data are
    PaginaMemoria = 2,       // which memory of the device
    PaginaModo = 3,          // all records or a period (SD card)
    PaginaDestino = 4,       // destination folder, erase, progress
    PaginaLocalOrigem = 5,   // folder the serial-number folders are in
    PaginaSeriesOrigem = 6,  // the serial-number folder to copy
};

// Pages of the browser wizard.
enum PaginaGerencial {
    PaginaTipoVisualizacao = 0,
    PaginaDiretorio = 1,
    PaginaEscolherColeta = 2,
    PaginaPeriodo = 3,
    PaginaCanais = 4,
};

// Kinds of view the browser opens.
enum TipoVisualizacao {
    VisualizacaoTabela = 0,
    VisualizacaoGrafico = 1,
    VisualizacaoExportacao = 2,
    VisualizacaoRelatorio = 3
};

// The pages entered, the current one last. Back returns to the page the current one was entered from.
class CHistoricoPaginas {
public:
    void Reiniciar(int pagina) { m_paginas = {pagina}; }
    void Avancar(int pagina) { m_paginas.append(pagina); }
    // Drops the current page and returns the one now current; stays on the first page.
    int Voltar() {
        if (m_paginas.size() > 1) m_paginas.removeLast();
        return Atual();
    }
    int Atual() const { return m_paginas.isEmpty() ? 0 : m_paginas.last(); }
    const QVector<int>& Paginas() const { return m_paginas; }

private:
    QVector<int> m_paginas{0};
};

// True when `nome` is a whole number as a serial-number folder is named ("1234"; not "notes", "99.5",
// " 12" or "12a"); the number goes to `serie`.
bool VerificarNomeSerie(const QString& nome, int* serie = nullptr);

// The names of the entries of `pasta` (folders and files alike, hidden entries excepted) that are whole
// numbers, by serial number. `existe` tells whether the folder exists (a folder that does not exist lists
// nothing and leaves a list as it was). The process's current folder is not touched.
QStringList ListarSeries(const QString& pasta, bool* existe = nullptr);
// What ListarSeries makes of a folder's entries, without the folder: the names `proxima` gives, one a call until
// it gives an empty text, that are whole numbers and that `semColecao` does not refuse, by serial number.
QStringList SelecionarSeries(const std::function<QString()>& proxima,
                             const std::function<bool(const QString& nome)>& semColecao);

// `pasta` joined with `nome` by the platform's rules.
QString JuntarCaminho(const QString& pasta, const QString& nome);

// The destination folder of a download, as page 4 checks it.
enum class VerificacaoDestino {
    Vazio,        // no folder chosen: msgTelaColeta_Cam_Vazio
    Raiz,         // the file system's root: refused without a message
    NaoGravavel,  // missing or not writable: why, in the message of messages/Errosalvar.h
    Valido,
};
// `erro` (when given) gets the system's reason of NaoGravavel (errno: ENOENT, ENOTDIR, EACCES, ENOSPC...), else 0.
VerificacaoDestino VerificarDestino(const QString& pasta, int* erro = nullptr);
// What is wrong with `pasta` as a collection folder to read (and with `gravar`, to download into): the
// system's reason in the words of core/Motivos.h (ENOTDIR for a file, a FIFO or a device, EACCES, ENOENT);
// empty when nothing is.
QString VerificarPastaColetas(const QString& pasta, bool gravar);

// The device's firmware version, in hundredths, as the screen shows it: 123 "1.23", 120 "1.2", 100 "1".
// Only the low 16 bits count; 0 (not read) gives an empty text.
QString FormatarVersaoFirmware(int versao);

// The message key of a download's result code; empty for success (1). A period download of the SD card with
// erase asked for (-10) stored every record of the period and kept the memory, whose records the period did
// not all hold: its key is a notice, not an error. A download from a folder (`dePasta`) refused as no
// collection (-8) gets msgColetaErrOrigem, which says what the folder must be; its text ends where the screen
// puts the folder's path.
QString ChaveResultadoColeta(int codigo, bool dePasta = false);
// True when the download stored its records (1, and -10 above): the collection is there to be browsed.
bool VerificarColetaArmazenada(int codigo);

// The browser panel's four period pickers and the rules that keep them inside the interval [primeiro,
// ultimo] of the selected collection. Each rule changes the pickers as the user's move requires and returns
// true when the move was out of range (the screen then shows msgColetaErrLimite).
struct T_PICKERS_PERIODO {
    QDate inicioData;
    QTime inicioHora;
    QDate fimData;
    QTime fimHora;

    QDateTime Inicio() const { return QDateTime(inicioData, inicioHora); }
    QDateTime Fim() const { return QDateTime(fimData, fimHora); }
    bool operator==(const T_PICKERS_PERIODO&) const = default;
};
// The start date picker was closed up (a date picked in its calendar).
bool AjustarInicioData(T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime& ultimo);
// The end date picker was closed up.
bool AjustarFimData(T_PICKERS_PERIODO& p, const QDateTime& primeiro, const QDateTime& ultimo);
// The start time changed.
bool AjustarInicioHora(T_PICKERS_PERIODO& p, const QDateTime& primeiro);
// The end time changed.
bool AjustarFimHora(T_PICKERS_PERIODO& p, const QDateTime& ultimo);

// The message key when `marcados` ticked channels are too many for a view; empty when they may open.
// The browser wizard limits the table, the chart and the report to 16 and leaves the export to its dialog;
// the panel limits the table and the chart to 16 and the export to 8.
QString ChaveLimiteWizard(int tipo, int marcados);
QString ChaveLimitePainel(int tipo, int marcados);
