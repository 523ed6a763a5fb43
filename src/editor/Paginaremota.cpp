/*
 * Builds and runs the editor's remote-channels page: a list of remote Modbus channels, an editor
 * for one channel, the polling settings, and a notice that covers the page when the RS485 port is
 * not master. The constructor lays out the widgets, wires the buttons and the tree to the click
 * handlers, and plugs MostrarCanaisRemotos, Avancar and Aplicar into the page hooks. The channels
 * live in the working copy's CanaisRemotos. ReconstruirLista redraws the tree from them, and
 * m_Linhas maps each tree row to its slot in that array. Add and remove change the working copy
 * and then rebuild the list; removals also push the resulting slot map into both the working copy
 * and the manager.
 */
#include "editor/Paginaremota.h"

#include "config/Gerenciadorconfiguracao.h"
#include "core/Registradoresdispositivo.h"
#include "editor/Controlescanais.h"
#include "editor/Formconfiguracao.h"
#include "editor/Paginaseditor.h"
#include "editor/Validadorcampo.h"
#include "widgets/Caixadialogo.h"
#include "widgets/Verificacampos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using namespace ControlesCanais;

namespace {

using RegistradoresDispositivo::CaracteresTag;
using RegistradoresDispositivo::CaracteresUnidade;
// Field lengths passed to CriarEdit: the error value takes up to 5 characters, the slave address 3
// digits, and the start register and each polling setting 5 digits.
constexpr int MaximoCaracteresErro = 5;
constexpr int MaximoDigitosEndereco = 3;
constexpr int MaximoDigitosRegistrador = 5;
constexpr int MaximoDigitosConfig = 5;

}  // namespace

// The page is created with the panel as its QObject parent, so the panel owns it and the pointer
// does not need to be kept here.
void CriarPaginaCanaisRemotos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos) {
    new CPaginaCanaisRemotos(tela, painel, ganchos);
}

