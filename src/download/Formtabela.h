#pragma once
// The downloaded records of the chosen channels as a table of 20 rows a page ("Tabela de Registros"). The
// table holds one block of the collection at a time; paging past the first or last page of a block loads
// the block before or after it.
//
// The collection browser lends the window the adapter, the channel list and the sample lists, and shows it
// modally; showing it loads the first block:
//
//     TelaTabela->DefinirListas(&listas, listas.Quantidade());
//     TelaTabela->DefinirCanais(&canais);
//     TelaTabela->DefinirDeviceInterface(adaptador);
//     TelaTabela->DefinirCasasDecimais(casas);   // the browser's panel gives none: the last ones stay
//     CExibicaoModal::Executar(TelaTabela);
//
// Nothing lent is owned; the window forgets it when it closes, and the caller frees the lists afterwards.

#include "connection/Servicostelas.h"
#include "download/Deviceinterface.h"
#include "download/Stringgridcontrol.h"
#include "messages/Mapamensagens.h"
#include "widgets/Janelasuave.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

class CImagemClicavel;
class CRotuloSuave;
class QGroupBox;
class QLabel;
class QPushButton;

// The page on screen as an item model: headings, row numbers, time stamps and values, with the grid's
// colours (the number column drawn as a fixed column, the other rows alternately white and in the
// menu colour, black text at the top left of each cell).
class CModeloTabelaRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CModeloTabelaRegistros(QObject* pai = nullptr);
    void DefinirPagina(const T_PAGINA_TABELA& pagina);
    const T_PAGINA_TABELA& ObterPagina() const { return m_Pagina; }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    T_PAGINA_TABELA m_Pagina;
};

// A table view whose first columns (the row number and the time stamp) stay in place while the channel
// columns scroll sideways.
class CGradeRegistros : public QTableView {
    Q_OBJECT
public:
    CGradeRegistros(int colunasFixas, QWidget* pai = nullptr);
    void setModel(QAbstractItemModel* modelo) override;

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void AtualizarColunasFixas();
    void AtualizarGeometriaFixas();

    int m_ColunasFixas;
    QTableView* m_Fixas;
};

class TTelaTabela : public CDialogoSuave {
    Q_OBJECT
public:
    // Without managers (a test, a benchmark) it shows the built-in texts and keeps no preferences.
    explicit TTelaTabela(const T_servicos_telas& servicos = {}, QWidget* pai = nullptr);
    // The window that minimised itself to show this one, brought back when this one closes.
    void DefinirJanelaOrigem(QWidget* janela) { m_Origem = janela; }

    // What the browser lends before showing the window (not owned). The element count is not needed:
    // the lists follow the channel list.
    void DefinirListas(CListasAmostras* listas, int quantidade = 0);
    void DefinirCanais(T_LISTA_CANAIS* canais);
    void DefinirDeviceInterface(DeviceInterface* adaptador);
    void DefinirCasasDecimais(int casas);

    // Handlers.
    void FormShow();
    void FormClose();
    void SpeedButton2Click();   // first page
    void SpeedButton1Click();   // back 100 pages
    void ButtonVoltarClick();   // previous page
    void ButtonAvancarClick();  // next page
    void SpeedButton3Click();   // forward 100 pages
    void SpeedButton4Click();   // last page
    void Image2Click();         // close

    // Loads block `bloco` into the lent lists, with the hourglass.
    void CarregarBloco(int bloco);
    // Shows the current page of the current block and the counters.
    void MostrarPagina();

    // Where the table stands, for tests.
    const T_PAGINA_TABELA& ObterPagina() const { return m_Modelo->ObterPagina(); }
    const T_ESTADO_BLOCO& ObterEstado() const { return m_Estado; }
    int ObterPaginaAtual() const { return m_Pagina; }

    CRotuloSuave* AdvSmoothLabelDiagnosticos = nullptr;
    CImagemClicavel* Image2 = nullptr;
    CGradeRegistros* TabelaRegistros = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* ButtonVoltar = nullptr;
    QPushButton* ButtonAvancar = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QLabel* Label1 = nullptr;  // "Página"
    QLabel* LabelAtual = nullptr;
    QLabel* Label3 = nullptr;  // "/"
    QLabel* LabelTotal = nullptr;
    QLabel* Label2 = nullptr;  // "Bloco"
    QLabel* LabelBlocoAtual = nullptr;
    QLabel* Label4 = nullptr;  // "/"
    QLabel* LabelBlocoTotal = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Navegar(QPushButton* botao, TComandoTabela comando);

    DeviceInterface* m_Adaptador = nullptr;
    T_LISTA_CANAIS* m_Canais = nullptr;
    CListasAmostras* m_Listas = nullptr;
    int m_CasasDecimais = 0;
    int m_Pagina = 0;
    T_ESTADO_BLOCO m_Estado;
    T_servicos_telas m_Servicos;
    QPointer<QWidget> m_Origem;
    MapaMensagens m_Mensagens;
    CModeloTabelaRegistros* m_Modelo = nullptr;
};
