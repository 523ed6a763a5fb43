/*
 * Reads a language file into a message table and later applies its per-window texts to widgets.
 * CarregarArquivo parses the file with CLeitorXML and passes the document to CarregarDocumento.
 * CarregarDocumento keeps the document and the children of FORMS in members, fills the message
 * table group by group, and sets m_carregado only when every step succeeds. TraduzirForm depends
 * on that flag: it finds the FORMS element named after the window, reads each child group into a
 * fresh table, and hands that table to a CMultilinguaForm to apply. The readers turn elements
 * carrying a name attribute into _t_strc_fields keyed by that name.
 */
#include "lang/Multilingua.h"

#include "core/Leitorxml.h"
#include "core/Motivos.h"
#include "messages/Mensagenspadrao.h"

#include <QWidget>

namespace {

const QString kIdioma = QStringLiteral("IDIOMA");
const QString kMensagens = QStringLiteral("MENSAGENS");
const QString kForms = QStringLiteral("FORMS");
const QString kNome = QStringLiteral("name");

// An element that carries the attribute `name`.
bool VerificarNomeado(const T_no_xml& no) { return no.VerificarElemento() && no.VerificarAtributo(kNome); }

// Callers check VerificarNomeado first, so the attribute is present when this is called.
QString Nome(const T_no_xml& no) { return no.ObterAtributo(kNome); }

// A page index: empty means -1; otherwise a whole number, optionally signed, or the file is wrong (blanks
// alone are no number).
int32_t LerIndice(const QString& texto) {
    // An empty index becomes key -1, so every page with an empty index lands on the same slot.
    if (texto.isEmpty()) return -1;
    bool ok = false;
    // The text is trimmed before converting, so " 2 " gives 2 and "+3" gives 3. With base 10,
    // "0x1" and "2.5" both fail.
    const int32_t valor = texto.trimmed().toInt(&ok, 10);
    if (!ok) throw CErroIdioma("page index \"" + texto.toStdString() + "\" is not a whole number");
    return valor;
}

// The tag of each message group (codes internal to the reading of one group).
enum GrupoMensagens { MSG = 3, TIPOS_TAGS = 23, ELEMENTOS = 33, COLUNA_ALARME = 38 };

}  // namespace

CMultilingua::CMultilingua() = default;
CMultilingua::~CMultilingua() = default;

// ---------------------------------------------------------------------------------------------------
// Loading

int CMultilingua::CarregarMensagensPadrao(MapaMensagens& mensagens) {
    ::CarregarMensagensPadrao(mensagens);
    // The result is 0 whatever the table held before.
    return 0;
}

int16_t CMultilingua::CarregarArquivo(const QString& arquivo, MapaMensagens& mensagens) {
    // Cleared first, so any failed or empty-name load leaves the reader unloaded, and TraduzirForm
    // then returns 1.
    m_carregado = 0;
    if (arquivo.isEmpty()) {
        CarregarMensagensPadrao(mensagens);
        return CARGA_PADRAO_OU_TOPO;
    }
    m_erro.clear();
    try {
        // The reader refuses documents nested deeper than its default maximum depth.
        CLeitorXML leitor(arquivo, CLeitorXML::ProfundidadeMaximaPadrao);
        // CarregarDocumento catches its own exceptions, so the handlers below only see failures
        // from opening and parsing the file.
        return CarregarDocumento(leitor.LerDocumento(), mensagens);
    } catch (const CErroXML& erro) {
        m_erro = erro.Mensagem();
    } catch (...) {
        // Any other exception is reported as the path together with the unreadable reason.
        m_erro = DescreverFalha(arquivo, TextoMotivo(Motivo::Ilegivel));
    }
    // This is reached only after one of the two handlers has recorded m_erro.
    return CARGA_ERRO;
}

