/*
 * The custom calibration dialog lays out its controls once in the constructor, then works on a
 * copy of one analog channel held in m_Canal. DefinirCanal stores the index and copy. Each showing
 * by the program runs FormShow, which applies the language, takes the messages, and calls
 * MostrarCanal to rebuild m_Grade from the copy. Every add, remove or clear goes through m_Grade,
 * keeps m_Canal.CalibracaoCount equal to m_Grade.Contar(), and repaints the table from the grid's
 * points. Only BitBtnOKClick writes the grid's points back into m_Canal, through Armazenar, before
 * accepting.
 */
#include "editor/Formcalibracaocustomizada.h"

#include "core/Formatonumerico.h"
#include "editor/Validadorcampo.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Imagemclicavel.h"
#include "widgets/Recursosimagens.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

constexpr int LarguraJanela = 580;
constexpr int AlturaJanela = 392;
// The most characters each value field's validator accepts.
constexpr int MaximoCaracteresValor = 10;
// Used both for each row and to size the table, so every point row fits under the header.
constexpr int AlturaLinha = 24;

// Cells are enabled and selectable but not editable, so points change only through the two value
// fields and the buttons.
QTableWidgetItem* Celula(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TTelaCalibracaoCustomizada::TTelaCalibracaoCustomizada(const T_servicos_telas& servicos, QWidget* pai)
    : CDialogoSuave(QStringLiteral("TelaCalibracaoCustomizada"), QSize(LarguraJanela, AlturaJanela), pai),
      m_Servicos(servicos) {
    setWindowTitle(QString::fromUtf8("Calibração Customizada"));
    // Opened from the editor, which stays above the other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    AdvSmoothLabelCalibCustom = CriarTituloJanela(this, QStringLiteral("AdvSmoothLabelCalibCustom"),
                                                  QString::fromUtf8("Calibração Customizada"));

    Label1 = new QLabel(QStringLiteral("CANAL"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 52, 60, 20);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(80, 52, 60, 20);
    // The bold font is taken from Label2's own font, so it keeps the dialog's family and size.
    QFont negrito = Label2->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2->setFont(negrito);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 76, 220, 74);
    LabelTagCanal = new QLabel(GroupBox1);
    LabelTagCanal->setObjectName(QStringLiteral("LabelTagCanal"));
    LabelTagCanal->setGeometry(12, 14, 196, 20);
    CheckBoxCanalHabilitado = new QCheckBox(QStringLiteral("Habilitado"), GroupBox1);
    CheckBoxCanalHabilitado->setObjectName(QStringLiteral("CheckBoxCanalHabilitado"));
    CheckBoxCanalHabilitado->setGeometry(12, 42, 196, 22);

    GroupBoxValores = new QGroupBox(QStringLiteral("Valores"), this);
    GroupBoxValores->setObjectName(QStringLiteral("GroupBoxValores"));
    GroupBoxValores->setGeometry(16, 158, 220, 170);
    LabeledEditPadrao = new CEditRotulado(QString::fromUtf8("Padrão"), GroupBoxValores);
    LabeledEditPadrao->setObjectName(QStringLiteral("LabeledEditPadrao"));
    LabeledEditPadrao->setGeometry(12, 46, 160, 24);
    LabeledEditInstrumento = new CEditRotulado(QStringLiteral("Medido"), GroupBoxValores);
    LabeledEditInstrumento->setObjectName(QStringLiteral("LabeledEditInstrumento"));
    LabeledEditInstrumento->setGeometry(12, 94, 160, 24);
    // Both fields get the decimal key filter, the decimal validator capped at
    // MaximoCaracteresValor, and this dialog as their event filter, which gives Enter its meaning
    // in eventFilter.
    for (CEditRotulado* campo : {LabeledEditPadrao, LabeledEditInstrumento}) {
        CFiltroTecla::Instalar(campo, CFiltroTecla::Tipo::Decimal);
        InstalarValidador(campo, VerificarTextoDecimal, MaximoCaracteresValor);
        campo->installEventFilter(this);
    }
    // Image4 is the warning beside "Padrão" and Image2 the one beside "Medido". Each stays hidden
    // until an Add finds its field empty.
    Image4 = new CImagemClicavel(GroupBoxValores);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(178, 49, 18, 18);
    Image4->setPixmap(ObterImagem(QStringLiteral("Aviso")));
    Image4->hide();
    Image2 = new CImagemClicavel(GroupBoxValores);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(178, 97, 18, 18);
    Image2->setPixmap(ObterImagem(QStringLiteral("Aviso")));
    Image2->hide();
    SpeedButtonAdd = CriarBotao(GroupBoxValores, QStringLiteral("SpeedButtonAdd"), QStringLiteral("&Adicionar"));
    SpeedButtonAdd->setGeometry(12, 130, 62, 28);
    SpeedButtonRem = CriarBotao(GroupBoxValores, QStringLiteral("SpeedButtonRem"), QStringLiteral("&Excluir"));
    SpeedButtonRem->setGeometry(78, 130, 50, 28);
    SpeedButtonRemAll =
        CriarBotao(GroupBoxValores, QStringLiteral("SpeedButtonRemAll"), QStringLiteral("Excluir &tudo"));
    SpeedButtonRemAll->setGeometry(132, 130, 80, 28);
    // None of the three may react to Enter, which eventFilter turns into an Add.
    for (QPushButton* botao : {SpeedButtonAdd, SpeedButtonRem, SpeedButtonRemAll}) botao->setAutoDefault(false);

    // The points, ordered by the indicated value: "#", reference, indicated.
    CustomCalStringGrid = new QTableWidget(int(NumPontosCalibracao), 3, this);
    CustomCalStringGrid->setObjectName(QStringLiteral("CustomCalStringGrid"));
    CustomCalStringGrid->verticalHeader()->hide();
    CustomCalStringGrid->verticalHeader()->setDefaultSectionSize(AlturaLinha);
    // The headers' texts are long for their columns ("Indicação do Instrumento"): they take two lines.
    QHeaderView* cabecalho = CustomCalStringGrid->horizontalHeader();
    cabecalho->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Two text lines plus a margin; for example a line spacing of 16 gives 2 * 16 + 8 = 40 pixels.
    const int alturaCabecalho = 2 * cabecalho->fontMetrics().lineSpacing() + 8;
    cabecalho->setFixedHeight(alturaCabecalho);
    // Height holds every row, the header and a small border; for example ten rows and a 40-pixel
    // header give 240 + 40 + 4 = 284.
    CustomCalStringGrid->setGeometry(250, 52, 313, AlturaLinha * int(NumPontosCalibracao) + alturaCabecalho + 4);
    CustomCalStringGrid->setColumnWidth(0, 32);
    CustomCalStringGrid->setColumnWidth(1, 137);
    CustomCalStringGrid->setColumnWidth(2, 138);
    CustomCalStringGrid->horizontalHeader()->setStretchLastSection(true);
    CustomCalStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CustomCalStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CustomCalStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CustomCalStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CustomCalStringGrid->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QString::fromUtf8("Medida Padrão"), QString::fromUtf8("Indicação do Instrumento")});

    BitBtnOK = CriarBotao(this, QStringLiteral("BitBtnOK"), QStringLiteral("&Aplicar"), QStringLiteral("Ok"));
    BitBtnOK->setGeometry(LarguraJanela - 232, AlturaJanela - 46, 104, 30);
    // As the default button, OK gets Enter only when eventFilter lets the key through, that is,
    // with both value fields empty.
    BitBtnOK->setDefault(true);
    BitBtnCancel =
        CriarBotao(this, QStringLiteral("BitBtnCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BitBtnCancel->setGeometry(LarguraJanela - 120, AlturaJanela - 46, 104, 30);
    BitBtnCancel->setAutoDefault(false);

    // Each button's handler runs inside ExecutarProtegido, as the program's other event handlers
    // do.
    const auto ligar = [this](QPushButton* botao, void (TTelaCalibracaoCustomizada::*tratador)()) {
        connect(botao, &QPushButton::clicked, this,
                [this, tratador] { ExecutarProtegido(this, [this, tratador] { (this->*tratador)(); }); });
    };
    ligar(SpeedButtonAdd, &TTelaCalibracaoCustomizada::SpeedButtonAddClick);
    ligar(SpeedButtonRem, &TTelaCalibracaoCustomizada::SpeedButtonRemClick);
    ligar(SpeedButtonRemAll, &TTelaCalibracaoCustomizada::SpeedButtonRemAllClick);
    ligar(BitBtnOK, &TTelaCalibracaoCustomizada::BitBtnOKClick);
    ligar(BitBtnCancel, &TTelaCalibracaoCustomizada::BitBtnCancelClick);
    // toggled also fires on programmatic changes; MostrarCanal blocks it while loading so the
    // loaded points are not cleared.
    connect(CheckBoxCanalHabilitado, &QCheckBox::toggled, this, [this] { CheckBoxCanalHabilitadoClick(); });
    connect(CustomCalStringGrid, &QTableWidget::cellClicked, this,
            [this](int linha, int) { CustomCalStringGridClick(linha); });

    // Editing stays off until MostrarCanal finds points or the user ticks the box.
    HabilitarEdicao(false);
}

void TTelaCalibracaoCustomizada::DefinirCanal(int indice, const T_canal_analogico& canal) {
    m_Indice = indice;
    m_Canal = canal;
}

void TTelaCalibracaoCustomizada::showEvent(QShowEvent* evento) {
    CDialogoSuave::showEvent(evento);
    // Only a non-spontaneous show (the program calling show) reloads the channel. A show from the
    // window system, such as restoring from minimised, keeps the edits in progress.
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
}

bool TTelaCalibracaoCustomizada::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter in a value field adds the point being typed; only with both fields empty does it reach the
    // default button and apply, so a typed point is never dropped by closing.
    if (evento->type() == QEvent::KeyPress && (objeto == LabeledEditPadrao || objeto == LabeledEditInstrumento)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // One filled field is enough to treat Enter as an Add; the Add then flags the empty field
        // with its warning sign.
        const bool digitado = !LabeledEditPadrao->text().isEmpty() || !LabeledEditInstrumento->text().isEmpty();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && digitado) {
            ExecutarProtegido(this, [this] {
                SpeedButtonAddClick();
                // After a successful insert both fields are empty and focus returns to "Padrão"
                // for the next pair. On a refused pair InserirPonto has already moved focus to the
                // bad field.
                if (LabeledEditPadrao->text().isEmpty()) LabeledEditPadrao->setFocus();
            });
            return true;
        }
    }
    return CDialogoSuave::eventFilter(objeto, evento);
}

