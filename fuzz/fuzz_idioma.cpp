// A language file (.LNG) from beside the program, and a window translated with it.
//
// Properties, each text judged against the file itself, read apart from the reader under test and from the
// program's XML layer (Apoioxml.h):
// - the messages are the built-in ones with the file's over them: every named entry of MENSAGENS (a MSG with
//   children, or an entry of TIPOS_TAGS, ELEMENTOS or COLUNA_ALARME) gives its key the text of its last
//   CAPTION (a MSG's with the version number put in), a later entry over an earlier one; loading the file
//   again gives the same table;
// - translating a window changes none of its components' kinds or counts, and a combo box's position stays on
//   one of its items or none;
// - every text of the window that no entry of the file's part for it sets (the first FORM named as the window,
//   its groups up to one that holds a page index that is no number) keeps its design text, and every text that
//   entries set shows the text one of them gives it, as the kind of its group and of the component say (a
//   single entry: its text); a text the file translates never stays as it was designed;
// - translating the window a second time changes nothing more.
//
// The window is the language tests' own (tests/lang/Janelateste.h): one component of every kind a language
// file translates, named as the test data's window (tests/data/languages/TESTE.LNG) names them.

#include "Apoiofuzz.h"
#include "Apoioxml.h"

#include "core/Leitorxml.h"
#include "lang/Janelateste.h"
#include "lang/Multilingua.h"
#include "widgets/Controlessuaves.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>