CPaginaCanaisRemotos::CPaginaCanaisRemotos(TTelaConfiguracao& tela, QWidget* painel, T_ganchos_pagina& ganchos)
    : QObject(painel), m_Tela(tela) {
    setObjectName(QStringLiteral("PaginaCanaisRemotos"));

    // The channels
    GroupBox26 = CriarGrupo(painel, "GroupBox26", QStringLiteral("Canais"), QRect(16, 50, 196, 396));
    // The tree acts as a flat, single-column, read-only list with one selection at a time;
    // SlotSelecionado relies on that when it reads only the first selected item.
    TreeViewCanaisRemotos = Criar<QTreeWidget>(GroupBox26, "TreeViewCanaisRemotos", QRect(12, 26, 172, 250));
    TreeViewCanaisRemotos->setHeaderHidden(true);
    TreeViewCanaisRemotos->setRootIsDecorated(false);
    TreeViewCanaisRemotos->setColumnCount(1);
    TreeViewCanaisRemotos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewCanaisRemotos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Image80 is the list's warning sign; Avancar hides it before the page checks run.
    tela.CriarSinalAviso(GroupBox26, QStringLiteral("Image80"), 168, 28);
    // Label8 starts at a count of zero, and ReconstruirLista updates it from the number of rows.
    Label8 = CriarRotulo(GroupBox26, "Label8", TextoContagemRemotos(0), QRect(12, 282, 150, 20));
    // Where the channels come from; the text comes from the message table when the editor is shown.
    CriarTexto(GroupBox26, "StaticText6",
               QString::fromUtf8("Os canais remotos são lidos de outros equipamentos Modbus pela interface RS485."),
               QRect(12, 310, 172, 80));

    // The channel editor
    GroupBox30 = CriarGrupo(painel, "GroupBox30", QString::fromUtf8("Parâmetros dos canais"), QRect(222, 50, 432, 236));
    LabeledEditTagRemoto =
        CriarEdit(GroupBox30, "LabeledEditTagRemoto", QStringLiteral("Tag"), QRect(14, 46, 180, 24), CaracteresTag);
    CFiltroTecla::Instalar(LabeledEditTagRemoto, CFiltroTecla::Tipo::Tag);
    tela.CriarSinalAviso(GroupBox30, QStringLiteral("Image51"), 198, 49);
    LabeledEditUnidadeRemoto = CriarEdit(GroupBox30, "LabeledEditUnidadeRemoto", QStringLiteral("Unidade"),
                                         QRect(252, 46, 120, 24), CaracteresUnidade);
    CriarRotulo(GroupBox30, "LabelComandoModbus", QStringLiteral("Comando ModBus"), QRect(14, 80, 200, 18));
    // The combo index is the Modbus command minus one, so command 3 is index 2, "03 - Read Holding
    // Registers"; ObterFormCanal stores the index, not the command number.
    ComboBoxComandoModbus =
        CriarLista(GroupBox30, "ComboBoxComandoModbus",
                   {QStringLiteral("01 - Read Coils"), QStringLiteral("02 - Read Discret Inputs"),
                    QStringLiteral("03 - Read Holding Registers"), QStringLiteral("04 - Read Input Registers")},
                   ComandoModbusPadrao - 1, QRect(14, 100, 220, 26));
    LabeledEditEnderecoModbus =
        CriarEdit(GroupBox30, "LabeledEditEnderecoModbus", QString::fromUtf8("Endereço Escravo ModBus"),
                  QRect(252, 101, 70, 24), MaximoDigitosEndereco);
    SomenteDigitos(LabeledEditEnderecoModbus);
    tela.CriarSinalAviso(GroupBox30, QStringLiteral("Image53"), 326, 104);
    LabeledEditRegInicial = CriarEdit(GroupBox30, "LabeledEditRegInicial", QStringLiteral("Registrador inicial"),
                                      QRect(14, 152, 100, 24), MaximoDigitosRegistrador);
    SomenteDigitos(LabeledEditRegInicial);
    tela.CriarSinalAviso(GroupBox30, QStringLiteral("Image55"), 118, 155);
    // This field is read-only and has no length limit; it shows the form's value, and after an add
    // it shows NoRegistradoresRemoto.
    LabeledEditNoRegistradores = CriarEdit(GroupBox30, "LabeledEditNoRegistradores",
                                           QString::fromUtf8("N° Registradores"), QRect(142, 152, 80, 24), 0);
    LabeledEditNoRegistradores->setReadOnly(true);
    tela.CriarSinalAviso(GroupBox30, QStringLiteral("Image56"), 226, 155);
    LabeledEditValorErroRemoto = CriarEdit(GroupBox30, "LabeledEditValorErroRemoto", QStringLiteral("Valor de erro"),
                                           QRect(252, 152, 80, 24), MaximoCaracteresErro);
    // A real number like every error value: "." and "," both separate the decimals.
    CFiltroTecla::Instalar(LabeledEditValorErroRemoto, CFiltroTecla::Tipo::Decimal);
    // The validator also caps the text at MaximoCaracteresErro, next to the decimal key filter.
    InstalarValidador(LabeledEditValorErroRemoto, VerificarTextoDecimal, MaximoCaracteresErro);
    tela.CriarSinalAviso(GroupBox30, QStringLiteral("Image54"), 336, 155);
    SpeedButtonAddCanalRemoto = CriarBotaoPagina(GroupBox30, "SpeedButtonAddCanalRemoto",
                                                 QStringLiteral("&Adicionar/Modificar"), QRect(14, 190, 150, 32));
    SpeedButtonRemCanalRemoto =
        CriarBotaoPagina(GroupBox30, "SpeedButtonRemCanalRemoto", QStringLiteral("&Remover"), QRect(172, 190, 110, 32));
    SpeedButtonRemoverTodosChRemotos = CriarBotaoPagina(GroupBox30, "SpeedButtonRemoverTodosChRemotos",
                                                        QStringLiteral("Remover &todos"), QRect(290, 190, 130, 32));

    // The polling settings
    GroupBox29 = CriarGrupo(painel, "GroupBox29", QString::fromUtf8("Configurações"), QRect(222, 296, 432, 150));
    // Each polling field is digits only and starts with a default text that MostrarCanaisRemotos
    // overwrites. Its warning sign sits 94 px right of and 3 px below the edit's corner, so x=14,
    // y=46 puts Image57 at 108, 49.
    const auto config = [&](const char* nome, const QString& rotulo, int x, int y, const char* sinal,
                            const char* texto) {
        CEditRotulado* edit = CriarEdit(GroupBox29, nome, rotulo, QRect(x, y, 90, 24), MaximoDigitosConfig);
        SomenteDigitos(edit);
        edit->setText(QString::fromLatin1(texto));
        tela.CriarSinalAviso(GroupBox29, QString::fromLatin1(sinal), x + 94, y + 3);
        return edit;
    };
    LabeledEditIntervaloVarreduraRemoto = config(
        "LabeledEditIntervaloVarreduraRemoto", QStringLiteral("Intervalo leitura (x 0.1 s)"), 14, 46, "Image57", "10");
    LabeledEditTentativas = config("LabeledEditTentativas", QStringLiteral("Tentativas"), 224, 46, "Image58", "3");
    LabeledEditTempoMaxResposta = config("LabeledEditTempoMaxResposta", QString::fromUtf8("Tempo máximo resposta (ms)"),
                                         14, 108, "Image59", "500");
    LabeledEditTempoEntreComando =
        config("LabeledEditTempoEntreComando", QStringLiteral("Tempo entre comandos (ms)"), 224, 108, "Image60", "50");

    // Without the RS485 port as master the device polls nothing: the notice covers the page.
    GroupBoxSemRemotos = CriarGrupo(painel, "GroupBoxSemRemotos", QString(), QRect(16, 50, 638, 396));
    // The filled background hides the controls underneath, since this box spans the same area as
    // the channel and settings groups together.
    GroupBoxSemRemotos->setAutoFillBackground(true);
    CriarTexto(GroupBoxSemRemotos, "LabelSemRemotos",
               QString::fromUtf8("Não é possível configurar os canais remotos pois a interface de comunicação RS485 "
                                 "não está configurada como mestre."),
               QRect(24, 40, 590, 80));
    // The notice starts hidden; MostrarCanaisRemotos shows it or hides it on each showing,
    // depending on the serial mode.
    GroupBoxSemRemotos->hide();

    QWidget* janela = &tela;
    LigarBotao(janela, SpeedButtonAddCanalRemoto, [this] { SpeedButtonAddCanalRemotoClick(); });
    LigarBotao(janela, SpeedButtonRemCanalRemoto, [this] { SpeedButtonRemCanalRemotoClick(); });
    LigarBotao(janela, SpeedButtonRemoverTodosChRemotos, [this] { SpeedButtonRemoverTodosChRemotosClick(); });
    // A mouse click and the list's keys (through CTeclasLista) both lead to the same handler, so
    // the form follows the selection either way.
    connect(TreeViewCanaisRemotos, &QTreeWidget::itemClicked, this,
            [this, janela] { ExecutarProtegido(janela, [this] { TreeViewCanaisRemotosClick(); }); });
    new CTeclasLista(TreeViewCanaisRemotos,
                     [this, janela] { ExecutarProtegido(janela, [this] { TreeViewCanaisRemotosClick(); }); });

    // These hooks are how the editor drives the page: filling it when shown, checking on forward,
    // and committing.
    ganchos.Preencher = [this] { MostrarCanaisRemotos(); };
    ganchos.Avancar = [this] { return Avancar(); };
    ganchos.Aplicar = [this] { Aplicar(); };
}

