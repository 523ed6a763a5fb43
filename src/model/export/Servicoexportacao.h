#pragma once
// The export and the report without a window: the checks of the choices, the hand-over to the export program
// "Quenvaro" or the report program "Pellandra" (the data files and keys of export/Gravacaoexportacao.h) and
// the start of the program. The export dialog fills the choices from its controls and shows what this reports;
// the unattended collection fills them from its arguments and prints it.
//
//     CServicoExportacao servico;
//     servico.DefinirMensagens(mensagens);
//     servico.DefinirListas(&listas, quantidade);  // CListasAmostras built after the flags were set
//     servico.DefinirCanais(&canais);              // the channel list, flags 1 for the ticked channels
//     servico.DefinirDeviceInterface(adaptador);
//     servico.DefinirOpcoes(opcoes);
//     const T_RESULTADO_EXPORTACAO r = servico.ExportarAutomatico();  // unattended: waits for the program
//
// Nothing lent is owned.

#include "core/Travaexportacao.h"
#include "download/Deviceinterface.h"
#include "export/Gravacaoexportacao.h"
#include "export/Regrasexportacao.h"
#include "messages/Mapamensagens.h"

#include "VeltracordoNG.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class CListasAmostras;

// The outcome of an unattended export or report.
struct T_RESULTADO_EXPORTACAO {
    bool sucesso = false;
    QStringList mensagens;  // what the dialog would have shown, in order
};

// The choices of an export or a report, as the dialog's controls hold them.
struct T_OPCOES_EXPORTACAO {
    uint8_t modoRelatorio = 0;  // 0 export, any other value report
    QString pasta;              // the document's folder
    QString nomeArquivo;        // the document's name, without folder or extension
    int indiceFormato = IndicePDF;
    bool incluirMilissegundos = false;
    // The separator is asked for only in a format that shows the milliseconds.
    bool separadorHabilitado = false;
    QString separador = QStringLiteral(".");
    bool colunaSeparada = false;
    // The report's
    QString responsavel;
    QString titulo;
    QString empresa;
    int casasDecimais = 0;
};

// What the export takes of the program, as plain values.
struct T_ambiente_exportacao {
    QString pastaDados;       // the hand-over's folder, ending with "/"; empty: the data folder prepared here
    QString idioma;           // the language of the documents' headings (a language file's name); empty: none
    QString pastaExportacao;  // the export folder of the preferences (SEC_EXPORT, KEY_DIRETORIO)
};

// The choices an unattended export type stands for (1 PDF, 2 CSV, 3 RTF, 4 XLS, 5 Lumoscape, 6 Graventide,
// 7 report; any other CSV), with the document `nome` in the export folder: no milliseconds, the separator at
// its default, and for a report the texts kept from the last one.
T_OPCOES_EXPORTACAO OpcoesExportacaoTipo(const QString& nome, int tipo, int casasDecimais,
                                         const T_ambiente_exportacao& ambiente = {});

class CServicoExportacao {
public:
    // A report above this size (its channels' samples in the unit of the library's block sizes) is refused.
    static constexpr qint64 TamanhoMaximoRelatorio = 10500000;
    // How long an unattended run waits for another one's export to end, trying the lock this often.
    static constexpr int EsperaTravaMs = 30 * 60 * 1000;
    static constexpr int PassoEsperaTravaMs = 1000;

    // The folder of the hand-over (without one given: the data folder prepared here).
    static QString ObterPastaDados(const T_ambiente_exportacao& ambiente);
    // The export folder of the preferences when it exists, else the user's home folder.
    static QString ObterPastaInicial(const T_ambiente_exportacao& ambiente);
    // The report's texts and logo kept from the last report ("Pellandra.rpf"); false when there are none or
    // the logo cannot be loaded (the texts then do not apply either).
    static bool LerDadosRelatorio(const T_ambiente_exportacao& ambiente, T_parametros_relatorio& p);
    // The report's logo picture; a null picture when it does not load or is no regular file (a FIFO nobody
    // writes would hold the dialog, and an unattended run, for good).
    static QImage CarregarLogo(const QString& arquivo);

    // What the caller lends (nothing of it is owned).
    void DefinirListas(CListasAmostras* listas, int quantidade) {
        m_Listas = listas;
        m_QuantidadeListas = quantidade;
    }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
    // Tests: the blocks come from the source this makes for the writers' block state instead of the
    // adapter; an empty function restores the adapter.
    void DefinirFonteBlocos(std::function<T_FONTE_BLOCOS(T_ESTADO_BLOCO&)> fabrica) {
        m_FabricaFonte = std::move(fabrica);
    }
    void DefinirMensagens(const MapaMensagens& mensagens) { m_Mensagens = mensagens; }
    // The program's data folder, language and export folder.
    void DefinirAmbiente(const T_ambiente_exportacao& ambiente) { m_Ambiente = ambiente; }
    void DefinirOpcoes(const T_OPCOES_EXPORTACAO& opcoes) { m_Opcoes = opcoes; }
    // Where a message goes when the user is there (a box, or a list shown later); unattended the messages are
    // the result's.
    void DefinirAvisos(std::function<void(const QString&)> avisos) { m_Avisar = std::move(avisos); }
    // The caller's bar: called with 0 and the row count when a block's rows start, then as they go.
    void DefinirProgresso(std::function<void(int valor, int maximo)> progresso) { m_Progresso = std::move(progresso); }