namespace {

using Fuzz::TNoXml;

// A text of the window: the object (its place among the window's objects; -1 the window itself) and which
// of its texts.
using TLugar = std::pair<int, QString>;
// Every text of the window, each a list (a combo box's items; one text for any other).
using TTextos = QMap<TLugar, QStringList>;

// Every text of the window a language file may set, and the shape of its components.
TTextos Textos(const QWidget& janela, const QList<QObject*>& objetos, QStringList& forma) {
    TTextos textos{{{-1, "title"}, {janela.windowTitle()}}};
    forma.clear();
    for (int i = 0; i < objetos.size(); ++i) {
        const QObject* o = objetos[i];
        forma << o->objectName() + ":" + o->metaObject()->className();
        const auto mostrar = [&](const QString& campo, const QString& texto) { textos[{i, campo}] = {texto}; };
        if (const auto* w = qobject_cast<const QWidget*>(o)) mostrar("hint", w->toolTip());
        if (const auto* b = qobject_cast<const QAbstractButton*>(o)) mostrar("caption", b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(o)) mostrar("caption", g->title());
        if (const auto* p = qobject_cast<const CPainelSuave*>(o)) mostrar("caption", p->ObterCaption());
        if (const auto* l = qobject_cast<const QLabel*>(o)) mostrar("caption", l->text());
        if (const auto* p = qobject_cast<const CPaginaAba*>(o)) mostrar("caption", p->ObterCaption());
        if (const auto* d = qobject_cast<const CDeslizadorSuave*>(o)) {
            mostrar("off", d->ObterCaptionDesligado());
            mostrar("on", d->ObterCaptionLigado());
        }
        if (const auto* e = qobject_cast<const CEditRotulado*>(o)) mostrar("label", e->ObterCaptionRotulo());
        if (const auto* m = qobject_cast<const QMenu*>(o)) mostrar("caption", m->title());
        if (const auto* a = qobject_cast<const QAction*>(o)) {
            mostrar("caption", a->text());
            mostrar("hint", a->statusTip());
        }
        if (const auto* c = qobject_cast<const QComboBox*>(o)) {
            QStringList itens;
            for (int k = 0; k < c->count(); ++k) itens << c->itemText(k);
            textos[{i, "items"}] = itens;
            mostrar("index", QString::number(c->currentIndex()));
            FUZZ_EXIGIR(
                c->count() == 0 ? c->currentIndex() == -1 : c->currentIndex() >= -1 && c->currentIndex() < c->count(),
                "a combo box's position is on one of its items or none", o->objectName().toStdString());
        }
        if (const auto* t = qobject_cast<const QTabWidget*>(o)) {
            for (int k = 0; k < t->count(); ++k) mostrar("tab " + QString::number(k), t->tabText(k));
            forma << o->objectName() + " tabs " + QString::number(t->count());
        }
    }
    return textos;
}

// ---------------------------------------------------------------------------------------------------------
// The file, as the format describes it

QString ComVersao(QString texto) {
    return texto.replace(QStringLiteral("VER_NUMBER_INFO"), QLatin1String(VERSAO_PROGRAMA));
}

// A hint "short|long" shows its long half (the short one when the long is empty).
QString Dica(const QString& dica) {
    const QStringList partes = dica.split(u'|');
    return partes.size() < 2 ? dica : partes[1].isEmpty() ? partes[0] : partes[1];
}

bool Nomeado(const TNoXml& no) { return no.Elemento() && no.Atributo(QStringLiteral("name")); }
QString Nome(const TNoXml& no) { return no.Atributo(QStringLiteral("name")).value_or(QString()); }

// The children of a node that may be missing (none then).
const std::vector<TNoXml>& Filhos(const TNoXml* no) {
    static const std::vector<TNoXml> nenhum;
    return no ? no->filhos : nenhum;
}

// One entry of a group: its texts, a combo box's items, a notebook's pages by index.
struct TEntrada {
    QString caption, hint;
    std::optional<QStringList> itens;
    QMap<int, QString> paginas;
};

// Its last CAPTION and last HINT.
TEntrada Textos(const TNoXml& no) {
    TEntrada e;
    for (const TNoXml& f : no.filhos) {
        if (!f.Elemento()) continue;
        if (f.nome == QLatin1String("CAPTION")) e.caption = f.Texto();
        if (f.nome == QLatin1String("HINT")) e.hint = f.Texto();
    }
    return e;
}

// The IDIOMA element when the file holds it alone (every top-level node counts, the declaration included);
// null otherwise, or when it is no document. The program reads no document nested deeper, or with an element
// carrying more attributes, than its bounds.
const TNoXml* Raiz(const QByteArray& arquivo, TNoXml& documento) {
    std::optional<std::vector<TNoXml>> nos =
        Fuzz::LerDocumentoXml(arquivo, CLeitorXML::ProfundidadeMaximaPadrao, CLeitorXML::AtributosMaximos);
    if (!nos || nos->size() != 1) return nullptr;
    documento.filhos = *std::move(nos);
    return documento.Filho(QStringLiteral("IDIOMA"));
}

MapaMensagens MensagensEsperadas(const TNoXml& raiz, MapaMensagens mensagens) {
    for (const TNoXml& g : Filhos(raiz.Filho(QStringLiteral("MENSAGENS")))) {
        if (g.filhos.empty()) continue;
        const QString& tag = g.nome;
        if (tag == QLatin1String("MSG")) {
            if (Nomeado(g)) mensagens[Nome(g)] = ComVersao(Textos(g).caption);
        } else if (tag == QLatin1String("TIPOS_TAGS") || tag == QLatin1String("ELEMENTOS") ||
                   tag == QLatin1String("COLUNA_ALARME")) {
            for (const TNoXml& e : g.filhos)
                if (Nomeado(e)) mensagens[Nome(e)] = Textos(e).caption;
        }
    }
    return mensagens;
}

// The kinds of group a window's part holds, by their tags.
enum class TGrupo {
    Titulo,
    Abas,
    Menu,
    Botoes,
    Rotulos,
    Combos,
    Dicas,
    Rotulado,
    Painel,
    RotuloSuave,
    Pagina,
    Deslizador,
    Estatico
};

std::optional<TGrupo> Grupo(const QString& tag) {
    static const QMap<QString, TGrupo> grupos = {
        {"CAMPOS_FIXOS", TGrupo::Titulo},
        {"TABBEDNOTEBOOKS", TGrupo::Abas},
        {"MAINMENU", TGrupo::Menu},
        {"RADIOBUTTON", TGrupo::Botoes},
        {"BOTOES_CONFIRM", TGrupo::Botoes},
        {"BOTOES_CONFIG", TGrupo::Botoes},
        {"BUTTONS", TGrupo::Botoes},
        {"GROUPBOXES", TGrupo::Botoes},
        {"LABELS", TGrupo::Rotulos},
        {"COMBOBOXES", TGrupo::Combos},
        {"EDIT", TGrupo::Dicas},
        {"LISTBOXES", TGrupo::Dicas},
        {"TREEVIEWS", TGrupo::Dicas},
        {"LABELEDEDITS", TGrupo::Rotulado},
        {"TMSPANELS", TGrupo::Painel},
        {"ADVSMOOTHLABEL", TGrupo::RotuloSuave},
        {"ADVSMOOTHTABPAGER", TGrupo::Pagina},
        {"ADVSMOOTHSLIDER", TGrupo::Deslizador},
        {"TSTATICTEXT", TGrupo::Estatico},
    };
    const auto g = grupos.constFind(tag);
    return g == grupos.cend() ? std::nullopt : std::optional<TGrupo>(*g);
}

// A menu's entries: each named item that has its CAMPOS_FIXOS, and that item's own items.
void EntradasMenu(const TNoXml& pai, QMap<QString, TEntrada>& entradas) {
    for (const TNoXml& item : pai.filhos) {
        if (!Nomeado(item) || item.filhos.empty()) continue;
        const TNoXml* campos = item.Filho(QStringLiteral("CAMPOS_FIXOS"));
        if (!campos) continue;
        entradas[Nome(item)] = Textos(*campos);
        EntradasMenu(item, entradas);
    }
}

// A group's entries by name (of two with one name, the later); false for a notebook group with a page
// index that is no number, which ends the window's translation.
bool Entradas(TGrupo tipo, const TNoXml& grupo, QMap<QString, TEntrada>& entradas) {
    if (tipo == TGrupo::Menu) {
        EntradasMenu(grupo, entradas);
        return true;
    }
    for (const TNoXml& no : grupo.filhos) {
        if (!Nomeado(no)) continue;
        TEntrada e = Textos(no);
        if (tipo == TGrupo::Combos) {
            for (const TNoXml& itens : no.filhos)
                if (itens.Elemento() && itens.nome == QLatin1String("ITENS"))
                    for (const TNoXml& item : itens.filhos)
                        if (item.Elemento() && item.Atributo(QStringLiteral("name"))) {
                            if (!e.itens) e.itens.emplace();
                            e.itens->append(Nome(item));
                        }
        }
        if (tipo == TGrupo::Abas) {
            for (const TNoXml& p : no.filhos) {
                const std::optional<QString> atributo = p.Atributo(QStringLiteral("index"));
                if (!Nomeado(p) || !atributo) continue;
                const QString texto = *atributo;
                bool ok = texto.isEmpty();
                const int indice = ok ? -1 : texto.trimmed().toInt(&ok, 10);
                if (!ok) return false;
                e.paginas[indice] = Nome(p);
            }
        }
        entradas[Nome(no)] = e;
    }
    return true;
}

bool IgualSemCaixa(const QString& a, const QString& b) {
    const auto dobrar = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (dobrar(a[i]) != dobrar(b[i])) return false;
    return true;
}

// The texts that the file's part for the window may leave on each of its texts.
class CTraducaoEsperada {
public:
    CTraducaoEsperada(QWidget& janela, const QList<QObject*>& objetos) : m_objetos(objetos) {
        // Texts that are one: a menu's title is its action's text; a labelled edit's caption is its label's.
        const auto mesmo = [&](QObject* outro, const TLugar& lugar) {
            if (const int k = int(objetos.indexOf(outro)); k >= 0) m_mesmo[{k, "caption"}] = lugar;
        };
        for (int i = 0; i < objetos.size(); ++i) {
            if (const auto* m = qobject_cast<QMenu*>(objetos[i])) mesmo(m->menuAction(), {i, "caption"});
            if (const auto* e = qobject_cast<CEditRotulado*>(objetos[i])) mesmo(e->ObterRotulo(), {i, "label"});
        }
        m_janela = &janela;
    }

