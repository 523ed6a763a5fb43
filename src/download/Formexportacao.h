#pragma once
// The export and report dialog: the samples of the chosen channels of one collection leave the program
// here. In export mode the user picks a folder, a file name and one of six formats and the export program
// "Quenvaro" writes the file; in report mode the user fills in the report's author, title and company, may
// pick a logo, and the report program "Pellandra" writes the report. The writing of the hand-over and the
// start of the program live in download/Gravacaoexportacao.h; this window gathers the choices, checks them
// and reports the outcome.
//
// The collection browser lends the data and shows the dialog modally:
//     TelaExportacao->DefinirModoRelatorio(0 or 1);      // 0 export, 1 report (left out: the last mode)
//     TelaExportacao->DefinirListas(&listas, quantidade); // CListasAmostras built after the flags were set
//     TelaExportacao->DefinirCanais(&canais);             // the channel list, flags 1 for the ticked channels
//     TelaExportacao->DefinirDeviceInterface(adaptador);
//     TelaExportacao->DefinirCasasDecimais(casas);        // left out: the last decimals
//     CExibicaoModal::Executar(TelaExportacao);
// The unattended collection lends the same data and drives it without showing it: FormShow, the file name
// into EditNomeArquivo, SelecionarFormato (export only), then ExportarAutomatico.

#include "download/Deviceinterface.h"
#include "download/Gravacaoexportacao.h"
#include "lang/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include "VeltracordoNG.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class CEditRotulado;
class CImagemClicavel;
class CListasAmostras;
class CRotuloSuave;
class DeviceInterface;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

// The outcome of an unattended export or report.
struct T_RESULTADO_EXPORTACAO {
    bool sucesso = false;
    QStringList mensagens;  // what the dialog would have shown, in order
};

class TTelaExportacao : public CDialogoSuave {
    Q_OBJECT
public:
    // A report above this size (the sum of the library's block sizes) is refused.
    static constexpr qint64 TamanhoMaximoRelatorio = 10500000;

    explicit TTelaExportacao(QWidget* pai = nullptr);

    // What the caller lends before showing or driving the dialog (nothing of it is owned).
    void DefinirModoRelatorio(uint8_t modo) { m_ModoRelatorio = modo; }  // 0 export, any other value report
    void DefinirListas(CListasAmostras* listas, int quantidade) {
        m_Listas = listas;
        m_QuantidadeListas = quantidade;
    }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
    void DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }
    // Tests: the blocks come from the source this makes for the writers' block state instead of the
    // adapter; an empty function restores the adapter.
    void DefinirFonteBlocos(std::function<T_FONTE_BLOCOS(T_ESTADO_BLOCO&)> fabrica) {
        m_FabricaFonte = std::move(fabrica);
    }

    uint8_t ObterModoRelatorio() const { return m_ModoRelatorio; }
    int ObterCasasDecimais() const { return m_CasasDecimais; }
    int ObterCodigoFormato() const { return m_CodigoFormato; }
    QString ObterCaminhoDestino() const { return m_Destino; }
    int ObterNumeroArquivos() const { return m_NumeroArquivos; }

    // Handlers.
    void FormShow();
    void BitBtn1Click();  // OK
    void BitBtn2Click();  // cancel
    void BtEscolheDiretorioClick();
    void Image7Click();
    void RadioPDFClick();
    void RadioCSVClick();
    void RadioDOCClick();
    void RadioXLSClick();
    void RadioLumoscapeClick();
    void RadioGraventideClick();
    void CheckBoxMiliClick();
    void Image18Click();

    // 1 to 6 for the checked format, in the order of the radios.
    int ObterFormatoMarcado() const;
    // The destination path (folder, file name, extension of the checked format); empty when the folder does
    // not exist or the name is empty or not a valid file name. Sets the format code when not empty.
    QString ObterDestino();
    // True when the milliseconds are asked for in a format that shows them and their separator is empty.
    bool SeparadorFaltando() const;
    // The number format text of the decimal places ("0", "0.0" ... "0.000000").
    QString ObterFormatoDecimal() const;

    // Unattended entry points. SelecionarFormato checks the radio of an export type (1 PDF, 3 RTF, 4 XLS,
    // 5 Lumoscape, 6 Graventide, any other CSV) as a click would. ExportarAutomatico exports or reports
    // with the current settings without a question or a box, waits for the program and returns what
    // happened.
    void SelecionarFormato(int tipo);
    T_RESULTADO_EXPORTACAO ExportarAutomatico();

    CRotuloSuave* AdvSmoothLabelPrincipal = nullptr;
    CImagemClicavel* Image18 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* EditDiretorio = nullptr;
    QToolButton* BtEscolheDiretorio = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* EditNomeArquivo = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioPDF = nullptr;
    QRadioButton* RadioCSV = nullptr;
    QRadioButton* RadioDOC = nullptr;
    QRadioButton* RadioXLS = nullptr;
    QRadioButton* RadioLumoscape = nullptr;
    QRadioButton* RadioGraventide = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* CheckBoxMili = nullptr;
    CEditRotulado* LabeledEdit1 = nullptr;
    QCheckBox* CheckBoxColuna = nullptr;
    QGroupBox* GbRelatorio = nullptr;
    CEditRotulado* LeNome = nullptr;
    CEditRotulado* LeEmpresa = nullptr;
    CEditRotulado* LeTitulo = nullptr;
    CImagemClicavel* Image7 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void CriarComponentes();
    QString Msg(const char* chave) const;
    // A message: a box while the dialog is used, a line of the result while it runs unattended.
    void Avisar(const QString& texto);
    QString PastaInicial() const;
    void MostrarProgresso(bool mostrar);
    void DefinirGrupoMilissegundos(bool habilitado);
    T_ESTADO_BLOCO EstadoBloco();
    T_FONTE_BLOCOS FonteBlocos(T_ESTADO_BLOCO& estado);

    // The hand-over (download/Gravacaoexportacao.h); each false after a failure it reported.
    bool GravarArquivosExportacao();
    bool ExecutarExportacao();
    bool GravarConfiguracaoRelatorio();
    bool GravarArquivoRelatorio();
    bool ExecutarRelatorio();
    qint64 ObterTamanhoDados();
    bool IniciarPrograma(const QString& nome);

    uint8_t m_ModoRelatorio = 0;
    CListasAmostras* m_Listas = nullptr;
    int m_QuantidadeListas = 0;
    T_LISTA_CANAIS* m_Canais = nullptr;
    DeviceInterface* m_Adaptador = nullptr;
    int m_CasasDecimais = 0;
    QString m_Destino;
    QString m_CaminhoRelatorio;
    int m_CodigoFormato = 0;
    int m_QuantidadeBlocos = 0;
    int m_NumeroArquivos = 0;
    MapaMensagens m_Mensagens;
    std::function<T_FONTE_BLOCOS(T_ESTADO_BLOCO&)> m_FabricaFonte;
    bool m_Automatico = false;
    QStringList m_Avisos;
    QStringList* m_AvisosAdiados = nullptr;  // while input is held back: the messages shown afterwards
};
