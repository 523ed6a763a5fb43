/*
 * Builds the virtual-channel page: an editor for one channel, of the form tag = operand A,
 * operator, operand B (or a constant in B's place), and a table of the channels defined so far.
 * The loader, MostrarCanaisVirtuais, refills the operand lists from the enabled channels, rewrites
 * the table using m_Linhas (table row to slot), and shows the first channel. The user's picks in
 * operand A and operator run two change handlers that keep operator, operand B and the constant
 * edit consistent; they remember the last operator in OperadorVirtualAnterior. Add, remove and
 * remove-all change the working copy, hand the virtual section to the manager at once, and reload
 * the page through the window. The page sets no forward or commit hook.
 */
#include "editor/Paginavirtual.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Registradoresdispositivo.h"
#include "editor/Controlescanais.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Verificacampos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace ControlesCanais;

namespace {

using RegistradoresDispositivo::CaracteresTag;
using RegistradoresDispositivo::CaracteresUnidade;
// Length caps: 10 characters for the error-value edit and 8 for the constant edit.
constexpr int MaximoCaracteresErro = 10;
constexpr int MaximoCaracteresConstante = 8;
// Column indexes of the table: tag, the "=" sign, and the description of the expression.
constexpr int ColunaTag = 0;
constexpr int ColunaIgual = 1;
constexpr int ColunaDescricao = 2;
// Operator list items with a rule of their own.
constexpr int ItemConstante = OpConstante - 1;
// The operator list starts at code 1, so an operator's item is its code minus one. For example,
// OpSoma is shown at list index OpSoma - 1.
constexpr int ItemSoma = OpSoma - 1;
constexpr int ItemRaizQuadrada = OpRaizQuadrada - 1;
constexpr int ItemContagem = OpContagem - 1;

}  // namespace

void CriarPaginaCanaisVirtuais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaCanaisVirtuais(tela, painel, ganchos);
}

