#pragma once
// The export and report dialog: the samples of the chosen channels of one collection leave the program
// here. In export mode the user picks a folder, a file name and one of six formats and the export program
// "Quenvaro" writes the file; in report mode the user fills in the report's author, title and company, may
// pick a logo, and the report program "Pellandra" writes the report. The checks, the hand-over and the start
// of the program are the export service's (export/Servicoexportacao.h); this window gathers the choices
// into its options, asks what only a user can answer (overwrite?) and shows what the service reports.
//
// The collection browser lends the data and shows the dialog modally:
//     TelaExportacao->DefinirModoRelatorio(0 or 1);      // 0 export, 1 report (left out: the last mode)
//     TelaExportacao->DefinirListas(&listas, quantidade); // CListasAmostras built after the flags were set
//     TelaExportacao->DefinirCanais(&canais);             // the channel list, flags 1 for the ticked channels
//     TelaExportacao->DefinirDeviceInterface(adaptador);
//     TelaExportacao->DefinirCasasDecimais(casas);        // left out: the last decimals
//     CExibicaoModal::Executar(TelaExportacao);

#include "connection/Servicostelas.h"
#include "download/Deviceinterface.h"
#include "export/Gravacaoexportacao.h"
#include "export/Servicoexportacao.h"
#include "messages/Mapamensagens.h"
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

class TTelaExportacao : public CDialogoSuave {
    Q_OBJECT
public:
    // Without managers (a test, a benchmark) it shows the built-in texts and keeps no preferences.
    explicit TTelaExportacao(const T_servicos_telas& servicos = {}, QWidget* pai = nullptr);

    // What the caller lends before showing or driving the dialog (nothing of it is owned).
    void DefinirModoRelatorio(uint8_t modo) { m_ModoRelatorio = modo; }  // 0 export, any other value report
    void DefinirListas(CListasAmostras* listas, int quantidade) { m_Servico.DefinirListas(listas, quantidade); }
    void DefinirCanais(T_LISTA_CANAIS* canais) { m_Servico.DefinirCanais(canais); }
    void DefinirDeviceInterface(DeviceInterface* adaptador) { m_Servico.DefinirDeviceInterface(adaptador); }
    void DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }
    // Tests: the blocks come from the source this makes for the writers' block state instead of the
    // adapter; an empty function restores the adapter.
    void DefinirFonteBlocos(std::function<T_FONTE_BLOCOS(T_ESTADO_BLOCO&)> fabrica) {
        m_Servico.DefinirFonteBlocos(std::move(fabrica));
    }

    int ObterCodigoFormato() const { return m_Servico.ObterCodigoFormato(); }
    QString ObterCaminhoDestino() const { return m_Servico.ObterCaminhoDestino(); }
    int ObterNumeroArquivos() const { return m_Servico.ObterNumeroArquivos(); }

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
    // The choices as the controls hold them.
    T_OPCOES_EXPORTACAO ObterOpcoes() const;
    // The service's destination of the controls as they stand (CServicoExportacao::ObterDestino).
    QString ObterDestino();
    // The number format text of the decimal places ("0", "0.0" ... "0.000000").
    QString ObterFormatoDecimal() const;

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
    // A message: a box, or a line shown once input is taken again.
    void Avisar(const QString& texto);
    void MostrarProgresso(bool mostrar);
    void DefinirGrupoMilissegundos(bool habilitado);
    // The data folder, the current language and the export folder of the preferences, as they stand now.
    T_ambiente_exportacao Ambiente() const;
    // The steps of OK, in their order. The service's checks over the controls as they stand: a refusal's
    // message said and the focus on the field to mend.
    T_verificacao_exportacao ValidarEscolhas();
    // The question over a document that is there already: true to write over it.
    bool ConfirmarSobrescrita();
    // The report's settings written and its size checked: false when the report stops there (its reason said).
    bool PrepararRelatorio();
    // The hand-over's files written and its program started, the dialog painting but taking no input; what
    // there is to say once input is back. True when the files were written.
    bool ExecutarPassagem();

    CServicoExportacao m_Servico;
    uint8_t m_ModoRelatorio = 0;
    int m_CasasDecimais = 0;
    T_servicos_telas m_Servicos;
    MapaMensagens m_Mensagens;
    QStringList* m_AvisosAdiados = nullptr;  // while input is held back: the messages shown afterwards
};