// Reads the serial mode of the working copy, not of the screen, so it reflects the settings edited
// on earlier pages.
bool CPaginaCanaisRemotos::VerificarMestre() const {
    return m_Tela.CopiaTrabalho().InterfaceSerial.Modo == ModoSerialMestre;
}

T_form_canal_remoto CPaginaCanaisRemotos::ObterFormCanal() const {
    T_form_canal_remoto form;
    form.tag = LabeledEditTagRemoto->text();
    form.comando = ComboBoxComandoModbus->currentIndex();
    form.endereco = LabeledEditEnderecoModbus->text();
    form.registradorInicial = LabeledEditRegInicial->text();
    form.noRegistradores = LabeledEditNoRegistradores->text();
    form.valorErro = LabeledEditValorErroRemoto->text();
    form.unidade = LabeledEditUnidadeRemoto->text();
    return form;
}

T_form_config_remotos CPaginaCanaisRemotos::ObterFormConfig() const {
    T_form_config_remotos form;
    form.intervalo = LabeledEditIntervaloVarreduraRemoto->text();
    form.tentativas = LabeledEditTentativas->text();
    form.tempoResposta = LabeledEditTempoMaxResposta->text();
    form.tempoEntreComandos = LabeledEditTempoEntreComando->text();
    return form;
}

