/*
 * Shows the collection's records one page at a time. TTelaTabela keeps where the table stands, in
 * m_Estado (the block, its lists and the library hooks) and m_Pagina. From these,
 * MontarPaginaTabela builds a page, which goes into CModeloTabelaRegistros and is drawn by
 * CGradeRegistros. The grid lays a second view over its left edge that shares the model and the
 * selection model and shows only the fixed columns, so they stay in place while the others scroll.
 * The buttons go through Navegar and NavegarTabela, which load another block through CarregarBloco
 * when paging crosses one. FormShow reads what the setters lent and loads block 1, so the setters
 * must come before the window is shown; FormClose forgets all of it.
 */
#include "download/Formtabela.h"

#include "core/Formatonumerico.h"
#include "download/Formcoleta.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Cursorespera.h"
#include "widgets/Entradabloqueada.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

namespace {

constexpr int LarguraJanela = 860;
constexpr int AlturaJanela = 600;
constexpr int AlturaLinha = 21;
// How many left columns the overlay view keeps in place: the row number and the time stamp, the
// two headings the model starts with.
constexpr int ColunasFixas = 2;
constexpr int LarguraColunaPadrao = 120;

// The window colour of the palette Qt gives widgets of class QMenu, used for every other sample
// row.
QColor CorLinhaImpar() { return QApplication::palette("QMenu").color(QPalette::Window); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------

CModeloTabelaRegistros::CModeloTabelaRegistros(QObject* pai) : QAbstractTableModel(pai) {
    // Until a page is set the model has these two headings and no rows, so the grid already has a
    // header and its fixed columns.
    m_Pagina.cabecalho = {QString(), QStringLiteral("TimeStamp")};
}

// The reset around the assignment makes every view drop what it cached. It also emits modelReset,
// on which CGradeRegistros rebuilds its fixed columns.
void CModeloTabelaRegistros::DefinirPagina(const T_PAGINA_TABELA& pagina) {
    beginResetModel();
    m_Pagina = pagina;
    endResetModel();
}

int CModeloTabelaRegistros::rowCount(const QModelIndex& pai) const {
    // A flat table: an item never has children.
    return pai.isValid() ? 0 : int(m_Pagina.linhas.size());
}

int CModeloTabelaRegistros::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_Pagina.cabecalho.size());
}

QVariant CModeloTabelaRegistros::data(const QModelIndex& indice, int papel) const {
    // Rows past the page give no data. A row shorter than the heading shows blank cells (see the
    // DisplayRole case).
    if (!indice.isValid() || indice.row() >= m_Pagina.linhas.size()) return {};
    const QStringList& linha = m_Pagina.linhas[indice.row()];
    switch (papel) {
    case Qt::DisplayRole: return indice.column() < linha.size() ? linha[indice.column()] : QString();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    case Qt::BackgroundRole:
        // The number column looks like the heading; the grid's rows count the heading as row 0, so the
        // first row of samples is an odd one.
        if (indice.column() == 0) return QApplication::palette().button();
        // Sample row 0 gets the menu colour, row 1 white, row 2 the menu colour again, and so on.
        return QBrush(indice.row() % 2 == 0 ? CorLinhaImpar() : QColor(Qt::white));
    case Qt::ForegroundRole: return QBrush(Qt::black);
    default: return {};
    }
}

QVariant CModeloTabelaRegistros::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Only horizontal display texts; the vertical header is hidden in this window.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    return secao >= 0 && secao < m_Pagina.cabecalho.size() ? m_Pagina.cabecalho[secao] : QString();
}

// ---------------------------------------------------------------------------------------------------------

