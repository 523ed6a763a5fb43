/*
 * The alarms page of the configuration window. It builds the list of alarms, an editor for
 * channel, condition, setpoint and hysteresis, tabs of actions (relays, digital outputs, logging,
 * e-mail recipients, traps) and four buttons. It works on the window's working copy. Each accepted
 * add, modify or removal also hands the alarm table to the configuration manager with
 * DefinirAlarmes. Validation, form building and table edits are done by free functions: the page
 * reads its widgets into a T_form_alarme (ObterForm) and writes one back (MostrarAlarme).
 * MostrarAlarmes, installed as the page's Preencher hook, refills everything. Widgets set by the
 * page have their signals blocked, so handlers run only on the user's changes.
 */
#include "editor/Paginaalarmes.h"

#include "config/Gerenciadorconfiguracao.h"
#include "editor/Controlescanais.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Textoabreviado.h"
#include "widgets/Verificacampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using namespace ControlesCanais;

namespace {

// Longest text accepted by the setpoint and hysteresis fields.
constexpr int MaximoCaracteresValor = 16;

// Reported when the page loads; the text is fixed, not one of the message table.
const char TextoCanaisInexistentes[] = "Os Seguintes canais em uso pelos Alarmes, não existem mais: ";

// Each tab gets a text in the same place below its boxes.
CPaginaAba* CriarAba(CPaginadorAbas* abas, const char* nome, const QString& titulo, const char* nomeTexto,
                     const QString& texto) {
    auto* aba = new CPaginaAba(titulo);
    aba->setObjectName(QString::fromLatin1(nome));
    abas->AdicionarPagina(aba);
    CriarTexto(aba, nomeTexto, texto, QRect(12, 118, 400, 64));
    return aba;
}

void Marcar(QCheckBox* caixa, bool marcada) {
    // Blocking the box's signals keeps the logging rules' toggled handlers from running on the
    // page's own changes.
    const QSignalBlocker bloqueio(caixa);
    caixa->setChecked(marcada);
}

}  // namespace

// The page is a QObject child of the panel, so the panel owns it and deletes it with itself.
void CriarPaginaAlarmes(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaAlarmes(tela, painel, ganchos);
}

