#include "lang/Multilingua.h"

#include "mensagens/Mensagenspadrao.h"

#include <QDomElement>
#include <QWidget>

namespace {

const QString kIdioma = QStringLiteral("IDIOMA");
const QString kMensagens = QStringLiteral("MENSAGENS");
const QString kForms = QStringLiteral("FORMS");
const QString kNome = QStringLiteral("name");

// An element that carries the attribute `name` (which implies it has an attribute list at all).
bool VerificarNomeado(const QDomNode& no) { return no.isElement() && no.toElement().hasAttribute(kNome); }

QString Nome(const QDomNode& no) { return no.toElement().attribute(kNome); }

QDomNode PrimeiroFilho(const QDomNodeList& lista, const QString& nome) {
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.item(i).nodeName() == nome) return lista.item(i);
    }
    return {};
}

// A page index: empty means -1; otherwise a whole number, optionally signed, or the file is wrong (blanks
// alone are no number).
int32_t LerIndice(const QString& texto) {
    if (texto.isEmpty()) return -1;
    bool ok = false;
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
    return 0;
}

int16_t CMultilingua::CarregarArquivo(const QString& arquivo, MapaMensagens& mensagens) {
    m_carregado = 0;
    if (arquivo.isEmpty()) {
        CarregarMensagensPadrao(mensagens);
        return CARGA_PADRAO_OU_TOPO;
    }
    m_erro.clear();
    try {
        auto documento = std::make_unique<CXML>();
        documento->DefinirArquivo(arquivo);
        return CarregarDocumento(std::move(documento), mensagens);
    } catch (const CErroXML& erro) {
        m_erro = erro.Mensagem();
    } catch (...) {
        m_erro = arquivo + QStringLiteral(": cannot be read");
    }
    return CARGA_ERRO;
}

int16_t CMultilingua::CarregarDocumento(std::unique_ptr<CXML> documento, MapaMensagens& mensagens) {
    m_carregado = 0;
    m_erro.clear();
    try {
        m_documento = std::move(documento);
        // Every top-level node counts, the declaration included: a language file holds its root alone.
        if (m_documento->ObterNosDocumento(1, m_nos) != CXML::XML_OK) return CARGA_PADRAO_OU_TOPO;
        m_no = PrimeiroFilho(m_nos, kIdioma);
        if (m_no.isNull()) return CARGA_SEM_ESTRUTURA;
        m_nos = m_no.childNodes();
        CarregarMensagens(PrimeiroFilho(m_nos, kMensagens), mensagens);
        m_no = PrimeiroFilho(m_nos, kForms);
        if (m_no.isNull()) return CARGA_SEM_ESTRUTURA;
        m_forms = m_no.childNodes();
        if (m_forms.isEmpty()) return CARGA_FORMS_VAZIO;
        m_carregado = 1;
        return CARGA_OK;
    } catch (...) {
        return CARGA_ERRO;
    }
}

int16_t CMultilingua::CarregarMensagens(const QDomNode& mensagensNo, MapaMensagens& mensagens) {
    if (mensagensNo.isNull()) return 2;
    const QDomNodeList grupos = mensagensNo.childNodes();
    if (grupos.isEmpty()) return 3;
    for (int i = 0; i < grupos.count(); ++i) CarregarGrupoMensagens(grupos.item(i), mensagens);
    return 0;
}