int16_t CMultilingua::CarregarDocumento(CDocumentoXML documento, MapaMensagens& mensagens) {
    m_carregado = 0;
    m_erro.clear();
    // Reset so that forms from an earlier load do not survive a failed reload.
    m_forms = ListaNos();
    try {
        // The document is moved into the member before any check, so the reader keeps it even when
        // loading stops early.
        m_documento = std::move(documento);
        const T_no_xml topo = m_documento.ObterNo();
        // Every top-level node counts, the declaration included: a language file holds its root alone.
        if (topo.ObterFilhos().size() != 1) return CARGA_PADRAO_OU_TOPO;
        const std::optional<T_no_xml> idioma = topo.LocalizarFilho(kIdioma);
        if (!idioma) return CARGA_SEM_ESTRUTURA;
        // Messages are loaded before FORMS is checked. For example, a file with MENSAGENS but no
        // FORMS returns 2 with the table already changed.
        CarregarMensagens(idioma->LocalizarFilho(kMensagens), mensagens);
        const std::optional<T_no_xml> forms = idioma->LocalizarFilho(kForms);
        if (!forms) return CARGA_SEM_ESTRUTURA;
        // FORMS without children returns 3 and leaves m_forms empty and the reader unloaded.
        if (forms->ObterFilhos().empty()) return CARGA_FORMS_VAZIO;
        m_forms = forms->ObterFilhos();
        m_carregado = 1;
        return CARGA_OK;
    } catch (...) {
        // Any exception while walking the tree gives 4, with m_erro left empty.
        return CARGA_ERRO;
    }
}

int16_t CMultilingua::CarregarMensagens(const std::optional<T_no_xml>& mensagensNo, MapaMensagens& mensagens) {
    // The result is 2 for no MENSAGENS, 3 for an empty one, and 0 otherwise. CarregarDocumento
    // ignores it.
    if (!mensagensNo) return 2;
    if (mensagensNo->ObterFilhos().empty()) return 3;
    // Groups are read in document order, so a key that appears in two groups takes the later text.
    for (const T_no_xml& grupo : mensagensNo->ObterFilhos()) CarregarGrupoMensagens(grupo, mensagens);
    return 0;
}

int16_t CMultilingua::CarregarGrupoMensagens(const T_no_xml& grupo, MapaMensagens& mensagens) {
    const QStringView tag = grupo.ObterNome();
    int codigo = 0;
    // The tag alone picks the reader. Unknown tags return 1 and are skipped without error.
    if (tag == QLatin1String("TIPOS_TAGS"))
        codigo = TIPOS_TAGS;
    else if (tag == QLatin1String("ELEMENTOS"))
        codigo = ELEMENTOS;
    else if (tag == QLatin1String("COLUNA_ALARME"))
        codigo = COLUNA_ALARME;
    else if (tag == QLatin1String("MSG"))
        codigo = MSG;
    else
        return 1;
    // A group without children adds nothing.
    if (grupo.ObterFilhos().empty()) return 1;

    MapaTextos textos;
    if (codigo == MSG) {
        // In a MSG group, the group element itself is the single message, keyed by its own name
        // attribute. Its caption is passed through SubstituirVersao before storing.
        LerMensagem(grupo, textos);
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) mensagens[it.key()] = SubstituirVersao(it->caption);
    } else {
        // In the other groups, each named child is one entry.
        LerEntradas(grupo.ObterFilhos(), textos);
        // Only the caption reaches the message table; any hint that was read is dropped.
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) mensagens[it.key()] = it->caption;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Readers

void CMultilingua::LerMensagem(const T_no_xml& msg, MapaTextos& textos) {
    // A MSG element without a name attribute contributes nothing.
    if (!VerificarNomeado(msg)) return;
    _t_strc_fields campos;
    LerTextos(msg, campos);
    textos[Nome(msg)] = campos;
}

void CMultilingua::LerTextos(const T_no_xml& entrada, _t_strc_fields& campos) {
    for (const T_no_xml& filho : entrada.ObterFilhos()) {
        // Only CAPTION and HINT elements count. When one repeats, the later one wins, and any
        // field not found keeps its previous value.
        if (!filho.VerificarElemento()) continue;
        if (filho.ObterNome() == QLatin1String("CAPTION"))
            campos.caption = filho.ObterTexto();
        else if (filho.ObterNome() == QLatin1String("HINT"))
            campos.hint = filho.ObterTexto();
    }
}