CPaginaAlarmes::CPaginaAlarmes(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaAlarmes"));

    // The alarms
    GroupBox39 = CriarGrupo(painel, "GroupBox39", QStringLiteral("Alarmes"), QRect(16, 46, 180, 404));
    ListBoxAlarmes = Criar<QListWidget>(GroupBox39, "ListBoxAlarmes", QRect(10, 24, 160, 344));
    ListBoxAlarmes->setSelectionMode(QAbstractItemView::SingleSelection);
    // Starts at zero; AtualizarContagem keeps it in step with the table.
    Label17 = CriarRotulo(GroupBox39, "Label17", TextoContagemAlarmes(0), QRect(10, 376, 150, 20));

    // The alarm editor
    GroupBox40 = CriarGrupo(painel, "GroupBox40", QStringLiteral("Parâmetros "), QRect(206, 46, 448, 404));
    CriarRotulo(GroupBox40, "LabelCanalAlarme", QStringLiteral("Canal "), QRect(14, 24, 170, 18));
    ComboBoxCanalAlarme = Criar<QComboBox>(GroupBox40, "ComboBoxCanalAlarme", QRect(14, 44, 170, 26));
    tela.CriarSinalAviso(GroupBox40, QStringLiteral("Image63"), 188, 48);
    CriarRotulo(GroupBox40, "LabelCondicao", QString::fromUtf8("Condição"), QRect(214, 24, 190, 18));
    ComboBoxCondicao = CriarLista(GroupBox40, "ComboBoxCondicao", ItensCondicoesAlarme(), CondicaoAlarmePadrao - 1,
                                  QRect(214, 44, 190, 26));
    tela.CriarSinalAviso(GroupBox40, QStringLiteral("Image64"), 408, 48);
    LabeledEditValorReferencia = CriarEdit(GroupBox40, "LabeledEditValorReferencia", QStringLiteral("SetPoint"),
                                           QRect(14, 100, 120, 24), MaximoCaracteresValor);
    LabeledEditValorReferencia->setText(QStringLiteral("0"));
    // Both value fields take decimals as filtered by DecimalVirgula.
    CFiltroTecla::Instalar(LabeledEditValorReferencia, CFiltroTecla::Tipo::DecimalVirgula);
    tela.CriarSinalAviso(GroupBox40, QStringLiteral("Image68"), 138, 103);
    LabeledEditHisterese = CriarEdit(GroupBox40, "LabeledEditHisterese", QStringLiteral("Histerese"),
                                     QRect(214, 100, 120, 24), MaximoCaracteresValor);
    LabeledEditHisterese->setText(QStringLiteral("0"));
    CFiltroTecla::Instalar(LabeledEditHisterese, CFiltroTecla::Tipo::DecimalVirgula);
    tela.CriarSinalAviso(GroupBox40, QStringLiteral("Image69"), 338, 103);

    // The actions, one tab each
    AdvSmoothTabPager1 = new CPaginadorAbas(GroupBox40);
    AdvSmoothTabPager1->setObjectName(QStringLiteral("AdvSmoothTabPager1"));
    AdvSmoothTabPager1->setGeometry(10, 134, 428, 218);
    AdvSmoothTabPager11 =
        CriarAba(AdvSmoothTabPager1, "AdvSmoothTabPager11", QString::fromUtf8("Relés"), "StaticTextReles", QString());
    AdvSmoothTabPager12 = CriarAba(AdvSmoothTabPager1, "AdvSmoothTabPager12", QString::fromUtf8("Saídas Digitais "),
                                   "StaticTextSaidasDigitais", QString());
    AdvSmoothTabPage1 = CriarAba(AdvSmoothTabPager1, "AdvSmoothTabPage1", QStringLiteral("Registros"),
                                 "StaticTextRegistros", QString());
    AdvSmoothTabPage2 =
        CriarAba(AdvSmoothTabPager1, "AdvSmoothTabPage2", QStringLiteral("E-mail "), "StaticTextEmails", QString());
    AdvSmoothTabPage3 =
        CriarAba(AdvSmoothTabPager1, "AdvSmoothTabPage3", QStringLiteral("Traps"), "StaticTextTraps", QString());

    CheckReles[0] = Criar<QCheckBox>(AdvSmoothTabPager11, QStringLiteral("CheckBox7"), QString::fromUtf8("Relé 1"),
                                     QRect(16, 14, 200, 22));
    CheckReles[1] = Criar<QCheckBox>(AdvSmoothTabPager11, QStringLiteral("CheckBox8"), QString::fromUtf8("Relé 2"),
                                     QRect(16, 42, 200, 22));
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i) {
        // Four boxes per column: for example, i = 5 gives column 1, row 1, at (166, 36).
        const int coluna = int(i) / 4, linha = int(i) % 4;
        CheckDigital[i] = Criar<QCheckBox>(AdvSmoothTabPager12, QStringLiteral("CheckDigital%1").arg(i + 1),
                                           QStringLiteral("Digital %1").arg(i + 1),
                                           QRect(16 + 150 * coluna, 10 + 26 * linha, 140, 22));
    }
    CheckInicioFimRegistros =
        Criar<QCheckBox>(AdvSmoothTabPage1, QStringLiteral("CheckInicioFimRegistros"),
                         QString::fromUtf8("Registrar enquanto em situação de alarme"), QRect(16, 12, 330, 22));
    tela.CriarSinalAviso(AdvSmoothTabPage1, QStringLiteral("Image79"), 352, 14);
    CheckInicioRegistros = Criar<QCheckBox>(AdvSmoothTabPage1, QStringLiteral("CheckInicioRegistros"),
                                            QStringLiteral("Inicio de Registros"), QRect(16, 42, 330, 22));
    tela.CriarSinalAviso(AdvSmoothTabPage1, QStringLiteral("Image62"), 352, 44);
    CheckFimRegistros = Criar<QCheckBox>(AdvSmoothTabPage1, QStringLiteral("CheckFimRegistros"),
                                         QStringLiteral("Fim de Registros"), QRect(16, 72, 330, 22));
    tela.CriarSinalAviso(AdvSmoothTabPage1, QStringLiteral("Image78"), 352, 74);
    // The design names the third box with a lower-case "m"; translation files know it so.
    const QStringList nomesEmail{"CheckMail0", "CheckMail1", "Checkmail2", "CheckMail3", "CheckMail4",
                                 "CheckMail5", "CheckMail6", "CheckMail7", "CheckMail8", "CheckMail9"};
    // A recipient's address takes up to 50 characters in 190 pixels: cut in its middle, two of one domain
    // still differ by their ends.
    for (std::size_t i = 0; i < NumDestinatarios; ++i) {
        // Five boxes per column: for example, i = 7 gives column 1, row 2, at (216, 50). The
        // labels are two-digit, "Mail01" to "Mail10", until MostrarAlarmes puts each recipient's
        // address in its place.
        const int coluna = int(i) / 5, linha = int(i) % 5;
        CheckMail[i] = Criar<CCaixaMarcacaoAbreviada>(AdvSmoothTabPage2, nomesEmail[int(i)],
                                                      QStringLiteral("Mail%1").arg(i + 1, 2, 10, QChar(u'0')),
                                                      QRect(16 + 200 * coluna, 6 + 22 * linha, 190, 20));
    }
    CheckBox5 = Criar<QCheckBox>(AdvSmoothTabPage3, QStringLiteral("CheckBox5"), QStringLiteral("Ativar Traps"),
                                 QRect(16, 14, 200, 22));

    SpeedButtonAddAlarme =
        CriarBotaoPagina(GroupBox40, "SpeedButtonAddAlarme", QStringLiteral("Adicionar"), QRect(10, 362, 100, 32));
    SpeedButton2 = CriarBotaoPagina(GroupBox40, "SpeedButton2", QStringLiteral("Modificar"), QRect(116, 362, 100, 32));
    SpeedButtonRemAlarme =
        CriarBotaoPagina(GroupBox40, "SpeedButtonRemAlarme", QStringLiteral("Remover"), QRect(222, 362, 100, 32));
    SpeedButton1 =
        CriarBotaoPagina(GroupBox40, "SpeedButton1", QStringLiteral("Remover &todos"), QRect(328, 362, 110, 32));

    // Errors in the handlers are reported over the configuration window.
    QWidget* janela = &tela;
    LigarBotao(janela, SpeedButtonAddAlarme, [this] { SpeedButtonAddAlarmeClick(); });
    LigarBotao(janela, SpeedButton2, [this] { SpeedButton2Click(); });
    LigarBotao(janela, SpeedButtonRemAlarme, [this] { SpeedButtonRemAlarmeClick(); });
    LigarBotao(janela, SpeedButton1, [this] { SpeedButton1Click(); });
    connect(ListBoxAlarmes, &QListWidget::itemClicked, this,
            [this, janela] { ExecutarProtegido(janela, [this] { ListBoxAlarmesClick(); }); });
    new CTeclasLista(ListBoxAlarmes, [this, janela] { ExecutarProtegido(janela, [this] { ListBoxAlarmesClick(); }); });
    connect(ComboBoxCanalAlarme, &QComboBox::activated, this,
            [this, janela] { ExecutarProtegido(janela, [this] { ComboBoxCanalAlarmeChange(); }); });
    // The logging boxes keep each other in check whenever one changes; the page sets them without signals.
    connect(CheckInicioRegistros, &QCheckBox::toggled, this, [this] { CheckInicioRegistrosClick(); });
    connect(CheckFimRegistros, &QCheckBox::toggled, this, [this] { CheckFimRegistrosClick(); });
    connect(CheckInicioFimRegistros, &QCheckBox::toggled, this, [this] { CheckInicioFimRegistrosClick(); });

    // The whole page is rebuilt each time the Preencher hook is called.
    ganchos.Preencher = [this] { MostrarAlarmes(); };
}