    // Run while the files are written (after each channel of a block, and as the bar moves): the dialog's
    // windows repaint through it, an unattended run takes its pending events.
    void DefinirProcessamento(std::function<void()> processar) { m_Processar = std::move(processar); }
    // Runs each block's gather, which waits for another program holding the collection (T_ESTADO_BLOCO's
    // chamarBiblioteca): the dialog's windows paint through it; unattended, empty, the gather runs in place.
    void DefinirChamadaBiblioteca(std::function<void(const std::function<void()>&)> chamar) {
        m_ChamarBiblioteca = std::move(chamar);
    }

    const T_OPCOES_EXPORTACAO& ObterOpcoes() const { return m_Opcoes; }
    int ObterCodigoFormato() const { return m_CodigoFormato; }
    void ReiniciarCodigoFormato() { m_CodigoFormato = 0; }
    QString ObterCaminhoDestino() const { return m_Destino; }
    int ObterNumeroArquivos() const { return m_NumeroArquivos; }

    // The checks.
    // The destination path (folder, file name, extension of the format); empty when the folder does not
    // exist or the name is empty or not a valid file name. Sets the format code when not empty.
    QString ObterDestino();
    // ObterDestino kept as the destination of the hand-over; false when it is empty.
    bool PrepararDestino();
    // True when the milliseconds are asked for in a format that shows them and their separator is empty.
    bool SeparadorFaltando() const;
    // The dialog's OK over the current choices and the channels lent (ValidarExportacao); accepted, the
    // destination is prepared (PrepararDestino).
    T_verificacao_exportacao ValidarExportacao();
    // The number format text of the decimal places ("0", "0.0" ... "0.000000").
    QString ObterFormatoDecimal() const;

    // The hand-over; each false after a failure it reported.
    // Takes the lock of the hand-over (core/Travaexportacao.h), held until the program started goes on with
    // it (the program lets go once it has read the hand-over), else until LiberarPassagem or the end of the
    // service: unattended it waits for another export to end (as long as EsperaTravaMs, in fixed waits), the
    // dialog does not. False after it reported why not: another export holds it, or the lock file cannot be
    // one (its reason).
    bool TravarPassagem();
    void LiberarPassagem() { m_Trava.Liberar(); }
    bool GravarArquivosExportacao();
    bool ExecutarExportacao();
    bool GravarConfiguracaoRelatorio();
    bool GravarArquivoRelatorio();
    bool ExecutarRelatorio();
    // msgInfoAppExportGrande4 when the report of the selected channels is larger than TamanhoMaximoRelatorio;
    // empty when it may go. Counting may load blocks.
    QString ChaveTamanhoRelatorio();

    // Exports or reports with the current choices without a question or a box, waits for the program and
    // returns what happened.
    T_RESULTADO_EXPORTACAO ExportarAutomatico();

private:
    QString Msg(const char* chave) const;
    // The size of the report of the selected channels, counted as far as TamanhoMaximoRelatorio.
    qint64 ObterTamanhoDados();
    void Avisar(const QString& texto);
    T_ESTADO_BLOCO EstadoBloco();
    T_FONTE_BLOCOS FonteBlocos(T_ESTADO_BLOCO& estado);
    void Processar();
    void MostrarProgresso(int valor, int maximo);
    // Writes the data files one way (`gravar`) with the current choices, showing its progress.
    bool GravarDados(T_RESULTADO_GRAVACAO (CGravadorExportacao::*gravar)());
    // Started and left running while the user is there; waited for when unattended. Either way the lock of
    // the hand-over goes with it.
    bool IniciarPrograma(const QString& nome);
    // Says so when the export folder of the preferences names something that is no folder: the document
    // then goes where the dialog would show it (the home folder), but no one sees the dialog.
    void AvisarPastaExportacaoRecusada();

    T_ambiente_exportacao m_Ambiente;
    T_OPCOES_EXPORTACAO m_Opcoes;
    CListasAmostras* m_Listas = nullptr;
    int m_QuantidadeListas = 0;
    T_LISTA_CANAIS* m_Canais = nullptr;
    DeviceInterface* m_Adaptador = nullptr;
    QString m_Destino;
    QString m_CaminhoRelatorio;
    int m_CodigoFormato = 0;
    int m_QuantidadeBlocos = 0;
    int m_NumeroArquivos = 0;
    MapaMensagens m_Mensagens;
    std::function<T_FONTE_BLOCOS(T_ESTADO_BLOCO&)> m_FabricaFonte;
    std::function<void(const QString&)> m_Avisar;
    std::function<void(int, int)> m_Progresso;
    std::function<void()> m_Processar;
    std::function<void(const std::function<void()>&)> m_ChamarBiblioteca;
    bool m_Automatico = false;
    QStringList m_Avisos;
    CTravaExportacao m_Trava;
};