CPaginaCanaisVirtuais::CPaginaCanaisVirtuais(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaCanaisVirtuais"));

    // The channel editor
    GroupBox32 = CriarGrupo(painel, "GroupBox32", QString(), QRect(16, 46, 638, 150));
    LabeledEditTagVirtual =
        CriarEdit(GroupBox32, "LabeledEditTagVirtual", QStringLiteral("Tag"), QRect(14, 42, 120, 24), CaracteresTag);
    CFiltroTecla::Instalar(LabeledEditTagVirtual, CFiltroTecla::Tipo::Tag);
    // Each warning sign sits beside its field: Image75 tag, Image82 operand A, Image76 operand B
    // or constant, Image77 unit, Image81 error value. ValidarCanalVirtual hides all of them before
    // its checks.
    tela.CriarSinalAviso(GroupBox32, QStringLiteral("Image75"), 137, 45);
    Label39 = CriarRotulo(GroupBox32, "Label39", QStringLiteral("="), QRect(158, 45, 12, 18));
    Label9 = CriarRotulo(GroupBox32, "Label9", QStringLiteral("Canal 1"), QRect(174, 22, 120, 18));
    ComboBoxCanal1Virtual = Criar<QComboBox>(GroupBox32, "ComboBoxCanal1Virtual", QRect(174, 41, 130, 26));
    tela.CriarSinalAviso(GroupBox32, QStringLiteral("Image82"), 307, 45);
    Label30 = CriarRotulo(GroupBox32, "Label30", QStringLiteral("Operador"), QRect(330, 22, 120, 18));
    // The operator list starts on the sum item.
    ComboBoxOperadorVirtual =
        CriarLista(GroupBox32, "ComboBoxOperadorVirtual", ItensOperadoresVirtuais(), ItemSoma, QRect(330, 41, 130, 26));
    Label29 = CriarRotulo(GroupBox32, "Label29", QStringLiteral("Canal 2"), QRect(476, 22, 120, 18));
    ComboBoxCanal2Virtual = Criar<QComboBox>(GroupBox32, "ComboBoxCanal2Virtual", QRect(476, 41, 130, 26));
    // The constant takes operand B's place.
    LabeledEdit10 = CriarEdit(GroupBox32, "LabeledEdit10", QStringLiteral("Valor"), QRect(476, 42, 130, 24),
                              MaximoCaracteresConstante);
    // The constant edit occupies the same place as operand B's list; MostrarOperandoB decides
    // which of the two shows.
    LabeledEdit10->hide();
    CFiltroTecla::Instalar(LabeledEdit10, CFiltroTecla::Tipo::Decimal);
    tela.CriarSinalAviso(GroupBox32, QStringLiteral("Image76"), 609, 45);

    LabeledEditUnidadeVirtual = CriarEdit(GroupBox32, "LabeledEditUnidadeVirtual", QStringLiteral("Unidade"),
                                          QRect(14, 102, 120, 24), CaracteresUnidade);
    tela.CriarSinalAviso(GroupBox32, QStringLiteral("Image77"), 137, 105);
    LabeledEditErroVirtual = CriarEdit(GroupBox32, "LabeledEditErroVirtual", QStringLiteral("Valor de erro"),
                                       QRect(174, 102, 130, 24), MaximoCaracteresErro);
    // The default error value is -1, and the loader puts it back on each load.
    LabeledEditErroVirtual->setText(QStringLiteral("-1"));
    CFiltroTecla::Instalar(LabeledEditErroVirtual, CFiltroTecla::Tipo::DecimalVirgula);
    tela.CriarSinalAviso(GroupBox32, QStringLiteral("Image81"), 307, 105);
    Label31 = CriarRotulo(GroupBox32, "Label31", QStringLiteral("Casas decimais"), QRect(330, 82, 120, 18));
    QStringList casas;
    // The items are "0" to "NumCasasDecimaisVirtual - 1", so each item's index equals its text;
    // MostrarCanal selects the item by text.
    for (int i = 0; i < NumCasasDecimaisVirtual; ++i) casas << QString::number(i);
    ComboBoxDecimaisVirtual = CriarLista(GroupBox32, "ComboBoxDecimaisVirtual", casas, 0, QRect(330, 101, 70, 26));
    SpeedButtonAddCanalVirtual = CriarBotaoPagina(GroupBox32, "SpeedButtonAddCanalVirtual", QStringLiteral("Adicionar"),
                                                  QRect(476, 98, 130, 32));

    // The channels
    GroupBox31 = CriarGrupo(painel, "GroupBox31", QStringLiteral("Canais"), QRect(16, 202, 638, 248));
    StringGridVirtuais = Criar<QTableWidget>(GroupBox31, "StringGridVirtuais", QRect(10, 22, 618, 180));
    StringGridVirtuais->setColumnCount(3);
    // The table always has NumCanaisVirtuais rows. Channels fill the top rows and the rest stay
    // blank, so a row number is not a slot number; m_Linhas maps rows to slots.
    StringGridVirtuais->setRowCount(int(NumCanaisVirtuais));
    StringGridVirtuais->setHorizontalHeaderLabels(
        {QStringLiteral("Tag"), QStringLiteral("="), tela.Mensagem(QStringLiteral("msgInfoDescricao"))});
    StringGridVirtuais->verticalHeader()->hide();
    StringGridVirtuais->verticalHeader()->setDefaultSectionSize(22);
    StringGridVirtuais->setColumnWidth(ColunaTag, 119);
    StringGridVirtuais->setColumnWidth(ColunaIgual, 15);
    StringGridVirtuais->setColumnWidth(ColunaDescricao, 283);
    StringGridVirtuais->horizontalHeader()->setStretchLastSection(true);
    StringGridVirtuais->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridVirtuais->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table only displays; every change goes through the editor above and the buttons.
    StringGridVirtuais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SpeedButtonRemVirtual =
        CriarBotaoPagina(GroupBox31, "SpeedButtonRemVirtual", QStringLiteral("&Remover"), QRect(10, 208, 130, 32));
    BitBtnRemoverTudoVirtual = CriarBotaoPagina(GroupBox31, "BitBtnRemoverTudoVirtual", QStringLiteral("&Remover tudo"),
                                                QRect(148, 208, 130, 32));

    QWidget* janela = &tela;
    LigarBotao(janela, SpeedButtonAddCanalVirtual, [this] { SpeedButtonAddCanalVirtualClick(); });
    LigarBotao(janela, SpeedButtonRemVirtual, [this] { SpeedButtonRemVirtualClick(); });
    LigarBotao(janela, BitBtnRemoverTudoVirtual, [this] { BitBtnRemoverTudoVirtualClick(); });
    // Only the user's choices run the list rules; the page sets the lists without them.
    connect(ComboBoxCanal1Virtual, &QComboBox::activated, this,
            [this, janela] { ExecutarProtegido(janela, [this] { ComboBoxCanal1VirtualChange(); }); });
    // Only `activated` is connected, and it fires only on the user's pick. The page's own
    // setCurrentIndex calls therefore never run these rules.
    connect(ComboBoxOperadorVirtual, &QComboBox::activated, this,
            [this, janela] { ExecutarProtegido(janela, [this] { ComboBoxOperadorVirtualChange(); }); });
    connect(StringGridVirtuais, &QTableWidget::cellClicked, this,
            [this, janela] { ExecutarProtegido(janela, [this] { StringGridVirtuaisClick(); }); });
    // The table's keys run the same handler as a click on a cell.
    new CTeclasLista(StringGridVirtuais,
                     [this, janela] { ExecutarProtegido(janela, [this] { StringGridVirtuaisClick(); }); });

    ganchos.Preencher = [this] { MostrarCanaisVirtuais(); };
    // The channel and row counters go back to zero for each showing, before the loader recounts
    // them.
    ganchos.Reiniciar = [this] {
        NumeroCanaisVirtuais = 0;
        NumeroLinhasVirtuais = 0;
    };
}