bool CPaginaAlarmes::VerificarAbaVisivel(CPaginaAba* aba) const {
    const int indice = AdvSmoothTabPager1->indexOf(aba);
    // A tab that is not in the pager counts as not visible.
    return indice >= 0 && AdvSmoothTabPager1->isTabVisible(indice);
}

// Snapshot of the three logging boxes, checked and enabled. The rule functions change it, and
// DefinirCaixas writes it back with signals blocked, so applying a rule does not set off another.
T_caixas_registro CPaginaAlarmes::ObterCaixas() const {
    T_caixas_registro c;
    c.inicio = CheckInicioRegistros->isChecked();
    c.fim = CheckFimRegistros->isChecked();
    c.enquanto = CheckInicioFimRegistros->isChecked();
    c.inicioHabilitado = CheckInicioRegistros->isEnabled();
    c.fimHabilitado = CheckFimRegistros->isEnabled();
    c.enquantoHabilitado = CheckInicioFimRegistros->isEnabled();
    return c;
}

void CPaginaAlarmes::DefinirCaixas(const T_caixas_registro& c) {
    Marcar(CheckInicioRegistros, c.inicio);
    Marcar(CheckFimRegistros, c.fim);
    Marcar(CheckInicioFimRegistros, c.enquanto);
    CheckInicioRegistros->setEnabled(c.inicioHabilitado);
    CheckFimRegistros->setEnabled(c.fimHabilitado);
    CheckInicioFimRegistros->setEnabled(c.enquantoHabilitado);
}