    void Ler(const TNoXml& raiz, const TTextos& desenho) {
        const TNoXml* form = nullptr;
        for (const TNoXml& f : Filhos(raiz.Filho(QStringLiteral("FORMS"))))
            if (!form && Nomeado(f) && Nome(f) == m_janela->objectName()) form = &f;
        for (const TNoXml& grupo : Filhos(form)) {
            const std::optional<TGrupo> tipo = Grupo(grupo.nome);
            if (!tipo || grupo.filhos.empty()) continue;
            if (*tipo == TGrupo::Titulo) {
                QString titulo;
                for (const TNoXml& f : grupo.filhos) {
                    if (f.Elemento()) titulo = f.Texto();
                    if (f.tipo == TNoXml::TTipo::Texto) titulo = f.texto;
                }
                Definir({-1, "title"}, ComVersao(titulo));
                continue;
            }
            QMap<QString, TEntrada> entradas;
            if (!Entradas(*tipo, grupo, entradas)) break;
            for (auto e = entradas.cbegin(); e != entradas.cend(); ++e) {
                if (*tipo == TGrupo::Abas && e.key().isEmpty()) continue;
                for (int i = 0; i < m_objetos.size(); ++i)
                    if (IgualSemCaixa(m_objetos[i]->objectName(), e.key())) {
                        Aplicar(*tipo, *e, i, desenho);
                        break;
                    }
            }
        }
    }