// The blocker keeps setting the combo from code from emitting change signals.
void CPaginaCanaisRemotos::DefinirFormCanal(const T_form_canal_remoto& form) {
    LabeledEditTagRemoto->setText(form.tag);
    {
        const QSignalBlocker bloqueio(ComboBoxComandoModbus);
        ComboBoxComandoModbus->setCurrentIndex(form.comando);
    }
    LabeledEditUnidadeRemoto->setText(form.unidade);
    LabeledEditEnderecoModbus->setText(form.endereco);
    LabeledEditValorErroRemoto->setText(form.valorErro);
    LabeledEditRegInicial->setText(form.registradorInicial);
    LabeledEditNoRegistradores->setText(form.noRegistradores);
}

// Rebuilds m_Linhas and the tree from the working copy. The row whose slot equals slotSelecionado
// is made current and selected; -1 matches no row because slots index the Canais array. Signals
// stay blocked while the items are cleared and added.
void CPaginaCanaisRemotos::ReconstruirLista(int slotSelecionado) {
    const T_canais_remotos& canais = m_Tela.CopiaTrabalho().CanaisRemotos;
    m_Linhas = LinhasRemotas(canais);
    const QSignalBlocker bloqueio(TreeViewCanaisRemotos);
    TreeViewCanaisRemotos->clear();
    for (std::size_t r = 0; r < m_Linhas.size(); ++r) {
        auto* item = new QTreeWidgetItem(TreeViewCanaisRemotos, {canais.Canais[std::size_t(m_Linhas[r])].Tag});
        if (m_Linhas[r] == slotSelecionado) {
            TreeViewCanaisRemotos->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    Label8->setText(TextoContagemRemotos(int(m_Linhas.size())));
}

// Returns -1 when nothing is selected, when the row is outside m_Linhas, or when the slot is now
// disabled or its tag differs from the row text. The last case means the working copy changed
// without a rebuild.
int CPaginaCanaisRemotos::SlotSelecionado() const {
    const QList<QTreeWidgetItem*> selecionados = TreeViewCanaisRemotos->selectedItems();
    if (selecionados.isEmpty()) return -1;
    const int linha = TreeViewCanaisRemotos->indexOfTopLevelItem(selecionados.first());
    if (linha < 0 || std::size_t(linha) >= m_Linhas.size()) return -1;
    const int slot = m_Linhas[std::size_t(linha)];
    // The row must still show what its slot holds.
    const T_canal_remoto& canal = m_Tela.CopiaTrabalho().CanaisRemotos.Canais[std::size_t(slot)];
    if (!canal.CanalHabilitado || canal.Tag != selecionados.first()->text(0)) return -1;
    return slot;
}

void CPaginaCanaisRemotos::OcultarSinais(std::initializer_list<const char*> nomes) {
    for (const char* nome : nomes) m_Tela.OcultarSinal(QString::fromLatin1(nome));
}

// Settings and the empty channel form are set before the master check, so they hold fresh values
// even while the notice covers the page. The default form here is built with "0", while the
// removal handlers use "1".
void CPaginaCanaisRemotos::MostrarCanaisRemotos() {
    const T_canais_remotos& canais = m_Tela.CopiaTrabalho().CanaisRemotos;
    // The settings are shown in every mode, so a commit never stores texts left from an earlier showing.
    const T_form_config_remotos config = FormConfigRemotos(canais);
    LabeledEditIntervaloVarreduraRemoto->setText(config.intervalo);
    LabeledEditTentativas->setText(config.tentativas);
    LabeledEditTempoMaxResposta->setText(config.tempoResposta);
    LabeledEditTempoEntreComando->setText(config.tempoEntreComandos);
    DefinirFormCanal(FormCanalRemotoPadrao(QStringLiteral("0")));
    ReconstruirLista(-1);
    if (!VerificarMestre()) {
        GroupBoxSemRemotos->show();
        GroupBoxSemRemotos->raise();
        return;
    }
    GroupBoxSemRemotos->hide();
    if (!m_Linhas.empty()) {
        // setCurrentItem also selects the item in single-selection mode, which SlotSelecionado
        // needs before the first channel can be shown.
        TreeViewCanaisRemotos->setCurrentItem(TreeViewCanaisRemotos->topLevelItem(0));
        MostrarCanalRemotoSelecionado();
    }
}

void CPaginaCanaisRemotos::MostrarCanalRemotoSelecionado() {
    const int slot = SlotSelecionado();
    if (slot < 0) return;
    DefinirFormCanal(FormCanalRemoto(m_Tela.CopiaTrabalho().CanaisRemotos.Canais[std::size_t(slot)]));
}

// With an empty tree there is no row to read, so the form keeps what it shows.
void CPaginaCanaisRemotos::TreeViewCanaisRemotosClick() {
    if (TreeViewCanaisRemotos->topLevelItemCount() > 0) MostrarCanalRemotoSelecionado();
}

// Hides this button's signs first, so only problems from this attempt are marked. It then runs the
// text checks over the whole page panel and the channel checks before anything is stored.
void CPaginaCanaisRemotos::SpeedButtonAddCanalRemotoClick() {
    OcultarSinais({"Image51", "Image53", "Image54", "Image55", "Image56"});
    if (!m_Tela.VerificarTextosDispositivo(m_Tela.ObterPainel(PaginaCanaisRemotos))) return;
    const T_form_canal_remoto form = ObterFormCanal();
    const T_resultado_pagina resultado = VerificarCanalRemoto(form);
    if (!resultado.aceito) {
        m_Tela.RecusarCampo(resultado);
        return;
    }
    T_canais_remotos& canais = m_Tela.CopiaTrabalho().CanaisRemotos;
    // The selection is captured before the store, so the rebuilt list keeps the row that was
    // selected, not the channel just saved.
    const int selecionado = SlotSelecionado();
    // The tag says which channel: an existing one is modified, a new one takes the first free slot.
    int slot = SlotRemotoComTag(canais, form.tag);
    // An existing tag is overwritten in place without the uniqueness check. A new tag needs a free
    // slot, and the row count must be below NumCanaisRemotos; otherwise a message is shown and
    // nothing is stored.
    if (slot < 0) {
        slot = PrimeiroSlotRemotoLivre(canais);
        if (slot < 0 || m_Linhas.size() >= NumCanaisRemotos) {
            CCaixaDialogo::Mensagem(&m_Tela, m_Tela.Mensagem(QStringLiteral("msgInfoPrincipalCanalExistente")));
            return;
        }
        // A true result from ValidarTagUnico stops the add.
        if (m_Tela.ValidarTagUnico(form.tag, QString::fromLatin1(SecaoCanaisRemotos), IndiceCanalNovo)) return;
    }
    ArmazenarCanalRemoto(form, canais.Canais[std::size_t(slot)]);
    ReconstruirLista(selecionado);
    LabeledEditNoRegistradores->setText(QString::number(NoRegistradoresRemoto));
}

// Removes the selected channel, or, with no valid selection, the channel whose tag is in the
// editor; an empty or unknown tag does nothing.
void CPaginaCanaisRemotos::SpeedButtonRemCanalRemotoClick() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    int slot = SlotSelecionado();
    if (slot < 0) {
        const QString tag = LabeledEditTagRemoto->text();
        if (tag.isEmpty()) return;
        slot = SlotRemotoComTag(copia.CanaisRemotos, tag);
        if (slot < 0) return;
    }
    // RemoverCanalRemoto returns how slots moved, and the same map is applied to the working copy
    // and to the manager, so both stay consistent with the new slot numbers.
    const T_mapa_slots mapa = RemoverCanalRemoto(copia.CanaisRemotos, slot);
    // Logging flags and the references of virtual channels and alarms follow the channels that moved.
    AplicarMovimentoCanais(copia, tcRemoto, mapa);
    AplicarMovimentoCanais(m_Tela.Gerenciador(), tcRemoto, mapa);
    ReconstruirLista(-1);
    DefinirFormCanal(FormCanalRemotoPadrao(QStringLiteral("1")));
}

// Same steps as a single removal, but the map covers every remote slot.
void CPaginaCanaisRemotos::SpeedButtonRemoverTodosChRemotosClick() {
    T_configuracao& copia = m_Tela.CopiaTrabalho();
    const T_mapa_slots mapa = RemoverTodosCanaisRemotos(copia.CanaisRemotos);
    // Nothing may go on naming a remote channel: a channel added later would take its slot.
    AplicarMovimentoCanais(copia, tcRemoto, mapa);
    AplicarMovimentoCanais(m_Tela.Gerenciador(), tcRemoto, mapa);
    ReconstruirLista(-1);
    DefinirFormCanal(FormCanalRemotoPadrao(QStringLiteral("1")));
}

// Hides the signs the forward checks can set. It passes the Modbus TCP gateway flag and whether
// the list is empty to AvancarCanaisRemotos; a refusal returns RecusarCampo's result.
bool CPaginaCanaisRemotos::Avancar() {
    OcultarSinais({"Image54", "Image57", "Image58", "Image59", "Image60", "Image80"});
    const bool gateway = m_Tela.CopiaTrabalho().InterfaceEthernet.GatewayModbusTCP;
    const T_resultado_pagina resultado =
        AvancarCanaisRemotos(ObterFormConfig(), gateway, m_Linhas.empty(), m_Tela.CopiaTrabalho().CanaisRemotos);
    if (!resultado.aceito) return m_Tela.RecusarCampo(resultado);
    return VerificarValoresErro();
}

// Runs only after the settings pass, so an error-value problem is reported last.
bool CPaginaCanaisRemotos::VerificarValoresErro() {
    // A channel that came from a file or a device with an error value the register cannot hold is shown
    // with the field's balloon; the page stays until the user gives it one.
    const int slot = CanalRemotoComValorErroInvalido(m_Tela.CopiaTrabalho().CanaisRemotos);
    if (slot < 0) return true;
    // Selects the offending channel and loads it into the form, so Image54 marks the error field
    // of that channel.
    ReconstruirLista(slot);
    MostrarCanalRemotoSelecionado();
    return m_Tela.RecusarCampo(
        T_resultado_pagina::Recusado(QStringLiteral("msgHelpValorErroRemoto"), QStringLiteral("Image54")));
}

// The editor fields are never stored here; channels are already written to the working copy by the
// add and remove handlers.
void CPaginaCanaisRemotos::Aplicar() {
    // The settings are on screen only while the port is master; otherwise the section keeps its own.
    if (VerificarMestre()) ArmazenarConfigRemotos(ObterFormConfig(), m_Tela.CopiaTrabalho().CanaisRemotos);
}