// Each logging box follows the same read, apply-rule, write-back pattern with its own rule.
void CPaginaAlarmes::CheckInicioRegistrosClick() {
    T_caixas_registro c = ObterCaixas();
    RegraInicioRegistros(c);
    DefinirCaixas(c);
}

void CPaginaAlarmes::CheckFimRegistrosClick() {
    T_caixas_registro c = ObterCaixas();
    RegraFimRegistros(c);
    DefinirCaixas(c);
}

void CPaginaAlarmes::CheckInicioFimRegistrosClick() {
    T_caixas_registro c = ObterCaixas();
    RegraEnquantoRegistros(c);
    DefinirCaixas(c);
}

// The channel is taken by its text and the condition by its index; all other values are the
// widgets' current states.
T_form_alarme CPaginaAlarmes::ObterForm() const {
    T_form_alarme form;
    form.canal = ComboBoxCanalAlarme->currentText();
    form.condicao = ComboBoxCondicao->currentIndex();
    form.valorReferencia = LabeledEditValorReferencia->text();
    form.histerese = LabeledEditHisterese->text();
    for (std::size_t i = 0; i < NumDestinatarios; ++i) form.emails[i] = CheckMail[i]->isChecked();
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i) form.digitais[i] = CheckDigital[i]->isChecked();
    for (std::size_t i = 0; i < NumReles; ++i) form.reles[i] = CheckReles[i]->isChecked();
    form.trap = CheckBox5->isChecked();
    form.inicio = CheckInicioRegistros->isChecked();
    form.fim = CheckFimRegistros->isChecked();
    form.enquanto = CheckInicioFimRegistros->isChecked();
    return form;
}

void CPaginaAlarmes::AtualizarContagem() {
    // The count comes from the table, not from the list box rows.
    Label17->setText(TextoContagemAlarmes(int(AlarmesEmUso(m_Tela.CopiaTrabalho().Alarmes))));
}

void CPaginaAlarmes::SelecionarLinha(int linha) {
    const QSignalBlocker bloqueio(ListBoxAlarmes);
    ListBoxAlarmes->setCurrentRow(linha);
}