void TTelaCalibracaoCustomizada::FormShow() {
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    MostrarCanal();
}

void TTelaCalibracaoCustomizada::MostrarCanal() {
    // The grid writes the values in the user's own decimal notation.
    m_Grade = CGradeCalibracao(CFormatoNumerico::ObterSeparadorDecimal());
    Label2->setText(QString::number(m_Indice + 1));
    LabelTagCanal->setText(m_Canal.Tag);
    LabeledEditPadrao->clear();
    LabeledEditInstrumento->clear();
    Image4->hide();
    Image2->hide();
    CustomCalStringGrid->setHorizontalHeaderLabels({QStringLiteral("#"),
                                                    m_Mensagens.value(QStringLiteral("msgTelaCalib_Med_Padrao")),
                                                    m_Mensagens.value(QStringLiteral("msgTelaCalib_Ind_Instr"))});

    // A channel with at least one point shows as enabled, ticked with its points loaded.
    const bool comPontos = m_Canal.CalibracaoCount >= 1;
    {
        // Blocking the signal keeps CheckBoxCanalHabilitadoClick from running, which would clear
        // the grid just before it is loaded.
        const QSignalBlocker bloqueio(CheckBoxCanalHabilitado);
        CheckBoxCanalHabilitado->setChecked(comPontos);
    }
    HabilitarEdicao(comPontos);
    // At most the ten points the table has, whatever count a file or a device gave; each goes to its
    // place, so the grid comes up ordered by the indicated value.
    if (comPontos) m_Grade.Carregar(m_Canal);
    // The count now matches what the grid actually holds, so it is zero for a channel shown with
    // the box unticked.
    m_Canal.CalibracaoCount = m_Grade.Contar();
    ExibirPontos();
}

