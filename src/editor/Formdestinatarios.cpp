/*
 * A dialog that edits a list of recipient addresses and, for each entry, remembers where it came
 * from: its index in the list handed in, or -1 when it was added here. DefinirDestinatarios stores
 * the list and its origins. FormShow then copies both into the list box, keeping each origin in
 * the item's PapelOrigem data. Additions check the address and the current count before appending
 * an item with origin -1. Removals delete the selected items and then rebuild m_Destinatarios and
 * m_Origens from the list box. "Fechar", Escape and the title bar's close button all go through
 * Concluir and end with Accepted.
 */
#include "editor/Formdestinatarios.h"

#include "core/Registradoresdispositivo.h"
#include "editor/Regrasethernet.h"
#include "lang/Gerenciadoridioma.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Fixed client size. The list box height (Altura - 20) and the "Fechar" button's top (Altura - 40)
// are derived from it.
constexpr int Largura = 427;
constexpr int Altura = 243;
// Where each entry of the list box came from: its position in the list handed in, -1 when added here.
constexpr int PapelOrigem = Qt::UserRole;

QPushButton* CriarBotaoLista(QWidget* pai, const char* nome, const QString& texto, const QString& imagem,
                             QRect geometria) {
    QPushButton* botao = CriarBotao(pai, QString::fromLatin1(nome), texto, imagem);
    botao->setGeometry(geometria);
    // Enter in the address field adds the address; it must not press a button and close the dialog.
    botao->setAutoDefault(false);
    return botao;
}

}  // namespace