CGradeRegistros::CGradeRegistros(int colunasFixas, QWidget* pai)
    : QTableView(pai), m_ColunasFixas(colunasFixas), m_Fixas(new QTableView(this)) {
    m_Fixas->setObjectName(QStringLiteral("TabelaRegistrosFixas"));
    // The keyboard stays with the main grid; the overlay only shows cells.
    m_Fixas->setFocusPolicy(Qt::NoFocus);
    m_Fixas->verticalHeader()->hide();
    m_Fixas->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_Fixas->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Fixas->horizontalHeader()->setHighlightSections(false);
    // Both scroll bars are off: the overlay's vertical position follows the main grid's bar
    // through the connections below.
    m_Fixas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Fixas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Fixas->setSelectionMode(QAbstractItemView::NoSelection);
    m_Fixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Fixas->setFrameShape(QFrame::NoFrame);
    m_Fixas->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid #9db2c8; }"));
    // Puts the scrolling cells under the overlay, so the overlay is painted over the first columns
    // and not covered by them.
    viewport()->stackUnder(m_Fixas);

    // Only the fixed columns matter here: their new width is copied to the overlay, and the
    // overlay is resized to match.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        if (coluna < m_ColunasFixas) {
            m_Fixas->setColumnWidth(coluna, largura);
            AtualizarGeometriaFixas();
        }
    });
    // Row heights are mirrored so the rows of both views line up.
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int linha, int, int altura) { m_Fixas->setRowHeight(linha, altura); });
    // Kept in sync both ways. QAbstractSlider::setValue emits valueChanged only when the value
    // changes, so the two connections do not loop.
    connect(m_Fixas->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_Fixas->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

// Both views show one model through one selection model. selectionModel() is read after
// QTableView::setModel, so it is the one built for the new model.
void CGradeRegistros::setModel(QAbstractItemModel* modelo) {
    QTableView::setModel(modelo);
    m_Fixas->setModel(modelo);
    m_Fixas->setSelectionModel(selectionModel());
    if (modelo) {
        connect(modelo, &QAbstractItemModel::modelReset, this, &CGradeRegistros::AtualizarColunasFixas);
        connect(modelo, &QAbstractItemModel::columnsInserted, this, &CGradeRegistros::AtualizarColunasFixas);
    }
    // Also run right away, since a model can arrive with its columns already in place.
    AtualizarColunasFixas();
}

// Hides every model column at or past m_ColunasFixas in the overlay, and copies the widths of the
// fixed ones. For example, with 5 columns and 2 fixed, the overlay hides columns 2 to 4. The row
// size and header height are copied so the rows line up.
void CGradeRegistros::AtualizarColunasFixas() {
    if (!model()) return;
    m_Fixas->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_Fixas->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    for (int c = 0; c < model()->columnCount(); ++c) {
        m_Fixas->setColumnHidden(c, c >= m_ColunasFixas);
        if (c < m_ColunasFixas) m_Fixas->setColumnWidth(c, columnWidth(c));
    }
    AtualizarGeometriaFixas();
}

void CGradeRegistros::AtualizarGeometriaFixas() {
    int largura = 0;
    for (int c = 0; c < m_ColunasFixas; ++c) largura += columnWidth(c);
    // The overlay sits inside the frame and is as wide as the fixed columns plus 1 for its right
    // border. With widths 31 and 157 it is 189 wide, and it is as tall as the header plus the
    // viewport.
    m_Fixas->setGeometry(frameWidth(), frameWidth(), largura + 1, viewport()->height() + horizontalHeader()->height());
}

void CGradeRegistros::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    // A resize changes the viewport's height, which sets the overlay's height.
    AtualizarGeometriaFixas();
}

// ---------------------------------------------------------------------------------------------------------