void TTelaCalibracaoCustomizada::HabilitarEdicao(bool habilitado) {
    for (QWidget* w : std::initializer_list<QWidget*>{LabeledEditPadrao, LabeledEditInstrumento, SpeedButtonAdd,
                                                      SpeedButtonRem, SpeedButtonRemAll, CustomCalStringGrid})
        w->setEnabled(habilitado);
}

void TTelaCalibracaoCustomizada::ExibirPontos() {
    const QList<T_ponto_calibracao>& pontos = m_Grade.ObterPontos();
    // Every row is rewritten, so rows left behind by a removed or cleared point come out blank.
    for (int linha = 0; linha < int(NumPontosCalibracao); ++linha) {
        const bool ponto = linha < pontos.size();
        CustomCalStringGrid->setItem(linha, 1, Celula(ponto ? pontos[linha].padrao : QString()));
        CustomCalStringGrid->setItem(linha, 2, Celula(ponto ? pontos[linha].medido : QString()));
    }
    NumerarLinhas();
}

void TTelaCalibracaoCustomizada::NumerarLinhas() {
    for (int linha = 0; linha < int(NumPontosCalibracao); ++linha)
        CustomCalStringGrid->setItem(linha, 0,
                                     Celula(linha < m_Grade.Contar() ? QString::number(linha + 1) : QString()));
}