// Fixed-size frame with a title and close button only. The constructor builds the widgets and
// wires them; the dialog holds no list until DefinirDestinatarios and a show fill it.
TTelaDestinatarios::TTelaDestinatarios(const T_servicos_telas& servicos, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_Servicos(servicos) {
    // Stays on top: it is opened from the editor, which is kept above the other windows.
    setObjectName(QStringLiteral("TelaDestinatarios"));
    setWindowTitle(QString::fromUtf8("Lista de Destinatários"));
    setFixedSize(Largura, Altura);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, Largura, Altura);

    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(10, 10, 240, Altura - 20);
    // Extended selection lets several addresses be picked, and RemoverSelecionados deletes every
    // selected item at once.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A custom menu policy makes the list box emit customContextMenuRequested, which opens
    // PopupMenu1.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches the "." key typed in the list box (see eventFilter).
    ListBox1->installEventFilter(this);

    LabeledEdit1 = new CEditRotulado(QStringLiteral("Email"), GroupBox1);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setGeometry(262, 34, 134, 24);
    // The device keeps a recipient in a name's registers.
    LabeledEdit1->setMaxLength(RegistradoresDispositivo::CaracteresNome);

    Image28 = new QLabel(GroupBox1);
    Image28->setObjectName(QStringLiteral("Image28"));
    Image28->setGeometry(400, 37, 18, 18);
    Image28->setPixmap(ObterImagem(QStringLiteral("Aviso")));
    // The warning stays hidden until an address is refused as invalid.
    Image28->hide();

    SpeedButton2 = CriarBotaoLista(GroupBox1, "SpeedButton2", QStringLiteral("&Adicionar"), QStringLiteral("Adicionar"),
                                   QRect(262, 70, 154, 30));
    SpeedButton3 = CriarBotaoLista(GroupBox1, "SpeedButton3", QStringLiteral("&Remover"), QStringLiteral("Remover"),
                                   QRect(262, 106, 154, 30));
    BitBtn1 = CriarBotaoLista(GroupBox1, "BitBtn1", QStringLiteral("&Fechar"), QStringLiteral("Ok"),
                              QRect(262, Altura - 40, 154, 30));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Deletarselecionados1 = PopupMenu1->addAction(QStringLiteral("Deletar selecionados"));
    Deletarselecionados1->setObjectName(QStringLiteral("Deletarselecionados1"));

    // The button and Enter in the address field both run the same addition.
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton2Click(); }); });
    connect(LabeledEdit1, &QLineEdit::returnPressed, this,
            [this] { ExecutarProtegido(this, [this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(Deletarselecionados1, &QAction::triggered, this, [this] { Deletarselecionados1Click(); });
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ponto) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(ponto)); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Origins are simply 0..n-1. For example, three addresses get origins {0, 1, 2}. The list box is
// not touched here; the next non-spontaneous show fills it.
void TTelaDestinatarios::DefinirDestinatarios(const QStringList& destinatarios) {
    m_Destinatarios = destinatarios;
    m_Origens.clear();
    for (qsizetype i = 0; i < destinatarios.size(); ++i) m_Origens << int(i);
}

void TTelaDestinatarios::setVisible(bool visivel) {
    // The dialog is placed only when it goes from hidden to shown, so calling setVisible(true)
    // again does not move it.
    if (visivel && !isVisible()) {
        // Over the window that opened it (the editor), else over the main window.
        QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != this && ativa->isVisible() && !ativa->isMinimized())
            PosicionarJanela(this, ativa->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        else
            CentralizarJanela(this);
    }
    QDialog::setVisible(visivel);
}

void TTelaDestinatarios::showEvent(QShowEvent* evento) {
    // Only shows asked for by the program refill the list. Spontaneous shows from the window
    // system, such as a restore, keep any unsaved edits in the list box.
    if (!evento->spontaneous()) ExecutarProtegido(this, [this] { FormShow(); });
    QDialog::showEvent(evento);
}

void TTelaDestinatarios::FormShow() {
    // With no language service, the texts stay as built and m_Mensagens keeps what it already had.
    if (m_Servicos.Idioma) {
        m_Servicos.Idioma->AplicarIdioma(this);
        m_Mensagens = m_Servicos.Idioma->ObterMensagens();
    }
    // The address field and its warning keep what they showed when the dialog last closed.
    ListBox1->clear();
    for (qsizetype i = 0; i < m_Destinatarios.size(); ++i) {
        auto* item = new QListWidgetItem(m_Destinatarios[i], ListBox1);
        // The guard gives -1 to any entry beyond the stored origins.
        item->setData(PapelOrigem, i < m_Origens.size() ? m_Origens[i] : -1);
    }
}

void TTelaDestinatarios::SpeedButton2Click() {
    const QString endereco = LabeledEdit1->text();
    // The check gets the current count, so a full list is refused even when the address is valid.
    const T_adicao_destinatario adicao = VerificarAdicaoDestinatario(endereco, ListBox1->count());
    if (adicao == T_adicao_destinatario::EnderecoInvalido) {
        // The address stays in the field so the user can correct it.
        Image28->show();
        return;
    }
    Image28->hide();
    if (adicao == T_adicao_destinatario::ListaCheia) {
        CCaixaDialogo::Mensagem(this, m_Mensagens.value(QStringLiteral("msgTelaDestinatariosErrMail")));
        return;
    }
    auto* item = new QListWidgetItem(endereco, ListBox1);
    item->setData(PapelOrigem, -1);
    // The field is cleared only after a successful addition.
    LabeledEdit1->clear();
}

// Deleting a QListWidgetItem takes it out of its list widget, so the rebuild sees only what is
// left. For example, removing b from a(0), b(1), c(2) leaves a(0), c(2).
void TTelaDestinatarios::RemoverSelecionados() {
    LabeledEdit1->clear();
    qDeleteAll(ListBox1->selectedItems());
    ReconstruirLista();
}

void TTelaDestinatarios::SpeedButton3Click() { RemoverSelecionados(); }

void TTelaDestinatarios::Deletarselecionados1Click() { RemoverSelecionados(); }

// Both lists are rebuilt in row order, one entry per row, so they always have the same length.
void TTelaDestinatarios::ReconstruirLista() {
    m_Destinatarios.clear();
    m_Origens.clear();
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QListWidgetItem* item = ListBox1->item(i);
        m_Destinatarios << item->text();
        m_Origens << item->data(PapelOrigem).toInt();
    }
}

// Additions live only in the list box until this rebuild; without it they would not reach
// ObterDestinatarios.
void TTelaDestinatarios::Concluir() {
    LabeledEdit1->clear();
    ReconstruirLista();
}

void TTelaDestinatarios::BitBtn1Click() {
    Concluir();
    accept();
}

// The title bar's close button and Escape close the dialog as "Fechar" does: what the list box shows is
// what the caller gets, additions included.
void TTelaDestinatarios::reject() {
    Concluir();
    // done(Accepted) is used instead of QDialog::reject, so the result is Accepted however the
    // dialog was closed.
    QDialog::done(QDialog::Accepted);
}

bool TTelaDestinatarios::eventFilter(QObject* objeto, QEvent* evento) {
    // A "." typed in the list removes the selected addresses (the list box would otherwise search by it).
    if (objeto == ListBox1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->text() == QStringLiteral(".")) {
        RemoverSelecionados();
        // Returning true consumes the key; every other key and object goes on to the base filter.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