int16_t CMultilingua::CarregarGrupoMensagens(const QDomNode& grupo, MapaMensagens& mensagens) {
    const QString tag = grupo.nodeName();
    int codigo = 0;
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
    if (!grupo.hasChildNodes()) return 1;

    MapaTextos textos;
    if (codigo == MSG) {
        LerMensagem(grupo, textos);
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) mensagens[it.key()] = SubstituirVersao(it->caption);
    } else {
        LerEntradas(grupo.childNodes(), textos);
        for (auto it = textos.cbegin(); it != textos.cend(); ++it) mensagens[it.key()] = it->caption;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// Readers

void CMultilingua::LerMensagem(const QDomNode& msg, MapaTextos& textos) {
    if (!VerificarNomeado(msg)) return;
    _t_strc_fields campos;
    LerTextos(msg, campos);
    textos[Nome(msg)] = campos;
}

void CMultilingua::LerTextos(const QDomNode& entrada, _t_strc_fields& campos) {
    for (QDomElement filho = entrada.firstChildElement(); !filho.isNull(); filho = filho.nextSiblingElement()) {
        if (filho.tagName() == QLatin1String("CAPTION"))
            campos.caption = filho.text();
        else if (filho.tagName() == QLatin1String("HINT"))
            campos.hint = filho.text();
    }
}

void CMultilingua::LerTextosItens(const QDomNode& entrada, _t_strc_fields& campos) {
    campos.itens.reset();
    LerTextos(entrada, campos);
    for (QDomElement itens = entrada.firstChildElement(QStringLiteral("ITENS")); !itens.isNull();
         itens = itens.nextSiblingElement(QStringLiteral("ITENS"))) {
        for (QDomElement item = itens.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
            if (!item.hasAttribute(kNome)) continue;
            if (!campos.itens) campos.itens.emplace();
            campos.itens->append(item.attribute(kNome));
        }
    }
}

void CMultilingua::LerEntradas(const QDomNodeList& entradas, MapaTextos& textos) {
    for (int i = 0; i < entradas.count(); ++i) {
        const QDomNode entrada = entradas.item(i);
        if (!VerificarNomeado(entrada)) continue;
        _t_strc_fields campos;
        LerTextos(entrada, campos);
        textos[Nome(entrada)] = campos;
    }
}

void CMultilingua::LerEntradasItens(const QDomNodeList& entradas, MapaTextos& textos) {
    for (int i = 0; i < entradas.count(); ++i) {
        const QDomNode entrada = entradas.item(i);
        if (!VerificarNomeado(entrada)) continue;
        _t_strc_fields campos;
        LerTextosItens(entrada, campos);
        textos[Nome(entrada)] = campos;
    }
}

void CMultilingua::LerMenu(const QDomNodeList& itens, MapaTextos& textos) {
    for (int i = 0; i < itens.count(); ++i) {
        const QDomNode item = itens.item(i);
        if (!VerificarNomeado(item) || !item.hasChildNodes()) continue;
        const QDomNode camposFixos = PrimeiroFilho(item.childNodes(), QStringLiteral("CAMPOS_FIXOS"));
        // An item without its texts is skipped together with its sub-items.
        if (camposFixos.isNull()) continue;
        _t_strc_fields campos;
        LerTextos(camposFixos, campos);
        textos[Nome(item)] = campos;
        LerMenu(item.childNodes(), textos);
    }
}

void CMultilingua::LerNotebooks(const QDomNodeList& entradas, MapaNotebooks& notebooks) {
    for (int i = 0; i < entradas.count(); ++i) {
        const QDomNode entrada = entradas.item(i);
        if (!VerificarNomeado(entrada)) continue;
        MapaPaginas paginas;
        LerPaginas(entrada.childNodes(), paginas);
        notebooks[Nome(entrada)] = paginas;
    }
}

void CMultilingua::LerPaginas(const QDomNodeList& paginas, MapaPaginas& tabela) {
    for (int i = 0; i < paginas.count(); ++i) {
        const QDomNode pagina = paginas.item(i);
        if (!VerificarNomeado(pagina) || !pagina.toElement().hasAttribute(QStringLiteral("index"))) continue;
        tabela[LerIndice(pagina.toElement().attribute(QStringLiteral("index")))] = Nome(pagina);
    }
}

void CMultilingua::LerCamposFixos(const QDomNodeList& filhos, QString& titulo) {
    // The last child gives the title; the children's tags play no part.
    for (int i = 0; i < filhos.count(); ++i) {
        const QDomNode filho = filhos.item(i);
        if (filho.isElement())
            titulo = filho.toElement().text();
        else if (filho.isText())
            titulo = filho.nodeValue();
    }
}

// ---------------------------------------------------------------------------------------------------
// Form translation

int16_t CMultilingua::TraduzirForm(QWidget* janela) {
    if (!m_carregado || !janela) return 1;
    QDomNode form;
    if (LocalizarForm(m_forms, janela->objectName(), form) != 0) return 1;
    QDomNodeList grupos;
    if (ObterGruposForm(form, grupos) != 0) return 1;
    for (int i = 0; i < grupos.count(); ++i) TraduzirGrupo(janela, grupos.item(i));
    return 0;
}

int16_t CMultilingua::LocalizarForm(const QDomNodeList& forms, const QString& nomeJanela, QDomNode& no) {
    no = QDomNode();
    for (int i = 0; i < forms.count(); ++i) {
        const QDomNode form = forms.item(i);
        if (VerificarNomeado(form) && Nome(form) == nomeJanela) {
            no = form;
            return 0;
        }
    }
    return 1;
}

int16_t CMultilingua::ObterGruposForm(const QDomNode& form, QDomNodeList& grupos) {
    grupos = form.childNodes();
    return grupos.isEmpty() ? 1 : 0;
}

int16_t CMultilingua::TraduzirGrupo(QWidget* janela, const QDomNode& grupo) {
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
    const auto tipo = kTipos.constFind(grupo.nodeName());
    if (tipo == kTipos.cend() || !grupo.hasChildNodes()) return 1;

    // Each group is read into a table of its own: when two groups name one component, the later wins.
    CMultilinguaForm aplicador;
    const QDomNodeList filhos = grupo.childNodes();
    switch (*tipo) {
    case TiposComponentes::CAMPOS_FIXOS: {
        QString titulo;
        LerCamposFixos(filhos, titulo);
        aplicador.AplicarTitulo(janela, titulo);
        break;
    }
    case TiposComponentes::TABBEDNOTEBOOKS: {
        MapaNotebooks notebooks;
        LerNotebooks(filhos, notebooks);
        aplicador.AplicarPaginas(janela, notebooks);
        break;
    }
    case TiposComponentes::MAINMENU: {
        MapaTextos textos;
        LerMenu(filhos, textos);
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    case TiposComponentes::COMBOBOXES: {
        MapaTextos textos;
        LerEntradasItens(filhos, textos);
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    default: {
        MapaTextos textos;
        LerEntradas(filhos, textos);
        aplicador.AplicarTextos(janela, *tipo, textos);
        break;
    }
    }
    return 0;
}