// This text is the last item of operand A's full list. Choosing it is how the page tells a
// constant channel apart from the others.
QString CPaginaCanaisVirtuais::TextoConstante() const {
    return m_Tela.Mensagem(QStringLiteral("msgInfoConfg_Val_Const"));
}

// The form carries operand B's visibility and enabled state, so the checks know whether B, the
// constant or neither applies. isVisibleTo(GroupBox32) answers the same whether or not the page is
// on screen.
T_form_canal_virtual CPaginaCanaisVirtuais::ObterForm() const {
    T_form_canal_virtual form;
    form.tag = LabeledEditTagVirtual->text();
    form.canal1 = ComboBoxCanal1Virtual->currentText();
    form.operador = ComboBoxOperadorVirtual->currentIndex();
    form.canal2 = ComboBoxCanal2Virtual->currentText();
    form.canal2Visivel = ComboBoxCanal2Virtual->isVisibleTo(GroupBox32);
    form.canal2Habilitado = ComboBoxCanal2Virtual->isEnabled();
    form.constanteVisivel = LabeledEdit10->isVisibleTo(GroupBox32);
    form.constante = LabeledEdit10->text();
    form.unidade = LabeledEditUnidadeVirtual->text();
    form.valorErro = LabeledEditErroVirtual->text();
    // An empty selection (-1) is read as 0 decimal places.
    form.casasDecimais = std::max(0, ComboBoxDecimaisVirtual->currentIndex());
    return form;
}