void CMultilingua::LerTextosItens(const T_no_xml& entrada, _t_strc_fields& campos) {
    // Reset so that an entry without ITENS has no list at all rather than an empty one.
    campos.itens.reset();
    LerTextos(entrada, campos);
    for (const T_no_xml& itens : entrada.ObterFilhos()) {
        if (!itens.VerificarElemento() || itens.ObterNome() != QLatin1String("ITENS")) continue;
        for (const T_no_xml& item : itens.ObterFilhos()) {
            if (!item.VerificarElemento() || !item.VerificarAtributo(kNome)) continue;
            // The list is created only at the first named item. Several ITENS blocks append to one
            // list in order.
            if (!campos.itens) campos.itens.emplace();
            campos.itens->append(item.ObterAtributo(kNome));
        }
    }
}

void CMultilingua::LerEntradas(const ListaNos& entradas, MapaTextos& textos) {
    for (const T_no_xml& entrada : entradas) {
        if (!VerificarNomeado(entrada)) continue;
        _t_strc_fields campos;
        LerTextos(entrada, campos);
        textos[Nome(entrada)] = campos;
    }
}

void CMultilingua::LerEntradasItens(const ListaNos& entradas, MapaTextos& textos) {
    for (const T_no_xml& entrada : entradas) {
        if (!VerificarNomeado(entrada)) continue;
        _t_strc_fields campos;
        LerTextosItens(entrada, campos);
        textos[Nome(entrada)] = campos;
    }
}

void CMultilingua::LerMenu(const ListaNos& itens, MapaTextos& textos) {
    for (const T_no_xml& item : itens) {
        // An item without children has no CAMPOS_FIXOS and is skipped.
        if (!VerificarNomeado(item) || item.ObterFilhos().empty()) continue;
        const std::optional<T_no_xml> camposFixos = item.LocalizarFilho(u"CAMPOS_FIXOS");
        // An item without its texts is skipped together with its sub-items.
        if (!camposFixos) continue;
        _t_strc_fields campos;
        LerTextos(*camposFixos, campos);
        textos[Nome(item)] = campos;
        // The recursion flattens nested menus into one table in depth-first order, so a repeated
        // name keeps the deepest or latest text.
        LerMenu(item.ObterFilhos(), textos);
    }
}

void CMultilingua::LerNotebooks(const ListaNos& entradas, MapaNotebooks& notebooks) {
    for (const T_no_xml& entrada : entradas) {
        if (!VerificarNomeado(entrada)) continue;
        MapaPaginas paginas;
        LerPaginas(entrada.ObterFilhos(), paginas);
        // A notebook named twice keeps only its later page table.
        notebooks[Nome(entrada)] = paginas;
    }
}

void CMultilingua::LerPaginas(const ListaNos& paginas, MapaPaginas& tabela) {
    for (const T_no_xml& pagina : paginas) {
        if (!VerificarNomeado(pagina) || !pagina.VerificarAtributo(u"index")) continue;
        // Two pages with the same index keep the later name. An index that is not a whole number
        // throws out of the whole translation.
        tabela[LerIndice(pagina.ObterAtributo(u"index"))] = Nome(pagina);
    }
}

void CMultilingua::LerCamposFixos(const ListaNos& filhos, QString& titulo) {
    // The last child gives the title; the children's tags play no part.
    for (const T_no_xml& filho : filhos) {
        // Comments and other node kinds are ignored. For example, children <A>x</A><B>y</B> give
        // B's text.
        if (filho.VerificarElemento() || filho.ObterTipo() == T_no_xml::TEXTO) titulo = filho.ObterTexto();
    }
}

// ---------------------------------------------------------------------------------------------------
// Form translation

int16_t CMultilingua::TraduzirForm(QWidget* janela) {
    // A null window or an unloaded reader stops before FORMS is searched.
    if (!m_carregado || !janela) return 1;
    std::optional<T_no_xml> form;
    // The first matching element under FORMS wins; later ones with the same name are never used.
    if (LocalizarForm(m_forms, janela->objectName(), form) != 0) return 1;
    if (form->ObterFilhos().empty()) return 1;
    // Each group's result is ignored, so an unknown or empty group does not stop the groups after
    // it.
    for (const T_no_xml& grupo : form->ObterFilhos()) TraduzirGrupo(janela, grupo);
    return 0;
}