// Returns -1 when nothing is selected or when the row lies beyond the alarms in use, so callers
// never index past the table.
int CPaginaAlarmes::IndiceSelecionado() const {
    const QList<QListWidgetItem*> selecionados = ListBoxAlarmes->selectedItems();
    if (selecionados.isEmpty()) return -1;
    const int linha = ListBoxAlarmes->row(selecionados.first());
    if (linha < 0 || std::size_t(linha) >= AlarmesEmUso(m_Tela.CopiaTrabalho().Alarmes)) return -1;
    return linha;
}

void CPaginaAlarmes::MostrarAlarmes() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    // The recipients and the services as the Ethernet page last handed them to the manager.
    copia.InterfaceEthernet = m_Tela.Gerenciador().ObterInterfaceEthernet();
    // A count read from a file or a device may pass the table: the page never walks past its 32 entries.
    copia.Alarmes.NoAlarmesConfigurados = int32_t(AlarmesEmUso(copia.Alarmes));

    // Everything is reset first, so nothing from an earlier fill survives. Tabs and boxes are
    // shown and enabled here, then hidden or disabled below as the configuration decides.
    TiposCanaisAlarme.clear();
    {
        const QSignalBlocker b1(ComboBoxCanalAlarme), b2(ListBoxAlarmes);
        ComboBoxCanalAlarme->clear();
        ListBoxAlarmes->clear();
    }
    AdvSmoothTabPager1->setTabVisible(AdvSmoothTabPager1->indexOf(AdvSmoothTabPage2), true);
    AdvSmoothTabPager1->setTabVisible(AdvSmoothTabPager1->indexOf(AdvSmoothTabPage3), true);
    for (QCheckBox* caixa : CheckMail) {
        caixa->setText(QString());
        Marcar(caixa, false);
        caixa->show();
    }
    for (QCheckBox* caixa : CheckDigital) {
        Marcar(caixa, false);
        caixa->setEnabled(true);
    }

    const std::size_t emUso = AlarmesEmUso(copia.Alarmes);
    // With no alarms, the editor is reset to zeros and empty actions; otherwise the first alarm
    // overwrites it below.
    if (emUso == 0) {
        LabeledEditValorReferencia->setText(QStringLiteral("0"));
        LabeledEditHisterese->setText(QStringLiteral("0"));
        // Nothing shown: a new alarm starts without the actions of one shown earlier.
        for (QCheckBox* caixa : CheckReles) Marcar(caixa, false);
        Marcar(CheckBox5, false);
        DefinirCaixas(T_caixas_registro{});
    }
    for (std::size_t i = 0; i < emUso; ++i) ListBoxAlarmes->addItem(copia.Alarmes.Alarmes[i].Tag);
    AtualizarContagem();

    // Alarms that use channels which no longer exist are reported once per fill, with their tags
    // listed.
    const QStringList inexistentes = CanaisAlarmeInexistentes(copia);
    if (!inexistentes.isEmpty())
        CCaixaDialogo::Mensagem(&m_Tela,
                                QString::fromUtf8(TextoCanaisInexistentes) + ListarTagsInexistentes(inexistentes));

    {
        const QSignalBlocker bloqueio(ComboBoxCanalAlarme);
        ComboBoxCanalAlarme->addItems(TagsCanaisHabilitados(copia));
        // No channel is selected until an alarm is shown.
        ComboBoxCanalAlarme->setCurrentIndex(-1);
    }
    // Looked up by AdicionarAlarme and ModificarAlarme when they store an alarm.
    TiposCanaisAlarme = MapaTiposCanais(copia);

    m_Visibilidade = VisibilidadeAlarmes(copia.InterfaceEthernet, copia.CanaisDigitais);
    AdvSmoothTabPager1->setTabVisible(AdvSmoothTabPager1->indexOf(AdvSmoothTabPage2), m_Visibilidade.email);
    for (std::size_t i = 0; i < NumDestinatarios; ++i) {
        // Box i is visible only when e-mail is offered and recipient i exists. For example, three
        // recipients show boxes 0 to 2 with their addresses and hide boxes 3 to 9.
        const bool tem = m_Visibilidade.email && int(i) < m_Visibilidade.destinatarios.size();
        CheckMail[i]->setText(tem ? m_Visibilidade.destinatarios[int(i)] : QString());
        CheckMail[i]->setVisible(tem);
    }
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i) CheckDigital[i]->setEnabled(m_Visibilidade.digitais[i]);
    for (std::size_t i = 0; i < NumReles; ++i) CheckReles[i]->setEnabled(m_Visibilidade.reles[i]);
    AdvSmoothTabPager1->setTabVisible(AdvSmoothTabPager1->indexOf(AdvSmoothTabPage3), m_Visibilidade.traps);

    if (ListBoxAlarmes->count() > 0) {
        MostrarAlarme(0);
        SelecionarLinha(0);
    }
    // Runs even with no alarm shown, so the hysteresis field's lock matches the empty channel
    // selection.
    ComboBoxCanalAlarmeChange();
}