// Matching is exact and case-sensitive. Empty text, or text not in the list, leaves nothing
// selected (-1). Signals are blocked, so the list rules do not run.
void CPaginaCanaisVirtuais::SelecionarPorTexto(QComboBox* lista, const QString& texto) {
    const QSignalBlocker bloqueio(lista);
    lista->setCurrentIndex(texto.isEmpty() ? -1 : lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The list and the edit overlap, so whichever is shown is raised above the other.
void CPaginaCanaisVirtuais::MostrarOperandoB(bool canal2, bool constante) {
    ComboBoxCanal2Virtual->setVisible(canal2);
    Label29->setVisible(canal2);
    LabeledEdit10->setVisible(constante);
    if (canal2) ComboBoxCanal2Virtual->raise();
    if (constante) LabeledEdit10->raise();
}

// clearContents deletes the table's items, so each cell gets a new item the first time it is
// written after a clear.
void CPaginaCanaisVirtuais::EscreverLinha(int linha, const T_canal_virtual& canal) {
    const QString textos[] = {canal.Tag, QStringLiteral("="),
                              DescricaoCanalVirtual(canal, m_Tela.Mensagem(QStringLiteral("msgRaizQuadrada")),
                                                    m_Tela.Mensagem(QStringLiteral("msgContador")))};
    for (int coluna = 0; coluna < 3; ++coluna) {
        QTableWidgetItem* item = StringGridVirtuais->item(linha, coluna);
        if (!item) {
            item = new QTableWidgetItem;
            StringGridVirtuais->setItem(linha, coluna, item);
        }
        item->setText(textos[coluna]);
    }
}

void CPaginaCanaisVirtuais::DefinirLinhaAtual(int linha) {
    const QSignalBlocker bloqueio(StringGridVirtuais);
    // The row is clamped into the table, so -1 becomes row 0. Signals are blocked, so moving the
    // current row does not show a channel.
    StringGridVirtuais->setCurrentCell(std::clamp(linha, 0, StringGridVirtuais->rowCount() - 1), ColunaTag);
}

// Keeps operand A's choice across the refill: the current text is saved, the list becomes the
// enabled tags plus the constant item, and the text is selected again. A tag that is no longer
// listed leaves nothing selected.
void CPaginaCanaisVirtuais::PreencherListaCanais() {
    const QString atual = ComboBoxCanal1Virtual->currentText();
    {
        const QSignalBlocker bloqueio(ComboBoxCanal1Virtual);
        ComboBoxCanal1Virtual->clear();
        ComboBoxCanal1Virtual->addItems(TagsCanaisHabilitados(m_Tela.CopiaTrabalho()));
        ComboBoxCanal1Virtual->addItem(TextoConstante());
    }
    SelecionarPorTexto(ComboBoxCanal1Virtual, atual);
}

// For counting: only enabled digital tags, with no constant item.
void CPaginaCanaisVirtuais::PreencherListaCanaisDigitais() {
    const QString atual = ComboBoxCanal1Virtual->currentText();
    {
        const QSignalBlocker bloqueio(ComboBoxCanal1Virtual);
        ComboBoxCanal1Virtual->clear();
        ComboBoxCanal1Virtual->addItems(TagsCanaisDigitaisHabilitados(m_Tela.CopiaTrabalho()));
    }
    SelecionarPorTexto(ComboBoxCanal1Virtual, atual);
}

void CPaginaCanaisVirtuais::MostrarCanaisVirtuais() {
    const T_configuracao& copia = m_Tela.CopiaTrabalho();
    {
        const QSignalBlocker b1(ComboBoxCanal1Virtual), b2(ComboBoxCanal2Virtual);
        ComboBoxCanal1Virtual->clear();
        ComboBoxCanal2Virtual->clear();
        const QStringList tags = TagsCanaisHabilitados(copia);
        ComboBoxCanal1Virtual->addItems(tags);
        ComboBoxCanal2Virtual->addItems(tags);
        ComboBoxCanal1Virtual->addItem(TextoConstante());
        // Nothing is chosen for the user: an operand must be picked.
        ComboBoxCanal1Virtual->setCurrentIndex(-1);
        ComboBoxCanal2Virtual->setCurrentIndex(-1);
    }
    // Tag-to-type map. It is passed to ArmazenarCanalVirtual, and each new virtual tag is added to
    // it.
    TiposCanaisVirtuais = MapaTiposCanais(copia);
    // The description header is taken from the messages again at each load.
    StringGridVirtuais->setHorizontalHeaderItem(
        ColunaDescricao, new QTableWidgetItem(m_Tela.Mensagem(QStringLiteral("msgInfoDescricao"))));
    StringGridVirtuais->clearContents();
    LabeledEditTagVirtual->clear();
    LabeledEditUnidadeVirtual->clear();
    LabeledEditErroVirtual->setText(QStringLiteral("-1"));

    // One row per channel, in slot order; a file may leave slots between channels empty, and they stay so.
    m_Linhas = LinhasVirtuais(copia.CanaisVirtuais);
    for (std::size_t r = 0; r < m_Linhas.size(); ++r)
        EscreverLinha(int(r), copia.CanaisVirtuais.Canais[std::size_t(m_Linhas[r])]);
    // Both counters start equal to the number of rows shown.
    NumeroCanaisVirtuais = NumeroLinhasVirtuais = int(m_Linhas.size());

    // Operands that name tags which no longer exist are listed in one message, and the load goes
    // on regardless.
    const QStringList inexistentes = OperandosInexistentes(copia);
    if (!inexistentes.isEmpty())
        CCaixaDialogo::Mensagem(
            &m_Tela, m_Tela.Mensagem(QStringLiteral("msgCanaisEmUsoVirtuais")) + ListarTagsInexistentes(inexistentes));

    // With no channels the editor stays cleared, as set just above.
    if (!m_Linhas.empty()) MostrarCanal(m_Linhas.front());
    // Starting point for the operator restored by ComboBoxCanal1VirtualChange.
    OperadorVirtualAnterior = ComboBoxOperadorVirtual->currentIndex();
}

// Three display cases. A constant channel gets the full list with the constant item chosen, a
// locked operator and the constant edit in B's place. A counting channel gets the digital tags in
// A and no operand B. Any other channel gets both operand lists and its operator.
void CPaginaCanaisVirtuais::MostrarCanal(int slot) {
    const T_exibicao_canal_virtual e =
        ExibicaoCanalVirtual(m_Tela.CopiaTrabalho().CanaisVirtuais.Canais[std::size_t(slot)]);
    LabeledEditTagVirtual->setText(e.tag);
    // The operator list stays blocked until the method returns, so setting it runs no rules.
    const QSignalBlocker bloqueio(ComboBoxOperadorVirtual);
    if (e.constante) {
        PreencherListaCanais();
        {
            const QSignalBlocker b(ComboBoxCanal1Virtual);
            // The constant item is always the last one in the full list.
            ComboBoxCanal1Virtual->setCurrentIndex(ComboBoxCanal1Virtual->count() - 1);
        }
        ComboBoxOperadorVirtual->setCurrentIndex(ItemConstante);
        ComboBoxOperadorVirtual->setEnabled(false);
        MostrarOperandoB(false, true);
        LabeledEdit10->setText(e.constante2);
    } else if (e.contagem) {
        PreencherListaCanaisDigitais();
        SelecionarPorTexto(ComboBoxCanal1Virtual, e.canal1);
        ComboBoxOperadorVirtual->setCurrentIndex(ItemContagem);
        ComboBoxOperadorVirtual->setEnabled(true);
        MostrarOperandoB(false, false);
        SelecionarPorTexto(ComboBoxCanal2Virtual, e.canal2);
    } else {
        PreencherListaCanais();
        SelecionarPorTexto(ComboBoxCanal1Virtual, e.canal1);
        // A code outside the list (a damaged file) selects no operator.
        ComboBoxOperadorVirtual->setCurrentIndex(e.operador);
        ComboBoxOperadorVirtual->setEnabled(true);
        MostrarOperandoB(true, false);
        SelecionarPorTexto(ComboBoxCanal2Virtual, e.canal2);
    }
    // Operand B can be chosen for every operator with two operands.
    ComboBoxCanal2Virtual->setEnabled(e.operador != ItemRaizQuadrada);
    LabeledEditUnidadeVirtual->setText(e.unidade);
    LabeledEditErroVirtual->setText(e.valorErro);
    // If the channel's decimals are not in the list, nothing is selected, and ObterForm then reads
    // 0.
    SelecionarPorTexto(ComboBoxDecimaisVirtual, e.casasDecimais);
}

// Runs when the user picks operand A. For a count, only the controls are made consistent again.
// For a tag, a previous constant operator becomes the sum; otherwise the remembered operator
// returns, for example item 3 stays item 3. For the constant item, the operator is locked to the
// constant.
void CPaginaCanaisVirtuais::ComboBoxCanal1VirtualChange() {
    const QSignalBlocker bloqueio(ComboBoxOperadorVirtual);
    if (ComboBoxOperadorVirtual->currentIndex() == ItemContagem) {
        OperadorVirtualAnterior = ItemContagem;
        ComboBoxOperadorVirtual->setEnabled(true);
        MostrarOperandoB(false, false);
    } else if (ComboBoxCanal1Virtual->currentText() != TextoConstante()) {
        // Leaving the constant brings back the sum rather than the remembered operator.
        int item = ComboBoxOperadorVirtual->currentIndex() == ItemConstante ? ItemSoma : OperadorVirtualAnterior;
        // No operator remembered (the channel shown had none a list knows): the first of two operands.
        if (item < 0 || item == ItemConstante) item = ItemSoma;
        ComboBoxOperadorVirtual->setCurrentIndex(item);
        OperadorVirtualAnterior = ComboBoxOperadorVirtual->currentIndex();
        ComboBoxOperadorVirtual->setEnabled(true);
        MostrarOperandoB(true, false);
    } else {
        // Picking the constant item in A forces the constant operator and the constant edit.
        ComboBoxOperadorVirtual->setCurrentIndex(ItemConstante);
        OperadorVirtualAnterior = ItemConstante;
        ComboBoxOperadorVirtual->setEnabled(false);
        MostrarOperandoB(false, true);
    }
}

void CPaginaCanaisVirtuais::ComboBoxOperadorVirtualChange() {
    // Every operator change starts from the full list; counting then swaps in the digital list.
    // Each refill keeps A's text if that tag is still listed.
    PreencherListaCanais();
    const int item = ComboBoxOperadorVirtual->currentIndex();
    if (item == ItemConstante) {
        {
            const QSignalBlocker b(ComboBoxCanal1Virtual);
            ComboBoxCanal1Virtual->setCurrentIndex(ComboBoxCanal1Virtual->count() - 1);
        }
        // Puts the constant in A, then reuses A's rules, which take the constant branch because
        // A's text is now the constant item.
        ComboBoxCanal1VirtualChange();
    } else if (item == ItemRaizQuadrada) {
        // The square root has one operand: B stays where it is, but cannot be chosen.
        ComboBoxCanal2Virtual->setEnabled(false);
    } else if (item == ItemContagem) {
        MostrarOperandoB(false, false);
        PreencherListaCanaisDigitais();
    } else {
        MostrarOperandoB(true, LabeledEdit10->isVisibleTo(GroupBox32));
        ComboBoxCanal2Virtual->setEnabled(true);
        ComboBoxCanal2Virtual->raise();
    }
    // The operator after these rules becomes the one to restore later.
    OperadorVirtualAnterior = ComboBoxOperadorVirtual->currentIndex();
}

void CPaginaCanaisVirtuais::StringGridVirtuaisClick() {
    const int linha = StringGridVirtuais->currentRow();
    // Nothing but a row that shows a channel: an empty row, or one whose tag no slot holds any more,
    // leaves the editor as it is.
    if (linha < 0 || std::size_t(linha) >= m_Linhas.size()) return;
    const int slot = m_Linhas[std::size_t(linha)];
    const T_canal_virtual& canal = m_Tela.CopiaTrabalho().CanaisVirtuais.Canais[std::size_t(slot)];
    const QTableWidgetItem* item = StringGridVirtuais->item(linha, ColunaTag);
    // The slot must still hold an enabled channel whose tag matches the row's text.
    if (!canal.CanalHabilitado || !item || canal.Tag != item->text()) return;
    MostrarCanal(slot);
    // The operator rules then run once on the channel just shown, for example to lock operand B
    // for a square root.
    ComboBoxOperadorVirtualChange();
}

// The window reloads the page from the manager's data.
void CPaginaCanaisVirtuais::RecarregarDoGerenciador() { m_Tela.MostrarCanaisVirtuais(); }

void CPaginaCanaisVirtuais::SpeedButtonAddCanalVirtualClick() {
    // The table is full once its rows reach NumCanaisVirtuais.
    if (NumeroLinhasVirtuais >= int(NumCanaisVirtuais)) {
        CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoPrincipalVirtualExist")));
        return;
    }
    // Checks the texts of the whole panel first; a failure stops the add.
    if (!m_Tela.VerificarTextosDispositivo(m_Tela.ObterPainel(PaginaCanaisVirtuais))) return;
    const QString tag = LabeledEditTagVirtual->text();
    // A true result means the tag is refused, so the add stops here.
    if (m_Tela.ValidarTagUnico(tag, QString::fromLatin1(SecaoCanaisVirtuais), IndiceCanalNovo)) return;
    if (!ValidarCanalVirtual()) return;
    // The new channel's row becomes the current one.
    const int slot = SlotVirtualComTag(m_Tela.CopiaTrabalho().CanaisVirtuais, tag);
    for (std::size_t r = 0; r < m_Linhas.size(); ++r)
        if (m_Linhas[r] == slot) DefinirLinhaAtual(int(r));
}

bool CPaginaCanaisVirtuais::ValidarCanalVirtual() {
    // Warnings from an earlier attempt are cleared before the new checks.
    for (const char* sinal : {"Image75", "Image82", "Image76", "Image81", "Image77"})
        m_Tela.OcultarSinal(QString::fromLatin1(sinal));
    const T_form_canal_virtual form = ObterForm();
    const T_resultado_pagina campos = VerificarCamposCanalVirtual(form);
    if (!campos.aceito) return m_Tela.RecusarCampo(campos);
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    // A tag that is already a virtual channel is refused at the tag field.
    if (SlotVirtualComTag(copia.CanaisVirtuais, form.tag) >= 0) {
        CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoCanalExistente")));
        return m_Tela.RecusarCampo(
            T_resultado_pagina::Recusado(QStringLiteral("msgHelp14"), QStringLiteral("Image75")));
    }
    float valorErro = 0;
    // The error value must read as a number; otherwise the refusal points to its field.
    if (!LerValorErroVirtual(form.valorErro, valorErro))
        return m_Tela.RecusarCampo(
            T_resultado_pagina::Recusado(QStringLiteral("msgHelp05"), QStringLiteral("Image81")));
    // A negative result from the store stops the add, with no further message here.
    if (ArmazenarCanalVirtual(copia, form, valorErro, TextoConstante(), TiposCanaisVirtuais) < 0) return false;
    // The new tag is recorded as virtual, so later operand checks know its type.
    TiposCanaisVirtuais[form.tag] = tcVirtual;
    ++NumeroCanaisVirtuais;
    // The working copy's virtual section goes to the manager at once, before the reload that reads
    // it back.
    m_Tela.Gerenciador().DefinirCanaisVirtuais(copia.CanaisVirtuais);
    RecarregarDoGerenciador();
    return true;
}

void CPaginaCanaisVirtuais::SpeedButtonRemVirtualClick() {
    const int linha = StringGridVirtuais->currentRow();
    // Acts only on a row that shows a channel.
    if (NumeroLinhasVirtuais <= 0 || linha < 0 || std::size_t(linha) >= m_Linhas.size()) return;
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const int slot = m_Linhas[std::size_t(linha)];
    const QTableWidgetItem* item = StringGridVirtuais->item(linha, ColunaTag);
    const T_canal_virtual& canal = copia.CanaisVirtuais.Canais[std::size_t(slot)];
    if (!item || !canal.CanalHabilitado || canal.Tag != item->text()) return;
    // A channel that another channel uses as an operand stays, and the user is told why.
    if (VerificarCanalVirtualEmUso(copia.CanaisVirtuais, canal.Tag)) {
        CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoConfgErrRemVirt")));
        return;
    }
    const int linhasAntes = int(m_Linhas.size());
    const bool ultima = linha == linhasAntes - 1;
    // Removal can move the channels after the removed one into other slots; `mapa` records where
    // each slot went.
    const T_mapa_slots mapa = RemoverCanalVirtual(copia.CanaisVirtuais, slot);
    // Logging flags and every reference (other virtual channels, alarms) follow the channels that moved,
    // here and in the manager.
    AplicarMovimentoCanais(copia, tcVirtual, mapa);
    AplicarMovimentoCanais(m_Tela.Gerenciador(), tcVirtual, mapa);
    m_Tela.Gerenciador().DefinirCanaisVirtuais(copia.CanaisVirtuais);
    RecarregarDoGerenciador();
    // Keeps the selection near the removed row. With 5 rows, removing row 4 (the last) selects row
    // 3; removing row 2 keeps row 2, which now shows the next channel; removing the only row
    // selects row 0.
    DefinirLinhaAtual(ultima && linhasAntes > 1 ? linha - 1 : linha);
}

void CPaginaCanaisVirtuais::BitBtnRemoverTudoVirtualClick() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const T_mapa_slots mapa = RemoverTodosCanaisVirtuais(copia.CanaisVirtuais);
    // No alarm may go on naming a virtual channel: a channel added later would take its slot.
    AplicarMovimentoCanais(copia, tcVirtual, mapa);
    AplicarMovimentoCanais(m_Tela.Gerenciador(), tcVirtual, mapa);
    StringGridVirtuais->clearContents();
    NumeroLinhasVirtuais = 0;
    // The table is cleared and the first row made current before the reload.
    DefinirLinhaAtual(0);
    m_Tela.Gerenciador().DefinirCanaisVirtuais(copia.CanaisVirtuais);
    RecarregarDoGerenciador();
}