int16_t CMultilingua::LocalizarForm(const ListaNos& forms, const QString& nomeJanela, std::optional<T_no_xml>& no) {
    no.reset();
    for (const T_no_xml& form : forms) {
        if (VerificarNomeado(form) && Nome(form) == nomeJanela) {
            no = form;
            return 0;
        }
    }
    return 1;
}

int16_t CMultilingua::TraduzirGrupo(QWidget* janela, const T_no_xml& grupo) {
    // Built once per process on first use. It maps group tags, compared exactly, to component
    // kinds.
    static const QMap<QString, TiposComponentes> kTipos = {
        {"CAMPOS_FIXOS", TiposComponentes::CAMPOS_FIXOS},
        {"TABBEDNOTEBOOKS", TiposComponentes::TABBEDNOTEBOOKS},
        {"MAINMENU", TiposComponentes::MAINMENU},
        {"RADIOBUTTON", TiposComponentes::RADIOBUTTON},
        {"BOTOES_CONFIRM", TiposComponentes::BOTOES_CONFIRM},
        {"BOTOES_CONFIG", TiposComponentes::BOTOES_CONFIG},
        {"BUTTONS", TiposComponentes::BUTTONS},
        {"LABELS", TiposComponentes::LABELS},
        {"GROUPBOXES", TiposComponentes::GROUPBOXES},
        {"COMBOBOXES", TiposComponentes::COMBOBOXES},
        {"EDIT", TiposComponentes::EDIT},
        {"LISTBOXES", TiposComponentes::LISTBOXES},
        {"TREEVIEWS", TiposComponentes::TREEVIEWS},
        {"LABELEDEDITS", TiposComponentes::LABELEDEDITS},
        {"TMSPANELS", TiposComponentes::TMSPANELS},
        {"ADVSMOOTHLABEL", TiposComponentes::ADVSMOOTHLABEL},
        {"ADVSMOOTHTABPAGER", TiposComponentes::ADVSMOOTHTABPAGER},
        {"TSTATICTEXT", TiposComponentes::TSTATICTEXT},
        {"ADVSMOOTHSLIDER", TiposComponentes::ADVSMOOTHSLIDER},
    };
    const auto tipo = kTipos.constFind(grupo.ObterNome().toString());
    // An unknown tag or an empty group returns 1 and applies nothing.
    if (tipo == kTipos.cend() || grupo.ObterFilhos().empty()) return 1;

    // Each group is read into a table of its own: when two groups name one component, the later wins.
    CMultilinguaForm aplicador;
    const ListaNos filhos = grupo.ObterFilhos();
    switch (*tipo) {
    case TiposComponentes::CAMPOS_FIXOS: {
        QString titulo;
        // A CAMPOS_FIXOS group sets the window title from its last element or text child.
        LerCamposFixos(filhos, titulo);
        aplicador.AplicarTitulo(janela, titulo);
        break;
    }
    case TiposComponentes::TABBEDNOTEBOOKS: {
        MapaNotebooks notebooks;
        // This is the only branch that can throw CErroIdioma, through LerPaginas.
        LerNotebooks(filhos, notebooks);
        aplicador.AplicarPaginas(janela, notebooks);
        break;
    }
    case TiposComponentes::MAINMENU: {
        MapaTextos textos;
        // Menu items come from each item's CAMPOS_FIXOS child, nested items included.
        LerMenu(filhos, textos);
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    case TiposComponentes::COMBOBOXES: {
        MapaTextos textos;
        // Combo boxes are the only kind whose entries also read ITENS lists.
        LerEntradasItens(filhos, textos);
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    default: {
        MapaTextos textos;
        LerEntradas(filhos, textos);
        // Every remaining kind gets caption and hint only. Passing *tipo lets the applier know
        // which kind of widget the names refer to.
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    }
    return 0;
}