TTelaTabela::TTelaTabela(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaTabela"), QSize(LarguraJanela, AlturaJanela), pai), m_Servicos(servicos) {
    setWindowTitle(QStringLiteral("Tabela de Registros"));
    AdvSmoothLabelDiagnosticos =
        CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelDiagnosticos"), QStringLiteral("Tabela de Registros"));

    // The close picture is 28 by 15 pixels, 10 from the right edge: x = 860 - 28 - 10 = 822.
    Image2 = CriarImagemFechar(this, QStringLiteral("Image2"), QRect(LarguraJanela - 28 - 10, 12, 28, 15));
    connect(Image2, &CImagemClicavel::Clicado, this, [this] { ExecutarProtegido(this, [this] { Image2Click(); }); });

    // The model exists before the grid, so setModel below can hand it to both views.
    m_Modelo = new CModeloTabelaRegistros(this);
    TabelaRegistros = new CGradeRegistros(ColunasFixas, this);
    TabelaRegistros->setObjectName(QStringLiteral("TabelaRegistros"));
    // No row header: the model's column 0 numbers the rows.
    TabelaRegistros->verticalHeader()->hide();
    TabelaRegistros->verticalHeader()->setDefaultSectionSize(AlturaLinha);
    TabelaRegistros->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TabelaRegistros->horizontalHeader()->setDefaultSectionSize(LarguraColunaPadrao);
    TabelaRegistros->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TabelaRegistros->horizontalHeader()->setHighlightSections(false);
    TabelaRegistros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No vertical bar: the grid is made tall enough for a page, and the buttons do the paging.
    TabelaRegistros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabelaRegistros->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    TabelaRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelaRegistros->setSelectionMode(QAbstractItemView::NoSelection);
    TabelaRegistros->setWordWrap(false);
    TabelaRegistros->setModel(m_Modelo);
    // 20 rows of 21 pixels give 420; with 30 and 20 more the grid is 470 high. It is 836 wide, 12
    // in from each side.
    TabelaRegistros->setGeometry(12, 52, LarguraJanela - 24, 20 * AlturaLinha + 30 + 20);

    // The number and the time-stamp columns wide enough for their texts in this font (at least the
    // widths the grid always had).
    const QFontMetrics metricas(TabelaRegistros->font());
    // The wider of the old width and the text plus padding. If "00000" measures 35 pixels, the
    // column is 47 wide.
    const int larguraNumero = std::max(31, metricas.horizontalAdvance(QStringLiteral("00000")) + 12);
    const int larguraTempo =
        std::max(157, metricas.horizontalAdvance(QStringLiteral("0000/00/00 00:00:00.000000")) + 14);
    // Set after setModel, so the header's sectionResized reaches CGradeRegistros, which copies the
    // widths into the overlay and resizes it.
    TabelaRegistros->setColumnWidth(0, larguraNumero);
    TabelaRegistros->setColumnWidth(1, larguraTempo);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The grid's bottom is 52 + 470 - 1 = 521, so the box starts at 531 and is 600 - 531 - 12 = 57
    // high.
    const int topoGrupo = TabelaRegistros->geometry().bottom() + 10;
    GroupBox1->setGeometry(12, topoGrupo, LarguraJanela - 24, AlturaJanela - topoGrupo - 12);

    const auto botao = [this](const char* nome, const char* texto, const char* dica) {
        QPushButton* b = CriarBotao(GroupBox1, QString::fromLatin1(nome), QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        // With autoDefault off, no paging button becomes the dialog's default when it gets focus,
        // so Enter does not page.
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton2 = botao("SpeedButton2", "|<", "Primeira página");
    SpeedButton1 = botao("SpeedButton1", "-100", "Voltar 100 páginas");
    ButtonVoltar = botao("ButtonVoltar", "<", "Página anterior");
    ButtonAvancar = botao("ButtonAvancar", ">", "Próxima página");
    SpeedButton3 = botao("SpeedButton3", "+100", "Avançar 100 páginas");
    SpeedButton4 = botao("SpeedButton4", ">|", "Última página");

    const auto rotulo = [this](const char* nome, const QString& texto, Qt::Alignment alinhamento) {
        auto* l = new QLabel(texto, GroupBox1);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(alinhamento | Qt::AlignVCenter);
        return l;
    };
    Label1 = rotulo("Label1", QString::fromUtf8("Página"), Qt::AlignRight);
    LabelAtual = rotulo("LabelAtual", QStringLiteral("1"), Qt::AlignRight);
    Label3 = rotulo("Label3", QStringLiteral("/"), Qt::AlignHCenter);
    LabelTotal = rotulo("LabelTotal", QStringLiteral("1"), Qt::AlignLeft);
    Label2 = rotulo("Label2", QStringLiteral("Bloco"), Qt::AlignRight);
    LabelBlocoAtual = rotulo("LabelBlocoAtual", QStringLiteral("0"), Qt::AlignRight);
    Label4 = rotulo("Label4", QStringLiteral("/"), Qt::AlignHCenter);
    LabelBlocoTotal = rotulo("LabelBlocoTotal", QStringLiteral("0"), Qt::AlignLeft);

    // Left to right: first, -100, previous, the page counter, next, +100, last; the block counter at the
    // right end.
    const int altura = 28;
    // Centres the 28-pixel row in the box, 2 lower: (57 - 28) / 2 + 2 = 16.
    const int y = (GroupBox1->height() - altura) / 2 + 2;
    int x = 12;
    // Three 56-wide buttons 60 apart from x = 12 (12, 72, 132). The page counter then starts at
    // 192, and the next buttons at 192 + 188 = 380.
    for (QPushButton* b : {SpeedButton2, SpeedButton1, ButtonVoltar}) {
        b->setGeometry(x, y, 56, altura);
        x += 60;
    }
    Label1->setGeometry(x, y, 56, altura);
    LabelAtual->setGeometry(x + 58, y, 56, altura);
    Label3->setGeometry(x + 114, y, 12, altura);
    LabelTotal->setGeometry(x + 126, y, 56, altura);
    x += 188;
    for (QPushButton* b : {ButtonAvancar, SpeedButton3, SpeedButton4}) {
        b->setGeometry(x, y, 56, altura);
        x += 60;
    }
    // The block counter is 180 wide and ends 12 from the box's right edge: 836 - 12 - 180 = 644.
    const int xBloco = GroupBox1->width() - 12 - 180;
    Label2->setGeometry(xBloco, y, 56, altura);
    LabelBlocoAtual->setGeometry(xBloco + 58, y, 50, altura);
    Label4->setGeometry(xBloco + 108, y, 12, altura);
    LabelBlocoTotal->setGeometry(xBloco + 120, y, 60, altura);

    // Each button is tied to its handler through a member-function pointer, and each runs inside
    // ExecutarProtegido like the close picture.
    const auto ligar = [this](QPushButton* b, void (TTelaTabela::*tratador)()) {
        connect(b, &QPushButton::clicked, this,
                [this, tratador] { ExecutarProtegido(this, [this, tratador] { (this->*tratador)(); }); });
    };
    ligar(SpeedButton2, &TTelaTabela::SpeedButton2Click);
    ligar(SpeedButton1, &TTelaTabela::SpeedButton1Click);
    ligar(ButtonVoltar, &TTelaTabela::ButtonVoltarClick);
    ligar(ButtonAvancar, &TTelaTabela::ButtonAvancarClick);
    ligar(SpeedButton3, &TTelaTabela::SpeedButton3Click);
    ligar(SpeedButton4, &TTelaTabela::SpeedButton4Click);

    // Every way out (the close picture, Escape) ends here.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // The counters start from the default state before anything is lent.
    MostrarPagina();
}

void TTelaTabela::DefinirListas(CListasAmostras* listas, int) { m_Listas = listas; }
void TTelaTabela::DefinirCanais(T_LISTA_CANAIS* canais) { m_Canais = canais; }
void TTelaTabela::DefinirDeviceInterface(DeviceInterface* adaptador) { m_Adaptador = adaptador; }
void TTelaTabela::DefinirCasasDecimais(int casas) { m_CasasDecimais = casas; }

void TTelaTabela::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Only a show made by the program runs FormShow. A show from the window system, such as a
    // restore from minimised, keeps the page and the block where they were.
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

void TTelaTabela::FormShow() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // Without a language manager the built-in texts stay and no messages are read.
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    // Every showing starts from nothing at block 1, page 0: a collection without blocks shows an empty
    // table rather than what an earlier showing held (whose samples the library has freed since).
    m_Estado = T_ESTADO_BLOCO{};
    m_Estado.adaptador = m_Adaptador;
    m_Estado.canais = m_Canais;
    m_Estado.listas = m_Listas;
    // Another program writing the collection holds a block's gather: the window paints through the wait.
    m_Estado.chamarBiblioteca = ExecutarOperacaoLonga;
    m_Pagina = 0;
    if (m_Adaptador) {
        // A negative count from the adapter becomes 0, which shows an empty table.
        m_Estado.quantidadeBlocos = std::max(0, m_Adaptador->GetAmountBlocks());
        if (m_Estado.quantidadeBlocos > 0) {
            m_Estado.blocoAtual = 1;
            CarregarBloco(1);
        }
    }
    MostrarPagina();
    // Every showing starts with the channel columns scrolled to the left.
    TabelaRegistros->horizontalScrollBar()->setValue(0);
}

void TTelaTabela::FormClose() {
    // The browser frees the lists as soon as the window has closed; nothing of them may be used after.
    m_Modelo->DefinirPagina(MontarPaginaTabela(T_ESTADO_BLOCO{}, 0, m_CasasDecimais, QString()));
    m_Estado = T_ESTADO_BLOCO{};
    m_Adaptador = nullptr;
    m_Canais = nullptr;
    m_Listas = nullptr;
    // The window that minimised itself to show this one comes back.
    if (m_Origem) m_Origem->setWindowState(m_Origem->windowState() & ~Qt::WindowMinimized);
}

void TTelaTabela::CarregarBloco(int bloco) {
    // The window repaints while the block loads; a button pressed or the window closed meanwhile would run in
    // the middle of the load (or free the lists it fills), so what the user does is thrown away.
    CEntradaBloqueada bloqueio;
    // The wait cursor lasts for the whole load and goes when the function returns.
    CCursorEspera cursor;
    ::CarregarBloco(m_Estado, bloco, ProcessarMensagensDescartandoEntrada);
    // The block asked for is the current one, also when the library could not gather it (it then shows
    // no rows).
    m_Estado.blocoAtual = bloco;
}

// The counters come from the page MontarPaginaTabela built, not from m_Pagina. The page shows
// one-based: index 0 shows as 1.
void TTelaTabela::MostrarPagina() {
    const T_PAGINA_TABELA pagina =
        MontarPaginaTabela(m_Estado, m_Pagina, m_CasasDecimais, CFormatoNumerico::ObterSeparadorDecimal());
    m_Modelo->DefinirPagina(pagina);
    LabelTotal->setText(QString::number(pagina.paginas));
    LabelAtual->setText(QString::number(pagina.pagina + 1));
    LabelBlocoAtual->setText(QString::number(pagina.bloco));
    LabelBlocoTotal->setText(QString::number(pagina.blocos));
}

void TTelaTabela::Navegar(QPushButton* botao, TComandoTabela comando) {
    CEntradaBloqueada bloqueio;
    // Focus is saved first, because disabling a focused button moves focus elsewhere; it is given
    // back at the end.
    const bool comFoco = botao->hasFocus();
    botao->setEnabled(false);
    // Lets the disabled button be painted before the work starts, while any input waiting
    // meanwhile is thrown away.
    ProcessarMensagensDescartandoEntrada();
    {
        CCursorEspera cursor;
        try {
            // NavegarTabela moves m_Pagina and m_Estado. When it needs another block it calls the
            // lambda, which loads the block m_Estado.blocoAtual names at that moment.
            NavegarTabela(comando, m_Pagina, m_Estado, [this] { CarregarBloco(m_Estado.blocoAtual); });
            MostrarPagina();
        } catch (...) {
            // A failed step leaves the page as far as it got; the buttons work again below.
            MostrarPagina();
        }
    }
    botao->setEnabled(true);
    if (comFoco) botao->setFocus();
    // Clicks that queued up during the work are thrown away while input is still blocked.
    ProcessarMensagensDescartandoEntrada();
}

void TTelaTabela::SpeedButton2Click() { Navegar(SpeedButton2, TComandoTabela::Primeira); }
void TTelaTabela::SpeedButton1Click() { Navegar(SpeedButton1, TComandoTabela::Voltar100); }
void TTelaTabela::ButtonVoltarClick() { Navegar(ButtonVoltar, TComandoTabela::Anterior); }
void TTelaTabela::ButtonAvancarClick() { Navegar(ButtonAvancar, TComandoTabela::Proxima); }
void TTelaTabela::SpeedButton3Click() { Navegar(SpeedButton3, TComandoTabela::Avancar100); }
void TTelaTabela::SpeedButton4Click() { Navegar(SpeedButton4, TComandoTabela::Ultima); }

void TTelaTabela::Image2Click() { close(); }