void TTelaCalibracaoCustomizada::LimparGrade() {
    m_Grade.Limpar();
    m_Canal.CalibracaoCount = 0;
    ExibirPontos();
}

bool TTelaCalibracaoCustomizada::InserirPonto() {
    // Only the Inserido outcome clears the fields and repaints. A full grid changes nothing, and
    // an invalid value keeps its text with focus on that field for correction.
    switch (m_Grade.Inserir(LabeledEditPadrao->text(), LabeledEditInstrumento->text())) {
    case ResultadoInsercao::Cheia: return false;
    case ResultadoInsercao::PadraoInvalido: LabeledEditPadrao->setFocus(); return false;
    case ResultadoInsercao::MedidoInvalido: LabeledEditInstrumento->setFocus(); return false;
    case ResultadoInsercao::Inserido: break;
    }
    LabeledEditPadrao->clear();
    LabeledEditInstrumento->clear();
    ExibirPontos();
    return true;
}

void TTelaCalibracaoCustomizada::SpeedButtonAddClick() {
    // A full grid ignores the Add silently.
    if (m_Grade.VerificarCheia()) return;
    // A standard value already in the grid is refused with a message, and nothing else changes.
    if (m_Grade.VerificarPadraoRepetido(LabeledEditPadrao->text())) {
        CCaixaDialogo::Mensagem(this, m_Mensagens.value(QStringLiteral("msgTelaCalib_1")));
        return;
    }
    // Both signs are reset first, then each is shown only for a field that is still empty.
    Image4->hide();
    Image2->hide();
    const bool semPadrao = LabeledEditPadrao->text().isEmpty();
    const bool semMedido = LabeledEditInstrumento->text().isEmpty();
    Image4->setVisible(semPadrao);
    Image2->setVisible(semMedido);
    if (semPadrao || semMedido) return;
    // The count moves only when a point was actually inserted.
    if (InserirPonto()) m_Canal.CalibracaoCount = m_Grade.Contar();
    NumerarLinhas();
}

void TTelaCalibracaoCustomizada::RemoverLinhaSelecionada() {
    // Selection is single and by row, so the first range's top row is the selected row.
    const QList<QTableWidgetSelectionRange> selecao = CustomCalStringGrid->selectedRanges();
    if (selecao.isEmpty()) return;
    // When Remover refuses, for example for a row past the points, the count and the table stay as
    // they are.
    if (!m_Grade.Remover(selecao.first().topRow())) return;
    m_Canal.CalibracaoCount = m_Grade.Contar();
    ExibirPontos();
}

void TTelaCalibracaoCustomizada::SpeedButtonRemClick() { RemoverLinhaSelecionada(); }

void TTelaCalibracaoCustomizada::SpeedButtonRemAllClick() { LimparGrade(); }

void TTelaCalibracaoCustomizada::CheckBoxCanalHabilitadoClick() {
    // Either way the grid starts empty: unticking discards every point.
    LimparGrade();
    // Ticking gives an empty grid ready for editing; unticking leaves the channel with no points
    // and editing disabled.
    HabilitarEdicao(CheckBoxCanalHabilitado->isChecked());
}

void TTelaCalibracaoCustomizada::CustomCalStringGridClick(int linha) {
    // Clicks on the blank rows below the points are ignored. A click on a point copies its pair
    // into the fields.
    if (linha < 0 || linha >= m_Grade.Contar()) return;
    const T_ponto_calibracao& ponto = m_Grade.ObterPontos()[linha];
    LabeledEditPadrao->setText(ponto.padrao);
    LabeledEditInstrumento->setText(ponto.medido);
}

void TTelaCalibracaoCustomizada::BitBtnOKClick() {
    // Only here does the grid reach m_Canal's points, so ObterCanal returns the edited channel
    // after an accept.
    m_Grade.Armazenar(m_Canal);
    accept();
}

void TTelaCalibracaoCustomizada::BitBtnCancelClick() { reject(); }
