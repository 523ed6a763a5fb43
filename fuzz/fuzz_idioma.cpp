// A language file (.LNG) from beside the program, and a window translated with it.
//
// Properties:
// - loading the file over the built-in messages leaves every message either its built-in text or a text
//   the file holds (the version number put in), and loading it again gives the same table;
// - translating a window changes none of its components' kinds or counts (the same components, tabs as many
//   as before, a combo box's position on one of its items or none), and every text the window then shows is
//   its design text or one the file holds (a hint may be one half of a "short|long" pair);
// - translating the window a second time changes nothing more.
//
// The window is the language tests' own (tests/lang/Janelateste.h): one component of every kind a language
// file translates, named as the test data's window (tests/data/idiomas/TESTE.LNG) names them.

#include "Apoiofuzz.h"

#include "core/Cxmlmanager.h"
#include "lang/Janelateste.h"
#include "lang/Multilingua.h"
#include "widgets/Controlessuaves.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// One shown text of the window: which component, which text, and the text.
struct TTexto {
    QString onde;
    QString texto;
    bool operator==(const TTexto&) const = default;
};

// Every text the window shows that a language file may set, and the shape of its components.
QList<TTexto> Textos(const QWidget& janela, QStringList& forma) {
    QList<TTexto> textos{{"window title", janela.windowTitle()}};
    forma.clear();
    const auto mostrar = [&](const QObject* o, const char* campo, const QString& texto) {
        textos.append({o->objectName() + " " + campo, texto});
    };
    for (const QObject* o : janela.findChildren<QObject*>()) {
        forma << o->objectName() + ":" + o->metaObject()->className();
        if (const auto* w = qobject_cast<const QWidget*>(o)) mostrar(o, "hint", w->toolTip());
        if (const auto* b = qobject_cast<const QAbstractButton*>(o)) mostrar(o, "caption", b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(o)) mostrar(o, "caption", g->title());
        if (const auto* p = qobject_cast<const CPainelSuave*>(o)) mostrar(o, "caption", p->ObterCaption());
        if (const auto* l = qobject_cast<const QLabel*>(o)) mostrar(o, "caption", l->text());
        if (const auto* p = qobject_cast<const CPaginaAba*>(o)) mostrar(o, "caption", p->ObterCaption());
        if (const auto* d = qobject_cast<const CDeslizadorSuave*>(o)) {
            mostrar(o, "off", d->ObterCaptionDesligado());
            mostrar(o, "on", d->ObterCaptionLigado());
        }
        if (const auto* e = qobject_cast<const CEditRotulado*>(o)) mostrar(o, "label", e->ObterCaptionRotulo());
        if (const auto* m = qobject_cast<const QMenu*>(o)) mostrar(o, "caption", m->title());
        if (const auto* a = qobject_cast<const QAction*>(o)) {
            mostrar(o, "caption", a->text());
            mostrar(o, "hint", a->statusTip());
        }
        if (const auto* c = qobject_cast<const QComboBox*>(o)) {
            for (int i = 0; i < c->count(); ++i) mostrar(o, "item", c->itemText(i));
            FUZZ_EXIGIR(
                c->count() == 0 ? c->currentIndex() == -1 : c->currentIndex() >= -1 && c->currentIndex() < c->count(),
                "a combo box's position is on one of its items or none", o->objectName().toStdString());
        }
        if (const auto* t = qobject_cast<const QTabWidget*>(o)) {
            for (int i = 0; i < t->count(); ++i) mostrar(o, "tab", t->tabText(i));
            forma << o->objectName() + " tabs " + QString::number(t->count());
        }
    }
    return textos;
}

// Every text the file holds: element texts, text nodes and attribute values, each also with the version
// number put in and split as a hint is.
QSet<QString> TextosDoArquivo(const QString& arquivo) {
    QSet<QString> textos{QString()};
    CXML documento;
    try {
        documento.DefinirArquivo(arquivo);
    } catch (...) {
        return textos;
    }
    QDomNodeList nos;
    documento.ObterNosDocumento(1 << 30, nos);
    QList<QDomNode> pendentes;
    for (int i = 0; i < nos.count(); ++i) pendentes << nos.item(i);
    const auto guardar = [&](const QString& texto) {
        for (const QString& t : {texto, SubstituirVersao(texto)}) {
            textos.insert(t);
            for (const QString& parte : t.split(u'|')) textos.insert(parte);
        }
    };
    while (!pendentes.isEmpty()) {
        const QDomNode no = pendentes.takeLast();
        if (no.isElement()) {
            guardar(no.toElement().text());
            const QDomNamedNodeMap atributos = no.attributes();
            for (int i = 0; i < atributos.count(); ++i) guardar(atributos.item(i).nodeValue());
        } else {
            guardar(no.nodeValue());
        }
        for (QDomNode filho = no.firstChild(); !filho.isNull(); filho = filho.nextSibling()) pendentes << filho;
    }
    return textos;
}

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
    const QSet<QString> doArquivo = TextosDoArquivo(arquivo);

    MapaMensagens padrao;
    CMultilingua().CarregarMensagensPadrao(padrao);
    MapaMensagens mensagens = padrao;
    CMultilingua leitor;
    leitor.CarregarArquivo(arquivo, mensagens);
    for (auto it = mensagens.cbegin(); it != mensagens.cend(); ++it)
        FUZZ_EXIGIR(padrao.value(it.key()) == *it || doArquivo.contains(*it),
                    "a message is its built-in text or one the file holds",
                    it.key().toStdString() + ": " + Fuzz::Mostrar(it->toStdString()));
    MapaMensagens outraVez = padrao;
    CMultilingua().CarregarArquivo(arquivo, outraVez);
    FUZZ_EXIGIR(outraVez == mensagens, "loading the file again gives the same messages", "");

    CJanelaTeste janela;
    QStringList formaAntes, forma, formaDeNovo;
    const QList<TTexto> antes = Textos(janela, formaAntes);
    Traduzir(leitor, janela);
    const QList<TTexto> traduzidos = Textos(janela, forma);
    FUZZ_EXIGIR(forma == formaAntes, "translating a window keeps its components",
                formaAntes.join(' ').toStdString() + "\nagainst\n" + forma.join(' ').toStdString());
    for (const TTexto& t : traduzidos)
        FUZZ_EXIGIR(antes.contains(t) || doArquivo.contains(t.texto),
                    "a window shows its design texts or texts the file holds",
                    t.onde.toStdString() + ": " + Fuzz::Mostrar(t.texto.toStdString()));
    Traduzir(leitor, janela);
    FUZZ_EXIGIR(Textos(janela, formaDeNovo) == traduzidos && formaDeNovo == forma,
                "translating a window again changes nothing more", "");
    return 0;
}
