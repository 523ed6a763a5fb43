/*
 * Builds the controls the collection panels share, and moves data between them and the
 * collection's types. The list helpers read and fill QListWidget entries: serial numbers, check
 * marks and channel names. CPainelTela is a frame placed at AreaPainel that paints the window's
 * gradient over what lies beneath it.
 */
#include "download/Paineiscoleta.h"

#include "core/Datahora.h"
#include "download/Deviceinterface.h"
#include "download/Regrascoleta.h"
#include "widgets/Controlessuaves.h"
#include "widgets/Criacaocontroles.h"
#include "widgets/Janelasuave.h"
#include "widgets/Recursosimagens.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

using namespace CriacaoControles;

namespace PaineisColeta {

QDateTime ParaDataHora(double valor) { return CDataHora::ParaQDateTime(valor); }
double DeDataHora(const QDateTime& momento) { return CDataHora::DeQDateTime(momento); }

CRotuloSuave* CriarRotuloSuave(QWidget* pai, const QString& nome, const QString& texto, const QRect& area) {
    auto* rotulo = new CRotuloSuave(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setGeometry(area);
    // The text is bold, in the Cores::Titulo1 colour.
    rotulo->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(Cores::Titulo1.name()));
    return rotulo;
}

CEditRotulado* CriarEditPasta(QWidget* pai, const QString& nome, const QString& rotulo, const QRect& area,
                              bool somenteLeitura) {
    CEditRotulado* edit = CriarEdit(pai, nome, rotulo, area);
    edit->setReadOnly(somenteLeitura);
    return edit;
}

QPushButton* CriarBotaoPasta(QWidget* pai, const QString& nome, const QRect& area) {
    QPushButton* botao = CriarBotao(pai, nome, QString(), QStringLiteral("Pasta"));
    botao->setGeometry(area);
    return botao;
}

QListWidget* CriarLista(QWidget* pai, const QString& nome, const QRect& area) {
    auto* lista = Criar<QListWidget>(pai, nome, area);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    return lista;
}

QGroupBox* CriarPagina(QWidget* painel, const QString& nome, const QString& titulo) {
    return CriarGrupo(painel, nome, titulo, AreaPagina);
}

void MostrarPagina(const QList<QGroupBox*>& paginas, QGroupBox* pagina) {
    // Every page but the one given is hidden; a null page hides them all.
    for (QGroupBox* p : paginas) p->setVisible(p == pagina);
    if (pagina) pagina->raise();
}

int ContarMarcados(const QListWidget* lista) {
    int marcados = 0;
    // Each checked item adds 1, since the comparison turns into 0 or 1.
    for (int i = 0; i < lista->count(); ++i) marcados += lista->item(i)->checkState() == Qt::Checked;
    return marcados;
}

bool ObterSerieSelecionada(const QListWidget* lista, int& serie) {
    const QListWidgetItem* item = lista->currentItem();
    // A current item that is not selected counts as no selection.
    if (!item || !item->isSelected()) return false;
    // serie is zeroed before VerificarNomeSerie reads the entry's text into it. Its result is not
    // checked, so true only says an entry is selected.
    serie = 0;
    VerificarNomeSerie(item->text(), &serie);
    return true;
}

void ListarColetas(const QString& pasta, QListWidget* lista) {
    bool existe = false;
    const QStringList series = ListarSeries(pasta, &existe);
    // The list is replaced only when the folder exists; otherwise the old entries stay.
    if (existe) {
        lista->clear();
        lista->addItems(series);
    }
    // The first row is selected whenever the list has entries, old ones included.
    if (lista->count() > 0) lista->setCurrentRow(0);
}

void ListarCanais(const T_LISTA_CANAIS& canais, QListWidget* lista, int marcadosIniciais) {
    // A list with no elements counts as empty, whatever its count says.
    const int quantidade = canais.elementos ? canais.quantidade : 0;
    for (int i = 0; i < quantidade; ++i) {
        auto* item = new QListWidgetItem(NomeElemento(canais.elementos[i]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Items are appended, not replaced. With marcadosIniciais 3, items 0 to 2 are ticked.
        item->setCheckState(i < marcadosIniciais ? Qt::Checked : Qt::Unchecked);
        lista->addItem(item);
    }
}

}  // namespace PaineisColeta

CPainelTela::CPainelTela(QWidget* pai, const QString& nome) : QFrame(pai) {
    setObjectName(nome);
    setGeometry(PaineisColeta::AreaPainel);
}

void CPainelTela::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A vertical gradient from Cores::Fundo1 at the top to Cores::Fundo2 at the bottom covers the
    // whole frame.
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, Cores::Fundo1);
    fundo.setColorAt(1, Cores::Fundo2);
    p.fillRect(rect(), fundo);
}