    // The property for every text of the window after the translation.
    void Verificar(const TTextos& desenho, const TTextos& traduzidos) const {
        for (auto t = traduzidos.cbegin(); t != traduzidos.cend(); ++t) {
            const QList<QStringList> possiveis = m_possiveis.value(Canonico(t.key()));
            const std::string onde = (t.key().first < 0 ? QStringLiteral("window")
                                                        : m_objetos[t.key().first]->objectName() + " (" +
                                                              m_objetos[t.key().first]->metaObject()->className() + ")")
                                         .toStdString() +
                                     " " + t.key().second.toStdString() + ": " +
                                     Fuzz::Mostrar(t->join(u'|').toStdString());
            if (possiveis.isEmpty())
                FUZZ_EXIGIR(*t == desenho.value(t.key()), "a text no entry of the file sets keeps its design text",
                            onde + " against " + Fuzz::Mostrar(desenho.value(t.key()).join(u'|').toStdString()));
            else
                FUZZ_EXIGIR(possiveis.contains(*t), "a text the file sets shows the text an entry gives it",
                            onde + " against " + Fuzz::Mostrar(possiveis.last().join(u'|').toStdString()) +
                                (possiveis.size() > 1 ? " or " + std::to_string(possiveis.size() - 1) + " more" : ""));
        }
    }

private:
    TLugar Canonico(const TLugar& lugar) const { return m_mesmo.value(lugar, lugar); }
    void Definir(const TLugar& lugar, const QStringList& texto) { m_possiveis[Canonico(lugar)] << texto; }
    void Definir(const TLugar& lugar, const QString& texto) { Definir(lugar, QStringList{texto}); }

    // What one entry of a group sets on object `i`, as the group's kind and the object's kind have it.
    void Aplicar(TGrupo tipo, const TEntrada& e, int i, const TTextos& desenho) {
        QObject* o = m_objetos[i];
        const QString caption = ComVersao(e.caption), dica = Dica(ComVersao(e.hint));
        const bool controle = qobject_cast<QAbstractButton*>(o) || qobject_cast<QGroupBox*>(o) ||
                              qobject_cast<CPainelSuave*>(o) || qobject_cast<QLabel*>(o);
        switch (tipo) {
        case TGrupo::Menu:
            if (qobject_cast<QAction*>(o) || qobject_cast<QMenu*>(o)) {
                Definir({i, "caption"}, caption);
                Definir({i, "hint"}, dica);
            }
            break;
        case TGrupo::Botoes:
        case TGrupo::Rotulos:
            if (!controle) break;
            if (tipo == TGrupo::Botoes || !caption.isEmpty()) Definir({i, "caption"}, caption);
            Definir({i, "hint"}, dica);
            break;
        case TGrupo::Combos:
            if (auto* c = qobject_cast<QComboBox*>(o)) {
                if (e.itens) {
                    const int indice = desenho.value({i, "index"}).value(0).toInt();
                    Definir({i, "items"}, *e.itens);
                    Definir({i, "index"}, QString::number(indice < e.itens->size() ? indice : -1));
                }
                Definir({i, "hint"}, dica);
            }
            break;
        case TGrupo::Dicas:
            if (o->isWidgetType()) Definir({i, "hint"}, dica);
            break;
        case TGrupo::Rotulado:
            if (qobject_cast<CEditRotulado*>(o)) {
                Definir({i, "label"}, caption);
                Definir({i, "hint"}, dica);
            }
            break;
        case TGrupo::Painel:
            if (qobject_cast<CPainelSuave*>(o)) Definir({i, "caption"}, caption);
            break;
        case TGrupo::RotuloSuave:
            if (qobject_cast<CRotuloSuave*>(o)) Definir({i, "caption"}, caption);
            break;
        case TGrupo::Estatico:
            if (qobject_cast<CTextoEstatico*>(o)) Definir({i, "caption"}, caption);
            break;
        case TGrupo::Pagina:
            if (auto* pagina = qobject_cast<CPaginaAba*>(o)) {
                Definir({i, "caption"}, caption);
                // A page's caption is its tab's text.
                for (int k = 0; k < m_objetos.size(); ++k)
                    if (auto* abas = qobject_cast<QTabWidget*>(m_objetos[k]); abas && abas->indexOf(pagina) >= 0)
                        Definir({k, "tab " + QString::number(abas->indexOf(pagina))}, caption);
            }
            break;
        case TGrupo::Deslizador:
            if (qobject_cast<CDeslizadorSuave*>(o)) {
                Definir({i, "off"}, caption);
                Definir({i, "on"}, ComVersao(e.hint));
            }
            break;
        case TGrupo::Abas:
            if (auto* abas = qobject_cast<QTabWidget*>(o))
                for (int k = 0; k < abas->count(); ++k)
                    if (e.paginas.contains(k)) Definir({i, "tab " + QString::number(k)}, e.paginas[k]);
            break;
        case TGrupo::Titulo: break;
        }
    }