void CPaginaAlarmes::MostrarAlarme(int indice) {
    const T_alarmes& alarmes = m_Tela.CopiaTrabalho().Alarmes;
    if (indice < 0 || std::size_t(indice) >= AlarmesEmUso(alarmes)) return;
    T_caixas_registro caixas = ObterCaixas();
    // FormAlarme may change the logging snapshot passed to it, which is why that snapshot is
    // written back after the call.
    const T_form_alarme form = FormAlarme(alarmes, indice, m_Visibilidade, caixas);
    for (std::size_t i = 0; i < NumReles; ++i) Marcar(CheckReles[i], form.reles[i]);
    Marcar(CheckBox5, form.trap);
    for (std::size_t i = 0; i < NumDestinatarios; ++i) Marcar(CheckMail[i], form.emails[i]);
    for (std::size_t i = 0; i < NumSaidasAlarme; ++i) Marcar(CheckDigital[i], form.digitais[i]);
    DefinirCaixas(caixas);
    {
        const QSignalBlocker bloqueio(ComboBoxCanalAlarme);
        // An empty channel, or one no longer in the list (findText gives -1), leaves no channel
        // selected.
        ComboBoxCanalAlarme->setCurrentIndex(
            form.canal.isEmpty()
                ? -1
                : ComboBoxCanalAlarme->findText(form.canal, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    {
        const QSignalBlocker bloqueio(ComboBoxCondicao);
        ComboBoxCondicao->setCurrentIndex(form.condicao);
    }
    LabeledEditValorReferencia->setText(form.valorReferencia);
    LabeledEditHisterese->setText(form.histerese);
    // A digital channel's alarm shows its hysteresis locked, as when the channel is chosen.
    ComboBoxCanalAlarmeChange();
}

void CPaginaAlarmes::ComboBoxCanalAlarmeChange() {
    // A digital channel has its hysteresis forced to 0 and its field disabled; any other channel,
    // or none, enables the field again.
    const bool digital =
        VerificarCanalDigitalHabilitado(m_Tela.CopiaTrabalho().CanaisDigitais, ComboBoxCanalAlarme->currentText());
    if (digital) LabeledEditHisterese->setText(QStringLiteral("0"));
    LabeledEditHisterese->setEnabled(!digital);
}

void CPaginaAlarmes::ListBoxAlarmesClick() {
    const int indice = IndiceSelecionado();
    if (indice >= 0) MostrarAlarme(indice);
}

// Returns false and shows why on the first failure. ignorar is -1 for an addition and the edited
// index for a modification, so an alarm is never compared with itself. Every warning sign is
// hidden first, so only the current refusal shows.
bool CPaginaAlarmes::VerificarAlarme(int ignorar, float& valorReferencia, float& histerese) {
    for (const char* sinal : {"Image63", "Image64", "Image68", "Image69", "Image62", "Image78", "Image79"})
        m_Tela.OcultarSinal(QString::fromLatin1(sinal));
    if (!m_Tela.VerificarTextosDispositivo(m_Tela.ObterPainel(PaginaAlarmes))) return false;
    const T_form_alarme form = ObterForm();
    const T_alarmes& alarmes = m_Tela.CopiaTrabalho().Alarmes;
    const T_resultado_pagina registros = VerificarRegistrosAlarme(form, alarmes, ignorar);
    if (!registros.aceito) {
        // The refused box is on the logging tab: it comes to the front, so its sign can be seen.
        AdvSmoothTabPager1->setCurrentWidget(AdvSmoothTabPage1);
        return m_Tela.RecusarCampo(registros);
    }
    // On success this also converts the two texts into valorReferencia and histerese for the
    // caller.
    const T_resultado_pagina campos = VerificarCamposAlarme(form, valorReferencia, histerese);
    if (!campos.aceito) return m_Tela.RecusarCampo(campos);
    // An alarm whose channel, condition and setpoint match another one is refused.
    if (VerificarCondicaoDuplicada(form, valorReferencia, alarmes, ignorar)) {
        CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgAlarmCondIgual")));
        return false;
    }
    return true;
}

bool CPaginaAlarmes::AdicionarAlarme(float valorReferencia, float histerese) {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    // The free function stores the alarm in the copy and returns its index, or a negative value on
    // failure.
    const int indice = ::AdicionarAlarme(copia, ObterForm(), valorReferencia, histerese, TiposCanaisAlarme);
    if (indice < 0) return false;
    ListBoxAlarmes->addItem(copia.Alarmes.Alarmes[std::size_t(indice)].Tag);
    AtualizarContagem();
    m_Tela.Gerenciador().DefinirAlarmes(copia.Alarmes);
    return true;
}

bool CPaginaAlarmes::ModificarAlarme(int indice, float valorReferencia, float histerese) {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    if (!::ModificarAlarme(copia, indice, ObterForm(), valorReferencia, histerese, TiposCanaisAlarme)) return false;
    m_Tela.Gerenciador().DefinirAlarmes(copia.Alarmes);
    return true;
}

void CPaginaAlarmes::SpeedButtonAddAlarmeClick() {
    // When the list already holds NumAlarmes entries, the click is ignored without a message.
    if (ListBoxAlarmes->count() >= int(NumAlarmes)) return;
    float valorReferencia = 0, histerese = 0;
    if (!VerificarAlarme(-1, valorReferencia, histerese)) return;
    if (!AdicionarAlarme(valorReferencia, histerese)) return;
    // The new alarm is the last in use; it is shown and its row selected.
    const int indice = int(AlarmesEmUso(m_Tela.CopiaTrabalho().Alarmes)) - 1;
    MostrarAlarme(indice);
    SelecionarLinha(ListBoxAlarmes->count() - 1);
}

void CPaginaAlarmes::SpeedButton2Click() {
    const int indice = IndiceSelecionado();
    if (indice < 0) return;
    float valorReferencia = 0, histerese = 0;
    if (!VerificarAlarme(indice, valorReferencia, histerese)) return;
    // The stored alarm is shown again, so the editor reflects what was kept.
    if (ModificarAlarme(indice, valorReferencia, histerese)) MostrarAlarme(indice);
}

void CPaginaAlarmes::SpeedButtonRemAlarmeClick() {
    const int indice = IndiceSelecionado();
    if (indice < 0) return;
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    if (!RemoverAlarme(copia.Alarmes, indice)) return;
    AtualizarContagem();
    // The labels stay numbered from 1: the last one goes.
    delete ListBoxAlarmes->takeItem(ListBoxAlarmes->count() - 1);
    m_Tela.Gerenciador().DefinirAlarmes(copia.Alarmes);
}

// Runs without confirmation. Only the list and the logging boxes are reset; the other editor
// fields keep their values.
void CPaginaAlarmes::SpeedButton1Click() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    RemoverTodosAlarmes(copia.Alarmes);
    AtualizarContagem();
    m_Tela.Gerenciador().DefinirAlarmes(copia.Alarmes);
    {
        const QSignalBlocker bloqueio(ListBoxAlarmes);
        ListBoxAlarmes->clear();
    }
    DefinirCaixas(T_caixas_registro{});
}