    QWidget* m_janela = nullptr;
    QList<QObject*> m_objetos;
    QMap<TLugar, TLugar> m_mesmo;
    QMap<TLugar, QList<QStringList>> m_possiveis;
};

void Traduzir(CMultilingua& leitor, QWidget& janela) {
    try {
        leitor.TraduzirForm(&janela);
    } catch (const CErroIdioma&) {
        // A page index that is no number ends the window's translation there, as the language manager has it.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication aplicacao(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QString arquivo = QString::fromStdString((Fuzz::Pasta() / "ENTRADA.LNG").native());
    if (!Fuzz::Gravar(arquivo.toStdString(), dados, tamanho)) Fuzz::Violada("the input can be written", "");
    TNoXml documento;
    const TNoXml* raiz = Raiz(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), documento);

    MapaMensagens padrao;
    CMultilingua().CarregarMensagensPadrao(padrao);
    const MapaMensagens esperadas = !raiz ? padrao : MensagensEsperadas(*raiz, padrao);
    MapaMensagens mensagens = padrao;
    CMultilingua leitor;
    leitor.CarregarArquivo(arquivo, mensagens);
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
        FUZZ_EXIGIR(mensagens.value(it.key()) == *it, "a message is the file's text for it, or its built-in one",
                    it.key().toStdString() + ": " + Fuzz::Mostrar(mensagens.value(it.key()).toStdString()) +
                        " against " + Fuzz::Mostrar(it->toStdString()));
    FUZZ_EXIGIR(mensagens.size() == esperadas.size(), "the file adds no message it does not hold", "");
    MapaMensagens outraVez = padrao;
    CMultilingua().CarregarArquivo(arquivo, outraVez);
    FUZZ_EXIGIR(outraVez == mensagens, "loading the file again gives the same messages", "");

    CJanelaTeste janela;
    const QList<QObject*> objetos = janela.findChildren<QObject*>();
    QStringList formaAntes, forma, formaDeNovo;
    const TTextos desenho = Textos(janela, objetos, formaAntes);
    CTraducaoEsperada esperada(janela, objetos);
    if (raiz) esperada.Ler(*raiz, desenho);
    Traduzir(leitor, janela);
    const TTextos traduzidos = Textos(janela, janela.findChildren<QObject*>(), forma);
    FUZZ_EXIGIR(forma == formaAntes, "translating a window keeps its components",
                formaAntes.join(' ').toStdString() + "\nagainst\n" + forma.join(' ').toStdString());
    esperada.Verificar(desenho, traduzidos);
    Traduzir(leitor, janela);
    FUZZ_EXIGIR(Textos(janela, janela.findChildren<QObject*>(), formaDeNovo) == traduzidos && formaDeNovo == forma,
                "translating a window again changes nothing more", "");
    return 0;
}
